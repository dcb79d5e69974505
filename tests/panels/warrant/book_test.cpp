// The warrant panel's order book: the quote answer read into a book, the
// display rule (lock level prices, price edits, labels), the host quote
// query with its retries, and the price taken from the book by double-click.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/kr_job.h"
#include "host/quote_records.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/quotes.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/clock.h"
#include "platform/ui/timer.h"
#include "tests/hostsim/sim_fixture.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;

// ---- the quote answer read into a book ----

class BookFromAnswer : public hostsim_test::SimFixture {
 protected:
  // The host's answer to a quote query for code, waited for.
  IKrJob* Answer(const std::string& code) {
    // The job is sent with no window to notify, so the answer is polled: each pass moves the
    // simulated clock one step until Wait returns 0. After 1000 steps the loop gives up and hands
    // the job back as it is, so a silent host cannot hang the test. The caller owns the job and
    // must release it.
    IKrJob* job = client_->CreateJob(0, 0);
    job->SetFieldText(f::kAccountId, client_->AccountId().c_str(), 0);
    job->SetFieldText(f::kCode, code.c_str(), 0);
    job->SetFunction(fn::kQuote);
    job->Send(nullptr, 0, 0, 0);
    for (int i = 0; i < 1000 && job->Wait(0, 0) != 0; ++i) fyx::AdvanceClock(1);
    return job;
  }
};

TEST_F(BookFromAnswer, EveryLevelLandsInItsOwnSlot) {
  // Distinct prices and volumes per level, so a shifted field shows.
  hostsim::Quote q = *host_->Quotes().Get("600000");
  // The previous close differs from the last price, so a mix-up shows. 9.87 is expected in both
  // reference and secondHostPrice, 10.05 in last.
  q.preClose = 9.87;
  q.last = 10.05;
  q.decimals = 2;
  host_->Quotes().Set(q);
  // These volumes are in shares, 100 to 1000, and no two levels share one. They come back divided
  // by 100, so bid 1 reads 1 and ask 5 reads 10.
  host_->Quotes().SetBook("600000",
                          {{10.04, 100}, {10.03, 200}, {10.02, 300}, {10.01, 400}, {10.00, 500}},
                          {{10.06, 600}, {10.07, 700}, {10.08, 800}, {10.09, 900}, {10.10, 1000}});
  IKrJob* answer = Answer("600000");
  ASSERT_EQ(answer->GetReturnCode(), 0);
  host::HqBookInfo book;
  // The filler makes a field that the builder leaves alone show up as garbage; this is what gives
  // the zero checks on the reserved fields their force.
  std::memset(&book, 0x5a, sizeof book);
  std::string name = "stale";
  ASSERT_TRUE(CQzHQksDlg::BuildBookFromAnswer(answer, &book, &name));
  answer->Release();

  EXPECT_EQ(name, "浦发银行");
  EXPECT_FLOAT_EQ(book.reference, 9.87f);
  EXPECT_FLOAT_EQ(book.secondHostPrice, 9.87f);
  EXPECT_FLOAT_EQ(book.last, 10.05f);
  EXPECT_EQ(book.reserved8, 0u);
  EXPECT_EQ(book.reserved12, 0u);
  // For k = 0 this expects bid 10.04 with volume 1 and ask 10.06 with volume 6; for k = 4, bid
  // 10.00 with 5 and ask 10.10 with 10.
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(book.bidPrice[k], static_cast<float>(10.04 - 0.01 * k));
    EXPECT_FLOAT_EQ(book.askPrice[k], static_cast<float>(10.06 + 0.01 * k));
    // The host delivers volumes in lots of 100; the book keeps them as delivered.
    EXPECT_EQ(book.bidVolume[k], static_cast<std::uint32_t>(k + 1));
    EXPECT_EQ(book.askVolume[k], static_cast<std::uint32_t>(k + 6));
  }
}

// A failed read must still overwrite both outputs, so a caller that ignores the result shows an
// empty book and not the one of the code before.
TEST_F(BookFromAnswer, AnAnswerWithoutARowGivesAnEmptyBook) {
  IKrJob* answer = Answer("999999");  // unknown to the host: refused, no rows
  host::HqBookInfo book;
  std::memset(&book, 0x5a, sizeof book);
  std::string name = "stale";
  EXPECT_FALSE(CQzHQksDlg::BuildBookFromAnswer(answer, &book, &name));
  answer->Release();
  const host::HqBookInfo zero{};
  // The comparison is bytewise, so a single byte still at 0x5a fails it.
  EXPECT_EQ(std::memcmp(&book, &zero, sizeof book), 0);
  EXPECT_EQ(name, "");
  // A null answer is allowed and is reported like one without rows.
  EXPECT_FALSE(CQzHQksDlg::BuildBookFromAnswer(nullptr, &book, &name));
}

