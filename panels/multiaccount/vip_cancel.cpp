// Cancelling: the selected row of the cancellable-orders list, or all open
// orders (all, buys only, sells only) of the group's accounts. Each cancel
// is a request of function 200 on the order's account; the answers are
// vip_replies.cpp's.
//
// Money: every cancel passes the order gate; a row whose order number is
// not known yet (the placeholder "0" of a row just sent) is not cancelled,
// and one cancel click of the panel is out at a time (a cancel click while
// one is out says so), so a single cancel can never close a bulk batch
// early. The cancels have their guard (m_cancelWatch): freed by the last
// answer, by the logout of the accounts it waits for, or after the bounded
// wait, the outcome of what it gave up told once.
//
// User-interface thread only. The open orders are copies taken under the
// account's own locks (accounts/order_copies.h).
#include <string>

#include "accounts/order_copies.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "services/host_objects.h"
#include "services/order_gate.h"
#include "services/text_helpers.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

namespace f = host::field;

constexpr UINT kStrBusy = 10413;            // 正在处理请求，请稍候再试!
constexpr UINT kStrTradeLocked = 10061;     // 交易系统已经锁定,请解锁后继续交易!
constexpr UINT kStrOutcomeUnknown = 11290;  // %d 笔委托没有收到应答，委托结果未知...
constexpr int kRowOpen = 0;
constexpr const char* kPlaceholderNumber = "0";

BOOL SendCancel(IAddinPort* port, HWND wnd, ClientInfo* account, DWORD tag, const std::string& zhlb,
                const std::string& gddm, const std::string& code, const std::string& wtbh, const std::string& scflag,
                const std::string& wtrq, const std::string& xwdm, const std::string& xtzxh, const char* realAccount) {
  if (g_bExit || port == nullptr || account == nullptr) return FALSE;
  HostRef<IKrClient> client(port->GetClient(account->szToken.c_str()));
  if (!client) return FALSE;
  HostRef<IKrJob> job(client->CreateJob(0, 0));
  if (!job) return FALSE;
  const char* id = client->GetAccountId();
  job->SetFieldText(f::kAccountId, id != nullptr ? id : "", 0);
  job->SetFieldText(f::kAccountClass, zhlb.c_str(), 0);
  job->SetFieldText(f::kGddm, gddm.c_str(), 0);
  job->SetFieldText(f::kCode, code.c_str(), 0);
  job->SetFieldText(f::kOrderNumber, wtbh.substr(0, 99).c_str(), 0);
  job->SetFieldText(f::kOrderDate, wtrq.c_str(), 0);
  job->SetFieldText(f::kMarketFlag, scflag.c_str(), 0);
  job->SetFieldText(f::kSeat, xwdm.c_str(), 0);
  job->SetFieldText(f::kXtzxh, xtzxh.c_str(), 0);
  if (realAccount != nullptr) job->SetFieldText(f::kOrderStatus, realAccount, 0);
  job->SetFunction(host::fn::kCancel);
  job->Send(wnd, host::WM_HOST_REPLY, tag, 0);
  return TRUE;
}

}  // namespace

bool CVipHQksDlg::PassCancelGate() {
  const bool open = OrderGateOpen(m_helpers.pPort, false, [this] {
    WriteTraceLog("多帐户面板: 交易已锁定, 撤单未发出");
    m_bCancelLockStopped = 1;
  });
  return open;
}

