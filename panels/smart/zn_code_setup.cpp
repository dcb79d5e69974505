// A side's code set-up, the maximum buyable quantity over the group, the
// sellable quantity request and the order-book display with the price
// edits it fills.
//
// User-interface thread only.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/controls/commctrl.h"
#include "platform/ui/window.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/edit_helpers.h"
#include "services/host_objects.h"
#include "services/show_stock.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"

using zn::Res;

namespace {

namespace f = host::field;

constexpr UINT kStrUnitLots = 10729;   // "张"
constexpr UINT kStrUnitShares = 10730; // "股"
constexpr UINT kStrTitlePush = 10731;  // "智能交易精灵(高速盘口)"
constexpr UINT kStrTitle = 10732;      // "智能交易精灵"

constexpr long long kMaxBuyable = 100000000;

}  // namespace

void CZnjyHQksDlg::SetupBuyCode() { SetupCode(0); }

void CZnjyHQksDlg::SetupSellCode() { SetupCode(1); }

void CZnjyHQksDlg::SetupCode(int side) {
  const bool buy = side == 0;
  UpdateData(TRUE);
  std::string& code = buy ? m_strBuyCode : m_strSellCode;
  TrimString(code);
  if (code.size() == 3 || code.size() == 4) {
    char buf[16] = {};
    std::snprintf(buf, sizeof buf, "%s", code.c_str());
    if (!ExpandShortCode(buf)) return;
    code = buf;
    if (m_bLinkCode) (buy ? m_strSellCode : m_strBuyCode) = code;
    UpdateData(FALSE);
  } else if (code.size() != 6) {
    return;
  }
  m_strLastCode = code;
  KillTimer(zn::TIMER_REQUERY);
  m_nQuoteRetry = -1;
  CancelPush();

  ClearOrderBook();
  (buy ? m_strBuyPrice : m_strSellPrice).clear();
  (buy ? m_strBuyQty : m_strSellQty).clear();
  (buy ? m_strBuyName : m_strSellName).clear();
  if (m_bLinkCode) {
    (buy ? m_strSellName : m_strBuyName).clear();
    (buy ? m_strSellPrice : m_strBuyPrice).clear();
    (buy ? m_strSellQty : m_strBuyQty).clear();
  }
  UpdateData(FALSE);
  m_bFreshCode = 1;
  InvalidateDlgItem(this, buy ? zn::kBuyName : zn::kSellName);
  if (m_bLinkCode) InvalidateDlgItem(this, buy ? zn::kSellName : zn::kBuyName);
  m_bQuoteAnswered = 0;
  m_tLastQuoteQuery = 0;
  m_nLastQuoteSeq = 0;
  m_nQuoteMarket = -1;

  host::StockLookupInfo info{};
  m_bCodeKnown = GetCodeMarket(code.c_str(), &info) ? 1 : 0;
  if (m_bCodeKnown) {
    const int market = info.marketClass;
    m_nSetcode = market;
    m_nQuoteMarket = ZhlbToSetcode(market);
    m_nCurrency = (market == 0 || market == 1 || market == 12) ? 0 : (market == 3 || market == 13) ? 1 : 2;
    m_nPriceDecimals = info.decimals;
    if (info.decimals == 2) m_strPriceFormat = "%.2f";
    if (info.decimals == 3) m_strPriceFormat = "%.3f";
    m_nUnitKind = info.unitKind;
    const char* unit = Res(m_nUnitKind < 0 ? kStrUnitShares : kStrUnitLots);
    if (buy || m_bLinkCode) ::SetWindowText(::GetDlgItem(m_hWnd, static_cast<int>(zn::kBuyQtyUnit)), unit);
    if (!buy || m_bLinkCode) ::SetWindowText(::GetDlgItem(m_hWnd, static_cast<int>(zn::kSellQtyUnit)), unit);
  }

  // A subscribed code is kept current by its pushes; any other by the
  // host's periodic quote.
  int period = 5;
  {
    ScopedLock lock(SysSettingsLock);
    period = SysSettings.HQUPDATE;
  }
  const BOOL pushed = SubscribePush(code, m_nSetcode);
  if (!pushed) SetTimer(zn::TIMER_REQUERY, static_cast<UINT>(std::max(period, 1)) * 1000u, nullptr);
  SetWindowText(Res(pushed ? kStrTitlePush : kStrTitle));
  PostMessage(zn::WM_QUOTE_REQUERY, 0, 0);
  ShowStockInQuote(m_helpers.pPort, m_hWnd, m_nQuoteMarket, m_strBuyCode);
  for (UINT id : {zn::kBuyQtyUnit, zn::kMaxBuyUnit, zn::kSellQtyUnit, zn::kMaxSellUnit}) InvalidateDlgItem(this, id);

  int parts = 3;
  {
    ScopedLock lock(SysSettingsLock);
    parts = SysSettings.QZQCNUM;
  }
  auto splitEntry = [&](ClientInfo* rec) {
    GddmRow tpl = TemplateFor(rec, code);
    if (!buy && m_bSellPicked)
      std::snprintf(tpl.gddm, sizeof tpl.gddm, "%s", m_strPickedGddm.substr(0, 19).c_str());
    const std::string gddm = zn::FieldText(tpl.gddm, sizeof tpl.gddm);
    int e = FindSplitEntry(code, gddm);
    if (e < 0) e = AddSplitEntry(code, gddm);
    ShowSellProgress(parts, e >= 0 ? m_nSplitCount[e] : parts);
  };
  if (buy) {
    m_pCurClient = CurrentAccount();
    if (m_pCurClient != nullptr) splitEntry(m_pCurClient);
    FocusDlgItem(this, m_bBuyLocked ? zn::kBuyQty : zn::kBuyPrice);
  } else {
    if (m_nSellMode == 2)
      for (ClientInfo* rec : GroupClients()) {
        if (g_bExit) break;
        splitEntry(rec);
      }
    FocusDlgItem(this, m_bSellLocked ? zn::kSellQty : zn::kSellPrice);
  }
}

