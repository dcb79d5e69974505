// Holdings and funds service functions as another add-in calls them: rows
// of all accounts and of the current one, the enhanced rows, the raw
// holdings records, the funds record and the take-profit/stop-loss kind,
// with their size negotiation and the pins they leave (none).
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "module/list_records.h"
#include "tests/api/holdings_fixture.h"

namespace {

using holdings_test::HoldingsFixture;

template <class Row>
std::vector<Row> RowsOf(const std::vector<char>& buf, int len) {
  std::vector<Row> rows(static_cast<size_t>(len) / sizeof(Row));
  if (!rows.empty()) std::memcpy(rows.data(), buf.data(), rows.size() * sizeof(Row));
  return rows;
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

class HoldingsService : public HoldingsFixture {
 protected:
  void SetUp() override {
    HoldingsFixture::SetUp();
    LogIn();
    Host().Broker().SetHolding(kIdA, "600000", 1000, 9.0, 400);
    Host().Broker().SetHolding(kIdA, "600036", 300, 28.5);
    Host().Broker().SetHolding(kIdB, "000001", 500, 11.0);
    LoadFromBroker(RecA());
    LoadFromBroker(RecB());
  }

  void ExpectNoPinLeft() {
    EXPECT_EQ(PinCountOf(RecA()), 0);
    EXPECT_EQ(PinCountOf(RecB()), 0);
  }
};

// Every id writes the branch the same way: six digits fill the field with
// no terminator, five or fewer are terminated.
TEST_F(HoldingsService, SixDigitBranchesFillTheFieldInEveryRow) {
  HoldingsByTokenRequest byToken{};
  std::strcpy(byToken.token, RecA()->szUserKey.c_str());
  std::strcpy(byToken.zjzh, kIdA);
  struct Row {
    const char* id;
    const void* in;
    int inLen;
    size_t rowSize;
  } rows[] = {
      {"DorvaGN.FN5", nullptr, 0, sizeof(HoldingRow)},
      {"DorvaGN.FN27", nullptr, 0, sizeof(HoldingRow)},
      {"DorvaGN.FN269", nullptr, 0, sizeof(HoldingRowEx)},
      {"DorvaGN.FN271", &byToken, sizeof byToken, sizeof(HoldingRowEx)},
  };
  for (int branch : {123456, 1234}) {
    RecA()->nBranch = branch;
    const std::string want = branch == 123456 ? std::string("123456") : std::string("1234\0\0", 6);
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.id) + " " + std::to_string(branch));
      std::vector<char> buf(10 * r.rowSize, 'x');
      int len = static_cast<int>(buf.size());
      ASSERT_TRUE(Call(r.id, r.in, r.inLen, buf.data(), &len));
      ASSERT_GE(len, static_cast<int>(r.rowSize));
      // The branch is the first field of both row kinds; A's rows come first
      // or last, so look at every row of A.
      bool seen = false;
      for (int off = 0; off + static_cast<int>(r.rowSize) <= len; off += static_cast<int>(r.rowSize)) {
        const char* row = buf.data() + off;
        if (Text(row + 6, 31) != kIdA) continue;
        seen = true;
        EXPECT_EQ(std::string(row, 6), want);
      }
      EXPECT_TRUE(seen);
    }
  }
}

