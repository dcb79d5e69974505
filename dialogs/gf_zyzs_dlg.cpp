// The holding take-profit/stop-loss dialog: construction, data exchange,
// start, the lists of its boxes, the load of an account's holding and rule,
// the input filters and the switches. The set is gf_zyzs_set.cpp.
#include "dialogs/gf_zyzs_dlg.h"

#include <cstring>

#include "dialogs/dialog_helpers.h"
#include "dialogs/validity_minutes.h"
#include "host/addin.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/list_records.h"
#include "platform/controls/afx_ddx_controls.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "resources/gf_zyzs_dialog.h"
#include "services/account_kinds.h"
#include "services/edit_helpers.h"
#include "tessel/mlang/mlang.h"
#include "triggers/record_removal.h"

namespace {

constexpr int kInputDigits = 1;
constexpr int kInputDecimal = 4;
constexpr int kCostChars = 9;
constexpr int kAmountChars = 5;
constexpr int kPercentChars = 2;
constexpr int kMinutesChars = 3;
constexpr int kItemHeight = 16;

constexpr UINT kStrUnits[] = {10901, 10319, 10320, 10321, 10322};  // % 元 角 分 厘
constexpr const char* kUnitFormats[] = {"%.2f", "%.3f", "%.2f", "%.1f", "%.0f"};
constexpr UINT kStrValidity[] = {10329, 10330, 10331};  // N分钟内有效 当日有效 永远有效
constexpr int kValidityForever = 2;

}  // namespace

CGfZyzsDlg::CGfZyzsDlg(const HostHelpers& creator, CWnd* parent)
    : CSkinDialog((RegisterGfZyzsDialog(), IDD_GF_ZYZS), parent), m_pParent(parent) {
  m_helpers.CopyFrom(creator);
}

CGfZyzsDlg::CGfZyzsDlg(IAddin* owner, CWnd* parent, int)
    : CSkinDialog((RegisterGfZyzsDialog(), IDD_GF_ZYZS), parent), m_pParent(parent) {
  m_helpers.AttachFromOwner(owner);
}

// The host-control wrappers hand their controls back before the window goes.
CGfZyzsDlg::~CGfZyzsDlg() = default;

BEGIN_MESSAGE_MAP(CGfZyzsDlg, CDialog)
  ON_EN_CHANGE(IDC_ZYZS_COST, OnChangeCost)
  ON_EN_CHANGE(IDC_ZYZS_PULLBACK, OnChangePercent)
  ON_EN_CHANGE(IDC_ZYZS_THRESHOLD, OnChangeThreshold)
  ON_EN_CHANGE(IDC_ZYZS_LOSS, OnChangeLoss)
  ON_EN_CHANGE(IDC_ZYZS_PROFIT, OnChangeProfit)
  ON_EN_CHANGE(IDC_ZYZS_MINUTES, OnChangeMinutes)
  ON_EN_SETFOCUS(IDC_ZYZS_COST, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_ZYZS_PULLBACK, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_ZYZS_THRESHOLD, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_ZYZS_LOSS, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_ZYZS_PROFIT, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_ZYZS_MINUTES, OnEditSetFocus)
  ON_BN_CLICKED(IDC_ZYZS_PROFIT_ON, OnProfitCheck)
  ON_BN_CLICKED(IDC_ZYZS_LOSS_ON, OnLossCheck)
  ON_BN_CLICKED(IDC_ZYZS_PULLBACK_ON, OnPullbackCheck)
  ON_BN_CLICKED(IDC_ZYZS_SET, OnSet)
  ON_CBN_SELCHANGE(IDC_ZYZS_ACCOUNT, OnSelchangeAccount)
  ON_CBN_SELCHANGE(IDC_ZYZS_VALIDITY, OnSelchangeTimeLimit)
END_MESSAGE_MAP()

void CGfZyzsDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_ZYZS_MINUTES, m_editMinutes);
  DDX_Control(dx, IDC_ZYZS_VALIDITY, m_cmbTimeLimit);
  DDX_Control(dx, IDC_ZYZS_ACCOUNT, m_cmbAccount);
  DDX_Control(dx, IDC_ZYZS_PROFIT, m_editProfit);
  DDX_Control(dx, IDC_ZYZS_LOSS, m_editLoss);
  DDX_Control(dx, IDC_ZYZS_PULLBACK, m_editPercent);
  DDX_Control(dx, IDC_ZYZS_THRESHOLD, m_editThreshold);
  DDX_Control(dx, IDC_ZYZS_PROFIT_UNIT, m_cmbProfitUnit);
  DDX_Control(dx, IDC_ZYZS_LOSS_UNIT, m_cmbLossUnit);
  DDX_Control(dx, IDC_ZYZS_THRESHOLD_UNIT, m_cmbThresholdUnit);
  DDX_Control(dx, IDC_ZYZS_COST, m_editCost);
  DDX_Text(dx, IDC_ZYZS_COST, m_strCost);
  DDV_MaxChars(dx, m_strCost, kCostChars);
  DDX_Check(dx, IDC_ZYZS_LOSS_ON, m_bLoss);
  DDX_Check(dx, IDC_ZYZS_PROFIT_ON, m_bProfit);
  DDX_Check(dx, IDC_ZYZS_PULLBACK_ON, m_bPullback);
  DDX_Text(dx, IDC_ZYZS_LOSS, m_strLoss);
  DDV_MaxChars(dx, m_strLoss, kAmountChars);
  DDX_Text(dx, IDC_ZYZS_PROFIT, m_strProfit);
  DDV_MaxChars(dx, m_strProfit, kAmountChars);
  DDX_Text(dx, IDC_ZYZS_PULLBACK, m_strPercent);
  DDV_MaxChars(dx, m_strPercent, kPercentChars);
  DDX_Text(dx, IDC_ZYZS_THRESHOLD, m_strThreshold);
  DDV_MaxChars(dx, m_strThreshold, kAmountChars);
  DDX_Text(dx, IDC_ZYZS_SELLABLE, m_strSellable);
  DDX_Text(dx, IDC_ZYZS_HELD, m_strHeld);
  DDX_Text(dx, IDC_ZYZS_MINUTES, m_strMinutes);
  DDV_MaxChars(dx, m_strMinutes, kMinutesChars);
  DDX_Check(dx, IDC_ZYZS_AUTO, m_bAutoOrder);
  // The first exchange puts the host's controls in place of the
  // placeholders; the check states written above are set again by the
  // exchange that ends the initialisation.
  ReplaceDlgItemOnce(m_btnOK, m_helpers.pPort, m_hWnd, IDOK);
  ReplaceDlgItemOnce(m_btnCancel, m_helpers.pPort, m_hWnd, IDCANCEL);
  ReplaceDlgItemOnce(m_btnSet, m_helpers.pPort, m_hWnd, IDC_ZYZS_SET);
  ReplaceDlgItemOnce(m_checkProfit, m_helpers.pPort, m_hWnd, IDC_ZYZS_PROFIT_ON);
  ReplaceDlgItemOnce(m_checkLoss, m_helpers.pPort, m_hWnd, IDC_ZYZS_LOSS_ON);
  ReplaceDlgItemOnce(m_checkPullback, m_helpers.pPort, m_hWnd, IDC_ZYZS_PULLBACK_ON);
  ReplaceDlgItemOnce(m_checkAuto, m_helpers.pPort, m_hWnd, IDC_ZYZS_AUTO);
}

BOOL CGfZyzsDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  // The base's exchange wrote the members to the placeholders before the
  // host's controls took their place: once more into the host's.
  UpdateData(FALSE);
  SetWindowText(Format(GetResString(nullptr, 10211), m_strZqdm, m_strZqmc).c_str());
  dialogs::CentreDialog(m_helpers, this, m_pParent);
  InitCombos();
  unsigned char answer[5] = {};
  LookupSecurity(m_strZqdm.c_str(), answer);
  // Taken whether or not the host knew the code: unknown gives 0 and 0.
  m_nSetcode = ZhlbToSetcode(answer[0]);
  SHORT decimals = 0;
  std::memcpy(&decimals, answer + 1, sizeof decimals);
  m_nPriceDecimals = decimals;
  OnSelchangeAccount();
  OnLossCheck();
  OnProfitCheck();
  OnPullbackCheck();
  return TRUE;
}

