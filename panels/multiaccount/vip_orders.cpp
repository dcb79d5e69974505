// Order submission: the click's start and end, the busy state, the host
// order requests through the order door, and the buy and sell of the entry
// columns with the automatic split of large quantities.
//
// One click at a time: a click starts only while no other is in hand and
// none of the panel's orders is out (either said). Its requests are its
// records (accounts/request_records.h): it ends once it has sent all it
// will and every one of them has ended, answered or not (EndOrderClick,
// the one end of every kind of order click).
//
// The order check runs once per click for the code and price; its answer
// (m_clickCheck) gives each account's piece its market and shareholder
// code. The door checks each piece again as it goes and asks the host's
// lock: a lock or a refusal stops the click's other pieces. The split is
// the shared planner's (accounts/order_split.h): its pieces always add up
// to the quantity, so nothing of an order is dropped and the draws cannot
// spin.
//
// User-interface thread only.
#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "accounts/order_split.h"
#include "accounts/order_door.h"
#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "host/reply_tags.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/kernel/random.h"
#include "platform/ui/input.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/edit_helpers.h"
#include "services/host_jobs.h"
#include "services/order_check.h"
#include "services/order_gate.h"
#include "services/shareholder_codes.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrInfoCaption = 10001;  // 信息提示
constexpr UINT kStrSendFailed = 10506;   // 提交请求失败!
constexpr UINT kStrNothingToSell = 10507;  // 没有可卖股份!
constexpr UINT kStrBelowOneLot = 11336;    // no account's allotment reaches one lot
constexpr UINT kStrAccountsSkipped = 11304;  // 帐户 %s 没有 %s 市场的股东代码，未委托!
constexpr UINT kStrBusy = 10413;             // 正在处理请求，请稍候再试!
constexpr UINT kStrNotTrading = 11422;       // the panel never started, or another replaced it
constexpr UINT kStrTradeLocked = 10061;      // 交易系统已经锁定,请解锁后继续交易!
constexpr int kAccountKindUnbounded = 32;
constexpr long long kMinBuy = 100;
constexpr int kVipOrderCounter = 1;  // nPanelOrders slot of this panel

}  // namespace

bool CVipHQksDlg::OrderRequestsOut() const {
  return m_hWnd != nullptr && WindowRequestsOut(m_hWnd, kOrderLane) > 0;
}

bool CVipHQksDlg::CancelRequestsOut() const {
  return m_hWnd != nullptr && WindowRequestsOut(m_hWnd, kCancelLane) > 0;
}

bool CVipHQksDlg::OrderClickMayStart() {
  // A panel opened before any login never started, and one that another
  // panel replaced no longer trades: a click there sends nothing, so it
  // says why (not while the module stops).
  if (!PanelOpen()) {
    if (!g_bExit && m_hWnd != nullptr && ::IsWindow(m_hWnd)) Tell(Res(kStrNotTrading));
    return false;
  }
  if (m_nClickInHand > 0 || OrderRequestsOut()) {
    Tell(Res(kStrBusy));
    return false;
  }
  return true;
}

void CVipHQksDlg::StartOrderRequests(int side) {
  m_orderClick = BeginRequestClick(m_hWnd, kOrderLane);
  m_nWtOk = m_nWtFailed = m_nWtExpected = 0;
  m_nWtUnknown = m_nWtDropped = m_nWtUnsent = m_nWtLoggedOut = 0;
  m_bWtAllSent = 0;
  m_bLockStopped = 0;
  m_strWtError.clear();
  m_strRefusal.clear();
  m_strNothingSent.clear();
  m_nWtSide = side;
}

void CVipHQksDlg::SetBusyState(BOOL idle) {
  m_bIdle = idle ? 1 : 0;
  for (CTradeListCtrl* list : {&m_listCancel, &m_listCjhz, &m_listMmtj, &m_listHistoryCj, &m_listCjmx, &m_listZh,
                               &m_listZhZj, &m_listZhGf})
    list->SetReady(idle != FALSE);
  ::SetCursor(::LoadCursor(nullptr, idle ? IDC_ARROW : IDC_WAIT));
}

