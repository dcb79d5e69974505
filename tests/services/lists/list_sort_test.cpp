// Sorting: the comparison by column kind, the list's sort handler and its
// re-sort-needed rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/lists/compare_cell_text.h"
#include "tests/services/lists/list_fixture.h"

namespace list_test {
namespace {

// Checks the cell comparison directly with pairs of strings, then a real list through its sort
// handler. Rows are added, a sort is asked for through the header or by sending WM_LIST_SORT, and
// the column texts are read back from the top. The list keeps its sort direction, updating count
// and re-sort flag between calls, so the order of calls inside a test matters. WM_LIST_SORTED is
// posted, so the queue is pumped before it is counted.
struct CompareCase {
  int kind;
  int order;
  std::string a, b;
  int expected;
};

TEST(CompareCellText, ByKindAndOrder) {
  // Order 2 reverses order 1. Kind 2 compares bytes as unsigned: 0xC0 is 192 and comes after 'a'
  // (97), where a signed char would come before it. Kind 1 reads the leading digits, so "abc"
  // counts as 0 and "12abc" as 12. Kinds 0 and 7 and orders 0 and 5 give 0, which makes the pair
  // equal.
  const CompareCase cases[] = {
      {1, 1, "9", "10", -1},         {1, 2, "9", "10", 1},          {2, 1, "9", "10", 1},
      {2, 1, "ab", "abc", -1},       {2, 1, "\xC0", "a", 1},        {2, 3, "b", "a", 1},
      {2, 4, "b", "a", -1},          {1, 1, "  7 ", "7", 0},        {2, 1, " x", "x  ", 0},
      {1, 1, "abc", "0", 0},         {1, 1, "12abc", "12", 0},      {1, 1, "-3", "2", -1},
      {3, 1, "1.5", "1.25", 1},      {3, 1, "0.1", "0.100000001", 0},  // equal in single precision
      {3, 1, "nan", "1", 0},         {4, 1, "-1", "5", 1},          {5, 1, "-1", "5", -1},
      {5, 1, "9000000000", "8999999999", 1},                         {1, 0, "1", "2", 0},
      {1, 5, "1", "2", 0},           {0, 1, "1", "2", 0},           {7, 1, "1", "2", 0},
      // Whole numbers beyond 32 bits, never wrapped; kind 4 keeps negatives last.
      {1, 1, "3000000000", "1", 1},  {1, 1, "-3000000000", "1", -1}, {1, 2, "4294967297", "2", -1},
      {4, 1, "4294967297", "2", 1},  {4, 1, "-1", "4294967296", 1},  {4, 1, "-2", "-1", -1},
  };
  for (const CompareCase& c : cases) {
    // The call trims its arguments, so it gets copies of the const case texts.
    std::string a = c.a, b = c.b;
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " order " + std::to_string(c.order) + " '" + c.a + "' '" + c.b +
                 "'");
    EXPECT_EQ(CompareCellText(a, b, c.order, c.kind), c.expected);
  }
}

// Spaces, tabs, CR and LF go from both ends of the caller's own strings; a caller that needs the
// raw text must pass a copy.
TEST(CompareCellText, TrimsInPlace) {
  std::string a = " \t12 ", b = "3\r\n";
  CompareCellText(a, b, 1, 1);
  EXPECT_EQ(a, "12");
  EXPECT_EQ(b, "3");
}

class ListSort : public ListFixture {
 protected:
  void SetUp() override {
    CreateList();
    AddColumns(3);
    for (int c = 0; c < 3; ++c) list_.GetSortHeader().SetColumnFormat(c, 2, 0, 0, 1);
  }
  // The kind is set first because the comparison depends on it. It stays on the column, so a later
  // Request in the same test sorts by it too.
  void Sort(int column, int direction, int kind) {
    list_.GetSortHeader().SetColumnFormat(column, kind, 0, 0, 1);
    list_.GetSortHeader().SortByColumnNow(column, direction);
  }
  // Sent, not posted: the handler has finished when this returns. The tests pass origin 1 for a
  // double click.
  LRESULT Request(LPARAM origin = 0) { return list_.SendMessage(WM_LIST_SORT, 0, origin); }
};

struct ListSortCase {
  int kind;
  int direction;
  std::vector<std::string> texts;
  std::vector<std::string> expected;
};

TEST_F(ListSort, OrdersRowsByColumnKindAndDirection) {
  // As text, "-2" comes before the digits and "100" before "9", since the first differing byte
  // decides. " 0.25" keeps its leading space, so trimming does not reach the stored cell.
  const ListSortCase cases[] = {
      {1, 1, {"10", "9", "-2", "100"}, {"-2", "9", "10", "100"}},
      {1, 2, {"10", "9", "-2", "100"}, {"100", "10", "9", "-2"}},
      {2, 1, {"10", "9", "-2", "100"}, {"-2", "10", "100", "9"}},
      {2, 2, {"b", "a", "c"}, {"c", "b", "a"}},
      {3, 1, {"1.5", " 0.25", "10", "-1"}, {"-1", " 0.25", "1.5", "10"}},
      {4, 1, {"5", "-1", "0"}, {"0", "5", "-1"}},
      {5, 1, {"9000000001", "-9000000000", "1"}, {"-9000000000", "1", "9000000001"}},
  };
  for (const ListSortCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " direction " + std::to_string(c.direction));
    list_.DeleteAllRows();
    for (const std::string& t : c.texts) AddRow({"r", t});
    Sort(1, c.direction, c.kind);
    EXPECT_EQ(ColumnTexts(1), c.expected);
  }
}

