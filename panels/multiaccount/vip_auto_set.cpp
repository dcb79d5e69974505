// The button 自动设置 (8782): the automatic-trading settings dialog (7009)
// over the panel, through core/'s seam that the settings folder fills. The
// dialog saves what it edits before it closes with OK; the panel then
// shows the new settings: the order-price texts of its preset list and the
// captions of its three switches. Any other end changes nothing shown.
//
// User-interface thread only; no lock is held while the dialog runs.
#include "core/smart_panel_seams.h"
#include "panels/multiaccount/vip_panel.h"

void CVipHQksDlg::OnAutoTradeSet() {
  AutoTradeDialogRunner run = GetAutoTradeDialogRunner();
  if (run == nullptr) {
    TraceNotBuilt("dialog", 7009);
    return;
  }
  if (run(m_helpers, m_hWnd) != IDOK || !PanelOpen()) return;
  UpdateYmdPriceTexts();
  UpdateToggleCaptions();
}
