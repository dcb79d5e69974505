// The clear-out: after one confirmation, each security of the holdings list
// is sold at its bid-2 price on the selling account, for that account's own
// sellable quantity with its own shareholder code, and the batch ends.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/request_fields.h"
#include "hostsim/quotes.h"
#include "panels/multiaccount/vip_panel.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

namespace f = host::field;
constexpr UINT kClearoutMessage = WM_USER + 20996;

class Clearout : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    Host().Broker().SetHolding("20001", kStock, 1000, 9.0);
    Host().Broker().SetHolding("20002", kStock, 2000, 9.0);
    Host().Broker().SetHolding("20001", kStockSz, 500, 11.0);
    // The funds workers' next pass brings the holdings into the caches.
    for (int i = 0; i < 100 && !(Holds(Second(), kStock) && Holds(First(), kStockSz)); ++i) Advance(200);
    ASSERT_TRUE(Holds(Second(), kStock));
    // The holdings list sums the group: no shareholder or seat code. The
    // panel's own summary rows stay, so each security is listed twice: the
    // clear-out still sells it once.
    Row(kStock, "浦发银行", 1, 3000);
    Row(kStockSz, "平安银行", 0, 500);
    Bid2(kStock, 10.00, 9.99);
    Bid2(kStockSz, 12.00, 11.98);
    Panel().m_strSellCode = kStock;
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
  }
  static bool Holds(ClientInfo* rec, const char* code) {
    ScopedLock lock(*rec->pGfLock);
    auto it = rec->GfIndex.find(code);
    return it != rec->GfIndex.end() && it->second && it->second->kmsl > 0;
  }
  void Row(const char* code, const char* name, int market, long long sellable) {
    CTradeListCtrl& list = Panel().m_listZhGf;
    const int row = list.InsertRow(list.GetItemCount(), name, 0, RGB(250, 250, 250));
    list.SetRowZqdm(row, code);
    list.SetRowZqmc(row, name);
    list.SetRowNscflag(row, market);
    list.SetRowNkmsl(row, sellable);
  }
  void Bid2(const std::string& code, double bid1, double bid2) {
    std::vector<hostsim::QuoteLevel> bids = {{bid1, 100000}, {bid2, 100000}, {0, 0}, {0, 0}, {0, 0}};
    std::vector<hostsim::QuoteLevel> asks = {{bid1 + 0.01, 100000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    ASSERT_TRUE(Host().Quotes().SetBook(code, bids, asks));
  }
  void ClearOut(int button) {
    fyx::ui::SetMessageBoxPolicy([button](const fyx::ui::MessageBoxRecord&) { return button; });
    ::SendMessage(PanelWnd(), kClearoutMessage, 0, 0);
  }
};

TEST_F(Clearout, SellsOnlyTheSellingAccountsOwnSharesAtBid2AndEnds) {
  ClientInfo* picked[500] = {};
  ASSERT_EQ(Panel().GetSelectedClient(picked), 1);
  ASSERT_EQ(picked[0], Second()) << "the selling account of the fixture";
  ClearOut(IDOK);
  EXPECT_EQ(BoxTexts().size(), 1u) << "one confirmation";
  const auto sent = Sent(host::fn::kOrder);
  ASSERT_EQ(sent.size(), 1u) << "the account does not hold the second security";
  EXPECT_EQ(sent[0].accountId, "20002");
  EXPECT_EQ(FieldOf(sent[0], f::kCode), kStock);
  EXPECT_EQ(FieldOf(sent[0], f::kDirection), "1");
  EXPECT_EQ(FieldOf(sent[0], f::kQuantity), "2000") << "its own shares, not the group's sum";
  EXPECT_NEAR(std::stod(FieldOf(sent[0], f::kPrice)), 9.99, 1e-6);
  EXPECT_FALSE(FieldOf(sent[0], f::kGddm).empty()) << "the holding's own shareholder code";
  Advance(1000);
  EXPECT_FALSE(Panel().OrderRequestsOut()) << "the batch ended with its answer";
}

TEST_F(Clearout, NothingGoesWithoutConsentOrWhileABatchIsOutWhichSaysSo) {
  ClearOut(IDCANCEL);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EXPECT_FALSE(Panel().OrderRequestsOut());
  const DWORD held = HoldRequestOut();
  fyx::ui::ClearRecordedMessageBoxes();
  ClearOut(IDOK);
  ASSERT_EQ(BoxTexts().size(), 1u) << "no confirmation, only the busy notice";
  EXPECT_NE(BoxTexts()[0].find("正在处理请求"), std::string::npos) << BoxTexts()[0];
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EndHeldOut(held);
}

// Under the host's lock the trader is not asked to confirm a clear-out
// that cannot go: the lock is said, nothing is sent, the guard is free. A
// lock that comes while the confirmation is up is said as well.
TEST_F(Clearout, UnderTheLockItSaysSoWithoutAskingToConfirm) {
  Port().SetTradeLocked(true);
  ClearOut(IDOK);
  Port().SetTradeLocked(false);
  ASSERT_EQ(BoxTexts().size(), 1u) << "no confirmation, only the lock";
  EXPECT_NE(BoxTexts()[0].find("交易系统已经锁定"), std::string::npos) << BoxTexts()[0];
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EXPECT_FALSE(Panel().OrderRequestsOut());

  fyx::ui::ClearRecordedMessageBoxes();
  fyx::ui::SetMessageBoxPolicy([this](const fyx::ui::MessageBoxRecord&) {
    Port().SetTradeLocked(true);  // locked while the box is up
    return IDOK;
  });
  ::SendMessage(PanelWnd(), kClearoutMessage, 0, 0);
  Port().SetTradeLocked(false);
  ASSERT_EQ(BoxTexts().size(), 2u);
  EXPECT_NE(BoxTexts()[1].find("交易系统已经锁定"), std::string::npos) << BoxTexts()[1];
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EXPECT_FALSE(Panel().OrderRequestsOut());
}

}  // namespace
}  // namespace vip_test

