#include "settings/auto_trade_set_dlg.h"

#include "dialogs/validity_minutes.h"

#include "host/addin_port.h"
#include "platform/text/format.h"
#include "resources/auto_trade_dialog.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "settings/settings_common.h"
#include "tessel/mlang/mlang.h"

namespace {

using namespace autotrade;
using Field = int SysSettingsBlock::*;

constexpr int kInputDigits = 1;
constexpr int kInputDecimal = 4;
constexpr int kAmountDecimals = 2;
constexpr UINT kListItemHeight = 16;
constexpr int kValidityMinutesKind = 0;
constexpr int kValidityForever = 2;
constexpr int kDefaultDelay = 10;
constexpr int kDefaultMinutes = 30;
constexpr int kMaxMinutes = 999;
constexpr int kDefaultRounds = 1;

struct EditField {
  int id;
  int maxChars;
};
// Every edit in data-exchange order.
constexpr EditField kEdits[CAutoTradeSetDlg::kEditCount] = {
    {kCancelDelay, 3}, {kZyUnits, 3},   {kZsUnits, 3},    {kZzmrUnits, 3},  {kCdmrUnits, 3},
    {kDsmrUnits, 5},   {kDsmcUnits, 5}, {kZymcUnits, 3},  {kZsmcUnits, 3},  {kFsmcUnits, 3},
    {kFsmrUnits, 3},   {kRiseAmount, 5}, {kFallAmount, 5}, {kRounds, 9},     {kValidMinutes, 3},
};

constexpr int kLists[CAutoTradeSetDlg::kListCount] = {
    kZyKind,   kZsKind,   kZzmrKind,   kCdmrKind,   kDsmrKind,   kDsmcKind,   kZymcKind,   kZsmcKind,
    kFsmcKind, kFsmrKind, kZyAdjust,   kZsAdjust,   kZzmrAdjust, kCdmrAdjust, kDsmrAdjust, kDsmcAdjust,
    kZymcAdjust, kZsmcAdjust, kFsmcAdjust, kFsmrAdjust, kRiseUnit, kFallUnit, kValidity,
};

constexpr int kChecks[CAutoTradeSetDlg::kCheckCount] = {kAutoCancel,  kReverseSell,  kSellAtTrigger, kReverseBuy,
                                                        kBuyAtTrigger, kNoRoundLimit, kNoPrompt};

struct PriceRow {
  int kindId, adjustId, unitsId;
  Field kind, adjust, units;
};
const PriceRow kRows[CAutoTradeSetDlg::kRowCount] = {
    {kZyKind, kZyAdjust, kZyUnits, &SysSettingsBlock::zyjg, &SysSettingsBlock::zysub, &SysSettingsBlock::zydw},
    {kZsKind, kZsAdjust, kZsUnits, &SysSettingsBlock::zsjg, &SysSettingsBlock::zssub, &SysSettingsBlock::zsdw},
    {kZzmrKind, kZzmrAdjust, kZzmrUnits, &SysSettingsBlock::zzmrjg, &SysSettingsBlock::subzzmrjg,
     &SysSettingsBlock::zzmrdw},
    {kCdmrKind, kCdmrAdjust, kCdmrUnits, &SysSettingsBlock::cdmrjg, &SysSettingsBlock::subcdmrjg,
     &SysSettingsBlock::cdmrdw},
    {kDsmrKind, kDsmrAdjust, kDsmrUnits, &SysSettingsBlock::dsmrjg, &SysSettingsBlock::subdsmrjg,
     &SysSettingsBlock::dsmrdw},
    {kDsmcKind, kDsmcAdjust, kDsmcUnits, &SysSettingsBlock::dsmcjg, &SysSettingsBlock::subdsmcjg,
     &SysSettingsBlock::dsmcdw},
    {kZymcKind, kZymcAdjust, kZymcUnits, &SysSettingsBlock::zymcjg, &SysSettingsBlock::subzymcjg,
     &SysSettingsBlock::zymcdw},
    {kZsmcKind, kZsmcAdjust, kZsmcUnits, &SysSettingsBlock::zsmcjg, &SysSettingsBlock::subzsmcjg,
     &SysSettingsBlock::zsmcdw},
    {kFsmcKind, kFsmcAdjust, kFsmcUnits, &SysSettingsBlock::fsmcjg, &SysSettingsBlock::subfsmcjg,
     &SysSettingsBlock::fsmcdw},
    {kFsmrKind, kFsmrAdjust, kFsmrUnits, &SysSettingsBlock::fsmrjg, &SysSettingsBlock::subfsmrjg,
     &SysSettingsBlock::fsmrdw},
};

// Where the rules of the opening run the adjust rule, in that order.
constexpr int kAdjustOrder[] = {kZyAdjust,   kZsAdjust,   kZzmrAdjust, kCdmrAdjust, kDsmrAdjust,
                                kZymcAdjust, kZsmcAdjust, kDsmcAdjust, kFsmrAdjust, kFsmcAdjust};

// List texts of the string table, in list order.
constexpr UINT kPriceKindTexts[] = {10305, 10306, 10307, 10308, 10309, 10310,
                                    10311, 10312, 10313, 10314, 10315, 10316};
constexpr UINT kAdjustTexts[] = {10900, 10317, 10318};
constexpr UINT kUnitTexts[] = {10901, 10319, 10320, 10321, 10322};
constexpr UINT kValidityTexts[] = {10329, 10330, 10331};

// The amount's decimals for its unit: % and 角 two, 元 three, 分 one, 厘 none.
int AmountDecimals(int unit) {
  switch (unit) {
    case 1: return 3;
    case 3: return 1;
    case 4: return 0;
    default: return 2;
  }
}

std::string CountText(int n) { return n == 0 ? std::string() : Format("%d", n); }

template <size_t N>
void Fill(CComboBox& list, const UINT (&texts)[N]) {
  list.ResetContent();
  for (UINT id : texts) list.AddString(GetResString(nullptr, id));
}

}  // namespace

