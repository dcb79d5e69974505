// The panel's layout, the fonts and colours of the order book and the
// funds lines, the book's click registration, edit colours, the cursor over
// the offset units, and the saved window position.
#include <algorithm>
#include <iterator>

#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "panels/warrant/qz_panel.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "resources/cursors.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kBuyGroup = 8624;  // "买入【F1】": the block ends 2 pixels inside the right edge
// From this client width the order lists stand side by side.
constexpr int kTwoColumnWidth = 1500;
constexpr int kMaxStackedOrdersHeight = 250;

// What moves with the right edge: the book, both entry groups, the link
// and the funds line (the holdings list moves on its own).
constexpr UINT kRightBlock[] = {
    1135, 1509, 1508, 1217, 1219, 1220, 1371, 1364, 1365, 1366, 1367, 1629, 1376, 1374, 1373, 1372, 1511, 1510,
    1225, 1224, 1222, 1368, 1369, 1370, 1633, 1634, 1377, 1378, 1379, 1637, 1387, 8624, 8621, 8636, 8620, 8635,
    8634, 8609, 8608, 8665, 8610, 8637, 8612, 12036, 8626, 8613, 8666, 8611, 8627, 8625, 8638, 8639, 8622, 8640,
    8623, 8614, 8615, 8667, 8616, 8641, 8618, 8672, 8628, 8619, 8668, 8617, 8629, 8650, 8651, 8669, 8632, 8657,
    8654, 1591, 1215, 8894, 8896, 8902, 8897, 8900, 8895, 8898, 8903, 8899, 8901, 8656, 8655, 1616, 1449, 8659};
static_assert(std::size(kRightBlock) == 90);

constexpr UINT kStrFontFace = 10388;  // "宋体"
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

void CQzHQksDlg::OnSize(UINT, int cx, int cy) {
  Default();
  // The first size message comes from the dialog's creation, before the
  // host controls exist.
  if (m_bSkipFirstSize) {
    m_bSkipFirstSize = 0;
    return;
  }
  if (cx != 0 || cy != 0) RecalcLayout();
}

