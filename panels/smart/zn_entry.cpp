// The two entry sides: code, price and quantity edits, spins, the link of
// the two codes, the sizing radios, and the spreading of a typed quantity
// over the group's accounts (zn_allocation.h), kept per account in m_work.
//
// User-interface thread only.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/gui_utility.h"
#include "module/client_info.h"
#include "panels/smart/zn_allocation.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/controls/commctrl.h"
#include "platform/text/format.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"

namespace {

// Does nothing when the dialog has no control with this id. The scroll after the selection brings
// the caret into view.
void SelectAll(CWnd* dlg, UINT id) {
  if (HWND e = ::GetDlgItem(dlg->m_hWnd, static_cast<int>(id))) {
    ::SendMessage(e, EM_SETSEL, 0, -1);
    ::SendMessage(e, EM_SCROLLCARET, 0, 0);
  }
}

}  // namespace

// Rounds towards zero to the trading unit: 10 when m_nUnitKind is zero or more, otherwise 100. So
// 1234 becomes 1230 or 1200, and a quantity below one unit becomes 0, which callers must allow
// for.
long long CZnjyHQksDlg::UnitRounded(long long q) const {
  const long long unit = m_nUnitKind >= 0 ? 10 : 100;
  return q / unit * unit;
}

// Searches the used part of the table for the pair of code and shareholder code. A result of -1
// means the pair has no part count of its own, and OnChangeSellQty then falls back on the QZQCNUM
// setting.
int CZnjyHQksDlg::FindSplitEntry(const std::string& code, const std::string& gddm) const {
  for (int i = 0; i < m_nSplitAccounts; ++i)
    if (code == zn::FieldText(m_szSplitKey1[i], sizeof m_szSplitKey1[i]) &&
        gddm == zn::FieldText(m_szSplitKey2[i], sizeof m_szSplitKey2[i]))
      return i;
  return -1;
}

// The table holds 100 pairs; a pair that finds it full is sold as though it
// had an entry of its own that starts at QZQCNUM parts (nothing is written
// past the end).
int CZnjyHQksDlg::AddSplitEntry(const std::string& code, const std::string& gddm) {
  if (m_nSplitAccounts >= kSplitSlots) return -1;
  const int i = m_nSplitAccounts++;
  // The keys are cut to 9 and 19 characters before they are stored, and FindSplitEntry compares
  // against these stored texts.
  std::snprintf(m_szSplitKey1[i], sizeof m_szSplitKey1[i], "%s", code.substr(0, 9).c_str());
  std::snprintf(m_szSplitKey2[i], sizeof m_szSplitKey2[i], "%s", gddm.substr(0, 19).c_str());
  ScopedLock lock(SysSettingsLock);
  m_nSplitCount[i] = SysSettings.QZQCNUM;
  return i;
}

// Shows what is left before the total, so total 3 with left 2 reads "2/3".
void CZnjyHQksDlg::ShowSellProgress(int total, int left) {
  m_strSplitProgress = Format("%d/%d", left, total);
  UpdateData(FALSE);
  InvalidateDlgItem(this, zn::kSellProgress);
}

// ---- codes ----

void CZnjyHQksDlg::OnChangeBuyCode() {
  // A nonzero m_nWriteDepth makes the change handlers return at once, so text written under that
  // counter is not taken for typing.
  if (m_nWriteDepth) return;
  FilterEditInput(this, &m_editBuyCode, 1, -1);
  UpdateData(TRUE);
  // With linked codes the sell side follows. Its price and quantity belonged to the former code,
  // so they are emptied with the change.
  if (m_bLinkCode) {
    m_strSellCode = m_strBuyCode;
    m_strSellPrice.clear();
    m_strSellQty.clear();
    UpdateData(FALSE);
  }
  // The setting is copied out so that the lock is no longer held while SetupBuyCode runs.
  int confirm = 0;
  {
    ScopedLock lock(SysSettingsLock);
    confirm = SysSettings.GPAUTOCONFIRM;
  }
  // Setup starts by itself when the code has exactly six characters; a shorter one is taken as
  // still being typed.
  if (confirm && m_strBuyCode.size() == 6) {
    SetupBuyCode();
    SetTimer(zn::TIMER_FOCUS_BUY, 100, nullptr);
  }
}

