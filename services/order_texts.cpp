#include "services/order_texts.h"

#include <atomic>
#include <iterator>

#include "host/request_fields.h"
#include "module/client_info.h"
#include "services/account_kinds.h"
#include "services/text_helpers.h"

COLORREF OrderSideColor(int side) {
  switch (side) {
    case 0:
    case 6: return 0x0000FF;
    case 1:
    case 7: return 0xFF0000;
    case 3:
    case 4:
    case 5: return 0x800000;
    default: return 0x000000;
  }
}

std::string OrderSideText(int side) {
  return GetFieldValueText(host::field::kDirection, IntToString(side).c_str());
}

void LowerPanelOrders(ClientInfo* rec, int slot) {
  if (rec == nullptr || slot < 0 || slot >= static_cast<int>(std::size(rec->nPanelOrders))) return;
  LowerCount(rec->nPanelOrders[slot]);
}
