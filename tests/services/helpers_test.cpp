/*
 * Runs small text, account, window-table and id-ring helpers, mostly over tables of inputs and
 * expected results. Much of what they depend on is process-wide, such as the exit flag, the
 * price-decimals switch, the account map and the current string table. The tests set that state
 * first and put it back at the end, so that the next one starts clean. Account records are
 * created, filled by hand and deleted by the test that uses them.
 */
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "module/client_info.h"
#include "module/globals.h"
#include "services/account_kinds.h"
#include "services/account_snapshots.h"
#include "services/panel_windows.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"
#include "tests/test_folder.h"

namespace {

struct InputCase {
  const char* text;
  int kind;
  int decimals;
  int limitPriceDot;
  BOOL ok;
};

// Kind 4 allows one dot and, with the switch on, at most the given decimals; with 0 decimals even
// "12." fails. Kind 10 takes a dot only at the end. Kind 7 passes three dots but not four, and
// kind 9 passes a leading minus but not inner ones. Empty text passes. The words "delete" and
// "select" are refused in any letter case, even in kinds 0 and 99, which otherwise accept the
// texts tried here.
TEST(InputText, KindsAndLimits) {
  const InputCase cases[] = {
      {"12.34", 4, 2, 1, TRUE},   {"12.345", 4, 2, 1, FALSE}, {"1.2.3", 4, 2, 1, FALSE},
      {"12.345", 4, 2, 0, TRUE},  {"12.", 4, 0, 1, FALSE},    {"123", 4, 0, 1, TRUE},
      {"5.", 10, -1, 1, TRUE},    {"5.3", 10, -1, 1, FALSE},  {".5", 10, -1, 1, FALSE},
      {"1200", 10, -1, 1, TRUE},  {"abc", 1, -1, 1, FALSE},   {"abcXYZ", 2, -1, 1, TRUE},
      {"a1", 3, -1, 1, TRUE},     {"a@b.c", 6, -1, 1, TRUE},  {"1.2.3.4", 7, -1, 1, TRUE},
      {"1.2.3.4.5", 7, -1, 1, FALSE}, {"***", 8, -1, 1, TRUE}, {"-1.5", 9, -1, 1, TRUE},
      {"1-2-3", 9, -1, 1, FALSE}, {"价", 1, -1, 1, FALSE},    {"价", 0, -1, 1, TRUE},
      {"", 1, -1, 1, TRUE},       {"xDeLeTe", 0, -1, 1, FALSE}, {"1 select", 99, -1, 1, FALSE},
      {"anything!", 99, -1, 1, TRUE},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " kind " + std::to_string(c.kind));
    g_CurClientSettings.LIMITPRICEDOT = c.limitPriceDot;
    EXPECT_EQ(ValidateInputText(c.text, c.kind, c.decimals), c.ok);
  }
  g_CurClientSettings.LIMITPRICEDOT = 0;
}

TEST(TextHelpers, DelimitedFields) {
  char out[16];
  // Fields count from 1. Nothing follows the closing delimiter, so there is no third field,
  // whereas the empty field between two delimiters below is found and returned as "".
  EXPECT_FALSE(GetDelimitedField("a|b|", out, sizeof out, 3, '|'));
  EXPECT_TRUE(GetDelimitedField("a||c", out, sizeof out, 2, '|'));
  EXPECT_STREQ(out, "");
  EXPECT_TRUE(GetDelimitedField("abc", out, sizeof out, 0, '|'));
  EXPECT_STREQ(out, "abc");
  // A size of 3 leaves room for two characters and the terminator; the cut still counts as
  // success.
  EXPECT_TRUE(GetDelimitedField("abcdef|x", out, 3, 1, '|'));
  EXPECT_STREQ(out, "ab");
  EXPECT_TRUE(GetDelimitedField("a|b|c", out, sizeof out, 3, '|'));
  EXPECT_STREQ(out, "c");
  EXPECT_FALSE(GetDelimitedField("a|b", out, sizeof out, 5, '|'));
}