// ---- the display rule on the open panel ----

// A warrant book one tick apart around a last price of 1.234 (three
// decimals): bids 1.233 down to 1.229, asks 1.235 up to 1.239.
host::HqBookInfo Ladder() {
  // The reference of 1.200 lies below every price of the ladder. Bid volumes run from 100 to 500
  // and ask volumes from 1000 to 5000, so a number in a label tells its side and level.
  host::HqBookInfo b{};
  b.reference = 1.200f;
  b.last = 1.234f;
  for (int k = 0; k < 5; ++k) {
    b.bidPrice[k] = static_cast<float>(1.233 - 0.001 * k);
    b.askPrice[k] = static_cast<float>(1.235 + 0.001 * k);
    b.bidVolume[k] = static_cast<std::uint32_t>(100 * (k + 1));
    b.askVolume[k] = static_cast<std::uint32_t>(1000 * (k + 1));
  }
  return b;
}

// Puts the open panel into one known state before each test. The tests then set the panel's
// members directly, feed it a book through Show and read the edits and labels back.
class BookPanel : public qz_test::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // A fatal failure in the base set-up only leaves that function, so without this return the
    // code below would work on a panel that may not be there.
    if (HasFatalFailure()) return;
    // Codes typed here are not set up on their own (no queries of the
    // set-up), the focus is away from both price edits, and the sides are
    // unlinked and unlocked.
    SysSettings.GPAUTOCONFIRM = 0;
    ::SetFocus(Item(qz::kWtList));
    Advance(20);
    CQzHQksDlg& p = Panel();
    p.m_bLinkCode = 0;
    // Writes the cleared link flag to its control. Otherwise a later UpdateData(TRUE) would read
    // the old state back into the member.
    p.UpdateData(FALSE);
    p.m_bBlockBuy = p.m_bBlockSell = 0;
    // Level 0 means the opposite side's best price: with Ladder() the buy edit gets ask 1, 1.235,
    // and the sell edit bid 1, 1.233. Many expectations below rest on this.
    p.m_nBuyMmp = p.m_nSellMmp = 0;
    p.m_bFillPriceOnce = 0;
    // The format and the number of decimals are separate members and must be changed together, as
    // the tests with two decimals do.
    p.m_strPriceFmt = "%.3f";
    p.m_nPriceDecimals = 3;
    p.m_nActiveSide = 0;
    ClearPrices();
  }
  void ClearPrices() {
    SetText(qz::kBuyPrice, "");
    SetText(qz::kSellPrice, "");
  }
  void Show(const host::HqBookInfo& b, CQzHQksDlg::BookPath path = CQzHQksDlg::BookPath::kHostAnswer) {
    Panel().ShowOrderBook(b, path);
    // Lets messages that the display posted run, so the checks see the settled state.
    fyx::ui::PumpUntilIdle();
  }
  std::pair<int, int> Selection(UINT id) {
    CEdit& e = id == qz::kBuyPrice ? Panel().m_editBuyPrice : Panel().m_editSellPrice;
    int a = -1, z = -1;
    e.GetSel(a, z);
    return {a, z};
  }
  COLORREF LabelColour(UINT id) {
    // The position of an id in kBookLabels is also the index of its control in m_lblBook; the two
    // arrays must keep the same order.
    for (int i = 0; i < 20; ++i)
      if (qz::kBookLabels[i] == id)
        if (auto* c = dynamic_cast<hostsim::SimControl*>(Panel().m_lblBook[i].HostControl())) return c->TextColor();
    ADD_FAILURE() << "no host label at " << id;
    // No COLORREF made of red, green and blue has its top byte set, so this value matches no
    // expected colour.
    return 0xFFFFFFFF;
  }
};

struct LevelCase {
  const char* name;
  int side;  // the active side, whose price edit the level price fills
  int edition;
  int decimals;
  int locked;
  // For a buy, 0 to 4 are ask 1 to 5, 5 to 9 are bid 1 to 5 and 10 is the last price. For a sell
  // the two halves swap: 0 is bid 1 and 5 is ask 1.
  int level;
  // Changes a fresh Ladder() before it is shown; null leaves the ladder as it is.
  std::function<void(host::HqBookInfo&)> tweak;
  const char* expected;  // the filled edit's text; "" = not filled
};

