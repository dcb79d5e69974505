/*
 * Edits the position strategy of one security, either for all accounts or for a single one: none,
 * a price band with quantity limits, or a price band with market-value limits. Opening the dialog
 * asks the host for the security's decimals and unit, then fills the account list; choosing an
 * entry there loads its stored rule into the edits. OK checks the input, asks for confirmation,
 * updates or creates the record and saves the list. The all-accounts rules are guarded by
 * PositionStrategyLock, an account's own rules by its pCwclLock. The security and the accounts
 * must be set before the dialog runs, because its initialisation reads them.
 */
#include "dialogs/cwcl_dlg.h"

#include <cstring>

#include "dialogs/dialog_helpers.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "platform/ui/message_box.h"
#include "resources/cwcl_dialog.h"
#include "services/account_lists.h"
#include "services/edit_helpers.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrSheets = 10493;         // 张
constexpr UINT kStrShares = 10494;         // 股
constexpr UINT kStrCaption = 10959;        // %s %s 仓位策略
constexpr UINT kStrNoLower = 10962;        // 请输入价格下限!
constexpr UINT kStrNoUpper = 10963;        // 请输入价格上限!
constexpr UINT kStrLowerAbove = 10964;     // 价格下限超过价格上限，请重新输入!
constexpr UINT kStrVolLowerAbove = 10965;  // 仓位下限超过仓位上限，请重新输入!
constexpr UINT kStrSzLowerAbove = 10984;   // 市值下限超过市值上限，请重新输入!
constexpr UINT kStrNone = 10999;           // 仓位策略: 不启用\r\n
// OnOK adds 1 to this id, and to kStrValue2, when prices do not have two decimals, so each pair of
// texts must keep adjacent ids.
constexpr UINT kStrPosition2 = 11000;      // 等仓位比例 (%.2f); 11001 with %.3f
constexpr UINT kStrValue2 = 11002;         // 等市值比例 (%.2f); 11003 with %.3f
constexpr UINT kStrConfirm = 11004;
constexpr UINT kStrAllAccounts = 11005;    // 所有帐户
constexpr UINT kStrSaved = 11006;          // 仓位策略设置成功!
constexpr UINT kStrSaveFailed = 11251;     // 仓位策略保存失败!

constexpr int kInputDecimal = 4;
constexpr int kInputWhole = 10;
// Nine characters keep a typed whole number at or below 999999999, which fits the int fields OnOK
// casts to.
constexpr int kTextChars = 9;
constexpr int kItemHeight = 16;

// The controls used only by strategy 1; EnableStrategyGroups switches them together. A control
// added to the band belongs here too, or it stays enabled under the other strategies.
constexpr int kGroup1[] = {IDC_CWCL_GROUP1,  IDC_CWCL_PRICE_LABEL1, IDC_CWCL_MINJG,   IDC_CWCL_PRICE_DASH1,
                           IDC_CWCL_MAXJG,   IDC_CWCL_PRICE_UNIT1,  IDC_CWCL_VOL_LABEL, IDC_CWCL_MAXVOL,
                           IDC_CWCL_VOL_DASH, IDC_CWCL_MINVOL,      IDC_CWCL_VOL_UNIT};
constexpr int kGroup2[] = {IDC_CWCL_GROUP2,    IDC_CWCL_PRICE_LABEL2, IDC_CWCL_SZ_MINJG, IDC_CWCL_PRICE_DASH2,
                           IDC_CWCL_SZ_MAXJG,  IDC_CWCL_PRICE_UNIT2,  IDC_CWCL_SZ_LABEL, IDC_CWCL_MAXSZ,
                           IDC_CWCL_SZ_DASH,   IDC_CWCL_MINSZ,        IDC_CWCL_SZ_UNIT};

// Two overloads, because the all-accounts index and the accounts' indexes are different map types.
// Both use find, so a miss adds no empty entry. The caller holds the lock of the index for as long
// as it uses the returned pointer.
CwclInfo* Lookup(std::map<std::string, CwclInfo*>& index, const std::string& key) {
  auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}
