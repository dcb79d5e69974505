// Funds and holdings parsing: answers the simulated broker gives for real
// holdings and funds, and hand-made answers with damaged rows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "accounts/default_accounts.h"
#include "accounts/funds_holdings.h"
#include "hostsim/sim_job.h"

namespace {

namespace f = host::field;
using accounts_test::AccountFixture;
using hostsim::SimAnswer;
using hostsim::SimRow;

class FundsHoldings : public AccountFixture {
 protected:
  FundsHoldings() {
    UseOldQuerySet(rec_);  // 104 / 1114
  }

  // Queries holdings and funds through the request layer (fresh clients).
  void Query() {
    int rows = 0, slot = -1;
    ASSERT_TRUE(SendRequest(1114, rec_, &rows, &slot, 0, TRUE));
    ASSERT_TRUE(SendRequest(104, rec_, &rows, &slot, 0, TRUE));
  }
  bool Parse(int* changed = nullptr, int* substantial = nullptr) {
    int c = 0, s = 0;
    bool ok = ParseZjGfAnswer(rec_, -1, -1, &c, &s);
    if (changed) *changed = c;
    if (substantial) *substantial = s;
    return ok;
  }

  // Puts a hand-made answer of function into the host's cache for slot -1.
  void Cache(WORD function, SimAnswer answer) {
    auto* job = new hostsim::SimJob(host_->Requests(), client_);
    job->SetFunction(function);
    job->SetAnswer(std::move(answer));
    job->MarkAnswered();
    port_->SetCachedJob(FyxCacheName(rec_->szToken.c_str(), function, -1).c_str(), job, 0);
    job->Release();
  }
  static SimRow Holding(const std::string& code, const std::string& gddm, const std::string& qty,
                        const std::string& value, const std::string& last = "10.00") {
    return {{f::kCode, code},           {f::kGddm, gddm},       {f::kHoldingQuantity, qty},
            {f::kSellable, qty},        {f::kMarketValue, value}, {f::kLastPrice, last},
            {f::kCostPrice, "9.00"},    {f::kFloatingPl, "1"},   {f::kAccountId, "A1"}};
  }
  static SimRow FundsRow(const std::string& currency, const std::string& available,
                         const std::string& balance, const std::string& total) {
    return {{f::kAccountId, "A1"},   {f::kCurrency, currency}, {f::kAvailable, available},
            {f::kBalance, balance},  {f::kTotalAssets, total},  {f::kFunds280, "0"}, {f::kFunds161, "0"}};
  }
  std::string Gddm(int accountClass) {
    for (int i = 0; i < rec_->GddmRowCount; ++i)
      if (rec_->Gddms[i].nzhlb == accountClass) return rec_->Gddms[i].gddm;
    return "";
  }
  const GfListItem* Find(const std::string& key) {
    auto it = rec_->GfIndex.find(key);
    return it == rec_->GfIndex.end() ? nullptr : it->second;
  }
};

TEST_F(FundsHoldings, BrokerHoldingsAndFunds) {
  host_->Broker().SetHolding("A1", "600000", 1000, 9.0, 400);
  host_->Broker().SetHolding("A1", "000001", 500, 11.0);
  Query();
  int changed = 0, substantial = 0;
  ASSERT_TRUE(Parse(&changed, &substantial));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(substantial, 1);
  ASSERT_EQ(rec_->nGfCount, 2);
  ASSERT_EQ(rec_->GfList.size(), 3u);  // one zeroed slot beyond
  EXPECT_EQ(rec_->GfList[2].zqdm[0], '\0');
  const GfListItem* pf = Find("600000");
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->gfsl, 1000);
  EXPECT_EQ(pf->kmsl, 600);
  EXPECT_EQ(pf->zhlb, 1);
  EXPECT_EQ(pf->setcode, 1);
  EXPECT_STREQ(pf->zqmc, "浦发银行");
  EXPECT_EQ(Find(Gddm(1) + "600000"), pf);
  EXPECT_EQ(Find("1600000"), pf);
  const GfListItem* pa = Find("000001");
  ASSERT_NE(pa, nullptr);
  EXPECT_EQ(pa->setcode, 0);
  EXPECT_EQ(rec_->GfExIndex.count(Gddm(0) + "000001"), 1u);
  EXPECT_DOUBLE_EQ(rec_->Zj1.holdingsValue[0], 1000 * 10.0 + 500 * 12.0);
  EXPECT_EQ(rec_->Zj1.currencyMask, 1);
  EXPECT_DOUBLE_EQ(rec_->Zj1.balance[0], 100000);
  EXPECT_EQ(rec_->bFundsLoaded, 1);
  EXPECT_EQ(rec_->bFirstAnalysisDone, 1);
  EXPECT_EQ(rec_->nBackoffStep, 3);

