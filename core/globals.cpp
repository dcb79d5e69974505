#include "core/globals.h"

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
