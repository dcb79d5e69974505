// The smart-trading panel's push-quote client: started once by the start
// timer with the panel's window, only a "58" code the host allows subscribed
// (the one before cancelled first), pushed books shown with the holdings
// revalued, a failed fetch empties the book, the end with the panel, and the
// last code restored whether or not the library is there. The blocks the
// library is started with are the shared client's and are tested with the
// warrant panel.
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "host/host_codes.h"
#include "host/quote_records.h"
#include "hostsim/push_client.h"
#include "platform/files/profile.h"
#include "panels/smart/zn_shared.h"
#include "tests/panels/smart/smart_fixture.h"

namespace zn_test {
namespace {

constexpr const char* kWarrant = "580026";
constexpr const char* kWarrant2 = "580027";
constexpr const char* kPassword = "test-pwd-l2!";
constexpr const char* kTitle = "智能交易精灵";
constexpr const char* kTitlePush = "智能交易精灵(高速盘口)";

class Push : public SmartFixture {
 protected:
  Push() { openAtSetUp_ = false; }
  void SetUp() override {
    SmartFixture::SetUp();
    if (HasFatalFailure()) return;
    Host().AddStock(kWarrant, "江铜CWB1", 1.234, 1);
    Host().AddStock(kWarrant2, "江铜CWB2", 2.345, 1);
    Port().SetPushQuotesAllowed(true);
    if (withLibrary_) {
      lib_ = std::make_unique<hostsim::SimPushClient>(Host().HomePath() + host::kPushClientLibrary);
      lib_->LeaveOut(leaveOut_);
      Host().SystemProfile().SetValue("ROOT/SysSet/fyx/level2", "password", kPassword);
      hostsim::WriteLevel2ServerFile(side_->Gui(), Host().HomePath(), kPassword, "10.0.0.8", 7800);
    }
  }
  void TearDown() override {
    SmartFixture::TearDown();
    lib_.reset();
  }
  std::string UserIni() { return CZnjyHQksDlg::UserIniPath(Port().GetUserPath()); }
  // A side set up as the code edit's change does; the host's first quote
  // answered.
  void SetUpCode(const std::string& code) {
    Panel().m_strBuyCode = code;
    Panel().UpdateData(FALSE);
    Panel().SetupBuyCode();
    Advance(1500);
    Panel().m_strPriceFormat = "%.3f";
  }
  static host::HqBookInfo Book(float bid1, float ask1) {
    host::HqBookInfo b{};
    b.reference = 1.200f;
    b.last = bid1;
    b.bidPrice[0] = bid1;
    b.bidVolume[0] = 12;
    b.askPrice[0] = ask1;
    b.askVolume[0] = 34;
    return b;
  }
  std::string Ask1() { return Text(zn::kAskPrice[0]); }
  std::string Title() { return ::GetWindowTextString(PanelWnd()); }

