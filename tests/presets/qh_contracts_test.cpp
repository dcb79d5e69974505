// The custom-contract file (read bounded, count clamped, every text
// terminated, a user id that could leave the folder refused), the custom
// contracts' list and filter of the contract combo, and the decimals of a
// price step.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "qh_fixture.h"
#include "services/trace_log.h"

namespace {

using qh_test::ViewFixture;

TEST(QhDecimals, CountsTheCharactersAfterThePoint) {
  struct Case {
    const char* text;
    int decimals;
  };
  const Case cases[] = {{"0.2", 1}, {"0.05", 2}, {"1", 0}, {"10", 0}, {"", 0}, {"0.001", 3}, {"5.", 0}};
  for (const Case& c : cases) EXPECT_EQ(CountDecimals(c.text), c.decimals) << c.text;
}

TEST(QhZdyhyName, RefusesAUserIdThatCouldLeaveTheFolder) {
  EXPECT_EQ(ZdyhyFileName("/log/", "q80001"), "/log/q80001_zdyhy.qh");
  for (const char* id : {"", "..", ".", "../x", "a/b", "a\\b", "c:x"}) EXPECT_EQ(ZdyhyFileName("/log/", id), "") << id;
}

class QhCustomContracts : public ViewFixture {
 protected:
  QhCustomContracts() { openAtSetUp_ = false; }

  static void Put(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size));
  }
  std::string FilePath() { return Host().LogPath() + account_.userId + "_zdyhy.qh"; }
  void Write(const ZdyhyTableData& block, size_t bytes = sizeof(ZdyhyTableData)) {
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&block), static_cast<std::streamsize>(bytes));
  }
  static ZdyhyTableData Block(std::initializer_list<const char*> codes) {
    ZdyhyTableData b = {};
    for (const char* code : codes) {
      const size_t k = b.count++;
      Put(b.exchange[k], sizeof b.exchange[k], k == 0 ? "26" : "25");
      Put(b.code[k], sizeof b.code[k], code);
      Put(b.tick[k], sizeof b.tick[k], "0.2");
      Put(b.multiplier[k], sizeof b.multiplier[k], "300");
    }
    return b;
  }
};

TEST_F(QhCustomContracts, TheFileFillsTheCustomList) {
  Write(Block({"IF2601", "SR901", "ABC"}));
  OpenView();
  CTradeListCtrl& list = View().m_listZdy;
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetColumnCount(), 5);
  EXPECT_EQ(list.GetCellText(0, 0), "中金");
  EXPECT_EQ(list.GetCellText(1, 0), "25") << "an exchange without a name shows its number";
  EXPECT_EQ(list.GetCellText(0, 3), "2601");
  EXPECT_EQ(list.GetCellText(1, 3), "901");
  EXPECT_EQ(list.GetCellText(2, 3), "") << "a code without digits has no delivery period";
  EXPECT_EQ(list.GetCellText(0, 2), "300");
  EXPECT_EQ(list.GetCellText(0, 4), "0.2");
  EXPECT_EQ(list.GetRowZqdm(1), "SR901");
}

TEST_F(QhCustomContracts, ADamagedFileIsReadBounded) {
  // A count far above 50 and texts that fill their fields to the last byte.
  ZdyhyTableData b = Block({"IF2601"});
  b.count = 0xFFFFFFFFu;
  for (int i = 1; i < kZdyhyMax; ++i) {
    std::memset(b.exchange[i], '7', sizeof b.exchange[i]);
    std::memset(b.code[i], 'X', sizeof b.code[i]);
    std::memset(b.tick[i], '1', sizeof b.tick[i]);
    std::memset(b.multiplier[i], '9', sizeof b.multiplier[i]);
  }
  Write(b);
  OpenView();
  EXPECT_EQ(ZdyhyTable.count, 50u);
  EXPECT_EQ(View().m_listZdy.GetItemCount(), 50);
  EXPECT_EQ(std::strlen(ZdyhyTable.code[49]), 49u);
  EXPECT_EQ(std::strlen(ZdyhyTable.multiplier[49]), 9u);
  EXPECT_EQ(View().m_listZdy.GetCellText(49, 1), std::string(49, 'X'));
}

TEST_F(QhCustomContracts, AShortOrMissingFileLeavesTheTable) {
  Write(Block({"IF2601", "SR901"}));
  OpenView();
  ASSERT_EQ(ZdyhyTable.count, 2u);
  // Only the count: not a table, so the two contracts stay.
  ZdyhyTableData b = Block({});
  b.count = 7;
  Write(b, 4);
  g_bTraceLog = 1;
  View().FillCustomList();
  g_bTraceLog = 0;
  EXPECT_EQ(ZdyhyTable.count, 2u);
  EXPECT_EQ(View().m_listZdy.GetItemCount(), 2);
  SYSTEMTIME today{};
  GetLocalTime(&today);
  std::ifstream trace(TraceLogFileName("", today), std::ios::binary);
  const std::string lines((std::istreambuf_iterator<char>(trace)), {});
  EXPECT_NE(lines.find("_zdyhy.qh holds 4 of 6004 bytes, not read"), std::string::npos) << "a file cut short is traced";
  std::remove(FilePath().c_str());
  View().FillCustomList();
  EXPECT_EQ(View().m_listZdy.GetItemCount(), 2);
}

TEST_F(QhCustomContracts, TheSwitchOffersOnlyCustomContractsByWholeCode) {
  // IF26 is a prefix of IF2601: the commas keep it out.
  Host().AddFuturesContract({"IF26", "沪深26", 26, "0.2", "300"}, 3800.0);
  Write(Block({"IF2601", "SR901"}));
  OpenView();
  SysSettings.QHUseZxOrAll = 1;
  View().LoadContracts();
  std::vector<std::string> items;
  for (int i = 0; i < View().m_cbContract.GetCount(); ++i) {
    std::string t;
    View().m_cbContract.GetLBText(i, t);
    items.push_back(t);
  }
  EXPECT_EQ(items, (std::vector<std::string>{"IF2601", "SR901"}));
  SysSettings.QHUseZxOrAll = 0;
  View().LoadContracts();
  EXPECT_EQ(View().m_cbContract.GetCount(), 4);
}

}  // namespace
