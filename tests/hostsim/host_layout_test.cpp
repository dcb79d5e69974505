// The host headers compile together and their records keep the offsets the
// host and other add-ins read.
#include <cstddef>

#include <gtest/gtest.h>

#include "host/all.h"

TEST(HostLayout, RecordOffsets) {
  EXPECT_EQ(offsetof(host::StockStatusRecord, quotesConnected), 5u);
  EXPECT_EQ(offsetof(host::StockStatusRecord, pushAllowed), 16u);
  EXPECT_EQ(offsetof(host::StockStatusRecord, pushBlock), 20u);
  EXPECT_EQ(offsetof(host::StockStatusRecord, pushWord), 82u);
  EXPECT_EQ(offsetof(host::StockStatusRecord, specialRefresh), 90u);
  EXPECT_EQ(offsetof(host::QuoteRecord, last), 20u);
  EXPECT_EQ(offsetof(host::QuoteRecord, volume), 28u);
  EXPECT_EQ(offsetof(host::QuoteRecord, bidPrice), 61u);
  EXPECT_EQ(offsetof(host::QuoteRecord, askVolume), 121u);
  EXPECT_EQ(offsetof(host::LinkStockInfo, market), 60u);
  EXPECT_EQ(offsetof(host::HisCjInfo, price), 120u);
  EXPECT_EQ(offsetof(host::HisCjInfo, accountId), 167u);
  EXPECT_EQ(offsetof(host::FrozenQuantityRequest, seat), 145u);
  EXPECT_EQ(offsetof(host::FrozenQuantityRequest, bsflag), 173u);
  EXPECT_EQ(offsetof(host::PushOrderBlock, price), 84u);
  EXPECT_EQ(offsetof(host::PushOrderBlock, eventType), 126u);
  EXPECT_EQ(offsetof(host::PushOrderBlock, decimalsFlag), 190u);
  EXPECT_EQ(offsetof(host::GlanceQuote, sequence), 100u);
  EXPECT_EQ(offsetof(host::GlanceQuoteEx, reference), 25u);
  EXPECT_EQ(offsetof(host::GlanceQuoteEx, sequence), 117u);
  EXPECT_EQ(offsetof(host::HqBookInfo, bidPrice), 24u);
  EXPECT_EQ(offsetof(host::XClientProxyInfo, port), 5u);
  EXPECT_EQ(offsetof(host::XClientProxyInfo, user), 209u);
  EXPECT_EQ(offsetof(host::GridParamBlock, noReverse), 54u);
  EXPECT_EQ(offsetof(host::CustomContractFile, multiplier), 5504u);
}

TEST(HostLayout, RequiredInterfaces) {
  EXPECT_STREQ(host::kRequiredInterfaces[0].name, "IAddinPort");
  EXPECT_STREQ(host::kRequiredInterfaces[0].version, "6.12");
  EXPECT_STREQ(host::kRequiredInterfaces[12].name, "IKrJob");
  EXPECT_STREQ(host::kRequiredInterfaces[12].version, "6.08");
  EXPECT_STREQ(host::kRequiredInterfaces[16].version, "6.02");
}
