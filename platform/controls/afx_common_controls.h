// The class library's wrappers of the common controls: CComboBox, CListBox,
// CListCtrl, CHeaderCtrl, CTabCtrl, CSpinButtonCtrl, CDateTimeCtrl,
// CToolTipCtrl. Thin: each call sends the control's message (the controls'
// behaviour is in their headers: combo_box.h, list_view.h, header.h, ...),
// so a subclass that handles a message in its map sees the wrapper's calls
// too. Use on the window's thread.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/kernel/clock.h"
#include "platform/ui/afx_wnd.h"

// The class library's list position: 1 + the index of the next selected item.
struct __POSITION;
using POSITION = __POSITION*;

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  using CWnd::Create;  // the window form stays reachable
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);  // sends no CBN_SELCHANGE
  int AddString(const char* text);
  int InsertString(int index, const char* text);
  int DeleteString(UINT index);
  void ResetContent();
  int FindString(int start, const char* text) const;
  int FindStringExact(int start, const char* text) const;
  int SelectString(int start, const char* text);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int GetLBText(int index, char* buf) const;  // buf holds GetLBTextLen(index) + 1 bytes
  void GetLBText(int index, std::string& out) const;
  int GetLBTextLen(int index) const;
  int SetItemHeight(int index, UINT height);
  int GetItemHeight(int index) const;
  int SetDroppedWidth(UINT width);
  int GetDroppedWidth() const;
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  BOOL LimitText(int max);
  DWORD GetEditSel() const;
  BOOL SetEditSel(int start, int end);
};

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  using CWnd::Create;  // the window form stays reachable
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
};

class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)
 public:
  using CWnd::Create;  // the window form stays reachable
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetItemCount() const;
  BOOL GetItem(int index, HDITEM* item) const;
  BOOL SetItem(int index, HDITEM* item);
  int InsertItem(int index, HDITEM* item);
  BOOL DeleteItem(int index);
  BOOL GetItemRect(int index, RECT* rc) const;
  BOOL GetOrderArray(int* order, int count = -1) const;
  BOOL SetOrderArray(int count, int* order);
  int OrderToIndex(int order) const;
  int HitTest(HDHITTESTINFO* info);
  BOOL Layout(HDLAYOUT* layout);
};

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 public:
  CListCtrl();
  ~CListCtrl() override;

  using CWnd::Create;  // the window form stays reachable
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Columns.
  int InsertColumn(int index, const LVCOLUMN* column);
  int InsertColumn(int index, const char* heading, int format = LVCFMT_LEFT, int width = -1,
                   int sub_item = -1);
  BOOL DeleteColumn(int index);
  BOOL GetColumn(int index, LVCOLUMN* column) const;
  BOOL SetColumn(int index, const LVCOLUMN* column);
  int GetColumnWidth(int index) const;
  BOOL SetColumnWidth(int index, int width);  // the width travels in the low 16 bits
  BOOL GetColumnOrderArray(int* order, int count = -1);
  BOOL SetColumnOrderArray(int count, int* order);

  // Items.
  int GetItemCount() const;
  int InsertItem(const LVITEM* item);
  int InsertItem(int index, const char* text);
  int InsertItem(UINT mask, int index, const char* text, UINT state, UINT state_mask, int image,
                 LPARAM param);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItem(const LVITEM* item);
  BOOL SetItemText(int index, int sub_item, const char* text);
  std::string GetItemText(int index, int sub_item) const;
  int GetItemText(int index, int sub_item, char* buf, int len) const;
  BOOL SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  BOOL SetItemState(int index, UINT state, UINT mask);
  UINT GetItemState(int index, UINT mask) const;
  BOOL GetCheck(int index) const;
  BOOL SetCheck(int index, BOOL check = TRUE);
  int GetNextItem(int index, int flags) const;
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  int GetSelectionMark();
  int SetSelectionMark(int index);
  int FindItem(LVFINDINFO* info, int start = -1) const;

  // Geometry and scrolling.
  BOOL GetItemRect(int index, RECT* rc, UINT code) const;
  BOOL GetSubItemRect(int index, int sub_item, int code, RECT* rc) const;
  int HitTest(LVHITTESTINFO* info) const;
  int HitTest(POINT pt, UINT* flags = nullptr) const;
  int SubItemHitTest(LVHITTESTINFO* info);
  BOOL EnsureVisible(int index, BOOL partial_ok);
  BOOL Scroll(SIZE size);
  int GetTopIndex() const;
  int GetCountPerPage() const;
  int GetStringWidth(const char* text) const;
  BOOL RedrawItems(int first, int last);
  BOOL Update(int index);

  // Sorting, colours, styles.
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
  BOOL SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data);  // compare gets item indexes
  // Every item's data and (sub_item >= 0) its text there, in one message.
  int ReadColumn(int sub_item, std::vector<LPARAM>* data, std::vector<std::string>* texts) const;
  BOOL SetBkColor(COLORREF c);
  COLORREF GetBkColor() const;
  BOOL SetTextColor(COLORREF c);
  COLORREF GetTextColor() const;
  BOOL SetTextBkColor(COLORREF c);
  COLORREF GetTextBkColor() const;
  DWORD SetExtendedStyle(DWORD ex_style);  // mask 0: every bit; returns the previous
  DWORD GetExtendedStyle() const;
  // The header: its permanent object when one is bound (a subclassed
  // header), else a wrapper kept by this list.
  CHeaderCtrl* GetHeaderCtrl() const;

 private:
  mutable CHeaderCtrl* header_wrapper_ = nullptr;
};

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)
 public:
  using CWnd::Create;  // the window form stays reachable
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int InsertItem(int index, TCITEM* item);
  int InsertItem(int index, const char* text);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL GetItem(int index, TCITEM* item) const;
  BOOL SetItem(int index, TCITEM* item);
  int GetCurSel() const;
  int SetCurSel(int index);  // sends nothing
  int GetCurFocus() const;
  void SetCurFocus(int index);
  BOOL GetItemRect(int index, RECT* rc) const;
  int HitTest(TCHITTESTINFO* info) const;
  void AdjustRect(BOOL larger, RECT* rc);
  SIZE SetItemSize(SIZE size);
};

