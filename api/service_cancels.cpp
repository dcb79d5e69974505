// The cancel service functions: DorvaGN.FN2 (one order, after the user
// confirms it), FN34 (the same without asking), FN8 and FN40 (quick cancel
// of one order or of an account's open orders), FN51 (the same for one
// account with an error code and an optional wait), FN32 (a list of
// orders, counted) and FN52 (nothing).
//
// Every body finds the account and the order in the account's order cache,
// reads the order's state there and sends the cancel through the cancel
// requests for callers (api/caller_requests.h). What a body answers about a
// cancel it sent is what the host said: accepted, refused, or, when no
// answer came, outcome unknown (the broker may still carry it out), which
// is never answered as a refusal. One call sends at most one cancel for an
// order, and none for an order without its number yet (the order door
// refuses it; its text is the answer).
//
// Fixed-record answers (FN2, FN34, FN8, FN40, FN51) are written only into a
// buffer whose capacity holds the record; a smaller or missing buffer is
// refused before anything is sent, with *outLen = the size needed.
//
// The caller's thread; FN2's confirmation is a modal dialog on it. Each
// account is pinned while its cache is read and its cancels are sent.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/order_cache.h"
#include "api/caller_requests.h"
#include "api/cancels_records.h"
#include "api/dorva_export.h"
#include "api/quick_cancel_dialog.h"
#include "api/service_accounts.h"
#include "api/service_bodies.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/helper_records.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/open_orders.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrNoOrder = 10341;          // 没有对应的委托信息!
constexpr UINT kStrAccountGone = 10342;      // 系统或帐户已退出!
constexpr UINT kStrAllFilled = 10343;        // 该委托已完全成交!
constexpr UINT kStrCancelled = 10344;        // 该委托已撤单!
constexpr UINT kStrSubmitted = 10345;        // 该撤单已提交!
constexpr UINT kStrCodeLabel = 10346;        // 证券代码
constexpr UINT kStrNameLabel = 10347;        // 证券名称
constexpr UINT kStrBuy = 10348;              // 买入
constexpr UINT kStrSell = 10349;             // 卖出
constexpr UINT kStrTitle = 10350;            // 疾风撤单-%s
constexpr UINT kStrNotCached = 11025;        // 还没有对应的委托缓存
constexpr UINT kStrBatchLeftOpen = 11027;    // 批量撤单没有全部撤掉
constexpr UINT kStrNotCancellable = 11240;   // 该委托不能撤单!

constexpr int kSettingsQuickCancel = 38;     // settings group of SJCDNOCONFIRM
constexpr int kBatchPasses = 9;
// A group helper's member count beyond this is taken as garbage.

// What a body reads of a cached order, copied under the account's order lock.
struct OrderView {
  int wtsl = 0;
  int cjsl = 0;
  WORD bFinished = 0;
  DWORD bNoCancel = 0;
  WORD bsflag = 0;
  WORD wPriceType = 0;
  int zhlb = 0;
  int scflag = 0;
  int hour = 0, minute = 0, second = 0;
  double wtjg = 0;
  std::string zqdm, zqmc, gddm, wtbh, text142, xwdm, text718, date;
};

OrderView ViewOf(ClientInfo* rec, WtRecord* order) {
  OrderView v;
  ScopedLock lock(*rec->pWtLock);
  v.wtsl = order->wtsl;
  v.cjsl = order->cjsl;
  v.bFinished = order->bFinished;
  v.bNoCancel = order->bNoCancel;
  v.bsflag = order->bsflag;
  v.wPriceType = order->wPriceType;
  v.zhlb = order->zhlb;
  v.scflag = order->scflag;
  v.hour = order->wtsj[3];
  v.minute = order->wtsj[4];
  v.second = order->wtsj[5];
  v.wtjg = order->wtjg;
  v.zqdm = order->zqdm;
  v.zqmc = order->zqmc;
  v.gddm = order->gddm;
  v.wtbh = order->wtbh;
  v.text142 = order->szText142;
  v.xwdm = order->xwdm;
  v.text718 = order->szText718;
  v.date = order->szDate;
  return v;
}

// The order state check shared by the one-order bodies.
enum class OrderState { kCancellable, kAllFilled, kCancelled, kSubmitted, kNotCancellable };

OrderState StateOf(const OrderView& v) {
  if (v.cjsl == v.wtsl) return OrderState::kAllFilled;
  if (v.bFinished != 0) return OrderState::kCancelled;
  if (v.bNoCancel == 1) return OrderState::kSubmitted;
  if (v.bNoCancel != 0) return OrderState::kNotCancellable;
  return OrderState::kCancellable;
}

