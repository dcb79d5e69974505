// Linked quotes: with check box 9051 on, the panel follows the security the
// host currently shows. Every 2 seconds it asks the host for it; when it
// changed, the order lists are narrowed to it and refilled, and its row of
// the holdings summary is selected so that the sell side takes it up
// (WM_LIST_CLICK 12), unless the user works in that list. The list fillers
// narrow by m_linkHq while the box is on and its code is not empty.
//
// User-interface thread only.
#include <cstring>

#include "core/feature_entry.h"
#include "host/addin_port.h"
#include "host/feature.h"
#include "host/stock_data.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/controls/commctrl.h"
#include "services/sys_settings.h"

namespace {

constexpr const char* kLinkedFeature = "vips.multihbuysell";

bool SameText(const char* a, const char* b, size_t size) {
  return strnlen(a, size) == strnlen(b, size) && std::memcmp(a, b, strnlen(a, size)) == 0;
}

}  // namespace

int CVipHQksDlg::PollLinkedSecurity() {
  IAddinPort* port = m_helpers.pPort;
  if (port == nullptr) return 0;
  const int number = port->ReadStockData("", 0, host::kStockDataCurrent, nullptr, 1, 0, 0, 0, 0);
  if (number < 0) return 0;
  host::LinkStockInfo info{};
  // What the second call answers is not looked at: a record the host left
  // empty is a security without a code.
  port->ReadStockData("", 0, host::kStockDataLinkInfo, &info, 1, 0, 0, 0, number);
  static_assert(sizeof info == sizeof m_linkHq);
  host::LinkStockInfo last{};
  std::memcpy(&last, m_linkHq, sizeof last);
  if (info.market == last.market && SameText(info.code, last.code, sizeof info.code) &&
      SameText(info.text, last.text, sizeof info.text))
    return 0;
  std::memcpy(m_linkHq, &info, sizeof info);
  return 1;
}

// The three order lists again, the shown one first; the history fills list
// is emptied (its filler asks the host again for the linked security).
void CVipHQksDlg::RefillLinkedLists() {
  m_listHistoryCj.EnableRedraw(false);
  m_listHistoryCj.DeleteAllRows();
  m_listHistoryCj.EnableRedraw(true);
  // The shown tab's list first.
  if (m_nCurTab == 1) {
    FillWtList(TRUE);
    FillAllWtList();
    FillHistoryCjList();
  } else if (m_nCurTab == m_nHistoryTab) {
    FillHistoryCjList();
    FillWtList(TRUE);
    FillAllWtList();
  } else {
    FillAllWtList();
    FillWtList(TRUE);
    FillHistoryCjList();
  }
}

void CVipHQksDlg::OnLinkQuote() {
  UpdateData(TRUE);
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.BRELAHQ = m_bLinkQuote;
  }
  SaveSysSettings(m_helpers.pPort, SYSSET_BRELAHQ);
  if (m_bLinkQuote) {
    SetTimer(vip::TIMER_LINKQUOTE, 2000, nullptr);
    PollLinkedSecurity();
  } else {
    KillTimer(vip::TIMER_LINKQUOTE);
  }
  RefillLinkedLists();
}

void CVipHQksDlg::OnLinkQuoteTick() {
  if (m_hWnd == nullptr) return;
  if (!m_bLinkQuote) {
    KillTimer(vip::TIMER_LINKQUOTE);
    return;
  }
  IAddinPort* port = m_helpers.pPort;
  if (port == nullptr || port->GetLinkageState() == 0) return;
  IFeatureForMainView* view = port->GetActiveView();
  if (view == nullptr) return;
  const INT_PTR data = view->GetUserData();
  if (data == 0) return;
  const char* featureId = reinterpret_cast<IFeatureEntry*>(data)->GetId();
  if (featureId == nullptr || std::strcmp(featureId, kLinkedFeature) != 0) return;
  if (!PollLinkedSecurity()) return;
  RefillLinkedLists();

  // The user's work in the holdings summary is left alone.
  if (::GetFocus() == m_listZhGf.GetSafeHwnd()) return;
  const auto* link = reinterpret_cast<const host::LinkStockInfo*>(m_linkHq);
  const std::string linked(link->code, strnlen(link->code, sizeof link->code));
  // Row 0 is the funds line.
  for (int row = 1; row < m_listZhGf.GetItemCount(); ++row) {
    if (m_listZhGf.GetRowZqdm(row) != linked) continue;
    // The click takes the first selected row: the security followed before
    // must not stay selected above this one.
    for (int r = m_listZhGf.GetNextItem(-1, LVNI_SELECTED); r >= 0; r = m_listZhGf.GetNextItem(r, LVNI_SELECTED))
      m_listZhGf.SetItemState(r, 0, LVIS_SELECTED);
    m_listZhGf.SelectRow(row);
    m_bLinkClick = 1;
    PostMessage(vip::WM_LIST_CLICK, 12, 0);
    return;
  }
}
