// Cancelling: the selected row of the cancellable-orders list, or all open
// orders (all, buys only, sells only) of the group's accounts. Each cancel
// is a request of function 200 on the order's account through the order
// door; the answers are vip_replies.cpp's.
//
// Money: the door asks the host's lock for each cancel and sends none
// without an order number (a row whose order answer has not come, or was
// lost, says so); one cancel click of the panel is in hand or out at a
// time (a cancel click meanwhile says so). Each cancel is its own record:
// a click ends when the last of its records has ended, and a late answer
// of a cancel that ended without it changes its row only while no newer
// cancel of the row is out.
//
// User-interface thread only. The open orders are copies taken under the
// account's own locks (accounts/order_copies.h).
#include <string>

#include "accounts/order_copies.h"
#include "accounts/order_door.h"
#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/reply_tags.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/text/format.h"
#include "services/host_jobs.h"
#include "services/text_helpers.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrBusy = 10413;            // 正在处理请求，请稍候再试!
constexpr UINT kStrOutcomeUnknown = 11290;  // %d 笔委托没有收到应答，委托结果未知...
constexpr UINT kStrSendFailed = 10506;      // 提交请求失败!
constexpr UINT kStrNothingToCancel = 11542;  // 当前帐户组没有可撤的委托，未发出撤单!
constexpr int kRowOpen = 0;
constexpr std::size_t kOrderNumberChars = 99;

}  // namespace

CancelOrderFields CVipHQksDlg::CancelFieldsOf(const WtCopy& order) {
  CancelOrderFields fields;
  fields.zhlb = IntToString(order.zhlb);
  fields.gddm = order.gddm;
  fields.code = order.zqdm;
  fields.wtbh = order.wtbh.substr(0, kOrderNumberChars);
  fields.scflag = IntToString(order.scflag);
  fields.date = order.wtrq;
  fields.seat = order.xwdm;
  fields.xtzxh = order.xtzxh;
  return fields;
}

int CVipHQksDlg::CancelRowKey(ClientInfo* account, const std::string& wtbh) {
  const int row = account != nullptr ? m_listCancel.FindRowByOrderKey(account->szRequestAccount, wtbh) : -1;
  if (row >= 0) return static_cast<int>(m_listCancel.GetRowKey(row));
  // No row: a key of its own, never a row's, so that no other cancel is
  // taken for one of the same row.
  if (m_nCancelSeq <= -1000000000) m_nCancelSeq = 0;
  return --m_nCancelSeq;
}

DoorResult CVipHQksDlg::SendCancelRequest(ClientInfo* account, int rowKey, DWORD tag,
                                          const CancelOrderFields& fields) {
  if (g_bExit || account == nullptr) return DoorResult{};
  DoorRequest request;
  request.owner = {RequestOwnerKind::kWindow, m_hWnd, m_cancelClick};
  request.account = account;
  request.cancel = true;
  request.cancelFields = fields;
  request.tag = tag;
  request.rowKey = rowKey;
  const DoorResult result = SendThroughDoor(m_helpers.pPort, request);
  if (result.outcome == DoorOutcome::kLocked) WriteTraceLog("多帐户面板: 交易已锁定, 撤单未发出");
  return result;
}

bool CVipHQksDlg::CancelBusyOrSay() {
  if (m_nClickInHand == 0 && !CancelRequestsOut()) return false;
  Tell(Res(kStrBusy));
  return true;
}

void CVipHQksDlg::BeginCancelClick(bool bulk) {
  m_cancelClick = BeginRequestClick(m_hWnd, kCancelLane);
  m_bCancelBulk = bulk ? 1 : 0;
  m_nCdSent = m_nCdOk = m_nCdFailed = m_nCdUnknown = 0;
  m_bCdAllSent = 0;
  m_bCancelRefusalSaid = 0;
}

void CVipHQksDlg::SayCancelRefused(const DoorResult& result) {
  const std::string text = result.outcome == DoorOutcome::kNotSent ? Res(kStrSendFailed) : DoorRefusalText(result);
  if (text.empty() || m_bCancelRefusalSaid) return;
  m_bCancelRefusalSaid = 1;
  Tell(text.c_str());
}

void CVipHQksDlg::FinishCancelSending() {
  m_bCdAllSent = 1;
  CloseCancelIfDone();
}

void CVipHQksDlg::CloseCancelIfDone() {
  if (TakeEndedClick(&m_cancelClick, m_bCdAllSent)) EndCancelClick();
}

void CVipHQksDlg::EndCancelClick() {
  SetBusyState(TRUE);
  // A single cancel that was not sent has nothing for the host to hear of;
  // a bulk one tells it even when nothing was open.
  if (m_nCdSent == 0 && !m_bCancelBulk) return;
  if (IAddinPort* port = m_helpers.pPort) port->SetStateValue(2, 0);
  if (m_nCdUnknown > 0) Tell(Format(Res(kStrOutcomeUnknown), m_nCdUnknown).c_str());
}

