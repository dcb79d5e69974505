// Quick orders at a book price: a fixed institution quantity per account
// (buyvol, sellvol), capped by what the account may buy or sell, at the
// chosen price, a click of the panel's like the others: the shared split,
// the order door, the one end. The entries are left as they are.
//
// User-interface thread only.
#include <algorithm>
#include <string>

#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrBelowOneLot = 11336;  // no account's quantity reaches one lot

}  // namespace

BOOL CVipHQksDlg::BeginQuickOrder(double price, std::string* code, std::string* name, double* orderPrice) {
  const bool sellSide = m_nFocusEdit == 1;
  *code = sellSide ? m_strSellCode : m_strBuyCode;
  *name = sellSide ? m_strSellName : m_strBuyName;
  *orderPrice = Atof(Format(m_strPriceFmt, price));
  if (*orderPrice <= 0.0) return FALSE;
  // The book's price is for the code whose quote it shows: a code typed
  // since then is not ordered at it.
  OrderAsk ask;
  ask.code = *code;
  ask.price = *orderPrice;
  // An account without a shareholder code of the market is left out (and
  // named) as the buy goes.
  // Checked once for the click: its answer goes with every piece.
  m_clickCheck = OrderTarget{};
  const OrderRefusal why = *code == (sellSide ? m_strHqSellCode : m_strHqBuyCode)
                               ? CheckOrder(m_helpers.pPort, ask, &m_clickCheck)
                               : OrderRefusal::kOtherBook;
  if (why != OrderRefusal::kNone) {
    SayOrderRefused(why, ask, m_clickCheck);
    return FALSE;
  }
  SetBusyState(FALSE);
  StartOrderRequests(-1);  // from no entries: the end resets none
  return TRUE;
}

void CVipHQksDlg::QuickBuy(double price) {
  if (!OrderClickMayStart()) return;
  const ClickInHand hand(this);
  std::string code, name;
  double orderPrice = 0.0;
  if (!BeginQuickOrder(price, &code, &name, &orderPrice)) return;
  long long buyvol = 0;
  {
    ScopedLock lock(SysSettingsLock);
    buyvol = std::max(SysSettings.buyvol, 0);
  }
  const int lots = SendBuyOrders(code, name, orderPrice,
                                 [buyvol](const ClientInfo& rec) { return std::min<long long>(rec.nMaxBuyQty, buyvol); });
  if (lots == 0 && m_nWtExpected == 0) m_strNothingSent = Res(kStrBelowOneLot);
  FinishSending();
}

void CVipHQksDlg::QuickSell(double price) {
  if (!OrderClickMayStart()) return;
  const ClickInHand hand(this);
  std::string code, name;
  double orderPrice = 0.0;
  if (!BeginQuickOrder(price, &code, &name, &orderPrice)) return;
  long long sellvol = 0;
  {
    ScopedLock lock(SysSettingsLock);
    sellvol = std::max(SysSettings.sellvol, 0);
  }
  SendSellOrders(code, name, orderPrice, sellvol);
  FinishSending();
}
