// The warrant panel's order book and its host quote query.
//
// Three paths deliver a book (the host's quote answer, the push-quote
// client, the mini-quote window's copy data); each makes one HqBookInfo and
// hands it to ShowOrderBook, the one display rule: the lock level prices,
// the price edits, the twenty book labels. The host query is asked again by
// posted WM_QUOTE_REQUERY (new code, timers, an emptied price edit); failed
// sends and error answers share one retry counter, m_nQuoteRetry.
//
// User-interface thread only.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/host_codes.h"
#include "host/kr_job.h"
#include "host/quote_records.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/messages.h"
#include "services/edit_helpers.h"
#include "services/host_objects.h"
#include "services/quote_price.h"
#include "services/sys_settings.h"

namespace {

namespace f = host::field;

// Lock levels: 0-4 the opposite side's levels 1-5, 5-9 the own side's, 10
// the last price.
constexpr int kLockLevelLast = 10;
// The edition whose lock level 3 is "one tick inside the own best level".
constexpr int kEditionTickInside = 36;
constexpr double kLevelPriceFloor = 0.001;  // a last or reference price below it is none
constexpr double kShownPriceFloor = 0.0001;  // a label price at or below it is left empty
constexpr UINT kRetryDelayMs = 1000;
constexpr std::int64_t kGlanceQuietSecs = 10;

std::string AnswerField(IKrJob* job, int field) {
  char buf[256] = {};
  job->GetFieldValue(field, buf, sizeof buf, 0);
  return buf;
}

void SetLabelText(CLabel* label, const std::string& text) {
  if (label != nullptr && label->GetCtrl() != nullptr) label->GetCtrl()->SetText(text.c_str());
}

bool HasFocus(const CWnd& wnd) {
  const CWnd* focus = CWnd::GetFocus();
  return focus != nullptr && wnd.GetSafeHwnd() != nullptr && focus->GetSafeHwnd() == wnd.GetSafeHwnd();
}

// Selects the last `tail` characters of the edit's text (all of a shorter
// text) and scrolls the caret into view.
void SelectTail(CEdit& edit, int tail) {
  const int len = edit.GetWindowTextLength();
  edit.SetSel(std::clamp(len - tail, 0, len), len);
  edit.SendMessage(EM_SCROLLCARET, 0, 0);
}

}  // namespace

BOOL CQzHQksDlg::BuildBookFromAnswer(IKrJob* answer, host::HqBookInfo* book, std::string* name) {
  if (book != nullptr) *book = host::HqBookInfo{};
  if (name != nullptr) name->clear();
  if (answer == nullptr || book == nullptr) return FALSE;
  answer->MoveFirst();
  if (!answer->MoveNext()) return FALSE;
  auto price = [&](int field) { return QuotePrice(AnswerField(answer, field)); };
  // Negative volumes are nonsense from the host; shown as none.
  auto volume = [&](int field) { return static_cast<std::uint32_t>(std::max(0, Atol(AnswerField(answer, field)))); };
  book->reference = price(f::kReferencePrice);
  book->secondHostPrice = price(f::kSecondHostPrice);
  book->last = price(f::kLastPrice);
  // The stamp word carries the answer's stamp as a float; only the push
  // path reads the word.
  const float stamp = price(f::kQuoteStamp);
  std::memcpy(&book->stamp, &stamp, sizeof stamp);
  for (int k = 0; k < 5; ++k) {
    book->bidPrice[k] = price(f::kBidPrice1 + k);
    book->bidVolume[k] = volume(f::kBidVolume1 + k);
    book->askPrice[k] = price(f::kAskPrice1 + k);
    book->askVolume[k] = volume(f::kAskVolume1 + k);
  }
  if (name != nullptr) *name = AnswerField(answer, f::kName);
  return TRUE;
}

BOOL CQzHQksDlg::SendQuoteQuery(const std::string& code, BOOL newCode) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit.load() != 0 || port == nullptr) return FALSE;
  HostRef<IKrClient> client(port->GetActiveClient());
  if (!client) return FALSE;
  HostRef<IKrJob> job(client->CreateJob(0, 0));
  if (!job) return FALSE;
  job->SetFieldText(f::kAccountId, client->GetAccountId(), 0);
  job->SetFieldText(f::kCode, code.c_str(), 0);
  if (m_nAccountKind == 16 && newCode) job->SetFieldText(f::kQueryMode, "1", 0);
  job->SetFunction(host::fn::kQuote);
  // A request the host did not take counts as not sent, so that the retry
  // rule applies instead of waiting for an answer that never comes.
  return job->Send(GetSafeHwnd(), host::WM_HOST_REPLY, host::tag::kQuote, 0) != 0 ? TRUE : FALSE;
}