struct StateAnswer {
  std::uint8_t result;
  std::uint8_t code;
  UINT text;
};

StateAnswer AnswerFor(OrderState s) {
  switch (s) {
    case OrderState::kAllFilled:
      return {0, kCdAllFilled, kStrAllFilled};
    case OrderState::kCancelled:
      return {1, kCdCancelled, kStrCancelled};
    case OrderState::kSubmitted:
      return {1, kCdSubmitted, kStrSubmitted};
    case OrderState::kNotCancellable:
    case OrderState::kCancellable:
      break;
  }
  return {0, kCdNotCancellable, kStrNotCancellable};
}

CancelArgs FieldsOf(const OrderView& v) {
  CancelArgs f;
  f.zhlb = v.zhlb;
  f.gddm = v.gddm;
  f.code = v.zqdm;
  f.wtbh = v.wtbh;
  f.text142 = v.text142;
  f.field100 = v.scflag;
  f.text173 = v.xwdm;
  f.text718 = v.text718;
  f.text1227 = v.date;
  return f;
}

IAddinPort* PortOf(const ServiceCall& call) { return call.self != nullptr ? call.self->m_helpers.pPort : nullptr; }

// A cancel through the requests for callers; how it ended.
CallerOutcome Cancel(const ServiceCall& call, ClientInfo* rec, const OrderView& v, std::string& text) {
  CallerOutcome outcome = CallerOutcome::kNotSent;
  SendCancelRequest(PortOf(call), rec, FieldsOf(v), text, &outcome);
  return outcome;
}
CallerOutcome QuickCancelOf(const ServiceCall& call, ClientInfo* rec, const OrderView& v, std::string& text,
                            BOOL wait) {
  CallerOutcome outcome = CallerOutcome::kNotSent;
  SendQuickCancelRequest(PortOf(call), rec, FieldsOf(v), text, wait, &outcome);
  return outcome;
}

// The fixed answer record must fit the caller's buffer.
bool RefuseSmallBuffer(const ServiceCall& call, int size) {
  if (call.out != nullptr && call.Capacity() >= size) return false;
  call.SetOutLen(size);
  return true;
}

void Answer(CancelWtResult* r, std::uint8_t result, const std::string& text) {
  r->bResult = result;
  PutText(r->szText, text);
}

void AnswerEx(QuickCancelExResult* r, std::uint8_t result, std::uint8_t code, const std::string& text) {
  r->bResult = result;
  r->nCode = code;
  PutText(r->szText, text);
}

// The account of the service account list with this account id and branch.
ClientInfo* FindListedAccount(const ServiceCall& call, const std::string& zjzh, const char* branch, std::size_t size) {
  const int branchNo = std::atoi(GetText(branch, size).c_str());
  for (int i = 0; i < call.accountCount; ++i) {
    if (g_bExit) return nullptr;
    ClientInfo* rec = call.accounts[i];
    if (rec != nullptr && rec->szAccountId == zjzh && rec->nBranch == branchNo) return rec;
  }
  return nullptr;
}

// ---- FN2 and FN34 ----

// The security's price decimals as the host knows them; 3 when it does not.
int PriceDecimals(IAddinPort* port, ClientInfo* rec, const std::string& code) {
  std::uint8_t looked[5] = {};
  if (!LookupCodeMarket(port, rec, code.c_str(), looked)) return 3;
  SHORT decimals = 0;
  std::memcpy(&decimals, looked + 1, sizeof decimals);
  return decimals >= 0 && decimals <= 6 ? decimals : 3;
}

void FillDialog(CFastCdDlg& dlg, IAddinPort* port, ClientInfo* rec, const OrderView& v) {
  dlg.m_strNumber = v.wtbh;
  dlg.m_strCode = v.zqdm;
  dlg.m_strName = v.zqmc;
  dlg.m_strQuantity = Format("%d", v.wtsl);
  dlg.m_strFilled = Format("%d", v.cjsl);
  // As the trader sees the price elsewhere: 9.90, not 9.900, for a
  // 2-decimal stock.
  dlg.m_strPrice = Format(Format("%%.%df", PriceDecimals(port, rec, v.zqdm)), v.wtjg);
  dlg.m_strCodeLabel = Res(kStrCodeLabel);
  dlg.m_strNameLabel = Res(kStrNameLabel);
  dlg.m_strTime = Format("%02d:%02d:%02d", v.hour, v.minute, v.second);
  dlg.m_strWay = GetPriceTypeText(GetGddmSetcode(rec, v.gddm.c_str()), v.wPriceType);
  dlg.m_strCaption = Format(Res(kStrTitle), Res(v.bsflag == 0 ? kStrBuy : kStrSell));
}

