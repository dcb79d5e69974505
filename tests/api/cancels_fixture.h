// The service fixture with orders to cancel: real orders entered at the
// simulated broker as the user enters them in the host (so the module's
// order cache learns them from the answers), or orders put straight into a
// cache in the states the state check is about.
#pragma once

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/order_cache.h"
#include "api/cancels_records.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/broker.h"
#include "module/order_record.h"
#include "platform/text/cp936.h"
#include "platform/ui/driver.h"
#include "tests/api/service_fixture.h"

namespace cancels_test {

inline std::string Field(const char* f, std::size_t n) { return FromCp936(std::string(f, strnlen(f, n))); }
template <std::size_t N>
std::string Field(const char (&f)[N]) {
  return Field(f, N);
}
template <std::size_t N>
void Put(char (&f)[N], const std::string& utf8) {
  const std::string b = ToCp936(utf8);
  std::snprintf(f, N, "%s", b.c_str());
}

class CancelsFixture : public service_test::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    Host().AddStock("600000", "浦发银行", 10.00, 1);
    Host().AddStock("000001", "平安银行", 12.00, 0);
    // Shares to sell in both accounts.
    for (const char* id : {kIdA, kIdB}) Host().Broker().SetHolding(id, "000001", 10000, 11.0);
    LogIn();
    ASSERT_NE(RecA(), nullptr);
    ASSERT_NE(RecB(), nullptr);
    fyx::ui::PumpFor(200);
  }
  void TearDown() override { fyx::ui::SetModalHook(nullptr); }

  // Enters an order at the broker as the host's own order window does and
  // lets the module cache it; its order number.
  std::string Enter(hostsim::SimClient* c, int direction, const std::string& code, double price, int quantity) {
    auto q = Host().Quotes().Get(code);
    EXPECT_TRUE(q.has_value());
    const std::string gddm = Host().Broker().ShareholderCodeOf(c->AccountId(), q->accountClass).value_or("");
    IKrJob* job = c->CreateJob(0, 0);
    job->SetFunction(host::fn::kOrder);
    job->SetFieldText(host::field::kAccountId, c->AccountId().c_str(), 0);
    job->SetFieldInt(host::field::kDirection, direction);
    job->SetFieldInt(host::field::kAccountClass, q->accountClass);
    job->SetFieldText(host::field::kGddm, gddm.c_str(), 0);
    job->SetFieldText(host::field::kCode, code.c_str(), 0);
    job->SetFieldText(host::field::kName, q->name.c_str(), 0);
    job->SetFieldDouble(host::field::kPrice, static_cast<float>(price), q->decimals);
    job->SetFieldText(host::field::kQuantity, std::to_string(quantity).c_str(), 0);
    job->SetFieldInt(host::field::kPriceType, 0);
    job->Send(nullptr, 0, 0, job->GetSerial());
    while (job->Wait(0, 0) != 0) fyx::ui::PumpFor(10);
    std::string number;
    EXPECT_EQ(job->GetReturnCode(), 0) << (job->GetErrorText() ? job->GetErrorText() : "");
    job->MoveFirst();
    if (job->MoveNext()) {
      char buf[200] = {};
      job->GetFieldValue(host::field::kOrderNumber, buf, sizeof buf, 0);
      number = buf;
    }
    job->Release();
    EXPECT_FALSE(number.empty());
    // The order-answer worker caches it.
    ClientInfo* rec = RecordOf(c);
    for (int i = 0; i < 200 && IsWtCached(rec, number.c_str()) == nullptr; ++i) fyx::ui::PumpFor(50);
    EXPECT_NE(IsWtCached(rec, number.c_str()), nullptr) << number;
    return number;
  }

  // Every pin a body took with its tag was released: the lock log holds as
  // many "exit lock FALSE...<tag>-n" as granted "exit lock TRUE...<tag>".
  // (The account's pin count itself also counts the workers' pins.)
  static ::testing::AssertionResult PinsReleased(const std::string& tag) {
    int taken = 0, refused = 0, released = 0;
    for (const std::string& l : LockLines()) {
      if (l == "exit lock TRUE..." + tag) ++taken;
      if (l == "exit lock FALSE..." + tag + "_logout") ++refused;
      const std::string out = "exit lock FALSE..." + tag + "-";
      if (l.compare(0, out.size(), out) == 0) ++released;
    }
    if (taken == 0) return ::testing::AssertionFailure() << "no pin with tag " << tag;
    if (taken - refused == released) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tag " << tag << ": " << taken << " taken, " << refused << " refused, "
                                         << released << " released";
  }

  std::optional<hostsim::SimOrder> AtBroker(hostsim::SimClient* c, const std::string& number) {
    return Host().Broker().FindOrder(c->AccountId(), number);
  }

  // An order put straight into rec's cache (not at the broker).
  static WtRecord* Cache(ClientInfo* rec, const char* wtbh, int quantity, int filled, int finished, int noCancel,
                         int bsflag = 0) {
    auto* r = new WtRecord();
    std::snprintf(r->wtbh, sizeof r->wtbh, "%s", wtbh);
    std::snprintf(r->zqdm, sizeof r->zqdm, "%s", "600000");
    std::snprintf(r->zqmc, sizeof r->zqmc, "%s", "浦发银行");
    r->zhlb = 1;
    r->wtjg = 10;
    r->wtsl = quantity;
    r->cjsl = filled;
    r->bFinished = static_cast<WORD>(finished);
    r->bNoCancel = static_cast<DWORD>(noCancel);
    r->bsflag = static_cast<WORD>(bsflag);
    {
      ScopedLock lock(*rec->pWtLock);
      LinkAfterHead(rec->pWtList, r);
      rec->WtMap[r->wtbh] = r;
      ++rec->nWtCount;
    }
    IndexCachedWt(rec, r->wtbh, r);
    return r;
  }

  // Cancel requests (200) sent since the hub's log was last cleared, as
  // their order numbers.
  std::vector<std::string> CancelsSent() {
    std::vector<std::string> numbers;
    for (const hostsim::SentRequest& s : Host().Requests().Sent()) {
      if (s.function != host::fn::kCancel) continue;
      auto it = s.fields.find(host::field::kOrderNumber);
      numbers.push_back(it != s.fields.end() ? it->second : "");
    }
    return numbers;
  }

  static CancelWtRequest WtRequest(const ClientInfo* rec, const std::string& wtbh) {
    CancelWtRequest q{};
    std::snprintf(q.szBranch, sizeof q.szBranch, "%d", rec->nBranch);
    Put(q.szZjzh, rec->szAccountId);
    Put(q.szWtbh, wtbh);
    return q;
  }

  // FN8 names the account by kind and account id, FN40 and FN51 by user key
  // and the id that requests carry.
  static QuickCancelRequest QuickRequest(const ClientInfo* rec, const std::string& wtbh, int mode, bool byKey) {
    QuickCancelRequest q{};
    q.nQsid = rec->nKind;
    Put(q.szZjzh, byKey ? rec->szRequestAccount : rec->szAccountId);
    Put(q.szWtbh, wtbh);
    q.nMode = mode;
    Put(q.szUserKey, rec->szUserKey);
    return q;
  }

  struct Answer158 {
    BOOL ok = FALSE;
    int outLen = 0;
    int result = -1;
    std::string text;
  };
  template <class Request>
  Answer158 Call158(const char* id, const Request& q) {
    CancelWtResult r;
    std::memset(&r, 0x5A, sizeof r);
    Answer158 a;
    a.outLen = sizeof r;
    a.ok = Call(id, &q, sizeof q, &r, &a.outLen);
    a.result = r.bResult;
    a.text = r.bResult == 0x5A ? "<untouched>" : Field(r.szText);
    EXPECT_EQ(static_cast<unsigned char>(r.reserved[0]), 0x5Au) << "bytes beyond the text are the caller's";
    return a;
  }

  struct Answer102 {
    BOOL ok = FALSE;
    int outLen = 0;
    int result = -1;
    int code = -1;
    std::string text;
  };
  Answer102 Call51(const QuickCancelRequest& q) {
    QuickCancelExResult r;
    std::memset(&r, 0x5A, sizeof r);
    Answer102 a;
    a.outLen = sizeof r;
    a.ok = Call("DorvaGN.FN51", &q, sizeof q, &r, &a.outLen);
    a.result = r.bResult;
    a.code = r.nCode;
    a.text = Field(r.szText);
    return a;
  }
};

}  // namespace cancels_test
