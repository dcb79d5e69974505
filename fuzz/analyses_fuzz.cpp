// The host's answer rows of the funds, holdings, order and fill queries,
// made from the input and fed to the module's analyses through the entry
// points the worker threads use. Each row starts as one the broker would
// write and the input then changes, adds or drops some of its fields, so
// that damaged rows sit among sound ones. Whatever the rows hold, an
// analysis must not crash, and a fill never takes a cached order's filled
// quantity above its quantity.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "accounts/fill_list_analysis.h"
#include "accounts/funds_holdings.h"
#include "accounts/order_list_analysis.h"
#include "accounts/order_list_analysis2.h"
#include "accounts/orders_fills_analysis.h"
#include "fuzz/account_host.h"
#include "host/request_fields.h"
#include "fuzz/fuzz_check.h"

namespace {

namespace f = host::field;
using hostsim::SimAnswer;
using hostsim::SimRow;

// Some values match what Template writes or a cached order's number, such as "A1", "600000", "F1"
// and "2", so a swapped field can still lead to a real order or fill. Others test number parsing:
// 2147483647 is the largest int, 4294967296 is one past 32 bits, and "nan" or "1e309" give no
// finite double.
const char* const kValues[] = {"",           "0",       "1",         "-1",     "2",        "100",    "500",
                               "2147483647", "-2147483648", "4294967296", "99999999999999999999", "1e309",
                               "nan",        "inf",     "-inf",      "10.50",  "0.001",    "abc",    "600000",
                               "000001",     "A1",      "A2",        "F1",     "F2",       "-0",     " 12",
                               "0x10",       "撤",      "已撤",      "成交",   "20261228", "093015", "\xB3\xB7"};

// One table serves all the analyses, so a row can gain a field its own template lacks. A holdings
// row that gains kCurrency, for instance, is later sorted among the funds rows.
const int kFields[] = {f::kAccountId,      f::kOrderNumber,   f::kFillNumber,    f::kCode,          f::kName,
                       f::kDirection,      f::kQuantity,      f::kPrice,         f::kFilledQuantity, f::kFillPrice,
                       f::kFillAmount,     f::kFillDate,      f::kFillTime,      f::kRemark,        f::kOrderStatus,
                       f::kOrderDate,      f::kOrderTime,     f::kCancelledQuantity, f::kCancelText, f::kFinished,
                       f::kFinished168,    f::kGddm,          f::kAccountClass,  f::kMarketFlag,    f::kPriceType,
                       f::kFillPosition,   f::kCurrency,      f::kAvailable,     f::kBalance,       f::kTotalAssets,
                       f::kFunds280,       f::kFunds161,      f::kMarketValue,   f::kFundsUse205,   f::kHoldingQuantity,
                       f::kSellable,       f::kCostPrice,     f::kLastPrice,     f::kFloatingPl,    f::kProfitRatio,
                       f::kBoughtToday,    f::kHoldingKind213, f::kPairedNumber, f::kOrderDateText};

// kAnalysisCount must stay last, because the target draws from 0 to kAnalysisCount - 1.
// kFundsHoldings is handled by the default branches of both switches, and so would be a new value
// without its own case.
enum Analysis { kOrders, kOrders2, kFirstFills, kFills, kFundsHoldings, kAnalysisCount };

// n is the row's position in the answer: it gives each fill row its own number (F0, F1, ...) and
// alternates funds with holdings. wtbh goes only into order and fill rows.
SimRow Template(Analysis a, const std::string& wtbh, int n) {
  const std::string cjbh = "F" + std::to_string(n);
  switch (a) {
    case kOrders:
    case kOrders2:
      return {{f::kAccountId, "A1"},      {f::kOrderNumber, wtbh},  {f::kCode, "600000"},
              {f::kName, "浦发银行"},     {f::kDirection, "0"},     {f::kPrice, "10.00"},
              {f::kQuantity, "500"},      {f::kFilledQuantity, "0"}, {f::kFillPrice, "0"},
              {f::kOrderStatus, "未成交"}, {f::kOrderDate, "20261228"}, {f::kOrderTime, "093000"}};
    case kFirstFills:
    case kFills:
      return {{f::kAccountId, "A1"},  {f::kOrderNumber, wtbh},  {f::kFillNumber, cjbh},
              {f::kCode, "600000"},   {f::kName, "浦发银行"},   {f::kDirection, "0"},
              {f::kFilledQuantity, "100"}, {f::kFillPrice, "10.00"}, {f::kFillDate, "20261228"},
              {f::kFillTime, "093015"}, {f::kRemark, "成交"}};
    default:
      // Rows 0, 2, 4 are funds and rows 1, 3, 5 are holdings. Only the funds template carries
      // kCurrency, which is what the target later splits them by.
      if (n % 2 == 0)
        return {{f::kAccountId, "A1"},  {f::kCurrency, "0"},       {f::kAvailable, "1000"},
                {f::kBalance, "1000"},  {f::kTotalAssets, "2000"}, {f::kFunds280, "0"}, {f::kFunds161, "0"}};
      return {{f::kCode, "600000"},  {f::kGddm, "A000000001"}, {f::kHoldingQuantity, "1000"},
              {f::kSellable, "1000"}, {f::kMarketValue, "10000"}, {f::kLastPrice, "10.00"},
              {f::kCostPrice, "9.00"}, {f::kFloatingPl, "1"},    {f::kAccountId, "A1"}};
  }
}

std::vector<SimRow> Rows(FuzzedDataProvider& in, Analysis a) {
  std::vector<SimRow> rows;
  // Zero rows is a valid draw, so the analyses also meet an empty answer.
  const int count = in.ConsumeIntegralInRange<int>(0, 12);
  for (int n = 0; n < count; ++n) {
    // Order numbers run from 1 to 5 while the target caches at most 1 to 4, so number 5 names an
    // order it never cached. Repeats are likely too, which puts several rows on one order.
    SimRow row = Template(a, std::to_string(in.ConsumeIntegralInRange<int>(1, 5)), n);
    // Changes apply one after another and may hit the same field again, in which case the last one
    // wins. A draw of 0 leaves the row sound.
    for (int changes = in.ConsumeIntegralInRange<int>(0, 6); changes > 0; --changes) {
      const int field = kFields[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kFields) - 1)];
      // Draws 2 and 3 both take a value from kValues, so half the changes use the table, a quarter
      // erase and a quarter write free bytes.
      switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
          row.erase(field);
          break;
        case 1:
          row[field] = in.ConsumeRandomLengthString(24);
          break;
        default:
          row[field] = kValues[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kValues) - 1)];
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

