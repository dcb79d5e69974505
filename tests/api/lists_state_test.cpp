// Cancellable orders (FN7, FN10, FN20, FN21, FN44), order statistics and
// status (FN9, FN100, FN49) and account state (FN6, FN14, FN35, FN43, FN48,
// FN267, FN268, FN270) through slot 25.
#include <algorithm>

#include <gtest/gtest.h>

#include "api/service_accounts.h"
#include "host/helper_names.h"
#include "hostsim/helper_base.h"
#include "platform/text/cp936.h"
#include "tests/api/lists_fixture.h"

namespace lists_test {
namespace {

// "KrVipHelper": one group whose members are the given accounts.
struct Groups final : hostsim::SimHelperBase<> {
  std::string group;
  std::vector<ServiceAccountFilter> members;
  INT_PTR CallService26(INT_PTR name, INT_PTR buffer, INT_PTR count, INT_PTR, INT_PTR) override {
    if (group != reinterpret_cast<const char*>(name)) return 0;
    auto* n = reinterpret_cast<int*>(count);
    if (buffer == 0) {
      *n = static_cast<int>(members.size());
      return -1;
    }
    std::memcpy(reinterpret_cast<void*>(buffer), members.data(), members.size() * sizeof(ServiceAccountFilter));
    return 0;
  }
};

class StateTest : public ListsFixture {
 protected:
  void SetUp() override {
    ListsFixture::SetUp();
    groups_.group = "G1";
    ServiceAccountFilter b{};
    b.qsid = RecB()->nKind;
    std::snprintf(b.zjzh, sizeof b.zjzh, "%s", kIdB);
    groups_.members = {b};
    Port().RegisterHelper(host::kHelperVip, &groups_);
    AddOrder(RecA(), {.wtbh = "A1", .quantity = 1000, .filled = 200, .answeredAverage = 10.1});
    AddOrder(RecA(), {.wtbh = "W1", .zqdm = "580001", .bsflag = 1});
    AddOrder(RecA(), {.wtbh = "E1", .etf = 1});
    AddOrder(RecA(), {.wtbh = "X1", .finished = 1});         // not cancellable
    AddOrder(RecA(), {.wtbh = "X2", .cancelSubmitted = 1});  // not cancellable
    AddOrder(RecB(), {.wtbh = "B1", .zqdm = "000001", .setcode = 0, .zhlb = 0});
  }
  static CancellableRequest Filter(const char* text, const char* code = "", int setcode = 0) {
    CancellableRequest q{};
    q.setcode = static_cast<std::uint16_t>(setcode);
    std::snprintf(q.zqdm, sizeof q.zqdm, "%s", code);
    PutField(q.filter, sizeof q.filter, text);
    return q;
  }
  static std::vector<std::string> Numbers(const std::vector<CancellableRow>& rows) {
    std::vector<std::string> out;
    for (auto& r : rows) out.push_back(Text(r.wtbh, 31));
    std::sort(out.begin(), out.end());
    return out;
  }
  Groups groups_;
};

using V = std::vector<std::string>;

TEST_F(StateTest, CancellableOrdersThroughTheAccountFilter) {
  EXPECT_EQ(Numbers(Rows<CancellableRow>("DorvaGN.FN7", Filter("所有帐户"), 10)), (V{"A1", "B1", "W1"}));
  EXPECT_EQ(Numbers(Rows<CancellableRow>("DorvaGN.FN7", Filter(""), 10)), (V{"A1", "B1", "W1"}));
  EXPECT_EQ(Numbers(Rows<CancellableRow>("DorvaGN.FN7", Filter("G1"), 10)), (V{"B1"}));
  EXPECT_EQ(Numbers(Rows<CancellableRow>("DorvaGN.FN7", Filter("no such group"), 10)), V{});
  EXPECT_EQ(Numbers(Rows<CancellableRow>("DorvaGN.FN20", Filter("所有帐户"), 10)), (V{"E1"}));
  EXPECT_EQ(Numbers(Rows<CancellableRow>("DorvaGN.FN7", Filter("", "000001", 0), 10)), (V{"B1"}));
  EXPECT_EQ(SizeQuery("DorvaGN.FN7", Filter("")), 3 * 237);
  int len = 0;
  Rows<CancellableRow>("DorvaGN.FN7", Filter(""), 2, nullptr, &len);
  EXPECT_EQ(len, 2 * 237);

  auto rows = Rows<CancellableRow>("DorvaGN.FN7", Filter("G1"), 10);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Text(rows[0].zjzh, 31), kIdB);
  EXPECT_EQ(GetField(rows[0].zqmc, 20), "名称");  // code page 936 in the row
  EXPECT_EQ(+rows[0].qsid, RecB()->nKind);
  EXPECT_EQ(+rows[0].zhlb, 0);
  EXPECT_EQ(+rows[0].wtsl, 1000);
  EXPECT_DOUBLE_EQ(+rows[0].wtjg, 10.0);
}

TEST_F(StateTest, CancellableOrdersWithConditions) {
  struct Case {
    const char* name;
    int zhlb, warrants, bsflag;
    const char* part;
    V expected;
  } cases[] = {
      {"no condition", -1, 0, -1, "", {"A1", "B1", "W1"}},
      {"warrants only", -1, 2, -1, "", {"W1"}},
      {"no warrants", -1, 1, -1, "", {"A1", "B1"}},
      {"sells", -1, 0, 1, "", {"W1"}},
      {"class 0", 0, 0, -1, "", {"B1"}},
      {"code contains 0000", -1, 0, -1, "0000", {"A1", "B1"}},
  };
  for (const Case& c : cases) {
    CancellableQuery q{};
    q.zhlb = c.zhlb;
    q.warrants = c.warrants;
    q.bsflag = c.bsflag;
    std::snprintf(q.codePart, sizeof q.codePart, "%s", c.part);
    EXPECT_EQ(Numbers(Rows<CancellableRow>("DorvaGN.FN10", q, 10)), c.expected) << c.name;
  }
  CancellableQuery one{};
  one.bOneAccount = 1;
  one.qsid = RecA()->nKind;
  std::snprintf(one.zjzh, sizeof one.zjzh, "%s", kIdA);
  PutField(one.filter, sizeof one.filter, "G1");  // not applied to one named account
  one.zhlb = one.bsflag = -1;
  EXPECT_EQ(Numbers(Rows<CancellableRow>("DorvaGN.FN10", one, 10)), (V{"A1", "W1"}));
  EXPECT_EQ(Numbers(Rows<CancellableRow>("DorvaGN.FN21", one, 10)), (V{"E1"}));
}

TEST_F(StateTest, OpenOrdersOfANamedAccount) {
  NamedAccountRequest q{};
  std::snprintf(q.szToken, sizeof q.szToken, "%s", RecA()->szUserKey.c_str());
  std::snprintf(q.zjzh, sizeof q.zjzh, "%s", kIdA);
  auto rows = Rows<OpenOrderRow>("DorvaGN.FN44", q, 10);
  ASSERT_EQ(rows.size(), 2u);
  for (auto& r : rows)
    if (Text(r.wtbh, 31) == "A1") {
      EXPECT_EQ(+r.cjsl, 200);
      EXPECT_DOUBLE_EQ(+r.cjjg, 10.1);
      EXPECT_EQ(+r.setcode, 1);
    }
  std::snprintf(q.szToken, sizeof q.szToken, "%s", "nobody");
  int len = 0;
  Rows<OpenOrderRow>("DorvaGN.FN44", q, 10, nullptr, &len);
  EXPECT_EQ(len, 0);
}

TEST_F(StateTest, OrderStatisticsPerState) {
  AddOrder(RecA(), {.wtbh = "S1", .quantity = 1000, .filled = 0, .finished = 1});          // exchange-cancelled
  AddOrder(RecA(), {.wtbh = "S2", .quantity = 1000, .filled = 0, .cancelSubmitted = 1});   // cancel submitted
  AddOrder(RecA(), {.wtbh = "S3", .quantity = 1000, .filled = 300, .fills = {{9, 40, 0, 10.0, 100}, {9, 41, 0, 12.0, 200}}});
  struct Case {
    const char* id;
    const char* wtbh;
    int done, filled, cancelled;
    double average;
  } cases[] = {
      {"DorvaGN.FN9", "S1", 1, 0, 1000, 0},  {"DorvaGN.FN100", "S1", 1, 0, 1000, 0},
      {"DorvaGN.FN9", "S2", 1, 0, 1000, 0},  {"DorvaGN.FN100", "S2", 1, 0, 0, 0},
      {"DorvaGN.FN9", "S3", 0, 300, 0, (100 * 10.0 + 200 * 12.0) / 300},
  };
  for (const Case& c : cases) {
    OrderStatsRequest q{};
    q.qsid = RecA()->nKind;
    std::snprintf(q.zjzh, sizeof q.zjzh, "%s", kIdA);
    std::snprintf(q.wtbh, sizeof q.wtbh, "%s", c.wtbh);
    OrderStats a{};
    int len = sizeof a;
    EXPECT_TRUE(Call(c.id, &q, sizeof q, &a, &len));
    EXPECT_EQ(len, 20);
    EXPECT_EQ(+a.bDone, c.done) << c.id << " " << c.wtbh;
    EXPECT_EQ(+a.cjsl, c.filled) << c.id << " " << c.wtbh;
    EXPECT_EQ(+a.cancelled, c.cancelled) << c.id << " " << c.wtbh;
    EXPECT_DOUBLE_EQ(+a.cjjg, c.average) << c.id << " " << c.wtbh;
  }
  // A missing order: 12 and 16 zeroed, the rest the caller's.
  OrderStatsRequest q{};
  q.qsid = RecA()->nKind;
  std::snprintf(q.zjzh, sizeof q.zjzh, "%s", kIdA);
  std::snprintf(q.wtbh, sizeof q.wtbh, "%s", "none");
  OrderStats a{7, 1.5, 9, 9};
  int len = sizeof a;
  EXPECT_TRUE(Call("DorvaGN.FN9", &q, sizeof q, &a, &len));
  EXPECT_EQ(+a.bDone, 7);
  EXPECT_EQ(+a.cjsl, 0);
  EXPECT_EQ(+a.cancelled, 0);
  // Too small a buffer: the size, nothing copied.
  char small[8] = {'s'};
  len = sizeof small;
  EXPECT_TRUE(Call("DorvaGN.FN9", &q, sizeof q, small, &len));
  EXPECT_EQ(len, 20);
  EXPECT_EQ(small[0], 's');
  EXPECT_EQ(PinCountOf(RecA()), 0);
}

TEST_F(StateTest, OrderStatusPicksFirstOrLastFillByTime) {
  // Three fills: the list holds them as 1, 3, 2, so "last" must go by time.
  AddOrder(RecA(), {.wtbh = "F1", .quantity = 1000, .filled = 600, .finished = 1,
                    .fills = {{9, 40, 0, 10.0, 100}, {9, 45, 0, 10.0, 200}, {9, 50, 0, 10.0, 300}, {9, 55, 0, 0, -400}}});
  for (int first : {1, 0}) {
    OrderStatusRequest q{};
    std::snprintf(q.szToken, sizeof q.szToken, "%s", RecA()->szUserKey.c_str());
    std::snprintf(q.zjzh, sizeof q.zjzh, "%s", kIdA);
    std::snprintf(q.wtbh, sizeof q.wtbh, "%s", "F1");
    q.bFirstFill = first;
    OrderStatus a{};
    int len = sizeof a;
    EXPECT_TRUE(Call("DorvaGN.FN49", &q, sizeof q, &a, &len));
    EXPECT_EQ(len, 68);
    EXPECT_EQ(+a.stats.bDone, 1);
    EXPECT_EQ(+a.stats.cjsl, 600);
    EXPECT_EQ(+a.stats.cancelled, 400);
    EXPECT_DOUBLE_EQ(+a.stats.cjjg, 10.0);
    EXPECT_EQ(+a.fillTime[4], first ? 40 : 50) << first;
    EXPECT_EQ(+a.cancelTime[4], 55);
  }
}

TEST_F(StateTest, AccountListsAndFunds) {
  {
    ScopedLock lock(*RecA()->pFundsLock1);
    RecA()->Zj1.balance[0] = 1000.5;
    RecA()->Zj1.balance[2] = 30;
    const double extra[7] = {1, 2, 3, 4, 5, 6, -250.5};
    std::memcpy(RecA()->ExtraFunds, extra, sizeof extra);
  }
  // Room for one row of two accounts: one row, 62.
  int len = 0;
  Rows<AccountRow>("DorvaGN.FN6", ListQuery(), 1, nullptr, &len);
  EXPECT_EQ(len, 62);
  auto rows = Rows<AccountRow>("DorvaGN.FN6", ListQuery(), 4);
  ASSERT_EQ(rows.size(), 2u);
  for (auto& r : rows)
    if (Text(r.zjzh, 31) == kIdA) {
      EXPECT_DOUBLE_EQ(+r.balance[0], 1000.5);
      EXPECT_DOUBLE_EQ(+r.balance[2], 30);
    }

  // FN268: no size query; the sixth amount split by its sign.
  std::vector<AccountRowEx> ex(4);
  len = 0;
  EXPECT_TRUE(Call("DorvaGN.FN268", nullptr, 0, ex.data(), &len));
  EXPECT_EQ(len, 0);
  len = 4 * sizeof(AccountRowEx);
  EXPECT_TRUE(Call("DorvaGN.FN268", nullptr, 0, ex.data(), &len));
  ASSERT_EQ(len, 2 * 266);
  const AccountRowEx* a = Text(ex[0].realzjzh, 31) == kIdA ? &ex[0] : &ex[1];
  EXPECT_EQ(Text(a->szUserKey, 100), RecA()->szUserKey);
  EXPECT_DOUBLE_EQ(+a->amounts[3], 4 + 5);
  EXPECT_DOUBLE_EQ(+a->amounts[4], 6);
  EXPECT_DOUBLE_EQ(+a->credit, 0);
  EXPECT_DOUBLE_EQ(+a->debit, 250.5);
  for (const std::string& line : ZhinfoLines()) EXPECT_EQ(line.find(RecA()->szUserKey), std::string::npos) << line;

  TokenAccountRequest t{};
  std::snprintf(t.szToken, sizeof t.szToken, "%s", RecA()->szUserKey.c_str());
  std::snprintf(t.zjzh, sizeof t.zjzh, "%s", kIdA);
  AccountFunds f{};
  std::memset(f.unwritten, 'u', sizeof f.unwritten);
  len = sizeof f;
  EXPECT_TRUE(Call("DorvaGN.FN270", &t, sizeof t, &f, &len));
  EXPECT_EQ(len, 112);
  EXPECT_DOUBLE_EQ(+f.balance0, 1000.5);
  EXPECT_DOUBLE_EQ(+f.amounts[0], 1);
  EXPECT_DOUBLE_EQ(+f.debit, 250.5);
  EXPECT_EQ(+f.unwritten[0], 'u');

  LoginState s{};
  len = sizeof s;
  EXPECT_TRUE(Call("DorvaGN.FN267", &t, sizeof t, &s, &len));
  EXPECT_EQ(+s.bLoggedIn, 1);
  EXPECT_EQ(+s.bReady, 1);
  std::snprintf(t.szToken, sizeof t.szToken, "%s", "nobody");
  s = {5, 5};
  EXPECT_TRUE(Call("DorvaGN.FN267", &t, sizeof t, &s, &len));
  EXPECT_EQ(+s.bLoggedIn, 0);
  EXPECT_EQ(+s.bReady, 0);
  EXPECT_EQ(PinCountOf(RecA()), 0);
}

TEST_F(StateTest, FundsQueriedFlagsAndQueryNumbers) {
  ClientInfo* rec = RecA();
  OrderStatsRequest q{};
  q.qsid = rec->nKind;
  std::snprintf(q.zjzh, sizeof q.zjzh, "%s", kIdA);
  AccountTokenRequest t{};
  std::snprintf(t.szToken, sizeof t.szToken, "%s", rec->szUserKey.c_str());
  std::snprintf(t.zjzh, sizeof t.zjzh, "%s", kIdA);
  struct Case {
    int loaded;
    double available;
    int fn35, fn48;
  } cases[] = {{0, 500, 0, 0}, {1, 0, 1, 0}, {1, 500, 1, 1}};
  for (const Case& c : cases) {
    rec->bFundsLoaded = c.loaded;
    {
      ScopedLock lock(*rec->pFundsLock1);
      rec->Zj1.available[0] = c.available;
    }
    std::int32_t v = -1;
    int len = 4;
    EXPECT_TRUE(Call("DorvaGN.FN35", &q, sizeof q, &v, &len));
    EXPECT_EQ(v, c.fn35);
    EXPECT_EQ(len, 4);
    v = -1;
    EXPECT_TRUE(Call("DorvaGN.FN48", &t, sizeof t, &v, &len));
    EXPECT_EQ(v, c.fn48);
  }
  QueryFunctions n{};
  int len = sizeof n;
  EXPECT_TRUE(Call("DorvaGN.FN14", &q, sizeof q, &n, &len));
  EXPECT_EQ(len, 24);
  EXPECT_EQ(+n.numbers[0], rec->nFundsFunc.load());
  EXPECT_EQ(+n.numbers[3], rec->nFillsFunc.load());
  q.qsid = 99;
  len = sizeof n;
  EXPECT_TRUE(Call("DorvaGN.FN14", &q, sizeof q, &n, &len));
  EXPECT_EQ(len, 0);

  char key[100] = {};
  std::snprintf(key, sizeof key, "%s", RecB()->szUserKey.c_str());
  std::vector<char> ids(300);
  len = 300;
  EXPECT_TRUE(Call("DorvaGN.FN43", key, sizeof key, ids.data(), &len));
  EXPECT_EQ(len, 100);
  EXPECT_EQ(std::string(ids.data()), RecB()->szRequestAccount);
}

}  // namespace
}  // namespace lists_test
