// The two export files, byte for byte: code page 936, CR LF, the plain
// table's alignment in 936 bytes, the spreadsheet's text formulas.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/ui/driver.h"
#include "platform/ui/window.h"
#include "services/lists/list_export.h"
#include "services/lists/trade_list.h"
#include "tessel/mlang/mlang.h"
#include "tests/test_folder.h"

namespace {

// The zone holds only for this call; it is the same 480 that the fixture sets for itself, so the
// local time given here is also the one in force during the test. The conversion yields seconds,
// hence the factor 1000.
std::int64_t LocalMs(int y, int mo, int d, int h, int mi) {
  fyx::ScopedFixedZone zone(480);
  return fyx::LocalToCrtTime(y, mo, d, h, mi, 0) * 1000;
}

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

struct Row {
  std::vector<std::string> cells;
  bool fullWidth = false;  // a title or note line: column 0 only
};

// Fill() puts titles and rows into a real list, an exporter writes it to a file under folder_, and
// Read() brings the bytes back to be compared with a literal. The folder is emptied before and
// after each test, so a file found there was made by that test.
class ExportFormat : public ::testing::Test {
 protected:
  ExportFormat() : zone_(480), clock_(LocalMs(2026, 1, 5, 9, 30)) {
    SetCurrentStringTable(&table_, nullptr, "noname", 10240);
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = ParentProc;
      wc.lpszClassName = "ExportFormatParent";
      return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    parent_ = CreateWindowEx(0, "ExportFormatParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                             nullptr, nullptr);
    EXPECT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 700, 500), CWnd::FromHandle(parent_),
                             1001));
    folder_ = fyxtest::TestFolder("fyx_export_");
    // Files left behind by a run that broke off would otherwise be taken for fresh output.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~ExportFormat() override {
    list_.DestroyWindow();
    DestroyWindow(parent_);
    fyx::ui::PumpUntilIdle();
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
    std::filesystem::remove_all(folder_);
  }

  // Columns must go in before rows, because a row inserted into a list without columns has no
  // cells. Row positions in the vector become row numbers in the list.
  void Fill(const std::vector<std::string>& titles, const std::vector<Row>& rows) {
    for (size_t c = 0; c < titles.size(); ++c) list_.InsertColumn(static_cast<int>(c), titles[c].c_str(), LVCFMT_LEFT, 60);
    for (size_t r = 0; r < rows.size(); ++r) {
      const int i = static_cast<int>(r);
      const Row& row = rows[r];
      // A full-width row needs at least one text: at(0) throws on an empty cells vector, while an
      // ordinary row without cells falls back to "".
      if (row.fullWidth) {
        list_.SetRowEx(true, i, 1, 0, row.cells.at(0), 0, 0xFFFFFF);
        continue;
      }
      // The returned index must equal i, or later SetCellText calls would hit the wrong row. A
      // failing ASSERT leaves only Fill(), not the calling test.
      ASSERT_EQ(list_.InsertRow(i, row.cells.empty() ? "" : row.cells[0], 0, 0xFFFFFF), i);
      // Starts at 1 because InsertRow has already set the text of column 0.
      for (size_t c = 1; c < row.cells.size(); ++c) list_.SetCellText(i, static_cast<int>(c), row.cells[c]);
    }
  }

  std::string Path(const char* name) const { return (folder_ / name).string(); }
  static std::string Read(const std::string& path) {
    // Text mode could turn CR LF into LF on some platforms and hide a wrong line end.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  CMLangTable table_;
  HWND parent_ = nullptr;
  CTradeListCtrl list_;
  std::filesystem::path folder_;
};

const std::string kRule(103, '-');

TEST_F(ExportFormat, PlainTableAlignsColumnsInCodePage936Bytes) {
  // Column 1's longest text is 6 bytes ("abcdef"), so "abc" takes 11 blanks;
  // 中文 is 4 bytes in 936 (6 in UTF-8) and is padded as 4.
  Fill({"代码", "名", "x"}, {{{"000001", "abc", "中文"}}, {{"2", "abcdef", ""}}});
  const std::string path = Path("plain.txt");
  ASSERT_TRUE(ExportPlainText(list_, path));
  // A column is as wide as its longest text, title included, plus 8 blanks. Column 0: "000001"
  // gives 6 + 8 = 14, so the 4-byte title gets 10 blanks and "2" gets 13. Column 2: 4 + 8 = 12, so
  // "x" gets 11 and the empty cell 12. Without a title row, the header follows the rule and one
  // empty line.
  const std::string expected = kRule + "\r\n" + "\r\n" +
                               // 代码 = B4FA C2EB, 名 = C3FB
                               "\xB4\xFA\xC2\xEB" + std::string(10, ' ') + "\xC3\xFB" + std::string(12, ' ') + "x" +
                               std::string(11, ' ') + "\r\n" +
                               "000001" + std::string(8, ' ') + "abc" + std::string(11, ' ') + "\xD6\xD0\xCE\xC4" +
                               std::string(8, ' ') + "\r\n" +
                               "2" + std::string(13, ' ') + "abcdef" + std::string(8, ' ') + std::string(12, ' ') + "\r\n";
  EXPECT_EQ(Read(path), expected);
}

