// The C runtime's rand/srand, per thread.
//
// Each thread has its own generator state, seeded 1 when the thread first
// draws, as the runtime keeps it: state = state * 214013 + 2531011, and a
// draw is (state >> 16) & 0x7FFF. A given seed reproduces the runtime's
// sequence. CrtSrand reseeds the calling thread only.
//
// Test hook: a ScopedRandDraws replaces the draws with a fixed sequence,
// either for the thread that creates it or for every thread (global); a
// thread's own sequence wins over the global one. The sequence repeats from
// its start when it runs out (an empty one draws 0); CrtSrand does not
// affect it. A global hook is
// shared by all threads in the order they draw; install and remove it while
// no other thread draws.
#pragma once

#include <vector>

namespace fyx {

inline constexpr int kCrtRandMax = 0x7FFF;

int CrtRand();
void CrtSrand(unsigned seed);

class ScopedRandDraws {
 public:
  enum Scope { kThisThread, kAllThreads };
  explicit ScopedRandDraws(std::vector<int> draws, Scope scope = kThisThread);
  ~ScopedRandDraws();
  ScopedRandDraws(const ScopedRandDraws&) = delete;
  ScopedRandDraws& operator=(const ScopedRandDraws&) = delete;

 private:
  Scope scope_;
  void* previous_;
};

}  // namespace fyx
