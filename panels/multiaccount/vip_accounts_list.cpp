// The accounts list 8862: every holding of one security in the accounts in
// scope, with each account's position difference.
#include <string>

#include "panels/multiaccount/vip_panel.h"

// The list remembers its security for the refresh commands.
void CVipHQksDlg::FillZhList(int market, const std::string& code) {
  m_listZh.SetBoundKey(code);
  m_listZh.SetUserValue4(market);
  TraceNotBuilt("accounts list", vip::kZhList);
}
