// The order service functions FN33, FN36 and FN39 as another add-in calls
// them (slot 25), on the simulated broker and the virtual clock: what
// reaches the broker, the answer record for each outcome, the bounded wait
// and the refusals that must come before anything is sent.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "accounts/order_cache.h"
#include "api/caller_requests.h"
#include "api/orders_records.h"
#include "core/config_readers.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/quotes.h"
#include "hostsim/request_hub.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/text/cp936.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tests/api/service_fixture.h"

namespace {

namespace f = host::field;

template <std::size_t N>
void Put(char (&field)[N], const std::string& utf8) {
  const std::string b = ToCp936(utf8);
  std::memset(field, 0, N);
  std::memcpy(field, b.data(), std::min(b.size(), N - 1));
}
template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return FromCp936(std::string(field, strnlen(field, N)));
}

struct PanelMessage {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
std::vector<PanelMessage>& PanelMessages() {
  static std::vector<PanelMessage> seen;
  return seen;
}
LRESULT PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= WM_USER) {
    PanelMessages().push_back({msg, wp, lp});
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}
const char* PanelClass() {
  static const bool once = [] {
    WNDCLASS wc = {};
    wc.lpfnWndProc = PanelProc;
    wc.lpszClassName = "OrdersTestPanel";
    RegisterClass(&wc);
    return true;
  }();
  (void)once;
  return "OrdersTestPanel";
}

class Orders : public service_test::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    Host().AddStock("600000", "浦发银行", 10.00, 1);
    Host().AddStock("000001", "平安银行", 12.00, 0);
    LogIn();
    ASSERT_NE(RecA(), nullptr);
    fyx::ui::PumpFor(200);
    Host().Requests().ClearLog();
    PanelMessages().clear();
  }
  void TearDown() override {
    Host().Requests().ReleaseDropped();
    Host().Requests().ClearPolicies();
    g_hVipPanelWnd = nullptr;
    if (panel_ && IsWindow(panel_)) DestroyWindow(panel_);
    PanelMessages().clear();
  }

  void StandPanel() {
    panel_ = CreateWindowEx(0, PanelClass(), "vip", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_hVipPanelWnd = panel_;
  }

  static AutoWtRequest Fn33(const char* code, int bs, double price, int qty, int priceMode = 0, int priceType = 0) {
    AutoWtRequest in{};
    Put(in.zqdm, code);
    Put(in.zqmc, "名称");
    in.bsflag = bs;
    in.priceMode = priceMode;
    in.price = price;
    in.priceType = priceType;
    in.quantity = qty;
    return in;
  }
  ZhWtRequest Fn36(const char* code, int bs, double price, int qty, int priceMode = 0, int priceType = 0) {
    ZhWtRequest in{};
    in.qsid = RecA()->nKind;
    Put(in.account, kIdA);
    Put(in.zqdm, code);
    Put(in.zqmc, "名称");
    in.bsflag = bs;
    in.priceMode = priceMode;
    in.price = price;
    in.priceType = priceType;
    in.quantity = qty;
    return in;
  }
  ZhWtRequest Fn39(const char* code, int bs, double price, int qty) {
    ZhWtRequest in = Fn36(code, bs, price, qty);
    in.qsid = 0;
    Put(in.account, RecA()->szRequestAccount);
    Put(in.userKey, RecA()->szUserKey);
    return in;
  }

  // The call with the answer record preset to a pattern, so that what the
  // body left alone shows.
  BOOL Run(const char* id, const void* in, int inLen, WtResult* out) {
    std::memset(out, 0x5A, sizeof *out);
    int len = sizeof *out;
    return Call(id, in, inLen, out, &len);
  }

  std::vector<hostsim::SentRequest> Orders202() {
    std::vector<hostsim::SentRequest> out;
    for (const auto& s : Host().Requests().Sent())
      if (s.function == host::fn::kOrder) out.push_back(s);
    return out;
  }
  static std::string FieldOf(const hostsim::SentRequest& s, int field) {
    auto it = s.fields.find(field);
    return it == s.fields.end() ? std::string("<none>") : it->second;
  }
  static bool Untouched(const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      if (static_cast<unsigned char>(p[i]) != 0x5A) return false;
    return true;
  }
  static std::vector<std::string> XdztLines() {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    std::ifstream in(TraceLogFileName("xdzt", today), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(FromCp936(line.size() > 13 ? line.substr(13) : line));
    }
    return lines;
  }

  HWND panel_ = nullptr;
};