TEST_F(BookPanel, LockLevelsPickTheirPriceFromTheBook) {
  auto noAsks = [](host::HqBookInfo& b) { std::fill(std::begin(b.askPrice), std::end(b.askPrice), 0.0f); };
  auto noBids = [](host::HqBookInfo& b) { std::fill(std::begin(b.bidPrice), std::end(b.bidPrice), 0.0f); };
  auto noLast = [](host::HqBookInfo& b) { b.last = 0; };
  // Both prices are above zero and still count as missing, so the display rule must compare with a
  // small threshold and not with 0.
  auto nothing = [](host::HqBookInfo& b) { b.last = 0.0009f, b.reference = 0.0005f; };
  auto twoDecimals = [](host::HqBookInfo& b) { b.bidPrice[0] = 1.23f, b.askPrice[3] = 1.27f; };
  auto halfYuan = [](host::HqBookInfo& b) { b.bidPrice[0] = 0.512f, b.askPrice[3] = 0.520f; };
  const std::vector<LevelCase> cases = {
      {"buy ask 1", 0, 0, 3, 0, 0, nullptr, "1.235"},
      {"buy ask 5", 0, 0, 3, 0, 4, nullptr, "1.239"},
      {"buy bid 1", 0, 0, 3, 0, 5, nullptr, "1.233"},
      {"buy bid 5", 0, 0, 3, 0, 9, nullptr, "1.229"},
      {"buy last", 0, 0, 3, 1, 10, nullptr, "1.234"},
      {"buy last missing: reference", 0, 0, 3, 1, 10, noLast, "1.200"},
      {"buy neither: no price", 0, 0, 3, 1, 10, nothing, ""},
      {"buy level out of range: last", 0, 0, 3, 1, 11, nullptr, "1.234"},
      {"buy empty ask 1: last", 0, 0, 3, 1, 0, noAsks, "1.234"},
      {"edition 36 locked 3, two decimals", 0, 36, 2, 1, 3, twoDecimals, "1.24"},
      {"edition 36 locked 3, three decimals", 0, 36, 3, 1, 3, halfYuan, "0.513"},
      {"edition 36 unlocked 3: ask 4", 0, 36, 3, 0, 3, halfYuan, "0.520"},
      {"other edition locked 3: ask 4", 0, 18, 3, 1, 3, halfYuan, "0.520"},
      {"edition 36 locked 3 without a bid: last", 0, 36, 3, 1, 3, noBids, "1.234"},
      {"sell bid 1", 1, 0, 3, 0, 0, nullptr, "1.233"},
      {"sell ask 1", 1, 0, 3, 0, 5, nullptr, "1.235"},
      {"sell edition 36 locked 3: ask 1 less a tick", 1, 36, 3, 1, 3, nullptr, "1.234"},
      {"sell last", 1, 0, 3, 1, 10, nullptr, "1.234"},
  };
  CQzHQksDlg& p = Panel();
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // An unlocked side fills its edit only when that is empty or zero, so a price left from the
    // case before would block this one.
    ClearPrices();
    g_nEdition = c.edition;
    p.m_nPriceDecimals = c.decimals;
    p.m_strPriceFmt = c.decimals == 2 ? "%.2f" : "%.3f";
    p.m_nActiveSide = c.side;
    (c.side == 1 ? p.m_bBlockSell : p.m_bBlockBuy) = c.locked;
    (c.side == 1 ? p.m_nSellMmp : p.m_nBuyMmp) = c.level;
    // Built anew in each pass, so one case's tweak does not reach the next.
    host::HqBookInfo b = Ladder();
    if (c.tweak) c.tweak(b);
    Show(b);
    const UINT filled = c.side == 1 ? qz::kSellPrice : qz::kBuyPrice;
    const UINT other = c.side == 1 ? qz::kBuyPrice : qz::kSellPrice;
    EXPECT_EQ(Text(filled), c.expected);
    EXPECT_EQ(c.side == 1 ? p.m_strSellPrice : p.m_strBuyPrice, c.expected) << "members read back";
    EXPECT_EQ(Text(other), "") << "unlinked: one side only";
    // A case sets the lock and level of its own side only; without this reset they would still
    // hold when a later case uses the other side.
    p.m_bBlockBuy = p.m_bBlockSell = 0;
    p.m_nBuyMmp = p.m_nSellMmp = 0;
  }
  // The edition is a global that outlives the fixture. The loop has no fatal assertion, so this
  // line is reached even when a case fails.
  g_nEdition = 0;
}

