// CSysSubCodeSet: the option page "vips.codeset" (template 521): 24 keys of
// the keyboard (1 to 6 and eighteen letters), each with a use flag and a
// security code, kept in HotKeyTable and stored in the host's user profile
// (ROOT/FYXCODESET). Apply changes the table at once, so an open quick-order
// panel answers the new bindings at its next key stroke. A key switched off
// keeps its code. A longer code from the profile blocks nothing while its
// row is switched off; in a row switched on it is refused with the field's
// message and keeps its stored value, while every other change is stored.
//
// User-interface thread only; the host creates, applies and destroys it.
#pragma once

#include <string>

#include "core/host_controls.h"
#include "core/option_page.h"
#include "platform/ui/afx_controls.h"
#include "resources/option_pages_dialog.h"

class CSysSubCodeSet : public COptionPage {
  DECLARE_DYNCREATE(CSysSubCodeSet)
 public:
  CSysSubCodeSet();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  // The table into the page, and each code edit enabled by its own flag.
  void LoadHotKeys();
  void OnChangeCode(UINT id);
  void OnUseKey(UINT id);

  CEdit m_editCode[codeset::kCount];
  int m_bUse[codeset::kCount] = {};
  std::string m_strCode[codeset::kCount];  // at most 6 characters each
  CLabel m_labelNote;                      // 2256
  bool m_bCheckCodes = false;              // the exchange checks the codes' length

 protected:
  void StoreSettings() override;
  DECLARE_MESSAGE_MAP()

 private:
  void EnableCode(int index);
};
