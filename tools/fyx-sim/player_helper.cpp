// The `helper` command: the module's service object "KrFyxHelper" called
// as another add-in calls it (the helper from the host by name, then one
// slot), with what it answers printed, and the host's record of who called.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/helper.h"
#include "host/helper_names.h"
#include "host/push_records.h"
#include "hostsim/caller_record.h"
#include "hostsim/sim_client.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {

namespace {

// A key given with an empty value counts as given and returns "", so "qsid=" reaches ToNumber as
// empty text and is refused; the default applies just when the key is absent.
std::string KeyOr(const ScenarioLine& l, const std::string& name, const std::string& def) {
  auto it = l.keys.find(name);
  return it == l.keys.end() ? def : it->second;
}

// Succeeds when strtoll consumes the whole text: "12" gives 12, while "12x" stops at the x and
// fails. Empty text is refused first because strtoll would leave end on the terminator and it
// would pass as 0. On a failure after that check *value has still been written, so callers must
// test the result before using it.
bool ToNumber(const std::string& text, long long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtoll(text.c_str(), &end, 10);
  return end && *end == '\0';
}

const char* Verdict(INT_PTR result) { return result ? "TRUE" : "FALSE"; }

}  // namespace

// False means the scenario line itself is malformed, with the reason left in *why. A missing
// helper or a FALSE answer is an outcome to print, so those paths return true.
bool Player::DoHelper(const ScenarioLine& l, std::string* why) {
  const std::string op = l.words.empty() ? "" : l.words[0];
  // Handled before recording is switched on and the helper is fetched, so listing the callers adds
  // no entry of its own.
  if (op == "callers") {
    if (const long long dropped = port_->Callers().Dropped())
      Print(Format("callers: %lld earlier calls not kept", dropped));
    for (const auto& e : port_->Callers().Entries())
      Print(Format("caller %s: %s slot %d -> %lld", e.caller, e.helper, e.slot, static_cast<long long>(e.result)));
    return true;
  }
  port_->Callers().SetRecording(true);
  // A named local, not a temporary: it lives until the method returns, so the caller name spans
  // both the GetHelper lookup and the slot call below.
  hostsim::CallerRecord::Scope caller(KeyOr(l, "caller", "fyx-sim"));
  IHelper* h = port_->GetHelper(host::kHelperFyx);
  if (!h) {
    Print("helper: the host has no KrFyxHelper");
    return true;
  }
  if (op == "settings" && l.words.size() == 1) {
    Print(Format("helper settings: %lld", static_cast<long long>(h->Slot16(0))));
  } else if (op == "refresh" && l.words.size() == 1) {
    h->CallService(0, 0, 0, 0, 0);
    Print("helper refresh: done");
  } else if (op == "nextlogin" && l.words.size() == 1) {
    h->CallService26(0, 0, 0, 0, 0);
    Print("helper nextlogin: done");
  } else if (op == "reload" && l.words.size() == 1) {
    Print(Format("helper reload: %lld", static_cast<long long>(h->CallService27(0, 0, 0, 0, 0))));
  } else if (op == "history" && (l.words.size() == 1 || l.words.size() == 3)) {
    long long wp = 0, lp = 0;
    // With the operation word alone the parsing is skipped and both numbers stay 0.
    if (l.words.size() == 3 && (!ToNumber(l.words[1], &wp) || !ToNumber(l.words[2], &lp))) {
      *why = "helper history takes two numbers or none";
      return false;
    }
    // The word count picks the service: "helper history" calls CallService28 with zeros, while
    // "helper history 5 7" calls CallService29 with 5 and 7 as its first two arguments.
    const INT_PTR r = l.words.size() == 1 ? h->CallService28(0, 0, 0, 0, 0)
                                          : h->CallService29(static_cast<INT_PTR>(wp), static_cast<INT_PTR>(lp), 0, 0, 0);
    Print(Format("helper history: %lld", static_cast<long long>(r)));
  } else if (op == "push" && l.words.size() == 3) {
    long long kind = 0;
    if (!ToNumber(l.words[1], &kind)) {
      *why = "helper push takes a kind number";
      return false;
    }
    hostsim::SimClient* client = Client(l.words[2], why);
    if (!client) return false;
    hostsim::SimUser* user = client->User();
    // The account is named as the push helper names it: the broker number
    // and the user id (channel up and down) or the user key (the others).
    host::PushRecord record = {};
    record.size = sizeof record;
    long long qsid = user->GetAccountKind();
    // The default is the account's own kind turned into text, so a given and a defaulted value go
    // through the same parse. The text is built before ToNumber overwrites qsid.
    if (!ToNumber(KeyOr(l, "qsid", std::to_string(qsid)), &qsid)) {
      *why = "qsid= takes a number";
      return false;
    }
    record.kind = static_cast<std::int32_t>(qsid);
    const std::string identity = kind == host::kPushChannelUp || kind == host::kPushChannelDown ? user->GetUserId()
                                                                                               : user->GetUserKey();
    PutField(record.identity, sizeof record.identity, identity);
    host::PushOrderBlock block = {};
    // Just an order event carries a block. For other kinds order=, fill=, price=, qty= and type=
    // are neither read nor checked.
    const bool withBlock = kind == host::kPushOrderEvent;
    if (withBlock) {
      long long qty = 0, type = 0;
      if (!ToNumber(KeyOr(l, "qty", "0"), &qty) || !ToNumber(KeyOr(l, "type", "0"), &type)) {
        *why = "qty= and type= take numbers";
        return false;
      }
      PutField(block.orderNumber, sizeof block.orderNumber, KeyOr(l, "order", ""));
      PutField(block.fillNumber, sizeof block.fillNumber, KeyOr(l, "fill", ""));
      block.price = std::atof(KeyOr(l, "price", "0").c_str());
      block.quantity = static_cast<std::int32_t>(qty);
      block.eventType = static_cast<std::int32_t>(type);
      block.decimalsFlag = 2;
    }
    // The record and the block are passed as integers holding their addresses, each followed by
    // its size; without a block both of its arguments are 0. Both structures are locals of this
    // branch, so the addresses are good for the duration of the call and no longer.
    const INT_PTR r = h->Slot24(static_cast<INT_PTR>(kind), reinterpret_cast<INT_PTR>(&record),
                                static_cast<INT_PTR>(sizeof record), withBlock ? reinterpret_cast<INT_PTR>(&block) : 0,
                                withBlock ? static_cast<INT_PTR>(sizeof block) : 0);
    Print(Format("helper push %lld %s: %s", kind, l.words[2], Verdict(r)));
  } else {
    *why = "helper takes push KIND ACCOUNT [qsid=N] [order= fill= price= qty= type=] | refresh | nextlogin | "
           "reload | settings | history [WPARAM LPARAM] | callers, each with [caller=NAME]";
    return false;
  }
  return true;
}

}  // namespace fyxsim
