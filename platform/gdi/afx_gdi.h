// The class library's drawing classes over the handle API (dc.h, objects.h):
// CGdiObject with CPen, CBrush, CFont, CBitmap, CRgn; CDC with CPaintDC,
// CClientDC and CWindowDC.
//
// Ownership as in the class library: an object that created or attached its
// handle deletes it when destroyed (DeleteObject/DeleteDC), Detach gives the
// handle up. FromHandle returns a temporary wrapper for a handle the caller
// does not own (never deleted by the wrapper); temporaries of the calling
// thread are kept while their handle lives and dropped once it is gone, so
// they need no idle-time cleanup. SelectObject returns such a wrapper for
// the previous object.
//
// Use a DC object on the thread that made it; windows are painted on the
// user-interface thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/base/types.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/paint.h"
#include "platform/print/printer.h"
#include "platform/ui/afx_geometry.h"

// Owner of one handle at a time. The Create functions of the derived classes pass each new handle
// to Attach, and DeleteObject or Detach empties the wrapper again. Copying is deleted because two
// wrappers over one handle would both delete it.
class CGdiObject {
 public:
  CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  virtual ~CGdiObject() { DeleteObject(); }

  // Public and untyped. The derived classes static_cast it to their own handle type unchecked, so
  // a handle of another kind must not be stored here.
  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }
  BOOL Attach(HGDIOBJ h) {
    // A wrapper that holds a handle keeps it, so call DeleteObject or Detach before attaching or
    // creating another. Refusing null is what turns a failed create call into a FALSE result of
    // the Create functions.
    if (m_hObject || !h) return FALSE;
    m_hObject = h;
    return TRUE;
  }
  HGDIOBJ Detach() { return std::exchange(m_hObject, nullptr); }
  BOOL DeleteObject() {
    if (!m_hObject) return FALSE;
    // Detach runs first, so m_hObject is null whatever ::DeleteObject returns, and the destructor
    // cannot delete the same handle a second time.
    return ::DeleteObject(Detach());
  }
  int GetObject(int size, void* buf) const { return ::GetObject(m_hObject, size, buf); }
  static CGdiObject* FromHandle(HGDIOBJ h);
  BOOL CreateStockObject(int which) { return Attach(::GetStockObject(which)); }
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  // A constructor has no result to return; GetSafeHandle gives null afterwards if the pen could
  // not be made.
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  BOOL CreatePen(int style, int width, COLORREF colour) { return Attach(::CreatePen(style, width, colour)); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  static CPen* FromHandle(HPEN h);
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
  BOOL CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  static CBrush* FromHandle(HBRUSH h);
};

// Declared ahead because CFont and CBitmap take CDC pointers, while the inline members of CDC need
// the complete object classes and so have to follow them.
class CDC;

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONT* lf) { return Attach(::CreateFontIndirect(lf)); }
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                  BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                  BYTE quality, BYTE pitchAndFamily, const char* face) {
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                               charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face));
  }
  // The size is in tenths of a point, so 120 asks for a 12 point font.
  BOOL CreatePointFont(int pointTenths, const char* face, CDC* dc = nullptr);
  BOOL CreatePointFontIndirect(const LOGFONT* lf, CDC* dc = nullptr);
  int GetLogFont(LOGFONT* lf) const { return ::GetObject(m_hObject, sizeof(LOGFONT), lf); }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  static CFont* FromHandle(HFONT h);
};

class CBitmap : public CGdiObject {
 public:
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  int GetBitmap(BITMAP* bm) const { return ::GetObject(m_hObject, sizeof(BITMAP), bm); }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  static CBitmap* FromHandle(HBITMAP h);
};

class CRgn : public CGdiObject {
 public:
  BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
  BOOL CreateRectRgnIndirect(const RECT* rc) { return Attach(::CreateRectRgnIndirect(rc)); }
  // Changes the region this wrapper already holds and makes no handle itself, so a create call or
  // Attach must come first.
  void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(*this, l, t, r, b); }
  void SetRectRgn(const RECT* rc) { ::SetRectRgn(*this, rc->left, rc->top, rc->right, rc->bottom); }
  int GetRgnBox(RECT* rc) const { return ::GetRgnBox(*this, rc); }
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
  static CRgn* FromHandle(HRGN h);
};

// Wrapper over one device context handle. The inline members hand m_hDC to the handle function and
// mostly return its result as it is; those returning an old origin or position drop the success
// flag instead.
class CDC {
 public:
  CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC() {
    // The window DC classes below detach their handle in their own destructors, which run before
    // this one, so a DC that must go back through EndPaint or ReleaseDC does not reach ::DeleteDC
    // here.
    if (m_hDC) ::DeleteDC(Detach());
  }

