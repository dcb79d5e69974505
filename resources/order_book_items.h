// The five-level order book of the order panels' templates: a group box,
// then per level a caption, a price (a notifying static, so a click on it
// reaches the panel) and a volume, sell 5 at the top down to sell 1, then
// buy 1 to buy 5; the same control ids in every panel.
#pragma once

#include <vector>

#include "platform/ui/dialog_template.h"

namespace fyx::resources {

// Where a panel puts its book, in dialog units.
struct OrderBookPlace {
  int x, y, w, h;              // the group box
  int askTop, bidTop;          // the first row of each half (12 apart)
  int captionX, captionW;      // "卖五" ... "买五"
  int priceX, priceW;
  int volumeX, volumeW;
};

void AddOrderBookItems(std::vector<fyx::ui::DialogItemTemplate>& items, const OrderBookPlace& at);

}  // namespace fyx::resources