TEST(TextHelpers, TrimsCodesAndNames) {
  struct {
    const char* in;
    const char* out;
  } trims[] = {{"", ""}, {"   ", ""}, {"  ab c  ", "ab c"}, {"\tx ", "\tx"}};
  for (const auto& t : trims) {
    char buf[16];
    std::strcpy(buf, t.in);
    TrimBlanks(buf);
    EXPECT_STREQ(buf, t.out);
  }
  std::string s = " \t ab \r\n";
  TrimString(s);
  EXPECT_EQ(s, "ab");

  // The code grows in place to six digits plus a terminator, so the buffer needs at least 7 bytes.
  // Three digits get "600" in front, four get "00", and five are refused and left unchanged.
  char code[8] = "123";
  EXPECT_TRUE(ExpandShortCode(code));
  EXPECT_STREQ(code, "600123");
  std::strcpy(code, "1234");
  EXPECT_TRUE(ExpandShortCode(code));
  EXPECT_STREQ(code, "001234");
  std::strcpy(code, "12345");
  EXPECT_FALSE(ExpandShortCode(code));
  EXPECT_STREQ(code, "12345");
  EXPECT_TRUE(IsWarrantCode("580001"));
  EXPECT_FALSE(IsWarrantCode("600000"));
  EXPECT_TRUE(IsCompleteCode("600000"));
  EXPECT_FALSE(IsCompleteCode("60000"));

  EXPECT_EQ(MakeCacheQueryName(1122), "zelv6stdgpcx_1122");
  char key[200] = "junk";
  MakeFyxCacheKey("T1", 254, key);
  EXPECT_STREQ(key, "zelv6fyxgpcx_T1254");
  // While the exit flag is set the key comes back empty, replacing the one built just before.
  g_bExit = 1;
  MakeFyxCacheKey("T1", 254, key);
  EXPECT_STREQ(key, "");
  g_bExit = 0;
  EXPECT_EQ(IntToString(-5), "-5");
}

TEST(TextHelpers, FilesAndIni) {
  const auto dir = fyxtest::TestFolder("services_helpers_files_");
  std::filesystem::create_directories(dir);
  const std::string ini = (dir / "usercomm.ini").string();
  {
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(ini) << "[FYX]\nlastzqdm = 600000\n";
  }
  EXPECT_TRUE(FileExists(ini.c_str()));
  EXPECT_FALSE(FileExists((dir / "none").string().c_str()));
  char out[10];
  // Section and key match in any letter case, blanks around the equals sign are dropped, and the
  // result counts the characters without the terminator.
  EXPECT_EQ(ReadIniString("fyx", "LASTZQDM", "", out, sizeof out, ini.c_str()), 6u);
  EXPECT_STREQ(out, "600000");
  std::filesystem::remove_all(dir);
}

class WithStrings : public ::testing::Test {
 protected:
  WithStrings() { SetCurrentStringTable(&table_, nullptr, "noname", 10240); }
  // Runs before table_ is destroyed, so the global pointer never outlives the table.
  ~WithStrings() override { SetCurrentStringTable(nullptr, nullptr, nullptr, 0); }
  CMLangTable table_;
};

// A value or field without a text of its own comes back unchanged. For price types the first
// argument matters: type 6 has a special text under 1 but reads as a limit order under 0, and type
// 3 is the reverse. The two texts starting with 五 differ in their second character, and the
// comparison is exact.
TEST_F(WithStrings, FieldAndPriceTypeTexts) {
  EXPECT_EQ(GetFieldValueText(130, "V"), "行权");
  EXPECT_EQ(GetFieldValueText(130, "9"), "9");
  EXPECT_EQ(GetFieldValueText(130, "1"), "卖出");
  EXPECT_EQ(GetFieldValueText(125, "5"), "5");
  EXPECT_EQ(GetFieldValueText(125, "13"), "三板B股");
  EXPECT_EQ(GetFieldValueText(514, "1"), "套期保值");
  EXPECT_EQ(GetFieldValueText(999, "x"), "x");
  EXPECT_EQ(GetPriceTypeText(1, 6), "五挡即成转限价");
  EXPECT_EQ(GetPriceTypeText(0, 6), "限价委托");
  EXPECT_EQ(GetPriceTypeText(0, 3), "即时成交剩余撤销");
  EXPECT_EQ(GetPriceTypeText(1, 3), "限价委托");
  EXPECT_EQ(GetPriceTypeText(1, 4), "五档即成剩撤");
}

TEST(AccountKinds, PredicatesAndShareholderClasses) {
  EXPECT_TRUE(IsNewQueryKind(72));
  EXPECT_FALSE(IsNewQueryKind(2));
  EXPECT_TRUE(IsKind26(26));
  EXPECT_FALSE(IsNotKind93(93));
  for (int c : {0, 2, 12, 13, 14}) EXPECT_EQ(ZhlbToSetcode(c), 0);
  for (int c : {1, 3, 5}) EXPECT_EQ(ZhlbToSetcode(c), 1);
  ClientInfo* rec = NewClientInfo();
  EXPECT_FALSE(IsAccountUsable(rec));
  rec->bLoggedIn = 1;
  EXPECT_TRUE(IsAccountUsable(rec));
  EXPECT_FALSE(IsAccountUsable(nullptr));
  std::strcpy(rec->Gddms[0].gddm, "A001");
  rec->Gddms[0].nzhlb = 1;
  // Two rows share this code with classes 2 and 3, which map to 0 and 1, so the row order decides
  // both lookups.
  std::strcpy(rec->Gddms[1].gddm, "0001");
  rec->Gddms[1].nzhlb = 2;
  std::strcpy(rec->Gddms[2].gddm, "0001");
  rec->Gddms[2].nzhlb = 3;
  rec->GddmRowCount = 3;
  EXPECT_EQ(GetGddmZhlb(rec, "0001"), 2) << "first match wins";
  EXPECT_EQ(GetGddmSetcode(rec, "0001"), 0);
  EXPECT_EQ(GetGddmSetcode(rec, "A001"), 1);
  EXPECT_EQ(GetGddmZhlb(rec, "a001"), 0) << "case-sensitive";
  EXPECT_EQ(GetGddmZhlb(nullptr, "A001"), 0);
  DeleteClientInfo(rec);
}