void CZnjyHQksDlg::OnChangeSellCode() {
  if (m_nWriteDepth) return;
  FilterEditInput(this, &m_editSellCode, 1, -1);
  UpdateData(TRUE);
  if (m_bLinkCode) {
    m_strBuyCode = m_strSellCode;
    m_strBuyPrice.clear();
    m_strBuyQty.clear();
    UpdateData(FALSE);
  }
  int confirm = 0;
  {
    ScopedLock lock(SysSettingsLock);
    confirm = SysSettings.GPAUTOCONFIRM;
  }
  if (confirm && m_strSellCode.size() == 6) {
    // A typed code is no longer the holding picked by double-click in OnDblclkGfList. The picked
    // shareholder code, funds account and seat are dropped before SetupSellCode runs, so they
    // cannot carry over to another security.
    m_bSellPicked = 0;
    m_strPickedGddm.clear();
    m_strPickedZjzh.clear();
    m_strPickedXwdm.clear();
    SetupSellCode();
    SetTimer(zn::TIMER_FOCUS_SELL, 100, nullptr);
  }
}

void CZnjyHQksDlg::OnSetfocusBuyCode() {
  OnEditSetFocus();
  // The active side decides which code OnCopyData accepts quotes for: 1 selects the sell code, any
  // other value the buy code.
  m_nActiveSide = 0;
  UpdateData(TRUE);
  TrimString(m_strBuyCode);
  if (!m_strBuyCode.empty()) SelectAll(this, zn::kBuyCode);
}

void CZnjyHQksDlg::OnSetfocusSellCode() {
  OnEditSetFocus();
  m_nActiveSide = 1;
  UpdateData(TRUE);
  TrimString(m_strSellCode);
  if (!m_strSellCode.empty()) SelectAll(this, zn::kSellCode);
}

// ---- prices ----

void CZnjyHQksDlg::OnChangeBuyPrice() {
  if (!m_nWriteDepth) FilterEditInput(this, &m_editBuyPrice, 4, 3);
}

void CZnjyHQksDlg::OnChangeSellPrice() {
  if (!m_nWriteDepth) FilterEditInput(this, &m_editSellPrice, 4, 3);
}


void CZnjyHQksDlg::OnSetfocusBuyPrice() {
  OnEditSetFocus();
  m_nActiveSide = 0;
  UpdateData(TRUE);
  TrimString(m_strBuyPrice);
  zn::SelectPriceTail(this, zn::kBuyPrice, m_strBuyPrice);
}

void CZnjyHQksDlg::OnSetfocusSellPrice() {
  OnEditSetFocus();
  m_nActiveSide = 1;
  UpdateData(TRUE);
  TrimString(m_strSellPrice);
  zn::SelectPriceTail(this, zn::kSellPrice, m_strSellPrice);
}

void CZnjyHQksDlg::OnKillfocusBuyPrice() {
  UpdateData(TRUE);
  // An empty or non-numeric text converts to 0 and so also asks for a new quote. The request is
  // posted, not sent, so it is handled after this focus change has finished.
  if (std::atof(m_strBuyPrice.c_str()) <= 0.0) PostMessage(zn::WM_QUOTE_REQUERY, 0, 0);
}

void CZnjyHQksDlg::OnKillfocusSellPrice() {
  UpdateData(TRUE);
  if (std::atof(m_strSellPrice.c_str()) <= 0.0) PostMessage(zn::WM_QUOTE_REQUERY, 0, 0);
}

// ---- quantities: the spread over the group ----

// The buy sizing of one account at price: its cap by the buy mode, at most
// its maximum buyable quantity; 0 without a positive price in the modes that
// need one, and for a mode the panel does not know.
long long CZnjyHQksDlg::BuyCapFor(ClientInfo* rec, double price) {
  // The four settings are copied under one lock, so the sizing below works on values of the same
  // moment.
  ULONG fixVol = 0;
  double fixMoney = 0, assetRatio = 0, fundsRatio = 0;
  {
    ScopedLock lock(SysSettingsLock);
    fixVol = SysSettings.FIXBUYVOL;
    fixMoney = SysSettings.FIXBUYMONEY;
    assetRatio = SysSettings.BUYZZCCWBL;
    fundsRatio = SysSettings.BUYKYZJCWBL;
  }
  const long long m = WorkOf(rec).maxBuy;
  // Without a funds lock both balances stay 0, and the two ratio modes then yield a cap of 0.
  double total0 = 0, avail = 0;
  if (rec->pFundsLock1 != nullptr) {
    ScopedLock lock(*rec->pFundsLock1);
    total0 = rec->Zj1.total[m_nCurrency];
    avail = rec->Zj1.available[m_nCurrency];
  }
  // Modes 0 and 1 size by quantity alone, so they are answered before the price check and work
  // with an empty price box.
  if (m_nBuyMode == 0) return m;
  if (m_nBuyMode == 1) return std::min<long long>(fixVol, m);
  if (price <= 0) return 0;
  double amount = 0;
  switch (m_nBuyMode) {
    case 2: amount = fixMoney; break;
    case 3: amount = assetRatio * total0; break;
    case 4: amount = fundsRatio * avail; break;
    default: return 0;
  }
  // Rounding down keeps the cost within the amount: 50000 at 12.34 gives 4051, then 4000 with a
  // unit of 100. The account's maximum may lower that further, and the outer max turns a negative
  // result into 0.
  return std::max(std::min(UnitRounded(static_cast<long long>(amount / price)), m), 0LL);
}

