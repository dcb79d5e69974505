// Setting up a security on either side (both sides carry the same one),
// the host's quote query and its re-query, the maximum buyable and the
// sellable-quantity questions, and the one procedure that shows an order
// book whatever its source.
//
// User-interface thread only. The account's funds are read under its
// funds lock; AccountRegistryLock is held only to read the current account.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/globals.h"
#include "platform/controls/commctrl.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/account_kinds.h"
#include "services/edit_helpers.h"
#include "services/host_objects.h"
#include "services/shareholder_codes.h"
#include "services/show_stock.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

namespace f = host::field;

constexpr UINT kStrSheets = 10493, kStrShares = 10494;
constexpr UINT kStrTitlePush = 10495;  // 多帐户交易疾风令(高速盘口)
constexpr UINT kStrTitle = 10496;  // 多帐户交易疾风令
constexpr UINT kBuyUnit = 8627, kSellUnit = 8629;
constexpr std::uint32_t kMaxBuyCap = 100000000;
constexpr COLORREF kRed = 0xFF, kGreen = 0x8000;

// Maps a market class to the currency index that UpdateMaxBuyable uses to pick an entry of
// Zj1.available. Classes 0, 1 and 12 give 0, classes 3 and 13 give 1, and any class not listed
// falls to 2.
int CurrencyOfClass(int cls) {
  switch (cls) {
    case 0: case 1: case 12: return 0;
    case 3: case 13: return 1;
    default: return 2;
  }
}

}  // namespace

void CVipHQksDlg::SetupBuyCode() { SetupCode(0, FALSE); }

// noShow suppresses only the ShowStockInQuote call; the reset, the subscription and the first
// query run either way.
void CVipHQksDlg::SetupSellCode(BOOL noShow) { SetupCode(1, noShow); }

// Both sides carry one security: the side's code is completed, copied to
// the other side, and both sides' entries start empty.
void CVipHQksDlg::SetupCode(int side, BOOL noShow) {
  const bool buy = side == 0;
  UpdateData(TRUE);
  std::string& own = buy ? m_strBuyCode : m_strSellCode;
  TrimString(own);
  // A code of three or four characters is expanded, one of six is taken as typed, and any other
  // length leaves before the panel's state is reset. own refers to one of the two code members, so
  // assigning both also completes own, which is read again below.
  if (own.size() == 3 || own.size() == 4) {
    char code[16] = {};
    std::snprintf(code, sizeof code, "%s", own.c_str());
    if (!ExpandShortCode(code)) return;
    m_strBuyCode = m_strSellCode = code;
    ShowData();
  } else if (own.size() != 6) {
    return;
  }
  const std::string code = own;
  m_strLastCode = code;
  m_nQuoteState = -1;
  // The previous security's timer has to go here: when the new code gets a push subscription no
  // timer is set below, and an old one would go on firing.
  KillTimer(vip::TIMER_REQUERY);
  CancelPush();
  ClearOrderBook();
  // The prices must be emptied, not just redrawn: ShowHqBook fills an unlocked price only into an
  // empty or zero edit, so a price left here would be kept for the new security.
  for (std::string* text : {&m_strBuyPrice, &m_strBuyQty, &m_strBuyName, &m_strSellName, &m_strSellPrice,
                            &m_strSellQty, &m_strMaxSell})
    text->clear();
  ShowData();
  InvalidateDlgItem(this, static_cast<int>(vip::kMaxSell));
  InvalidateDlgItem(this, static_cast<int>(buy ? vip::kBuyName : vip::kSellName));
  InvalidateDlgItem(this, static_cast<int>(buy ? vip::kSellName : vip::kBuyName));
  // Lets the first usable book fill an empty price edit even while the user is in it; ShowHqBook
  // clears the flag once a side had a price.
  m_bNewCode = 1;
  m_nPushSeq = 0;
  m_bQuoteQueryDue = 0;
  m_tLastQuote = 0;
  // 0xFFFF stands for a market not known. It stays when the lookup fails, and is passed to
  // ShowStockInQuote as -1.
  m_nCodeMarket = 0xFFFF;
  host::StockLookupInfo info{};
  if (GetCodeMarket(code.c_str(), &info)) {
    m_codeInfo = info;
    m_nCodeMarket = static_cast<WORD>(ZhlbToSetcode(info.marketClass));
    m_nCurrency = CurrencyOfClass(info.marketClass);
    m_nPriceDecimals = info.decimals;
    // Any other count of decimals keeps the format.
    if (info.decimals == 2 || info.decimals == 3) m_strPriceFmt = info.decimals == 2 ? "%.2f" : "%.3f";
    m_nBondType = info.unitKind;
    const char* unit = Res(m_nBondType >= 0 ? kStrSheets : kStrShares);
    SetDlgItemText(static_cast<int>(kBuyUnit), unit);
    SetDlgItemText(static_cast<int>(kSellUnit), unit);
  }
  {
    ScopedLock lock(AccountRegistryLock);
    m_pClient = g_pCurClient;
  }
  int seconds = 5;
  {
    ScopedLock lock(SysSettingsLock);
    // The clamp keeps the timer between 1 and 120 seconds: a setting of 0 gives 1000 ms, one of
    // 500 gives 120000 ms.
    seconds = std::clamp(SysSettings.HQUPDATE, 1, 120);
  }
  const BOOL pushed = SubscribePush(code);
  if (!pushed) SetTimer(vip::TIMER_REQUERY, static_cast<UINT>(seconds) * 1000u, nullptr);
  SetWindowText(Res(pushed ? kStrTitlePush : kStrTitle));
  // Posted whether or not the push was subscribed. OnQuoteRequery takes the code from the members
  // again when it runs, not from this call.
  PostMessage(vip::WM_QUOTE_REQUERY, 0, 0);
  if (!noShow) ShowStockInQuote(m_helpers.pPort, m_hWnd, m_nCodeMarket == 0xFFFF ? -1 : m_nCodeMarket, code);
  // The flag serves for one sell-side setup: it is used up here and the focus stays where it is.
  if (!buy && m_bLinkClick) {
    m_bLinkClick = 0;
    return;
  }
  // A locked side takes its price from the book, so the quantity is the next entry to type.
  const bool locked = buy ? m_bBuyLocked : m_bSellLocked;
  FocusItem(buy ? (locked ? vip::kBuyQty : vip::kBuyPrice) : (locked ? vip::kSellQty : vip::kSellPrice));
}

