// The skinned dialog base: the host's hook sees every message first, the
// busy state is switched once each way, edits tell the GUI helper of focus.
#include "core/skin_dialog.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/dialog_template.h"
#include "tests/hostsim/window_fixture.h"

namespace {

constexpr UINT kDialog = 39912;
constexpr int IDC_EDIT = 1003;
constexpr UINT WM_PROBE = WM_USER + 700;

class CProbeDialog : public CSkinDialog {
 public:
  CProbeDialog() : CSkinDialog(kDialog, nullptr) {}
  LRESULT OnProbe(WPARAM, LPARAM) {
    ++probes;
    return 7;
  }
  int probes = 0;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDialog, CSkinDialog)
  ON_MESSAGE(WM_PROBE, OnProbe)
  ON_EN_SETFOCUS(IDC_EDIT, OnEditSetFocus)
END_MESSAGE_MAP()

class SkinDialogTest : public hostsim_test::WindowFixture {
 protected:
  SkinDialogTest() {
    fyx::ui::DialogTemplate t;
    t.id = kDialog;
    t.caption = "probe";
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.cx = 120;
    t.cy = 60;
    t.items = {{IDC_EDIT, "Edit", "", {8, 8, 60, 20}, WS_VISIBLE | WS_TABSTOP | WS_BORDER}};
    fyx::ui::RegisterDialogTemplate(t);
  }
  ~SkinDialogTest() override {
    if (dlg_ && dlg_->m_hWnd) dlg_->DestroyWindow();
  }
  void Open(bool allHelpers = true) {
    dlg_ = std::make_unique<CProbeDialog>();
    HostHelpers all;
    all.Attach(&port_);
    if (allHelpers)
      dlg_->m_helpers.CopyFrom(all);
    else
      dlg_->m_helpers.CopyPortSkinOwner(all);
    ASSERT_TRUE(dlg_->Create(kDialog, CWnd::FromHandle(side_->GetMainWnd())));
  }
  std::unique_ptr<CProbeDialog> dlg_;
};

TEST_F(SkinDialogTest, HostSeesEveryMessageFirstAndMayTakeIt) {
  std::vector<UINT> seen;
  side_->SetWindowHook([&](HWND h, UINT msg, WPARAM wp, LPARAM, LRESULT* result) -> BOOL {
    if (h == (dlg_ ? dlg_->m_hWnd : nullptr) || msg == WM_INITDIALOG) seen.push_back(msg);
    if (msg == WM_PROBE && wp == 1) {
      *result = 42;
      return TRUE;
    }
    return FALSE;
  });
  Open();
  EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_INITDIALOG)), seen.end());
  EXPECT_EQ(::SendMessage(dlg_->m_hWnd, WM_PROBE, 1, 0), 42);
  EXPECT_EQ(dlg_->probes, 0);
  EXPECT_EQ(::SendMessage(dlg_->m_hWnd, WM_PROBE, 0, 0), 7);
  EXPECT_EQ(dlg_->probes, 1);
  side_->SetWindowHook(nullptr);
}

TEST_F(SkinDialogTest, BusyStateIsSwitchedOnceEachWay) {
  Open();
  dlg_->EndBusy();
  EXPECT_TRUE(side_->BusyCalls().empty());
  dlg_->BeginBusy();
  dlg_->BeginBusy();
  dlg_->EndBusy();
  dlg_->EndBusy();
  EXPECT_EQ(side_->BusyCalls(), (std::vector<bool>{true, false}));
  // Without a port only the flag changes.
  dlg_->m_helpers.pPort = nullptr;
  dlg_->BeginBusy();
  EXPECT_EQ(dlg_->m_bBusy, 1);
  EXPECT_EQ(side_->BusyCalls().size(), 2u);
  // The destructor leaves a busy state as it is.
  dlg_->m_helpers.pPort = &port_;
  dlg_->DestroyWindow();
  dlg_.reset();
  EXPECT_EQ(side_->BusyCalls().size(), 2u);
}

TEST_F(SkinDialogTest, EditFocusIsToldToTheGuiHelperWhenThereIsOne) {
  Open();
  ::SetFocus(nullptr);
  const size_t before = side_->Gui().FocusNotices().size();
  ::SetFocus(::GetDlgItem(dlg_->m_hWnd, IDC_EDIT));
  EXPECT_EQ(side_->Gui().FocusNotices().size(), before + 1);
  dlg_->DestroyWindow();
  Open(false);  // port, skin and owner only
  const size_t again = side_->Gui().FocusNotices().size();
  ::SetFocus(nullptr);
  ::SetFocus(::GetDlgItem(dlg_->m_hWnd, IDC_EDIT));
  EXPECT_EQ(side_->Gui().FocusNotices().size(), again);
}

}  // namespace
