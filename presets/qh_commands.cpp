// The list commands of the preset list (check all, uncheck all, delete),
// the form's reset and the automatic-placing switch.
#include <algorithm>

#include "host/gui_utility.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "platform/ui/window.h"
#include "presets/preset_rows.h"
#include "presets/qh_ymd.h"
#include "services/edit_helpers.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kQuestion = 0x21;  // OK/Cancel with a question mark
constexpr UINT kStrSentNotDeleted = 11522;  // %d条选定的条件单...已经发出

}  // namespace

void CQhYmd::OnSelectAll() {
  if (m_bSelecting) return;
  m_bSelecting = TRUE;
  CheckAllRows(m_listYmd, true);
  m_bSelecting = FALSE;
}

void CQhYmd::OnClearAll() {
  if (m_bSelecting) return;
  m_bSelecting = TRUE;
  CheckAllRows(m_listYmd, false);
  m_bSelecting = FALSE;
}

void CQhYmd::OnDelete() {
  m_bDeleting = TRUE;
  const int n = m_listYmd.GetItemCount();
  if (n == 0) {
    m_bDeleting = FALSE;
    return;
  }
  IKrGUIUtility* gui = m_helpers.pGui;
  if (m_listYmd.GetCheckedCount() == 0) {
    if (gui) gui->MessageBox(Res(11082), Res(10001), MB_ICONINFORMATION, m_hWnd, 0);
    m_bDeleting = FALSE;
    return;
  }
  if (!gui || gui->MessageBox(Res(11081), Res(10001), kQuestion, m_hWnd, 0) == IDCANCEL) {
    m_bDeleting = FALSE;
    return;
  }
  bool deleted = false;
  int sent = 0;
  // The rows as they are after the box: a logout meanwhile took some out.
  for (int i = 0; i < m_listYmd.GetItemCount(); ++i) {
    if (!m_listYmd.GetCellCheck(i, 0) || m_listYmd.GetRowStatus(i) != qh::kRowShown) continue;
    auto* record = static_cast<YmdInfo*>(m_listYmd.GetRowPymdInfo(i));
    ClientInfo* rec = m_listYmd.GetRowPclientinfo(i);
    bool busy = false;
    if (record && rec && rec->pYmdLock) {
      // The workers read these flags: written under the account's preset
      // lock, and only into a record the list still holds. One the engine
      // holds (its order is out) is left out: its order goes on.
      ScopedLock lock(*rec->pYmdLock);
      if (std::find(rec->YmdList.begin(), rec->YmdList.end(), record) != rec->YmdList.end()) {
        busy = record->bbusy != 0;
        if (!busy) {
          record->BRUNNING = 0;
          record->bfinished = 1;
        }
      }
    }
    if (busy) {
      ++sent;
      continue;
    }
    m_listYmd.SetRowStatus(i, qh::kRowFinished);
    deleted = true;
  }
  m_bDeleting = FALSE;
  if (deleted) StartCleanupTimer();
  if (sent > 0 && gui)
    gui->MessageBox(Format(Res(kStrSentNotDeleted), sent).c_str(), Res(10001), MB_ICONINFORMATION, m_hWnd, 0);
}

void CQhYmd::OnReset() {
  m_strKeptContract.clear();
  ClearQuoteCode();
  m_strPrice.clear();
  m_strQty.clear();
  for (std::string& a : m_strAvail) a.clear();
  m_strContract.clear();
  m_strTrigPrice.clear();
  m_cbContract.SetCurSel(-1);
  UpdateData(FALSE);
  SetLabelText(m_lblBuyAvail, qh::kBuyAvail, "");
  SetLabelText(m_lblSellAvail, qh::kSellAvail, "");
  ::SetFocus(m_cbContract.GetSafeHwnd());
}

void CQhYmd::OnAutoPlace() {
  UpdateData(TRUE);
  if (m_bAutoWt && m_helpers.pGui) m_helpers.pGui->MessageBox(Res(11083), Res(10001), MB_ICONINFORMATION, m_hWnd, 0);
}
