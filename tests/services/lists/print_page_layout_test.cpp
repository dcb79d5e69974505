// The list's one page painter, read back from the drawing record: positions
// in millimetres at 254 dpi (10 pixels a millimetre) in both orientations,
// every row once in order, the preview and both ways of printing drawing the
// same page, and the printing mode with its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/profile.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/clock.h"
#include "platform/print/print_config.h"
#include "platform/print/printer.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "services/lists/list_print_job.h"
#include "services/lists/list_print_page.h"
#include "services/lists/trade_list.h"
#include "tessel/mlang/mlang.h"
#include "tests/services/lists/print_desk.h"

namespace {

using fyx::gdi::DrawOp;
using fyx::gdi::OpKind;

// Milliseconds for the virtual clock from a local date and time. The zone is fixed for the
// conversion itself, so the result does not depend on the machine's zone.
std::int64_t LocalMs(int y, int mo, int d, int h, int mi) {
  fyx::ScopedFixedZone zone(480);
  return fyx::LocalToCrtTime(y, mo, d, h, mi, 0) * 1000;
}

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

// RECT is a plain Win32 struct without an operator==, so the sides are compared one by one; Show
// turns one into text for the failure messages and for Drawn.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

constexpr UINT kLine = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

class PrintPage : public ::testing::Test {
 protected:
  // zone_ is declared before clock_ and so takes effect first; the foot line's 09:30 needs both,
  // the clock for the moment and the zone for its local reading.
  PrintPage() : zone_(480), clock_(LocalMs(2026, 1, 5, 9, 30)) {
    SetCurrentStringTable(&table_, nullptr, "noname", 10240);
    // The fixture is built anew for each test, but a window class can be registered under one name
    // only once in a process, hence the static.
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = ParentProc;
      wc.lpszClassName = "PrintPageParent";
      return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    parent_ = CreateWindowEx(0, "PrintPageParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                             nullptr, nullptr);
    EXPECT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 700, 500), CWnd::FromHandle(parent_),
                             1001));
    // This title heads every page and also names the document in printing mode.
    list_.SetTitle("委托");
    fyx::ui::ClearRecordedMessageBoxes();
  }
  ~PrintPage() override {
    // The child goes before its parent, while the list object is still whole; the pump then
    // handles whatever the two left queued.
    list_.DestroyWindow();
    DestroyWindow(parent_);
    fyx::ui::PumpUntilIdle();
    fyx::ui::ClearRecordedMessageBoxes();
    // table_ outlives this body only briefly, so the global pointer to it is cleared here.
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  }

  // All columns get the same width, 60, so on paper each takes an equal share of the table.
  void Columns(const std::vector<std::string>& titles) {
    for (size_t c = 0; c < titles.size(); ++c) list_.InsertColumn(static_cast<int>(c), titles[c].c_str(), LVCFMT_LEFT, 60);
  }
  // The first cell creates the row at the end of the list and the others are filled in afterwards.
  // The vector must not be empty: at(0) throws.
  void AddRow(const std::vector<std::string>& cells) {
    const int i = list_.GetItemCount();
    list_.InsertRow(i, cells.at(0), 0, 0xFFFFFF);
    for (size_t c = 1; c < cells.size(); ++c) list_.SetCellText(i, static_cast<int>(c), cells[c]);
  }
  void AddFullRow(const std::string& text) { list_.SetRowEx(true, list_.GetItemCount(), 1, 0, text, 0, 0xFFFFFF); }

  // The row and page counts are taken from the list as it is now, so add the rows before calling
  // this. bPrint is left alone, which means a preview; callers that print set it to 1 themselves.
  PreviewJob Job(int page, int orientation) {
    PreviewJob job;
    job.nRows = list_.GetItemCount();
    job.nPages = PrintPageCount(job.nRows, orientation);
    job.nPage = page;
    job.hList = list_.GetSafeHwnd();
    job.pList = &list_;
    job.nOrientation = orientation;
    return job;
  }
  // One preview page on a page-sized surface, at 254 dpi unless told.
  std::vector<DrawOp> Preview(int page, int orientation, int dpi = 254) {
    // Dividing by 25 instead of 25.4 makes the surface slightly larger than the paper, so nothing
    // at the edge is lost: at 254 dpi, 210 mm gives 2133 pixels where the paper needs 2100.
    const SIZE size = orientation == 1 ? SIZE{dpi * 297 / 25, dpi * 210 / 25} : SIZE{dpi * 210 / 25, dpi * 297 / 25};
    auto surface = fyx::gdi::NewSurface(size);
    // The surface poses as a raster printer of the given resolution, so the painter's millimetres
    // come out as they would on a real one.
    fyx::gdi::DeviceCaps caps;
    caps.technology = DT_RASPRINTER;
    caps.dpi_x = caps.dpi_y = dpi;
    CDC dc;
    dc.Attach(fyx::gdi::SurfaceDC(surface, caps));
    DrawPrintPage(&dc, Job(page, orientation));
    return fyx::gdi::Ops(surface);
  }
  static std::vector<const DrawOp*> TextsAt(const std::vector<DrawOp>& ops, int left) {
    std::vector<const DrawOp*> out;
    for (const DrawOp* op : fyx::gdi::Texts(ops))
      if (op->layout_rect.left == left && op->format == kLine) out.push_back(op);
    return out;
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  CMLangTable table_;
  HWND parent_ = nullptr;
  CTradeListCtrl list_;
};

