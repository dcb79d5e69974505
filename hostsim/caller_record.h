// CallerRecord: who called which operation of the module's service objects
// (the numbered service functions and "KrFyxHelper"), as the simulated
// host sees it. The module cannot tell its callers apart (the helper
// interface names none), so the host is the one that knows: every caller
// here names itself for its thread with a Scope, and the port, while
// recording is on, hands out for each service object a stand-in that notes
// one entry per slot called (caller, helper, slot, result), then passes the
// call on unchanged. No argument is kept: the record says who did what, not
// with which data.
//
// Recording is off by default, so that GetHelper hands out the objects
// themselves; fyx-sim and the tests that look at callers switch it on.
//
// Threads: any thread; one lock guards the entries and the stand-ins, and
// no call is passed on under it. Each stand-in lives as long as the record.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/helper.h"

namespace hostsim {

class CallerRecord {
 public:
  struct Entry {
    std::string caller;
    std::string helper;
    int slot;
    INT_PTR result;
  };

  // Names the caller of the calls made on this thread while it lives;
  // scopes nest. Without one the caller is "unnamed".
  class Scope {
   public:
    explicit Scope(std::string caller);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::string previous_;
  };
  static std::string CurrentCaller();

  CallerRecord();
  ~CallerRecord();
  CallerRecord(const CallerRecord&) = delete;
  CallerRecord& operator=(const CallerRecord&) = delete;

  void SetRecording(bool on);
  bool Recording() const;
  // What the port hands out for the service object helper of that name:
  // the object itself while recording is off (and null for null), else its
  // recording stand-in (one per name, following the object made last).
  IHelper* Wrap(const std::string& name, IHelper* helper);

  // The newest kKept entries; how many older ones were let go (memory stays
  // bounded over millions of calls).
  static constexpr size_t kKept = 10000;
  std::vector<Entry> Entries() const;
  long long Dropped() const;
  void Clear();

 private:
  class Recorder;
  void Note(const std::string& helper, int slot, INT_PTR result);

  mutable std::mutex mu_;
  bool recording_ = false;                                      // guarded by mu_
  std::deque<Entry> entries_;                                   // guarded by mu_
  long long dropped_ = 0;                                       // guarded by mu_
  std::map<std::string, std::unique_ptr<Recorder>> recorders_;  // guarded by mu_
};

}  // namespace hostsim
