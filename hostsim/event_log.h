// EventLog: what the host and the user would see, one event at a time, in
// the order it happened: requests and answers (appended by the request
// hub), the broker's own events (orders accepted, fills, cancels), message
// boxes, popup menus, top-level windows, trace lines and the scenario
// player's own lines (appended by whoever observes them).
//
// Each event gets a sequence number, the platform's wall time
// (fyx::WallMillis) and the appending thread's id at the moment it is
// appended, and keeps the line a transcript prints for it. Events never
// change once appended.
//
// Memory is bounded: the newest `memoryEvents` events stay in memory; older
// ones move to the spill file (when one is set; else they are only counted)
// where ForEach still finds them. A reader that wants every line as it
// happens sets a sink, called for each event as it is appended.
//
// Threads: any thread may append and read. The sink runs under the log's
// lock, in the order of the sequence, so it only writes out: it must not
// append or take a lock that an appender may hold. Since hands out shared
// references, so that trimming never pulls an event from under a reader.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hostsim/answer.h"
#include "platform/base/types.h"

namespace hostsim {

enum class EventKind { kRequest, kAnswer, kMessageBox, kMenu, kWindow, kTrace, kPlayer, kBroker };

struct Event {
  std::uint64_t seq = 0;
  std::int64_t timeMs = 0;  // ms since 1970 UTC on the platform clock
  DWORD thread = 0;         // the appending thread's platform id
  std::string threadWhat;   // its description, if it set one (not spilled)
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

// An event held for as long as the reference lives; converts to a pointer.
class EventRef {
 public:
  explicit EventRef(std::shared_ptr<const Event> e) : e_(std::move(e)) {}
  operator const Event*() const { return e_.get(); }
  const Event* operator->() const { return e_.get(); }
  const Event& operator*() const { return *e_; }

 private:
  std::shared_ptr<const Event> e_;
};

class EventLog {
 public:
  static constexpr size_t kDefaultMemoryEvents = 20000;
  explicit EventLog(size_t memoryEvents = kDefaultMemoryEvents);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Appends at the current platform time; returns the event's sequence number.
  std::uint64_t Append(EventKind kind, std::string text, std::string detail = {});
  // "request 202 order #17 on 10001: buy 600000 300 at 10.01 | 121=10001 ..."
  // (summary: what a trader reads of the fields, may be empty; with " ->
  // refused by the add-in: TEXT" when the add-in refused it).
  std::uint64_t AppendRequest(WORD function, DWORD serial, const std::string& accountId, const SimRow& fields,
                              bool refused, const std::string& refusal, const std::string& summary = {});
  // "answer 202 order #17 on 10001: ok, order number 5", "...: ok, 3 rows" or
  // "...: refused -1 "TEXT"".
  std::uint64_t AppendAnswer(WORD function, DWORD serial, const std::string& accountId, int returnCode,
                             const std::string& errorText, int rowCount, const std::string& orderNumber);

  // The events in memory numbered `from` and later, oldest first. Sequence
  // numbers start at 1; Since(0) and Since(1) give all that is in memory.
  std::vector<EventRef> Since(std::uint64_t from) const;
  // Every event since the start, the spilled ones first, until match says
  // true; true when one did. Runs under the log's lock: match must not
  // append.
  bool ForEach(const std::function<bool(const Event&)>& match) const;
  // The sequence number the next event will get.
  std::uint64_t Next() const;

  // Called for each event as it is appended (null: nobody); replay: first
  // for those in memory already, with no event slipping between.
  using Sink = std::function<void(const Event&)>;
  void SetSink(Sink sink, bool replay = false);
  // Where events leaving memory go (empty: they are dropped). Set before
  // the traffic starts.
  void SetSpillFile(const std::filesystem::path& file);
  size_t InMemory() const;

 private:
  std::uint64_t Push(Event e);

  const size_t memoryEvents_;
  mutable std::mutex mu_;
  // Guarded by mu_; the front has sequence number first_.
  std::deque<std::shared_ptr<const Event>> events_;
  std::uint64_t first_ = 1;
  Sink sink_;
  std::filesystem::path spillPath_;
  mutable std::ofstream spill_;
};

// "[09:30:01.120]" in local time; with the date ("[2026-01-05 09:30:01.120]").
std::string TimeStamp(std::int64_t wallMs, bool withDate = false);
// The local date of a time as yyyymmdd.
int LocalDate(std::int64_t wallMs);
// Fields as a transcript shows them: "121=10001 141="a b" 169=""".
std::string DescribeFields(const SimRow& fields);

}  // namespace hostsim
