// Request jobs the order panels build alike: a job on a host client that
// names the client's own account, and the one cancel request of an order,
// its fields as the panel's row keeps them. The caller sets the rest and
// sends it (its reply tag, its throttle).
//
// Threads: the caller's user-interface thread.
#pragma once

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

// A new job whose account-id field is the client's account; empty when the
// client gives none.
HostRef<IKrJob> MakeAccountJob(IKrClient* client);

// The cancel job, or an empty one when the client gives none. The account-id field
// is the client's own account.
HostRef<IKrJob> MakeCancelJob(IKrClient* client, const CancelOrderFields& order);
