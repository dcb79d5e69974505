// The panel's requests that stand by themselves: the quote of the current
// security and its re-query, the order request of the quick orders (by the
// order door), the one click at a time, emptying the book, and the three
// list refresh messages.
//
// User-interface thread only; WM_LIST_REFRESH may be sent from the fills
// worker, and its handler only posts the run.
#include <string>

#include "accounts/fills_worker.h"
#include "accounts/order_cache.h"
#include "accounts/order_door.h"
#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/order_record.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "services/edit_helpers.h"
#include "services/host_jobs.h"
#include "services/host_objects.h"
#include "services/sys_settings.h"

using zn::Res;

namespace {

namespace f = host::field;

constexpr UINT kStrBusyTime = 10737;  // "%02d:%02d:%02d  正在处理请求，请稍候再试!"
constexpr UINT kStrAllFilled = 10754;  // "全部成交"
constexpr UINT kStrPartCancelled = 10755;
constexpr UINT kStrAllCancelled = 10756;
constexpr UINT kStrPartFilled = 10744;  // " 部分成交"
constexpr UINT kStrSent = 10739;        // " 已报"
constexpr UINT kStrNotFilled = 10745;   // " 未成交"

}  // namespace

BOOL CZnjyHQksDlg::SendQuoteQuery(const std::string& code) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr) return FALSE;
  HostRef<IKrClient> client(port->GetActiveClient());
  if (!client) return FALSE;
  HostRef<IKrJob> job = MakeAccountJob(client.get());
  if (!job) return FALSE;
  job->SetFieldText(f::kCode, code.c_str(), 0);
  job->SetFunction(host::fn::kQuote);
  job->Send(m_hWnd, host::WM_HOST_REPLY, host::tag::kQuote, 0);
  m_strQuoteCode = code;
  return TRUE;
}

LRESULT CZnjyHQksDlg::OnQuoteRequery(WPARAM, LPARAM) {
  if (m_bClosing) return 0;
  const std::string code = m_nActiveSide == 1 ? m_strSellCode : m_strBuyCode;
  if (code.size() != 6) return 0;
  if (SendQuoteQuery(code)) return 0;
  m_bQuoteAnswered = 1;
  ++m_nQuoteRetry;
  int limit = 5;
  {
    ScopedLock lock(SysSettingsLock);
    limit = SysSettings.HQRETRYNUM;
  }
  if (m_nQuoteRetry < limit) {
    SetTimer(zn::TIMER_REQUERY_RETRY, 1000, nullptr);
    return 0;
  }
  if (m_nActiveSide == 1) ClearOrderBook();
  KillTimer(zn::TIMER_REQUERY);
  m_nQuoteRetry = -1;
  return 0;
}

DoorResult CZnjyHQksDlg::SendWtRequest(ClientInfo* account, int rowKey, int side, int market,
                                       const std::string& gddm, const std::string& code, const std::string& name,
                                       double price, int quantity, const std::string& seat, int unitKind) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr || account == nullptr) return {};
  DoorRequest r;
  r.owner = {RequestOwnerKind::kWindow, m_hWnd, m_nClick};
  r.account = account;
  r.order.side = side;
  r.order.accountClass = market;
  r.order.gddm = gddm;
  r.order.code = code;
  r.order.name = name;
  r.order.price = price;
  r.order.quantity = quantity;
  r.order.priceType = 0;
  r.order.seat = seat;
  r.order.kind133 = unitKind >= 0 ? 2 : 0;
  r.tag = host::tag::WithKey(host::tag::kOrder, static_cast<WORD>(rowKey & 0xFFFF));
  r.rowKey = rowKey;
  // In flight from now; a request that ends without its order number
  // lowers the count again, once (SetWtRowStatus).
  ++account->nPanelOrders[zn::kOrdersSlot];
  return SendThroughDoor(port, r);
}

void CZnjyHQksDlg::ShowBusyText(UINT textId, BOOL withHour) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::string text = withHour ? Format(Res(textId), now.wHour, now.wMinute, now.wSecond)
                                    : Format(Res(textId), now.wMinute, now.wSecond);
  if (ILabelCtrl* l = m_lblBusy.GetCtrl())
    l->SetText(text.c_str());
  else
    ::SetWindowText(::GetDlgItem(m_hWnd, static_cast<int>(zn::kBusy)), text.c_str());
  InvalidateDlgItem(this, zn::kBusy);
  ShowItem(zn::kBusy, TRUE);
  ShowItem(zn::kFundsB, FALSE);
  if (m_nBusyTicks == 0) m_nBusyTicks = 1;
}

BOOL CZnjyHQksDlg::LockRequest() {
  if (!RequestsOut()) {
    BeginClick(kOrderLane);
    return FALSE;
  }
  ShowBusyText(kStrBusyTime, TRUE);
  return TRUE;
}

void CZnjyHQksDlg::BeginClick(int lane) {
  m_nClick = BeginRequestClick(m_hWnd, lane);
  m_nClickLane = lane;
  m_nBatchSent = m_nBatchOk = m_nBatchFail = 0;
  m_nBatchGone = m_nBatchUnknown = m_nBatchNotSent = m_nBatchNoNumber = 0;
  m_bBatchDone = 0;
  m_bLockStopped = 0;
  m_strLastError.clear();
}

