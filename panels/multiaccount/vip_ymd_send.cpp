// The Insert key on the preset list (8858): the selected waiting condition
// preset goes to the broker at once, without waiting for its condition, at
// the price its kind's settings read from the quote (or its own fixed
// price), split as the panel's own orders are. Its row is then finished
// and the clean-up removes it; the record stops and the worker that owns
// the list drops it.
//
// Money first:
// - The preset is taken as the trigger engine takes it (still in the list,
//   armed, not held: its busy mark test-and-set under the account's
//   preset-list lock), so the engine cannot fire it while the key sends
//   it, nor the key send one the engine is firing.
// - No price above 0 (no quote, an empty book level) sends nothing and
//   leaves the preset running with its row as it was; so do the host's lock
//   and a code the host does not know, which say why.
// - The request guard stays taken until the batch's last answer is in, as
//   for every order of the panel; the split is the shared planner's, whose
//   pieces add up to the quantity and whose draws end.
// - The preset stays taken until the batch's last answer: when every
//   request was refused (or never left the throttle's queue) it runs again,
//   stored and listed, and the trader is told once; once any piece may be
//   at the broker it is finished. While its pieces are out it is stored as
//   not running (bsendout), so an account that logs out meanwhile never
//   finds it armed at the next login.
// - The requests carry the preset's own price decimals, unit class and
//   reverse mark, not those of the security the panel shows.
//
// User-interface thread only; the account is pinned for the send.
#include <algorithm>
#include <cstring>
#include <string>

#include "accounts/account_registry.h"
#include "accounts/order_split.h"
#include "accounts/quote_reads.h"
#include "host/gui_utility.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_ymd_rows.h"
#include "platform/text/format.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"
#include "services/account_lists.h"
#include "services/account_snapshots.h"
#include "services/order_check.h"
#include "services/order_gate.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"

namespace {

constexpr UINT kStrInfoCaption = 10001;     // 信息提示
constexpr UINT kStrTradeLocked = 10061;     // 交易系统已经锁定,请解锁后继续交易!
constexpr UINT kStrRefusedRearmed = 11333;  // every request refused: the preset runs again
constexpr UINT kStrNoQuantity = 11334;      // the preset has no quantity

std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

void Trace(const char* what, const YmdInfo& p) {
  WriteTraceLog(Format("多帐户面板: 预埋单 %s 未发出: %s", FieldText(p.zqdm, sizeof p.zqdm).c_str(), what).c_str());
}

// The quote level a preset's kind is ordered at; ask 5 for any other.
int PresetPriceLevel(const YmdInfo& p) {
  ScopedLock lock(SysSettingsLock);
  const auto& s = SysSettings;
  if (p.mdfs == 0) {
    switch (p.mdtype) {
      case 0: return s.zzmrjg;
      case 1: return s.cdmrjg;
      case 2: return s.zymcjg;
      case 3: return s.zsmcjg;
      case 4: return s.fsmrjg;
      case 9: return s.fsmcjg;
      default: return 0;
    }
  }
  if (p.mdtype == 5 || p.mdtype == 7) return s.dsmrjg;
  if (p.mdtype == 6 || p.mdtype == 8) return s.dsmcjg;
  return 0;
}

// 0 buy, 1 sell: fixed by the kind, else by the record's side.
char PresetSide(const YmdInfo& p) {
  switch (p.mdtype) {
    case 0:
    case 1:
    case 4: return 0;
    case 2:
    case 3:
    case 9: return 1;
    default: return p.bsflag != 0 ? 1 : 0;
  }
}

}  // namespace

void CVipHQksDlg::DoYmdHotkey() {
  if (LockRequest()) return;
  auto release = [this] { m_bRequestOut = 0; };
  const int row = m_listYmd.GetFirstSelectedRow();
  if (row < 0 || m_listYmd.GetRowStatus(row) != vip::YMDROW_YMD) return release();
  ClientInfo* rec = m_listYmd.GetRowPclientinfo(row);
  void* record = m_listYmd.GetRowPymdInfo(row);
  if (rec == nullptr || record == nullptr || rec->bLoggedIn.load() == 0) return release();
  const ScopedAccountPin pin(rec);
  if (!pin.Held()) return release();

  YmdInfo terms;
  bool taken = false;
  vip::WithLiveYmdRecord(rec, record, [&](YmdInfo& y) {
    if (y.BRUNNING == 0 || y.bfinished != 0 || !y.bbusy.CompareExchange(0, 1)) return;
    terms = y;
    taken = true;
  });
  if (!taken) {
    WriteTraceLog("多帐户面板: 预埋单已在触发或已停止, 未发出");
    return release();
  }
  auto letGo = [&] {
    vip::WithLiveYmdRecord(rec, record, [](YmdInfo& y) { y.bbusy = 0; });
  };
  terms.zqdm[sizeof terms.zqdm - 1] = '\0';

  double price = 0.0;
  if (terms.bspeckwtjg) {
    price = terms.dspeckwtjg;
  } else {
    double last = -1.0, unused = 0.0;
    GetQuoteSnapshot(rec, terms.setcode, terms.zqdm, &last, TRUE, PresetPriceLevel(terms), &price, FALSE, 0,
                     &unused, terms.xsflag, terms.wtsl, terms.mdtype);
    if (last == -1.0) price = 0.0;
  }
  if (!(price > 0.0) || !PanelOpen()) {
    letGo();
    Trace(price > 0.0 ? "面板已关闭" : "没有行情价格", terms);
    return release();
  }

  // Taken until the batch's last answer (EndYmdSend); let go here only when
  // the send refused before any request.
  if (!SendYmdOrder(rec, terms, price, record) && !m_bYmdSendStarted) letGo();
}