// An account without a shareholder code of the code's market can take no
// order of it, so the spread gives it no share.
bool CZnjyHQksDlg::CanTake(ClientInfo* rec, const std::string& code) {
  // A code still being typed is not held against the account; the template lookup is made from six
  // characters on.
  if (code.size() < 6) return true;
  SHORT chosen = 0;
  // The lookup reports its choice through chosen, where a negative value means that no shareholder
  // code fits.
  TemplateFor(rec, code, &chosen);
  return chosen >= 0;
}

void CZnjyHQksDlg::OnChangeBuyQty() {
  if (m_nWriteDepth) return;
  FilterEditInput(this, &m_editBuyQty, 10, -1);
  const long long total = std::atoll(m_strBuyQty.c_str());
  const std::vector<ClientInfo*> accounts = GroupClients();
  if (accounts.empty()) return;
  const double price = std::atof(m_strBuyPrice.c_str());
  std::vector<long long> caps;
  for (ClientInfo* rec : accounts) {
    if (g_bExit) return;
    AccountWork& w = WorkOf(rec);
    // The cap is worked out afresh on each change, since it depends on the price and on the buy
    // mode. An account that cannot take the code stays in the list with cap 0, so that caps and
    // accounts keep the same indexes.
    w.buyCap = static_cast<std::uint32_t>(CanTake(rec, m_strBuyCode) ? BuyCapFor(rec, price) : 0);
    caps.push_back(w.buyCap);
  }
  const std::vector<long long> shares = zn_alloc::SpreadBuy(caps, total, m_nUnitKind >= 0 ? 10 : 100);
  // An empty spread leaves the allocations of the last successful one in place.
  if (shares.empty()) return;
  // Shares are matched to accounts by position, so nothing may reorder or filter accounts between
  // building the caps and this loop.
  for (size_t i = 0; i < accounts.size(); ++i) WorkOf(accounts[i]).buyAlloc = static_cast<std::uint32_t>(shares[i]);
}

void CZnjyHQksDlg::OnChangeSellQty() {
  if (m_nWriteDepth) return;
  FilterEditInput(this, &m_editSellQty, 10, -1);
  const long long total = std::atoll(m_strSellQty.c_str());
  const std::vector<ClientInfo*> accounts = GroupClients();
  if (accounts.empty()) return;
  ULONG fixVol = 0;
  double ratio = 0;
  // The settings are read once before the loop, so all accounts of the group are sized by the same
  // values.
  int parts = 3;
  {
    ScopedLock lock(SysSettingsLock);
    fixVol = SysSettings.FIXSELLVOL;
    ratio = SysSettings.sellkmlbl;
    parts = SysSettings.QZQCNUM;
  }
  std::vector<long long> caps;
  for (ClientInfo* rec : accounts) {
    if (g_bExit) return;
    AccountWork& w = WorkOf(rec);
    const GddmRow tpl = TemplateFor(rec, m_strSellCode);
    const long long q = w.sellable;
    long long cap = 0;
    switch (m_nSellMode) {
      case 0: cap = q; break;
      case 1: cap = std::min<long long>(fixVol, q); break;
      case 2: {
        // The part count is kept per code and shareholder code, so two accounts holding the same
        // security can be at different stages of selling in parts.
        const int e = FindSplitEntry(m_strSellCode, zn::FieldText(tpl.gddm, sizeof tpl.gddm));
        int n = e >= 0 ? m_nSplitCount[e] : parts;
        // A stored count of 0 means the parts are used up, so it is refilled from the setting and
        // a new round starts.
        if (n == 0 && e >= 0) n = m_nSplitCount[e] = parts;
        // The last part takes all that is left, including what rounding held back from earlier
        // parts.
        if (n <= 1) {
          cap = q;
        } else {
          // With 1000 sellable and 3 parts, 333 is rounded to 300 for a unit of 100. With 200
          // sellable, 66 rounds to 0, and the whole 200 is offered instead of nothing.
          cap = UnitRounded(q / n);
          if (cap == 0) cap = q;
        }
        break;
      }
      case 3: cap = static_cast<long long>(static_cast<double>(q) * ratio); break;
      default: cap = 0; break;
    }
    // Small caps are raised to 100, or to the whole sellable quantity if that is less: a ratio of
    // 0.1 on 500 gives 50 and becomes 100, while a holding of 60 is offered as 60.
    if (cap < 100) cap = std::min<long long>(q, 100);
    // This must follow the raise to 100, which would otherwise give a share back to an account
    // that cannot sell the code.
    if (!CanTake(rec, m_strSellCode)) cap = 0;
    w.sellCap = cap;
    caps.push_back(cap);
  }
  const std::vector<long long> shares = zn_alloc::SpreadSell(caps, total, m_nUnitKind >= 0 ? 10 : 100);
  if (shares.empty()) return;
  for (size_t i = 0; i < accounts.size(); ++i) WorkOf(accounts[i]).sellAlloc = static_cast<std::uint32_t>(shares[i]);
}

