// The quote subscription list as the host receives it: what is listed, in
// which form, when it is handed over and when not.
#include "triggers/subscribe_codes.h"

#include <gtest/gtest.h>

#include "host/helper_names.h"
#include "hostsim/code_list_helpers.h"
#include "services/quote_state.h"
#include "tests/triggers/ymd_worker/ymd_worker_fixture.h"

namespace {

using hostsim::DecodeSubscription;

// Fixture for driving CollectSubscribeCodes by hand. Simulated helpers supply seven-character
// codes (a market digit, then six digits), Futures and Hold fill the account, and the simulated
// port records each list handed over. In these tests kind 39 carries stocks and kind 59 futures.
class SubscribeCodesTest : public ymd_test::YmdWorkerFixture {
 protected:
  SubscribeCodesTest() {
    // The collector remembers earlier lists and the time of its last run between calls, so without
    // this reset a list equal to the previous test's would not be handed over, nor would a first
    // collection inside the three seconds.
    ClearSubscribedLists();
    g_bQuoteAvailable = 1;
    helpers_.Install(*port_);
  }
  // Puts the global flag back even when a test stops early while it is 0.
  ~SubscribeCodesTest() override { g_bQuoteAvailable = 1; }

  void Hold(const char* code, SHORT market) {
    GfListItem h = {};
    std::snprintf(h.zqdm, sizeof h.zqdm, "%s", code);
    h.setcode = market;
    h.gfsl = 100;
    ScopedLock lock(*rec_->pGfLock);
    rec_->GfList.push_back(h);
  }
  YmdInfo* Futures(const char* code, int setcode) {
    YmdInfo y = ChaseBuy(code, 3500);
    // This flag makes it a futures preset, which is expected in the kind 59 list and not among the
    // stocks.
    y.bqhflag = TRUE;
    y.setcode = setcode;
    return Add(rec_, y);
  }
  // The entries of the lists of kind handed over, in order.
  std::vector<std::vector<std::string>> Handed(int kind) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& l : port_->SubscribedLists()) {
      if (l.kind != kind) continue;
      auto d = DecodeSubscription(l);
      // A list that fails to decode fails the calling test here, so callers need compare only the
      // entries.
      EXPECT_TRUE(d.ok);
      out.push_back(d.entries);
    }
    return out;
  }
  // The next collection, past the three-second gate.
  void Collect() {
    fyx::AdvanceClock(3000);
    CollectSubscribeCodes();
  }

  hostsim::CodeListHelpers helpers_;
};

using Entries = std::vector<std::string>;

TEST_F(SubscribeCodesTest, HelpersPresetsHoldingsAndOpenOrdersAreListedOnceEach) {
  helpers_.SetVipCodes({"0000001", "1600000"});
  helpers_.SetPolicyCodes({"1600000", "1600519"});
  Add(rec_, ChaseBuy("600000", 10.00));  // also a helper's
  Add(rec_, ChaseBuy("600036", 10.00));
  Hold("600036", 1);  // also a preset's
  Hold("000002", 0);
  Futures("IF2701", 47);
  Futures("IF2701", 47);
  CollectSubscribeCodes();
  // Order matters: first helper, second helper, presets, then holdings, with a repeated code
  // keeping its first place. Helper code 1600000 and preset 600000 both become 1:600000, listed
  // once.
  EXPECT_EQ(Handed(39), (std::vector<Entries>{{"0:000001", "1:600000", "1:600519", "1:600036", "0:000002"}}));
  EXPECT_EQ(Handed(59), (std::vector<Entries>{{"47:IF2701"}}));
  const auto lists = port_->SubscribedLists();
  ASSERT_EQ(lists.size(), 2u);
  // Five stock entries of seven bytes each, one for the market and six for the code.
  EXPECT_EQ(lists[0].bytes.size(), 35u);
  // A futures entry takes ten bytes: market 47 (0x2f), six characters and three zeros of padding.
  // The explicit length keeps those zeros in the string.
  EXPECT_EQ(lists[1].bytes, std::string("\x2f" "IF2701\0\0\0", 10));
}

TEST_F(SubscribeCodesTest, TwoEntriesGoAsFourteenBytesWithBinaryMarkets) {
  helpers_.SetVipCodes({"0000001", "1600000"});
  CollectSubscribeCodes();
  const auto lists = port_->SubscribedLists();
  ASSERT_EQ(lists.size(), 1u) << "an empty futures list is not handed over at first";
  EXPECT_EQ(lists[0].kind, 39);
  // The literals are split because an octal escape takes up to three digits: "\1600000" would
  // begin with \160, a single character, and not with byte 1.
  EXPECT_EQ(lists[0].bytes, std::string("\0" "000001" "\1" "600000", 14));
}