  bool withLibrary_ = true;
  std::set<std::string> leaveOut_;
  std::unique_ptr<hostsim::SimPushClient> lib_;
};

TEST_F(Push, OnlyA58CodeIsSubscribedAndItsPushedBookShows) {
  OpenPanel();
  ASSERT_TRUE(Panel().m_bPushClient);
  ASSERT_EQ(lib_->Starts().size(), 1u);
  EXPECT_EQ(lib_->Starts()[0].window, PanelWnd());
  EXPECT_EQ(lib_->Starts()[0].message, host::WM_PUSH_QUOTE);

  SetUpCode(kStock);
  EXPECT_EQ(lib_->SubscribedCode(), "") << "only codes beginning 58";
  EXPECT_TRUE(lib_->Subscribes().empty());
  EXPECT_EQ(Title(), kTitle);

  SetUpCode(kWarrant);
  ASSERT_EQ(lib_->SubscribedCode(), kWarrant);
  EXPECT_EQ(lib_->Subscribes().back().marketClass, Panel().m_nSetcode);
  EXPECT_EQ(Panel().m_strPushCode, kWarrant);
  EXPECT_EQ(Title(), kTitlePush);

  // A holding of the code is revalued by the push.
  CTradeListCtrl& gf = Panel().m_listGf;
  gf.DeleteAllRows();
  const int row = gf.InsertRow(0, "10001", 0, zn::kCellBack);
  gf.SetRowZqdm(row, kWarrant);
  gf.SetRowNzqsl(row, 1000);
  gf.SetRowCbj(row, 1.0);
  gf.SetRowXsflag(row, 1);
  Panel().m_strBuyPrice.clear();
  Panel().UpdateData(FALSE);
  ::SetFocus(Item(zn::kBuyCode));  // the emptied price asks the host once more
  Advance(1500);
  Panel().m_strBuyPrice.clear();
  Panel().UpdateData(FALSE);
  const float reference = Panel().m_fRefPrice;

  ASSERT_TRUE(lib_->Push(kWarrant, Book(1.301f, 1.305f)));
  Advance(50);
  EXPECT_EQ(Ask1(), "1.305");
  EXPECT_EQ(Text(zn::kBidVolume[0]), "12");
  EXPECT_EQ(Text(zn::kAskVolume[1]), "") << "a volume of 0 shows nothing";
  EXPECT_EQ(Text(zn::kBuyPrice), "1.305") << "an empty buy price takes ask 1";
  EXPECT_EQ(gf.GetCellText(row, 5), "1.301");
  EXPECT_EQ(gf.GetCellText(row, 7), "301.00");
  EXPECT_GT(Panel().m_nLastQuoteSeq, 0u) << "copy-data records must be newer than this";
  EXPECT_FLOAT_EQ(Panel().m_fRefPrice, reference) << "a push keeps the reference";

  // The next set-up cancels the first subscription before the second.
  const size_t before = lib_->Subscribes().size();
  SetUpCode(kWarrant2);
  const auto calls = lib_->Subscribes();
  ASSERT_EQ(calls.size(), before + 2);
  EXPECT_EQ(calls[before].marketClass, 0xFF);
  EXPECT_EQ(calls[before].code, "");
  EXPECT_EQ(calls[before + 1].code, kWarrant2);
  EXPECT_EQ(lib_->SubscribedCode(), kWarrant2);

  // Back to a plain code: the warrant is cancelled and nothing replaces it.
  SetUpCode(kStock);
  EXPECT_EQ(lib_->Subscribes().size(), before + 3);
  EXPECT_EQ(lib_->SubscribedCode(), "");
  EXPECT_EQ(Panel().m_strPushCode, "");
  EXPECT_EQ(Title(), kTitle);
}

TEST_F(Push, ACodeTheHostOrLibraryWillNotPushStaysOnHostQueries) {
  struct Case {
    const char* what;
    bool hostAllows;
    bool libraryRefuses;
  } cases[] = {{"the host forbids pushed quotes", false, false}, {"the library refuses", true, true}};
  OpenPanel();
  ASSERT_TRUE(Panel().m_bPushClient);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpCode(kStock);
    Port().SetPushQuotesAllowed(c.hostAllows);
    lib_->SetRefuseSubscriptions(c.libraryRefuses);
    SetUpCode(kWarrant);
    EXPECT_EQ(Panel().m_strPushCode, "");
    EXPECT_EQ(lib_->SubscribedCode(), "");
    EXPECT_EQ(Title(), kTitle);
    // A late notice for the code is ignored: nothing is fetched.
    const int acks = lib_->DataAckCount();
    ::SendMessage(PanelWnd(), host::WM_PUSH_QUOTE, 0, 0);
    EXPECT_EQ(lib_->DataAckCount(), acks);
    Port().SetPushQuotesAllowed(true);
    lib_->SetRefuseSubscriptions(false);
  }
}

TEST_F(Push, AFailedFetchEmptiesTheBookButKeepsItsReference) {
  OpenPanel();
  SetUpCode(kWarrant);
  ASSERT_EQ(Panel().m_strPushCode, kWarrant);
  ASSERT_TRUE(lib_->Push(kWarrant, Book(1.301f, 1.305f)));
  Advance(50);
  ASSERT_EQ(Ask1(), "1.305");
  const float reference = Panel().m_fRefPrice;
  ASSERT_GT(reference, 0.0f);
  // The library has no book of another code: the fetch fails.
  Panel().m_strPushCode = kWarrant2;
  ::SendMessage(PanelWnd(), host::WM_PUSH_QUOTE, 0, 0);
  EXPECT_EQ(Ask1(), "");
  EXPECT_EQ(Text(zn::kBidPrice[0]), "");
  EXPECT_FLOAT_EQ(Panel().m_fRefPrice, reference) << "later pushes are coloured against it";
}

TEST_F(Push, TheClientEndsWithThePanelWhicheverWayItGoes) {
  struct Case {
    const char* what;
    bool close;
  } cases[] = {{"closed", true}, {"destroyed without closing", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int ends = lib_->EndCount();
    OpenPanel();
    ASSERT_TRUE(Panel().m_bPushClient);
    SetUpCode(kWarrant);
    ASSERT_TRUE(lib_->Running());
    if (c.close)
      ClosePanel();
    else
      Panel().DestroyWindow();
    EXPECT_EQ(lib_->EndCount(), ends + 1);
    EXPECT_FALSE(lib_->Running());
    EXPECT_EQ(lib_->SubscribedCode(), "");
    ClosePanel();
  }
}

class PushWithoutLibrary : public Push {
 protected:
  PushWithoutLibrary() { withLibrary_ = false; }
};

TEST_F(PushWithoutLibrary, TheLastCodeComesBackOnlyWhenItHasSixCharacters) {
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {{"600000", "600000"}, {"60000", ""}, {"6000001", ""}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    WritePrivateProfileString("vipfyx", "lastzqdm", c.stored, UserIni());
    OpenPanel();
    Advance(200);
    EXPECT_FALSE(Panel().m_bPushClient);
    EXPECT_EQ(Text(zn::kBuyCode), c.shown);
    EXPECT_EQ(Text(zn::kSellCode), c.shown);
    if (*c.shown != '\0') {
      EXPECT_EQ(::GetFocus(), Item(zn::kBuyPrice));
    }
    ClosePanel();
    WritePrivateProfileString("vipfyx", "lastzqdm", "", UserIni());
  }
}

TEST_F(PushWithoutLibrary, A58CodeRunsOnHostQueries) {
  OpenPanel();
  ASSERT_FALSE(Panel().m_bPushClient);
  SetUpCode(kWarrant);
  EXPECT_EQ(Panel().m_strPushCode, "");
  EXPECT_EQ(Title(), kTitle);
  ::SendMessage(PanelWnd(), host::WM_PUSH_QUOTE, 0, 0);  // nothing to ask
}

class PushWithoutAnExport : public Push {
 protected:
  PushWithoutAnExport() { leaveOut_ = {host::kXClientEnd}; }
};

TEST_F(PushWithoutAnExport, TheLibraryIsNotStartedNorKept) {
  OpenPanel();
  EXPECT_FALSE(Panel().m_bPushClient);
  EXPECT_TRUE(lib_->Starts().empty());
  EXPECT_EQ(Panel().m_pushClient.lib, nullptr);
  SetUpCode(kWarrant);
  EXPECT_TRUE(lib_->Subscribes().empty());
  EXPECT_EQ(Title(), kTitle);
}

}  // namespace
}  // namespace zn_test