TEST_F(ListSort, UnchangedStateDoesNotReorderButInsertDoes) {
  for (const char* t : {"3", "1", "2"}) AddRow({t});
  Sort(0, 1, 1);
  ASSERT_EQ(ColumnTexts(0), (std::vector<std::string>{"1", "2", "3"}));

  // Swap two texts behind the sort's back: an unchanged request leaves them.
  list_.GetSortHeader().SortByColumnNow(0, 1);  // settle automatic re-sort
  // SetItemText does not mark the list for re-sorting, unlike SetCellText on the sorted column
  // under automatic re-sort.
  list_.SetItemText(0, 0, "9");
  Request();
  EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"9", "2", "3"}));

  // Any inserted row makes the next request sort.
  AddRow({"0"});
  Request();
  EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"0", "2", "3", "9"}));
  EXPECT_FALSE(list_.IsResortNeeded());
}

TEST_F(ListSort, SortedCellChangeResortsOnlyUnderAutomaticResort) {
  for (const char* t : {"3", "1", "2"}) AddRow({t, t});
  list_.GetSortHeader().SetColumnFormat(0, 1, 0, 0, 1);
  list_.GetSortHeader().SortByColumn(0, 1);  // posted: automatic re-sort on
  fyx::ui::PumpUntilIdle();
  ASSERT_EQ(ColumnTexts(0), (std::vector<std::string>{"1", "2", "3"}));

  list_.SetCellText(1, 1, "x");  // another column: nothing to do
  EXPECT_FALSE(list_.IsResortNeeded());
  // This only raises the flag; the row moves from 0 to 2 at the next request.
  list_.SetCellText(0, 0, "5");
  EXPECT_TRUE(list_.IsResortNeeded());
  Request();
  EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"2", "3", "5"}));
}

TEST_F(ListSort, UpdateBracketDeclinesAndHeaderStaysClickable) {
  for (const char* t : {"b", "a"}) AddRow({t});
  list_.SetUpdating(true);
  list_.GetSortHeader().SetSorting(true);  // as a click leaves it
  Request(2);
  EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"b", "a"}));
  // A request refused during an update must still clear the header's sorting mark.
  EXPECT_FALSE(list_.GetSortHeader().IsSorting());

  list_.SetUpdating(false);
  list_.SetUpdating(false);  // never below 0
  EXPECT_EQ(list_.GetUpdatingCount(), 0);
  list_.GetSortHeader().GetSortState().direction = 1;
  Request(2);
  EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ListSort, RowFieldsAndIndexesFollowTheRows) {
  list_.EnableRowKeyIndex(30000);
  list_.EnableOrderKeyIndex(1000);
  const std::vector<std::string> texts = {"30", "10", "20"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int row = AddRow({texts[i]});
    list_.SetRowZqdm(row, "code" + texts[i]);
    list_.SetRowCbj(row, std::stod(texts[i]) + 0.5);
    // Keys follow the order of insertion: 100 goes to "30", 101 to "10" and 102 to "20".
    list_.SetRowKeyIndexed(row, 100 + static_cast<std::uint32_t>(i));
    list_.SetRowOrderKey(row, "acct", "o" + texts[i]);
  }
  Sort(0, 1, 1);
  ASSERT_EQ(ColumnTexts(0), (std::vector<std::string>{"10", "20", "30"}));
  for (int row = 0; row < 3; ++row) {
    // Expected values come from the row's own text, so a field left behind by the sort shows up as
    // a mismatch.
    const std::string t = list_.GetCellText(row, 0);
    EXPECT_EQ(list_.GetRowZqdm(row), "code" + t);
    EXPECT_DOUBLE_EQ(list_.GetRowCbj(row), std::stod(t) + 0.5);
    EXPECT_EQ(list_.GetRowCells(row)[0].rowIndex, row);  // renumbered by the sort
    EXPECT_EQ(list_.FindRowByOrderKey("acct", "o" + t), row);
  }
  EXPECT_EQ(list_.FindRowByKey(100), 2);
  EXPECT_EQ(list_.FindRowByKey(101), 0);
}

TEST_F(ListSort, DoubleClickSortsOnceThenClearsTheDirection) {
  for (const char* t : {"b", "a"}) AddRow({t});
  // The rows already stand in descending order, so the single WM_LIST_SORTED below is what shows
  // that a sort ran.
  list_.GetSortHeader().GetSortState().direction = 2;
  Request(1);
  EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(list_.GetSortHeader().GetSortState().direction, 0);
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(HeardOf(WM_LIST_SORTED).size(), 1u);

  // Direction 0 now: a later request leaves the rows as they are.
  list_.SetItemText(0, 0, "z");
  // The insert alone would make a sort due; direction 0 holds it back.
  AddRow({"c"});
  Request();
  EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"z", "a", "c"}));
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(HeardOf(WM_LIST_SORTED).size(), 1u);
}

TEST_F(ListSort, RequestDuringEmptyListPostsNoSorted) {
  list_.GetSortHeader().GetSortState().direction = 1;
  Request(1);
  fyx::ui::PumpUntilIdle();
  EXPECT_TRUE(HeardOf(WM_LIST_SORTED).empty());
}

}  // namespace
}  // namespace list_test
