// Conditional preset orders: the four buttons 追涨, 抄底 (buy) and 止盈, 止损
// (sell) turn the side's code, price and typed total into one preset per
// group account, each with that account's share of the total, stored in
// the account's preset list for the trigger engine and shown in list 8858.
//
// Money first: an account gets no preset without a shareholder code of the
// security's market (it would fire with another market's code), and none
// for a share below one lot (a buy below 100, a sell of nothing); what of
// the typed total no preset takes is said with its quantity.
//
// User-interface thread only.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "accounts/account_indexes.h"
#include "accounts/order_cache.h"
#include "core/smart_panel_seams.h"
#include "host/gui_utility.h"
#include "module/client_info.h"
#include "module/list_records.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "services/account_lists.h"
#include "services/edit_helpers.h"
#include "services/order_check.h"
#include "services/text_helpers.h"
#include "services/trace_log.h"
#include "tessel/mlang/safe_sprintf.h"

using zn::Res;

namespace {

constexpr UINT kStrRunning = 10758;   // "运行"
constexpr UINT kStrStopped = 10759;   // "停止"
constexpr UINT kStrAfterTrigger = 10774;  // "触发后的下单价格"
// 追涨买入 抄底买入 止盈卖出 止损卖出 反手买入 定时买入 定时卖出 分时买入 分时卖出 反手卖出
constexpr UINT kPresetKindText[10] = {10760, 10761, 10762, 10763, 10764, 10766, 10767, 10768, 10771, 10765};
constexpr int kMinLot = 100;
constexpr UINT kStrInfoCaption = 10001;  // 信息提示
constexpr UINT kStrUnplaced = 11337;     // "%s股未能分配..."
constexpr UINT kStrSpreadRest = 11443;   // "%s股未能分配: 超出各帐户可分配的数量或不足一手"
constexpr UINT kStrBusyTime = 10737;     // "%02d:%02d:%02d  正在处理请求，请稍候再试!"
// The timed handlers' own values of PlaceConditionalPresets' kind.
constexpr int kTimedBuyKind = 100, kTimedSellKind = 101;

// Titles of list 8858: state, account, code, kind, condition, order price,
// quantity, name.
const char* const kYmdTitles[8] = {"状态", "资金帐号", "证券代码", "类型", "触发条件", "委托价格", "委托量", "证券名称"};

void Now(YmdTime* t) {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  t->year = st.wYear;
  t->month = st.wMonth;
  t->day = st.wDay;
  t->hour = st.wHour;
  t->minute = st.wMinute;
  t->second = st.wSecond;
}

// Column 4 of a preset row: the trigger price of the price kinds, the
// moment of a timed preset, the window of a time-sliced one.
std::string ConditionText(const YmdInfo& y) {
  const bool two = y.xsflag == 2;
  switch (y.mdtype) {
    case 0:
    case 2:
    case 9: return Format(two ? " >=%.2f" : " >=%.3f", y.cfjg);
    case 1:
    case 3:
    case 4: return Format(two ? " <=%.2f" : " <=%.3f", y.cfjg);
    case 5:
    case 6: {
      const YmdTime& t = y.cfsj;
      return Format(" %04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    }
    case 7:
    case 8: {
      const YmdTime& a = y.fsstartsj;
      const YmdTime& b = y.fsendsj;
      const UINT id = y.mdtype == 7 ? (y.bperday ? 10769 : 10770) : (y.bperday ? 10772 : 10773);
      if (y.bperday)
        return Format(Res(id), a.hour, a.minute, a.second, b.hour, b.minute, b.second, y.fsspan);
      return Format(Res(id), a.year, a.month, a.day, a.hour, a.minute, a.second, b.year, b.month, b.day, b.hour,
                    b.minute, b.second, y.fsspan);
    }
    default: return std::string();
  }
}

// Column 5 of a rebuilt row: the price its kind fires at by the
// automatic-trading settings (price kind, adjustment, units), or the
// opening price of an opening order.
std::string OrderPriceText(const YmdInfo& y) {
  if (y.mdfs == 2) return Format(y.xsflag == 2 ? "%.2f" : "%.3f", y.dspeckwtjg);
  int kind = 0, direction = 0, amount = 0;
  {
    ScopedLock lock(SysSettingsLock);
    const auto& t = SysSettings;
    switch (y.mdtype) {
      case 0: kind = t.zzmrjg, direction = t.subzzmrjg, amount = t.zzmrdw; break;
      case 1: kind = t.cdmrjg, direction = t.subcdmrjg, amount = t.cdmrdw; break;
      case 2: kind = t.zymcjg, direction = t.subzymcjg, amount = t.zymcdw; break;
      case 3: kind = t.zsmcjg, direction = t.subzsmcjg, amount = t.zsmcdw; break;
      case 4: kind = t.fsmrjg, direction = t.subfsmrjg, amount = t.fsmrdw; break;
      case 5:
      case 7: kind = t.dsmrjg, direction = t.subdsmrjg, amount = t.dsmrdw; break;
      case 6:
      case 8: kind = t.dsmcjg, direction = t.subdsmcjg, amount = t.dsmcdw; break;
      case 9: kind = t.fsmcjg, direction = t.subfsmcjg, amount = t.fsmcdw; break;
      default: return std::string();
    }
  }
  constexpr UINT kKindText[13] = {10305, 10306, 10307, 10308, 10309, 10310, 10311,
                                  10312, 10313, 10314, 10315, 10316, 10281};
  std::string text = kind >= 0 && kind < 13 ? Res(kKindText[kind]) : "";
  if (direction == 1 || direction == 2) text += Res(direction == 1 ? 10317 : 10318);
  if (direction > 0) text += Format(Res(y.xsflag == 2 ? 10777 : 10778), amount);
  return text;
}

}  // namespace

void CZnjyHQksDlg::InitYmdList() {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(m_listYmd.GetListFont());
  for (int i = 0; i < 8; ++i) {
    const int width = static_cast<int>(dc.GetTextExtent(std::string(kYmdTitles[i])).cx);
    m_listYmd.InsertColumn(i, kYmdTitles[i], LVCFMT_CENTER, width);
    m_listYmd.SetColumnWidth(i, width);
  }
  dc.SelectObject(old);
}

void CZnjyHQksDlg::AddYmdRow(ClientInfo* account, const YmdInfo& copy, YmdInfo* stored, bool showPage,
                             bool rebuilt) {
  if (account == nullptr) return;
  m_listYmd.SetUpdating(true);
  m_listYmd.EnableRedraw(false);
  const COLORREF colour = copy.bsflag == 0 ? 0x0000FF : 0xFF0000;
  const int row = m_listYmd.InsertRow(0, Res(copy.BRUNNING ? kStrRunning : kStrStopped), colour, zn::kCellBack);
  if (row >= 0) {
    m_listYmd.SetRowPclientinfo(row, account);
    m_listYmd.SetRowNwtfs(row, copy.wtfs);
    m_listYmd.SetRowNzhlb(row, copy.zhlb);
    m_listYmd.SetRowNbsflag(row, copy.bsflag);
    m_listYmd.SetRowGddm(row, zn::FieldText(copy.gddm, sizeof copy.gddm));
    m_listYmd.SetRowZjzh(row, account->szAccountId);
    m_listYmd.SetRowXwdm(row, zn::FieldText(copy.xwdm, sizeof copy.xwdm));
    m_listYmd.SetRowZqdm(row, zn::FieldText(copy.zqdm, sizeof copy.zqdm));
    m_listYmd.SetRowNscflag(row, copy.scflag);
    m_listYmd.SetRowPymdInfo(row, stored);
    m_listYmd.SetRowField(m_listYmd.RowFieldKey(row, "nymdid"), IntToString(stored != nullptr ? stored->nymdid : copy.nymdid));
    const bool known = copy.mdtype >= 0 && copy.mdtype < 10;
    // A rebuilt opening order tells "开盘买"/"开盘卖" and no condition.
    const bool opening = rebuilt && copy.mdfs == 2;
    const std::string kindText = opening ? std::string(Res(copy.bsflag == 0 ? 10775 : 10776))
                                 : known ? std::string(Res(kPresetKindText[copy.mdtype]))
                                         : std::string();
    const std::string condition = opening ? std::string() : ConditionText(copy);
    const std::string cells[8] = {std::string(),
                                  account->szAccountId,
                                  zn::FieldText(copy.zqdm, sizeof copy.zqdm),
                                  kindText,
                                  condition,
                                  rebuilt ? OrderPriceText(copy) : std::string(Res(kStrAfterTrigger)),
                                  Format("%ld", static_cast<long>(copy.wtsl)),
                                  zn::FieldText(copy.zqmc, sizeof copy.zqmc)};
    for (int c = 1; c < 8; ++c) m_listYmd.SetCellText(row, c, cells[c], colour, zn::kCellBack);
    m_listYmd.SetCellMark(row, 4, 0);
  }
  FitColumns(m_listYmd);
  m_listYmd.EnableRedraw(true);
  m_listYmd.SetUpdating(false);
  if (!showPage) return;
  m_tabList.SetCurSel(2);
  ShowTabList();
}

// The rows of the group's running presets, from copies taken under each
// account's preset lock; their order-price column tells the price the
// settings fire them at.
void CZnjyHQksDlg::RebuildYmdList() {
  m_listYmd.EnableRedraw(false);
  m_listYmd.DeleteAllRows();
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    std::vector<YmdInfo> copies;
    if (rec->pYmdLock != nullptr) {
      ScopedLock lock(*rec->pYmdLock);
      for (const YmdInfo* y : rec->YmdList)
        if (y != nullptr) copies.push_back(*y);
    }
    for (const YmdInfo& y : copies)
      if (y.BRUNNING && !y.bfinished && !y.bqhflag) AddYmdRow(rec, y, FindYmdRecord(rec, &y), false, true);
  }
  m_listYmd.EnableRedraw(true);
  // Rows stand by their first column (the state), not by account.
  m_pHeader[4]->SortByColumn(0, 2);
}

// Starting or stopping a preset changes the stored record under the
// account's preset lock, found again by its key (the row keeps no pointer
// it trusts), and saves the list, so that the trigger workers and the next
// load see the same state. A stopped preset leaves the list.
void CZnjyHQksDlg::OnDblclkYmdList(NMHDR*, LRESULT* result) {
  if (result != nullptr) *result = 0;
  const int row = m_listYmd.GetFirstSelectedRow();
  if (row < 0) return;
  ClientInfo* rec = m_listYmd.GetRowPclientinfo(row);
  std::string id;
  m_listYmd.LookupRowField(m_listYmd.RowFieldKey(row, "nymdid"), id);
  if (rec == nullptr || rec->pYmdLock == nullptr || id.empty()) return;
  YmdInfo key;
  key.nymdid = std::atoi(id.c_str());
  std::snprintf(key.zqdm, sizeof key.zqdm, "%s", m_listYmd.GetRowZqdm(row).c_str());
  bool running = false;
  {
    ScopedLock lock(*rec->pYmdLock);
    YmdInfo* stored = FindYmdRecord(rec, &key);
    if (stored == nullptr) return;
    // A preset being placed or already placed (here, in another window or
    // by the engine) is never switched back on: it would be placed again.
    if (stored->bbusy != 0) return;
    if (stored->bfinished == 0) {
      stored->BRUNNING = stored->BRUNNING ? 0 : 1;
      ExchangeYmdList(rec, FALSE);
    }
    running = stored->BRUNNING && !stored->bfinished;
  }
  if (running) {
    m_listYmd.SetCellText(row, 0, Res(kStrRunning));
    m_listYmd.RedrawRow(row);
    return;
  }
  m_listYmd.EnableRedraw(false);
  m_listYmd.DeleteRow(row);
  m_listYmd.EnableRedraw(true);
}

void CZnjyHQksDlg::OnChaseBuy() { PlaceConditionalPresets(0); }
void CZnjyHQksDlg::OnDipBuy() { PlaceConditionalPresets(1); }
void CZnjyHQksDlg::OnTakeProfit() { PlaceConditionalPresets(2); }
void CZnjyHQksDlg::OnStopLoss() { PlaceConditionalPresets(3); }
void CZnjyHQksDlg::OnTimedBuy() { PlaceConditionalPresets(kTimedBuyKind); }
void CZnjyHQksDlg::OnTimedSell() { PlaceConditionalPresets(kTimedSellKind); }

// mdtype 0 to 3 the conditional kinds; kTimedBuyKind or kTimedSellKind the
// timed ones, whose kind (timed or time-sliced) the trigger-time dialog
// decides.
void CZnjyHQksDlg::PlaceConditionalPresets(int mdtype) {
  // Not while a click's requests are out; the run itself sends nothing and
  // holds the panel only while it runs (its dialogs are modal).
  if (RequestsOut()) {
    ShowBusyText(kStrBusyTime, TRUE);
    return;
  }
  const bool timed = mdtype == kTimedBuyKind || mdtype == kTimedSellKind;
  const bool buy = mdtype == 0 || mdtype == 1 || mdtype == kTimedBuyKind;
  UpdateData(TRUE);
  std::string& code = buy ? m_strBuyCode : m_strSellCode;
  TrimString(code);
  if (code.size() < 6) {
    FocusDlgItem(this, buy ? zn::kBuyCode : zn::kSellCode);
    return;
  }
  if (code != (buy ? m_strBuyHqCode : m_strSellHqCode)) {
    (buy ? m_strBuyName : m_strSellName).clear();
    (buy ? m_strBuyHqName : m_strSellHqName).clear();
    UpdateData(FALSE);
  }
  std::string& priceText = buy ? m_strBuyPrice : m_strSellPrice;
  TrimString(priceText);
  if (priceText.empty() || std::atof(priceText.c_str()) <= 0.0) {
    FocusDlgItem(this, buy ? zn::kBuyPrice : zn::kSellPrice);
    return;
  }
  std::string& qtyText = buy ? m_strBuyQty : m_strSellQty;
  TrimString(qtyText);
  const long long typed = std::atoll(qtyText.c_str());
  if (qtyText.empty() || std::atoi(qtyText.c_str()) <= 0) {
    FocusDlgItem(this, buy ? zn::kBuyQty : zn::kSellQty);
    return;
  }
  // What the presets are for: a code the host knows, the typed price in
  // its own decimals (a timed buy fires at the price of its moment), and
  // its own market and decimals in every record. Refused: said, entries kept.
  OrderAsk ask;
  ask.code = code;
  ask.checkPrice = !(timed && buy);
  ask.price = std::atof(priceText.c_str());
  OrderTarget target;
  if (!OrderCheckPassed(m_helpers.pPort, m_helpers.pGui, m_hWnd, ask, &target)) return;
  if (buy)
    OnChangeBuyQty();
  else
    OnChangeSellQty();
  TriggerTimeChoice when;
  if (timed) {
    TriggerTimeDialogRunner run = GetTriggerTimeDialogRunner();
    if (run == nullptr) {
      WriteTraceLog("trigger-time dialog: not built");
      return;
    }
    if (run(m_helpers, m_hWnd, &when) == IDCANCEL) return;
    mdtype = buy ? (when.nMode == 0 ? 5 : 7) : (when.nMode == 0 ? 6 : 8);
  }
  // The timed buy fires at the price of its moment, not at the typed one.
  const double price = timed && buy ? 0.0 : std::atof(priceText.c_str());
  const std::string name = buy ? m_strBuyName : m_strSellName;
  qtyText.clear();
  UpdateData(FALSE);
  SetBusyState(FALSE);

  YmdInfo preset;
  preset.cycle_type = 2;
  long long unplaced = 0;  // shares of accounts that cannot take the order
  long long stored = 0;    // shares given to a preset
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    const AccountWork& w = WorkOf(rec);
    const long long share = buy ? w.buyAlloc : w.sellAlloc;
    if (buy ? share < kMinLot : share <= 0) continue;
    SHORT chosen = 0;
    const GddmRow tpl = TemplateFor(rec, code, &chosen);
    if (chosen < 0) {
      unplaced += share;
      continue;
    }
    preset.BRUNNING = 1;
    preset.mdfs = timed ? 1 : 0;
    preset.mdtype = mdtype;
    preset.bsflag = static_cast<SHORT>(buy ? 0 : 1);
    preset.cfjg = price;
    preset.wtfs = 0;
    std::snprintf(preset.zqdm, sizeof preset.zqdm, "%s", code.substr(0, 9).c_str());
    fyx::mlang::CopyText(preset.zqmc, static_cast<std::ptrdiff_t>(sizeof preset.zqmc), Cut936(name, 19));
    preset.wtsl = static_cast<int>(share);
    std::snprintf(preset.gddm, sizeof preset.gddm, "%s", zn::FieldText(tpl.gddm, sizeof tpl.gddm).substr(0, 30).c_str());
    preset.zhlb = tpl.nzhlb;
    preset.scflag = MarketFlagOfClass(rec, tpl.nzhlb);
    preset.xsflag = target.info.decimals;
    preset.setcode = target.info.marketClass;
    Now(&preset.mdsj);
    if (timed && when.nMode == 0) {
      preset.cfsj = when.trigger;
    } else if (timed) {
      preset.bperday = when.bEveryDay;
      preset.fsstartsj = when.start;
      preset.fsendsj = when.end;
      Now(&preset.flastfssj);
      preset.fsspan = std::atoi(when.strInterval.c_str());
    }
    if (YmdInfo* record = AddYmdRecord(rec, preset)) {
      AddYmdRow(rec, preset, record);
      stored += share;
    }
  }
  SetBusyState(TRUE);
  // What the spread could not give (its rounding rest, a total above every
  // account's room, a share below one lot) is said with what no account took.
  const long long rest = std::max(typed - stored - unplaced, 0LL);
  std::string message;
  if (unplaced > 0) message = Format(Res(kStrUnplaced), Format("%lld", unplaced).c_str());
  if (rest > 0) {
    if (!message.empty()) message += "\r\n";
    message += Format(Res(kStrSpreadRest), Format("%lld", rest).c_str());
  }
  if (!message.empty() && m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(message.c_str(), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
}