// A locked side is overwritten whatever the edit holds. An unlocked one is filled only if the edit
// is empty or zero, and, while it has the focus, only by the first book of a code.
TEST_F(BookPanel, APriceTheUserTypedStaysUnlessTheSideIsLocked) {
  struct Case {
    const char* name;
    bool focused;
    const char* current;
    int fillOnce;
    int locked;
    bool replaced;
  };
  const Case cases[] = {
      {"empty, elsewhere", false, "", 0, 0, true},
      {"zero, elsewhere", false, "0", 0, 0, true},
      {"typed, elsewhere", false, "0.5", 0, 0, false},
      {"empty, focused", true, "", 0, 0, false},
      {"empty, focused, first book of a code", true, "", 1, 0, true},
      {"typed, focused, first book of a code", true, "0.5", 1, 0, false},
      {"typed, focused, locked", true, "0.5", 0, 1, true},
  };
  CQzHQksDlg& p = Panel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::SetFocus(Item(c.focused ? qz::kBuyPrice : qz::kWtList));
    SetText(qz::kBuyPrice, c.current);
    p.m_nActiveSide = 0;
    p.m_bFillPriceOnce = c.fillOnce;
    p.m_bBlockBuy = c.locked;
    Show(Ladder());
    EXPECT_EQ(Text(qz::kBuyPrice), c.replaced ? "1.235" : c.current);
    EXPECT_EQ(p.m_bFillPriceOnce, 0) << "a book with a buy price ends the first-book allowance";
  }
  p.m_bBlockBuy = 0;
}

// The allowance is used up by a price and not by a book: the empty book leaves it at 1, the ladder
// fills 1.235 and clears it, and the second ladder finds it gone.
TEST_F(BookPanel, TheFirstBookAllowanceOutlivesABookWithoutAPrice) {
  CQzHQksDlg& p = Panel();
  ::SetFocus(Item(qz::kBuyPrice));
  p.m_nActiveSide = 0;
  p.m_bFillPriceOnce = 1;
  host::HqBookInfo empty{};
  Show(empty);
  EXPECT_EQ(p.m_bFillPriceOnce, 1);
  EXPECT_EQ(Text(qz::kBuyPrice), "");
  Show(Ladder());
  EXPECT_EQ(Text(qz::kBuyPrice), "1.235");
  EXPECT_EQ(p.m_bFillPriceOnce, 0);
  SetText(qz::kBuyPrice, "");
  Show(Ladder());
  EXPECT_EQ(Text(qz::kBuyPrice), "") << "focused and empty: only the first book fills it";
}

TEST_F(BookPanel, AFilledPriceIsSelectedForOverTyping) {
  struct Case {
    BOOL tail;
    int digits;
    std::pair<int, int> selection;
  };
  // In the five characters of 1.235, a tail of two digits is the range 3 to 5. With the switch off
  // the whole text is selected, and a tail of nine, longer than the text, also selects all of it.
  const Case cases[] = {{TRUE, 2, {3, 5}}, {FALSE, 2, {0, 5}}, {TRUE, 9, {0, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail ? c.digits : -1);
    ClearPrices();
    SysSettings.bwtjgws = c.tail;
    SysSettings.nwtjgws = c.digits;
    Show(Ladder());
    ASSERT_EQ(Text(qz::kBuyPrice), "1.235");
    EXPECT_EQ(Selection(qz::kBuyPrice), c.selection);
  }
}

// The sides are unlinked here, yet the buy edit is filled with ask 1 because the active sell side
// found no price at all.
TEST_F(BookPanel, SellSideWithoutAPriceFillsTheBuyEdit) {
  CQzHQksDlg& p = Panel();
  p.m_nActiveSide = 1;
  host::HqBookInfo b = Ladder();
  std::fill(std::begin(b.bidPrice), std::end(b.bidPrice), 0.0f);
  // The last price and the reference must go too, or the fallback would fill the sell edit with
  // 1.234 or 1.200.
  b.last = 0;
  b.reference = 0;
  Show(b);
  EXPECT_EQ(Text(qz::kSellPrice), "");
  EXPECT_EQ(Text(qz::kBuyPrice), "1.235");
}

TEST_F(BookPanel, LinkedSidesFillBoth) {
  CQzHQksDlg& p = Panel();
  p.m_bLinkCode = 1;
  p.UpdateData(FALSE);
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    ClearPrices();
    // Showing a book must not switch the link off, or the second pass would no longer test linked
    // sides.
    ASSERT_EQ(p.m_bLinkCode, 1);
    p.m_nActiveSide = side;
    Show(Ladder());
    EXPECT_EQ(Text(qz::kBuyPrice), "1.235");
    EXPECT_EQ(Text(qz::kSellPrice), "1.233");
  }
}