  HDC m_hDC = nullptr;
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  // Attaching a printer DC sets m_bPrinting.
  BOOL Attach(HDC h) {
    if (m_hDC || !h) return FALSE;
    m_hDC = h;
    m_bPrinting = fyx::gdi::IsPrinterDC(h) ? TRUE : FALSE;
    return TRUE;
  }
  HDC Detach() {
    // Cleared with the handle so that an emptied wrapper no longer answers IsPrinting with TRUE,
    // even if a caller had set the flag by hand.
    m_bPrinting = FALSE;
    return std::exchange(m_hDC, nullptr);
  }
  static CDC* FromHandle(HDC h);
  // A null dc gives a memory DC with the screen's resolution. The new DC starts with the stock
  // bitmap selected, so select a bitmap of the needed size before drawing.
  BOOL CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }
  BOOL DeleteDC() {
    if (!m_hDC) return FALSE;
    // As in CGdiObject::DeleteObject, the member is emptied before the call, so a second DeleteDC
    // or the destructor finds nothing to do.
    return ::DeleteDC(Detach());
  }
  // Returns the number of states now saved. Passing that number to RestoreDC goes back to this
  // state and drops any saved later; -1 goes back to the newest one.
  int SaveDC() { return ::SaveDC(m_hDC); }
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

  // Objects.
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  // Unlike the other overloads this returns a region code and not the previous object, because the
  // region is copied into the clip and does not stay selected. Null removes the clip the program
  // set.
  int SelectObject(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(*rgn) : nullptr); }
  CGdiObject* SelectObject(CGdiObject* obj);
  CGdiObject* SelectStockObject(int which);
  CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
  CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
  CBrush* GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
  }

  // State.
  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  // Returns the old colour so that the caller can put it back, or CLR_INVALID for an unknown
  // handle; SetTextColor does the same.
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

  // Coordinates.
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CPoint SetViewportOrg(int x, int y) {
    // Zeroed because the handle function writes nothing when the DC is unknown; the caller then
    // gets 0,0.
    POINT old{};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
  }
  // Lets a caller restore an origin by passing back the CPoint it got from an earlier call.
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint GetViewportOrg() const {
    POINT p{};
    ::GetViewportOrgEx(m_hDC, &p);
    return CPoint(p);
  }
  CPoint OffsetViewportOrg(int dx, int dy) {
    POINT old{};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return CPoint(old);
  }
  CPoint SetWindowOrg(int x, int y) {
    POINT old{};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
  }
  void DPtoLP(POINT* pts, int count = 1) const { ::DPtoLP(m_hDC, pts, count); }
  // Treats the RECT as two points, left/top and right/bottom, which needs its members to lie in
  // that order. The corners are not sorted afterwards: in MM_LOMETRIC at 96 dpi with zero origins
  // {0,0,96,96} becomes {0,0,254,-254}.
  void DPtoLP(RECT* rc) const { ::DPtoLP(m_hDC, reinterpret_cast<POINT*>(rc), 2); }
  void DPtoLP(SIZE* size) const;
  void LPtoDP(POINT* pts, int count = 1) const { ::LPtoDP(m_hDC, pts, count); }
  void LPtoDP(RECT* rc) const { ::LPtoDP(m_hDC, reinterpret_cast<POINT*>(rc), 2); }
  void LPtoDP(SIZE* size) const;
  // HIMETRIC sizes to device units: through MM_HIMETRIC in a fixed map mode,
  // else against the logical inch.
  void HIMETRICtoDP(SIZE* size) const;
  void DPtoHIMETRIC(SIZE* size) const;

  // Clipping.
  int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
  // The rectangle is in logical units, while SelectClipRgn below takes a region in device units.
  int IntersectClipRect(const RECT* rc) { return ::IntersectClipRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
  int SelectClipRgn(CRgn* rgn) { return SelectObject(rgn); }
  int GetClipBox(RECT* rc) const { return ::GetClipBox(m_hDC, rc); }

  // Drawing.
  void FillRect(const RECT* rc, CBrush* brush) { ::FillRect(m_hDC, rc, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
  void FrameRect(const RECT* rc, CBrush* brush) { ::FrameRect(m_hDC, rc, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
  void FillSolidRect(const RECT* rc, COLORREF c) { ::FillSolidRect(m_hDC, rc, c); }
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF c) { ::FillSolidRect(m_hDC, x, y, cx, cy, c); }
  void Draw3dRect(const RECT* rc, COLORREF tl, COLORREF br) { ::Draw3dRect(m_hDC, rc, tl, br); }
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br) { ::Draw3dRect(m_hDC, x, y, cx, cy, tl, br); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(const RECT* rc) { return ::Rectangle(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
  CPoint MoveTo(int x, int y) {
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
  }
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  CPoint GetCurrentPosition() const {
    POINT p{};
    ::GetCurrentPositionEx(m_hDC, &p);
    return CPoint(p);
  }
  BOOL BitBlt(int x, int y, int cx, int cy, CDC* src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, sx, sy, rop);
  }
  BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
  BOOL DrawIcon(POINT p, HICON icon) { return ::DrawIcon(m_hDC, p.x, p.y, icon); }

  // Text.
  int DrawText(std::string_view text, RECT* rc, UINT format) { return ::DrawText(m_hDC, text, rc, format); }
  int DrawText(const char* text, int len, RECT* rc, UINT format) { return ::DrawText(m_hDC, text, len, rc, format); }
  BOOL TextOut(int x, int y, std::string_view text) {
    // The length goes along explicitly, so the view need not end in a zero byte.
    return ::TextOut(m_hDC, x, y, text.data(), static_cast<int>(text.size()));
  }
  BOOL TextOut(int x, int y, const char* text, int len) { return ::TextOut(m_hDC, x, y, text, len); }
  CSize GetTextExtent(std::string_view text) const { return CSize(::GetTextExtent(m_hDC, text)); }
  CSize GetTextExtent(const char* text, int len) const {
    SIZE s{};
    ::GetTextExtentPoint32(m_hDC, text, len, &s);
    return CSize(s);
  }
  CSize GetOutputTextExtent(std::string_view text) const { return GetTextExtent(text); }
  BOOL GetTextMetrics(TEXTMETRIC* tm) const { return ::GetTextMetrics(m_hDC, tm); }

  // Printing (platform/print/printer.h). m_bPrinting: the DC prints (set by
  // CreateDC and Attach of a printer DC; a caller may set it as well).
  BOOL m_bPrinting = FALSE;
  BOOL IsPrinting() const { return m_bPrinting; }
  // A printer DC (driver, device, port, DEVMODE*), as ::CreateDC.
  BOOL CreateDC(const char* driver, const char* device, const char* output, const DEVMODE* init) {
    return Attach(::CreateDC(driver, device, output, init));
  }
  int StartDoc(const DOCINFO* info) { return ::StartDoc(m_hDC, info); }
  int StartDoc(const char* docName) {
    DOCINFO di;
    di.lpszDocName = docName;
    return ::StartDoc(m_hDC, &di);
  }
  int StartPage() { return ::StartPage(m_hDC); }
  int EndPage() { return ::EndPage(m_hDC); }
  int EndDoc() { return ::EndDoc(m_hDC); }
  int AbortDoc() { return ::AbortDoc(m_hDC); }
  int SetAbortProc(ABORTPROC proc) { return ::SetAbortProc(m_hDC, proc); }
  // Keeps m_hDC and m_bPrinting as they are and reduces the returned handle to success or failure.
  BOOL ResetDC(const DEVMODE* dm) { return ::ResetDC(m_hDC, dm) != nullptr; }
};

// The DC of a WM_PAINT handler: BeginPaint on construction, EndPaint on
// destruction. Takes a window handle or any window object with GetSafeHwnd().
class CPaintDC : public CDC {
 public:
  // The window is kept because EndPaint needs it again. If BeginPaint returns null, Attach refuses
  // it and GetSafeHdc stays null.
  explicit CPaintDC(HWND hwnd) : m_hWnd(hwnd) { Attach(::BeginPaint(hwnd, &m_ps)); }
  // A null window object becomes a null window handle. W needs only GetSafeHwnd, so this header
  // does not have to know the window classes.
  template <class W>
  explicit CPaintDC(W* wnd) : CPaintDC(wnd ? wnd->GetSafeHwnd() : nullptr) {}
  ~CPaintDC() override {
    // Gives the handle up before ~CDC runs, which would otherwise delete it; the paint is finished
    // through m_ps instead.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
  }
  // Filled by BeginPaint and handed back to EndPaint, so leave it unchanged while the object
  // lives.
  PAINTSTRUCT m_ps;
  HWND m_hWnd = nullptr;
};

// A DC over a window's client area (GetDC/ReleaseDC); a null window means
// the screen.
class CClientDC : public CDC {
 public:
  explicit CClientDC(HWND hwnd) : m_hWnd(hwnd) { Attach(::GetDC(hwnd)); }
  template <class W>
  explicit CClientDC(W* wnd) : CClientDC(wnd ? wnd->GetSafeHwnd() : nullptr) {}
  // The detached handle goes to ReleaseDC, so m_hDC is already null when ~CDC looks at it.
  ~CClientDC() override { ::ReleaseDC(m_hWnd, Detach()); }
  HWND m_hWnd = nullptr;
};

// Same life cycle as CClientDC, but the DC comes from GetWindowDC.
class CWindowDC : public CDC {
 public:
  explicit CWindowDC(HWND hwnd) : m_hWnd(hwnd) { Attach(::GetWindowDC(hwnd)); }
  template <class W>
  explicit CWindowDC(W* wnd) : CWindowDC(wnd ? wnd->GetSafeHwnd() : nullptr) {}
  ~CWindowDC() override { ::ReleaseDC(m_hWnd, Detach()); }
  HWND m_hWnd = nullptr;
};
