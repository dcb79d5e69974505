// The multi-account panel on the simulated host for the benchmarks: the
// module on the virtual clock with the panel open, and up to 200 extra
// accounts put in the registry as logged-in records (their lists filled as
// the workers would leave them). Made once per process (DeskOnce).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounts/order_cache.h"
#include "bench/warrant_desk.h"
#include "core/app.h"
#include "core/fyx_addin.h"
#include "hostsim/module_harness.h"
#include "hostsim/port_window.h"
#include "hostsim/view_frames.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/ui/driver.h"

namespace vip_bench {

// Also the upper bound for the account counts given to SetOpenOrders and SetHoldings, which index
// extra_ unchecked.
constexpr int kMaxExtraAccounts = 200;
constexpr int kSecurities = 100;

inline std::string Code(int i) {
  char code[8];
  std::snprintf(code, sizeof code, "600%03d", i);
  return code;
}

// Call UseAccounts before timing: the extra accounts start switched off. The setters fill the
// records directly, under the records' own locks, and may be called again with other sizes between
// runs.
class Desk {
 public:
  // zone_ is declared before clock_ and so is built first; the fixed zone is in place when the
  // 9:30 start time is converted.
  Desk() : zone_(480), clock_(fyx::LocalToCrtTime(2026, 1, 5, 9, 30, 0) * 1000, 1000) {
    folder_ = std::filesystem::temp_directory_path() / "fyx_bench_multiaccount";
    std::filesystem::remove_all(folder_);
    TheApp().InitInstance();
    addin_ = std::make_unique<CFyxAddin>();
    warrant_bench::Module() = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &warrant_bench::ModuleObject);
    side_ = &hostsim::SimHostWindows::Install(harness_->Port());
    harness_->Initialise();
    hostsim::SimHost& host = harness_->Host();
    for (int i = 0; i < kSecurities; ++i) host.AddStock(Code(i), "股票" + std::to_string(i), 10.0 + i * 0.01, 1);
    hostsim::AccountSetup setup;
    setup.accountId = "100001";
    setup.userId = "u100001";
    setup.funds = 1000000;
    hostsim::SimClient* client = host.AddAccount(setup);
    harness_->Login(client);
    harness_->SetActive(client);
    fyx::ui::PumpFor(500);
    frames_ = std::make_unique<hostsim::SimViewFrames>(harness_->Port(), side_);
    std::string why;
    HWND frame = frames_->Open("vips.multihbuysell", &why);
    if (frame == nullptr) {
      std::fprintf(stderr, "the panel did not open: %s\n", why.c_str());
      // _Exit ends the process without running destructors or exit handlers, so the half-built
      // desk is not torn down.
      std::_Exit(1);
    }
    panel_ = dynamic_cast<CVipHQksDlg*>(frames_->ViewIn(frame));
    fyx::ui::PumpFor(500);
    // Index a in extra_ is the number the account was made with, which Extra and the setters rely
    // on.
    for (int a = 0; a < kMaxExtraAccounts; ++a) extra_.push_back(MakeAccount(a));
  }

  CVipHQksDlg& Panel() { return *panel_; }
  ClientInfo* Extra(int a) { return extra_[a]; }
  hostsim::SimModuleHarness& Harness() { return *harness_; }

  // The first n extra accounts take part (logged in and ready), the rest
  // are left out of the group's walk.
  void UseAccounts(int n) {
    // Walks all the extra accounts, not just n, so that a run with 50 after one with 200 switches
    // accounts 50 to 199 off again.
    for (int a = 0; a < kMaxExtraAccounts; ++a) {
      extra_[a]->bLoggedIn = a < n ? 1 : 0;
      extra_[a]->bReady = a < n ? 1 : 0;
      extra_[a]->nParam500 = a < n ? 0 : 1;
    }
  }