CwclInfo* Lookup(std::unordered_map<std::string, CwclInfo*>& index, const std::string& key) {
  auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace

// The comma expression registers the dialog template before the base class receives its id.
CCwclDlg::CCwclDlg(const HostHelpers& creator, CWnd* parent)
    : CSkinDialog((RegisterCwclDialog(), IDD_CWCL), parent), m_pParent(parent) {
  m_helpers.CopyFrom(creator);
}

// The host-control wrappers hand their controls back before the window goes.
CCwclDlg::~CCwclDlg() = default;

BEGIN_MESSAGE_MAP(CCwclDlg, CDialog)
  ON_EN_CHANGE(IDC_CWCL_MINJG, OnChangeMinjg)
  ON_EN_CHANGE(IDC_CWCL_MAXJG, OnChangeMaxjg)
  ON_EN_CHANGE(IDC_CWCL_SZ_MINJG, OnChangeSzMinjg)
  ON_EN_CHANGE(IDC_CWCL_SZ_MAXJG, OnChangeSzMaxjg)
  ON_EN_CHANGE(IDC_CWCL_MAXVOL, OnChangeMaxvol)
  ON_EN_CHANGE(IDC_CWCL_MINVOL, OnChangeMinvol)
  ON_EN_CHANGE(IDC_CWCL_MAXSZ, OnChangeMaxsz)
  ON_EN_CHANGE(IDC_CWCL_MINSZ, OnChangeMinsz)
  ON_EN_SETFOCUS(IDC_CWCL_MINJG, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_CWCL_MAXJG, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_CWCL_MAXVOL, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_CWCL_MINVOL, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_CWCL_SZ_MINJG, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_CWCL_SZ_MAXJG, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_CWCL_MAXSZ, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_CWCL_MINSZ, OnEditSetFocus)
  ON_BN_CLICKED(IDC_CWCL_NONE, OnStrategyClicked)
  ON_BN_CLICKED(IDC_CWCL_POSITION, OnStrategyClicked)
  ON_BN_CLICKED(IDC_CWCL_VALUE, OnStrategyClicked)
  ON_CBN_SELCHANGE(IDC_CWCL_ACCOUNT, OnSelchangeAccount)
END_MESSAGE_MAP()

void CCwclDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_CWCL_ACCOUNT, m_cmbAccount);
  const struct {
    int id;
    CEdit* edit;
    std::string* text;
  } edits[] = {{IDC_CWCL_MINJG, &m_editMinjg, &m_strMinjg},       {IDC_CWCL_MAXJG, &m_editMaxjg, &m_strMaxjg},
               {IDC_CWCL_MAXVOL, &m_editMaxvol, &m_strMaxvol},    {IDC_CWCL_MINVOL, &m_editMinvol, &m_strMinvol},
               {IDC_CWCL_SZ_MINJG, &m_editSzMinjg, &m_strSzMinjg}, {IDC_CWCL_SZ_MAXJG, &m_editSzMaxjg, &m_strSzMaxjg},
               {IDC_CWCL_MAXSZ, &m_editMaxsz, &m_strMaxsz},       {IDC_CWCL_MINSZ, &m_editMinsz, &m_strMinsz}};
  // DDV_MaxChars applies to the control exchanged just before it, so it has to follow its own
  // DDX_Text.
  for (const auto& e : edits) {
    DDX_Control(dx, e.id, *e.edit);
    DDX_Text(dx, e.id, *e.text);
    DDV_MaxChars(dx, *e.text, kTextChars);
  }
  // The value is the button's place in the group that starts at IDC_CWCL_NONE: 0 none, 1 position,
  // 2 value. The same numbers are stored as cwtype, so reordering the buttons would change the
  // meaning of saved rules.
  DDX_Radio(dx, IDC_CWCL_NONE, m_nStrategy);
  // This function runs on every UpdateData, hence the once-only form of the replacement.
  ReplaceDlgItemOnce(m_btnCancel, m_helpers.pPort, m_hWnd, IDCANCEL);
  ReplaceDlgItemOnce(m_btnOK, m_helpers.pPort, m_hWnd, IDOK);
  ReplaceDlgItemOnce(m_radioPosition, m_helpers.pPort, m_hWnd, IDC_CWCL_POSITION);
  ReplaceDlgItemOnce(m_radioValue, m_helpers.pPort, m_hWnd, IDC_CWCL_VALUE);
  ReplaceDlgItemOnce(m_radioNone, m_helpers.pPort, m_hWnd, IDC_CWCL_NONE);
}

// Copies the host's answer out even when the code was not found. Without a port or a buffer it
// returns FALSE and leaves answer5 as it was; otherwise answer5 must have room for a whole
// StockLookupInfo.
BOOL CCwclDlg::LookupStockInfo(const char* code, unsigned char* answer5) {
  if (!answer5 || !m_helpers.pPort) return FALSE;
  host::StockLookupInfo info{};
  const BOOL found = dialogs::LookupStock(m_helpers, code, &info);
  std::memcpy(answer5, &info, sizeof info);
  return found;
}

