/*
 * Remembers the outcome of answered order requests by serial, in one process-wide table. The job
 * is read before the lock is taken, so the lock covers only the map and the queue, which change
 * together and hold the same serials.
 */
#include "accounts/order_answers_seen.h"

#include <deque>
#include <unordered_map>

#include "host/kr_job.h"
#include "host/request_fields.h"
#include "platform/kernel/sync.h"

namespace {

constexpr int kNumberBuffer = 100;

struct Seen {
  CCriticalSection lock;
  std::unordered_map<DWORD, OrderAnswerSeen> bySerial GUARDED_BY(lock);
  std::deque<DWORD> order GUARDED_BY(lock);  // oldest first
};
Seen& Answers() {
  static Seen seen;
  return seen;
}

}  // namespace

void NoteOrderAnswer(IKrJob* answered) {
  if (answered == nullptr) return;
  OrderAnswerSeen a;
  a.refused = answered->GetReturnCode() != 0;
  if (a.refused) {
    const char* e = answered->GetErrorText();
    a.error = e != nullptr ? e : "";
  } else {
    char number[kNumberBuffer] = {};
    answered->MoveFirst();
    if (answered->MoveNext() && answered->GetFieldValue(host::field::kOrderNumber, number, sizeof number, 0))
      a.orderNumber = number;
    // Rewinds the job so that the next reader's MoveNext meets the first row again.
    answered->MoveFirst();
  }
  const DWORD serial = answered->GetSerial();
  Seen& s = Answers();
  ScopedLock held(s.lock);
  // A serial noted twice replaces its answer but keeps its old place in the queue. Queuing it
  // again would let the first eviction erase an answer whose serial is still queued.
  if (s.bySerial.insert_or_assign(serial, std::move(a)).second) s.order.push_back(serial);
  while (s.order.size() > kOrderAnswersKept) {
    s.bySerial.erase(s.order.front());
    s.order.pop_front();
  }
}

bool FindOrderAnswer(DWORD serial, OrderAnswerSeen* seen) {
  Seen& s = Answers();
  ScopedLock held(s.lock);
  auto it = s.bySerial.find(serial);
  if (it == s.bySerial.end()) return false;
  if (seen != nullptr) *seen = it->second;
  return true;
}

void ForgetOrderAnswers() {
  Seen& s = Answers();
  ScopedLock held(s.lock);
  s.bySerial.clear();
  s.order.clear();
}
