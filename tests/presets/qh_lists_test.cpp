// The lists of the view: the fixed columns, the positions list's columns
// from the host's definitions and the stored layout (read, checked,
// rewritten; a damaged or outgrown one dropped for the host's columns), the
// positions rows with their colours, the tabs and a position taken into the
// form.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qh_fixture.h"
#include "services/lists/header_ctrl.h"

namespace {

using qh_test::ViewFixture;

// Reads the headings back from the control itself, so the tests compare what the user sees and not
// what the view meant to insert.
std::vector<std::string> Headings(CTradeListCtrl& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetColumnCount(); ++i) {
    char text[100] = {};
    LVCOLUMN c{};
    c.mask = LVCF_TEXT;
    c.pszText = text;
    c.cchTextMax = sizeof text;
    list.GetColumn(i, &c);
    out.push_back(text);
  }
  return out;
}

// The order matters: the tests index cells by these positions, such as 7 for the floating result,
// and take the last heading as the sign that the host's columns are in use.
const std::vector<std::string> kHostHeadings = {"合约代码", "合约名称", "买卖",     "买持仓",   "卖持仓",
                                                "今仓",     "开仓均价", "浮动盈亏", "交易编码", "交易所"};

class QhLists : public ViewFixture {
 protected:
  // The stored layout is read while the view opens, so a test must be able to store one first. The
  // constructor runs before SetUp, which looks at this flag.
  QhLists() { openAtSetUp_ = false; }
  // The user picks a tab.
  void PickTab(int tab) {
    // Setting the selection from code raises no change notice, so the notice is sent by hand
    // afterwards; the view then reads the new selection.
    View().m_tab.SetCurSel(tab);
    NMHDR nm{Item(qh::kTab), qh::kTab, TCN_SELCHANGE};
    ::SendMessage(ViewWnd(), WM_NOTIFY, qh::kTab, reinterpret_cast<LPARAM>(&nm));
    fyx::ui::PumpUntilIdle();
  }
  void Store(const std::string& text) {
    // The save call takes a writable buffer, hence the copy. The key 1502 is the function the
    // positions are queried with.
    std::string copy = text;
    SaveListValue(&Port(), 1502, copy.data(), static_cast<int>(copy.size()));
  }
  std::string Stored() {
    char buffer[800] = {};
    // The size goes in as the room available, one less than the zeroed buffer, so the text stays
    // terminated. With nothing stored the result is an empty string.
    int size = sizeof buffer - 1;
    ExchangeListValues(&Port(), 1502, buffer, &size);
    return buffer;
  }
};

TEST_F(QhLists, FixedListsHaveTheirColumnsAndTheFirstTabShows) {
  OpenView();
  EXPECT_EQ(Headings(View().m_listYmd),
            (std::vector<std::string>{"埋单时间", "合约代码", "开平方向", "触发条件", "委托价格", "委托数量", "点到次数",
                                      "自动委托", "投保", "合约名称"}));
  EXPECT_TRUE(View().m_listYmd.IsCheckBoxMode());
  EXPECT_EQ(Headings(View().m_listZdy),
            (std::vector<std::string>{"交易所", "合约代码", "合约乘数", "交割期", "最小变动价位"}));
  EXPECT_FALSE(View().m_listZdy.IsCheckBoxMode());
  EXPECT_TRUE(::IsWindowVisible(Item(qh::kYmdList)));
  EXPECT_FALSE(::IsWindowVisible(Item(qh::kGfList)));
  EXPECT_FALSE(::IsWindowVisible(Item(qh::kZdyList)));
  // The three lists share one place and end 2 pixels short of the view.
  RECT view{}, a{}, b{};
  ::GetClientRect(ViewWnd(), &view);
  ::GetWindowRect(Item(qh::kYmdList), &a);
  ::GetWindowRect(Item(qh::kGfList), &b);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.right - a.left, b.right - b.left);
  // Window rectangles are in screen coordinates, so the corner is converted before it is compared
  // with the client area.
  POINT corner{a.right, a.bottom};
  ::ScreenToClient(ViewWnd(), &corner);
  EXPECT_EQ(corner.x, view.right - 2);
  EXPECT_EQ(corner.y, view.bottom - 2);
}