TEST_F(PrintPage, ARuledTableInMillimetresInBothOrientations) {
  Columns({"代码", "名称", "数量"});
  AddRow({"000001", "中国平安银行", "100"});
  AddFullRow("备注 一行");
  AddRow({"600000", "浦发", "2"});
  struct Case {
    int orientation;
    int right;       // the table's right edge: paper width - 10 mm
    int footTop;     // the foot line: 15 to 10 mm above the paper's foot
    RECT outline;
  };
  // Worked out at 10 pixels a millimetre. Portrait: 210 - 10 = 200 mm gives 2000, and 297 - 15 =
  // 282 mm gives 2820. Landscape swaps the sides: 287 mm gives 2870 and 195 mm gives 1950.
  const Case cases[] = {
      {0, 2000, 2820, {0, 0, 2100, 2970}},
      {1, 2870, 1950, {0, 0, 2970, 2100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    const auto ops = Preview(1, c.orientation);
    ASSERT_FALSE(ops.empty());
    // The paper's edge first, in the preview only.
    EXPECT_EQ(ops[0].kind, OpKind::kRectangle);
    // Drawn relies on the outline being the very first operation when it leaves it out.
    EXPECT_TRUE(SameRect(ops[0].rect, c.outline)) << Show(ops[0].rect);

    // Header: the title from the left margin, the page text against the
    // right margin, 12 points, 10 mm from the top.
    const DrawOp* title = fyx::gdi::FindText(ops, "委托");
    const DrawOp* number = fyx::gdi::FindText(ops, "第1页 共1页");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(title->layout_rect.left, 100);
    EXPECT_EQ(title->layout_rect.top, 100);
    EXPECT_EQ(number->layout_rect.right, c.right);
    EXPECT_EQ(number->layout_rect.top, 100);
    // The two header texts share one line, so their boxes must not overlap.
    EXPECT_LE(title->layout_rect.right, number->layout_rect.left);
    EXPECT_EQ(title->state.logfont.lfHeight, -42);  // 12 pt at 254 dpi
    EXPECT_STREQ(title->state.logfont.lfFaceName, "宋体");
    EXPECT_EQ(title->state.logfont.lfCharSet, GB2312_CHARSET);

    // Column titles centred in boxes from 20 mm; the list's equal widths
    // scaled to the table's 190 (277) mm.
    const int w = (c.right - 100) / 3;
    const char* titles[] = {"代码", "名称", "数量"};
    for (int col = 0; col < 3; ++col) {
      SCOPED_TRACE(titles[col]);
      const DrawOp* op = fyx::gdi::FindText(ops, titles[col]);
      ASSERT_NE(op, nullptr);
      // The last box runs to the table's edge and takes up what the division drops. Portrait: 1900
      // / 3 = 633, so the boxes start at 100, 733 and 1366, and the last is 634 wide.
      const RECT box{100 + col * w, 200, col == 2 ? c.right : 100 + (col + 1) * w, 249};
      // One pixel of slack, since scaling the column widths may round an edge either way.
      EXPECT_NEAR(op->layout_rect.left, box.left, 1);
      EXPECT_NEAR(op->layout_rect.right, box.right, 1);
      EXPECT_EQ(op->layout_rect.top, 200);
      EXPECT_EQ(op->layout_rect.bottom, 249);
      EXPECT_EQ(op->format, static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX));
      // Heights are points * dpi / 72, rounded to the nearest: 10 * 254 / 72 = 35.3 gives 35, and
      // the foot's 9 points give 31.75, so 32. The minus sign asks for character height instead of
      // cell height.
      EXPECT_EQ(op->state.logfont.lfHeight, -35);  // 10 pt
    }

    // Rows of 5 mm (49 pixels and the rule), cells right-aligned and ruled;
    // the full-width row's text left-aligned across the table.
    const DrawOp* cell = fyx::gdi::FindText(ops, "000001");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->layout_rect.top, 249);
    EXPECT_EQ(cell->layout_rect.bottom, 298);
    EXPECT_EQ(cell->format, static_cast<UINT>(DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX));
    const DrawOp* note = fyx::gdi::FindText(ops, "备注 一行");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->layout_rect.top, 299);
    EXPECT_EQ(note->layout_rect.right, c.right);
    EXPECT_EQ(note->format, static_cast<UINT>(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX));
    const DrawOp* last = fyx::gdi::FindText(ops, "浦发");
    ASSERT_NE(last, nullptr);
    // Row tops go up by 50 from 249: 299 for the note, 349 here. Three rows therefore close with a
    // rule at 249 + 3 * 50 = 399.
    EXPECT_EQ(last->layout_rect.top, 349);
    // Direction counts: a line drawn from the other end does not match. That is why the left rule
    // is looked up from bottom to top and the right one from top to bottom.
    const auto hasLine = [&](POINT from, POINT to) {
      return std::any_of(ops.begin(), ops.end(), [&](const DrawOp& op) {
        return op.kind == OpKind::kLine && op.from.x == from.x && op.from.y == from.y && op.to.x == to.x &&
               op.to.y == to.y;
      });
    };
    EXPECT_TRUE(hasLine({100, 298}, {100, 249}));
    EXPECT_TRUE(hasLine({c.right, 249}, {c.right, 298}));
    EXPECT_TRUE(hasLine({100, 399}, {c.right, 399}));  // under the last row

    // The date and time of printing at the foot, 9 points.
    const DrawOp* foot = fyx::gdi::FindText(ops, "2026年01月05日 09:30");
    ASSERT_NE(foot, nullptr);
    // The box is 50 pixels high, 5 mm, and ends 10 mm above the paper's foot.
    EXPECT_TRUE(SameRect(foot->layout_rect, RECT{100, c.footTop, c.right, c.footTop + 50}))
        << Show(foot->layout_rect);
    EXPECT_EQ(foot->state.logfont.lfHeight, -32);
    EXPECT_EQ(fyx::gdi::FindText(ops, "打印日期:2026-01-05"), nullptr);
  }
}

