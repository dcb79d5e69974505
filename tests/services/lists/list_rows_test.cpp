// Rows, cells, columns, row fields, the indexes and big-list yielding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/client_info.h"
#include "platform/ui/keys.h"
#include "tests/services/lists/list_fixture.h"

namespace list_test {
namespace {

// Each test starts with a live report list that has no columns yet, so a test can call settings
// such as EnableCheckBoxes first and then add the columns it needs.
class ListRows : public ListFixture {
 protected:
  // CreateList asserts that the window was created. A fatal failure inside SetUp makes googletest
  // skip the test body, so no test runs on a list without a window.
  void SetUp() override { CreateList(); }
};

TEST_F(ListRows, DefaultsFromTheStringTable) {
  EXPECT_EQ(list_.GetTitle(), "查询");
  LOGFONT lf;
  ASSERT_GT(list_.GetListFont()->GetLogFont(&lf), 0);
  EXPECT_EQ(lf.lfHeight, 13);
  EXPECT_STREQ(lf.lfFaceName, "宋体");
  EXPECT_EQ(list_.GetRefreshMessage(), -1);
  EXPECT_EQ(list_.GetUserValue5(), -1);
}

// InsertRow returns -1 here although the item is added, so -1 does not prove that the count is
// unchanged. Without cells the row setters store nothing and the getters fall back to their
// defaults. The later insert at index -1 returns -1 too, but adds no item.
TEST_F(ListRows, RowWithoutColumnsHasNoCells) {
  EXPECT_EQ(list_.InsertRow(0, "a", 2, 2), -1);
  ASSERT_EQ(list_.GetItemCount(), 1);  // the item stays
  EXPECT_EQ(list_.GetRowCells(0), nullptr);
  list_.SetRowStatus(0, 5);
  list_.SetRowZqdm(0, "600000");
  EXPECT_EQ(list_.GetRowStatus(0), 0);
  EXPECT_EQ(list_.GetRowStatusOr1(0), 1);
  EXPECT_EQ(list_.GetRowZqdm(0), "");
  EXPECT_EQ(list_.InsertRow(-1, "b", 2, 2), -1);
  EXPECT_EQ(list_.GetItemCount(), 1);
}

TEST_F(ListRows, MissingRowsGiveTheMissingValues) {
  AddColumns(2);
  AddRow({"a", "b"});
  // With one row in the list, these are a negative index, the index just past the end and one far
  // beyond it.
  for (int row : {-1, 1, 99}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(list_.GetCellText(row, 0), "");
    EXPECT_EQ(list_.GetCellTextColor(row, 0), 0u);
    EXPECT_EQ(list_.GetRowStatus(row), 0);
    EXPECT_EQ(list_.GetRowStatusOr1(row), 1);
    EXPECT_EQ(list_.GetRowType(row), 0);
    EXPECT_EQ(list_.GetRowKey(row), 0u);
    EXPECT_EQ(list_.GetRowXsflag(row), 2);
    EXPECT_EQ(list_.DeleteRow(row), 0);
    EXPECT_EQ(list_.SetCellText(row, 0, "x"), row < 0 ? 0 : FALSE);
  }
  EXPECT_EQ(list_.GetItemCount(), 1);
  EXPECT_EQ(list_.GetCellTextColor(0, 5), 0u);  // no such column
}

// A colour argument of 2 keeps the cell's colour, -1 resets it to the system colour, and the RGB
// values passed here are stored as given. On a fresh row the text colour given to InsertRow
// reaches column 0 only; column 1 starts with the window text colour.
TEST_F(ListRows, CellColoursKeepResetOrSet) {
  AddColumns(2);
  const int row = list_.InsertRow(0, "a", RGB(1, 2, 3), RGB(4, 5, 6));
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT), window = GetSysColor(COLOR_WINDOW);
  EXPECT_EQ(list_.GetCellTextColor(row, 0), RGB(1, 2, 3));
  EXPECT_EQ(list_.GetCellTextColor(row, 1), windowText);
  EXPECT_EQ(list_.GetRowCells(row)[1].mark, 2);

  list_.SetCellText(row, 0, "b", 2, 2);
  EXPECT_EQ(list_.GetCellText(row, 0), "b");
  EXPECT_EQ(list_.GetCellTextColor(row, 0), RGB(1, 2, 3));
  EXPECT_EQ(list_.GetRowCells(row)[0].backColor, RGB(4, 5, 6));

