// Hands the automatic-trading settings dialog to the panel seam in core/,
// which cannot include this folder.
#include "settings/auto_trade_factory.h"

#include "core/host_helpers.h"
#include "platform/ui/afx_wnd.h"
#include "settings/auto_trade_set_dlg.h"

namespace {

INT_PTR RunAutoTradeSet(const HostHelpers& helpers, HWND parent) {
  CAutoTradeSetDlg dlg(helpers, parent ? CWnd::FromHandle(parent) : nullptr);
  return dlg.DoModal();
}

const struct AutoTradeDialogRegistration {
  AutoTradeDialogRegistration() { SetAutoTradeDialogRunner(&RunAutoTradeSet); }
} registration;

}  // namespace

AutoTradeDialogRunner AutoTradeDialogEntry() { return &RunAutoTradeSet; }
