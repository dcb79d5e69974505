// The order form's controls: spins, input filters, the open/close captions,
// the contract choice and typing, the price type.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "platform/controls/commctrl.h"
#include "platform/text/format.h"
#include "platform/ui/window.h"
#include "presets/qh_ymd.h"
#include "services/edit_helpers.h"
#include "services/text_helpers.h"
#include "tessel/clib/clib_string.h"
#include "tessel/mlang/mlang.h"

namespace {

namespace f = host::field;

// Upper bound of a stepped price; it also keeps the formatted text short.
constexpr double kMaxValue = 999999999.0;

std::string Trimmed(const char* text) {
  std::string s = text;
  TrimString(s);
  return s;
}

// Changes only a to z; every other byte stays, whatever the locale.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool SameNoCase(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

// The notice header is the first member of NMUPDOWN, which makes the cast valid for up-down
// notices only. The handlers subtract the result, so a delta of -1 raises the value.
int Delta(NMHDR* nm) { return reinterpret_cast<NMUPDOWN*>(nm)->iDelta; }

}  // namespace

// Writes the new text straight into the edit, without UpdateData(FALSE), so the other controls are
// left alone. The caller must have set the matching member to the same text first.
void CQhYmd::SpinDone(UINT editId, const std::string& text) {
  HWND edit = ::GetDlgItem(m_hWnd, static_cast<int>(editId));
  ::SetWindowText(edit, text.c_str());
  ::SetFocus(edit);
  // Selecting from the length to the end selects nothing and puts the caret behind the last
  // character: for "125" it starts at 3.
  const int n = static_cast<int>(text.size());
  ::SendMessage(edit, EM_SETSEL, n, -1);
  ::SendMessage(edit, EM_SCROLLCARET, 0, 0);
}

void CQhYmd::OnDeltaposPriceFloatSpin(NMHDR* nm, LRESULT* result) {
  UpdateData(TRUE);
  // No lower bound here: the float is a signed number of price steps, which PlaceOrder multiplies
  // by the tick. From "0" a delta of 1 gives "-1".
  const int v = std::atoi(m_strPriceFloat.c_str()) - Delta(nm);
  m_strPriceFloat = Format("%d", v);
  SpinDone(qh::kPriceFloat, m_strPriceFloat);
  *result = 0;
}

void CQhYmd::OnDeltaposQuantitySpin(NMHDR* nm, LRESULT* result) {
  UpdateData(TRUE);
  // Computed in 64 bits and bounded before the cast to int, so a long typed number cannot overflow
  // it. An empty field counts as 0.
  long long v = std::atoll(m_strQty.c_str()) - Delta(nm);
  if (v < 0) v = 0;
  if (v > 999999999LL) v = 999999999LL;
  m_strQty = Format("%d", static_cast<int>(v));
  SpinDone(qh::kQty, m_strQty);
  *result = 0;
}

// Moves a price by delta steps of the chosen contract and keeps it within 0 and kMaxValue. With
// tick "5", "3500" and delta -1 give "3505"; with tick "0.2" they give "3500.20". The caller runs
// UpdateData(TRUE) first, or the step would start from an outdated value.
void CQhYmd::StepPrice(std::string& value, UINT editId, int delta) {
  const double tick = std::atof(m_szTick);
  double step = 0.01;
  const char* format = "%.2f";
  // Without a usable tick, as before a contract is chosen, atof gives 0 and the step stays 0.01
  // with two decimals.
  if (tick >= 0.0001) {
    step = tick;
    format = tick - std::trunc(tick) < 0.0001 ? "%.0f" : "%.2f";
  }
  double v = std::atof(value.c_str()) - delta * step;
  if (v < 0.0) v = 0.0;
  if (v > kMaxValue) v = kMaxValue;
  value = Format(format, v);
  SpinDone(editId, value);
}

void CQhYmd::OnDeltaposPriceSpin(NMHDR* nm, LRESULT* result) {
  UpdateData(TRUE);
  StepPrice(m_strPrice, qh::kPrice, Delta(nm));
  *result = 0;
}

void CQhYmd::OnDeltaposTriggerPriceSpin(NMHDR* nm, LRESULT* result) {
  UpdateData(TRUE);
  StepPrice(m_strTrigPrice, qh::kTrigPrice, Delta(nm));
  *result = 0;
}

void CQhYmd::OnDeltaposHitCountSpin(NMHDR* nm, LRESULT* result) {
  UpdateData(TRUE);
  int v = std::atoi(m_strHitCount.c_str()) - Delta(nm);
  // At least one hit is kept, as PlaceOrder refuses a count of 0.
  if (v < 1) v = 1;
  if (v > 99) v = 99;
  m_strHitCount = Format("%d", v);
  SpinDone(qh::kHitCount, m_strHitCount);
  *result = 0;
}

void CQhYmd::OnChangePriceFloat() { FilterEditInput(this, &m_edPriceFloat, 1, -1); }

void CQhYmd::OnChangeTriggerPrice() {
  // Counted again at each change, because a contract choice replaces m_szTick.
  m_nPriceDecimals = CountDecimals(m_szTick);
  FilterEditInput(this, &m_edTrigPrice, 4, m_nPriceDecimals);
}

void CQhYmd::OnChangeHitCount() { FilterEditInput(this, &m_edHitCount, 1, -1); }