BOOL CancelWt(ServiceCall& call, bool prompt) {
  if (RefuseSmallBuffer(call, sizeof(CancelWtResult))) return FALSE;
  call.SetOutLen(sizeof(CancelWtResult));
  const auto* req = call.In<CancelWtRequest>();
  auto* out = call.Out<CancelWtResult>();
  ClientInfo* rec = FindListedAccount(call, GetText(req->szZjzh), req->szBranch, sizeof req->szBranch);
  if (rec == nullptr) {
    Answer(out, 0, Res(kStrNoOrder));
    return FALSE;
  }
  BodyPin pin(rec, "3");
  if (!pin.Held()) {
    Answer(out, 0, Res(kStrAccountGone));
    return FALSE;
  }
  const std::string wtbh = GetText(req->szWtbh);
  WtRecord* order = FindWtRecord(rec, wtbh.c_str());
  if (order == nullptr) {
    Answer(out, 0, Res(kStrNoOrder));
    pin.Release(2);
    return TRUE;
  }
  const OrderView v = ViewOf(rec, order);
  if (const OrderState s = StateOf(v); s != OrderState::kCancellable) {
    const StateAnswer a = AnswerFor(s);
    Answer(out, a.result, Res(a.text));
    pin.Release(1);
    return TRUE;
  }
  bool confirmed = !prompt;
  if (prompt) {
    LoadSysSettings(PortOf(call), kSettingsQuickCancel);
    if (SettingValue(SysSettings.SJCDNOCONFIRM) != 0) {
      confirmed = true;
    } else {
      CFastCdDlg dlg(call.self->m_helpers, nullptr);
      FillDialog(dlg, PortOf(call), rec, v);
      // Only the user's OK cancels: a dialog that could not open is no
      // confirmation.
      confirmed = dlg.DoModal() == IDOK;
      if (!confirmed) Answer(out, 0, "");
    }
  }
  // The order may have filled or been cancelled while the user looked.
  if (confirmed && prompt) {
    if (const OrderState s = StateOf(ViewOf(rec, order)); s != OrderState::kCancellable) {
      const StateAnswer a = AnswerFor(s);
      Answer(out, a.result, Res(a.text));
      confirmed = false;
    }
  }
  if (confirmed) {
    std::string text;
    // Refused, unanswered (its own text) or not sent: 0 with the reason.
    const CallerOutcome outcome = Cancel(call, rec, v, text);
    Answer(out, outcome == CallerOutcome::kAccepted ? 1 : 0, text);
  }
  pin.Release(2);
  return TRUE;
}

// ---- FN8, FN40 and FN51 ----

bool OfMode(std::int32_t mode, WORD bsflag) {
  if (mode == kQuickCancelBuys) return bsflag == 0;
  if (mode == kQuickCancelSells) return bsflag == 1;
  return true;
}

// The account's open orders that no cancel was submitted for, copied under
// the order lock: no pointer into the cache is kept past the copy, also not
// while the cancels go out.
std::vector<OrderView> OpenOrderViews(ClientInfo* rec) {
  WtRecord** open = nullptr;
  const int n = CollectOpenWts(rec, &open);
  std::vector<OrderView> views;
  views.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) views.push_back(ViewOf(rec, open[i]));
  FreeOpenWts(&open);
  return views;
}

int CountOpenOfMode(ClientInfo* rec, std::int32_t mode) {
  int count = 0;
  for (const OrderView& v : OpenOrderViews(rec))
    if (OfMode(mode, v.bsflag)) ++count;
  return count;
}

// Up to kBatchPasses passes over the account's open orders of the mode,
// each sending a quick cancel (no wait) for every one of them whose cancel
// has not gone yet in this call: no answer can change the cache while the
// call runs, so a later pass only retries a cancel that was not sent.
// Returns the number of cancels sent.
int CancelOpenOrders(const ServiceCall& call, ClientInfo* rec, std::int32_t mode, bool indexFirst) {
  std::set<std::string> gone;
  int sent = 0;
  for (int pass = 0; pass < kBatchPasses; ++pass) {
    if (g_bExit || !rec->bLoggedIn || !rec->bReady) break;
    int left = 0;
    for (const OrderView& v : OpenOrderViews(rec)) {
      if (g_bExit) break;
      if (!OfMode(mode, v.bsflag) || v.bNoCancel != 0 || gone.count(v.wtbh) != 0) continue;
      ++left;
      if (indexFirst) {
        if (WtRecord* order = FindWtRecord(rec, v.wtbh.c_str())) IndexAccountOrder(rec, order);
      }
      std::string text;
      if (QuickCancelOf(call, rec, v, text, FALSE) != CallerOutcome::kNotSent) {
        ++sent;
        gone.insert(v.wtbh);
      }
    }
    if (left == 0) break;
  }
  return sent;
}

