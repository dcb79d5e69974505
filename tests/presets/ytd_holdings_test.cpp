// The holdings tab: the columns from the host's answer layout or from the
// stored column layout (read, checked against the answer, written back;
// a damaged or oversize one gives the host's columns and an empty stored
// text), the rows from the cached answer, the tab switch and the
// double-click that loads a holding's code.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/kr_job.h"
#include "hostsim/answer.h"
#include "host/request_functions.h"
#include "presets/ytd_ids.h"
#include "services/lists/header_ctrl.h"
#include "tests/presets/ytd_fixture.h"

namespace ytd_test {
namespace {

class HoldingsTest : public ViewFixture {
 protected:
  std::string Stored() { return Host().SystemProfile().Value("ROOT/LIST/1114", "val"); }
  void Store(const std::string& text) { Host().SystemProfile().SetValue("ROOT/LIST/1114", "val", text); }
  CTradeListCtrl& List() { return View().m_listGf; }
  std::vector<std::string> Headers() {
    std::vector<std::string> out;
    for (int c = 0; c < List().GetColumnCount(); ++c) {
      char text[64] = {};
      LVCOLUMN col{};
      col.mask = LVCF_TEXT;
      col.pszText = text;
      col.cchTextMax = sizeof text;
      List().SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
      out.push_back(text);
    }
    return out;
  }
  // The host's shown holdings columns: field id and header.
  static std::vector<std::pair<int, std::string>> HostColumns() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& c : hostsim::AnswerColumns(host::fn::kHoldings))
      out.push_back({c.field, c.name});
    return out;
  }
  static std::string Layout(const std::vector<std::pair<int, std::string>>& cols) {
    std::string s = std::to_string(cols.size()) + "|";
    for (const auto& [f, h] : cols) s += std::to_string(f) + ":" + h + "|";
    return s;
  }
  void Rebuild() { View().RebuildGfColumns(); }
};

TEST_F(HoldingsTest, WithoutAStoredLayoutTheHostsColumnsAndNothingWritten) {
  Rebuild();
  std::vector<std::string> expected;
  for (const auto& c : HostColumns()) expected.push_back(c.second);
  EXPECT_EQ(Headers(), expected);
  EXPECT_EQ(Stored(), "");
  EXPECT_EQ(View().m_nGfSavedCols, 0);
}

TEST_F(HoldingsTest, AStoredLayoutReordersAndRetitlesAndIsWrittenBack) {
  auto cols = HostColumns();
  ASSERT_GE(cols.size(), 2u);
  std::swap(cols[0], cols[1]);
  cols[0].second = "名称A";
  cols[1].second = "代码B";
  const std::string layout = Layout(cols);
  Store(layout);
  Broker().SetHolding(kAccountId, kStockSh, 500, 9.0);
  Rebuild();
  ASSERT_GE(Headers().size(), 2u);
  EXPECT_EQ(Headers()[0], "名称A");
  EXPECT_EQ(Headers()[1], "代码B");
  EXPECT_EQ(Stored(), layout);
  View().RefreshGfList(FALSE);
  Advance(300);
  ASSERT_EQ(List().GetItemCount(), 1);
  EXPECT_EQ(List().GetCellText(0, 0), "招商银行");
  EXPECT_EQ(List().GetCellText(0, 1), kStockSh);
  EXPECT_EQ(List().GetCellTextColor(0, 0), 0x0000FFu) << "a gain shows red";
}

// A stored title is cut to 24 characters, never inside a character.
TEST_F(HoldingsTest, AStoredTitleIsCutTo24Characters) {
  auto cols = HostColumns();
  ASSERT_GE(cols.size(), 2u);
  cols[0].second = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  cols[1].second = "证券名称证券名称证券名称";
  Store(Layout(cols));
  Rebuild();
  ASSERT_GE(Headers().size(), 2u);
  EXPECT_EQ(Headers()[0], "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(Headers()[1], "证券名称证券名称证") << "as much as the stored title holds, whole characters";
}

TEST_F(HoldingsTest, DamagedOrUnfittingLayoutsGiveTheHostsColumnsAndAnEmptyStoredText) {
  const auto cols = HostColumns();
  std::vector<std::pair<int, std::string>> unknown(cols.size(), {999, "X"});
  std::vector<std::pair<int, std::string>> tooMany(31, {999, "Y"});
  const std::string cases[] = {
      "x|140:A|",                              // a count that is no number
      "2|140A|141:B|",                         // an entry without its colon
      "3|140:A|141:B|",                        // fewer entries than it says
      Layout(tooMany),                         // more than the field table holds, none shown
      Layout(unknown),                         // names no shown column
      "2|140:A|141:B|",                        // shown columns left over
  };
  std::vector<std::string> expected;
  for (const auto& c : cols) expected.push_back(c.second);
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    Store(text);
    Rebuild();
    EXPECT_EQ(Headers(), expected);
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(View().m_nGfSavedCols, 0);
  }
}

TEST_F(HoldingsTest, ADamagedLayoutKeepsItsReadableEntriesAndIsWrittenBackWhole) {
  auto cols = HostColumns();
  ASSERT_GE(cols.size(), 2u);
  std::swap(cols[0], cols[1]);
  cols[0].second = "名称A";
  const std::string sound = Layout(cols);
  // One more entry than columns, one of them without its field id.
  std::string damaged = std::to_string(cols.size() + 1) + "|";
  for (size_t i = 0; i < cols.size(); ++i) {
    damaged += std::to_string(cols[i].first) + ":" + cols[i].second + "|";
    if (i == 0) damaged += "14x:坏|";
  }
  Store(damaged);
  Rebuild();
  ASSERT_GE(Headers().size(), 2u);
  EXPECT_EQ(Headers()[0], "名称A");
  EXPECT_EQ(View().m_nGfSavedCols, static_cast<int>(cols.size()));
  EXPECT_EQ(Stored(), sound) << "the damage is cleared away";
}

TEST_F(HoldingsTest, TabSwitchShowsOneListAndTheDoubleClickLoadsTheHoldingsCode) {
  Broker().SetHolding(kAccountId, kStockSz, 300, 13.0);
  Broker().SetHolding(kAccountId, kStockSh, 500, 9.0);
  View().RefreshGfList(FALSE);
  Advance(300);
  ASSERT_EQ(List().GetItemCount(), 2);
  ::SendMessage(Item(ytd::kTab), TCM_SETCURSEL, 1, 0);
  View().SwitchTab();
  EXPECT_TRUE(::IsWindowVisible(Item(ytd::kGfList)));
  EXPECT_FALSE(::IsWindowVisible(Item(ytd::kYtdList)));
  EXPECT_FALSE(::IsWindowVisible(Item(ytd::kDelete)));
  // Sorted the other way round, a row still leads to its own answer row.
  List().GetSortHeader().SortByColumnNow(0, 1);
  const std::string clicked = List().GetCellText(0, 0);  // the code column
  List().SelectRow(0);
  NMHDR nm{};
  LRESULT result = 1;
  View().OnDblClkGfList(&nm, &result);
  Advance(300);
  EXPECT_EQ(Text(ytd::kCode), clicked);
  EXPECT_FALSE(Text(ytd::kName).empty()) << "the code was looked up";
}

}  // namespace
}  // namespace ytd_test