TEST_F(QhLists, WithoutAStoredLayoutThePositionsTakeTheHostsVisibleColumns) {
  OpenView();
  EXPECT_EQ(Headings(View().m_listGf), kHostHeadings);
  EXPECT_EQ(View().StoredLayoutCount(), 0);
  EXPECT_EQ(Stored(), "") << "nothing is saved";
  CTradeListCtrl& list = View().m_listGf;
  // The two rows are the positions the fixture gave the broker: IF2601 with direction flag 0 and a
  // result of 1800, cu2602 with flag 1 and -1000.
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetCellText(0, 0), "IF2601");
  EXPECT_EQ(list.GetCellText(1, 7), "-1000.00");
  // The direction text by the direction flag; the result by its sign; the
  // rest blue since the row has a result.
  EXPECT_EQ(list.GetCellTextColor(0, 2), RGB(255, 0, 0));
  // Row 1 is green twice, for its flag 1 and for its negative result; row 0 is red twice, for flag
  // 0 and a positive one.
  EXPECT_EQ(list.GetCellTextColor(1, 2), RGB(0, 128, 0));
  EXPECT_EQ(list.GetCellTextColor(0, 7), RGB(255, 0, 0));
  EXPECT_EQ(list.GetCellTextColor(1, 7), RGB(0, 128, 0));
  EXPECT_EQ(list.GetCellTextColor(0, 0), RGB(0, 0, 255));
}

TEST_F(QhLists, AStoredLayoutThatCoversTheHostsColumnsIsFollowedAndRewritten) {
  // A layout is a count, then one id:title entry per column, each closed by a bar. Name (141)
  // stands before code (140) here, the reverse of the host's order, so the test can tell which
  // order was followed.
  std::string layout = "10|";
  const int ids[] = {141, 140, 131, 721, 723, 756, 202, 204, 123, 125};
  const char* titles[] = {"名称", "代码", "方向", "多", "空", "今", "均价", "盈亏", "编码", "所"};
  for (int i = 0; i < 10; ++i) layout += std::to_string(ids[i]) + ":" + titles[i] + "|";
  Store(layout);
  OpenView();
  EXPECT_EQ(View().StoredLayoutCount(), 10);
  const auto headings = Headings(View().m_listGf);
  ASSERT_EQ(headings.size(), 10u);
  EXPECT_EQ(headings[0], "名称");
  EXPECT_EQ(headings[1], "代码");
  // A sound layout comes back character for character, so opening the view does not alter what the
  // user saved.
  EXPECT_EQ(Stored(), layout);
  // The rows follow the stored fields, not the host's column order.
  EXPECT_EQ(View().m_listGf.GetCellText(0, 0), "沪深2601");
  EXPECT_EQ(View().m_listGf.GetCellText(0, 1), "IF2601");
}

