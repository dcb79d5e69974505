// The settings reload the module asks for (WM_SETTINGS_RELOAD) and the
// start sequence posts: what the panel took from the settings at start.
#include "panels/warrant/qz_panel.h"
#include "services/sys_settings.h"

LRESULT CQzHQksDlg::OnSettingsReload(WPARAM, LPARAM) {
  IAddinPort* port = m_helpers.pPort;
  for (int group : {SYSSET_TRADESET, SYSSET_AUTOFC, SYSSET_OTHER, SYSSET_DORVACFG, SYSSET_FASTJY, SYSSET_FYX,
                    SYSSET_VIPCWCL, SYSSET_VIPCWCL_CUR})
    LoadSysSettings(port, group);

  int buyFlag = 0, sellFlag = 0, userQzqc = 0;
  {
    ScopedLock lock(SysSettingsLock);
    buyFlag = SysSettings.BUYVOLFLAG;
    sellFlag = SysSettings.SELLVOLFLAG;
    userQzqc = SysSettings.USERQZQC;
  }
  m_nBuyMode = buyFlag - 1;
  m_nSellMode = userQzqc ? 2 : sellFlag - 1;
  // A changed sizing makes the quantity typed for the old one meaningless.
  if (buyFlag != m_nAppliedBuyVolFlag) m_strBuyQty.clear();
  if (sellFlag != m_nAppliedSellVolFlag) m_strSellQty.clear();
  UpdateData(FALSE);
  m_nAppliedBuyVolFlag = buyFlag;
  m_nAppliedSellVolFlag = sellFlag;
  return 0;
}
