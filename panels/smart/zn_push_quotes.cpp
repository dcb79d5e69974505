// The panel's push-quote client: the shared client (services/
// push_quote_client.h) started once by the start timer with the panel's
// window and WM_PUSH_QUOTE; the code set-up subscribes a "58" code and
// cancels the one before; each WM_PUSH_QUOTE pulls the subscribed code's
// book and shows it. The same start restores the code shown when the panel
// was last closed.
//
// User-interface thread only.
#include <cstring>
#include <string>

#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/quote_records.h"
#include "panels/smart/zn_panel.h"
#include "platform/files/profile.h"
#include "services/edit_helpers.h"
#include "services/push_quote_client.h"
#include "services/text_helpers.h"

namespace {

constexpr UINT kFocusDelayMs = 100;

}  // namespace

BOOL CZnjyHQksDlg::StartPushClient() {
  std::string code;
  const BOOL started = StartPanelPushClient(m_helpers.pPort, m_helpers.pGui, GetSafeHwnd(), &m_pushClient, &code);
  // The last code comes back whatever became of the library; it is set up
  // before the caller records the client as running, so it stays on host
  // queries until the trader sets a code up again.
  if (!code.empty()) {
    m_strBuyCode = m_strSellCode = code;
    UpdateData(FALSE);
    SetupBuyCode();
    SetTimer(zn::TIMER_FOCUS_BUY, kFocusDelayMs, nullptr);
  }
  return started;
}

BOOL CZnjyHQksDlg::SubscribePush(const std::string& code, int marketClass) {
  if (!m_bPushClient) return FALSE;
  if (!PushSubscribeCode(m_pushClient, m_helpers.pPort, code, marketClass, &m_szHostReg)) return FALSE;
  m_strPushCode = code;
  m_nPushMarket = marketClass;
  return TRUE;
}

void CZnjyHQksDlg::CancelPush() {
  if (!m_bPushClient || m_strPushCode.empty()) return;
  m_strPushCode.clear();
  m_nPushMarket = -1;
  PushCancelCode(m_pushClient, m_helpers.pPort, &m_szHostReg);
}

void CZnjyHQksDlg::StopPushClient() {
  if (!m_bPushClient) return;
  m_bPushClient = 0;
  m_strPushCode.clear();
  m_nPushMarket = -1;
  StopPushClientLibrary(&m_pushClient);
}

LRESULT CZnjyHQksDlg::OnPushQuote(WPARAM, LPARAM) {
  if (m_bClosing || !m_bPushClient || m_strPushCode.empty()) return 0;
  host::HqBookInfo book;
  if (PushFetchBook(m_pushClient, m_nPushMarket, m_strPushCode, &book) == 0) {
    // The book empties, but its reference stays: pushed books leave it as
    // it is, and a reference of 0 would colour every later price as a rise.
    const float reference = m_fRefPrice;
    ClearOrderBook();
    m_fRefPrice = reference;
    return 0;
  }
  m_nLastQuoteSeq = book.stamp;
  UpdateHoldingsPrice(m_strPushCode, book.last > 0.0f ? book.last : book.reference);
  FillPricesFromBook(book);
  m_book = book;
  m_strBookCode = m_strPushCode;
  ShowBookLabels(book);
  UpdateData(FALSE);
  InvalidateDlgItem(this, zn::kBookGroup);
  return 0;
}
