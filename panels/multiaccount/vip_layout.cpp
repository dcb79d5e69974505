// The panel's layout for its client size, the order book shown or hidden,
// and the pane divider's arithmetic: the ratio read back from the setting,
// the width it gives the tab lists, and whether a drag moved far enough to
// repaint. The ratio is kept as measured (a drag may leave it beyond 0..1);
// the bounds apply where it is used.
//
// User-interface thread only.
#include <algorithm>
#include <cmath>

#include "panels/multiaccount/vip_panel.h"
#include "platform/text/format.h"
#include "platform/ui/window.h"
#include "services/edit_helpers.h"
#include "services/trace_log.h"

namespace {

constexpr double kDefaultRatio = 0.5;
constexpr int kMinPane = 200;
constexpr double kRepaintStep = 0.05;
constexpr double kRepaintSlack = 1e-9;

}  // namespace

double DividerRatioFromSetting(double stored) {
  if (std::isfinite(stored)) return stored;
  // A damaged value lays out at the default; the setting stays as it is
  // until a drag stores a measured one.
  WriteTraceLog(Format("多帐户面板: 分割比例 lrrate2 无效, 按 %.1f 布局", kDefaultRatio).c_str());
  return kDefaultRatio;
}

int DividerLeftWidth(int available, double ratio) {
  const double share = std::isfinite(ratio) ? ratio : kDefaultRatio;
  const double raw = std::trunc(available * share);
  // Far outside any width (a ratio stored from a runaway drag) counts as
  // either end, before the conversion.
  int left = raw < kMinPane ? kMinPane : raw > available ? available : static_cast<int>(raw);
  if (left > available - kMinPane) left = available - kMinPane;  // wins when the area is below 400
  return left;
}

// A step of exactly 0.05 (as the doubles hold it) does not repaint.
bool DividerDragRepaints(double shown, double ratio) {
  return std::fabs(ratio - shown) > kRepaintStep + kRepaintSlack;
}

// ---- The panel's layout ----
//
// Every control keeps its template size but the lists, the holdings
// summary, the help strip and the cover. Below 1200 pixels of client width
// the tab lists stand above the lower pane, left of the order book; from
// 1200 on they stand in a left column beside a middle column (the lower
// pane over the holdings summary), split by the divider. Below 1500 pixels
// the three-column scheme hides the book and gives its place to the panes.