BOOL CCwclDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  // Zeroed because the lookup may write nothing. Decimals and unit flag are then both 0, which
  // shows prices with three decimals and the unit as kStrSheets.
  unsigned char answer[5] = {};
  LookupStockInfo(m_strZqdm.c_str(), answer);
  // Taken whether or not the host knew the code.
  SHORT decimals = 0;
  // The two-byte count starts at an odd offset, so it is copied rather than read through a SHORT
  // pointer.
  std::memcpy(&decimals, answer + 1, sizeof decimals);
  m_nPriceDecimals = decimals;
  // The sign decides the unit: a byte of 0xFF becomes -1 and selects kStrShares, while 0 and above
  // select kStrSheets.
  m_nUnitFlag = static_cast<signed char>(answer[4]);
  if (m_nUnitFlag >= 0) SetDlgItemText(IDC_CWCL_VOL_UNIT, Res(kStrSheets));
  SetWindowText(Format(Res(kStrCaption), m_strZqdm, m_strZqmc).c_str());
  dialogs::CentreDialog(m_helpers, this, m_pParent);
  // Must come after the decimals are known, since it also loads the first entry's rule and formats
  // its prices.
  FillAccountCombo();
  UpdateData(TRUE);
  return TRUE;
}

void CCwclDlg::FillAccountCombo() {
  m_cmbAccount.SetItemHeight(-1, kItemHeight);
  m_cmbAccount.SetItemHeight(0, kItemHeight);
  // The item data, not the item's position, identifies the entry: 0 stands for all accounts, and 1
  // upwards is the index into m_apClient, whose element 0 is not used here.
  m_cmbAccount.SetItemData(m_cmbAccount.AddString(Res(kStrAllAccounts)), 0);
  for (int i = 1; i <= m_nClientCount && i <= kMaxAccounts; ++i) {
    const int item = m_cmbAccount.AddString(dialogs::AccountLabel(m_helpers, m_apClient[i]).c_str());
    m_cmbAccount.SetItemData(item, static_cast<DWORD_PTR>(i));
  }
  // SetCurSel sends no selection-change message, so the handler is called by hand to load the
  // first rule.
  m_cmbAccount.SetCurSel(0);
  OnSelchangeAccount();
}

// Returns -1 when nothing usable is selected, and 0 with a null account for all accounts. A
// positive slot can still come with a null account if the array holds one, so callers test both.
int CCwclDlg::SelectedEntry(ClientInfo** account) {
  *account = nullptr;
  const int item = m_cmbAccount.GetCurSel();
  if (item < 0) return -1;
  const auto slot = static_cast<int>(m_cmbAccount.GetItemData(item));
  if (slot < 0 || slot > m_nClientCount || slot > kMaxAccounts) return -1;
  if (slot > 0) *account = m_apClient[slot];
  return slot;
}

// A rule is stored under its code cut to the record's field.
std::string CCwclDlg::Key() const {
  // Market number followed by code: 1 and "600000" give "1600000". OnOK indexes new records by the
  // same format built from the record's own fields, so the two must stay in step or a saved rule
  // would not be found again.
  return Format("%d%s", m_nSetcode, m_strZqdm.substr(0, sizeof(CwclInfo::zqdm) - 1));
}

std::string CCwclDlg::PriceText(double value) const {
  // Any count other than 2 means three decimals: 12.5 becomes "12.50" with 2 and "12.500" with 3
  // or 0.
  return Format(m_nPriceDecimals == 2 ? "%.2f" : "%.3f", value);
}

std::string CCwclDlg::UnitText() const { return Res(m_nUnitFlag >= 0 ? kStrSheets : kStrShares); }

void CCwclDlg::OnSelchangeAccount() {
  UpdateData(TRUE);
  ClientInfo* account = nullptr;
  const int slot = SelectedEntry(&account);
  if (slot < 0) return;
  if (slot > 0 && account == nullptr) return;
  // Cleared first, so that an entry without a stored rule shows strategy 0 and empty edits instead
  // of the previous entry's numbers.
  m_nStrategy = 0;
  for (std::string* t : {&m_strMinjg, &m_strMaxjg, &m_strMaxvol, &m_strMinvol, &m_strSzMinjg, &m_strSzMaxjg,
                         &m_strMaxsz, &m_strMinsz})
    t->clear();
  bool found = false;
  CwclInfo r;
  // The record is copied under the lock and formatted after its release, so no window call runs
  // while the lock is held.
  if (slot == 0) {
    ScopedLock lock(PositionStrategyLock);
    if (CwclInfo* stored = Lookup(PositionStrategyMap, Key())) {
      r = *stored;
      found = true;
    }
  } else {
    ScopedLock lock(*account->pCwclLock);
    if (CwclInfo* stored = Lookup(account->CwclIndex, Key())) {
      r = *stored;
      found = true;
    }
  }
  if (found) {
    m_nStrategy = r.cwtype;
    // The all-accounts entry shows both bands; an account only its own.
    if (slot == 0 || r.cwtype == 1) {
      m_strMinjg = PriceText(r.minjg);
      m_strMaxjg = PriceText(r.maxjg);
      m_strMaxvol = Format("%ld", static_cast<long>(r.maxvol));
      m_strMinvol = Format("%ld", static_cast<long>(r.minvol));
    }
    if (slot == 0 || r.cwtype == 2) {
      m_strSzMinjg = PriceText(r.sz_minjg);
      m_strSzMaxjg = PriceText(r.sz_maxjg);
      m_strMaxsz = Format("%ld", static_cast<long>(r.maxsz));
      m_strMinsz = Format("%ld", static_cast<long>(r.minsz));
    }
  }
  // The radio buttons must be set before EnableStrategyGroups, which reads the strategy back from
  // them.
  UpdateData(FALSE);
  EnableStrategyGroups();
}