  // A null text leaves the cell's text alone, so this call resets both colours and "b" stays.
  list_.SetCellText(row, 0, nullptr, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1));
  EXPECT_EQ(list_.GetCellText(row, 0), "b");
  EXPECT_EQ(list_.GetCellTextColor(row, 0), windowText);
  EXPECT_EQ(list_.GetRowCells(row)[0].backColor, window);

  list_.SetCellText(row, 1, "c", RGB(9, 9, 9), 2);
  EXPECT_EQ(list_.GetCellTextColor(row, 1), RGB(9, 9, 9));
}

// The width read back is the requested width plus a padding that depends on the column. With check
// boxes on, 50 becomes 67 in column 0 and 59 in column 1.
TEST_F(ListRows, ColumnWidthsCarryThePadding) {
  list_.EnableCheckBoxes(true);
  AddColumns(3, 50);
  EXPECT_EQ(list_.GetColumnCount(), 3);
  EXPECT_EQ(list_.GetColumnWidth(0), 67);
  EXPECT_EQ(list_.GetColumnWidth(1), 59);

  // The cases run in order on the same list. Column 2 turns 50 into 60, and a requested 0 stays 0
  // without padding, so a column can still be hidden.
  struct Case {
    int column, width, expected;
  } cases[] = {{0, 50, 67}, {1, 40, 49}, {2, 50, 60}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    list_.SetColumnWidth(c.column, c.width);
    EXPECT_EQ(list_.GetColumnWidth(c.column), c.expected);
  }
  // This relies on the loop having left column 2 at 60, which is 50 plus its padding.
  EXPECT_TRUE(list_.SetColumnWidth(2, 50));  // already that width: nothing sent, TRUE
}

TEST_F(ListRows, DeleteAllColumnsClearsTheSortState) {
  AddColumns(3);
  list_.GetSortHeader().SetColumnFormat(1, 7, 4, 0, 1);
  list_.GetSortHeader().SetColumnFormat(2, 5, 0, 0, 1);
  list_.GetSortHeader().SetColumnFormat(3, 1, 0, 0, 1);  // the header has no column 3
  // The kind is not always the format number passed in: 7 is kept as kind 2, while 5 stays 5. The
  // call for column 3 leaves its kind at 0.
  EXPECT_EQ(list_.GetSortHeader().GetSortState().kind[1], 2);
  EXPECT_EQ(list_.GetSortHeader().GetSortState().kind[2], 5);
  EXPECT_EQ(list_.GetSortHeader().GetSortState().kind[3], 0);
  // The value compared is the 4 passed as third argument of SetColumnFormat for column 1, so 4
  // counts as unchanged and 5 as changed.
  EXPECT_FALSE(list_.IsColumnValueChanged(1, 4));
  EXPECT_TRUE(list_.IsColumnValueChanged(1, 5));

  list_.DeleteAllColumns();
  EXPECT_EQ(list_.GetSortHeader().GetItemCount(), 0);
  EXPECT_EQ(list_.GetSortHeader().GetSortState().kind[1], 0);
  EXPECT_TRUE(list_.IsColumnValueChanged(1, 4));  // value 1 is back to -1
  EXPECT_FALSE(list_.IsColumnValueChanged(1, -1));
}

TEST_F(ListRows, ChecksAndCounts) {
  list_.EnableCheckBoxes(true);
  AddColumns(2);
  AddRow({"a"});
  AddRow({"b"});
  list_.InsertRow(2, "c", 2, 2, true);  // no box
  EXPECT_EQ(list_.GetCheckedCount(), 0);
  // Row 2 has no box and belongs to neither count, so the two counts add up to 2, not to the 3
  // rows.
  EXPECT_EQ(list_.GetUncheckedCount(), 2);
  list_.SetCellCheck(0, 0, 1);
  list_.SetCellCheck(2, 0, 1);  // has no box: stays without
  list_.SetCellCheck(0, 1, 1);  // nor has column 1
  EXPECT_EQ(list_.GetCellCheck(0, 0), 1);
  // GetCellCheck gives 0 both for an empty box and for no box; only the cell's check field tells
  // them apart.
  EXPECT_EQ(list_.GetCellCheck(2, 0), 0);
  EXPECT_EQ(list_.GetRowCells(2)[0].check, kNoCheckBox);
  EXPECT_EQ(list_.GetRowCells(0)[1].check, kNoCheckBox);
  EXPECT_EQ(list_.GetCheckedCount(), 1);
  EXPECT_EQ(list_.GetUncheckedCount(), 1);
}