void CZnjyHQksDlg::OnSetfocusBuyQty() {
  OnEditSetFocus();
  m_nActiveSide = 0;
  UpdateData(TRUE);
  TrimString(m_strBuyQty);
  if (!m_strBuyQty.empty()) SelectAll(this, zn::kBuyQty);
  UpdateMaxBuyable();
}

void CZnjyHQksDlg::OnSetfocusSellQty() {
  OnEditSetFocus();
  m_nActiveSide = 1;
  UpdateData(TRUE);
  TrimString(m_strSellQty);
  if (!m_strSellQty.empty()) SelectAll(this, zn::kSellQty);
  QueryMaxSellable();
}

// ---- spins ----

void CZnjyHQksDlg::OnDeltaposBuyPrice(NMHDR* nm, LRESULT* result) {
  // The side is switched here as well as in the edit's focus handler, so the panel follows the
  // side whose spin is used.
  m_nActiveSide = 0;
  StepPriceEdit(&m_editBuyPrice, m_strPriceFormat, reinterpret_cast<NMUPDOWN*>(nm)->iDelta);
  FocusDlgItem(this, zn::kBuyPrice);
  *result = 0;
}

void CZnjyHQksDlg::OnDeltaposSellPrice(NMHDR* nm, LRESULT* result) {
  m_nActiveSide = 1;
  StepPriceEdit(&m_editSellPrice, m_strPriceFormat, reinterpret_cast<NMUPDOWN*>(nm)->iDelta);
  FocusDlgItem(this, zn::kSellPrice);
  *result = 0;
}

void CZnjyHQksDlg::OnDeltaposBuyQty(NMHDR* nm, LRESULT* result) {
  m_nActiveSide = 0;
  // The unit test is the one UnitRounded makes, so spin steps and rounding go by the same unit
  // kind.
  StepQuantityEdit(&m_editBuyQty, m_nUnitKind >= 0, 0, reinterpret_cast<NMUPDOWN*>(nm)->iDelta, TRUE);
  *result = 0;
}

// The sell spin steps by the buy side's step settings too.
void CZnjyHQksDlg::OnDeltaposSellQty(NMHDR* nm, LRESULT* result) {
  m_nActiveSide = 1;
  StepQuantityEdit(&m_editSellQty, m_nUnitKind >= 0, 0, reinterpret_cast<NMUPDOWN*>(nm)->iDelta, TRUE);
  *result = 0;
}

void CZnjyHQksDlg::OnLinkCheck() {
  // The flag is flipped in the member and then written to the check box. The codes are not aligned
  // at this point; linking takes effect with the next code change or holdings double-click.
  m_bLinkCode = m_bLinkCode ? FALSE : TRUE;
  UpdateData(FALSE);
}

// ---- sizing radios ----

namespace {

// Picks one of the plain buy sizings. Setting the VIPCWCL flag to -1 in the same locked step
// cancels a ratio sizing chosen earlier, so no reader sees both in force. The save comes after the
// lock is released.
void SetBuySizing(IAddinPort* port, signed char flag) {
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.BUYVOLFLAG = flag;
    SysSettings.VIPCWCL_BUYVOLFLAG = -1;
  }
  SaveSysSettings(port, SYSSET_BUYVOLFLAGS);
}

