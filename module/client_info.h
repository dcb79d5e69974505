// ClientInfo: everything the module knows about one logged-in trading
// account: identity, host handles, query settings, the last answers (funds,
// holdings, orders, fills), the per-account lists, the maps and locks that
// guard them, the request throttle and the pin count.
//
// Life: the login handler allocates a record (NewClientInfo: zero values,
// lock objects and empty containers), fills it from the host and enters it
// in the registry; the logout handler clears bLoggedIn, removes its keys and,
// once the pin count is 0, frees what the records in its lists own and then
// the record (DeleteClientInfo).
//
// Threads: the UI thread, every worker and the service functions share a
// record. A member marked GUARDED_BY(X) is read and written only while lock
// X (a pointer member below) is held (the clang -Wthread-safety build checks
// it). The flags, pass states, refresh requests, counters, query numbers and
// intervals are atomics read without a lock on purpose; a worker tests them
// again at each step. The identity texts are written before the record
// becomes visible and only read after.
// Lock rules: each record lock is taken alone (see module/globals.h); the
// registry lock is never held while one of them is taken.
//
// Texts are UTF-8; the limits given are bytes of the code page 936 form
// (SetText cuts there, never splitting a character).
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/thread_annotations.h"
#include "platform/base/types.h"
#include "platform/kernel/sync.h"

class IAddinPort;
class IKrClient;
class IKrUser;
class IHostComm;

// Records of other areas, held by pointer.
struct WtRecord;
struct EtfWtRecord;
struct TlWtRecord;
struct YmdInfo;
struct ZyzsInfo;
struct CwclInfo;
struct GfLockInfo;
struct StockListRecord;
struct YmdFileRecord;
struct FsWtEntry;

// Copies text into a fixed-limit member: at most maxBytes bytes of the 936
// form, never a split character.
void SetText(std::string& member, const char* text, size_t maxBytes);

inline constexpr int kPooledClientSlots = 5;
inline constexpr int kMaxGddmRows = 200;
inline constexpr int kMarketCount = 7;
inline constexpr int kCurrencyGroups = 3;

// Market slots in class order 0, 2, 1, 3, 12, 13, 14.
enum MarketSlot {
  kMarketSZAG = 0,  // class 0, Shenzhen A
  kMarketSZBG = 1,  // class 2, Shenzhen B
  kMarketSHAG = 2,  // class 1, Shanghai A
  kMarketSHBG = 3,  // class 3, Shanghai B
  kMarketSBAG = 4,  // class 12, OTC A
  kMarketSBBG = 5,  // class 13, OTC B
  kMarketSBGB = 6,  // class 14, OTC HKD
};
// The market slot of an account class, or -1 for classes of no market.
int MarketSlotOfClass(int accountClass);
// The set marks of ClientInfo::GddmSetMarks: the default code of a market
// slot, then the credit code of the same slot.
inline constexpr int GddmDefaultMark(int slot) { return slot; }
inline constexpr int GddmCreditMark(int slot) { return kMarketCount + slot; }

// The account's broker configuration block (55 words), filled at login from
// ROOT/Configs of the login information; copied whole into the process-wide
// current-account settings by the active-account event.
struct AccountConfig {
  int ZJCXCZBZ;
  int FYXZJCXCZBZ;
  int GTZZC;
  int SZAG;
  int SZBG;
  int SHAG;
  int SHBG;
  int SBAG;
  int SBBG;
  int SBGB;
  int FYXZXSXSJ;
  int FYXZXSXSJNormal;
  int QYTSZXSXSJ;
  int TSFYXZXSXSJ;
  int STARTSCTIME;
  int STOPSCTIME;
  int LIMITPRICEDOT;
  int Fyxqzfl_showtext;
  char FYXQZCSFL[10];
  char FYXVIPCSFL[10];
  char GZQHBZJBL[10];
  char GZQHCSFL[10];
  int TYPE_WTBH;
  int TYPE_CJBH;
  int TYPE_LSH;
  int HQFRESHTIME;
  int ClientTimeout;
  int LOCKSYSTEMMIN;
  int FYXMUSTVIPHOST;
  int fyxcodetip;
  int ZDSXCJZJ;
  int ZDSXCJZJReset;  // the configured value the request layer restores
  int FYXZCGP;
  int BYDWTTB;
  int YDWTTBJG;
  int SJTSSXCJ;
  int CALCMAXBUY;
  int SHOWCJHS;
  int CONTROLSENDREQ;
  int REQNUMPERSECOND;
  int SUPPORTFYXCX;
  int CONHQTIPFLAG;
  int clickrefreshzjgf;
  int switchlistheader;
  int bNetOptimic;
  int querytimeflag;
  int fyxenablesxgf;
  int QXTLSXJG_ZJ;
  int QXTLSXJG_CJ;
};
static_assert(sizeof(AccountConfig) == 55 * 4);