TEST_F(HoldingsService, AllAccountsRowsCarryTheHoldingsOfEachAccount) {
  std::vector<char> buf(20 * sizeof(HoldingRow), 'x');
  int len = static_cast<int>(buf.size());
  const size_t mark = LockLines().size();
  ASSERT_TRUE(Call("DorvaGN.FN5", nullptr, 0, buf.data(), &len));
  const auto rows = RowsOf<HoldingRow>(buf, len);
  ASSERT_EQ(len, 3 * 91);
  std::map<std::string, HoldingRow> byCode;
  for (const HoldingRow& r : rows) byCode[Text(r.zqdm, sizeof r.zqdm)] = r;
  ASSERT_EQ(byCode.size(), 3u);

  const HoldingRow& sh = byCode["600000"];
  EXPECT_EQ(Text(sh.zjzh, sizeof sh.zjzh), kIdA);
  EXPECT_EQ(Text(sh.branch, sizeof sh.branch), std::to_string(RecA()->nBranch));
  EXPECT_EQ(Text(sh.gddm, sizeof sh.gddm), GddmOf(RecA(), 1));
  EXPECT_EQ(+sh.market, 1);
  EXPECT_FLOAT_EQ(+sh.cost, 9.0f);
  EXPECT_EQ(+sh.qty, 1000);
  EXPECT_EQ(+sh.avail, 600);  // the 400 bought today are not sellable

  const HoldingRow& sz = byCode["000001"];
  EXPECT_EQ(Text(sz.zjzh, sizeof sz.zjzh), kIdB);
  EXPECT_EQ(Text(sz.gddm, sizeof sz.gddm), GddmOf(RecB(), 0));
  EXPECT_EQ(+sz.market, 0);
  EXPECT_EQ(+sz.qty, 500);
  EXPECT_EQ(+sz.avail, 500);

  // One pin per account, each let go with the body's tag.
  const auto lines = LockLinesSince(mark);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "exit lock TRUE...6"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "exit lock FALSE...6-1"), 2);
  ExpectNoPinLeft();
}

TEST_F(HoldingsService, ListSizeNegotiation) {
  struct Case {
    const char* name;
    const char* id;
    int capacity;
    bool withBuffer;
    BOOL result;
    int len;
  };
  const Case cases[] = {
      {"FN5 size query", "DorvaGN.FN5", 0, true, TRUE, 3 * 91},
      {"FN5 one row and a half", "DorvaGN.FN5", 91 + 50, true, TRUE, 91},
      {"FN5 all rows", "DorvaGN.FN5", 10 * 91, true, TRUE, 3 * 91},
      {"FN27 size query (current account A)", "DorvaGN.FN27", 0, true, TRUE, 2 * 91},
      {"FN27 all rows", "DorvaGN.FN27", 10 * 91, true, TRUE, 2 * 91},
      {"FN269 has no size query", "DorvaGN.FN269", 0, true, TRUE, 0},
      {"FN269 two rows in 400 bytes", "DorvaGN.FN269", 400, true, TRUE, 390},
      {"FN269 all rows", "DorvaGN.FN269", 10 * 195, true, TRUE, 3 * 195},
      {"FN5 refuses a null buffer", "DorvaGN.FN5", 0, false, FALSE, 777},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char> buf(static_cast<size_t>(c.capacity) + 1, 'x');
    int len = c.withBuffer ? c.capacity : 777;
    EXPECT_EQ(Call(c.id, nullptr, 0, c.withBuffer ? buf.data() : nullptr, &len), c.result);
    EXPECT_EQ(len, c.len);
    // Nothing beyond the bytes answered is touched.
    if (c.withBuffer) {
      for (size_t i = static_cast<size_t>(c.len); i < buf.size(); ++i) ASSERT_EQ(buf[i], 'x') << "byte " << i;
    }
  }
  ExpectNoPinLeft();
}

TEST_F(HoldingsService, CurrentAccountRowsFollowTheActiveAccount) {
  harness_->SetActive(b_);
  std::vector<char> buf(10 * sizeof(HoldingRow));
  int len = static_cast<int>(buf.size());
  ASSERT_TRUE(Call("DorvaGN.FN27", nullptr, 0, buf.data(), &len));
  const auto rows = RowsOf<HoldingRow>(buf, len);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Text(rows[0].zjzh, sizeof rows[0].zjzh), kIdB);
  EXPECT_EQ(Text(rows[0].zqdm, sizeof rows[0].zqdm), "000001");
}

TEST_F(HoldingsService, EnhancedRowsOfThePlainKindLeaveTheExtendedBytes) {
  std::vector<char> buf(10 * sizeof(HoldingRowEx), 'x');
  int len = static_cast<int>(buf.size());
  ASSERT_TRUE(Call("DorvaGN.FN269", nullptr, 0, buf.data(), &len));
  const auto rows = RowsOf<HoldingRowEx>(buf, len);
  ASSERT_EQ(rows.size(), 3u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const HoldingRowEx& r = rows[i];
    if (Text(r.zqdm, sizeof r.zqdm) == "600000") {
      EXPECT_FLOAT_EQ(+r.cost, 9.0f);
      EXPECT_EQ(+r.qty, 1000);
      EXPECT_EQ(+r.avail, 600);
    }
    // Bytes 91 to 194 belong to the 212-byte kind only.
    const char* raw = buf.data() + i * sizeof(HoldingRowEx);
    for (size_t b = 91; b < sizeof(HoldingRowEx); ++b) ASSERT_EQ(raw[b], 'x') << "row " << i << " byte " << b;
  }
}

