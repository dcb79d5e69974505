/*
 * Keeps a numbered run of events in a bounded deque and moves the oldest to a text file once the
 * bound is passed. The appenders build an event with its transcript line and hand it to Push,
 * which alone stamps, numbers, stores, reports to the sink and trims. Readers find an event by its
 * distance from first_, and ForEach reads the file before the deque, so it goes oldest first. One
 * non-recursive mutex covers all of this and is held while the sink and match callbacks run, so a
 * callback that calls back into the log would deadlock.
 */
#include "hostsim/event_log.h"

#include <cstdio>
#include <cstdlib>

#include "host/request_functions.h"
#include "hostsim/request_text.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"

namespace hostsim {

namespace {

// The spill file holds one event a line, its parts separated by tabs, with
// tabs, line breaks and backslashes escaped.
std::string Escape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    // The backslash itself must be escaped, or a text holding a backslash followed by the letter t
    // would come back as a tab.
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A lone backslash at the end is kept as it stands. Otherwise each escape is consumed as a
    // pair, so a doubled backslash followed by t gives one backslash and a plain t.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// Empty parts are kept, since ReadSpilled finds its values by position: "a", two tabs and "b" give
// three parts, the middle one empty.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return parts;
    start = tab + 1;
  }
}

// The first eleven parts have fixed places that ReadSpilled reads by index, so both functions must
// change together. The request fields follow in any number.
void WriteSpilled(std::ofstream& out, const Event& e) {
  out << e.seq << '\t' << e.timeMs << '\t' << e.thread << '\t' << static_cast<int>(e.kind) << '\t' << e.function
      << '\t' << e.serial << '\t' << (e.refused ? 1 : 0) << '\t' << e.returnCode << '\t' << Escape(e.accountId)
      << '\t' << Escape(e.text) << '\t' << Escape(e.detail);
  for (const auto& [field, value] : e.fields) out << '\t' << field << '=' << Escape(value);
  out << '\n';
}

bool ReadSpilled(const std::string& line, Event* e) {
  const std::vector<std::string> p = SplitTabs(line);
  if (p.size() < 11) return false;
  e->seq = std::strtoull(p[0].c_str(), nullptr, 10);
  e->timeMs = std::strtoll(p[1].c_str(), nullptr, 10);
  e->thread = static_cast<DWORD>(std::strtoul(p[2].c_str(), nullptr, 10));
  e->kind = static_cast<EventKind>(std::atoi(p[3].c_str()));
  e->function = static_cast<WORD>(std::atoi(p[4].c_str()));
  e->serial = static_cast<DWORD>(std::strtoul(p[5].c_str(), nullptr, 10));
  e->refused = p[6] == "1";
  e->returnCode = std::atoi(p[7].c_str());
  e->accountId = Unescape(p[8]);
  e->text = Unescape(p[9]);
  e->detail = Unescape(p[10]);
  // ForEach reuses one Event for all lines, so fields left from the line before must be cleared.
  e->fields.clear();
  for (size_t i = 11; i < p.size(); ++i) {
    const size_t eq = p[i].find('=');
    // The first equals sign ends the field number, so the value may contain more of them:
    // "141=a=b" is field 141 with the value "a=b".
    if (eq == std::string::npos) continue;
    e->fields[std::atoi(p[i].substr(0, eq).c_str())] = Unescape(p[i].substr(eq + 1));
  }
  return true;
}

}  // namespace

// At least one event stays in memory, because Push still uses its reference to the newest event
// after trimming.
EventLog::EventLog(size_t memoryEvents) : memoryEvents_(memoryEvents > 0 ? memoryEvents : 1) {}

EventLog::~EventLog() = default;

std::uint64_t EventLog::Push(Event e) {
  std::lock_guard lk(mu_);
  // Stamped under the lock, so that times never go backwards along the
  // sequence.
  e.timeMs = fyx::WallMillis();
  e.thread = GetCurrentThreadId();
  e.threadWhat = fyx::CurrentThreadDescription();
  // Holds the rule that events_[i] has number first_ + i. With a bound of 3, after four events
  // first_ is 2 and three are held, so the next gets 5.
  e.seq = first_ + events_.size();
  events_.push_back(std::make_shared<const Event>(std::move(e)));
  const Event& added = *events_.back();
  // Runs before trimming and under the lock, which gives the sink the events in sequence order.
  if (sink_) sink_(added);
  while (events_.size() > memoryEvents_) {
    // The file is made only when the first event leaves memory.
    if (!spill_.is_open() && !spillPath_.empty()) spill_.open(spillPath_, std::ios::binary | std::ios::trunc);
    if (spill_.is_open()) WriteSpilled(spill_, *events_.front());
    events_.pop_front();
    // Advances even when no file takes the event, so numbers are not reused and Since still finds
    // the right place.
    ++first_;
  }
  return added.seq;
}

std::uint64_t EventLog::Append(EventKind kind, std::string text, std::string detail) {
  Event e;
  e.kind = kind;
  e.text = std::move(text);
  e.detail = std::move(detail);
  return Push(std::move(e));
}

