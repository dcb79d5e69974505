// ProviderIo as a caller sees it: argument rules, the login check and its
// answers, the accounts handed to the body, the flags, the traces and the
// failure handler. A test body stands in for the real ones where the frame
// alone is looked at.
#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "api/dorva_export.h"
#include "api/service_call.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/text/cp936.h"
#include "tests/api/service_fixture.h"

namespace {

// What the test body saw of its last call.
struct Seen {
  int runs = 0;
  int caseNo = -1;
  bool loginChecked = false;
  std::vector<ClientInfo*> accounts;
  BOOL result = TRUE;
};
Seen& Last() {
  static Seen seen;
  return seen;
}

BOOL RecordingBody(ServiceCall& call) {
  Seen& s = Last();
  ++s.runs;
  s.caseNo = call.caseNo;
  s.loginChecked = call.loginChecked;
  s.accounts.assign(call.accounts, call.accounts + call.accountCount);
  return s.result;
}

class FrameDispatch : public service_test::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    Last() = Seen{};
    SetServiceBodyHookForTests(&RecordingBody);
  }
  std::set<ClientInfo*> SeenAccounts() const { return {Last().accounts.begin(), Last().accounts.end()}; }
};

TEST_F(FrameDispatch, Fn50SetsItsFlagAndRefuses) {
  int outLen = 7;
  char out[8] = {};
  EXPECT_FALSE(Call("DorvaGN.FN50", out, 8, out, &outLen));
  EXPECT_EQ(AnswerSubscribeFlag, 1);
  EXPECT_EQ(outLen, 7);
  EXPECT_EQ(Last().runs, 0);
}

TEST_F(FrameDispatch, Fn273SetsItsFlagAndNeedsAnAccount) {
  int outLen = 5;
  EXPECT_FALSE(Call("DorvaGN.FN273", nullptr, 0, nullptr, &outLen));
  EXPECT_EQ(AsyncWtRequested, 1);
  EXPECT_EQ(outLen, 0);

  LogIn();
  outLen = 5;
  EXPECT_TRUE(Call("DorvaGN.FN273", nullptr, 0, nullptr, &outLen));
  EXPECT_EQ(outLen, 5);
  EXPECT_EQ(Last().runs, 0) << "FN273 has no body";
}

// Ids whose case runs no login check, so that only the argument rule
// decides; a refusal leaves *outLen as the caller set it.
TEST_F(FrameDispatch, ArgumentRules) {
  char in[200] = {};
  char out[200] = {};
  struct Row {
    const char* what;
    const char* id;
    bool withIn;
    bool withOut;
    int outLen;
    bool runs;
  } rows[] = {
      {"in-sized size query", "DorvaGN.FN9", true, false, 0, true},
      {"in-sized size query below 0", "DorvaGN.FN9", true, false, -1, true},
      {"in-sized no buffer with a capacity", "DorvaGN.FN9", true, false, 10, false},
      {"in-sized without in", "DorvaGN.FN9", false, true, 10, false},
      {"in-sized with both", "DorvaGN.FN9", true, true, 10, true},
      {"in-only without out", "DorvaGN.FN13", true, false, 10, true},
      {"in-only without in", "DorvaGN.FN13", false, true, 10, false},
      {"in-and-out without out", "DorvaGN.FN35", true, false, 0, false},
      {"in-and-out without in", "DorvaGN.FN35", false, true, 10, false},
      {"in-and-out with both", "DorvaGN.FN35", true, true, 10, true},
      {"out-only without in", "DorvaGN.FN0", false, true, 37, true},
      {"out-only without out", "DorvaGN.FN0", true, false, 0, false},
      {"FN28 needs a current account", "DorvaGN.FN28", true, true, 10, false},
      {"FN22 without in", "DorvaGN.FN22", false, true, 10, false},
      {"FN22 without out", "DorvaGN.FN22", true, false, 10, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Last().runs = 0;
    int outLen = r.outLen;
    const BOOL ok = Call(r.id, r.withIn ? in : nullptr, sizeof in, r.withOut ? out : nullptr, &outLen);
    EXPECT_EQ(Last().runs, r.runs ? 1 : 0);
    EXPECT_EQ(ok != FALSE, r.runs);
    if (!r.runs) {
      EXPECT_EQ(outLen, r.outLen);
    }
  }
}

// The caller's inLen, where stated (above 0), must cover what the id reads;
// FN32 counts its records by inLen itself. Ids without a login check, or
// with its condition false for a zeroed record, so only the size decides.
TEST_F(FrameDispatch, RequestRecordsShorterThanTheIdReadsAreRefused) {
  LogIn();  // FN32 passes the login check
  char in[400] = {};
  char out[400] = {};
  struct Row {
    const char* id;
    int inLen;
    bool runs;
  } rows[] = {
      {"DorvaGN.FN8", 4, false},    // its login rule reads byte 66
      {"DorvaGN.FN8", 219, false},
      {"DorvaGN.FN8", 220, true},
      {"DorvaGN.FN8", 0, true},     // not stated: read as the record is
      {"DorvaGN.FN9", 65, false},
      {"DorvaGN.FN9", 66, true},
      {"DorvaGN.FN9", -1, true},
      {"DorvaGN.FN9", 400, true},
      {"DorvaGN.FN12", 35, true},   // qsid and account id only
      {"DorvaGN.FN13", 35, false},  // FN13 reads the code too
      {"DorvaGN.FN22", 16, false},
      {"DorvaGN.FN36", 161, false},
      {"DorvaGN.FN36", 162, true},  // reads nothing of the user key
      {"DorvaGN.FN39", 261, false},
      {"DorvaGN.FN39", 262, true},
      {"DorvaGN.FN32", 5, true},    // its own count rule
      {"DorvaGN.FN254", 273, false},
      {"DorvaGN.FN262", 247, false},
      {"DorvaGN.FN262", 248, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.id) + " inLen " + std::to_string(r.inLen));
    Last().runs = 0;
    int outLen = 200;
    const BOOL ok = Call(r.id, in, r.inLen, out, &outLen);
    EXPECT_EQ(Last().runs, r.runs ? 1 : 0);
    if (!r.runs) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(outLen, 200);
    }
  }
}

