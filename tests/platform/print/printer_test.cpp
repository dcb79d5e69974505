// Printers, printer DCs and print jobs: what a job records and writes.
#include <filesystem>

#include "platform/files/path.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/print/printer.h"
#include "tests/platform/print/print_fixture.h"

namespace fyx::print::test {
namespace {

using fyx::gdi::FindText;
using fyx::gdi::Ops;

// A null DEVMODE gives the printer's own settings, here portrait at 300 dpi.
HDC PdfPrinterDC(const DEVMODE* dm = nullptr) { return CreateDC("WINSPOOL", "PDF Printer", nullptr, dm); }

// The DM_ORIENTATION bit is what makes the value count; a DEVMODE with the orientation set but the
// bit clear prints in portrait.
DEVMODE Oriented(short orientation) {
  DEVMODE dm;
  dm.dmFields = DM_ORIENTATION;
  dm.dmOrientation = orientation;
  return dm;
}

TEST_F(PrintTest, ATwoPageDocumentIsRecordedPageByPageAndWrittenAsPdf) {
  HDC hdc = PdfPrinterDC();
  ASSERT_NE(hdc, nullptr);
  EXPECT_EQ(GetDeviceCaps(hdc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 300);

  DOCINFO di;
  di.lpszDocName = "查询清单";
  // The returned job number is kept because it becomes part of the PDF's file name.
  const int job = StartDoc(hdc, &di);
  ASSERT_GT(job, 0);
  ASSERT_GT(StartPage(hdc), 0);
  TextOut(hdc, 100, 100, "第一页", -1);
  ASSERT_GT(EndPage(hdc), 0);
  TextOut(hdc, 100, 100, "between pages", -1);  // outside a page: goes nowhere
  ASSERT_GT(StartPage(hdc), 0);
  // The strip covers the full page width and the top 50 dots. The colour is sampled at (10, 10),
  // inside it, while the text at y = 200 lies below and cannot disturb the sample.
  RECT rc{0, 0, 2480, 50};
  FillSolidRect(hdc, &rc, RGB(60, 70, 120));
  TextOut(hdc, 100, 200, "page 2", -1);
  ASSERT_GT(EndPage(hdc), 0);
  ASSERT_GT(EndDoc(hdc), 0);
  DeleteDC(hdc);

  // The records outlive the DC, so they can be read after it is deleted.
  const auto docs = PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  const PrintedDocument& d = docs[0];
  EXPECT_EQ(d.job, job);
  EXPECT_EQ(d.name, "查询清单");
  EXPECT_EQ(d.printer, "PDF Printer");
  EXPECT_FALSE(d.aborted);
  EXPECT_EQ(d.orientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(d.dpi_y, 300);
  ASSERT_EQ(d.pages.size(), 2u);
  const auto first = Ops(d.pages[0]);
  const auto second = Ops(d.pages[1]);
  EXPECT_NE(FindText(first, "第一页"), nullptr);
  EXPECT_EQ(FindText(first, "page 2"), nullptr);
  EXPECT_NE(FindText(second, "page 2"), nullptr);
  // Text drawn between EndPage and the next StartPage must be on neither page: it is not added to
  // the finished one and not held back for the next.
  EXPECT_EQ(FindText(first, "between pages"), nullptr);
  EXPECT_EQ(FindText(second, "between pages"), nullptr);
  EXPECT_EQ(fyx::gdi::ColourAt(second, POINT{10, 10}), RGB(60, 70, 120));
  // 297 mm at 300 dpi is 297 * 300 / 25.4 = 3508 dots.
  EXPECT_EQ(fyx::gdi::SurfaceSize(d.pages[1]).cy, 3508);

  EXPECT_TRUE(d.pdf_written) << d.pdf_error;
  // With no output file given, the path is the output folder, the document name, a dash and the
  // job number. The fixture only names that folder, so writing the PDF is also what creates it.
  EXPECT_EQ(d.pdf_path, JoinPath(At("out"), "查询清单-" + std::to_string(job) + ".pdf"));
  EXPECT_EQ(Head(d.pdf_path, 4), "%PDF");
}

TEST_F(PrintTest, ThePdfGoesToTheOutputFileOrANameMadeSafe) {
  // The first name loses its slash, backslash and both control characters, which leaves "abcd"
  // and, for job 7, the file "abcd-7.pdf". Its literal is split in two because a hex escape takes
  // every hex digit that follows, so the "d" would otherwise be read as part of the character
  // code. An empty name becomes "document". A given output path is used unchanged, without a job
  // number and with its own extension.
  struct Case {
    const char* name;
    std::string output;
    std::string file;  // expected, without the job number when made from the name
  } cases[] = {
      {"a/b\\c\x01" "d\x7f", "", "abcd"},
      {"", "", "document"},
      {"列表", At("chosen.prn"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearPrintedDocuments();
    HDC hdc = PdfPrinterDC();
    DOCINFO di;
    di.lpszDocName = c.name;
    // The pointer refers to the row's string, which stays alive until the job has ended. Null, not
    // an empty string, asks for a name made from the document name.
    di.lpszOutput = c.output.empty() ? nullptr : c.output.c_str();
    const int job = StartDoc(hdc, &di);
    StartPage(hdc);
    TextOut(hdc, 0, 0, "x", 1);
    EndPage(hdc);
    EndDoc(hdc);
    DeleteDC(hdc);
    const auto docs = PrintedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    const std::string want =
        c.output.empty() ? JoinPath(At("out"), c.file + "-" + std::to_string(job) + ".pdf") : c.output;
    EXPECT_EQ(docs[0].pdf_path, want);
    EXPECT_EQ(docs[0].output, c.output);
    EXPECT_TRUE(docs[0].pdf_written) << docs[0].pdf_error;
    // The content is PDF even when the chosen file is called .prn.
    EXPECT_EQ(Head(want, 4), "%PDF");
  }
}

TEST_F(PrintTest, InjectedFaultsFailTheirCallAndTheJobEndsWithoutLosingWhatWasPrinted) {
  // The three values in PrintFaults are a switch for StartDoc, the page whose StartPage fails and
  // the page whose EndPage fails. Pages count from 1, so 0 means no fault. A fault in StartPage of
  // page 2 therefore lets one whole page through first.
  struct Case {
    const char* what;
    PrintFaults faults;
    bool start_doc_ok;
    int pages_done;       // pages whose StartPage and EndPage both succeed before the fault
    bool fails_at_start;  // the next StartPage fails (else its EndPage)
  } cases[] = {
      {"StartDoc", {true, 0, 0}, false, 0, true},
      {"StartPage of page 2", {false, 2, 0}, true, 1, true},
      {"EndPage of page 1", {false, 0, 1}, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPrintedDocuments();
    SetPrintFaults(c.faults);
    HDC hdc = PdfPrinterDC();
    DOCINFO di;
    di.lpszDocName = "faulty";
    const int job = StartDoc(hdc, &di);
    if (!c.start_doc_ok) {
      EXPECT_EQ(job, SP_ERROR);
      // A failed StartDoc leaves the DC without a job. The later calls fail for that reason, and
      // no document is recorded.
      EXPECT_EQ(StartPage(hdc), SP_ERROR);  // no job
      EXPECT_EQ(EndDoc(hdc), SP_ERROR);
      DeleteDC(hdc);
      EXPECT_TRUE(PrintedDocuments().empty());
      continue;
    }
    ASSERT_GT(job, 0);
    for (int p = 0; p < c.pages_done; ++p) {
      ASSERT_GT(StartPage(hdc), 0);
      TextOut(hdc, 0, 0, "kept", 4);
      ASSERT_GT(EndPage(hdc), 0);
    }
    if (c.fails_at_start) {
      EXPECT_EQ(StartPage(hdc), SP_ERROR);
    } else {
      ASSERT_GT(StartPage(hdc), 0);
      // This text is on a page whose EndPage fails. The page never reaches the record, which is
      // why that row expects no pages at all.
      TextOut(hdc, 0, 0, "lost", 4);
      EXPECT_EQ(EndPage(hdc), SP_ERROR);
    }
    // The caller gives up on a failed page as printing code does.
    EXPECT_GT(AbortDoc(hdc), 0);
    DeleteDC(hdc);
    const auto docs = PrintedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_TRUE(docs[0].aborted);
    // An abort keeps the pages that were completed before the fault, and only those.
    EXPECT_EQ(docs[0].pages.size(), static_cast<size_t>(c.pages_done));
    for (const auto& page : docs[0].pages) {
      const auto ops = Ops(page);
      EXPECT_NE(FindText(ops, "kept"), nullptr);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(At("out")));  // aborted jobs write nothing
}

TEST_F(PrintTest, AbortedOrAbandonedJobsWriteNoPdfAndMisusedCallsFail) {
  HDC hdc = PdfPrinterDC();
  DOCINFO di;
  di.lpszDocName = "aborted";
  EXPECT_EQ(StartPage(hdc), SP_ERROR);  // no job yet
  EXPECT_EQ(EndDoc(hdc), SP_ERROR);
  EXPECT_EQ(AbortDoc(hdc), SP_ERROR);
  ASSERT_GT(StartDoc(hdc, &di), 0);
  // The refused second StartDoc does not harm the running job: the page calls below still work on
  // it.
  EXPECT_EQ(StartDoc(hdc, &di), SP_ERROR);  // one job at a time
  EXPECT_EQ(EndPage(hdc), SP_ERROR);        // no page open
  ASSERT_GT(StartPage(hdc), 0);
  EXPECT_EQ(StartPage(hdc), SP_ERROR);  // a page is open
  // A DC can be reset between pages of a job, but while a page is open the call returns null and
  // the page goes on.
  EXPECT_EQ(ResetDC(hdc, nullptr), nullptr);  // not inside a page
  TextOut(hdc, 0, 0, "open page", -1);
  // Aborting is allowed with a page open and needs no EndPage first. It also frees the DC, which
  // takes a new job right afterwards.
  EXPECT_GT(AbortDoc(hdc), 0);

  // A DC deleted mid-job takes its job with it, recorded as aborted.
  di.lpszDocName = "abandoned";
  ASSERT_GT(StartDoc(hdc, &di), 0);
  StartPage(hdc);
  EndPage(hdc);
  DeleteDC(hdc);

  const auto docs = PrintedDocuments();
  // Two jobs were started, so there are two records, in the order the jobs ended; the refused
  // StartDoc call added none.
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[0].name, "aborted");
  EXPECT_TRUE(docs[0].aborted);
  EXPECT_TRUE(docs[0].pages.empty());  // the open page is dropped
  EXPECT_EQ(docs[1].name, "abandoned");
  EXPECT_TRUE(docs[1].aborted);
  // The abandoned job had finished its page before the DC was deleted, so that page is kept,
  // unlike the open page of the first job.
  EXPECT_EQ(docs[1].pages.size(), 1u);
  for (const auto& d : docs) {
    EXPECT_FALSE(d.pdf_written);
    EXPECT_TRUE(d.pdf_path.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(At("out")));

  // Job calls on other DCs fail.
  HDC memory = CreateCompatibleDC(nullptr);
  // A memory DC is a valid DC but has no printer behind it, so job calls are refused just as they
  // are for a null handle.
  EXPECT_EQ(StartDoc(memory, &di), SP_ERROR);
  EXPECT_EQ(SetAbortProc(memory, nullptr), SP_ERROR);
  EXPECT_EQ(StartDoc(nullptr, &di), SP_ERROR);
  DeleteDC(memory);
}

TEST_F(PrintTest, AFailedPdfWriteIsReportedInTheRecord) {
  // Both rows end the job normally and yet produce no file. The first names a folder that does not
  // exist, and the folder of a path chosen by the caller is not created. The second has no page to
  // write.
  struct Case {
    const char* what;
    std::string output;
    bool draw_page;
  } cases[] = {
      {"no folder", At("missing/x.pdf"), true},
      {"no pages", At("empty.pdf"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPrintedDocuments();
    HDC hdc = PdfPrinterDC();
    DOCINFO di;
    di.lpszDocName = "doc";
    di.lpszOutput = c.output.c_str();
    ASSERT_GT(StartDoc(hdc, &di), 0);
    if (c.draw_page) {
      StartPage(hdc);
      EndPage(hdc);
    }
    EXPECT_GT(EndDoc(hdc), 0);  // the spooler took the job
    DeleteDC(hdc);
    const auto docs = PrintedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    // The return value of EndDoc does not tell the caller about the lost PDF. pdf_written and
    // pdf_error in the record do, and aborted stays false because the job itself was completed.
    EXPECT_FALSE(docs[0].aborted);
    EXPECT_FALSE(docs[0].pdf_written);
    EXPECT_FALSE(docs[0].pdf_error.empty());
    EXPECT_FALSE(std::filesystem::exists(c.output));
  }
}

TEST_F(PrintTest, TheOrientationSetsThePageSizeAndEachAxisKeepsItsResolution) {
  // "Fine" has different resolutions across and down, so a mix-up of the two axes would show in
  // the numbers.
  ASSERT_TRUE(SetPrinters({PrinterConfig{}, PrinterConfig{"Fine", "drv", "LPT1:", 600, 300, 210, 297}}));
  // Landscape swaps the paper's sides but not the resolutions. "Fine" in portrait is 210 * 600 /
  // 25.4 = 4961 by 297 * 300 / 25.4 = 3508 dots. Turned, it is 297 * 600 / 25.4 = 7016 by 210 *
  // 300 / 25.4 = 2480. Swapping the two portrait results instead would wrongly give 3508 by 4961.
  struct Case {
    const char* printer;
    const DEVMODE* dm;
    int dpi_x, dpi_y, horz, vert;
  };
  const DEVMODE landscape = Oriented(DMORIENT_LANDSCAPE);
  const DEVMODE portrait = Oriented(DMORIENT_PORTRAIT);
  DEVMODE unflagged = landscape;
  unflagged.dmFields = 0;  // the orientation does not count without its field
  const Case cases[] = {
      {"PDF Printer", nullptr, 300, 300, 2480, 3508},
      {"PDF Printer", &portrait, 300, 300, 2480, 3508},
      {"PDF Printer", &landscape, 300, 300, 3508, 2480},
      {"PDF Printer", &unflagged, 300, 300, 2480, 3508},
      {"Fine", nullptr, 600, 300, 4961, 3508},
      {"Fine", &landscape, 600, 300, 7016, 2480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.printer) + (c.dm ? " " + std::to_string(c.dm->dmOrientation) : ""));
    HDC hdc = CreateDC(nullptr, c.printer, nullptr, c.dm);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), c.dpi_x);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), c.dpi_y);
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), c.horz);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), c.vert);
    // The printable area equals the physical page, so these printers have no margins.
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALWIDTH), c.horz);
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALHEIGHT), c.vert);
    DeleteDC(hdc);
  }
  // An unknown printer and an absent name both give a null DC; neither falls back to the default
  // printer.
  EXPECT_EQ(CreateDC("WINSPOOL", "No Such Printer", nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDC("WINSPOOL", nullptr, nullptr, nullptr), nullptr);
}