// Enter gives the OK command; it neither stores nor closes.
void CGfZyzsDlg::OnOK() {}

void CGfZyzsDlg::InitCombos() {
  CComboBox* boxes[] = {&m_cmbProfitUnit, &m_cmbLossUnit, &m_cmbThresholdUnit, &m_cmbAccount, &m_cmbTimeLimit};
  for (CComboBox* box : boxes) {
    box->SetItemHeight(-1, kItemHeight);
    box->SetItemHeight(0, kItemHeight);
  }
  for (CComboBox* box : {&m_cmbProfitUnit, &m_cmbLossUnit, &m_cmbThresholdUnit, &m_cmbTimeLimit})
    box->ResetContent();
  for (CComboBox* box : {&m_cmbProfitUnit, &m_cmbLossUnit, &m_cmbThresholdUnit}) {
    for (UINT id : kStrUnits) box->AddString(GetResString(nullptr, id));
  }
  for (int i = 0; i < m_nClientCount && i < kMaxAccounts; ++i) {
    const int item = m_cmbAccount.AddString(dialogs::AccountLabel(m_helpers, m_apClient[i]).c_str());
    m_cmbAccount.SetItemData(item, static_cast<DWORD_PTR>(i));
  }
  m_cmbAccount.SetCurSel(0);
  for (UINT id : kStrValidity) m_cmbTimeLimit.AddString(GetResString(nullptr, id));
  m_cmbTimeLimit.SetCurSel(kValidityForever);
  ShowValidityMinutes(this, kValidityForever);
}

BOOL CGfZyzsDlg::LookupSecurity(const char* code, unsigned char* answer5) {
  if (!answer5) return FALSE;
  host::StockLookupInfo info{};
  const BOOL found = dialogs::LookupStock(m_helpers, code, &info);
  std::memcpy(answer5, &info, sizeof info);
  return found;
}

ClientInfo* CGfZyzsDlg::SelectedAccount() {
  const int item = m_cmbAccount.GetCurSel();
  if (item < 0) return nullptr;
  const auto slot = static_cast<int>(m_cmbAccount.GetItemData(item));
  if (slot < 0 || slot >= m_nClientCount || slot >= kMaxAccounts) return nullptr;
  return m_apClient[slot];
}

ZyzsInfo* CGfZyzsDlg::IndexedRule(ClientInfo* account) NO_THREAD_SAFETY_ANALYSIS {
  // The index is keyed by the stored code, cut to the record's field; an
  // exact match only.
  const std::string code = m_strZqdm.substr(0, sizeof(ZyzsInfo::zqdm) - 1);
  auto it = account->ZyzsIndex.find(code);
  if (it == account->ZyzsIndex.end() || it->second == nullptr) return nullptr;
  return std::strcmp(it->second->zqdm, code.c_str()) == 0 ? it->second : nullptr;
}