int CAutoTradeSetDlg::EditIndex(int id) {
  for (int i = 0; i < kEditCount; ++i)
    if (kEdits[i].id == id) return i;
  return 0;
}

int CAutoTradeSetDlg::ListIndex(int id) {
  for (int i = 0; i < kListCount; ++i)
    if (kLists[i] == id) return i;
  return 0;
}

int CAutoTradeSetDlg::CheckIndex(int id) {
  for (int i = 0; i < kCheckCount; ++i)
    if (kChecks[i] == id) return i;
  return 0;
}

CAutoTradeSetDlg::CAutoTradeSetDlg(const HostHelpers& creator, CWnd* parent)
    : CSkinDialog((RegisterAutoTradeSetDialog(), IDD_AUTO_TRADE_SET), parent), m_pParent(parent) {
  m_helpers.CopyFrom(creator);
}

CAutoTradeSetDlg::~CAutoTradeSetDlg() = default;

#define DIGITS(id) ON_CONTROL_RANGE(EN_CHANGE, id, id, OnChangeDigits)
#define AMOUNT(id) ON_CONTROL_RANGE(EN_CHANGE, id, id, OnChangeAmount)
#define FOCUS(id) ON_EN_SETFOCUS(id, OnEditSetFocus)
#define ADJUST(id) ON_CONTROL_RANGE(CBN_SELCHANGE, id, id, OnAdjustChanged)