// No window stands behind these handles; they serve only to be stored and compared.
HWND Wnd(int n) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(n)); }

TEST(PanelWindows, NineteenSlotsInOrder) {
  PanelWindowTable = {};
  for (int i = 1; i <= 20; ++i) RegisterPanelWindow(Wnd(i), 1);
  EXPECT_EQ(PanelWindowTable.nCount, 19) << "the twentieth is ignored";
  UnregisterPanelWindow(Wnd(99));
  EXPECT_EQ(PanelWindowTable.nCount, 19);
  UnregisterPanelWindow(Wnd(1));
  ASSERT_EQ(PanelWindowTable.nCount, 18);
  // Removing the first entry moves the others down one slot, so slot 0 now holds window 2 and slot
  // 17 holds window 19.
  for (int i = 0; i < 18; ++i) EXPECT_EQ(PanelWindowTable.slots[i].hWnd, Wnd(i + 2));
  EXPECT_EQ(PanelWindowTable.slots[18].hWnd, nullptr);
  PanelWindowTable = {};
}

TEST(RecentIds, NoIdFiresTwiceWhileInTheRing) {
  DWORD ring[kRecentIdSlots] = {};
  ring[1] = 7;
  // With a count of 2 the id is found in slot 1, so the call refuses it and writes nothing at
  // index 5.
  EXPECT_FALSE(RememberRecentId(7, 2, 5, ring));
  EXPECT_EQ(ring[5], 0u);
  // A caller that counts up to 50 and wraps its index: the last 50 ids are
  // always remembered, slot 49 included.
  DWORD fresh[kRecentIdSlots] = {};
  int count = 0;
  int index = 0;
  // These 130 ids go round the 50 slots more than twice, so old entries are overwritten.
  for (DWORD id = 100; id < 230; ++id) {
    ASSERT_TRUE(RememberRecentId(id, count, index, fresh)) << id;
    if (count < kRecentIdSlots) ++count;
    index = (index + 1) % kRecentIdSlots;
    // For id 160 this goes back to 111, which is 50 ids. The refused calls must not write, or the
    // check itself would push out the oldest id.
    for (DWORD back = id; back + kRecentIdSlots > id && back >= 100; --back) {
      ASSERT_FALSE(RememberRecentId(back, count, index, fresh)) << "id " << back << " after " << id;
    }
  }
}

TEST(Snapshots, CopyRecordsUpToTheCapacityAndFilter) {
  std::vector<ClientInfo*> recs;
  for (int i = 0; i < 5; ++i) {
    ClientInfo* r = NewClientInfo();
    // Record 2 is logged out, record 1 has status 4 and record 3 has three connection attempts;
    // each of these keeps its record out of the monitored set, leaving 0 and 4.
    r->bLoggedIn = i != 2 ? 1 : 0;
    r->nFillsFunc = i < 3 ? 256 : 1108;
    r->nNewQueryProbe = -1;
    r->nUserStatus = i == 1 ? 4 : 0;
    r->nConnectAttempts = i == 3 ? 3 : 0;
    recs.push_back(r);
    ClientMap["k" + std::to_string(i)] = r;
  }
  ClientInfo* out[8];
  EXPECT_EQ(SnapshotAccounts(out, 8), 5);
  EXPECT_EQ(SnapshotAccounts(out, 3), 3) << "never past the caller's table";
  std::vector<std::string> keys;
  EXPECT_EQ(SnapshotAccountsWithKeys(out, keys, 8), 4);
  EXPECT_EQ(keys.size(), 4u);
  EXPECT_EQ(CollectWtNewQueryAccounts(out, 8), 3);
  EXPECT_EQ(CollectMonitoredAccounts(out, 8), 2) << "accounts 0 and 4";
  g_bExit = 1;
  EXPECT_EQ(SnapshotAccounts(out, 8), 0);
  EXPECT_EQ(CollectMonitoredAccounts(out, 8), 0);
  g_bExit = 0;
  // The map lets go of its pointers before the records are deleted.
  ClientMap.clear();
  for (ClientInfo* r : recs) DeleteClientInfo(r);
}

}  // namespace
