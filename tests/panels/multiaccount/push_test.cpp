// The multi-account panel's push-quote client: started once with the
// panel's window, a "58" code subscribed by the set-up (the one before
// cancelled), pushed books shown, a failed fetch empties the book, the end
// with the panel, and the last code restored whether or not the library is
// there. The blocks the library is started with are the shared client's and
// are tested with the warrant panel.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/host_codes.h"
#include "host/quote_records.h"
#include "hostsim/push_client.h"
#include "platform/files/profile.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

constexpr const char* kWarrant = "580026";
constexpr const char* kWarrant2 = "580027";
constexpr const char* kPassword = "test-pwd-l2!";

class Push : public VipFixture {
 protected:
  Push() { openAtSetUp_ = false; }
  void SetUp() override {
    VipFixture::SetUp();
    if (HasFatalFailure()) return;
    Host().AddStock(kWarrant, "江铜CWB1", 1.234, 1);
    Host().AddStock(kWarrant2, "江铜CWB2", 2.345, 1);
    Port().SetPushQuotesAllowed(true);
    if (withLibrary_) {
      lib_ = std::make_unique<hostsim::SimPushClient>(Host().HomePath() + host::kPushClientLibrary);
      Host().SystemProfile().SetValue("ROOT/SysSet/fyx/level2", "password", kPassword);
      hostsim::WriteLevel2ServerFile(side_->Gui(), Host().HomePath(), kPassword, "10.0.0.8", 7800);
    }
  }
  void TearDown() override {
    VipFixture::TearDown();
    lib_.reset();
  }
  std::string UserIni() { return CVipHQksDlg::UserIniPath(Port().GetUserPath()); }
  void SetUpBuyCode(const std::string& code) {
    Panel().m_strBuyCode = code;
    Panel().ShowData();
    Panel().SetupBuyCode();
    Advance(50);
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
  std::string Ask1() { return Text(vip::kBookLabels[9]); }
  std::string Title() { return ::GetWindowTextString(PanelWnd()); }

  bool withLibrary_ = true;
  std::unique_ptr<hostsim::SimPushClient> lib_;
};

TEST_F(Push, A58CodeIsSubscribedAndItsPushedBooksShow) {
  OpenPanel();
  ASSERT_TRUE(Panel().m_bPushClient);
  ASSERT_EQ(lib_->Starts().size(), 1u);
  EXPECT_EQ(lib_->Starts()[0].window, PanelWnd());
  EXPECT_EQ(lib_->Starts()[0].message, host::WM_PUSH_QUOTE);

  SetUpBuyCode(kStock);
  EXPECT_EQ(lib_->SubscribedCode(), "") << "only codes beginning 58";
  EXPECT_EQ(Title(), "多帐户交易疾风令");

  SetUpBuyCode(kWarrant);
  EXPECT_EQ(lib_->SubscribedCode(), kWarrant);
  EXPECT_EQ(Panel().m_strPushCode, kWarrant);
  EXPECT_EQ(Title(), "多帐户交易疾风令(高速盘口)");
  Panel().m_strPriceFmt = "%.3f";
  ASSERT_TRUE(lib_->Push(kWarrant, Book(1.233f, 1.235f)));
  Advance(50);
  EXPECT_EQ(Ask1(), "1.235");
  EXPECT_GT(Panel().m_nPushSeq, 0u) << "copy-data records must be newer than this";

  // The next set-up cancels the first subscription before the second.
  const size_t before = lib_->Subscribes().size();
  SetUpBuyCode(kWarrant2);
  const auto calls = lib_->Subscribes();
  ASSERT_EQ(calls.size(), before + 2);
  EXPECT_EQ(calls[before].marketClass, 0xFF);
  EXPECT_EQ(calls[before].code, "");
  EXPECT_EQ(calls[before + 1].code, kWarrant2);
  EXPECT_EQ(lib_->SubscribedCode(), kWarrant2);
}

TEST_F(Push, RefusedSubscriptionsStayOnHostQueriesAndAFailedFetchEmptiesTheBook) {
  OpenPanel();
  lib_->SetRefuseSubscriptions(true);
  SetUpBuyCode(kWarrant);
  EXPECT_EQ(Panel().m_strPushCode, "");
  EXPECT_EQ(Title(), "多帐户交易疾风令");
  lib_->SetRefuseSubscriptions(false);
  SetUpBuyCode(kWarrant2);
  ASSERT_EQ(Panel().m_strPushCode, kWarrant2);
  ASSERT_TRUE(lib_->Push(kWarrant2, Book(2.344f, 2.346f)));
  Advance(50);
  ASSERT_NE(Ask1(), "");
  // The library has no book of another code: the fetch fails.
  const float reference = Panel().m_fRefPrice;
  ASSERT_GT(reference, 0.0f);
  Panel().m_strPushCode = kWarrant;
  ::SendMessage(PanelWnd(), host::WM_PUSH_QUOTE, 0, 0);
  EXPECT_EQ(Ask1(), "");
  EXPECT_FLOAT_EQ(Panel().m_fRefPrice, reference) << "the colours keep their reference";
}

TEST_F(Push, TheClientEndsWithThePanel) {
  OpenPanel();
  ASSERT_TRUE(Panel().m_bPushClient);
  ClosePanel();
  EXPECT_EQ(lib_->EndCount(), 1);
  EXPECT_FALSE(lib_->Running());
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
    WritePrivateProfileString("vipfyx", "lastzqdm", c.stored, UserIni());
    OpenPanel();
    Advance(200);
    EXPECT_FALSE(Panel().m_bPushClient);
    EXPECT_EQ(Text(vip::kBuyCode), c.shown) << c.stored;
    EXPECT_EQ(Text(vip::kSellCode), c.shown) << c.stored;
    if (*c.shown != '\0') {
      EXPECT_EQ(::GetFocus(), Item(vip::kBuyPrice)) << c.stored;
    }
    ClosePanel();
    WritePrivateProfileString("vipfyx", "lastzqdm", "", UserIni());
  }
}

}  // namespace
}  // namespace vip_test