DoorResult CVipHQksDlg::SendWtRequest(int rowKey, const WtLine& line, int quantity) {
  ClientInfo* account = line.account;
  if (g_bExit || account == nullptr) return DoorResult{};
  DoorRequest request;
  request.owner = {RequestOwnerKind::kWindow, m_hWnd, m_orderClick};
  request.account = account;
  request.tag = host::tag::WithKey(host::tag::kOrder, static_cast<WORD>(rowKey & 0xFFFF));
  request.rowKey = rowKey;
  request.priceTyped = !line.priceWorkedOut;
  OrderJobFields& order = request.order;
  {
    ScopedLock lock(SysSettingsLock);
    order.noLimit = SysSettings.BNOLIMITFSWT;
    order.times = SysSettings.FSWTCS;
  }
  order.side = line.side;
  order.accountClass = static_cast<SHORT>(line.market);
  order.gddm = line.gddm;
  order.code = line.code;
  order.name = line.name;
  order.price = static_cast<float>(line.price);
  order.decimals = line.decimals.value_or(m_nPriceDecimals);
  order.quantity = quantity;
  order.priceType = 0;
  order.seat = line.side == 0 ? std::string() : line.xwdm;
  order.kind133 = line.unitKind.value_or(m_nBondType) < 0 ? 0 : 2;
  order.reverse = line.side == 0 ? m_bBuyReverse : m_bSellReverse;
  const DoorResult result = SendThroughDoor(m_helpers.pPort, request);
  if (result.Went()) ++account->nPanelOrders[kVipOrderCounter];
  return result;
}

BOOL CVipHQksDlg::SendPiece(const WtLine& line, int quantity) {
  // A lock that came while the click ran stops the rest before a row is
  // made for it; the door asks the lock again as the piece goes.
  if (!OrderGateOpen(m_helpers.pPort, false, [] {})) {
    WriteTraceLog("多帐户面板: 交易已锁定, 委托未发出");
    m_bLockStopped = 1;
    return FALSE;
  }
  if (m_nWtExpected < std::numeric_limits<int>::max()) ++m_nWtExpected;
  const int key = AddWtRow(line.account, line.side, line.code, line.name, line.gddm, quantity, line.price, 0,
                           line.market, line.zjzh, line.xwdm);
  const DoorResult sent = SendWtRequest(key, line, quantity);
  if (sent.Went()) return TRUE;
  ++m_nWtUnsent;
  switch (sent.outcome) {
    case DoorOutcome::kLocked:
      // The host's lock, asked as the piece went, stops the rest.
      WriteTraceLog("多帐户面板: 交易已锁定, 委托未发出");
      m_bLockStopped = 1;
      SetWtRowNumber(key, "", Res(kStrTradeLocked));
      return FALSE;
    case DoorOutcome::kRefused:
      // The order as it would go is not one the account may send: no
      // other piece of it is.
      m_strRefusal = sent.text;
      SetWtRowNumber(key, "", sent.text);
      return FALSE;
    default:
      ++m_nWtFailed;
      m_strWtError = Res(kStrSendFailed);
      SetWtRowNumber(key, "", m_strWtError);
      return TRUE;
  }
}

BOOL CVipHQksDlg::SendSplitOrder(const WtLine& line, long long quantity) {
  return SendPlannedOrder(
      line, quantity,
      SplitOrderQuantity(static_cast<signed char>(std::clamp(m_nBondType, -128, 127)), m_strBuyCode.c_str(), quantity));
}

BOOL CVipHQksDlg::SendPlannedOrder(const WtLine& line, long long quantity, const OrderSplitPlan& plan) {
  fyx::CrtSrand(static_cast<unsigned>(fyx::CrtTime()));
  ClearNotifyIds();
  OrderSplitter pieces(plan, quantity);
  const auto open = [this] { return PanelOpen(); };
  while (pieces.Left() > 0) {
    if (!open()) return FALSE;
    const long long piece = pieces.Next(open);
    if (piece <= 0) break;
    IsNewNotifyId(static_cast<int>(std::min<long long>(piece, std::numeric_limits<int>::max())));
    if (!SendPiece(line, static_cast<int>(std::min<long long>(piece, std::numeric_limits<int>::max())))) return FALSE;
  }
  return pieces.Left() == 0 ? TRUE : FALSE;
}

