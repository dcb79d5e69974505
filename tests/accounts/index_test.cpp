// The account indexes: preset orders with their serial numbers, rule types,
// locked holdings, seen fills and the pruning of the open-order map.
#include <string>

#include <gtest/gtest.h>

#include "accounts/account_indexes.h"
#include "order_fixture.h"
#include "services/sys_settings.h"

namespace {

using accounts_test::OrderFixture;

class AccountIndexes : public OrderFixture {
 protected:
  void Rule(const char* code, BOOL bzy, BOOL bzs, BOOL bhl) {
    auto* z = new ZyzsInfo();
    std::snprintf(z->zqdm, sizeof z->zqdm, "%s", code);
    z->bzy = bzy;
    z->bzs = bzs;
    z->bhl = bhl;
    rec_->ZyzsList.push_back(z);
    rec_->ZyzsIndex[code] = z;
  }
  void Lock(const char* code, int setcode, const char* gddm, const char* xwdm) {
    auto* g = new GfLockInfo();
    std::snprintf(g->zqdm, sizeof g->zqdm, "%s", code);
    std::snprintf(g->gddm, sizeof g->gddm, "%s", gddm);
    std::snprintf(g->xwdm, sizeof g->xwdm, "%s", xwdm);
    g->setcode = setcode;
    rec_->GfLockList.push_back(g);
    rec_->GfLockIndex[std::string(code) + gddm + std::to_string(setcode) + xwdm] = g;
  }
};

TEST_F(AccountIndexes, PresetsGetConsecutiveSerialsAndAreFoundAsStored) {
  SysSettings.cycle_type = 3;
  SysSettings.cycle_nminute = 15;
  SysSettings.bcftip = TRUE;
  YmdInfo y;
  std::snprintf(y.zqdm, sizeof y.zqdm, "%s", "600000");
  y.cycle_type = 9;
  YmdInfo* a = AddYmdRecord(rec_, y);
  YmdInfo* b = AddPanelYmdRecord(rec_, y);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->nymdid, a->nymdid + 1);
  EXPECT_EQ(a->cycle_type, 3);
  EXPECT_EQ(a->cycle_nminute, 15);
  EXPECT_EQ(a->bcftip, TRUE);
  EXPECT_EQ(b->cycle_type, 9);  // the panel's own
  YmdInfo key;
  key.nymdid = b->nymdid;
  std::snprintf(key.zqdm, sizeof key.zqdm, "%s", "600000");
  EXPECT_EQ(FindYmdRecord(rec_, &key), b);
  EXPECT_NE(FindYmdRecord(rec_, &key), &key);
  EXPECT_EQ(rec_->YmdList.size(), 2u);
  EXPECT_EQ(AddYmdRecord(nullptr, y), nullptr);
  EXPECT_EQ(FindYmdRecord(rec_, nullptr), nullptr);
}

// Serial 1 with code "200001" and serial 12 with code "00001" would read the
// same without the key's separator; each must lead to its own record.
TEST_F(AccountIndexes, PresetsWhoseSerialAndCodeRunTogetherKeepTheirOwnKeys) {
  YmdInfo y;
  std::snprintf(y.zqdm, sizeof y.zqdm, "%s", "200001");
  {
    ScopedLock lock(*rec_->pYmdLock);
    rec_->nYmdSerial = 1;
  }
  YmdInfo* first = AddYmdRecord(rec_, y);
  {
    ScopedLock lock(*rec_->pYmdLock);
    rec_->nYmdSerial = 12;
  }
  std::snprintf(y.zqdm, sizeof y.zqdm, "%s", "00001");
  YmdInfo* second = AddPanelYmdRecord(rec_, y);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(first->nymdid, 1);
  ASSERT_EQ(second->nymdid, 12);
  EXPECT_EQ(FindYmdRecord(rec_, first), first);
  EXPECT_EQ(FindYmdRecord(rec_, second), second);
  EXPECT_NE(YmdIndexKey(*first), YmdIndexKey(*second));
  YmdInfo other;
  other.nymdid = 1;
  std::snprintf(other.zqdm, sizeof other.zqdm, "%s", "00001");
  EXPECT_EQ(FindYmdRecord(rec_, &other), nullptr) << "serial and code must both match";
  ScopedLock lock(*rec_->pYmdLock);
  EXPECT_EQ(rec_->YmdIndex.size(), 2u);
}