// A volume of 2^31 or more (copy data, a pushed book) is an unsigned count
// and shows as one, never negative.
TEST_F(BookPanel, AVolumeBeyond31BitsShowsAsItIs) {
  // Read as signed 32-bit numbers, these volumes would show as -2147483648 and -1.
  host::HqBookInfo b = Ladder();
  b.askVolume[0] = 2147483648u;
  b.bidVolume[0] = 4294967295u;
  Panel().ShowOrderBook(b, CQzHQksDlg::BookPath::kCopyData);
  EXPECT_EQ(Text(1372), "2147483648");  // ask 1
  EXPECT_EQ(Text(1377), "4294967295");  // bid 1
}

TEST_F(BookPanel, LabelsShowTheBookColouredAgainstTheReference) {
  CQzHQksDlg& p = Panel();
  host::HqBookInfo b = Ladder();
  b.reference = 1.25f;  // exact in a float
  b.bidPrice[0] = 1.25f;    // equal
  b.askPrice[0] = 1.5f;     // above
  b.bidPrice[4] = 0.0001f;  // too small to show
  b.askVolume[2] = 0;
  Show(b);
  EXPECT_FLOAT_EQ(p.m_fRefPrice, 1.25f);
  // The label ids do not run in level order: 1367 is ask 1, 1368 is bid 1 and 1371 is ask 5. Look
  // them up through kBookLabels and do not compute them.
  EXPECT_EQ(Text(1367), "1.500");  // ask 1
  EXPECT_EQ(Text(1372), "1000");
  EXPECT_EQ(Text(1371), "1.239");  // ask 5
  EXPECT_EQ(Text(1629), "5000");
  EXPECT_EQ(Text(1374), "") << "no volume at ask 3";
  EXPECT_EQ(Text(1368), "1.250");  // bid 1
  EXPECT_EQ(Text(1377), "100");
  EXPECT_EQ(Text(1633), "1.230");  // bid 4
  EXPECT_EQ(Text(1637), "400");
  EXPECT_EQ(Text(1634), "") << "a price at 0.0001 is none";
  EXPECT_EQ(Text(1387), "500");
  EXPECT_EQ(LabelColour(1367), 0x0000FFu) << "above the reference: red";
  EXPECT_EQ(LabelColour(1368), 0x000000u) << "equal: black";
  EXPECT_EQ(LabelColour(1369), 0x008000u) << "below: green";
  // The empty text of bid 5 is compared as 0 with the reference of 1.25, which makes it lower and
  // so green.
  EXPECT_EQ(LabelColour(1634), 0x008000u) << "an empty price counts as 0";
}

TEST_F(BookPanel, APriceAtAnInexactReferenceIsBlack) {
  // 1.233 is not exact in a float: the shown text and the stored reference
  // must still compare equal.
  host::HqBookInfo b = Ladder();
  // The float nearest to 1.233 and the double nearest to it differ, so comparing the parsed text
  // with the widened float would give a colour other than black.
  b.reference = 1.233f;
  Show(b);
  EXPECT_EQ(Text(1368), "1.233");
  EXPECT_EQ(LabelColour(1368), 0x000000u);
}

TEST_F(BookPanel, APushedBookKeepsTheStoredReference) {
  CQzHQksDlg& p = Panel();
  Show(Ladder(), CQzHQksDlg::BookPath::kHostAnswer);
  ASSERT_FLOAT_EQ(p.m_fRefPrice, 1.200f);
  host::HqBookInfo pushed = Ladder();
  pushed.reference = 1.300f;
  Show(pushed, CQzHQksDlg::BookPath::kPushClient);
  EXPECT_FLOAT_EQ(p.m_fRefPrice, 1.200f);
  EXPECT_EQ(LabelColour(1367), 0x0000FFu) << "1.235 against 1.200";
  Show(pushed, CQzHQksDlg::BookPath::kCopyData);
  EXPECT_FLOAT_EQ(p.m_fRefPrice, 1.300f);
  EXPECT_EQ(LabelColour(1367), 0x008000u) << "1.235 against 1.300";
  EXPECT_NE(p.m_tLastGlance, 0) << "a mini-quote book holds the host query back";
}

