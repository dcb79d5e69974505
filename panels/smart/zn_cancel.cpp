// Cancelling from list 8670: the selected row, or every row of a side, one
// host cancel request per row as one batch. The answers come back as
// WM_HOST_REPLY with the row key over the cancel tag (zn_replies.cpp).
//
// Every cancel passes the order gate: under the host's trading lock none
// goes, and the lock screen comes up. The batch holds the panel's one
// request guard as an order batch does, so that it ends with its last
// answer, its accounts' logout or the bounded wait, whichever comes first.
//
// User-interface thread only.
#include <string>

#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "services/host_jobs.h"
#include "services/host_objects.h"
#include "services/text_helpers.h"

namespace {

namespace f = host::field;

constexpr UINT kStrBusyShort = 10728;  // "%02d:%02d  正在处理请求，请稍候再试!"

}  // namespace

void CZnjyHQksDlg::CancelWtRows(BOOL all, int side) {
  if (m_bRequestBusy) {
    ShowBusyText(kStrBusyShort, FALSE);
    return;
  }
  m_bRequestBusy = 1;
  m_nBatchUnknown = m_nBatchNotSent = 0;
  const int n = m_listCd.GetItemCount();
  const int start = all ? 0 : m_listCd.GetFirstSelectedRow();
  if (n == 0 || start < 0 || !PassOrderGate()) {
    m_bRequestBusy = 0;
    return;
  }
  m_bCancelling = 1;
  SetBusyState(FALSE);
  m_nBatchOk = m_nBatchFail = 0;
  m_nBatchSent = all ? n : 1;
  m_bBatchDone = 0;
  m_listCd.SetUpdating(true);
  bool funds = false, sellable = false;
  for (int i = start; i < (all ? n : start + 1) && zn::PanelOpen(this); ++i) {
    const std::string wtbh = m_listCd.GetRowWtbh(i);
    const int rowSide = m_listCd.GetRowNbsflag(i);
    if (m_listCd.GetRowStatus(i) != 0 || (side != -1 && side != rowSide) || wtbh.empty() || wtbh == "0") {
      --m_nBatchSent;
      continue;
    }
    ClientInfo* rec = m_listCd.GetRowPclientinfo(i);
    const std::string code = m_listCd.GetRowZqdm(i);
    if (!SendCancelRequest(rec, static_cast<int>(m_listCd.GetRowKey(i)), IntToString(m_listCd.GetRowNzhlb(i)),
                           m_listCd.GetRowGddm(i), code, wtbh, IntToString(m_listCd.GetRowNscflag(i)),
                           m_listCd.GetRowWtrq(i), m_listCd.GetRowXwdm(i), m_listCd.GetRowXtzxh(i))) {
      ++m_nBatchFail;
      continue;
    }
    if (rowSide == 1 && code == m_strSellCode) sellable = true;
    if (rowSide == 0) {
      rec->bRefreshFunds = 1;
      funds = true;
    }
  }
  if (funds) g_bFundsWake = 1;
  if (sellable) SetTimer(zn::TIMER_SELLABLE, 100, nullptr);
  m_listCd.SetUpdating(false);
  m_bBatchDone = 1;
  if (g_hZnjyPanel.load() == nullptr) {
    m_bCancelling = 0;
    return;
  }
  EndCancelBatchIfAnswered();
}

BOOL CZnjyHQksDlg::SendCancelRequest(ClientInfo* account, int rowKey, const std::string& zhlb,
                                     const std::string& gddm, const std::string& code, const std::string& wtbh,
                                     const std::string& scflag, const std::string& date, const std::string& seat,
                                     const std::string& xtzxh) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr || account == nullptr) return FALSE;
  HostRef<IKrClient> client = TakeAccountClient(port, account->szToken.c_str());
  if (!client) return FALSE;
  HostRef<IKrJob> job =
      MakeCancelJob(client.get(), {zhlb, gddm, code, wtbh, scflag, date, seat, xtzxh, std::nullopt, std::nullopt});
  if (!job) return FALSE;
  m_guardWatch.Sent(CancelGuardKey(rowKey), account->szToken, GetTickCount());
  job->Send(m_hWnd, host::WM_HOST_REPLY, host::tag::WithKey(host::tag::kBulkCancel, static_cast<WORD>(rowKey & 0xFFFF)),
            0);
  return TRUE;
}

void CZnjyHQksDlg::OnDblclkWtList(NMHDR*, LRESULT* result) {
  CancelWtRows(FALSE, -1);
  if (result != nullptr) *result = 0;
}