// Ids whose fixed answer is written without reading *outLen: a stated
// capacity below the answer is refused before the body runs; 0 or below is
// not stated.
TEST_F(FrameDispatch, StatedCapacitiesBelowAFixedAnswerAreRefused) {
  LogIn();  // FN73, FN77, FN83 and FN265 pass the login check
  char in[400] = {};
  char out[400] = {};
  struct Row {
    const char* id;
    int capacity;
    bool runs;
  } rows[] = {
      {"DorvaGN.FN22", 1, false},  {"DorvaGN.FN22", 108, true},  {"DorvaGN.FN22", 0, true},
      {"DorvaGN.FN35", 1, false},  {"DorvaGN.FN35", 4, true},    {"DorvaGN.FN35", -1, true},
      {"DorvaGN.FN48", 3, false},  {"DorvaGN.FN71", 4, false},   {"DorvaGN.FN71", 8, true},
      {"DorvaGN.FN72", 1, false},  {"DorvaGN.FN73", 1, false},   {"DorvaGN.FN77", 1, false},
      {"DorvaGN.FN83", 1, false},  {"DorvaGN.FN253", 1, false},  {"DorvaGN.FN262", 1, false},
      {"DorvaGN.FN254", 100, false}, {"DorvaGN.FN254", 190, true}, {"DorvaGN.FN254", 0, true},
      {"DorvaGN.FN265", 10, false}, {"DorvaGN.FN265", 135, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.id) + " capacity " + std::to_string(r.capacity));
    Last().runs = 0;
    int outLen = r.capacity;
    const BOOL ok = Call(r.id, in, 0, out, &outLen);
    EXPECT_EQ(Last().runs, r.runs ? 1 : 0);
    if (!r.runs) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(outLen, r.capacity);
    }
  }
}

TEST_F(FrameDispatch, ANullResultSizeIsRefusedForEveryKindOfId) {
  char in[200] = {};
  char out[200] = {};
  for (const char* id : {"DorvaGN.FN9", "DorvaGN.FN0", "DorvaGN.FN22", "DorvaGN.FN2", "DorvaGN.FN273"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Call(id, in, sizeof in, out, nullptr));
  }
  EXPECT_EQ(Last().runs, 0);
}