bool CVipHQksDlg::EndYmdSend(bool answersOut) {
  ClientInfo* rec = m_pYmdSendAccount;
  void* record = m_pYmdSendRecord;
  if (record == nullptr) return false;
  m_pYmdSendAccount = nullptr;
  m_pYmdSendRecord = nullptr;
  // With answers still out a piece may be at the broker: never armed again.
  const bool refused = !answersOut && m_nWtOk == 0 && m_nWtFailed + m_nWtDropped == m_nWtExpected;
  // An account that logged out meanwhile took its presets with it; its
  // logout stored this one as not running.
  ClientInfo* records[kSnapshotCapacity] = {};
  const int n = SnapshotAccounts(records, kSnapshotCapacity);
  if (std::find(records, records + n, rec) == records + n) return false;
  const bool live = vip::WithLiveYmdRecord(rec, record, [refused](YmdInfo& y) {
    if (!refused) {
      y.BRUNNING = 0;
      y.bfinished = 1;
    }
    y.bsendout = 0;
    y.bbusy = 0;
  });
  if (!live) return false;
  if (!refused) {
    // The answers let messages run: the row is found again.
    for (int i = 0; i < m_listYmd.GetItemCount() && !m_bDestroying; ++i)
      if (m_listYmd.GetRowPymdInfo(i) == record && m_listYmd.GetRowStatus(i) == vip::YMDROW_YMD) {
        FinishYmdRow(i);
        StartYmdCleanup();
        break;
      }
    return false;
  }
  // Armed again: stored as it runs, its row still waiting.
  ExchangeYmdList(rec, FALSE);
  const std::string text = Format(Res(kStrRefusedRearmed), m_strWtError.c_str());
  m_strWtError.clear();
  Tell(text.c_str());
  return true;
}

bool CVipHQksDlg::KnownCodeOrSay(const std::string& code, host::StockLookupInfo* info) {
  OrderAsk ask;
  ask.code = code;
  ask.checkPrice = false;
  OrderTarget target;
  if (OrderCheckPassed(m_helpers.pPort, m_helpers.pGui, m_hWnd, ask, &target)) {
    if (info != nullptr) *info = target.info;
    return true;
  }
  m_bRequestOut = 0;
  return false;
}

void CVipHQksDlg::Tell(const char* text) {
  if (m_helpers.pGui != nullptr) m_helpers.pGui->MessageBox(text, Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
}

BOOL CVipHQksDlg::SendYmdOrder(ClientInfo* account, const YmdInfo& preset, double price, void* record) {
  m_bYmdSendStarted = false;
  const std::string code = FieldText(preset.zqdm, sizeof preset.zqdm);
  if (!OrderGateOpen(m_helpers.pPort, false, [] {})) {
    Trace("交易已锁定", preset);
    m_bRequestOut = 0;
    Tell(Res(kStrTradeLocked));
    return FALSE;
  }
  host::StockLookupInfo info{};
  if (!KnownCodeOrSay(code, &info)) {
    Trace("证券代码未知", preset);
    return FALSE;
  }
  const long long quantity = preset.wtsl;
  if (quantity <= 0) {
    // The batch ends at once and empties the entries, as every end does.
    Trace("没有委托数量", preset);
    m_nWtOk = m_nWtFailed = m_nWtExpected = 0;
    EndOrderClick(0);
    Tell(Res(kStrNoQuantity));
    return FALSE;
  }
  const char side = PresetSide(preset);
  m_bYmdSendStarted = true;
  m_pYmdSendAccount = account;
  m_pYmdSendRecord = record;
  vip::WithLiveYmdRecord(account, record, [](YmdInfo& y) { y.bsendout = 1; });
  SetBusyState(FALSE);
  m_nWtOk = m_nWtFailed = m_nWtExpected = 0;
  m_bWtAllSent = 0;
  m_strWtError.clear();
  m_nWtSide = 0;  // the end resets the buy entries, as the buy does

  WtLine line;
  line.account = account;
  line.side = side;
  line.code = code;
  line.name = FieldText(preset.zqmc, sizeof preset.zqmc);
  line.gddm = FieldText(preset.gddm, sizeof preset.gddm);
  line.xwdm = side == 1 ? FieldText(preset.xwdm, sizeof preset.xwdm) : std::string();
  line.market = preset.zhlb;
  line.price = price;
  {
    // The requests carry the preset's security and reverse mark for the
    // length of the send.
    struct Keep {
      CVipHQksDlg* panel;
      int decimals, unit, buyReverse, sellReverse;
      ~Keep() {
        panel->m_nPriceDecimals = decimals;
        panel->m_nBondType = unit;
        panel->m_bBuyReverse = buyReverse;
        panel->m_bSellReverse = sellReverse;
      }
    } keep{this, m_nPriceDecimals, m_nBondType, m_bBuyReverse, m_bSellReverse};
    m_nPriceDecimals = info.decimals == 2 ? 2 : 3;
    m_nBondType = info.unitKind;
    (side == 0 ? m_bBuyReverse : m_bSellReverse) = preset.bfswt ? 1 : 0;
    SendPlannedOrder(line, quantity, SplitOrderQuantity(info.unitKind, code.c_str(), quantity));
  }
  m_bWtAllSent = 1;
  // Every request refused before it went: nothing at the broker.
  const bool none = m_nWtOk == 0 && m_nWtFailed == m_nWtExpected;
  if (m_nWtOk + m_nWtFailed == m_nWtExpected && ::IsWindow(m_hWnd)) EndOrderClick(0);
  return none ? FALSE : TRUE;
}