LRESULT CQzHQksDlg::OnQuoteRequery(WPARAM, LPARAM lp) {
  if (m_bClosing) return 0;
  const std::string code = m_nActiveSide == 1 ? m_strSellCode : m_strBuyCode;
  if (code.size() != 6) return 0;
  if (SendQuoteQuery(code, lp > 0 ? TRUE : FALSE)) return 0;
  m_bQuoteAnswered = 1;
  m_nQuoteRetry += 1;
  if (m_nQuoteRetry >= SysSettings.HQRETRYNUM) {
    // Given up: the periodic query waits for the next code set-up.
    if (m_nActiveSide == 1) ClearOrderBook();
    KillTimer(qz::TIMER_REQUERY);
    m_nQuoteRetry = -1;
  } else {
    SetTimer(qz::TIMER_REQUERY_RETRY, kRetryDelayMs, nullptr);
  }
  return 0;
}

void CQzHQksDlg::OnRequeryTimer() {
  if (!m_bQuoteAnswered || !IsMainWindowVisible() || !IsWindowVisible()) return;
  // While the mini-quote window keeps delivering, the host is not asked.
  if (m_tLastGlance != 0 && fyx::CrtTime() - static_cast<std::int64_t>(m_tLastGlance) < kGlanceQuietSecs) return;
  m_bQuoteAnswered = 0;
  m_tLastGlance = 0;
  PostMessage(WM_QUOTE_REQUERY, 0, 0);
}

void CQzHQksDlg::OnRequeryRetryTimer() {
  KillTimer(qz::TIMER_REQUERY_RETRY);
  PostMessage(WM_QUOTE_REQUERY, 0, 0);
}

void CQzHQksDlg::OnKillfocusBuyPrice() {
  UpdateData(TRUE);
  if (Atof(m_strBuyPrice) <= 0 && IsQzCode(m_strBuyCode.c_str())) PostMessage(WM_QUOTE_REQUERY, 0, 0);
}

void CQzHQksDlg::OnKillfocusSellPrice() {
  UpdateData(TRUE);
  if (Atof(m_strSellPrice) <= 0 && IsQzCode(m_strSellCode.c_str())) PostMessage(WM_QUOTE_REQUERY, 0, 0);
}