TEST_F(FrameDispatch, WithoutAccountsTheLoginCheckAnswersEmpty) {
  char in[200] = {};
  char out[200];
  std::memset(out, 0xAB, sizeof out);
  int outLen = sizeof out;
  EXPECT_FALSE(Call("DorvaGN.FN3", in, sizeof in, out, &outLen));
  EXPECT_EQ(outLen, 0);
  EXPECT_EQ(static_cast<unsigned char>(out[0]), 0xAB) << "FN3 writes nothing";
  EXPECT_EQ(Last().runs, 0);

  for (const char* id : {"DorvaGN.FN2", "DorvaGN.FN34"}) {
    SCOPED_TRACE(id);
    std::memset(out, 0xAB, sizeof out);
    outLen = 158;
    EXPECT_FALSE(Call(id, in, sizeof in, out, &outLen));
    EXPECT_EQ(outLen, 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(GetField(out + 1, 100), "请先登录交易再撤单");
    EXPECT_EQ(static_cast<unsigned char>(out[101]), 0xAB) << "nothing past the text field";
  }
  // A stated capacity that cannot hold the text gets none of it.
  std::memset(out, 0xAB, sizeof out);
  outLen = 10;
  EXPECT_FALSE(Call("DorvaGN.FN34", in, sizeof in, out, &outLen));
  EXPECT_EQ(outLen, 0);
  EXPECT_EQ(static_cast<unsigned char>(out[0]), 0xAB);
  // A size query of FN2 has no record to put the text in.
  outLen = 0;
  EXPECT_FALSE(Call("DorvaGN.FN2", in, sizeof in, nullptr, &outLen));
  EXPECT_EQ(outLen, 0);
}

TEST_F(FrameDispatch, ConditionalLoginChecks) {
  LogIn();
  char in[400] = {};  // FN8's record is 220 bytes
  char out[200] = {};
  auto put = [&](int offset, std::int32_t v) { std::memcpy(in + offset, &v, sizeof v); };
  struct Row {
    const char* id;
    int offset;
    std::int32_t value;
    bool checked;
  } rows[] = {
      {"DorvaGN.FN8", 66, 0, false},  {"DorvaGN.FN8", 66, 1, true},   {"DorvaGN.FN8", 66, 3, true},
      {"DorvaGN.FN10", 0, 0, true},   {"DorvaGN.FN10", 0, 7, false},  {"DorvaGN.FN21", 0, 0, true},
      {"DorvaGN.FN21", 0, 1, false},  {"DorvaGN.FN9", 0, 0, false},   {"DorvaGN.FN29", 0, 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.id) + " " + std::to_string(r.value));
    std::memset(in, 0, sizeof in);
    put(r.offset, r.value);
    Last() = Seen{};
    int outLen = sizeof out;
    EXPECT_TRUE(Call(r.id, in, sizeof in, out, &outLen));
    EXPECT_EQ(Last().runs, 1);
    EXPECT_EQ(Last().loginChecked, r.checked);
    EXPECT_EQ(Last().accounts.size(), r.checked ? 2u : 0u);
  }
}

TEST_F(FrameDispatch, TheBodyGetsEveryUsableAccount) {
  LogIn();
  char in[200] = {};
  char out[200] = {};
  int outLen = sizeof out;
  ASSERT_TRUE(Call("DorvaGN.FN3", in, sizeof in, out, &outLen));
  EXPECT_EQ(Last().caseNo, 3);
  EXPECT_TRUE(Last().loginChecked);
  EXPECT_EQ(SeenAccounts(), (std::set<ClientInfo*>{RecA(), RecB()}));
}

TEST_F(FrameDispatch, Fn1TakesOnlyTheActiveClientsAccounts) {
  LogIn();
  char out[200] = {};
  int outLen = sizeof out;
  ASSERT_TRUE(Call("DorvaGN.FN1", nullptr, 0, out, &outLen));
  EXPECT_EQ(SeenAccounts(), std::set<ClientInfo*>{RecA()});

  Port().SetActive(nullptr);
  Last() = Seen{};
  outLen = sizeof out;
  EXPECT_FALSE(Call("DorvaGN.FN1", nullptr, 0, out, &outLen));
  EXPECT_EQ(outLen, 0);
  EXPECT_EQ(Last().runs, 0);
}

TEST_F(FrameDispatch, ABodysRefusalSkipsTheExitTrace) {
  LogIn();
  char in[200] = {};
  int outLen = 0;
  ASSERT_TRUE(Call("DorvaGN.FN9", in, sizeof in, nullptr, &outLen));
  Last().result = FALSE;
  EXPECT_FALSE(Call("DorvaGN.FN13", in, sizeof in, nullptr, &outLen));
  std::vector<std::string> lines = MainLines();
  auto at = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
  const auto fn9 = at("DorvaGN.FN9");
  const auto fn13 = at("DorvaGN.FN13");
  ASSERT_LT(fn13, static_cast<long>(lines.size()));
  EXPECT_EQ(std::count(lines.begin() + fn9, lines.end(), "ProviderIo ...exit"), 1) << "only FN9 ran to its end";
  EXPECT_LT(at("ProviderIo ...exit"), fn13);
}

TEST_F(FrameDispatch, Fn268AndFn48NoteThemselvesInTheAccountLog) {
  LogIn();
  char in[200] = {};
  char out[200] = {};
  int outLen = sizeof out;
  Call("DorvaGN.FN268", nullptr, 0, out, &outLen);
  Call("DorvaGN.FN48", in, sizeof in, out, &outLen);
  Call("DorvaGN.FN35", in, sizeof in, out, &outLen);
  const auto lines = ZhinfoLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ProviderIo...64...54"), 2);
}

