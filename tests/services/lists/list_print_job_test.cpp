// Printing a trade list as a ruled table: pages and rows per page from the
// layout, page ranges in either order and beyond the last page, columns
// scaled to the paper, the preview's sheets on every paper, the cases that
// print nothing, and what a page shows; read back from the recorded pages
// of the printed document.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/files/profile.h"
#include "platform/gdi/gdi_values.h"
#include "platform/gdi/surface.h"
#include "platform/print/afx_print.h"
#include "platform/print/print_config.h"
#include "platform/text/format.h"
#include "platform/ui/message_box.h"
#include "services/lists/list_print_job.h"
#include "tests/services/lists/list_fixture.h"
#include "tests/services/lists/print_desk.h"

namespace {


using fyx::gdi::DrawOp;
using fyx::gdi::OpKind;
using fyx::ui::PrintDialogAnswer;

// The default printer: A4 portrait at 300 dpi is 2480 x 3508 device units;
// 10 mm margins are 118 units.
constexpr int kMargin = 118;
constexpr RECT kPrintable = {kMargin, kMargin, 2480 - kMargin, 3508 - kMargin};
constexpr int kPrintableWidth = kPrintable.right - kPrintable.left;

// The fixture's clock, 2025-12-29 09:20 UTC, in UTC+8.
const char* const kFootLine = "2025年12月29日 17:20";

std::string CellText(int row, int column) { return Format("r%dc%d", row, column); }

bool IsBodyCell(const DrawOp& op) {
  return op.kind == OpKind::kText && (op.format & DT_RIGHT) && (op.format & DT_SINGLELINE);
}
bool IsColumnTitle(const DrawOp& op) { return op.kind == OpKind::kText && (op.format & DT_CENTER); }
bool HasLine(const std::vector<DrawOp>& ops, POINT from, POINT to) {
  return std::any_of(ops.begin(), ops.end(), [&](const DrawOp& op) {
    return op.kind == OpKind::kLine && op.from.x == from.x && op.from.y == from.y && op.to.x == to.x &&
           op.to.y == to.y;
  });
}
bool HasRectangle(const std::vector<DrawOp>& ops, const RECT& rc) {
  return std::any_of(ops.begin(), ops.end(), [&](const DrawOp& op) {
    return op.kind == OpKind::kRectangle && op.rect.left == rc.left && op.rect.top == rc.top &&
           op.rect.right == rc.right && op.rect.bottom == rc.bottom;
  });
}

// One printed page, read back.
struct Page {
  std::vector<DrawOp> ops;
  std::vector<std::vector<std::string>> rows;  // body texts, top to bottom, left to right
  std::vector<RECT> rowCells;                  // the cells of the first row

  explicit Page(const fyx::gdi::SurfacePtr& surface) : ops(fyx::gdi::Ops(surface)) {
    std::map<int, std::map<int, const DrawOp*>> byTop;
    for (const DrawOp& op : ops) {
      if (IsBodyCell(op)) byTop[op.layout_rect.top][op.layout_rect.left] = &op;
    }
    for (const auto& [top, cells] : byTop) {
      std::vector<std::string> texts;
      for (const auto& [left, op] : cells) {
        texts.push_back(op->text);
        if (rows.empty()) rowCells.push_back(op->layout_rect);
      }
      rows.push_back(texts);
    }
  }
  std::vector<std::string> FirstColumn() const {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.at(0));
    return out;
  }
};

class ListPrintJob : public list_test::ListFixture {
 protected:
  ListPrintJob() : zone_(480) {
    fyx::ui::ClearRecordedMessageBoxes();
    fyx::ui::ClearRecordedPrintDialogs();
    fyx::ui::SetPrintDialogPolicy(nullptr);
  }
  ~ListPrintJob() override {
    fyx::ui::SetPrintDialogPolicy(nullptr);
    fyx::ui::PumpUntilIdle();
  }

  static void Answer(const PrintDialogAnswer& a) {
    fyx::ui::SetPrintDialogPolicy([a](const fyx::ui::PrintDialogRecord&) { return a; });
  }
  static PrintDialogAnswer Range(int from, int to) {
    PrintDialogAnswer a;
    a.from_page = from;
    a.to_page = to;
    return a;
  }

