#include "hostsim/event_log.h"

#include <cstdio>

#include "host/request_functions.h"
#include "platform/kernel/clock.h"

namespace hostsim {

std::uint64_t EventLog::Push(Event e) {
  std::lock_guard lk(mu_);
  // Stamped under the lock, so that times never go backwards along the
  // sequence.
  e.timeMs = fyx::WallMillis();
  e.seq = events_.size() + 1;
  events_.push_back(std::move(e));
  return events_.back().seq;
}

std::uint64_t EventLog::Append(EventKind kind, std::string text, std::string detail) {
  Event e;
  e.kind = kind;
  e.text = std::move(text);
  e.detail = std::move(detail);
  return Push(std::move(e));
}

std::uint64_t EventLog::AppendRequest(WORD function, DWORD serial, const std::string& accountId,
                                      const SimRow& fields, bool refused, const std::string& refusal) {
  Event e;
  e.kind = EventKind::kRequest;
  e.function = function;
  e.serial = serial;
  e.accountId = accountId;
  e.fields = fields;
  e.refused = refused;
  e.text = "request " + std::to_string(function) + " #" + std::to_string(serial) + " on " + accountId + ": " +
           DescribeFields(fields);
  if (refused) e.text += " -> refused by the add-in: " + refusal;
  return Push(std::move(e));
}

std::uint64_t EventLog::AppendAnswer(WORD function, DWORD serial, const std::string& accountId, int returnCode,
                                     const std::string& errorText, int rowCount, const std::string& orderNumber) {
  Event e;
  e.kind = EventKind::kAnswer;
  e.function = function;
  e.serial = serial;
  e.accountId = accountId;
  e.returnCode = returnCode;
  e.refused = returnCode != 0;
  e.text = "answer " + std::to_string(function) + " #" + std::to_string(serial) + " on " + accountId + ": ";
  if (returnCode != 0) {
    e.text += "refused " + std::to_string(returnCode) + " \"" + errorText + "\"";
  } else if (function == host::fn::kOrder && rowCount > 0) {
    e.text += orderNumber.empty() ? std::string("ok") : "ok, order number " + orderNumber;
  } else {
    e.text += "ok, " + std::to_string(rowCount) + " rows";
  }
  return Push(std::move(e));
}

std::vector<const Event*> EventLog::Since(std::uint64_t from) const {
  std::vector<const Event*> out;
  std::lock_guard lk(mu_);
  for (std::uint64_t i = from > 0 ? from - 1 : 0; i < events_.size(); ++i) out.push_back(&events_[i]);
  return out;
}

std::uint64_t EventLog::Next() const {
  std::lock_guard lk(mu_);
  return events_.size() + 1;
}

std::string TimeStamp(std::int64_t wallMs) {
  SYSTEMTIME st{};
  fyx::CrtTimeToLocal(wallMs / 1000, &st);
  char buf[32];
  std::snprintf(buf, sizeof buf, "[%02d:%02d:%02d.%03d]", st.wHour, st.wMinute, st.wSecond,
                static_cast<int>(wallMs % 1000));
  return buf;
}

std::string DescribeFields(const SimRow& fields) {
  std::string out;
  for (const auto& [field, value] : fields) {
    if (!out.empty()) out += ' ';
    out += std::to_string(field) + "=";
    out += value.find(' ') == std::string::npos && !value.empty() ? value : "\"" + value + "\"";
  }
  return out;
}

}  // namespace hostsim
