// The warrant panel's quick sell: the quantity from the sell strategy over
// the account's sellable quantity (whole, fixed, one part of N), the
// part-count table advancing with its progress label, the boxes of a sell
// that has no strategy or nothing to sell, the lock screen, and the sell
// strategy radios (stored at once, selling in parts when the panel closes).
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/sys_settings.h"
#include "tests/panels/warrant/list_data.h"
#include "tests/panels/warrant/order_path_fixture.h"

namespace qz_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

constexpr const char* kGddm = "A10001";  // the account's Shanghai A code

class QuickSell : public OrderPathFixture {
 protected:
  void SetUp() override {
    OrderPathFixture::SetUp();
    Panel().m_strPriceFmt = "%.3f";
    Panel().m_nActiveSide = 1;
    Panel().m_strSellCode = kWarrant;
  }
  // The account's holdings index as the workers leave it, and the broker's
  // holding: one holding of the warrant under the account's shareholder code.
  void Sellable(long long kmsl) {
    Broker().SetHolding(kAccountId, kWarrant, kmsl, 1.0);  // so that the broker takes the sell
    ClientInfo* rec = Account();
    ScopedLock lock(*rec->pGfLock);
    rec->GfList = {Holding(kWarrant, "江铜CWB1", kmsl, kmsl, 1.0f, 1.0f)};
    rec->nGfCount = 1;
    rec->GfIndex.clear();
    rec->GfIndex[std::string(kGddm) + kWarrant] = &rec->GfList[0];
  }
  void Entry(int left) {
    CQzHQksDlg& p = Panel();
    p.m_nQzqcCount = 1;
    std::snprintf(p.m_szQzqcCode[0], sizeof p.m_szQzqcCode[0], "%s", kWarrant);
    std::snprintf(p.m_szQzqcGddm[0], sizeof p.m_szQzqcGddm[0], "%s", kGddm);
    p.m_nQzqcLeft[0] = left;
  }
  // One quick sell at a price that rests (the orders do not fill), its
  // answers let in; the quantity sent, 0 for none.
  long long SellOnce(long long kmsl) {
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    Sellable(kmsl);
    Panel().QuickSell(1.300);
    const std::vector<int> q = OrderQuantities();
    Advance(300);
    EXPECT_FALSE(Panel().OrdersOut());
    EXPECT_LE(q.size(), 1u);
    return q.empty() ? 0 : q[0];
  }
};

struct SizingCase {
  const char* what;
  int mode;
  int inParts, parts, left;  // left 0: the code has no entry
  unsigned fixed;
  long long sellable;
  long long sold;
  const char* label;  // nullptr: not looked at
};

TEST_F(QuickSell, TheStrategySizesTheSellFromTheSellableQuantity) {
  const SizingCase cases[] = {
      {"whole position, not in lots", 1, 0, 3, 0, 0, 12345, 12345, nullptr},
      {"fixed below the holding", 2, 0, 3, 0, 10000, 12345, 10000, nullptr},
      {"fixed above the holding", 2, 0, 3, 0, 10000, 4500, 4500, nullptr},
      {"a third in lots", 1, 1, 3, 3, 0, 10000, 3300, "2/3"},
      {"a third below a lot sells all", 1, 1, 3, 3, 0, 250, 250, "2/3"},
      {"the last part takes the rest", 2, 1, 3, 1, 10000, 6700, 6700, "3/3"},
      {"one part", 1, 1, 1, 1, 0, 10000, 10000, "1/1"},
      {"no entry: a third, nothing advanced", 1, 1, 3, 0, 0, 10000, 3300, ""},
      // Selling in parts goes first; mode 3 alone sizes nothing.
      {"in parts with mode 3", 3, 1, 2, 2, 0, 10000, 5000, "1/2"},
      // 5,000,000,000 would wrap to 705,032,704 in 32 bits.
      {"beyond 32 bits", 1, 0, 3, 0, 0, 5000000000LL, 999999900, nullptr},
  };
  for (const SizingCase& c : cases) {
    SCOPED_TRACE(c.what);
    SysSettings.SELLVOLFLAG = static_cast<signed char>(c.mode);
    SysSettings.USERQZQC = c.inParts;
    SysSettings.QZQCNUM = c.parts;
    SysSettings.FIXSELLVOL = c.fixed;
    Panel().m_nQzqcCount = 0;
    if (c.left > 0) Entry(c.left);
    Panel().m_strSellProgress.clear();
    Panel().UpdateData(FALSE);
    EXPECT_EQ(SellOnce(c.sellable), c.sold);
    EXPECT_TRUE(BoxTexts().empty());
    if (c.label != nullptr) {
      EXPECT_EQ(Text(qz::kSellProgress), c.label);
    }
  }
}

TEST_F(QuickSell, SellingInPartsWalksThePartsAndStartsAgain) {
  SysSettings.SELLVOLFLAG = 1;
  SysSettings.USERQZQC = 1;
  SysSettings.QZQCNUM = 3;
  Entry(3);
  EXPECT_EQ(SellOnce(10000), 3300);
  EXPECT_EQ(Text(qz::kSellProgress), "2/3");
  EXPECT_EQ(SellOnce(10000), 5000);
  EXPECT_EQ(Text(qz::kSellProgress), "1/3");
  EXPECT_EQ(SellOnce(10000), 10000);
  EXPECT_EQ(Text(qz::kSellProgress), "3/3");
  EXPECT_EQ(Panel().m_nQzqcLeft[0], 3);
}

