// EventLog: what the host and the user would see, one event at a time, in
// the order it happened: requests and answers (appended by the request
// hub), message boxes, popup menus, top-level windows, trace lines and the
// scenario player's own lines (appended by whoever observes them).
//
// Each event gets a sequence number and the platform's wall time
// (fyx::WallMillis) at the moment it is appended, and keeps the line a
// transcript prints for it. Events never change once appended and live as
// long as the log, so readers take pointers and read them without the lock.
// A reader keeps its own cursor (the next sequence number it wants) and asks
// only for what is new; nothing already read is copied again.
//
// Threads: any thread may append and read. The lock is held only to append
// or to collect pointers, never while anything outside the log runs.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "hostsim/answer.h"
#include "platform/base/types.h"

namespace hostsim {

enum class EventKind { kRequest, kAnswer, kMessageBox, kMenu, kWindow, kTrace, kPlayer };

struct Event {
  std::uint64_t seq = 0;
  std::int64_t timeMs = 0;  // ms since 1970 UTC on the platform clock
  EventKind kind = EventKind::kPlayer;
  std::string text;  // the transcript line, without its time stamp
  // Requests and answers.
  WORD function = 0;
  DWORD serial = 0;
  std::string accountId;
  SimRow fields;         // a request's fields as sent
  bool refused = false;  // a request the add-in refused; an answer that is not ok
  int returnCode = 0;    // an answer's
  std::string detail;    // a message box's text, a window's caption
};

class EventLog {
 public:
  EventLog() = default;
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Appends at the current platform time; returns the event's sequence number.
  std::uint64_t Append(EventKind kind, std::string text, std::string detail = {});
  // "request 202 #17 on 10001: 121=10001 ..." (with " -> refused by the
  // add-in: TEXT" when the add-in refused it).
  std::uint64_t AppendRequest(WORD function, DWORD serial, const std::string& accountId, const SimRow& fields,
                              bool refused, const std::string& refusal);
  // "answer 202 #17 on 10001: ok, order number 5", "...: ok, 3 rows" or
  // "...: refused -1 "TEXT"".
  std::uint64_t AppendAnswer(WORD function, DWORD serial, const std::string& accountId, int returnCode,
                             const std::string& errorText, int rowCount, const std::string& orderNumber);

  // The events numbered `from` and later, oldest first. Sequence numbers
  // start at 1; Since(0) and Since(1) give everything.
  std::vector<const Event*> Since(std::uint64_t from) const;
  // The sequence number the next event will get.
  std::uint64_t Next() const;

 private:
  std::uint64_t Push(Event e);

  mutable std::mutex mu_;
  std::deque<Event> events_;  // guarded by mu_; element i has seq i + 1
};

// "[09:30:01.120]" in local time.
std::string TimeStamp(std::int64_t wallMs);
// Fields as a transcript shows them: "121=10001 141="a b" 169=""".
std::string DescribeFields(const SimRow& fields);

}  // namespace hostsim
