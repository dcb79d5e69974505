// The external push-quote library the order-book panels can take their book
// from: found in the host's home folder, started with the level-2 server's
// address (from the host's enciphered server file) and the user's proxy
// settings, after which it posts the panel's message whenever it has a
// book of the one code subscribed.
//
// Without the library, any of its five exports or the server file, Start
// gives FALSE and nothing stays loaded: the panel runs on host queries.
// The server-file password (a module setting) and the proxy block never
// reach a trace, and their buffers are wiped once handed on.
//
// User-interface thread only: every export is called on it.
#pragma once

#include <cstdint>
#include <string>

#include "host/quote_records.h"
#include "host/stock_data.h"
#include "platform/base/types.h"

class IAddinPort;
class IKrGUIUtility;

struct PushClientApi {
  HMODULE lib = nullptr;
  void* start = nullptr;
  void* subscribe = nullptr;
  void* dataAck = nullptr;
  void* lastError = nullptr;
  void* end = nullptr;
};

// Loads and starts the library for window and message; TRUE when it was
// started now or already ran.
BOOL StartPushClientLibrary(IAddinPort* port, IKrGUIUtility* gui, const std::string& userIni, HWND window,
                            UINT message, PushClientApi* api);
// A panel's start: StartPushClientLibrary with the user's ini file and
// host::WM_PUSH_QUOTE, and the panel's last code ([vipfyx] lastzqdm there)
// into *lastCode, whatever became of the library (empty unless it has six
// characters).
BOOL StartPanelPushClient(IAddinPort* port, IKrGUIUtility* gui, HWND window, PushClientApi* api,
                          std::string* lastCode);
// Ends a started library and releases it; the entry points are cleared.
void StopPushClientLibrary(PushClientApi* api);
// Subscribes code of the market class: only codes beginning "58", only when
// the host's quote-status record (read into *status) allows it; TRUE when
// the library took it.
BOOL PushSubscribeCode(const PushClientApi& api, IAddinPort* port, const std::string& code, int marketClass,
                       host::StockStatusRecord* status);
// Cancels the subscription (class -1, empty code); the result is not used.
void PushCancelCode(const PushClientApi& api, IAddinPort* port, host::StockStatusRecord* status);
// The library's latest book of the code into *book (zeroed first); 0 when
// it wrote none.
int PushFetchBook(const PushClientApi& api, int marketClass, const std::string& code, host::HqBookInfo* book);