// One shareholder row of ROOT/Gddms/Values.
struct GddmRow {
  char F124[50];
  char gddm[20];
  SHORT nzhlb;  // account class (host field 125)
  int F116;
  char zjzh[16];
  char F173[12];
  char F1217[20];
  int bCredit;
};

// The funds summary of one answer, per currency group 0, 1, 2.
struct ZjSummary {
  double available[kCurrencyGroups];   // host field 300
  double balance[kCurrencyGroups];     // host field 301
  double total[kCurrencyGroups];
  double holdings204[kCurrencyGroups];
  double sum280[kCurrencyGroups];
  double value205[kCurrencyGroups];    // host field 205 per currency
  int currencyMask;                    // bit c: a row of currency c was seen
  double holdingsValue[kCurrencyGroups];  // holdings field 205 per group
  double total310[kCurrencyGroups];    // summary 2 only
  // Host field 310 as the funds rows state it, whether or not the total
  // above was computed instead.
  double stated310[kCurrencyGroups];
};

// One holding; the panels' holdings rows are copies of it.
struct GfListItem {
  char zqdm[7];       // host field 140
  char zqmc[20];      // 141
  SHORT setcode;      // market
  int zhlb;           // account class of the shareholder code
  char gddm[31];      // 123
  long long gfsl;     // 200
  long long kmsl;     // 201
  float cbj;          // 202 cost price
  float zxj;          // 949 last price
  double sz;          // 205 market value
  double yk;          // 204 profit value
  double ykbl;        // 230 or computed, percent
  int f215;
  int f631;
  int nDecimals;      // 3 or 2
  char zjzh[32];      // 121
  char xwdm[12];      // 173
};

struct GfListItemEx {
  GfListItem base;
  int f721;
  int f723;
  float f528;
  float f527;
  double f722;
  float f724;
  double f725;
  int f215;
  int f631;
};

// The next record serial (module/globals.cpp keeps the counter).
std::uint64_t NextClientRecordSerial();

struct ClientInfo {
  ClientInfo() = default;
  ClientInfo(const ClientInfo&) = delete;
  ClientInfo& operator=(const ClientInfo&) = delete;