void CZnjyHQksDlg::UpdateMaxBuyable() {
  UpdateData(TRUE);
  if (m_strBuyCode.size() < 6) return;
  const double price = std::atof(m_strBuyPrice.c_str());
  if (price <= 0.0) {
    if (!m_strMaxBuy.empty()) {
      m_strMaxBuy.clear();
      UpdateData(FALSE);
      InvalidateDlgItem(this, zn::kMaxBuy);
    }
    return;
  }
  TrimString(m_strBuyCode);
  long long total = 0;
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    double funds = 0.0;
    if (rec->pFundsLock1 != nullptr) {
      ScopedLock lock(*rec->pFundsLock1);
      funds = rec->Zj1.available[m_nCurrency];
    }
    AccountWork& w = WorkOf(rec);
    w.fundsUsed = funds;
    long long q = 0;
    if (funds > 0.0) {
      const double fee = std::max(funds * m_dFeeRate, m_dMinFee);
      if (funds > fee) q = static_cast<long long>((funds - fee) / price);
    }
    q = std::min(UnitRounded(q), kMaxBuyable);
    w.maxBuy = static_cast<std::uint32_t>(q);
    total += q;
  }
  const std::string text = total > 0 ? Format("%I64d", total) : std::string();
  if (text != m_strMaxBuy) {
    m_strMaxBuy = text;
    UpdateData(FALSE);
    InvalidateDlgItem(this, zn::kMaxBuy);
  }
}

void CZnjyHQksDlg::QueryMaxSellable() {
  UpdateData(TRUE);
  if (m_strSellCode.size() < 6) return;
  TrimString(m_strSellCode);
  SetBusyState(FALSE);
  m_nTotalSellable = 0;
  m_nSellableSent = m_nSellableOk = m_nSellableFail = 0;
  m_bSellableAllSent = 0;
  IAddinPort* port = m_helpers.pPort;
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    HostRef<IKrClient> client = TakeAccountClient(port, rec->szToken.c_str());
    if (!client) continue;
    HostRef<IKrJob> job(client->CreateJob(0, 0));
    if (!job) continue;
    ++m_nSellableSent;
    const GddmRow tpl = TemplateFor(rec, m_strSellCode);
    job->SetFieldText(f::kAccountId, rec->szAccountId.c_str(), 0);
    job->SetFieldInt(f::kAccountClass, tpl.nzhlb);
    job->SetFieldText(f::kGddm, zn::FieldText(tpl.gddm, sizeof tpl.gddm).c_str(), 0);
    job->SetFunction(host::fn::kHoldings);
    job->Send(m_hWnd, host::WM_HOST_REPLY, host::tag::kSellable, 0);
  }
  m_bSellableAllSent = 1;
  if (m_nSellableSent == 0) {
    m_strMaxSell = Format("%I64d", m_nTotalSellable);
    UpdateData(FALSE);
    InvalidateDlgItem(this, zn::kMaxSell);
    SetBusyState(TRUE);
  }
}

