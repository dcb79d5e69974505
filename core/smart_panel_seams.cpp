#include "core/smart_panel_seams.h"

#include <atomic>

namespace {

std::atomic<AutoTradeDialogRunner> g_autoTradeRunner{nullptr};
std::atomic<TriggerTimeDialogRunner> g_triggerTimeRunner{nullptr};

}  // namespace

AutoTradeDialogRunner SetAutoTradeDialogRunner(AutoTradeDialogRunner runner) {
  return g_autoTradeRunner.exchange(runner);
}

AutoTradeDialogRunner GetAutoTradeDialogRunner() { return g_autoTradeRunner.load(); }

TriggerTimeDialogRunner SetTriggerTimeDialogRunner(TriggerTimeDialogRunner runner) {
  return g_triggerTimeRunner.exchange(runner);
}

TriggerTimeDialogRunner GetTriggerTimeDialogRunner() { return g_triggerTimeRunner.load(); }