// A positive flag selects a plain sell sizing, turns selling in parts off and is saved. Flag 0
// turns selling in parts on through USERQZQC, keeps the former SELLVOLFLAG and saves nothing.
void SetSellSizing(IAddinPort* port, signed char flag) {
  {
    ScopedLock lock(SysSettingsLock);
    if (flag > 0) SysSettings.SELLVOLFLAG = flag;
    SysSettings.VIPCWCL_SELLVOLFLAG = -1;
    SysSettings.USERQZQC = flag > 0 ? 0 : 1;
  }
  if (flag > 0) SaveSysSettings(port, SYSSET_SELLVOLFLAGS);
}

}  // namespace

void CZnjyHQksDlg::OnBuyAllIn() {
  UpdateData(TRUE);
  SetBuySizing(m_helpers.pPort, 1);
}

void CZnjyHQksDlg::OnBuyFixedQty() {
  UpdateData(TRUE);
  SetBuySizing(m_helpers.pPort, 2);
}

void CZnjyHQksDlg::OnBuyFixedAmount() {
  UpdateData(TRUE);
  SetBuySizing(m_helpers.pPort, 3);
}

void CZnjyHQksDlg::OnSellAllOut() {
  UpdateData(TRUE);
  SetSellSizing(m_helpers.pPort, 1);
  ShowItem(zn::kSellProgress, FALSE);
}

void CZnjyHQksDlg::OnSellFixedQty() {
  UpdateData(TRUE);
  SetSellSizing(m_helpers.pPort, 2);
  ShowItem(zn::kSellProgress, FALSE);
}

void CZnjyHQksDlg::OnSellInParts() {
  UpdateData(TRUE);
  SetSellSizing(m_helpers.pPort, 0);
  // The progress text belongs to selling in parts alone, so this handler shows it and the other
  // sell sizings hide it.
  ShowItem(zn::kSellProgress, TRUE);
}

void CZnjyHQksDlg::OnBuyTotalAssetRatio() {
  UpdateData(TRUE);
  {
    ScopedLock lock(SysSettingsLock);
    // Value 0 sizes by total assets and 1, set in the next handler, by available funds. BUYVOLFLAG
    // is left as it was.
    SysSettings.VIPCWCL_BUYVOLFLAG = 0;
  }
  SaveSysSettings(m_helpers.pPort, SYSSET_VIPCWCL_BUYVOLFLAG);
}

void CZnjyHQksDlg::OnBuyAvailFundsRatio() {
  UpdateData(TRUE);
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.VIPCWCL_BUYVOLFLAG = 1;
  }
  SaveSysSettings(m_helpers.pPort, SYSSET_VIPCWCL_BUYVOLFLAG);
}

void CZnjyHQksDlg::OnSellSellableRatio() {
  UpdateData(TRUE);
  {
    ScopedLock lock(SysSettingsLock);
    // Selling in parts is switched off in the same locked step that selects the ratio, so the two
    // are not both in force.
    SysSettings.USERQZQC = 0;
    SysSettings.VIPCWCL_SELLVOLFLAG = 0;
  }
  ShowItem(zn::kSellProgress, FALSE);
  SaveSysSettings(m_helpers.pPort, SYSSET_VIPCWCL_SELLVOLFLAG);
}

// Copies the displayed maximum as text, so an empty maximum empties the quantity too. The text is
// selected so that typing replaces it.
void CZnjyHQksDlg::OnBuyAll() {
  m_strBuyQty = m_strMaxBuy;
  UpdateData(FALSE);
  FocusDlgItem(this, zn::kBuyQty);
  SelectAll(this, zn::kBuyQty);
}

void CZnjyHQksDlg::OnSellAll() {
  m_strSellQty = m_strMaxSell;
  UpdateData(FALSE);
  FocusDlgItem(this, zn::kSellQty);
  SelectAll(this, zn::kSellQty);
}

// Looks a holding up by shareholder code followed directly by security code, the key order of
// GfIndex. Both results are cleared first, so a missing account, lock or holding leaves them
// empty. The texts are copied out under the holdings lock, so the caller keeps no pointer into the
// cache.
void CZnjyHQksDlg::GetHoldingSeat(ClientInfo* account, const std::string& code, const std::string& gddm,
                                  std::string* seat, std::string* zjzh) {
  seat->clear();
  zjzh->clear();
  if (account == nullptr || account->pGfLock == nullptr) return;
  ScopedLock lock(*account->pGfLock);
  auto it = account->GfIndex.find(gddm + code);
  if (it == account->GfIndex.end() || it->second == nullptr) return;
  *seat = zn::FieldText(it->second->xwdm, sizeof it->second->xwdm);
  *zjzh = zn::FieldText(it->second->zjzh, sizeof it->second->zjzh);
}
