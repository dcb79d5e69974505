// The module's application object and its own framework state.
//
// The application object (CAddinFyxApp) owns the module's string table and
// embeds the add-in object the host holds. It is built the first time the
// module is entered (Addin_GetObject), so every process-wide global,
// whatever its file, exists before it; start (InitInstance) runs right after
// it is built. The module's unload (ExitModule) runs its exit and then
// destroys it.
//
// Module state: the module's windows, resource handle and application live
// in a framework state of their own. Every entry from the host switches to
// it for its scope (AFX_MANAGE_STATE(AfxGetStaticModuleState())).
//
// Threads: built, started, stopped and destroyed on the host's
// user-interface thread; PreTranslateMessage runs there too.
#pragma once

#include "core/fyx_addin.h"
#include "platform/ui/afx_app.h"
#include "tessel/mlang/mlang.h"

class IAddin;

// The module's own framework state; its instance handle names the module.
AFX_MODULE_STATE* AfxGetStaticModuleState();

// Framework base of the application object.
class CAddinApp : public CWinApp {
 public:
  // appName: the application's name, the caption of the framework's boxes.
  explicit CAddinApp(IAddin* addin, const char* appName = nullptr);
  ~CAddinApp() override;

  // Makes the module's string table current and shows the in-house
  // library's failed checks in a message box.
  BOOL InitInstance() override;
  // Makes no table current; failed checks go back to the library's default.
  int ExitInstance() override;
  // Host activity and busy state, then the module's windows and the host's
  // windows on the way up from the message's window. TRUE = consumed.
  BOOL PreTranslateMessage(MSG* msg) override;

  IAddin* m_pAddin;
  CMLangTable m_strings;
};

class CAddinFyxApp : public CAddinApp {
 public:
  CAddinFyxApp();
  ~CAddinFyxApp() override;

  // Raises the stop flag, logs the exit and releases the string table and
  // the check-message box.
  int ExitInstance() override;

  CFyxAddin m_addin;
};

// theApp: the module's one application object (built on first use).
CAddinFyxApp& TheApp();
// The module's unload: exit, then the application object is destroyed (its
// add-in logs out what is still logged in and withdraws from the host). A
// later TheApp() builds a new one.
void ExitModule();

// "AddinFyx 模块退出完毕", logged at exit.
inline constexpr UINT kStrModuleExit = 10090;
// The string table's text buffer, in bytes of code page 936.
inline constexpr int kModuleStringBuffer = 10240;
