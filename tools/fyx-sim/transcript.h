// Transcript: prints the host's events as the scenario's lines, each with
// its simulated time (the first line of each day with the date).
//
// The workers' periodic queries and their answers would drown what the
// trader did, so by default they are folded: a query sent from a thread
// other than the user's, and its ok answer, print nothing of their own;
// one line per minute counts them per function ("queries 09:31: 250 funds
// query x20, 256 fills query x20"), printed once a later minute begins or
// the run ends. A refused answer prints as it is. Orders and cancels sent
// from another thread than the user's say that the add-in sent them on its
// own.
//
// Threads: Write is called under the event log's lock from any thread;
// Finish from the player's thread. The transcript's own lock is taken
// inside the log's, never around it.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <ostream>
#include <set>

#include "hostsim/event_log.h"

namespace fyxsim {

class Transcript {
 public:
  // fold false: every query and answer gets its own line.
  Transcript(std::ostream& out, bool fold, DWORD userThread);
  void Write(const hostsim::Event& e);
  // Prints the folded count still waiting.
  void Finish();

 private:
  void Line(std::int64_t timeMs, const std::string& text);
  void FlushFoldLocked(std::int64_t stampMs);

  std::mutex mu_;
  std::ostream& out_;
  const bool fold_;
  const DWORD userThread_;
  int lastDate_ = 0;               // of the last line printed (yyyymmdd)
  std::int64_t lastMs_ = 0;
  std::int64_t foldMinute_ = -1;   // the minute being counted (ms / 60000), -1: none
  std::int64_t foldLastMs_ = 0;    // of its last query
  std::map<WORD, int> folded_;     // queries of that minute per function
  std::set<DWORD> foldedSerials_;  // folded queries whose answer has not come
};

}  // namespace fyxsim
