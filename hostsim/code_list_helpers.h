// Stand-ins for the host's two helpers that list security codes for the
// quote subscription: "KrVipHelper" (slot 35) and "KrPolicyHelper" (slot
// 27), each called as (buffer of 1024 zeroed bytes, capacity in bytes,
// int* count). A call writes the helper's entries, 7 characters each (the
// market digit and the six-character code, no separators), as many as fit
// the capacity and the buffer, and sets the count to the number written.
// A test may instead have a helper report a count of its own (Overstate),
// to see that the caller reads no more than the capacity allows. A null
// buffer or count is refused (0, nothing written).
//
// Install registers both helpers on a SimPort under the host's names (or
// one of them: a host without the other). Only the code-list slots and the
// multi-account helper's account hot keys (slot 31: kind, account id ->
// the number of the CTRL hot key, 10 for an account without one) are
// served; every other slot answers 0, as SimHelperBase does, so a test
// that needs the multi-account helper's group slots registers its own.
//
// DecodeSubscription reads back a list the module handed the port
// (SimPort::SubscribedLists): kind 39 gives "market:code" per 7-byte entry
// (the market byte shown as its number), kind 59 "market:code" per 10-byte
// slot; a list of another kind, or a length that is no whole number of
// entries, gives no entries and ok false.
//
// Life: the object must outlive the port's use (the port keeps the helpers
// it was given). Threads: any; one lock guards the lists and the record.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "hostsim/helper_base.h"
#include "hostsim/sim_port.h"

namespace hostsim {

class CodeListHelpers {
 public:
  CodeListHelpers() = default;
  CodeListHelpers(const CodeListHelpers&) = delete;
  CodeListHelpers& operator=(const CodeListHelpers&) = delete;

  void Install(SimPort& port, bool vip = true, bool policy = true);

  // Entries as the host writes them, "0000001" (market 0, code 000001);
  // each is cut or zero-padded to 7 characters.
  void SetVipCodes(std::vector<std::string> entries);
  void SetPolicyCodes(std::vector<std::string> entries);
  // The next calls of that helper report count whatever they wrote
  // (-1: the number written again).
  void OverstateVip(int count);
  // The account's CTRL hot key (0-9); a number of 10 or more takes it away.
  void SetHotKey(int kind, const std::string& accountId, int number);
  int HotKey(int kind, const char* accountId) const;

  struct Call {
    bool vip = false;
    int capacity = 0;
    int written = 0;
  };
  std::vector<Call> Calls() const;

 private:
  class Helper final : public SimHelperBase<> {
   public:
    Helper(CodeListHelpers& owner, bool vip) : owner_(owner), vip_(vip) {}
    INT_PTR CallService27(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR, INT_PTR) override {
      return vip_ ? 0 : owner_.Answer(false, a, b, c);
    }
    INT_PTR CallService35(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR, INT_PTR) override {
      return vip_ ? owner_.Answer(true, a, b, c) : 0;
    }
    INT_PTR CallService31(INT_PTR kind, INT_PTR account, INT_PTR, INT_PTR, INT_PTR) override {
      return vip_ ? owner_.HotKey(static_cast<int>(kind), reinterpret_cast<const char*>(account)) : 0;
    }

   private:
    CodeListHelpers& owner_;
    bool vip_;
  };

  INT_PTR Answer(bool vip, INT_PTR buffer, INT_PTR capacity, INT_PTR count);

  Helper vip_{*this, true};
  Helper policy_{*this, false};
  mutable std::mutex mu_;
  // All guarded by mu_.
  std::vector<std::string> vipCodes_;
  std::vector<std::string> policyCodes_;
  int vipOverstate_ = -1;
  std::vector<Call> calls_;
  std::map<std::pair<int, std::string>, int> hotKeys_;
};

struct DecodedSubscription {
  bool ok = false;
  std::vector<std::string> entries;  // "market:code"
};
DecodedSubscription DecodeSubscription(const SimPort::SubscribedList& list);

}  // namespace hostsim
