// Module states, the thread object and the application object.
#include "platform/ui/afx_app.h"

#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
thread_local AFX_MODULE_STATE* t_state = nullptr;
thread_local HWND t_inherited_main = nullptr;
}  // namespace

AFX_MODULE_STATE::AFX_MODULE_STATE() = default;
AFX_MODULE_STATE::~AFX_MODULE_STATE() = default;

AFX_MODULE_STATE* AfxGetProcessModuleState() {
  static auto* s = new AFX_MODULE_STATE();
  return s;
}

AFX_MODULE_STATE* AfxGetModuleState() { return t_state ? t_state : AfxGetProcessModuleState(); }

AFX_MAINTAIN_STATE::AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state) : previous_(t_state) {
  t_state = state;
}
AFX_MAINTAIN_STATE::~AFX_MAINTAIN_STATE() { t_state = previous_; }

CWinThread::CWinThread() : m_nThreadID(GetCurrentThreadId()) {}
CWinThread::~CWinThread() = default;

CWnd* CWinThread::GetMainWnd() {
  if (m_pActiveWnd) return m_pActiveWnd;
  return m_pMainWnd;
}

BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return 0; }

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
  CWnd* main = GetMainWnd();
  return AfxWalkPreTranslateTree(main ? main->m_hWnd : nullptr, msg);
}

BOOL CWinThread::PumpMessage() {
  MSG msg;
  if (!GetMessage(&msg, nullptr, 0, 0)) return FALSE;
  if (!AfxPreTranslateMessage(&msg)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return TRUE;
}

BOOL CWinThread::OnIdle(LONG) {
  AfxDeleteTempMap();
  return FALSE;
}

int CWinThread::Run() {
  LONG idle = 0;
  for (;;) {
    while (fyx::ui::QueueIsIdle() && OnIdle(idle++)) {
    }
    if (!PumpMessage()) break;
    idle = 0;
  }
  return ExitInstance();
}

CWinApp::CWinApp(const char* app_name) : m_pszAppName(app_name) {
  AFX_MODULE_STATE* s = AfxGetModuleState();
  s->m_pCurrentWinApp = this;
  s->m_lpszCurrentAppName = app_name;
  m_hInstance = s->m_hCurrentInstanceHandle;
}

CWinApp::~CWinApp() {
  AFX_MODULE_STATE* s = AfxGetModuleState();
  if (s->m_pCurrentWinApp == this) s->m_pCurrentWinApp = nullptr;
  AFX_MODULE_STATE* p = AfxGetProcessModuleState();
  if (p->m_pCurrentWinApp == this) p->m_pCurrentWinApp = nullptr;
}

HICON CWinApp::LoadIcon(UINT id) const {
  return ::LoadIcon(m_hInstance ? m_hInstance : reinterpret_cast<HINSTANCE>(1),
                    MAKEINTRESOURCE(static_cast<int>(id)));
}
HICON CWinApp::LoadStandardIcon(const char* name) const { return ::LoadIcon(nullptr, name); }
HCURSOR CWinApp::LoadCursor(UINT id) const {
  return ::LoadCursor(m_hInstance ? m_hInstance : reinterpret_cast<HINSTANCE>(1),
                      MAKEINTRESOURCE(static_cast<int>(id)));
}
HCURSOR CWinApp::LoadStandardCursor(const char* name) const { return ::LoadCursor(nullptr, name); }

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

CWinThread* AfxGetThread() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_nThreadID == GetCurrentThreadId()) return app;
  return nullptr;
}

CWnd* AfxGetMainWnd() {
  if (CWinThread* t = AfxGetThread()) {
    if (CWnd* w = t->GetMainWnd()) return w;
  } else if (t_inherited_main && IsWindow(t_inherited_main)) {
    // Off the UI thread only a wrapper of the handle is safe to hand out.
    thread_local CWnd wrapper;
    wrapper.m_hWnd = t_inherited_main;
    return &wrapper;
  }
  return CWnd::FromHandle(GetActiveWindow());
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
void AfxSetResourceHandle(HINSTANCE inst) { AfxGetModuleState()->m_hCurrentResourceHandle = inst; }

BOOL AfxWalkPreTranslateTree(HWND stop, MSG* msg) {
  for (HWND h = msg ? msg->hwnd : nullptr; h; h = GetParent(h)) {
    if (CWnd* w = CWnd::FromHandlePermanent(h)) {
      if (w->PreTranslateMessage(msg)) return TRUE;
    }
    if (h == stop) break;
  }
  return FALSE;
}

BOOL AfxPreTranslateMessage(MSG* msg) {
  if (CWinThread* t = AfxGetThread()) return t->PreTranslateMessage(msg);
  return AfxWalkPreTranslateTree(nullptr, msg);
}

namespace fyx::afx {
void SetInheritedMainWnd(HWND hwnd) { t_inherited_main = hwnd; }
}  // namespace fyx::afx

namespace {
struct StartBlock {
  THREAD_PROC proc;
  void* param;
  HWND main;
};
UINT InheritingEntry(void* p) {
  StartBlock b = *static_cast<StartBlock*>(p);
  delete static_cast<StartBlock*>(p);
  t_inherited_main = b.main;
  return b.proc(b.param);
}
}  // namespace

Thread* AfxBeginThread(THREAD_PROC proc, void* param, int priority, UINT stack_size, DWORD flags) {
  CWnd* main = AfxGetMainWnd();
  auto* block = new StartBlock{proc, param, main ? main->m_hWnd : nullptr};
  Thread* t = BeginThread(&InheritingEntry, block, priority, stack_size, flags);
  if (!t) delete block;
  return t;
}