// What the broker receives for each of the two ids and the two price modes;
// price mode 1 sends 1.0 with the record's type, any other mode the
// record's price with type 0 even when the record names a type; the price
// goes in the code's own decimals.
TEST_F(Orders, TheCallersOrderReachesTheBroker) {
  struct Case {
    const char* id;
    int priceMode;
    double price;
    int priceType;
    const char* sentPrice;
    const char* sentType;
    bool accepted;  // 1.0 is outside the day's limits at the broker
  } cases[] = {
      {"DorvaGN.FN33", 0, 10.12, 4, "10.12", "0", true},
      {"DorvaGN.FN36", 0, 10.12, 4, "10.12", "0", true},
      {"DorvaGN.FN33", 1, 10.12, 4, "1.00", "4", false},
      {"DorvaGN.FN36", 1, 10.12, 4, "1.00", "4", false},
  };
  const std::string gddm = Host().Broker().ShareholderCodeOf(kIdA, 1).value_or("?");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " mode " + std::to_string(c.priceMode));
    Host().Requests().ClearLog();
    WtResult out;
    BOOL ok = FALSE;
    if (std::strcmp(c.id, "DorvaGN.FN33") == 0) {
      const AutoWtRequest in = Fn33("600000", 0, c.price, 300, c.priceMode, c.priceType);
      ok = Run(c.id, &in, sizeof in, &out);
    } else {
      const ZhWtRequest in = Fn36("600000", 0, c.price, 300, c.priceMode, c.priceType);
      ok = Run(c.id, &in, sizeof in, &out);
    }
    EXPECT_TRUE(ok);
    const auto sent = Orders202();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].accountId, kIdA);
    EXPECT_EQ(FieldOf(sent[0], f::kCode), "600000");
    EXPECT_EQ(FieldOf(sent[0], f::kQuantity), "300");
    EXPECT_EQ(FieldOf(sent[0], f::kDirection), "0");
    EXPECT_EQ(FieldOf(sent[0], f::kPrice), c.sentPrice);
    EXPECT_EQ(FieldOf(sent[0], f::kPriceType), c.sentType);
    EXPECT_EQ(FieldOf(sent[0], f::kGddm), gddm);
    EXPECT_EQ(FieldOf(sent[0], f::kAccountClass), "1");
    if (c.accepted) {
      EXPECT_EQ(+out.result, kWtAccepted);
      const std::string wtbh = Text(out.wtbh);
      const auto order = Host().Broker().FindOrder(kIdA, wtbh);
      ASSERT_TRUE(order.has_value()) << wtbh;
      EXPECT_NEAR(+order->price, 10.12, 1e-9);
      EXPECT_EQ(+order->quantity, 300);
      EXPECT_TRUE(Untouched(out.reason, sizeof out.reason));
    } else {
      EXPECT_EQ(+out.result, kWtRefused);
      EXPECT_EQ(Text(out.reason), "委托价格超出涨跌停限制");
      EXPECT_TRUE(Untouched(out.wtbh, sizeof out.wtbh));
    }
  }
}

// FN36 works for the named account: its own client, the service mark, and
// the accepted order in that account's cache at once, told to the
// multi-account panel. Its record ends before the user key: a caller's
// 162 bytes are the whole request.
TEST_F(Orders, Fn36CachesTheOrderAndTellsThePanel) {
  StandPanel();
  ZhWtRequest in = Fn36("000001", 0, 12.05, 500);
  in.qsid = RecB()->nKind;
  Put(in.account, kIdB);
  std::vector<char> record(kZhWtRequestShared);
  std::memcpy(record.data(), &in, record.size());
  WtResult out;
  ASSERT_TRUE(Run("DorvaGN.FN36", record.data(), static_cast<int>(record.size()), &out));
  ASSERT_EQ(+out.result, kWtAccepted);
  const auto sent = Orders202();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].accountId, kIdB);
  EXPECT_EQ(FieldOf(sent[0], f::kPlacedBy), "2");
  EXPECT_EQ(FieldOf(sent[0], f::kGddm), Host().Broker().ShareholderCodeOf(kIdB, 0).value_or("?"));

  const std::string wtbh = Text(out.wtbh);
  WtRecord* r = IsWtCached(RecB(), wtbh.c_str());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(std::string(r->zqdm), "000001");
  EXPECT_EQ(+r->wtsl, 500);
  EXPECT_DOUBLE_EQ(+r->wtjg, 12.05);
  EXPECT_EQ(+r->zhlb, 0);
  EXPECT_EQ(IsWtCached(RecA(), wtbh.c_str()), nullptr);
  bool told = false;
  for (const PanelMessage& m : PanelMessages())
    told = told || (m.msg == WM_WT_CACHED && m.wp == reinterpret_cast<WPARAM>(r) &&
                    m.lp == reinterpret_cast<LPARAM>(RecB()));
  EXPECT_TRUE(told);
}

