// The print dialog, the application's printer choice, the save-file dialog
// and the standard print message: scripted answers and what is recorded.
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/gdi/afx_gdi.h"
#include "platform/kernel/thread.h"
#include "platform/ui/afx_app.h"
#include "tests/platform/print/print_fixture.h"

namespace fyx::print::test {
namespace {

using fyx::ui::PumpUntilIdle;
using fyx::ui::test::CurrentHandler;


using fyx::ui::FileDialogAnswer;
using fyx::ui::FileDialogRecord;
using fyx::ui::PrintDialogAnswer;
using fyx::ui::PrintDialogRecord;

// Scripted answers.
PrintDialogAnswer Cancelled() {
  PrintDialogAnswer a;
  a.ok = false;
  return a;
}
// Page numbers are one-based and kept in the order given, so Pages(5, 2) scripts a backward range.
// An answer that leaves both fields at their defaults means "all pages", and the dialog then gives
// -1 from GetFromPage and GetToPage.
PrintDialogAnswer Pages(int from, int to) {
  PrintDialogAnswer a;
  a.from_page = from;
  a.to_page = to;
  return a;
}
PrintDialogAnswer ToFile() {
  PrintDialogAnswer a;
  a.print_to_file = true;
  return a;
}
// With no orientation given, the optional stays empty, which is different from asking for
// portrait.
PrintDialogAnswer On(const char* printer, std::optional<short> orientation = std::nullopt) {
  PrintDialogAnswer a;
  a.printer = printer;
  a.orientation = orientation;
  return a;
}

TEST_F(PrintTest, CPrintInfoPresetsTheRangeAndAReturnDcDialog) {
  CPrintInfo info;
  EXPECT_EQ(info.GetMinPage(), 1u);
  EXPECT_EQ(info.GetMaxPage(), 65535u);
  EXPECT_EQ(info.GetFromPage(), 1u);
  EXPECT_EQ(info.GetToPage(), 65535u);
  EXPECT_EQ(info.m_nCurPage, 1u);
  EXPECT_TRUE(info.m_bContinuePrinting);
  const DWORD flags = info.m_pPD->m_pd.Flags;
  EXPECT_TRUE(flags & PD_RETURNDC);
  EXPECT_TRUE(flags & PD_NOSELECTION);
  EXPECT_TRUE(flags & PD_USEDEVMODECOPIES);
  // The mask is tested as a whole: a single one of these four bits would fail the check, so a
  // fresh CPrintInfo neither picks a range nor hides or disables a choice.
  EXPECT_FALSE(flags & (PD_PAGENUMS | PD_PRINTTOFILE | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE));
  // TRUE asks for the printer setup form of the dialog, which does not request a DC.
  CPrintDialog setup(TRUE);
  EXPECT_TRUE(setup.m_pd.Flags & PD_PRINTSETUP);
  EXPECT_FALSE(setup.m_pd.Flags & PD_RETURNDC);
}

TEST_F(PrintTest, ThePrintDialogTakesItsAnswerFromThePolicy) {
  ASSERT_TRUE(SetPrinters({PrinterConfig{}, PrinterConfig{"Other", "drv", "LPT1:", 600, 600, 210, 297}}));
  // Each row pairs a scripted answer with what DoModal and the getters must give. An answer can be
  // turned into a cancel by the dialog itself: a printer that is not installed, or a last page of
  // 70000 when the maximum is 65535. The widths follow from paper size and resolution: 210 mm at
  // 300 dpi is 210 * 300 / 25.4 = 2480 dots, and landscape on "Other" is 297 * 600 / 25.4 =
  // 7015.7, rounded to 7016.
  struct Case {
    const char* what;
    PrintDialogAnswer answer;
    INT_PTR result;
    bool range;  // GetFromPage/GetToPage give the answer's pages
    bool to_file;
    const char* printer;
    int horz_res;  // of the returned DC
    int from = 2;  // the answer's pages, when it gives a range
    int to = 5;
  } cases[] = {
      {"cancel", Cancelled(), IDCANCEL, false, false, "", 0},
      {"all pages", {}, IDOK, false, false, "PDF Printer", 2480},
      {"a range", Pages(2, 5), IDOK, true, false, "PDF Printer", 2480},
      {"to a file", ToFile(), IDOK, false, true, "PDF Printer", 2480},
      {"another printer, landscape", On("Other", DMORIENT_LANDSCAPE), IDOK, false, false,
       "Other", 7016},
      {"an unknown printer", On("Missing"), IDCANCEL, false, false, "", 0},
      {"a range past the maximum", Pages(2, 70000), IDCANCEL, false, false, "", 0},
      {"a backward range (printed backwards)", Pages(5, 2), IDOK, true, false, "PDF Printer", 2480, 5, 2},
  };
  HWND owner = Top();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fyx::ui::ClearRecordedPrintDialogs();
    // The policy refers to the loop's current row, so each pass has to install its own before it
    // opens a dialog.
    fyx::ui::SetPrintDialogPolicy([&](const PrintDialogRecord&) { return c.answer; });
    CPrintInfo info;
    info.m_pPD->m_pd.hwndOwner = owner;
    EXPECT_EQ(info.m_pPD->DoModal(), c.result);
    CPrintDialog& pd = *info.m_pPD;
    EXPECT_EQ(pd.GetDeviceName(), c.printer);
    EXPECT_EQ(pd.PrintToFile(), c.to_file ? TRUE : FALSE);
    // -1 is the dialog's sign for "no range chosen", also after a cancel; it must not be taken for
    // a page number.
    EXPECT_EQ(pd.GetFromPage(), c.range ? c.from : -1);
    EXPECT_EQ(pd.GetToPage(), c.range ? c.to : -1);
    EXPECT_EQ(info.GetFromPage(), c.range ? static_cast<UINT>(c.from) : 1u);  // the preset stays without a range
    HDC dc = pd.GetPrinterDC();
    // A DC comes back exactly when the dialog ends with IDOK. Every cancelled row, including those
    // the dialog refused itself, leaves the handle null.
    EXPECT_EQ(dc != nullptr, c.result == IDOK);
    if (dc) {
      EXPECT_TRUE(fyx::gdi::IsPrinterDC(dc));
      EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.horz_res);
    }
    const auto records = fyx::ui::RecordedPrintDialogs();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].owner, owner);
    EXPECT_EQ(records[0].preselected, "PDF Printer");
    EXPECT_EQ(records[0].min_page, 1);
    EXPECT_EQ(records[0].max_page, 65535);
    // The record holds the final result and not the scripted one, so a refused answer shows up
    // here as IDCANCEL.
    EXPECT_EQ(records[0].result, c.result);
  }
}

