#include "platform/files/debug_output.h"

#include <mutex>

namespace {
std::mutex& Mu() {
  static std::mutex m;
  return m;
}
DebugOutputSink& Sink() {
  static DebugOutputSink s;
  return s;
}
}  // namespace

void SetDebugOutputSink(DebugOutputSink sink) {
  std::lock_guard lk(Mu());
  Sink() = std::move(sink);
}

void OutputDebugString(std::string_view text) {
  std::lock_guard lk(Mu());
  if (Sink()) Sink()(text);
}
