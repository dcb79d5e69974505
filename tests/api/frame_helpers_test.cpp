// What the bodies share: the pin with its lock-log lines, list size
// negotiation and the fixed text fields of the caller's records.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "api/service_accounts.h"
#include "api/service_call.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/text/cp936.h"
#include "tests/api/service_fixture.h"

namespace {

class FramePin : public service_test::ServiceFixture {
 protected:
  // The lock-log lines written since `from`, without PinAccount's count lines.
  static std::vector<std::string> FrameLinesSince(size_t from) {
    const auto lines = LockLines();
    std::vector<std::string> out;
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i].rfind("exit lock", 0) == 0) out.push_back(lines[i]);
    return out;
  }
};

TEST_F(FramePin, PinsAndUnpinsWithTheBodysTag) {
  LogIn();
  ClientInfo* rec = RecA();
  const int base = PinCountOf(rec);
  size_t from = LockLines().size();
  {
    BodyPin pin(rec, "4");
    EXPECT_TRUE(pin.Held());
    EXPECT_EQ(PinCountOf(rec), base + 1);
    pin.Release(2);
    EXPECT_FALSE(pin.Held());
    EXPECT_EQ(PinCountOf(rec), base);
    pin.Release(3);  // a second way out after the first unpins nothing
  }
  EXPECT_EQ(PinCountOf(rec), base);
  EXPECT_EQ(FrameLinesSince(from), (std::vector<std::string>{"exit lock TRUE...4", "exit lock FALSE...4-2"}));

  from = LockLines().size();
  { BodyPin pin(rec, "129"); }
  EXPECT_EQ(PinCountOf(rec), base);
  EXPECT_EQ(FrameLinesSince(from), (std::vector<std::string>{"exit lock TRUE...129", "exit lock FALSE...129-1"}));
}

TEST_F(FramePin, ARefusedPinIsLoggedAndNotReleased) {
  LogIn();
  ClientInfo* rec = RecA();
  const int base = PinCountOf(rec);
  const size_t from = LockLines().size();
  g_bExit = 1;
  {
    BodyPin pin(rec, "5");
    EXPECT_FALSE(pin.Held());
  }
  g_bExit = 0;
  {
    BodyPin none(nullptr, "6");
    EXPECT_FALSE(none.Held());
  }
  EXPECT_EQ(PinCountOf(rec), base);
  EXPECT_EQ(FrameLinesSince(from), (std::vector<std::string>{"exit lock TRUE...5", "exit lock FALSE...5_logout",
                                                             "exit lock TRUE...6", "exit lock FALSE...6_logout"}));
}

// List size negotiation with 4-byte records, 5 rows on offer.
TEST(FrameListWriter, Negotiation) {
  struct Row {
    const char* what;
    bool buffer;
    int capacity;
    int written;   // rows that got a record
    int outLen;
  } rows[] = {
      {"size query", false, 0, 0, 20},
      {"size query below 0", false, -8, 0, 20},
      {"buffer with capacity 0 counts", true, 0, 0, 20},
      {"no buffer but a capacity counts", false, 12, 0, 20},
      {"room for two", true, 8, 2, 8},
      {"a partial record is not written", true, 11, 2, 8},
      {"room for all", true, 20, 5, 20},
      {"room to spare", true, 40, 5, 20},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    unsigned char buf[48];
    std::memset(buf, 0xEE, sizeof buf);
    int outLen = r.capacity;
    ServiceCall call;
    call.out = r.buffer ? buf : nullptr;
    call.outLen = &outLen;
    ListWriter w(call, 4);
    int got = 0;
    for (int i = 0; i < 5; ++i) {
      if (auto* rec = static_cast<unsigned char*>(w.Next())) {
        EXPECT_EQ(rec[0], 0) << "handed out zeroed";
        rec[0] = static_cast<unsigned char>(i + 1);
        ++got;
      }
    }
    EXPECT_EQ(got, r.written);
    EXPECT_TRUE(w.Finish());
    EXPECT_EQ(outLen, r.outLen);
    for (int i = 0; i < r.written; ++i) EXPECT_EQ(buf[4 * i], i + 1);
    EXPECT_EQ(buf[4 * r.written], 0xEE) << "nothing past the rows written";
  }
}

// One rule for every log line that names a user key: only its last four
// characters show.
TEST(FrameText, UserKeysShowOnlyTheirLastFourCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"abc", "***"}, {"abcd", "****"}, {"abcde", "*bcde"}, {"u10001-secret", "*********cret"},
  };
  for (const auto& [key, shown] : cases) EXPECT_EQ(MaskUserKey(key), shown) << key;
}

TEST(FrameText, FieldsAreCutWholeAndReadBack) {
  struct Row {
    std::string text;
    size_t size;
    std::string stored;
  } rows[] = {
      {"600000", 7, "600000"},
      {"6000001", 7, "600000"},
      {"请先登录", 6, "请先"},       // 2 bytes each: the third would need byte 6
      {"a请先", 6, "a请先"},
      {"a请先", 5, "a请"},
      {"a请先", 3, "a"},             // never half a character
      {"", 4, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text + " in " + std::to_string(r.size));
    char field[16];
    std::memset(field, 'x', sizeof field);
    PutText(field, r.size, r.text);
    EXPECT_EQ(GetText(field, r.size), r.stored);
    EXPECT_EQ(field[r.size], 'x') << "the field's end is kept";
  }
  // A field filled to its end without a NUL is read to its end.
  char full[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(GetText(full), "abcd");
}

}  // namespace
