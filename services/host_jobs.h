// Request jobs the order panels build alike: a job on a host client that
// names the client's own account, and the one cancel request of an order,
// its fields as the panel's row keeps them. The caller sets the rest and
// sends it (its reply tag, its throttle).
//
// Threads: the caller's user-interface thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/types.h"

#include "services/host_objects.h"

class IKrClient;
class IKrJob;

struct CancelOrderFields {
  std::string zhlb;    // account class
  std::string gddm;    // shareholder code
  std::string code;
  std::string wtbh;    // order number
  std::string scflag;  // market flag
  std::string date;    // order date
  std::string seat;
  std::string xtzxh;
  std::optional<std::string> date1227;     // 1227: the order date again, as some callers send it
  std::optional<std::string> realAccount;  // 147: the real account of a bulk cancel
};

// What a futures order (or an order of a program-trading record) carries
// beyond the stock order's fields.
struct FuturesOrderFields {
  int openClose = 0;              // 513: 0 open, 1 close, 2 close today
  int hedge = 0;                  // 514
  std::optional<int> cjsx;        // 516
  int qhFlag = 1;                 // 321: 1 a futures order
  std::optional<int> qhxsFlag;    // 329: the price's decimals
  std::optional<float> zxbddw;    // 330: the tick, in qhxsFlag decimals
  std::optional<int> qhscFlag;    // 331
  std::optional<int> lhycs;       // 372
};

// What a paired order's leg carries: its pair, part and leg.
struct PairedLegFields {
  int tlbh = 0;       // 135
  int pch = 0;        // 319
  int tlStatus = 107; // 320
  int qhFlag = 0;     // 321
  std::optional<int> lhycs;  // 372
  int zhdmB = 0;      // 322
  std::string zhdm;   // 323, with zhdmB only
  std::string zhmc;   // 324, with zhdmB only
  int tlNum = 0;      // 325
  int fsjgIndex = 0;  // 374
  int fsjgfd = 0;     // 327
  int cdys = 0;       // 328
  int qhxsFlag = 0;   // 329
  float zxbddw = 0;   // 330
  int qhscFlag = 0;   // 331
};

// One order request (function 202). The fields every order carries, then
// those that only some windows' orders carry: each window sets its own
// list, and a field left unset is not written at all.
struct OrderJobFields {
  int side = 0;          // 130: 0 buy, 1 sell
  int accountClass = 0;  // 125
  std::string gddm, code, name;
  double price = 0.0;
  int decimals = 2;      // of the price text (145)
  int quantity = 0;
  std::optional<std::string> accountId;  // 121, when not the client's own account
  std::optional<int> priceType;     // 166
  std::optional<int> kind133;       // 133: 2 for a bond's unit kind, else 0
  std::optional<std::string> seat;  // 173
  std::optional<int> reverse;       // 147: the reverse-order mark
  std::optional<int> noLimit;       // 150
  std::optional<int> times;         // 157
  std::optional<int> placedBy;      // 7: 2 placed by the service functions
  std::optional<int> autoCancel0;   // 0: a program order's auto-cancel seconds
  std::optional<int> autoCancel1;   // 1: its auto-cancel mode
  std::optional<FuturesOrderFields> futures;
  std::optional<PairedLegFields> paired;
  // A futures order: the stock order check does not judge it.
  bool IsFutures() const { return (futures && futures->qhFlag != 0) || (paired && paired->qhFlag != 0); }
};

// The order job on the client, its account-id field the client's account
// and its function set; empty when the client gives none.
HostRef<IKrJob> MakeOrderJob(IKrClient* client, const OrderJobFields& order);
// The order's fields written into a job made elsewhere (the account-id
// field and the function are the caller's).
void SetOrderJobFields(IKrJob* job, const OrderJobFields& order);

// The orders the calling thread built, oldest first: each job's serial and
// quantity. A placing that goes out piece by piece reads what each piece
// was (the trigger engine's routine). Only the latest kBuiltOrdersKept of a
// thread are kept; any thread.
struct BuiltOrder {
  DWORD serial = 0;
  int quantity = 0;
};
inline constexpr std::size_t kBuiltOrdersKept = 256;
std::vector<BuiltOrder> TakeBuiltOrders();
// The last order the calling thread built and has not taken; serial 0 when
// none.
BuiltOrder LastBuiltOrder();

// A new job whose account-id field is the client's account; empty when the
// client gives none.
HostRef<IKrJob> MakeAccountJob(IKrClient* client);

// The cancel job, or an empty one when the client gives none. The account-id field
// is the client's own account.
HostRef<IKrJob> MakeCancelJob(IKrClient* client, const CancelOrderFields& order);
