// The list's page painter, read back from the drawing record: positions in
// millimetres at 254 dpi (10 pixels a millimetre), fonts, the title and the
// column titles on page 1 only, the footer in both orientations, rows split
// over pages with every row once and none in the footer, and the printing
// mode with its failures.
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
#include "services/lists/list_print_page.h"
#include "services/lists/trade_list.h"
#include "tessel/mlang/mlang.h"
#include "tests/services/lists/print_desk.h"

namespace {

using fyx::gdi::DrawOp;
using fyx::gdi::OpKind;

std::int64_t LocalMs(int y, int mo, int d, int h, int mi) {
  fyx::ScopedFixedZone zone(480);
  return fyx::LocalToCrtTime(y, mo, d, h, mi, 0) * 1000;
}

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

constexpr UINT kLine = DT_LEFT | DT_SINGLELINE | DT_VCENTER;

class PrintPage : public ::testing::Test {
 protected:
  PrintPage() : zone_(480), clock_(LocalMs(2026, 1, 5, 9, 30)) {
    SetCurrentStringTable(&table_, nullptr, "noname", 10240);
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
    list_.SetTitle("委托");
    fyx::ui::ClearRecordedMessageBoxes();
  }
  ~PrintPage() override {
    list_.DestroyWindow();
    DestroyWindow(parent_);
    fyx::ui::PumpUntilIdle();
    fyx::ui::ClearRecordedMessageBoxes();
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  }

