// The print preview: page counts, the toolbar's button states after each
// command, go to page, the page view's painting, scroll bars and wheel, and
// printing from the preview; driven through the modal hook on the virtual
// clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "module/globals.h"
#include "platform/controls/toolbar.h"
#include "platform/files/profile.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/gdi/gdi_values.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/clock.h"
#include "platform/print/print_config.h"
#include "platform/ui/afx_dialog.h"
#include "platform/ui/driver.h"
#include "platform/ui/input.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/window.h"
#include "resources/list_dialogs.h"
#include "services/lists/goto_page_dialog.h"
#include "services/lists/preview_page.h"
#include "services/lists/list_print_page.h"
#include "services/lists/print_preview.h"
#include "services/lists/trade_list.h"
#include "tessel/mlang/mlang.h"
#include "tests/services/lists/print_desk.h"

namespace {


// Runs the preview dialog modally and steers it with queued steps, which the modal hook takes one
// at a time for the dialog template that is open. A recording painter replaces the real one in
// most tests and logs the job, size and resolution of a paint, so a test can tell screen pages
// from printed ones. Steps copy what they see into locals while the dialog is alive, and the
// checks follow once DoModal has returned. The paint log, message box policy, wheel setting,
// toolbar failure switch and g_bExit are shared by the whole process, so the fixture resets them.
struct PaintCall {
  PreviewJob job;
  bool printing = false;
  int width = 0;  // the context's bitmap, or the printer's page
  int height = 0;
  int dpi = 0;
};

// The painter is a free function without access to the fixture, so the log is a function static
// that both it and the tests reach.
std::vector<PaintCall>& Calls() {
  static std::vector<PaintCall> calls;
  return calls;
}

void RecordingPainter(CDC* dc, PreviewJob job) {
  PaintCall call;
  call.job = job;
  call.printing = dc->IsPrinting() != FALSE;
  call.dpi = dc->GetDeviceCaps(LOGPIXELSX);
  if (call.printing) {
    call.width = dc->GetDeviceCaps(HORZRES);
    call.height = dc->GetDeviceCaps(VERTRES);
  } else {
    // The screen page is drawn into a bitmap, and HORZRES would give the size of the device
    // instead, so the selected bitmap is measured. It starts zeroed: if no bitmap can be read, the
    // recorded size is 0 by 0.
    BITMAP bm{};
    ::GetObject(::GetCurrentObject(dc->GetSafeHdc(), OBJ_BITMAP), sizeof bm, &bm);
    call.width = bm.bmWidth;
    call.height = bm.bmHeight;
  }
  Calls().push_back(call);
}

// Steps per dialog template, each run on one idle turn of that dialog's
// modal loop.
class Steps {
 public:
  using Step = std::function<void(HWND)>;
  // The hook captures this, so the object must stay where it is and outlive the dialogs it steers;
  // the destructor takes the hook away again. For a dialog with no steps left the hook returns
  // false.
  Steps() {
    fyx::ui::SetModalHook([this](HWND dlg, int id, const std::string&) {
      auto& q = queue_[id];
      if (q.empty()) return false;
      Step s = q.front();
      // The step is copied and taken off the queue before it runs, because it may open a nested
      // dialog that enters this hook again. The reference q stays valid then, since adding to a
      // std::map does not move its other entries.
      q.pop_front();
      s(dlg);
      return true;
    });
  }
  ~Steps() { fyx::ui::SetModalHook(nullptr); }
  // Steps for one template run in the order they were added. Different templates have separate
  // queues, so which queue is served next depends on the dialog that is open, not on the order of
  // the On calls.
  Steps& On(int id, Step s) {
    queue_[id].push_back(std::move(s));
    return *this;
  }
  // False means that a dialog closed, or never opened, before its steps were used up. Emptied
  // queues stay in the map and do not count.
  bool Done() const {
    for (const auto& [id, q] : queue_) {
      if (!q.empty()) return false;
    }
    return true;
  }