// Enables the group of the chosen strategy and disables the other; strategy 0 disables both. The
// frames are then invalidated so that they are repainted.
void CCwclDlg::EnableStrategyGroups() {
  UpdateData(TRUE);
  for (int id : kGroup1)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(m_nStrategy == 1 ? TRUE : FALSE);
  for (int id : kGroup2)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(m_nStrategy == 2 ? TRUE : FALSE);
  InvalidateDlgItem(this, IDC_CWCL_GROUP1);
  InvalidateDlgItem(this, IDC_CWCL_GROUP2);
}

void CCwclDlg::OnStrategyClicked() { EnableStrategyGroups(); }

// The price edits pass the security's decimal count to the filter; the quantity and value edits
// below use the whole-number mode with -1 in its place.
void CCwclDlg::OnChangeMinjg() { FilterEditInput(this, &m_editMinjg, kInputDecimal, m_nPriceDecimals); }
void CCwclDlg::OnChangeMaxjg() { FilterEditInput(this, &m_editMaxjg, kInputDecimal, m_nPriceDecimals); }
void CCwclDlg::OnChangeSzMinjg() { FilterEditInput(this, &m_editSzMinjg, kInputDecimal, m_nPriceDecimals); }
void CCwclDlg::OnChangeSzMaxjg() { FilterEditInput(this, &m_editSzMaxjg, kInputDecimal, m_nPriceDecimals); }
void CCwclDlg::OnChangeMaxvol() { FilterEditInput(this, &m_editMaxvol, kInputWhole, -1); }
void CCwclDlg::OnChangeMinvol() { FilterEditInput(this, &m_editMinvol, kInputWhole, -1); }
void CCwclDlg::OnChangeMaxsz() { FilterEditInput(this, &m_editMaxsz, kInputWhole, -1); }
void CCwclDlg::OnChangeMinsz() { FilterEditInput(this, &m_editMinsz, kInputWhole, -1); }