namespace {

std::string Numbered(const char* what, WORD function, DWORD serial, const std::string& accountId) {
  const char* name = FunctionName(function);
  return std::string(what) + " " + std::to_string(function) + (name ? std::string(" ") + name : std::string()) +
         " #" + std::to_string(serial) + " on " + accountId + ": ";
}

}  // namespace

std::uint64_t EventLog::AppendRequest(WORD function, DWORD serial, const std::string& accountId,
                                      const SimRow& fields, bool refused, const std::string& refusal,
                                      const std::string& summary) {
  Event e;
  e.kind = EventKind::kRequest;
  e.function = function;
  e.serial = serial;
  e.accountId = accountId;
  e.fields = fields;
  e.refused = refused;
  e.text = Numbered("request", function, serial, accountId) + (summary.empty() ? "" : summary + " | ") +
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
  // Any code other than 0, positive or negative, counts as refused.
  e.refused = returnCode != 0;
  e.text = Numbered("answer", function, serial, accountId);
  if (returnCode != 0) {
    e.text += "refused " + std::to_string(returnCode) + " \"" + errorText + "\"";
  } else if (function == host::fn::kOrder && rowCount > 0) {
    // An order answer that has a row but no order number reads just "ok"; one without rows falls
    // through to the row count.
    e.text += orderNumber.empty() ? std::string("ok") : "ok, order number " + orderNumber;
  } else {
    e.text += "ok, " + std::to_string(rowCount) + " rows";
  }
  return Push(std::move(e));
}

std::vector<EventRef> EventLog::Since(std::uint64_t from) const {
  std::vector<EventRef> out;
  std::lock_guard lk(mu_);
  // With first_ at 21, asking from 25 starts at index 4, while asking from 5 starts at 0 and so
  // returns 21 onwards, without the events that have left memory. A number not yet reached gives
  // an empty list.
  const std::uint64_t start = from > first_ ? from - first_ : 0;
  for (std::uint64_t i = start; i < events_.size(); ++i) out.emplace_back(events_[i]);
  return out;
}

// Under the lock throughout, so that no event moves from memory to the file
// while it is read; appenders wait meanwhile (expect is rare).
bool EventLog::ForEach(const std::function<bool(const Event&)>& match) const {
  std::lock_guard lk(mu_);
  if (spill_.is_open()) {
    // The file is read through a second stream, which would miss lines still in the writer's
    // buffer.
    spill_.flush();
    std::ifstream in(spillPath_, std::ios::binary);
    Event e;
    // Reading by line works because Escape leaves no raw line break inside a value.
    for (std::string line; std::getline(in, line);)
      if (ReadSpilled(line, &e) && match(e)) return true;
  }
  for (const auto& e : events_)
    if (match(*e)) return true;
  return false;
}

std::uint64_t EventLog::Next() const {
  std::lock_guard lk(mu_);
  return first_ + events_.size();
}

void EventLog::SetSink(Sink sink, bool replay) {
  std::lock_guard lk(mu_);
  sink_ = std::move(sink);
  // The lock is held from setting the sink to the end of the replay, so a new event waits its
  // turn. Events already spilled are not replayed.
  if (replay && sink_)
    for (const auto& e : events_) sink_(*e);
}

void EventLog::SetSpillFile(const std::filesystem::path& file) {
  std::lock_guard lk(mu_);
  // The next event to leave memory opens the new path and empties what it held; ForEach then reads
  // that file alone.
  if (spill_.is_open()) spill_.close();
  spillPath_ = file;
}

size_t EventLog::InMemory() const {
  std::lock_guard lk(mu_);
  return events_.size();
}

std::string TimeStamp(std::int64_t wallMs, bool withDate) {
  SYSTEMTIME st{};
  // The conversion takes whole seconds, so the milliseconds are added from the remainder: 1500 is
  // second 1 and ".500".
  fyx::CrtTimeToLocal(wallMs / 1000, &st);
  char buf[48];
  if (withDate) {
    std::snprintf(buf, sizeof buf, "[%04d-%02d-%02d %02d:%02d:%02d.%03d]", st.wYear, st.wMonth, st.wDay, st.wHour,
                  st.wMinute, st.wSecond, static_cast<int>(wallMs % 1000));
  } else {
    std::snprintf(buf, sizeof buf, "[%02d:%02d:%02d.%03d]", st.wHour, st.wMinute, st.wSecond,
                  static_cast<int>(wallMs % 1000));
  }
  return buf;
}

int LocalDate(std::int64_t wallMs) {
  SYSTEMTIME st{};
  fyx::CrtTimeToLocal(wallMs / 1000, &st);
  // 5 January 2026 gives 20260000 + 100 + 5 = 20260105.
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

std::string DescribeFields(const SimRow& fields) {
  std::string out;
  for (const auto& [field, value] : fields) {
    if (!out.empty()) out += ' ';
    out += std::to_string(field) + "=";
    // Quotes make an empty value visible and keep one with spaces apart from the next field.
    out += value.find(' ') == std::string::npos && !value.empty() ? value : "\"" + value + "\"";
  }
  return out;
}

}  // namespace hostsim