BOOL CVipHQksDlg::ReadOrderEntries(int side, std::string* code, std::string* name, double* price,
                                   long long* quantity, bool clearQuantity) {
  const bool buy = side == 0;
  UpdateData(TRUE);
  std::string& codeText = buy ? m_strBuyCode : m_strSellCode;
  std::string& priceText = buy ? m_strBuyPrice : m_strSellPrice;
  std::string& qtyText = buy ? m_strBuyQty : m_strSellQty;
  auto refuse = [this](UINT id) {
    FocusItem(id);
    return FALSE;
  };
  TrimString(codeText);
  if (!IsCompleteCode(codeText)) return refuse(buy ? vip::kBuyCode : vip::kSellCode);
  if (codeText != (buy ? m_strHqBuyCode : m_strHqSellCode)) {
    (buy ? m_strBuyName : m_strSellName).clear();  // the name shown belongs to another code
    ShowData();
  }
  TrimString(priceText);
  if (priceText.empty() || Atof(priceText) <= 0.0) return refuse(buy ? vip::kBuyPrice : vip::kSellPrice);
  TrimString(qtyText);
  if (qtyText.empty() || Atoi(qtyText) <= 0) return refuse(buy ? vip::kBuyQty : vip::kSellQty);
  // What the order is for: a known code, at a price of its own decimals;
  // a buy needs an account with a shareholder code of its market (a sell
  // takes the holding's own). Refused: said, and every entry kept.
  OrderAsk ask;
  ask.code = codeText;
  ask.price = Atof(priceText);
  OrderRefusal why = CheckOrder(m_helpers.pPort, ask, &m_clickCheck);
  if (why == OrderRefusal::kNone && buy) why = CheckBuyAccounts();
  if (why != OrderRefusal::kNone) {
    SayOrderRefused(why, ask, m_clickCheck);
    return FALSE;
  }
  *code = codeText;
  *name = buy ? m_strBuyName : m_strSellName;
  *price = Atof(priceText);
  *quantity = Atoi(qtyText);
  if (!clearQuantity) return TRUE;
  // The quantity edit empties as the order starts; the data exchange runs
  // no change handler, so the accounts' buy shares stay those of the
  // quantity typed.
  qtyText.clear();
  ShowData();
  return TRUE;
}

BOOL CVipHQksDlg::BeginOrderClick(int side, std::string* code, std::string* name, double* price,
                                   long long* quantity) {
  UpdateData(TRUE);
  const std::string typed = side == 0 ? m_strBuyQty : m_strSellQty;
  if (!ReadOrderEntries(side, code, name, price, quantity)) return FALSE;
  m_nQueryExpected = m_nQueryOk = m_nQueryFailed = 0;
  m_bQuerySentAll = 0;
  SetBusyState(FALSE);
  StartOrderRequests(side);
  m_strClickQty = typed;  // put back should nothing of the click go
  return TRUE;
}

OrderRefusal CVipHQksDlg::CheckBuyAccounts() {
  ClientInfo* accounts[500] = {};
  const int n = GetCurrentClient(accounts);
  OrderRefusal why = OrderRefusal::kNoGddm;
  for (int i = 0; i < n && why != OrderRefusal::kNone; ++i) why = CheckOrderAccount(m_clickCheck, accounts[i], nullptr);
  return why;
}

