// The futures view's positions list built from the host's cached answer of
// 1,000 positions, with a stored column layout (the list's columns follow
// the user's stored order and titles): the time on the user-interface
// thread of one refill, the sort it asks for included.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/warrant_desk.h"
#include "host/host_codes.h"
#include "presets/qh_ymd.h"
#include "services/sys_settings.h"

namespace {

constexpr int kPositions = 1000;

class FuturesDesk {
 public:
  FuturesDesk() : zone_(480), clock_(fyx::LocalToCrtTime(2026, 1, 5, 9, 30, 0) * 1000, 1000) {
    folder_ = std::filesystem::temp_directory_path() / "fyx_bench_futures_positions";
    std::filesystem::remove_all(folder_);
    TheApp().InitInstance();
    addin_ = std::make_unique<CFyxAddin>();
    warrant_bench::Module() = addin_.get();
    harness_ = std::make_unique<hostsim::SimModuleHarness>(folder_, &warrant_bench::ModuleObject);
    side_ = &hostsim::SimHostWindows::Install(harness_->Port());
    harness_->Initialise();
    hostsim::SimHost& host = harness_->Host();
    std::vector<hostsim::SimFuturesPosition> positions;
    for (int i = 0; i < kPositions; ++i) {
      const std::string code = "IF" + std::to_string(2601 + i);
      host.AddFuturesContract({code, "沪深" + std::to_string(i), 26, "0.2", "300"}, 3800.0 + i);
      positions.push_back({code, i % 2, 1 + i % 7, i % 3, 3790.0 + i, (i % 5 - 2) * 300.0, "T0001"});
    }
    hostsim::AccountSetup setup;
    setup.accountId = "800001";
    setup.userId = "q800001";
    setup.kind = 16;
    setup.funds = 1000000;
    setup.codes = {{26, "T0001", "S26"}};
    client_ = host.AddAccount(setup);
    host.Broker().Futures().SetPositions(setup.accountId, positions);
    harness_->Login(client_);
    harness_->SetActive(client_);
    fyx::ui::PumpFor(500);
    // The user's stored layout: every visible column, in another order.
    std::string layout = "10|141:名称|140:代码|131:买卖|721:多头|723:空头|756:今仓|202:均价|204:盈亏|123:编码|125:所|";
    SaveListValue(&harness_->Port(), 1502, layout.data(), static_cast<int>(layout.size()));
    view_ = dynamic_cast<CQhYmd*>(CRuntimeClass::FromName("CQhYmd")->CreateObject());
    view_->m_helpers.AttachFromOwner(addin_.get());
    view_->Create(side_->GetMainWnd(), 7034);
    ::ShowWindow(view_->GetHwnd(), SW_SHOW);
    ::PostMessage(view_->GetHwnd(), host::WM_VIEW_ACTIVATE, 1, 1);
    fyx::ui::PumpFor(2000);
  }
  // Not torn down: see DeskOnce.

  CQhYmd& View() { return *view_; }

 private:
  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<CFyxAddin> addin_;
  std::unique_ptr<hostsim::SimModuleHarness> harness_;
  hostsim::SimHostWindows* side_ = nullptr;
  hostsim::SimClient* client_ = nullptr;
  CQhYmd* view_ = nullptr;
};

void BM_PositionsFromCachedAnswerWithStoredLayout(benchmark::State& state) {
  FuturesDesk& desk = warrant_bench::DeskOnce<FuturesDesk>();
  if (desk.View().StoredLayoutCount() != 10 || desk.View().m_listGf.GetItemCount() != kPositions) {
    state.SkipWithError("the positions list does not follow the stored layout with every position");
    return;
  }
  for (auto _ : state) {
    desk.View().FillPositionsList();
    fyx::ui::PumpUntilIdle();  // the sort it asks for
  }
  state.counters["rows"] = desk.View().m_listGf.GetItemCount();
}

}  // namespace

BENCHMARK(BM_PositionsFromCachedAnswerWithStoredLayout)->Unit(benchmark::kMillisecond);