  void Columns(const std::vector<std::string>& titles) {
    for (size_t c = 0; c < titles.size(); ++c) list_.InsertColumn(static_cast<int>(c), titles[c].c_str(), LVCFMT_LEFT, 60);
  }
  void AddRow(const std::vector<std::string>& cells) {
    const int i = list_.GetItemCount();
    list_.InsertRow(i, cells.at(0), 0, 0xFFFFFF);
    for (size_t c = 1; c < cells.size(); ++c) list_.SetCellText(i, static_cast<int>(c), cells[c]);
  }
  void AddFullRow(const std::string& text) { list_.SetRowEx(true, list_.GetItemCount(), 1, 0, text, 0, 0xFFFFFF); }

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
  // One preview page at 254 dpi on a page-sized surface.
  std::vector<DrawOp> Preview(int page, int orientation) {
    const SIZE size = orientation == 1 ? SIZE{2970, 2100} : SIZE{2100, 2970};
    auto surface = fyx::gdi::NewSurface(size);
    fyx::gdi::DeviceCaps caps;
    caps.technology = DT_RASPRINTER;
    caps.dpi_x = caps.dpi_y = 254;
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

TEST_F(PrintPage, FirstPageLayout) {
  Columns({"代码", "名称", "数量"});
  AddFullRow("委托列表 2026-01-05");
  AddRow({"000001", "中国平安银行", "100"});
  AddRow({"600000", "浦发", "2"});
  const auto ops = Preview(1, 0);
  ASSERT_FALSE(ops.empty());

  // The paper outline first, with the 2-pixel black pen.
  EXPECT_EQ(ops[0].kind, OpKind::kRectangle);
  EXPECT_TRUE(SameRect(ops[0].rect, RECT{0, 0, 2100, 2970})) << Show(ops[0].rect);
  EXPECT_EQ(ops[0].state.pen_width, 2);
  EXPECT_EQ(ops[0].state.pen_colour, 0u);

  // The title, centred between 10 and 20 mm in the 13-point font.
  const DrawOp* title = fyx::gdi::FindText(ops, "委托");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(SameRect(title->layout_rect, RECT{0, 100, 2100, 200})) << Show(title->layout_rect);
  EXPECT_EQ(title->format, static_cast<UINT>(DT_CENTER | DT_SINGLELINE | DT_VCENTER));
  const LOGFONT& tf = title->state.logfont;
  EXPECT_EQ(tf.lfHeight, -46);  // 13 pt at 254 dpi, rounded
  EXPECT_EQ(tf.lfWeight, 400);
  EXPECT_EQ(tf.lfCharSet, GB2312_CHARSET);
  EXPECT_EQ(tf.lfOutPrecision, OUT_STROKE_PRECIS);
  EXPECT_EQ(tf.lfClipPrecision, CLIP_STROKE_PRECIS);
  EXPECT_EQ(tf.lfQuality, 1);
  EXPECT_EQ(tf.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
  EXPECT_STREQ(tf.lfFaceName, "宋体");

  // Lines of 5 mm from 25 mm: the title row, an empty line, the column
  // titles, the rows. Columns: whole blanks (18 px in the 10-point font)
  // around the widest text plus 4: 代码 144, 中国平安银行 216 + 72.
  struct Expect {
    const char* text;
    RECT rect;
  };
  const Expect lines[] = {
      {"委托列表 2026-01-05", {160, 250, 1940, 300}},
      {"代码", {160, 350, 304, 400}},
      {"名称", {304, 350, 592, 400}},
      {"数量", {592, 350, 736, 400}},
      {"000001", {160, 400, 304, 450}},
      {"中国平安银行", {304, 400, 592, 450}},
      {"100", {592, 400, 736, 450}},
      {"600000", {160, 450, 304, 500}},
      {"浦发", {304, 450, 592, 500}},
  };
  for (const Expect& e : lines) {
    SCOPED_TRACE(e.text);
    const DrawOp* op = fyx::gdi::FindText(ops, e.text);
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(SameRect(op->layout_rect, e.rect)) << Show(op->layout_rect);
    EXPECT_EQ(op->format, kLine);
    EXPECT_EQ(op->state.logfont.lfHeight, -35);
  }
  // No grid lines: the only line is the footer rule.
  EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const DrawOp& op) { return op.kind == OpKind::kLine; }), 1);
}

TEST_F(PrintPage, FooterAndLaterPagesInBothOrientations) {
  Columns({"代码"});
  for (int i = 0; i < 120; ++i) AddRow({"r" + std::to_string(i)});
  struct Case {
    int orientation;
    int page;
    const char* pageText;
    RECT footer;
    int firstTop;      // the first line's top
    RECT outline;
  };
  const Case cases[] = {
      {0, 1, "第 1 页/共 3 页", {160, 2790, 1940, 2840}, 300, {0, 0, 2100, 2970}},
      {0, 2, "第 2 页/共 3 页", {160, 2790, 1940, 2840}, 200, {0, 0, 2100, 2970}},
      {1, 1, "第 1 页/共 4 页", {160, 1920, 2810, 1970}, 300, {0, 0, 2970, 2100}},
      {1, 3, "第 3 页/共 4 页", {160, 1920, 2810, 1970}, 200, {0, 0, 2970, 2100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageText);
    const auto ops = Preview(c.page, c.orientation);
    EXPECT_TRUE(SameRect(ops.at(0).rect, c.outline)) << Show(ops.at(0).rect);
    const DrawOp* date = fyx::gdi::FindText(ops, "打印日期:2026-01-05");
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(SameRect(date->layout_rect, c.footer)) << Show(date->layout_rect);
    EXPECT_EQ(date->format, kLine);
    const DrawOp* page = fyx::gdi::FindText(ops, c.pageText);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(SameRect(page->layout_rect, c.footer)) << Show(page->layout_rect);
    EXPECT_EQ(page->format, static_cast<UINT>(DT_RIGHT | DT_SINGLELINE | DT_VCENTER));
    const auto rule = std::find_if(ops.begin(), ops.end(), [](const DrawOp& op) { return op.kind == OpKind::kLine; });
    ASSERT_NE(rule, ops.end());
    EXPECT_EQ(rule->from.x, c.footer.left);
    EXPECT_EQ(rule->to.x, c.footer.right);
    EXPECT_EQ(rule->from.y, c.footer.top - 2);
    EXPECT_EQ(rule->to.y, c.footer.top - 2);
    EXPECT_EQ(rule->state.pen_width, 2);
    // The title and the column titles stand on page 1 only.
    EXPECT_EQ(fyx::gdi::FindText(ops, "委托") != nullptr, c.page == 1);
    EXPECT_EQ(fyx::gdi::FindText(ops, "代码") != nullptr, c.page == 1);
    const auto rows = TextsAt(ops, 160);
    ASSERT_FALSE(rows.empty());
    const DrawOp* firstRow = rows[0]->text == "代码" ? rows.at(1) : rows[0];
    EXPECT_EQ(firstRow->layout_rect.top, c.firstTop);
  }
}

TEST_F(PrintPage, EveryRowPrintsOnceInOrderAboveTheFooter) {
  Columns({"n", "v"});
  AddFullRow("标题");
  std::vector<std::string> expected;
  for (int i = 1; i < 200; ++i) {
    if (i % 37 == 0) {
      AddFullRow("note " + std::to_string(i));  // left out
      continue;
    }
    AddRow({"row" + std::to_string(i), "v"});
    expected.push_back("row" + std::to_string(i));
  }
  struct Case {
    int orientation;
    int pages;
    int ruleY;
  };
  for (const Case& c : {Case{0, 4, 2788}, Case{1, 6, 1918}}) {
    SCOPED_TRACE(c.orientation);
    std::vector<std::string> seen;
    for (int page = 1; page <= c.pages; ++page) {
      const auto ops = Preview(page, c.orientation);
      EXPECT_NE(fyx::gdi::FindText(ops, "第 " + std::to_string(page) + " 页/共 " + std::to_string(c.pages) + " 页"),
                nullptr);
      for (const DrawOp* op : fyx::gdi::Texts(ops)) {
        if (op->format != kLine || op->layout_rect.left != 160) continue;
        if (op->text.rfind("打印日期", 0) == 0) continue;
        EXPECT_LE(op->layout_rect.bottom, c.ruleY) << op->text << " on page " << page;
        EXPECT_EQ(op->text.find("note"), std::string::npos);
        if (op->text.rfind("row", 0) == 0) seen.push_back(op->text);
      }
    }
    EXPECT_EQ(seen, expected);
    // A page past the end draws no rows.
    EXPECT_TRUE(TextsAt(Preview(c.pages + 1, c.orientation), 160).size() <= 1);
  }
}

TEST_F(PrintPage, ColumnWidthsFollowEachPagesTexts) {
  // A long text on page 2 widens its column there, not on page 1.
  Columns({"a", "b"});
  for (int i = 0; i < 60; ++i) AddRow({i == 55 ? "a much longer text" : "x", "y"});
  const auto page1 = Preview(1, 0);
  const DrawOp* b1 = fyx::gdi::FindText(page1, "b");
  ASSERT_NE(b1, nullptr);
  EXPECT_EQ(b1->layout_rect.left, 160 + 90);  // "a", "x": one blank rounded up, plus 4
  const auto page2 = Preview(2, 0);
  const auto ys = [&] {
    std::vector<int> lefts;
    for (const DrawOp* op : fyx::gdi::Texts(page2))
      if (op->text == "y") lefts.push_back(op->layout_rect.left);
    return lefts;
  }();
  ASSERT_FALSE(ys.empty());
  for (int left : ys) EXPECT_EQ(left, 160 + 18 * 18 + 72);  // 18 bytes of 18 px, plus 4 blanks
}

class PrintMode : public PrintPage {
 protected:
  PrintMode() {
    Columns({"代码"});
    for (int i = 0; i < 120; ++i) AddRow({"r" + std::to_string(i)});
  }
  ~PrintMode() override {
  }
  void Print() {
    CDC dc;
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
    EXPECT_NE(fyx::gdi::FindText(ops, "第 " + std::to_string(page) + " 页/共 3 页"), nullptr);
    // No paper outline on paper.
    EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const DrawOp& op) { return op.kind == OpKind::kRectangle; }));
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
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].caption, "信息提示");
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
