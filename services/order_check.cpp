#include "services/order_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "host/gui_utility.h"
#include "platform/text/format.h"
#include "services/code_market.h"
#include "services/shareholder_codes.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrInfoCaption = 10001;   // 信息提示
constexpr UINT kStrNoGddm = 11255;        // 该帐户没有此市场的股东代码!
constexpr UINT kStrUnknownCode = 11300;   // 证券代码 %s 无此证券，委托未发出!
constexpr UINT kStrBadPrice = 11301;      // %s 的委托价格必须大于0!
constexpr UINT kStrDecimals = 11302;      // %s 的委托价格最多%d位小数: %s
constexpr UINT kStrOddLot = 11303;        // %s 的委托数量必须是%I64d的整数倍!
constexpr UINT kStrOtherBook = 11305;     // 盘口显示的不是 %s 的行情，委托未发出!

}  // namespace

SHORT MarketGddm(IAddinPort* port, const ClientInfo* account, GddmRow* row, const char* code, int credit,
                 host::StockLookupInfo* info) {
  host::StockLookupInfo found{};
  const BOOL known = LookupCodeMarket(port, code, &found);
  if (info != nullptr) *info = found;
  // An unknown code has no market: no shareholder code is guessed for it.
  if (row == nullptr || !known) return -1;
  return ChooseGddm(account, row, found.marketClass, credit);
}

long long TradingLot(const host::StockLookupInfo& info) { return info.unitKind >= 0 ? 10 : 100; }

namespace {

// The price's digits as typed: the shortest fixed text that reads back as
// the same double ("10.005", "10.0000001"); empty for no finite price.
// A price held as a float on its way (the host's price fields, a stored
// preset) reads back through the float's own shortest text, so that
// 5.13f is "5.13", not the digits of its widened double.
std::string TypedDigits(double price) {
  if (!std::isfinite(price)) return {};
  char text[400];
  const float narrow = static_cast<float>(price);
  const bool fromFloat = std::isfinite(narrow) && static_cast<double>(narrow) == price;
  const auto [end, ec] = fromFloat ? std::to_chars(text, text + sizeof text, narrow, std::chars_format::fixed)
                                   : std::to_chars(text, text + sizeof text, price, std::chars_format::fixed);
  if (ec != std::errc()) return {};
  return std::string(text, end);
}

}  // namespace

bool PriceFitsDecimals(double price, int decimals) {
  // The typed digits are judged, not the double with a tolerance, which
  // would let a long price through rounded.
  const std::string typed = TypedDigits(price);
  if (typed.empty()) return false;
  const std::size_t point = typed.find('.');
  const std::size_t places = point == std::string::npos ? 0 : typed.size() - point - 1;
  return places <= static_cast<std::size_t>(std::max(decimals, 0));
}

OrderRefusal CheckOrder(IAddinPort* port, const OrderAsk& ask, OrderTarget* target) {
  OrderTarget local;
  OrderTarget& t = target != nullptr ? *target : local;
  t = OrderTarget{};
  t.row = FirstGddmRow(ask.account);
  const bool known = (ask.client != nullptr ? LookupCodeMarketOn(ask.client, ask.code.c_str(), &t.info)
                                            : LookupCodeMarket(port, ask.code.c_str(), &t.info)) != FALSE;
  t.decimals = t.info.decimals == 2 ? 2 : 3;
  t.lot = TradingLot(t.info);
  if (!known) return OrderRefusal::kUnknownCode;
  if (ask.account != nullptr && ChooseGddm(ask.account, &t.row, t.info.marketClass, 0) < 0)
    return OrderRefusal::kNoGddm;
  t.row.gddm[sizeof t.row.gddm - 1] = '\0';
  t.gddm = t.row.gddm;
  if (ask.checkPrice) {
    if (!(ask.price > 0.0)) return OrderRefusal::kBadPrice;
    if (!PriceFitsDecimals(ask.price, t.decimals)) return OrderRefusal::kPriceDecimals;
  }
  if (ask.wholeLots && (ask.quantity <= 0 || ask.quantity % t.lot != 0)) return OrderRefusal::kOddLot;
  return OrderRefusal::kNone;
}

std::string OrderRefusalText(OrderRefusal why, const OrderAsk& ask, const OrderTarget& target) {
  const char* code = ask.code.c_str();
  switch (why) {
    case OrderRefusal::kNone: return {};
    case OrderRefusal::kUnknownCode: return Format(Res(kStrUnknownCode), code);
    case OrderRefusal::kNoGddm: return Res(kStrNoGddm);
    case OrderRefusal::kBadPrice: return Format(Res(kStrBadPrice), code);
    case OrderRefusal::kPriceDecimals: {
      return Format(Res(kStrDecimals), code, target.decimals, TypedDigits(ask.price).c_str());
    }
    case OrderRefusal::kOddLot: return Format(Res(kStrOddLot), code, target.lot);
    case OrderRefusal::kOtherBook: return Format(Res(kStrOtherBook), code);
  }
  return {};
}

bool OrderCheckPassed(IAddinPort* port, IKrGUIUtility* gui, HWND owner, const OrderAsk& ask, OrderTarget* target) {
  OrderTarget local;
  OrderTarget& t = target != nullptr ? *target : local;
  const OrderRefusal why = CheckOrder(port, ask, &t);
  if (why == OrderRefusal::kNone) return true;
  if (gui != nullptr)
    gui->MessageBox(OrderRefusalText(why, ask, t).c_str(), Res(kStrInfoCaption), MB_ICONINFORMATION, owner, 0);
  return false;
}

OrderRefusal CheckOrderAccount(const OrderTarget& checked, const ClientInfo* account, OrderTarget* target) {
  OrderTarget local;
  OrderTarget& t = target != nullptr ? *target : local;
  t = checked;
  t.row = FirstGddmRow(account);
  if (account != nullptr && ChooseGddm(account, &t.row, t.info.marketClass, 0) < 0) return OrderRefusal::kNoGddm;
  t.row.gddm[sizeof t.row.gddm - 1] = '\0';
  t.gddm = t.row.gddm;
  return OrderRefusal::kNone;
}
