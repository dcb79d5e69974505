// The records of the per-account lists kept in the host's XML profiles, and
// their record exchanges.
//
// Each list is one element with one ITEM child per record; every field is an
// attribute of its ITEM (paired-order orders nest their legs one level deeper,
// ITEM/tlwtinfo/ITEM). One exchange per record type serves both directions:
// the section's profile decides whether it loads or stores. Loading gives a
// missing key its default and cuts over-long texts to the field; storing
// writes every key, in the order of the stored form.
//
// Texts are UTF-8 in memory and cut on code page 936 byte counts, never
// splitting a character. The exchanges lock nothing; the list functions'
// callers hold the list's lock.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <vector>

#include "module/shared_flag.h"
#include "platform/base/types.h"
#include "tessel/litexml/xmlprofile.h"

// Room for a name of at most size936 - 1 bytes in code page 936, held as
// UTF-8: each of those bytes may take up to four there (a character the code
// page lacks stores as one '?').
constexpr std::size_t NameRoom(std::size_t size936) { return 4 * (size936 - 1) + 1; }

// A local date and time as six keys "<prefix>_year" ... "<prefix>_second".
struct YmdTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// A preset order; the fields the engine keeps only in memory are marked.
// BRUNNING, bbusy, bfinished and bconfirmed are shared by the trigger
// workers, the tip list and the order threads without a lock.
struct YmdInfo {
  int nymdid = 0;  // memory only: serial number within the account's list
  SharedFlag BRUNNING = 0;
  SharedFlag bbusy = 0;  // memory only: taken by the engine, the tip list or an order thread
  int mdfs = 0;
  YmdTime mdsj;
  int mdtype = 0;
  char zqdm[10] = {};
  YmdTime cfsj;
  YmdTime fsstartsj;
  YmdTime fsendsj;
  YmdTime flastfssj;
  int bperday = 0;
  int fsspan = 0;
  double cfjg = 0;
  char gddm[31] = {};
  char zqmc[NameRoom(20)] = {};
  int zhlb = 0;
  int scflag = 0;
  char xwdm[20] = {};
  char xtzxh[20] = {};
  int wtsl = 0;
  SHORT bsflag = 0;
  SHORT wtfs = 0;
  int xsflag = 0;
  int setcode = 0;
  SharedFlag bfinished = 0;  // memory only: done, removed on the engine's next pass
  BOOL bfswt = FALSE;
  BOOL bnolimitfs = FALSE;
  int fswtnum = 0;
  int cycle_type = 2;  // a new preset is valid until done or deleted
  int cycle_nminute = 0;
  int bcftip = 0;
  SharedFlag bconfirmed = 0;  // memory only: confirmed in the tip list
  int nscanspan = 0;
  int lasttickcount = 0;
  BOOL bspeckwtjg = FALSE;
  double dspeckwtjg = 0;
  BOOL bytd = FALSE;
  ULONG lbasevol = 0;
  BOOL bqhflag = FALSE;
  BOOL btqbz = FALSE;
  int lhycs = 0;
  SHORT kpflag = 0;
  double fjgfd = 0;
  int nbjfs = 0;
  int ncftj = 0;
  int ncffx = 0;
  int ncjsx = 0;
  double zxbddw = 0;
  int nddcs = 0;
  int nddcsed = 0;
  // Memory only: a window's order of it is out (it may be at the broker):
  // stored as not running, so that a logout meanwhile never arms it again.
  SharedFlag bsendout = 0;
};

// The key of a preset order in its account's preset index: the serial
// number and the code with a separator neither holds, so serial 1 with code
// "23" and serial 12 with code "3" are two keys. Memory only.
std::string YmdIndexKey(const YmdInfo& preset);

// A take-profit/stop-loss rule.
struct ZyzsInfo {
  YmdTime mdsj;
  char zqdm[10] = {};
  char zqmc[NameRoom(20)] = {};
  double cbj = 0;
  SharedFlag bzy = FALSE;
  int zylx = 0;
  double zybl = 0;
  SharedFlag bzs = FALSE;
  int zslx = 0;
  double zsbl = 0;
  SharedFlag bhl = FALSE;
  int hllx = 0;
  double dhlbl = 0;
  double hlbl = 0;
  double maxprice = 0;
  int nUnstored = 0;  // memory only
  BOOL bcftip = FALSE;
  int cycle_type = 2;
  int cycle_nminute = 0;
  int setcode = 0;
  int xsflag = 0;
  // Memory only: taken, confirmed, changed. The three switches and these
  // are shared by the worker, the tip list and the order threads.
  SharedFlag bbusy = 0;
  SharedFlag bconfirmed = 0;
  SharedFlag bchanged = 0;
  // Memory only: the holdings answer (its serial) whose sellable part was
  // ordered while more was held, with that holding's quantities and the
  // part ordered. The rest fires only on a later answer that shows the
  // part gone (sold, or held by the order). Written before bbusy is let go.
  SharedFlag nSoldPartAt = 0;
  long long nSoldPartHeld = 0;
  long long nSoldPartSellable = 0;
  long long nSoldPart = 0;
  // Memory only: the trading day of that order, whether a holdings answer
  // has shown the part (from then on what an answer shows sellable is
  // unsold: the order ended without selling it), and the order numbers of
  // its accepted pieces, whose end in the order list ends the part too.
  SharedFlag bSoldPartOut = 0;  // a part is out; nSoldPartAt names its answer
  int nSoldPartDate = 0;
  SharedFlag nSoldPartSeen = 0;
  std::vector<std::string> soldPartOrders;
  // Memory only: the pieces of the part whose answer its placing did not
  // see (request serial, shares). While any is unsettled the part's end in
  // the order list cannot be known; its late answer settles it.
  struct UnknownPiece {
    DWORD serial = 0;
    long long quantity = 0;
    DWORD since = 0;  // tick when its placing ended
  };
  std::vector<UnknownPiece> soldPartUnknown;
  // Memory only: the shares of the order the worker made for the rule,
  // while it waits in the tip list or is being placed (bbusy set): the
  // holding's other rules do not order them.
  long long nFiredPart = 0;
};