namespace {

constexpr UINT kCover = 1817;
constexpr UINT kBuyGroup = 8624;  // its right edge ends 2 pixels inside the client area
constexpr int kWideWidth = 1200;
constexpr int kBookWidth = 1500;
constexpr int kMinUpperHeight = 250;

constexpr UINT kLayoutLists[] = {8670, 8649, 9077, 8864, 8858, 8923, 8938, 8158, 8925, 8862, 8863, 8671};

// What moves with the right edge: the order book, then the buy side with
// the preset buttons, then the sell side.
constexpr UINT kRightBlock[] = {
    1135, 1509, 1508, 1217, 1219, 1220, 1371, 1364, 1365, 1366, 1367, 1629, 1376, 1374, 1373, 1372, 1511, 1510,
    1225, 1224, 1222, 1368, 1369, 1370, 1633, 1634, 1377, 1378, 1379, 1637, 1387, 8624, 8621, 8636, 8620, 8635,
    8634, 8609, 8608, 8940, 8939, 8665, 8610, 8637, 8612, 8860, 8807, 8806, 8808, 12036, 8626, 8613, 8666, 8832,
    8611, 8627, 8625, 8638, 8639, 8622, 8640, 8623, 8614, 8615, 8667, 8616, 8641, 8618, 8672, 8628, 8619, 8668,
    8617, 8629, 8843};
static_assert(sizeof kRightBlock / sizeof kRightBlock[0] == 75);

// The order book as ShowOrderBook switches it: the frame, the sell level
// captions, prices and volumes, then the buy ones.
constexpr UINT kBookControls[] = {1135, 1509, 1508, 1217, 1219, 1220, 1371, 1364, 1365, 1366, 1367,
                                  1629, 1376, 1374, 1373, 1372, 1511, 1510, 1225, 1224, 1222, 1368,
                                  1369, 1370, 1633, 1634, 1377, 1378, 1379, 1637, 1387};
static_assert(sizeof kBookControls / sizeof kBookControls[0] == 31);

constexpr UINT kButtonRow[] = {vip::kPushDetail, vip::kAutoSet,    vip::kJgParam,  vip::kRefreshButton,
                               vip::kReverseBuy, vip::kReverseSell, vip::kTimeSliced};
constexpr UINT kZhButtons[] = {vip::kZhSelectAll, vip::kZhClear, vip::kZhLock, vip::kZhUnlock};
constexpr UINT kToolbarControls[] = {vip::kPushDetail,   vip::kAutoSet,    vip::kRefreshButton, vip::kReverseBuy,
                                     vip::kReverseSell,  vip::kTimeSliced, vip::kFilterAllCdCheck,
                                     vip::kMergeHistoryCheck, vip::kYmdDetailCheck, vip::kTriggerTip,
                                     vip::kYmdDelete,    vip::kYmdSelectNone, vip::kYmdSelectAll};

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

void CVipHQksDlg::OnSize(UINT, int, int) {
  Default();
  RecalcLayout(FALSE);
}

RECT CVipHQksDlg::ItemRect(UINT id) const { return DlgItemClientRect(m_hWnd, id); }

void CVipHQksDlg::MoveItem(UINT id, int x, int y, int width, int height) {
  MoveDlgItem(m_hWnd, id, x, y, width, height);
}

void CVipHQksDlg::ShowOrderBook(BOOL hide) {
  const int hidden = hide ? 1 : 0;
  if (hidden == m_bBookHidden) return;
  m_bBookHidden = hidden;
  for (UINT id : kBookControls) {
    ShowItem(id, hide ? FALSE : TRUE);
    EnableItem(id, hide ? FALSE : TRUE);
  }
}

// The controls that stand on the current tab's list; a control that would
// reach past limit stays hidden.
void CVipHQksDlg::PlaceTabToolbars(int limit) {
  const RECT top = ItemRect(vip::kEtfWtList);
  const int t = top.top;
  const int tab = m_nCurTab;
  auto place = [&](UINT id, int x, int y, int fitTest, bool onTab) {
    const RECT r = ItemRect(id);
    MoveItem(id, x, y, Width(r), Height(r));
    ShowItem(id, onTab && fitTest <= limit ? TRUE : FALSE);
  };
  const int wFilter = Width(ItemRect(vip::kFilterAllCdCheck));
  place(vip::kFilterAllCdCheck, 4, t + 2, 4 + wFilter, tab == 0);

  const int wMerge = Width(ItemRect(vip::kMergeHistoryCheck));
  const int wDays = Width(ItemRect(vip::kHistoryDays));
  const int wDaysText = Width(ItemRect(vip::kHistoryDaysText));
  const bool fills = tab == 2 || tab == 3;
  place(vip::kMergeHistoryCheck, 4, t + 3, wMerge + 4, fills);
  place(vip::kHistoryDays, wMerge + 6, t + 2, wMerge + wDays + 6, fills);
  place(vip::kHistoryDaysText, wMerge + wDays + 8, t + 6, wMerge + wDays + wDaysText + 6, fills);

  const int w = Width(ItemRect(vip::kYmdSelectAll));
  const int wDetail = Width(ItemRect(vip::kYmdDetailCheck));
  const int wTip = Width(ItemRect(vip::kTriggerTip));
  const bool presets = tab == 4;
  place(vip::kYmdSelectAll, 4, t + 2, w + 4, presets);
  place(vip::kYmdSelectNone, w + 14, t + 2, 2 * w + 14, presets);
  place(vip::kYmdDelete, 2 * w + 24, t + 2, 3 * w + 24, presets);
  place(vip::kYmdDetailCheck, 3 * w + 49, t + 4, 3 * w + wDetail + 49, presets);
  place(vip::kTriggerTip, 3 * w + wDetail + 64, t + 2, 3 * w + wDetail + wTip + 64, presets);
}

void CVipHQksDlg::RecalcLayout(BOOL splitOnly) {
  if (m_hWnd == nullptr) return;
  for (UINT id : kLayoutLists)
    if (::GetDlgItem(m_hWnd, static_cast<int>(id)) == nullptr) return;
  HWND cover = ::GetDlgItem(m_hWnd, static_cast<int>(kCover));
  if (cover == nullptr) return;

  RECT c{};
  ::GetClientRect(m_hWnd, &c);
  const int cw = Width(c);
  if (!splitOnly) {
    ::MoveWindow(cover, c.left, c.top, cw, Height(c), TRUE);
    ::ShowWindow(cover, SW_SHOW);
    const int shift = ::GetDlgItem(m_hWnd, static_cast<int>(kBuyGroup)) != nullptr
                          ? c.right - 2 - ItemRect(kBuyGroup).right
                          : 0;
    if (shift != 0)
      for (UINT id : kRightBlock) {
        const RECT r = ItemRect(id);
        MoveItem(id, r.left + shift, r.top, Width(r), Height(r));
      }
  }

  const int hH = Height(ItemRect(vip::kHotkeyHelp));
  const int yb = c.bottom - hH - 3;
  const RECT b = ItemRect(vip::kBookFrame);
  const int t = ItemRect(vip::kEtfWtList).top;
  const int hOrders = Height(ItemRect(vip::kFilterAllCdCheck));
  const int hPresets = Height(ItemRect(vip::kYmdSelectAll));
  const RECT zhButton = ItemRect(vip::kZhSelectAll);
  const int wZh = Width(zhButton), hZh = Height(zhButton);
  const bool zhPane = m_nLowerPane == 1 && !m_bPushDetailShown;
  const RECT gf = ItemRect(vip::kZhGfList);
  int wa = b.left - 2;

  // The tab lists: three from the top, four under their toolbar row.
  auto placeTabLists = [&](int width, int height) {
    for (UINT id : {vip::kCancelList, vip::kHistoryCjList, vip::kEtfWtList}) MoveItem(id, 0, t, width, height);
    MoveItem(vip::kAllWtList, 0, t + hOrders + 4, width, height - hOrders - 4);
    MoveItem(vip::kYmdList, 0, t + hPresets + 4, width, height - hPresets - 4);
    for (UINT id : {vip::kCjhzList, vip::kMmtjList}) MoveItem(id, 0, t + hOrders + 5, width, height - hOrders - 4);
  };

  if (cw < kWideWidth) {
    ShowOrderBook(FALSE);
    m_bWideLayout = 0;
    MoveItem(vip::kZhGfList, b.left, gf.top, c.right - 2 - b.left, yb - gf.top);
    for (UINT id : {vip::kListTab, vip::kZhGroupCombo, vip::kLinkQuoteCheck})
      ShowItem(id, ItemRect(id).right <= wa ? TRUE : FALSE);
    const int hAuto = Height(ItemRect(vip::kAutoSet));
    const int hCombo = Height(ItemRect(vip::kZhGroupCombo));
    const int u = std::max(kMinUpperHeight, static_cast<int>(0.5 * (yb - hAuto - hCombo - hH)));
    placeTabLists(wa, u);
    PlaceTabToolbars(wa);

    // The button row under the upper lists keeps its spacing.
    const int shift = 5 - ItemRect(vip::kPushDetail).left;
    for (UINT id : kButtonRow) {
      const RECT r = ItemRect(id);
      MoveItem(id, r.left + shift, t + u + 2, Width(r), Height(r));
      const bool fits = r.right + shift <= wa;
      ShowItem(id, fits && (id != vip::kPushDetail || m_bPushBtnShown) ? TRUE : FALSE);
    }

    const int y0 = t + u + Height(ItemRect(vip::kPushDetail)) + 6;
    for (UINT id : {vip::kPushCjList, vip::kCjmxList, vip::kZhZjList}) MoveItem(id, 0, y0, wa, yb - y0);
    for (int k = 0; k < 4; ++k) {
      const int x = k * wZh + 4 + 10 * k;
      MoveItem(kZhButtons[k], x, y0 + 2, wZh, hZh);
      ShowItem(kZhButtons[k], zhPane && x + wZh <= wa ? TRUE : FALSE);
    }
    MoveItem(vip::kZhList, 0, y0 + hZh + 4, wa, yb - (y0 + hZh + 4));
  } else {
    for (UINT id : {vip::kListTab, vip::kZhGroupCombo, vip::kLinkQuoteCheck}) ShowItem(id, TRUE);
    m_bWideLayout = 1;
    int rowLimit = b.left - 2;
    if (cw < kBookWidth) {
      wa = b.right - 2;
      rowLimit = b.right - 2;
      ShowOrderBook(TRUE);
    } else {
      ShowOrderBook(FALSE);
    }
    const int l = DividerLeftWidth(wa, m_dSplitRate);
    placeTabLists(l, yb - t);

    const int xm = l + 2;
    const int wm = wa - l - 2;
    MoveItem(vip::kZhGfList, xm, gf.top, c.right - 2 - xm, yb - gf.top);
    PlaceTabToolbars(ItemRect(vip::kZhGfList).left - 2);
    m_rcSplitter = RECT{l, t, l + 10, yb};
    m_rcSplitArea = RECT{0, t + 2, wa - 2, yb - 5};

    for (UINT id : {vip::kPushCjList, vip::kCjmxList, vip::kZhZjList}) MoveItem(id, xm, t, wm, b.bottom - 2 - t);
    for (int k = 0; k < 4; ++k) {
      const int x = xm + k * wZh + 4 + 10 * k;
      MoveItem(kZhButtons[k], x, t + 2, wZh, hZh);
      ShowItem(kZhButtons[k], zhPane && x + wZh <= rowLimit ? TRUE : FALSE);
    }
    MoveItem(vip::kZhList, xm, t + hZh + 4, wm, b.bottom - 2 - (t + hZh + 4));

    // The button row on the top line, right of the tab strip's neighbours.
    int x = std::max(ItemRect(vip::kLinkQuoteCheck).right + 2, l + 2);
    for (UINT id : kButtonRow) {
      const RECT r = ItemRect(id);
      MoveItem(id, x, 1, Width(r), Height(r));
      const bool fits = x + Width(r) <= rowLimit;
      ShowItem(id, fits && (id != vip::kPushDetail || m_bPushBtnShown) ? TRUE : FALSE);
      x += Width(r) + 2;
    }
    if (splitOnly) {
      InvalidateDlgItem(this, static_cast<int>(vip::kListTab));
      ::InvalidateRect(m_hWnd, &m_rcSplitArea, TRUE);
    }
  }

  for (UINT id : kToolbarControls) InvalidateDlgItem(this, static_cast<int>(id));
  const RECT first = ItemRect(vip::kPushDetail), last = ItemRect(vip::kTimeSliced);
  const RECT row{first.left, first.top, last.right, last.bottom};
  ::InvalidateRect(m_hWnd, &row, TRUE);
  if (splitOnly) return;

  MoveItem(vip::kHotkeyHelp, c.left, c.bottom - hH, cw, hH);
  ::ShowWindow(cover, SW_HIDE);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}
