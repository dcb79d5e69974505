// The panel's push-quote client: the shared client (services/
// push_quote_client.h) started once by the start-up with the panel's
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
#include "panels/multiaccount/vip_panel.h"
#include "platform/text/format.h"
#include "services/push_quote_client.h"
#include "services/text_helpers.h"

namespace {

constexpr UINT kFocusDelayMs = 100;

}  // namespace

BOOL CVipHQksDlg::StartPushClient() {
  std::string code;
  const BOOL started = StartPanelPushClient(m_helpers.pPort, m_helpers.pGui, GetSafeHwnd(), &m_pushClient, &code);
  // The last code comes back whatever became of the library.
  if (!code.empty()) {
    m_strBuyCode = m_strSellCode = code;
    ShowData();
    SetupBuyCode();
    SetTimer(vip::TIMER_FOCUS_BUY, kFocusDelayMs, nullptr);
  }
  return started;
}

BOOL CVipHQksDlg::SubscribePush(const std::string& code) {
  if (!m_bPushClient || code.rfind("58", 0) != 0) return FALSE;
  const int market = m_codeInfo.marketClass;
  if (!PushSubscribeCode(m_pushClient, m_helpers.pPort, code, market, &m_hqCurrent)) return FALSE;
  m_strPushCode = code;
  m_nPushMarket = market;
  return TRUE;
}

void CVipHQksDlg::CancelPush() {
  if (!m_bPushClient || m_strPushCode.empty()) return;
  m_strPushCode.clear();
  m_nPushMarket = -1;
  PushCancelCode(m_pushClient, m_helpers.pPort, &m_hqCurrent);
}

void CVipHQksDlg::StopPushClient() {
  if (!m_bPushClient) return;
  m_bPushClient = 0;
  StopPushClientLibrary(&m_pushClient);
}

LRESULT CVipHQksDlg::OnPushQuote(WPARAM, LPARAM) {
  if (m_bDestroying || !m_bPushClient || m_strPushCode.empty()) return 0;
  host::HqBookInfo book;
  if (PushFetchBook(m_pushClient, m_nPushMarket, m_strPushCode, &book) == 0) {
    // The book empties, but its reference stays: pushed books bring none,
    // and a reference of 0 would colour every later price as a rise.
    const float reference = m_fRefPrice;
    ClearOrderBook();
    m_fRefPrice = reference;
    return 0;
  }
  m_nPushSeq = book.stamp;
  ShowHqBook(book, FALSE);
  ShowData();
  return 0;
}
