// Records of the sibling mini-quote window: a newer record of the panel's
// code moves the book and fills an empty price; a record from any other
// window, of another code or not newer than the last pushed book changes
// nothing; the host's re-query waits after a record.
#include <memory>
#include <string>

#include "hostsim/glance_window.h"
#include "platform/kernel/clock.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace {

using vip_test::VipFixture;

class Glance : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    glance_ = std::make_unique<hostsim::SimGlanceWindow>();
    Panel().m_strBuyCode = Panel().m_strSellCode = kStock;
    Panel().m_strBuyPrice.clear();
    Panel().ShowData();
    Panel().m_nFocusEdit = 0;
    Panel().m_strPriceFmt = "%.2f";
  }
  void TearDown() override {
    glance_.reset();
    VipFixture::TearDown();
  }
  static hostsim::GlanceRecord Record(const std::string& code, std::uint32_t seq, float ask1) {
    hostsim::GlanceRecord r;
    r.code = code;
    r.reference = 10.00f;
    r.last = ask1 - 0.01f;
    r.bidPrice[0] = ask1 - 0.01f;
    r.bidVolume[0] = 300;
    r.askPrice[0] = ask1;
    r.askVolume[0] = 500;
    r.sequence = seq;
    return r;
  }
  // Sell 1's price label.
  std::string Ask1() { return Text(vip::kBookLabels[9]); }
  std::unique_ptr<hostsim::SimGlanceWindow> glance_;
};

TEST_F(Glance, ARecordOfThePanelsCodeMovesTheBookAndFillsTheEmptyPrice) {
  EXPECT_EQ(glance_->Send(PanelWnd(), Record(kStock, 1, 10.20f), false), TRUE);
  EXPECT_EQ(Ask1(), "10.20");
  EXPECT_EQ(Text(vip::kBookLabels[14]), "500") << "sell 1's volume";
  EXPECT_EQ(Text(vip::kBuyPrice), "10.20") << "an empty buy price takes sell 1";
  EXPECT_FLOAT_EQ(Panel().m_fRefPrice, 10.00f);
  EXPECT_EQ(Panel().m_tLastQuote, static_cast<int>(fyx::CrtTime()));
}

TEST_F(Glance, OtherSendersCodesAndOlderRecordsChangeNothing) {
  struct Case {
    const char* name;
    bool fromSibling;
    const char* code;
    std::uint32_t seq;
  };
  Panel().m_nPushSeq = 4;
  const Case cases[] = {
      {"another code", true, kStockSz, 9},
      {"not newer than the pushed book", true, kStock, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glance_->Send(PanelWnd(), Record(c.code, c.seq, 10.30f), false);
    EXPECT_EQ(Ask1(), "");
  }
  // A record forged by another window is not the sibling's.
  const host::GlanceQuote q = hostsim::ShortGlanceRecord(Record(kStock, 9, 10.30f));
  COPYDATASTRUCT cds{};
  cds.cbData = sizeof q;
  cds.lpData = const_cast<host::GlanceQuote*>(&q);
  ::SendMessage(PanelWnd(), WM_COPYDATA, reinterpret_cast<WPARAM>(frame_), reinterpret_cast<LPARAM>(&cds));
  EXPECT_EQ(Ask1(), "");
  EXPECT_EQ(Text(vip::kBuyPrice), "");
}

}  // namespace