// The positions' stored titles keep at most 24 characters, whole ones.
TEST_F(QhLists, APositionTitleIsKeptToWholeCharactersAndAtMost24) {
  std::string layout = "10|";
  const int ids[] = {141, 140, 131, 721, 723, 756, 202, 204, 123, 125};
  // The first title has 26 letters; the 24 that are kept end at X.
  const char* titles[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "A合约代码合约代码合约", "方向", "多", "空", "今",
                          "均价", "盈亏", "编码", "所"};
  for (int i = 0; i < 10; ++i) layout += std::to_string(ids[i]) + ":" + titles[i] + "|";
  Store(layout);
  OpenView();
  // Ten accepted entries show that the titles below come from the stored text and not from the
  // host's definitions.
  ASSERT_EQ(View().StoredLayoutCount(), 10);
  const PositionColumns& kept = View().PositionFields();
  EXPECT_STREQ(kept.aszTitle[0], "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_STREQ(kept.aszTitle[1], "A合约代码合约代码合") << "never half a character";
}

TEST_F(QhLists, AShortDamagedOrOutgrownLayoutGivesTheHostsColumnsAndIsDropped) {
  struct Case {
    const char* what;
    std::string layout;
  };
  // The host shows ten columns, so a layout has to be readable and also cover them. The first two
  // cases are well formed and fail only on that second point.
  const Case cases[] = {
      {"two entries for ten columns", "2|140:代码|141:名称|"},
      {"fields the host no longer lists", "10|1:a|2:b|3:c|4:d|5:e|6:f|7:g|8:h|9:i|11:j|"},
      {"a count above its entries", "5|140:代码|141:名称|"},
      {"a count no list holds", "99|140:代码|"},
      {"a negative count", "-3|140:代码|"},
      {"no number", "x|140:代码|"},
      {"an entry without its colon", "1|140|"},
      {"an oversize text", std::string("1|140:") + std::string(900, 'A') + "|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each pass stores before it opens, because the text is judged during opening, and closes at
    // the end, because OpenView insists that no view is open.
    Store(c.layout);
    OpenView();
    const auto headings = Headings(View().m_listGf);
    // An ASSERT, since back() on an empty vector is undefined.
    ASSERT_FALSE(headings.empty());
    EXPECT_EQ(headings.back(), "交易所") << "the host's columns end the list";
    EXPECT_LE(headings.size(), kHostHeadings.size());
    // Zero means that no stored layout is in use; the next check shows that the text was erased as
    // well, not just ignored.
    EXPECT_EQ(View().StoredLayoutCount(), 0);
    EXPECT_EQ(Stored(), "") << "a layout that does not fit is dropped for good";
    EXPECT_EQ(View().m_listGf.GetItemCount(), 2);
    CloseView();
  }
}

TEST_F(QhLists, ADamagedLayoutKeepsItsReadableEntriesAndIsWrittenBackWhole) {
  const int ids[] = {141, 140, 131, 721, 723, 756, 202, 204, 123, 125};
  const char* titles[] = {"名称", "代码", "方向", "多", "空", "今", "均价", "盈亏", "编码", "所"};
  std::string sound = "10|", damaged = "12|";
  for (int i = 0; i < 10; ++i) {
    const std::string entry = std::to_string(ids[i]) + ":" + titles[i] + "|";
    sound += entry;
    damaged += entry;
    // Two bad entries, one with an id that is not a number and one with no id, go in after the
    // fourth column. The count of 12 matches the entries, and 12 - 2 leaves the ten columns the
    // host needs, so the layout is repaired and not dropped.
    if (i == 3) damaged += "7x7:坏|:无|";
  }
  Store(damaged);
  OpenView();
  EXPECT_EQ(View().StoredLayoutCount(), 10);
  const auto headings = Headings(View().m_listGf);
  ASSERT_EQ(headings.size(), 10u);
  // Index 4 is the first sound entry behind the damage, so reading went on past it.
  EXPECT_EQ(headings[4], "空");
  EXPECT_EQ(Stored(), sound) << "the damage is cleared away";
}

TEST_F(QhLists, SameTabAgainShowsNothingNewAndEachTabShowsItsList) {
  OpenView();
  struct Case {
    int tab;
    bool ymd, gf, zdy;
  };
  // Tab 0 is already showing after opening, so it comes last; every step is then a real change.
  // The delete button belongs to the preset list and is shown and hidden with it.
  const Case cases[] = {{1, false, true, false}, {2, false, false, true}, {0, true, false, false}};
  for (const Case& c : cases) {
    PickTab(c.tab);
    EXPECT_EQ(::IsWindowVisible(Item(qh::kYmdList)) != 0, c.ymd) << c.tab;
    EXPECT_EQ(::IsWindowVisible(Item(qh::kDelete)) != 0, c.ymd) << c.tab;
    EXPECT_EQ(::IsWindowVisible(Item(qh::kGfList)) != 0, c.gf) << c.tab;
    EXPECT_EQ(::IsWindowVisible(Item(qh::kZdyList)) != 0, c.zdy) << c.tab;
    EXPECT_EQ(View().CurrentTab(), c.tab);
  }
}

TEST_F(QhLists, APositionDoubleClickedFillsTheFormToClose) {
  OpenView();
  PickTab(1);
  // The notice below is a bare NMHDR and names no row, so the row has to be selected beforehand.
  View().m_listGf.SelectRow(1);
  NMHDR nm{View().m_listGf.GetSafeHwnd(), qh::kGfList, NM_DBLCLK};
  ::SendMessage(ViewWnd(), WM_NOTIFY, qh::kGfList, reinterpret_cast<LPARAM>(&nm));
  fyx::ui::PumpUntilIdle();
  std::string contract;
  View().m_cbContract.GetLBText(View().m_cbContract.GetCurSel(), contract);
  EXPECT_EQ(contract, "cu2602");
  // A position taken into the form is there to be closed, so the open/close combo moves to its
  // second entry.
  EXPECT_EQ(View().m_cbKp.GetCurSel(), 1) << "平 仓";
  EXPECT_EQ(View().m_cbPriceType.GetCurSel(), 0) << "限价委托";
  EXPECT_EQ(View().Exchange(), "22");
  EXPECT_EQ(View().ContractName(), "沪铜2602");
  std::string code;
  View().m_cbJybm.GetLBText(View().m_cbJybm.GetCurSel(), code);
  EXPECT_EQ(code, "S0002");
  // The tick comes from the contract's definition, which shows that the whole contract was loaded
  // and not just its code put in the field.
  EXPECT_STREQ(View().Tick(), "10");
}

}  // namespace
