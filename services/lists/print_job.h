// A print job without a document or view behind it: CPrintJob runs the
// print dialog, printing to a file, the document and the page loop itself,
// and calls its hooks to prepare, lay out and draw pages.
//
// Print: the dialog offers all pages (range 1..65535 preset), no selection,
// copies by the driver; the application keeps the chosen printer. The pages
// run From..To (each clamped into min..max), backwards when To < From. A
// StartDoc failure shows the platform's standard message and prints
// nothing; a failing page, or the thread quitting while pages are spooled,
// aborts the document without a message. Between pages the abort procedure
// keeps the thread's messages flowing (not once the module is stopping).
//
// User-interface thread only; a job lives for one Print on the caller's
// stack.
#pragma once

#include <string>

#include "platform/base/types.h"

class CDC;
struct CPrintInfo;

inline constexpr UINT kStrDocName = 10390;  // 查询清单

class CPrintJob {
 public:
  CPrintJob();
  CPrintJob(const CPrintJob&) = delete;
  CPrintJob& operator=(const CPrintJob&) = delete;

  std::string m_strDocName;  // the spooler's document name

  virtual void Print();
  virtual void OnPrint(CDC* dc, CPrintInfo* info);
  virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
  virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  // TRUE at once when noDialog is set, else DoPreparePrinting's result.
  virtual BOOL OnPreparePrinting(CPrintInfo* info, BOOL noDialog);
  virtual ~CPrintJob();

  // Presets From/To to min/max and shows the print dialog through the
  // application; FALSE on cancel or when no context came back.
  BOOL DoPreparePrinting(CPrintInfo* info);

  // The abort procedure: serves the thread's waiting messages unless the
  // module is stopping; FALSE when the thread is quitting.
  static BOOL AbortProc(HDC hdc, int code);

 private:
  // Continues only while the page count is known or on the first page.
  static void OnPrepareDC(CPrintInfo* info);
};