// A refusal by the host reaches the caller as result 0 with the host's
// text; the order-number field keeps the caller's bytes.
TEST_F(Orders, RefusalAnswersTheHostsText) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Failure("资金账户已冻结"));
  const AutoWtRequest a = Fn33("600000", 0, 10.0, 100);
  const ZhWtRequest b = Fn36("600000", 0, 10.0, 100);
  for (const auto& [id, in, len] : {std::tuple<const char*, const void*, int>{"DorvaGN.FN33", &a, sizeof a},
                                    {"DorvaGN.FN36", &b, sizeof b}}) {
    SCOPED_TRACE(id);
    WtResult out;
    EXPECT_TRUE(Run(id, in, len, &out));
    EXPECT_EQ(+out.result, kWtRefused);
    EXPECT_EQ(Text(out.reason), "资金账户已冻结");
    EXPECT_TRUE(Untouched(out.wtbh, sizeof out.wtbh));
  }
  EXPECT_EQ(Orders202().size(), 2u);
}

// An answer that never comes ends the wait after the request layer's bound
// and is "outcome unknown", not a refusal; nothing is cached.
TEST_F(Orders, DroppedAnswerIsOutcomeUnknownAfterTheBound) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Drop());
  const AutoWtRequest a = Fn33("600000", 0, 10.0, 100);
  const ZhWtRequest b = Fn36("600000", 0, 10.0, 100);
  for (const auto& [id, in, len] : {std::tuple<const char*, const void*, int>{"DorvaGN.FN33", &a, sizeof a},
                                    {"DorvaGN.FN36", &b, sizeof b}}) {
    SCOPED_TRACE(id);
    const int cached = RecA()->nWtCount;
    const DWORD start = GetTickCount();
    WtResult out;
    EXPECT_TRUE(Run(id, in, len, &out));
    const DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, kAnswerTimeoutMs);
    EXPECT_LT(waited, kAnswerTimeoutMs + 1000);
    EXPECT_EQ(+out.result, kWtUnknown);
    EXPECT_EQ(Text(out.reason), kTextWtUnknown);
    EXPECT_EQ(RecA()->nWtCount, cached);
  }
  EXPECT_EQ(Orders202().size(), 2u);
}