// Texts print as the list shows them: an '&' is a character, not a prefix.
TEST_F(PrintPage, AmpersandsPrintAsTyped) {
  list_.SetTitle("A&B");
  Columns({"C&D", "&&"});
  AddRow({"E&F", "&"});
  AddFullRow("G&&H");
  const auto ops = Preview(1, 0);
  for (const char* text : {"A&B", "C&D", "&&", "E&F", "&", "G&&H"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(fyx::gdi::FindText(ops, text), nullptr);
  }
  // With prefix handling on, DrawText swallows a single '&' and underlines the next letter, so
  // "A&B" would come out as "AB" and "&&" as "&".
  EXPECT_EQ(fyx::gdi::FindText(ops, "AB"), nullptr);
  EXPECT_EQ(fyx::gdi::FindText(ops, "EF"), nullptr);
}

TEST_F(PrintPage, EveryRowPrintsOnceInOrderAboveTheFootLine) {
  Columns({"n", "v"});
  std::vector<std::string> expected;
  for (int i = 0; i < 200; ++i) {
    AddRow({"row" + std::to_string(i), "v"});
    expected.push_back("row" + std::to_string(i));
  }
  struct Case {
    int orientation;
    int pages;
    int footTop;
  };
  // With evenly filled pages, 4 pages for 200 rows means at least 50 rows each, and 7 pages means
  // at most 33, as 6 * 33 = 198 leaves two over. A change to the row height or the margins can
  // shift these counts.
  for (const Case& c : {Case{0, 4, 2820}, Case{1, 7, 1950}}) {
    SCOPED_TRACE(c.orientation);
    std::vector<std::string> seen;
    for (int page = 1; page <= c.pages; ++page) {
      const auto ops = Preview(page, c.orientation);
      EXPECT_NE(fyx::gdi::FindText(ops, "第" + std::to_string(page) + "页 共" + std::to_string(c.pages) + "页"),
                nullptr);
      // The title and the column titles head every page.
      EXPECT_NE(fyx::gdi::FindText(ops, "委托"), nullptr);
      EXPECT_NE(fyx::gdi::FindText(ops, "n"), nullptr);
      for (const DrawOp* op : fyx::gdi::Texts(ops)) {
        // rfind from position 0 is a "starts with" test; it passes over the header, the titles,
        // the "v" cells and the foot.
        if (op->text.rfind("row", 0) != 0) continue;
        EXPECT_LE(op->layout_rect.bottom, c.footTop) << op->text << " on page " << page;
        seen.push_back(op->text);
      }
    }
    // The rows were gathered across all pages in drawing order, so one comparison catches a row
    // lost, repeated or swapped at a page break.
    EXPECT_EQ(seen, expected);
    // A page past the end draws no rows.
    const auto past = Preview(c.pages + 1, c.orientation);
    // Only nPage lies past the end here; nPages still holds the real count.
    EXPECT_TRUE(std::none_of(past.begin(), past.end(), [](const DrawOp& op) { return op.text.rfind("row", 0) == 0; }));
  }
}

// What a page draws, the preview's paper edge left out: the calls, their
// places, texts, formats and fonts, in order.
std::vector<std::string> Drawn(const std::vector<DrawOp>& ops, bool skipOutline) {
  std::vector<std::string> out;
  // An empty record gives an empty result either way, as the loop then never starts.
  for (size_t i = skipOutline ? 1 : 0; i < ops.size(); ++i) {
    const DrawOp& op = ops[i];
    // A text's place is the box it was laid out in; other operations are placed by their plain
    // rectangle.
    const RECT& r = op.kind == OpKind::kText ? op.layout_rect : op.rect;
    std::string line = std::string(op.call) + " " + op.text + " " + Show(r);
    if (op.kind == OpKind::kLine) {
      line += " " + std::to_string(op.from.x) + "," + std::to_string(op.from.y) + "-" + std::to_string(op.to.x) + "," +
              std::to_string(op.to.y);
    }
    if (op.kind == OpKind::kText) {
      line += " f" + std::to_string(op.format) + " h" + std::to_string(op.state.logfont.lfHeight);
    }
    out.push_back(line);
  }
  return out;
}

TEST_F(PrintPage, PreviewAndPrinterDrawTheSamePage) {
  Columns({"代码", "名称", "数量"});
  AddFullRow("委托列表");
  for (int i = 0; i < 80; ++i) AddRow({"r" + std::to_string(i), "名称", std::to_string(i * 100)});
  // Local to this test, so it goes before the fixture does and takes the printer, the profile and
  // the dialog policy with it.
  list_test::PrintDesk desk("fyx_print_page_same-");
  for (int orientation : {0, 1}) {
    SCOPED_TRACE(orientation);
    const int pages = PrintPageCount(list_.GetItemCount(), orientation);
    // The full-width row counts as well, which makes 81 rows.
    ASSERT_EQ(pages, orientation == 1 ? 3 : 2);

    // The printer of the export command, through the print dialog.
    fyx::print::ClearPrintedDocuments();
    fyx::ui::SetPrintDialogPolicy([orientation](const fyx::ui::PrintDialogRecord&) {
      fyx::ui::PrintDialogAnswer a;
      // The dialog uses the Win32 codes, 1 for portrait and 2 for landscape, while the list's own
      // jobs use 0 and 1.
      a.orientation = static_cast<short>(orientation == 1 ? 2 : 1);
      return a;
    });
    // A fresh job for each orientation, given its title, list and full row count before Print.
    CListPrintJob job;
    job.m_strTitle = list_.GetTitle();
    job.m_pList = &list_;
    job.m_nRowsLeft = list_.GetItemCount();
    job.Print();
    fyx::ui::SetPrintDialogPolicy(nullptr);
    auto docs = fyx::print::PrintedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    // A copy, because the records are cleared and docs is reused for the second way of printing.
    const auto dialogPages = docs[0].pages;

    // Printing from the preview, on the default printer in that orientation.
    fyx::print::ClearPrintedDocuments();
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreateDC(nullptr, "PDF Printer", nullptr, nullptr)));
    if (orientation == 1) {
      DEVMODE mode{};
      // A DEVMODE field takes effect only when its bit is set in dmFields. The reset also has to
      // come before DrawPrintPage, which starts the document.
      mode.dmFields = DM_ORIENTATION;
      mode.dmOrientation = DMORIENT_LANDSCAPE;
      ASSERT_NE(ResetDC(dc.GetSafeHdc(), &mode), nullptr);
    }
    PreviewJob printJob = Job(1, orientation);
    // With bPrint set, one call prints the whole document, not just page 1 as the job's nPage
    // might suggest.
    printJob.bPrint = 1;
    DrawPrintPage(&dc, printJob);
    docs = fyx::print::PrintedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    const auto previewPrinted = docs[0].pages;

    ASSERT_EQ(static_cast<int>(dialogPages.size()), pages);
    ASSERT_EQ(static_cast<int>(previewPrinted.size()), pages);
    for (int page = 1; page <= pages; ++page) {
      SCOPED_TRACE(page);
      // The preview at the printer's 300 dpi, without its paper edge.
      const auto shown = Drawn(Preview(page, orientation, 300), true);
      // Guards against a hollow pass, where nearly empty records would match each other.
      ASSERT_GT(shown.size(), 10u);
      // Printed pages carry no paper edge, so nothing is skipped on this side. Pages count from 1,
      // the vector from 0.
      EXPECT_EQ(Drawn(fyx::gdi::Ops(dialogPages[static_cast<size_t>(page - 1)]), false), shown);
      EXPECT_EQ(Drawn(fyx::gdi::Ops(previewPrinted[static_cast<size_t>(page - 1)]), false), shown);
    }
  }
}