  // ---- host handles and identity ----
  // Unique in the process: the request book tells a new login's record
  // from the one before it under the same token.
  const std::uint64_t nRecordSerial = NextClientRecordSerial();
  IAddinPort* pPort = nullptr;               // borrowed
  // Extra connections (owned; open-order monitor): the monitor makes them
  // while the collectors and the logout read them on other threads.
  std::atomic<IKrUser*> pHostComm[2] = {nullptr, nullptr};
  // Pooled clients (owned); slots 0 and 1 are set by the open-order monitor,
  // 2 to 4 stay empty. Written by the monitor only while it holds a pin.
  std::atomic<IKrClient*> pRequestClient[kPooledClientSlots] = {};
  std::string szUserKey;                     // up to 99
  std::string szPooledKey[2];                // up to 99, GetAccountKey2 of pooled 0 and 1
  std::atomic<int> nTradeDate{0};            // yyyymmdd of the current trading day
  std::atomic<DWORD> dwLastFillsQuery{0};
  std::atomic<DWORD> dwLastFundsQuery{0};
  std::atomic<DWORD> dwLastRemoteQuery{0};
  int bSharedUser = 0;
  int nUserMode = 0;                         // state-notice switch (user field 7024)
  int nHostFlag1224 = 0;                     // kind-36 query switch
  std::string szUserId;                      // up to 30
  std::string szToken;                       // up to 99, for IAddinPort::GetClient
  std::string szHelperAccount;               // FindAccountByTypeIdStr's text
  std::string szName;                        // up to 29, login info "Name"
  std::string szDisplayName;                 // up to 99
  std::string szAccountId;                   // up to 99, "account name" of the keys
  std::string szRequestAccount;              // up to 99, request field 121
  int bSingleAccount = 0;                    // IKrUser::GetClients(0, 0)
  // Login-information identity.
  std::string UID;                           // 28
  int UIDType = 0;
  std::string szSummaryUid;                  // 29
  std::string szMaskedUid;                   // 20
  int nBranch = 0;
  std::string szBranchName;
  int nQxdm = 0;
  std::string szQxmc;
  std::string szOemQstag;
  int bVipHost = 0;
  int IsJZ = 0;

  std::atomic<int> bLoggedIn{0};
  std::atomic<int> bReady{0};                // the connected flag
  std::atomic<int> bCurrent{0};              // the active flag
  std::atomic<int> bLoggingOut{0};           // its logout has begun: no answer is waited for now
  int GddmRowCount = 0;
  int nKind = 0;                             // QSID
  std::atomic<int> nFillsQueryState{0};      // 4 = first full pass pending, 1 = incremental
  std::atomic<int> nFundsQueryState{0};
  int nParam1221 = 0;
  int nParam1222 = 0;
  int nParam1216 = 0;
  std::atomic<int> nLastHoldingsQuery{0};    // time(), seconds
  std::atomic<int> nHoldingsInterval{0};     // seconds, backs off to 300
  std::atomic<int> nBackoffStep{3};
  std::atomic<int> bTlHoldingsRequest{0};
  std::atomic<int> nHoldingsState{0};        // 1 at login
  // Current and normal wait spans (seconds) of the fills and funds workers;
  // 10 at login.
  std::atomic<int> nQuerySpan{0};
  std::atomic<int> nQuerySpanNormal{0};
  int nPinCount GUARDED_BY(pPinLock) = 0;
  // AccountRemovalCount when logout took the record out of ClientMap
  // (module/globals.h); under AccountRegistryLock.
  std::uint64_t nRemovalStamp = 0;
  std::atomic<int> nConnectAttempts{0};
  std::atomic<int> nNewQueryProbe{-1};       // -1 not probed, 0 may carry a position, 1 must not
  int bSpecRef = 0;                          // "specrefzjgf"
  int nRefSpan = 0;
  // -1 unknown, 1 fill answers carry 155, 0 not (the login set-up's
  // nAnswerColumnProbe).
  std::atomic<int> nCol155State{-1};
  std::atomic<int> bCancelInFills{0};        // the fill list reports cancellations
  std::atomic<int> nFundsTotalSource{0};     // 1: the last funds answer gave totals in field 310
  std::atomic<int> bFundsLoaded{0};
  int nParam281 = 0;
  int nParam500 = 0;
  double ExtraFunds[7] GUARDED_BY(pFundsLock1) = {};  // fields 714, 300, 204, 308, 709, 525, 717
  int nUserStatus = 0;
  int HasTl = 0;                             // paired orders offered
  unsigned char bMarketConfirmed[kMarketCount] = {};  // written only by ReSetScflag
  std::atomic<int> ZjRefreshSpan{10};        // 100 ms units
  std::atomic<int> CjRefreshSpan{10};
  std::atomic<int> bRefreshData{0};          // fills refresh request
  std::atomic<int> bRefreshFunds{0};         // funds refresh request
  std::atomic<int> bAsyncWt{0};
  std::atomic<int> nAsyncSpan{0};            // seconds
  // Field 310 of the last currency-0 funds row (holdings-and-funds parse),
  // the same of the funds-only parse, and the currency-0 holdings field-204
  // sum.
  double Currency0Totals[3] GUARDED_BY(pFundsLock1) = {};
  std::atomic<int> bOrdersChanged{0};
  std::atomic<int> bMissingCancellations{0};
  GddmRow Gddms[kMaxGddmRows] = {};          // GddmRowCount in use
  char DefaultGddm[kMarketCount][15] = {};
  char CreditGddm[kMarketCount][15] = {};
  SHORT GddmSetMarks[2 * kMarketCount] = {};
  int GddmClassCount[kMarketCount] = {};
  int HasNonBGddm = 0;
  AccountConfig Config = {};
  // Fee rates: written by the fee event (UI thread) while the workers read
  // them for the paired-order legs.
  std::atomic<double> VipFeeRate{0};
  std::atomic<double> QhBzjRatio{0};
  std::atomic<double> QhFeeRate{0};

