// The warrant panel's entry fields: the code, price and quantity edits of
// both sides with their spins, the link of the two codes, and the quick
// order offsets. The handlers keep the typed text in its allowed form, copy
// a code to the other side while the sides are linked, set a complete code
// up, step prices and quantities, select the text on focus and remember
// which side the user works on.
//
// User-interface thread only.
#include <algorithm>

#include "host/controls.h"
#include "panels/warrant/qz_panel.h"
#include "platform/controls/commctrl.h"
#include "platform/text/parse.h"
#include "platform/ui/messages.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"

namespace {

// Input kinds of FilterEditInput.
constexpr int kInputDigits = 1;
constexpr int kInputPrice = 4;
constexpr int kInputQuantity = 10;

void SelectAll(CWnd* edit) {
  if (!edit) return;
  edit->SendMessage(EM_SETSEL, 0, -1);
  edit->SendMessage(EM_SCROLLCARET, 0, 0);
}

}  // namespace

// ---- codes ----

void CQzHQksDlg::OnChangeBuyCode() {
  if (m_nCodeWriteDepth > 0) return;
  FilterEditInput(this, &m_editBuyCode, kInputDigits, -1);
  if (m_bLinkCode) {
    ++m_nCodeWriteDepth;
    m_strSellCode = m_strBuyCode;
    m_strSellPrice.clear();
    m_strSellQty.clear();
    // The sell code no longer comes from a holding.
    m_bSellFromGf = 0;
    m_strSellGfGddm.clear(), m_strSellGfZjzh.clear(), m_strSellGfXwdm.clear();
    UpdateData(FALSE);
    --m_nCodeWriteDepth;
  }
  if (SysSettings.GPAUTOCONFIRM && m_strBuyCode.size() == 6 && IsQzCode(m_strBuyCode.c_str())) {
    SetupBuyCode();
    SetTimer(qz::TIMER_FOCUS_BUY, 100, nullptr);
  }
}

void CQzHQksDlg::OnChangeSellCode() {
  if (m_nCodeWriteDepth > 0) return;
  FilterEditInput(this, &m_editSellCode, kInputDigits, -1);
  if (m_bLinkCode) {
    ++m_nCodeWriteDepth;
    m_strBuyCode = m_strSellCode;
    m_strBuyPrice.clear();
    m_strBuyQty.clear();
    UpdateData(FALSE);
    --m_nCodeWriteDepth;
  }
  m_bSellFromGf = 0;
  m_strSellGfGddm.clear(), m_strSellGfZjzh.clear(), m_strSellGfXwdm.clear();
  if (SysSettings.GPAUTOCONFIRM && m_strSellCode.size() == 6 && IsQzCode(m_strSellCode.c_str())) {
    SetupSellCode();
    SetTimer(qz::TIMER_FOCUS_SELL, 100, nullptr);
  }
}

// ---- prices and quantities ----

void CQzHQksDlg::OnChangeBuyPrice() { FilterEditInput(this, &m_editBuyPrice, kInputPrice, m_nPriceDecimals); }

void CQzHQksDlg::OnChangeSellPrice() { FilterEditInput(this, &m_editSellPrice, kInputPrice, m_nPriceDecimals); }

void CQzHQksDlg::OnChangeBuyQty() { FilterEditInput(this, &m_editBuyQty, kInputQuantity, -1); }

void CQzHQksDlg::OnChangeSellQty() { FilterEditInput(this, &m_editSellQty, kInputQuantity, -1); }

// ---- focus ----
// Each tells the host first, records the side and reads the dialog; the
// text is trimmed in the member only.

void CQzHQksDlg::OnSetfocusBuyCode() {
  m_helpers.NoticeInputFocus();
  m_nActiveSide = 0;
  UpdateData(TRUE);
  TrimString(m_strBuyCode);
  if (!m_strBuyCode.empty()) SelectAll(&m_editBuyCode);
}

