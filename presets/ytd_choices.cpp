// The order-entry choices: direction, trigger type, comparison and the
// shareholder account, and the reset button.
#include <string>

#include "module/globals.h"
#include "platform/text/format.h"
#include "presets/ytd_panel.h"
#include "presets/ytd_text.h"
#include "services/edit_helpers.h"
#include "services/shareholder_codes.h"

namespace {

// A COLORREF holds red in its lowest byte, so 0x0000FF is red and 0x008000 a dark green.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x008000;

struct DirectionTexts {
  UINT maxTitle, qtyTitle, priceTitle;
  COLORREF colour;
};
constexpr DirectionTexts kBuyTexts = {10119, 10120, 10121, kRed};    // "最大可买:" "买入数量:" "买入价格:"
constexpr DirectionTexts kSellTexts = {10122, 10123, 10124, kGreen};  // "最大可卖:" "卖出数量:" "卖出价格:"

// Item text format of a listed shareholder row, by its account class.
UINT GddmFormatOf(int zhlb) {
  switch (zhlb) {
    case 0: return 10170;   // "深A %s"
    case 1: return 10172;   // "沪A %s"
    case 2: return 10171;   // "深B %s"
    case 3: return 10173;   // "沪B %s"
    case 12: return 10174;  // "三板 %s"
    case 13: return 10175;  // "三板B %s"
    case 14: return 10176;  // "三板港 %s"
    default: return 0;
  }
}

// Walks the listed rows of an account (up to the first empty code), calling
// f(row index, row) for each row of a listed class.
template <class F>
void ForListedRows(const ClientInfo* rec, F f) {
  // The index passed to f is the place in Gddms, with skipped rows counted. Returning false from f
  // ends the walk.
  for (int i = 0; i < rec->GddmRowCount && i < kMaxGddmRows; ++i) {
    const GddmRow& row = rec->Gddms[i];
    if (row.gddm[0] == '\0') break;
    if (!CDlgYtd::IsYtdZhlb(row.nzhlb)) continue;
    if (!f(i, row)) break;
  }
}

}  // namespace

void CDlgYtd::InitDirectionCombo() {
  m_cbDirection.ResetContent();
  m_cbDirection.AddString(ytd::Res(10117));  // "买入"
  m_cbDirection.AddString(ytd::Res(10118));  // "卖出"
  m_cbDirection.SetCurSel(0);
  // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly to set the labels and
  // colours and ask for the quantity.
  OnSelchangeDirection();
}

void CDlgYtd::InitTrigTypeCombo() {
  m_cbTrigType.ResetContent();
  // Account kind 7 only changes the wording of the first item; its index stays 0, which
  // OnSelchangeTrigType relies on.
  m_cbTrigType.AddString(ytd::Res(g_nFirstAccountKind == 7 ? 10996 : 10125));
  m_cbTrigType.AddString(ytd::Res(10126));  // "指定成交价格"
  m_cbTrigType.AddString(ytd::Res(10127));  // "指定交易时间"
  m_cbTrigType.SetCurSel(0);
  OnSelchangeTrigType();
}

void CDlgYtd::InitCompareCombo() {
  m_cbCompare.ResetContent();
  m_cbCompare.AddString(">=");
  m_cbCompare.AddString("<=");
  m_cbCompare.SetCurSel(0);
}

void CDlgYtd::OnSelchangeDirection() {
  // The form is read into the members first, so the quantity query at the end starts from what the
  // user sees. Only index 0 counts as buying; any other selection takes the selling texts and
  // query.
  UpdateData(TRUE);
  const DirectionTexts& t = m_cbDirection.GetCurSel() == 0 ? kBuyTexts : kSellTexts;
  if (ILabelCtrl* l = m_lblMaxTitle.GetCtrl()) {
    l->SetText(ytd::Res(t.maxTitle));
    l->SetTextColor(t.colour);
  }
  if (ILabelCtrl* l = m_lblMaxValue.GetCtrl()) l->SetTextColor(t.colour);
  if (ILabelCtrl* l = m_lblQtyTitle.GetCtrl()) {
    l->SetText(ytd::Res(t.qtyTitle));
    l->SetTextColor(t.colour);
  }
  if (ILabelCtrl* l = m_lblPriceTitle.GetCtrl()) {
    l->SetText(ytd::Res(t.priceTitle));
    l->SetTextColor(t.colour);
  }
  if (IButtonExCtrl* b = m_btnPlace.GetCtrl()) b->SetTextColor(t.colour);
  for (UINT id : {ytd::kMaxTitle, ytd::kMaxValue, ytd::kPlace, ytd::kQtyTitle, ytd::kPriceTitle})
    InvalidateDlgItem(this, static_cast<int>(id));
  if (m_cbDirection.GetCurSel() == 0)
    QueryMaxBuy();
  else
    QueryMaxSell();
}