BEGIN_MESSAGE_MAP(CAutoTradeSetDlg, CDialog)
  DIGITS(kCancelDelay) DIGITS(kZyUnits) DIGITS(kZsUnits) DIGITS(kCdmrUnits) DIGITS(kZzmrUnits)
  DIGITS(kZymcUnits) DIGITS(kZsmcUnits) DIGITS(kFsmrUnits) DIGITS(kDsmcUnits) DIGITS(kDsmrUnits)
  DIGITS(kFsmcUnits) DIGITS(kValidMinutes) DIGITS(kRounds)
  AMOUNT(kFallAmount) AMOUNT(kRiseAmount)
  FOCUS(kCancelDelay) FOCUS(kZyUnits) FOCUS(kZsUnits) FOCUS(kCdmrUnits) FOCUS(kZzmrUnits)
  FOCUS(kZymcUnits) FOCUS(kZsmcUnits) FOCUS(kFsmrUnits) FOCUS(kDsmcUnits) FOCUS(kDsmrUnits)
  FOCUS(kFsmcUnits) FOCUS(kValidMinutes) FOCUS(kRounds) FOCUS(kFallAmount) FOCUS(kRiseAmount)
  ADJUST(kZyAdjust) ADJUST(kZsAdjust) ADJUST(kZzmrAdjust) ADJUST(kCdmrAdjust) ADJUST(kZymcAdjust)
  ADJUST(kZsmcAdjust) ADJUST(kDsmrAdjust) ADJUST(kDsmcAdjust) ADJUST(kFsmcAdjust) ADJUST(kFsmrAdjust)
  ON_CBN_SELCHANGE(kValidity, OnValidityChanged)
  ON_BN_CLICKED(kAutoCancel, OnAutoCancel)
  ON_BN_CLICKED(kReverseSell, OnReverseSell)
  ON_BN_CLICKED(kReverseBuy, OnReverseBuy)
  ON_BN_CLICKED(kNoRoundLimit, OnNoRoundLimit)
  ON_CONTROL_RANGE(BN_CLICKED, kSellAtTrigger, kSellAtTrigger, OnPlainCheck)
  ON_CONTROL_RANGE(BN_CLICKED, kBuyAtTrigger, kBuyAtTrigger, OnPlainCheck)
END_MESSAGE_MAP()

#undef DIGITS
#undef AMOUNT
#undef FOCUS
#undef ADJUST

void CAutoTradeSetDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  for (int i = 0; i < kEditCount; ++i) DDX_Control(dx, kEdits[i].id, m_edits[i]);
  for (int i = 0; i < kListCount; ++i) DDX_Control(dx, kLists[i], m_lists[i]);
  for (int i = 0; i < kCheckCount; ++i) DDX_Check(dx, kChecks[i], m_checks[i]);
  for (int i = 0; i < kEditCount; ++i) {
    DDX_Text(dx, kEdits[i].id, m_texts[i]);
    // A hidden or disabled field keeps a stored value it could not take.
    if (!dx->m_bSaveAndValidate || settings::UserCanEdit(m_hWnd, kEdits[i].id))
      DDV_MaxChars(dx, m_texts[i], kEdits[i].maxChars);
  }
  IAddinPort* port = m_helpers.pPort;
  ReplaceDlgItemOnce(m_btnOK, port, m_hWnd, IDOK);
  ReplaceDlgItemOnce(m_btnCancel, port, m_hWnd, IDCANCEL);
  for (int i = 0; i < kCheckCount; ++i)
    ReplaceDlgItemOnce(m_checkBoxes[i], port, m_hWnd, static_cast<UINT>(kChecks[i]));
}