TEST_F(HoldingsService, RawHoldingsRecordsCountRecords) {
  AccountByKindRequest in{};
  in.qsid = RecA()->nKind;
  std::strcpy(in.zjzh, kIdA);
  struct Case {
    int capacity;  // records
    BOOL result;
    int len;
    const char* lastLock;
  };
  const Case cases[] = {{1, FALSE, 2, "exit lock FALSE...12-1"}, {2, TRUE, 2, "exit lock FALSE...12-2"},
                        {5, TRUE, 2, "exit lock FALSE...12-2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    std::vector<HoldingRecord> out(static_cast<size_t>(c.capacity) + 1);
    std::memset(out.data(), 'x', out.size() * sizeof(HoldingRecord));
    int len = c.capacity;
    const size_t mark = LockLines().size();
    EXPECT_EQ(Call("DorvaGN.FN11", &in, sizeof in, out.data(), &len), c.result);
    EXPECT_EQ(len, c.len);
    EXPECT_EQ(LockLinesSince(mark).back(), c.lastLock);
    if (!c.result) {
      EXPECT_EQ(+out[0].zqdm[0], 'x');  // nothing copied
      continue;
    }
    std::map<std::string, HoldingRecord> byCode;
    for (int i = 0; i < len; ++i) byCode[Text(out[static_cast<size_t>(i)].zqdm, 7)] = out[static_cast<size_t>(i)];
    const HoldingRecord& r = byCode["600000"];
    EXPECT_EQ(Text(r.gddm, sizeof r.gddm), GddmOf(RecA(), 1));
    EXPECT_EQ(+r.gfsl, 1000);
    EXPECT_EQ(+r.kmsl, 600);
    EXPECT_FLOAT_EQ(+r.cbj, 9.0f);
    EXPECT_EQ(+r.setcode, 1);
    EXPECT_EQ(Text(r.zqmc, sizeof r.zqmc), ToCp936("浦发银行"));  // the caller's code page
    EXPECT_EQ(+out[static_cast<size_t>(len)].zqdm[0], 'x');  // nothing beyond the records
  }
  ExpectNoPinLeft();
}

TEST_F(HoldingsService, AccountLookupsThatFindNothingWriteNothing) {
  AccountByKindRequest byKind{};
  byKind.qsid = RecA()->nKind;
  std::strcpy(byKind.zjzh, "99999");
  AccountByTokenRequest byToken{};
  std::strcpy(byToken.zjzh, "99999");
  std::strcpy(byToken.token, "no such user");  // a user key alone finds its single account
  struct Case {
    const char* id;
    const void* in;
    int len;
    int lenAfter;
  };
  const Case cases[] = {
      {"DorvaGN.FN11", &byKind, 5, 5},
      {"DorvaGN.FN41", &byToken, 5000, 5000},
      {"DorvaGN.FN12", &byKind, 248, 248},
      {"DorvaGN.FN42", &byToken, 248, 248},
      {"DorvaGN.FN13", &byKind, 77, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<char> buf(5000 * 2, 'x');
    int len = c.len;
    EXPECT_TRUE(Call(c.id, c.in, 200, buf.data(), &len));
    EXPECT_EQ(len, c.lenAfter);
    EXPECT_EQ(std::count(buf.begin(), buf.end(), 'x'), static_cast<long>(buf.size()));
  }
}

TEST_F(HoldingsService, FundsRecordSizeQueryAndCopy) {
  AccountByKindRequest in{};
  in.qsid = RecA()->nKind;
  std::strcpy(in.zjzh, "no such account");  // a size query does not look it up
  for (int capacity : {0, -3, 247}) {
    SCOPED_TRACE(capacity);
    std::vector<char> buf(300, 'x');
    int len = capacity;
    EXPECT_TRUE(Call("DorvaGN.FN12", &in, sizeof in, buf.data(), &len));
    EXPECT_EQ(len, 248);
    EXPECT_EQ(std::count(buf.begin(), buf.end(), 'x'), 300);
  }

  std::strcpy(in.zjzh, kIdA);
  FundsRecord funds{};
  int len = sizeof funds;
  ASSERT_TRUE(Call("DorvaGN.FN12", &in, sizeof in, &funds, &len));
  EXPECT_EQ(len, 248);
  EXPECT_DOUBLE_EQ(+funds.balance[0], 100000.0);
  EXPECT_EQ(funds.currencyMask & 1, 1);

  // FN42 finds the same account by its user key and id.
  AccountByTokenRequest byToken{};
  std::strcpy(byToken.zjzh, kIdA);
  std::strcpy(byToken.token, RecA()->szUserKey.c_str());
  FundsRecord again{};
  len = sizeof again;
  ASSERT_TRUE(Call("DorvaGN.FN42", &byToken, sizeof byToken, &again, &len));
  EXPECT_EQ(len, 248);
  EXPECT_EQ(std::memcmp(&again, &funds, sizeof funds), 0);
  ExpectNoPinLeft();
}

TEST_F(HoldingsService, ZyzsKindOfAHolding) {
  ClientInfo* rec = RecA();
  auto addRule = [&](const char* code, BOOL profit, BOOL loss) {
    auto* z = new ZyzsInfo{};
    std::strcpy(z->zqdm, code);
    z->bzy = profit;
    z->bzs = loss;
    ScopedLock lock(*rec->pZyzsLock);
    rec->ZyzsList.push_back(z);
    rec->ZyzsIndex[code] = z;
  };
  addRule("600000", TRUE, FALSE);
  addRule("600036", TRUE, TRUE);
  addRule("000001", FALSE, TRUE);
  struct Case {
    const char* code;
    int kind;
  };
  for (const Case& c : {Case{"600000", 1}, Case{"000001", 2}, Case{"600036", 3}, Case{"601398", 0}}) {
    SCOPED_TRACE(c.code);
    AccountByKindRequest in{};
    in.qsid = rec->nKind;
    std::strcpy(in.zjzh, kIdA);
    std::strcpy(in.zqdm, c.code);
    int len = -1;
    EXPECT_TRUE(Call("DorvaGN.FN13", &in, sizeof in, nullptr, &len));
    EXPECT_EQ(len, c.kind);
  }
  ExpectNoPinLeft();
}

// The extended (212-byte) kind: host parameter 500 on account B.
class ExtendedHoldings : public HoldingsFixture {
 protected:
  ExtendedHoldings() { SetParamsB({{500, 1}}); }
  void SetUp() override {
    HoldingsFixture::SetUp();
    LogIn();
    ClientInfo* b = RecB();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->nParam500, 0);
    const std::string gddm = GddmOf(b, 1);
    LoadAnswer(b, {ExRow(b, "600000", gddm, 100, 20), ExRow(b, "600036", gddm, 300, 40),
                   ExRow(b, "601398", gddm, 500, 60)});
    ASSERT_EQ(+b->nGfExCount, 3);
    token_.reserved = 0;
    std::strcpy(token_.zjzh, kIdB);
    std::strcpy(token_.token, b->szUserKey.c_str());
  }

  AccountByTokenRequest token_{};
};

TEST_F(ExtendedHoldings, RowsCarryTheExtendedFields) {
  std::vector<char> buf(10 * sizeof(HoldingRow));
  int len = static_cast<int>(buf.size());
  harness_->SetActive(b_);
  ASSERT_TRUE(Call("DorvaGN.FN27", nullptr, 0, buf.data(), &len));
  auto rows = RowsOf<HoldingRow>(buf, len);
  ASSERT_EQ(rows.size(), 3u);
  std::map<std::string, HoldingRow> byCode;
  for (const HoldingRow& r : rows) byCode[Text(r.zqdm, sizeof r.zqdm)] = r;
  EXPECT_EQ(+byCode["600036"].qty, 40);     // field 723
  EXPECT_EQ(+byCode["600036"].avail, 300);  // field 721
  EXPECT_FLOAT_EQ(+byCode["600036"].cost, 9.5f);
}

TEST_F(ExtendedHoldings, EnhancedRowsByTokenWithSizeQuery) {
  HoldingsByTokenRequest in{};
  std::strcpy(in.token, RecB()->szUserKey.c_str());
  std::strcpy(in.zjzh, kIdB);
  int len = 0;
  ASSERT_TRUE(Call("DorvaGN.FN271", &in, sizeof in, nullptr, &len));
  EXPECT_EQ(len, 585);

  std::vector<char> buf(585);
  len = 585;
  ASSERT_TRUE(Call("DorvaGN.FN271", &in, sizeof in, buf.data(), &len));
  ASSERT_EQ(len, 585);
  std::map<std::string, HoldingRowEx> byCode;
  for (const HoldingRowEx& r : RowsOf<HoldingRowEx>(buf, len)) byCode[Text(r.zqdm, sizeof r.zqdm)] = r;
  const HoldingRowEx& r = byCode["600036"];
  EXPECT_EQ(Text(r.zjzh, sizeof r.zjzh), kIdB);
  EXPECT_FLOAT_EQ(+r.cost, 8.25f);  // field 528
  EXPECT_EQ(+r.qty, 340);           // 721 + 723
  EXPECT_EQ(+r.avail, 340);
  EXPECT_EQ(+r.f721, 300);
  EXPECT_FLOAT_EQ(+r.f527, 7.5f);
  EXPECT_DOUBLE_EQ(+r.f722, 1234.5);
  EXPECT_EQ(+r.f723, 40);
  EXPECT_FLOAT_EQ(+r.f724, 6.75f);
  EXPECT_DOUBLE_EQ(+r.f725, 4321.25);
  EXPECT_EQ(+r.f215, 15);
  EXPECT_EQ(+r.f631, 16);

  // An unknown account answers nothing, successfully.
  std::strcpy(in.token, "no such user");
  std::strcpy(in.zjzh, "99999");
  len = 585;
  EXPECT_TRUE(Call("DorvaGN.FN271", &in, sizeof in, buf.data(), &len));
  EXPECT_EQ(len, 0);
  EXPECT_EQ(PinCountOf(RecB()), 0);
}

TEST_F(ExtendedHoldings, RawExtendedRecordsCountBytes) {
  struct Case {
    int capacity;
    BOOL result;
    int len;
  };
  for (const Case& c : {Case{0, FALSE, 636}, Case{300, FALSE, 636}, Case{635, FALSE, 636}, Case{636, TRUE, 636}}) {
    SCOPED_TRACE(c.capacity);
    std::vector<char> buf(700, 'x');
    int len = c.capacity;
    EXPECT_EQ(Call("DorvaGN.FN41", &token_, sizeof token_, buf.data(), &len), c.result);
    EXPECT_EQ(len, c.len);
    if (!c.result) {
      EXPECT_EQ(std::count(buf.begin(), buf.end(), 'x'), 700);
      continue;
    }
    std::map<std::string, HoldingRecordEx> byCode;
    for (const HoldingRecordEx& r : RowsOf<HoldingRecordEx>(buf, len)) byCode[Text(r.base.zqdm, 7)] = r;
    EXPECT_EQ(+byCode["601398"].f721, 500);
    EXPECT_EQ(+byCode["601398"].f723, 60);
    EXPECT_FLOAT_EQ(+byCode["601398"].f528, 8.25f);
    EXPECT_DOUBLE_EQ(+byCode["601398"].f725, 4321.25);
    EXPECT_EQ(+byCode["601398"].base.gfsl, 560);
  }
  // A not-ready account answers nothing.
  RecB()->bReady = 0;
  std::vector<char> buf(700, 'x');
  int len = 700;
  EXPECT_TRUE(Call("DorvaGN.FN41", &token_, sizeof token_, buf.data(), &len));
  EXPECT_EQ(len, 700);
  EXPECT_EQ(std::count(buf.begin(), buf.end(), 'x'), 700);
  RecB()->bReady = 1;
  EXPECT_EQ(PinCountOf(RecB()), 0);
}

}  // namespace
