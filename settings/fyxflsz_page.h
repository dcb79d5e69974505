// CFyxflsz: the option page "vips.fyxflsz" (template 7029): the reference
// rates of the account that is current when the page opens, kept per
// account at ROOT/SysSet/fyx/<key>@F<account id>: the stock buying fee
// rate (vipfee, 1/10000), the stock-index futures margin ratio (qhbzjbl,
// percent) and fee rate (qhfee, 1/10000). A stored value that reads as 0
// shows the account's configured one. Apply stores the three only when the
// stock fee is above 0, then has every account read its rates again, so the
// panels compute with the new fee at once. The stock fee edit always masks
// its text. With no current account the page shows empty fields and
// stores nothing.
//
// User-interface thread only; the host creates, applies and destroys it.
#pragma once

#include <string>

#include "core/host_controls.h"
#include "core/option_page.h"
#include "platform/ui/afx_controls.h"

class CFyxflsz : public COptionPage {
  DECLARE_DYNCREATE(CFyxflsz)
 public:
  CFyxflsz();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  void OnChangeStockFee();
  void OnChangeDigits(UINT id);

  CEdit m_editFuturesFee;        // 9041
  CEdit m_editMarginRatio;       // 9039
  CEdit m_editStockFee;          // 8859
  std::string m_strStockFee;     // at most 9 characters
  std::string m_strMarginRatio;  // at most 2 characters
  std::string m_strFuturesFee;   // at most 9 characters
  CLabel m_labelNote;            // 9033
  CLabel m_labelMarginNote;      // 9040
  CLabel m_labelFuturesNote;     // 9042
  std::string m_strAccountKey;   // "F" + the account id, fixed at opening

 protected:
  void StoreSettings() override;
  DECLARE_MESSAGE_MAP()
};
