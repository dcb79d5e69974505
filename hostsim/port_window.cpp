// The window half of the simulated port (see port_window.h).
#include "hostsim/port_window.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "host/helper_names.h"
#include "hostsim/sim_host.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/timer.h"

namespace hostsim {

namespace {

constexpr const char* kMainClass = "SimHostFrame";
constexpr const char* kMainTitle = "模拟交易客户端";

// The main window's command that asks the user to connect the quotes.
constexpr WORD kCmdConnectQuotes = 33297;

// The main window: its commands go to the event log (the window's user data
// is the host).
// The ports whose add-in each main window refreshes.
std::mutex g_refreshMu;
std::map<HWND, SimPort*> g_refreshPorts;

SimPort* RefreshPortOf(HWND hwnd) {
  std::lock_guard lk(g_refreshMu);
  auto it = g_refreshPorts.find(hwnd);
  return it == g_refreshPorts.end() ? nullptr : it->second;
}

// The main window's timer of the refresh event.
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 1000;

LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp == kRefreshTimer) {
    if (SimPort* port = RefreshPortOf(hwnd)) port->RefreshAddin();
    return 0;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == kCmdConnectQuotes) {
    if (auto* host = reinterpret_cast<SimHost*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)))
      host->Events().Append(EventKind::kWindow, "host main window: command 33297 (connect the quotes)");
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

const char* MainClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc;
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = kMainClass;
    RegisterClass(&wc);
  });
  return kMainClass;
}

}  // namespace

SimHostWindows& SimHostWindows::Install(SimPort& port) {
  auto side = std::make_unique<SimHostWindows>(port.Host());
  SimHostWindows& ref = *side;
  port.RegisterHelper(host::kHelperGui, &ref.gui_);
  port.RegisterHelper(host::kHelperSkin, &ref.skin_);
  port.SetWindowSide(std::move(side));
  return ref;
}

SimHostWindows::SimHostWindows(SimHost& host) : host_(host), link_(std::make_shared<Link>()) {
  main_ = CreateWindowEx(0, MainClass(), kMainTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1280, 800, nullptr,
                         nullptr, nullptr, nullptr);
  SetWindowLongPtr(main_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&host_));
  link_->side = this;
  host_.Quotes().OnChange([link = link_](const std::string& code) {
    std::lock_guard lk(link->mu);
    if (link->side) link->side->NoticeQuote(code);
  });
}

void SimHostWindows::StartRefreshEvents(SimPort& port) {
  refreshPort_ = &port;
  {
    std::lock_guard lk(g_refreshMu);
    g_refreshPorts[main_] = &port;
  }
  SetTimer(main_, kRefreshTimer, kRefreshMs);
}

SimHostWindows::~SimHostWindows() {
  if (refreshPort_) {
    KillTimer(main_, kRefreshTimer);
    std::lock_guard lk(g_refreshMu);
    g_refreshPorts.erase(main_);
  }
  {
    std::lock_guard lk(link_->mu);
    link_->side = nullptr;
  }
  std::vector<std::unique_ptr<SimControl>> left;
  {
    std::lock_guard lk(mu_);
    left.swap(controls_);
  }
  for (auto& c : left) c->DestroyWindowNow();
  left.clear();
  if (IsWindow(main_)) DestroyWindow(main_);
}

// ---- SimWindowSide ----

void SimHostWindows::NotifyUserActivity() {
  std::lock_guard lk(mu_);
  ++activity_;
}

BOOL SimHostWindows::IsBusy() {
  std::lock_guard lk(mu_);
  return busy_ ? TRUE : FALSE;
}

BOOL SimHostWindows::PreTranslateHostWindow(HWND hwnd, MSG* msg) {
  PreTranslate handler;
  {
    std::lock_guard lk(mu_);
    handler = preTranslate_;
  }
  return handler ? handler(hwnd, msg) : FALSE;
}

BOOL SimHostWindows::PreTranslateHook(HWND hwnd, MSG* msg, UINT*, int, LRESULT* result) {
  if (result) *result = 0;
  return PreTranslateHostWindow(hwnd, msg);
}

BOOL SimHostWindows::WindowProcHook(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  ++hooked_;
  WindowHook hook;
  {
    std::lock_guard lk(mu_);
    hook = hook_;
  }
  LRESULT dummy = 0;
  return hook ? hook(hwnd, msg, wp, lp, result ? result : &dummy) : FALSE;
}

