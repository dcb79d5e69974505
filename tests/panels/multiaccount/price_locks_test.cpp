// Price locks: a side locked to a level of the book takes that level's
// price from every book (here the mini-quote window's records), its price
// edit and spin disabled; the lock is stored at once and restored when the
// panel opens; a damaged stored level reads as level 0.
#include <memory>
#include <string>

#include "hostsim/controls.h"
#include "hostsim/glance_window.h"
#include "services/sys_settings.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace {

using vip_test::VipFixture;

class Locks : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    // Created after the base set-up and released before the base teardown, so the sending window
    // lives only while the fixture's panel is there to receive its books.
    glance_ = std::make_unique<hostsim::SimGlanceWindow>();
    // The code is set on both sides because the books below carry kStock, and either side may be
    // the one a test locks.
    Panel().m_strBuyCode = Panel().m_strSellCode = kStock;
    Panel().ShowData();
    Panel().m_nFocusEdit = 0;
    Panel().m_strPriceFmt = "%.2f";
  }
  void TearDown() override {
    glance_.reset();
    VipFixture::TearDown();
  }
  // Sends one book with bids from 10.10 down to 10.06 and asks from 10.11 up to 10.15. The tests
  // choose a last price that differs from the expected level, so a price taken from the wrong
  // field shows.
  void Book(std::uint32_t seq, float last) {
    hostsim::GlanceRecord r;
    r.code = kStock;
    r.reference = 10.00f;
    r.last = last;
    r.sequence = seq;
    for (int k = 0; k < 5; ++k) {
      r.bidPrice[k] = 10.10f - 0.01f * static_cast<float>(k);
      r.askPrice[k] = 10.11f + 0.01f * static_cast<float>(k);
      r.bidVolume[k] = r.askVolume[k] = 100;
    }
    glance_->Send(PanelWnd(), r, false);
  }
  // TRUE makes the exchange a read into v; the StoredLocks test passes FALSE to write the same
  // keys.
  int Stored(const char* key) {
    int v = -1;
    ExchangeSysSetLong(&Port(), TRUE, "fyx", "DORVAHHAND", key, &v, 0);
    return v;
  }
  std::string ButtonText(UINT id) { return Text(id); }
  std::unique_ptr<hostsim::SimGlanceWindow> glance_;
};

TEST_F(Locks, ABuyLockFollowsItsLevelInEveryBookAndIsStored) {
  Panel().SendMessage(WM_COMMAND, 32872, 0);  // 锁定买一 (level 6)
  EXPECT_EQ(ButtonText(vip::kBuyLockButton), "买一");
  EXPECT_EQ(side_->FindControl(Item(vip::kBuyLockButton))->TextColor(), 0x0000FFu) << "red while locked";
  EXPECT_FALSE(::IsWindowEnabled(Item(vip::kBuyPrice)));
  EXPECT_FALSE(::IsWindowEnabled(Item(vip::kBuyPriceSpin)));
  EXPECT_EQ(::GetFocus(), Item(vip::kBuyQty));
  EXPECT_EQ(Stored("BLOCKBUY"), 1);
  // The stored level counts from zero, with the asks first: 0 is 卖一 and 5 is 买一, the sixth level.
  EXPECT_EQ(Stored("BUYMMP"), 5);
  // The edit is disabled for the user but a test can still set its text. The next book must
  // replace 9.00 with bid 1, 10.10, and not with the last price of 10.05.
  SetText(vip::kBuyPrice, "9.00");
  Book(1, 10.05f);
  EXPECT_EQ(Text(vip::kBuyPrice), "10.10") << "a locked price follows the book whatever the edit held";
  Book(2, 10.05f);
  EXPECT_EQ(Text(vip::kBuyPrice), "10.10");
  // Unlocked: the text stays, the edit is the user's again.
  Panel().SendMessage(WM_COMMAND, 32858, 0);
  EXPECT_EQ(ButtonText(vip::kBuyLockButton), "未锁");
  EXPECT_TRUE(::IsWindowEnabled(Item(vip::kBuyPrice)));
  EXPECT_EQ(Stored("BLOCKBUY"), 0);
  EXPECT_EQ(Text(vip::kBuyPrice), "10.10");
}

TEST_F(Locks, TheCurrentPriceLevelFallsBackToTheReference) {
  Panel().SendMessage(WM_COMMAND, 38775, 0);  // sell: 锁定现价
  EXPECT_EQ(ButtonText(vip::kSellLockButton), "现价");
  Book(1, 10.07f);
  EXPECT_EQ(Text(vip::kSellPrice), "10.07");
  // A last price of 0 means there has been no trade to follow, so the lock takes the record's
  // reference, 10.00, and the price never becomes 0.
  Book(2, 0.0f);
  EXPECT_EQ(Text(vip::kSellPrice), "10.00") << "no current price: the reference price";
}

class StoredLocks : public VipFixture {
 protected:
  // The locks are read when the panel opens, so it must stay closed until a case has written its
  // settings.
  StoredLocks() { openAtSetUp_ = false; }
};

TEST_F(StoredLocks, TheStoredLocksComeBackAndADamagedLevelReadsAsZero) {
  struct Case {
    int level;
    const char* caption;
  };
  // Levels run from 0 to 10. 50 lies above and -3 below, and both come back as 0, which is 卖一; 5
  // is in range and stays 买一.
  const Case cases[] = {{5, "买一"}, {50, "卖一"}, {-3, "卖一"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    int one = 1, level = c.level;
    ExchangeSysSetLong(&Port(), FALSE, "fyx", "DORVAHHAND", "BLOCKBUY", &one, 0);
    ExchangeSysSetLong(&Port(), FALSE, "fyx", "DORVAHHAND", "BUYMMP", &level, 0);
    OpenPanel();
    EXPECT_EQ(Panel().m_bBuyLocked, 1);
    EXPECT_GE(Panel().m_nBuyLockLevel, 0);
    EXPECT_LE(Panel().m_nBuyLockLevel, 10);
    EXPECT_EQ(Text(vip::kBuyLockButton), c.caption);
    EXPECT_FALSE(::IsWindowEnabled(Item(vip::kBuyPrice)));
    // Closed so that the next case opens a new panel and reads its own stored values.
    ClosePanel();
  }
}

}  // namespace