BOOL CVipHQksDlg::SendCancelRequest(ClientInfo* account, int rowKey, const std::string& zhlb,
                                    const std::string& gddm, const std::string& code, const std::string& wtbh,
                                    const std::string& scflag, const std::string& wtrq, const std::string& xwdm,
                                    const std::string& xtzxh, BOOL single) {
  if (account == nullptr || !PassCancelGate()) return FALSE;
  // Each bulk cancel has a key of its own: the guard waits for each.
  const DWORD tag = single ? host::tag::WithKey(host::tag::kRowCancel, static_cast<WORD>(rowKey & 0xFFFF))
                           : host::tag::WithKey(host::tag::kBulkCancel, ++m_nCancelSeq);
  m_cancelWatch.Sent(tag, account->szToken, GetTickCount());
  if (SendCancel(m_helpers.pPort, m_hWnd, account, tag, zhlb, gddm, code, wtbh, scflag, wtrq, xwdm, xtzxh,
                 single ? nullptr : account->szRequestAccount.c_str()))
    return TRUE;
  m_cancelWatch.Drop(tag);
  return FALSE;
}

BOOL CVipHQksDlg::SendAllWtCancelRequest(ClientInfo* account, const std::string& zhlb, const std::string& gddm,
                                         const std::string& code, const std::string& wtbh, const std::string& scflag,
                                         const std::string& wtrq, const std::string& xwdm,
                                         const std::string& xtzxh) {
  if (account == nullptr || !PassCancelGate()) return FALSE;
  const DWORD tag = host::tag::WithKey(host::tag::kAllCancel, ++m_nCancelSeq);
  m_cancelWatch.Sent(tag, account->szToken, GetTickCount());
  if (SendCancel(m_helpers.pPort, m_hWnd, account, tag, zhlb, gddm, code, wtbh, scflag, wtrq, xwdm, xtzxh, nullptr))
    return TRUE;
  m_cancelWatch.Drop(tag);
  return FALSE;
}

bool CVipHQksDlg::CancelBusyOrSay() {
  if (!m_bCancelOut && !m_bAllWtCancelOut) return false;
  Tell(Res(kStrBusy));
  return true;
}

void CVipHQksDlg::CancelSelectedWt() {
  const int row = m_listCancel.GetFirstSelectedRow();
  if (row < 0 || m_listCancel.GetRowStatus(row) != kRowOpen) return;
  if (CancelBusyOrSay()) return;  // a batch out keeps its guard
  std::string wtbh = m_listCancel.GetRowWtbh(row);
  if (wtbh.size() > 99) wtbh.resize(99);
  // The placeholder of a row whose order answer has not come yet is no
  // order number: the host would be asked to cancel order "0".
  if (wtbh.empty() || wtbh == kPlaceholderNumber) return;
  ClientInfo* rec = m_listCancel.GetRowPclientinfo(row);
  if (rec == nullptr || rec->bLoggedIn.load() == 0) return;
  WtCopy order;
  if (CopyWtRecord(rec, wtbh, &order, false) && order.bNoCancel != 0) {
    RemoveWtRow(TRUE, "", wtbh, rec->szRequestAccount);
    return;
  }
  m_bCancelOut = 1;
  m_bCancelBulk = 0;
  m_bCancelLockStopped = 0;
  m_listCancel.SetUpdating(true);
  m_listCancel.RenumberRows();
  SetBusyState(FALSE);
  const int side = m_listCancel.GetRowNbsflag(row);
  const std::string code = m_listCancel.GetRowZqdm(row);
  const BOOL sent = SendCancelRequest(
      rec, static_cast<int>(m_listCancel.GetRowKey(row)), IntToString(m_listCancel.GetRowNzhlb(row)),
      m_listCancel.GetRowGddm(row), code, wtbh, IntToString(m_listCancel.GetRowNscflag(row)),
      m_listCancel.GetRowWtrq(row), m_listCancel.GetRowXwdm(row), m_listCancel.GetRowXtzxh(row), TRUE);
  if (sent) {
    if (side == 1 && code == m_strSellCode) {
      SetTimer(vip::TIMER_SELLABLE, 100, nullptr);
    } else if (side == 0) {
      rec->bRefreshFunds = 1;
      g_bFundsWake = 1;
    }
  } else {
    SetBusyState(TRUE);
  }
  m_listCancel.SetUpdating(false);
  if (!sent || g_hVipPanelWnd.load() != m_hWnd) m_bCancelOut = 0;
  if (!sent && m_bCancelLockStopped) Tell(Res(kStrTradeLocked));
}

