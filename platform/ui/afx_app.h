// The class library's application side: module states, the thread object
// and the application object.
//
// Module state: the current resource module, the permanent window map and
// the current application object. Each loaded image that uses the framework
// (the module, the simulated host) has its own; every entry from outside
// switches to it for its scope (AFX_MANAGE_STATE). A thread starts in the
// process default state. FromHandlePermanent looks only in the current
// state's map, so "a window the module's framework knows" excludes the
// host's windows. A bound window's messages run under the state it was bound
// in, whatever state the sender was in.
//
// Pre-translation: the platform's pumps (PumpMessage, modal loops, the
// application loop) call the current thread object's PreTranslateMessage
// before TranslateMessage/DispatchMessage. Its default walks from msg.hwnd up
// the GetParent chain (a popup's owner counts), calling each permanent
// window's PreTranslateMessage, and stops after the main window.
//
// GetMainWnd: the application's main window on the thread that owns the
// application; on a platform thread started while a main window was set,
// that window (inherited at start); else the calling thread's active window.
//
// All of this is user-interface-thread state, except AfxGetMainWnd, which
// any thread may call.
#pragma once

#include <map>

#include "platform/print/printer.h"
#include "platform/ui/afx_wnd.h"

class CDC;
class CPrintDialog;
class CWinApp;
class CWinThread;

class AFX_MODULE_STATE {
 public:
  AFX_MODULE_STATE();
  ~AFX_MODULE_STATE();
  AFX_MODULE_STATE(const AFX_MODULE_STATE&) = delete;
  AFX_MODULE_STATE& operator=(const AFX_MODULE_STATE&) = delete;

  CWinApp* m_pCurrentWinApp = nullptr;
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  const char* m_lpszCurrentAppName = nullptr;
  // Permanent window map: handle -> bound object. Guarded by the
  // framework's binding lock (afx_wnd.cpp); use CWnd::FromHandlePermanent.
  std::map<HWND, CWnd*> m_windows;
};

AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_STATE* AfxGetProcessModuleState();  // the default state

// Switches the calling thread's module state for its scope.
class AFX_MAINTAIN_STATE {
 public:
  explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state);
  ~AFX_MAINTAIN_STATE();
  AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&) = delete;
  AFX_MAINTAIN_STATE& operator=(const AFX_MAINTAIN_STATE&) = delete;

 private:
  AFX_MODULE_STATE* previous_;
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE fyx_manage_state_(p)

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread();
  ~CWinThread() override;

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  DWORD m_nThreadID = 0;

  virtual CWnd* GetMainWnd();
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Retrieves one message (blocking), pre-translates, translates and
  // dispatches it. FALSE on WM_QUIT ("the thread is quitting").
  virtual BOOL PumpMessage();
  virtual BOOL OnIdle(LONG count);
  // The application loop: pumps until WM_QUIT, returns ExitInstance().
  virtual int Run();
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // Becomes the application of the current module state; the constructing
  // thread is its user-interface thread.
  explicit CWinApp(const char* app_name = nullptr);
  ~CWinApp() override;

  const char* m_pszAppName = nullptr;
  HINSTANCE m_hInstance = nullptr;

  HICON LoadIcon(UINT id) const;
  HICON LoadStandardIcon(const char* name) const;
  HCURSOR LoadCursor(UINT id) const;
  HCURSOR LoadStandardCursor(const char* name) const;

  // Printing (defined in platform/print/afx_print.cpp). The printer chosen in
  // the last print dialog with its DEVMODE, kept for later jobs; empty: the
  // default printer.
  fyx::print::PrinterSelection m_printerSelection;
  // Opens the dialog with m_printerSelection preselected (when set) and keeps
  // the dialog's choice afterwards, whatever the answer. IDOK or IDCANCEL.
  virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
  // Attaches a DC for m_printerSelection (or the default printer) to dc.
  // FALSE when there is no such printer or dc already has a DC.
  BOOL CreatePrinterDC(CDC& dc);
};

CWinApp* AfxGetApp();
// The current thread object: the application on its thread, else null.
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE inst);
// Drops temporary CWnd wrappers of the calling thread (FromHandle).
void AfxDeleteTempMap();
// Calls the current thread object's PreTranslateMessage (the pumps' step);
// with no thread object, walks the window tree the same way. TRUE = consumed.
BOOL AfxPreTranslateMessage(MSG* msg);
// The default walk: from msg.hwnd up to (and including) stop.
BOOL AfxWalkPreTranslateTree(HWND stop, MSG* msg);

// BeginThread (platform/kernel/thread.h) whose thread inherits the calling
// thread's main window (AfxGetMainWnd on the new thread).
Thread* AfxBeginThread(THREAD_PROC proc, void* param, int priority = THREAD_PRIORITY_NORMAL,
                       UINT stack_size = 0, DWORD flags = 0);

namespace fyx::afx {
// The main window the calling platform thread inherited (AfxBeginThread
// records it; see AfxGetMainWnd).
void SetInheritedMainWnd(HWND hwnd);
}  // namespace fyx::afx
