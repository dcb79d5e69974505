// The fill summary: the group's cached orders summed per security and side,
// merged with another add-in's history fills when the merge check is on.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/order_cache.h"
#include "host/feature.h"
#include "host/helper_records.h"
#include "hostsim/helper_base.h"
#include "module/order_record.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

// The other add-in's history-fills service: answers the records it was
// given; the sizes it reports can be set apart from them.
class HistoryService final : public hostsim::SimHelperBase<> {
 public:
  // The id below is the string under which SetUp also registers the helper, so the entry and the
  // service must change together.
  class Entry final : public IFeatureEntry {
   public:
    int GetKind() override { return 1; }
    int GetFlags() override { return 0; }
    const char* GetId() override { return "DorvaGN.FN17"; }
    const char* GetTitle() override { return ""; }
    void* GetRuntimeClass() override { return nullptr; }
    BOOL Execute(HWND, IFeature*, IFeature**) override { return FALSE; }
  };

  // Answers in two calls. With out at 0 it logs the query and reports a size through outLen; with
  // a buffer it copies the answer and reports a size again. The two reported sizes can be set
  // apart, so a test can let either one lie about the bytes held.
  INT_PTR CallService(INT_PTR in, INT_PTR, INT_PTR out, INT_PTR outLen, INT_PTR) override {
    auto* size = reinterpret_cast<int*>(outLen);
    const auto* q = reinterpret_cast<const host::HisCjQuery*>(in);
    if (size == nullptr || q == nullptr) return 0;
    if (out == 0) {
      // Logged on the size call only, so the length of queries counts fetches of the history, not
      // calls.
      queries.push_back(*q);
      *size = firstSize != kAsGiven ? firstSize : static_cast<int>(answer.size());
      return 1;
    }
    // On entry *size is the caller's buffer size and caps the copy, so the copy must come before
    // the next line overwrites it. A false secondSize changes the reported number, not the bytes
    // copied.
    std::memcpy(reinterpret_cast<void*>(out), answer.data(), std::min<size_t>(answer.size(), *size));
    *size = secondSize != kAsGiven ? secondSize : static_cast<int>(answer.size());
    return 1;
  }

  // Appends one record as raw bytes; f{} zeroes the fields that are not set here.
  void AddFill(const char* code, int side, double price, int quantity) {
    host::HisCjInfo f{};
    std::snprintf(f.code, sizeof f.code, "%s", code);
    std::snprintf(f.name, sizeof f.name, "%s", "历史");
    f.side = side;
    f.price = price;
    f.quantity = quantity;
    const auto* p = reinterpret_cast<const char*>(&f);
    answer.insert(answer.end(), p, p + sizeof f);
  }

  Entry entry;
  std::vector<char> answer;
  // INT_MIN serves as the mark so that 0, -5 and other odd sizes remain usable as reported sizes.
  static constexpr int kAsGiven = INT_MIN;  // the answer's own size
  int firstSize = kAsGiven, secondSize = kAsGiven;
  std::vector<host::HisCjQuery> queries;
};

