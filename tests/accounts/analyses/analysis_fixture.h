// The order fixture for the answer analyses: an account in its later passes
// of the day (fills pass state 1), answers made by hand or by the broker,
// orders cached as the order-answer worker caches them, and recording
// stand-ins for the reverse-order hook and the host's helpers.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "accounts/fill_lists.h"
#include "accounts/fill_record.h"
#include "accounts/order_cache.h"
#include "hostsim/helper_base.h"
#include "module/globals.h"
#include "tests/accounts/order_fixture.h"

namespace analyses_test {

namespace f = host::field;

inline std::vector<WtRecord*> g_reversed;
inline void RecordReverse(ClientInfo*, WtRecord* o) { g_reversed.push_back(o); }

// Records the calls of slots 25 (the ETF and policy notices) and 28 (the
// multi-account notice).
class RecordingHelper final : public hostsim::SimHelperBase<> {
 public:
  struct Call {
    INT_PTR a, b, c;
  };
  INT_PTR CallService(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR, INT_PTR) override {
    slot25.push_back({a, b, c});
    return 0;
  }
  INT_PTR CallService28(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR, INT_PTR) override {
    slot28.push_back({a, b, c});
    return 0;
  }
  std::vector<Call> slot25;
  std::vector<Call> slot28;
};

class AnalysisFixture : public accounts_test::OrderFixture {
 protected:
  AnalysisFixture() {
    rec_->nFillsQueryState = 1;
    g_reversed.clear();
    SetReverseOrderHook(&RecordReverse);
    OrdersRefreshFlag = 0;
  }
  ~AnalysisFixture() override {
    SetReverseOrderHook(nullptr);
    OrdersRefreshFlag = 0;
  }

  // An answered query of `function` whose rows are given.
  IKrJob* Answer(WORD function, std::vector<hostsim::SimRow> rows) {
    hostsim::SimAnswer a;
    a.rows = std::move(rows);
    return AnsweredJob(function, {}, std::move(a));
  }
  template <class Analysis>
  int Run(Analysis analysis, WORD function, std::vector<hostsim::SimRow> rows) {
    IKrJob* job = Answer(function, std::move(rows));
    const int n = analysis(rec_, job);
    job->Release();
    return n;
  }

  // A fill row of A1 as the broker writes it.
  static hostsim::SimRow FillAnswerRow(const std::string& wtbh, const std::string& cjbh, int qty,
                                 const std::string& price = "10.00", const std::string& code = "600000") {
    return {{f::kAccountId, "A1"},  {f::kOrderNumber, wtbh},   {f::kFillNumber, cjbh},
            {f::kCode, code},       {f::kName, "浦发银行"},     {f::kDirection, "0"},
            {f::kFilledQuantity, std::to_string(qty)},          {f::kFillPrice, price},
            {f::kFillDate, "20261228"}, {f::kFillTime, "093015"}, {f::kRemark, "成交"}};
  }

  // An order cached as from its order answer: open, nothing filled.
  WtRecord* CacheOrder(const char* wtbh, int qty, const char* code = "600000", int markA = 0, int markC = 0) {
    WtInfo info = Info(wtbh, code, qty);
    info.nMarkA = markA;
    info.nMarkC = markC;
    return AddWtToCache(rec_, &info);
  }

  size_t FillListSize() {
    ScopedLock lock(*rec_->pFillListLock);
    size_t n = 0;
    for (EtfWtRecord* r = rec_->pFillList; r; r = r->pNext) ++n;
    return n;
  }
  size_t ParkedSize() {
    ScopedLock lock(*rec_->pParkedLock);
    size_t n = 0;
    for (EtfWtRecord* r = rec_->pParkedFills; r; r = r->pNext) ++n;
    return n;
  }
  // The order's cached state, read under the order lock.
  struct State {
    int cjsl;
    int finished;
    unsigned fills;
  };
  State StateOf(WtRecord* o) {
    ScopedLock lock(*rec_->pWtLock);
    return {o->cjsl, o->bFinished, o->nCjCount};
  }
};

}  // namespace analyses_test
