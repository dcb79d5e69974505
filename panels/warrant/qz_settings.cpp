// The panel's settings reload (WM_SETTINGS_RELOAD, from the module and the
// start sequence), the two quick-order price offsets with their edits and
// unit labels, the once-a-day risk notice of a quote answer, and the close
// when the panel's account is gone (qz_panel.cpp).
//
// User-interface thread only.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/risk_notice.h"
#include "host/controls.h"
#include "module/client_info.h"
#include "module/host_xml_doc.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/clock.h"
#include "platform/text/parse.h"
#include "services/edit_helpers.h"
#include "services/host_objects.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/litexml/xmlprofile.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrUnitFen = 10460;  // 分
constexpr UINT kStrUnitLi = 11102;   // 厘
constexpr const char* kUnitPercent = "%";

// Input kinds of FilterEditInput.
constexpr int kInputDigits = 1;
constexpr int kInputDecimal = 4;

constexpr int kFeeBuffer = 100;
constexpr double kFeeUnit = 0.0001;  // the fee texts count in units of 0.0001

constexpr const char* kNoTipKey = "NoTipFlag";

// A fee text's rate, or 0 for a text that is no positive number.
double FeeRateOf(const std::string& text) {
  const double v = Atof(text);
  return std::isfinite(v) && v > 0.0 ? v : 0.0;
}

// One side's offset controls and values.
struct OffsetSide {
  int on;
  int type;  // 0 ticks, otherwise percent
  UINT ticksId, pctId, unitId, captionId;
  CLabel* unit;
  const std::string* ticks;
  const std::string* pct;
  double* amount;
  double* ratio;
};

const char* UnitText(int type, int priceDecimals) {
  return type != 0 ? kUnitPercent : GetResString(nullptr, priceDecimals == 2 ? kStrUnitFen : kStrUnitLi);
}

void EnableDlgItem(HWND dialog, UINT id, BOOL enable) {
  if (HWND item = ::GetDlgItem(dialog, static_cast<int>(id))) ::EnableWindow(item, enable);
}

void ShowDlgItem(HWND dialog, UINT id, BOOL show) {
  if (HWND item = ::GetDlgItem(dialog, static_cast<int>(id))) ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

// The visible edit of the side's mode with its unit text.
void ShowOffsetMode(CQzHQksDlg* dlg, const OffsetSide& s) {
  ShowDlgItem(dlg->m_hWnd, s.ticksId, s.type == 0);
  ShowDlgItem(dlg->m_hWnd, s.pctId, s.type != 0);
  const char* text = UnitText(s.type, dlg->m_nPriceDecimals);
  if (ILabelCtrl* label = s.unit->GetCtrl())
    label->SetText(text);
  else
    ::SetDlgItemText(dlg->m_hWnd, static_cast<int>(s.unitId), text);
  InvalidateDlgItem(dlg, static_cast<int>(s.unitId));
}

// The check box fixes the offset: while it is on the edit and the unit
// (which switches the mode) are disabled and the caption is enabled.
void ApplyOffset(CQzHQksDlg* dlg, const OffsetSide& s) {
  EnableDlgItem(dlg->m_hWnd, s.unitId, !s.on);
  EnableDlgItem(dlg->m_hWnd, s.captionId, s.on);
  ShowOffsetMode(dlg, s);
  EnableDlgItem(dlg->m_hWnd, s.type == 0 ? s.ticksId : s.pctId, !s.on);
  // A tick is the price's last decimal.
  *s.amount = Atoi(*s.ticks) * (dlg->m_nPriceDecimals == 2 ? 0.01 : 0.001);
  *s.ratio = Atof(*s.pct) * 0.01;
}

int OffsetType(const int& setting) {
  ScopedLock lock(SysSettingsLock);
  return setting;
}

}  // namespace

// ---- settings reload ----