TEST_F(SubscribeCodesTest, OnlyChangedListsAreHandedOverAndAtMostEveryThreeSeconds) {
  YmdInfo* f = Futures("IF2701", 47);
  Add(rec_, ChaseBuy("600000", 10.00));
  CollectSubscribeCodes();
  ASSERT_EQ(port_->SubscribedLists().size(), 2u);
  {
    ScopedLock lock(*rec_->pYmdLock);
    // Stopping the preset empties the futures list. Unlike a list that was empty from the start,
    // this change must reach the host, as an empty list.
    f->BRUNNING = 0;
  }
  fyx::AdvanceClock(2900);
  CollectSubscribeCodes();
  EXPECT_EQ(port_->SubscribedLists().size(), 2u) << "within three seconds of the last collection";
  Collect();
  ASSERT_EQ(port_->SubscribedLists().size(), 3u);
  EXPECT_EQ(port_->SubscribedLists().back().kind, 59);
  EXPECT_TRUE(port_->SubscribedLists().back().bytes.empty()) << "the last futures preset went";
  Collect();
  EXPECT_EQ(port_->SubscribedLists().size(), 3u) << "nothing changed";
  ClearSubscribedLists();
  CollectSubscribeCodes();
  // The clock has not moved since the last collection, so the reset also lifts the three-second
  // wait. Only one list is added because the futures list is now empty at first.
  EXPECT_EQ(port_->SubscribedLists().size(), 4u) << "a fresh start hands the stock list over again";
}

TEST_F(SubscribeCodesTest, FullHelperListsAreStillHandedOver) {
  std::vector<std::string> codes;
  // Codes 600100 to 600159. With room for 50 entries the last one kept is 600149, and neither the
  // second helper's code nor the preset gets in.
  for (int i = 0; i < 60; ++i) codes.push_back("1" + std::to_string(600100 + i));
  helpers_.SetVipCodes(codes);
  helpers_.SetPolicyCodes({"1601000"});
  Add(rec_, ChaseBuy("600000", 10.00));
  CollectSubscribeCodes();
  const auto stock = Handed(39);
  ASSERT_EQ(stock.size(), 1u);
  EXPECT_EQ(stock[0].size(), 50u);
  EXPECT_EQ(stock[0].back(), "1:600149");
  ASSERT_EQ(helpers_.Calls().size(), 1u) << "the second helper is not asked once the list is full";
}

TEST_F(SubscribeCodesTest, EntriesThatWouldMisalignTheListAreLeftOut) {
  YmdInfo otc = ChaseBuy("400001", 1.00);
  otc.setcode = 12;  // an account class: market 0
  Add(rec_, otc);
  YmdInfo odd = ChaseBuy("60000", 1.00);  // five characters
  Add(rec_, odd);
  YmdInfo wide = ChaseBuy("600001", 1.00);
  wide.setcode = 10;
  Add(rec_, wide);
  // "0016000" runs across the two entries "0000001" and "6000000": it is
  // still an entry of its own.
  helpers_.SetVipCodes({"0000001", "6000000", "0016000", "x123456"});
  CollectSubscribeCodes();
  EXPECT_EQ(Handed(39), (std::vector<Entries>{{"0:000001", "6:000000", "0:016000", "0:400001"}}));
}

TEST_F(SubscribeCodesTest, AHelperCountBeyondItsBufferIsNotFollowed) {
  helpers_.SetVipCodes({"0000001"});
  // The helper claims 100000 codes while supplying one.
  helpers_.OverstateVip(100000);
  CollectSubscribeCodes();
  const auto stock = Handed(39);
  ASSERT_EQ(stock.size(), 1u);
  EXPECT_EQ(stock[0], Entries{"0:000001"}) << "the zeroed rest of the buffer lists nothing";
}

TEST_F(SubscribeCodesTest, NothingIsHandedOverWithoutHostQuotesOrAUsableAccount) {
  helpers_.SetVipCodes({"0000001"});
  g_bQuoteAvailable = 0;
  CollectSubscribeCodes();
  g_bQuoteAvailable = 1;
  port_->SetQuotesConnected(false);
  // Moving the clock on each time ensures that the state under test, and not the three-second
  // wait, is what holds the list back.
  Collect();
  port_->SetQuotesConnected(true);
  rec_->bReady = 0;
  Collect();
  EXPECT_TRUE(port_->SubscribedLists().empty());
  rec_->bReady = 1;
  Collect();
  EXPECT_EQ(Handed(39), (std::vector<Entries>{{"0:000001"}}));
}

TEST_F(SubscribeCodesTest, AHostWithoutTheHelpersListsTheAccountsAlone) {
  // The fixture has already installed both helpers, so they are withdrawn here by name.
  port_->RegisterHelper(host::kHelperVip, nullptr);
  port_->RegisterHelper(host::kHelperPolicy, nullptr);
  Hold("600000", 1);
  CollectSubscribeCodes();
  EXPECT_EQ(Handed(39), (std::vector<Entries>{{"1:600000"}}));
}

}  // namespace