 private:
  std::map<int, std::deque<Step>> queue_;
};

// LocalToCrtTime works in seconds and the clock in milliseconds, hence the factor 1000. The zone
// is fixed here as well, so the result does not depend on the machine's own zone.
std::int64_t LocalMs(int y, int mo, int d, int h, int mi) {
  fyx::ScopedFixedZone zone(480);
  return fyx::LocalToCrtTime(y, mo, d, h, mi, 0) * 1000;
}

// The cast is unchecked, so this may be called only with the handle of a preview frame, never with
// that of the go to page dialog.
CPrintPreviewDlg* FrameOf(HWND dlg) { return static_cast<CPrintPreviewDlg*>(CWnd::FromHandlePermanent(dlg)); }

// first, previous, go to, next, last
std::vector<bool> Buttons(CPrintPreviewDlg* f) {
  std::vector<bool> out;
  for (UINT id : {ID_PREVIEW_FIRST, ID_PREVIEW_PREV, ID_PREVIEW_GOTO, ID_PREVIEW_NEXT, ID_PREVIEW_LAST}) {
    out.push_back(f->ToolBar().IsButtonEnabled(static_cast<int>(id)) != FALSE);
  }
  return out;
}

// Sent, so the command is finished on return. For go to page that means the nested dialog has been
// opened, served by its own steps and closed again.
void Command(HWND dlg, UINT id) { SendMessage(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0); }

class Preview : public ::testing::Test {
 protected:
  Preview() : zone_(480), clock_(LocalMs(2026, 1, 5, 9, 30)) {
    SetCurrentStringTable(&table_, nullptr, "noname", 10240);
    fyx::ui::ClearRecordedMessageBoxes();
    fyx::ui::SetMessageBoxPolicy(nullptr);
    fyx::ui::SetWheelScrollLines(3);
    Calls().clear();
    g_bExit = 0;
  }
  // All settings are undone here and not at the end of the tests, so a failed ASSERT that leaves a
  // test early cannot pass its state on to the next one.
  ~Preview() override {
    fyx::ui::SetMessageBoxPolicy(nullptr);
    fyx::ui::SetWheelScrollLines(3);
    fyx::controls::SetToolBarCreationFails(false);
    fyx::ui::PumpUntilIdle();
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
    g_bExit = 0;
  }

  // nPages is left alone because the preview works it out: a job of 60 rows reaches the painter
  // with nPages 2. No list is set either, as the recording painter reads no rows.
  static PreviewJob Job(int rows, int orientation = 0) {
    PreviewJob job;
    job.nRows = rows;
    job.nPage = 1;
    job.nOrientation = orientation;
    return job;
  }