  // Rows of "r<i>c<j>" texts in `list`, which gets columns of the given
  // widths first when it has none.
  static void Fill(CTradeListCtrl& list, int rows, int columns = 3) {
    if (list.GetColumnCount() == 0) {
      for (int c = 0; c < columns; ++c) list.InsertColumn(c, Format("列%d", c).c_str(), LVCFMT_LEFT, 80);
    }
    for (int r = list.GetItemCount(); r < rows; ++r) {
      ASSERT_EQ(list.InsertRow(r, CellText(r, 0), 2, 2), r);
      for (int c = 1; c < list.GetColumnCount(); ++c) list.SetCellText(r, c, CellText(r, c));
    }
  }

  // Prints `list` as the list's export command does; the pages printed.
  std::vector<Page> Print(CTradeListCtrl* list, const std::string& title = "持仓清单") {
    fyx::print::ClearPrintedDocuments();
    CListPrintJob job;
    job.m_strTitle = title;
    job.m_pList = list;
    job.m_nRowsLeft = list != nullptr ? list->GetItemCount() : 0;
    job.Print();
    std::vector<Page> pages;
    const auto docs = fyx::print::PrintedDocuments();
    if (docs.empty()) return pages;
    EXPECT_EQ(docs.size(), 1u);
    EXPECT_FALSE(docs[0].aborted);
    for (const auto& s : docs[0].pages) pages.emplace_back(s);
    return pages;
  }

  // Rows per page as the layout allows, read from a printed page: below the
  // column-header row and above the foot line's height, every row takes its
  // height plus a rule, and one row's space stays free.
  static int RowsPerPageOf(const Page& page) {
    const DrawOp* foot = fyx::gdi::FindText(page.ops, kFootLine);
    EXPECT_NE(foot, nullptr);
    EXPECT_FALSE(page.rowCells.empty());
    if (foot == nullptr || page.rowCells.empty()) return 0;
    const RECT cell = page.rowCells[0];
    const int rowHeight = cell.bottom - cell.top;
    const int footHeight = foot->layout_rect.bottom - foot->layout_rect.top;
    // The first row starts right under the column-header row.
    const int top = cell.top;
    const int bottom = kPrintable.bottom - footHeight;
    return (bottom - top) / (rowHeight + 1) - 1;
  }

  // The rows page `number` of `pages` holds with `perPage` rows a page.
  static std::vector<std::string> RowsOfPage(int number, int perPage, int rows) {
    std::vector<std::string> out;
    for (int r = (number - 1) * perPage; r < std::min(rows, number * perPage); ++r) out.push_back(CellText(r, 0));
    return out;
  }

  // Rows per page on the default printer, from a one-row print.
  int DefaultRowsPerPage() {
    CTradeListCtrl probe;
    EXPECT_TRUE(probe.Create(WS_CHILD | LVS_REPORT, RECT{0, 0, 600, 400}, CWnd::FromHandle(parent_), kListId + 1));
    Fill(probe, 1);
    const auto pages = Print(&probe);
    probe.DestroyWindow();
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? 0 : RowsPerPageOf(pages[0]);
  }

  fyx::ScopedFixedZone zone_;
  list_test::PrintDesk desk_{"fyx_list_print_job_test-"};
  const std::filesystem::path& folder_ = desk_.Folder();
};

TEST_F(ListPrintJob, PagesHoldTheRowsThatFitAndNoEmptyPageFollows) {
  const int perPage = DefaultRowsPerPage();
  ASSERT_EQ(perPage, 50);  // 5 mm rows on A4, as the preview pages
  CreateList();

  struct Case {
    int rows;
    int pages;
  };
  // Rows only ever grow, so each case adds to the list of the one before.
  const Case cases[] = {
      {1, 1},
      {perPage - 1, 1},
      {perPage, 1},  // an exact multiple: full pages only
      {perPage + 1, 2},
      {2 * perPage, 2},
      {2 * perPage + 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Format("%d rows", c.rows));
    Fill(list_, c.rows);
    const auto pages = Print(&list_);
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
    for (int p = 1; p <= c.pages; ++p) {
      SCOPED_TRACE(Format("page %d", p));
      const Page& page = pages[static_cast<size_t>(p) - 1];
      EXPECT_EQ(page.FirstColumn(), RowsOfPage(p, perPage, c.rows));
      EXPECT_NE(fyx::gdi::FindText(page.ops, Format("第%d页 共%d页", p, c.pages)), nullptr);
      EXPECT_EQ(RowsPerPageOf(page), perPage);
      for (size_t r = 0; r < page.rows.size(); ++r) {
        const int row = (p - 1) * perPage + static_cast<int>(r);
        EXPECT_EQ(page.rows[r], (std::vector<std::string>{CellText(row, 0), CellText(row, 1), CellText(row, 2)}));
      }
    }
  }
}

