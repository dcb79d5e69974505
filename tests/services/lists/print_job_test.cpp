// The print-job base: the page loop over the print dialog's range (forward,
// backward, clamped), printing to a file, and the failures (dialog
// cancelled, StartDoc, a failing page), through the print-dialog policy on
// the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/files/profile.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/kernel/clock.h"
#include "platform/print/afx_print.h"
#include "platform/print/print_config.h"
#include "platform/text/format.h"
#include "platform/ui/driver.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "services/lists/print_job.h"
#include "tessel/mlang/mlang.h"
#include "tests/services/lists/print_desk.h"

namespace {


using fyx::ui::PrintDialogAnswer;

// A job of a fixed page count whose pages each print their number.
class CNumberedJob : public CPrintJob {
 public:
  explicit CNumberedJob(int pages) : pages_(pages) {}
  void OnBeginPrinting(CDC*, CPrintInfo* info) override {
    ++began;
    // The dialog is already over by now, having offered pages up to 65535, so this maximum is what
    // the chosen range is clamped to: 3 to 9 with a maximum of 4 prints 3 and 4.
    info->SetMaxPage(static_cast<UINT>(pages_));
  }
  void OnPrint(CDC* dc, CPrintInfo* info) override {
    // Noted before the drawing, so a page that starts but fails to end still counts here.
    printed.push_back(static_cast<int>(info->m_nCurPage));
    dc->TextOut(0, 0, Format("page %d", static_cast<int>(info->m_nCurPage)));
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { ++ended; }
  std::vector<int> printed;
  int began = 0;
  int ended = 0;

 private:
  int pages_;
};

class PrintJob : public ::testing::Test {
 protected:
  PrintJob() : clock_(1'767'576'600'000) {
    SetCurrentStringTable(&table_, nullptr, "noname", 10240);
    fyx::ui::ClearRecordedMessageBoxes();
    fyx::ui::ClearRecordedPrintDialogs();
    fyx::ui::ClearRecordedFileDialogs();
  }
  ~PrintJob() override {
    // The policies go before the pump: one set by a test body may hold references to that body's
    // locals, which are gone by the time the fixture is torn down.
    fyx::ui::SetPrintDialogPolicy(nullptr);
    fyx::ui::SetFileDialogPolicy(nullptr);
    fyx::ui::PumpUntilIdle();
    // The current table points at table_, a member destroyed right after this body, so the pointer
    // must be dropped first.
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  }
  static void Answer(PrintDialogAnswer a) {
    // The answer is captured by value because the policy is called long after this function has
    // returned.
    fyx::ui::SetPrintDialogPolicy([a](const fyx::ui::PrintDialogRecord&) { return a; });
  }
  static PrintDialogAnswer Range(int from, int to) {
    PrintDialogAnswer a;
    a.from_page = from;
    a.to_page = to;
    return a;
  }

