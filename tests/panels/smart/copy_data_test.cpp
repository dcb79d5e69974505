// The sibling mini-quote window's book records: taken only from that window,
// in the layout its installed library implies, for the code of the side the
// trader works on.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/quote_records.h"
#include "hostsim/glance_window.h"
#include "panels/smart/zn_shared.h"
#include "tests/panels/smart/smart_fixture.h"

namespace zn_test {
namespace {

// Plays the sibling window: glance_ sends book records by WM_COPYDATA, and the tests read the
// result from the panel's own controls. The buy side is active and shows kStock, so a record for
// that code is the one expected to land.
class CopyData : public SmartFixture {
 protected:
  void SetUp() override {
    SmartFixture::SetUp();
    glance_ = std::make_unique<hostsim::SimGlanceWindow>();
    Panel().m_strBuyCode = kStock;
    // Writes the code into the edit directly, without the set-up that typing would start.
    Panel().UpdateData(FALSE);
    Panel().m_nActiveSide = 0;
  }
  void TearDown() override {
    // The sibling window goes before the library state is reset and the host is torn down.
    glance_.reset();
    hostsim::SetGlanceExLibrary(Host().AddinPath(), false);
    SmartFixture::TearDown();
  }
  // Bid 1 and ask 1 differ (10.04 and 10.06), so a test can tell which side a control was filled
  // from.
  static hostsim::GlanceRecord Record(const std::string& code, std::uint32_t seq) {
    hostsim::GlanceRecord r;
    r.code = code;
    r.reference = 10.0f;
    r.last = 10.05f;
    r.bidPrice[0] = 10.04f;
    r.bidVolume[0] = 7;
    r.askPrice[0] = 10.06f;
    r.askVolume[0] = 9;
    r.sequence = seq;
    return r;
  }
  std::string Bid1() const { return Text(zn::kBidPrice[0]); }
  std::unique_ptr<hostsim::SimGlanceWindow> glance_;
};

TEST_F(CopyData, TheSiblingsRecordForTheShownCodeFillsTheBook) {
  glance_->Send(PanelWnd(), Record(kStock, 1), false);
  EXPECT_EQ(Bid1(), "10.04");
  EXPECT_EQ(Text(zn::kBuyPrice), "10.06") << "an empty buy price takes ask 1";
}

TEST_F(CopyData, RecordsThatAreNotThePanelsChangeNothing) {
  struct Case {
    const char* what;
    std::function<void()> send;
  };
  // The cases share one panel and nothing clears it between them, so a record taken by mistake
  // would show in the later cases too.
  const Case cases[] = {
      {"another code", [&] { glance_->Send(PanelWnd(), Record(kStockSz, 1), false); }},
      {"sequence 0 after a set-up", [&] { glance_->Send(PanelWnd(), Record(kStock, 0), false); }},
      {"the long layout without the sibling's library", [&] { glance_->Send(PanelWnd(), Record(kStock, 1), true); }},
      {"a forged sender", [&] {
         // The record has the short layout and the right code, but WPARAM names the host's main
         // window as sender. SendMessage returns after the panel has handled it, so the local
         // record lives long enough.
         const host::GlanceQuote q = hostsim::ShortGlanceRecord(Record(kStock, 1));
         COPYDATASTRUCT cds{};
         cds.cbData = sizeof q;
         cds.lpData = const_cast<host::GlanceQuote*>(&q);
         ::SendMessage(PanelWnd(), WM_COPYDATA, reinterpret_cast<WPARAM>(side_->GetMainWnd()),
                       reinterpret_cast<LPARAM>(&cds));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.send();
    EXPECT_EQ(Bid1(), "");
    EXPECT_EQ(Text(zn::kBuyPrice), "");
  }
}

}  // namespace
}  // namespace zn_test

namespace zn_test {
namespace {

// A quote revalues the holdings rows of its code from their quantity and
// cost.
using Revalue = SmartFixture;

// For 1000 shares bought at 9.50 and quoted at 10.00, the value is 1000 × 10.00 = 10000.00 and the
// profit (10.00 − 9.50) × 1000 = 500.00.
TEST_F(Revalue, AQuoteRewritesPriceValueAndProfitOfItsHoldings) {
  CTradeListCtrl& gf = Panel().m_listGf;
  // Leaves the inserted row as the only one, whatever the fixture had loaded.
  gf.DeleteAllRows();
  const int row = gf.InsertRow(0, "10001", 0, zn::kCellBack);
  gf.SetRowZqdm(row, kStock);
  gf.SetRowNzqsl(row, 1000);
  gf.SetRowCbj(row, 9.5);
  gf.SetRowXsflag(row, 2);
  Panel().UpdateHoldingsPrice(kStock, 10.0f);
  EXPECT_EQ(gf.GetCellText(row, 4), "10000.00");
  EXPECT_EQ(gf.GetCellText(row, 5), "10.00");
  EXPECT_EQ(gf.GetCellText(row, 7), "500.00");
  Panel().UpdateHoldingsPrice(kStock, 0.0f);
  EXPECT_EQ(gf.GetCellText(row, 5), "10.00") << "a price of 0 changes nothing";
}

}  // namespace
}  // namespace zn_test

namespace zn_test {
namespace {

using HostHoldings = SmartFixture;

// The holdings refresh shows each group account's holdings from the host's
// cached answer, and leaves out what is neither held nor sellable.
TEST_F(HostHoldings, TheRefreshShowsTheCachedHoldingsOfTheGroup) {
  ASSERT_TRUE(Broker().SetHolding("10001", kStock, 5000, 9.8));
  ASSERT_TRUE(Broker().SetHolding("20002", kStockSz, 3000, 12.5));
  Panel().OnRefresh();
  // Gives the refresh time to be answered; the load below reads what has been cached by then.
  Advance(3000);
  Panel().LoadHostGfList();
  CTradeListCtrl& gf = Panel().m_listGf;
  ASSERT_EQ(gf.GetItemCount(), 2);
  std::vector<std::string> codes;
  for (int i = 0; i < 2; ++i) codes.push_back(gf.GetRowZqdm(i));
  // Row order is not part of the rule, so the codes are compared sorted.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{kStockSz, kStock}));
  for (int i = 0; i < 2; ++i) EXPECT_GT(gf.GetRowNzqsl(i), 0);
}

}  // namespace
}  // namespace zn_test