TEST_F(ListPrintJob, APageRangePrintsEachPageWithItsOwnRows) {
  const int perPage = DefaultRowsPerPage();
  ASSERT_GT(perPage, 0);
  CreateList();
  const int rows = 2 * perPage + perPage / 2;  // three pages, the last half full
  Fill(list_, rows);

  struct Case {
    const char* name;
    PrintDialogAnswer answer;
    std::vector<int> pages;
  };
  const Case cases[] = {
      {"backwards", Range(3, 1), {3, 2, 1}},
      {"beyond the last page", Range(2, 9), {2, 3}},
      {"both beyond", Range(7, 9), {3}},
      {"backwards from beyond", Range(9, 2), {3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(c.answer);
    const auto pages = Print(&list_);
    ASSERT_EQ(pages.size(), c.pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
      const int number = c.pages[i];
      SCOPED_TRACE(Format("page %d", number));
      EXPECT_NE(fyx::gdi::FindText(pages[i].ops, Format("第%d页 共3页", number)), nullptr);
      EXPECT_EQ(pages[i].FirstColumn(), RowsOfPage(number, perPage, rows));
    }
  }
}

TEST_F(ListPrintJob, ColumnsAreScaledToThePrintableWidth) {
  struct Case {
    const char* name;
    std::vector<int> widths;  // before the list's own padding; -1: zero width
    int stretched;            // +1 every column printed wider than in the list, -1 narrower
  };
  const Case cases[] = {
      {"a narrow list is stretched", {40, 100, 60}, +1},
      {"a wide list is squeezed", {900, 1200, 700, 1000}, -1},
      {"all zero widths give equal columns", {-1, -1, -1, -1, -1}, 0},
  };
  int id = kListId + 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTradeListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, RECT{0, 0, 600, 400}, CWnd::FromHandle(parent_), ++id));
    const int n = static_cast<int>(c.widths.size());
    for (int i = 0; i < n; ++i) {
      list.InsertColumn(i, Format("列%d", i).c_str(), LVCFMT_LEFT, std::max(0, c.widths[static_cast<size_t>(i)]));
      if (c.widths[static_cast<size_t>(i)] < 0) list.SetColumnWidth(i, 0);
    }
    std::vector<int> listWidths;
    int total = 0;
    for (int i = 0; i < n; ++i) {
      listWidths.push_back(list.GetColumnWidth(i));
      total += listWidths.back();
    }
    Fill(list, 2);
    const auto pages = Print(&list);
    list.DestroyWindow();
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<RECT>& cells = pages[0].rowCells;
    ASSERT_EQ(static_cast<int>(cells.size()), n);

    // The table spans the printable width, its columns edge to edge.
    EXPECT_EQ(cells.front().left, kPrintable.left);
    EXPECT_NEAR(cells.back().right, kPrintable.right, 1);
    int sum = 0;
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(Format("column %d", i));
      if (i > 0) {
        EXPECT_EQ(cells[static_cast<size_t>(i)].left, cells[static_cast<size_t>(i) - 1].right);
      }
      const int printed = cells[static_cast<size_t>(i)].right - cells[static_cast<size_t>(i)].left;
      if (c.stretched == 0) {
        EXPECT_EQ(total, 0);
        EXPECT_NEAR(printed, kPrintableWidth / n, 1);
        continue;
      }
      // Edges are the running sums scaled, each truncated.
      sum += listWidths[static_cast<size_t>(i)];
      const double factor = static_cast<double>(kPrintableWidth) / total;
      EXPECT_NEAR(cells[static_cast<size_t>(i)].right, kPrintable.left + sum * factor, 1);
      if (c.stretched > 0) {
        EXPECT_GT(printed, listWidths[static_cast<size_t>(i)]);
      } else {
        EXPECT_LT(printed, listWidths[static_cast<size_t>(i)]);
      }
    }
  }
}