void CQzHQksDlg::OnSetfocusSellCode() {
  m_helpers.NoticeInputFocus();
  m_nActiveSide = 1;
  UpdateData(TRUE);
  TrimString(m_strSellCode);
  if (!m_strSellCode.empty()) SelectAll(&m_editSellCode);
}

namespace {

// A price edit selects only its last digits when the setting asks for it.
void SelectPriceTail(CWnd* edit, const std::string& text) {
  if (!edit || text.empty()) return;
  const int length = static_cast<int>(text.size());
  const int from = SysSettings.bwtjgws ? std::max(0, length - SysSettings.nwtjgws) : 0;
  edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(from), SysSettings.bwtjgws ? length : -1);
  edit->SendMessage(EM_SCROLLCARET, 0, 0);
}

}  // namespace

void CQzHQksDlg::OnSetfocusBuyPrice() {
  m_helpers.NoticeInputFocus();
  m_nActiveSide = 0;
  UpdateData(TRUE);
  TrimString(m_strBuyPrice);
  SelectPriceTail(&m_editBuyPrice, m_strBuyPrice);
}

void CQzHQksDlg::OnSetfocusSellPrice() {
  m_helpers.NoticeInputFocus();
  m_nActiveSide = 1;
  UpdateData(TRUE);
  TrimString(m_strSellPrice);
  SelectPriceTail(&m_editSellPrice, m_strSellPrice);
}

void CQzHQksDlg::OnSetfocusBuyQty() {
  m_helpers.NoticeInputFocus();
  m_nActiveSide = 0;
  UpdateData(TRUE);
  TrimString(m_strBuyQty);
  if (!m_strBuyQty.empty()) SelectAll(&m_editBuyQty);
  UpdateMaxBuyable();
}

void CQzHQksDlg::OnSetfocusSellQty() {
  m_helpers.NoticeInputFocus();
  m_nActiveSide = 1;
  UpdateData(TRUE);
  TrimString(m_strSellQty);
  if (!m_strSellQty.empty()) SelectAll(&m_editSellQty);
  QueryMaxSellable(0);
}

// ---- spins ----
// The up arrow sends a negative step, so each step is subtracted.

void CQzHQksDlg::OnDeltaposBuyPrice(NMHDR* nm, LRESULT* result) {
  m_nActiveSide = 0;
  if (result) *result = 0;
  const auto* ud = reinterpret_cast<const NMUPDOWN*>(nm);
  StepPriceEdit(&m_editBuyPrice, m_strPriceFmt, ud ? ud->iDelta : 0);
  m_editBuyPrice.SetFocus();
}

void CQzHQksDlg::OnDeltaposSellPrice(NMHDR* nm, LRESULT* result) {
  m_nActiveSide = 1;
  if (result) *result = 0;
  const auto* ud = reinterpret_cast<const NMUPDOWN*>(nm);
  StepPriceEdit(&m_editSellPrice, m_strPriceFmt, ud ? ud->iDelta : 0);
  m_editSellPrice.SetFocus();
}

// Both quantity spins step by the buy side's minimum volume when it is on.
void CQzHQksDlg::OnDeltaposBuyQty(NMHDR* nm, LRESULT* result) {
  m_nActiveSide = 0;
  if (result) *result = 0;
  const auto* ud = reinterpret_cast<const NMUPDOWN*>(nm);
  StepQuantityEdit(&m_editBuyQty, FALSE, 0, ud ? ud->iDelta : 0, TRUE);
}

void CQzHQksDlg::OnDeltaposSellQty(NMHDR* nm, LRESULT* result) {
  m_nActiveSide = 1;
  if (result) *result = 0;
  const auto* ud = reinterpret_cast<const NMUPDOWN*>(nm);
  StepQuantityEdit(&m_editSellQty, FALSE, 0, ud ? ud->iDelta : 0, TRUE);
}

// ---- link of the two codes ----

void CQzHQksDlg::OnLinkCheck() {
  m_bLinkCode = m_bLinkCode ? 0 : 1;
  UpdateData(FALSE);
}

void CQzHQksDlg::OnLinkLabel() { OnLinkCheck(); }
