// Layout of the panel when its size changes, the lock overlay that covers
// it while the host's trading screen is locked, and the tab's lists.
//
// The right-hand block (book, both entry frames, presets, funds line)
// keeps to the right edge; the lists on the left take what remains, side by
// side from a client width of 1500 pixels, stacked below it.
//
// User-interface thread only.
#include <algorithm>

#include "host/addin_port.h"
#include "host/host_codes.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"

namespace {

constexpr UINT kRightBlock[] = {
    1135, 1509, 1508, 1217, 1219, 1220, 1371, 1364, 1365, 1366, 1367, 1629, 1376, 1374, 1373, 1372, 1511, 1510,
    1225, 1224, 1222, 1368, 1369, 1370, 1633, 1634, 1377, 1378, 1379, 1637, 1387, 8624, 8621, 8636, 8620, 8635,
    8634, 8609, 8608, 8665, 8610, 8637, 8612, 8860, 8807, 8806, 8808, 12036, 8626, 8613, 8666, 8832, 8611, 8627,
    8625, 8638, 8639, 8622, 8640, 8623, 8614, 8615, 8667, 8616, 8641, 8618, 8672, 8628, 8619, 8668, 8617, 8629,
    8650, 8651, 8669, 8632, 8657, 8654, 1591, 1215, 8788, 8792, 8789, 8656, 8655, 1616, 1449, 8659, 8843};
static_assert(std::size(kRightBlock) == 89);

constexpr UINT kOverlay[] = {zn::kLockGroup, zn::kLockText, zn::kLockPassword,
                             zn::kSoftKeyboard, zn::kUnlockButton, zn::kUnlockExitButton};

constexpr UINT kUnderLockExtra[] = {1042, 8647, 8781, 8782, 1817, 8631, 8780, 8733, 8653, 8648, 8670, 8671};

constexpr int kSideBySideWidth = 1500;
constexpr int kStackedHalfMax = 250;

}  // namespace

RECT CZnjyHQksDlg::ItemRect(UINT id) const { return DlgItemClientRect(m_hWnd, id); }

void CZnjyHQksDlg::MoveItem(UINT id, int x, int y, int width, int height) {
  MoveDlgItem(m_hWnd, id, x, y, width, height);
}

void CZnjyHQksDlg::OnSize(UINT, int cx, int cy) {
  Default();
  if (m_bSkipSize) {
    m_bSkipSize = 0;
    return;
  }
  if (cx != 0 || cy != 0) RecalcLayout();
}

