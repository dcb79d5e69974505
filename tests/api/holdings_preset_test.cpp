// FN1: the active account's stock preset-order file for callers, with the
// file present (its records converted, the capacity counted in 72-byte
// units), absent, empty and damaged (refused; the file stays byte for byte).
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/preset_files.h"
#include "services/host_objects.h"
#include "tests/api/holdings_fixture.h"

namespace {

using holdings_test::HoldingsFixture;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PresetInfo : public HoldingsFixture {
 protected:
  void SetUp() override {
    HoldingsFixture::SetUp();
    LogIn();  // A is active
    ClientInfo* a = RecA();
    ASSERT_NE(a, nullptr);
    HostRef<IKrClient> client(Port().GetActiveClient());
    HostRef<IKrUser> user = TakeClientUser(client.get());
    ASSERT_TRUE(ResolveYmdFile(&Port(), a->szSummaryUid, a->szMaskedUid, client.get(), user.get(), kYmdKeyFormat,
                               &file_));
    std::filesystem::remove(file_.path);
  }

  static YmdFileRecord Record(const char* code, char bsflag, const char* gddm, int qty, float price) {
    YmdFileRecord r{};
    std::memcpy(r.zqdm, code, std::min(std::strlen(code), sizeof r.zqdm));
    r.bsflag = bsflag;
    std::memcpy(r.gddm, gddm, std::min(std::strlen(gddm), sizeof r.gddm));
    r.setcode = 1;
    r.wtsl = qty;
    r.wtfs = 0;
    r.wtjg = price;
    r.wtrq = 20260105;
    r.reserved = 0xA5A5A5A5u;
    return r;
  }

  void Write(const std::vector<YmdFileRecord>& records) {
    ASSERT_EQ(AppendYmdFileRecords(file_, records.data(), records.size()), YmdFileResult::kDone);
  }

  BOOL Run(std::vector<char>& buf, int* len) { return Call("DorvaGN.FN1", nullptr, 0, buf.data(), len); }

  YmdFileAccess file_;
};

TEST_F(PresetInfo, RecordsInTheCallersForm) {
  // A code longer than 6 characters and a text that fills its field.
  Write({Record("600000", '0', "A10001", 1000, 9.87f), Record("6000360X", '1', "ABCDEFGHIJKLMNOPQRSTUVWXY", 300, 0)});
  std::vector<char> buf(200, 'x');
  int len = 200;
  ASSERT_TRUE(Run(buf, &len));
  ASSERT_EQ(len, 112);
  PresetInfoRecord out[2];
  std::memcpy(out, buf.data(), sizeof out);
  EXPECT_STREQ(out[0].zqdm, "600000");
  EXPECT_EQ(+out[0].bsflag, '0');
  EXPECT_STREQ(out[0].gddm, "A10001");
  EXPECT_EQ(+out[0].setcode, 1);
  EXPECT_EQ(+out[0].values[0], 1000u);
  EXPECT_EQ(+out[0].values[1], 0u);
  float price = 0;
  std::memcpy(&price, &out[0].values[2], sizeof price);
  EXPECT_EQ(price, 9.87f);  // bit for bit
  EXPECT_EQ(+out[0].values[3], 20260105u);
  EXPECT_EQ(+out[0].values[4], 0xA5A5A5A5u);
  EXPECT_EQ(std::string(out[0].spare, sizeof out[0].spare), std::string(6, '\0'));
  EXPECT_STREQ(out[1].zqdm, "600036");
  EXPECT_EQ(+out[1].bsflag, '1');
  EXPECT_STREQ(out[1].gddm, "ABCDEFGHIJKLMNOPQRS");
  for (size_t i = 112; i < buf.size(); ++i) ASSERT_EQ(buf[i], 'x');
  EXPECT_EQ(PinCountOf(RecA()), 0);
  EXPECT_EQ(LockLinesSince(0).back(), "exit lock FALSE...2-4");
}

TEST_F(PresetInfo, CapacityCountsFileRecords) {
  Write({Record("600000", '0', "A1", 100, 1.0f), Record("600036", '1', "A1", 200, 2.0f)});
  struct Case {
    int capacity;
    int len;
  };
  for (const Case& c : {Case{200, 112}, Case{144, 112}, Case{143, 56}, Case{72, 56}, Case{71, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.capacity);
    std::vector<char> buf(300, 'x');
    int len = c.capacity;
    EXPECT_TRUE(Run(buf, &len));
    EXPECT_EQ(len, c.len);
    for (size_t i = static_cast<size_t>(c.len); i < buf.size(); ++i) ASSERT_EQ(buf[i], 'x');
  }
}

TEST_F(PresetInfo, NoRecordsIsRefused) {
  struct Case {
    const char* name;
    std::string content;  // "absent": no file
    const char* lock;
  };
  const Case cases[] = {
      {"absent", "absent", "exit lock FALSE...2-3"},
      {"empty", "", "exit lock FALSE...2-1"},
      {"73 bytes (damaged)", std::string(73, '\x11'), "exit lock FALSE...2-2"},
      {"145 bytes (damaged)", std::string(145, '\x22'), "exit lock FALSE...2-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file_.path);
    if (c.content != "absent") std::ofstream(file_.path, std::ios::binary) << c.content;
    std::vector<char> buf(300, 'x');
    int len = 300;
    EXPECT_FALSE(Run(buf, &len));
    EXPECT_EQ(len, 0);
    EXPECT_EQ(std::count(buf.begin(), buf.end(), 'x'), 300);
    EXPECT_EQ(LockLinesSince(0).back(), c.lock);
    // Whatever was there is still there, byte for byte.
    if (c.content == "absent")
      EXPECT_FALSE(std::filesystem::exists(file_.path));
    else
      EXPECT_EQ(ReadAll(file_.path), c.content);
  }
  EXPECT_EQ(PinCountOf(RecA()), 0);
}

TEST_F(PresetInfo, NeedsTheActiveAccountsFile) {
  Write({Record("600000", '0', "A1", 100, 1.0f)});
  // B's file does not exist: B active reads B's file, which is absent.
  harness_->SetActive(b_);
  std::vector<char> buf(300, 'x');
  int len = 300;
  EXPECT_FALSE(Run(buf, &len));
  EXPECT_EQ(len, 0);
  harness_->SetActive(a_);
  len = 300;
  EXPECT_TRUE(Run(buf, &len));
  EXPECT_EQ(len, 56);
}

}  // namespace