BOOL CAutoTradeSetDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  CenterOverParentOrHost(m_pParent);

  for (int i = 0; i < kListCount; ++i) {
    m_lists[i].SetItemHeight(-1, kListItemHeight);
    m_lists[i].SetItemHeight(0, kListItemHeight);
  }
  for (const PriceRow& row : kRows) {
    Fill(m_lists[ListIndex(row.kindId)], kPriceKindTexts);
    Fill(m_lists[ListIndex(row.adjustId)], kAdjustTexts);
  }
  Fill(m_lists[ListIndex(kRiseUnit)], kUnitTexts);
  Fill(m_lists[ListIndex(kFallUnit)], kUnitTexts);
  Fill(m_lists[ListIndex(kValidity)], kValidityTexts);
  m_lists[ListIndex(kValidity)].SetCurSel(kValidityForever);
  ShowValidityMinutes(m_hWnd, kValidityForever);

  int validity = 0;
  {
    ScopedLock lock(SysSettingsLock);
    const SysSettingsBlock& s = SysSettings;
    Check(kAutoCancel) = s.BAUTOCD ? 1 : 0;
    Text(kCancelDelay) = Format("%d", s.CDDELAYTIME);
    for (const PriceRow& row : kRows) {
      Text(row.unitsId) = CountText(s.*row.units);
      Selection(row.kindId) = s.*row.kind;
      Selection(row.adjustId) = s.*row.adjust;
    }
    Check(kReverseSell) = s.BFSMC ? 1 : 0;
    Check(kSellAtTrigger) = s.BFSMCOFbuy ? 1 : 0;
    Check(kReverseBuy) = s.BFSMR ? 1 : 0;
    Check(kBuyAtTrigger) = s.BFSMROFSELL ? 1 : 0;
    Check(kNoRoundLimit) = s.BNOLIMITFSWT ? 1 : 0;
    Check(kNoPrompt) = s.bcftip == 0 ? 1 : 0;
    Text(kValidMinutes) = Format("%d", s.cycle_nminute);
    Text(kRounds) = Format("%d", s.FSWTCS);
    Text(kRiseAmount) = Format(Format("%%.%df", AmountDecimals(s.fslxsell)), s.fsblsell);
    Text(kFallAmount) = Format(Format("%%.%df", AmountDecimals(s.fslx)), s.fsbl);
    Selection(kRiseUnit) = s.fslxsell;
    Selection(kFallUnit) = s.fslx;
    Selection(kValidity) = s.cycle_type;
    validity = s.cycle_type;
  }
  UpdateData(FALSE);
  // A stored position the list does not have selects nothing.
  for (int i = 0; i < kListCount; ++i) m_lists[i].SetCurSel(m_selections[i]);

  for (int id : kAdjustOrder) ApplyAdjustRule(id);
  ApplyCheckRules();
  ShowValidityMinutes(m_hWnd, validity);
  return TRUE;
}

// The take-profit/stop-loss dialog shows the same two controls the same way.
void CAutoTradeSetDlg::ShowValidityMinutes(HWND dialog, int validityKind) {
  static_assert(kValidMinutes == IDC_VALIDITY_MINUTES && kMinutesText == IDC_VALIDITY_MINUTES_LABEL);
  static_assert(kValidityMinutesKind == 0);
  ::ShowValidityMinutes(CWnd::FromHandle(dialog), validityKind);
}

void CAutoTradeSetDlg::ApplyAdjustRule(int adjustId) {
  for (const PriceRow& row : kRows) {
    if (row.adjustId != adjustId) continue;
    settings::EnableItem(this, row.unitsId, m_lists[ListIndex(adjustId)].GetCurSel() > 0);
  }
}

void CAutoTradeSetDlg::ApplyCheckRules() {
  settings::EnableItem(this, kCancelDelay, Check(kAutoCancel) != 0);
  for (int id : {kRiseAmount, kRiseUnit, kFsmcKind, kFsmcAdjust, kFsmcUnits, kSellAtTrigger})
    settings::EnableItem(this, id, Check(kReverseSell) != 0);
  for (int id : {kFallAmount, kFallUnit, kFsmrKind, kFsmrAdjust, kFsmrUnits, kBuyAtTrigger})
    settings::EnableItem(this, id, Check(kReverseBuy) != 0);
  settings::EnableItem(this, kRounds, Check(kNoRoundLimit) == 0);
}

void CAutoTradeSetDlg::OnChangeDigits(UINT id) {
  FilterEditInput(this, &m_edits[EditIndex(static_cast<int>(id))], kInputDigits, -1);
}

void CAutoTradeSetDlg::OnChangeAmount(UINT id) {
  FilterEditInput(this, &m_edits[EditIndex(static_cast<int>(id))], kInputDecimal, kAmountDecimals);
}

void CAutoTradeSetDlg::OnAdjustChanged(UINT id) {
  UpdateData(TRUE);
  ApplyAdjustRule(static_cast<int>(id));
}