TEST_F(PrintTest, WithoutADefaultPrinterThePrintDialogCancels) {
  // An empty name is accepted and clears the default, leaving the dialog nothing to preselect.
  ASSERT_TRUE(SetDefaultPrinter(""));
  CPrintInfo info;
  EXPECT_EQ(info.m_pPD->DoModal(), IDCANCEL);
  EXPECT_EQ(info.m_pPD->GetPrinterDC(), nullptr);
  EXPECT_FALSE(info.m_pPD->GetDefaults());
  const auto records = fyx::ui::RecordedPrintDialogs();
  // The dialog is recorded even though it had no printer to offer.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].preselected, "");
}

TEST_F(PrintTest, TheApplicationKeepsTheChosenPrinterAndItsSettingsForLaterJobs) {
  ASSERT_TRUE(SetPrinters({PrinterConfig{}, PrinterConfig{"Other", "drv", "LPT1:", 300, 300, 210, 297}}));
  // The order of these declarations matters: app is destroyed first, while the module state it was
  // created under still exists.
  AFX_MODULE_STATE state;
  AFX_MANAGE_STATE(&state);
  CWinApp app("print test");
  std::vector<std::string> preselected;
  PrintDialogAnswer answer = On("Other", DMORIENT_LANDSCAPE);
  // The policy reads answer by reference, so assigning to that variable later changes what the
  // next dialog returns without installing a new policy.
  fyx::ui::SetPrintDialogPolicy([&](const PrintDialogRecord& r) {
    preselected.push_back(r.preselected);
    return answer;
  });
  {
    // The inner block ends this CPrintInfo before the checks, so what is checked afterwards can
    // come only from the application.
    CPrintInfo first;
    ASSERT_EQ(app.DoPrintDialog(first.m_pPD), IDOK);
  }
  EXPECT_EQ(app.m_printerSelection.device, "Other");
  EXPECT_EQ(app.m_printerSelection.devmode.dmOrientation, DMORIENT_LANDSCAPE);

  // The next dialog opens on that printer; a cancel keeps the choice.
  answer = Cancelled();
  {
    CPrintInfo second;
    EXPECT_EQ(app.DoPrintDialog(second.m_pPD), IDCANCEL);
  }
  EXPECT_EQ(app.m_printerSelection.device, "Other");
  // A job without a dialog prints on it, turned as chosen.
  CDC dc;
  // The DC is built from the stored selection: "Other" has 300 dpi here, and its landscape width
  // is 297 * 300 / 25.4 = 3508 dots. Portrait would give 2480, so the number proves that the
  // orientation was kept too.
  ASSERT_TRUE(app.CreatePrinterDC(dc));
  EXPECT_TRUE(dc.m_bPrinting);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 3508);
  EXPECT_FALSE(app.CreatePrinterDC(dc));  // dc is taken
  // The user keeps the preselected printer: its kept settings stay.
  answer = PrintDialogAnswer{};
  {
    CPrintInfo third;
    // This answer names neither printer nor orientation. The dialog therefore falls back to the
    // preselected printer with its stored landscape setting, not to that printer's portrait
    // default.
    ASSERT_EQ(app.DoPrintDialog(third.m_pPD), IDOK);
    EXPECT_EQ(GetDeviceCaps(third.m_pPD->GetPrinterDC(), HORZRES), 3508);
  }
  // The first dialog opened on the system default, the later two on the application's choice. The
  // third entry shows that the cancel in between did not reset it.
  EXPECT_EQ(preselected, (std::vector<std::string>{"PDF Printer", "Other", "Other"}));
}