// Does not call the base class, so the dialog stays open after a save and the trader can go on
// with another account.
void CCwclDlg::OnOK() {
  UpdateData(TRUE);
  ClientInfo* account = nullptr;
  const int slot = SelectedEntry(&account);
  if (slot < 0) return;
  const bool three = m_nPriceDecimals != 2;
  std::string description;
  double lower = 0, upper = 0;
  long larger = 0, smaller = 0;
  if (m_nStrategy == 0) {
    description = Res(kStrNone);
  } else if (m_nStrategy == 1 || m_nStrategy == 2) {
    // Both strategies go through the same checks; this flag picks the edits, texts and focus
    // targets.
    const bool position = m_nStrategy == 1;
    std::string lowText = position ? m_strMinjg : m_strSzMinjg;
    std::string highText = position ? m_strMaxjg : m_strSzMaxjg;
    TrimString(lowText);
    TrimString(highText);
    lower = dialogs::TextNumber(lowText);
    upper = dialogs::TextNumber(highText);
    larger = dialogs::TextInteger(position ? m_strMaxvol : m_strMaxsz);
    smaller = dialogs::TextInteger(position ? m_strMinvol : m_strMinsz);
    const int lowId = position ? IDC_CWCL_MINJG : IDC_CWCL_SZ_MINJG;
    const int highId = position ? IDC_CWCL_MAXJG : IDC_CWCL_SZ_MAXJG;
    // Written as a negated comparison so that a NaN is refused as well as zero and negative
    // prices.
    if (!(lower > 0)) return dialogs::Refuse(m_helpers, this, Res(kStrNoLower), lowId);
    if (!(upper > 0)) return dialogs::Refuse(m_helpers, this, Res(kStrNoUpper), highId);
    // Equal bounds pass: 10.00 to 10.00 is accepted, 10.01 to 10.00 is not.
    if (lower > upper) return dialogs::Refuse(m_helpers, this, Res(kStrLowerAbove), lowId);
    // A smaller limit of 500 against a larger one of 300 is refused. Equal limits pass, including
    // both 0, as only the prices have to be positive.
    if (smaller > larger)
      return dialogs::Refuse(m_helpers, this, Res(position ? kStrVolLowerAbove : kStrSzLowerAbove),
                             position ? IDC_CWCL_MINVOL : IDC_CWCL_MINSZ);
    if (position) {
      if (m_nUnitFlag >= 0) SetDlgItemText(IDC_CWCL_VOL_UNIT, Res(kStrSheets));
      // The arguments follow the order of the edits on screen: low price, high price, larger
      // limit, smaller limit. Three-decimal prices take text 11001.
      description = Format(Res(kStrPosition2 + (three ? 1 : 0)), lower, upper, larger, smaller, UnitText());
    } else {
      description = Format(Res(kStrValue2 + (three ? 1 : 0)), lower, upper, larger, smaller);
    }
  }
  if (slot > 0 && account == nullptr) return;
  const std::string who = slot == 0 ? Res(kStrAllAccounts) : account->szDisplayName;
  const std::string question = Format(Res(kStrConfirm), who, m_strZqdm, m_strZqmc, description);
  // Nothing has been changed up to here, so cancelling leaves the record as it was. The question
  // is asked before any lock is taken, since the box waits for the trader.
  if (dialogs::Box(m_helpers, this, question, MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL) return;
  m_bSaved = 1;

  // The record is found again by its key under the entry's lock: updated in
  // place, or made once and indexed, so that a second save updates it.
  auto update = [&](CwclInfo& r) {
    // Only the chosen strategy's band is written. Changing a rule from 1 to 2, or to 0, keeps the
    // old quantity band in the record, and the all-accounts entry shows it again.
    r.cwtype = m_nStrategy;
    if (m_nStrategy == 1) {
      r.minjg = lower;
      r.maxjg = upper;
      r.minvol = static_cast<int>(smaller);
      r.maxvol = static_cast<int>(larger);
    } else if (m_nStrategy == 2) {
      r.sz_minjg = lower;
      r.sz_maxjg = upper;
      r.minsz = static_cast<int>(smaller);
      r.maxsz = static_cast<int>(larger);
    }
  };
  // Builds a new record through the same update step, so new and existing rules get their numbers
  // alike. snprintf cuts the code to the field and terminates it, which matches the cut in Key.
  auto fresh = [&] {
    CwclInfo r;
    std::snprintf(r.zqdm, sizeof r.zqdm, "%s", m_strZqdm.c_str());
    r.setcode = static_cast<SHORT>(m_nSetcode);
    r.ngzbs = m_nUnitFlag;
    update(r);
    return r;
  };
  bool saved = false;
  if (slot == 0) {
    ScopedLock lock(PositionStrategyLock);
    if (CwclInfo* stored = Lookup(PositionStrategyMap, Key())) {
      update(*stored);
    } else {
      // The map keeps the address of the list's own element, so the list's container must not move
      // its elements as it grows.
      CwclInfo& r = PositionStrategyList.emplace_back(fresh());
      r.position = PositionStrategyCount++;
      PositionStrategyMap[Format("%d%s", r.setcode, r.zqdm)] = &r;
    }
    // Saved while the lock is still held, so the list cannot change between the update and the
    // save.
    saved = ExchangeVipgfcwclList(m_helpers.pPort, g_szListUser, FALSE);
  } else {
    ScopedLock lock(*account->pCwclLock);
    if (CwclInfo* stored = Lookup(account->CwclIndex, Key())) {
      update(*stored);
    } else {
      // One heap record is shared by the account's list and its index, so removing a rule means
      // taking it out of both and deleting it once.
      auto* r = new CwclInfo(fresh());
      account->CwclList.push_back(r);
      account->CwclIndex[Format("%d%s", r->setcode, r->zqdm)] = r;
    }
    saved = ExchangeGfcwclList(account, FALSE);
  }
  // Shown after the lock's scope has ended, so other users of the rules do not wait for the box to
  // be closed.
  dialogs::Box(m_helpers, this, Res(saved ? kStrSaved : kStrSaveFailed), MB_ICONINFORMATION);
}

void CCwclDlg::OnCancel() { CDialog::OnCancel(); }
