// Hands the panel to the warrant command in core/, which cannot include
// this folder.
#include "panels/warrant/qz_panel_factory.h"

#include "core/warrant_command.h"
#include "panels/warrant/qz_panel.h"

CDialog* NewWarrantPanel(IAddin* owner) { return new CQzHQksDlg(owner, nullptr); }

namespace {

const struct WarrantPanelRegistration {
  WarrantPanelRegistration() { SetWarrantPanelFactory(&NewWarrantPanel); }
} registration;

}  // namespace