void CGfZyzsDlg::OnSelchangeAccount() {
  UpdateData(TRUE);
  ClientInfo* account = SelectedAccount();
  if (!account) return;
  double cost = 0;
  // Another account's quantities never stay on screen: no holding shows
  // empty.
  m_strSellable.clear();
  m_strHeld.clear();
  {
    ScopedLock lock(*account->pGfLock);
    auto it = account->GfIndex.find(m_strZqdm);
    if (it != account->GfIndex.end() && it->second) {
      m_strSellable = Format("%I64d", it->second->kmsl);
      m_strHeld = Format("%I64d", it->second->gfsl);
      cost = it->second->cbj;
    }
  }
  // The list maintenance first: a rule whose three parts are off goes.
  ZyzsInfo* active[kTriggerBatch] = {};
  RemoveZyzsRecord(account, active);
  bool found = false;
  ZyzsInfo rule;
  {
    ScopedLock lock(*account->pZyzsLock);
    if (ZyzsInfo* stored = IndexedRule(account)) {
      found = true;
      rule = *stored;
    }
  }
  if (!found) {
    // The holding's cost in the stock's own decimals (three when unknown).
    // The rest is a new rule's: what the account shown before had set must
    // not be stored for this one.
    m_strCost = Format(m_nPriceDecimals == 2 ? "%.2f" : "%.3f", cost);
    m_bProfit = FALSE;
    m_bLoss = FALSE;
    m_bPullback = FALSE;
    m_strProfit.clear();
    m_strLoss.clear();
    m_strThreshold.clear();
    m_strPercent.clear();
    m_strMinutes.clear();
    m_bAutoOrder = TRUE;
    m_cmbTimeLimit.SetCurSel(kValidityForever);
    ShowValidityMinutes(this, kValidityForever);
    UpdateData(FALSE);
    for (CComboBox* box : {&m_cmbProfitUnit, &m_cmbLossUnit, &m_cmbThresholdUnit}) box->SetCurSel(0);
    EnableSwitchedItems();
    return;
  }
  // A unit outside the five keeps the format of the amount before it.
  const char* format = nullptr;
  auto shown = [&format](int unit, double value) {
    if (unit >= 0 && unit < static_cast<int>(std::size(kUnitFormats))) format = kUnitFormats[unit];
    return format ? Format(format, value) : std::string();
  };
  m_strCost = Format("%.3f", rule.cbj);
  m_bProfit = rule.bzy != 0 ? TRUE : FALSE;
  m_strProfit = shown(rule.zylx, rule.zybl);
  m_bLoss = rule.bzs != 0 ? TRUE : FALSE;
  m_strLoss = shown(rule.zslx, rule.zsbl);
  m_bPullback = rule.bhl != 0 ? TRUE : FALSE;
  m_strThreshold = shown(rule.hllx, rule.dhlbl);
  m_strPercent = Format("%.0f", rule.hlbl);
  m_bAutoOrder = rule.bcftip == 0 ? TRUE : FALSE;
  m_cmbTimeLimit.SetCurSel(rule.cycle_type);
  ShowValidityMinutes(this, rule.cycle_type);
  m_strMinutes = Format("%d", rule.cycle_nminute);
  UpdateData(FALSE);
  m_cmbProfitUnit.SetCurSel(rule.zylx);
  m_cmbLossUnit.SetCurSel(rule.zslx);
  m_cmbThresholdUnit.SetCurSel(rule.hllx);
  EnableSwitchedItems();
}

void CGfZyzsDlg::OnChangeCost() { FilterEditInput(this, &m_editCost, kInputDecimal, 3); }
void CGfZyzsDlg::OnChangePercent() { FilterEditInput(this, &m_editPercent, kInputDigits, -1); }
void CGfZyzsDlg::OnChangeThreshold() { FilterEditInput(this, &m_editThreshold, kInputDecimal, 3); }
void CGfZyzsDlg::OnChangeLoss() { FilterEditInput(this, &m_editLoss, kInputDecimal, 2); }
void CGfZyzsDlg::OnChangeProfit() { FilterEditInput(this, &m_editProfit, kInputDecimal, 2); }
void CGfZyzsDlg::OnChangeMinutes() { FilterEditInput(this, &m_editMinutes, kInputDigits, -1); }

namespace {

void EnableItems(CWnd* dialog, std::initializer_list<int> ids, BOOL on) {
  for (int id : ids) {
    if (CWnd* item = dialog->GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
  }
}

}  // namespace

void CGfZyzsDlg::OnProfitCheck() {
  UpdateData(TRUE);
  EnableItems(this, {IDC_ZYZS_PROFIT, IDC_ZYZS_PROFIT_UNIT}, m_bProfit);
}

void CGfZyzsDlg::OnLossCheck() {
  UpdateData(TRUE);
  EnableItems(this, {IDC_ZYZS_LOSS, IDC_ZYZS_LOSS_UNIT}, m_bLoss);
}

void CGfZyzsDlg::OnPullbackCheck() {
  UpdateData(TRUE);
  EnableItems(this, {IDC_ZYZS_PULLBACK, IDC_ZYZS_THRESHOLD, IDC_ZYZS_THRESHOLD_UNIT}, m_bPullback);
}

void CGfZyzsDlg::EnableSwitchedItems() {
  OnProfitCheck();
  OnLossCheck();
  OnPullbackCheck();
}

void CGfZyzsDlg::OnSelchangeTimeLimit() {
  UpdateData(TRUE);
  ShowValidityMinutes(this, m_cmbTimeLimit.GetCurSel());
}