void CVipHQksDlg::CancelWtByKey(int side) {
  if (m_listCancel.GetItemCount() == 0 || CancelBusyOrSay()) return;
  m_bCancelOut = 1;
  m_bCancelBulk = 1;
  m_bCancelLockStopped = 0;
  m_nCdSent = m_nCdOk = m_nCdFailed = m_nCdUnknown = 0;
  m_bCdAllSent = 0;
  SetBusyState(FALSE);
  m_listCancel.RenumberRows();
  m_listCancel.SetUpdating(true);
  bool buyCancelled = false, sellCancelled = false;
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
      if (!SendCancelRequest(rec, 0, IntToString(order.zhlb), order.gddm, order.zqdm, order.wtbh,
                             IntToString(order.scflag), order.wtrq, order.xwdm, order.xtzxh, FALSE))
        continue;
      ++m_nCdSent;
      if (order.bsflag == 1 && order.zqdm == m_strSellCode) sellCancelled = true;
      if (order.bsflag == 0 && !buyCancelled) {
        buyCancelled = true;
        rec->bRefreshFunds = 1;
      }
    }
  }
  m_bCdAllSent = 1;
  m_listCancel.SetUpdating(false);
  if (buyCancelled) g_bFundsWake = 1;
  if (sellCancelled) SetTimer(vip::TIMER_SELLABLE, 100, nullptr);
  if (m_bCancelLockStopped) Tell(Res(kStrTradeLocked));
  if (m_nCdSent == m_nCdOk + m_nCdFailed + m_nCdUnknown || g_hVipPanelWnd.load() != m_hWnd) CloseCancelBatch();
}

void CVipHQksDlg::CloseCancelBatch() {
  const int unknown = m_nCdUnknown;
  m_bCancelOut = 0;
  m_bCancelBulk = 0;
  m_nCdUnknown = 0;
  if (g_hVipPanelWnd.load() != m_hWnd) return;
  SetBusyState(TRUE);
  if (IAddinPort* port = m_helpers.pPort) port->SetStateValue(2, 0);
  if (unknown > 0) Tell(Format(Res(kStrOutcomeUnknown), unknown).c_str());
}

void CVipHQksDlg::EndSingleCancel(DWORD kind) {
  (kind == host::tag::kAllCancel ? m_bAllWtCancelOut : m_bCancelOut) = 0;
  if (g_hVipPanelWnd.load() != m_hWnd) return;
  SetBusyState(TRUE);
  if (IAddinPort* port = m_helpers.pPort) port->SetStateValue(2, 0);
}

void CVipHQksDlg::ExpireCancelGuard() {
  if ((!m_bCancelOut && !m_bAllWtCancelOut) || !m_cancelWatch.Overdue(GetTickCount())) return;
  GiveUpCancels(m_cancelWatch.AbandonAll());
}

void CVipHQksDlg::GiveUpCancels(int count) {
  if (count <= 0) return;
  WriteTraceLog(Format("多帐户面板: %d 笔撤单没有应答, 结果未知", count).c_str());
  if (m_bCancelOut && m_bCancelBulk) {
    // The batch ends once the rest are answered, and says it then.
    m_nCdUnknown += count;
    if (m_bCdAllSent && m_nCdOk + m_nCdFailed + m_nCdUnknown == m_nCdSent) CloseCancelBatch();
    return;
  }
  if (m_bCancelOut) EndSingleCancel(host::tag::kRowCancel);
  if (m_bAllWtCancelOut) EndSingleCancel(host::tag::kAllCancel);
  Tell(Format(Res(kStrOutcomeUnknown), count).c_str());
}

void CVipHQksDlg::OnDblclkWtList(NMHDR*, LRESULT* result) {
  CancelSelectedWt();
  if (result) *result = 0;
}
