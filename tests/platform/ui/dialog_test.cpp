// Dialogs from templates: creation, modal and modeless, the dialog manager,
// data exchange.
#include <atomic>

#include "platform/gdi/afx_gdi.h"
#include "platform/kernel/thread.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/afx_controls.h"
#include "platform/ui/afx_dialog.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_box.h"
#include "tests/platform/ui/ui_fixture.h"

namespace fyx::ui::test {
namespace {

constexpr int kOrderDlg = 9001;
constexpr int IDC_NAME = 1000, IDC_QTY = 1001, IDC_PRICE = 1002, IDC_CHECK = 1003;
constexpr int IDC_R1 = 1010, IDC_LABEL = 1011, IDC_R2 = 1012, IDC_R3 = 1013, IDC_NEXT = 1014;

DialogTemplate OrderTemplate(DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME) {
  DialogTemplate t;
  t.id = kOrderDlg;
  t.caption = "下单";
  t.style = style;
  t.cx = 200;
  t.cy = 100;
  const DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  const DWORD radio = WS_VISIBLE | BS_AUTORADIOBUTTON;
  t.items = {
      {IDC_NAME, "Edit", "", {8, 8, 108, 20}, edit},
      {IDC_QTY, "Edit", "", {8, 24, 108, 36}, edit},
      {IDC_PRICE, "Edit", "", {8, 40, 108, 52}, edit},
      {IDC_CHECK, "Button", "check", {120, 8, 190, 20}, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
      {IDC_R1, "Button", "r1", {120, 24, 190, 34}, radio | WS_GROUP | WS_TABSTOP},
      {IDC_LABEL, "Static", "not a radio", {120, 36, 190, 46}, WS_VISIBLE},
      {IDC_R2, "Button", "r2", {120, 48, 190, 58}, radio},
      {IDC_R3, "Button", "r3", {120, 60, 190, 70}, radio},
      {IDC_NEXT, "Button", "next group", {120, 72, 190, 82}, radio | WS_GROUP},
      {IDOK, "Button", "确定", {40, 80, 90, 94}, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {IDCANCEL, "Button", "取消", {100, 80, 150, 94}, WS_VISIBLE | WS_TABSTOP},
  };
  return t;
}

class COrderDlg : public CDialog {
 public:
  explicit COrderDlg(CWnd* parent = nullptr) : CDialog(kOrderDlg, parent) {}
  std::string m_strName = "600000";
  int m_nQty = 100;
  double m_dPrice = 12.5;
  int m_bCheck = 1;
  int m_nRadio = 1;
  int changes = 0;
  int init_calls = 0;
  std::function<void(COrderDlg*)> on_init;

  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_NAME, m_strName);
    DDV_MaxChars(dx, m_strName, 6);
    DDX_Text(dx, IDC_QTY, m_nQty);
    DDV_MinMaxInt(dx, m_nQty, 1, 999999);
    DDX_Text(dx, IDC_PRICE, m_dPrice);
    DDX_Check(dx, IDC_CHECK, m_bCheck);
    DDX_Radio(dx, IDC_R1, m_nRadio);
  }
  BOOL OnInitDialog() override {
    ++init_calls;
    CDialog::OnInitDialog();
    if (on_init) on_init(this);
    return TRUE;
  }
  void OnNameChange() { ++changes; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COrderDlg, CDialog)
  ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

class DialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterDialogTemplate(OrderTemplate());
    ClearRecordedMessageBoxes();
  }
  void TearDown() override {
    UiTest::TearDown();
    SetMessageBoxPolicy(nullptr);
  }
  HWND Item(const CDialog& d, int id) { return ::GetDlgItem(d.m_hWnd, id); }
};

TEST_F(DialogTest, ModelessCreationFromTheTemplate) {
  HWND owner = Top();
  CWnd owner_wnd;
  owner_wnd.Attach(owner);
  RegisterDialogTemplate(OrderTemplate(WS_POPUP | WS_CAPTION | WS_VISIBLE));
  COrderDlg dlg;
  StartMessageLog();
  SetMessageLogFilter({WM_SETFONT, WM_INITDIALOG});
  ASSERT_TRUE(dlg.Create(kOrderDlg, &owner_wnd));
  const auto log = StopMessageLog();
  SetMessageLogFilter({});
  Keep(dlg.m_hWnd);
  EXPECT_EQ(GetParent(dlg.m_hWnd), owner);
  EXPECT_EQ(dlg.GetWindowTextString(), "下单");
  EXPECT_TRUE(dlg.IsWindowVisible());
  // Every control got the dialog font before WM_INITDIALOG.
  ASSERT_EQ(log.size(), 13u);  // the dialog, 11 controls, WM_INITDIALOG
  EXPECT_EQ(log.back().message, static_cast<UINT>(WM_INITDIALOG));
  EXPECT_EQ(log.back().hwnd, dlg.m_hWnd);
  // Dialog units with 宋体 9: 4 DLU across = 6 pixels, 8 down = 12.
  RECT rc;
  dlg.GetClientRect(&rc);
  EXPECT_EQ(rc.right, 300);
  EXPECT_EQ(rc.bottom, 150);
  ::GetWindowRect(Item(dlg, IDC_QTY), &rc);
  POINT p{rc.left, rc.top};
  dlg.ScreenToClient(&p);
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, 36);
  EXPECT_EQ(rc.right - rc.left, 150);
  // Template order is Z and tab order; the first tab stop has the focus, all selected.
  EXPECT_EQ(::GetWindow(dlg.m_hWnd, GW_CHILD), Item(dlg, IDC_NAME));
  EXPECT_EQ(GetFocus(), Item(dlg, IDC_NAME));
  EXPECT_EQ(SendMessage(Item(dlg, IDC_NAME), EM_GETSEL, 0, 0), MAKELONG(0, 6));
  // The first data exchange wrote the members.
  EXPECT_EQ(::GetWindowTextString(Item(dlg, IDC_QTY)), "100");
  EXPECT_EQ(::GetWindowTextString(Item(dlg, IDC_PRICE)), "12.5");
  EXPECT_EQ(SendMessage(Item(dlg, IDC_R2), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(dlg.changes, 0);  // written under the lockout
  // EndDialog on a modeless dialog only hides it.
  dlg.EndDialog(IDOK);
  EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
  EXPECT_FALSE(dlg.IsWindowVisible());
  dlg.DestroyWindow();
  owner_wnd.Detach();
}

TEST_F(DialogTest, DataExchangeWritesOnlyChangedTextAndDirectTextNotifies) {
  COrderDlg dlg;
  ASSERT_TRUE(dlg.Create(kOrderDlg, nullptr));
  Keep(dlg.m_hWnd);
  StartMessageLog();
  SetMessageLogFilter({WM_SETTEXT});
  dlg.UpdateData(FALSE);
  EXPECT_TRUE(StopMessageLog().empty());  // nothing differs
  dlg.m_nQty = 200;
  StartMessageLog();
  dlg.UpdateData(FALSE);
  auto log = StopMessageLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].hwnd, Item(dlg, IDC_QTY));
  // 256 bytes or more: always written.
  dlg.m_strName = std::string(256, 'x');
  dlg.UpdateData(FALSE);
  StartMessageLog();
  dlg.UpdateData(FALSE);
  log = StopMessageLog();
  SetMessageLogFilter({});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].hwnd, Item(dlg, IDC_NAME));
  EXPECT_EQ(dlg.changes, 0);
  // A direct SetWindowText outside UpdateData runs the change handler.
  ::SetWindowText(Item(dlg, IDC_NAME), "600001");
  EXPECT_EQ(dlg.changes, 1);
  dlg.DestroyWindow();
}

