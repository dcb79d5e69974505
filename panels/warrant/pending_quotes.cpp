// Placeholders of the panel operations not yet written.
#include "panels/warrant/qz_panel.h"

LRESULT CQzHQksDlg::OnHqPriceMenu(WPARAM, LPARAM) {
  return 0;
}

void CQzHQksDlg::OnHqPriceBuy(UINT) {
}

void CQzHQksDlg::OnHqPriceSell(UINT) {
}
