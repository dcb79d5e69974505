#include "module/globals.h"

#include "module/client_info.h"
#include "module/list_records.h"
#include "module/request_record.h"
#include "platform/ui/message_queue.h"

std::atomic<int> g_bExit{0};
std::atomic<int> g_bFillsWake{0};
std::atomic<int> g_bFundsWake{0};
std::atomic<int> g_bMonitorWake{0};
CCriticalSection RequestBookLock;
RequestBook RequestBookData;
std::atomic<int> g_nRequestsOpen{0};
namespace {
std::atomic<std::uint64_t> g_nNextRecordSerial{1};
}  // namespace
std::uint64_t NextClientRecordSerial() { return g_nNextRecordSerial.fetch_add(1); }
std::atomic<int> OrdersRefreshFlag{0};
std::atomic<int> g_bTraceLog{0};
std::atomic<int> g_bHostDisabled{0};
std::atomic<int> g_nFillsPeriod{-1};
std::atomic<int> g_nFundsPeriod{-1};
std::atomic<int> AllAccountsMode{0};
std::atomic<int> Query1122Slot{0};

AccountMap AccountRegistry;
AccountMap ClientMap;
CCriticalSection AccountRegistryLock;
ClientInfo* g_pCurClient = nullptr;
std::uint64_t AccountRemovalCount = 0;
std::unordered_map<DWORD, std::uint64_t> AccountLetGoMarks;

char g_szLogPath[kLogPathSize] = {};
HotKeyTableData HotKeyTable = {};
PanelWindowTableData PanelWindowTable = {};
CCriticalSection PanelWindowLock;
std::list<TlInfo> PairedOrderList;
CCriticalSection PairedOrderLock;
std::map<std::string, TlInfo*> PairedOrderInfoMap;
CCriticalSection PairedOrderInfoLock;
std::atomic<int> g_nNextPairedNumber{1};
std::atomic<int> g_bPairedOrdersLoaded{0};

// Order cache (added with the order cache).
std::unordered_map<std::string, WtInfo*> AnswerRegistry;
CCriticalSection AnswerRegistryLock;
std::atomic<int> g_nShowAnswerTime{-1};
OrderTimingData OrderTiming;
std::atomic<HWND> g_hVipPanelWnd{nullptr};
int g_bSecondTickBusy = 0;
std::atomic<HWND> YtdPanelWnd{nullptr};
std::atomic<HWND> QhYmdPanelWnd{nullptr};
std::unordered_map<std::string, std::string> SecurityTypeCache;
CCriticalSection SecurityTypeCacheLock;
char g_szListUser[kListUserSize] = {};
AccountConfig g_CurClientSettings = {};

// Add-in core: module entry and add-in object.
std::atomic<int> g_bOrderSync{0};
std::atomic<int> g_bHasTl{0};
ParkedMap LogoutMap;
CCriticalSection LogoutMapLock;
std::atomic<HWND> g_hQzPanel{nullptr};
std::atomic<HWND> g_hZnjyPanel{nullptr};
std::atomic<int> g_bQzFirstQuery{0};
std::atomic<int> g_bZnjyFirstQuery{0};
std::atomic<int> g_bVipFirstQuery{0};
std::atomic<int> g_bPanelRefresh{0};
int g_bPruneGuard = 0;
HBRUSH g_brGrey = nullptr;
HBRUSH g_brWhite = nullptr;
const UINT StockMessage = RegisterWindowMessage("Stock");

// Job and push listeners.
DWORD g_nAnswerSerial = 0;
std::atomic<Thread*> g_pOrderAnswerThread{nullptr};
DWORD AnswerConsumeSeq = 0;
std::atomic<Thread*> g_pPushDataThread{nullptr};

// Login.
int g_nFirstAccountKind = 0;
char g_szHomePath[kHomePathSize] = {};
std::atomic<int> g_nQueryOnlyMode{0};
std::atomic<int> g_bPresetWorkerStarted{0};
std::atomic<LONGLONG> g_tWorkersStarted{0};
std::atomic<int> RefreshOnNextLogin{0};
std::atomic<int> PushMode{0};

// Refresh event and tip list.
std::atomic<HWND> g_hTipListWnd{nullptr};
std::atomic<int> g_bTipListReopen{0};
int g_bTipCleanupRunning = 0;
int g_bYtdCleanupRunning = 0;
std::atomic<int> YmdTipPrompt{-1};
std::atomic<int> g_bHqTipBlocked{1};
std::atomic<int> AsyncWtRequested{0};
std::atomic<int> AnswerSubscribeFlag{0};

ClientInfo* CurrentAccount() {
  ScopedLock lock(AccountRegistryLock);
  return g_pCurClient;
}

bool StillCurrent(const ClientInfo* rec, const std::string& accountId) {
  ScopedLock lock(AccountRegistryLock);
  return rec != nullptr && g_pCurClient == rec && rec->bLoggedIn && rec->szAccountId == accountId;
}