TEST_F(DialogTest, ReadingBackValidatesAndFocusesTheFailingControl) {
  COrderDlg dlg;
  ASSERT_TRUE(dlg.Create(kOrderDlg, nullptr));
  Keep(dlg.m_hWnd);
  struct Case {
    const char* name;
    const char* qty;
    const char* price;
    const char* text;  // the recorded message, empty = success
    int focus;
  } cases[] = {
      {"ok", " 250 ", "9.75", "", 0},
      {"not an integer", "25x", "1", "请输入一个整数。", IDC_QTY},
      {"out of range", "0", "1", "请输入一个在 1 和 999999 之间的整数。", IDC_QTY},
      {"not a number", "5", "1.2.3", "请输入一个数字。", IDC_PRICE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecordedMessageBoxes();
    ::SetWindowText(Item(dlg, IDC_QTY), c.qty);
    ::SetWindowText(Item(dlg, IDC_PRICE), c.price);
    ::SetFocus(Item(dlg, IDC_CHECK));
    const BOOL ok = dlg.UpdateData(TRUE);
    const auto boxes = RecordedMessageBoxes();
    if (!*c.text) {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(dlg.m_nQty, 250);
      EXPECT_DOUBLE_EQ(dlg.m_dPrice, 9.75);
      continue;
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(GetFocus(), Item(dlg, c.focus));
    const auto len = static_cast<WORD>(::GetWindowTextLength(Item(dlg, c.focus)));
    EXPECT_EQ(SendMessage(Item(dlg, c.focus), EM_GETSEL, 0, 0), MAKELONG(0, len));
  }
  dlg.DestroyWindow();
}

TEST_F(DialogTest, MaxCharsLimitsTypingAndFailsALongerText) {
  CWinApp app("测试程序");
  COrderDlg dlg;
  ASSERT_TRUE(dlg.Create(kOrderDlg, nullptr));
  Keep(dlg.m_hWnd);
  EXPECT_EQ(SendMessage(Item(dlg, IDC_NAME), EM_GETLIMITTEXT, 0, 0), 6);
  ::SetWindowText(Item(dlg, IDC_NAME), "1234567");  // the limit does not bind this
  EXPECT_FALSE(dlg.UpdateData(TRUE));
  ASSERT_EQ(RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(RecordedMessageBoxes()[0].text, "请输入不超过 6 个字符。");
  EXPECT_EQ(RecordedMessageBoxes()[0].caption, "测试程序") << "the application's name, as the framework's boxes";
  dlg.DestroyWindow();
}

TEST_F(DialogTest, RadioGroupWalksTheZOrderCountingRadiosOnly) {
  COrderDlg dlg;
  ASSERT_TRUE(dlg.Create(kOrderDlg, nullptr));
  Keep(dlg.m_hWnd);
  struct Case {
    int check_id;  // 0 = none
    int want;
  } cases[] = {{IDC_R1, 0}, {IDC_R2, 1}, {IDC_R3, 2}, {0, -1}};
  for (const Case& c : cases) {
    for (int id : {IDC_R1, IDC_R2, IDC_R3}) SendMessage(Item(dlg, id), BM_SETCHECK, id == c.check_id, 0);
    SendMessage(Item(dlg, IDC_NEXT), BM_SETCHECK, BST_CHECKED, 0);  // the next group
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nRadio, c.want);
  }
  dlg.m_nRadio = 2;
  dlg.UpdateData(FALSE);
  EXPECT_EQ(SendMessage(Item(dlg, IDC_R3), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(Item(dlg, IDC_R1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(Item(dlg, IDC_NEXT), BM_GETCHECK, 0, 0), BST_CHECKED);
  dlg.DestroyWindow();
}

// A modal hook that runs one action per idle turn.
void Script(std::vector<std::function<void(HWND)>> steps) {
  auto shared = std::make_shared<std::vector<std::function<void(HWND)>>>(std::move(steps));
  auto next = std::make_shared<size_t>(0);
  SetModalHook([shared, next](HWND dlg, int, const std::string&) {
    if (*next >= shared->size()) return false;
    (*shared)[(*next)++](dlg);
    return true;
  });
}

// Records whether its owner is enabled again when it is destroyed.
class CWatchedDlg : public COrderDlg {
 public:
  using COrderDlg::COrderDlg;
  HWND owner = nullptr;
  bool owner_enabled_at_destroy = false;
  void OnDestroy() {
    owner_enabled_at_destroy = ::IsWindowEnabled(owner);
    CDialog::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CWatchedDlg, COrderDlg)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(DialogTest, DoModalDisablesTheOwnerAndEndsThroughOk) {
  HWND owner = Top();
  CWnd owner_wnd;
  owner_wnd.Attach(owner);
  HWND edit = Child(owner, 5, WS_VISIBLE | WS_TABSTOP, {10, 10, 100, 30}, WC_EDIT);
  SetFocus(edit);
  CWatchedDlg dlg(&owner_wnd);
  dlg.owner = owner;
  bool owner_enabled_in_loop = true;
  HWND dialog = nullptr;
  Script({[&](HWND d) {
            dialog = d;
            owner_enabled_in_loop = IsWindowEnabled(owner);
            EXPECT_EQ(GetParent(d), owner);
            ::SetWindowText(::GetDlgItem(d, IDC_QTY), "300");
          },
          [&](HWND d) { ClickDlgItem(d, IDOK); }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(owner_enabled_in_loop);
  EXPECT_TRUE(dlg.owner_enabled_at_destroy);
  EXPECT_FALSE(::IsWindow(dialog));
  EXPECT_EQ(dlg.m_nQty, 300);  // OnOK read the data back
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(GetFocus(), edit);  // back where it was
  owner_wnd.Detach();
}

TEST_F(DialogTest, EnterEscapeAndTheCloseBoxGoThroughTheDialogManager) {
  struct Case {
    const char* name;
    std::function<void(HWND)> act;
    INT_PTR want;
  } cases[] = {
      {"enter", [](HWND) { PressKey(VK_RETURN); }, IDOK},
      {"escape", [](HWND) { PressKey(VK_ESCAPE); }, IDCANCEL},
      {"close box", [](HWND d) { SendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
      {"WM_CLOSE", [](HWND d) { PostMessage(d, WM_CLOSE, 0, 0); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COrderDlg dlg;
    Script({c.act});
    EXPECT_EQ(dlg.DoModal(), c.want);
  }
  // The close default posts the command: it is queued when WM_CLOSE returns.
  COrderDlg dlg;
  MSG queued{};
  BOOL was_queued = FALSE;
  Script({[&](HWND d) {
    SendMessage(d, WM_CLOSE, 0, 0);
    was_queued = PeekMessage(&queued, d, WM_COMMAND, WM_COMMAND, PM_NOREMOVE);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(was_queued);
  EXPECT_EQ(LOWORD(queued.wParam), IDCANCEL);
  EXPECT_EQ(HIWORD(queued.wParam), BN_CLICKED);
}

TEST_F(DialogTest, TabMovesBetweenStopsAndSelectsAnEdit) {
  COrderDlg dlg;
  std::vector<int> focus_ids;
  DWORD qty_sel = 0;
  Script({[&](HWND d) {
            (void)d;
            PressKey(VK_TAB);
            focus_ids.push_back(GetDlgCtrlID(GetFocus()));
            qty_sel = static_cast<DWORD>(SendMessage(GetFocus(), EM_GETSEL, 0, 0));
            PressKey(VK_TAB, kShift);
            focus_ids.push_back(GetDlgCtrlID(GetFocus()));
            PressKey(VK_TAB, kShift);
            focus_ids.push_back(GetDlgCtrlID(GetFocus()));  // wraps to the last stop
          },
          [](HWND d) { EndDialog(d, 5); }});
  EXPECT_EQ(dlg.DoModal(), 5);
  EXPECT_EQ(focus_ids, (std::vector<int>{IDC_QTY, IDC_NAME, IDCANCEL}));
  EXPECT_EQ(qty_sel, MAKELONG(0, 3));
}

// EndDialog records the result; the loop ends after the handler returns.
class CEndsInHandler : public CDialog {
 public:
  CEndsInHandler() : CDialog(kOrderDlg) {}
  bool window_alive_after_end = false;
  bool end_in_init = false;
  void OnOK() override {
    EndDialog(IDOK);
    window_alive_after_end = ::IsWindow(m_hWnd) && IsModalRunning();
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (end_in_init) EndDialog(77);
    return TRUE;
  }
};

TEST_F(DialogTest, EndDialogTakesEffectAfterTheHandlerAndInsideInitNoLoopRuns) {
  CEndsInHandler dlg;
  Script({[](HWND d) { SendMessage(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.window_alive_after_end);

  CEndsInHandler early;
  early.end_in_init = true;
  int hook_calls = 0;
  SetModalHook([&](HWND, int, const std::string&) {
    ++hook_calls;
    return false;
  });
  EXPECT_EQ(early.DoModal(), 77);
  EXPECT_EQ(hook_calls, 0);
}

TEST_F(DialogTest, ADisabledCancelControlStopsTheCloseBox) {
  COrderDlg dlg;
  Script({[](HWND d) { ::EnableWindow(::GetDlgItem(d, IDCANCEL), FALSE); },
          [](HWND d) { SendMessage(d, WM_CLOSE, 0, 0); },
          [](HWND) { PressKey(VK_ESCAPE); },
          [](HWND d) { EndDialog(d, 9); }});
  EXPECT_EQ(dlg.DoModal(), 9);
}

// A panel whose timer opens a modal dialog; the dialog ends itself on its
// own timer while the virtual clock runs.
class CTimedDlg : public CDialog {
 public:
  CTimedDlg() : CDialog(kOrderDlg) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetTimer(1, 500, nullptr);
    return TRUE;
  }
  void OnTimer(UINT_PTR) {
    KillTimer(1);
    EndDialog(42);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTimedDlg, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

class CTimerPanel : public CWnd {
 public:
  std::vector<std::string> events;
  void OnTimer(UINT_PTR id) {
    if (id != 276) {
      events.push_back("tick");
      return;
    }
    KillTimer(276);
    events.push_back("open");
    CTimedDlg dlg;
    events.push_back("result " + std::to_string(dlg.DoModal()));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTimerPanel, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(DialogTest, AModalLoopInsideATimerHandler) {
  CTimerPanel panel;
  ASSERT_TRUE(panel.CreateEx(0, RecordingClass(), "panel", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  Keep(panel.m_hWnd);
  panel.SetTimer(276, 100, nullptr);
  panel.SetTimer(272, 200, nullptr);  // keeps ticking inside the modal loop
  const DWORD start = GetTickCount();
  PumpFor(100);
  EXPECT_EQ(GetTickCount() - start, 600u);  // 100 to the open, 500 inside the dialog
  ASSERT_GE(panel.events.size(), 3u);
  EXPECT_EQ(panel.events.front(), "open");
  EXPECT_EQ(panel.events.back(), "result 42");
  EXPECT_EQ(std::count(panel.events.begin(), panel.events.end(), "tick"), 3);  // 200, 400, 600
  panel.DestroyWindow();
}

TEST_F(DialogTest, InitDisablingTheFirstStopSendsTheFocusToTheNextOne) {
  // Not shown yet, so the focus comes from the creation, not from an activation.
  COrderDlg dlg;
  dlg.on_init = [](COrderDlg* d) { ::EnableWindow(::GetDlgItem(d->m_hWnd, IDC_NAME), FALSE); };
  ASSERT_TRUE(dlg.Create(kOrderDlg, nullptr));
  Keep(dlg.m_hWnd);
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_EQ(GetFocus(), Item(dlg, IDC_QTY));
  dlg.DestroyWindow();
}

TEST_F(DialogTest, DoModalWithoutAParentIsOwnedByTheMainWindowsLastActivePopup) {
  CWinApp app("test");
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, RecordingClass(), "main", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
  Keep(main.m_hWnd);
  app.m_pMainWnd = &main;
  HWND panel = Top(WS_POPUP | WS_VISIBLE, {50, 50, 300, 300}, main.m_hWnd);
  HWND panel_edit = Child(panel, 7, WS_VISIBLE | WS_TABSTOP, {10, 10, 100, 30}, WC_EDIT);
  SetFocus(panel_edit);
  SetActiveWindow(main.m_hWnd);  // the panel stays main's last active popup
  ASSERT_EQ(GetLastActivePopup(main.m_hWnd), panel);
  HWND owner_in_loop = nullptr;
  bool panel_enabled_in_loop = true;
  Script({[&](HWND d) {
    owner_in_loop = GetWindow(d, GW_OWNER);
    panel_enabled_in_loop = IsWindowEnabled(panel);
    EndDialog(d, IDOK);
  }});
  COrderDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(owner_in_loop, panel);
  EXPECT_FALSE(panel_enabled_in_loop);
  EXPECT_TRUE(IsWindowEnabled(panel));
  // Enabled before the dialog hid, the owner took the activation and its focus back.
  EXPECT_EQ(GetActiveWindow(), panel);
  EXPECT_EQ(GetFocus(), panel_edit);
  app.m_pMainWnd = nullptr;
}

// With no main window, a dialog opened without a parent inside another
// modal dialog's loop is owned by that dialog, which is disabled during the
// inner loop and enabled again after it.
TEST_F(DialogTest, DoModalWithoutAParentInsideAModalDialogIsOwnedByIt) {
  ASSERT_EQ(AfxGetMainWnd(), nullptr);
  HWND outer = nullptr, inner_owner = nullptr;
  bool outer_enabled_inside = true, outer_enabled_after = false;
  INT_PTR inner_result = 0;
  Script({[&](HWND d) {
            outer = d;
            COrderDlg inner;
            inner_result = inner.DoModal();  // its loop plays the next step
            outer_enabled_after = IsWindowEnabled(d);
          },
          [&](HWND d) {
            inner_owner = GetParent(d);
            outer_enabled_inside = IsWindowEnabled(outer);
            EndDialog(d, IDOK);
          },
          [&](HWND d) { EndDialog(d, IDCANCEL); }});
  COrderDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(inner_result, IDOK);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(inner_owner, outer);
  EXPECT_FALSE(outer_enabled_inside);
  EXPECT_TRUE(outer_enabled_after);
}

struct LateSend {
  HWND target = nullptr;
  std::atomic<DWORD> returned_at{0};
};

UINT SleepThenSend(void* p) {
  auto* a = static_cast<LateSend*>(p);
  Sleep(100);
  SendMessage(a->target, WM_USER + 5, 0, 0);
  a->returned_at = GetTickCount();
  return 0;
}

TEST_F(DialogTest, TheModalHookGetsATurnAfterACrossThreadSend) {
  HWND panel = Top();
  PumpUntilIdle();
  bool flag = false;
  CurrentHandler() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER + 5) flag = true;
    return std::nullopt;
  };
  DWORD ended_at = 0;
  const DWORD t0 = GetTickCount();
  SetModalHook([&](HWND dlg, int, const std::string&) {
    if (!flag) return false;
    ended_at = GetTickCount() - t0;
    EndDialog(dlg, 12);
    return true;
  });
  LateSend send{panel};
  Thread* t = BeginThread(SleepThenSend, &send);
  COrderDlg dlg;
  EXPECT_EQ(dlg.DoModal(), 12);
  EXPECT_EQ(ended_at, 100u);
  EXPECT_TRUE(WaitForThread(t, INFINITE));
  EXPECT_EQ(send.returned_at.load() - t0, 100u);
  delete t;
}

// WM_QUIT ends a modal loop, which passes it on to the outer pump; the
// thread's PumpMessage dispatches what was posted before it, then says FALSE.
TEST_F(DialogTest, QuitEndsTheModalLoopAndReachesTheOuterPump) {
  HWND a = Top();
  PumpUntilIdle();
  COrderDlg dlg;
  Script({[&](HWND) {
    PostMessage(a, WM_USER + 9, 0, 0);
    PostQuitMessage(3);
  }});
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(Messages(a, {WM_USER + 9}).size(), 1u);  // served inside the dialog's loop
  CWinThread thread;
  Log().clear();
  EXPECT_FALSE(thread.PumpMessage());
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) EXPECT_NE(m.message, WM_QUIT);  // taken once
  PostMessage(a, WM_USER + 9, 0, 0);
  PostQuitMessage(4);
  EXPECT_TRUE(thread.PumpMessage());
  EXPECT_EQ(Messages(a, {WM_USER + 9}).size(), 1u);
  EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 4u);
}

}  // namespace
}  // namespace fyx::ui::test
