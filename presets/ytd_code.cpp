// The security code: what may be typed, when it is looked up, and the
// state the lookup leaves (class, market, currency, unit and price format,
// the shareholder account chosen for it). The lookup ends with the code
// query; its answer is handled with the other replies.
#include <cstring>
#include <string>

#include "host/gui_utility.h"
#include "module/globals.h"
#include "platform/text/format.h"
#include "presets/ytd_panel.h"
#include "presets/ytd_text.h"
#include "services/account_kinds.h"
#include "services/code_market.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"

namespace {

constexpr UINT kStrUnitShares = 11008;  // "股"
constexpr UINT kStrUnitLots = 11009;    // "张"
constexpr UINT kStrStocksOnly = 10131;  // "该功能只支持股票!"

// The currency of an account class; -1 leaves the view's as it was.
int CurrencyOfClass(int zhlb) {
  switch (zhlb) {
    case 0: case 1: case 12: return 0;
    case 3: case 13: return 1;
    case 2: case 14: return 2;
    default: return -1;
  }
}

}  // namespace

void CDlgYtd::OnChangeCode() {
  FilterEditInput(this, &m_edCode, 1, -1);
  if (!m_strName.empty()) {
    m_strName.clear();
    m_strPrice.clear();
    UpdateData(FALSE);
    InvalidateDlgItem(this, static_cast<int>(ytd::kName));
    if (m_quote.GetSafeHwnd())
      if (IGlanceCtrl* glance = m_quote.GetCtrl()) glance->SetCode("");
  }
  if (SysSettings.GPAUTOCONFIRM && m_strCode.size() == 6) {
    LookupCode();
    SetTimer(ytd::TIMER_FOCUS_BUY, 100, nullptr);
  }
}

void CDlgYtd::OnSetfocusCode() {
  if (IKrGUIUtility* gui = m_helpers.pGui) gui->OnInputFocus();
  UpdateData(TRUE);
  TrimString(m_strCode);
  if (!m_strCode.empty()) m_edCode.SetSel(0, -1);
}

BOOL CDlgYtd::IsAutoGddmCode(const std::string& code) {
  return !(code.rfind("36", 0) == 0 || code.rfind("738", 0) == 0 || code.rfind("938", 0) == 0);
}

void CDlgYtd::LookupCode() {
  UpdateData(TRUE);
  TrimString(m_strCode);
  if (m_strCode.size() == 3 || m_strCode.size() == 4) {
    char code[8] = {};
    std::strncpy(code, m_strCode.c_str(), 6);
    ExpandShortCode(code);
    m_strCode = code;
    UpdateData(FALSE);
  } else if (m_strCode.size() != 6) {
    return;
  }
  if (m_quote.GetSafeHwnd())
    if (IGlanceCtrl* glance = m_quote.GetCtrl()) glance->SetCode(m_strCode.c_str());
  const std::string comboText = m_cbGddm.GetWindowTextString();
  ClientInfo* rec = CurrentAccount();

  if (m_strCode == m_strLookupCode) {
    BOOL selected = FALSE;
    GddmRow row = SelectedGddmRow(&selected);
    if (comboText != m_strLookupGddm && selected) {
      if (IsAutoGddmCode(m_strCode)) PickGddmForCode(rec, &row, m_strCode.c_str(), 0);
      SelectGddm(rec, row.nzhlb, ytd::FieldText(row.gddm, sizeof row.gddm).c_str());
      m_strLookupGddm = m_cbGddm.GetWindowTextString();
    }
    m_edPrice.SetSel(0, -1);
    return;
  }

  m_strLookupGddm = comboText;
  m_strLookupCode = m_strCode;
  host::StockLookupInfo info{};
  m_nMarket = -1;
  if (LookupCodeMarket(m_helpers.pPort, m_strCode.c_str(), &info)) {
    m_nSecType = info.marketClass;
    const int bz = CurrencyOfClass(m_nSecType);
    if (bz >= 0) m_nBz = bz;
    m_nMarket = static_cast<SHORT>(ZhlbToSetcode(m_nSecType));
    m_nUnitKind = info.unitKind;
    m_nPriceDecimals = info.decimals;
    m_strPriceFmt = m_nPriceDecimals == 2 ? "%.2f" : "%.3f";
    const char* unit = ytd::Res(m_nUnitKind < 0 ? kStrUnitShares : kStrUnitLots);
    for (UINT id : {ytd::kMaxUnit, ytd::kQtyUnit}) {
      SetDlgItemText(static_cast<int>(id), unit);
      InvalidateDlgItem(this, static_cast<int>(id));
    }
    if (g_nFirstAccountKind != 7 && m_nUnitKind >= 0) {
      ShowMessage(ytd::Res(kStrStocksOnly));
      ClearQuote();
      m_strPrice.clear();
      UpdateData(FALSE);
      m_edCode.SetSel(0, -1);
      return;
    }
  }

  EnableView(0);
  BOOL selected = FALSE;
  GddmRow row = SelectedGddmRow(&selected);
  if (selected && IsAutoGddmCode(m_strCode)) PickGddmForCode(rec, &row, m_strCode.c_str(), 0);
  SelectGddm(rec, row.nzhlb, ytd::FieldText(row.gddm, sizeof row.gddm).c_str());
  m_strLookupGddm = m_cbGddm.GetWindowTextString();
  if (!SendCodeQuery(row.nzhlb, ytd::FieldText(row.gddm, sizeof row.gddm).c_str(), m_strCode.c_str(), 0, 71, 0))
    EnableView(1);
}