TEST_F(PrintTest, TheFileDialogTakesItsAnswerFromThePolicyAndRecordsWhatItShowed) {
  const std::string existing = At("old.txt");
  // The temporary stream closes at the end of this statement, so the text is on disk before a
  // dialog looks for the file.
  std::ofstream(existing) << "kept";
  const char* filter = "文本文件(*.txt)|*.txt|所有文件(*.*)|*.*||";
  // The default extension is added before the check for an existing file: "old" becomes "old.txt",
  // which exists, and so the overwrite box appears. "list.xls" already has an extension and stays
  // as it is. Without OFN_OVERWRITEPROMPT an existing file is accepted with no box. Declining the
  // box or giving an empty path ends the dialog as a cancel with no path.
  struct Case {
    const char* what;
    DWORD flags;
    FileDialogAnswer answer;
    int replace;  // the overwrite box's answer (0: no box expected)
    INT_PTR result;
    std::string path;
  } cases[] = {
      {"cancel", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, FileDialogAnswer::Cancel(), 0, IDCANCEL, ""},
      {"a name without extension", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, FileDialogAnswer::Path(At("list")), 0,
       IDOK, At("list.txt")},
      {"a name with its extension", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, FileDialogAnswer::Path(At("list.xls")),
       0, IDOK, At("list.xls")},
      {"an existing file, replace", OFN_OVERWRITEPROMPT, FileDialogAnswer::Path(existing), IDYES, IDOK, existing},
      {"an existing file, keep", OFN_OVERWRITEPROMPT, FileDialogAnswer::Path(At("old")), IDNO, IDCANCEL, ""},
      {"an existing file, no prompt", OFN_HIDEREADONLY, FileDialogAnswer::Path(existing), 0, IDOK, existing},
      {"an empty path", OFN_HIDEREADONLY, FileDialogAnswer::Path(""), 0, IDCANCEL, ""},
  };
  HWND owner = Top();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fyx::ui::ClearRecordedFileDialogs();
    fyx::ui::ClearRecordedMessageBoxes();
    fyx::ui::SetFileDialogPolicy([&](const FileDialogRecord&) { return c.answer; });
    fyx::ui::SetMessageBoxPolicy([&](const fyx::ui::MessageBoxRecord&) { return c.replace; });
    CFileDialog dlg(FALSE, "txt", "wt", c.flags, filter);
    dlg.m_ofn.hwndOwner = owner;
    EXPECT_EQ(dlg.DoModal(), c.result);
    EXPECT_EQ(dlg.GetPathName(), c.path);
    const auto boxes = fyx::ui::RecordedMessageBoxes();
    // The count catches both a box that was left out and one shown without need, since the records
    // are cleared for each row.
    ASSERT_EQ(boxes.size(), c.replace ? 1u : 0u);
    if (c.replace) {
      // The message names the file without its folder.
      EXPECT_EQ(boxes[0].text, "old.txt 已存在。\n要替换它吗?");
      EXPECT_EQ(boxes[0].caption, "另存为");
      EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
    }
    const auto records = fyx::ui::RecordedFileDialogs();
    ASSERT_EQ(records.size(), 1u);
    const FileDialogRecord& r = records[0];
    EXPECT_EQ(r.owner, owner);
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.title, "另存为");
    EXPECT_EQ(r.default_ext, "txt");
    EXPECT_EQ(r.initial_name, "wt");
    EXPECT_EQ(r.filter, filter);
    // The flags are recorded as the caller passed them, with nothing added by the dialog class.
    EXPECT_EQ(r.flags, c.flags);
    EXPECT_EQ(r.ok, c.result == IDOK);
    EXPECT_EQ(r.path, c.path);
    // This field tells a cancel caused by answering No from a plain cancel; both have IDCANCEL and
    // an empty path.
    EXPECT_EQ(r.overwrite_declined, c.replace == IDNO);
  }
  std::ifstream in(existing);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "kept");  // the dialog only chooses; it never touches the file
}