  // ---- order and fill counters and positions ----
  std::atomic<int> nDrcjNum{0};              // today's fills count
  // While today's count is 0 the auto-check asks it again only after this
  // wait (doubling, from a minute to ten), counted from nDrcjAskedTick.
  std::atomic<DWORD> nDrcjRecountMs{0};
  std::atomic<DWORD> nDrcjAskedTick{0};
  std::atomic<int> nFillRowCount{0};
  std::atomic<int> nOpenWtCount{0};
  std::atomic<int> nGfCount{0};              // written under pGfLock
  // Raised under pGfLock each time a holdings answer replaced the table.
  std::atomic<int> nGfAnswerSerial{0};
  // Tick when the last orders answer had been taken into the order list
  // (0: none yet); it lists every order of the day the broker has.
  std::atomic<DWORD> dwOrdersAnswerTick{0};
  std::atomic<int> nGfExCount{0};            // written under pGfExLock
  std::atomic<int> nWtCount{0};
  std::atomic<int> nCjCount{0};
  // Program-trading orders (DorvaGN.FN254) since the host last refreshed
  // the account's client for them.
  std::atomic<int> nProgramWtCount{0};
  double dSellAmount GUARDED_BY(pFillListLock) = 0;
  std::atomic<int> nFinishedWtCount{0};
  std::atomic<int> nCjRecordCount{0};
  std::atomic<int> nLastSeen[4] = {};        // wt, cj, cj record, finished
  // Fill paging position and the one before.
  std::string szFillPosition GUARDED_BY(pPositionLock);      // up to 99
  std::string szPrevFillPosition GUARDED_BY(pPositionLock);  // up to 99
  // Per currency group: holdings field-204 sum, field-310 value, holdings
  // value sum.
  double GroupSums[kCurrencyGroups][3] GUARDED_BY(pFundsLock1) = {};
  std::atomic<int> nPanelOrders[4] = {};
  // The multi-account panel's figures of its current security, written and
  // read only by that panel on the user-interface thread: the maximum
  // buyable quantity, the account's weight and share of a typed buy
  // quantity, and the sellable quantity the host answered.
  std::uint32_t nMaxBuyQty = 0;
  std::uint32_t nBuyCap = 0;
  std::uint32_t nAllocBuyQty = 0;
  std::int64_t llSellableQty = 0;
  double dBuyAmount GUARDED_BY(pFillListLock) = 0;
  std::atomic<int> nGfLockCount{0};
  int nYmdSerial GUARDED_BY(pYmdLock) = 0;
  std::atomic<int> bFirstAnalysisDone{0};
  // time(), seconds: set at the end of the login set-up and whenever the
  // funds query switched to a fresh client.
  std::atomic<int> nLastQueryTime{0};
  ZjSummary Zj1 GUARDED_BY(pFundsLock1) = {};
  ZjSummary Zj2 GUARDED_BY(pFundsLock2) = {};

