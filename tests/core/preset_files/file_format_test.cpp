// The preset-order file itself: key, name, identity of a record, reading,
// appending and removing, and what a damaged file or a failed write leaves.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/preset_files.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "services/trace_log.h"
#include "tests/core/preset_files/ymd_file_test.h"

namespace {

using namespace ymd_test;

// ---- key and name ----

struct KeyCase {
  const char* format;
  const char* maskedUid;
  const char* key;
};

TEST(YmdKey, PiecesOfTheMaskedIdFillTheFormat) {
  const KeyCase cases[] = {
      {kYmdKeyFormat, "", "TideTurnsagaInstTheSea"},
      {kYmdKeyFormat, "a", "aTideTurnsagaInstTheSea"},
      {kYmdKeyFormat, "ab", "abTideTurnsagaInstTheSea"},
      {kYmdKeyFormat, "abc", "abTideTurnscagaInstTheSea"},
      {kYmdKeyFormat, "abcdefg", "abTideTurnscagaInstTheSeadefg"},
      {kYmdKeyFormat, "0123456789012345678", "01TideTurns2agaInstTheSea3456789012345678"},
      // Another format is taken as text: only "%s" and "%%" are fields.
      {"%s-%d-%%-%s-%s-%s", "abcd", "ab-%d-%-c-d-"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " / " + c.maskedUid);
    EXPECT_EQ(BuildYmdKey(c.format, c.maskedUid), c.key);
  }
  EXPECT_EQ(BuildYmdKey(kYmdKeyFormat, "ab").size(), 24u);
  EXPECT_EQ(BuildYmdKey(kYmdKeyFormat, "0123456789012345678").size(), 41u);
}

struct NameCase {
  const char* folder;
  const char* uid;
  int kind;
  const char* userId;
  const char* accountId;
  const char* name;  // "" = no file
};

TEST(YmdFileName, KindThirtyTwoCarriesTheUserId) {
  const NameCase cases[] = {
      {"C:\\acc\\", "u01", 32, "88", "123", "C:\\acc\\u01_88123.ymd"},
      {"C:\\acc\\", "u01", 1, "88", "123", "C:\\acc\\u01_123.ymd"},
      {"C:\\acc\\", "u01", 0, "88", "123", "C:\\acc\\u01_123.ymd"},
      // The folder is used as it comes.
      {"/data/acc", "u01", 1, "88", "123", "/data/accu01_123.ymd"},
      // No id leads out of the folder.
      {"/data/", "../u01", 1, "88", "123", ""},
      {"/data/", "u01", 1, "88", "1\\23", ""},
      {"/data/", "u01", 32, "8/8", "123", ""},
      {"", "u01", 1, "88", "123", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(std::string(c.uid) + " kind " + std::to_string(c.kind));
    EXPECT_EQ(BuildYmdFileName(c.folder, c.uid, c.kind, c.userId, c.accountId), c.name);
  }
}

// ---- identity ----

struct MatchCase {
  const char* what;
  UINT wtfs;
  char bsflag;
  const char* code;
  double price;
  int qty;
  bool matches;
};

TEST(YmdIdentity, ModeDirectionCodeQuantityAndPriceAtModeZero) {
  const YmdFileRecord stored = Record("ab1234", '0', 0.0f, 300, 0, "name");
  const YmdFileRecord anyPrice = Record("600000", '1', 10.5f, 100, 3);
  const YmdFileRecord tenFive = Record("600000", '0', 10.5f, 100);
  const MatchCase cases[] = {
      {"all equal", 0, '0', "ab1234", 0.0, 300, true},
      {"price just inside", 0, '0', "ab1234", 0.00009, 300, true},
      {"price just inside below", 0, '0', "ab1234", -0.00009, 300, true},
      {"price 0.0001 above", 0, '0', "ab1234", 0.0001, 300, false},
      {"price 0.0001 below", 0, '0', "ab1234", -0.0001, 300, false},
      {"other mode", 1, '0', "ab1234", 0.0, 300, false},
      {"other direction", 0, '1', "ab1234", 0.0, 300, false},
      {"code differs in case", 0, '0', "AB1234", 0.0, 300, false},
      {"code is a prefix", 0, '0', "ab123", 0.0, 300, false},
      {"other quantity", 0, '0', "ab1234", 0.0, 301, false},
      {"no code", 0, '0', nullptr, 0.0, 300, false},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(YmdRecordMatches(stored, c.wtfs, c.bsflag, c.code, c.price, c.qty), c.matches);
  }
  // A non-zero mode ignores the price; mode 0 compares the single-precision
  // price widened to double.
  EXPECT_TRUE(YmdRecordMatches(anyPrice, 3, '1', "600000", 99.0, 100));
  EXPECT_TRUE(YmdRecordMatches(tenFive, 0, '0', "600000", 10.50005, 100));
  EXPECT_FALSE(YmdRecordMatches(tenFive, 0, '0', "600000", 10.5002, 100));
}

// ---- reading, appending, removing ----

class YmdFile : public ::testing::Test {
 protected:
  YmdFile() {
    folder_ = FreshFolder("core_preset_files_");
    file_.path = (folder_ / "u01_123.ymd").string();
    file_.key = BuildYmdKey(kYmdKeyFormat, "9x7ab");
  }
  ~YmdFile() override {
    g_bTraceLog = 0;
    g_szLogPath[0] = 0;
    std::filesystem::remove_all(folder_);
  }

  std::vector<YmdFileRecord> Read(YmdFileResult expected = YmdFileResult::kDone) {
    std::vector<YmdFileRecord> records;
    EXPECT_EQ(ReadYmdFile(file_, &records), expected);
    return records;
  }

  std::vector<YmdFileRecord> ThreeRecords() {
    return {Record("600000", '0', 10.0f, 100, 0, "first"), Record("000001", '1', 12.5f, 200, 0, "second"),
            Record("600036", '0', 33.3f, 300, 2, "third")};
  }

  std::filesystem::path folder_;
  YmdFileAccess file_;
};

TEST_F(YmdFile, AppendedOneByOneEqualsEncipheredWhole) {
  const auto records = ThreeRecords();
  for (const YmdFileRecord& r : records) ASSERT_EQ(AppendYmdFileRecords(file_, &r, 1), YmdFileResult::kDone);
  EXPECT_EQ(ReadRaw(file_.path), Enciphered(records, file_.key));
  const auto back = Read();
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(Bytes(back), Bytes(records));
  // A whole body written elsewhere reads back the same way.
  WriteRaw(file_.path, Enciphered(records, file_.key));
  EXPECT_EQ(Bytes(Read()), Bytes(records));
}

TEST_F(YmdFile, LengthDecidesWhatAFileHolds) {
  const auto records = ThreeRecords();
  EXPECT_TRUE(Read(YmdFileResult::kNone).empty());
  EXPECT_FALSE(std::filesystem::exists(file_.path));  // reading creates nothing

  WriteRaw(file_.path, "");
  EXPECT_TRUE(Read(YmdFileResult::kNone).empty());

  const std::string two = Enciphered({records[0], records[1]}, file_.key);
  WriteRaw(file_.path, two);
  const auto back = Read();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(Name(back[0]), "first");
  EXPECT_EQ(Name(back[1]), "second");

  WriteRaw(file_.path, two.substr(0, 143));
  EXPECT_TRUE(Read(YmdFileResult::kDamaged).empty());
}

// A damaged file loses nothing: no reader, appender or remover changes it,
// and the trace says why.
TEST_F(YmdFile, DamagedFileIsLeftAsItIs) {
  g_bTraceLog = 1;
  const std::string logs = folder_.string() + "/";
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", logs.c_str());
  const auto records = ThreeRecords();
  const std::string damaged = Enciphered(records, file_.key).substr(0, 3 * 72 - 5);
  WriteRaw(file_.path, damaged);

  Read(YmdFileResult::kDamaged);
  EXPECT_EQ(AppendYmdFileRecords(file_, &records[0], 1), YmdFileResult::kDamaged);
  EXPECT_EQ(RemoveFirstYmdFileRecord(file_, [](const YmdFileRecord&) { return true; }), YmdFileResult::kDamaged);
  EXPECT_EQ(ReadRaw(file_.path), damaged);

  SYSTEMTIME today;
  GetLocalTime(&today);
  const std::string trace = ReadRaw(TraceLogFileName("", today));
  EXPECT_NE(trace.find(file_.path), std::string::npos);
  EXPECT_NE(trace.find("(211)"), std::string::npos);
}

TEST_F(YmdFile, RemovalTakesTheFirstMatchOnly) {
  auto records = ThreeRecords();
  records[2] = Record("600000", '0', 10.0f, 100, 0, "twin");  // same identity as the first
  WriteRaw(file_.path, Enciphered(records, file_.key));
  auto isFirst = [](const YmdFileRecord& r) { return YmdRecordMatches(r, 0, '0', "600000", 10.0, 100); };

  EXPECT_EQ(RemoveFirstYmdFileRecord(file_, isFirst), YmdFileResult::kDone);
  auto back = Read();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(Name(back[0]), "second");
  EXPECT_EQ(Name(back[1]), "twin");

  EXPECT_EQ(RemoveFirstYmdFileRecord(file_, isFirst), YmdFileResult::kDone);
  const std::string before = ReadRaw(file_.path);
  EXPECT_EQ(RemoveFirstYmdFileRecord(file_, isFirst), YmdFileResult::kNoMatch);
  EXPECT_EQ(ReadRaw(file_.path), before);

  // The last record goes: the file stays, empty.
  EXPECT_EQ(RemoveFirstYmdFileRecord(file_, [](const YmdFileRecord&) { return true; }), YmdFileResult::kDone);
  EXPECT_TRUE(std::filesystem::exists(file_.path));
  EXPECT_EQ(std::filesystem::file_size(file_.path), 0u);
  EXPECT_EQ(RemoveFirstYmdFileRecord(file_, [](const YmdFileRecord&) { return true; }), YmdFileResult::kNone);
}

// A removal that cannot finish (here: the temporary file cannot be made)
// leaves the old file whole; an append does not go through that file.
TEST_F(YmdFile, FailedWriteKeepsTheOldFile) {
  const auto records = ThreeRecords();
  const std::string stored = Enciphered(records, file_.key);
  WriteRaw(file_.path, stored);
  std::filesystem::create_directory(file_.path + ".tmp");

  EXPECT_EQ(RemoveFirstYmdFileRecord(file_, [](const YmdFileRecord&) { return true; }), YmdFileResult::kFailed);
  EXPECT_EQ(ReadRaw(file_.path), stored);
  EXPECT_EQ(AppendYmdFileRecords(file_, &records[0], 1), YmdFileResult::kDone);
  EXPECT_EQ(Read().size(), 4u);

  YmdFileAccess folder = file_;
  folder.path = file_.path + ".tmp";
  EXPECT_EQ(AppendYmdFileRecords(folder, &records[0], 1), YmdFileResult::kFailed);
}

// The host's own component keeps appending to the file while ours appends:
// a record it writes after our append lands in the same file.
TEST_F(YmdFile, AppendKeepsWhatAnotherWriterAppendsMeanwhile) {
  const auto records = ThreeRecords();
  WriteRaw(file_.path, Enciphered({records[0]}, file_.key));
  std::ofstream host(file_.path, std::ios::binary | std::ios::app);
  ASSERT_TRUE(host.is_open());

  ASSERT_EQ(AppendYmdFileRecords(file_, &records[1], 1), YmdFileResult::kDone);
  const std::string theirs = Enciphered({records[2]}, file_.key);
  host.write(theirs.data(), static_cast<std::streamsize>(theirs.size()));
  host.close();

  EXPECT_EQ(Bytes(Read()), Bytes(records));
}

TEST_F(YmdFile, UnusableKeyReadsNothing) {
  WriteRaw(file_.path, Enciphered(ThreeRecords(), file_.key));
  file_.key.clear();
  EXPECT_TRUE(Read(YmdFileResult::kFailed).empty());
  const YmdFileRecord r = Record("600000", '0', 1.0f, 1);
  EXPECT_EQ(AppendYmdFileRecords(file_, &r, 1), YmdFileResult::kFailed);
}

// Appenders on several threads and a remover on another: every record
// appended is kept and exactly the removed ones are gone.
struct AppendWork {
  const YmdFileAccess* file;
  char bsflag;
  std::atomic<int> failures{0};
};

UINT AppendMany(void* p) {
  auto* w = static_cast<AppendWork*>(p);
  for (int i = 0; i < 15; ++i) {
    const YmdFileRecord r = Record("600000", w->bsflag, 10.0f, i + 1);
    if (AppendYmdFileRecords(*w->file, &r, 1) != YmdFileResult::kDone) ++w->failures;
  }
  return 0;
}

TEST_F(YmdFile, AppendsAndRemovalsDoNotLoseEachOther) {
  std::vector<YmdFileRecord> seed;
  for (int i = 0; i < 15; ++i) seed.push_back(Record("000001", '1', 5.0f, 7));
  WriteRaw(file_.path, Enciphered(seed, file_.key));
  AppendWork a{&file_, '0'}, b{&file_, '0'};
  Thread* ta = BeginThread(&AppendMany, &a);
  Thread* tb = BeginThread(&AppendMany, &b);
  ASSERT_TRUE(ta && tb);
  int removed = 0;
  for (int i = 0; i < 15; ++i)
    removed += RemoveFirstYmdFileRecord(file_, [](const YmdFileRecord& r) {
                 return YmdRecordMatches(r, 0, '1', "000001", 5.0, 7);
               }) == YmdFileResult::kDone;
  EXPECT_TRUE(WaitForThread(ta, 60000));
  EXPECT_TRUE(WaitForThread(tb, 60000));
  delete ta;
  delete tb;
  EXPECT_EQ(removed, 15);
  EXPECT_EQ(a.failures + b.failures, 0);
  const auto back = Read();
  EXPECT_EQ(back.size(), 30u);
  for (const YmdFileRecord& r : back) EXPECT_EQ(r.bsflag, '0');
}

}  // namespace
