// Framework objects: message maps, reflection, binding from creation to
// destruction, runtime classes, module states.
#include "platform/gdi/afx_gdi.h"
#include "platform/ui/afx_app.h"
#include "platform/kernel/thread.h"
#include "platform/ui/afx_controls.h"
#include "tests/platform/ui/ui_fixture.h"

namespace fyx::ui::test {
namespace {

constexpr UINT WM_LIST_REFRESH = WM_USER + 100;
constexpr UINT kCustomCode = NM_CUSTOMDRAW;
UINT g_registered = 0;

class CBasePanel : public CWnd {
 public:
  std::vector<std::string> events;
  void OnTimer(UINT_PTR id) { events.push_back("base timer " + std::to_string(id)); }
  LRESULT OnListRefresh(WPARAM wp, LPARAM) {
    events.push_back("base refresh");
    return static_cast<LRESULT>(wp) * 2;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBasePanel, CWnd)
  ON_WM_TIMER()
  ON_MESSAGE(WM_LIST_REFRESH, OnListRefresh)
END_MESSAGE_MAP()

// A control that handles its own custom draw.
class CSelfDrawn : public CWnd {
 public:
  int reflected = 0;
  void OnCustomDraw(NMHDR*, LRESULT* result) {
    ++reflected;
    *result = 0x20;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDrawn, CWnd)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

class CPanel : public CBasePanel {
 public:
  std::vector<UINT> seen;  // every message WindowProc saw
  bool post_nc_destroy = false;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    seen.push_back(msg);
    return CBasePanel::WindowProc(msg, wp, lp);
  }
  void PostNcDestroy() override { post_nc_destroy = true; }
  void OnMenuPick(UINT id) { events.push_back("menu " + std::to_string(id)); }
  void OnBuy() { events.push_back("buy"); }
  void OnCodeChange() { events.push_back("code change"); }
  void OnListDraw(NMHDR* n, LRESULT* result) {
    events.push_back("parent draw " + std::to_string(n->idFrom));
    *result = 4;
  }
  LRESULT OnRegistered(WPARAM, LPARAM) {
    events.push_back("registered");
    return 9;
  }
  HBRUSH OnCtlColor(CDC*, CWnd* wnd, UINT type) {
    events.push_back("ctlcolor " + std::to_string(type) + " " + std::to_string(wnd->GetDlgCtrlID()));
    return reinterpret_cast<HBRUSH>(0x77);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPanel, CBasePanel)
  ON_COMMAND_RANGE(32880, 32979, OnMenuPick)
  ON_BN_CLICKED(1001, OnBuy)
  ON_EN_CHANGE(1002, OnCodeChange)
  ON_NOTIFY(NM_CUSTOMDRAW, 1003, OnListDraw)
  ON_NOTIFY(NM_CUSTOMDRAW, 1004, OnListDraw)
  ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class FrameworkTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_registered = RegisterWindowMessage("FyxTestRegistered");
    ASSERT_TRUE(panel.CreateEx(0, RecordingClass(), "panel", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200),
                               nullptr, 0));
    Keep(panel.m_hWnd);
  }
  LRESULT Notify(HWND from, int id, UINT code) {
    NMHDR n;
    n.hwndFrom = from;
    n.idFrom = static_cast<UINT_PTR>(id);
    n.code = code;
    return SendMessage(panel.m_hWnd, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&n));
  }
  CPanel panel;
};

