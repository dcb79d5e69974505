// The pane divider of the three-column layout: a press on it hides the
// list area's lists and the current tab's toolbar, the mouse moves repaint
// a preview (a frame and the split line in one off-screen bitmap) whenever
// the ratio moved by more than 0.05, and the release stores the measured
// ratio, lays the panes out for it and shows them again. The panel takes
// no mouse capture: the next left-button release that reaches it ends the
// drag.
//
// User-interface thread only.
#include <cmath>

#include "panels/multiaccount/vip_panel.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/input.h"
#include "services/sys_settings.h"

namespace {

constexpr UINT kZhButtons[] = {vip::kZhSelectAll, vip::kZhClear, vip::kZhLock, vip::kZhUnlock};
constexpr UINT kPresetTools[] = {vip::kYmdDetailCheck, vip::kTriggerTip, vip::kYmdDelete, vip::kYmdSelectAll,
                                 vip::kYmdSelectNone};
constexpr UINT kFillTools[] = {vip::kMergeHistoryCheck, vip::kHistoryDays, vip::kHistoryDaysText};
constexpr int kPreviewMin = 200;
constexpr int kPreviewRightGap = 198;

// The list of a tab; tabs 0 to 4 are matched first, as the tab switch
// matches them (0: none).
UINT TabList(int tab, int historyTab, int etfTab) {
  constexpr UINT kFirstTabs[] = {vip::kAllWtList, vip::kCancelList, vip::kCjhzList, vip::kMmtjList, vip::kYmdList};
  if (tab >= 0 && tab <= 4) return kFirstTabs[tab];
  if (tab == historyTab) return vip::kHistoryCjList;
  if (tab == etfTab) return vip::kEtfWtList;
  return 0;
}

bool Inside(const RECT& r, CPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

void CVipHQksDlg::OnMouseMove(UINT, CPoint point) {
  if (m_bWideLayout && (Inside(m_rcSplitter, point) || m_bSplitDragging)) {
    ::SetCursor(m_hSplitCursor);
    if (m_bSplitDragging) {
      m_dSplitRate = static_cast<double>(point.x) / (m_rcSplitArea.right + 2);
      if (DividerDragRepaints(m_dSplitRateSaved, m_dSplitRate)) {
        m_dSplitRateSaved = m_dSplitRate;
        ::InvalidateRect(m_hWnd, &m_rcSplitArea, TRUE);
      }
    }
  } else {
    ::SetCursor(::LoadCursor(nullptr, m_bIdle ? IDC_ARROW : IDC_WAIT));
  }
  Default();
}

void CVipHQksDlg::OnLButtonDown(UINT, CPoint point) {
  if (m_bWideLayout && Inside(m_rcSplitter, point)) {
    for (UINT id : {vip::kCjmxList, vip::kZhList}) ShowItem(id, FALSE);
    for (UINT id : kZhButtons) {
      EnableItem(id, FALSE);
      ShowItem(id, FALSE);
    }
    for (UINT id : {vip::kZhZjList, vip::kPushCjList, vip::kZhGfList}) ShowItem(id, FALSE);
    const int tab = m_nCurTab;
    ShowItem(TabList(tab, m_nHistoryTab, m_nEtfTab), FALSE);
    if (tab == 0) ShowItem(vip::kFilterAllCdCheck, FALSE);
    if (tab == 4)
      for (UINT id : kPresetTools) ShowItem(id, FALSE);
    if (tab == 2 || tab == 3)
      for (UINT id : kFillTools) ShowItem(id, FALSE);
    m_bSplitDragging = 1;
    ::InvalidateRect(m_hWnd, &m_rcSplitArea, TRUE);
  }
  Default();
}

void CVipHQksDlg::OnLButtonUp(UINT, CPoint) {
  if (m_bWideLayout && m_bSplitDragging) {
    m_bSplitDragging = 0;
    {
      ScopedLock lock(SysSettingsLock);
      SysSettings.lrrate2 = m_dSplitRate;
    }
    m_dSplitRateSaved = m_dSplitRate;
    RecalcLayout(TRUE);

    // The lower pane again: the pushed fills while they cover it, else the
    // pane's own list.
    if (m_bPushDetailShown) {
      ShowItem(vip::kPushCjList, TRUE);
    } else if (m_nLowerPane == 0) {
      ShowItem(vip::kCjmxList, TRUE);
    } else if (m_nLowerPane == 1) {
      const RECT book = ItemRect(vip::kBookFrame);
      const int limit = m_bBookHidden ? book.right - 2 : book.left - 2;
      ShowItem(vip::kZhList, TRUE);
      for (UINT id : kZhButtons) {
        EnableItem(id, TRUE);
        ShowItem(id, ItemRect(id).right <= limit ? TRUE : FALSE);
      }
    } else {
      ShowItem(vip::kZhZjList, TRUE);
    }

    ShowItem(vip::kZhGfList, TRUE);
    const int tab = m_nCurTab;
    ShowItem(TabList(tab, m_nHistoryTab, m_nEtfTab), TRUE);

    const int limit = ItemRect(vip::kZhGfList).left - 2;
    auto fits = [&](UINT id) { return ItemRect(id).right <= limit; };
    for (UINT id : kPresetTools) ShowItem(id, tab == 4 && fits(id) ? TRUE : FALSE);
    ShowItem(vip::kFilterAllCdCheck, tab == 0 && fits(vip::kFilterAllCdCheck) ? TRUE : FALSE);
    for (UINT id : kFillTools) ShowItem(id, (tab == 2 || tab == 3) && fits(id) ? TRUE : FALSE);
    SaveSysSettings(m_helpers.pPort, SYSSET_LRRATE2);
  }
  Default();
}

// The preview while dragging; otherwise the update region is only
// validated (the skin draws the panel and its controls).
void CVipHQksDlg::OnPaint() {
  CPaintDC dc(this);
  if (!m_bSplitDragging) return;
  const RECT& area = m_rcSplitArea;
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return;
  CDC memory;
  if (!memory.CreateCompatibleDC(&dc)) return;
  CBitmap bitmap;
  if (!bitmap.CreateCompatibleBitmap(&dc, w, h)) return;
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  memory.SetBkMode(TRANSPARENT);
  memory.SetMapMode(MM_TEXT);
  CBrush menu;
  menu.CreateSysColorBrush(COLOR_MENU);
  RECT all{0, 0, w, h};
  memory.FillRect(&all, &menu);
  CPen* oldPen = memory.SelectObject(&m_penDivider);
  memory.MoveTo(0, 0);
  memory.LineTo(0, h - 2);
  memory.LineTo(w - 2, h - 2);
  memory.LineTo(w - 2, 0);
  memory.LineTo(0, 0);
  // Bounded before the conversion: the measured ratio is not.
  const double raw = std::trunc(w * m_dSplitRate);
  int x = raw < kPreviewMin || std::isnan(raw) ? kPreviewMin : raw > area.right ? area.right : static_cast<int>(raw);
  if (x > area.right - kPreviewRightGap) x = area.right - kPreviewRightGap;
  memory.MoveTo(x, 0);
  memory.LineTo(x, h);
  dc.BitBlt(area.left, area.top, w, h, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(oldPen);
  memory.SelectObject(oldBitmap);
}