TEST_F(PrintTest, ThePrintToFileDialogAndGetSaveFileName) {
  fyx::ui::SetFileDialogPolicy([&](const FileDialogRecord&) { return FileDialogAnswer::Path(At("job")); });
  CFileDialog dlg(FALSE, fyx::ui::kPrintToFileDefaultExt, fyx::ui::kPrintToFileName,
                  OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, fyx::ui::kPrintToFileFilter);
  // A title set in m_ofn before DoModal replaces the standard one for saving.
  dlg.m_ofn.lpstrTitle = fyx::ui::kPrintToFileTitle;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), At("job.prn"));
  EXPECT_EQ(dlg.GetFileName(), "job.prn");
  EXPECT_EQ(dlg.GetFileExt(), "prn");
  EXPECT_EQ(dlg.GetFileTitle(), "job");
  auto records = fyx::ui::RecordedFileDialogs();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].title, "打印到文件");
  EXPECT_EQ(records[0].initial_name, "output.prn");
  EXPECT_EQ(records[0].filter, "打印机文件 (*.prn)|*.prn|所有文件 (*.*)|*.*||");

  // The buffer length has to cover the terminating zero as well. The second row has room for
  // exactly the characters of the path, one short of what is needed, so the call must fail.
  struct Case {
    DWORD buffer;
    BOOL ok;
  } cases[] = {{260, TRUE}, {static_cast<DWORD>(At("job.prn").size()), FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buffer);
    std::vector<char> file(c.buffer, '\0');
    // The text already in the buffer is the name the dialog starts with, and it is also what must
    // remain there after a failure.
    std::strcpy(file.data(), "out");
    OPENFILENAME ofn;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = c.buffer;
    ofn.lpstrDefExt = "prn";
    EXPECT_EQ(GetSaveFileName(&ofn), c.ok);
    if (c.ok) {
      EXPECT_EQ(std::string(file.data()), At("job.prn"));
      // nFileOffset and nFileExtension are indexes into the returned path; the extension index
      // points past the dot.
      EXPECT_EQ(std::string(file.data() + ofn.nFileOffset), "job.prn");
      EXPECT_EQ(std::string(file.data() + ofn.nFileExtension), "prn");
    } else {
      EXPECT_EQ(std::string(file.data()), "out");  // untouched
    }
  }
  records = fyx::ui::RecordedFileDialogs();
  // One record is from the CFileDialog and two are from GetSaveFileName: the call that failed for
  // its short buffer had still shown its dialog.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].initial_name, "out");
}