void CVipHQksDlg::SayOrderRefused(OrderRefusal why, const OrderAsk& ask, const OrderTarget& target) {
  if (m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(OrderRefusalText(why, ask, target).c_str(), Res(kStrInfoCaption),
                               MB_ICONINFORMATION, m_hWnd, 0);
}

int CVipHQksDlg::SendBuyOrders(const std::string& code, const std::string& name, double price,
                               const std::function<long long(const ClientInfo&)>& quantityOf) {
  ClientInfo* accounts[500] = {};
  const int n = GetCurrentClient(accounts);
  std::string skipped;
  int lots = 0;
  for (int i = 0; i < n && !g_bExit; ++i) {
    ClientInfo* rec = accounts[i];
    // The click's check (code, price) holds for every piece; only the
    // account's shareholder code is its own.
    OrderTarget target;
    const OrderRefusal why = CheckOrderAccount(m_clickCheck, rec, &target);
    // Never another market's shareholder code, never another security's
    // decimals; a part lot is not ordered.
    const long long mine = quantityOf(*rec) / target.lot * target.lot;
    if (mine < kMinBuy) continue;
    ++lots;
    if (why != OrderRefusal::kNone) {
      skipped += (skipped.empty() ? "" : ",") + rec->szAccountId;
      continue;
    }
    WtLine line;
    line.account = rec;
    line.side = 0;
    line.code = code;
    line.name = name;
    line.gddm = target.gddm;
    line.market = target.row.nzhlb;
    line.price = price;
    line.decimals = target.decimals;
    line.unitKind = target.info.unitKind;
    if (!SendSplitOrder(line, mine)) break;
  }
  if (!skipped.empty() && m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(Format(Res(kStrAccountsSkipped), skipped.c_str(), code.c_str()).c_str(),
                               Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
  return lots;
}

BOOL CVipHQksDlg::SendSellOrders(const std::string& code, const std::string& name, double price, long long q) {
  ClientInfo* accounts[500] = {};
  const int n = GetSelectedClient(accounts);
  const OrderTarget& target = m_clickCheck;  // the code's own decimals and unit kind, checked for the click
  for (int i = 0; i < n && !g_bExit; ++i) {
    ClientInfo* rec = accounts[i];
    GddmRow row{};
    std::string xwdm, zjzh;
    long long sellable = 0;
    if (!PickZhForOrder(rec, code, &row, &xwdm, &zjzh, &sellable)) continue;
    const long long mine = rec->nKind == kAccountKindUnbounded ? q : std::min(q, sellable);
    if (mine <= 0) continue;
    row.gddm[sizeof row.gddm - 1] = '\0';
    WtLine line;
    line.account = rec;
    line.side = 1;
    line.code = code;
    line.name = name;
    line.gddm = row.gddm;
    line.market = row.nzhlb;
    line.zjzh = zjzh;
    line.xwdm = xwdm;
    line.price = price;
    line.decimals = target.decimals;
    line.unitKind = target.info.unitKind;
    if (!SendSplitOrder(line, mine)) break;
  }
  if (m_nWtExpected != 0) return TRUE;
  // Stopped by the lock before any piece: the lock is said, not this.
  if (!m_bLockStopped) m_strNothingSent = Res(kStrNothingToSell);
  return FALSE;
}

void CVipHQksDlg::DoBuy() {
  if (!OrderClickMayStart()) return;
  const ClickInHand hand(this);
  std::string code, name;
  double price = 0.0;
  long long q = 0;
  if (!BeginOrderClick(0, &code, &name, &price, &q)) return;
  const int lots =
      SendBuyOrders(code, name, price, [q](const ClientInfo& rec) { return std::min<long long>(q, rec.nAllocBuyQty); });
  if (lots == 0 && m_nWtExpected == 0) m_strNothingSent = Res(kStrBelowOneLot);
  FinishSending();
}

void CVipHQksDlg::DoSell() {
  if (!OrderClickMayStart()) return;
  const ClickInHand hand(this);
  std::string code, name;
  double price = 0.0;
  long long q = 0;
  if (!BeginOrderClick(1, &code, &name, &price, &q)) return;
  SendSellOrders(code, name, price, q);
  FinishSending();
}

void CVipHQksDlg::FinishSending() {
  m_bWtAllSent = 1;
  CloseClickIfDone();
}

bool CVipHQksDlg::TakeEndedClick(DWORD* click, int allSent) {
  if (*click == 0 || !allSent || ClickRequestsOut(m_hWnd, *click) > 0) return false;
  *click = 0;
  return m_hWnd != nullptr && ::IsWindow(m_hWnd) && g_hVipPanelWnd.load() == m_hWnd;
}

void CVipHQksDlg::CloseClickIfDone() {
  if (TakeEndedClick(&m_orderClick, m_bWtAllSent)) EndOrderClick();
}

// Every kind of order click ends here, once each of its requests has
// ended. A click of which nothing left (the host's lock, the order check,
// pieces dropped unsent, nothing to ask for) keeps what was typed; one that
// reached the host resets the focused side for the next order. Then the
// click's one box, or the preset an Insert sent is settled.
void CVipHQksDlg::EndOrderClick() {
  SetBusyState(TRUE);
  const bool nothingWent = m_nWtUnsent + m_nWtDropped >= m_nWtExpected;
  if (m_nWtSide != -1) {
    if (m_bLockStopped || nothingWent) {
      if (!m_strClickQty.empty()) (m_nWtSide == 0 ? m_strBuyQty : m_strSellQty) = m_strClickQty;
      ShowData();
    } else {
      ResetSideAfterClick(m_nFocusEdit);
    }
  }
  if (EndYmdSend()) return;
  TellClickOutcome();
}

void CVipHQksDlg::OnBuyAll() {
  UpdateData(TRUE);
  m_strBuyQty = m_strMaxBuy;
  m_editBuyQty.SetWindowText(m_strBuyQty.c_str());
  ShowData();
  m_editBuyQty.SetFocus();
  m_editBuyQty.SendMessage(EM_SETSEL, 0, -1);
}

void CVipHQksDlg::OnSellAll() {
  UpdateData(TRUE);
  m_strSellQty = m_strMaxSell;
  m_editSellQty.SetWindowText(m_strSellQty.c_str());
  ShowData();
  m_editSellQty.SetFocus();
  m_editSellQty.SendMessage(EM_SETSEL, 0, -1);
}
