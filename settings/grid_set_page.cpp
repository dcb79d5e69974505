#include "settings/grid_set_page.h"

#include "platform/text/format.h"
#include "resources/option_pages_dialog.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "settings/settings_common.h"

namespace {
constexpr int kOffsetChars = 3;
constexpr int kVolumeChars = 9;
constexpr int kDefaultOffset = 10;
constexpr int kDefaultVolume = 10000;
constexpr int kInputDigits = 1;
constexpr int kInputQuantity = 10;  // digits; "5." becomes 50000
}  // namespace

IMPLEMENT_DYNCREATE(CGridSet, COptionPage)

CGridSet::CGridSet() : COptionPage((RegisterGridSetDialog(), IDD_GRID_SET)) {}

BEGIN_MESSAGE_MAP(CGridSet, CDialog)
  ON_EN_CHANGE(gridset::kOffset, OnChangeOffset)
  ON_EN_CHANGE(gridset::kVolume, OnChangeVolume)
  ON_EN_SETFOCUS(gridset::kOffset, OnEditSetFocus)
  ON_EN_SETFOCUS(gridset::kVolume, OnEditSetFocus)
END_MESSAGE_MAP()

void CGridSet::DoDataExchange(CDataExchange* dx) {
  COptionPage::DoDataExchange(dx);
  DDX_Control(dx, gridset::kVolume, m_editVolume);
  DDX_Control(dx, gridset::kOffset, m_editOffset);
  DDX_Text(dx, gridset::kVolume, m_strVolume);
  settings::MaxCharsIfTouched(dx, m_shown, gridset::kVolume, m_strVolume, kVolumeChars);
  DDX_Text(dx, gridset::kOffset, m_strOffset);
  settings::MaxCharsIfTouched(dx, m_shown, gridset::kOffset, m_strOffset, kOffsetChars);
}

BOOL CGridSet::OnInitDialog() {
  COptionPage::OnInitDialog();
  {
    ScopedLock lock(SysSettingsLock);
    m_strOffset = Format("%d", SysSettings.NOFFSET);
    m_strVolume = Format("%d", SysSettings.NDEFVOL);
  }
  UpdateData(FALSE);
  m_shown.Remember(m_hWnd, {gridset::kOffset, gridset::kVolume});
  return TRUE;
}

void CGridSet::OnChangeOffset() { FilterEditInput(this, &m_editOffset, kInputDigits, -1); }

void CGridSet::OnChangeVolume() { FilterEditInput(this, &m_editVolume, kInputQuantity, -1); }

void CGridSet::StoreSettings() {
  int offset = settings::NumberOf(m_strOffset);
  if (offset < 1) offset = kDefaultOffset;
  int volume = settings::NumberOf(m_strVolume);
  if (volume < 1) volume = kDefaultVolume;
  {
    ScopedLock lock(SysSettingsLock);
    if (!m_shown.KeepsStored(gridset::kOffset, m_strOffset, kOffsetChars)) SysSettings.NOFFSET = offset;
    if (!m_shown.KeepsStored(gridset::kVolume, m_strVolume, kVolumeChars)) SysSettings.NDEFVOL = volume;
  }
  SaveSysSettings(m_helpers.pPort, SYSSET_GRIDLINE);
}