TEST_F(ExportFormat, TitleRowStandsOnceAboveTheTableAndNoteRowsAreLeftOut) {
  // Rows 0 and 2 are both full width; only their place differs. The one ahead of the data is the
  // title, the one between data rows is a note.
  Fill({"a", "b"}, {{{"持仓列表"}, true}, {{"1", "x"}}, {{"note"}, true}, {{"2", "y"}}});
  const std::string plain = Path("t.txt");
  const std::string excel = Path("t.xls");
  ASSERT_TRUE(ExportPlainText(list_, plain));
  ASSERT_TRUE(ExportExcelText(list_, excel));
  const std::string title = "\xB3\xD6\xB2\xD6\xC1\xD0\xB1\xED";  // 持仓列表
  // The title is not padded and has an empty line on each side. Both columns are 1 + 8 bytes wide,
  // and the two data rows follow each other with no gap where the note was.
  EXPECT_EQ(Read(plain), kRule + "\r\n\r\n" + title + "\r\n\r\n" + "a" + std::string(8, ' ') + "b" +
                             std::string(8, ' ') + "\r\n" + "1" + std::string(8, ' ') + "x" + std::string(8, ' ') +
                             "\r\n" + "2" + std::string(8, ' ') + "y" + std::string(8, ' ') + "\r\n");
  // The spreadsheet has no rule of dashes: it starts with the title as a cell and its TAB, then an
  // empty line.
  EXPECT_EQ(Read(excel), "=\"" + title + "\"\t\r\n\r\n" + "=\"a\"\t=\"b\"\t\r\n=\"1\"\t=\"x\"\t\r\n=\"2\"\t=\"y\"\t\r\n");
}

TEST_F(ExportFormat, SpreadsheetTitleRowIsACellLikeTheOthers) {
  // A title that would be a formula or break the line stays one quoted text.
  Fill({"a"}, {{{"=1+1\t\"x\""}, true}, {{"1"}}});
  const std::string path = Path("title.xls");
  ASSERT_TRUE(ExportExcelText(list_, path));
  // The TAB becomes a blank, each quote is doubled and the whole is wrapped in =" and ". The three
  // quotes at the end are the doubled one of the text and the closing one.
  EXPECT_EQ(Read(path), "=\"=1+1 \"\"x\"\"\"\t\r\n\r\n=\"a\"\t\r\n=\"1\"\t\r\n");
}

TEST_F(ExportFormat, SpreadsheetCellsAreTextFormulasAndEmptyCellsATabAlone) {
  // Leading zeros survive as ="000001"; an empty title and an empty cell
  // give a TAB alone; texts are trimmed; every line ends with a TAB.
  Fill({"证券代码", "", " 数量 "}, {{{"000001", "", "  100 "}}, {{"600000", "x", "\t"}}});
  const std::string path = Path("cells.xls");
  ASSERT_TRUE(ExportExcelText(list_, path));
  // In the last row the third cell holds only a TAB; it trims to nothing, so two TABs follow "x":
  // one ends that cell, one the empty cell.
  EXPECT_EQ(Read(path), "=\"\xD6\xA4\xC8\xAF\xB4\xFA\xC2\xEB\"\t\t=\"\xCA\xFD\xC1\xBF\"\t\r\n"
                        "=\"000001\"\t\t=\"100\"\t\r\n"
                        "=\"600000\"\t=\"x\"\t\t\r\n");
}

TEST_F(ExportFormat, SpreadsheetCellsCannotBreakOutOfTheirQuotes) {
  struct Case {
    const char* text;
    const char* cell;
  };
  // Each TAB, CR or LF becomes one blank, so CR LF gives two. A quote is doubled: a cell with one
  // quote alone has four in the file, two for the text and two for the wrapper.
  const Case cases[] = {
      {"a\"b", "=\"a\"\"b\"\t"},
      {"\"", "=\"\"\"\"\t"},
      {"a\tb", "=\"a b\"\t"},
      {"a\r\nb", "=\"a  b\"\t"},
      {"a\nb\rc", "=\"a b c\"\t"},
      {"\"=1+1\"", "=\"\"\"=1+1\"\"\"\t"},
  };
  std::vector<Row> rows;
  // One row per case in the same order, so the expected file is the header followed by the cells
  // joined line by line.
  for (const Case& c : cases) rows.push_back({{c.text}});
  Fill({"t"}, rows);
  const std::string path = Path("mend.xls");
  ASSERT_TRUE(ExportExcelText(list_, path));
  std::string expected = "=\"t\"\t\r\n";
  for (const Case& c : cases) expected += std::string(c.cell) + "\r\n";
  EXPECT_EQ(Read(path), expected);
}