  // ---- lists and maps ----
  std::vector<GfListItem> GfList GUARDED_BY(pGfLock);  // >= 1 zeroed slot after the first answer
  std::vector<GfListItemEx> GfExList GUARDED_BY(pGfExLock);
  std::unordered_map<std::string, GfListItem*> GfIndex GUARDED_BY(pGfLock);
  std::unordered_map<std::string, GfListItemEx*> GfExIndex GUARDED_BY(pGfExLock);
  WtRecord* pWtList GUARDED_BY(pWtLock) = nullptr;  // order list head
  std::unordered_map<std::string, WtRecord*> WtMap GUARDED_BY(pWtLock);
  std::unordered_map<std::string, WtRecord*> OpenWtMap GUARDED_BY(pOpenWtLock);
  EtfWtRecord* pParkedFills GUARDED_BY(pParkedLock) = nullptr;
  std::unordered_map<std::string, int> ParkedFillCounts GUARDED_BY(pParkedLock);  // "%s_num"
  std::unordered_map<std::string, EtfWtRecord*> ParkedFillIndex GUARDED_BY(pParkedLock);  // "%s_%d"
  EtfWtRecord* pFillList GUARDED_BY(pFillListLock) = nullptr;
  std::list<YmdInfo*> YmdList GUARDED_BY(pYmdLock);
  std::unordered_map<std::string, YmdInfo*> YmdIndex GUARDED_BY(pYmdLock);  // "%ld%s"
  std::list<ZyzsInfo*> ZyzsList GUARDED_BY(pZyzsLock);
  std::unordered_map<std::string, ZyzsInfo*> ZyzsIndex GUARDED_BY(pZyzsLock);
  std::list<CwclInfo*> CwclList GUARDED_BY(pCwclLock);
  std::unordered_map<std::string, CwclInfo*> CwclIndex GUARDED_BY(pCwclLock);
  std::list<GfLockInfo*> GfLockList GUARDED_BY(pGfLockLock);
  std::unordered_map<std::string, GfLockInfo*> GfLockIndex GUARDED_BY(pGfLockLock);
  std::list<TlWtRecord*> TlWtList GUARDED_BY(pTlWtLock);
  std::unordered_set<std::string> SeenFills GUARDED_BY(pSeenFillLock);
  std::vector<YmdFileRecord*> YmdFileList GUARDED_BY(YmdFileLock);
  // Order mark sets: order number -> stored text.
  std::unordered_map<std::string, std::string> WtMarks[3];   // guarded by pMarkLock[i]
  std::unordered_map<std::string, std::string> StockFeeMap GUARDED_BY(StockFeeLock);
  std::list<FsWtEntry*> ReverseWtList;       // guarded by pMarkLock[2]
  std::unordered_map<std::string, TlWtRecord*> TlWtMap GUARDED_BY(pTlMapLock);  // "tl%ldwt"
  std::list<StockListRecord*> StockList GUARDED_BY(pStockListLock);
  std::unordered_map<std::string, StockListRecord*> StockListMap GUARDED_BY(pStockMapLock);  // lower-case code
  std::unordered_map<std::string, WtRecord*> WtNumberIndex GUARDED_BY(pWtIndexLock);