// A locked holding.
struct GfLockInfo {
  YmdTime locksj;
  char zqdm[10] = {};
  char zqmc[NameRoom(20)] = {};
  int setcode = 0;
  char gddm[31] = {};
  char xwdm[31] = {};
};

// A position strategy (per account: gfcwcl; process-wide: vipgfcwcl).
struct CwclInfo {
  int position = 0;  // memory only: place in PositionStrategyList
  char zqdm[10] = {};
  SHORT setcode = 0;
  int cwtype = 0;
  double maxjg = 0;
  double minjg = 0;
  int maxvol = 0;
  int minvol = 0;
  int ngzbs = 0;
  double sz_maxjg = 0;
  double sz_minjg = 0;
  int maxsz = 0;
  int minsz = 0;
};

// An entry of a dated order-number list.
struct FswtEntry {
  char wtbh[30] = {};
  BOOL bnolimitfs = FALSE;
  int fswtnum = 0;
};
// The account record's time-sliced order list holds these under this name.
struct FsWtEntry : FswtEntry {};

// The default account of a security.
struct GpDefZhInfo {
  char zqdm[10] = {};
  SHORT setcode = 0;
  int qsid = 0;
  char realzjzh[100] = {};
};

// A paired order of the multi-account panel; its two orders are legs 1 and 2.
struct TlInfo {
  int tlbh = 0;
  signed char tl_status = 0;
  double init_diff = 0;
  double now_diff = 0;
  double now_yk = 0;
  signed char bqhflag1 = 0;
  SHORT setcode1 = 0;
  char dm1[10] = {};
  char mc1[NameRoom(20)] = {};
  signed char bsflag1 = 0;
  signed char kpflag1 = 0;
  int wtsl1 = 0;
  double wtjg1 = 0;
  char Zjzh1[31] = {};
  signed char bqhflag2 = 0;
  SHORT setcode2 = 0;
  char dm2[10] = {};
  char mc2[NameRoom(20)] = {};
  signed char bsflag2 = 0;
  signed char kpflag2 = 0;
  int wtsl2 = 0;
  double wtjg2 = 0;
  char Zjzh2[31] = {};
  int ntloperator = 0;
  YmdTime tlsj;
  int nUnstored = 0;  // memory only
  int qsid1 = 0;
  int qsid2 = 0;
};

// One order of an account's paired order.
struct TlWtLeg {
  YmdTime wtsj;  // stored under the keys "year" ... "second"
  int pch = 0;
  char wtbh[30] = {};
  char zqdm[10] = {};
  char zqmc[NameRoom(20)] = {};
  int ntlstatus = 0;  // stored as its number
  int bsflag = 0;     // stored as YES/NO
  int kpflag = 0;
  int djsl = 0;
  double djje = 0;
  int bqhflag = 0;
  int lhycs = 0;
  int setcode = 0;
  char gddm[31] = {};
  char xwdm[21] = {};
  BOOL bzhdm = FALSE;
  char zhdm[10] = {};
  char zhmc[NameRoom(20)] = {};
  char reserved[8] = {};  // memory only
  int wtsl = 0;
  int cjsl = 0;
  int closewtsl = 0;
  int bcdflag = 0;
  int bendtlflag = 0;
  int nfsjgindex = 0;
  int nfsjgfd = 0;
  int ncdys = 0;
  int qhxsflag = 0;
  double zxbddw = 0;
  int nqhscflag = 0;
  YmdTime cdsj;
  BOOL bcdoperflag = FALSE;
  // Memory only: a close out gave its rest up (status 6): what it was to
  // trade is still held, so the part is not closed out.
  BOOL bGivenUp = FALSE;
};

// A paired order of an account, with its legs in order of arrival.
struct TlWtRecord {
  int btlwt = 0;
  YmdTime kssj;
  int tlbh = 0;
  int ntlnum = 0;
  int ntlstatus = 0;
  int noperator = 0;
  std::list<TlWtLeg> legs;
};

// Record exchanges: (record, ITEM section, name) -> 1. The name ("VALUE" from
// the list functions) is not used.
int ExchangeYmdItem(YmdInfo* rec, const CXmlSection& item, const char* name);
int ExchangeZyzsItem(ZyzsInfo* rec, const CXmlSection& item, const char* name);
int ExchangeGflockItem(GfLockInfo* rec, const CXmlSection& item, const char* name);
int ExchangeCwclItem(CwclInfo* rec, const CXmlSection& item, const char* name);
int ExchangeFswtItem(FswtEntry* rec, const CXmlSection& item, const char* name);
int ExchangeGpdefzhItem(GpDefZhInfo* rec, const CXmlSection& item, const char* name);
int ExchangeVipzhtlItem(TlInfo* rec, const CXmlSection& item, const char* name);
int ExchangeTlwtItem(TlWtRecord* rec, const CXmlSection& item, const char* name);
int ExchangeTlwtSubItem(TlWtLeg* rec, const CXmlSection& item, const char* name);
