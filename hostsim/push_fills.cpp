#include "hostsim/push_fills.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/helper.h"
#include "host/helper_names.h"
#include "host/push_records.h"
#include "hostsim/sim_client.h"
#include "hostsim/sim_port.h"
#include "platform/text/cp936.h"

namespace hostsim {

namespace {

host::PushRecord RecordFor(SimUser& user, bool byUserId) {
  host::PushRecord record = {};
  record.size = sizeof record;
  record.kind = user.GetAccountKind();
  PutField(record.identity, sizeof record.identity, byUserId ? user.GetUserId() : user.GetUserKey());
  return record;
}

// "hhmmss" of the broker's fill.
unsigned TimePart(const std::string& hhmmss, size_t at) {
  return hhmmss.size() >= at + 2 ? static_cast<unsigned>(std::atoi(hhmmss.substr(at, 2).c_str())) : 0;
}

}  // namespace

SimPushFills::Result SimPushFills::Push(SimClient& client, const std::string& orderNumber, long long shares,
                                        double price, int times) {
  Result r;
  auto fill = broker_.FillOrder(client.AccountId(), orderNumber, shares, price);
  if (!fill) {
    r.why = "no open order " + orderNumber + " of " + client.AccountId() + " that fills at that price";
    return r;
  }
  r.booked = true;
  r.fill = *fill;
  IHelper* helper = port_.GetHelper(host::kHelperFyx);
  SimUser* user = client.User();
  if (helper == nullptr || user == nullptr) {
    r.why = "the host has no KrFyxHelper";
    return r;
  }
  if (channelsUp_.insert(user->GetUserId()).second) {
    host::PushRecord up = RecordFor(*user, true);
    helper->Slot24(host::kPushChannelUp, reinterpret_cast<INT_PTR>(&up), static_cast<INT_PTR>(sizeof up), 0, 0);
  }
  host::PushRecord record = RecordFor(*user, false);
  host::PushOrderBlock block = {};
  std::uint32_t date[3] = {static_cast<std::uint32_t>(fill->date / 10000),
                           static_cast<std::uint32_t>(fill->date / 100 % 100),
                           static_cast<std::uint32_t>(fill->date % 100)};
  static_assert(sizeof date == sizeof block.head);
  std::memcpy(block.head, date, sizeof date);
  block.hour = TimePart(fill->time, 0);
  block.minute = TimePart(fill->time, 2);
  block.second = TimePart(fill->time, 4);
  PutField(block.orderNumber, sizeof block.orderNumber, fill->orderNumber);
  PutField(block.fillNumber, sizeof block.fillNumber, fill->number);
  block.price = fill->price;
  block.quantity = static_cast<std::int32_t>(fill->quantity);
  block.eventType = fill->direction;
  PutField(block.code, sizeof block.code, fill->code);
  PutField(block.name, sizeof block.name, fill->name);
  block.decimalsFlag = static_cast<std::uint32_t>(fill->decimals == 2 ? 2 : 3);
  for (int i = 0; i < std::max(times, 1); ++i)
    r.answer = helper->Slot24(host::kPushOrderEvent, reinterpret_cast<INT_PTR>(&record),
                              static_cast<INT_PTR>(sizeof record), reinterpret_cast<INT_PTR>(&block),
                              static_cast<INT_PTR>(sizeof block));
  if (!r.answer) r.why = "the add-in refused the pushed fill";
  return r;
}

}  // namespace hostsim
