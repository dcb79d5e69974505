// The warrant panel's order path: the request slot, the busy state, the
// host order request through the order door, the order batch that splits a
// large quantity, and the two order commands behind the keyboard.
//
// One click at a time: LockRequest begins the click, and only CloseWtClick
// ends it: as the command returns when nothing of it went, otherwise with
// the last ending of its requests (qz_replies.cpp). What of it is out is a
// read of the door's records. The click remembers the side whose entries it
// came from (m_nWtSide), so that its completion resets that side even if the
// user has moved on.
//
// Every order passes the panel's order gate (the host's trading lock, asked
// each time) and the door's order check (a code the host knows, the
// account's own shareholder code of the code's market, the code's own price
// decimals); a refusal sends nothing, is said in the host's box and keeps
// what was typed. The split of a quantity is the shared planner's
// (accounts/order_split.h).
//
// User-interface thread only.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "accounts/order_door.h"
#include "accounts/order_split.h"
#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "host/stock_data.h"
#include "module/globals.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "panels/warrant/qz_sizing.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/random.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/input.h"
#include "services/edit_helpers.h"
#include "services/host_jobs.h"
#include "services/host_objects.h"
#include "services/order_check.h"
#include "services/order_gate.h"
#include "services/order_texts.h"
#include "services/shareholder_codes.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

using qz::PanelOpen;
using qz::Res;

namespace f = host::field;

constexpr UINT kStrInfoCaption = 10001;   // 信息提示
constexpr UINT kStrBusy = 10413;          // 正在处理请求，请稍候再试!
constexpr UINT kStrEnterCode = 10414;     // 请输入证券代码!
constexpr UINT kStrEnterQzCode = 10415;   // 请输入权证代码!
constexpr UINT kStrBuyStart = 10416;      // 开始买入...
constexpr UINT kStrSendFailed = 10417;    // 提交请求失败!
constexpr UINT kStrBuyEnd = 10418;        // 买入完毕...
constexpr UINT kStrSellStart = 10420;     // 开始卖出...
constexpr UINT kStrSellEnd = 10421;       // 卖出完毕...

constexpr int kAccountKindStock = 26;

void Focus(CWnd* dlg, UINT id) {
  if (CWnd* item = dlg->GetDlgItem(static_cast<int>(id))) item->SetFocus();
}

// The class of the account's shareholder row gddm; fallback when it has none.
int ClassOfGddm(const ClientInfo* rec, const std::string& gddm, int fallback) {
  if (rec == nullptr || gddm.empty()) return fallback;
  const int rows = std::min(rec->GddmRowCount, kMaxGddmRows);
  for (int i = 0; i < rows; ++i)
    if (qz::FieldText(rec->Gddms[i].gddm, sizeof rec->Gddms[i].gddm) == gddm) return rec->Gddms[i].nzhlb;
  return fallback;
}

}  // namespace

bool CQzHQksDlg::OrdersOut() const {
  return (m_dwWtClick != 0 && !m_bWtAllSent) || WindowRequestsOut(m_hWnd, kOrderLane) > 0;
}

BOOL CQzHQksDlg::LockRequest() {
  if (!OrdersOut()) {
    m_dwWtClick = BeginRequestClick(m_hWnd, kOrderLane);
    BeginWtBatch();
    return FALSE;
  }
  ShowBusyNotice();
  return TRUE;
}

void CQzHQksDlg::ShowBusyNotice() {
  if (ILabelCtrl* label = m_lblStatus.GetCtrl()) label->SetText(Res(kStrBusy));
  m_lblStatus.Invalidate();
  m_lblStatus.ShowWindow(SW_SHOW);
  if (m_nBusyNoticeAge == 0) m_nBusyNoticeAge = 1;
}

void CQzHQksDlg::StartWtSending(int side, UINT endText) {
  SetBusyState(FALSE);
  m_nWtSide = side;
  m_nWtEndText = endText;
}

