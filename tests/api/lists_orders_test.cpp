// Order and fill lists (FN3, FN4, FN16, FN18, FN19, FN28, FN29, FN37, FN38)
// as another add-in calls them through slot 25.
#include <algorithm>
#include <climits>

#include <gtest/gtest.h>

#include "tests/api/lists_fixture.h"

namespace lists_test {
namespace {

class OrderListsTest : public ListsFixture {};

TEST_F(OrderListsTest, OrderRowsCarryTheOrderAndAccountFields) {
  AddOrder(RecA(), {.wtbh = "W1", .price = 10.5, .quantity = 1000, .filled = 400, .answeredAverage = 10.4,
                    .bsflag = 1, .hour = 9, .minute = 35, .second = 7});
  RecA()->nBranch = 1234567;  // six digits or more fill the field unterminated
  auto rows = Rows<OrderRow>("DorvaGN.FN3", ListQuery(), 10);
  ASSERT_EQ(rows.size(), 1u);
  const OrderRow& r = rows[0];
  EXPECT_EQ(std::string(r.branch, 6), "123456");
  EXPECT_EQ(Text(r.zjzh, 31), kIdA);
  EXPECT_EQ(Text(r.gddm, 31), "A123456789");
  EXPECT_EQ(Text(r.wtbh, 31), "W1");
  EXPECT_EQ(Text(r.zqdm, 9), "600000");
  EXPECT_EQ(+r.setcode, 1);
  EXPECT_EQ(+r.bsflag, 1);
  EXPECT_EQ(+r.seconds, 9 * 3600 + 35 * 60 + 7);
  EXPECT_FLOAT_EQ(+r.wtjg, 10.5f);
  EXPECT_FLOAT_EQ(+r.cjjg, 10.4f);  // no fill entries: the answered average
  EXPECT_EQ(+r.cjsl, 400);
  EXPECT_EQ(+r.wtsl, 1000);
}

TEST_F(OrderListsTest, SizeQueryThenFillAndShortBuffer) {
  AddOrder(RecA(), {.wtbh = "A1"});
  AddOrder(RecA(), {.wtbh = "A2"});
  AddOrder(RecA(), {.wtbh = "E1", .etf = 1});
  AddOrder(RecB(), {.wtbh = "B1"});
  EXPECT_EQ(SizeQuery("DorvaGN.FN3", ListQuery()), 3 * 140);
  EXPECT_EQ(SizeQuery("DorvaGN.FN18", ListQuery()), 140);  // ETF orders only
  EXPECT_EQ(Rows<OrderRow>("DorvaGN.FN3", ListQuery(), 10).size(), 3u);
  int len = 0;
  BOOL ok = FALSE;
  auto two = Rows<OrderRow>("DorvaGN.FN3", ListQuery(), 2, &ok, &len);
  EXPECT_TRUE(ok);
  EXPECT_EQ(len, 280);
  EXPECT_EQ(two.size(), 2u);
  auto etf = Rows<OrderRow>("DorvaGN.FN18", ListQuery(), 10);
  ASSERT_EQ(etf.size(), 1u);
  EXPECT_EQ(Text(etf[0].wtbh, 31), "E1");
}

TEST_F(OrderListsTest, CodeFilterNeedsCodeAndMarket) {
  AddOrder(RecA(), {.wtbh = "S1", .zqdm = "600000", .setcode = 1});
  AddOrder(RecA(), {.wtbh = "Z1", .zqdm = "000001", .setcode = 0});
  struct Case {
    const char* code;
    int setcode;
    int rows;
  } cases[] = {{"", 0, 2}, {"600000", 1, 1}, {"600000", 0, 0}, {"000001", 0, 1}, {"600036", 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(SizeQuery("DorvaGN.FN3", ListQuery(c.code, c.setcode)), c.rows * 140) << c.code << " " << c.setcode;
}

TEST_F(OrderListsTest, ZeroValidByteIsRefusedWithNothingWritten) {
  AddOrder(RecA(), {.wtbh = "A1"});
  ListRequest q = ListQuery();
  q.bValid = 0;
  std::vector<char> buf(140, 'x');
  int len = 140;
  EXPECT_FALSE(Call("DorvaGN.FN3", &q, sizeof q, buf.data(), &len));
  EXPECT_EQ(buf[0], 'x');
}

TEST_F(OrderListsTest, AverageFillPriceRules) {
  // Fill entries but nothing filled: 0, not the answered price.
  AddOrder(RecA(), {.wtbh = "F0", .filled = 0, .answeredAverage = 9.9, .fills = {{9, 40, 0, 10.0, 0}}});
  // Entries with quantity: the weighted average; a cancellation entry (<= 0) does not count.
  AddOrder(RecA(), {.wtbh = "F2", .quantity = 1000, .filled = 400, .answeredAverage = 1.0,
                    .fills = {{9, 40, 0, 10.0, 100}, {9, 41, 0, 11.0, 300}, {9, 42, 0, 0, -600}}});
  auto rows = Rows<OrderRow>("DorvaGN.FN3", ListQuery(), 10);
  ASSERT_EQ(rows.size(), 2u);
  for (const OrderRow& r : rows) {
    const float expected = Text(r.wtbh, 31) == "F0" ? 0.0f : static_cast<float>((100 * 10.0 + 300 * 11.0) / 400);
    EXPECT_FLOAT_EQ(+r.cjjg, expected) << Text(r.wtbh, 31);
  }
}

TEST_F(OrderListsTest, FillRowsPerOrderState) {
  struct Case {
    const char* name;
    OrderSpec order;
    std::vector<int> quantities;  // of the rows, in order
  } cases[] = {
      {"two fills", {.wtbh = "C1", .filled = 300, .fills = {{9, 40, 0, 10.1, 100}, {9, 41, 0, 10.2, 200}}},
       {100, 200}},
      {"cancelled, partly filled, no entries",
       {.wtbh = "C2", .quantity = 1000, .filled = 300, .answeredAverage = 10.3, .finished = 1}, {300, -700}},
      {"open, partly filled", {.wtbh = "C3", .quantity = 1000, .filled = 500}, {500}},
      {"cancel submitted, nothing filled", {.wtbh = "C4", .quantity = 800, .cancelSubmitted = 1}, {-800}},
      {"finished and filled in full", {.wtbh = "C5", .quantity = 600, .filled = 600, .finished = 1}, {600, 0}},
      {"open, nothing filled", {.wtbh = "C6"}, {}},
      // A damaged count: its rest is worked out wide, never overflowing.
      {"finished, quantity -2147483648", {.wtbh = "C7", .quantity = INT_MIN, .finished = 1}, {0}},
      {"cancel submitted, 2147483647 with one filled",
       {.wtbh = "C8", .quantity = INT_MAX, .filled = 1, .answeredAverage = 10.0, .cancelSubmitted = 1},
       {1, -(INT_MAX - 1)}},
  };
  for (Case& c : cases) {
    ClientInfo* rec = RecA();
    {
      ScopedLock lock(*rec->pWtLock);
      for (WtRecord* o = rec->pWtList; o; o = o->pNext) o->bMarkA = 1;  // earlier cases out of FN4's way
    }
    AddOrder(rec, c.order);
    EXPECT_EQ(SizeQuery("DorvaGN.FN4", ListQuery()), static_cast<int>(c.quantities.size()) * 140) << c.name;
    auto rows = Rows<OrderRow>("DorvaGN.FN4", ListQuery(), 10);
    ASSERT_EQ(rows.size(), c.quantities.size()) << c.name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(+rows[i].cjsl, c.quantities[i]) << c.name << " row " << i;
      EXPECT_EQ(+rows[i].wtsl, c.order.quantity) << c.name;
    }
  }
}

TEST_F(OrderListsTest, FillRowOfAnEntryCarriesTheFillTimeAndPrice) {
  AddOrder(RecA(), {.wtbh = "T1", .price = 10.0, .filled = 100, .fills = {{10, 2, 3, 10.25, 100}}});
  auto rows = Rows<OrderRow>("DorvaGN.FN4", ListQuery(), 10);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(+rows[0].seconds, 10 * 3600 + 2 * 60 + 3);
  EXPECT_FLOAT_EQ(+rows[0].wtjg, 10.0f);
  EXPECT_FLOAT_EQ(+rows[0].cjjg, 10.25f);
  // A buffer for one of two fill rows: one row, 140.
  AddOrder(RecA(), {.wtbh = "T2", .filled = 100, .fills = {{10, 3, 0, 10.0, 100}}});
  int len = 0;
  Rows<OrderRow>("DorvaGN.FN4", ListQuery(), 1, nullptr, &len);
  EXPECT_EQ(len, 140);
}

TEST_F(OrderListsTest, CurrentAccountListsTakeOnlyTheActiveAccount) {
  AddOrder(RecA(), {.wtbh = "A1", .filled = 100});
  AddOrder(RecB(), {.wtbh = "B1", .filled = 100});
  AddOrder(RecB(), {.wtbh = "B2", .filled = 100});
  EXPECT_EQ(SizeQuery("DorvaGN.FN29", ListQuery()), 140);
  EXPECT_EQ(SizeQuery("DorvaGN.FN28", ListQuery()), 140);
  harness_->SetActive(b_);
  EXPECT_EQ(SizeQuery("DorvaGN.FN29", ListQuery()), 280);
  auto rows = Rows<OrderRow>("DorvaGN.FN28", ListQuery(), 10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Text(rows[0].zjzh, 31), kIdB);
}

TEST_F(OrderListsTest, NamedAccountLists) {
  AddOrder(RecA(), {.wtbh = "N1", .quantity = 1000, .filled = 300, .finished = 1});
  AddOrder(RecA(), {.wtbh = "N2", .quantity = 500, .filled = 100});
  AddOrder(RecA(), {.wtbh = "E1", .filled = 100, .etf = 1});
  AddOrder(RecB(), {.wtbh = "B1"});
  auto rows = Rows<OrderRowEx>("DorvaGN.FN37", ListQuery("", 0, RecA()), 10);
  ASSERT_EQ(rows.size(), 2u);  // no ETF orders, only A's
  for (const OrderRowEx& r : rows) {
    if (Text(r.row.wtbh, 31) == "N1") {
      EXPECT_EQ(+r.finished, 1);
      EXPECT_EQ(+r.cancelled, 700);
    } else {
      EXPECT_EQ(+r.finished, 0);
      EXPECT_EQ(+r.cancelled, 0);
    }
  }
  // FN38 takes all orders of the account, ETF ones too: N1 300 and -700, N2 100, E1 100.
  EXPECT_EQ(SizeQuery("DorvaGN.FN38", ListQuery("", 0, RecA())), 4 * 140);

  ListRequest unknown = ListQuery("", 0, RecA());
  std::snprintf(unknown.szToken, sizeof unknown.szToken, "%s", "nobody");
  int len = 1400;
  std::vector<char> buf(1400);
  EXPECT_TRUE(Call("DorvaGN.FN37", &unknown, sizeof unknown, buf.data(), &len));
  EXPECT_EQ(len, 0);
  RecA()->bReady = 0;  // FN37 wants a ready account
  ListRequest named = ListQuery("", 0, RecA());
  len = 1400;
  EXPECT_TRUE(Call("DorvaGN.FN37", &named, sizeof named, buf.data(), &len));
  EXPECT_EQ(len, 0);
  RecA()->bReady = 1;
}

TEST_F(OrderListsTest, FillsOfOneOrder) {
  OrderSpec s{.wtbh = "D1", .quantity = 1000, .filled = 500, .hour = 9, .minute = 30, .second = 0};
  for (int i = 0; i < 5; ++i) s.fills.push_back({10, i, 30, 10.0 + i, 100, "cj"});
  AddOrder(RecA(), s);
  OrderFillsRequest q{};
  q.qsid = RecA()->nKind;
  std::snprintf(q.zjzh, sizeof q.zjzh, "%s", kIdA);
  std::snprintf(q.wtbh, sizeof q.wtbh, "%s", "D1");
  int len = -1;
  EXPECT_TRUE(Call("DorvaGN.FN16", &q, sizeof q, nullptr, &len));
  EXPECT_EQ(len, 5);  // a count query answers the fill count

  std::vector<OrderFillRecord> out(5);
  std::memset(out.data(), 'k', sizeof(OrderFillRecord) * out.size());
  len = 2;  // records, not bytes
  EXPECT_TRUE(Call("DorvaGN.FN16", &q, sizeof q, out.data(), &len));
  EXPECT_EQ(len, 2);
  EXPECT_EQ(+out[0].untouched[0], 'k');  // bytes 0-11 are the caller's
  EXPECT_EQ(+out[0].hours, 0);           // 10:00:30 - 09:30:00
  EXPECT_EQ(+out[0].minutes, 30);
  EXPECT_EQ(+out[0].seconds, 30);
  EXPECT_EQ(+out[0].when[0], 2026);
  EXPECT_EQ(+out[0].when[3], 10);
  EXPECT_EQ(Text(out[0].cjbh, 30), "cj");
  EXPECT_DOUBLE_EQ(+out[0].cjjg, 10.0);
  EXPECT_EQ(+out[0].cjsl, 100);
  EXPECT_EQ(+out[1].cjsl, 100);
  EXPECT_EQ(+out[2].untouched[0], 'k');  // only two written
  EXPECT_EQ(+out[2].hours, 0x6b6b6b6b);

  std::snprintf(q.wtbh, sizeof q.wtbh, "%s", "missing");
  len = 5;
  EXPECT_TRUE(Call("DorvaGN.FN16", &q, sizeof q, out.data(), &len));
  EXPECT_EQ(len, 5);
  EXPECT_EQ(PinCountOf(RecA()), 0);
}

TEST_F(OrderListsTest, PinsAreTaggedAndReleased) {
  AddOrder(RecA(), {.wtbh = "A1"});
  Rows<OrderRow>("DorvaGN.FN3", ListQuery(), 10);
  Rows<OrderRow>("DorvaGN.FN4", ListQuery(), 10);
  const auto lines = LockLines();
  auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
  EXPECT_TRUE(has("exit lock TRUE...4"));
  EXPECT_TRUE(has("exit lock FALSE...4-1"));
  EXPECT_TRUE(has("exit lock TRUE...5"));
  EXPECT_TRUE(has("exit lock FALSE...5-1"));
  EXPECT_EQ(PinCountOf(RecA()), 0);
  EXPECT_EQ(PinCountOf(RecB()), 0);
}

class NoLoginListsTest : public service_test::ServiceFixture {};

TEST_F(NoLoginListsTest, NoAccountWritesNothing) {
  ListRequest q{};
  q.bValid = 1;
  std::vector<char> buf(140, 'x');
  int len = 140;
  EXPECT_FALSE(Call("DorvaGN.FN3", &q, sizeof q, buf.data(), &len));
  EXPECT_EQ(len, 0);
  EXPECT_EQ(buf[0], 'x');
}

}  // namespace
}  // namespace lists_test
