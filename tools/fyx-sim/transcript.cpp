/*
 * Writes events as time-stamped lines and, when folding, replaces the workers' queries by a count
 * per function and minute. Write and Finish take the lock; Line and FlushFoldLocked rely on it
 * being held. A count stays pending until an event of another minute pushes it out, so Finish has
 * to be called at the end or the last one is lost.
 */
#include "tools/fyx-sim/transcript.h"

#include <algorithm>

#include "host/request_functions.h"
#include "hostsim/request_text.h"
#include "platform/text/format.h"

namespace fyxsim {

Transcript::Transcript(std::ostream& out, bool fold, DWORD userThread)
    : out_(out), fold_(fold), userThread_(userThread) {}

void Transcript::Line(std::int64_t timeMs, const std::string& text) {
  // lastDate_ starts at 0, so the first line carries the date too.
  const int date = hostsim::LocalDate(timeMs);
  out_ << hostsim::TimeStamp(timeMs, date != lastDate_) << ' ' << text << '\n';
  lastDate_ = date;
  lastMs_ = timeMs;
}

void Transcript::FlushFoldLocked(std::int64_t stampMs) {
  if (folded_.empty()) {
    foldMinute_ = -1;
    return;
  }
  // A count of the day before is stamped on that day, not with the time
  // of the next day's first line.
  if (hostsim::LocalDate(stampMs) != hostsim::LocalDate(foldMinute_ * 60000))
    stampMs = std::max(lastMs_, foldLastMs_);
  // "09:31" of the minute counted.
  const std::string minute = hostsim::TimeStamp(foldMinute_ * 60000).substr(1, 5);
  std::string line = "queries " + minute + ":";
  bool first = true;
  for (const auto& [function, n] : folded_) {
    const char* name = hostsim::FunctionName(function);
    line += Format("%s %u%s%s x%d", first ? "" : ",", static_cast<unsigned>(function), name ? " " : "",
                   name ? name : "", n);
    first = false;
  }
  folded_.clear();
  foldMinute_ = -1;
  Line(stampMs, line);
}

void Transcript::Write(const hostsim::Event& e) {
  std::lock_guard lk(mu_);
  const std::int64_t minute = e.timeMs / 60000;
  const bool worker = e.thread != userThread_;
  if (fold_) {
    bool folds = false;
    // The serial is remembered so that the matching answer can be recognised. In the answer branch
    // erase tests and forgets it in one step, also for a refused answer, which then goes on to be
    // printed.
    if (e.kind == hostsim::EventKind::kRequest && worker && !e.refused && hostsim::IsQueryFunction(e.function)) {
      foldedSerials_.insert(e.serial);
      folds = true;
    } else if (e.kind == hostsim::EventKind::kAnswer && foldedSerials_.erase(e.serial) && !e.refused) {
      // Counted with its request.
      return;
    }
    // While 09:31 is counted, a late 09:30 event that does not fold leaves the count open, but a
    // 09:30 query closes it, as one count holds one minute. Flushing first puts the count above
    // the event's own line.
    if (foldMinute_ >= 0 && minute != foldMinute_ && (folds || minute > foldMinute_)) FlushFoldLocked(e.timeMs);
    if (folds) {
      foldMinute_ = minute;
      foldLastMs_ = e.timeMs;
      ++folded_[e.function];
      return;
    }
  }
  if (e.kind == hostsim::EventKind::kRequest && worker &&
      (e.function == host::fn::kOrder || e.function == host::fn::kCancel)) {
    // Said before the raw fields, where a trader reads.
    const std::string by = e.threadWhat.empty() ? std::string(" (sent by the add-in on its own)")
                                                : " (by " + e.threadWhat + ")";
    std::string text = e.text;
    // The note goes before the first " | ", or at the end of a text that has none.
    const size_t raw = text.find(" | ");
    text.insert(raw == std::string::npos ? text.size() : raw, by);
    Line(e.timeMs, text);
    return;
  }
  Line(e.timeMs, e.text);
}

void Transcript::Finish() {
  std::lock_guard lk(mu_);
  // No event supplies a time here, so the last printed line's is used; if that falls on another
  // day than the count, FlushFoldLocked replaces it.
  FlushFoldLocked(lastMs_);
}

}  // namespace fyxsim
