// SimHostWindows: the window half of the simulated port (a SimWindowSide).
//
// It owns the host's main window (a visible top-level frame made on the
// thread that installs the side, which must be the user-interface thread),
// the host controls made by class name, the GUI and skin helpers, and what
// the module tells the host about windows: busy state, user activity, the
// window hook and pre-translation (unhandled unless a test sets a handler),
// the active view, view refreshes, shown stocks and the linkage state.
// Features the host runs get the main window as parent.
//
// Install() makes the side, registers "KrGUIUtility" and "KrSkinUtility"
// with the port and hands the side to the port, which owns it. Install it
// before the module is initialised: the module takes its helpers once. The side
// also follows the quotes: a move of a security posts the notice of every
// "AddinGlance" control showing it.
//
// The windows themselves are listed with the platform driver
// (fyx::ui::WindowTree / DescribeWindowTree); host controls also through
// Controls() and FindControl().
//
// Threads: controls, hooks and the main window on the user-interface
// thread; busy state, activity, views, stocks, linkage and the inspection
// calls from any thread. One lock guards the side's state; no handler and no
// window call runs under it, except the glance notices' PostMessage.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hostsim/controls.h"
#include "hostsim/gui_helper.h"
#include "hostsim/sim_port.h"

namespace hostsim {

class SimHost;

// What CreateControl was asked, and what became of it.
struct ControlRecord {
  std::string className;
  HWND window = nullptr;  // null when the creation failed
  HWND parent = nullptr;
  UINT id = 0;
  DWORD style = 0;
  RECT rect{};
  std::string text;
  bool handedBack = false;  // DestroyControl was called for it
};

struct ShownStock {
  HWND window = nullptr;
  int market = 0;
  std::string code;
};

class SimHostWindows final : public SimWindowSide {
 public:
  // Makes the side on the calling (user-interface) thread and installs it and
  // its helpers in the port. The port owns the side.
  static SimHostWindows& Install(SimPort& port);
  explicit SimHostWindows(SimHost& host);
  ~SimHostWindows() override;
  SimHostWindows(const SimHostWindows&) = delete;
  SimHostWindows& operator=(const SimHostWindows&) = delete;

  // ---- SimWindowSide ----
  HWND GetMainWnd() override { return main_; }
  void NotifyUserActivity() override;
  BOOL IsBusy() override;
  BOOL PreTranslateHostWindow(HWND hwnd, MSG* msg) override;
  BOOL PreTranslateHook(HWND hwnd, MSG* msg, UINT* ids, int count, LRESULT* result) override;
  BOOL WindowProcHook(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
  void SetBusyState(BOOL busy) override;
  IControl* CreateControl(const char* className, HWND parent, const RECT* rect, UINT id, DWORD style,
                          const char* text) override;
  void DestroyControl(IControl* control) override;
  IFeatureForMainView* GetActiveView() override;
  void RefreshView(int how) override;
  BOOL GetLinkageState() override;
  void ShowStock(HWND hwnd, int market, const char* code) override;
  HWND FeatureParent() override { return main_; }

  // ---- helpers ----
  SimGuiHelper& Gui() { return gui_; }
  SimSkinHelper& Skin() { return skin_; }

  // ---- test control ----
  // The module's hook: return non-zero and set *result to take a message.
  using WindowHook = std::function<BOOL(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
  void SetWindowHook(WindowHook hook);
  using PreTranslate = std::function<BOOL(HWND, MSG*)>;
  void SetPreTranslate(PreTranslate handler);  // both pre-translation calls
  void SetBusy(bool busy);                     // the host's own busy state
  void SetActiveView(IFeatureForMainView* view);
  void SetLinkage(bool on);
  // The host's refresh event: from now on the main window calls the
  // add-in attached to port (OnRefresh with the time in seconds) once a
  // second, as the host does while it runs. Off unless started.
  void StartRefreshEvents(SimPort& port);

  // ---- for the tests ----
  std::vector<bool> BusyCalls() const;  // SetBusyState arguments, in order
  int UserActivityCount() const;
  long long HookedMessages() const { return hooked_; }  // WindowProcHook calls
  std::vector<int> RefreshCalls() const;
  std::vector<ShownStock> ShownStocks() const;
  std::vector<ControlRecord> Controls() const;  // every CreateControl, in order
  SimControl* FindControl(HWND window) const;   // a live control's object
  int LiveControls() const;                     // made, not handed back

 private:
  void NoticeQuote(const std::string& code);

  SimHost& host_;
  SimGuiHelper gui_;
  SimSkinHelper skin_;
  HWND main_ = nullptr;
  SimPort* refreshPort_ = nullptr;  // while the refresh events run
  std::atomic<long long> hooked_{0};
  // Lets the quote listener, which outlives the side, find it while it lives.
  struct Link {
    std::mutex mu;
    SimHostWindows* side = nullptr;  // guarded by mu
  };
  std::shared_ptr<Link> link_;

  mutable std::mutex mu_;
  // All guarded by mu_.
  WindowHook hook_;
  PreTranslate preTranslate_;
  bool busy_ = false;
  std::vector<bool> busyCalls_;
  int activity_ = 0;
  IFeatureForMainView* activeView_ = nullptr;
  std::vector<int> refreshes_;
  bool linkage_ = false;
  std::vector<ShownStock> shown_;
  std::vector<ControlRecord> records_;
  std::vector<std::unique_ptr<SimControl>> controls_;  // live ones
};

}  // namespace hostsim