TEST_F(ListPrintJob, TheSheetsAreThePreviewsA4PagesInTheDialogsOrientation) {
  // The preview fixes the page count before a printer is chosen, so the
  // printer prints the same A4 sheets: the orientation chosen in the print
  // dialog, the rows per page of the preview.
  CreateList();
  Fill(list_, 70);
  struct Case {
    short orientation;
    int perPage;
  };
  for (const Case& c : {Case{2, 33}, Case{1, 50}}) {
    SCOPED_TRACE(Format("orientation %d", c.orientation));
    PrintDialogAnswer a;
    a.orientation = c.orientation;
    Answer(a);
    const auto pages = Print(&list_);
    const int count = (70 + c.perPage - 1) / c.perPage;
    ASSERT_EQ(static_cast<int>(pages.size()), count);
    for (int p = 1; p <= count; ++p) {
      SCOPED_TRACE(Format("page %d", p));
      EXPECT_EQ(pages[static_cast<size_t>(p) - 1].FirstColumn(), RowsOfPage(p, c.perPage, 70));
      EXPECT_NE(fyx::gdi::FindText(pages[static_cast<size_t>(p) - 1].ops, Format("第%d页 共%d页", p, count)), nullptr);
    }
  }
}

// A printer whose paper is not A4: the pages are laid out on its sheet, so
// every row prints on its page inside the sheet.
TEST_F(ListPrintJob, TheSheetsAreThoseOfTheChosenPrintersPaper) {
  CreateList();
  Fill(list_, 70);
  fyx::print::PrinterConfig a4;
  fyx::print::PrinterConfig a5;
  a5.name = "A5 Printer";
  a5.paper_width_mm = 148;
  a5.paper_height_mm = 210;
  ASSERT_TRUE(fyx::print::SetPrinters({a4, a5}));
  struct Case {
    short orientation;
    int perPage;
  };
  for (const Case& c : {Case{1, 33}, Case{2, 20}}) {
    SCOPED_TRACE(Format("orientation %d", c.orientation));
    PrintDialogAnswer a;
    a.printer = a5.name;
    a.orientation = c.orientation;
    Answer(a);
    fyx::print::ClearPrintedDocuments();
    const auto pages = Print(&list_);
    const int count = (70 + c.perPage - 1) / c.perPage;
    ASSERT_EQ(static_cast<int>(pages.size()), count);
    const auto docs = fyx::print::PrintedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    for (int p = 1; p <= count; ++p) {
      SCOPED_TRACE(Format("page %d", p));
      const Page& page = pages[static_cast<size_t>(p) - 1];
      EXPECT_EQ(page.FirstColumn(), RowsOfPage(p, c.perPage, 70));
      const SIZE sheet = fyx::gdi::SurfaceSize(docs[0].pages[static_cast<size_t>(p) - 1]);
      for (const DrawOp* op : fyx::gdi::Texts(page.ops)) {
        EXPECT_LE(op->layout_rect.right, sheet.cx) << op->text;
        EXPECT_LE(op->layout_rect.bottom, sheet.cy) << op->text;
      }
      EXPECT_NE(fyx::gdi::FindText(page.ops, Format("第%d页 共%d页", p, count)), nullptr);
      EXPECT_NE(fyx::gdi::FindText(page.ops, kFootLine), nullptr);
    }
  }
}

TEST_F(ListPrintJob, NothingToPrintShowsNothing) {
  struct Case {
    const char* name;
    int columns;
    int rows;       // rows of the list control itself
    bool withList;
  };
  const Case cases[] = {
      {"no list", 0, 0, false},
      {"no rows", 3, 0, true},
      {"no columns", 0, 2, true},
  };
  int id = kListId + 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fyx::ui::ClearRecordedPrintDialogs();
    CTradeListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, RECT{0, 0, 600, 400}, CWnd::FromHandle(parent_), ++id));
    for (int i = 0; i < c.columns; ++i) list.InsertColumn(i, "x", LVCFMT_LEFT, 50);
    // Without columns the trade list takes no rows; the control itself does.
    for (int i = 0; i < c.rows; ++i) ASSERT_EQ(list.CListCtrl::InsertItem(i, "x"), i);
    ASSERT_EQ(list.GetItemCount(), c.rows);
    EXPECT_TRUE(Print(c.withList ? &list : nullptr).empty());
    EXPECT_TRUE(fyx::print::PrintedDocuments().empty());
    EXPECT_TRUE(fyx::ui::RecordedPrintDialogs().empty());
    EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
    list.DestroyWindow();
  }
}

TEST_F(ListPrintJob, AFailedStartShowsTheStandardMessageAndPrintsNothing) {
  CreateList();
  Fill(list_, 5);
  fyx::print::PrintFaults faults;
  faults.start_doc = true;
  fyx::print::SetPrintFaults(faults);
  EXPECT_TRUE(Print(&list_).empty());
  EXPECT_TRUE(fyx::print::PrintedDocuments().empty());
  const auto boxes = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, fyx::afx::MessagePrintStartFailed());
}

