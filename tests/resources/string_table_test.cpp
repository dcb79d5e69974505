#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

using fyx::resources::FindModuleString;
using fyx::resources::kModuleStringCount;
using fyx::resources::kModuleStrings;

TEST(StringTable, HoldsEveryIdOnceInOrder) {
  // The host's 913 texts and the module's own 58.
  EXPECT_EQ(kModuleStringCount, 971u);
  EXPECT_EQ(kModuleStrings[0].id, 10001u);
  EXPECT_EQ(kModuleStrings[kModuleStringCount - 1].id, 11606u);
  for (std::size_t i = 1; i < kModuleStringCount; ++i) {
    ASSERT_LT(kModuleStrings[i - 1].id, kModuleStrings[i].id) << "at " << i;
  }
  for (std::size_t i = 0; i < kModuleStringCount; ++i) {
    SCOPED_TRACE(kModuleStrings[i].id);
    ASSERT_NE(kModuleStrings[i].text, nullptr);
    // 10900 is the one entry that is empty on purpose.
    EXPECT_EQ(kModuleStrings[i].text[0] == '\0', kModuleStrings[i].id == 10900u);
  }
}

TEST(StringTable, SpotTextsAreExact) {
  const struct {
    UINT id;
    const char* text;
  } cases[] = {
      {10001, "信息提示"},
      {10896, "连接到打印机化败!请检查您的打印设置."},  // typo kept as given
      {10079, " %s(%s)  价:↑↓ 量:←→"},                 // leading blank kept
      {10218, "每股盈利%.2f%%后，止盈卖出"},
      {10894, "打印日期:%Y-%m-%d"},
      {10410, "您的申请处理失败，原因是:\r\n%s"},
      {11064, "%%s\r\n委托价格: %%.%df元\r\n价格浮动: %%.%df元"},
      // Derived from their siblings: 买入 -> 卖出, %.2f -> %.3f.
      {10772, " %02d:%02d:%02d --- %02d:%02d:%02d,间隔%d秒卖出"},
      {11001, "仓位策略: 等仓位比例\r\n价格范围: %.3f--%.3f元\r\n仓位范围: %ld--%ld%s\r\n"},
      {10900, ""},
      {11200, "买入所需的资金已经被套利系统冻结"},  // the module's own list
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const char* text = FindModuleString(c.id);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), std::string(c.text));
  }
  EXPECT_EQ(FindModuleString(10000), nullptr);
  EXPECT_EQ(FindModuleString(10013), nullptr);  // a gap in the ids
  EXPECT_EQ(FindModuleString(11117), nullptr);
}

// Every conversion of every text is one the platform's Format supports (or the
// text is one of the known non-printf texts).
TEST(StringTable, FormatsUseOnlySupportedConversions) {
  const std::map<UINT, const char*> nonPrintf = {
      {10894, "a date format"}, {10213, "a bare %"}, {10224, "a bare %"}, {10235, "a bare %"},
      {10901, "a lone % (a unit)"}};
  int formats = 0;
  for (std::size_t i = 0; i < kModuleStringCount; ++i) {
    const UINT id = kModuleStrings[i].id;
    if (nonPrintf.count(id) != 0) continue;
    const std::string t = kModuleStrings[i].text;
    bool isFormat = false;
    for (std::size_t p = t.find('%'); p != std::string::npos; p = t.find('%', p)) {
      std::size_t q = p + 1;
      if (q < t.size() && t[q] == '%') {
        p = q + 1;
        continue;
      }
      while (q < t.size() && std::string("-+ 0#").find(t[q]) != std::string::npos) ++q;
      while (q < t.size() && isdigit(static_cast<unsigned char>(t[q]))) ++q;
      if (q < t.size() && t[q] == '.') {
        ++q;
        while (q < t.size() && isdigit(static_cast<unsigned char>(t[q]))) ++q;
      }
      if (t.compare(q, 3, "I64") == 0) {
        q += 3;
      } else if (q < t.size() && t[q] == 'l') {
        ++q;
      }
      ASSERT_LT(q, t.size()) << id;
      EXPECT_NE(std::string("diuxXsf").find(t[q]), std::string::npos) << id << ": " << t;
      isFormat = true;
      p = q + 1;
    }
    formats += isFormat ? 1 : 0;
  }
  // 233 printf formats, 5 that build one (their first stage is checked here),
  // the 4 derived from printf formats and the module's own 29.
  EXPECT_EQ(formats, 233 + 5 + 4 + 29);
}

// The table is the module's string list, entry for entry, when the list is
// beside the checkout.
TEST(StringTable, MatchesTheStringList) {
  std::string here = __FILE__;  // <checkout>/tests/resources/string_table_test.cpp
  const std::string checkout = here.substr(0, here.rfind("/tests/resources/"));
  std::ifstream in(checkout + "/../shared/strings.tsv");
  if (!in) {
    GTEST_SKIP() << "string list not beside the checkout";
  }
  std::string line;
  std::getline(in, line);
  int rows = 0;
  while (std::getline(in, line)) {
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = line.find('\t', tab1 + 1);
    const UINT id = static_cast<UINT>(std::stoul(line.substr(0, tab1)));
    std::string text = line.substr(tab1 + 1, tab2 - tab1 - 1);
    for (std::size_t p; (p = text.find("\\r\\n")) != std::string::npos;) text.replace(p, 4, "\r\n");
    ++rows;
    SCOPED_TRACE(id);
    const char* ours = FindModuleString(id);
    ASSERT_NE(ours, nullptr);
    if (!text.empty()) {
      EXPECT_EQ(std::string(ours), text);
    }
  }
  EXPECT_EQ(rows, 913);
}

}  // namespace
