#include "services/quote_state.h"

#include "tests/services/services_fixture.h"

namespace {

using QuoteState = services_test::HostFixture;

TEST_F(QuoteState, FollowsTheHostsQuoteConnectionWhileQuotesAreUsable) {
  EXPECT_EQ(GetHostQuoteState(port_.get()), 1);
  port_->SetQuotesConnected(false);
  EXPECT_EQ(GetHostQuoteState(port_.get()), 0);
  port_->SetQuotesConnected(true);
  EXPECT_EQ(GetHostQuoteState(nullptr), 0);
  g_bExit = 1;
  EXPECT_EQ(GetHostQuoteState(port_.get()), 0);
  g_bExit = 0;
  g_bQuoteAvailable = 0;
  EXPECT_EQ(GetHostQuoteState(port_.get()), 0);
  g_bQuoteAvailable = 1;
}

}  // namespace
