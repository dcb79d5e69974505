// Process-wide state shared by the add-in core, the services and the account
// workers. The module has no other static state.
//
// Flags and periods are atomics read without a lock on purpose: any thread
// may set them, each reader tests them again at its next step.
//
// Lock rules (written once, here):
//  - AccountRegistryLock guards AccountRegistry, ClientMap and g_pCurClient.
//    It is held only around a lookup or a change of those maps and is always
//    released before any lock of an account record is taken; nothing is
//    called under it.
//  - The locks of one account record (ClientInfo) are taken one at a time by
//    the code that changes what each guards; the only nesting allowed is the
//    paired-map lock held while the paired-order lock or the order lock is
//    taken.
//  - AnswerRegistryLock and PushQueueLock are leaf locks held for single map
//    operations.
//  - No worker holds a lock while it sends a window message to a panel.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/base/thread_annotations.h"
#include "platform/kernel/sync.h"

struct ClientInfo;
struct TlInfo;
struct AccountConfig;

// ---- stop, wake and period values ----
extern std::atomic<int> g_bExit;         // the module is stopping
extern std::atomic<int> g_bFillsWake;    // run the fills worker now
extern std::atomic<int> g_bFundsWake;    // run the funds worker now
extern std::atomic<int> g_bMonitorWake;  // run the open-order monitor now
// The records of the order door's requests are module/request_record.h's.
// Set by the second order-list analysis when a query dated or updated an
// order; nothing clears it (the fills worker then treats every account as
// having new orders).
extern std::atomic<int> OrdersRefreshFlag;
extern std::atomic<int> g_bTraceLog;     // trace logs on
// The host's IsAddinDisabled answer as the last active-account event took it.
extern std::atomic<int> g_bHostDisabled;
// Worker periods in units of 100 ms; -1 until the first login sets them,
// afterwards only ever lowered.
extern std::atomic<int> g_nFillsPeriod;
extern std::atomic<int> g_nFundsPeriod;
// Set at login when host user field 7015 holds 0, 1 or 2; cleared by the
// last logout. Every account then counts as usable.
extern std::atomic<int> AllAccountsMode;
// The slot of the last request for function 1122 (0, or -1 for a fresh
// client); a service function reads the cached answer through it.
extern std::atomic<int> Query1122Slot;

// ---- account registry ----
using AccountMap = std::unordered_map<std::string, ClientInfo*>;
// Every logged-in record under the keys of kind and account name, of user
// key and request account, and of the user key of a single account; build
// them with KindNameKey, UserAccountKey and SingleAccountKey
// (accounts/account_registry.h), which keep the two parts apart.
extern CCriticalSection AccountRegistryLock;
extern AccountMap AccountRegistry GUARDED_BY(AccountRegistryLock);
// The same records under the host client's two key texts "%s%s".
extern AccountMap ClientMap GUARDED_BY(AccountRegistryLock);
// The host's active account; written only by the active-account event.
extern ClientInfo* g_pCurClient GUARDED_BY(AccountRegistryLock);
// g_pCurClient as read under AccountRegistryLock, or null. The record is
// neither pinned nor locked: a caller that keeps it past a logout pins it.
ClientInfo* CurrentAccount();
// Whether rec, the current account taken before something that pumps
// messages (a message box, during which a logout may free it), still is:
// the current record, logged in, of accountId. rec is read only while it is
// the current record, under AccountRegistryLock, so never after its free.
bool StillCurrent(const ClientInfo* rec, const std::string& accountId);
// Which logged-out records a thread may still hold. Logout stamps each
// record it takes out of ClientMap with the next AccountRemovalCount; a
// thread's mark is that count as of its last snapshot or its last
// LetGoOfAccounts (services/account_snapshots.h). A thread whose mark is at
// least a record's stamp holds no pointer to it.
extern std::uint64_t AccountRemovalCount GUARDED_BY(AccountRegistryLock);
extern std::unordered_map<DWORD, std::uint64_t> AccountLetGoMarks GUARDED_BY(AccountRegistryLock);

// ---- trace logs, hot keys, panel windows, paired orders ----
// The host's log folder as the host gives it (with its trailing separator);
// written with g_bTraceLog by the first login of a login period, before the
// workers start.
inline constexpr int kLogPathSize = 256;
extern char g_szLogPath[kLogPathSize];