void TraceNamed(ClientInfo* rec, const QuickCancelRequest& req) {
  WriteTraceLogCd(Format("%s--%s %s %s", rec->szAccountId, MaskUserKey(GetText(req.szUserKey)), GetText(req.szZjzh),
                         GetText(req.szWtbh))
                      .c_str());
}

BOOL QuickCancel(ServiceCall& call, bool fn40) {
  if (RefuseSmallBuffer(call, sizeof(CancelWtResult))) return FALSE;
  WriteTraceLogCd("开始撤单");
  call.SetOutLen(sizeof(CancelWtResult));
  const auto& req = *call.In<QuickCancelRequest>();
  auto* out = call.Out<CancelWtResult>();
  const bool single = req.nMode == kQuickCancelOne;
  const std::string filterText = GetText(req.szFilter);
  std::vector<ServiceAccountFilter> filter;
  if (!fn40 && !single) filter = FetchGroupFilter(PortOf(call), filterText);
  Answer(out, 0, Res(kStrNoOrder));

  int batchSent = 0;
  const int walk = (fn40 || single) ? 1 : call.accountCount;
  for (int i = 0; i < walk; ++i) {
    if (g_bExit) break;
    ClientInfo* rec = nullptr;
    if (fn40) {
      rec = FindAccountByNames(GetText(req.szUserKey).c_str(), GetText(req.szZjzh).c_str(), FALSE);
      if (rec != nullptr) TraceNamed(rec, req);
    } else if (single) {
      rec = FindAccountByTypeIdChecked(req.nQsid, GetText(req.szZjzh).c_str(), FALSE);
    } else {
      rec = call.accounts[i];
      if (rec != nullptr &&
          !MatchAccountFilter(filterText, filter.data(), static_cast<int>(filter.size()), rec->nKind,
                              rec->szAccountId)) {
        rec = nullptr;
      }
    }
    if (rec == nullptr) continue;
    BodyPin pin(rec, "9");
    if (!pin.Held()) continue;
    if (single) {
      WtRecord* order = FindWtRecord(rec, GetText(req.szWtbh).c_str());
      if (order == nullptr) {
        Answer(out, 0, Res(kStrNotCached));
        WriteTraceLogCd(Res(kStrNotCached));
        pin.Release(1);
        continue;
      }
      const OrderView v = ViewOf(rec, order);
      std::string text;
      if (const OrderState s = StateOf(v); s != OrderState::kCancellable) {
        const StateAnswer a = AnswerFor(s);
        text = Res(a.text);
        Answer(out, a.result, text);
      } else {
        if (fn40) IndexAccountOrder(rec, order);
        const CallerOutcome sent = QuickCancelOf(call, rec, v, text, FALSE);
        Answer(out, sent != CallerOutcome::kNotSent ? 1 : 0, text);
      }
      WriteTraceLogCd(text.c_str());
    } else {
      batchSent += CancelOpenOrders(call, rec, req.nMode, fn40);
    }
    pin.Release(2);
  }
  // A batch that sent cancels says so (the answers come later, through the
  // order cache).
  if (batchSent > 0) Answer(out, 1, "");
  WriteTraceLogCd("结束撤单");
  return TRUE;
}