// The stop flag or the account's logout or lost connection during the wait
// ends it at once, again as "outcome unknown".
TEST_F(Orders, StopOrLogoutEndsTheWait) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Drop());
  struct Case {
    const char* what;
    void (*end)(ClientInfo*);
    void (*restore)(ClientInfo*);
  } cases[] = {
      {"logout", [](ClientInfo* r) { r->bLoggedIn = 0; }, [](ClientInfo* r) { r->bLoggedIn = 1; }},
      {"connection lost", [](ClientInfo* r) { r->bReady = 0; }, [](ClientInfo* r) { r->bReady = 1; }},
      // Last: the stop ends the module's workers too.
      {"stop", [](ClientInfo*) { g_bExit = 1; }, [](ClientInfo*) { g_bExit = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct Arg {
      const Case* c;
      ClientInfo* rec;
    } arg{&c, RecA()};
    Thread* t = BeginThread(
        [](void* p) -> UINT {
          auto* a = static_cast<Arg*>(p);
          Sleep(2000);
          a->c->end(a->rec);
          return 0;
        },
        &arg);
    ASSERT_NE(t, nullptr);
    const ZhWtRequest in = Fn36("600000", 0, 10.0, 100);
    const DWORD start = GetTickCount();
    WtResult out;
    std::memset(&out, 0x5A, sizeof out);
    int len = sizeof out;
    Call("DorvaGN.FN36", &in, sizeof in, &out, &len);
    const DWORD waited = GetTickCount() - start;
    ASSERT_TRUE(WaitForThread(t, 5000));
    delete t;
    // The late answer comes while the wait's end still holds (a stopped
    // module records no answer then).
    Host().Requests().ReleaseDropped();
    fyx::ui::PumpUntilIdle();
    c.restore(RecA());
    EXPECT_GE(waited, 2000u);
    EXPECT_LT(waited, 2100u);
    EXPECT_EQ(+out.result, kWtUnknown);
    EXPECT_EQ(Text(out.reason), kTextWtUnknown);
  }
}

// Refusals that come before anything is sent: no buffer, a buffer too small
// for the record, no shareholder code for the security's market, no such
// account.
TEST_F(Orders, RefusedBeforeSending) {
  const ZhWtRequest in = Fn36("600000", 0, 10.0, 100);
  int len = 0;
  EXPECT_FALSE(Call("DorvaGN.FN36", &in, sizeof in, nullptr, &len));
  EXPECT_EQ(len, static_cast<int>(sizeof(WtResult)));
  char small[40];
  len = sizeof small;
  EXPECT_FALSE(Call("DorvaGN.FN36", &in, sizeof in, small, &len));
  const AutoWtRequest a = Fn33("600000", 0, 10.0, 100);
  len = 0;
  EXPECT_FALSE(Call("DorvaGN.FN33", &a, sizeof a, nullptr, &len));
  EXPECT_TRUE(Orders202().empty());

  // An account with no code of the security's market: the default row is
  // of another market, so the order would go out with the wrong code.
  ClientInfo* rec = RecA();
  const bool shanghaiDefault = rec->Gddms[0].nzhlb == 1;
  const char* other = shanghaiDefault ? "000001" : "600000";
  const int slot = MarketSlotOfClass(shanghaiDefault ? 0 : 1);
  rec->GddmSetMarks[GddmDefaultMark(slot)] = 0;
  const AutoWtRequest a2 = Fn33(other, 0, 10.0, 100);
  ZhWtRequest b2 = Fn36(other, 0, 10.0, 100);
  ZhWtRequest c2 = Fn39(other, 0, 10.0, 100);
  for (const auto& [id, q, n] : {std::tuple<const char*, const void*, int>{"DorvaGN.FN33", &a2, sizeof a2},
                                 {"DorvaGN.FN36", &b2, sizeof b2},
                                 {"DorvaGN.FN39", &c2, sizeof c2}}) {
    SCOPED_TRACE(id);
    WtResult out;
    EXPECT_TRUE(Run(id, q, n, &out));
    EXPECT_EQ(+out.result, kWtRefused);
    EXPECT_EQ(Text(out.reason), kTextNoGddm);
  }
  rec->GddmSetMarks[GddmDefaultMark(slot)] = 1;
  EXPECT_TRUE(Orders202().empty());

  // No such account: a clear result 0, not an untouched record.
  b2 = Fn36("600000", 0, 10.0, 100);
  Put(b2.account, "99999");
  c2 = Fn39("600000", 0, 10.0, 100);
  Put(c2.userKey, "nobody");
  Put(c2.account, "99999");
  for (const auto& [id, q] : {std::pair<const char*, const ZhWtRequest*>{"DorvaGN.FN36", &b2},
                              {"DorvaGN.FN39", &c2}}) {
    SCOPED_TRACE(id);
    WtResult out;
    EXPECT_TRUE(Run(id, q, sizeof *q, &out));
    EXPECT_EQ(+out.result, kWtRefused);
    EXPECT_EQ(Text(out.reason), kTextNoConnection);
  }
  EXPECT_TRUE(Orders202().empty());
}

// Every order of a caller passes the one order check as it goes: a code
// the host does not know, or a price the code's decimals cannot carry,
// sends nothing and answers result 0 with the check's text, as a host
// refusal answers.
TEST_F(Orders, TheOrderCheckRefusesBeforeAnythingIsSent) {
  struct Case {
    const char* what;
    const char* code;
    double price;
    const char* reason;
  } cases[] = {
      {"a code the host does not know", "688999", 10.0, "证券代码 688999 无此证券，委托未发出!"},
      {"three decimals of a two-decimal stock", "600000", 10.123, "600000 的委托价格最多2位小数: 10.123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AutoWtRequest a = Fn33(c.code, 0, c.price, 100);
    const ZhWtRequest b = Fn36(c.code, 0, c.price, 100);
    const ZhWtRequest d = Fn39(c.code, 0, c.price, 100);
    for (const auto& [id, in, len] : {std::tuple<const char*, const void*, int>{"DorvaGN.FN33", &a, sizeof a},
                                      {"DorvaGN.FN36", &b, sizeof b},
                                      {"DorvaGN.FN39", &d, sizeof d}}) {
      SCOPED_TRACE(id);
      WtResult out;
      EXPECT_TRUE(Run(id, in, len, &out));
      EXPECT_EQ(+out.result, kWtRefused);
      EXPECT_EQ(Text(out.reason), c.reason);
      EXPECT_TRUE(Untouched(out.wtbh, sizeof out.wtbh));
    }
  }
  EXPECT_TRUE(Orders202().empty());
}

// FN39: the account of a user key and account id; the record, the pin it
// released, and the order-placing log, which shows the user key only
// masked.
TEST_F(Orders, Fn39PlacesOnTheAccountOfAUserKey) {
  const ZhWtRequest in = Fn39("600000", 0, 10.05, 200);
  const int pins = PinCountOf(RecA());
  WtResult out;
  ASSERT_TRUE(Run("DorvaGN.FN39", &in, sizeof in, &out));
  ASSERT_EQ(+out.result, kWtAccepted);
  EXPECT_TRUE(Untouched(out.reason, sizeof out.reason));
  const std::string wtbh = Text(out.wtbh);
  const auto order = Host().Broker().FindOrder(kIdA, wtbh);
  ASSERT_TRUE(order.has_value());
  EXPECT_EQ(+order->quantity, 200);
  EXPECT_NE(IsWtCached(RecA(), wtbh.c_str()), nullptr);
  EXPECT_EQ(PinCountOf(RecA()), pins);

  const std::string key = RecA()->szUserKey;
  bool answered = false, requestLine = false;
  for (const std::string& l : XdztLines()) {
    EXPECT_EQ(l.find(key), std::string::npos) << l;
    answered = answered || l == "应答结果: 1," + wtbh;
    requestLine = requestLine || l.rfind("请求参数: 600000 0 10.050 200", 0) == 0;
  }
  EXPECT_TRUE(answered);
  EXPECT_TRUE(requestLine);
}

// The shareholder code for a security's market: classes 4 and 5 take the
// slots of 0 and 1, markets without a slot and empty slots give -1 with
// the row unchanged, a row already of the market is left as it is, and
// edition 4 never uses the credit codes.
TEST_F(Orders, ShareholderCodeOfTheSecuritysMarket) {
  ClientInfo* rec = RecA();
  std::strcpy(rec->DefaultGddm[MarketSlotOfClass(0)], "SZ-ORD");
  std::strcpy(rec->DefaultGddm[MarketSlotOfClass(1)], "SH-ORD");
  std::strcpy(rec->CreditGddm[MarketSlotOfClass(1)], "SH-CRD");
  rec->GddmSetMarks[GddmDefaultMark(MarketSlotOfClass(0))] = 1;
  rec->GddmSetMarks[GddmDefaultMark(MarketSlotOfClass(1))] = 1;
  rec->GddmSetMarks[GddmCreditMark(MarketSlotOfClass(1))] = 1;
  rec->GddmSetMarks[GddmDefaultMark(MarketSlotOfClass(2))] = 0;
  struct Case {
    int market;      // the class the host gives the security
    int rowClass;    // the row's class before
    BOOL credit;
    int edition;
    SHORT result;
    const char* gddm;
    int zhlb;
  } cases[] = {
      {4, 9, FALSE, 0, 1, "SZ-ORD", 0},
      {5, 9, FALSE, 0, 1, "SH-ORD", 1},
      {1, 9, TRUE, 0, 1, "SH-CRD", 1},
      {1, 9, TRUE, 4, 1, "SH-ORD", 1},
      {1, 1, FALSE, 0, 0, "ROW", 1},
      {2, 9, FALSE, 0, -1, "ROW", 9},
      {7, 9, FALSE, 0, -1, "ROW", 9},
      {15, 9, FALSE, 0, -1, "ROW", 9},
  };
  const int edition = g_nEdition;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.market);
    hostsim::Quote q = *Host().Quotes().Get("600000");
    q.accountClass = c.market;
    Host().Quotes().Set(q);
    g_nEdition = c.edition;
    GddmRow row{};
    std::strcpy(row.gddm, "ROW");
    row.nzhlb = static_cast<SHORT>(c.rowClass);
    EXPECT_EQ(GetZhGddm(&Port(), rec, &row, "600000", c.credit), c.result);
    EXPECT_STREQ(row.gddm, c.gddm);
    EXPECT_EQ(+row.nzhlb, c.zhlb);
  }
  g_nEdition = edition;
}

}  // namespace