// A TAB, CR or LF in a title or cell is a blank in the plain table too:
// every row stays one line and the columns stay aligned.
TEST_F(ExportFormat, PlainTextsCannotBreakTheirRow) {
  Fill({"t\tx", "v"}, {{{"a\r\nb\n"}, true}, {{"a\nb", "1"}}, {{"c\rd\te", "2"}}});
  const std::string path = Path("breaks.txt");
  ASSERT_TRUE(ExportPlainText(list_, path));
  // The title keeps its inner pair of blanks and the trailing one: plain titles are not trimmed.
  // The longest text of column 0 is "c d e", 5 + 8 = 13 bytes, so the 3-byte texts get 10 blanks.
  EXPECT_EQ(Read(path), kRule + "\r\n\r\n" + "a  b " + "\r\n\r\n" +
                            "t x" + std::string(2 + 8, ' ') + "v" + std::string(8, ' ') + "\r\n" +
                            "a b" + std::string(2 + 8, ' ') + "1" + std::string(8, ' ') + "\r\n" +
                            "c d e" + std::string(8, ' ') + "2" + std::string(8, ' ') + "\r\n");
}

TEST_F(ExportFormat, PlainTextsAreCutAt199BytesWithoutSplittingACharacter) {
  // 198 ASCII bytes and one double-byte character would be 200 bytes: the
  // character goes whole; a 250-byte ASCII text keeps 199.
  const std::string nearly = std::string(198, 'a') + "中";
  const std::string longer(250, 'b');
  Fill({"t"}, {{{nearly}}, {{longer}}});
  const std::string path = Path("cut.txt");
  ASSERT_TRUE(ExportPlainText(list_, path));
  // The second row, cut to 199, sets the width. The first row keeps 198 bytes and gets 1 + 8
  // blanks, the title "t" gets 198 + 8.
  const size_t width = 199;
  const std::string expected = kRule + "\r\n\r\n" + "t" + std::string(width - 1 + 8, ' ') + "\r\n" +
                               std::string(198, 'a') + std::string(width - 198 + 8, ' ') + "\r\n" +
                               std::string(199, 'b') + std::string(8, ' ') + "\r\n";
  EXPECT_EQ(Read(path), expected);
}

TEST_F(ExportFormat, PlainTableTakesAtMostFiftyColumns) {
  std::vector<std::string> titles;
  // Two more columns than the table takes.
  for (int c = 0; c < 52; ++c) titles.push_back("c");
  Fill(titles, {});
  // Without a row the file would be empty and there would be no header to look for.
  list_.InsertRow(0, "r", 0, 0xFFFFFF);
  const std::string path = Path("wide.txt");
  ASSERT_TRUE(ExportPlainText(list_, path));
  std::string header;
  for (int c = 0; c < 50; ++c) header += "c" + std::string(8, ' ');
  const std::string text = Read(path);
  // The CR LF right after the 50th column's padding proves that columns 51 and 52 are absent; the
  // one in front proves that the line starts with the first.
  EXPECT_NE(text.find("\r\n" + header + "\r\n"), std::string::npos) << text;
}

TEST_F(ExportFormat, EmptyListsGiveAnEmptyFileAndExistingFilesAreReplaced) {
  Fill({"a"}, {});
  for (auto* exporter : {&ExportPlainText, &ExportExcelText}) {
    const std::string path = Path("old.txt");
    {
      // The inner block closes the stream, so the old text is on disk before the export. It is
      // written anew for each exporter, because the first one leaves the file empty.
      std::ofstream old(path, std::ios::binary);
      old << "old content that must go";
    }
    // Called through a pointer, a function has no default arguments, so the third one is spelled
    // out here.
    ASSERT_TRUE((*exporter)(list_, path, nullptr));
    // No rows means success with zero bytes: not even the rule or the header is written.
    EXPECT_EQ(Read(path), "");
  }
}

TEST_F(ExportFormat, UncreatablePathGivesFalseAndWritesNothing) {
  Fill({"a"}, {{{"1"}}});
  const std::string missing = (folder_ / "no such folder" / "x.txt").string();
  EXPECT_FALSE(ExportPlainText(list_, missing));
  EXPECT_FALSE(ExportExcelText(list_, missing));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "no such folder"));
  // A folder where the file should be is no file either; it stays a folder.
  EXPECT_FALSE(ExportPlainText(list_, folder_.string()));
  EXPECT_TRUE(std::filesystem::is_directory(folder_));
}

}  // namespace