// Credit accounts: B carries host parameter 281.
class FrameCreditAccount : public FrameDispatch {
 protected:
  FrameCreditAccount() { SetParamsB({{281, 1}}); }
  std::set<ClientInfo*> Collected() {
    char in[200] = {};
    char out[200] = {};
    int outLen = sizeof out;
    Last() = Seen{};
    EXPECT_TRUE(Call("DorvaGN.FN3", in, sizeof in, out, &outLen));
    return SeenAccounts();
  }
};

TEST_F(FrameCreditAccount, CollectedOnlyWithSpecialRefreshOrAllAccounts) {
  LogIn();
  ASSERT_NE(RecB()->nParam281, 0);
  EXPECT_EQ(Collected(), std::set<ClientInfo*>{RecA()});
  RecB()->bSpecRef = 1;
  EXPECT_EQ(Collected(), (std::set<ClientInfo*>{RecA(), RecB()}));
  RecB()->bSpecRef = 0;
  AllAccountsMode = 1;
  EXPECT_EQ(Collected(), (std::set<ClientInfo*>{RecA(), RecB()}));
  AllAccountsMode = 0;
}

// Failures inside a body: pins still held are let go with the failure's
// lock-log line, and the caller gets FALSE with an empty answer.
BOOL ThrowWhilePinned(ServiceCall& call) {
  BodyPin pin(call.accounts[0], "77");
  if (pin.Held()) throw std::runtime_error("body failed");
  return TRUE;
}
BodyPin*& PinLeftBehind() {
  static BodyPin* pin = nullptr;
  return pin;
}
BOOL ThrowWithAPinLeftOnTheHeap(ServiceCall& call) {
  // Not destroyed by the unwinding: only the handler can find it.
  PinLeftBehind() = new BodyPin(call.accounts[0], "78");
  throw std::bad_alloc();
}
BOOL ThrowInFn22(ServiceCall&) { throw std::logic_error("fn22"); }

TEST_F(FrameDispatch, AFailingBodyIsUnpinnedAndAnswersNothing) {
  LogIn();
  char in[200] = {};
  char out[200] = {};
  struct Row {
    const char* what;
    ServiceBody body;
    const char* id;
    const char* tag;
  } rows[] = {
      {"pin on the stack", &ThrowWhilePinned, "DorvaGN.FN3", "77"},
      {"pin that was never destroyed", &ThrowWithAPinLeftOnTheHeap, "DorvaGN.FN4", "78"},
      {"FN22 at the argument step", &ThrowInFn22, "DorvaGN.FN22", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SetServiceBodyHookForTests(r.body);
    const int pinsA = PinCountOf(RecA());
    const int pinsB = PinCountOf(RecB());
    const size_t before = LockLines().size();
    int outLen = sizeof out;
    EXPECT_FALSE(Call(r.id, in, sizeof in, out, &outLen));
    EXPECT_EQ(outLen, 0);
    EXPECT_EQ(PinCountOf(RecA()), pinsA);
    EXPECT_EQ(PinCountOf(RecB()), pinsB);
    delete std::exchange(PinLeftBehind(), nullptr);  // let go already: deleting it unpins nothing more
    EXPECT_EQ(PinCountOf(RecA()), pinsA);
    if (!r.tag) continue;
    const auto lines = LockLines();
    std::vector<std::string> mine(lines.begin() + static_cast<long>(before), lines.end());
    // Each line is followed by PinAccount's count line.
    std::vector<std::string> frame;
    for (const auto& l : mine)
      if (l.rfind("exit lock", 0) == 0) frame.push_back(l);
    EXPECT_EQ(frame, (std::vector<std::string>{std::string("exit lock TRUE...") + r.tag,
                                               "exit lock FALSE...DORVAEXPORT_EXCEP"}));
  }
  // The frame goes on serving after a failure.
  SetServiceBodyHookForTests(&RecordingBody);
  int outLen = sizeof out;
  EXPECT_TRUE(Call("DorvaGN.FN3", in, sizeof in, out, &outLen));
}

TEST_F(FrameDispatch, TheHostsKeptObjectServesRepeatedCalls) {
  LogIn();
  char in[200] = {};
  for (int i = 0; i < 3; ++i) {
    int outLen = 0;
    EXPECT_TRUE(CallViaPort("DorvaGN.FN9", in, sizeof in, nullptr, &outLen));
  }
  EXPECT_EQ(Last().runs, 3);
}

}  // namespace
