// CFastCdDlg: the confirmation of one quick cancel ("疾风撤单", dialog 504)
// that DorvaGN.FN2 shows before it sends the cancel. It shows the order's
// number, time, code, name, order way, price, quantity and filled quantity
// as the caller put them into its texts; "撤单" (OK) confirms, "取 消",
// Escape and the close box decline (IDCANCEL).
//
// It opens with its top-left corner at the mouse cursor, wherever the cursor
// is (also near a screen edge), keeping its size. The two labels 2036 and
// 8086 show the caller's texts: empty unless the caller sets them.
//
// User-interface thread (the caller's); one modal run on its stack.
#pragma once

#include <string>

#include "core/host_controls.h"
#include "core/skin_dialog.h"

class CFastCdDlg : public CSkinDialog {
 public:
  // helpers: the caller's host words, copied whole.
  CFastCdDlg(const HostHelpers& helpers, CWnd* parent);
  ~CFastCdDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The display texts, bound to controls 8091, 8085, 2024, 12025, 12023,
  // 12030, 12024, 8087, 2036 and 8086 in this order.
  std::string m_strFilled;
  std::string m_strNumber;
  std::string m_strWay;
  std::string m_strQuantity;
  std::string m_strCode;
  std::string m_strName;
  std::string m_strPrice;
  std::string m_strTime;
  std::string m_strCodeLabel;
  std::string m_strNameLabel;

  CButtonEx m_btnOK;
  CButtonEx m_btnCancel;
  HICON m_hIcon = nullptr;
  std::string m_strCaption;  // "疾风撤单" after construction
  CWnd* m_pParent = nullptr;
};
