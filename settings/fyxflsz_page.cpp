#include "settings/fyxflsz_page.h"

#include <cstring>

#include "host/addin.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/text/cp936.h"
#include "resources/option_pages_dialog.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "settings/settings_common.h"

namespace {

constexpr int kFeeChars = 9;
constexpr int kMarginChars = 2;
constexpr int kValueSize = 100;
constexpr int kInputDigits = 1;
constexpr int kInputDecimal = 4;
constexpr int kFeeDecimals = 3;

struct RateKey {
  const char* name;
  const char* def;
  std::string CFyxflsz::*member;
};

const RateKey kRates[] = {
    {"vipfee", "", &CFyxflsz::m_strStockFee},
    {"qhbzjbl", "12", &CFyxflsz::m_strMarginRatio},
    {"qhfee", "5", &CFyxflsz::m_strFuturesFee},
};

}  // namespace

IMPLEMENT_DYNCREATE(CFyxflsz, COptionPage)

CFyxflsz::CFyxflsz() : COptionPage((RegisterFyxflszDialog(), IDD_FYXFLSZ)) {}

BEGIN_MESSAGE_MAP(CFyxflsz, CDialog)
  ON_EN_CHANGE(fyxflsz::kStockFee, OnChangeStockFee)
  ON_CONTROL_RANGE(EN_CHANGE, fyxflsz::kMarginRatio, fyxflsz::kMarginRatio, OnChangeDigits)
  ON_CONTROL_RANGE(EN_CHANGE, fyxflsz::kFuturesFee, fyxflsz::kFuturesFee, OnChangeDigits)
  ON_EN_SETFOCUS(fyxflsz::kStockFee, OnEditSetFocus)
  ON_EN_SETFOCUS(fyxflsz::kMarginRatio, OnEditSetFocus)
  ON_EN_SETFOCUS(fyxflsz::kFuturesFee, OnEditSetFocus)
END_MESSAGE_MAP()

void CFyxflsz::DoDataExchange(CDataExchange* dx) {
  COptionPage::DoDataExchange(dx);
  DDX_Control(dx, fyxflsz::kFuturesFee, m_editFuturesFee);
  DDX_Control(dx, fyxflsz::kMarginRatio, m_editMarginRatio);
  DDX_Control(dx, fyxflsz::kStockFee, m_editStockFee);
  DDX_Text(dx, fyxflsz::kStockFee, m_strStockFee);
  DDV_MaxChars(dx, m_strStockFee, kFeeChars);
  // The futures rows are hidden: a stored value longer than its edit takes
  // cannot be mended there, so it is kept rather than refused.
  DDX_Text(dx, fyxflsz::kMarginRatio, m_strMarginRatio);
  if (settings::UserCanEdit(m_hWnd, fyxflsz::kMarginRatio)) DDV_MaxChars(dx, m_strMarginRatio, kMarginChars);
  DDX_Text(dx, fyxflsz::kFuturesFee, m_strFuturesFee);
  if (settings::UserCanEdit(m_hWnd, fyxflsz::kFuturesFee)) DDV_MaxChars(dx, m_strFuturesFee, kFeeChars);
  ReplaceDlgItemOnce(m_labelNote, m_helpers.pPort, m_hWnd, fyxflsz::kNote);
  ReplaceDlgItemOnce(m_labelMarginNote, m_helpers.pPort, m_hWnd, fyxflsz::kMarginNote);
  ReplaceDlgItemOnce(m_labelFuturesNote, m_helpers.pPort, m_hWnd, fyxflsz::kFuturesNote);
}

BOOL CFyxflsz::OnInitDialog() {
  COptionPage::OnInitDialog();
  std::string fallback[3];
  if (ClientInfo* rec = CurrentAccount()) {
    m_strAccountKey = "F" + rec->szAccountId;
    fallback[0] = settings::FieldText(rec->Config.FYXVIPCSFL);
    fallback[1] = settings::FieldText(rec->Config.GZQHBZJBL);
    fallback[2] = settings::FieldText(rec->Config.GZQHCSFL);
  }
  if (!m_strAccountKey.empty()) {
    for (size_t i = 0; i < std::size(kRates); ++i) {
      char text[kValueSize] = {};
      std::strncpy(text, kRates[i].def, kValueSize - 1);
      ExchangeSysSetString(m_helpers.pPort, TRUE, "fyx", kRates[i].name, m_strAccountKey.c_str(), text, kValueSize,
                           kRates[i].def);
      text[kValueSize - 1] = '\0';
      this->*kRates[i].member = settings::DecimalOf(text) == 0 ? fallback[i] : std::string(text);
    }
  }
  UpdateData(FALSE);
  if (ILabelCtrl* note = m_labelNote.GetCtrl()) note->SetText("");
  settings::ColourLabel(m_labelNote, settings::kNoteRed);
  settings::ColourLabel(m_labelMarginNote, settings::kNoteRed);
  settings::ColourLabel(m_labelFuturesNote, settings::kNoteRed);
  if (g_bHasTl) {
    for (int id : {fyxflsz::kMarginCaption, fyxflsz::kMarginRatio, fyxflsz::kMarginUnit, fyxflsz::kMarginNote,
                   fyxflsz::kFeeCaption, fyxflsz::kFuturesFee, fyxflsz::kFuturesNote}) {
      settings::ShowItem(this, id, false);
      settings::EnableItem(this, id, false);
    }
  }
  return TRUE;
}

void CFyxflsz::OnChangeStockFee() { FilterEditInput(this, &m_editStockFee, kInputDecimal, kFeeDecimals); }

void CFyxflsz::OnChangeDigits(UINT id) {
  FilterEditInput(this, id == static_cast<UINT>(fyxflsz::kMarginRatio) ? &m_editMarginRatio : &m_editFuturesFee,
                  kInputDigits, -1);
}

void CFyxflsz::StoreSettings() {
  if (m_strAccountKey.empty() || !settings::IsPositive(m_strStockFee)) return;
  for (const RateKey& rate : kRates) {
    std::string value = Cut936(this->*rate.member, kValueSize - 1);
    char text[kValueSize] = {};
    std::memcpy(text, value.data(), value.size());
    ExchangeSysSetString(m_helpers.pPort, FALSE, "fyx", rate.name, m_strAccountKey.c_str(), text, kValueSize, "");
  }
  // The same as the host's notice of changed fee settings: every account
  // reads its rates again.
  if (m_helpers.pOwner != nullptr) m_helpers.pOwner->OnFeeSettingsChanged(0, 0);
}
