#include "core/app.h"

#include <mutex>
#include <optional>
#include <utility>

#include "core/logout.h"
#include "host/addin_port.h"
#include "module/globals.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "services/trace_log.h"
#include "tessel/clib/clib_verify.h"

namespace {
// The name the host knows the add-in by, also the caption of the framework's boxes.
constexpr char kAppName[] = "AddinFyx";

inline constexpr UINT kLastMouseButtonMessage = 0x209;

// The module's framework state. Its instance and resource handles are the
// state's own address: a value no other module has.
struct ModuleState {
  AFX_MODULE_STATE state;
  ModuleState() {
    auto self = reinterpret_cast<HINSTANCE>(&state);
    state.m_hCurrentInstanceHandle = self;
    state.m_hCurrentResourceHandle = self;
  }
};

AFX_MODULE_STATE& OwnState() {
  static ModuleState s;
  return s.state;
}

// The loaded module: the application object built under the module's state
// and started.
class LoadedModule {
 public:
  LoadedModule() {
    AFX_MANAGE_STATE(&OwnState());
    app_.emplace();
    app_->InitInstance();
  }
  CAddinFyxApp& App() { return *app_; }

 private:
  std::optional<CAddinFyxApp> app_;
};

}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() { return &OwnState(); }

namespace {

std::mutex& ModuleLock() {
  static std::mutex mu;
  return mu;
}
LoadedModule*& ModuleSlot() {
  static LoadedModule* module = nullptr;
  return module;
}

}  // namespace

// Built on the host's first call. It goes when the host frees the module
// (ExitModule), while the host's port still exists; at process exit the
// port and the platform's tables may be gone already, so a module linked
// into the program keeps its object to the end.
CAddinFyxApp& TheApp() {
  std::lock_guard lock(ModuleLock());
  LoadedModule*& module = ModuleSlot();
  if (!module) module = new LoadedModule;
  return module->App();
}

void ExitModule() {
  LoadedModule* module = nullptr;
  {
    std::lock_guard lock(ModuleLock());
    std::swap(module, ModuleSlot());
  }
  if (!module) return;
  {
    AFX_MANAGE_STATE(&OwnState());
    // The accounts leave and the workers end before the exit releases the
    // string table that running workers still read.
    ShutDownAccounts(module->App().m_addin);
    module->App().ExitInstance();
  }
  delete module;
}

namespace {

// The in-house library's failed checks, shown while the module runs.
void ShowVerifyBox(const char* text, const char* caption, UINT type) { MessageBox(nullptr, text, caption, type); }

void InstallVerifyBox() { clibSetVerifyHook(&ShowVerifyBox); }

// Back to the library's default, unless someone else's hook came meanwhile.
void RemoveVerifyBox() {
  ClibVerifyHook previous = clibSetVerifyHook(nullptr);
  if (previous != &ShowVerifyBox) clibSetVerifyHook(previous);
}

}  // namespace

// ---- CAddinApp ----

CAddinApp::CAddinApp(IAddin* addin, const char* appName) : CWinApp(appName), m_pAddin(addin) {}

CAddinApp::~CAddinApp() = default;

BOOL CAddinApp::InitInstance() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  SetCurrentStringTable(&m_strings, AfxGetInstanceHandle(), "noname", kModuleStringBuffer);
  InstallVerifyBox();
  return CWinApp::InitInstance();
}

int CAddinApp::ExitInstance() {
  RemoveVerifyBox();
  SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  return CWinApp::ExitInstance();
}

BOOL CAddinApp::PreTranslateMessage(MSG* msg) {
  if (!msg) return FALSE;
  // Thread messages (no window) have no handler of the module's own.
  IAddinPort* port = m_pAddin ? m_pAddin->GetPort() : nullptr;
  if (port) {
    if (msg->message == WM_LBUTTONDOWN || msg->message == WM_KEYDOWN) port->NotifyUserActivity();
    if (port->IsBusy()) {
      if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
        SetCursor(LoadStandardCursor(IDC_WAIT));
      } else if (msg->message >= WM_MOUSEFIRST && msg->message <= kLastMouseButtonMessage) {
        // Clicks while the host is busy are swallowed; the arrow shows
        // that the click went nowhere.
        SetCursor(LoadStandardCursor(IDC_ARROW));
        return TRUE;
      }
    }
  }

  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CWnd* main = GetMainWnd();
  HWND mainHwnd = main ? main->m_hWnd : nullptr;
  for (HWND h = msg->hwnd; h; h = GetParent(h)) {
    if (CWnd* w = CWnd::FromHandlePermanent(h)) {
      if (w->PreTranslateMessage(msg)) return TRUE;
    } else if (port && port->PreTranslateHostWindow(h, msg)) {
      return TRUE;
    }
    if (h == mainHwnd) break;
  }
  if (main && msg->hwnd && GetAncestorTopLevel(msg->hwnd) != mainHwnd) return main->PreTranslateMessage(msg);
  return FALSE;
}

// ---- CAddinFyxApp ----

CAddinFyxApp::CAddinFyxApp() : CAddinApp(nullptr, kAppName) { m_pAddin = &m_addin; }

CAddinFyxApp::~CAddinFyxApp() = default;

int CAddinFyxApp::ExitInstance() {
  g_bExit = 1;
  WriteTraceLog(GetResString(nullptr, kStrModuleExit));
  RemoveVerifyBox();
  SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  return CWinApp::ExitInstance();
}