TEST_F(FrameworkTest, MapEntriesByKindAndTheBaseChain) {
  HWND button = Child(panel.m_hWnd, 1001);
  HWND edit = Child(panel.m_hWnd, 1002);
  SendMessage(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(32880, 0), 0);
  SendMessage(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(32979, 0), 0);
  SendMessage(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(32980, 0), 0);  // outside the range
  SendMessage(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  SendMessage(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(1002, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
  SendMessage(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(1002, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit));
  EXPECT_EQ(SendMessage(panel.m_hWnd, WM_LIST_REFRESH, 21, 0), 42);  // base class entry
  SendMessage(panel.m_hWnd, WM_TIMER, 272, 0);
  EXPECT_EQ(SendMessage(panel.m_hWnd, g_registered, 0, 0), 9);
  EXPECT_EQ(Notify(nullptr, 1004, kCustomCode), 4);
  EXPECT_EQ(Notify(nullptr, 1005, kCustomCode), 0);
  EXPECT_EQ(panel.events, (std::vector<std::string>{"menu 32880", "menu 32979", "buy", "code change",
                                                    "base refresh", "base timer 272", "registered",
                                                    "parent draw 1004"}));
}

TEST_F(FrameworkTest, AReflectedNotificationIsNotSeenByTheParent) {
  CSelfDrawn list;
  ASSERT_TRUE(list.Create(RecordingClass(), "", WS_VISIBLE, CRect(0, 0, 100, 100), &panel, 1003));
  EXPECT_EQ(Notify(list.m_hWnd, 1003, kCustomCode), 0x20);
  EXPECT_EQ(list.reflected, 1);
  EXPECT_TRUE(panel.events.empty());
  // Other codes still reach the parent's map (none here), and a plain
  // window with the same id goes to the parent.
  EXPECT_EQ(Notify(Child(panel.m_hWnd, 1003), 1003, kCustomCode), 4);
  EXPECT_EQ(panel.events, (std::vector<std::string>{"parent draw 1003"}));
}

TEST_F(FrameworkTest, TheLockoutIgnoresControlNotificationsOnly) {
  HWND edit = Child(panel.m_hWnd, 1002);
  CSelfDrawn list;
  ASSERT_TRUE(list.Create(RecordingClass(), "", WS_VISIBLE, CRect(0, 0, 100, 100), &panel, 1003));
  {
    fyx::afx::ScopedNotifyLockout lockout(panel.m_hWnd);
    SendMessage(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(1002, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
    Notify(list.m_hWnd, 1003, kCustomCode);                        // reflection included
    SendMessage(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(32881, 0), 0);  // a menu command still runs
    {
      fyx::afx::ScopedNotifyLockout inner(nullptr);
      SendMessage(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(1002, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
    }
    SendMessage(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(1002, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
  }
  EXPECT_EQ(list.reflected, 0);
  EXPECT_EQ(panel.events, (std::vector<std::string>{"menu 32881", "code change"}));
}

TEST_F(FrameworkTest, WindowProcSeesEveryMessageFromCreationToNcDestroy) {
  CPanel p;
  ASSERT_TRUE(p.CreateEx(0, RecordingClass(), "p", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  HWND h = p.m_hWnd;
  EXPECT_EQ(CWnd::FromHandlePermanent(h), &p);
  p.DestroyWindow();
  ASSERT_GE(p.seen.size(), 5u);
  EXPECT_EQ(p.seen.front(), WM_NCCREATE);
  EXPECT_EQ(p.seen[1], WM_CREATE);
  EXPECT_EQ(p.seen.back(), WM_NCDESTROY);
  EXPECT_TRUE(p.post_nc_destroy);
  EXPECT_EQ(p.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST_F(FrameworkTest, RawControlColoursArriveCombined) {
  HWND edit = Child(panel.m_hWnd, 1002);
  const LRESULT brush = SendMessage(panel.m_hWnd, WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(edit));
  EXPECT_EQ(brush, 0x77);
  EXPECT_EQ(panel.events, (std::vector<std::string>{"ctlcolor 6 1002"}));
}

TEST_F(FrameworkTest, AttachKeepsTheProcedureSubclassTakesIt) {
  HWND raw = Child(panel.m_hWnd, 1003);
  CSelfDrawn adopted;
  ASSERT_TRUE(adopted.Attach(raw));
  EXPECT_EQ(GetWindowLongPtr(raw, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), &adopted);
  EXPECT_EQ(adopted.Detach(), raw);
  CSelfDrawn sub;
  ASSERT_TRUE(sub.SubclassWindow(raw));
  EXPECT_NE(GetWindowLongPtr(raw, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
  Log().clear();
  SetWindowText(raw, "x");  // still reaches the original procedure
  EXPECT_EQ(Messages(raw, {WM_SETTEXT}).size(), 1u);
  EXPECT_EQ(sub.UnsubclassWindow(), raw);
  EXPECT_EQ(GetWindowLongPtr(raw, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
}

TEST_F(FrameworkTest, ModuleStatesKeepSeparateWindowMaps) {
  AFX_MODULE_STATE other;
  HWND h = panel.m_hWnd;
  {
    AFX_MANAGE_STATE(&other);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);  // another image's window
    CWnd* temp = CWnd::FromHandle(h);
    ASSERT_NE(temp, nullptr);
    EXPECT_NE(temp, &panel);
    // Messages still run under the window's own state.
    EXPECT_EQ(SendMessage(h, WM_LIST_REFRESH, 1, 0), 2);
  }
  EXPECT_EQ(CWnd::FromHandlePermanent(h), &panel);
}

class CDynamicView : public CWnd {
  DECLARE_DYNCREATE(CDynamicView)
};
IMPLEMENT_DYNCREATE(CDynamicView, CWnd)

TEST(RuntimeClassTest, CreatesByNameAndKnowsItsBases) {
  const CRuntimeClass* rc = CRuntimeClass::FromName("CDynamicView");
  ASSERT_EQ(rc, RUNTIME_CLASS(CDynamicView));
  std::unique_ptr<CObject> obj(rc->CreateObject());
  ASSERT_NE(obj, nullptr);
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(obj->IsKindOf(RUNTIME_CLASS(CWinApp)));
  EXPECT_EQ(CRuntimeClass::FromName("CNoSuchView"), nullptr);
}

}  // namespace
}  // namespace fyx::ui::test

namespace fyx::ui::test {
namespace {

struct MainSeen {
  HWND main = nullptr;
};

UINT ReadMainWnd(void* p) {
  CWnd* main = AfxGetMainWnd();
  static_cast<MainSeen*>(p)->main = main ? main->m_hWnd : nullptr;
  return 0;
}

TEST_F(FrameworkTest, MainWindowFallsBackToTheActiveWindowAndWorkersInheritIt) {
  CWinApp app("test");
  HWND active = Top(WS_OVERLAPPED | WS_VISIBLE);
  EXPECT_EQ(GetActiveWindow(), active);  // a visible new top-level window becomes active
  ASSERT_NE(AfxGetMainWnd(), nullptr);
  EXPECT_EQ(AfxGetMainWnd()->m_hWnd, active);
  app.m_pMainWnd = &panel;
  EXPECT_EQ(AfxGetMainWnd(), &panel);
  MainSeen inherited, plain;
  Thread* t1 = AfxBeginThread(ReadMainWnd, &inherited);
  Thread* t2 = BeginThread(ReadMainWnd, &plain);
  ASSERT_TRUE(WaitForThread(t1, INFINITE));
  ASSERT_TRUE(WaitForThread(t2, INFINITE));
  delete t1;
  delete t2;
  EXPECT_EQ(inherited.main, panel.m_hWnd);
  EXPECT_EQ(plain.main, nullptr);  // no active window on a worker
  app.m_pMainWnd = nullptr;
}

}  // namespace
}  // namespace fyx::ui::test