  // total open orders spread over the first `accounts` accounts.
  void SetOpenOrders(int accounts, int total) {
    // Clears every extra account, since an earlier call may have spread its orders over more of
    // them.
    for (ClientInfo* rec : extra_) ClearOrders(rec);
    for (int i = 0; i < total; ++i) {
      // Needs accounts of at least 1. With 50 accounts, order 153 goes to account 3 as number
      // 500153, code 600053, bsflag 1 and price 10.53; 2,000 orders give 40 to each.
      ClientInfo* rec = extra_[i % accounts];
      auto* r = new WtRecord();
      std::snprintf(r->wtbh, sizeof r->wtbh, "%d", 500000 + i);
      std::snprintf(r->zqdm, sizeof r->zqdm, "%s", Code(i % kSecurities).c_str());
      std::snprintf(r->zqmc, sizeof r->zqmc, "%s", "股票");
      std::snprintf(r->gddm, sizeof r->gddm, "%s", "A100001");
      r->setcode = 1;
      r->zhlb = 1;
      r->bsflag = static_cast<WORD>(i % 2);
      r->wtjg = 10.0 + (i % 100) * 0.01;
      r->wtsl = 10000;
      r->cjsl = 100;
      r->wtsj[3] = 10;
      {
        // List, map and count change under one lock. Order numbers are unique within a call, so no
        // map entry is overwritten and nWtCount matches the map. The block releases pWtLock before
        // IndexCachedWt is called.
        ScopedLock lock(*rec->pWtLock);
        LinkAfterHead(rec->pWtList, r);
        rec->WtMap[r->wtbh] = r;
        ++rec->nWtCount;
      }
      IndexCachedWt(rec, r->wtbh, r);
    }
  }

  void SetHoldings(int accounts) {
    for (int a = 0; a < accounts; ++a) {
      ClientInfo* rec = extra_[a];
      ScopedLock lock(*rec->pGfLock);
      // assign replaces the old list, so repeated calls do not add up. Accounts past the given
      // count keep their earlier holdings.
      rec->GfList.assign(kSecurities, GfListItem{});
      for (int i = 0; i < kSecurities; ++i) {
        GfListItem& g = rec->GfList[i];
        std::snprintf(g.zqdm, sizeof g.zqdm, "%s", Code(i).c_str());
        std::snprintf(g.zqmc, sizeof g.zqmc, "%s", "股票");
        std::snprintf(g.gddm, sizeof g.gddm, "%s", "A100001");
        g.setcode = 1;
        g.zhlb = 1;
        // The quantity differs by account, so a summed row shows who was counted: over 200
        // accounts, 200 * 1000 + 19,900 = 219,900 per security. Account 5 has 1005, giving sz
        // 10552.5 and yk 502.5.
        g.gfsl = 1000 + a;
        g.kmsl = 1000;
        g.cbj = 10.0f;
        g.zxj = 10.5f;
        g.sz = g.gfsl * 10.5;
        g.yk = g.gfsl * 0.5;
        g.nDecimals = 2;
      }
      rec->nGfCount = kSecurities;
    }
  }

 private:
  // The record is filled before it enters ClientMap, and the registry lock covers only that
  // insertion. Account 3 gets the key "bench3|9100003". ClientMap and extra_ then hold the same
  // pointer, which Desk never deletes.
  ClientInfo* MakeAccount(int a) {
    ClientInfo* rec = NewClientInfo();
    rec->szAccountId = "9" + std::to_string(100000 + a);
    rec->szRequestAccount = rec->szAccountId;
    rec->szUserKey = "bench" + std::to_string(a);
    rec->nKind = 1;
    rec->bLoggedIn = 0;
    rec->bReady = 0;
    rec->nParam500 = 1;
    ScopedLock lock(AccountRegistryLock);
    ClientMap[rec->szUserKey + "|" + rec->szAccountId] = rec;
    return rec;
  }
  // The two locks are taken one after the other, never nested.
  static void ClearOrders(ClientInfo* rec) {
    {
      ScopedLock lock(*rec->pOpenWtLock);
      rec->OpenWtMap.clear();
    }
    ScopedLock lock(*rec->pWtLock);
    rec->WtMap.clear();
    rec->pWtList = nullptr;  // the records are left: the bench's process ends at once
    rec->nWtCount = 0;
  }

  // Declaration order matters: members are built downwards and destroyed upwards, so frames_ would
  // go before harness_, harness_ before addin_, and the clock and zone last.
  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  hostsim::SimHostWindows* side_ = nullptr;
  std::unique_ptr<hostsim::SimViewFrames> frames_;
  CVipHQksDlg* panel_ = nullptr;
  std::vector<ClientInfo*> extra_;
};

}  // namespace vip_bench