  // Runs the preview of job with the frame's steps; true when the run got
  // through them all.
  bool Run(const PreviewJob& job, Steps& steps) {
    // A new dialog for each run, given its job before DoModal, since the page count and the
    // opening buttons follow from the job.
    CPrintPreviewDlg dlg;
    dlg.SetPrintJob(RecordingPainter, job);
    dlg.DoModal();
    return steps.Done();
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  CMLangTable table_;
  list_test::PrintDesk desk_{"fyx_preview_test-"};
  // A reference into desk_, so it must be declared after it: members are initialised in the order
  // of declaration.
  const std::filesystem::path& folder_ = desk_.Folder();
};

TEST_F(Preview, PageCountAndOpeningButtonsFollowTheRows) {
  struct Case {
    int rows;
    int orientation;
    int pages;
    bool more;  // go to, next and last enabled
  };
  // Upright pages hold 50 rows and lying ones 33. So 159 rows fill three upright pages and leave 9
  // for a fourth, and 100 rows lying fill three pages of 33 and leave 1.
  const Case cases[] = {
      {1, 0, 1, false},  {50, 0, 1, false}, {51, 0, 2, true}, {100, 0, 2, true}, {101, 0, 3, true},
      {159, 0, 4, true}, {33, 1, 1, false}, {34, 1, 2, true}, {99, 1, 3, true}, {100, 1, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, orientation " << c.orientation);
    int pages = 0;
    std::vector<bool> buttons;
    Steps steps;
    steps.On(IDD_PRINT_PREVIEW, [&](HWND d) {
      pages = FrameOf(d)->PageCount();
      buttons = Buttons(FrameOf(d));
      Command(d, ID_PREVIEW_CLOSE);
    });
    EXPECT_TRUE(Run(Job(c.rows, c.orientation), steps));
    EXPECT_EQ(pages, c.pages);
    // The preview opens on page 1, so first and previous are off in all cases; the other three
    // depend on there being a second page.
    EXPECT_EQ(buttons, (std::vector<bool>{false, false, c.more, c.more, c.more}));
  }
}

TEST_F(Preview, AJobWithoutRowsClosesAtOnce) {
  Steps steps;
  bool opened = false;
  steps.On(IDD_PRINT_PREVIEW, [&](HWND d) {
    opened = true;
    Command(d, ID_PREVIEW_CLOSE);
  });
  // The result of Run is ignored on purpose: the step is expected to stay in its queue, which
  // makes Run return false.
  Run(Job(0), steps);
  EXPECT_FALSE(opened);
  EXPECT_TRUE(Calls().empty());
}

// Rows of 5 mm from 25 mm, under the column titles, above the foot line
// 15 mm from the foot of A4, one row's space kept free: 297 mm upright
// holds 50 rows a page, 210 mm lying 33, on every page alike.
TEST(PreviewPages, FollowWhatFitsAboveTheFootLine) {
  struct Case {
    int orientation, rows, pages;
  };
  // Upright: 297 - 25 - 15 - 5 = 252 mm, and 252 / 5 gives 50 whole rows. Lying: 210 - 45 = 165 mm
  // gives 33. No rows still count as one page here, although the dialog does not stay open for
  // such a job.
  const Case cases[] = {
      {0, 1, 1}, {0, 50, 1}, {0, 51, 2}, {0, 100, 2}, {0, 101, 3}, {0, 0, 1},
      {1, 33, 1}, {1, 34, 2}, {1, 66, 2}, {1, 67, 3}, {1, 100, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.orientation) + " " + std::to_string(c.rows));
    EXPECT_EQ(PrintPageCount(c.rows, c.orientation), c.pages);
  }
  EXPECT_EQ(PrintFirstPageRows(0), 50);
  EXPECT_EQ(PrintLaterPageRows(0), 50);
  EXPECT_EQ(PrintLaterPageRows(1), 33);
}

TEST_F(Preview, ToolbarCommandsMoveThePageAndSetTheButtons) {
  // The steps build on each other: each starts from the page where the one before it ended.
  struct Step {
    UINT command;
    int page;
    std::vector<bool> buttons;  // first, previous, go to, next, last
  };
  // 159 rows: four pages.
  const Step sequence[] = {
      {ID_PREVIEW_NEXT, 2, {true, true, true, true, true}},
      {ID_PREVIEW_NEXT, 3, {true, true, true, true, true}},
      {ID_PREVIEW_NEXT, 4, {true, true, true, false, false}},
      {ID_PREVIEW_PREV, 3, {true, true, true, true, true}},
      {ID_PREVIEW_FIRST, 1, {false, false, true, true, true}},
      {ID_PREVIEW_LAST, 4, {true, true, true, false, false}},
      {ID_PREVIEW_PREV, 3, {true, true, true, true, true}},
      {ID_PREVIEW_PREV, 2, {true, true, true, true, true}},
      {ID_PREVIEW_PREV, 1, {false, false, true, true, true}},
      // Enter and Esc are ignored.
      {IDOK, 1, {false, false, true, true, true}},
      {IDCANCEL, 1, {false, false, true, true, true}},
  };
  struct Seen {
    int page, viewPage, painted;
    std::vector<bool> buttons;
  };
  std::vector<Seen> seen;
  Steps steps;
  for (const Step& s : sequence) {
    // s is copied into the step because the step runs long after the loop has moved on; the other
    // captures live until the end of the test.
    steps.On(IDD_PRINT_PREVIEW, [&, s](HWND d) {
      // Emptied first, so that a painted page can only come from this command; 0 then means that
      // nothing was painted.
      Calls().clear();
      Command(d, s.command);
      CPrintPreviewDlg* f = FrameOf(d);
      // The view repaints at once, with the new page.
      const int painted = Calls().empty() ? 0 : Calls().back().job.nPage;
      // The frame and its page view each report a page number, and the two have to agree after a
      // command.
      seen.push_back({f->Page(), f->PageView()->Page(), painted, Buttons(f)});
    });
  }
  // Esc is ignored by the frame, so the last step closes it the way its system menu does. It is
  // posted, and so handled after the step has returned.
  steps.On(IDD_PRINT_PREVIEW, [](HWND d) { PostMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); });
  ASSERT_TRUE(Run(Job(159), steps));
  ASSERT_EQ(seen.size(), std::size(sequence));
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i);
    EXPECT_EQ(seen[i].page, sequence[i].page);
    EXPECT_EQ(seen[i].viewPage, sequence[i].page);
    EXPECT_EQ(seen[i].buttons, sequence[i].buttons);
    // The ignored commands need not repaint, so the painted page says nothing for them.
    if (sequence[i].command != IDOK && sequence[i].command != IDCANCEL) {
      EXPECT_EQ(seen[i].painted, sequence[i].page);
    }
  }
}

