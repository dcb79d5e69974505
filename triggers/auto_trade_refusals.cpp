#include "triggers/auto_trade_refusals.h"

#include <map>
#include <string>
#include <tuple>

#include "platform/kernel/sync.h"

namespace {

using RefusalKey = std::tuple<const ClientInfo*, const void*, int, std::string>;

// Records deleted by the user while they had a count leave their entry
// behind; past this many entries every count starts afresh.
constexpr std::size_t kMaxEntries = 4096;

struct Table {
  CCriticalSection lock;
  std::map<RefusalKey, int> counts GUARDED_BY(lock);
};
Table& Refusals() {
  static Table table;
  return table;
}

RefusalKey Key(const ClientInfo* rec, const void* record, int serial, const char* code) {
  return {rec, record, serial, code ? std::string(code) : std::string()};
}

}  // namespace

int CountPlaceRefusal(const ClientInfo* rec, const void* record, int serial, const char* code) {
  Table& t = Refusals();
  ScopedLock lock(t.lock);
  if (t.counts.size() >= kMaxEntries) t.counts.clear();
  return ++t.counts[Key(rec, record, serial, code)];
}

void ForgetPlaceRefusals(const ClientInfo* rec, const void* record, int serial, const char* code) {
  Table& t = Refusals();
  ScopedLock lock(t.lock);
  t.counts.erase(Key(rec, record, serial, code));
}

int PlaceRefusalRecords() {
  Table& t = Refusals();
  ScopedLock lock(t.lock);
  return static_cast<int>(t.counts.size());
}

void ClearPlaceRefusals() {
  Table& t = Refusals();
  ScopedLock lock(t.lock);
  t.counts.clear();
}
