#include "settings/code_set_page.h"

#include <cstring>

#include "module/globals.h"
#include "platform/text/cp936.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "settings/settings_common.h"

namespace {

constexpr int kCodeChars = 6;
constexpr int kInputDigits = 1;

int IndexOfEdit(UINT id) {
  for (int i = 0; i < codeset::kCount; ++i)
    if (codeset::kEdits[i] == static_cast<int>(id)) return i;
  return -1;
}

int IndexOfCheck(UINT id) {
  for (int i = 0; i < codeset::kCount; ++i)
    if (codeset::kChecks[i] == static_cast<int>(id)) return i;
  return -1;
}

}  // namespace

IMPLEMENT_DYNCREATE(CSysSubCodeSet, COptionPage)

CSysSubCodeSet::CSysSubCodeSet() : COptionPage((RegisterCodeSetDialog(), IDD_CODE_SET)) {}

// The edits and check boxes are not in one id range (8945 and 9001 stand
// apart), so each range handler looks its index up.
BEGIN_MESSAGE_MAP(CSysSubCodeSet, CDialog)
  ON_CONTROL_RANGE(EN_CHANGE, 8415, 8438, OnChangeCode)
  ON_CONTROL_RANGE(EN_CHANGE, 8945, 8945, OnChangeCode)
  ON_CONTROL_RANGE(BN_CLICKED, 8392, 8414, OnUseKey)
  ON_CONTROL_RANGE(BN_CLICKED, 9001, 9001, OnUseKey)
END_MESSAGE_MAP()

void CSysSubCodeSet::DoDataExchange(CDataExchange* dx) {
  COptionPage::DoDataExchange(dx);
  for (int i = 0; i < codeset::kCount; ++i) DDX_Control(dx, codeset::kEdits[i], m_editCode[i]);
  for (int i = 0; i < codeset::kCount; ++i) DDX_Check(dx, codeset::kChecks[i], m_bUse[i]);
  for (int i = 0; i < codeset::kCount; ++i) {
    DDX_Text(dx, codeset::kEdits[i], m_strCode[i]);
    // A longer stored code is checked by StoreSettings, row by row, so that
    // its refusal drops no other change; a row switched off is never checked.
    if (!dx->m_bSaveAndValidate || (m_bCheckCodes && settings::UserCanEdit(m_hWnd, codeset::kEdits[i])))
      DDV_MaxChars(dx, m_strCode[i], kCodeChars);
  }
  ReplaceDlgItemOnce(m_labelNote, m_helpers.pPort, m_hWnd, IDC_PAGE_NOTE);
}

BOOL CSysSubCodeSet::OnInitDialog() {
  COptionPage::OnInitDialog();
  LoadHotKeys();
  settings::ColourLabel(m_labelNote, settings::kNoteRed);
  return TRUE;
}

void CSysSubCodeSet::LoadHotKeys() {
  for (int i = 0; i < codeset::kCount; ++i) {
    m_bUse[i] = HotKeyTable.bUse[i] ? 1 : 0;
    m_strCode[i] = std::string(HotKeyTable.szCode[i], strnlen(HotKeyTable.szCode[i], kHotKeyCodeSize));
  }
  UpdateData(FALSE);
  for (int i = 0; i < codeset::kCount; ++i) EnableCode(i);
}

void CSysSubCodeSet::EnableCode(int index) {
  settings::EnableItem(this, codeset::kEdits[index], m_bUse[index] != 0);
}

void CSysSubCodeSet::OnChangeCode(UINT id) {
  const int i = IndexOfEdit(id);
  if (i >= 0) FilterEditInput(this, &m_editCode[i], kInputDigits, -1);
}

void CSysSubCodeSet::OnUseKey(UINT id) {
  const int i = IndexOfCheck(id);
  if (i < 0) return;
  // Only this row's box: a code the exchange would refuse (a longer one from
  // the profile) gives its message on Apply, not on every click.
  m_bUse[i] = IsDlgButtonChecked(codeset::kChecks[i]) == BST_CHECKED ? 1 : 0;
  EnableCode(i);
}

void CSysSubCodeSet::StoreSettings() {
  bool refused = false;
  for (int i = 0; i < codeset::kCount; ++i) {
    HotKeyTable.bUse[i] = m_bUse[i] ? TRUE : FALSE;
    if (Len936(m_strCode[i]) > static_cast<size_t>(kCodeChars) && settings::UserCanEdit(m_hWnd, codeset::kEdits[i])) {
      refused = true;  // the table keeps this row's code
      continue;
    }
    std::string code = m_strCode[i];
    TrimString(code);
    std::memset(HotKeyTable.szCode[i], 0, kHotKeyCodeSize);
    std::memcpy(HotKeyTable.szCode[i], code.data(), std::min<size_t>(code.size(), kHotKeyCodeSize - 1));
  }
  ExchangeFyxCodeSet(m_helpers.pPort, FALSE);
  if (refused) {
    // The field's own message, with the focus on the first such row.
    m_bCheckCodes = true;
    UpdateData(TRUE);
    m_bCheckCodes = false;
  }
}