// Works out, for each current account, what its available funds buy at the typed price, stores it
// in the account's record and shows the sum. StorePanelPresets later bounds a buy by the stored
// nMaxBuyQty.
void CVipHQksDlg::UpdateMaxBuyable() {
  if (m_hWnd == nullptr) return;
  UpdateData(TRUE);
  // Another account made current brings its own fee rate.
  if (FeeAccountChanged()) LoadFeeRate();
  if (!IsCompleteCode(m_strBuyCode)) return;
  const double price = Atof(m_strBuyPrice);
  std::string text = "0";
  if (price > 0.0) {
    TrimString(m_strBuyCode);
    ClientInfo* accounts[500] = {};
    const int n = GetCurrentClient(accounts);
    long long total = 0;
    const int c = std::clamp(m_nCurrency, 0, kCurrencyGroups - 1);
    for (int i = 0; i < n && !g_bExit; ++i) {
      ClientInfo* rec = accounts[i];
      double funds = 0.0;
      // Only the figure is copied under the lock. An account without a funds lock counts as having
      // no funds and gets a quantity of 0.
      if (rec->pFundsLock1 != nullptr) {
        ScopedLock lock(*rec->pFundsLock1);
        funds = rec->Zj1.available[c];
      }
      long long q = 0;
      if (funds > 0.0) {
        // The fee is the larger of the rate's share and the minimum, and is set aside before
        // dividing. With funds of 10000, a rate of 0.0003 and a minimum of 5, the fee is 5; at a
        // price of 10 that leaves 999, which a trading unit of 100 rounds down to 900.
        const double fee = std::max(funds * m_dFeeRate, m_dMinFee);
        if (funds > fee) q = static_cast<long long>((funds - fee) / price);
      }
      q -= q % TradingUnit();
      // The cap is applied before narrowing to 32 bits: 5000000000 would otherwise wrap to
      // 705032704. The total adds the uncapped quantity.
      rec->nMaxBuyQty = static_cast<std::uint32_t>(std::min<long long>(q, kMaxBuyCap));
      rec->nAllocBuyQty = rec->nMaxBuyQty;
      total += q;
    }
    text = total > 0 ? Format("%I64d", total) : std::string("0");
  }
  if (text == m_strMaxBuy) return;
  m_strMaxBuy = text;
  ShowData();
  InvalidateDlgItem(this, static_cast<int>(vip::kMaxBuy));
}

