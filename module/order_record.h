// The order records of an account's order cache.
//
// WtInfo: an order in answer form, built from an answered order request (its
// request fields as sent and the first answer row); the job listener keeps
// one per answer in AnswerRegistry, and the order cache builds its own from
// such an entry. WtRecord: the cached order, owned by the account's order
// list. CjInfo: one fill chained to a cached order, owned by that order.
//
// Texts are UTF-8, cut to the field (never splitting a character) and always
// terminated. A WtRecord's fields are read and written under the account's
// order lock once the record is in the cache.
#pragma once

#include <string>

#include "platform/base/types.h"

class IKrJob;

// One fill as the analyses and the push worker give it; the parked fills
// and the fill list carry copies of it.
struct CjData {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  char cjbh[30] = {};  // fill number; "-1" marks a cancellation
  double cjjg = 0;     // fill price
  double cjje = 0;     // fill amount
  int bHasAmount = 0;  // 1 when the source gave the amount
  int cjsl = 0;        // negative for a cancellation
  char szPosition[30] = {};
  int bsflag = 0;      // 2, 3 and 4 mark cancellations
  char szRemark[30] = {};
  int nDecimals = 2;   // 2 or 3
  int bValid = 1;
};

// A fill chained to a cached order.
struct CjInfo : CjData {
  CjInfo* pNext = nullptr;
};

struct WtInfo {
  DWORD dwAnswerTick = 0;
  IKrJob* pJob = nullptr;  // in a registry entry: the answered request (owned by the entry)
  char wtbh[32] = {};
  DWORD dwSendTick = 0;
  DWORD dwElapsed = 0;
  char zqdm[7] = {};
  int wtsj[6] = {};  // year, month, day, hour, minute, second
  double wtjg = 0;
  char gddm[31] = {};
  char zqmc[20] = {};
  int zhlb = 0;
  char xwdm[20] = {};
  char szText718[20] = {};
  int wtsl = 0;
  WORD bsflag = 0;
  WORD wPriceType = 0;
  char szDate[40] = {};
  int nMarkA = 0;  // request field 0
  int nMarkB = 0;  // request field 433
  int nMarkC = 0;  // request field 147
  int bnolimitfs = 0;
  int fswtnum = 0;
  int btlwt = 0;
  int tlbh = 0;
  int pch = 0;
  int ntlstatus = 0;
  int bqhflag = 0;
  int kpflag = 0;
  int lhycs = 0;
  int bzhdm = 0;
  char zhdm[10] = {};
  char zhmc[20] = {};
  int ntlnum = 0;
  int nfsjgindex = 0;
  int nfsjgfd = 0;
  int ncdys = 0;
  double zxbddw = 0;
  int nqhscflag = 0;
  int qhxsflag = 0;
  int bAutoCancel = 0;
  int nAutoCancelDelay = 0;
  // In a registry entry: the order key it was also stored under ("" when
  // none), so whoever takes it out removes exactly that key.
  std::string szOrderKey;
};

struct WtRecord {
  char zqdm[10] = {};
  DWORD dwSendTick = 0;
  DWORD dwElapsed = 0;
  DWORD bFromQuery = 0;
  int wtsj[6] = {};  // year, month, day, hour, minute, second
  double wtjg = 0;
  char gddm[31] = {};
  char zqmc[20] = {};
  int zhlb = 0;
  int scflag = 0;
  char szText142[20] = {};
  char xwdm[20] = {};
  char szText718[20] = {};
  WORD setcode = 0;
  char wtbh[30] = {};
  int wtsl = 0;
  int cjsl = 0;  // negative: not yet known
  double cjjg = 0;
  DWORD nCjCount = 0;
  WORD bsflag = 0;
  WORD kpflag = 0;
  WORD wPriceType = 0;
  WORD bFinished = 0;
  int nStockType = 0;
  DWORD bMarkA = 0;  // ETF-service order
  DWORD bMarkB = 0;  // strategy order
  DWORD bMarkC = 0;  // reverse order
  DWORD bReverseDone = 0;
  int bnolimitfs = 0;
  int fswtnum = 0;
  DWORD bNoCancel = 0;
  int btlwt = 0;
  int tlbh = 0;
  int ntlnum = 0;
  int nfsjgindex = 0;
  int nfsjgfd = 0;
  int qhxsflag = 0;
  double zxbddw = 0;
  int nqhscflag = 0;
  int ncdys = 0;
  int pch = 0;
  int ntlstatus = 0;
  int bqhflag = 0;
  int lhycs = 0;
  int bzhdm = 0;
  char zhdm[10] = {};
  char zhmc[20] = {};
  char szDate[40] = {};
  int bAutoCancel = 0;
  int nAutoCancelDelay = 2;
  DWORD bMonitorSeen = 0;
  CjInfo* pCjList = nullptr;
  WtRecord* pNext = nullptr;
};

// Open: not finished, filled quantity known and short of the order quantity.
inline bool IsWtOpen(const WtRecord& r) { return r.bFinished == 0 && r.cjsl >= 0 && r.cjsl != r.wtsl; }

// The filled quantity after a fill of q >= 0: an unknown (negative) filled
// quantity counts as 0, and the sum, taken in 64 bits so that no pushed
// quantity overflows it, is cut at the order quantity.
inline int AddFillQuantity(int cjsl, int q, int wtsl) {
  const long long sum = static_cast<long long>(cjsl < 0 ? 0 : cjsl) + q;
  return sum > wtsl ? wtsl : static_cast<int>(sum);
}

// Frees a record and its fill chain.
void FreeWtRecord(WtRecord* rec);

// Links item into a singly linked list whose first record stays at the head:
// every later record goes directly after the head.
template <class T>
void LinkAfterHead(T*& head, T* item) {
  if (head == nullptr) {
    item->pNext = nullptr;
    head = item;
    return;
  }
  item->pNext = head->pNext;
  head->pNext = item;
}