namespace vip_test {
namespace {

// Each holding goes in its own security's decimals and unit kind, whatever
// the panel set up last; the reverse mark stays the sell side's box.
TEST_F(Clearout, EachHoldingIsPricedInItsOwnDecimals) {
  hostsim::Quote w;
  w.code = "580001";
  w.name = "测试权证";
  w.market = w.accountClass = 1;
  w.decimals = 3;
  w.tick = 0.001;
  w.last = w.preClose = 1.234;
  Host().Quotes().Set(w);
  hostsim::Quote b;
  b.code = "110001";
  b.name = "测试转债";
  b.market = b.accountClass = 1;
  b.unitKind = 0;
  b.last = b.preClose = 101.0;
  Host().Quotes().Set(b);
  Host().Broker().SetHolding("20002", "580001", 1000, 1.2);
  Host().Broker().SetHolding("20002", "110001", 50, 100.0);
  for (int i = 0; i < 100 && !(Holds(Second(), "580001") && Holds(Second(), "110001")); ++i) Advance(200);
  ASSERT_TRUE(Holds(Second(), "110001"));
  Panel().m_listZhGf.DeleteAllRows();
  Row("580001", "测试权证", 1, 1000);
  Row("110001", "测试转债", 1, 50);
  Bid2("580001", 1.234, 1.233);
  Bid2("110001", 101.00, 100.99);
  // The panel's own security: 2 decimals, shares.
  Panel().m_nPriceDecimals = 2;
  Panel().m_nBondType = -1;
  Panel().m_bSellReverse = 1;
  Panel().m_strSellCode = "580001";  // the selling account is the one that holds it
  Host().Requests().ClearLog();
  ClearOut(IDOK);
  const auto sent = Sent(host::fn::kOrder);
  ASSERT_EQ(sent.size(), 2u);
  for (const auto& s : sent) {
    SCOPED_TRACE(FieldOf(s, f::kCode));
    const bool warrant = FieldOf(s, f::kCode) == "580001";
    EXPECT_EQ(FieldOf(s, f::kPrice), warrant ? "1.233" : "100.99");
    EXPECT_EQ(FieldOf(s, f::kOrderKind133), warrant ? "0" : "2");
    EXPECT_EQ(FieldOf(s, f::kOrderStatus), "1") << "the sell side's reverse box";
  }
  Advance(1000);
}

}  // namespace
}  // namespace vip_test
