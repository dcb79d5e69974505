#include "settings/sxsj_page.h"

#include <algorithm>
#include <cstring>

#include "host/gui_utility.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "resources/option_pages_dialog.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "settings/settings_common.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr int kIntervalChars = 4;
constexpr int kFeeChars = 9;
constexpr int kOneChar = 1;
constexpr int kDelayChars = 3;
constexpr int kFeeSize = 100;
constexpr int kInputDigits = 1;
constexpr int kInputDecimal = 4;
constexpr int kPnlKind = 16;
constexpr int kFeeShownEdition = 42;
constexpr int kDefaultParts = 3;
constexpr int kMaxParts = 5;

constexpr UINT kStrStockFeeCaption = 10974;  // "    参考交易费率为万分之"
constexpr UINT kStrMinSecond = 10465;        // (最小%d秒)
constexpr UINT kStrMinTenths = 10466;        // (最小%.1f秒)
constexpr UINT kStrPnlConfirm = 10467;
constexpr UINT kStrInfoCaption = 10001;


// What the page takes of the current account when it opens.
struct AccountView {
  bool present = false;
  int kind = 0;
  int minInterval = 0;
  bool showFee = false;
  bool stockMode = false;
  std::string key;
  std::string defaultFee;
};

AccountView ViewOfCurrent() {
  AccountView v;
  ClientInfo* rec = CurrentAccount();
  if (rec == nullptr) return v;
  v.present = true;
  v.kind = rec->nKind;
  v.minInterval = rec->Config.FYXZXSXSJ;
  v.showFee = rec->Config.Fyxqzfl_showtext != 0;
  v.stockMode = rec->FYXZCGP != 0;
  v.key = "F" + rec->szAccountId;
  v.defaultFee = settings::FieldText(rec->Config.FYXQZCSFL);
  return v;
}

}  // namespace

IMPLEMENT_DYNCREATE(CSyssubSxsjsz, COptionPage)

CSyssubSxsjsz::CSyssubSxsjsz() : COptionPage((RegisterSxsjDialog(), IDD_FYXSET_SXSJ)) {}

BEGIN_MESSAGE_MAP(CSyssubSxsjsz, CDialog)
  ON_EN_CHANGE(sxsj::kFillsInterval, OnChangeFillsInterval)
  ON_EN_CHANGE(sxsj::kFundsInterval, OnChangeFundsInterval)
  ON_EN_CHANGE(sxsj::kQueryDelay, OnChangeQueryDelay)
  ON_EN_CHANGE(sxsj::kWarrantFee, OnChangeWarrantFee)
  ON_EN_CHANGE(sxsj::kSplitCount, OnChangeSplitCount)
  ON_EN_CHANGE(sxsj::kDigits, OnChangeSelectDigits)
  ON_EN_SETFOCUS(sxsj::kFillsInterval, OnEditSetFocus)
  ON_EN_SETFOCUS(sxsj::kFundsInterval, OnEditSetFocus)
  ON_EN_SETFOCUS(sxsj::kWarrantFee, OnEditSetFocus)
  ON_EN_SETFOCUS(sxsj::kSplitCount, OnEditSetFocus)
  ON_EN_SETFOCUS(sxsj::kQueryDelay, OnEditSetFocus)
  ON_EN_SETFOCUS(sxsj::kDigits, OnEditSetFocus)
  ON_BN_CLICKED(sxsj::kFloatingPnl, OnFloatingPnl)
END_MESSAGE_MAP()