namespace {

// The price a lock level names on one side (buy: levels 0-4 the asks,
// 5-9 the bids; sell the other way round; 10 the last price).
constexpr int kEditionTick = 36;

float LevelPrice(const host::HqBookInfo& b, int level, bool buy) {
  if (level == 10) return b.last;
  if (level < 0 || level > 9) return 0.0f;
  const bool asks = (level < 5) == buy;
  const int i = level % 5;
  return asks ? b.askPrice[i] : b.bidPrice[i];
}

}  // namespace

void CZnjyHQksDlg::FillPricesFromBook(const host::HqBookInfo& book) {
  auto sideText = [&](bool buy) {
    const int level = buy ? m_nBuyLockLevel : m_nSellLockLevel;
    float p = LevelPrice(book, level, buy);
    // Edition 36 locks level 3 one tick inside the best price of the other
    // side; an empty best price gives no price (the last one stands in).
    if (g_nEdition == kEditionTick && level == 3 && (buy ? m_bBuyLocked : m_bSellLocked)) {
      const float tick = m_nPriceDecimals == 2 ? 0.01f : 0.001f;
      const float best = buy ? book.bidPrice[0] : book.askPrice[0];
      p = best > 0.0f ? (buy ? best + tick : best - tick) : 0.0f;
      if (p < 0.0f) p = 0.0f;
    }
    std::string t = Format(m_strPriceFormat.c_str(), p);
    if (std::atof(t.c_str()) == 0.0 || level == 10) {
      if (book.last > 0.001f)
        t = Format(m_strPriceFormat.c_str(), book.last);
      else if (book.reference > 0.001f)
        t = Format(m_strPriceFormat.c_str(), book.reference);
    }
    return t;
  };
  const std::string buyText = sideText(true), sellText = sideText(false);
  bool buyChanged = false;
  auto write = [&](UINT id, const std::string& t, bool locked) {
    HWND e = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    if (e == nullptr) return false;
    const std::string old = ::GetWindowTextString(e);
    const double v = std::atof(old.c_str());
    if (!(locked || (v <= 0.0 && (::GetFocus() != e || m_bFreshCode)))) return false;
    ::SetWindowText(e, t.c_str());
    // The trader's next digits replace the price's last ones.
    zn::SelectPriceTail(this, id, t);
    return std::atof(t.c_str()) != v;
  };
  if (m_nActiveSide == 1 && std::atof(sellText.c_str()) > 0) {
    write(zn::kSellPrice, sellText, m_bSellLocked);
    if (m_bLinkCode && std::atof(buyText.c_str()) > 0) write(zn::kBuyPrice, buyText, m_bBuyLocked);
    m_bFreshCode = 0;
  } else if (std::atof(buyText.c_str()) > 0) {
    buyChanged = write(zn::kBuyPrice, buyText, m_bBuyLocked);
    if (m_bLinkCode && std::atof(sellText.c_str()) > 0) write(zn::kSellPrice, sellText, m_bSellLocked);
    m_bFreshCode = 0;
  }
  UpdateData(TRUE);
  if (m_bBuyLocked) InvalidateDlgItem(this, zn::kBuyPrice);
  if (m_bSellLocked) InvalidateDlgItem(this, zn::kSellPrice);
  if (m_nActiveSide == 0 && buyChanged) UpdateMaxBuyable();
}

void CZnjyHQksDlg::ShowOrderBook(const host::HqBookInfo& book) {
  m_book = book;
  FillPricesFromBook(book);
  m_fRefPrice = book.reference;
  ShowBookLabels(book);
  InvalidateDlgItem(this, zn::kBookGroup);
}

void CZnjyHQksDlg::ShowBookLabels(const host::HqBookInfo& book) {
  auto price = [&](CLabel& l, float p) {
    const std::string t = p > 0.0001f ? Format(m_strPriceFormat.c_str(), p) : std::string();
    if (ILabelCtrl* c = l.GetCtrl()) {
      c->SetText(t.c_str());
      c->SetTextColor(GetPriceColor(t.c_str()));
    }
  };
  auto volume = [](CLabel& l, std::uint32_t v) {
    if (ILabelCtrl* c = l.GetCtrl()) c->SetText(v != 0 ? Format("%ld", static_cast<long>(v)).c_str() : "");
  };
  for (int i = 0; i < 5; ++i) {
    price(m_lblBook[i], book.bidPrice[i]);
    volume(m_lblBook[5 + i], book.bidVolume[i]);
    price(m_lblBook[10 + i], book.askPrice[i]);
    volume(m_lblBook[15 + i], book.askVolume[i]);
  }
}