TEST_F(BookPanel, ClearingEmptiesEveryLabel) {
  CQzHQksDlg& p = Panel();
  Show(Ladder());
  p.ClearOrderBook();
  for (UINT id : qz::kBookLabels) EXPECT_EQ(Text(id), "") << id;
  EXPECT_EQ(p.m_fRefPrice, 0.0f);
}

// The message carries the level and the price in thousandths, so 523 becomes 0.523; no book is
// shown here, the price comes from the message alone. Levels 6 to 10 are bids, with 10 as bid 1,
// and go to the sell edit; 11 to 15 are asks, with 11 as ask 1, and go to the buy edit. Anything
// outside is ignored.
TEST_F(BookPanel, DoubleClickTakesTheLevelPrice) {
  struct Case {
    int level;
    WPARAM thousandths;
    const char* buy;
    const char* sell;
  };
  const Case cases[] = {
      {10, 523, "", "0.523"},   // bid 1: a price to sell at
      {6, 1229, "", "1.229"},   // bid 5
      {11, 1235, "1.235", ""},  // ask 1: a price to buy at
      {15, 1239, "1.239", ""},  // ask 5
      {5, 523, "", ""},
      {16, 523, "", ""},
  };
  // With the switch off, a price filled from a book would be selected whole; the double-click
  // still selects the last two digits.
  SysSettings.bwtjgws = FALSE;  // not consulted here
  SysSettings.nwtjgws = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ClearPrices();
    ::SetFocus(Item(qz::kWtList));
    ::SendMessage(PanelWnd(), WM_HQ_PRICE_DBLCLK, c.thousandths, c.level);
    fyx::ui::PumpUntilIdle();
    EXPECT_EQ(Text(qz::kBuyPrice), c.buy);
    EXPECT_EQ(Text(qz::kSellPrice), c.sell);
    // An ignored level must leave the focus where it was, on the list.
    const UINT target = c.buy[0] ? qz::kBuyPrice : c.sell[0] ? qz::kSellPrice : qz::kWtList;
    EXPECT_EQ(::GetFocus(), Item(target));
    if (target != qz::kWtList) {
      EXPECT_EQ(Selection(target), std::make_pair(3, 5));
    }
  }
}

// Covers the step before the message of the last test: the label itself must turn a double-click
// on bid 1 into level and price for the panel.
TEST_F(BookPanel, DoubleClickOnALabelReachesThePanel) {
  Show(Ladder());
  ::SendMessage(Item(1368), WM_LBUTTONDBLCLK, 0, 0);  // bid 1
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(Text(qz::kSellPrice), "1.233");
}

// ---- the host quote query ----

class QuoteQuery : public BookPanel {
 protected:
  // The request log holds all functions and keeps growing, so the tests take a count first and
  // compare it with the count after.
  std::vector<hostsim::SentRequest> Queries() {
    std::vector<hostsim::SentRequest> out;
    for (const auto& r : Host().Requests().Sent())
      if (r.function == fn::kQuote) out.push_back(r);
    return out;
  }
  // The code in the buy code edit (and, linked, the sell one) without the
  // code set-up running.
  void EnterCode(const char* code) {
    SetText(qz::kBuyCode, code);
    SetText(qz::kSellCode, code);
    // The query works from the members, so the text just set in the edits has to be read into
    // them.
    Panel().UpdateData(TRUE);
  }
};

TEST_F(QuoteQuery, SendsTheCodeForTheActiveSide) {
  CQzHQksDlg& p = Panel();
  SetText(qz::kBuyCode, kWarrant);
  // The two sides hold different codes, so the code in the request tells which side was asked for.
  SetText(qz::kSellCode, kStockSh);
  p.UpdateData(TRUE);
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    p.m_nActiveSide = side;
    const std::size_t before = Queries().size();
    ::PostMessage(PanelWnd(), WM_QUOTE_REQUERY, 0, 1);
    Advance(50);
    const auto sent = Queries();
    ASSERT_EQ(sent.size(), before + 1);
    const auto& fields = sent.back().fields;
    EXPECT_EQ(fields.at(f::kAccountId), kAccountId);
    EXPECT_EQ(fields.at(f::kCode), side == 1 ? kStockSh : kWarrant);
    EXPECT_EQ(fields.count(f::kQueryMode), 0u) << "only kind 16 asks with 113";
    EXPECT_EQ(sent.back().tag, host::tag::kQuote);
    EXPECT_EQ(sent.back().window, PanelWnd());
  }
}