class FillSummary : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    // The service is a function-local static and outlives each fixture, so a former test's answer,
    // queries and sizes must be cleared here.
    service().answer.clear();
    service().queries.clear();
    service().firstSize = service().secondSize = HistoryService::kAsGiven;
    Port().RegisterFeature(&service().entry);
    Port().RegisterHelper("DorvaGN.FN17", &service());
  }
  static HistoryService& service() {
    static HistoryService s;
    return s;
  }

  // A cached order of the first account, as the workers leave it.
  void Cache(const char* wtbh, const char* code, int side, double price, int quantity,
             std::vector<std::pair<int, double>> fills, bool finished) {
    ClientInfo* rec = First();
    // The record and its fills are linked into the account's cache below and are not deleted by
    // the test.
    auto* r = new WtRecord();
    std::snprintf(r->wtbh, sizeof r->wtbh, "%s", wtbh);
    std::snprintf(r->zqdm, sizeof r->zqdm, "%s", code);
    std::snprintf(r->zqmc, sizeof r->zqmc, "%s", code);
    r->setcode = 1;
    r->zhlb = 1;
    r->bsflag = static_cast<WORD>(side);
    r->wtjg = price;
    r->wtsl = quantity;
    r->bFinished = finished ? 1 : 0;
    // Each fill is pushed at the front, so the list runs backwards. The sum filled so far numbers
    // the fills: two of 300 in order 9001 become 9001-0 and 9001-300, and end with cjsl at 600.
    for (const auto& [q, p] : fills) {
      auto* c = new CjInfo();
      c->cjsl = q;
      c->cjjg = p;
      std::snprintf(c->cjbh, sizeof c->cjbh, "%s-%d", wtbh, r->cjsl);
      c->pNext = r->pCjList;
      r->pCjList = c;
      r->cjsl += q;
    }
    {
      // List, map and count change under one hold of the lock, so a reader that takes it finds the
      // order in all three or in none.
      ScopedLock lock(*rec->pWtLock);
      LinkAfterHead(rec->pWtList, r);
      rec->WtMap[r->wtbh] = r;
      ++rec->nWtCount;
    }
    IndexCachedWt(rec, r->wtbh, r);
  }
  // The merge check and the day count as the trader sets them.
  void Merge(bool on, const char* days = nullptr) {
    ::CheckDlgButton(PanelWnd(), static_cast<int>(vip::kMergeHistoryCheck), on ? BST_CHECKED : BST_UNCHECKED);
    // A null day count leaves the edit as it is, which is how a test switches the check off and on
    // with the same days.
    if (days != nullptr) SetText(vip::kHistoryDays, days);
    Panel().UpdateData(TRUE);
  }
  CTradeListCtrl& List() { return Panel().m_listCjhz; }
  // The first row with this code and side, or -1; a security has separate rows for buys and sells.
  int RowOf(const std::string& code, int side) {
    for (int r = 0; r < List().GetItemCount(); ++r)
      if (List().GetRowZqdm(r) == code && List().GetRowNbsflag(r) == side) return r;
    return -1;
  }
  std::string Cell(int row, int column) { return List().GetCellText(row, column); }
};

TEST_F(FillSummary, TodaysOrdersSumPerSecurityAndSide) {
  // The two buys share one row: 600 filled for 3000 + 3030 = 6030, average 10.05. Open is 1000 -
  // 600 = 400, since the finished 9002 adds nothing there; its 500 counts as cancelled, and the
  // ordered total is 1000 + 500.
  Cache("9001", "600519", 0, 10.00, 1000, {{300, 10.00}, {300, 10.10}}, false);
  Cache("9002", "600519", 0, 10.00, 500, {}, true);   // finished, nothing filled
  Cache("9003", "600520", 1, 8.00, 400, {}, true);    // nothing filled: no row
  Panel().FillCjhzList();
  Advance(100);
  const int row = RowOf("600519", 0);
  ASSERT_GE(row, 0);
  EXPECT_EQ(RowOf("600520", 1), -1);
  EXPECT_EQ(Cell(row, 1), "买入");
  EXPECT_EQ(Cell(row, 2), "10.05");
  EXPECT_EQ(Cell(row, 3), "600");
  EXPECT_EQ(Cell(row, 4), "6030.00");
  EXPECT_EQ(Cell(row, 5), "400") << "open";
  EXPECT_EQ(Cell(row, 6), "1500");
  EXPECT_EQ(Cell(row, 7), "500") << "the finished order's whole quantity is cancelled";
  EXPECT_EQ(Cell(row, 8), "10.00");
  // Only the width hides the amount: its cell was still written, as the 6030.00 above shows.
  EXPECT_EQ(List().GetColumnWidth(4), 0) << "the amount column hidden unless the institution shows it";
  EXPECT_EQ(service().queries.size(), 0u) << "no history without the merge check";
}