// The cover hides the panel while about a hundred controls move one by
// one; the window repaints once at the end.
void CQzHQksDlg::RecalcLayout() {
  HWND cover = Child(qz::kCover);
  if (cover == nullptr) return;
  IAddinPort* port = m_helpers.pPort;
  const bool locked = port != nullptr && port->IsTradeLocked() != 0;
  if (locked) CenterLockOverlay();

  RECT k{};
  ::GetClientRect(m_hWnd, &k);
  ::MoveWindow(cover, k.left, k.top, k.right - k.left, k.bottom - k.top, TRUE);
  ::ShowWindow(cover, SW_SHOW);

  const RECT help = ItemRect(qz::kHotkeyHelp);
  const int helpHeight = help.bottom - help.top;
  // Without the buy group there is nothing to anchor the block by.
  const int shift = Child(kBuyGroup) != nullptr ? k.right - ItemRect(kBuyGroup).right - 2 : 0;
  for (UINT id : kRightBlock) {
    const RECT r = ItemRect(id);
    MoveItem(id, r.left + shift, r.top, r.right - r.left, r.bottom - r.top);
  }

  const int limit = k.bottom - helpHeight - 3;
  const RECT gf = ItemRect(qz::kGfList);
  MoveItem(qz::kGfList, gf.left + shift, gf.top, gf.right - gf.left, limit - gf.top);

  const RECT w = ItemRect(qz::kWtList);
  const RECT l = ItemRect(qz::kCjList);
  const RECT f = ItemRect(qz::kBookGroup);
  const RECT tab = ItemRect(qz::kListTab);
  const RECT button = ItemRect(qz::kSettingsButton);
  const RECT clock = ItemRect(qz::kClock);
  // The lists' right edge moves with the block. Standing side by side, the
  // orders list holds only half of that width and the fills and the tab
  // row stand in the second column: their one-column places and the whole
  // width come from the layout that put them there, or a maximise and
  // restore (or a repeated size message) would halve the lists each time.
  if (!m_bLayoutTwoColumns) {
    m_oneColumn.gap = l.top - w.bottom;
    m_oneColumn.fillsLeft = l.left;
    m_oneColumn.tabLeft = tab.left;
    m_oneColumn.buttonLeft = button.left;
    m_oneColumn.clockLeft = clock.left;
  }
  int listWidth = (m_bLayoutTwoColumns ? m_nLayoutListWidth : w.right - w.left) + shift;
  // A list collapsed by an earlier, narrower size reaches again to 2 pixels
  // before the book.
  if (!m_bLayoutTwoColumns && w.left >= w.right) listWidth = f.left - 2 - w.left;
  // A row control that would reach into the book is hidden; one that fits
  // is shown, but not while the host is locked (the lock screen hid it).
  auto placeRow = [&](UINT id, int x, int y) {
    const RECT r = ItemRect(id);
    const int width = r.right - r.left;
    MoveItem(id, x, y, width, r.bottom - r.top);
    if (x + width > f.left - 2)
      ShowItem(id, FALSE);
    else if (!locked)
      ShowItem(id, TRUE);
  };

  m_bLayoutTwoColumns = k.right - k.left >= kTwoColumnWidth;
  m_nLayoutListWidth = listWidth;
  if (!m_bLayoutTwoColumns) {
    // One column: the orders above, the fills below the tab row.
    const OneColumnPlaces& at = m_oneColumn;
    const int h1 = std::min(((limit - w.top) - at.gap) / 2, kMaxStackedOrdersHeight);
    MoveItem(qz::kWtList, w.left, w.top, listWidth, h1);
    placeRow(qz::kListTab, at.tabLeft, w.top + h1 + 2);
    placeRow(qz::kClock, at.clockLeft, w.top + h1 + 4);
    placeRow(qz::kSettingsButton, at.buttonLeft, w.top + h1 + 2);
    const int top2 = w.top + h1 + (button.bottom - button.top) + 6;
    for (UINT id : {qz::kCjList, qz::kCjHzList}) MoveItem(id, at.fillsLeft, top2, listWidth, limit - top2);
  } else {
    // Two columns: the orders beside the fills, the tab row above the fills.
    const int half = listWidth / 2;
    MoveItem(qz::kWtList, w.left, w.top, half, limit - w.top);
    const int x2 = w.left + half + 2;
    placeRow(qz::kListTab, x2, 0);
    const int x3 = x2 + (tab.right - tab.left) + 30;
    placeRow(qz::kSettingsButton, x3, 1);
    const int x4 = x3 + (button.right - button.left) + 7;
    placeRow(qz::kClock, x4, 4);
    for (UINT id : {qz::kCjList, qz::kCjHzList}) MoveItem(id, x2, w.top, half - 2, limit - w.top);
  }

  MoveItem(qz::kHotkeyHelp, k.left, k.bottom - helpHeight, k.right - k.left, helpHeight);
  ::ShowWindow(cover, SW_HIDE);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

HWND CQzHQksDlg::Child(UINT id) const { return ::GetDlgItem(m_hWnd, static_cast<int>(id)); }

// A control's rectangle in client coordinates; empty when there is none.
RECT CQzHQksDlg::ItemRect(UINT id) const { return DlgItemClientRect(m_hWnd, id); }

// Moves a control with repainting; a negative size (a window smaller than
// the layout) becomes 0, as the window system makes it.
void CQzHQksDlg::MoveItem(UINT id, int x, int y, int width, int height) {
  MoveDlgItem(m_hWnd, id, x, y, width, height);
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
  if (Child(id) == nullptr) return false;
  const RECT r = ItemRect(id);
  return CRect(r.left, r.top, r.right, r.bottom).PtInRect(point);
}

void CQzHQksDlg::OnMouseMove(UINT, CPoint point) {
  if ((!m_bBuyOffset && OverOffsetUnit(qz::kBuyOffsetUnit, point)) ||
      (!m_bSellOffset && OverOffsetUnit(qz::kSellOffsetUnit, point)))
    ::SetCursor(TheCursor(IDC_POINT_HAND));
  else
    ::SetCursor(::LoadCursor(nullptr, m_bIdle ? IDC_ARROW : IDC_WAIT));
  Default();
}

HCURSOR CQzHQksDlg::TheCursor(UINT id) { return AfxGetApp() ? AfxGetApp()->LoadCursor(id) : nullptr; }