class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)
 public:
  using CWnd::Create;  // the window form stays reachable
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetRange(short lower, short upper);
  void SetRange32(int lower, int upper);
  DWORD GetRange() const;  // MAKELONG(upper, lower)
  void GetRange(int& lower, int& upper) const;
  void GetRange32(int& lower, int& upper) const;
  int SetPos(int pos);  // no UDN_DELTAPOS; a UDS_SETBUDDYINT buddy gets the text
  int GetPos() const;   // the high word is non-zero when the buddy holds no number
  int SetPos32(int pos);
  int GetPos32(BOOL* error = nullptr) const;
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
  int SetBase(int base);
  UINT GetBase() const;
  BOOL SetAccel(int count, UDACCEL* accel);
  UINT GetAccel(int count, UDACCEL* accel) const;
};

class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)
 public:
  using CWnd::Create;  // the window form stays reachable
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  BOOL SetTime(const SYSTEMTIME* time);  // null: no value (DTS_SHOWNONE)
  BOOL SetTime(const CTime* time);
  DWORD GetTime(SYSTEMTIME* time) const;  // GDT_VALID or GDT_NONE
  DWORD GetTime(CTime& time) const;
  BOOL SetRange(const SYSTEMTIME* min, const SYSTEMTIME* max);
  BOOL SetRange(const CTime* min, const CTime* max);
  DWORD GetRange(SYSTEMTIME* min, SYSTEMTIME* max) const;
  BOOL SetFormat(const char* format);
};

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  // A hidden popup owned by parent's window.
  using CWnd::Create;  // the window form stays reachable
  BOOL Create(CWnd* parent, DWORD style = 0);

  void Activate(BOOL active);
  // id 0: a window tool (the tool is wnd itself, on its parent); else a
  // rectangle tool of wnd with that id.
  BOOL AddTool(CWnd* wnd, const char* text, const RECT* rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* wnd, UINT_PTR id = 0);
  void UpdateTipText(const char* text, CWnd* wnd, UINT_PTR id = 0);
  void RelayEvent(MSG* msg);
  void SetDelayTime(UINT delay);
  void SetDelayTime(DWORD duration, int time);
  int GetDelayTime(DWORD duration) const;
  void SetTipBkColor(COLORREF c);
  void SetTipTextColor(COLORREF c);
  COLORREF GetTipBkColor() const;
  COLORREF GetTipTextColor() const;
  int GetToolCount() const;
  int SetMaxTipWidth(int width);
  void Pop();

 private:
  static TOOLINFO ToolInfo(CWnd* wnd, UINT_PTR id);
};