TEST_F(FillSummary, HistoryFillsMergeAndAreKeptUntilTheDayCountChanges) {
  // The buys give 100 * 10.00 + 300 * 10.40 = 4120 over 400 shares, average 10.30; the sell of 200
  // gets a row of its own.
  service().AddFill(kStock, 0, 10.00, 100);
  service().AddFill(kStock, 0, 10.40, 300);
  service().AddFill(kStock, 1, 10.50, 200);
  Merge(true, "0");  // today only: asked for, though nothing was loaded before
  Panel().FillCjhzList();
  Advance(100);
  ASSERT_EQ(service().queries.size(), 1u);
  EXPECT_EQ(service().queries[0].firstDay, service().queries[0].lastDay) << "0 days: today only";
  const int row = RowOf(kStock, 0);
  ASSERT_GE(row, 0);
  EXPECT_EQ(Cell(row, 3), "400");
  EXPECT_EQ(Cell(row, 2), "10.30");
  EXPECT_EQ(Cell(row, 4), "4120.00");
  EXPECT_GE(RowOf(kStock, 1), 0);
  ASSERT_EQ(Panel().m_mapMmtjHistory.size(), 1u) << "one statistics record per security";
  // The record holds both sides of the security: fillQty is the bought sum and orderQty the sold
  // sum, whatever the names suggest.
  const CjhzInfo& stats = Panel().m_mapMmtjHistory.begin()->second;
  EXPECT_EQ(stats.fillQty, 400) << "bought";
  EXPECT_EQ(stats.orderQty, 200) << "sold";

  // Off and on again with the same day count: the kept history, no request.
  Merge(false);
  Panel().FillCjhzList();
  EXPECT_EQ(RowOf(kStock, 0), -1);
  Merge(true);
  Panel().FillCjhzList();
  EXPECT_EQ(service().queries.size(), 1u);
  EXPECT_GE(RowOf(kStock, 0), 0);
  // 5 differs from the 0 days the kept history was loaded for, so a second request goes out, now
  // with a first day before the last.
  Merge(true, "5");
  Panel().FillCjhzList();
  ASSERT_EQ(service().queries.size(), 2u);
  EXPECT_LT(service().queries[1].firstDay, service().queries[1].lastDay);
}

// A malformed answer is read only as far as its whole records in the
// buffer go; nothing outside the buffer, no half record.
TEST_F(FillSummary, AMalformedHistoryAnswerReadsOnlyWholeRecordsInTheBuffer) {
  // The records and trailing bytes make up the real answer, the two sizes are what the service
  // claims, and rows is how many records may be read from it.
  struct Case {
    const char* what;
    int records;
    int trailing;
    int firstSize, secondSize;
    int rows;
  };
  constexpr int kAsGiven = HistoryService::kAsGiven;
  const Case cases[] = {
      {"two records and a torn third", 2, 150, kAsGiven, kAsGiven, 2},
      {"shorter than the least answer", 0, 168, kAsGiven, kAsGiven, 0},
      {"a second size beyond the buffer", 1, 0, kAsGiven, 1 << 20, 1},
      {"a negative second size", 1, 0, kAsGiven, -5, 0},
      {"an absurd first size", 1, 0, 0x7FFFFFF0, kAsGiven, 0},
  };
  for (const Case& c : cases) {
    service().answer.clear();
    service().firstSize = c.firstSize;
    service().secondSize = c.secondSize;
    // The second record has another code, so each whole record makes its own row and the row count
    // tells how many were read.
    for (int i = 0; i < c.records; ++i) service().AddFill(i == 0 ? kStock : kStockSz, 0, 10.0, 100);
    service().answer.insert(service().answer.end(), static_cast<size_t>(c.trailing), 'x');
    Merge(true, "3");
    // Resets the loaded day count so that it differs from the 3 entered. Otherwise the later cases
    // would reuse the first case's history and send no request.
    Panel().m_nHistoryDaysLoaded = 0;
    Panel().FillCjhzList();
    EXPECT_EQ(static_cast<int>(Panel().m_mapCjhzHistory.size()), c.rows) << c.what;
    EXPECT_EQ(List().GetItemCount(), c.rows) << c.what;
  }
}

// Another add-in's history answer may carry any 32-bit quantity: three
// fills of INT_MAX sum past 32 bits without overflowing, on both sides'
// statistics and the summary's row.
TEST_F(FillSummary, HistoryQuantitiesSumPastThirtyTwoBits) {
  constexpr int kBig = INT_MAX;
  for (int i = 0; i < 3; ++i) service().AddFill(kStock, 0, 10.00, kBig);
  Merge(true, "0");
  Panel().FillCjhzList();
  Advance(100);
  // 3LL makes the product 64-bit: 3 * 2147483647 = 6442450941, which an int cannot hold.
  const std::int64_t sum = 3LL * kBig;
  ASSERT_EQ(Panel().m_mapMmtjHistory.size(), 1u);
  EXPECT_EQ(Panel().m_mapMmtjHistory.begin()->second.fillQty, sum);
  const int row = RowOf(kStock, 0);
  ASSERT_GE(row, 0);
  EXPECT_EQ(Cell(row, 3), std::to_string(sum));
  EXPECT_EQ(Cell(row, 2), "10.00");
}

}  // namespace
}  // namespace vip_test
