// Fonts of the order book and the funds lines, the book's click
// registration, edit colours, the cursor over the offset units, and the
// saved window position. The full layout comes with its own step.
#include "host/gui_utility.h"
#include "panels/warrant/qz_panel.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/input.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrFontFace = 10388;  // "宋体"
constexpr UINT kStrUnitFen = 10460;   // "分"
constexpr UINT kStrUnitLi = 11102;    // "厘"
constexpr UINT kHandCursor = 8944;
constexpr int kKindCredit = 16;

// The price labels and their book levels (6 = bid 5 .. 15 = ask 5).
struct BookLevel {
  UINT price;
  int level;
};
constexpr BookLevel kPriceLevels[10] = {{1634, 6},  {1633, 7},  {1370, 8},  {1369, 9},  {1368, 10},
                                        {1371, 15}, {1364, 14}, {1365, 13}, {1366, 12}, {1367, 11}};
constexpr UINT kBidLabels[10] = {1634, 1633, 1370, 1369, 1368, 1387, 1637, 1379, 1378, 1377};
constexpr UINT kAskLabels[10] = {1371, 1364, 1365, 1366, 1367, 1629, 1376, 1374, 1373, 1372};

}  // namespace

// The wrapper of a book label by its control id (null when unknown).
CLabel* CQzHQksDlg::BookLabelOf(UINT id) {
  for (int i = 0; i < 20; ++i)
    if (qz::kBookLabels[i] == id) return &m_lblBook[i];
  return nullptr;
}

void CQzHQksDlg::InitFonts() {
  const char* face = GetResString(nullptr, kStrFontFace);
  m_fontBook.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
  m_fontFunds.CreateFont(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
  const WPARAM book = reinterpret_cast<WPARAM>(static_cast<HFONT>(m_fontBook));
  const WPARAM funds = reinterpret_cast<WPARAM>(static_cast<HFONT>(m_fontFunds));

  auto setFont = [this](UINT id, WPARAM font) {
    if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::SendMessage(item, WM_SETFONT, font, TRUE);
  };
  for (int i = 0; i < 10; ++i) {
    setFont(kBidLabels[i], book);
    setFont(kAskLabels[i], book);
    // The volume labels: bids red, asks green.
    if (i < 5) continue;
    if (CLabel* l = BookLabelOf(kBidLabels[i]); l && l->GetCtrl()) l->GetCtrl()->SetTextColor(0x0000FF);
    if (CLabel* l = BookLabelOf(kAskLabels[i]); l && l->GetCtrl()) l->GetCtrl()->SetTextColor(0x008000);
  }
  setFont(qz::kClock, book);
  setFont(qz::kFundsLine, funds);
  setFont(qz::kBalanceLine, funds);

  // A click or double click on a price then tells the panel the level's
  // price times 1000 (wParam) and the level (lParam).
  for (const BookLevel& b : kPriceLevels)
    if (CLabel* l = BookLabelOf(b.price); l && l->GetCtrl()) l->GetCtrl()->SetClickMessage(1, 1, WM_HQ_PRICE_CLICK);
  for (const BookLevel& b : kPriceLevels)
    if (CLabel* l = BookLabelOf(b.price); l && l->GetCtrl()) l->GetCtrl()->SetDblClickMessage(1, WM_HQ_PRICE_DBLCLK);
  for (const BookLevel& b : kPriceLevels)
    if (CLabel* l = BookLabelOf(b.price); l && l->GetCtrl()) l->GetCtrl()->SetLevel(b.level);
}

void CQzHQksDlg::RestoreWindowPos() {
  IAddinPort* port = m_helpers.pPort;
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  RECT rc{};
  GetWindowRect(&rc);
  const int width = rc.right - rc.left, height = rc.bottom - rc.top;

  int saved = 0;
  ExchangeSysSetLong(port, TRUE, "fyx", "fyx", "BSAVE", &saved, 0);
  if (!saved) {
    if (m_nAccountKind != kKindCredit) return;
    // Bottom edge on the bottom of the host's top-level main window.
    HWND top = nullptr;
    if (CWnd* main = AfxGetMainWnd()) top = main->GetSafeHwnd();
    while (top && ::GetParent(top)) top = ::GetParent(top);
    RECT mainRc{0, 0, cx, cy};
    if (top) ::GetWindowRect(top, &mainRc);
    MoveWindow(0, mainRc.bottom - height, width, height);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return;
  }
  int left = 0, top = 0;
  ExchangeSysSetLong(port, TRUE, "fyx", "fyx", "WTLEFT", &left, 0);
  ExchangeSysSetLong(port, TRUE, "fyx", "fyx", "WTTOP", &top, g_nEdition == 18 ? 0 : cy - cy / 2);
  if ((0 < left && left < cx && 0 < top && top < cy) || m_nAccountKind == kKindCredit)
    MoveWindow(left, top, width, height);
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CQzHQksDlg::SaveWindowPos() {
  RECT rc{};
  GetWindowRect(&rc);
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  if (!((0 < rc.top && rc.top < cy && 0 < rc.left && rc.left < cx) || m_nAccountKind == kKindCredit)) return;
  IAddinPort* port = m_helpers.pPort;
  int top = rc.top, left = rc.left, saved = 1;
  ExchangeSysSetLong(port, FALSE, "fyx", "fyx", "WTTOP", &top, 0);
  ExchangeSysSetLong(port, FALSE, "fyx", "fyx", "WTLEFT", &left, 0);
  ExchangeSysSetLong(port, FALSE, "fyx", "fyx", "BSAVE", &saved, 0);
}

void CQzHQksDlg::OnSize(UINT, int, int) {
  // The first size message comes from the dialog's creation.
  m_bSkipFirstSize = 0;
  Default();
}

BOOL CQzHQksDlg::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }

HBRUSH CQzHQksDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  const int id = wnd ? ::GetDlgCtrlID(wnd->GetSafeHwnd()) : 0;
  const bool editAsStatic = ctlColor == CTLCOLOR_STATIC &&
                            (id == static_cast<int>(qz::kBuyPrice) || id == static_cast<int>(qz::kSellPrice) ||
                             id == static_cast<int>(qz::kBuyOffsetTicks) ||
                             id == static_cast<int>(qz::kSellOffsetTicks));
  if (ctlColor == CTLCOLOR_EDIT || editAsStatic) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(0);
    return static_cast<HBRUSH>(m_brushEdit);
  }
  if (IKrSkinUtility* skin = m_helpers.pSkin) {
    HBRUSH brush = nullptr;
    if (skin->OnCtlColor(wnd ? wnd->GetSafeHwnd() : nullptr, dc->GetSafeHdc(), ctlColor, &brush)) return brush;
  }
  return reinterpret_cast<HBRUSH>(Default());
}