// The code hot keys of ROOT/FYXCODESET: 24 use flags, then 24 codes.
inline constexpr int kHotKeyCount = 24;
inline constexpr int kHotKeyCodeSize = 10;
struct HotKeyTableData {
  BOOL bUse[kHotKeyCount];
  char szCode[kHotKeyCount][kHotKeyCodeSize];
};
extern HotKeyTableData HotKeyTable;  // user-interface thread

// The panel windows that hear of account changes: at most 19 of 20 slots are
// used, always the first ones, in registration order. Every write takes
// PanelWindowLock; the user-interface thread may read without it.
inline constexpr int kPanelWindowSlots = 20;
struct PanelWindowSlot {
  HWND hWnd;
  int nActive;
};
struct PanelWindowTableData {
  PanelWindowSlot slots[kPanelWindowSlots];
  int nCount;
};
extern PanelWindowTableData PanelWindowTable;
extern CCriticalSection PanelWindowLock;

// The paired orders of the multi-account panel (ROOT/vipzhtl); their index
// "tl%ldinfo", whose lock may be taken while PairedOrderLock is held.
extern CCriticalSection PairedOrderLock;
extern std::list<TlInfo> PairedOrderList GUARDED_BY(PairedOrderLock);
extern CCriticalSection PairedOrderInfoLock;
extern std::map<std::string, TlInfo*> PairedOrderInfoMap GUARDED_BY(PairedOrderInfoLock);
// The number the next paired order gets; set when the list is loaded.
extern std::atomic<int> g_nNextPairedNumber;
// 1 from the login that loaded the paired orders to the last logout that
// saved them: a period that never loaded them must not write an empty list
// over the stored one.
extern std::atomic<int> g_bPairedOrdersLoaded;

// ---- order cache (added with the order cache) ----
struct WtInfo;
// Answered orders and cancels, as the job listener records them: every
// answer under "%u" of its sequence number, a successful order with an order
// number also under AnswerOrderKey (accounts/order_cache.h). The
// order-answer worker owns the records; the order cache only reads them.
extern CCriticalSection AnswerRegistryLock;
extern std::unordered_map<std::string, WtInfo*> AnswerRegistry GUARDED_BY(AnswerRegistryLock);
// -1 until the first account set-up, then its SHOWCJHS; 1 = latency display.
extern std::atomic<int> g_nShowAnswerTime;
// Latencies in milliseconds: the last order cached, then the push worker's.
struct OrderTimingData {
  std::atomic<DWORD> LastOrderLatency{0};
  std::atomic<DWORD> PushLatencyLast{0};
  std::atomic<DWORD> PushLatencyMax{0};
  std::atomic<DWORD> PushLatencyMin{0};
};
extern OrderTimingData OrderTiming;
// The multi-account panel's window while it is open (set by the panel).
extern std::atomic<HWND> g_hVipPanelWnd;
// Held while one multi-account panel's one-second upkeep runs: a pass of
// any panel object entered meanwhile returns at once (user-interface thread).
extern int g_bSecondTickBusy;
// The windows of the pre-filled order view and the futures preset-order view
// (set by each view when its window is created).
extern std::atomic<HWND> YtdPanelWnd;
extern std::atomic<HWND> QhYmdPanelWnd;
// Security types "%d%s" (set code, code) -> "%d", filled by the order-list
// analyses; one leaf lock.
extern CCriticalSection SecurityTypeCacheLock;
extern std::unordered_map<std::string, std::string> SecurityTypeCache GUARDED_BY(SecurityTypeCacheLock);
// The token under which the default-account and position-strategy lists
// were loaded; they are saved under it. Written by login.
inline constexpr int kListUserSize = 100;
extern char g_szListUser[kListUserSize];

// The configuration block of the current account, copied by the
// active-account event (user-interface thread); the input filters read it.
extern AccountConfig g_CurClientSettings;

