#include "services/push_quote_client.h"

#include <cstring>

#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "platform/files/library.h"
#include "platform/files/profile.h"
#include "platform/text/format.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "services/user_ini.h"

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
constexpr std::uint8_t kCancelClass = 0xFF;

// Secrets leave memory as soon as they are handed on.
void Wipe(void* p, size_t n) {
  volatile unsigned char* b = static_cast<volatile unsigned char*>(p);
  while (n--) *b++ = 0;
}

void ReadStatus(IAddinPort* port, host::StockStatusRecord* status) {
  std::memset(status, 0, sizeof *status);
  if (port != nullptr) port->ReadStockData("", 0, host::kStockDataStatus, status, 1, 0, 0, 0, 0);
}

}  // namespace

BOOL StartPushClientLibrary(IAddinPort* port, IKrGUIUtility* gui, const std::string& userIni, HWND window,
                            UINT message, PushClientApi* api) {
  if (api->lib != nullptr) return TRUE;  // started once
  if (port == nullptr) return FALSE;
  const std::string home = port->GetHomePath() ? port->GetHomePath() : "";
  api->lib = LoadLibrary(Format("%s%s", home.c_str(), host::kPushClientLibrary));
  if (api->lib == nullptr) return FALSE;
  api->start = reinterpret_cast<void*>(GetProcAddress(api->lib, host::kXClientStart));
  api->subscribe = reinterpret_cast<void*>(GetProcAddress(api->lib, host::kXClientSubscribe));
  api->dataAck = reinterpret_cast<void*>(GetProcAddress(api->lib, host::kXClientDataAck));
  api->lastError = reinterpret_cast<void*>(GetProcAddress(api->lib, host::kXClientGetLastErr));
  api->end = reinterpret_cast<void*>(GetProcAddress(api->lib, host::kXClientEnd));
  const bool complete = api->start && api->subscribe && api->dataAck && api->lastError && api->end;

  host::XClientServerInfo server;
  std::memset(&server, 0, sizeof server);
  void* serverFile = nullptr;
  if (complete && gui != nullptr) {
    char name[kServerNameSize] = {};
    ReadIniString("Version", "Level2_SepcComte", kServerFileDefault, name, kServerNameLimit,
                  (home + kL2Config).c_str());
    char password[kPasswordSize];
    std::memset(password, 0, sizeof password);
    std::strcpy(password, kPasswordDefault);
    ExchangeSysSetString(port, TRUE, kPasswordSection, kPasswordSubsection, kPasswordKey, password, sizeof password,
                         kPasswordDefault);
    serverFile = gui->OpenEncryptedIni(Format("%s%s", home.c_str(), name).c_str(), password);
    Wipe(password, sizeof password);
  }
  if (serverFile == nullptr) {
    FreeLibrary(api->lib);
    *api = PushClientApi{};
    return FALSE;
  }
  gui->GetIniString("FHOST", "IPAddress", "", server.address, kServerAddressLimit, serverFile);
  server.port = static_cast<std::uint32_t>(
      gui->GetIniInt("FHOST", "Port", static_cast<int>(host::kPushDefaultPort), serverFile));
  gui->CloseEncryptedIni(serverFile);

  host::XClientProxyInfo proxy;
  std::memset(&proxy, 0, sizeof proxy);
  const char* ini = userIni.c_str();
  proxy.hasProxy = GetPrivateProfileInt("PROXY", "HasProxy", 0, ini);
  proxy.port = GetPrivateProfileInt("PROXY", "ProxyPort", 80, ini);
  proxy.sockType = static_cast<std::uint8_t>(GetPrivateProfileInt("PROXY", "SockType", 2, ini));
  ReadIniString("PROXY", "ProxyIP", "", proxy.ip, sizeof proxy.ip, ini);
  ReadIniString("PROXY", "ProxyUser", "", proxy.user, sizeof proxy.user, ini);
  ReadIniString("PROXY", "ProxyPass", "", proxy.password, sizeof proxy.password, ini);

  reinterpret_cast<host::XClientStartFn>(api->start)(server, proxy, window, message);
  Wipe(&proxy, sizeof proxy);
  return TRUE;
}

void StopPushClientLibrary(PushClientApi* api) {
  if (api->end != nullptr) reinterpret_cast<host::XClientEndFn>(api->end)();
  if (api->lib != nullptr) FreeLibrary(api->lib);
  *api = PushClientApi{};
}

BOOL PushSubscribeCode(const PushClientApi& api, IAddinPort* port, const std::string& code, int marketClass,
                       host::StockStatusRecord* status) {
  if (api.subscribe == nullptr || port == nullptr || code.rfind("58", 0) != 0) return FALSE;
  ReadStatus(port, status);
  if (status->quotesConnected == 0 || status->pushAllowed == 0) return FALSE;
  return reinterpret_cast<host::XClientSubscribeFn>(api.subscribe)(static_cast<std::uint8_t>(marketClass & 0xFF),
                                                                   code.c_str(), status->pushWord,
                                                                   status->pushBlock, 0, 0) != 0
             ? TRUE
             : FALSE;
}

void PushCancelCode(const PushClientApi& api, IAddinPort* port, host::StockStatusRecord* status) {
  if (api.subscribe == nullptr) return;
  ReadStatus(port, status);
  reinterpret_cast<host::XClientSubscribeFn>(api.subscribe)(kCancelClass, "", status->pushWord, status->pushBlock,
                                                            0, 0);
}

int PushFetchBook(const PushClientApi& api, int marketClass, const std::string& code, host::HqBookInfo* book) {
  std::memset(book, 0, sizeof *book);
  if (api.dataAck == nullptr) return 0;
  return reinterpret_cast<host::XClientDataAckFn>(api.dataAck)(static_cast<std::uint8_t>(marketClass & 0xFF),
                                                               code.c_str(), book);
}

BOOL StartPanelPushClient(IAddinPort* port, IKrGUIUtility* gui, HWND window, PushClientApi* api,
                          std::string* lastCode) {
  constexpr int kLastCodeSize = 10;
  const std::string userIni = UserCommIniPath(port != nullptr ? port->GetUserPath() : "");
  char last[kLastCodeSize] = {};
  ReadIniString("vipfyx", "lastzqdm", "", last, sizeof last, userIni.c_str());
  const BOOL started = StartPushClientLibrary(port, gui, userIni, window, host::WM_PUSH_QUOTE, api);
  const std::string code(last, strnlen(last, sizeof last));
  if (lastCode) *lastCode = code.size() == 6 ? code : std::string();
  return started;
}