void CSyssubSxsjsz::DoDataExchange(CDataExchange* dx) {
  COptionPage::DoDataExchange(dx);
  DDX_Control(dx, sxsj::kDigits, m_editSelectDigits);
  DDX_Control(dx, sxsj::kQueryDelay, m_editQueryDelay);
  DDX_Control(dx, sxsj::kSplitCount, m_editSplitCount);
  DDX_Control(dx, sxsj::kWarrantFee, m_editWarrantFee);
  DDX_Control(dx, sxsj::kFundsInterval, m_editFundsInterval);
  DDX_Control(dx, sxsj::kFillsInterval, m_editFillsInterval);
  DDX_Text(dx, sxsj::kFillsInterval, m_strFillsInterval);
  settings::MaxCharsIfTouched(dx, m_shown, sxsj::kFillsInterval, m_strFillsInterval, kIntervalChars);
  DDX_Text(dx, sxsj::kFundsInterval, m_strFundsInterval);
  settings::MaxCharsIfTouched(dx, m_shown, sxsj::kFundsInterval, m_strFundsInterval, kIntervalChars);
  DDX_Text(dx, IDC_PAGE_NOTE, m_strNote);
  DDX_Text(dx, sxsj::kWarrantFee, m_strWarrantFee);
  settings::MaxCharsIfTouched(dx, m_shown, sxsj::kWarrantFee, m_strWarrantFee, kFeeChars);
  DDX_Check(dx, sxsj::kSplitHoldings, m_bSplitHoldings);
  DDX_Text(dx, sxsj::kSplitCount, m_strSplitCount);
  settings::MaxCharsIfTouched(dx, m_shown, sxsj::kSplitCount, m_strSplitCount, kOneChar);
  DDX_Check(dx, sxsj::kFloatingPnl, m_bFloatingPnl);
  DDX_Text(dx, sxsj::kQueryDelay, m_strQueryDelay);
  settings::MaxCharsIfTouched(dx, m_shown, sxsj::kQueryDelay, m_strQueryDelay, kDelayChars);
  DDX_Check(dx, sxsj::kSelectDigits, m_bSelectDigits);
  DDX_Text(dx, sxsj::kDigits, m_strSelectDigits);
  settings::MaxCharsIfTouched(dx, m_shown, sxsj::kDigits, m_strSelectDigits, kOneChar);
  DDX_Check(dx, sxsj::kF1Buy, m_bF1Buy);
  DDX_Check(dx, sxsj::kF2Sell, m_bF2Sell);
  IAddinPort* port = m_helpers.pPort;
  ReplaceDlgItemOnce(m_labelSplitNote, port, m_hWnd, sxsj::kSplitNote);
  ReplaceDlgItemOnce(m_labelFeeNote, port, m_hWnd, sxsj::kFeeNote);
  ReplaceDlgItemOnce(m_labelPushMode, port, m_hWnd, sxsj::kPushModeText);
  ReplaceDlgItemOnce(m_checkSplitHoldings, port, m_hWnd, sxsj::kSplitHoldings);
  ReplaceDlgItemOnce(m_checkFloatingPnl, port, m_hWnd, sxsj::kFloatingPnl);
  ReplaceDlgItemOnce(m_checkSelectDigits, port, m_hWnd, sxsj::kSelectDigits);
}

BOOL CSyssubSxsjsz::OnInitDialog() {
  COptionPage::OnInitDialog();
  const AccountView account = ViewOfCurrent();
  m_nKind = account.kind;
  m_nMinInterval = account.minInterval;
  const bool plainFee = g_nEdition == kFeeShownEdition || account.showFee;
  if (plainFee) m_editWarrantFee.SetPasswordChar(0);

  settings::ColourLabel(m_labelSplitNote, settings::kNoteRed);
  settings::ColourLabel(m_labelFeeNote, settings::kNoteRed);
  settings::ColourLabel(m_labelPushMode, settings::kNoteRed);
  if (account.stockMode) SetDlgItemText(sxsj::kFeeCaption, GetResString(nullptr, kStrStockFeeCaption));

  if (account.present) {
    m_strNote = m_nMinInterval < 10 ? Format(GetResString(nullptr, kStrMinTenths), m_nMinInterval * 0.1)
                                    : Format(GetResString(nullptr, kStrMinSecond), m_nMinInterval / 10);
  } else {
    GetDlgItemText(IDC_PAGE_NOTE, m_strNote);
  }
  const bool push = PushMode.load() != 0;
  {
    ScopedLock lock(SysSettingsLock);
    const int fills = push ? SysSettings.CJSXSJ_TS : SysSettings.CJSXSJ;
    const int funds = push ? SysSettings.ZJSXSJ_TS : SysSettings.ZJSXSJ;
    m_strFillsInterval = settings::IntervalText(std::max(m_nMinInterval, fills));
    m_strFundsInterval = settings::IntervalText(std::max(m_nMinInterval, funds));
    m_strQueryDelay = settings::IntervalText(SysSettings.GFSPAN);
    m_strSplitCount = Format("%d", SysSettings.QZQCNUM);
    m_bSplitHoldings = SysSettings.USERQZQC ? 1 : 0;
    m_bF1Buy = SysSettings.bf1buy ? 1 : 0;
    m_bF2Sell = SysSettings.bf2sell ? 1 : 0;
    if (m_nKind == kPnlKind) m_bFloatingPnl = SysSettings.bfdyk ? 1 : 0;
    m_bSelectDigits = SysSettings.bwtjgws ? 1 : 0;
    m_strSelectDigits = Format("%d", SysSettings.nwtjgws);
  }
  if (account.present) {
    char stored[kFeeSize] = {};
    ExchangeSysSetString(m_helpers.pPort, TRUE, "fyx", "qzfee", account.key.c_str(), stored, kFeeSize, "");
    stored[kFeeSize - 1] = '\0';
    m_strWarrantFee = settings::DecimalOf(stored) == 0 ? account.defaultFee : std::string(stored);
  }
  if (m_nKind != kPnlKind) settings::ShowItem(this, sxsj::kFloatingPnl, false);
  UpdateData(FALSE);
  m_shown.Remember(m_hWnd, {sxsj::kFillsInterval, sxsj::kFundsInterval, sxsj::kWarrantFee, sxsj::kSplitCount,
                            sxsj::kQueryDelay, sxsj::kDigits});
  settings::ShowItem(this, sxsj::kPushModeText, push);
  return TRUE;
}

void CSyssubSxsjsz::OnChangeFillsInterval() {
  FilterEditInput(this, &m_editFillsInterval, kInputDecimal, 1);
  InvalidateDlgItem(this, sxsj::kFillsInterval);
}

