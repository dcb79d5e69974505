#include "core/globals.h"

#include "accounts/client_info.h"
#include "services/list_records.h"

std::atomic<int> g_bExit{0};
std::atomic<int> g_bFillsWake{0};
std::atomic<int> g_bFundsWake{0};
std::atomic<int> g_bMonitorWake{0};
std::atomic<int> g_bTraceLog{0};
std::atomic<int> g_nFillsPeriod{-1};
std::atomic<int> g_nFundsPeriod{-1};
std::atomic<int> AllAccountsMode{0};
std::atomic<int> Query1122Slot{0};

AccountMap AccountRegistry;
AccountMap ClientMap;
CCriticalSection AccountRegistryLock;
ClientInfo* g_pCurClient = nullptr;

char g_szLogPath[kLogPathSize] = {};
HotKeyTableData HotKeyTable = {};
PanelWindowTableData PanelWindowTable = {};
CCriticalSection PanelWindowLock;
std::list<TlInfo> PairedOrderList;
CCriticalSection PairedOrderLock;
std::map<std::string, TlInfo*> PairedOrderInfoMap;
CCriticalSection PairedOrderInfoLock;
std::atomic<int> g_nNextPairedNumber{1};

// Order cache (added with the order cache).
std::unordered_map<std::string, WtInfo*> AnswerRegistry;
CCriticalSection AnswerRegistryLock;
std::atomic<int> g_nShowAnswerTime{-1};
OrderTimingData OrderTiming;
std::atomic<HWND> g_hVipPanelWnd{nullptr};
std::unordered_map<std::string, std::string> SecurityTypeCache;
CCriticalSection SecurityTypeCacheLock;
char g_szListUser[kListUserSize] = {};
AccountConfig g_CurClientSettings = {};