// Over an offset's unit label, while that offset is off, the hand shows
// that a click switches between ticks and percent.
bool CQzHQksDlg::OverOffsetUnit(UINT id, CPoint point) const {
  HWND unit = ::GetDlgItem(m_hWnd, static_cast<int>(id));
  if (unit == nullptr) return false;
  RECT rc{};
  ::GetWindowRect(unit, &rc);
  POINT corner{rc.left, rc.top}, far{rc.right, rc.bottom};
  ::ScreenToClient(m_hWnd, &corner);
  ::ScreenToClient(m_hWnd, &far);
  return CRect(corner.x, corner.y, far.x, far.y).PtInRect(point);
}

void CQzHQksDlg::OnMouseMove(UINT, CPoint point) {
  if ((!m_bBuyOffset && OverOffsetUnit(qz::kBuyOffsetUnit, point)) ||
      (!m_bSellOffset && OverOffsetUnit(qz::kSellOffsetUnit, point)))
    ::SetCursor(TheCursor(kHandCursor));
  else
    ::SetCursor(::LoadCursor(nullptr, m_bIdle ? IDC_ARROW : IDC_WAIT));
  Default();
}

HCURSOR CQzHQksDlg::TheCursor(UINT id) { return AfxGetApp() ? AfxGetApp()->LoadCursor(id) : nullptr; }

void CQzHQksDlg::OnLButtonDown(UINT, CPoint point) {
  // A click on an offset's unit, while the offset is off, switches it
  // between ticks and percent; the mode is stored when the panel closes.
  struct Side {
    int on;
    UINT unit, ticks, pct;
    int* type;
    CLabel* label;
  };
  const Side sides[] = {
      {m_bBuyOffset, qz::kBuyOffsetUnit, qz::kBuyOffsetTicks, qz::kBuyOffsetPct, &SysSettings.nsdtype,
       &m_lblBuyOffsetUnit},
      {m_bSellOffset, qz::kSellOffsetUnit, qz::kSellOffsetTicks, qz::kSellOffsetPct, &SysSettings.nzptype,
       &m_lblSellOffsetUnit},
  };
  for (const Side& s : sides) {
    if (s.on || !OverOffsetUnit(s.unit, point)) continue;
    int type = 0;
    {
      ScopedLock lock(SysSettingsLock);
      *s.type = *s.type == 0 ? 1 : 0;
      type = *s.type;
    }
    ShowItem(s.ticks, type == 0);
    ShowItem(s.pct, type != 0);
    const char* text = type != 0 ? "%" : GetResString(nullptr, m_nPriceDecimals == 2 ? kStrUnitFen : kStrUnitLi);
    if (ILabelCtrl* ctrl = s.label->GetCtrl())
      ctrl->SetText(text);
    else
      ::SetDlgItemText(m_hWnd, static_cast<int>(s.unit), text);
    if (HWND unit = ::GetDlgItem(m_hWnd, static_cast<int>(s.unit))) ::InvalidateRect(unit, nullptr, TRUE);
    break;
  }
  Default();
}