void CDlgYtd::OnSelchangeTrigType() {
  UpdateData(TRUE);
  const int type = m_cbTrigType.GetCurSel();
  // Type 0 hides all the trigger fields, type 1 shows the comparison and price, type 2 the time.
  // The title is shared by types 1 and 2, so its text is set only for them.
  ShowItem(ytd::kTrigTitle, type != 0);
  for (UINT id : {ytd::kCompare, ytd::kTrigPrice, ytd::kTrigPriceSpin, ytd::kTrigPriceUnit}) ShowItem(id, type == 1);
  ShowItem(ytd::kTrigTime, type == 2);
  if (type == 1 || type == 2) {
    if (ILabelCtrl* l = m_lblTrigTitle.GetCtrl()) l->SetText(ytd::Res(type == 1 ? 10128 : 10129));
    InvalidateDlgItem(this, static_cast<int>(ytd::kTrigTitle));
  }
}

// Accepts the same classes that GddmFormatOf has a format for. A class added to only one of them
// would be left out of the list or be formatted with resource 0.
BOOL CDlgYtd::IsYtdZhlb(int zhlb) {
  switch (zhlb) {
    case 0: case 1: case 2: case 3: case 12: case 13: case 14: return TRUE;
    default: return FALSE;
  }
}

// Without a current account the list stays empty.
void CDlgYtd::FillGddmCombo() {
  m_cbGddm.ResetContent();
  const ClientInfo* rec = CurrentAccount();
  if (rec) {
    ForListedRows(rec, [&](int i, const GddmRow& row) {
      const std::string text = Format(ytd::Res(GddmFormatOf(row.nzhlb)), ytd::FieldText(row.gddm, sizeof row.gddm));
      const int item = m_cbGddm.AddString(text.c_str());
      // The item keeps its row's place in Gddms, because skipped rows make the two differ: with
      // classes 0, 5 and 1, the two items hold 0 and 2.
      if (item >= 0) m_cbGddm.SetItemData(item, static_cast<DWORD_PTR>(i));
      return true;
    });
  }
  m_cbGddm.SetCurSel(0);
}

// Finds the combo position by counting the listed rows before the match, which relies on the combo
// having been filled by the same walk over the same account. Without a match the count equals the
// number of listed rows, so in a matching combo the selection stays.
void CDlgYtd::SelectGddm(const ClientInfo* rec, int zhlb, const char* gddm) {
  if (!rec || m_cbGddm.GetCount() <= 0) return;
  int count = 0;
  ForListedRows(rec, [&](int, const GddmRow& row) {
    if (row.nzhlb == zhlb && ytd::FieldText(row.gddm, sizeof row.gddm) == gddm) return false;
    ++count;
    return true;
  });
  if (count < m_cbGddm.GetCount()) m_cbGddm.SetCurSel(count);
}

GddmRow CDlgYtd::SelectedGddmRow(BOOL* selected) const {
  const ClientInfo* rec = CurrentAccount();
  // The account's first row is the fallback, or an empty row without an account. The selected flag
  // tells the caller whether the row really comes from the combo.
  GddmRow row = rec ? FirstGddmRow(rec) : GddmRow{};
  const int sel = m_cbGddm.GetSafeHwnd() ? m_cbGddm.GetCurSel() : -1;
  if (selected) *selected = FALSE;
  if (rec && sel >= 0) {
    const auto index = static_cast<int>(m_cbGddm.GetItemData(sel));
    // The stored index is checked against the account's present row count, since the rows may have
    // changed after the combo was filled.
    if (index >= 0 && index < rec->GddmRowCount && index < kMaxGddmRows) {
      row = rec->Gddms[index];
      if (selected) *selected = TRUE;
    }
  }
  return row;
}

// Empties the code, name, price and quantity; the direction, trigger type and comparison are not
// reset here. The remembered lookup code and account go too, so no former lookup is left in them.
void CDlgYtd::OnReset() {
  m_strCode.clear();
  m_strName.clear();
  m_strPrice.clear();
  m_strQty.clear();
  UpdateData(FALSE);
  m_strLookupCode.clear();
  m_strLookupGddm.clear();
  if (ILabelCtrl* l = m_lblMaxValue.GetCtrl()) l->SetText("");
  InvalidateDlgItem(this, static_cast<int>(ytd::kName));
  InvalidateDlgItem(this, static_cast<int>(ytd::kMaxValue));
  ClearQuote();
  FocusItem(ytd::kCode);
}