void CZnjyHQksDlg::ClearOrderBook() {
  for (CLabel& l : m_lblBook)
    if (ILabelCtrl* c = l.GetCtrl()) c->SetText("");
  m_fRefPrice = 0.0f;
  m_book = host::HqBookInfo{};
  m_strBookCode.clear();
  UpdateData(FALSE);
  if (!g_bExit && g_hZnjyPanel.load() != nullptr) InvalidateDlgItem(this, zn::kBookGroup);
}

LRESULT CZnjyHQksDlg::OnListRefresh(WPARAM wp, LPARAM lp) {
  if (g_hZnjyPanel.load() == nullptr || m_bClosing || g_bExit) return 0;
  HWND focus = ::GetFocus();
  WPARAM orders = wp;
  if (wp == 2) {
    orders = 0;
    for (ClientInfo* rec : GroupClients()) {
      if (g_bExit) break;
      if (rec->nWtCount.load() > 0) {
        orders = 1;
        break;
      }
    }
  }
  if (orders != 0 || LOWORD(lp) != 0 || HIWORD(lp) != 0) PostMessage(zn::WM_LIST_REFRESH_RUN, orders, lp);
  if (focus != nullptr) ::SetFocus(focus);
  return 0;
}

// New fills: the latest ones added (1) or both fills lists refilled (2).
LRESULT CZnjyHQksDlg::OnListRefreshRun(WPARAM wp, LPARAM lp) {
  if (m_bClosing) return 0;
  HWND focus = ::GetFocus();
  if (wp == 1) FillWtList();
  if (HIWORD(lp) == 1) LoadHostGfList();
  if (LOWORD(lp) == 1) {
    AddNewCjRows();
    UpdateCjSummary();
  } else if (LOWORD(lp) == 2) {
    FillAllCjList();
    FillAllCjSummary();
  }
  if (focus != nullptr) ::SetFocus(focus);
  return 0;
}

LRESULT CZnjyHQksDlg::OnCjRefresh(WPARAM, LPARAM) {
  if (m_bClosing || m_listCd.GetItemCount() == 0) return 0;
  m_listCd.EnableRedraw(false);
  m_bCjUpdating = 1;
  bool sellChanged = false, sellHeld = false;
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    for (int i = m_listCd.GetItemCount() - 1; i >= 0 && !g_bExit && g_hZnjyPanel.load() != nullptr; --i) {
      if (m_listCd.GetRowStatus(i) == 2) continue;
      if (m_listCd.GetRowPclientinfo(i) != rec) continue;
      const std::string wtbh = m_listCd.GetRowWtbh(i);
      if (wtbh.empty() || rec->pWtLock == nullptr) continue;
      // A copy of the order, taken under the account's order lock.
      std::string zqdm;
      int bsflag = 0, wtsl = 0, cjsl = 0, finished = 0;
      bool found = false;
      {
        ScopedLock lock(*rec->pWtLock);
        auto it = rec->WtMap.find(wtbh);
        if (it != rec->WtMap.end() && it->second != nullptr) {
          const WtRecord& r = *it->second;
          zqdm = r.zqdm;
          bsflag = r.bsflag;
          wtsl = r.wtsl;
          cjsl = r.cjsl;
          finished = r.bFinished;
          found = true;
        }
      }
      if (!found) continue;
      const bool ofSell = zqdm == m_strSellCode;
      int shown = 0;
      if (ofSell) {
        sellHeld = true;
        shown = std::atoi(m_listCd.GetCellText(i, 6).c_str());
      }
      const COLORREF colour = bsflag == 0 ? 0x0000FF : bsflag == 1 ? 0xFF0000 : 0;
      const std::string filledText = cjsl > 0 ? Format("%ld", static_cast<long>(cjsl)) : std::string();
      m_listCd.SetCellText(i, 6, filledText, colour, zn::kCellBack);
      MeasureCd(6, filledText);
      std::string state;
      if (cjsl == wtsl) {
        state = Res(kStrAllFilled);
        m_listCd.SetRowStatus(i, 2);
        if (ofSell) sellChanged = true;
      } else if (finished) {
        state = Res(cjsl > 0 ? kStrPartCancelled : kStrAllCancelled);
        m_listCd.SetRowStatus(i, 2);
        if (ofSell) sellChanged = true;
      } else if (m_listCd.GetRowStatus(i) == 1) {
        continue;
      } else if (cjsl > 0) {
        state = Res(kStrPartFilled);
        if (ofSell && shown != cjsl) sellChanged = true;
      } else {
        state = Res(g_nEdition == 1 ? kStrSent : kStrNotFilled);
      }
      m_listCd.SetCellText(i, 7, state, colour, zn::kCellBack);
      MeasureCd(7, state);
      m_listCd.SetCellMark(i, 7, 0);
    }
  }
  m_bCjUpdating = 0;
  ApplyCdWidths(6);
  ApplyCdWidths(7);
  m_listCd.EnableRedraw(true);
  // Any account's change of the sell security asks for the sellable again.
  if (sellHeld && sellChanged) QueryMaxSellable();
  return 0;
}
