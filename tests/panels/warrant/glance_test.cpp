// The warrant panel's mini-quote copy data: which records count (sender,
// size by the installed sibling library, code of the active side within
// its field, newer than the last pushed book, sane prices) and what a
// record that counts changes.
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "host/quote_records.h"
#include "hostsim/glance_window.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/clock.h"
#include "platform/ui/message_queue.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace {

// Sends mini-quote records to the panel through a simulated sibling window and checks the book
// labels, the reference price and the time of the last accepted record. SetUp fixes a baseline:
// different codes on the two sides, the buy side active, a pushed stamp of 4 and empty labels. The
// return value separates two kinds of refusal. A wrong sender or size gives FALSE, while a
// well-formed record that is stale, for another code or damaged gives TRUE and changes nothing.
class GlancePanel : public qz_test::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so without this check the code
    // below could run without a panel.
    if (HasFatalFailure()) return;
    glance_ = std::make_unique<hostsim::SimGlanceWindow>();
    CQzHQksDlg& p = Panel();
    p.m_strBuyCode = kWarrant;
    p.m_strSellCode = "580027";
    // With the link on, the two sides could not be relied on to keep different codes.
    p.m_bLinkCode = 0;
    p.UpdateData(FALSE);
    p.m_nActiveSide = 0;
    // Records with sequence 5 or higher are newer than the pushed book; 4 is the last one held
    // back.
    p.m_dwPushStamp = 4;
    p.m_tLastGlance = 0;
    p.m_strPriceFmt = "%.3f";
    for (CLabel& l : p.m_lblBook)
      if (l.GetCtrl()) l.GetCtrl()->SetText("");
  }
  void TearDown() override {
    // The window goes and the library is removed while the host still exists, since its add-in
    // path is needed here. A library left installed would change the record size expected
    // afterwards.
    glance_.reset();
    hostsim::SetGlanceExLibrary(Host().AddinPath(), false);
    PanelFixture::TearDown();
  }

  // Only the first level gets prices, the ask 0.001 above the bid, so a bid of 1.240 is expected
  // with an ask of 1.241.
  static hostsim::GlanceRecord Record(const std::string& code, std::uint32_t seq, float bid1 = 1.240f) {
    hostsim::GlanceRecord r;
    r.code = code;
    r.reference = 1.230f;
    r.last = bid1;
    r.bidPrice[0] = bid1;
    r.bidVolume[0] = 21;
    r.askPrice[0] = bid1 + 0.001f;
    r.askVolume[0] = 43;
    r.carried = 99;
    r.sequence = seq;
    return r;
  }
  LRESULT Send(const hostsim::GlanceRecord& r, bool longLayout = false) {
    LRESULT res = glance_->Send(PanelWnd(), r, longLayout);
    // Runs whatever the record left in the message queue before the caller reads the labels.
    fyx::ui::PumpUntilIdle();
    return res;
  }
  // A record sent from any window, as a forger would.
  LRESULT SendFrom(HWND sender, const hostsim::GlanceRecord& r) {
    // The record can live on the stack because SendMessage does not return until the panel has
    // handled it.
    const host::GlanceQuote q = hostsim::ShortGlanceRecord(r);
    COPYDATASTRUCT cds;
    cds.cbData = sizeof q;
    cds.lpData = &q;
    return ::SendMessage(PanelWnd(), WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&cds));
  }
  std::string Bid1() const { return Text(qz::kBid1Price); }

  std::unique_ptr<hostsim::SimGlanceWindow> glance_;
};

TEST_F(GlancePanel, ANewerRecordOfTheActiveCodeIsShown) {
  // Equal to the pushed stamp, so it is not newer. It is still answered as handled, and the
  // unchanged label and time show that it was dropped.
  EXPECT_EQ(Send(Record(kWarrant, 4)), TRUE);  // not newer than the pushed book
  EXPECT_EQ(Bid1(), "");
  EXPECT_EQ(Panel().m_tLastGlance, 0);

  EXPECT_EQ(Send(Record(kWarrant, 5)), TRUE);
  EXPECT_EQ(Bid1(), "1.240");
  EXPECT_EQ(Text(qz::kAsk1Price), "1.241");
  EXPECT_EQ(Text(qz::kBidVolume[0]), "21");
  EXPECT_FLOAT_EQ(Panel().m_fRefPrice, 1.230f);
  EXPECT_EQ(Panel().m_tLastGlance, static_cast<time_t>(fyx::CrtTime()));
  // The sequence shown is not remembered: only the pushed stamp holds back.
  EXPECT_EQ(Send(Record(kWarrant, 5, 1.250f)), TRUE);
  EXPECT_EQ(Bid1(), "1.250");
}

