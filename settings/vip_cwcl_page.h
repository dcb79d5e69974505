// CVipCwcl: the option page "vips.vipset_cwcl" (template 7008): the
// quick-order mode (DORVACFG nsdxdtype: 0 normal, 1 fast, 2 multi-account)
// and whether a successful quick order skips the order-number message
// (bwtbhtip), stored with group 39.
//
// The login does not load group 39, so the page reads it from the profile
// before it shows it; otherwise it would show the defaults and Apply would
// store them over the user's values. With no mode chosen (a stored mode
// outside 0..2 checks none) Apply keeps the stored mode.
//
// User-interface thread only; the host creates, applies and destroys it.
#pragma once

#include "core/host_controls.h"
#include "core/option_page.h"

class CVipCwcl : public COptionPage {
  DECLARE_DYNCREATE(CVipCwcl)
 public:
  CVipCwcl();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  int m_nMode = 0;        // radio group 8906 / 1215 / 8789
  int m_bNoOrderTip = 0;  // 9034
  CCheckBoxEx m_checkNoOrderTip;

 protected:
  void StoreSettings() override;
  DECLARE_MESSAGE_MAP()
};
