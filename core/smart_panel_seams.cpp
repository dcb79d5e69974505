#include "core/smart_panel_seams.h"

#include <atomic>

namespace {

std::atomic<AutoTradeDialogRunner> g_autoTradeRunner{nullptr};

}  // namespace

AutoTradeDialogRunner SetAutoTradeDialogRunner(AutoTradeDialogRunner runner) {
  return g_autoTradeRunner.exchange(runner);
}

AutoTradeDialogRunner GetAutoTradeDialogRunner() { return g_autoTradeRunner.load(); }