struct LatePost {
  HWND target = nullptr;
  DWORD after_ms = 0;
};

// Runs on a second thread. The LatePost it reads belongs to the starter, which must keep it alive
// until the thread has ended.
UINT SleepThenPost(void* p) {
  auto* a = static_cast<LatePost*>(p);
  Sleep(a->after_ms);
  PostMessage(a->target, WM_USER + 9, 0, 0);
  return 0;
}

TEST_F(PrintTest, DialogsServeTheThreadWhileOpen) {
  struct Case {
    const char* what;
    std::function<void(DWORD)> set_delay;
    std::function<void(std::function<void()>)> set_policy;  // calls its argument when the dialog answers
    std::function<void()> show;
  } cases[] = {
      {"print dialog", fyx::ui::SetPrintDialogAnswerDelay,
       [](std::function<void()> at_answer) {
         fyx::ui::SetPrintDialogPolicy([at_answer](const PrintDialogRecord&) {
           at_answer();
           return Cancelled();
         });
       },
       [] {
         CPrintInfo info;
         info.m_pPD->DoModal();
       }},
      {"file dialog", fyx::ui::SetFileDialogAnswerDelay,
       [](std::function<void()> at_answer) {
         fyx::ui::SetFileDialogPolicy([at_answer](const FileDialogRecord&) {
           at_answer();
           return FileDialogAnswer::Cancel();
         });
       },
       [] {
         CFileDialog dlg(FALSE, "txt", "wt");
         dlg.DoModal();
       }},
  };
  HWND panel = Top();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages left from the previous row are served now, so they cannot set this row's flags.
    PumpUntilIdle();
    bool pending_served = false;
    bool served_before_answer = false;
    DWORD late_served_at = 0;
    const DWORD t0 = GetTickCount();
    CurrentHandler() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_USER + 8) pending_served = true;
      if (m == WM_USER + 9) late_served_at = GetTickCount() - t0;
      return std::nullopt;
    };
    // Takes the flag's value at the moment the dialog answers. Checking pending_served after the
    // dialog has closed would not show when the message was served.
    c.set_policy([&] { served_before_answer = pending_served; });
    c.set_delay(1500);
    // Posted before the dialog opens and not pumped here, so only the dialog's own message loop
    // can deliver it in time.
    PostMessage(panel, WM_USER + 8, 0, 0);
    LatePost post{panel, 400};
    Thread* t = BeginThread(SleepThenPost, &post);
    c.show();
    EXPECT_TRUE(served_before_answer);
    // Exact times can be expected because the fixture's clock is virtual. The late message arrives
    // at 400, well inside the 1500 the dialog stays open, so it must be served at once and not
    // when the dialog closes.
    EXPECT_EQ(GetTickCount() - t0, 1500u);
    EXPECT_EQ(late_served_at, 400u);
    // The thread has to be finished before its object is deleted and before post goes out of
    // scope.
    EXPECT_TRUE(WaitForThread(t, INFINITE));
    delete t;
    c.set_delay(0);
    // The handler refers to variables of this pass, so it is removed before they disappear.
    CurrentHandler() = nullptr;
  }
}

TEST_F(PrintTest, PrintingThatCannotStartIsReportedByTheStandardBox) {
  HWND owner = Top();
  fyx::ui::ReportPrintStartFailure(owner);
  const auto boxes = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].text, "无法开始打印。");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

}  // namespace
}  // namespace fyx::print::test