TEST_F(AccountIndexes, RuleTypes) {
  Rule("1", TRUE, FALSE, FALSE);
  Rule("2", FALSE, TRUE, FALSE);
  Rule("3", FALSE, TRUE, TRUE);
  Rule("4", FALSE, FALSE, TRUE);
  Rule("5", FALSE, FALSE, FALSE);
  struct Case {
    const char* code;
    int want;
  } cases[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 1}, {"5", 0}, {"6", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(GetZyzsType(rec_, c.code), c.want);
  }
  ZyzsInfo key;
  std::snprintf(key.zqdm, sizeof key.zqdm, "%s", "3");
  EXPECT_EQ(FindZyzsRecord(rec_, &key), rec_->ZyzsIndex["3"]);
  EXPECT_EQ(GetZyzsType(nullptr, "1"), 0);
}

TEST_F(AccountIndexes, LockedHoldings) {
  Lock("600000", 1, "G1", "");
  EXPECT_FALSE(IsHoldingLocked(rec_, "600000", 1, "G1", ""));  // count 0: nothing is locked
  rec_->nGfLockCount = 1;
  EXPECT_TRUE(IsHoldingLocked(rec_, "600000", 1, "G1", ""));
  EXPECT_FALSE(IsHoldingLocked(rec_, "600000", 0, "G1", ""));
  EXPECT_EQ(RemoveGflockRecord(rec_, "600000", 0, "G1", ""), 0);  // other set code
  EXPECT_EQ(rec_->GfLockList.size(), 1u);
  RemoveGflockRecord(rec_, "600000", 1, "G1", "");
  EXPECT_TRUE(rec_->GfLockList.empty());
  EXPECT_FALSE(IsHoldingLocked(rec_, "600000", 1, "G1", ""));
}

TEST_F(AccountIndexes, SeenFills) {
  EXPECT_EQ(LookupAccountPair(rec_, "345", "12"), 0);
  EXPECT_EQ(LookupAccountPair(rec_, "345", "12"), 1);
  EXPECT_EQ(LookupAccountPair(rec_, "45", "123"), 0);  // not the same fill
  StoreAccountPair(rec_, "9", "8");
  EXPECT_EQ(LookupAccountPair(rec_, "9", "8"), 1);
  StoreAccountPair(rec_, "", "8");
  EXPECT_EQ(rec_->SeenFills.size(), 3u);
  rec_->bLoggedIn = 0;
  EXPECT_EQ(LookupAccountPair(rec_, "345", "12"), 0);
}

TEST_F(AccountIndexes, OpenOrderEntriesLeaveWhenClosed) {
  struct Case {
    const char* what;
    int cjsl;
    WORD finished;
    bool kept;
  } cases[] = {{"open", 100, 0, true}, {"complete", 500, 0, false}, {"unknown", -1, 0, false},
               {"finished", 100, 1, false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string wtbh = std::to_string(++n);
    WtInfo info = Info(wtbh.c_str());
    WtRecord* o = AddWtToCache(rec_, &info);
    ASSERT_EQ(rec_->OpenWtMap.count(wtbh), 1u);
    {
      ScopedLock lock(*rec_->pWtLock);
      o->cjsl = c.cjsl;
      o->bFinished = c.finished;
    }
    EXPECT_EQ(RemoveAccountIndexEntry(rec_, wtbh.c_str()), c.kept ? o : nullptr);
    EXPECT_EQ(rec_->OpenWtMap.count(wtbh), c.kept ? 1u : 0u);
  }
  EXPECT_EQ(RemoveAccountIndexEntry(rec_, "999"), nullptr);
  EXPECT_EQ(rec_->OpenWtMap.size(), 1u);
}

}  // namespace