class PrintMode : public PrintPage {
 protected:
  PrintMode() {
    Columns({"代码"});
    // 120 rows make three portrait pages, enough for a fault on the second page to leave one
    // printed before it and one never reached.
    for (int i = 0; i < 120; ++i) AddRow({"r" + std::to_string(i)});
  }
  ~PrintMode() override {
  }
  void Print() {
    CDC dc;
    // In a helper, ASSERT_TRUE returns from the helper only; the calling test carries on and then
    // fails on its own checks too.
    ASSERT_TRUE(dc.Attach(CreateDC(nullptr, "PDF Printer", nullptr, nullptr)));
    PreviewJob job = Job(1, 0);
    job.bPrint = 1;
    DrawPrintPage(&dc, job);
  }
  list_test::PrintDesk desk_{"fyx_print_page_mode-"};
  const std::filesystem::path& folder_ = desk_.Folder();
};

TEST_F(PrintMode, PrintsEveryPageAsOneDocumentNamedAfterTheTitle) {
  Print();
  const auto docs = fyx::print::PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_EQ(docs[0].name, "委托");
  EXPECT_FALSE(docs[0].aborted);
  ASSERT_EQ(docs[0].pages.size(), 3u);
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    const auto ops = fyx::gdi::Ops(docs[0].pages[static_cast<size_t>(page - 1)]);
    EXPECT_NE(fyx::gdi::FindText(ops, "第" + std::to_string(page) + "页 共3页"), nullptr);
    // No paper outline on paper.
    EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const DrawOp& op) {
      // The outline is recognised by its corner at 0,0; rectangles elsewhere on the page would be
      // allowed.
      return op.kind == OpKind::kRectangle && op.rect.left == 0 && op.rect.top == 0;
    }));
  }
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
}

