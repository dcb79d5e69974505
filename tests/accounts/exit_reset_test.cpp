// Account exit and the daily reset: what the save writes and releases, and
// that the reset empties the query state without touching locked holdings.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "accounts/account_exit.h"
#include "accounts/account_indexes.h"
#include "accounts/fill_lists.h"
#include "accounts/fill_record.h"
#include "accounts/order_marks.h"
#include "accounts/request_records.h"
#include "accounts/order_door.h"
#include "tests/accounts/door_requests.h"
#include "platform/ui/window.h"
#include "order_fixture.h"
#include "services/account_lists.h"
#include "services/trace_log.h"

namespace {

namespace f = host::field;
using accounts_test::OrderFixture;

// Both tests drive the shared fixture's simulated host and its account record rec_; the save test
// also reads back the trace the code wrote, so the log path and trace switch must be set before
// the save runs.
class AccountExit : public OrderFixture {
 protected:
  // Reads the whole file in one go; a file that cannot be opened yields an empty string, which
  // fails the caller's searches rather than this helper.
  std::string TraceText() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    std::ifstream in(TraceLogFileName("", st), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(AccountExit, SaveWritesTheListsAndReleasesHeldRequests) {
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", host_->LogPath().c_str());
  std::filesystem::create_directories(host_->LogPath());
  g_bTraceLog = 1;
  MarkWtA(rec_, "11");
  MarkWtB(rec_, "12");
  // A window's order out on the throttle of one place, the next held
  // behind it.
  rec_->bControlSendReq = 1;
  rec_->nReqNumPerSecond = 0;
  // Request 202 is dropped, so the first order gets no answer and the second stays held until the
  // save releases it.
  hostsim::FunctionPolicy lost;
  lost.drop = true;
  host_->Requests().SetPolicy(202, lost);
  HWND window = CreateWindow(WC_STATIC, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Went() is true for the held order as well, so only the held count below tells the two apart.
  for (int qty : {100, 200}) ASSERT_TRUE(SendThroughDoor(port_.get(), accounts_test::WindowBuy(rec_, window, qty)).Went());
  ASSERT_EQ(HeldRequestCount(rec_), 1);

  AccountExitSave(rec_);
  g_bTraceLog = 0;
  EXPECT_EQ(HeldRequestCount(rec_), 0);
  EXPECT_EQ(ThrottlePlacesTaken(rec_), 0);
  host_->Requests().ClearPolicies();
  // The window's requests are forgotten while its handle still exists.
  ForgetWindowRequests(window);
  DestroyWindow(window);
  const std::string trace = TraceText();
  size_t at = 0;
  for (const char* line : {"exit2", "exit3", "exit4", "exit5", "exit6", "exit7"}) {
    SCOPED_TRACE(line);
    // Each search starts at the previous match, so the lines must appear in this order; after one
    // miss, at is npos and the later searches miss too.
    at = trace.find(line, at);
    EXPECT_NE(at, std::string::npos);
  }
  // The marks come back from the profile.
  rec_->WtMarks[0].clear();
  rec_->WtMarks[1].clear();
  // With both sets emptied, the marks can only come from what AccountExitSave stored; TRUE selects
  // loading.
  ExchangeEtfwtList(rec_, TRUE);
  ExchangeCljywtList(rec_, TRUE);
  EXPECT_TRUE(IsWtMarkedA(rec_, "11"));
  EXPECT_TRUE(IsWtMarkedB(rec_, "12"));
  // The path is a global that outlives the fixture.
  g_szLogPath[0] = '\0';
}

TEST_F(AccountExit, ResetEmptiesTheQueryState) {
  hostsim::SimAnswer a;
  a.rows = {{{f::kOrderNumber, "1"}}};
  Register(1, AnsweredJob(202, {{f::kCode, "600000"}, {f::kQuantity, "500"}}, a));
  // Order 2 goes into the cache alone, while order 1 is also in the answer registry; the last
  // checks rely on this difference.
  WtInfo two = Info("2");
  two.btlwt = 1;
  two.tlbh = 3;
  two.nMarkA = 1;
  // This lookup also caches order 1 from its registered answer.
  ASSERT_NE(FindWtRecord(rec_, "1"), nullptr);
  ASSERT_NE(AddWtToCache(rec_, &two), nullptr);
  CjData fill;
  fill.cjsl = 100;
  AddEtfWtRecord(rec_, &fill, "1", "", "600000");
  // Applies the 100 to cached order 1. The fill for 9, added afterwards, has no known order and is
  // still parked at the reset.
  RefreshEtfWtList(rec_);
  AddEtfWtRecord(rec_, &fill, "9", "", "600000");
  NewEtfWtRecord(rec_, &fill, "1", "", "600000");
  MarkWtC(rec_, "1");
  LookupAccountPair(rec_, "F1", "1");
  rec_->szFillPosition = "17";
  auto* lock = new GfLockInfo();
  std::snprintf(lock->zqdm, sizeof lock->zqdm, "%s", "600000");
  rec_->GfLockList.push_back(lock);
  // The key joins code 600000, shareholder code G1 and class 1, the values IsHoldingLocked is
  // asked with below.
  rec_->GfLockIndex["600000G11"] = lock;
  rec_->nGfLockCount = 1;
  rec_->nDrcjNum = 3;
  rec_->nNewQueryProbe = 1;

  ResetAccountQueryState(rec_);
  EXPECT_EQ(rec_->nDrcjNum, 0) << "today's fills are counted afresh";
  EXPECT_EQ(rec_->nNewQueryProbe, -1) << "and the paging query probed afresh";
  EXPECT_EQ(rec_->nOpenWtCount, 0);
  EXPECT_EQ(rec_->nWtCount, 0);
  EXPECT_EQ(rec_->nCjRecordCount, 0);
  EXPECT_EQ(rec_->pWtList, nullptr);
  EXPECT_TRUE(rec_->WtMap.empty());
  EXPECT_TRUE(rec_->OpenWtMap.empty());
  EXPECT_EQ(rec_->pParkedFills, nullptr);
  EXPECT_TRUE(rec_->ParkedFillCounts.empty());
  EXPECT_EQ(rec_->pFillList, nullptr);
  EXPECT_TRUE(rec_->TlWtList.empty());
  EXPECT_TRUE(rec_->TlWtMap.empty());
  for (auto& set : rec_->WtMarks) EXPECT_TRUE(set.empty());
  EXPECT_TRUE(rec_->SeenFills.empty());
  EXPECT_TRUE(rec_->szFillPosition.empty());
  EXPECT_TRUE(IsHoldingLocked(rec_, "600000", 1, "G1", ""));

  // Rebuilt from the registry when it still holds the answer, else gone.
  WtRecord* again = FindWtRecord(rec_, "1");
  ASSERT_NE(again, nullptr);
  // The 100 applied earlier is gone: the order is rebuilt from its answer, and no parked fill is
  // left to apply.
  EXPECT_EQ(again->cjsl, 0);
  EXPECT_EQ(FindWtRecord(rec_, "2"), nullptr);
  // Up from 0 after the reset, since the lookup of order 1 cached it again and order 2 was not
  // found.
  EXPECT_EQ(rec_->nOpenWtCount, 1);
}

}  // namespace