void CQzHQksDlg::EndWtSending() {
  if (m_dwWtClick == 0 || m_bWtAllSent) return;
  m_bWtAllSent = 1;
  const std::string refused = m_strWtRefused;
  m_strWtRefused.clear();
  CloseWtClick(TRUE);
  // Said once the click's own end is over: nothing of the refused line went.
  if (!refused.empty() && PanelOpen(this) && m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(refused.c_str(), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
}

void CQzHQksDlg::SetBusyState(BOOL leave) {
  m_bIdle = leave ? 1 : 0;
  for (CTradeListCtrl* list : {&m_lstWt, &m_lstGf, &m_lstCj, &m_lstCjHz}) list->SetReady(leave != FALSE);
  ::SetCursor(::LoadCursor(nullptr, leave ? IDC_ARROW : IDC_WAIT));
}

DoorResult CQzHQksDlg::SendWtRequest(int rowKey, const WtLine& line, int quantity) {
  DoorResult none;
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr) return none;
  HostRef<IKrClient> client(port->GetActiveClient());
  if (!client) return none;
  DoorRequest r;
  r.owner = {RequestOwnerKind::kWindow, m_hWnd, m_dwWtClick};
  r.account = m_pClientInfo;
  r.client = client.get();
  r.order.side = line.side;
  r.order.accountClass = line.zhlb;
  r.order.gddm = line.gddm;
  r.order.name = line.name;
  r.order.code = line.code;
  r.order.price = line.price;
  r.order.decimals = line.decimals;
  r.order.quantity = quantity;
  r.order.priceType = 0;
  r.order.kind133 = 0;
  r.order.seat = line.xwdm;
  r.priceTyped = line.priceTyped;
  r.tag = host::tag::WithKey(host::tag::kOrder, static_cast<WORD>(rowKey & 0xFFFF));
  r.rowKey = rowKey;
  // Counted as the panel's own before it can reach the order cache.
  if (m_pClientInfo != nullptr) ++m_pClientInfo->nPanelOrders[0];
  const DoorResult sent = SendThroughDoor(port, r);
  // A piece that could not be made lowers it with its row's failure.
  if (!sent.Went() && sent.outcome != DoorOutcome::kNotSent) LowerPanelOrders(m_pClientInfo, 0);
  return sent;
}

void CQzHQksDlg::BeginWtBatch() {
  m_bWtSplit = 0;
  m_nWtOk = 0;
  m_nWtFail = 0;
  m_nWtTotal = 0;
  m_bWtAllSent = 0;
  m_bWtSold = 0;
  m_nWtUnknown = 0;
  m_nWtNotSent = 0;
  m_nWtEndText = 0;
  m_strWtError.clear();  // each click reports only its own failures
  m_strWtRefused.clear();
  fyx::CrtSrand(static_cast<unsigned>(fyx::CrtTime()));
}

CQzHQksDlg::LineSent CQzHQksDlg::SendSplitOrder(const WtLine& line, long long quantity) {
  const OrderSplitPlan plan = WarrantSplitPlan(quantity, qz_sizing::kMaxBatchQuantity);
  if (plan.split) m_bWtSplit = 1;
  OrderSplitter pieces(plan, quantity);
  const auto open = [this] { return PanelOpen(this); };
  while (pieces.Left() > 0) {
    // The host's lock is asked before every piece: a lock that came while
    // the batch ran stops the rest.
    if (!open() || !PassOrderGate()) return LineSent::kCut;
    const long long piece = pieces.Next(open);
    if (piece <= 0) break;
    const int q = static_cast<int>(piece);  // at most one order's worth (the plan's bound)
    // The row's key travels in the tag; the row is added once the piece went
    // (its answer is posted, so it comes after).
    const int key = TakeWtRowKey();
    const DoorResult sent = SendWtRequest(key, line, q);
    if (!sent.Went() && sent.outcome != DoorOutcome::kNotSent) {
      // Refused as it was to go: nothing more of this line goes.
      if (sent.outcome == DoorOutcome::kLocked) {
        TellDoorRefusal(sent);
        return LineSent::kCut;
      }
      if (m_strWtRefused.empty()) m_strWtRefused = DoorRefusalText(sent);
      return LineSent::kRefused;
    }
    // The tally counts what was tried; the answers are posted, so none is
    // counted before the batch is all sent.
    if (m_nWtTotal < std::numeric_limits<int>::max()) ++m_nWtTotal;
    AddWtRow(line.side, line.code, line.name, line.gddm, q, line.price, 0, line.zhlb, line.zjzh, line.xwdm, key);
    if (sent.Went()) {
      if (line.side == 1) m_bWtSold = 1;
    } else {
      ++m_nWtFail;
      m_strWtError = Res(kStrSendFailed);
      SetWtRowStatus(key, "", m_strWtError);
    }
  }
  return pieces.Left() == 0 ? LineSent::kWhole : LineSent::kCut;
}

void CQzHQksDlg::TellDoorRefusal(const DoorResult& result) {
  switch (result.outcome) {
    case DoorOutcome::kLocked:
      if (m_bLockShown) return;
      m_bTradeLockPosted = 1;  // the housekeeping's poll need not post it again
      OnTradeLocked(0, 0);
      return;
    case DoorOutcome::kRefused:
    case DoorOutcome::kNoOrderNumber:
      if (m_helpers.pGui != nullptr)
        m_helpers.pGui->MessageBox(DoorRefusalText(result).c_str(), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd,
                                   0);
      return;
    default:
      return;  // nothing could be made: the row (or nothing) says so
  }
}

void CQzHQksDlg::EndWtBatch(BOOL resetEntries, BOOL clearPrice, BOOL requery) {
  SetBusyState(TRUE);
  // An account that logged out is asked nothing more.
  if (m_pClientInfo != nullptr && m_pClientInfo->bLoggedIn.load() == 0) requery = FALSE;
  if (m_nWtSide != 0 && m_nWtSide != 1) {
    // A clear-out read no entries, but what it put up for sale is no longer
    // sellable: the maximum sellable shown is asked again.
    if (requery && m_bWtSold) QueryMaxSellable(FALSE);
    return;
  }
  // The side the batch was read from, not the one the user is on now.
  const bool buy = m_nWtSide == 0;
  if (resetEntries) {
    int& hotkey = buy ? m_bHotkeyBuy : m_bHotkeySell;
    if (hotkey) {
      hotkey = 0;  // a hot-key order keeps its entries
    } else if (!(buy ? SysSettings.bf1buy : SysSettings.bf2sell)) {
      (buy ? m_strMaxBuy : m_strMaxSell).clear();
      (buy ? m_strBuyQty : m_strSellQty).clear();
      if (clearPrice) (buy ? m_strBuyPrice : m_strSellPrice).clear();
      UpdateData(FALSE);
    }
    InvalidateDlgItem(this, static_cast<int>(buy ? qz::kMaxBuy : qz::kMaxSell));
    const bool locked = buy ? m_bBlockBuy : m_bBlockSell;
    Focus(this, buy ? (locked ? qz::kBuyQty : qz::kBuyPrice) : (locked ? qz::kSellQty : qz::kSellPrice));
  }
  if (requery) {
    if (buy)
      UpdateMaxBuyable();
    else
      QueryMaxSellable(FALSE);
  }
}

GddmRow CQzHQksDlg::MarketGddmRow(const std::string& code) {
  GddmRow row = FirstGddmRow(m_pClientInfo);
  // No code of the market is guessed from another market's row: the order
  // check then says the account has none.
  if (GetMarketGddm(&row, code.c_str(), 0) < 0) std::memset(row.gddm, 0, sizeof row.gddm);
  row.gddm[sizeof row.gddm - 1] = '\0';
  return row;
}

BOOL CQzHQksDlg::PassOrderGate() {
  const bool open = OrderGateOpen(m_helpers.pPort, m_bLockShown != 0, [this] {
    m_bTradeLockPosted = 1;  // the housekeeping's poll need not post it again
    OnTradeLocked(0, 0);
  });
  return open ? TRUE : FALSE;
}

BOOL CQzHQksDlg::OrderCodeKnown(const std::string& code, int* decimals) {
  host::StockLookupInfo info{};
  if (GetCodeMarket(code.c_str(), &info)) {
    if (decimals != nullptr) *decimals = info.decimals;
    return TRUE;
  }
  m_strRefusedCode = code;
  // The notice stays beside the entries; the box says why nothing went.
  ShowCodeRefused(FALSE);
  OrderAsk ask;
  ask.code = code;
  if (m_helpers.pGui != nullptr) {
    m_helpers.pGui->MessageBox(OrderRefusalText(OrderRefusal::kUnknownCode, ask, OrderTarget{}).c_str(),
                               Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
  }
  return FALSE;
}

void CQzHQksDlg::DoBuy() { PlaceEntryOrder(0); }

void CQzHQksDlg::DoSell() { PlaceEntryOrder(1); }

void CQzHQksDlg::PlaceEntryOrder(int side) {
  const bool buy = side == 0;
  int& hotkey = buy ? m_bHotkeyBuy : m_bHotkeySell;
  if (!PassOrderGate() || LockRequest()) {
    hotkey = 0;
    return;
  }
  const WtClickScope click(this);
  // A click that sends nothing ends as its command returns.
  auto release = [&hotkey] { hotkey = 0; };
  const UINT codeId = buy ? qz::kBuyCode : qz::kSellCode;
  const UINT priceId = buy ? qz::kBuyPrice : qz::kSellPrice;
  const UINT qtyId = buy ? qz::kBuyQty : qz::kSellQty;
  UpdateData(TRUE);
  std::string& codeText = buy ? m_strBuyCode : m_strSellCode;
  std::string& priceText = buy ? m_strBuyPrice : m_strSellPrice;
  std::string& qtyText = buy ? m_strBuyQty : m_strSellQty;
  if (!IsQzCode(codeText.c_str())) {
    if (m_pClientInfo != nullptr && m_pClientInfo->Config.fyxcodetip && m_helpers.pGui != nullptr) {
      m_helpers.pGui->MessageBox(Res(m_nAccountKind == kAccountKindStock ? kStrEnterCode : kStrEnterQzCode),
                                 Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
      Focus(this, codeId);
    }
    release();
    return;
  }
  TrimString(codeText);
  if (!IsCompleteCode(codeText)) {
    Focus(this, codeId);
    release();
    return;
  }
  WtLine line;
  line.side = side;
  line.code = codeText;
  // A code the host does not know is never ordered, whatever market its
  // digits suggest.
  if (!OrderCodeKnown(line.code, &line.decimals)) {
    Focus(this, codeId);
    release();
    return;
  }
  if (line.code != (buy ? m_strQuotedBuyCode : m_strQuotedSellCode)) {
    (buy ? m_strBuyName : m_strSellName).clear();  // the name shown belongs to another code
    UpdateData(FALSE);
  }
  TrimString(priceText);
  if (priceText.empty() || Atof(priceText) <= 0.0) {
    Focus(this, priceId);
    release();
    return;
  }
  TrimString(qtyText);
  if (qtyText.empty() || Atoi(qtyText) <= 0) {
    Focus(this, qtyId);
    release();
    return;
  }
  // The price in the code's own decimals (never rounded to them), and a
  // shareholder code of its market unless the sell is of a listed holding.
  OrderAsk ask;
  ask.code = line.code;
  ask.price = Atof(priceText);
  ask.account = buy || !m_bSellFromGf ? m_pClientInfo : nullptr;
  if (!OrderCheckPassed(m_helpers.pPort, m_helpers.pGui, m_hWnd, ask, nullptr)) {
    release();
    return;
  }
  if (buy) WriteTraceLog(Res(kStrBuyStart));
  line.name = buy ? m_strBuyName : m_strSellName;
  line.price = Atof(priceText);
  const int quantity = Atoi(qtyText);
  const GddmRow row = MarketGddmRow(line.code);
  line.gddm = qz::FieldText(row.gddm, sizeof row.gddm);
  line.zhlb = row.nzhlb;
  if (!buy) {
    if (m_bSellFromGf) {
      // The holding's own shareholder code, with that code's class.
      line.gddm = m_strSellGfGddm.substr(0, sizeof row.gddm - 1);
      line.zhlb = ClassOfGddm(m_pClientInfo, line.gddm, line.zhlb);
      line.zjzh = m_strSellGfZjzh;
      line.xwdm = m_strSellGfXwdm;
    } else {
      const int rows = m_lstGf.GetItemCount();
      for (int i = 0; i < rows && PanelOpen(this); ++i) {
        if (m_lstGf.GetRowZqdm(i) == line.code && m_lstGf.GetRowGddm(i) == line.gddm) {
          line.zjzh = m_lstGf.GetRowZjzh(i);
          line.xwdm = m_lstGf.GetRowXwdm(i);
          break;
        }
      }
    }
    if (SysSettings.USERQZQC) AdvanceQzqc(line.code, line.gddm);
    WriteTraceLog(Res(kStrSellStart));
  }
  StartWtSending(side, buy ? kStrBuyEnd : kStrSellEnd);
  SendSplitOrder(line, quantity);
  // The quantity typed goes once something of it went; a click that sent
  // nothing keeps it.
  if (ClickRequestsOut(m_hWnd, m_dwWtClick) > 0 && !(buy ? SysSettings.bf1buy : SysSettings.bf2sell)) {
    qtyText.clear();
    UpdateData(FALSE);
  }
}

LRESULT CQzHQksDlg::OnHotkeyOrder(WPARAM wp, LPARAM) {
  if (wp == 0) DoBuy();
  if (wp == 1) DoSell();
  return 0;
}
