// The two order-entry columns: what each text change, focus gain, focus
// loss and spin click of the code, price and quantity edits does, and the
// allotment of a typed buy quantity to the accounts.
//
// The change handlers stand still while the panel writes its own data to
// the controls (ShowData): a data-exchange write is not the user typing.
// A direct text set (SetWindowText) runs them.
//
// User-interface thread only. The accounts' panel fields (nMaxBuyQty,
// nBuyCap, nAllocBuyQty) are written only by this panel on this thread.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/controls/commctrl.h"
#include "platform/text/parse.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"

namespace {

// Typing a code filters it, mirrors it to the other column and, once it is complete, looks the
// security up and starts a short timer. Focus gains share one selection routine, and the two
// quantity edits then go on to the maximum buyable or sellable quantity. A buy quantity ends in
// the allotment, which reads each account's nMaxBuyQty and leaves the result in nAllocBuyQty.
// Handlers that move the user to a side record it in m_nFocusEdit, 0 for buy and 1 for sell.
constexpr int kFilterDigits = 1, kFilterPrice = 4, kFilterQuantity = 10;
constexpr int kPriceDecimals = 3;
constexpr int kCodeLength = 6;

}  // namespace

void CVipHQksDlg::OnChangeBuyCode() {
  // ShowData() below also writes the sell code; without this test that write would run
  // OnChangeSellCode(), which clears the buy price and quantity.
  if (m_nDataWriteDepth) return;
  FilterEditInput(this, &m_editBuyCode, kFilterDigits, -1);
  // Read after the filter, so the members get the filtered text, and before ShowData(), which
  // would otherwise write old member values over what was typed.
  UpdateData(TRUE);
  // Both columns hold the same security. The other side's price and quantity belonged to the
  // previous code and are dropped; this side's stay as read.
  m_strSellCode = m_strBuyCode;
  m_strSellPrice.clear();
  m_strSellQty.clear();
  ShowData();
  int autoConfirm = 1;
  {
    ScopedLock lock(SysSettingsLock);
    autoConfirm = SysSettings.GPAUTOCONFIRM;
  }
  // A partial code is only mirrored. The setup runs at exactly six characters, and not at all
  // while the setting is off.
  if (autoConfirm && m_strBuyCode.size() == kCodeLength) {
    SetupBuyCode();
    SetTimer(vip::TIMER_FOCUS_BUY, 100, nullptr);
  }
}

// The mirror image of OnChangeBuyCode(): here the buy column follows and loses its price and
// quantity.
void CVipHQksDlg::OnChangeSellCode() {
  if (m_nDataWriteDepth) return;
  FilterEditInput(this, &m_editSellCode, kFilterDigits, -1);
  UpdateData(TRUE);
  m_strBuyCode = m_strSellCode;
  m_strBuyPrice.clear();
  m_strBuyQty.clear();
  ShowData();
  int autoConfirm = 1;
  {
    ScopedLock lock(SysSettingsLock);
    autoConfirm = SysSettings.GPAUTOCONFIRM;
  }
  if (autoConfirm && m_strSellCode.size() == kCodeLength) {
    SetupSellCode(FALSE);
    SetTimer(vip::TIMER_FOCUS_SELL, 100, nullptr);
  }
}

// text must be the member bound to the edit id: UpdateData() refreshes it through the reference,
// and the selection is measured on its trimmed length. An empty edit gets no selection.
void CVipHQksDlg::SelectOnFocus(int side, UINT id, std::string& text, bool price) {
  m_helpers.NoticeInputFocus();
  m_nFocusEdit = side;
  UpdateData(TRUE);
  TrimString(text);
  const int length = static_cast<int>(text.size());
  if (length == 0) return;
  CWnd* edit = GetDlgItem(static_cast<int>(id));
  if (edit == nullptr) return;
  int from = 0;
  if (price) {
    ScopedLock lock(SysSettingsLock);
    // With the setting on, only the last nwtjgws characters are selected, ready to be overtyped:
    // "12.345" with 2 gives from = 4 and selects "45". A count longer than the text is held at 0,
    // which selects everything. The lock ends with this block, before any message is sent.
    if (SysSettings.bwtjgws) from = std::max(length - SysSettings.nwtjgws, 0);
  }
  edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(from), price ? length : -1);
  edit->SendMessage(EM_SCROLLCARET, 0, 0);
}

void CVipHQksDlg::OnSetfocusBuyCode() { SelectOnFocus(0, vip::kBuyCode, m_strBuyCode, false); }
void CVipHQksDlg::OnSetfocusSellCode() { SelectOnFocus(1, vip::kSellCode, m_strSellCode, false); }
void CVipHQksDlg::OnSetfocusBuyPrice() { SelectOnFocus(0, vip::kBuyPrice, m_strBuyPrice, true); }
void CVipHQksDlg::OnSetfocusSellPrice() { SelectOnFocus(1, vip::kSellPrice, m_strSellPrice, true); }

void CVipHQksDlg::OnSetfocusBuyQty() {
  SelectOnFocus(0, vip::kBuyQty, m_strBuyQty, false);
  UpdateMaxBuyable();
}

void CVipHQksDlg::OnSetfocusSellQty() {
  SelectOnFocus(1, vip::kSellQty, m_strSellQty, false);
  QueryMaxSellable();
}

// Only filters; m_strBuyPrice catches up at the next UpdateData(TRUE), for instance when the edit
// loses focus.
void CVipHQksDlg::OnChangeBuyPrice() {
  if (m_nDataWriteDepth) return;
  FilterEditInput(this, &m_editBuyPrice, kFilterPrice, kPriceDecimals);
}