void CQzHQksDlg::ShowOrderBook(const host::HqBookInfo& book, BookPath path) {
  const double shownPrice = book.last > 0 ? book.last : book.reference;
  if (path == BookPath::kPushClient) UpdateGfPrice(m_strPushCode, static_cast<float>(shownPrice));

  const double tick = m_nPriceDecimals == 2 ? 0.01 : 0.001;
  auto text = [&](double price) { return Format(m_strPriceFmt, price); };
  // The price a side's lock level takes from the book. buySide: levels 0-4
  // are asks, 5-9 bids (the sell side the other way round).
  auto levelPrice = [&](int level, BOOL locked, bool buySide) {
    const float* opposite = buySide ? book.askPrice : book.bidPrice;
    const float* own = buySide ? book.bidPrice : book.askPrice;
    std::string t;
    if (level >= 0 && level <= 4) {
      if (locked && g_nEdition == kEditionTickInside && level == 3) {
        // One tick inside the own best level; without one there is none.
        if (own[0] > 0) t = text(buySide ? own[0] + tick : own[0] - tick);
      } else {
        t = text(opposite[level]);
      }
    } else if (level >= 5 && level <= 9) {
      t = text(own[level - 5]);
    }
    if (Atof(t) == 0 || level == kLockLevelLast) {
      if (book.last > kLevelPriceFloor)
        t = text(book.last);
      else if (book.reference > kLevelPriceFloor)
        t = text(book.reference);
    }
    return t;
  };
  const std::string buyText = levelPrice(m_nBuyMmp, m_bBlockBuy, true);
  const std::string sellText = levelPrice(m_nSellMmp, m_bBlockSell, false);

  // Fills the edit with t unless the user has a price there: an empty or
  // zero edit is filled when it has no focus, or with the focus for the
  // first book after a code change; a locked side always follows the book.
  auto fill = [&](CEdit& edit, const std::string& t, BOOL locked) {
    const std::string current = edit.GetWindowTextString();
    const bool empty = Atof(current) <= 0;
    const bool focused = HasFocus(edit);
    if (!((empty && !focused) || (empty && focused && m_bFillPriceOnce) || locked)) return false;
    edit.SetWindowText(t);
    if (!t.empty()) {
      if (SysSettings.bwtjgws)
        SelectTail(edit, SysSettings.nwtjgws);
      else
        SelectTail(edit, edit.GetWindowTextLength());
    }
    return Atof(current) != Atof(t);
  };
  bool buyChanged = false;
  if (m_nActiveSide == 1 && Atof(sellText) > 0) {
    fill(m_editSellPrice, sellText, m_bBlockSell);
    if (m_bLinkCode && Atof(buyText) > 0) fill(m_editBuyPrice, buyText, m_bBlockBuy);
    m_bFillPriceOnce = 0;
  } else if (Atof(buyText) > 0) {
    buyChanged = fill(m_editBuyPrice, buyText, m_bBlockBuy);
    if (m_bLinkCode && Atof(sellText) > 0) fill(m_editSellPrice, sellText, m_bBlockSell);
    m_bFillPriceOnce = 0;
  }
  UpdateData(TRUE);
  if (m_bBlockBuy) InvalidateDlgItem(this, qz::kBuyPrice);
  if (m_bBlockSell) InvalidateDlgItem(this, qz::kSellPrice);
  if (m_nActiveSide == 0 && buyChanged) UpdateMaxBuyable();

  // A pushed book is coloured against the reference the other paths stored.
  if (path != BookPath::kPushClient) m_fRefPrice = book.reference;

  auto priceLabel = [&](UINT id, float price) {
    CLabel* label = BookLabelOf(id);
    if (label == nullptr || label->GetCtrl() == nullptr) return;
    const std::string t = price > kShownPriceFloor ? text(price) : std::string();
    label->GetCtrl()->SetText(t.c_str());
    label->GetCtrl()->SetTextColor(GetPriceColor(t.c_str()));
  };
  // Volumes are unsigned 32-bit: 2^31 and more show as they are, never negative.
  auto volumeLabel = [&](UINT id, std::uint32_t volume) {
    SetLabelText(BookLabelOf(id), volume > 0 ? Format("%I64d", static_cast<long long>(volume)) : std::string());
  };
  for (int k = 0; k < 5; ++k) {
    // The id tables run sell 5 .. sell 1 and buy 1 .. buy 5.
    priceLabel(qz::kAskPrice[4 - k], book.askPrice[k]);
    volumeLabel(qz::kAskVolume[4 - k], book.askVolume[k]);
    priceLabel(qz::kBidPrice[k], book.bidPrice[k]);
    volumeLabel(qz::kBidVolume[k], book.bidVolume[k]);
  }

  switch (path) {
    case BookPath::kHostAnswer:
      UpdateGfPrice(m_nActiveSide == 1 ? m_strSellCode : m_strBuyCode, static_cast<float>(shownPrice));
      break;
    case BookPath::kPushClient:
      UpdateData(FALSE);
      InvalidateDlgItem(this, qz::kBookGroup);
      break;
    case BookPath::kCopyData:
      UpdateGfPrice(m_nActiveSide == 1 ? m_strSellCode : m_strBuyCode, static_cast<float>(shownPrice));
      InvalidateDlgItem(this, qz::kBookGroup);
      m_tLastGlance = static_cast<time_t>(fyx::CrtTime());
      break;
  }
}

void CQzHQksDlg::ClearOrderBook() {
  for (CLabel& label : m_lblBook) SetLabelText(&label, std::string());
  m_fRefPrice = 0.0f;
  UpdateData(FALSE);
  if (g_bExit.load() == 0 && g_hQzPanel.load() != nullptr) InvalidateDlgItem(this, qz::kBookGroup);
}

LRESULT CQzHQksDlg::OnHqPriceDblClk(WPARAM wp, LPARAM lp) {
  if (lp < 6 || lp > 15) return 0;
  // A bid is a price to sell at, an ask one to buy at.
  const bool bidSide = lp <= 10;
  const std::string t = Format(m_strPriceFmt, static_cast<DWORD>(wp) * 0.001);
  (bidSide ? m_strSellPrice : m_strBuyPrice) = t;
  UpdateData(FALSE);
  CEdit& edit = bidSide ? m_editSellPrice : m_editBuyPrice;
  edit.SetFocus();
  SelectTail(edit, SysSettings.nwtjgws);
  return 0;
}