TEST_F(ListRows, ClickAndSpaceToggleTheBox) {
  list_.EnableCheckBoxes(true);
  list_.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  AddColumns(3);
  AddRow({"a", "x", "y"});
  AddRow({"b", "x", "y"});
  CRect second;
  list_.GetItemRect(1, &second, LVIR_BOUNDS);
  // Columns 0 and 1 are 77 and 69 wide with their padding, 146 together, so an offset of 150 lands
  // in column 2, away from the box.
  fyx::ui::Click(list_.GetSafeHwnd(), POINT{second.left + 150, second.top + 3});  // anywhere in the row
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(list_.GetCellCheck(1, 0), 1);
  EXPECT_EQ(list_.GetFirstSelectedRow(), 1);
  auto notes = HeardOf(WM_LIST_NOTIFY4);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].wp, 1u);

  list_.SetFocus();
  // The space key acts on the row the click left selected, so row 1 goes back to unchecked and a
  // second notification follows.
  fyx::ui::PressKey(VK_SPACE);
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(list_.GetCellCheck(1, 0), 0);
  EXPECT_EQ(HeardOf(WM_LIST_NOTIFY4).size(), 2u);
}

TEST_F(ListRows, RowFieldsRoundTrip) {
  AddColumns(2);
  const int row = AddRow({"a"});
  EXPECT_EQ(list_.GetRowXsflag(row), 2);  // never set
  list_.SetRowXsflag(row, 0);
  EXPECT_EQ(list_.GetRowXsflag(row), 0);
  // Five billion does not fit in 32 bits, so a narrowed field would fail here.
  list_.SetRowNkmsl(row, 5'000'000'000LL);
  EXPECT_EQ(list_.GetRowNkmsl(row), 5'000'000'000LL);
  list_.SetRowNzqsl(row, -7);
  EXPECT_EQ(list_.GetRowNzqsl(row), -7);
  list_.SetRowCbj(row, 12.345678);
  // The value comes back rounded to five decimals: 12.345678 reads as 12.34568.
  EXPECT_DOUBLE_EQ(list_.GetRowCbj(row), 12.34568);
  list_.SetRowZqmc(row, std::string(150, 'x'));
  // Of the 150 characters, 99 are kept.
  EXPECT_EQ(list_.GetRowZqmc(row).size(), 99u);
  int owner = 0;
  list_.SetRowPymdInfo(row, &owner);
  EXPECT_EQ(list_.GetRowPymdInfo(row), &owner);

  std::string text;
  EXPECT_TRUE(list_.LookupRowField(list_.RowFieldKey(row, "cbj"), text));
  EXPECT_EQ(text, "12.34568");
  const std::string key = list_.RowFieldKey(row, "zqdm");
  EXPECT_EQ(key.substr(key.find('_')), "_zqdm");

  // The full-width type reads 0 on an ordinary row even once stored.
  list_.SetRowField(list_.RowFieldKey(row, "nrowttype"), "4");
  EXPECT_EQ(list_.GetRowNrowttype(row), 0);
  list_.SetRowEx(true, 1, 1, 8, "note", 2, 2);
  EXPECT_EQ(list_.GetRowType(1), 1);
  EXPECT_EQ(list_.GetRowNrowttype(1), 1);
  EXPECT_EQ(list_.GetRowNbz(1), 8);
}

TEST_F(ListRows, FieldsOfADeletedRowAreGone) {
  AddColumns(2);
  for (const char* t : {"a", "b"}) {
    const int row = AddRow({t});
    list_.SetRowZqdm(row, std::string("code-") + t);
    list_.SetRowXsflag(row, 1);
  }
  // The key must be taken before the delete; afterwards index 0 means the row that held "b".
  const std::string oldKey = list_.RowFieldKey(0, "zqdm");
  list_.DeleteRow(0);
  std::string text;
  EXPECT_FALSE(list_.LookupRowField(oldKey, text));
  EXPECT_EQ(list_.GetRowZqdm(0), "code-b");  // the other row keeps its own
  // A new row at the old index must start with defaults: fields follow the row, not its position.
  const int fresh = list_.InsertRow(0, "c", 2, 2);
  EXPECT_EQ(list_.GetRowZqdm(fresh), "");
  EXPECT_EQ(list_.GetRowXsflag(fresh), 2);
  EXPECT_EQ(list_.GetRowZqdm(1), "code-b");
}

TEST_F(ListRows, FindRowByKeyRepairsAStaleIndex) {
  list_.EnableRowKeyIndex(30000);
  AddColumns(2);
  AddRow({"a"});
  AddRow({"b"});
  list_.SetRowKeyIndexed(1, 77);
  EXPECT_EQ(list_.FindRowByKey(77), 1);
  EXPECT_EQ(list_.FindRowByKey(78), -1);

  // Two inserts at the top move the keyed row from 1 to 3 while its stored index stays 1. The
  // lookup must still answer 3, and it writes the right index back.
  list_.InsertRow(0, "top", 2, 2);
  list_.InsertRow(0, "top2", 2, 2);
  EXPECT_EQ(list_.GetRowCells(3)[0].rowIndex, 1);  // stale
  EXPECT_EQ(list_.FindRowByKey(77), 3);
  EXPECT_EQ(list_.GetRowCells(3)[0].rowIndex, 3);

  list_.SetRowKey(3, 5);  // the row now carries another key: the entry no longer answers
  EXPECT_EQ(list_.FindRowByKey(77), -1);
  list_.SetRowKeyIndexed(3, 77);
  list_.DeleteRow(3);
  EXPECT_EQ(list_.FindRowByKey(77), -1);
}

TEST_F(ListRows, OrderKeysOfCollidingPairsStayApart) {
  list_.EnableOrderKeyIndex(1000);
  AddColumns(2);
  AddRow({"a"});
  AddRow({"b"});
  list_.SetRowOrderKey(0, "12345", "678");
  // Both pairs join to "12345678", so a match on the joined text alone would wrongly return row 0.
  EXPECT_EQ(list_.FindRowByOrderKey("1234", "5678"), -1);  // the same "%s%s" text
  EXPECT_EQ(list_.FindRowByOrderKey("12345", "678"), 0);

  list_.SetRowOrderKey(1, "1234", "5678");
  EXPECT_EQ(list_.FindRowByOrderKey("12345", "678"), 0);
  EXPECT_EQ(list_.FindRowByOrderKey("1234", "5678"), 1);
  EXPECT_EQ(list_.GetRowRealzjzh(1), "1234");
  EXPECT_EQ(list_.GetRowWtbh(1), "5678");

  list_.DeleteRow(0);
  EXPECT_EQ(list_.FindRowByOrderKey("12345", "678"), -1);
  // The delete removes just its own entry, and the surviving pair is found at its shifted index, 0
  // instead of 1.
  EXPECT_EQ(list_.FindRowByOrderKey("1234", "5678"), 0);
  list_.DeleteAllRows();
  EXPECT_EQ(list_.FindRowByOrderKey("1234", "5678"), -1);
}

TEST_F(ListRows, AccountReferencesNeverOutliveTheRegistry) {
  AddColumns(2);
  AddRow({"a"});
  ClientInfo* record = NewClientInfo();
  record->bLoggedIn = 1;
  {
    CSingleLock lock(&AccountRegistryLock, TRUE);
    ClientMap["k1"] = record;
  }
  list_.SetRowPclientinfo(0, record);
  list_.SetBoundAccountKey(9, record);
  list_.SetBoundAccount(record, "A1");
  EXPECT_EQ(list_.GetRowPclientinfo(0), record);
  EXPECT_EQ(list_.FindBoundAccount(9), record);
  EXPECT_EQ(list_.GetBoundAccount(), record);
  EXPECT_EQ(list_.GetBoundAccountName(), "A1");

  // Logging out is enough to make the getters return null, even while the record is still
  // registered.
  record->bLoggedIn = 0;
  EXPECT_EQ(list_.GetRowPclientinfo(0), nullptr);
  EXPECT_EQ(list_.FindBoundAccount(9), nullptr);
  EXPECT_EQ(list_.GetBoundAccount(), nullptr);

  {
    CSingleLock lock(&AccountRegistryLock, TRUE);
    // The record leaves the registry before it is freed, so the map never holds a dangling
    // pointer.
    ClientMap.erase("k1");
  }
  DeleteClientInfo(record);
  // The record is freed: the stored number must not be read as a record.
  EXPECT_EQ(list_.GetRowPclientinfo(0), nullptr);
  EXPECT_EQ(list_.FindBoundAccount(9), nullptr);
  EXPECT_EQ(list_.GetBoundAccount(), nullptr);
  EXPECT_EQ(list_.FindBoundAccount(10), nullptr);
}

TEST_F(ListRows, DeletedRowTakesItsAccountEntryWithItEnabledOrNot) {
  AddColumns(1);
  ClientInfo* record = NewClientInfo();
  record->bLoggedIn = 1;
  {
    CSingleLock lock(&AccountRegistryLock, TRUE);
    ClientMap["k1"] = record;
  }
  // The first pass binds an account without EnableAccountIndex, the second after it; deleting the
  // row must drop the entry both times.
  for (bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    if (enabled) list_.EnableAccountIndex(16);
    AddRow({"a"});
    list_.SetRowKeyIndexed(0, 7);
    list_.SetBoundAccountKey(list_.GetRowKey(0), record);
    ASSERT_EQ(list_.FindBoundAccount(list_.GetRowKey(0)), record);
    // The key is saved first, since it cannot be read from the row once that is deleted.
    const std::uint32_t key = list_.GetRowKey(0);
    list_.DeleteRow(0);
    EXPECT_EQ(list_.FindBoundAccount(key), nullptr);
  }
  {
    CSingleLock lock(&AccountRegistryLock, TRUE);
    ClientMap.erase("k1");
  }
  DeleteClientInfo(record);
}

// A posted message that tells when the shared pump ran.
class ListYield : public ListRows {
 protected:
  // The parent records the posted message only when it is dispatched, so this count rises when a
  // list call has pumped.
  int Delivered() { return static_cast<int>(HeardOf(WM_LIST_COLORDER).size()); }
  // The column is needed for InsertRow to make cells. Draining the queue and clearing the record
  // lets Delivered start at 0.
  void Fill(int rows) {
    AddColumns(1);
    for (int i = 0; i < rows; ++i) list_.InsertRow(i, "r", 2, 2);
    fyx::ui::PumpUntilIdle();
    Heard().clear();
  }
};

TEST_F(ListYield, ThreeHundredRowsNeverPump) {
  Fill(300);
  PostMessage(parent_, WM_LIST_COLORDER, 0, 0);
  // At one pump in ten calls, 25 calls would pump twice if 300 rows were already over the limit.
  for (int i = 0; i < 25; ++i) list_.GetRowStatus(i);
  EXPECT_EQ(Delivered(), 0);
}

TEST_F(ListYield, AboveThreeHundredEveryTenthCallPumps) {
  Fill(301);
  PostMessage(parent_, WM_LIST_COLORDER, 0, 0);
  for (int i = 0; i < 9; ++i) list_.GetRowStatus(i);
  EXPECT_EQ(Delivered(), 0);
  list_.GetRowStatus(9);
  EXPECT_EQ(Delivered(), 1);

  PostMessage(parent_, WM_LIST_COLORDER, 0, 0);
  // InsertRow keeps the same rhythm: nine calls deliver nothing more, and the tenth delivers the
  // second message.
  for (int i = 0; i < 9; ++i) list_.InsertRow(0, "x", 2, 2);
  EXPECT_EQ(Delivered(), 1);
  list_.InsertRow(0, "x", 2, 2);
  EXPECT_EQ(Delivered(), 2);
}

TEST_F(ListYield, DeleteAllRowsRestartsTheCount) {
  Fill(301);
  // These five calls leave a partial count. If it survived DeleteAllRows, the fifth of the nine
  // calls below would already pump.
  for (int i = 0; i < 5; ++i) list_.GetRowStatus(i);
  list_.DeleteAllRows();
  for (int i = 0; i < 301; ++i) list_.InsertRow(i, "r", 2, 2);  // the count restarts at 0 here
  fyx::ui::PumpUntilIdle();
  Heard().clear();
  PostMessage(parent_, WM_LIST_COLORDER, 0, 0);
  // None of the refill's inserts saw more than 300 rows: only a count that
  // restarted at 0 reaches its 10th call here.
  for (int i = 0; i < 9; ++i) list_.GetRowStatus(i);
  EXPECT_EQ(Delivered(), 0);
  list_.GetRowStatus(0);
  EXPECT_EQ(Delivered(), 1);
}

}  // namespace
}  // namespace list_test
