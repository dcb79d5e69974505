// The warrant panel's push-quote client: the external library in the host's
// base folder, loaded once when the panel starts and started with the
// level-2 server's address and the user's proxy settings. From then on it
// only posts WM_PUSH_QUOTE to the panel, which pulls the book of the one code
// subscribed (the code set-up subscribes and cancels).
//
// Without the library, any of its five exports or the server file, the
// panel runs on host queries and copy data; the library is not kept loaded.
//
// The server file is the host's, enciphered, and opened only through the
// host's file service with a password that is a setting of the module. The
// password and the proxy block (which may hold the proxy's password) never
// reach a trace, and their buffers are wiped once the library has them.
//
// User-interface thread only.
#include <cmath>
#include <cstring>

#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "host/quote_records.h"
#include "panels/warrant/qz_panel.h"
#include "services/glance_quotes.h"
#include "platform/files/library.h"
#include "platform/files/profile.h"
#include "platform/text/format.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"

namespace {

// The server-file password setting: ROOT/SysSet/fyx/level2@password. The
// default is the one the host enciphers its server file with.
constexpr const char* kPasswordSection = "fyx";
constexpr const char* kPasswordSubsection = "level2";
constexpr const char* kPasswordKey = "password";
constexpr const char* kPasswordDefault = "quilted@mask";
constexpr int kPasswordSize = 64;

constexpr const char* kL2Config = "l2plugin.cfg";
constexpr const char* kServerFileDefault = "zelcomte.dat";
constexpr int kServerNameSize = 256;
constexpr int kServerNameLimit = 200;
constexpr int kServerAddressLimit = 48;  // bytes written, terminator included
constexpr int kLastCodeSize = 10;
constexpr UINT kFocusDelayMs = 100;
constexpr std::uint8_t kCancelClass = 0xFF;

// Secrets leave memory as soon as they are handed on.
void Wipe(void* p, size_t n) {
  volatile unsigned char* b = static_cast<volatile unsigned char*>(p);
  while (n--) *b++ = 0;
}


}  // namespace

BOOL CQzHQksDlg::IsDamagedBook(const host::HqBookInfo& book) { return ::IsDamagedBook(book); }

