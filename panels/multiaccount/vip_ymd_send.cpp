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
//   and a code the host does not know, which say why, and the order door's
//   check of the order as it would go (a stored shareholder code the
//   account does not hold for the code's market), which says its words.
// - The batch is a click of the panel's like any other: it ends when the
//   last of its requests has; the split is the shared planner's, whose
//   pieces add up to the quantity and whose draws end.
// - The preset stays taken until the batch ends: when nothing of it can be
//   at the broker (every request refused, none left the queue, the lock or
//   the check stopped it) it runs again, stored and listed, and the trader
//   is told once; once any piece may be at the broker it is finished. While
//   its pieces are out it is stored as not running (bsendout), so an
//   account that logs out meanwhile never finds it armed at the next login.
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
  if (!OrderClickMayStart()) return;
  const ClickInHand hand(this);
  const int row = m_listYmd.GetFirstSelectedRow();
  if (row < 0 || m_listYmd.GetRowStatus(row) != vip::YMDROW_YMD) return;
  ClientInfo* rec = m_listYmd.GetRowPclientinfo(row);
  void* record = m_listYmd.GetRowPymdInfo(row);
  if (rec == nullptr || record == nullptr || rec->bLoggedIn.load() == 0) return;
  const ScopedAccountPin pin(rec);
  if (!pin.Held()) return;

  YmdInfo terms;
  bool taken = false;
  vip::WithLiveYmdRecord(rec, record, [&](YmdInfo& y) {
    if (y.BRUNNING == 0 || y.bfinished != 0 || !y.bbusy.CompareExchange(0, 1)) return;
    terms = y;
    taken = true;
  });
  if (!taken) {
    WriteTraceLog("多帐户面板: 预埋单已在触发或已停止, 未发出");
    return;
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
    return;
  }

  // Taken until the batch ends (EndYmdSend); let go here when the send
  // refused before any request.
  if (!SendYmdOrder(rec, terms, price, record)) letGo();
}

bool CVipHQksDlg::EndYmdSend(bool answersOut) {
  ClientInfo* rec = m_pYmdSendAccount;
  void* record = m_pYmdSendRecord;
  if (record == nullptr) return false;
  m_pYmdSendAccount = nullptr;
  m_pYmdSendRecord = nullptr;
  // A piece answered, lost, or out as its account logged out may be at the
  // broker: never armed again then.
  const bool atBroker = answersOut || m_nWtOk > 0 || m_nWtUnknown > 0 || m_nWtLoggedOut > 0 || m_nWtExpected == 0;
  // Stopped before anything left (the host's lock, the order check): the
  // click's end says why, in those words.
  const bool stopped = !atBroker && m_nWtUnsent + m_nWtDropped >= m_nWtExpected &&
                       (m_bLockStopped || !m_strRefusal.empty());
  // An account that logged out meanwhile took its presets with it; its
  // logout stored this one as not running.
  ClientInfo* records[kSnapshotCapacity] = {};
  const int n = SnapshotAccounts(records, kSnapshotCapacity);
  if (std::find(records, records + n, rec) == records + n) return false;
  const bool live = vip::WithLiveYmdRecord(rec, record, [atBroker](YmdInfo& y) {
    if (atBroker) {
      y.BRUNNING = 0;
      y.bfinished = 1;
    }
    y.bsendout = 0;
    y.bbusy = 0;
  });
  if (!live) return false;
  if (atBroker) {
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
  if (stopped) return false;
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
  if (!OrderCheckPassed(m_helpers.pPort, m_helpers.pGui, m_hWnd, ask, &target)) return false;
  if (info != nullptr) *info = target.info;
  return true;
}

void CVipHQksDlg::Tell(const char* text) {
  if (m_helpers.pGui != nullptr) m_helpers.pGui->MessageBox(text, Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
}

BOOL CVipHQksDlg::SendYmdOrder(ClientInfo* account, const YmdInfo& preset, double price, void* record) {
  const std::string code = FieldText(preset.zqdm, sizeof preset.zqdm);
  // The lock is said before any row is made; the door asks it again as
  // each piece goes.
  if (!OrderGateOpen(m_helpers.pPort, false, [] {})) {
    Trace("交易已锁定", preset);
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
    Trace("没有委托数量", preset);
    Tell(Res(kStrNoQuantity));
    return FALSE;
  }
  const char side = PresetSide(preset);
  m_pYmdSendAccount = account;
  m_pYmdSendRecord = record;
  vip::WithLiveYmdRecord(account, record, [](YmdInfo& y) { y.bsendout = 1; });
  SetBusyState(FALSE);
  StartOrderRequests(0);  // the end resets the focused side, as the buy's does

  WtLine line;
  line.account = account;
  line.side = side;
  line.code = code;
  line.name = FieldText(preset.zqmc, sizeof preset.zqmc);
  // The stored shareholder code, as the preset was made: the door sends it
  // only when the account holds it for the code's market.
  line.gddm = FieldText(preset.gddm, sizeof preset.gddm);
  line.xwdm = side == 1 ? FieldText(preset.xwdm, sizeof preset.xwdm) : std::string();
  line.market = preset.zhlb;
  line.price = price;
  line.priceWorkedOut = !preset.bspeckwtjg;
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
  FinishSending();
  return TRUE;
}
