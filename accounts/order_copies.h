// Copies of an account's cached orders as the order panels' lists show
// them. The copies are taken under the account's own locks and read
// afterwards without them: a worker may change or free the cached records
// the moment a lock is left, so no list writer keeps a record pointer past
// its lock.
//
// Threads: any; each call takes the account's open-order lock, then its
// order-cache lock (never both at once), and nothing else.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "module/order_record.h"
#include "platform/base/types.h"

struct ClientInfo;

// A cached order as the lists show it.
struct WtCopy {
  std::string wtbh, zqdm, zqmc, gddm, xwdm, xtzxh, wtrq;
  int zhlb = 0;
  int scflag = 0;
  int bsflag = 0;
  int wtsl = 0;
  int cjsl = 0;  // an unknown (negative) filled quantity reads 0
  int bFinished = 0;
  int bNoCancel = 0;
  double wtjg = 0;
  double cjjg = 0;  // average fill price
  int hour = 0, minute = 0;  // the order's time
  int setcode = 0;           // the order's market number
  int bEtf = 0;              // an ETF-service order
  int xsflag = 0;            // price decimals indicator: 2 two decimals, else three
  std::vector<CjData> fills;  // only when asked for
};
// Copies the cached order of an order number (completing the cache from
// the answered orders on a miss); FALSE when the account has none.
BOOL CopyWtRecord(ClientInfo* rec, const std::string& wtbh, WtCopy* out, bool withFills);
// Copies the cached order at record, which a worker named (a message from
// the order cache): only when it is still in the account's order list, so
// a record freed or never cached is never read. FALSE otherwise.
BOOL CopyWtRecordAt(ClientInfo* rec, const WtRecord* record, WtCopy* out, bool withFills);
// The open orders (not finished, filled short of the order quantity, no
// cancel submitted), in the open-order map's order.
std::vector<WtCopy> CopyOpenWts(ClientInfo* rec);
// Every cached order (filledOnly: those with a filled quantity above 0), in
// the order list's order, with its fills; the walk ends early when the
// module stops or keepGoing (when given) turns false.
std::vector<WtCopy> CopyWtList(ClientInfo* rec, bool filledOnly, const std::function<bool()>& keepGoing = {});
