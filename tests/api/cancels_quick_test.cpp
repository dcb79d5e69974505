// DorvaGN.FN8, FN40 and FN51 as another add-in calls them through slot 25,
// on the simulated broker: one order or an account's open orders, the
// account filter of FN8's batch, FN51's error codes and its wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "api/cancels_records.h"
#include "host/helper_names.h"
#include "host/helper_records.h"
#include "hostsim/helper_base.h"
#include "tests/api/cancels_fixture.h"

namespace {

using cancels_test::CancelsFixture;
using hostsim::FunctionPolicy;

// "KrVipHelper" with account groups: slot 26 answers -1 and the count to a
// call without a buffer, and fills the members into a buffer.
struct Groups final : hostsim::SimHelperBase<> {
  // Keys are the group names as CP936 bytes, since the lookup compares the caller's raw bytes; a
  // UTF-8 key with Chinese text would not be found.
  std::map<std::string, std::vector<host::ZhGroupMember>> groups;
  // For a group of one member, the call without a buffer sets the count to 1 and answers -1, and
  // the call with a buffer copies that one record and answers 0.
  INT_PTR CallService26(INT_PTR group, INT_PTR members, INT_PTR count, INT_PTR, INT_PTR) override {
    auto it = groups.find(reinterpret_cast<const char*>(group));
    auto* n = reinterpret_cast<int*>(count);
    if (it == groups.end()) {
      *n = 0;
      // An unknown group answers 0 with a count of 0 even to the size query, so it looks like an
      // empty group and not like a request for a buffer.
      return 0;
    }
    if (members == 0) {
      *n = static_cast<int>(it->second.size());
      return -1;
    }
    // The incoming count is not read as a capacity: the buffer must have room for the whole group,
    // as the size query told it.
    std::memcpy(reinterpret_cast<void*>(members), it->second.data(), it->second.size() * sizeof(host::ZhGroupMember));
    *n = static_cast<int>(it->second.size());
    return 0;
  }
};

host::ZhGroupMember Member(const ClientInfo* rec) {
  host::ZhGroupMember m{};
  m.kind = static_cast<std::uint32_t>(rec->nKind);
  std::snprintf(m.accountId, sizeof m.accountId, "%s", rec->szAccountId.c_str());
  return m;
}

class QuickCancel : public CancelsFixture {
 protected:
  // The order must exist at the broker, because the optional is used unchecked. Pass numbers that
  // came from Enter, not records made with Cache.
  bool Open(hostsim::SimClient* c, const std::string& n) { return AtBroker(c, n)->Open(); }
  // Comparing sorted copies leaves the sending order open while duplicates still show.
  static std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(QuickCancel, OneOrderByKindAndIdOrByUserKeyIsSentWithoutWaiting) {
  for (const char* id : {"DorvaGN.FN8", "DorvaGN.FN40"}) {
    SCOPED_TRACE(id);
    // FN40 finds the account by user key and request account, FN8 by kind and account id, so the
    // request is filled differently for each.
    const bool byKey = std::strcmp(id, "DorvaGN.FN40") == 0;
    const std::string number = Enter(a_, 0, "600000", 9.60, 100);
    // Clearing the log here drops the previous round's cancel, which would otherwise be counted
    // again.
    Host().Requests().ClearLog();
    const auto r = Call158(id, QuickRequest(RecA(), number, kQuickCancelOne, byKey));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(+r.outLen, 158);
    // Result 1 with an empty text means the cancel was sent; it says nothing of the host's answer.
    // The broker's state is therefore looked at only after some pumping.
    EXPECT_EQ(+r.result, 1);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(CancelsSent(), std::vector<std::string>{number});
    fyx::ui::PumpFor(100);
    EXPECT_FALSE(Open(a_, number));
  }
}

TEST_F(QuickCancel, OneOrderAnswersItsStateOrThatTheCacheHasNoSuchOrder) {
  ClientInfo* a = RecA();
  // The numbers are quantity, filled, finished and noCancel. Q1 is complete because 500 of 500 are
  // filled, Q2 because it is marked finished; Q3 and Q4 differ only in the noCancel value, 1
  // against 2.
  Cache(a, "Q1", 500, 500, 0, 0);
  Cache(a, "Q2", 500, 0, 1, 0);
  Cache(a, "Q3", 500, 0, 0, 1);
  Cache(a, "Q4", 500, 0, 0, 2);
  struct Case {
    const char* wtbh;
    int result;
    const char* text;
    int code51;
  };
  // An order already cancelled or already submitted for cancelling answers 1 although no request
  // goes out; a filled, barred or uncached one answers 0. The code column applies to FN51 alone,
  // as the 158 byte answer is read without a code.
  const Case cases[] = {
      {"Q1", 0, "该委托已完全成交!", kCdAllFilled},  {"Q2", 1, "该委托已撤单!", kCdCancelled},
      {"Q3", 1, "该撤单已提交!", kCdSubmitted},      {"Q4", 0, "该委托不能撤单!", kCdNotCancellable},
      {"NONE", 0, "还没有对应的委托缓存", kCdNoOrder},
  };
  Host().Requests().ClearLog();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wtbh);
    for (const char* id : {"DorvaGN.FN8", "DorvaGN.FN40"}) {
      const auto r = Call158(id, QuickRequest(a, c.wtbh, kQuickCancelOne, std::strcmp(id, "DorvaGN.FN40") == 0));
      EXPECT_TRUE(r.ok) << id;
      EXPECT_EQ(+r.result, c.result) << id;
      EXPECT_EQ(r.text, c.text) << id;
    }
    // The waiting mode must give the same answer, as the order's state settles the matter before
    // there is anything to wait for.
    for (int mode : {kQuickCancelOne, kQuickCancelOneWait}) {
      const auto r = Call51(QuickRequest(a, c.wtbh, mode, true));
      EXPECT_TRUE(r.ok);
      EXPECT_EQ(+r.outLen, 102);
      EXPECT_EQ(+r.result, c.result) << mode;
      EXPECT_EQ(+r.code, c.code51) << mode;
      EXPECT_EQ(r.text, c.text) << mode;
    }
  }
  EXPECT_TRUE(CancelsSent().empty());
  EXPECT_TRUE(PinsReleased("9"));
}

