// The stored column layout's one rule: reading keeps every readable entry
// and says what it read over; fitting follows the entries or drops the
// layout, with a trace line either way; writing back round-trips.
#include "presets/stored_layout.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "services/trace_log.h"
#include "tests/test_folder.h"

namespace {

std::string Fields(const std::vector<LayoutColumn>& columns) {
  std::string out;
  for (const LayoutColumn& c : columns) out += std::to_string(c.field) + ":" + c.title + " ";
  return out;
}

TEST(StoredLayoutParse, KeepsEveryReadableEntryAndSaysWhatItReadOver) {
  struct Case {
    const char* text;
    size_t room;
    const char* entries;
    bool damaged;
  };
  const Case cases[] = {
      {"", 30, "", false},
      {"2|140:A|141:B|", 30, "140:A 141:B ", false},
      {"2|140:|141:B:C|", 30, "140: 141:B:C ", false},  // an empty title; a colon in a title
      {"3|140:A|141:B|", 30, "140:A 141:B ", true},      // fewer entries than it says
      {"x|140:A|141:B|", 30, "140:A 141:B ", true},      // a count that is no number
      {"-3|140:A|", 30, "140:A ", true},
      {"3|140:A|141B|zz:C|142:D|", 30, "140:A 142:D ", true},  // two entries without an id
      {"3|140:A|0:B|70000:C|", 30, "140:A ", true},             // ids out of range
      {"2|140:A|141:B", 30, "140:A ", true},                    // cut short in its last entry
      {"3|140:A|141:B|142:C|", 2, "140:A 141:B ", true},        // beyond the room
      {"140:A", 30, "", true},                                  // no bar at all
  };
  for (const Case& c : cases) {
    std::string damage = "stale";
    EXPECT_EQ(Fields(ParseStoredLayout(c.text, c.room, &damage)), c.entries) << c.text;
    EXPECT_EQ(!damage.empty(), c.damaged) << c.text << ": " << damage;
  }
}

TEST(StoredLayoutText, WritesWhatItReadsAndRefusesAnOversizeText) {
  const std::vector<LayoutColumn> columns = {{141, "名称"}, {140, "代码"}};
  const std::string text = StoredLayoutText(columns);
  EXPECT_EQ(text, "2|141:名称|140:代码|");
  std::string damage;
  EXPECT_EQ(Fields(ParseStoredLayout(text, 30, &damage)), Fields(columns));
  EXPECT_EQ(damage, "");
  EXPECT_EQ(StoredLayoutText({{140, std::string(800, 'A')}}), "");
}

class StoredLayoutChoice : public ::testing::Test {
 protected:
  StoredLayoutChoice() {
    folder_ = fyxtest::TestFolder("layout_");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s/", folder_.string().c_str());
    g_bTraceLog = 1;
  }
  ~StoredLayoutChoice() override {
    g_bTraceLog = 0;
    g_szLogPath[0] = '\0';
    std::filesystem::remove_all(folder_);
  }
  std::string Trace() {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    std::ifstream in(TraceLogFileName("", today), std::ios::binary);
    return FromCp936(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  const std::vector<LayoutColumn> shown_ = {{140, "证券代码"}, {141, "证券名称"}, {200, "数量"}};
  std::filesystem::path folder_;
};

TEST_F(StoredLayoutChoice, ReadableEntriesThatCoverTheShownColumnsAreFollowed) {
  // One entry damaged among four: the three left still cover the answer.
  const LayoutChoice choice = ChooseStoredLayout("4|141:名称|14x:?|140:代码|200:数|", shown_, 30, 1114);
  EXPECT_TRUE(choice.stored);
  EXPECT_FALSE(choice.erase);
  EXPECT_EQ(Fields(choice.columns), "141:名称 140:代码 200:数 ");
  EXPECT_NE(Trace().find("column layout 1114: 1 entries unreadable, 3 entries kept"), std::string::npos) << Trace();
}

TEST_F(StoredLayoutChoice, ALayoutThatDoesNotFitIsDroppedWithATraceLine) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"entries used up with shown columns left", "2|141:名称|140:代码|"},
      {"names no shown column", "3|1:a|2:b|3:c|"},
      {"nothing readable", "3|a|b|c|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LayoutChoice choice = ChooseStoredLayout(c.text, shown_, 30, 1114);
    EXPECT_FALSE(choice.stored);
    EXPECT_TRUE(choice.erase);
    EXPECT_EQ(Fields(choice.columns), Fields(shown_)) << "the host's columns";
    EXPECT_NE(Trace().find(std::string("dropped: ") + c.text), std::string::npos) << Trace();
  }
}

TEST_F(StoredLayoutChoice, NoStoredTextOrNoHostColumnsTouchNothing) {
  LayoutChoice choice = ChooseStoredLayout("", shown_, 30, 1114);
  EXPECT_FALSE(choice.stored || choice.erase);
  EXPECT_EQ(Fields(choice.columns), Fields(shown_));
  choice = ChooseStoredLayout("1|140:A|", {}, 30, 1114);
  EXPECT_FALSE(choice.stored || choice.erase) << "no answer columns to check the layout against";
  EXPECT_EQ(Trace(), "");
}

}  // namespace
