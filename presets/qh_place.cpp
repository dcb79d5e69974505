// Placing a futures preset order: the checks of the form, the confirmation
// and the record that goes into the current account's preset list.
#include <cstdlib>
#include <cstring>
#include <string>

#include "accounts/account_indexes.h"
#include "host/gui_utility.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/ui/window.h"
#include "presets/qh_ymd.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "tessel/clib/clib_string.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

// At most max936 bytes in code page 936, never a split character, and
// always terminated within room.
void Put(char* dst, size_t room, const std::string& text, size_t max936) {
  const std::string cut = Cut936(text, max936);
  const size_t n = cut.size() < room - 1 ? cut.size() : room - 1;
  std::memset(dst, 0, room);
  std::memcpy(dst, cut.data(), n);
}

// A whole number above 0 (digits only).
bool PositiveWhole(const std::string& s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return std::atol(s.c_str()) > 0;
}

constexpr UINT kStrCodeNotHeld = 11524;  // 交易编码 %s 不属于当前帐户...

// Whether code is a trading code of the exchange among the account's lines
// (" seat code class ").
bool HoldsTradingCode(const char (&lines)[10][32], const std::string& exchange, const std::string& code) {
  if (code.empty() || exchange.empty()) return false;
  const std::string key = " " + exchange + " ";
  for (const auto& line : lines) {
    if (!std::strstr(line, key.c_str())) continue;
    char field[32];
    if (code == clibGetField(line, field, sizeof field, 3, ' ')) return true;
  }
  return false;
}

int SetcodeOf(int exchange) {
  switch (exchange) {
    case 21: return 28;
    case 22: return 30;
    case 23: return 29;
    case 26: return 47;
    default: return 0;
  }
}

}  // namespace

void CQhYmd::OnBuy() { PlaceOrder(0); }
void CQhYmd::OnSell() { PlaceOrder(1); }