struct RefusedCase {
  const char* what;
  int mode;
  int inParts;
  const char* code;
  long long sellable;
  const char* box;
};

TEST_F(QuickSell, ASellWithoutStrategyOrSharesShowsWhyAndFreesTheSlot) {
  const RefusedCase cases[] = {
      {"no strategy chosen", 0, 0, kWarrant, 10000, "请设置固定卖出量或权证清仓次数!"},
      {"in parts but no mode yet", 0, 1, kWarrant, 10000, "请设置固定卖出量或权证清仓次数!"},
      // Mode 3 sizes no sell of its own: the user is asked for a strategy,
      // not told that the shares held are none.
      {"mode 3 alone", 3, 0, kWarrant, 10000, "请设置固定卖出量或权证清仓次数!"},
      {"nothing sellable", 1, 0, kWarrant, 0, "没有可卖股份!"},
      {"no code on the side", 2, 0, "", 10000, "没有可卖股份!"},
  };
  SysSettings.FIXSELLVOL = 1000;
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    SysSettings.SELLVOLFLAG = static_cast<signed char>(c.mode);
    SysSettings.USERQZQC = c.inParts;
    SysSettings.QZQCNUM = 3;
    Panel().m_strSellCode = c.code;
    EXPECT_EQ(SellOnce(c.sellable), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
    EXPECT_EQ(Panel().m_bIdle, 1);
  }
}

TEST_F(QuickSell, NothingIsSoldWhileTheLockScreenIsShown) {
  SysSettings.SELLVOLFLAG = 1;
  Panel().m_bLockShown = 1;
  EXPECT_EQ(SellOnce(10000), 0);
  Panel().m_bLockShown = 0;
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(QuickSell, TheSellQuantityRuleOfTheEntriesNeverAdvancesTheTable) {
  // The variant of the Enter key and the sellable answer: every mode but 2
  // gives the whole quantity.
  SysSettings.FIXSELLVOL = 1000;
  for (int mode : {0, 1, 3}) {
    SysSettings.SELLVOLFLAG = static_cast<signed char>(mode);
    EXPECT_EQ(Panel().SellQuantityFor(12345, kWarrant, kGddm, TRUE), 12345) << mode;
  }
  SysSettings.SELLVOLFLAG = 2;
  EXPECT_EQ(Panel().SellQuantityFor(12345, kWarrant, kGddm, TRUE), 1000);
  SysSettings.USERQZQC = 1;
  SysSettings.QZQCNUM = 3;
  Entry(2);
  EXPECT_EQ(Panel().SellQuantityFor(12345, kWarrant, kGddm, TRUE), 6100);
  EXPECT_EQ(Panel().SellQuantityFor(12345, kWarrant, "OTHER", TRUE), 4100) << "another holder's code: N parts";
  EXPECT_EQ(Panel().m_nQzqcLeft[0], 2);
  Panel().m_nQzqcLeft[0] = 0;  // a damaged count sells the rest, never divides by zero
  EXPECT_EQ(Panel().SellQuantityFor(12345, kWarrant, kGddm, TRUE), 12345);
}

TEST_F(QuickSell, AStrategyRadioIsStoredAtOnceSellingInPartsAtTheClose) {
  SysSettings.USERQZQC = 1;
  SaveSysSettings(&Port(), SYSSET_USERQZQC);
  const struct {
    UINT radio;
    int mode;
  } cases[] = {{qz::kSellAllOut, 1}, {qz::kSellFixedQty, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    SysSettings.USERQZQC = 1;
    ::ShowWindow(Item(qz::kSellProgress), SW_SHOW);
    SetText(qz::kSellQty, "500");
    ClickItem(c.radio);
    fyx::ui::PumpUntilIdle();
    EXPECT_EQ(SysSettings.SELLVOLFLAG, c.mode);
    EXPECT_EQ(SysSettings.USERQZQC, 0);
    EXPECT_FALSE(::IsWindowVisible(Item(qz::kSellProgress)));
    EXPECT_EQ(Text(qz::kSellQty), "");
    SysSettings.SELLVOLFLAG = 0;
    LoadSysSettings(&Port(), SYSSET_SELLVOLFLAG);
    EXPECT_EQ(SysSettings.SELLVOLFLAG, c.mode);
  }
  // Selling in parts keeps the mode and is not stored before the close.
  SysSettings.USERQZQC = 0;
  SaveSysSettings(&Port(), SYSSET_USERQZQC);
  SetText(qz::kSellQty, "500");
  ClickItem(qz::kSellInParts);
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(SysSettings.USERQZQC, 1);
  EXPECT_EQ(SysSettings.SELLVOLFLAG, 2);
  EXPECT_TRUE(::IsWindowVisible(Item(qz::kSellProgress)));
  EXPECT_EQ(Text(qz::kSellQty), "");
  LoadSysSettings(&Port(), SYSSET_USERQZQC);
  EXPECT_EQ(SysSettings.USERQZQC, 0);
  SysSettings.USERQZQC = 1;
  ClosePanel();
  SysSettings.USERQZQC = 0;
  LoadSysSettings(&Port(), SYSSET_USERQZQC);
  EXPECT_EQ(SysSettings.USERQZQC, 1);
}

}  // namespace
}  // namespace qz_test
