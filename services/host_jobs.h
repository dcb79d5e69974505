// Request jobs the order panels build alike: a job on a host client that
// names the client's own account, and the one cancel request of an order,
// its fields as the panel's row keeps them. The caller sets the rest and
// sends it (its reply tag, its throttle).
//
// Threads: the caller's user-interface thread.
#pragma once

#include <optional>
#include <string>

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
  std::optional<int> priceType;     // 166
  std::optional<int> kind133;       // 133: 2 for a bond's unit kind, else 0
  std::optional<std::string> seat;  // 173
  std::optional<int> reverse;       // 147: the reverse-order mark
  std::optional<int> noLimit;       // 150
  std::optional<int> times;         // 157
};

// The order job on the client, its account-id field the client's account
// and its function set; empty when the client gives none.
HostRef<IKrJob> MakeOrderJob(IKrClient* client, const OrderJobFields& order);
// The order's fields written into a job made elsewhere (the account-id
// field and the function are the caller's).
void SetOrderJobFields(IKrJob* job, const OrderJobFields& order);

// A new job whose account-id field is the client's account; empty when the
// client gives none.
HostRef<IKrJob> MakeAccountJob(IKrClient* client);

// The cancel job, or an empty one when the client gives none. The account-id field
// is the client's own account.
HostRef<IKrJob> MakeCancelJob(IKrClient* client, const CancelOrderFields& order);