  // The same answer again changes nothing.
  Query();
  ASSERT_TRUE(Parse(&changed, &substantial));
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(substantial, 0);
  EXPECT_EQ(client_->References(), 0);
}

TEST_F(FundsHoldings, ChangeDetection) {
  const std::string g = Gddm(1);
  Cache(104, SimAnswer{0, "", 0, {FundsRow("0", "1000", "1000", "1000")}});
  Cache(1114, SimAnswer{0, "", 0, {Holding("600000", g, "100", "1000.0000")}});
  ASSERT_TRUE(Parse());
  struct Case {
    const char* what;
    const char* qty;
    const char* value;
    int changed, substantial;
  } cases[] = {
      {"value moves by 0.00005", "100", "1000.00005", 0, 0},
      {"value moves by 0.0001", "100", "1000.0001", 1, 0},
      {"quantity changes", "200", "1000.0001", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Cache(1114, SimAnswer{0, "", 0, {Holding("600000", g, "100", "1000.0000")}});
    ASSERT_TRUE(Parse());
    Cache(1114, SimAnswer{0, "", 0, {Holding("600000", g, c.qty, c.value)}});
    int changed = -1, substantial = -1;
    ASSERT_TRUE(Parse(&changed, &substantial));
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(substantial, c.substantial);
  }
  // A funds balance change is substantial.
  Cache(104, SimAnswer{0, "", 0, {FundsRow("0", "1000", "900", "1000")}});
  int changed = 0, substantial = 0;
  ASSERT_TRUE(Parse(&changed, &substantial));
  EXPECT_EQ(substantial, 1);
}

TEST_F(FundsHoldings, DamagedRowsAreSkipped) {
  const std::string g = Gddm(1);
  SimRow otherAccount = Holding("600001", g, "100", "1000");
  otherAccount[f::kAccountId] = "B2";
  SimRow noCode = Holding("", g, "100", "1000");
  SimRow missingColumns = {{f::kCode, "600002"}};  // no quantity, no value: dropped
  SimRow badNumbers = Holding("600003", g, "abc", "x1", "z");
  SimRow zero = Holding("600004", g, "0", "0");
  SimRow good = Holding("600000", g, "300", "3000", "10.123");
  SimRow noRatio = Holding("600005", g, "100", "1000", "10");
  noRatio[f::kCostPrice] = "0";
  Cache(104, SimAnswer{0, "", 0, {FundsRow("5", "1", "1", "1"), FundsRow("0", "1000", "1000", "1000"),
                                  {{f::kCurrency, "junk"}}}});
  Cache(1114, SimAnswer{0, "", 0, {otherAccount, noCode, missingColumns, badNumbers, zero, good, noRatio}});
  ASSERT_TRUE(Parse());
  ASSERT_EQ(rec_->nGfCount, 2);
  EXPECT_EQ(Find("600001"), nullptr);
  EXPECT_EQ(Find("600002"), nullptr);
  EXPECT_EQ(Find("600003"), nullptr);
  EXPECT_EQ(Find("600004"), nullptr);
  ASSERT_NE(Find("600000"), nullptr);
  EXPECT_EQ(Find("600000")->nDecimals, 3);
  ASSERT_NE(Find("600005"), nullptr);
  EXPECT_EQ(Find("600005")->nDecimals, 2);
  EXPECT_DOUBLE_EQ(Find("600005")->ykbl, 0);
  EXPECT_EQ(rec_->Zj1.currencyMask, 1);  // currency 5 and the junk row changed nothing
  EXPECT_DOUBLE_EQ(rec_->Zj1.available[0], 1000);
}

TEST_F(FundsHoldings, ZeroRowsKeptForKinds16And32) {
  const std::string g = Gddm(1);
  Cache(104, SimAnswer{0, "", 0, {FundsRow("0", "1", "1", "1")}});
  Cache(1114, SimAnswer{0, "", 0, {Holding("600004", g, "0", "0")}});
  for (int kind : {1, 16, 32}) {
    SCOPED_TRACE(kind);
    rec_->nKind = kind;
    ASSERT_TRUE(Parse());
    EXPECT_EQ(rec_->nGfCount, kind == 1 ? 0 : 1);
  }
}

TEST_F(FundsHoldings, EmptyHoldingsAnswerEmptiesTables) {
  host_->Broker().SetHolding("A1", "600000", 1000, 9.0);
  Query();
  ASSERT_TRUE(Parse());
  ASSERT_EQ(rec_->nGfCount, 1);
  rec_->nBackoffStep = 10;
  Cache(1114, SimAnswer{});
  int changed = 0, substantial = 0;
  ASSERT_TRUE(Parse(&changed, &substantial));
  EXPECT_EQ(rec_->nGfCount, 0);
  EXPECT_TRUE(rec_->GfIndex.empty());
  ASSERT_EQ(rec_->GfList.size(), 1u);
  EXPECT_EQ(rec_->GfExList.size(), 1u);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(substantial, 1);
  EXPECT_EQ(rec_->nBackoffStep, 3);
}

TEST_F(FundsHoldings, MissingAnswersKeepTheTables) {
  host_->Broker().SetHolding("A1", "600000", 1000, 9.0);
  Query();
  ASSERT_TRUE(Parse());
  // A holdings answer cached only for slot 0 is not the one asked for.
  EXPECT_FALSE(ParseZjGfAnswer(rec_, 0, -1, nullptr, nullptr));
  EXPECT_FALSE(ParseZjGfAnswer(rec_, -1, 1, nullptr, nullptr));
  rec_->bLoggedIn = 0;
  EXPECT_FALSE(Parse());
  rec_->bLoggedIn = 1;
  EXPECT_EQ(rec_->nGfCount, 1);
  EXPECT_NE(Find("600000"), nullptr);
  EXPECT_EQ(client_->References(), 0);
}

TEST_F(FundsHoldings, ComputedTotalWhenField310IsZero) {
  rec_->nFundsFunc = 250;  // total source 1: field 310 first
  const std::string g = Gddm(1);
  Cache(1114, SimAnswer{0, "", 0, {Holding("600000", g, "100", "1000")}});
  SimRow row = FundsRow("0", "500", "800", "0");
  row[f::kFunds280] = "20";
  row[f::kFunds161] = "3";
  SimAnswer funds{0, "", 0, {row}};
  auto* job = new hostsim::SimJob(host_->Requests(), client_);
  job->SetFunction(250);
  job->SetAnswer(funds);
  job->MarkAnswered();
  port_->SetCachedJob(FyxCacheName(rec_->szToken.c_str(), 250, -1).c_str(), job, 0);
  job->Release();
  rec_->nHoldingsFunc = 1114;
  ASSERT_TRUE(Parse());
  EXPECT_DOUBLE_EQ(rec_->Zj1.total[0], 1000 + 800 + 20 + 3);
  EXPECT_EQ(rec_->nFundsTotalSource, 0);

  // With a total in field 310 that total is taken.
  row[f::kTotalAssets] = "5555";
  auto* job2 = new hostsim::SimJob(host_->Requests(), client_);
  job2->SetFunction(250);
  job2->SetAnswer(SimAnswer{0, "", 0, {row}});
  job2->MarkAnswered();
  port_->SetCachedJob(FyxCacheName(rec_->szToken.c_str(), 250, -1).c_str(), job2, 0);
  job2->Release();
  ASSERT_TRUE(ParseAnswerFields(rec_, -1));
  EXPECT_DOUBLE_EQ(rec_->Zj2.total[0], 5555);
  EXPECT_DOUBLE_EQ(rec_->Zj2.total310[0], 5555);
  EXPECT_DOUBLE_EQ(rec_->Currency0Totals[1], 5555);
}

TEST_F(FundsHoldings, FundsRowWithoutCurrencyIsCurrencyZero) {
  SimRow noCurrency = FundsRow("0", "1000", "900", "1000");
  noCurrency.erase(f::kCurrency);
  Cache(104, SimAnswer{0, "", 0, {noCurrency}});
  Cache(1114, SimAnswer{});
  ASSERT_TRUE(Parse());
  EXPECT_EQ(rec_->Zj1.currencyMask, 1);
  EXPECT_DOUBLE_EQ(rec_->Zj1.available[0], 1000);
  EXPECT_DOUBLE_EQ(rec_->Zj1.balance[0], 900);
  ASSERT_TRUE(ParseAnswerFields(rec_, -1));
  EXPECT_DOUBLE_EQ(GetAccountFunds(rec_), 900);
}

TEST_F(FundsHoldings, AnswerFieldsBalanceChangeShortensHoldingsInterval) {
  Cache(104, SimAnswer{0, "", 0, {FundsRow("0", "1000", "1000", "1000")}});
  Cache(1114, SimAnswer{});
  ASSERT_TRUE(Parse());
  rec_->nHoldingsInterval = 200;
  ASSERT_TRUE(ParseAnswerFields(rec_, -1));
  EXPECT_EQ(rec_->nHoldingsInterval, 200);  // same balance
  Cache(104, SimAnswer{0, "", 0, {FundsRow("0", "1000", "700", "1000")}});
  ASSERT_TRUE(ParseAnswerFields(rec_, -1));
  EXPECT_EQ(rec_->nHoldingsInterval, rec_->nBackoffStep);
  EXPECT_DOUBLE_EQ(rec_->Zj2.balance[0], 700);
}

TEST_F(FundsHoldings, Parameter500AccountsUseTheExtendedFields) {
  rec_->nParam500 = 1;
  const std::string g = Gddm(1);
  SimRow futures = Holding("IF2601", g, "0", "0");
  futures[f::kHolding721] = "3";
  futures[f::kHolding723] = "1";
  futures[f::kHolding722] = "12.5";
  SimRow fundsRow = FundsRow("0", "800", "900", "1000");
  fundsRow[f::kFunds714] = "7.5";
  fundsRow[f::kFunds717] = "1.25";
  Cache(104, SimAnswer{0, "", 0, {fundsRow}});
  Cache(1114, SimAnswer{0, "", 0, {futures}});
  int changed = 0, substantial = 0;
  ASSERT_TRUE(Parse(&changed, &substantial));
  ASSERT_EQ(rec_->nGfExCount, 1);  // kept for its held quantity 721
  const auto it = rec_->GfExIndex.find(g + "IF2601");
  ASSERT_NE(it, rec_->GfExIndex.end());
  EXPECT_EQ(it->second->f721, 3);
  EXPECT_DOUBLE_EQ(it->second->f722, 12.5);
  EXPECT_EQ(it->second->base.setcode, 1);  // the class itself
  EXPECT_DOUBLE_EQ(rec_->ExtraFunds[0], 7.5);
  EXPECT_DOUBLE_EQ(rec_->ExtraFunds[1], 800);
  EXPECT_DOUBLE_EQ(rec_->ExtraFunds[6], 1.25);

  // The held quantity decides a change for these accounts.
  futures[f::kHolding721] = "2";
  Cache(1114, SimAnswer{0, "", 0, {futures}});
  ASSERT_TRUE(Parse(&changed, &substantial));
  EXPECT_EQ(substantial, 1);
  Cache(1114, SimAnswer{0, "", 0, {futures}});
  ASSERT_TRUE(Parse(&changed, &substantial));
  EXPECT_EQ(substantial, 0);
}

TEST_F(FundsHoldings, Kind36WithoutItsSwitchParsesOnlyFunds) {
  rec_->nKind = 36;
  rec_->nHostFlag1224 = 0;
  Cache(104, SimAnswer{0, "", 0, {FundsRow("0", "800", "900", "1000")}});
  // No holdings answer in the cache: the funds alone are parsed.
  ASSERT_TRUE(Parse());
  EXPECT_DOUBLE_EQ(rec_->Zj1.balance[0], 900);
  rec_->nHostFlag1224 = 1;
  EXPECT_FALSE(Parse());
}

}  // namespace

// A long name: its 19 bytes of code page 936 are 27 in UTF-8, more than the
// record's field; the name is cut at a character inside the field.
TEST_F(FundsHoldings, LongNameStaysInsideTheField) {
  host_->AddStock("600998", "长江三峡集团股份有限", 5.0, 1);
  host_->Broker().SetHolding("A1", "600998", 100, 5.0);
  Query();
  int changed = 0, substantial = 0;
  ASSERT_TRUE(Parse(&changed, &substantial));
  const GfListItem* item = Find("600998");
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item->zqmc, "长江三峡集团");
  EXPECT_EQ(item->setcode, 1);
}