BOOL QuickCancelEx(ServiceCall& call) {
  if (RefuseSmallBuffer(call, sizeof(QuickCancelExResult))) return FALSE;
  WriteTraceLogCd("开始撤单");
  call.SetOutLen(sizeof(QuickCancelExResult));
  const auto& req = *call.In<QuickCancelRequest>();
  auto* out = call.Out<QuickCancelExResult>();
  AnswerEx(out, 0, kCdNoOrder, Res(kStrNoOrder));
  const auto end = [] {
    WriteTraceLogCd("结束撤单");
    return TRUE;
  };
  ClientInfo* rec = FindAccountByNames(GetText(req.szUserKey).c_str(), GetText(req.szZjzh).c_str(), FALSE);
  if (rec == nullptr || !rec->bReady) return end();
  TraceNamed(rec, req);
  BodyPin pin(rec, "9");
  if (!pin.Held()) return end();
  std::string text;
  if (req.nMode == kQuickCancelOne || req.nMode == kQuickCancelOneWait) {
    WtRecord* order = FindWtRecord(rec, GetText(req.szWtbh).c_str());
    if (order == nullptr) {
      text = Res(kStrNotCached);
      AnswerEx(out, 0, kCdNoOrder, text);
      WriteTraceLogCd(text.c_str());
      pin.Release(1);
      return end();
    }
    const OrderView v = ViewOf(rec, order);
    if (const OrderState s = StateOf(v); s != OrderState::kCancellable) {
      const StateAnswer a = AnswerFor(s);
      text = Res(a.text);
      AnswerEx(out, a.result, a.code, text);
    } else {
      const BOOL wait = req.nMode == kQuickCancelOneWait;
      switch (QuickCancelOf(call, rec, v, text, wait)) {
        case CallerOutcome::kAccepted:
        case CallerOutcome::kSent:
          AnswerEx(out, 1, kCdOk, text);
          break;
        case CallerOutcome::kUnknown:
          AnswerEx(out, 0, kCdOutcomeUnknown, text);
          break;
        case CallerOutcome::kRefused:
        case CallerOutcome::kNotSent:
          AnswerEx(out, 0, kCdRequestFailed, text);
          break;
      }
    }
  } else if (req.nMode >= kQuickCancelAll && req.nMode <= kQuickCancelSells) {
    CancelOpenOrders(call, rec, req.nMode, false);
    if (CountOpenOfMode(rec, req.nMode) == 0) {
      AnswerEx(out, 1, kCdOk, "");
    } else {
      text = Res(kStrBatchLeftOpen);
      AnswerEx(out, 0, kCdBatchLeftOpen, text);
    }
  }
  WriteTraceLogCd(text.c_str());
  pin.Release(2);
  return end();
}

// ---- FN32 ----

BOOL CancelWtList(ServiceCall& call) {
  CancelListResult result{};
  const int n = call.in != nullptr && call.inLen > 0 ? call.inLen / static_cast<int>(sizeof(CancelListItem)) : 0;
  const auto* items = call.In<CancelListItem>();
  // One cancel per order and call: a record naming an order this call has
  // sent a cancel for already counts as that cancel ended, and sends none.
  std::map<std::pair<const ClientInfo*, std::string>, CallerOutcome> sent;
  for (int i = 0; i < n; ++i) {
    const CancelListItem& item = items[i];
    ++result.nSeen;
    ClientInfo* rec = FindListedAccount(call, GetText(item.szZjzh), item.szBranch, sizeof item.szBranch);
    if (rec == nullptr) {
      ++result.nFailed;
      continue;
    }
    BodyPin pin(rec, "59");
    if (!pin.Held()) {
      ++result.nFailed;
      continue;
    }
    WtRecord* order = FindWtRecord(rec, GetText(item.szWtbh).c_str());
    if (order == nullptr) {
      ++result.nFailed;
      pin.Release(1);
      continue;
    }
    const OrderView v = ViewOf(rec, order);
    if (v.bNoCancel != 0) {
      ++result.nAccepted;
    } else {
      const auto key = std::make_pair(static_cast<const ClientInfo*>(rec), v.wtbh);
      const auto done = sent.find(key);
      CallerOutcome outcome = done != sent.end() ? done->second : CallerOutcome::kNotSent;
      if (done == sent.end()) {
        std::string text;
        outcome = Cancel(call, rec, v, text);
        if (outcome != CallerOutcome::kNotSent) sent.emplace(key, outcome);
      }
      switch (outcome) {
        case CallerOutcome::kAccepted:
          ++result.nAccepted;
          break;
        case CallerOutcome::kUnknown:
          break;  // neither accepted nor refused
        default:
          ++result.nFailed;
          break;
      }
    }
    pin.Release(2);
  }
  // A capacity of 0 or below states none: the counts are written; a stated
  // capacity below them gets nothing.
  const int capacity = call.Capacity();
  if (call.out != nullptr && (capacity <= 0 || capacity >= static_cast<int>(sizeof result)))
    std::memcpy(call.out, &result, sizeof result);
  return TRUE;
}

}  // namespace

BOOL ServiceFn2(ServiceCall& call) { return CancelWt(call, true); }
BOOL ServiceFn34(ServiceCall& call) { return CancelWt(call, false); }
BOOL ServiceFn8(ServiceCall& call) { return QuickCancel(call, false); }
BOOL ServiceFn40(ServiceCall& call) { return QuickCancel(call, true); }
BOOL ServiceFn51(ServiceCall& call) { return QuickCancelEx(call); }
BOOL ServiceFn32(ServiceCall& call) { return CancelWtList(call); }
BOOL ServiceFn52(ServiceCall&) { return FALSE; }
