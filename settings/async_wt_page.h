// CAsyncWt: the option page "vips.asyncwt" (template 7021): switches the
// periodic synchronisation of the day's orders on or off and sets its
// interval in seconds (FYX basyncwt / nasyncspan, stored with group 45).
// Apply also hands both values to the active account and, with the switch
// on, wakes the order-synchronisation worker at once. An interval outside
// 1..999 (empty, 0) is stored as 10.
//
// User-interface thread only; the host creates, applies and destroys it.
#pragma once

#include <string>

#include "core/host_controls.h"
#include "core/option_page.h"
#include "platform/ui/afx_controls.h"

class CAsyncWt : public COptionPage {
  DECLARE_DYNCREATE(CAsyncWt)
 public:
  CAsyncWt();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  void OnChangeInterval();
  void OnEnable();

  CEdit m_editInterval;       // 8917
  int m_bEnable = 0;          // 8918
  std::string m_strInterval;  // 8917, at most 3 characters
  CLabel m_labelNote;         // 2256
  CCheckBoxEx m_checkEnable;  // 8918

 protected:
  void StoreSettings() override;
  DECLARE_MESSAGE_MAP()
};