// Once the input runs out, each ranged draw returns its minimum. An empty input therefore caches
// no order and makes a single pass, with an order answer of no rows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  fuzz_host::AccountHost host("fyx_fuzz_analyses_");
  ClientInfo* rec = host.Rec();

  // A few cached orders, of quantities the input chooses.
  std::vector<WtRecord*> cached;
  for (int n = in.ConsumeIntegralInRange<int>(0, 4); n > 0; --n) {
    // The number follows the count of orders kept, so the numbers have no gaps: if CacheOrder
    // returns null, the next turn tries the same number again.
    const std::string wtbh = std::to_string(cached.size() + 1);
    // The first choice spans all of int, negative quantities included; the check at the end of a
    // pass allows for those.
    const int qty = in.ConsumeBool() ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange<int>(0, 1000);
    if (WtRecord* o = host.CacheOrder(wtbh.c_str(), qty, in.ConsumeBool() ? "600000" : "000001"))
      cached.push_back(o);
  }

  // One or two answers in a row, as consecutive passes of a worker. An
  // order answer may itself state any filled quantity; after one, the bound
  // is no longer the fills' to keep.
  bool ordersAnswered = false;
  // The account and its cached orders are shared by both passes, so the second analysis starts
  // from whatever the first one left behind.
  for (int pass = in.ConsumeIntegralInRange<int>(1, 2); pass > 0; --pass) {
    const auto a = static_cast<Analysis>(in.ConsumeIntegralInRange<int>(0, kAnalysisCount - 1));
    const bool summary = in.ConsumeIntegralInRange<int>(0, 3) == 0;  // 1108 answers
    SimAnswer answer;
    answer.rows = Rows(in, a);
    switch (a) {
      case kOrders:
      case kOrders2: {
        // The state is set anew before each order or fill analysis, so a value left by an earlier
        // pass cannot decide how this one runs.
        rec->nFillsQueryState = a == kOrders ? 4 : 1;
        IKrJob* job = host.Answered(254, std::move(answer));
        if (a == kOrders)
          AnalyseOrderList(rec, job);
        else
          AnalyseOrderList2(rec, job);
        job->Release();
        break;
      }
      case kFirstFills:
      case kFills: {
        rec->nFillsQueryState = a == kFirstFills ? 4 : 1;
        IKrJob* job = host.Answered(summary ? 1108 : 256, std::move(answer));
        if (a == kFirstFills)
          AnalyseFirstFillList(rec, job);
        else
          AnalyseFillList(rec, job);
        job->Release();
        break;
      }
      default: {
        SimAnswer funds, holdings;
        // The split looks at the row as it is after the changes, not at its position: a funds row
        // that lost kCurrency goes to the holdings.
        for (SimRow& row : answer.rows) (row.count(f::kCurrency) ? funds : holdings).rows.push_back(std::move(row));
        // The two parsers below receive no job, so these rows can reach them only through the
        // host, and both answers have to be in place before the first call.
        host.CacheAnswer(250, std::move(funds));
        host.CacheAnswer(252, std::move(holdings));
        int changed = 0, substantial = 0;
        ParseZjGfAnswer(rec, -1, -1, &changed, &substantial);
        ParseAnswerFields(rec, -1);
        break;
      }
    }
    // Once set, this stays set: with orders in pass 1 and fills in pass 2, neither pass is
    // checked.
    ordersAnswered = ordersAnswered || a == kOrders || a == kOrders2;
    if (ordersAnswered) continue;
    ScopedLock lock(*rec->pWtLock);
    // Orders of negative quantity are left out, since with wtsl at -5 even an untouched cjsl of 0
    // would break the bound.
    for (WtRecord* o : cached)
      if (o->wtsl >= 0) FUZZ_CHECK(o->cjsl <= o->wtsl);
  }
  return 0;
}
