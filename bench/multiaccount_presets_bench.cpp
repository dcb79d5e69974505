// The multi-account panel's preset list on the user-interface thread: the
// build from the group's lists (10, 25 and 50 accounts of 200 running
// presets and 100 rules each, one row per rule), the marking of the 500
// records of one ended batch in lists of 2,500 to 10,000 rows (the rows
// found by record in one walk), and the reload of the current account's
// preset-order file of 250 to 1,000 new records. Time per pass; the growth
// should be linear in each size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "accounts/account_indexes.h"
#include "bench/multiaccount_desk.h"
#include "core/preset_files.h"
#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "panels/multiaccount/vip_ymd_rows.h"
#include "services/host_objects.h"

namespace {

using vip_bench::Code;
using vip_bench::Desk;

constexpr int kPresetsPerAccount = 200, kRulesPerAccount = 100;

YmdInfo Preset(int i) {
  YmdInfo y;
  std::snprintf(y.zqdm, sizeof y.zqdm, "%s", Code(i % vip_bench::kSecurities).c_str());
  std::snprintf(y.zqmc, sizeof y.zqmc, "%s", "股票");
  y.nymdid = i + 1;
  y.mdtype = i % 4;
  y.bsflag = y.mdtype < 2 ? 0 : 1;
  y.cfjg = 10.0 + (i % 100) * 0.01;
  y.xsflag = 2;
  y.BRUNNING = 1;
  y.wtsl = 100;
  return y;
}

// Fills the lists of the first n extra accounts once (straight into the
// lists, as the workers leave them).
void FillLists(Desk& desk, int accounts) {
  static int filled = 0;
  for (int a = filled; a < accounts; ++a) {
    ClientInfo* rec = desk.Extra(a);
    {
      ScopedLock lock(*rec->pYmdLock);
      for (int i = 0; i < kPresetsPerAccount; ++i) {
        auto* y = new YmdInfo(Preset(i));
        rec->YmdList.push_back(y);
        IndexYmdRecord(rec, y);
      }
    }
    ScopedLock lock(*rec->pZyzsLock);
    for (int i = 0; i < kRulesPerAccount; ++i) {
      auto* z = new ZyzsInfo();
      std::snprintf(z->zqdm, sizeof z->zqdm, "%06d", 600000 + i);
      z->bzs = 1;
      z->zsbl = 5;
      z->xsflag = 2;
      rec->ZyzsList.push_back(z);
      rec->ZyzsIndex[z->zqdm] = z;
    }
  }
  if (accounts > filled) filled = accounts;
}

void BM_BuildYmdList(benchmark::State& state) {
  Desk& desk = warrant_bench::DeskOnce<Desk>();
  const int accounts = static_cast<int>(state.range(0));
  desk.UseAccounts(accounts);
  FillLists(desk, accounts);
  for (auto _ : state) desk.Panel().BuildYmdList();
  state.counters["rows"] = desk.Panel().m_listYmd.GetItemCount();
}

// One ended batch of 500 records of one account among the rows of the group.
void BM_YmdDoneBatch(benchmark::State& state) {
  Desk& desk = warrant_bench::DeskOnce<Desk>();
  // The batch's account holds 500 presets, the others 200 each.
  constexpr int kBatch = 500;
  const int accounts = (static_cast<int>(state.range(0)) - (kBatch - kPresetsPerAccount)) / kPresetsPerAccount;
  desk.UseAccounts(accounts);
  FillLists(desk, accounts);
  static bool grown = false;
  if (!grown) {
    grown = true;
    ClientInfo* rec = desk.Extra(0);
    ScopedLock lock(*rec->pYmdLock);
    for (int i = kPresetsPerAccount; i < kBatch; ++i) {
      auto* y = new YmdInfo(Preset(i));
      rec->YmdList.push_back(y);
      IndexYmdRecord(rec, y);
    }
  }
  // Presets only: the rule rows would only lengthen the walk.
  CVipHQksDlg& panel = desk.Panel();
  panel.BuildYmdList();
  CTradeListCtrl& list = panel.m_listYmd;
  for (int r = list.GetItemCount() - 1; r >= 0; --r)
    if (list.GetRowStatus(r) != vip::YMDROW_YMD) list.DeleteRow(r);
  std::vector<void*> records;
  ClientInfo* account = desk.Extra(0);
  for (int r = 0; r < list.GetItemCount() && static_cast<int>(records.size()) < kBatch; ++r)
    if (list.GetRowPclientinfo(r) == account) records.push_back(list.GetRowPymdInfo(r));
  for (auto _ : state) {
    auto** block = new void*[records.size() + 1];
    block[0] = account;
    for (size_t i = 0; i < records.size(); ++i) block[i + 1] = records[i];
    SendClaimedNotice(panel.GetSafeHwnd(), WM_USER + 21009, block, static_cast<LPARAM>(records.size()));
    state.PauseTiming();
    panel.KillTimer(vip::TIMER_CLEANUP);
    panel.m_bCleanupYmdPending = 0;
    for (int r = 0; r < list.GetItemCount(); ++r) list.SetRowStatus(r, vip::YMDROW_YMD);
    state.ResumeTiming();
  }
  state.counters["rows"] = list.GetItemCount();
  state.counters["marked"] = static_cast<double>(records.size());
}

// The current account's file holds n records the list has not seen.
void BM_YmdReload(benchmark::State& state) {
  Desk& desk = warrant_bench::DeskOnce<Desk>();
  desk.UseAccounts(0);
  CVipHQksDlg& panel = desk.Panel();
  ClientInfo* rec = CurrentAccount();
  IAddinPort* port = &desk.Harness().Port();
  HostRef<IKrClient> client(port->GetClient(rec->szToken.c_str()));
  HostRef<IKrUser> user = TakeClientUser(client.get());
  YmdFileAccess file;
  ResolveYmdFile(port, rec->szSummaryUid, rec->szMaskedUid, client.get(), user.get(), kYmdKeyFormat, &file);
  RemoveFirstYmdFileRecord(file, [](const YmdFileRecord&) { return false; });
  std::vector<YmdFileRecord> records(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < records.size(); ++i) {
    YmdFileRecord& r = records[i];
    std::snprintf(r.zqdm, sizeof r.zqdm, "%s", Code(static_cast<int>(i) % vip_bench::kSecurities).c_str());
    r.bsflag = i % 2 ? '1' : '0';
    r.wtsl = 100 + static_cast<int>(i);
    r.wtjg = 10.5f;
  }
  std::filesystem::remove(file.path);
  AppendYmdFileRecords(file, records.data(), records.size());
  for (auto _ : state) {
    state.PauseTiming();
    panel.m_listYmd.DeleteAllRows();
    {
      ScopedLock lock(*rec->YmdFileLock);
      FreeYmdFileList(rec);
    }
    state.ResumeTiming();
    panel.OnYmdReload(0, 0);
  }
  state.counters["rows"] = panel.m_listYmd.GetItemCount();
}

}  // namespace

BENCHMARK(BM_BuildYmdList)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YmdDoneBatch)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YmdReload)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