TEST_F(QuoteQuery, ACodeOfAnotherLengthOrAClosingPanelAsksNothing) {
  CQzHQksDlg& p = Panel();
  EnterCode("58002");
  Advance(50);
  const std::size_t before = Queries().size();
  p.OnQuoteRequery(0, 1);
  // The code is now one that can be queried, which leaves the closing flag as the only thing that
  // stops the second call.
  EnterCode(kWarrant);
  Advance(50);
  ASSERT_EQ(Queries().size(), before);
  p.m_bClosing = 1;
  p.OnQuoteRequery(0, 1);
  p.m_bClosing = 0;
  Advance(50);
  EXPECT_EQ(Queries().size(), before);
  EXPECT_EQ(p.m_nQuoteRetry, -1) << "nothing counted";
}

// The side decides what giving up does to the shown book: the buy side keeps it, the sell side
// clears it.
struct RetryCase {
  int side;
  bool bookCleared;
};
class QuoteRetries : public QuoteQuery, public ::testing::WithParamInterface<RetryCase> {};

// With HQRETRYNUM at 5, five failed sends count from 0 to 4 and each starts the retry timer. The
// sixth gives up: the count returns to -1 and both the retry timer and the periodic one stop.
TEST_P(QuoteRetries, UnsentQueriesRetryThenGiveUp) {
  CQzHQksDlg& p = Panel();
  EnterCode(kWarrant);
  Advance(50);
  Show(Ladder());
  const std::string ask1 = Text(1367);
  ASSERT_NE(ask1, "");
  SysSettings.HQRETRYNUM = 5;
  p.m_nActiveSide = GetParam().side;
  p.m_nQuoteRetry = -1;
  // Started by hand so that its survival through the retries and its end after the last one can be
  // seen.
  p.SetTimer(qz::TIMER_REQUERY, 5000, nullptr);
  IAddinPort* port = p.m_helpers.pPort;
  // The port is put back after the sixth send. Only non-fatal checks stand in between, so a
  // failing one does not leave the panel without it.
  p.m_helpers.pPort = nullptr;  // the query cannot go out
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Cleared in each pass, so the 1 checked below was written by this failed send; the timer is
    // stopped for the same reason.
    p.m_bQuoteAnswered = 0;
    p.KillTimer(qz::TIMER_REQUERY_RETRY);
    p.OnQuoteRequery(0, 0);
    EXPECT_EQ(p.m_nQuoteRetry, i);
    EXPECT_EQ(p.m_bQuoteAnswered, 1) << "the periodic query may try again";
    EXPECT_TRUE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_REQUERY_RETRY));
    EXPECT_TRUE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_REQUERY));
  }
  p.KillTimer(qz::TIMER_REQUERY_RETRY);
  p.OnQuoteRequery(0, 0);  // the sixth failed send
  p.m_helpers.pPort = port;
  EXPECT_EQ(p.m_nQuoteRetry, -1);
  EXPECT_FALSE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_REQUERY));
  EXPECT_FALSE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_REQUERY_RETRY));
  EXPECT_EQ(Text(1367), GetParam().bookCleared ? "" : ask1);
}

INSTANTIATE_TEST_SUITE_P(BySide, QuoteRetries,
                         ::testing::Values(RetryCase{0, false}, RetryCase{1, true}),
                         [](const auto& info) { return info.param.side == 1 ? "SellClears" : "BuyKeeps"; });

// The timer must be stopped when it fires: the first 1100 ms bring one query, and two more periods
// bring none.
TEST_F(QuoteQuery, TheRetryTimerAsksOnceMore) {
  CQzHQksDlg& p = Panel();
  EnterCode(kWarrant);
  const std::size_t before = Queries().size();
  p.SetTimer(qz::TIMER_REQUERY_RETRY, 1000, nullptr);
  Advance(1100);
  EXPECT_FALSE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_REQUERY_RETRY));
  EXPECT_EQ(Queries().size(), before + 1);
  Advance(2000);
  EXPECT_EQ(Queries().size(), before + 1) << "one-shot";
}

