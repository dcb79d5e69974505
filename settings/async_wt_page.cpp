#include "settings/async_wt_page.h"

#include "module/client_info.h"
#include "module/globals.h"
#include "platform/text/format.h"
#include "resources/option_pages_dialog.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "settings/settings_common.h"

namespace {
constexpr int kIntervalChars = 3;
constexpr int kDefaultInterval = 10;
constexpr int kMaxInterval = 999;
}  // namespace

IMPLEMENT_DYNCREATE(CAsyncWt, COptionPage)

CAsyncWt::CAsyncWt() : COptionPage((RegisterAsyncWtDialog(), IDD_ASYNC_WT)) {}

BEGIN_MESSAGE_MAP(CAsyncWt, CDialog)
  ON_EN_CHANGE(asyncwt::kInterval, OnChangeInterval)
  ON_EN_SETFOCUS(asyncwt::kInterval, OnEditSetFocus)
  ON_BN_CLICKED(asyncwt::kEnable, OnEnable)
END_MESSAGE_MAP()

void CAsyncWt::DoDataExchange(CDataExchange* dx) {
  COptionPage::DoDataExchange(dx);
  DDX_Control(dx, asyncwt::kInterval, m_editInterval);
  DDX_Check(dx, asyncwt::kEnable, m_bEnable);
  DDX_Text(dx, asyncwt::kInterval, m_strInterval);
  DDV_MaxChars(dx, m_strInterval, kIntervalChars);
  ReplaceDlgItemOnce(m_labelNote, m_helpers.pPort, m_hWnd, IDC_PAGE_NOTE);
  ReplaceDlgItemOnce(m_checkEnable, m_helpers.pPort, m_hWnd, asyncwt::kEnable);
}

BOOL CAsyncWt::OnInitDialog() {
  COptionPage::OnInitDialog();
  {
    ScopedLock lock(SysSettingsLock);
    m_bEnable = SysSettings.basyncwt ? 1 : 0;
    m_strInterval = Format("%d", SysSettings.nasyncspan);
  }
  UpdateData(FALSE);
  settings::ColourLabel(m_labelNote, settings::kNoteRed);
  settings::EnableItem(this, asyncwt::kInterval, m_bEnable != 0);
  return TRUE;
}

void CAsyncWt::OnChangeInterval() {
  FilterEditInput(this, &m_editInterval, 1, -1);
  InvalidateDlgItem(this, asyncwt::kInterval);
}

void CAsyncWt::OnEnable() {
  UpdateData(TRUE);
  settings::EnableItem(this, asyncwt::kInterval, m_bEnable != 0);
}

void CAsyncWt::StoreSettings() {
  int span = settings::NumberOf(m_strInterval);
  if (span < 1 || span > kMaxInterval) span = kDefaultInterval;
  const BOOL on = m_bEnable ? TRUE : FALSE;
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.basyncwt = on;
    SysSettings.nasyncspan = span;
  }
  SaveSysSettings(m_helpers.pPort, SYSSET_ASYNCWT);
  // The active account takes the values now; another one takes them when
  // it becomes active.
  if (ClientInfo* rec = CurrentAccount()) {
    rec->bAsyncWt = on;
    rec->nAsyncSpan = span;
    if (on) g_bOrderSync = 1;
  }
}