void CQhYmd::PlaceOrder(int nBs) {
  UpdateData(TRUE);

  // Contract: the selected entry, or the typed code as one of the entries.
  int item = m_cbContract.GetCurSel();
  // The selection counts only while the field still shows it: a contract
  // typed over it is looked up as typed.
  if (item >= 0 && ComboText(m_cbContract, item) != m_strContract) item = -1;
  if (item < 0) {
    for (char& c : m_strContract)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (int i = 0; i < m_cbContract.GetCount() && item < 0; ++i)
      if (ComboText(m_cbContract, i) == m_strContract) item = i;
    if (item < 0 && !m_strContract.empty()) return;  // not a contract of the list
  }
  const std::string code = ComboText(m_cbContract, item);
  if (code.empty()) return MessageAndFocus(11051, qh::kContract);

  const int kp = m_cbKp.GetCurSel();
  if (kp < 0 || kp > 2) return MessageAndFocus(11052, qh::kKp);
  const std::string kpText = ComboText(m_cbKp, kp);
  const std::string jybm = SelectedText(m_cbJybm);
  // Only a trading code of the current account's own answer goes with a
  // preset; while this account's codes are still asked there is none.
  ClientInfo* account = CurrentAccount();
  const std::string accountId = account ? account->szAccountId : std::string();
  if (!HoldsTradingCode(m_acctLines, m_strExchange, jybm)) {
    if (m_helpers.pGui)
      m_helpers.pGui->MessageBox(Format(Res(kStrCodeNotHeld), jybm.c_str()).c_str(), Res(10001), MB_ICONINFORMATION,
                                 m_hWnd, 0);
    ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(qh::kJybm)));
    return;
  }

  const int priceType = m_cbPriceType.GetCurSel();
  if (priceType < 0) return MessageAndFocus(11053, qh::kPriceType);
  TrimString(m_strPrice);
  // A limit order needs a price above 0: a zero limit price could never trade.
  if (priceType == 0 && (m_strPrice.empty() || std::atof(m_strPrice.c_str()) <= 0))
    return MessageAndFocus(11054, qh::kPrice);
  const std::string priceTypeText = ComboText(m_cbPriceType, priceType);

  m_nPriceDecimals = CountDecimals(m_szTick);
  const int n = m_nPriceDecimals;
  TrimString(m_strPriceFloat);
  const double step = std::atof(m_szTick);
  double floatAmount = std::atof(m_strPriceFloat.c_str()) * step;
  if (priceType == 1) floatAmount = 0;
  const double price = std::atof(m_strPrice.c_str());

  std::string priceLine;
  if (priceType == 0)
    priceLine = Format(Format(Res(11064), n, n).c_str(), priceTypeText.c_str(), price, floatAmount);
  else if (priceType == 1)
    priceLine = priceTypeText;
  else
    priceLine = Format(Format(Res(11065), n).c_str(), priceTypeText.c_str(), floatAmount);

  TrimString(m_strQty);
  if (!PositiveWhole(m_strQty)) return MessageAndFocus(11055, qh::kQty);
  const long qty = std::atol(m_strQty.c_str());

  const int trigKind = m_cbTrigKind.GetCurSel();
  if (trigKind < 0) return MessageAndFocus(11056, qh::kTrigKind);
  const int compare = m_cbCompare.GetCurSel();
  if (compare < 0) return MessageAndFocus(11057, qh::kCompare);
  TrimString(m_strTrigPrice);
  const double trigPrice = std::atof(m_strTrigPrice.c_str());
  if (!(trigPrice > 0)) return MessageAndFocus(11058, qh::kTrigPrice);
  const std::string condition = Format(Format(Res(11066), n).c_str(), ComboText(m_cbTrigKind, trigKind).c_str(),
                                       ComboText(m_cbCompare, compare).c_str(), trigPrice);

  TrimString(m_strHitCount);
  if (!PositiveWhole(m_strHitCount)) return MessageAndFocus(11085, qh::kHitCount);
  const int hits = std::atoi(m_strHitCount.c_str());

  if (SysSettings.JYConfirm) {
    // No helper to ask with: not confirmed, nothing is stored.
    if (!m_helpers.pGui) return;
    const std::string note = std::string(Res(m_bAutoWt ? 11067 : 11068)) + Res(11069);
    const std::string text =
        Format(Res(11059), code.c_str(), m_strContractName.c_str(), kpText.c_str(), Res(nBs == 0 ? 11060 : 11061),
               jybm.c_str(), priceLine.c_str(), qty, Res(11062), Res(m_bHedge ? 11070 : 11071), hits,
               condition.c_str(), note.c_str());
    const int answer = m_helpers.pGui->MessageBoxEx(text.c_str(), Res(11074),
                                                    nBs == 0 ? host::kMessageBoxBuy : host::kMessageBoxSell, m_hWnd,
                                                    1, Res(nBs == 0 ? 11072 : 11073));
    if (answer == IDCANCEL) return;
  }

  YmdInfo r;
  r.nymdid = 0;
  r.BRUNNING = 1;
  r.bbusy = 0;
  r.mdfs = 0;
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  r.mdsj = {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  Put(r.zqdm, sizeof r.zqdm, code, 9);
  r.cfjg = trigPrice;
  Put(r.gddm, sizeof r.gddm, jybm, 30);
  Put(r.zqmc, sizeof r.zqmc, m_strContractName, 19);
  const std::string key = " " + m_strExchange + " ";
  for (const auto& line : m_acctLines) {
    if (m_strExchange.empty() || !std::strstr(line, key.c_str())) continue;
    char field[32];
    Put(r.xwdm, sizeof r.xwdm, clibGetField(line, field, sizeof field, 2, ' '), 19);
    r.zhlb = std::atoi(clibGetField(line, field, sizeof field, 4, ' '));
    break;
  }
  r.wtsl = static_cast<int>(qty);
  r.bsflag = static_cast<SHORT>(nBs);
  r.wtfs = priceType == 1 ? 1 : 0;
  r.xsflag = m_nPriceDecimals;
  r.setcode = SetcodeOf(r.zhlb);
  r.bfswt = FALSE;
  r.bnolimitfs = FALSE;
  r.fswtnum = 0;
  r.cycle_type = 1;
  r.bcftip = m_bAutoWt ? 0 : 1;
  r.nscanspan = 0;
  r.bspeckwtjg = priceType == 0;
  r.dspeckwtjg = price;
  r.bytd = TRUE;
  r.lbasevol = 0;
  r.bqhflag = TRUE;
  r.btqbz = m_bHedge ? TRUE : FALSE;
  r.lhycs = 0;
  r.kpflag = static_cast<SHORT>(kp);
  r.fjgfd = floatAmount;
  r.nbjfs = priceType;
  r.ncftj = trigKind;
  r.ncffx = compare;
  r.ncjsx = priceType == 1 ? 2 : 0;
  r.zxbddw = step;
  r.nddcs = hits;

  // Read after the box: a logout or another current account meanwhile
  // leaves nothing to store the codes shown for.
  ClientInfo* rec = CurrentAccount();
  if (rec != account || !StillCurrent(rec, accountId)) rec = nullptr;
  YmdInfo* stored = rec ? AddPanelYmdRecord(rec, r) : nullptr;
  // Without an account nothing was stored, so no row may stand for it.
  if (!stored) return;
  YmdInfo shown;
  {
    ScopedLock lock(*rec->pYmdLock);
    shown = *stored;
  }
  AddPresetRow(shown, stored);
  m_tab.SetCurSel(0);
  ShowTabPage();
}