// Sends one holdings request per selected account and returns without waiting; the answers come to
// this window as WM_HOST_REPLY with the kSellable tag.
void CVipHQksDlg::QueryMaxSellable() {
  UpdateData(TRUE);
  if (!IsCompleteCode(m_strSellCode)) {
    m_bFillSellQty = 0;
    return;
  }
  TrimString(m_strSellCode);
  SetBusyState(FALSE);
  m_nMaxSellTotal = 0;
  m_nQueryExpected = m_nQueryOk = m_nQueryFailed = 0;
  m_bQuerySentAll = 0;
  IAddinPort* port = m_helpers.pPort;
  ClientInfo* accounts[500] = {};
  const int n = GetSelectedClient(accounts);
  for (int i = 0; i < n && !g_bExit && port != nullptr; ++i) {
    ClientInfo* rec = accounts[i];
    HostRef<IKrClient> client(port->GetClient(rec->szToken.c_str()));
    if (!client) continue;
    HostRef<IKrJob> job(client->CreateJob(0, 0));
    if (!job) continue;
    // Counted before Send, so that the count already includes a request when its answer arrives.
    ++m_nQueryExpected;
    GddmRow row = FirstGddmRow(rec);
    GetMarketGddm(rec, &row, m_strSellCode.c_str(), 0);
    row.gddm[sizeof row.gddm - 1] = '\0';
    job->SetFieldText(f::kAccountId, rec->szRequestAccount.c_str(), 0);
    job->SetFieldInt(f::kAccountClass, row.nzhlb);
    job->SetFieldText(f::kGddm, row.gddm, 0);
    job->SetFunction(host::fn::kHoldings);
    job->Send(m_hWnd, host::WM_HOST_REPLY, host::tag::kSellable, 0);
  }
  // Stays 0 while requests are still being counted, which tells a partial m_nQueryExpected from
  // the final one.
  m_bQuerySentAll = 1;
  // With no request out no answer will come, so the zero is shown and the busy state ended here.
  // Otherwise the method returns with the panel still busy.
  if (m_nQueryExpected == 0) {
    m_bFillSellQty = 0;
    m_strMaxSell = Format("%I64d", m_nMaxSellTotal);
    ShowData();
    InvalidateDlgItem(this, static_cast<int>(vip::kMaxSell));
    SetBusyState(TRUE);
  }
}

// TRUE means only that the request was handed to the host, not that a quote came back.
BOOL CVipHQksDlg::SendQuoteQuery(const std::string& code) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr) return FALSE;
  HostRef<IKrClient> client(port->GetActiveClient());
  if (!client) return FALSE;
  HostRef<IKrJob> job(client->CreateJob(0, 0));
  if (!job) return FALSE;
  const char* id = client->GetAccountId();
  job->SetFieldText(f::kAccountId, id != nullptr ? id : "", 0);
  job->SetFieldText(f::kCode, code.c_str(), 0);
  job->SetFunction(host::fn::kQuote);
  job->Send(m_hWnd, host::WM_HOST_REPLY, host::tag::kQuote, 0);
  return TRUE;
}

LRESULT CVipHQksDlg::OnQuoteRequery(WPARAM, LPARAM) {
  if (m_bDestroying) return 0;
  const std::string code = m_nFocusEdit == 1 ? m_strSellCode : m_strBuyCode;
  if (code.size() != 6) return 0;
  if (SendQuoteQuery(code)) return 0;
  m_bQuoteQueryDue = 1;
  int retries = 5;
  {
    ScopedLock lock(SysSettingsLock);
    retries = SysSettings.HQRETRYNUM;
  }
  // Counts failed sends up from the -1 set by SetupCode. With a setting of 5, the first five
  // failures bring it to 0 through 4 and each arms a one-second retry; the sixth reaches 5 and
  // gives up.
  if (++m_nQuoteState < retries) {
    SetTimer(vip::TIMER_REQUERY_RETRY, 1000, nullptr);
    return 0;
  }
  if (m_nFocusEdit == 1) ClearOrderBook();
  m_nQuoteState = -1;
  KillTimer(vip::TIMER_REQUERY);
  return 0;
}

COLORREF CVipHQksDlg::PriceColor(double price) const {
  // Compared as floats because the reference is one: 10.1 as a double differs from 10.1f and would
  // be coloured although the two prices are equal.
  const float p = static_cast<float>(price);
  if (p > m_fRefPrice) return kRed;
  if (p < m_fRefPrice) return kGreen;
  return 0;
}