void CSyssubSxsjsz::OnChangeFundsInterval() {
  FilterEditInput(this, &m_editFundsInterval, kInputDecimal, 1);
  InvalidateDlgItem(this, sxsj::kFundsInterval);
}

void CSyssubSxsjsz::OnChangeQueryDelay() {
  FilterEditInput(this, &m_editQueryDelay, kInputDecimal, 1);
  InvalidateDlgItem(this, sxsj::kQueryDelay);
}

void CSyssubSxsjsz::OnChangeWarrantFee() { FilterEditInput(this, &m_editWarrantFee, kInputDecimal, 3); }

void CSyssubSxsjsz::OnChangeSplitCount() { FilterEditInput(this, &m_editSplitCount, kInputDigits, -1); }

void CSyssubSxsjsz::OnChangeSelectDigits() {
  FilterEditInput(this, &m_editSelectDigits, kInputDigits, -1);
  InvalidateDlgItem(this, sxsj::kDigits);
}

void CSyssubSxsjsz::OnFloatingPnl() {
  if (m_nKind != kPnlKind) return;
  UpdateData(TRUE);
  if (!m_bFloatingPnl || m_helpers.pGui == nullptr) return;
  const int answer = m_helpers.pGui->MessageBox(GetResString(nullptr, kStrPnlConfirm),
                                                GetResString(nullptr, kStrInfoCaption), host::kMessageBox141, m_hWnd, 0);
  if (answer == IDCANCEL) {
    m_bFloatingPnl = 0;
    UpdateData(FALSE);
  }
}

void CSyssubSxsjsz::StoreSettings() {
  const bool push = PushMode.load() != 0;
  int parts = settings::NumberOf(m_strSplitCount);
  if (parts < 1 || parts > kMaxParts) parts = kDefaultParts;
  BOOL pnlBefore = FALSE;
  int fills = 0;
  int funds = 0;
  {
    ScopedLock lock(SysSettingsLock);
    int& fillsSetting = push ? SysSettings.CJSXSJ_TS : SysSettings.CJSXSJ;
    int& fundsSetting = push ? SysSettings.ZJSXSJ_TS : SysSettings.ZJSXSJ;
    // A field the page could not show as stored keeps its value.
    if (!m_shown.KeepsStored(sxsj::kFillsInterval, m_strFillsInterval, kIntervalChars))
      fillsSetting = std::max(settings::IntervalTenths(m_strFillsInterval), m_nMinInterval);
    if (!m_shown.KeepsStored(sxsj::kFundsInterval, m_strFundsInterval, kIntervalChars))
      fundsSetting = std::max(settings::IntervalTenths(m_strFundsInterval), m_nMinInterval);
    if (!m_shown.KeepsStored(sxsj::kQueryDelay, m_strQueryDelay, kDelayChars))
      SysSettings.GFSPAN = std::max(settings::IntervalTenths(m_strQueryDelay), 0);
    fills = fillsSetting;
    funds = fundsSetting;
    pnlBefore = SysSettings.bfdyk;
  }

  std::string feeKey;
  if (ClientInfo* rec = CurrentAccount()) {
    const int base = rec->Config.FYXZXSXSJ;
    rec->CjRefreshSpan = std::max(base, fills);
    rec->ZjRefreshSpan = std::max(base, funds);
    LowerWorkerPeriods(rec);
    m_nKind = rec->nKind;
    if (m_nKind == kPnlKind) {
      const BOOL pnl = m_bFloatingPnl ? TRUE : FALSE;
      {
        ScopedLock lock(SysSettingsLock);
        SysSettings.bfdyk = pnl;
      }
      if (pnl && !pnlBefore) {
        rec->bRefreshData = 1;
        rec->bRefreshFunds = 1;
        g_bFillsWake = 1;
        g_bFundsWake = 1;
      }
    }
    feeKey = "F" + rec->szAccountId;
  }

  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.bf1buy = m_bF1Buy ? TRUE : FALSE;
    SysSettings.bf2sell = m_bF2Sell ? TRUE : FALSE;
    SysSettings.USERQZQC = m_bSplitHoldings ? 1 : 0;
    SysSettings.QZQCNUM = parts;
    SysSettings.bwtjgws = m_bSelectDigits ? TRUE : FALSE;
    if (!m_shown.KeepsStored(sxsj::kDigits, m_strSelectDigits, kOneChar))
      SysSettings.nwtjgws = settings::NumberOf(m_strSelectDigits);
  }
  SaveSysSettings(m_helpers.pPort, SYSSET_FYX);

  if (!feeKey.empty() && settings::IsPositive(m_strWarrantFee)) {
    const std::string value = Cut936(m_strWarrantFee, kFeeSize - 1);
    char text[kFeeSize] = {};
    std::memcpy(text, value.data(), value.size());
    ExchangeSysSetString(m_helpers.pPort, FALSE, "fyx", "qzfee", feeKey.c_str(), text, kFeeSize, "");
  }
}