TEST_F(Preview, GoToPageSetsThePageAndTheButtons) {
  struct Case {
    const char* typed;  // nullptr: cancel
    int page;
    std::vector<bool> buttons;
  };
  const Case cases[] = {
      {"1", 1, {false, false, true, true, true}},
      {"4", 4, {true, true, true, false, false}},
      {"2", 2, {true, true, true, true, true}},
      {"99", 4, {true, true, true, false, false}},  // lowered to the page count
      {nullptr, 3, {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "cancel");
    int startShown = 0;
    int page = 0;
    std::vector<bool> buttons;
    Steps steps;
    // Two moves forward make page 3 the start. The edit field must then show 3, and cancel must
    // leave page 3 in place. The third command does not return until the step for the go to page
    // dialog below has closed it.
    steps.On(IDD_PRINT_PREVIEW, [](HWND d) {
           Command(d, ID_PREVIEW_NEXT);
           Command(d, ID_PREVIEW_NEXT);
           Command(d, ID_PREVIEW_GOTO);
         })
        .On(IDD_GOTO_PAGE,
            [&](HWND g) {
              char buf[16] = {};
              GetDlgItemText(g, IDC_GOTO_EDIT, buf, sizeof buf);
              startShown = atoi(buf);
              if (c.typed == nullptr) {
                fyx::ui::ClickDlgItem(g, IDC_GOTO_CANCEL);
                return;
              }
              SetDlgItemText(g, IDC_GOTO_EDIT, c.typed);
              fyx::ui::ClickDlgItem(g, IDC_GOTO_OK);
            })
        .On(IDD_PRINT_PREVIEW, [&](HWND d) {
          page = FrameOf(d)->Page();
          buttons = Buttons(FrameOf(d));
          Command(d, ID_PREVIEW_CLOSE);
        });
    ASSERT_TRUE(Run(Job(159), steps));
    EXPECT_EQ(startShown, 3);
    EXPECT_EQ(page, c.page);
    EXPECT_EQ(buttons, c.buttons);
  }
  // Too large a number, such as 99 for four pages, is lowered without a message.
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
}

TEST_F(Preview, GoToPageRefusesNumbersOutsideTheRangeAndTakesEnter) {
  int afterZero = 0;
  int boxes = 0;
  int page = 0;
  Steps steps;
  steps.On(IDD_PRINT_PREVIEW, [](HWND d) { Command(d, ID_PREVIEW_GOTO); })
      .On(IDD_GOTO_PAGE,
          [&](HWND g) {
            SetDlgItemText(g, IDC_GOTO_EDIT, "0");
            // Zero is refused: the message box is recorded and the dialog stays open, which lets
            // the second step for the same template run.
            fyx::ui::ClickDlgItem(g, IDC_GOTO_OK);
          })
      .On(IDD_GOTO_PAGE,
          [&](HWND g) {
            // Still open, with the message shown once; the dialog's own
            // Enter and Esc commands do nothing.
            boxes = static_cast<int>(fyx::ui::RecordedMessageBoxes().size());
            // These are the commands a dialog gets by default for Enter and Esc. The window must
            // survive both, or the 3 typed below could not take effect.
            SendMessage(g, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            SendMessage(g, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            afterZero = 1;
            SetDlgItemText(g, IDC_GOTO_EDIT, "3");
            // The key press goes to the window with the focus, so the edit field needs it first.
            // The real Enter key accepts the number, although the IDOK command did nothing.
            SetFocus(GetDlgItem(g, IDC_GOTO_EDIT));
            fyx::ui::PressKey(VK_RETURN);
          })
      .On(IDD_PRINT_PREVIEW, [&](HWND d) {
        page = FrameOf(d)->Page();
        Command(d, ID_PREVIEW_CLOSE);
      });
  ASSERT_TRUE(Run(Job(159), steps));
  EXPECT_EQ(afterZero, 1);
  EXPECT_EQ(boxes, 1);
  const auto shown = fyx::ui::RecordedMessageBoxes();
  ASSERT_FALSE(shown.empty());
  // The message names the fixed range 1 to 999999 and not the number of pages; a number inside it
  // but past the last page is lowered instead.
  EXPECT_EQ(shown[0].text, fyx::afx::MessageIntRange(1, 999999));
  EXPECT_EQ(page, 3);
}

TEST_F(Preview, PageViewPaintsTheCurrentPageAtScreenSize) {
  struct Case {
    int orientation;
    int width;  // 96 dpi: 96 * 2100 / 254 and 96 * 2970 / 254
    int height;
  };
  // The divisions drop the fraction: 96 * 2100 / 254 is 793.7 and becomes 793, and 96 * 2970 / 254
  // is 1122.5 and becomes 1122.
  for (const Case c : {Case{0, 793, 1122}, Case{1, 1122, 793}}) {
    SCOPED_TRACE(c.orientation);
    Calls().clear();
    SCROLLINFO h, v;
    h.fMask = v.fMask = SIF_ALL;
    int viewWidth = 0, viewHeight = 0;
    POINT pageAt{-1, -1};
    int expectedLeft = 0;
    Steps steps;
    steps.On(IDD_PRINT_PREVIEW, [&](HWND d) {
      CPreviewPageDlg* view = FrameOf(d)->PageView();
      ASSERT_NE(view, nullptr);
      viewWidth = view->PageWidth();
      viewHeight = view->PageHeight();
      // The page is centred across a view wider than it, half an inch from the top.
    ::SetWindowPos(view->GetSafeHwnd(), nullptr, 0, 0, 2 * c.width, c.height, SWP_NOMOVE | SWP_NOZORDER);
    // The drawing log is emptied after the resize, so the block transfer found below belongs to
    // the forced repaint at the new width.
    fyx::gdi::Clear(view->GetSafeHwnd());
    ::InvalidateRect(view->GetSafeHwnd(), nullptr, TRUE);
    ::UpdateWindow(view->GetSafeHwnd());
    RECT client{};
    ::GetClientRect(view->GetSafeHwnd(), &client);
    for (const auto& op : fyx::gdi::Ops(view->GetSafeHwnd()))
      if (op.kind == fyx::gdi::OpKind::kBlt) pageAt = POINT{op.rect.left, op.rect.top};
    // Half an inch is 48 pixels at 96 dpi and is the smallest left margin. In a wider view the
    // page is centred in the client area.
    expectedLeft = std::max(48, (static_cast<int>(client.right) - c.width) / 2);
    ::GetScrollInfo(view->GetSafeHwnd(), SB_HORZ, &h);
      ::GetScrollInfo(view->GetSafeHwnd(), SB_VERT, &v);
      Command(d, ID_PREVIEW_CLOSE);
    });
    ASSERT_TRUE(Run(Job(60, c.orientation), steps));
    EXPECT_EQ(viewWidth, c.width);
    EXPECT_EQ(viewHeight, c.height);
    // Makes sure that the view was wide enough for centring, so the next check does not merely
    // meet the 48 pixel minimum.
    EXPECT_GT(expectedLeft, 48);
    EXPECT_EQ(pageAt.x, expectedLeft);
    EXPECT_EQ(pageAt.y, 48);
    // The bars cover the page and an inch more.
    EXPECT_EQ(h.nMin, 0);
    EXPECT_EQ(h.nMax, c.width + 96);
    EXPECT_EQ(v.nMax, c.height + 96);
    EXPECT_GT(h.nPage, 0u);
    EXPECT_GT(v.nPage, 0u);
    ASSERT_FALSE(Calls().empty());
    const PaintCall& last = Calls().back();
    EXPECT_FALSE(last.printing);
    EXPECT_EQ(last.job.bPrint, 0);
    EXPECT_EQ(last.job.nPage, 1);
    // 60 rows need two pages in either orientation, with 50 or 33 rows a page.
    EXPECT_EQ(last.job.nPages, 2);
    EXPECT_EQ(last.job.nRows, 60);
    EXPECT_EQ(last.dpi, 96);
    EXPECT_EQ(last.width, c.width);
    EXPECT_EQ(last.height, c.height);
  }
}

TEST_F(Preview, TheWheelScrollsThePageViewByLines) {
  struct Case {
    UINT lines;
    int notches;
    bool overView;  // the cursor over the page view
    bool stopping;
    int pos;
  };
  // A line is 15 pixels, so one notch down at 3 lines moves 45 and two move 90. Zero lines switch
  // the wheel off, and a notch up at the top stays at 0. A cursor outside the view or a set
  // g_bExit blocks the scroll.
  const Case cases[] = {
      {3, -1, true, false, 45}, {3, -2, true, false, 90}, {1, -1, true, false, 15}, {0, -1, true, false, 0},
      {3, -1, false, false, 0}, {3, -1, true, true, 0},   {3, 1, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines, " << c.notches << " notches");
    fyx::ui::SetWheelScrollLines(c.lines);
    int pos = -1;
    Steps steps;
    steps.On(IDD_PRINT_PREVIEW, [&](HWND d) {
      CPreviewPageDlg* view = FrameOf(d)->PageView();
      RECT rc;
      ::GetWindowRect(view->GetSafeHwnd(), &rc);
      // The second point lies 10 pixels above the view's top edge.
      fyx::ui::MoveMouse(c.overView ? POINT{rc.left + 50, rc.top + 50} : POINT{rc.left + 5, rc.top - 10});
      // g_bExit is raised only around the wheel call, so that reading the position and closing the
      // dialog run in the normal state.
      g_bExit = c.stopping ? 1 : 0;
      fyx::ui::Wheel(c.notches);
      g_bExit = 0;
      SCROLLINFO v;
      v.fMask = SIF_POS;
      ::GetScrollInfo(view->GetSafeHwnd(), SB_VERT, &v);
      pos = v.nPos;
      Command(d, ID_PREVIEW_CLOSE);
    });
    ASSERT_TRUE(Run(Job(60), steps));
    EXPECT_EQ(pos, c.pos);
  }
}

TEST_F(Preview, PrintingAsksThenPrintsTheWholeJobOnTheDefaultPrinter) {
  struct Case {
    const char* name;
    int answer;
    bool printer;
    int orientation;
    bool printed;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"confirmed", IDOK, true, 0, true, {"决定打印当前内容吗?"}},
      {"confirmed, landscape", IDOK, true, 1, true, {"决定打印当前内容吗?"}},
      {"declined", IDCANCEL, true, 0, false, {"决定打印当前内容吗?"}},
      {"no default printer", IDOK, false, 0, false, {"决定打印当前内容吗?", "打印机初始化失败!请检查您的打印设置"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case may take the default printer away, so the next one starts from fresh printing
    // settings.
    fyx::print::ResetPrinting();
    if (!c.printer) {
      ASSERT_TRUE(fyx::print::SetDefaultPrinter(""));
    }
    fyx::ui::ClearRecordedMessageBoxes();
    fyx::ui::SetMessageBoxPolicy([&](const fyx::ui::MessageBoxRecord&) { return c.answer; });
    Calls().clear();
    Steps steps;
    // Moving to page 2 first shows that printing does not depend on the page in view. The log is
    // cleared after the move, so what it holds comes from the print command or later.
    steps.On(IDD_PRINT_PREVIEW, [](HWND d) {
      Command(d, ID_PREVIEW_NEXT);
      Calls().clear();
      Command(d, ID_PREVIEW_PRINT);
      Command(d, ID_PREVIEW_CLOSE);
    });
    ASSERT_TRUE(Run(Job(120, c.orientation), steps));
    std::vector<PaintCall> printed;
    for (const PaintCall& p : Calls()) {
      // The page view may paint on the screen too, so only calls with bPrint set count as
      // printing.
      if (p.job.bPrint == 1) printed.push_back(p);
    }
    // The painter is called once for the whole job and not once a page; going through the pages is
    // left to the painter.
    ASSERT_EQ(printed.size(), c.printed ? 1u : 0u);
    if (c.printed) {
      EXPECT_TRUE(printed[0].printing);
      EXPECT_EQ(printed[0].job.nRows, 120);
      EXPECT_EQ(printed[0].job.nPage, 2);
      // 120 rows make 3 pages of 50 or 4 of 33, so the orientation can simply be added.
      EXPECT_EQ(printed[0].job.nPages, 3 + c.orientation);
      EXPECT_EQ(printed[0].dpi, 300);
      EXPECT_EQ(printed[0].width > printed[0].height, c.orientation == 1);
    }
    std::vector<std::string> texts;
    for (const auto& b : fyx::ui::RecordedMessageBoxes()) {
      texts.push_back(b.text);
      EXPECT_EQ(b.caption, "信息提示");
      EXPECT_EQ(b.type & MB_ICONINFORMATION, MB_ICONINFORMATION);
    }
    // The order counts: the question comes first, and the printer failure is reported only after
    // it was confirmed.
    EXPECT_EQ(texts, c.boxes);
  }
}

// A default printer with a sheet smaller (or larger) than A4: the preview
// lays its pages out on that sheet, shows it at its size, and prints the
// same pages, every row on its page and inside the sheet.
TEST_F(Preview, PagesAreLaidOutOnTheDefaultPrintersSheet) {
  struct Case {
    const char* name;
    int widthMm, heightMm;
    int orientation;
    int pages;  // 120 rows
    int viewWidth, viewHeight;  // the sheet at 96 dpi
  };
  // Rows a page follow from the sheet's height less 45 mm, at 5 mm a row: A5 upright (210 - 45) /
  // 5 = 33, A5 lying (148 - 45) / 5 = 20, A3 upright (420 - 45) / 5 = 75. Lying swaps the two
  // sides of the sheet, while the printer's own settings stay upright.
  const Case cases[] = {
      {"A5 upright", 148, 210, 0, 4, 559, 793},   // 33 rows a page
      {"A5 lying", 148, 210, 1, 6, 793, 559},     // 20 rows a page
      {"A3 upright", 297, 420, 0, 2, 1122, 1587},  // 75 rows a page
  };
  CTradeListCtrl list;
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "PreviewSheetParent";
    return RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  HWND parent =
      CreateWindowEx(0, "PreviewSheetParent", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 700, 500), CWnd::FromHandle(parent), 1001));
  list.InsertColumn(0, "代码", LVCFMT_LEFT, 60);
  // Numbered texts let the printed rows be told apart from titles and checked for order.
  for (int i = 0; i < 120; ++i) list.InsertRow(i, "row" + std::to_string(i), 0, 0xFFFFFF);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fyx::print::PrinterConfig small;
    small.name = "Small";
    small.paper_width_mm = c.widthMm;
    small.paper_height_mm = c.heightMm;
    // The printer has to exist before it can be named as the default.
    ASSERT_TRUE(fyx::print::SetPrinters({small}));
    ASSERT_TRUE(fyx::print::SetDefaultPrinter("Small"));
    fyx::print::ClearPrintedDocuments();
    fyx::ui::SetMessageBoxPolicy([](const fyx::ui::MessageBoxRecord&) { return IDOK; });
    PreviewJob job = Job(120, c.orientation);
    job.pList = &list;
    job.hList = list.GetSafeHwnd();
    int pages = 0, viewWidth = 0, viewHeight = 0;
    Steps steps;
    steps.On(IDD_PRINT_PREVIEW, [&](HWND d) {
      pages = FrameOf(d)->PageCount();
      ASSERT_NE(FrameOf(d)->PageView(), nullptr);
      viewWidth = FrameOf(d)->PageView()->PageWidth();
      viewHeight = FrameOf(d)->PageView()->PageHeight();
      Command(d, ID_PREVIEW_PRINT);
      Command(d, ID_PREVIEW_CLOSE);
    });
    CPrintPreviewDlg dlg;
    // The real painter is used here, which is why the job carries the list and why Run, with its
    // recording painter, does not serve.
    dlg.SetPrintJob(DrawPrintPage, job);
    dlg.DoModal();
    ASSERT_TRUE(steps.Done());
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(viewWidth, c.viewWidth);
    EXPECT_EQ(viewHeight, c.viewHeight);
    const auto docs = fyx::print::PrintedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_EQ(static_cast<int>(docs[0].pages.size()), c.pages);
    std::vector<std::string> seen;
    for (const auto& page : docs[0].pages) {
      const SIZE sheet = fyx::gdi::SurfaceSize(page);
      const auto ops = fyx::gdi::Ops(page);
      for (const fyx::gdi::DrawOp* op : fyx::gdi::Texts(ops)) {
        // A text's layout rectangle must end inside the sheet, so nothing is cut off at the right
        // or at the foot.
        EXPECT_LE(op->layout_rect.right, sheet.cx) << op->text;
        EXPECT_LE(op->layout_rect.bottom, sheet.cy) << op->text;
        // Column titles and other page texts do not start with "row" and are left out.
        if (op->text.rfind("row", 0) == 0) seen.push_back(op->text);
      }
    }
    // Exactly 120 texts in list order mean that no row is lost, repeated or moved at a page break.
    ASSERT_EQ(seen.size(), 120u);
    for (int i = 0; i < 120; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], "row" + std::to_string(i));
  }
  fyx::ui::SetMessageBoxPolicy(nullptr);
  list.DestroyWindow();
  DestroyWindow(parent);
}

TEST_F(Preview, WithoutAToolbarTheFrameStaysOpenWithoutPageView) {
  fyx::controls::SetToolBarCreationFails(true);
  // Starts true, so the check below can pass only if the step really ran and found no view.
  bool hasView = true;
  Steps steps;
  steps.On(IDD_PRINT_PREVIEW, [&](HWND d) {
    hasView = FrameOf(d)->PageView() != nullptr;
    // Without a toolbar there is no close button to press, so the frame is closed through its
    // system command.
    PostMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  ASSERT_TRUE(Run(Job(60), steps));
  EXPECT_FALSE(hasView);
  const auto boxes = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "创建工具栏失败!");
  EXPECT_EQ(boxes[0].caption, "信息提示");
  // The mask 0xF0 keeps only the icon bits of the box type, so the buttons do not matter.
  EXPECT_EQ(boxes[0].type & 0xF0, MB_ICONSTOP);
}

}  // namespace