// ---- add-in core: module entry and add-in object ----
// Wake flag of the remote-order worker (synchronise now); the worker clears it.
extern std::atomic<int> g_bOrderSync;
// 1 when connect.cfg [VERSION] HasTl is 2; only ever set, by Initialise.
extern std::atomic<int> g_bHasTl;
// Accounts whose logout is in progress, under the host client's key texts.
// Parked records by ClientMap key; a key may park several records (an
// account that logs in and out twice in one login period), so none leaks.
using ParkedMap = std::unordered_multimap<std::string, ClientInfo*>;
extern CCriticalSection LogoutMapLock;
extern ParkedMap LogoutMap GUARDED_BY(LogoutMapLock);
// Windows of the warrant and smart-trading panels while open (set by the
// panels); the multi-account panel's is g_hVipPanelWnd.
extern std::atomic<HWND> g_hQzPanel;
extern std::atomic<HWND> g_hZnjyPanel;
// 1 from Initialise until each panel's start timer clears its own: while
// one is 1 the fills worker asks for the full query.
extern std::atomic<int> g_bQzFirstQuery;
extern std::atomic<int> g_bZnjyFirstQuery;
extern std::atomic<int> g_bVipFirstQuery;
// Set by a panel's start timer; cleared by the workers that refresh lists.
extern std::atomic<int> g_bPanelRefresh;
// A prune pass of the warrant panel's orders list is running (user-interface
// thread; the pass may pump messages, so a re-entered tick must not start
// another).
extern int g_bPruneGuard;
// Solid brushes 0xC0C0C0 and 0xFFFFFF, made and deleted by the add-in object
// (user-interface thread).
extern HBRUSH g_brGrey;
extern HBRUSH g_brWhite;
// The window message registered as "Stock" at load.
extern const UINT StockMessage;

// ---- job and push listeners ----
class Thread;
// The key number the next recorded answer gets ("%u"); after 100000000
// comes 0.
extern DWORD g_nAnswerSerial GUARDED_BY(AnswerRegistryLock);
// The order-answer worker's thread while it runs: set when a login starts
// it, cleared when the last logout has stopped it. The job listener records
// answers only while it is set, so the registry holds only what the worker
// will consume. Read by the listeners on any thread.
extern std::atomic<Thread*> g_pOrderAnswerThread;
// The serial the order-answer worker handles next; same wrap as
// g_nAnswerSerial. Only the worker writes it (and emptying the registry sets
// it to g_nAnswerSerial), under AnswerRegistryLock.
extern DWORD AnswerConsumeSeq GUARDED_BY(AnswerRegistryLock);
// The service object's push-data worker while it runs.
extern std::atomic<Thread*> g_pPushDataThread;

// ---- login ----
inline constexpr int kHomePathSize = 256;
extern int g_nFirstAccountKind;              // kind of the login that found ClientMap empty
extern char g_szHomePath[kHomePathSize];     // the host's home folder
extern std::atomic<int> g_nQueryOnlyMode;    // the host allows queries only
extern std::atomic<int> g_bPresetWorkerStarted;
extern std::atomic<LONGLONG> g_tWorkersStarted;  // calendar time, second worker group
// Set by the service object; the next login of a further account wakes the
// workers and consumes it.
extern std::atomic<int> RefreshOnNextLogin;
// 1 while the push channel is up (the service object's push-channel-up
// request), 0 after push-channel-down; the refresh-settings page reads it.
extern std::atomic<int> PushMode;

// ---- refresh event and tip list ----
// The triggered-order tip list's window while it exists: the window sets it
// when it is initialised and clears it when it is destroyed (user-interface
// thread).
extern std::atomic<HWND> g_hTipListWnd;
// The tip list is to be opened: set at login and by the tip list's window
// when it is destroyed; the refresh event clears it and runs "vips.tiplist".
// A request of its own, apart from g_bPresetWorkerStarted, which is never
// cleared.
extern std::atomic<int> g_bTipListReopen;
// One clean-up pass of the tip list at a time (user-interface thread).
extern int g_bTipCleanupRunning;
// One clean-up pass of the pre-filled order list at a time (user-interface
// thread).
extern int g_bYtdCleanupRunning;
// Preset-order tips: -1 never asked for, 1 asked for (only the trigger
// workers move it from -1), 0 shown (only the refresh event moves it from 1).
extern std::atomic<int> YmdTipPrompt;
// 1 until the refresh event first sees the host's quotes connected; while 1
// the quote-break tip stays silent. Only ever goes to 0.
extern std::atomic<int> g_bHqTipBlocked;
// Order-data synchronisation wanted: set by service function 273, never
// cleared; the refresh event then keeps the remote-order worker running.
extern std::atomic<int> AsyncWtRequested;
// Order-answer subscription: set by service function 50; the preset-order
// worker takes it and clears it once per pass.
extern std::atomic<int> AnswerSubscribeFlag;