void CVipHQksDlg::ShowHqBook(const host::HqBookInfo& book, BOOL setRefPrice) {
  const double buyPrice = LockPrice(true, book);
  const double sellPrice = LockPrice(false, book);
  bool buyChanged = false;
  // A locked side always takes its level's price; an unlocked one only into
  // an empty (or zero) edit that the user is not in, or that a new code
  // may fill.
  auto write = [&](bool buy) {
    const double price = buy ? buyPrice : sellPrice;
    CEdit& edit = buy ? m_editBuyPrice : m_editSellPrice;
    std::string& text = buy ? m_strBuyPrice : m_strSellPrice;
    // A level without a price leaves the edit as it is, even on a locked side.
    if (price <= 0.0) return;
    const bool locked = buy ? m_bBuyLocked : m_bSellLocked;
    const bool focused = ::GetFocus() == edit.GetSafeHwnd();
    const bool empty = Atof(text) <= 0.0;
    if (!(locked || (empty && !focused) || (empty && focused && m_bNewCode))) return;
    const std::string shown = Format(m_strPriceFmt, price);
    if (buy && shown != text) buyChanged = true;
    text = shown;
    edit.SetWindowText(text.c_str());
    int from = 0;
    {
      ScopedLock lock(SysSettingsLock);
      // Selects only the last nwtjgws characters, ready to be overtyped: with 2, "10.25" has "25"
      // selected. A number longer than the text selects all of it, as does the setting when off.
      if (SysSettings.bwtjgws) from = std::max(static_cast<int>(text.size()) - SysSettings.nwtjgws, 0);
    }
    edit.SendMessage(EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(text.size()));
    edit.SendMessage(EM_SCROLLCARET, 0, 0);
  };
  UpdateData(TRUE);
  // m_bNewCode is cleared only after both sides were written, so both may use it. If neither
  // branch runs, it stays set for a later book.
  if (m_nFocusEdit == 1 && sellPrice > 0.0) {
    write(false);
    write(true);
    m_bNewCode = 0;
  } else if (buyPrice > 0.0) {
    write(true);
    write(false);
    m_bNewCode = 0;
  }
  UpdateData(TRUE);
  if (m_bBuyLocked) InvalidateDlgItem(this, static_cast<int>(vip::kBuyPrice));
  if (m_bSellLocked) InvalidateDlgItem(this, static_cast<int>(vip::kSellPrice));
  // Recalculated only when the shown buy price really changed, so that a book repeating the same
  // price does not go through every account again.
  if (m_nFocusEdit == 0 && buyChanged) UpdateMaxBuyable();
  // Must come before the labels are written, since PriceColor compares with this value.
  if (setRefPrice) m_fRefPrice = book.reference;

  auto price = [&](int label, float value) {
    ILabelCtrl* c = m_lblBook[label].GetCtrl();
    const std::string text = value > 0.0001f ? Format(m_strPriceFmt, value) : std::string();
    if (c != nullptr) {
      c->SetText(text.c_str());
      // The colour is taken from the rounded text, so it agrees with the digits the user sees.
      c->SetTextColor(PriceColor(Atof(text)));
    } else {
      m_lblBook[label].SetWindowText(text.c_str());
    }
  };
  auto volume = [&](int label, std::uint32_t value) {
    ILabelCtrl* c = m_lblBook[label].GetCtrl();
    const std::string text = value != 0 ? Format("%ld", static_cast<long>(value)) : std::string();
    if (c != nullptr)
      c->SetText(text.c_str());
    else
      m_lblBook[label].SetWindowText(text.c_str());
  };
  // Labels: bid prices 5..1 are 0..4, ask prices 5..1 are 5..9, ask
  // volumes 5..1 are 10..14, bid volumes 5..1 are 15..19.
  for (int level = 0; level < 5; ++level) price(4 - level, book.bidPrice[level]);
  for (int level = 0; level < 5; ++level) volume(19 - level, book.bidVolume[level]);
  for (int level = 0; level < 5; ++level) price(9 - level, book.askPrice[level]);
  for (int level = 0; level < 5; ++level) volume(14 - level, book.askVolume[level]);
  if (!m_bBookHidden) InvalidateDlgItem(this, static_cast<int>(vip::kBookFrame));
}

void CVipHQksDlg::ClearOrderBook() {
  for (CLabel& label : m_lblBook) {
    if (ILabelCtrl* c = label.GetCtrl())
      c->SetText("");
    else if (label.GetSafeHwnd() != nullptr)
      label.SetWindowText("");
  }
  // With a reference of 0 any positive price counts as red, until a book is shown with
  // setRefPrice.
  m_fRefPrice = 0.0f;
  ShowData();
  if (!g_bExit && g_hVipPanelWnd.load() == m_hWnd && !m_bBookHidden)
    InvalidateDlgItem(this, static_cast<int>(vip::kBookFrame));
}