  // Members are built in this order and destroyed in reverse, so the desk is set up and cleared
  // away while the virtual clock still holds.
  fyx::ScopedVirtualClock clock_;
  CMLangTable table_;
  list_test::PrintDesk desk_{"fyx_print_job_test-"};
  // Bound to the desk's own path, so it must stay declared after desk_.
  const std::filesystem::path& folder_ = desk_.Folder();
};

TEST_F(PrintJob, PrintsTheChosenRangeInItsOrder) {
  struct Case {
    const char* name;
    PrintDialogAnswer answer;
    std::vector<int> pages;
  };
  // Each end is clamped to the four pages on its own and the direction follows from the result: 7
  // to 9 becomes 4 to 4 and prints page 4 once, 9 to 3 becomes 4 to 3 and runs backwards.
  const Case cases[] = {
      {"all pages", PrintDialogAnswer{}, {1, 2, 3, 4}},
      {"a range", Range(2, 3), {2, 3}},
      {"backwards", Range(4, 1), {4, 3, 2, 1}},
      {"beyond the last page", Range(3, 9), {3, 4}},
      {"both beyond", Range(7, 9), {4}},
      {"backwards from beyond", Range(9, 3), {4, 3}},
      {"one page", Range(2, 2), {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The desk lasts for the whole test, so the documents of the previous case have to go before
    // this one is counted.
    fyx::print::ClearPrintedDocuments();
    Answer(c.answer);
    CNumberedJob job(4);
    job.Print();
    EXPECT_EQ(job.printed, c.pages);
    EXPECT_EQ(job.began, 1);
    EXPECT_EQ(job.ended, 1);
    const auto docs = fyx::print::PrintedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_FALSE(docs[0].aborted);
    // The job sets no title of its own; this name comes from the base.
    EXPECT_EQ(docs[0].name, "查询清单");
    // Stops here on a mismatch, since the loop below indexes the recorded pages by the expected
    // ones. They lie in printing order: for 4 to 1, pages[0] holds "page 4".
    ASSERT_EQ(docs[0].pages.size(), c.pages.size());
    for (size_t i = 0; i < c.pages.size(); ++i) {
      const auto ops = fyx::gdi::Ops(docs[0].pages[i]);
      EXPECT_NE(fyx::gdi::FindText(ops, Format("page %d", c.pages[i])), nullptr) << "page " << i;
    }
  }
  // The dialog opened with the whole range preset.
  const auto dialogs = fyx::ui::RecordedPrintDialogs();
  // The dialog records are not cleared between cases, so the first one belongs to "all pages".
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs[0].min_page, 1);
  EXPECT_EQ(dialogs[0].from_page, 1);
  EXPECT_EQ(dialogs[0].to_page, 65535);
  EXPECT_EQ(dialogs[0].flags & PD_NOSELECTION, PD_NOSELECTION);
}

TEST_F(PrintJob, NothingPrintsWhenTheDialogIsCancelled) {
  PrintDialogAnswer cancel;
  cancel.ok = false;
  Answer(cancel);
  CNumberedJob job(2);
  job.Print();
  EXPECT_TRUE(job.printed.empty());
  // Cancelling ends the job before OnBeginPrinting, so an override has set nothing up that would
  // need undoing.
  EXPECT_EQ(job.began, 0);
  EXPECT_TRUE(fyx::print::PrintedDocuments().empty());
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
}

TEST_F(PrintJob, AFailedStartShowsTheStandardMessageAndPrintsNothing) {
  fyx::print::PrintFaults faults;
  faults.start_doc = true;
  fyx::print::SetPrintFaults(faults);
  Answer(PrintDialogAnswer{});
  CNumberedJob job(3);
  job.Print();
  EXPECT_TRUE(job.printed.empty());
  // OnEndPrinting runs even though no document was started, so what an override releases there is
  // released on this path too.
  EXPECT_EQ(job.ended, 1);
  EXPECT_TRUE(fyx::print::PrintedDocuments().empty());
  const auto boxes = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, fyx::afx::MessagePrintStartFailed());
}

TEST_F(PrintJob, AFailingPageAbortsTheDocumentWithoutAMessage) {
  struct Case {
    fyx::print::PrintFaults faults;
    std::vector<int> printed;
  };
  // The second number fails the start of that page, the third its end, and 0 fails none. A failed
  // start comes before OnPrint, leaving {1}; a failed end comes after it, leaving {1, 2}.
  const Case cases[] = {
      {{false, 2, 0}, {1}},     // the second page cannot be started
      {{false, 0, 2}, {1, 2}},  // the second page cannot be ended
  };
  for (const Case& c : cases) {
    fyx::print::ClearPrintedDocuments();
    fyx::print::SetPrintFaults(c.faults);
    Answer(PrintDialogAnswer{});
    CNumberedJob job(4);
    job.Print();
    EXPECT_EQ(job.printed, c.printed);
    EXPECT_EQ(job.ended, 1);
    const auto docs = fyx::print::PrintedDocuments();
    // Unlike a failed start, a failed page leaves its document on record, marked as aborted.
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_TRUE(docs[0].aborted);
  }
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
}

TEST_F(PrintJob, PrintingToAFileAsksForItsNameWithTheStandardTexts) {
  PrintDialogAnswer toFile;
  toFile.print_to_file = true;
  Answer(toFile);
  const std::string out = (folder_ / "list.prn").string();
  // Holding the path by reference is fine here: the policy is replaced below while the string is
  // still alive.
  fyx::ui::SetFileDialogPolicy([&](const fyx::ui::FileDialogRecord&) { return fyx::ui::FileDialogAnswer::Path(out); });
  CNumberedJob job(2);
  job.Print();
  EXPECT_EQ(job.printed, (std::vector<int>{1, 2}));
  auto docs = fyx::print::PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_EQ(docs[0].output, out);
  const auto asked = fyx::ui::RecordedFileDialogs();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, fyx::ui::kPrintToFileTitle);
  EXPECT_EQ(asked[0].default_ext, fyx::ui::kPrintToFileDefaultExt);
  EXPECT_EQ(asked[0].filter, fyx::ui::kPrintToFileFilter);
  EXPECT_EQ(asked[0].flags & OFN_OVERWRITEPROMPT, OFN_OVERWRITEPROMPT);

  // Cancelling the file dialog prints nothing.
  fyx::print::ClearPrintedDocuments();
  // Without a policy the file dialog counts as cancelled. The print dialog still answers "to
  // file", so the second job does get as far as asking for a name.
  fyx::ui::SetFileDialogPolicy(nullptr);
  CNumberedJob cancelled(2);
  cancelled.Print();
  EXPECT_TRUE(cancelled.printed.empty());
  EXPECT_TRUE(fyx::print::PrintedDocuments().empty());
}

}  // namespace
