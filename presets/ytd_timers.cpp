// The view's timers, the host's view messages, the account change, and
// three small entry notices (scan interval, trigger time, price edit left).
#include <cstdlib>

#include "host/addin_port.h"
#include "host/request_functions.h"
#include "module/globals.h"
#include "presets/ytd_panel.h"
#include "presets/ytd_text.h"
#include "services/edit_helpers.h"
#include "services/text_helpers.h"

// The one-shot timers kill themselves before they do their work, while TIMER_CLEANUP keeps
// running. The account may be null; the tests are written so that no account takes the ordinary
// path.
void CDlgYtd::OnTimer(UINT_PTR id) {
  const ClientInfo* rec = CurrentAccount();
  switch (id) {
    case ytd::TIMER_FOCUS_BUY:
      KillTimer(id);
      FocusItem(ytd::kPrice);
      break;
    case ytd::TIMER_START:
      KillTimer(id);
      RefreshYtdList();
      if (!(rec && rec->nKind == 51)) RefreshGfList(FALSE);
      FocusItem(ytd::kCode);
      break;
    case ytd::TIMER_CLEANUP:
      // While trading is locked the purge is skipped, and a later tick tries again.
      if (!(m_helpers.pPort && m_helpers.pPort->IsTradeLocked())) PurgeYtdRows();
      break;
    case ytd::TIMER_POSQUERY:
      KillTimer(id);
      if (rec && rec->Config.switchlistheader) RebuildGfColumns();
      if (g_nFirstAccountKind != 7) OnReset();
      // The argument is FALSE for kind 6 and TRUE otherwise.
      if (!(rec && rec->Config.bNetOptimic)) RefreshGfList(!(rec && rec->nKind == 6));
      FocusItem(ytd::kCode);
      break;
    default: break;
  }
  CFeatureView::OnTimer(id);
}

LRESULT CDlgYtd::OnViewActivate(WPARAM, LPARAM) {
  // Setting a timer that is already running restarts it, so several activations within 100 ms lead
  // to one refresh.
  SetTimer(ytd::TIMER_POSQUERY, 100, nullptr);
  return 0;
}

LRESULT CDlgYtd::OnCurAccountChanged(WPARAM, LPARAM) {
  RefreshYtdList();
  // Nothing of the account shown before stays: its shareholder codes, its
  // sellable answer and its holdings make way for this account's.
  m_strSellGddm.clear();
  m_strSellXwdm.clear();
  m_nMaxSell = 0;
  ShowMaxValue("");
  FillGddmCombo();
  const ClientInfo* rec = CurrentAccount();
  UpdateData(TRUE);
  TrimString(m_strCode);
  // Only a code that was looked up and still stands in the edit is asked for again; a half-typed
  // one is left alone.
  if (rec && !m_strLookupCode.empty() && m_strCode == m_strLookupCode) {
    // The combo was refilled above, so the row is chosen anew for this account, and its text is
    // kept as the one that goes with the code.
    GddmRow row = SelectedGddmRow();
    PickGddmForCode(rec, &row, m_strCode.c_str(), 0);
    SelectGddm(rec, row.nzhlb, ytd::FieldText(row.gddm, sizeof row.gddm).c_str());
    m_strLookupGddm = m_cbGddm.GetWindowTextString();
    if (m_cbDirection.GetCurSel() == 0)
      QueryMaxBuy();
    else
      QueryMaxSell();
  }
  if (!(rec && rec->nKind == 51)) RefreshGfList(TRUE);
  return 0;
}

void CDlgYtd::OnChangeScan() { FilterEditInput(this, &m_edScan, 1, -1); }

void CDlgYtd::OnTrigTimeChange(NMHDR*, LRESULT* result) {
  UpdateData(TRUE);
  if (result) *result = 0;
}

// Only the buy quantity depends on the price. UpdateData comes first because OnFundsReply later
// divides by m_strPrice; an empty or non-numeric price reads as 0 and sends nothing.
void CDlgYtd::OnKillFocusPrice() {
  UpdateData(TRUE);
  if (m_cbDirection.GetCurSel() != 0) return;
  TrimString(m_strPrice);
  if (std::atof(m_strPrice.c_str()) > 0) QueryMaxBuy();
}