TEST_F(PrintTest, ResetDCTurnsThePagesStartedAfterIt) {
  HDC hdc = PdfPrinterDC();
  DOCINFO di;
  di.lpszDocName = "turned";
  ASSERT_GT(StartDoc(hdc, &di), 0);
  StartPage(hdc);
  EndPage(hdc);
  const DEVMODE landscape = Oriented(DMORIENT_LANDSCAPE);
  // Called between two pages, the reset keeps both the handle and the running job, so the caller
  // goes on with the same DC.
  EXPECT_EQ(ResetDC(hdc, &landscape), hdc);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 3508);
  StartPage(hdc);
  EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 2480);
  EndPage(hdc);
  EndDoc(hdc);
  DeleteDC(hdc);
  const auto docs = PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_EQ(docs[0].pages.size(), 2u);
  // The finished page keeps the size it was printed with; only the page started after the reset is
  // turned.
  EXPECT_EQ(fyx::gdi::SurfaceSize(docs[0].pages[0]).cx, 2480);
  EXPECT_EQ(fyx::gdi::SurfaceSize(docs[0].pages[1]).cx, 3508);
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(ResetDC(memory, &landscape), nullptr);
  DeleteDC(memory);
}

TEST_F(PrintTest, DocumentPropertiesAnswersASizeQueryThenFillsAndMerges) {
  HANDLE printer = nullptr;
  EXPECT_FALSE(OpenPrinter("No Such Printer", &printer, nullptr));
  ASSERT_TRUE(OpenPrinter("PDF Printer", &printer, nullptr));
  char name[] = "PDF Printer";
  // Mode 0 with no buffers asks for the number of bytes needed. The answer may be larger than
  // DEVMODE itself, so the settings are read into a byte buffer of that size and not into a plain
  // DEVMODE.
  const LONG size = DocumentProperties(nullptr, printer, name, nullptr, nullptr, 0);
  ASSERT_GE(size, static_cast<LONG>(sizeof(DEVMODE)));
  std::vector<unsigned char> buffer(static_cast<size_t>(size));
  auto* dm = reinterpret_cast<DEVMODE*>(buffer.data());
  ASSERT_EQ(DocumentProperties(nullptr, printer, name, dm, nullptr, DM_OUT_BUFFER), IDOK);
  EXPECT_STREQ(dm->dmDeviceName, "PDF Printer");
  EXPECT_TRUE(dm->dmFields & DM_ORIENTATION);
  EXPECT_EQ(dm->dmOrientation, DMORIENT_PORTRAIT);

  // The caller's change merged in and read back, as a printer setup does.
  dm->dmOrientation = DMORIENT_LANDSCAPE;
  DEVMODE merged;
  // The edited settings go in through dm and the complete result comes out in merged. The change
  // counts because the DM_ORIENTATION bit was already set by the first call.
  ASSERT_EQ(DocumentProperties(nullptr, printer, name, &merged, dm, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
  EXPECT_EQ(merged.dmOrientation, DMORIENT_LANDSCAPE);
  HDC hdc = CreateDC(nullptr, merged.dmDeviceName, nullptr, &merged);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 3508);
  DeleteDC(hdc);

  // Asking for output without giving a buffer is an error, reported as a negative number and not
  // as a size.
  EXPECT_LT(DocumentProperties(nullptr, printer, name, nullptr, nullptr, DM_OUT_BUFFER), 0);
  EXPECT_TRUE(ClosePrinter(printer));
  // The handle is invalid after the first close, so closing it again fails and using it gives an
  // error.
  EXPECT_FALSE(ClosePrinter(printer));
  EXPECT_LT(DocumentProperties(nullptr, printer, name, dm, nullptr, DM_OUT_BUFFER), 0);  // closed
  // With no handle the printer is found by its name, so the size query works even after the close.
  EXPECT_EQ(DocumentProperties(nullptr, nullptr, name, nullptr, nullptr, 0), size);  // by device name

  const DWORD v = GetVersion();
  // A clear top bit marks the Windows NT family, and the low byte is the major version.
  EXPECT_EQ(v & 0x80000000u, 0u);
  EXPECT_GE(LOBYTE(v), 5);
}

TEST_F(PrintTest, TheDefaultPrinterIsTheProfileDeviceCutAtTheComma) {
  ASSERT_TRUE(SetPrinters({PrinterConfig{}, PrinterConfig{"Other", "drv", "LPT1:", 300, 300, 210, 297}}));
  // The name ends at the first comma, and an entry without a comma is taken whole. "Missing" has
  // the right form but is not installed, so it counts as no default, just like an empty entry or
  // one that starts with a comma.
  struct Case {
    const char* entry;
    const char* want;
  } cases[] = {
      {"PDF Printer,winspool,PDF:", "PDF Printer"},
      {"Other,drv,LPT1:", "Other"},
      {"Other", "Other"},
      {"", ""},
      {",winspool,PDF:", ""},
      {"Missing,drv,LPT1:", ""},  // not installed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(WriteProfileString("windows", "device", c.entry));
    EXPECT_EQ(DefaultPrinter().device, c.want);
    // An empty selection stands for the default printer, so a DC is created exactly when the entry
    // names an installed one.
    HDC hdc = CreatePrinterDC(PrinterSelection{});
    EXPECT_EQ(hdc != nullptr, *c.want != '\0');
    if (hdc) DeleteDC(hdc);
  }

  // The configuration writes the entry as Windows keeps it; an unknown name changes nothing.
  ASSERT_TRUE(SetDefaultPrinter("Other"));
  std::string entry;
  // The fallback "?" differs from every expected entry, so an absent entry could not pass for a
  // written one. Driver and port come from the printer's configuration.
  GetProfileString("windows", "device", "?", entry, 260);
  EXPECT_EQ(entry, "Other,drv,LPT1:");
  EXPECT_FALSE(SetDefaultPrinter("Missing"));
  GetProfileString("windows", "device", "?", entry, 260);
  EXPECT_EQ(entry, "Other,drv,LPT1:");
  // Two default configurations share the name "PDF Printer". The whole list is refused and the two
  // printers set earlier stay installed.
  EXPECT_FALSE(SetPrinters({PrinterConfig{}, PrinterConfig{}}));  // a repeated name
  EXPECT_EQ(Printers().size(), 2u);
}

TEST_F(PrintTest, PrinterDCsPrintAndTheirPointFontsUseThePrinterResolution) {
  CDC dc;
  ASSERT_TRUE(dc.CreateDC("WINSPOOL", "PDF Printer", nullptr, nullptr));
  EXPECT_TRUE(dc.m_bPrinting);
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  EXPECT_FALSE(screen.m_bPrinting);
  // The printing flag is also set on a CDC obtained from the bare handle.
  EXPECT_TRUE(CDC::FromHandle(dc.GetSafeHdc())->m_bPrinting);

  // lfHeight = -((pt10 * LOGPIXELSY) / 720), truncated.
  struct Case {
    int pt10;
    LONG want;
  } cases[] = {{90, -37}, {100, -41}, {120, -50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pt10);
    CFont font;
    // The DC passed here supplies the resolution, so the same point size gives a different height
    // for a device with another dpi.
    ASSERT_TRUE(font.CreatePointFont(c.pt10, "宋体", &dc));
    LOGFONT lf;
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, c.want);
  }

  EXPECT_GT(dc.StartDoc("cdc"), 0);
  // The lambda captures nothing, which is what lets it convert to the plain function pointer that
  // an abort procedure has to be.
  EXPECT_GT(dc.SetAbortProc([](HDC, int) -> BOOL { return TRUE; }), 0);
  EXPECT_NE(AbortProcOf(dc.GetSafeHdc()), nullptr);
  EXPECT_GT(dc.StartPage(), 0);
  dc.TextOut(10, 10, "via CDC");
  EXPECT_GT(dc.EndPage(), 0);
  EXPECT_GT(dc.EndDoc(), 0);
  const auto docs = PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_EQ(docs[0].pages.size(), 1u);
  const auto ops = Ops(docs[0].pages[0]);
  EXPECT_NE(FindText(ops, "via CDC"), nullptr);
}

}  // namespace
}  // namespace fyx::print::test
