// The warrant panel's push-quote client: the external library in the host's
// base folder, loaded once when the panel starts and started with the
// level-2 server's address and the user's proxy settings. From then on it
// only posts WM_PUSH_QUOTE to the panel, which pulls the book of the one code
// subscribed (the code set-up subscribes and cancels).
//
// Without the library, any of its five exports or the server file, the
// panel runs on host queries and copy data; the library is not kept loaded.
//
// The library's start, its calls and the secrets it is started with are
// the shared client's (services/push_quote_client.h).
//
// User-interface thread only.
#include <cstring>

#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/quote_records.h"
#include "panels/warrant/qz_panel.h"
#include "platform/files/profile.h"
#include "platform/text/format.h"
#include "services/glance_quotes.h"
#include "services/push_quote_client.h"
#include "services/text_helpers.h"

namespace {

constexpr int kLastCodeSize = 10;
constexpr UINT kFocusDelayMs = 100;

}  // namespace

BOOL CQzHQksDlg::IsDamagedBook(const host::HqBookInfo& book) { return ::IsDamagedBook(book); }

BOOL CQzHQksDlg::StartPushClient() {
  IAddinPort* port = m_helpers.pPort;
  const std::string userIni = UserIniPath(port ? port->GetUserPath() : "");
  char lastCode[kLastCodeSize] = {};
  ReadIniString("fyx", "lastzqdm", "", lastCode, sizeof lastCode, userIni.c_str());
  const BOOL started =
      StartPushClientLibrary(port, m_helpers.pGui, userIni, GetSafeHwnd(), host::WM_PUSH_QUOTE, &m_pushClient);

  // The last code comes back whatever became of the library; it is set up
  // before the caller records the client as running, so it is not pushed.
  const std::string code(lastCode, strnlen(lastCode, sizeof lastCode));
  if (code.size() == 6 && IsQzCode(code.c_str())) {
    m_strBuyCode = code;
    m_strSellCode = code;
    UpdateData(FALSE);
    SetupBuyCode();
    SetTimer(qz::TIMER_FOCUS_BUY, kFocusDelayMs, nullptr);
  }
  return started;
}

LRESULT CQzHQksDlg::OnPushQuote(WPARAM, LPARAM) {
  if (m_bClosing || !m_bPushRunning || m_strPushCode.empty() || m_pushClient.dataAck == nullptr) return 0;
  host::HqBookInfo book;
  const int filled = PushFetchBook(m_pushClient, m_nPushMarket, m_strPushCode, &book);
  if (filled == 0) {
    ClearOrderBook();
    return 0;
  }
  // A book the library damaged is not shown; the one shown stays.
  if (IsDamagedBook(book)) return 0;
  m_dwPushStamp = book.stamp;
  // The holdings' price follows inside the display rule for this path.
  ShowOrderBook(book, BookPath::kPushClient);
  return 0;
}

void CQzHQksDlg::EndPushSubscription() {
  if (!m_bPushRunning || m_strPushCode.empty() || m_pushClient.subscribe == nullptr) return;
  m_strPushCode.clear();
  m_nPushMarket = -1;
  PushCancelCode(m_pushClient, m_helpers.pPort, &m_hostQuoteRec);
}

BOOL CQzHQksDlg::SubscribePushCode(const std::string& code, int marketClass) {
  if (!m_bPushRunning) return FALSE;
  if (!PushSubscribeCode(m_pushClient, m_helpers.pPort, code, marketClass, &m_hostQuoteRec)) return FALSE;
  m_strPushCode = code;
  m_nPushMarket = marketClass;
  return TRUE;
}