void SimHostWindows::SetBusyState(BOOL busy) {
  std::lock_guard lk(mu_);
  busy_ = busy != FALSE;
  busyCalls_.push_back(busy_);
}

IControl* SimHostWindows::CreateControl(const char* className, HWND parent, const RECT* rect, UINT id, DWORD style,
                                        const char* text) {
  ControlRecord rec;
  rec.className = className ? className : "";
  rec.parent = parent;
  rec.id = id;
  rec.style = style;
  if (rect) rec.rect = *rect;
  rec.text = text ? text : "";
  std::unique_ptr<SimControl> c;
  if (rect && IsWindow(parent)) c = SimControl::Make(className, parent, *rect, id, style, text, &host_.Quotes());
  SimControl* made = c.get();
  rec.window = made ? made->GetHwnd() : nullptr;
  std::lock_guard lk(mu_);
  records_.push_back(std::move(rec));
  if (made) controls_.push_back(std::move(c));
  return made;
}

void SimHostWindows::DestroyControl(IControl* control) {
  std::unique_ptr<SimControl> gone;
  {
    std::lock_guard lk(mu_);
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [control](const std::unique_ptr<SimControl>& c) { return c.get() == control; });
    if (it == controls_.end()) return;  // not ours, or handed back already
    gone = std::move(*it);
    controls_.erase(it);
    for (auto r = records_.rbegin(); r != records_.rend(); ++r)
      if (r->window == gone->GetHwnd()) {
        r->handedBack = true;
        break;
      }
  }
  // Its window first (if its parent has not taken it), while the whole
  // object still answers the window's last messages.
  gone->DestroyWindowNow();
}

IFeatureForMainView* SimHostWindows::GetActiveView() {
  std::lock_guard lk(mu_);
  return activeView_;
}

void SimHostWindows::RefreshView(int how) {
  std::lock_guard lk(mu_);
  refreshes_.push_back(how);
}

BOOL SimHostWindows::GetLinkageState() {
  std::lock_guard lk(mu_);
  return linkage_ ? TRUE : FALSE;
}

void SimHostWindows::ShowStock(HWND hwnd, int market, const char* code) {
  std::lock_guard lk(mu_);
  shown_.push_back({hwnd, market, code ? code : ""});
}

// ---- test control ----

void SimHostWindows::SetWindowHook(WindowHook hook) {
  std::lock_guard lk(mu_);
  hook_ = std::move(hook);
}

void SimHostWindows::SetPreTranslate(PreTranslate handler) {
  std::lock_guard lk(mu_);
  preTranslate_ = std::move(handler);
}

void SimHostWindows::SetBusy(bool busy) {
  std::lock_guard lk(mu_);
  busy_ = busy;
}

void SimHostWindows::SetActiveView(IFeatureForMainView* view) {
  std::lock_guard lk(mu_);
  activeView_ = view;
}

void SimHostWindows::SetLinkage(bool on) {
  std::lock_guard lk(mu_);
  linkage_ = on;
}

// ---- for the tests ----

std::vector<bool> SimHostWindows::BusyCalls() const {
  std::lock_guard lk(mu_);
  return busyCalls_;
}

int SimHostWindows::UserActivityCount() const {
  std::lock_guard lk(mu_);
  return activity_;
}

std::vector<int> SimHostWindows::RefreshCalls() const {
  std::lock_guard lk(mu_);
  return refreshes_;
}

std::vector<ShownStock> SimHostWindows::ShownStocks() const {
  std::lock_guard lk(mu_);
  return shown_;
}

std::vector<ControlRecord> SimHostWindows::Controls() const {
  std::lock_guard lk(mu_);
  return records_;
}

SimControl* SimHostWindows::FindControl(HWND window) const {
  std::lock_guard lk(mu_);
  for (const auto& c : controls_)
    if (c->GetHwnd() == window) return c.get();
  return nullptr;
}

int SimHostWindows::LiveControls() const {
  std::lock_guard lk(mu_);
  return static_cast<int>(controls_.size());
}

void SimHostWindows::NoticeQuote(const std::string& code) {
  std::lock_guard lk(mu_);
  for (const auto& c : controls_)
    if (auto* g = dynamic_cast<SimGlanceControl*>(c.get())) g->NoticeQuote(code);
}

}  // namespace hostsim