TEST_F(ListPrintJob, APageIsARuledTableUnderItsHeaderAboveTheFootLine) {
  const int perPage = DefaultRowsPerPage();
  ASSERT_GT(perPage, 0);
  CreateList();
  Fill(list_, perPage + 2);
  const auto pages = Print(&list_);
  ASSERT_EQ(pages.size(), 2u);
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(Format("page %d", static_cast<int>(p) + 1));
    const Page& page = pages[p];
    ASSERT_FALSE(page.rows.empty());
    const std::vector<RECT>& first = page.rowCells;
    ASSERT_EQ(first.size(), 3u);
    const int rowHeight = first[0].bottom - first[0].top;

    // Page header: the title from the printable left edge, the page number
    // ending at the printable right edge, the column titles under both.
    const DrawOp* title = fyx::gdi::FindText(page.ops, "持仓清单");
    const DrawOp* number = fyx::gdi::FindText(page.ops, Format("第%d页 共2页", static_cast<int>(p) + 1));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(title->layout_rect.left, kPrintable.left);
    EXPECT_EQ(title->layout_rect.top, kPrintable.top);
    EXPECT_EQ(number->layout_rect.right, kPrintable.right);
    EXPECT_LE(title->layout_rect.right, number->layout_rect.left);

    // Column titles centred in framed cells, one row tall, the whole row
    // outlined, right above the first body row.
    std::vector<const DrawOp*> titles;
    for (const DrawOp& op : page.ops) {
      if (IsColumnTitle(op)) titles.push_back(&op);
    }
    ASSERT_EQ(titles.size(), 3u);
    const int headTop = first[0].top - rowHeight;
    EXPECT_GE(headTop, std::max(title->layout_rect.bottom, number->layout_rect.bottom));
    EXPECT_TRUE(HasRectangle(page.ops, RECT{kPrintable.left, headTop, kPrintable.right, first[0].top}));
    for (size_t c = 0; c < titles.size(); ++c) {
      EXPECT_EQ(titles[c]->text, Format("列%d", static_cast<int>(c)));
      const RECT frame{first[c].left, headTop, first[c].right, first[0].top};
      EXPECT_TRUE(HasRectangle(page.ops, frame)) << c;
      EXPECT_EQ(titles[c]->layout_rect.left, frame.left);
      EXPECT_EQ(titles[c]->layout_rect.right, frame.right);
      const int ink = (titles[c]->rect.left + titles[c]->rect.right) / 2;
      EXPECT_NEAR(ink, (frame.left + frame.right) / 2, 1) << c;
    }

    // Body cells right-aligned, each ruled along its left and top edges, the
    // last along its right edge too; rows a rule apart; a rule under the last.
    int y = first[0].top;
    int rowsSeen = 0;
    for (const DrawOp& op : page.ops) {
      if (!IsBodyCell(op)) continue;
      const RECT& cell = op.layout_rect;
      EXPECT_EQ(op.rect.right, cell.right) << op.text;
      EXPECT_GT(op.rect.left, cell.left) << op.text;
      EXPECT_TRUE(HasLine(page.ops, {cell.left, cell.bottom}, {cell.left, cell.top})) << op.text;
      EXPECT_TRUE(HasLine(page.ops, {cell.left, cell.top}, {cell.right, cell.top})) << op.text;
      if (cell.right == first.back().right) {
        EXPECT_TRUE(HasLine(page.ops, {cell.right, cell.top}, {cell.right, cell.bottom})) << op.text;
      }
      if (cell.left == first[0].left) {
        EXPECT_EQ(cell.top, y) << op.text;
        EXPECT_EQ(cell.bottom - cell.top, rowHeight);
        y += rowHeight + 1;
        ++rowsSeen;
      }
    }
    EXPECT_EQ(rowsSeen, static_cast<int>(page.rows.size()));
    EXPECT_TRUE(HasLine(page.ops, {kPrintable.left, y}, {kPrintable.right, y}));

    // The foot line at the bottom of the printable area, below every row.
    const DrawOp* foot = fyx::gdi::FindText(page.ops, kFootLine);
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->layout_rect.left, kPrintable.left);
    EXPECT_EQ(foot->format & (DT_CENTER | DT_RIGHT), 0u);
    EXPECT_NEAR(foot->layout_rect.bottom, kPrintable.bottom, 2);
    EXPECT_GT(foot->layout_rect.top, y);
  }
}

}  // namespace