BOOL CQzHQksDlg::StartPushClient() {
  IAddinPort* port = m_helpers.pPort;
  const std::string userIni = UserIniPath(port ? port->GetUserPath() : "");
  char lastCode[kLastCodeSize] = {};
  ReadIniString("fyx", "lastzqdm", "", lastCode, sizeof lastCode, userIni.c_str());

  // Started once per panel: a second call keeps the client as it is.
  BOOL started = m_hPushLib != nullptr ? TRUE : FALSE;
  if (port != nullptr && m_hPushLib == nullptr) {
    const std::string home = port->GetHomePath() ? port->GetHomePath() : "";
    m_hPushLib = LoadLibrary(Format("%s%s", home.c_str(), host::kPushClientLibrary));
    if (m_hPushLib != nullptr) {
      m_pfnXClientStart = reinterpret_cast<void*>(GetProcAddress(m_hPushLib, host::kXClientStart));
      m_pfnXClientSubscribe = reinterpret_cast<void*>(GetProcAddress(m_hPushLib, host::kXClientSubscribe));
      m_pfnXClientDataAck = reinterpret_cast<void*>(GetProcAddress(m_hPushLib, host::kXClientDataAck));
      m_pfnXClientLastError = reinterpret_cast<void*>(GetProcAddress(m_hPushLib, host::kXClientGetLastErr));
      m_pfnXClientEnd = reinterpret_cast<void*>(GetProcAddress(m_hPushLib, host::kXClientEnd));
      const bool complete = m_pfnXClientStart && m_pfnXClientSubscribe && m_pfnXClientDataAck &&
                            m_pfnXClientLastError && m_pfnXClientEnd;

      host::XClientServerInfo server;
      std::memset(&server, 0, sizeof server);
      void* serverFile = nullptr;
      if (complete && m_helpers.pGui != nullptr) {
        char name[kServerNameSize] = {};
        ReadIniString("Version", "Level2_SepcComte", kServerFileDefault, name, kServerNameLimit,
                      (home + kL2Config).c_str());
        char password[kPasswordSize];
        std::memset(password, 0, sizeof password);
        std::strcpy(password, kPasswordDefault);
        ExchangeSysSetString(port, TRUE, kPasswordSection, kPasswordSubsection, kPasswordKey, password,
                             sizeof password, kPasswordDefault);
        serverFile = m_helpers.pGui->OpenEncryptedIni(Format("%s%s", home.c_str(), name).c_str(), password);
        Wipe(password, sizeof password);
      }
      if (serverFile != nullptr) {
        m_helpers.pGui->GetIniString("FHOST", "IPAddress", "", server.address, kServerAddressLimit, serverFile);
        server.port = static_cast<std::uint32_t>(
            m_helpers.pGui->GetIniInt("FHOST", "Port", static_cast<int>(host::kPushDefaultPort), serverFile));
        m_helpers.pGui->CloseEncryptedIni(serverFile);

        host::XClientProxyInfo proxy;
        std::memset(&proxy, 0, sizeof proxy);
        const char* ini = userIni.c_str();
        proxy.hasProxy = GetPrivateProfileInt("PROXY", "HasProxy", 0, ini);
        proxy.port = GetPrivateProfileInt("PROXY", "ProxyPort", 80, ini);
        proxy.sockType = static_cast<std::uint8_t>(GetPrivateProfileInt("PROXY", "SockType", 2, ini));
        ReadIniString("PROXY", "ProxyIP", "", proxy.ip, sizeof proxy.ip, ini);
        ReadIniString("PROXY", "ProxyUser", "", proxy.user, sizeof proxy.user, ini);
        ReadIniString("PROXY", "ProxyPass", "", proxy.password, sizeof proxy.password, ini);

        reinterpret_cast<host::XClientStartFn>(m_pfnXClientStart)(server, proxy, GetSafeHwnd(),
                                                                  host::WM_PUSH_QUOTE);
        Wipe(&proxy, sizeof proxy);
        started = TRUE;
      } else {
        FreeLibrary(m_hPushLib);
        m_hPushLib = nullptr;
        m_pfnXClientStart = m_pfnXClientSubscribe = m_pfnXClientDataAck = nullptr;
        m_pfnXClientLastError = m_pfnXClientEnd = nullptr;
      }
    }
  }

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
  if (m_bClosing || !m_bPushRunning || m_strPushCode.empty() || m_pfnXClientDataAck == nullptr) return 0;
  host::HqBookInfo book;
  std::memset(&book, 0, sizeof book);
  const int filled = reinterpret_cast<host::XClientDataAckFn>(m_pfnXClientDataAck)(
      static_cast<std::uint8_t>(m_nPushMarket & 0xFF), m_strPushCode.c_str(), &book);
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
  if (!m_bPushRunning || m_strPushCode.empty() || m_pfnXClientSubscribe == nullptr) return;
  m_strPushCode.clear();
  m_nPushMarket = -1;
  std::memset(&m_hostQuoteRec, 0, sizeof m_hostQuoteRec);
  if (IAddinPort* port = m_helpers.pPort)
    port->ReadStockData("", 0, host::kStockDataStatus, &m_hostQuoteRec, 1, 0, 0, 0, 0);
  reinterpret_cast<host::XClientSubscribeFn>(m_pfnXClientSubscribe)(kCancelClass, "", m_hostQuoteRec.pushWord,
                                                                   m_hostQuoteRec.pushBlock, 0, 0);
}

BOOL CQzHQksDlg::SubscribePushCode(const std::string& code, int marketClass) {
  if (!m_bPushRunning || m_pfnXClientSubscribe == nullptr || code.rfind("58", 0) != 0) return FALSE;
  IAddinPort* port = m_helpers.pPort;
  if (port == nullptr) return FALSE;
  std::memset(&m_hostQuoteRec, 0, sizeof m_hostQuoteRec);
  port->ReadStockData("", 0, host::kStockDataStatus, &m_hostQuoteRec, 1, 0, 0, 0, 0);
  if (m_hostQuoteRec.quotesConnected == 0 || m_hostQuoteRec.pushAllowed == 0) return FALSE;
  const int taken = reinterpret_cast<host::XClientSubscribeFn>(m_pfnXClientSubscribe)(
      static_cast<std::uint8_t>(marketClass & 0xFF), code.c_str(), m_hostQuoteRec.pushWord,
      m_hostQuoteRec.pushBlock, 0, 0);
  if (taken == 0) return FALSE;
  m_strPushCode = code;
  m_nPushMarket = marketClass;
  return TRUE;
}