// A periodic query goes out only when the last one is answered and no mini quote came within the
// last 10 seconds: an age of 9 holds it back, 10 does not. Sending it also clears the mini-quote
// time.
TEST_F(QuoteQuery, ThePeriodicQueryWaitsForAnswersAndTheMiniQuote) {
  CQzHQksDlg& p = Panel();
  struct Case {
    const char* name;
    int answered;
    std::int64_t glanceAge;  // seconds; -1 = none
    bool posted;
  };
  const Case cases[] = {
      {"answered, no mini quote", 1, -1, true},
      {"outstanding", 0, -1, false},
      {"mini quote 9 s ago", 1, 9, false},
      {"mini quote 10 s ago", 1, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.m_bQuoteAnswered = c.answered;
    // Taken from the simulated clock, so the age is exact and the limit can be tested to the
    // second.
    p.m_tLastGlance = c.glanceAge < 0 ? 0 : static_cast<time_t>(fyx::CrtTime() - c.glanceAge);
    p.OnRequeryTimer();
    // The answered flag falling from 1 to 0 is the sign that a query was posted.
    EXPECT_EQ(p.m_bQuoteAnswered == 0 && c.answered == 1, c.posted);
    if (c.posted) {
      EXPECT_EQ(p.m_tLastGlance, 0);
    }
  }
}

TEST_F(QuoteQuery, LeavingAnEmptyPriceAsksAgain) {
  struct Case {
    const char* code;
    const char* price;
    bool asks;
  };
  // A query needs both a code of full length and an edit left empty or zero; a typed price or the
  // two-character code prevents it.
  const Case cases[] = {{kWarrant, "0", true}, {kWarrant, "", true}, {kWarrant, "0.5", false}, {"12", "0", false}};
  for (UINT edit : {qz::kBuyPrice, qz::kSellPrice})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.code) + " / " + c.price + (edit == qz::kBuyPrice ? " buy" : " sell"));
      EnterCode(c.code);
      ::SetFocus(Item(edit));
      SetText(edit, c.price);
      // Counted just before the focus leaves the edit, so queries caused by entering the code or
      // the price are not taken for this one.
      const std::size_t before = Queries().size();
      ::SetFocus(Item(qz::kWtList));
      Advance(50);
      EXPECT_EQ(Queries().size(), before + (c.asks ? 1 : 0));
    }
}

class KindSixteenQuery : public QuoteQuery {
 protected:
  // Set in the constructor because SetUp opens the panel, which takes its kind from the account; a
  // change in the test body would come too late.
  KindSixteenQuery() { account_.kind = 16; }
};

TEST_F(KindSixteenQuery, OnlyANewCodeAsksWith113) {
  CQzHQksDlg& p = Panel();
  ASSERT_EQ(p.m_nAccountKind, 16);
  EnterCode(kWarrant);
  p.m_nActiveSide = 0;
  // The message's second parameter tells a new code, 1, from a repeated query, 0. Only the first
  // adds the query mode field, and only for this kind of account.
  for (LPARAM lp : {1, 0}) {
    SCOPED_TRACE(lp);
    ::PostMessage(PanelWnd(), WM_QUOTE_REQUERY, 0, lp);
    Advance(50);
    const auto sent = Queries();
    ASSERT_FALSE(sent.empty());
    const auto& fields = sent.back().fields;
    if (lp > 0) {
      ASSERT_EQ(fields.count(f::kQueryMode), 1u);
      EXPECT_EQ(fields.at(f::kQueryMode), "1");
    } else {
      EXPECT_EQ(fields.count(f::kQueryMode), 0u);
    }
  }
}

// Runs the whole path: the posted message sends the query, the host's answer becomes a book, and
// the book fills the labels and the buy edit with ask 1.
TEST_F(QuoteQuery, TheHostsAnswerFillsTheBook) {
  CQzHQksDlg& p = Panel();
  EnterCode(kStockSh);  // 10.00 with two decimals: bid 1 10.00, ask 1 10.01
  p.m_strPriceFmt = "%.2f";
  p.m_nPriceDecimals = 2;
  p.m_nActiveSide = 0;
  ::PostMessage(PanelWnd(), WM_QUOTE_REQUERY, 0, 0);
  Advance(200);
  EXPECT_EQ(Text(1368), "10.00");
  EXPECT_EQ(Text(1367), "10.01");
  EXPECT_EQ(Text(1377), "100") << "10000 shares, in lots";
  EXPECT_EQ(Text(qz::kBuyPrice), "10.01");
  // The answer must set the flag again, or the periodic query would stay held back.
  EXPECT_EQ(p.m_bQuoteAnswered, 1);
}

}  // namespace