void CZnjyHQksDlg::RecalcLayout() {
  if (::GetDlgItem(m_hWnd, static_cast<int>(zn::kCover)) == nullptr) return;
  RECT c{};
  GetClientRect(&c);
  const int cw = c.right - c.left, ch = c.bottom - c.top;
  IAddinPort* port = m_helpers.pPort;
  const bool locked = port != nullptr && port->IsTradeLocked();
  auto centreOverlay = [&] {
    const RECT f = ItemRect(zn::kLockGroup);
    const int dx = (cw - (f.right - f.left)) / 2 - f.left;
    const int dy = (ch - (f.bottom - f.top)) / 2 - f.top;
    for (UINT id : kOverlay) {
      const RECT r = ItemRect(id);
      MoveItem(id, r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top);
    }
  };
  if (locked) centreOverlay();
  MoveItem(zn::kCover, 0, 0, cw, ch);
  ShowItem(zn::kCover, TRUE);

  const RECT hot = ItemRect(zn::kHotkeyLine);
  const int h = hot.bottom - hot.top;
  const int s = c.right - ItemRect(zn::kBuyGroup).right - 2;
  for (UINT id : kRightBlock) {
    const RECT r = ItemRect(id);
    MoveItem(id, r.left + s, r.top, r.right - r.left, r.bottom - r.top);
  }
  const int y = c.bottom - h - 3;
  {
    const RECT g = ItemRect(zn::kGfList);
    MoveItem(zn::kGfList, g.left + s, g.top, g.right - g.left, y - g.top);
  }
  const RECT l = ItemRect(zn::kWtList), m = ItemRect(zn::kCjList);
  const int half = std::min(((y - l.top) - (m.top - l.bottom)) / 2, kStackedHalfMax);
  const int bookLeft = ItemRect(zn::kBookGroup).left;
  int w = (l.right - l.left) + s;
  if (l.left >= l.right) w = bookLeft - 2;
  auto place = [&](UINT id, int x, int yy) {
    const RECT r = ItemRect(id);
    const int width = r.right - r.left;
    MoveItem(id, x, yy, width, r.bottom - r.top);
    const bool fits = x + width <= bookLeft - 2;
    if (!fits)
      ShowItem(id, FALSE);
    else if (!locked)
      ShowItem(id, TRUE);
  };
  const UINT tabLists[3] = {zn::kCjList, zn::kCjHzList, zn::kYmdList};
  if (cw >= kSideBySideWidth) {
    MoveItem(zn::kWtList, l.left, l.top, w / 2, y - l.top);
    int x = l.left + w / 2 + 2;
    place(zn::kListTab, x, 0);
    x += (ItemRect(zn::kListTab).right - ItemRect(zn::kListTab).left) + 12;
    place(zn::kClock, x, 4);
    x += (ItemRect(zn::kClock).right - ItemRect(zn::kClock).left) + 7;
    place(zn::kSettingsButton, x, 1);
    x += (ItemRect(zn::kSettingsButton).right - ItemRect(zn::kSettingsButton).left) + 2;
    place(zn::kGroupSetupButton, x, 1);
    x += (ItemRect(zn::kGroupSetupButton).right - ItemRect(zn::kGroupSetupButton).left) + 2;
    place(zn::kAutoTradeButton, x, 1);
    const int lx = l.left + w / 2 + 2;
    for (UINT id : tabLists) MoveItem(id, lx, l.top, w / 2 - 2, y - l.top);
  } else {
    MoveItem(zn::kWtList, l.left, l.top, w, half);
    const int ty = l.top + half + 2;
    place(zn::kListTab, ItemRect(zn::kListTab).left, ty);
    place(zn::kClock, ItemRect(zn::kClock).left, l.top + half + 4);
    for (UINT id : {zn::kSettingsButton, zn::kGroupSetupButton, zn::kAutoTradeButton})
      place(id, ItemRect(id).left, ty);
    const RECT b = ItemRect(zn::kAutoTradeButton);
    const int y3 = l.top + half + (b.bottom - b.top) + 6;
    for (UINT id : tabLists) MoveItem(id, m.left, y3, w, y - y3);
  }
  MoveItem(zn::kHotkeyLine, c.left, c.bottom - h, cw, h);
  ShowItem(zn::kCover, FALSE);
  Invalidate(TRUE);
}

void CZnjyHQksDlg::ShowLockOverlay(BOOL locked) {
  if (locked) {
    RECT c{};
    GetClientRect(&c);
    const RECT f = ItemRect(zn::kLockGroup);
    const int dx = (c.right - (f.right - f.left)) / 2 - f.left;
    const int dy = (c.bottom - (f.bottom - f.top)) / 2 - f.top;
    for (UINT id : kOverlay) {
      const RECT r = ItemRect(id);
      MoveItem(id, r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top);
    }
  }
  m_bOverlayShown = locked ? 1 : 0;
  for (UINT id : kOverlay) {
    ShowItem(id, locked);
    if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::EnableWindow(item, locked);
  }
  for (UINT id : kRightBlock)
    if (id != zn::kSellProgress) ShowItem(id, !locked);
  for (UINT id : kUnderLockExtra) ShowItem(id, !locked);
  if (locked) {
    for (UINT id : {zn::kSellProgress, zn::kBusy, zn::kCjHzList, zn::kCjList, zn::kYmdList}) ShowItem(id, FALSE);
    return;
  }
  int userParts = 0;
  {
    ScopedLock lock(SysSettingsLock);
    userParts = SysSettings.USERQZQC;
  }
  ShowItem(zn::kSellProgress, userParts ? TRUE : FALSE);
  ShowItem(zn::kCjList, m_nTab == 0);
  ShowItem(zn::kCjHzList, m_nTab == 1);
  ShowItem(zn::kYmdList, m_nTab != 0 && m_nTab != 1);
}

void CZnjyHQksDlg::ShowTabList() {
  UpdateData(TRUE);
  const int page = m_tabList.GetCurSel();
  if (page == m_nTab) return;
  m_nTab = page;
  ShowItem(zn::kCjList, page == 0);
  ShowItem(zn::kCjHzList, page == 1);
  ShowItem(zn::kYmdList, page != 0 && page != 1);
}

void CZnjyHQksDlg::OnSelchangeListTab(NMHDR*, LRESULT* result) {
  ShowTabList();
  if (result != nullptr) *result = 0;
}
