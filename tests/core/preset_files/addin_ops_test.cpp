// The add-in's two operations on preset-order files as the simulated host
// runs them: the login's load into YmdFileList, and the removal after a
// quick buy/sell confirmation with its announcement to host and panels.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app.h"
#include "core/fyx_addin.h"
#include "core/preset_files.h"
#include "host/helper_names.h"
#include "host/host_codes.h"
#include "hostsim/helper_base.h"
#include "hostsim/module_harness.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "tests/core/preset_files/ymd_file_test.h"
#include "tests/hostsim/sim_fixture.h"

namespace {

using namespace ymd_test;

CFyxAddin* g_module = nullptr;
IAddin* ModuleObject() { return g_module; }

// The module's service object as the host hands it back: counts reloads
// and notes what the host had been told by then.
class ReloadRecorder final : public hostsim::SimHelperBase<> {
 public:
  explicit ReloadRecorder(hostsim::SimPort& port) : port_(port) {}
  INT_PTR CallService27(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override {
    ++reloads;
    stateSeenFirst = StateThreeCount(port_) > 0;
    refreshRunFirst = RefreshRuns(port_) > 0;
    return 1;
  }
  static int StateThreeCount(hostsim::SimPort& port) {
    const auto states = port.StateValues();
    return static_cast<int>(std::count_if(states.begin(), states.end(), [](const auto& s) {
      return s.id == host::kStateYmdRewritten && s.value == 0;
    }));
  }
  static int RefreshRuns(hostsim::SimPort& port) {
    const auto runs = port.RunFeatures();
    return static_cast<int>(std::count(runs.begin(), runs.end(), std::string(host::kFeatureRefreshYmd)));
  }

  int reloads = 0;
  bool stateSeenFirst = false;
  bool refreshRunFirst = false;

 private:
  hostsim::SimPort& port_;
};

// The key the masked id "9x7ab" gives, written out.
constexpr char kKey[] = "9xTideTurns7agaInstTheSeaab";

class PresetFileOps : public ::testing::Test {
 protected:
  PresetFileOps() : zone_(480), clock_(hostsim_test::MondayMorningMs(), 1000) {
    TheApp().InitInstance();
    g_bExit = 0;
    g_bHostDisabled = 0;
    folder_ = FreshFolder("core_preset_ops_");
    addin_ = std::make_unique<CFyxAddin>();
    g_module = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &ModuleObject);
    initialised_ = harness_->Initialise();
    reloads_ = std::make_unique<ReloadRecorder>(harness_->Port());
    harness_->Port().RegisterHelper(host::kHelperFyx, reloads_.get());
  }
  ~PresetFileOps() override {
    {
      ScopedLock lock(AccountRegistryLock);
      g_pCurClient = nullptr;
    }
    if (rec_) {
      FreeYmdFileList(rec_);
      DeleteClientInfo(rec_);
    }
    harness_->Shutdown();
    addin_.reset();
    harness_.reset();
    g_module = nullptr;
    g_bExit = 0;
    g_bHostDisabled = 0;
    std::filesystem::remove_all(folder_);
  }