TEST_F(GlancePanel, TheCodeComparedIsTheActiveSidesWithinTheField) {
  // Sequence 9 is above the pushed stamp in each case, so the code alone decides whether the
  // record is shown.
  struct Case {
    const char* name;
    int side;
    const char* code;
    bool shown;
  };
  const Case cases[] = {
      {"buy side, buy code", 0, kWarrant, true},
      {"buy side, sell code", 0, "580027", false},
      {"sell side, sell code", 1, "580027", true},
      {"sell side, buy code", 1, kWarrant, false},
      {"nothing focused yet: the buy code", -1, kWarrant, true},
      {"one more character, no terminator", 0, "5800261", false},
      {"a shorter code", 0, "58002", false},
      {"an empty code field", 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what an earlier case showed, or a refused record would seem to have been displayed.
    for (CLabel& l : Panel().m_lblBook)
      if (l.GetCtrl()) l.GetCtrl()->SetText("");
    Panel().m_nActiveSide = c.side;
    EXPECT_EQ(Send(Record(c.code, 9)), TRUE);
    EXPECT_EQ(Bid1(), c.shown ? "1.240" : "");
  }
}

TEST_F(GlancePanel, TheExpectedSizeFollowsTheInstalledSiblingLibrary) {
  // Without the newer library only the short layout is handled.
  EXPECT_EQ(Send(Record(kWarrant, 9), true), FALSE);
  EXPECT_EQ(Bid1(), "");
  // Installing the library swaps the accepted layout instead of adding one: the short record is
  // now refused and the long one is shown.
  ASSERT_TRUE(hostsim::SetGlanceExLibrary(Host().AddinPath(), true));
  EXPECT_EQ(Send(Record(kWarrant, 9), false), FALSE);
  EXPECT_EQ(Bid1(), "");
  EXPECT_EQ(Send(Record(kWarrant, 9), true), TRUE);
  EXPECT_EQ(Bid1(), "1.240");
  // Removed again: the next record decides anew.
  ASSERT_TRUE(hostsim::SetGlanceExLibrary(Host().AddinPath(), false));
  EXPECT_EQ(Send(Record(kWarrant, 9, 1.260f), true), FALSE);
  EXPECT_EQ(Bid1(), "1.240");
  // Truncated or empty blocks are not records.
  const host::GlanceQuote q = hostsim::ShortGlanceRecord(Record(kWarrant, 9, 1.270f));
  // One byte short of the full record; the next call claims the full size but passes no data.
  EXPECT_EQ(glance_->SendBytes(PanelWnd(), &q, sizeof q - 1), FALSE);
  EXPECT_EQ(glance_->SendBytes(PanelWnd(), nullptr, sizeof q), FALSE);
  EXPECT_EQ(Bid1(), "1.240");
}

TEST_F(GlancePanel, RecordsFromAnyOtherWindowChangeNothing) {
  // A top-level window of another class, a child of the sibling's class, the
  // panel itself, a destroyed sibling window and no sender at all.
  HWND other = CreateWindowEx(0, WC_STATIC, "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowEx(0, host::kGlanceWindowClass, "", WS_CHILD, 0, 0, 10, 10, PanelWnd(), nullptr, nullptr,
                              nullptr);
  ASSERT_NE(child, nullptr);
  HWND gone = nullptr;
  {
    // The window is destroyed at the end of this scope, which leaves gone holding the handle of a
    // window that no longer exists.
    hostsim::SimGlanceWindow old;
    gone = old.Window();
  }
  const HWND senders[] = {other, child, PanelWnd(), gone, nullptr};
  for (HWND s : senders) {
    SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(s));
    // The record itself is one the panel would show, with the active code and a newer sequence, so
    // the sender is the only ground for refusal. The same record from the sibling's window is
    // accepted below.
    EXPECT_EQ(SendFrom(s, Record(kWarrant, 9)), FALSE);
    EXPECT_EQ(Bid1(), "");
    EXPECT_EQ(Panel().m_tLastGlance, 0);
  }
  DestroyWindow(child);
  DestroyWindow(other);
  // The sibling's own window is heard.
  EXPECT_EQ(SendFrom(glance_->Window(), Record(kWarrant, 9)), TRUE);
  EXPECT_EQ(Bid1(), "1.240");
}

TEST_F(GlancePanel, ADamagedRecordChangesNothing) {
  ASSERT_EQ(Send(Record(kWarrant, 9)), TRUE);
  ASSERT_EQ(Bid1(), "1.240");
  const float ref = Panel().m_fRefPrice;
  const time_t seen = Panel().m_tLastGlance;
  // Not a number, infinite, negative and too large: one value for each way a price can fail the
  // check.
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(), -0.5f,
                       1.0e7f};
  // Moves the clock by two seconds so that a record accepted by mistake would change
  // m_tLastGlance, which counts whole seconds.
  Advance(2000);
  for (float v : bad) {
    SCOPED_TRACE(v);
    hostsim::GlanceRecord r = Record(kWarrant, 10, 1.300f);
    // The best bid is still a good 1.300, so the label staying at 1.240 shows that one bad price
    // rejects the whole record.
    r.reference = v;
    EXPECT_EQ(Send(r), TRUE);
    // Built afresh so that the reference is good again and the fifth ask is the only bad value.
    r = Record(kWarrant, 10, 1.300f);
    r.askPrice[4] = v;
    EXPECT_EQ(Send(r), TRUE);
    EXPECT_EQ(Bid1(), "1.240");
    EXPECT_FLOAT_EQ(Panel().m_fRefPrice, ref);
    EXPECT_EQ(Panel().m_tLastGlance, seen);
  }
}

TEST_F(GlancePanel, ARecordWithoutPricesEmptiesTheLabels) {
  ASSERT_EQ(Send(Record(kWarrant, 9)), TRUE);
  // Only the code and sequence are set, so the record counts but brings no prices. The labels must
  // go empty, neither keeping the old book nor showing a zero price.
  hostsim::GlanceRecord r;
  r.code = kWarrant;
  r.sequence = 10;
  EXPECT_EQ(Send(r), TRUE);
  EXPECT_EQ(Bid1(), "");
  EXPECT_EQ(Text(qz::kAsk1Price), "");
  EXPECT_EQ(Text(qz::kBidVolume[0]), "");
}

}  // namespace