  // ---- lock objects (created by NewClientInfo, destroyed by DeleteClientInfo) ----
  CCriticalSection* pWtLock = nullptr;
  CCriticalSection* pParkedLock = nullptr;
  CCriticalSection* pFillListLock = nullptr;
  CCriticalSection* pGfLock = nullptr;
  CCriticalSection* pGfExLock = nullptr;
  CCriticalSection* pFundsLock1 = nullptr;
  CCriticalSection* pFundsLock2 = nullptr;
  CCriticalSection* pYmdLock = nullptr;
  CCriticalSection* pZyzsLock = nullptr;
  CCriticalSection* pCwclLock = nullptr;
  CCriticalSection* pResetLock = nullptr;    // used only by the daily reset
  CCriticalSection* pOpenWtLock = nullptr;
  CCriticalSection* pSeenFillLock = nullptr;
  CCriticalSection* pPinLock = nullptr;
  CCriticalSection* YmdFileLock = nullptr;   // the current-list lock
  CCriticalSection* pMarkLock[3] = {nullptr, nullptr, nullptr};
  CCriticalSection* StockFeeLock = nullptr;  // the configuration lock
  CCriticalSection* pGfLockLock = nullptr;   // locked-holding lock
  CCriticalSection* pTlWtLock = nullptr;     // paired-order lock
  CCriticalSection* pTlMapLock = nullptr;    // paired-map lock (may be held while pTlWtLock or pWtLock is taken)
  CCriticalSection* pStockListLock = nullptr;
  CCriticalSection* pStockMapLock = nullptr;
  CCriticalSection* pWtIndexLock = nullptr;  // order-number index lock
  // Leaf lock of the fill paging texts, which the fills worker and the
  // open-order monitor both write.
  CCriticalSection* pPositionLock = nullptr;

  // ---- configuration and query settings ----
  int ZJCXCZBZ = 0;
  int FYXZJCXCZBZ = 0;
  int GTZZC = 0;                             // holdings-value flag
  // Market flags (host field 100) per market slot; corrected by ReSetScflag.
  std::atomic<int> ScFlags[kMarketCount] = {};
  int nStartScTime = 9;
  int nStopScTime = 16;
  int nTypeWtbh = 1;
  int nTypeCjbh = 1;
  int nTypeLsh = 1;
  std::atomic<int> bAutoRefresh{0};          // working ZDSXCJZJ
  int bAutoRefreshConfigured = 0;            // configured ZDSXCJZJ
  int FYXZCGP = 0;
  int nShowAnswerTime = 0;
  int bControlSendReq = 0;                   // throttle switch
  int nReqNumPerSecond = 0;                  // throttle limit
  int nQueryTimeFlag = 1;
  int bParam500 = 0;
  std::atomic<int> bPushActive{0};           // push mode of the account
  std::atomic<int> bPushRefresh{0};
  std::atomic<int> bPushHold{0};
  std::atomic<int> bPushedFill{0};
  // Query function numbers: funds, holdings, orders, fills. The fallback to
  // the old set writes them while other workers read them.
  std::atomic<int> nFundsFunc{0};
  std::atomic<int> nHoldingsFunc{0};
  std::atomic<int> nOrdersFunc{0};
  std::atomic<int> nFillsFunc{0};
  std::atomic<int> nPositionField{0};        // 169 on the new set
  // -1 unknown, 1 fill answers carry 146, 0 not (the login set-up's
  // nNewQueryMark: 1 on the new set, -1 on the old).
  std::atomic<int> nCol146State{-1};
  std::atomic<int> bNewQuerySet{0};          // the login defaults chose the new set
};

// A record with its lock objects and empty containers; every value at its
// start value (zero unless stated above).
ClientInfo* NewClientInfo();
// Destroys the record's lock objects and the record. The records its lists
// and maps point to are freed before by their owners (logout, account exit).
void DeleteClientInfo(ClientInfo* rec);

// Lowers a count by one, not below 0 (a late or repeated lowering lowers
// nothing).
inline void LowerCount(std::atomic<int>& n) {
  int v = n.load();
  while (v > 0 && !n.compare_exchange_weak(v, v - 1)) {
  }
}

// Lowers the account's open-order count by one, not below 0.
inline void LowerOpenCount(ClientInfo* rec) { LowerCount(rec->nOpenWtCount); }

// The old query set: 104, 1114, 1102, 1108; raises both intervals to at
// least 20 and lowers the process-wide periods to them (or sets them while
// they are -1); the cancellations flag and column states are the caller's.
void UseOldQuerySet(ClientInfo* rec);
// Lowers the process-wide fills and funds worker periods to the account's
// refresh spans, or sets them while they are unset (-1). Any thread.
void LowerWorkerPeriods(const ClientInfo* rec);
