// Cancelling from list 8670: the selected row, or every row of a side, one
// host cancel request per row as one click. Each leaves by the order door
// (through the account's throttle, as the orders do); the answers come back
// as WM_HOST_REPLY with the row key over the cancel tag, the other endings
// as WM_REQUEST_ENDED (zn_replies.cpp).
//
// Every cancel passes the order gate: under the host's trading lock none
// goes, and the lock screen comes up. A row without an order number is
// never cancelled: the door refuses it and the click says so. The click
// ends with its last request's ending: its answer, its account's logout or
// the bounded wait, whichever comes first.
//
// User-interface thread only.
#include <string>

#include "accounts/order_door.h"
#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/reply_tags.h"
#include "module/client_info.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "services/host_jobs.h"
#include "services/text_helpers.h"

namespace {

constexpr UINT kStrBusyShort = 10728;  // "%02d:%02d  正在处理请求，请稍候再试!"
constexpr UINT kStrSendFailed = 10738;  // "提交请求失败!"

}  // namespace

void CZnjyHQksDlg::CancelWtRows(BOOL all, int side) {
  if (RequestsOut()) {
    ShowBusyText(kStrBusyShort, FALSE);
    return;
  }
  const int n = m_listCd.GetItemCount();
  const int start = all ? 0 : m_listCd.GetFirstSelectedRow();
  if (n == 0 || start < 0 || !PassOrderGate()) return;
  BeginClick(kCancelLane);
  SetBusyState(FALSE);
  m_listCd.SetUpdating(true);
  bool funds = false, sellable = false;
  for (int i = start; i < (all ? n : start + 1) && zn::PanelOpen(this); ++i) {
    const int rowSide = m_listCd.GetRowNbsflag(i);
    if (m_listCd.GetRowStatus(i) != 0 || (side != -1 && side != rowSide)) continue;
    ClientInfo* rec = m_listCd.GetRowPclientinfo(i);
    const std::string code = m_listCd.GetRowZqdm(i);
    const DoorResult sent =
        SendCancelRequest(rec, static_cast<int>(m_listCd.GetRowKey(i)), IntToString(m_listCd.GetRowNzhlb(i)),
                          m_listCd.GetRowGddm(i), code, m_listCd.GetRowWtbh(i), IntToString(m_listCd.GetRowNscflag(i)),
                          m_listCd.GetRowWtrq(i), m_listCd.GetRowXwdm(i), m_listCd.GetRowXtzxh(i));
    ++m_nBatchSent;
    if (!sent.Went()) {
      if (sent.outcome == DoorOutcome::kNoOrderNumber) {
        ++m_nBatchNoNumber;
        continue;
      }
      ++m_nBatchFail;
      m_strLastError = sent.outcome == DoorOutcome::kNotSent ? std::string(Res(kStrSendFailed)) : sent.text;
      if (sent.outcome != DoorOutcome::kLocked) continue;
      m_bLockStopped = 1;
      OnTradeLocked(0, 0);
      break;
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
  EndClickIfAnswered();
}

DoorResult CZnjyHQksDlg::SendCancelRequest(ClientInfo* account, int rowKey, const std::string& zhlb,
                                           const std::string& gddm, const std::string& code, const std::string& wtbh,
                                           const std::string& scflag, const std::string& date,
                                           const std::string& seat, const std::string& xtzxh) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr || account == nullptr) return {};
  DoorRequest r;
  r.owner = {RequestOwnerKind::kWindow, m_hWnd, m_nClick};
  r.account = account;
  r.cancel = true;
  r.cancelFields = {zhlb, gddm, code, wtbh, scflag, date, seat, xtzxh, {}, {}};
  r.tag = host::tag::WithKey(host::tag::kBulkCancel, static_cast<WORD>(rowKey & 0xFFFF));
  r.rowKey = rowKey;
  return SendThroughDoor(port, r);
}

void CZnjyHQksDlg::OnDblclkWtList(NMHDR*, LRESULT* result) {
  CancelWtRows(FALSE, -1);
  if (result != nullptr) *result = 0;
}