TEST_F(PrintMode, FailuresAreReportedToTheListAndAbandonTheDocument) {
  struct Case {
    const char* name;
    fyx::print::PrintFaults faults;
    const char* message;
    bool documentRecorded;
  };
  // The faults are, in order: the document's start, the page whose start fails, and the page whose
  // end fails, with 0 for none. Both page faults share one message, and only a document that did
  // start leaves a record.
  const Case cases[] = {
      {"document", {true, 0, 0}, "连接到打印机化败!请检查您的打印设置.", false},
      {"second page", {false, 2, 0}, "打印失败!请检查您的打印设置.", true},
      {"ending the first page", {false, 0, 1}, "打印失败!请检查您的打印设置.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fyx::print::ClearPrintedDocuments();
    fyx::ui::ClearRecordedMessageBoxes();
    fyx::print::SetPrintFaults(c.faults);
    Print();
    const auto boxes = fyx::ui::RecordedMessageBoxes();
    // Exactly one box, so printing stops at the first failure and does not complain again for each
    // remaining page.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].caption, "信息提示");
    // 0xF0 keeps the icon bits of the type, so the choice of buttons does not matter here.
    EXPECT_EQ(boxes[0].type & 0xF0u, MB_ICONSTOP);
    EXPECT_EQ(boxes[0].owner, list_.GetSafeHwnd());
    const auto docs = fyx::print::PrintedDocuments();
    if (c.documentRecorded) {
      ASSERT_EQ(docs.size(), 1u);
      EXPECT_TRUE(docs[0].aborted);
    } else {
      EXPECT_TRUE(docs.empty());
    }
  }
}

}  // namespace
