// The five switches of reverse and time-sliced orders, for every account
// and panel of the process: the buttons 反手买 (8908), 反手卖 (8909) and 分时
// 委托 (8963), whose caption names the next click's action, and the two
// "反手" boxes (8940 buy side, 8939 sell side), whose state is the default
// reverse mark of the side's orders and presets. Each click changes one
// flag and stores its one key at once.
//
// A box's flag is taken from the box itself (it has changed its own state
// when the click arrives), and the panel's member follows it, so that a
// later write of the members to the controls cannot set the box back while
// the stored flag says otherwise.
//
// User-interface thread only; the flags are read without a lock by the
// workers (one aligned word each).
#include "host/addin_port.h"
#include "panels/multiaccount/vip_panel.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"

namespace {

struct Toggle {
  UINT id;
  CButtonEx CVipHQksDlg::*button;
  BOOL SysSettingsBlock::*flag;
  UINT onCaption, offCaption;
  int group;
};
// In the order UpdateToggleCaptions sets them.
constexpr Toggle kToggles[] = {
    {vip::kReverseBuy, &CVipHQksDlg::m_btnReverseBuy, &SysSettingsBlock::BFSMR, 10572, 10573, SYSSET_BFSMR},
    {vip::kReverseSell, &CVipHQksDlg::m_btnReverseSell, &SysSettingsBlock::BFSMC, 10574, 10575, SYSSET_BFSMC},
    {vip::kTimeSliced, &CVipHQksDlg::m_btnTimeSliced, &SysSettingsBlock::BFSTIMEWT, 10576, 10577,
     SYSSET_BFSTIMEWT},
};

const Toggle* ToggleOf(UINT id) {
  for (const Toggle& t : kToggles)
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace

void CVipHQksDlg::SetToggleCaption(UINT id, BOOL on) {
  const Toggle* t = ToggleOf(id);
  if (t == nullptr) return;
  // A host button that could not be made has no caption to set.
  IButtonExCtrl* ctrl = (this->*(t->button)).GetCtrl();
  if (ctrl == nullptr) return;
  const char* text = GetResString(nullptr, on ? t->onCaption : t->offCaption);
  ctrl->SetText(text != nullptr ? text : "");
}

void CVipHQksDlg::UpdateToggleCaptions() {
  BOOL on[3] = {};
  {
    ScopedLock lock(SysSettingsLock);
    for (int i = 0; i < 3; ++i) on[i] = SysSettings.*(kToggles[i].flag);
  }
  for (int i = 0; i < 3; ++i) SetToggleCaption(kToggles[i].id, on[i]);
  for (UINT id : {vip::kReverseSell, vip::kReverseBuy, vip::kTimeSliced}) InvalidateDlgItem(this, static_cast<int>(id));
}

void CVipHQksDlg::FlipToggle(UINT id) {
  const Toggle* t = ToggleOf(id);
  if (t == nullptr) return;
  BOOL now = FALSE;
  {
    ScopedLock lock(SysSettingsLock);
    BOOL& flag = SysSettings.*(t->flag);
    flag = flag ? 0 : 1;
    now = flag;
  }
  SetToggleCaption(id, now);
  InvalidateDlgItem(this, static_cast<int>(id));
  SaveSysSettings(m_helpers.pPort, t->group);
}

void CVipHQksDlg::OnReverseBuy() { FlipToggle(vip::kReverseBuy); }
void CVipHQksDlg::OnReverseSell() { FlipToggle(vip::kReverseSell); }
void CVipHQksDlg::OnTimeSliced() { FlipToggle(vip::kTimeSliced); }

// BFSSELL is the buy side's box, BFSBUY the sell side's.
void CVipHQksDlg::OnBuyReverseCheck() { StoreReverseBox(vip::kBuyReverseCheck); }
void CVipHQksDlg::OnSellReverseCheck() { StoreReverseBox(vip::kSellReverseCheck); }

void CVipHQksDlg::StoreReverseBox(UINT id) {
  const bool buySide = id == vip::kBuyReverseCheck;
  const BOOL ticked = IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED ? 1 : 0;
  (buySide ? m_bBuyReverse : m_bSellReverse) = ticked;
  {
    ScopedLock lock(SysSettingsLock);
    (buySide ? SysSettings.BFSSELL : SysSettings.BFSBUY) = ticked;
  }
  SaveSysSettings(m_helpers.pPort, buySide ? SYSSET_BFSSELL : SYSSET_BFSBUY);
}
