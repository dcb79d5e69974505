// CGridSet: the option page "vips.gridset" (template 7022): the grid-trading
// dialog's defaults, the price step in minimum price units (GRIDLINE
// NOFFSET, 10 when below 1) and the order quantity (NDEFVOL, 10000 when
// below 1), stored with group 46. A value the page shows with more
// characters than its field takes is kept while the field is left alone.
//
// User-interface thread only; the host creates, applies and destroys it.
#pragma once

#include <string>

#include "core/option_page.h"
#include "platform/ui/afx_controls.h"
#include "settings/settings_common.h"

class CGridSet : public COptionPage {
  DECLARE_DYNCREATE(CGridSet)
 public:
  CGridSet();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  void OnChangeOffset();
  void OnChangeVolume();

  CEdit m_editVolume;       // 8995
  CEdit m_editOffset;       // 8920
  std::string m_strVolume;  // at most 9 characters
  std::string m_strOffset;  // at most 3 characters
  settings::ShownTexts m_shown;

 protected:
  void StoreSettings() override;
  DECLARE_MESSAGE_MAP()
};