LRESULT CQzHQksDlg::OnSettingsReload(WPARAM, LPARAM) {
  IAddinPort* port = m_helpers.pPort;
  for (int group : {SYSSET_TRADESET, SYSSET_AUTOFC, SYSSET_OTHER, SYSSET_DORVACFG, SYSSET_FASTJY, SYSSET_FYX,
                    SYSSET_VIPCWCL, SYSSET_VIPCWCL_CUR})
    LoadSysSettings(port, group);

  // The account's warrant fee rate; a stored text that is no positive
  // number gives way to the account's configured one.
  if (m_pClientInfo != nullptr) {
    char stored[kFeeBuffer] = {};
    const std::string key = "F" + m_pClientInfo->szAccountId;
    ExchangeSysSetString(port, TRUE, "fyx", "qzfee", key.c_str(), stored, kFeeBuffer, "");
    stored[kFeeBuffer - 1] = '\0';
    double rate = FeeRateOf(stored);
    if (rate == 0.0) {
      const char* configured = m_pClientInfo->Config.FYXQZCSFL;
      rate = FeeRateOf(std::string(configured, strnlen(configured, sizeof m_pClientInfo->Config.FYXQZCSFL)));
    }
    m_dFeeRate = rate * kFeeUnit;
  }

  int buyFlag = 0, sellFlag = 0, userQzqc = 0, parts = 0;
  {
    ScopedLock lock(SysSettingsLock);
    buyFlag = SysSettings.BUYVOLFLAG;
    sellFlag = SysSettings.SELLVOLFLAG;
    userQzqc = SysSettings.USERQZQC;
    parts = SysSettings.QZQCNUM;
  }
  if (parts < 1 || parts > 5) parts = 3;  // as the loader keeps it

  // A new part count (from the settings page the panel opened) starts every
  // code's selling in parts afresh.
  if (parts != m_nQzqcNumAtSettings)
    for (int& left : m_nQzqcLeft) left = parts;
  ShowSellProgress(parts, parts);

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

// ---- price offsets ----

void CQzHQksDlg::OnChangeOffsetEdit(UINT id) {
  switch (id) {
    case qz::kBuyOffsetTicks: FilterEditInput(this, &m_editBuyOffset, kInputDigits, -1); break;
    case qz::kSellOffsetTicks: FilterEditInput(this, &m_editSellOffset, kInputDigits, -1); break;
    case qz::kBuyOffsetPct: OnChangeBuyOffsetPct(); break;
    case qz::kSellOffsetPct: OnChangeSellOffsetPct(); break;
    default: break;
  }
}

void CQzHQksDlg::OnChangeBuyOffsetPct() { FilterEditInput(this, &m_editBuyOffsetPct, kInputDecimal, 2); }

void CQzHQksDlg::OnChangeSellOffsetPct() { FilterEditInput(this, &m_editSellOffsetPct, kInputDecimal, 2); }

void CQzHQksDlg::OnBuyOffset() {
  UpdateData(TRUE);
  ApplyOffset(this, {m_bBuyOffset, OffsetType(SysSettings.nsdtype), qz::kBuyOffsetTicks, qz::kBuyOffsetPct,
                     qz::kBuyOffsetUnit, qz::kBuyOffsetCaption, &m_lblBuyOffsetUnit, &m_strBuyOffset,
                     &m_strBuyOffsetPct, &m_dBuyOffset, &m_dBuyOffsetPct});
}

void CQzHQksDlg::OnSellOffset() {
  UpdateData(TRUE);
  ApplyOffset(this, {m_bSellOffset, OffsetType(SysSettings.nzptype), qz::kSellOffsetTicks, qz::kSellOffsetPct,
                     qz::kSellOffsetUnit, qz::kSellOffsetCaption, &m_lblSellOffsetUnit, &m_strSellOffset,
                     &m_strSellOffsetPct, &m_dSellOffset, &m_dSellOffsetPct});
}

void CQzHQksDlg::OnLButtonDown(UINT, CPoint point) {
  // A click on an offset's unit, while the offset is off, switches it
  // between ticks and percent; the values are taken when the box is ticked
  // and the mode is stored when the panel closes.
  struct Side {
    int on;
    UINT unit, ticks, pct;
    int* type;
    CLabel* label;
  };
  const Side sides[] = {
      {m_bBuyOffset, qz::kBuyOffsetUnit, qz::kBuyOffsetTicks, qz::kBuyOffsetPct, &SysSettings.nsdtype,
       &m_lblBuyOffsetUnit},
      {m_bSellOffset, qz::kSellOffsetUnit, qz::kSellOffsetTicks, qz::kSellOffsetPct, &SysSettings.nzptype,
       &m_lblSellOffsetUnit},
  };
  for (const Side& s : sides) {
    if (s.on || !OverOffsetUnit(s.unit, point)) continue;
    int type = 0;
    {
      ScopedLock lock(SysSettingsLock);
      *s.type = *s.type == 0 ? 1 : 0;
      type = *s.type;
    }
    OffsetSide side{};
    side.type = type;
    side.ticksId = s.ticks, side.pctId = s.pct, side.unitId = s.unit, side.unit = s.label;
    ShowOffsetMode(this, side);
    break;
  }
  Default();
}

// ---- risk notice ----

void CQzHQksDlg::ShowRiskNotice(const char* codeText, const char* noticeText) {
  // One notice at a time: another quote answer meanwhile is dropped.
  if (m_bRiskNoticeOpen) return;
  if (noticeText == nullptr || *noticeText == '\0') return;
  m_bRiskNoticeOpen = 1;
  // Copies: the callers' texts may change while the dialog runs.
  const std::string code = codeText != nullptr ? codeText : "";
  const std::string text = noticeText;

  IAddinPort* port = m_helpers.pPort;
  HostRef<IKrClient> client(port != nullptr ? port->GetActiveClient() : nullptr);
  HostRef<IKrUser> user = TakeClientUser(client.get());
  if (!client || !user) {
    m_bRiskNoticeOpen = 0;
    return;
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const char* userId = user->GetUserId();
  const std::string section = RiskNoticeSectionName(userId != nullptr ? userId : "",
                                                    RiskNoticeDay(now.wYear, now.wMonth, now.wDay),
                                                    code, text);

  IXMLProfile* profile = port->GetUserProfile();
  BOOL noTip = FALSE;
  if (profile != nullptr) {
    CHostXmlDoc doc(profile);
    CXmlProfile px(&doc, TRUE);
    PX_Bool(px.GetRootSection().GetSection(section.c_str()), kNoTipKey, &noTip, FALSE);
  }
  if (noTip) {
    m_bRiskNoticeOpen = 0;
    return;
  }

  RiskNoticeDialogFn dialog = GetRiskNoticeDialog();
  if (dialog == nullptr) {
    WriteTraceLog("risk notice: no notice dialog");
    m_bRiskNoticeOpen = 0;
    return;
  }
  const HWND focus = ::GetFocus();
  BOOL noTipToday = FALSE;
  const INT_PTR result = dialog(&m_helpers, this, text, &noTipToday);
  // The same section of the profile as the host has it after the dialog.
  profile = port->GetUserProfile();
  if (result == IDOK && noTipToday && profile != nullptr) {
    CHostXmlDoc doc(profile);
    CXmlProfile px(&doc, FALSE);
    BOOL flag = TRUE;
    PX_Bool(px.GetRootSection().GetSection(section.c_str()), kNoTipKey, &flag, FALSE);
  }
  if (focus != nullptr && ::IsWindow(focus)) ::SetFocus(focus);
  m_bRiskNoticeOpen = 0;
}