void CVipHQksDlg::OnChangeSellPrice() {
  if (m_nDataWriteDepth) return;
  FilterEditInput(this, &m_editSellPrice, kFilterPrice, kPriceDecimals);
}

void CVipHQksDlg::OnKillfocusBuyPrice() {
  UpdateData(TRUE);
  // Leaving the edit without a positive price asks for the quote again. The message is posted, so
  // it is handled after the focus change has finished.
  if (Atof(m_strBuyPrice) <= 0.0) PostMessage(vip::WM_QUOTE_REQUERY, 0, 0);
}

void CVipHQksDlg::OnKillfocusSellPrice() {
  UpdateData(TRUE);
  if (Atof(m_strSellPrice) <= 0.0) PostMessage(vip::WM_QUOTE_REQUERY, 0, 0);
}

void CVipHQksDlg::OnChangeSellQty() {
  if (m_nDataWriteDepth) return;
  FilterEditInput(this, &m_editSellQty, kFilterQuantity, -1);
}

void CVipHQksDlg::OnChangeBuyQty() {
  if (m_nDataWriteDepth) return;
  FilterEditInput(this, &m_editBuyQty, kFilterQuantity, -1);
  AllotBuyQuantity(Atoi(m_strBuyQty));
}

// Splits the quantity in proportion to the accounts' caps, in whole trading units, then hands the
// remainder out in list order. Caps 600 and 300, quantity 500, unit 100: the shares 333 and 166
// round down to 300 and 100, and the remaining 100 goes to the first account, giving 400 and 100.
void CVipHQksDlg::AllotBuyQuantity(long long quantity) {
  ClientInfo* accounts[500] = {};
  const int n = GetCurrentClient(accounts);
  if (n == 0) return;
  unsigned buyvol = 0;
  {
    ScopedLock lock(SysSettingsLock);
    // A negative setting becomes 0 here; cast directly it would turn into a huge cap.
    buyvol = static_cast<unsigned>(std::max(SysSettings.buyvol, 0));
  }
  unsigned long long total = 0;
  for (int i = 0; i < n && !g_bExit; ++i) {
    accounts[i]->nBuyCap = std::min(accounts[i]->nMaxBuyQty, buyvol);
    total += accounts[i]->nBuyCap;
  }
  // total is the divisor of the shares below.
  if (total == 0) return;
  // A zero or negative quantity runs through as 0 and so resets the allotments to 0.
  const unsigned long long q = quantity > 0 ? static_cast<unsigned long long>(quantity) : 0;
  // Used as a divisor below, so TradingUnit() must not return 0.
  const unsigned long long unit = static_cast<unsigned long long>(TradingUnit());
  unsigned long long given = 0;
  for (int i = 0; i < n && !g_bExit; ++i) {
    // The product in 128 bits: a cap and a nine-digit quantity never
    // overflow it.
    const unsigned __int128 product = static_cast<unsigned __int128>(accounts[i]->nBuyCap) * q;
    unsigned long long share = static_cast<unsigned long long>(product / total);
    share -= share % unit;
    accounts[i]->nAllocBuyQty = static_cast<std::uint32_t>(std::min<unsigned long long>(share, UINT32_MAX));
    given += accounts[i]->nAllocBuyQty;
  }
  unsigned long long rest = given < q ? q - given : 0;
  for (int i = 0; i < n && rest > 0 && !g_bExit; ++i) {
    ClientInfo* rec = accounts[i];
    // Tested before subtracting, because the fields are unsigned and a share above the cap would
    // wrap.
    const unsigned long long room = rec->nBuyCap > rec->nAllocBuyQty ? rec->nBuyCap - rec->nAllocBuyQty : 0;
    unsigned long long add = std::min(room, rest);
    // Less than one unit is never handed out: with quantity 550 in the example above, 50 stays
    // unallotted.
    add -= add % unit;
    rec->nAllocBuyQty += static_cast<std::uint32_t>(add);
    rest -= add;
  }
}

void CVipHQksDlg::OnDeltaposBuyPrice(NMHDR* nm, LRESULT* result) {
  m_nFocusEdit = 0;
  // A zero result lets the spin control carry out its own position change.
  if (result) *result = 0;
  const auto* ud = reinterpret_cast<const NMUPDOWN*>(nm);
  StepPriceEdit(&m_editBuyPrice, m_strPriceFmt, ud != nullptr ? ud->iDelta : 0);
  m_editBuyPrice.SetFocus();
}

void CVipHQksDlg::OnDeltaposSellPrice(NMHDR* nm, LRESULT* result) {
  m_nFocusEdit = 1;
  if (result) *result = 0;
  const auto* ud = reinterpret_cast<const NMUPDOWN*>(nm);
  StepPriceEdit(&m_editSellPrice, m_strPriceFmt, ud != nullptr ? ud->iDelta : 0);
  m_editSellPrice.SetFocus();
}

// Unlike the price spins, this one leaves the focus where it is.
void CVipHQksDlg::OnDeltaposBuyQty(NMHDR* nm, LRESULT* result) {
  m_nFocusEdit = 0;
  if (result) *result = 0;
  const auto* ud = reinterpret_cast<const NMUPDOWN*>(nm);
  StepQuantityEdit(&m_editBuyQty, m_nBondType >= 0 ? TRUE : FALSE, 0, ud != nullptr ? ud->iDelta : 0, TRUE);
}

void CVipHQksDlg::OnDeltaposSellQty(NMHDR* nm, LRESULT* result) {
  m_nFocusEdit = 1;
  if (result) *result = 0;
  const auto* ud = reinterpret_cast<const NMUPDOWN*>(nm);
  StepQuantityEdit(&m_editSellQty, m_nBondType >= 0 ? TRUE : FALSE, 0, ud != nullptr ? ud->iDelta : 0, FALSE);
}