void CAutoTradeSetDlg::OnValidityChanged() {
  UpdateData(TRUE);
  ShowValidityMinutes(m_hWnd, m_lists[ListIndex(kValidity)].GetCurSel());
}

void CAutoTradeSetDlg::OnAutoCancel() {
  UpdateData(TRUE);
  settings::EnableItem(this, kCancelDelay, Check(kAutoCancel) != 0);
}

void CAutoTradeSetDlg::OnReverseSell() {
  UpdateData(TRUE);
  for (int id : {kRiseAmount, kRiseUnit, kFsmcKind, kFsmcAdjust, kFsmcUnits, kSellAtTrigger})
    settings::EnableItem(this, id, Check(kReverseSell) != 0);
}

void CAutoTradeSetDlg::OnReverseBuy() {
  UpdateData(TRUE);
  for (int id : {kFallAmount, kFallUnit, kFsmrKind, kFsmrAdjust, kFsmrUnits, kBuyAtTrigger})
    settings::EnableItem(this, id, Check(kReverseBuy) != 0);
}

void CAutoTradeSetDlg::OnNoRoundLimit() {
  UpdateData(TRUE);
  settings::EnableItem(this, kRounds, Check(kNoRoundLimit) == 0);
}

void CAutoTradeSetDlg::OnOK() {
  // A field the exchange refuses has shown its message; nothing is stored.
  if (!UpdateData(TRUE)) return;
  for (std::string& text : m_texts) TrimString(text);
  // A list without a selection keeps what is stored.
  auto keep = [this](int id, int& field) {
    const int sel = m_lists[ListIndex(id)].GetCurSel();
    if (sel >= 0) field = sel;
  };
  {
    ScopedLock lock(SysSettingsLock);
    SysSettingsBlock& s = SysSettings;
    s.BAUTOCD = Check(kAutoCancel) ? 1 : 0;
    s.CDDELAYTIME = settings::NumberOf(Text(kCancelDelay));
    if (s.CDDELAYTIME < 1) s.CDDELAYTIME = kDefaultDelay;
    for (const PriceRow& row : kRows) {
      keep(row.kindId, s.*row.kind);
      keep(row.adjustId, s.*row.adjust);
      s.*row.units = settings::NumberOf(Text(row.unitsId));
    }
    s.BFSMC = Check(kReverseSell) ? TRUE : FALSE;
    s.fsblsell = settings::DecimalOf(Text(kRiseAmount));
    keep(kRiseUnit, s.fslxsell);
    s.BFSMCOFbuy = Check(kSellAtTrigger) ? TRUE : FALSE;
    s.BFSMR = Check(kReverseBuy) ? TRUE : FALSE;
    s.fsbl = settings::DecimalOf(Text(kFallAmount));
    keep(kFallUnit, s.fslx);
    s.BFSMROFSELL = Check(kBuyAtTrigger) ? TRUE : FALSE;
    s.FSWTCS = settings::NumberOf(Text(kRounds));
    if (s.FSWTCS < 1) s.FSWTCS = kDefaultRounds;
    s.BNOLIMITFSWT = Check(kNoRoundLimit) ? TRUE : FALSE;
    keep(kValidity, s.cycle_type);
    s.cycle_nminute = settings::NumberOf(Text(kValidMinutes));
    if (s.cycle_type == kValidityMinutesKind && (s.cycle_nminute < 1 || s.cycle_nminute > kMaxMinutes))
      s.cycle_nminute = kDefaultMinutes;
    s.bcftip = Check(kNoPrompt) ? FALSE : TRUE;
  }
  for (int group : {SYSSET_AUTOCD, SYSSET_VIPZYZS, SYSSET_VIPYMD, SYSSET_VIPT0TRADE})
    SaveSysSettings(m_helpers.pPort, group);
  EndDialog(IDOK);
}

void CAutoTradeSetDlg::OnCancel() { EndDialog(IDCANCEL); }