  // Account A1 of user u1 with its record (login id u01, masked id 9x7ab).
  void AddAccount(int kind = 1) {
    ASSERT_TRUE(initialised_);
    hostsim::AccountSetup setup;
    setup.userId = "u1";
    setup.accountId = "A1";
    setup.kind = kind;
    client_ = harness_->Host().AddAccount(setup);
    rec_ = NewClientInfo();
    rec_->szToken = client_->GetAccountKey2();
    rec_->szSummaryUid = "u01";
    rec_->szMaskedUid = "9x7ab";
  }
  void MakeCurrent() {
    harness_->Port().SetActive(client_);
    ScopedLock lock(AccountRegistryLock);
    g_pCurClient = rec_;
  }
  std::string FilePath(int kind = 1) const {
    return harness_->Host().AccountPath() + (kind == 32 ? "u01_u1A1.ymd" : "u01_A1.ymd");
  }
  void WriteFile(const std::vector<YmdFileRecord>& records) { WriteRaw(FilePath(), Enciphered(records, kKey)); }
  std::vector<YmdFileRecord> FileRecords() {
    std::vector<YmdFileRecord> records;
    ReadYmdFile({FilePath(), kKey}, &records);
    return records;
  }
  std::vector<std::string> ListNames() {
    std::vector<std::string> names;
    for (const YmdFileRecord* r : rec_->YmdFileList) names.push_back(Name(*r));
    return names;
  }
  void Remove(char bsflag, const char* code = "600000", double price = 10.0, int qty = 100) {
    addin_->RemoveYmdFileRecord(0, bsflag, code, price, qty);
  }
  void ExpectNoAnnouncement() {
    EXPECT_EQ(ReloadRecorder::StateThreeCount(harness_->Port()), 0);
    EXPECT_EQ(reloads_->reloads, 0);
    EXPECT_EQ(ReloadRecorder::RefreshRuns(harness_->Port()), 0);
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  std::unique_ptr<ReloadRecorder> reloads_;
  bool initialised_ = false;
  hostsim::SimClient* client_ = nullptr;
  ClientInfo* rec_ = nullptr;
};

class LoadByKind : public PresetFileOps, public ::testing::WithParamInterface<int> {};

TEST_P(LoadByKind, FileOfTheAccountFillsTheListInOrder) {
  const int kind = GetParam();
  AddAccount(kind);
  WriteRaw(FilePath(kind), Enciphered({Record("600000", '0', 10.0f, 100, 0, "first"),
                                       Record("000001", '1', 12.0f, 200, 0, "second")},
                                      kKey));
  ReplaceYmdFileList(rec_, {Record("999999", '0', 1.0f, 1, 0, "stale")});
  {
    ScopedLock lock(*rec_->YmdFileLock);
    addin_->LoadYmdFiles(rec_);
  }
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"first", "second"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadByKind, ::testing::Values(1, 32));

TEST_F(PresetFileOps, LoadLeavesTheListEmptyWithoutFileOrClient) {
  AddAccount();
  ReplaceYmdFileList(rec_, {Record("999999", '0', 1.0f, 1, 0, "stale")});
  addin_->LoadYmdFiles(rec_);
  EXPECT_TRUE(ListNames().empty());
  EXPECT_FALSE(std::filesystem::exists(FilePath()));  // not created

  WriteFile({Record("600000", '0', 10.0f, 100, 0, "first")});
  ReplaceYmdFileList(rec_, {Record("999999", '0', 1.0f, 1, 0, "stale")});
  rec_->szToken = "no-such-token";
  addin_->LoadYmdFiles(rec_);
  EXPECT_TRUE(ListNames().empty());

  // While the module stops nothing is touched.
  rec_->szToken = client_->GetAccountKey2();
  ReplaceYmdFileList(rec_, {Record("999999", '0', 1.0f, 1, 0, "stale")});
  g_bExit = 1;
  addin_->LoadYmdFiles(rec_);
  EXPECT_EQ(ListNames(), std::vector<std::string>{"stale"});
  addin_->LoadYmdFiles(nullptr);
}

// A quick sell takes the sell record; the buy record of the same order
// stays. The host hears of it first, then the module's own views, then the
// host's preset view is refreshed.
TEST_F(PresetFileOps, QuickSellRemovesTheSellRecordAndAnnounces) {
  AddAccount();
  MakeCurrent();
  WriteFile({Record("600000", '0', 10.0f, 100, 0, "buy"), Record("600000", '1', 10.0f, 100, 0, "sell")});

  Remove('1', "600000", 10.00004, 100);
  const auto left = FileRecords();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(Name(left[0]), "buy");
  EXPECT_EQ(ReloadRecorder::StateThreeCount(harness_->Port()), 1);
  EXPECT_EQ(reloads_->reloads, 1);
  EXPECT_TRUE(reloads_->stateSeenFirst);
  EXPECT_FALSE(reloads_->refreshRunFirst);
  EXPECT_EQ(harness_->Port().RunFeatures().back(), host::kFeatureRefreshYmd);
}

TEST_F(PresetFileOps, RemovingTheOnlyRecordLeavesAnEmptyFileAndStillAnnounces) {
  AddAccount();
  MakeCurrent();
  g_bHostDisabled = 1;  // the host's state is then left alone
  WriteFile({Record("600000", '0', 10.0f, 100, 0, "buy")});

  Remove('0');
  EXPECT_TRUE(std::filesystem::exists(FilePath()));
  EXPECT_EQ(std::filesystem::file_size(FilePath()), 0u);
  EXPECT_EQ(ReloadRecorder::StateThreeCount(harness_->Port()), 0);
  EXPECT_EQ(reloads_->reloads, 1);
  EXPECT_EQ(ReloadRecorder::RefreshRuns(harness_->Port()), 1);
}

TEST_F(PresetFileOps, NothingHappensWithoutAccountClientOrMatch) {
  AddAccount();
  WriteFile({Record("600000", '0', 10.0f, 100, 0, "buy")});
  const std::string stored = ReadRaw(FilePath());

  harness_->Port().SetActive(client_);
  Remove('0');  // no current account
  MakeCurrent();
  Remove('0', "600000", 10.0002, 100);  // another price
  Remove('1');                          // other direction
  g_bExit = 1;
  Remove('0');  // stopping
  g_bExit = 0;
  harness_->Port().SetActive(nullptr);
  Remove('0');  // no active client

  EXPECT_EQ(ReadRaw(FilePath()), stored);
  ExpectNoAnnouncement();
}

}  // namespace
