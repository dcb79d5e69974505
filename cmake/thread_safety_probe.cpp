// Compiled by the lock-analysis build's tests (FYX_THREAD_SAFETY), one case
// at a time: the correct uses must compile clean, each wrong one must be
// reported, so that annotations that silently stopped working are noticed.
#include "platform/kernel/sync.h"

namespace {

CCriticalSection g_lock;
int g_value GUARDED_BY(g_lock) = 0;
CRITICAL_SECTION g_raw;
int g_rawValue GUARDED_BY(g_raw) = 0;

void Bump() REQUIRES(g_lock) { ++g_value; }

}  // namespace

int main() {
#if defined(PROBE_CORRECT)
  {
    ScopedLock lock(g_lock);
    Bump();
  }
  {
    ScopedLock lock(&g_raw);
    ++g_rawValue;
    lock.Unlock();
  }
  {
    CSingleLock lock(&g_lock, TRUE);
    ++g_value;
    lock.Unlock();
    lock.Lock();
    ++g_value;
  }
  {
    CSingleLock lock(&g_lock);
    lock.Lock();
    ++g_value;
  }
  g_lock.Lock();
  ++g_value;
  g_lock.Unlock();
  EnterCriticalSection(&g_raw);
  ++g_rawValue;
  LeaveCriticalSection(&g_raw);
  if (TryEnterCriticalSection(&g_raw)) {
    ++g_rawValue;
    LeaveCriticalSection(&g_raw);
  }
#elif defined(PROBE_UNGUARDED)
  ++g_value;
#elif defined(PROBE_AFTER_UNLOCK)
  ScopedLock lock(g_lock);
  lock.Unlock();
  ++g_value;
#elif defined(PROBE_NOT_YET_LOCKED)
  CSingleLock lock(&g_lock);
  ++g_value;
#elif defined(PROBE_REQUIRES)
  Bump();
#elif defined(PROBE_OTHER_LOCK)
  ScopedLock lock(&g_raw);
  ++g_value;
#elif defined(PROBE_TRY_UNCHECKED)
  TryEnterCriticalSection(&g_raw);
  ++g_rawValue;
  LeaveCriticalSection(&g_raw);
#endif
  return 0;
}