TEST_F(QuickCancel, UnknownAccountsAnswerNoOrder) {
  ClientInfo* a = RecA();
  QuickCancelRequest q = QuickRequest(a, "1", kQuickCancelOne, false);
  // The account id is still A's and only the kind is off, so a lookup by id alone would wrongly
  // find the account.
  q.nQsid = a->nKind + 7;
  auto r8 = Call158("DorvaGN.FN8", q);
  EXPECT_TRUE(r8.ok);
  EXPECT_EQ(+r8.result, 0);
  EXPECT_EQ(r8.text, "没有对应的委托信息!");
  QuickCancelRequest k = QuickRequest(a, "1", kQuickCancelOneWait, true);
  // Kind and request account stay A's; the unknown user key by itself must be enough to find
  // nothing.
  cancels_test::Put(k.szUserKey, "nobody");
  auto r51 = Call51(k);
  EXPECT_TRUE(r51.ok);
  EXPECT_EQ(+r51.result, 0);
  EXPECT_EQ(+r51.code, kCdNoOrder);
  EXPECT_EQ(r51.text, "没有对应的委托信息!");
}

TEST_F(QuickCancel, Fn51WaitsForTheHostWhenAskedAndNamesEachOutcome) {
  // With hasPolicy false the policy member is ignored and the hub answers in its default way.
  struct Case {
    const char* what;
    int mode;
    bool hasPolicy;
    FunctionPolicy policy;
    int result;
    int code;
    const char* text;
    bool cancelled;
  };
  const Case cases[] = {
      {"no wait", kQuickCancelOne, false, {}, 1, kCdOk, "", true},
      {"accepted", kQuickCancelOneWait, false, {}, 1, kCdOk, "撤单已报!", true},
      {"refused", kQuickCancelOneWait, true, FunctionPolicy::Failure("柜台拒绝撤单"), 0, kCdRequestFailed,
       "柜台拒绝撤单", false},
      {"never answered", kQuickCancelOneWait, true, FunctionPolicy::Drop(), 0, kCdOutcomeUnknown,
       "撤单已发出, 未收到应答, 结果未知", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round enters its own order, since one that an earlier round cancelled could not be
    // cancelled again.
    const std::string number = Enter(b_, 0, "600000", 9.70, 100);
    Host().Requests().ClearPolicies();
    if (c.hasPolicy) Host().Requests().SetPolicy(host::fn::kCancel, c.policy);
    Host().Requests().ClearLog();
    const auto r = Call51(QuickRequest(RecB(), number, c.mode, true));
    EXPECT_TRUE(r.ok);
    // A refusal and a lost answer both give result 0. The code and the text tell them apart, so a
    // caller must not read 0 as proof that the order is still open.
    EXPECT_EQ(+r.result, c.result);
    EXPECT_EQ(+r.code, c.code);
    EXPECT_EQ(r.text, c.text);
    // One request goes out in every round, the unanswered one included: a timeout does not lead to
    // a second try.
    EXPECT_EQ(CancelsSent(), std::vector<std::string>{number});
    Host().Requests().ReleaseDropped();
    Host().Requests().ClearPolicies();
    fyx::ui::PumpFor(100);
    // A false value makes no claim about the order at the broker, so nothing is checked for the
    // refused and the dropped cancel.
    if (c.cancelled) {
      EXPECT_FALSE(Open(b_, number));
    }
    EXPECT_TRUE(PinsReleased("9"));
  }
}

TEST_F(QuickCancel, TheCancelLogNamesTheAccountButNotItsUserKey) {
  const std::string number = Enter(b_, 0, "600000", 9.70, 100);
  // An empty key would be found at position 0 of any text, and a very short one could turn up by
  // chance inside other numbers, so the search below needs a key of some length.
  ASSERT_GT(RecB()->szUserKey.size(), 4u);
  const auto r = Call51(QuickRequest(RecB(), number, kQuickCancelOne, true));
  EXPECT_EQ(+r.result, 1);
  SYSTEMTIME today{};
  GetLocalTime(&today);
  std::ifstream in(TraceLogFileName("cd", today), std::ios::binary);
  // The log is stored in code page 936 and has to be converted before it can be compared with the
  // UTF-8 literals.
  const std::string log = FromCp936(std::string(std::istreambuf_iterator<char>(in), {}));
  EXPECT_NE(log.find("开始撤单"), std::string::npos);
  EXPECT_NE(log.find("结束撤单"), std::string::npos);
  // Finding the account's entry shows that the line was written at all; without it the missing
  // user key would prove nothing.
  EXPECT_NE(log.find(RecB()->szAccountId + "--"), std::string::npos);
  EXPECT_EQ(log.find(RecB()->szUserKey), std::string::npos);
}

TEST_F(QuickCancel, BatchModesCancelTheirSideOnly) {
  // The limits stay away from the stocks' prices, for example a buy at 9.00 against 10.00 and a
  // sell at 13.00 against 12.00, because the test needs all four orders open when the batch
  // starts.
  const std::string buy1 = Enter(a_, 0, "600000", 9.00, 100);
  const std::string buy2 = Enter(a_, 0, "000001", 11.00, 100);
  const std::string sell = Enter(a_, 1, "000001", 13.00, 100);
  const std::string other = Enter(b_, 0, "600000", 9.00, 100);
  Host().Requests().ClearLog();
  const auto r = Call51(QuickRequest(RecA(), "", kQuickCancelBuys, true));
  EXPECT_TRUE(r.ok);
  // Each buy's cancel goes once: the passes do not send it again.
  EXPECT_EQ(Sorted(CancelsSent()), Sorted({buy1, buy2}));
  fyx::ui::PumpFor(100);
  EXPECT_FALSE(Open(a_, buy1));
  EXPECT_FALSE(Open(a_, buy2));
  EXPECT_TRUE(Open(a_, sell));
  EXPECT_TRUE(Open(b_, other));
  // Sent without waiting: the cache still shows them open, so the batch
  // says it left open orders.
  EXPECT_EQ(+r.result, 0);
  EXPECT_EQ(+r.code, kCdBatchLeftOpen);
  EXPECT_EQ(r.text, "批量撤单没有全部撤掉");

  // FN40 sells of A.
  Host().Requests().ClearLog();
  const auto r40 = Call158("DorvaGN.FN40", QuickRequest(RecA(), "", kQuickCancelSells, true));
  EXPECT_TRUE(r40.ok);
  // The sell is the one order of A that the buy batch left alone, so exactly this number is
  // expected.
  EXPECT_EQ(CancelsSent(), std::vector<std::string>{sell});
  EXPECT_EQ(+r40.result, 1) << "a batch that sent cancels does not answer 'no such order'";
  EXPECT_TRUE(PinsReleased("9"));
}

// A cancel whose answer never comes leaves the cache as it was; a batch
// still sends it once, not once a pass, and an order the cache holds
// without its number yet (a window's order whose answer is not in) gets no
// cancel at all: neither in a batch nor alone, where the door's text is
// the answer.
TEST_F(QuickCancel, ABatchWhoseAnswersAreLostSendsEachCancelOnce) {
  const std::string n1 = Enter(b_, 0, "600000", 9.70, 100);
  const std::string n2 = Enter(b_, 1, "000001", 13.00, 100);
  // "0" and a blank are the two forms of a number not yet known. One record has bsflag 0 and the
  // other 1, and the batch for all orders must skip both.
  Cache(RecB(), "0", 100, 0, 0, 0);
  Cache(RecB(), " ", 100, 0, 0, 0, 1);
  Host().Requests().SetPolicy(host::fn::kCancel, FunctionPolicy::Drop());
  struct Batch {
    const char* id;
    bool byKey;
  } batches[] = {{"DorvaGN.FN51", true}, {"DorvaGN.FN40", true}, {"DorvaGN.FN8", false}};
  for (const Batch& b : batches) {
    SCOPED_TRACE(b.id);
    // The expected pair is the same for each batch: with the answers lost both orders stay open in
    // the cache, and a later call may send their cancels again. Once per order holds within one
    // call, not across calls.
    Host().Requests().ClearLog();
    const QuickCancelRequest q = QuickRequest(RecB(), "", kQuickCancelAll, b.byKey);
    if (std::string(b.id) == "DorvaGN.FN51") {
      const auto r = Call51(q);
      EXPECT_TRUE(r.ok);
      EXPECT_EQ(+r.code, kCdBatchLeftOpen);
    } else {
      EXPECT_TRUE(Call158(b.id, q).ok);
    }
    EXPECT_EQ(Sorted(CancelsSent()), Sorted({n1, n2})) << "one cancel each, none without a number";
  }

  Host().Requests().ClearLog();
  const auto one = Call51(QuickRequest(RecB(), "0", kQuickCancelOneWait, true));
  EXPECT_EQ(+one.result, 0);
  // No request was made, yet the code is the one a host refusal gives; the text is what names the
  // real reason.
  EXPECT_EQ(+one.code, kCdRequestFailed);
  EXPECT_EQ(one.text, "该委托还没有委托编号，不能撤单，请等待委托应答后再撤单!");
  const auto fn8 = Call158("DorvaGN.FN8", QuickRequest(RecB(), "0", kQuickCancelOne, false));
  EXPECT_EQ(+fn8.result, 0);
  EXPECT_EQ(fn8.text, "该委托还没有委托编号，不能撤单，请等待委托应答后再撤单!");
  EXPECT_TRUE(CancelsSent().empty());
  Host().Requests().ReleaseDropped();
  Host().Requests().ClearPolicies();
  fyx::ui::PumpFor(100);
  EXPECT_TRUE(PinsReleased("9"));
}

TEST_F(QuickCancel, Fn8BatchWalksTheAccountsTheFilterLetsThrough) {
  const std::string na = Enter(a_, 0, "600000", 9.00, 100);
  const std::string nb = Enter(b_, 1, "000001", 13.00, 100);
  Groups groups;
  // The group holds B while the request below names A, so a cancel of nb shows that the filter
  // picks the accounts and not the request's own account fields.
  groups.groups[ToCp936("甲组")] = {Member(RecB())};
  Port().RegisterHelper(host::kHelperVip, &groups);
  struct Case {
    const char* filter;
    std::vector<std::string> cancelled;
    int result;
    const char* text;
  };
  // The last round expects nb again although the first one sent its cancel: that went out without
  // waiting, and the cache still has the order as open. A group the helper does not know lets no
  // account through.
  const Case cases[] = {
      {"甲组", {nb}, 1, ""},
      {"乙组", {}, 0, "没有对应的委托信息!"},
      {"所有帐户", {na, nb}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    Host().Requests().ClearLog();
    QuickCancelRequest q = QuickRequest(RecA(), "", kQuickCancelAll, false);
    cancels_test::Put(q.szFilter, c.filter);
    const auto r = Call158("DorvaGN.FN8", q);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(+r.result, c.result);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(Sorted(CancelsSent()), Sorted(c.cancelled)) << "each order's cancel once";
  }
  // The fixture's helper is put back before the local groups object goes out of scope, so the port
  // keeps no pointer to it.
  Port().RegisterHelper(host::kHelperVip, &vip_);
}

TEST_F(QuickCancel, Fn8BatchNeedsALogin) {
  harness_->Logout(a_);
  harness_->Logout(b_);
  // The request names neither an account nor a filter, so the missing login is what decides. The
  // length comes back as 0, unlike a buffer that is too small, which gets the needed size.
  QuickCancelRequest q{};
  q.nMode = kQuickCancelAll;
  CancelWtResult r;
  std::memset(&r, 0x5A, sizeof r);
  int len = sizeof r;
  EXPECT_FALSE(Call("DorvaGN.FN8", &q, sizeof q, &r, &len));
  EXPECT_EQ(len, 0);
}

}  // namespace
