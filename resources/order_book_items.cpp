#include "resources/order_book_items.h"

#include "resources/script_item.h"

namespace fyx::resources {

void AddOrderBookItems(std::vector<fyx::ui::DialogItemTemplate>& items, const OrderBookPlace& at) {
  constexpr int kGroupBox = 1135;
  constexpr int kRow = 12;
  const int askCaption[5] = {1509, 1508, 1217, 1219, 1220};
  const int askPrice[5] = {1371, 1364, 1365, 1366, 1367};
  const int askVolume[5] = {1629, 1376, 1374, 1373, 1372};
  const int bidCaption[5] = {1222, 1224, 1225, 1510, 1511};
  const int bidPrice[5] = {1368, 1369, 1370, 1633, 1634};
  const int bidVolume[5] = {1377, 1378, 1379, 1637, 1387};
  const char* askText[5] = {"卖五", "卖四", "卖三", "卖二", "卖一"};
  const char* bidText[5] = {"买一", "买二", "买三", "买四", "买五"};
  auto label = [&](int id, const char* text, int x, int y, int w, DWORD style) {
    items.push_back(ScriptItem(id, "Static", text, x, y, w, 10, style));
  };
  items.push_back(ScriptItem(kGroupBox, "Button", "", at.x, at.y, at.w, at.h, BS_GROUPBOX));
  for (int half = 0; half < 2; ++half) {
    const int* caption = half == 0 ? askCaption : bidCaption;
    const int* price = half == 0 ? askPrice : bidPrice;
    const int* volume = half == 0 ? askVolume : bidVolume;
    const char* const* text = half == 0 ? askText : bidText;
    for (int i = 0; i < 5; ++i) {
      const int y = (half == 0 ? at.askTop : at.bidTop) + i * kRow;
      label(caption[i], text[i], at.captionX, y, at.captionW, SS_LEFT);
      label(price[i], "", at.priceX, y, at.priceW, SS_LEFT | SS_NOTIFY);
      label(volume[i], "", at.volumeX, y, at.volumeW, SS_LEFT);
    }
  }
}

}  // namespace fyx::resources
