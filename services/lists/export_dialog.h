// The export choice "输出" (dialog 240): where a list's contents go (a text
// file, a spreadsheet file, the print preview in an orientation, or the
// printer) and the two file paths. The dialog only collects the choice; the
// list's export command writes, previews or prints after OK.
//
// Opening proposes "<documents folder><yyyymmdd> <title>.txt" (and .xls);
// the title gets 查询 appended unless it holds 查询 or 预埋单. The folder is
// the platform's documents folder with a separator appended when it has none
// at its end: '/' when the folder's text uses '/', else '\' (both separate
// on this platform; a folder that cannot be read gives the single "\").
//
// OK with the text (spreadsheet) choice and a blank path stays open without
// a message; the paths come back as typed (not trimmed). The text path is
// limited to 255 bytes (code page 936) through the standard data-exchange
// message.
//
// User-interface thread only; one modal run on the caller's stack.
#pragma once

#include <string>

#include "platform/ui/afx_controls.h"
#include "platform/ui/afx_dialog.h"

inline constexpr UINT kStrQuery = 10180;        // 查询
inline constexpr UINT kStrPresetOrders = 10181; // 预埋单
inline constexpr UINT kStrTextFilter = 10182;
inline constexpr UINT kStrExcelFilter = 10183;

class CExportDlg : public CDialog {
 public:
  // The export targets (m_nTarget).
  static constexpr int kText = 0;
  static constexpr int kExcel = 1;
  static constexpr int kPreview = 2;
  static constexpr int kPrinter = 3;

  explicit CExportDlg(CWnd* parent = nullptr);

  CButton m_btnOK;
  CButton m_btnCancel;
  CButton m_btnBrowseExcel;
  CButton m_btnBrowseText;
  CEdit m_editText;
  CEdit m_editExcel;
  std::string m_strTextPath;
  int m_nTarget = kPrinter;
  std::string m_strExcelPath;
  int m_nOrientation = 0;  // 0 portrait, 1 landscape (the preview's)
  CWnd* m_pParent = nullptr;
  std::string m_strTitle;  // the list's title; the caller sets it

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  void OnChangeTarget();
  void OnBrowseText();
  void OnBrowseExcel();

 protected:
  DECLARE_MESSAGE_MAP()
};