void CQhYmd::OnSelchangeOffset() {
  UpdateData(TRUE);
  const int k = m_cbKp.GetCurSel();
  // With no selection k is -1: the texts stay and only the repaint below runs.
  if (k >= 0 && k <= 2) {
    ::SetWindowText(::GetDlgItem(m_hWnd, static_cast<int>(qh::kBuyAvailCaption)),
                    GetResString(nullptr, static_cast<UINT>(11045 + 2 * k)));
    ::SetWindowText(::GetDlgItem(m_hWnd, static_cast<int>(qh::kSellAvailCaption)),
                    GetResString(nullptr, static_cast<UINT>(11046 + 2 * k)));
    // m_strAvail holds a buy and a sell text for each choice, side by side: k = 1 reads entries 2
    // and 3, just as its captions are strings 11047 and 11048.
    SetLabelText(m_lblBuyAvail, qh::kBuyAvail, m_strAvail[static_cast<size_t>(2 * k)]);
    SetLabelText(m_lblSellAvail, qh::kSellAvail, m_strAvail[static_cast<size_t>(2 * k + 1)]);
  }
  for (UINT id : {qh::kBuyAvailCaption, qh::kSellAvailCaption, qh::kBuyAvail, qh::kSellAvail})
    InvalidateDlgItem(this, static_cast<int>(id));
}

void CQhYmd::ClearQuoteCode() {
  // Does nothing while the quote window or its control does not exist.
  if (m_quote.GetSafeHwnd() && m_quote.GetCtrl()) m_quote.GetCtrl()->SetCode("");
}

// Steps 3 to 6 of a contract choice on the cached contracts: the row of
// code (case aside) gives the code, name, exchange and step, and the
// trading codes of its exchange fill 9093. false when no row holds it.
bool CQhYmd::ChooseContractRow(const std::string& code, bool fillTradingCodes) {
  // The job obtained here has to be released once on each way out, which is why the loop leaves by
  // break and not by return.
  IKrJob* job = CachedJob(qh::kFnContracts);
  if (!job) return false;
  bool found = false;
  char buffer[260];
  job->MoveFirst();
  while (job->MoveNext()) {
    job->GetFieldValue(f::kCode, buffer, sizeof buffer, 0);
    const std::string rowCode = Trimmed(buffer);
    if (!SameNoCase(rowCode, code)) continue;
    m_strContract = rowCode;
    job->GetFieldValue(f::kName, buffer, sizeof buffer, 0);
    m_strContractName = Trimmed(buffer);
    job->GetFieldValue(f::kMarketFlag, buffer, sizeof buffer, 0);
    m_strExchange = buffer;
    if (fillTradingCodes) {
      m_cbJybm.ResetContent();
      // The blanks on both sides make the exchange match as a whole field: "21" is not found
      // inside "210".
      const std::string key = " " + m_strExchange + " ";
      for (const auto& line : m_acctLines) {
        if (!std::strstr(line, key.c_str())) continue;
        char value[32];
        clibGetField(line, value, sizeof value, 3, ' ');
        m_cbJybm.AddString(value);
      }
      // Takes the first code; if no line matched, the box stays without a selection, and
      // PlaceOrder then refuses the order.
      m_cbJybm.SetCurSel(0);
    }
    job->GetFieldValue(f::kPriceTick, buffer, sizeof buffer, 0);
    // Cut to one byte less than the buffer, so the zeros written next always leave a terminator.
    const std::string tick = Trimmed(buffer).substr(0, sizeof m_szTick - 1);
    std::memset(m_szTick, 0, sizeof m_szTick);
    std::memcpy(m_szTick, tick.data(), tick.size());
    found = true;
    break;
  }
  job->Release();
  return found;
}

void CQhYmd::OnSelchangeContract() {
  m_strKeptContract.clear();  // the trader's own choice stands
  m_strContract = SelectedText(m_cbContract);
  UpdateData(FALSE);
  // Fetched only to learn whether contracts are cached. Without them the handler ends here, and
  // the typed or chosen text stays in the field.
  IKrJob* job = CachedJob(qh::kFnContracts);
  if (!job) return;
  job->Release();
  // The maximum quantities depend on the exchange and trading code just filled in, so they are
  // asked only after a row was found. OnContractChanged below runs in either case.
  if (ChooseContractRow(m_strContract, true)) QueryMaxQuantities();
  UpdateData(FALSE);
  OnContractChanged();
}

void CQhYmd::OnEditchangeContract() {
  UpdateData(TRUE);
  // Shorter text is taken as still being typed, and the list is not searched.
  if (m_strContract.size() < 5) return;
  const std::string typed = Upper(m_strContract);
  for (int i = 0; i < m_cbContract.GetCount(); ++i) {
    if (ComboText(m_cbContract, i) != typed) continue;
    m_cbContract.SetCurSel(i);
    // SetCurSel sends no selection notice, so the handler is called directly.
    OnSelchangeContract();
    return;
  }
}

void CQhYmd::OnQueryMaxQty() { QueryMaxQuantities(); }

void CQhYmd::OnSelchangePriceKind() {
  UpdateData(TRUE);
  const int k = m_cbPriceType.GetCurSel();
  // Choice 0 opens both price and float, choice 1 closes both, and any later choice opens the
  // float alone.
  for (UINT id : {qh::kPrice, qh::kPriceSpin})
    ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(id)), k == 0);
  for (UINT id : {qh::kPriceFloat, qh::kPriceFloatSpin})
    ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(id)), k != 1);
  if (k == 0) return;
  // A closed field must not keep an old value, since PlaceOrder still reads both texts.
  m_strPrice.clear();
  if (k == 1) m_strPriceFloat.clear();
  UpdateData(FALSE);
  InvalidateDlgItem(this, static_cast<int>(qh::kPriceFloat));
  InvalidateDlgItem(this, static_cast<int>(qh::kPrice));
}