void CVipHQksDlg::CancelSelectedWt() {
  const int row = m_listCancel.GetFirstSelectedRow();
  if (row < 0 || m_listCancel.GetRowStatus(row) != kRowOpen) return;
  if (CancelBusyOrSay()) return;  // a batch out keeps its click
  const ClickInHand hand(this);
  std::string wtbh = m_listCancel.GetRowWtbh(row);
  if (wtbh.size() > kOrderNumberChars) wtbh.resize(kOrderNumberChars);
  ClientInfo* rec = m_listCancel.GetRowPclientinfo(row);
  if (rec == nullptr || rec->bLoggedIn.load() == 0) return;
  WtCopy order;
  if (!wtbh.empty() && CopyWtRecord(rec, wtbh, &order, false) && order.bNoCancel != 0) {
    RemoveWtRow(TRUE, "", wtbh, rec->szRequestAccount);
    return;
  }
  BeginCancelClick(false);
  m_listCancel.SetUpdating(true);
  m_listCancel.RenumberRows();
  SetBusyState(FALSE);
  const int side = m_listCancel.GetRowNbsflag(row);
  const int key = static_cast<int>(m_listCancel.GetRowKey(row));
  CancelOrderFields fields;
  fields.zhlb = IntToString(m_listCancel.GetRowNzhlb(row));
  fields.gddm = m_listCancel.GetRowGddm(row);
  fields.code = m_listCancel.GetRowZqdm(row);
  // A row of this panel's order carries the placeholder "0" until its
  // answer: the door sends no cancel without a number, and says so.
  fields.wtbh = wtbh;
  fields.scflag = IntToString(m_listCancel.GetRowNscflag(row));
  fields.date = m_listCancel.GetRowWtrq(row);
  fields.seat = m_listCancel.GetRowXwdm(row);
  fields.xtzxh = m_listCancel.GetRowXtzxh(row);
  const DoorResult sent =
      SendCancelRequest(rec, key, host::tag::WithKey(host::tag::kRowCancel, static_cast<WORD>(key & 0xFFFF)), fields);
  if (sent.Went()) {
    ++m_nCdSent;
    if (side == 1 && fields.code == m_strSellCode) {
      SetTimer(vip::TIMER_SELLABLE, 100, nullptr);
    } else if (side == 0) {
      rec->bRefreshFunds = 1;
      g_bFundsWake = 1;
    }
  }
  m_listCancel.SetUpdating(false);
  if (!sent.Went()) SayCancelRefused(sent);
  FinishCancelSending();
}

void CVipHQksDlg::CancelWtByKey(int side) {
  if (m_listCancel.GetItemCount() == 0 || CancelBusyOrSay()) return;
  const ClickInHand hand(this);
  BeginCancelClick(true);
  SetBusyState(FALSE);
  m_listCancel.RenumberRows();
  m_listCancel.SetUpdating(true);
  bool buyCancelled = false, sellCancelled = false;
  int refused = 0;
  ClientInfo* accounts[500] = {};
  const int n = GetGroupClients(accounts);
  for (int i = 0; i < n && !g_bExit; ++i) {
    ClientInfo* rec = accounts[i];
    if (rec->bLoggedIn.load() == 0 || rec->bReady.load() == 0) continue;
    for (const WtCopy& order : CopyOpenWts(rec)) {
      if (g_bExit || g_hVipPanelWnd.load() != m_hWnd) break;
      // ETF-service orders are the ETF helper's to cancel.
      if (order.bFinished || order.bEtf || order.cjsl == order.wtsl) continue;
      if (side == 0 && order.bsflag != 0) continue;
      if (side == 1 && order.bsflag != 1) continue;
      // Withdrawn from the list with L: the trader keeps it out of the cancels.
      const auto withdrawn = m_withdrawnWts.find(rec);
      if (withdrawn != m_withdrawnWts.end() && withdrawn->second.count(order.wtbh) != 0) continue;
      // Marked closed since it was copied: only its row is finished.
      WtCopy now;
      if (CopyWtRecord(rec, order.wtbh, &now, false) && (now.bNoCancel != 0 || now.bFinished)) {
        RemoveWtRow(TRUE, "", order.wtbh, rec->szRequestAccount);
        continue;
      }
      // The bulk form names the account's real account, so that its
      // answer finds the row by it and the order number.
      CancelOrderFields fields = CancelFieldsOf(order);
      fields.realAccount = rec->szRequestAccount;
      const DoorResult sent =
          SendCancelRequest(rec, CancelRowKey(rec, order.wtbh), host::tag::kBulkCancel, fields);
      if (!sent.Went()) {
        SayCancelRefused(sent);
        ++refused;
        continue;
      }
      ++m_nCdSent;
      if (order.bsflag == 1 && order.zqdm == m_strSellCode) sellCancelled = true;
      if (order.bsflag == 0 && !buyCancelled) {
        buyCancelled = true;
        rec->bRefreshFunds = 1;
      }
    }
  }
  m_listCancel.SetUpdating(false);
  if (buyCancelled) g_bFundsWake = 1;
  if (sellCancelled) SetTimer(vip::TIMER_SELLABLE, 100, nullptr);
  // The list may show orders of accounts outside the group, or ones already
  // done: a key that cancels nothing says so.
  if (m_nCdSent == 0 && refused == 0 && !g_bExit) Tell(Res(kStrNothingToCancel));
  FinishCancelSending();
}

void CVipHQksDlg::OnDblclkWtList(NMHDR*, LRESULT* result) {
  CancelSelectedWt();
  if (result) *result = 0;
}
