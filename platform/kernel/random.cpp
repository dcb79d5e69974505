#include "platform/kernel/random.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

namespace fyx {
namespace {

struct Draws {
  std::vector<int> values;
  std::size_t next = 0;
  int Take() {
    const int v = values[next];
    next = (next + 1) % values.size();
    return v;
  }
};

thread_local std::uint32_t t_state = 1;
thread_local Draws* t_draws = nullptr;

// The global hook; the pointer and its position are read and advanced under
// the mutex.
std::mutex g_draws_mu;
Draws* g_draws = nullptr;
std::atomic<bool> g_has_draws{false};  // skips the mutex while no global hook is set

}  // namespace

int CrtRand() {
  if (t_draws != nullptr) return t_draws->Take();
  if (g_has_draws.load()) {
    std::lock_guard<std::mutex> g(g_draws_mu);
    if (g_draws != nullptr) return g_draws->Take();
  }
  t_state = t_state * 214013u + 2531011u;
  return static_cast<int>((t_state >> 16) & 0x7FFFu);
}

void CrtSrand(unsigned seed) { t_state = seed; }

ScopedRandDraws::ScopedRandDraws(std::vector<int> draws, Scope scope) : scope_(scope) {
  if (draws.empty()) draws.push_back(0);
  auto* d = new Draws{std::move(draws)};
  if (scope_ == kThisThread) {
    previous_ = t_draws;
    t_draws = d;
  } else {
    std::lock_guard<std::mutex> g(g_draws_mu);
    previous_ = g_draws;
    g_draws = d;
    g_has_draws.store(true);
  }
}

ScopedRandDraws::~ScopedRandDraws() {
  Draws* mine;
  if (scope_ == kThisThread) {
    mine = t_draws;
    t_draws = static_cast<Draws*>(previous_);
  } else {
    std::lock_guard<std::mutex> g(g_draws_mu);
    mine = g_draws;
    g_draws = static_cast<Draws*>(previous_);
    g_has_draws.store(g_draws != nullptr);
  }
  delete mine;
}

}  // namespace fyx
