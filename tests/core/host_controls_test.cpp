// Host controls in place of a dialog's placeholders, and made over a
// rectangle; what the host is asked and handed back.
#include "core/host_controls.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/skin_dialog.h"
#include "platform/ui/dialog_template.h"
#include "tests/hostsim/window_fixture.h"

namespace {

constexpr UINT kDialog = 39911;
constexpr int IDC_FIRST = 1000;
constexpr int IDC_BUY = 1001;
constexpr int IDC_NOTE = 1002;
constexpr int IDC_EMPTY = 1004;
constexpr int IDC_NONE = 1099;
const std::string kLongText(300, 'x');

class CPlaceholderDialog : public CSkinDialog {
 public:
  CPlaceholderDialog() : CSkinDialog(kDialog, nullptr) {}
  void DoDataExchange(CDataExchange* dx) override {
    CSkinDialog::DoDataExchange(dx);
    ++exchanges;
    ReplaceDlgItemOnce(buy, m_helpers.pPort, m_hWnd, IDC_BUY);
    ReplaceDlgItemOnce(note, m_helpers.pPort, m_hWnd, IDC_NOTE);
    ReplaceDlgItemOnce(empty, m_helpers.pPort, m_hWnd, IDC_EMPTY);
    ReplaceDlgItemOnce(none, m_helpers.pPort, m_hWnd, IDC_NONE);
  }
  int exchanges = 0;
  CButtonEx buy;
  CLabel note;
  CCheckBoxEx empty;
  CRadioButton none;
};

class HostControlsTest : public hostsim_test::WindowFixture {
 protected:
  HostControlsTest() {
    fyx::ui::DialogTemplate t;
    t.id = kDialog;
    t.caption = "placeholders";
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 200;
    t.cy = 100;
    const DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
    t.items = {{IDC_FIRST, "Edit", "", {8, 8, 60, 20}, edit},
               {IDC_BUY, "Button", "买入", {8, 24, 60, 38}, WS_VISIBLE | WS_TABSTOP | WS_GROUP},
               {IDC_NOTE, "Static", kLongText, {8, 42, 190, 52}, WS_VISIBLE},
               {IDC_EMPTY, "Button", "空", {8, 56, 8, 56}, WS_VISIBLE},
               {1003, "Edit", "", {8, 70, 60, 82}, edit}};
    fyx::ui::RegisterDialogTemplate(t);
  }

  std::unique_ptr<CPlaceholderDialog> Open() {
    auto dlg = std::make_unique<CPlaceholderDialog>();
    dlg->m_helpers.Attach(&port_);
    EXPECT_TRUE(dlg->Create(kDialog, CWnd::FromHandle(side_->GetMainWnd())));
    return dlg;
  }
  static void Close(std::unique_ptr<CPlaceholderDialog>& dlg) {
    dlg->DestroyWindow();
    dlg.reset();
  }
  std::vector<hostsim::ControlRecord> Made(const std::string& cls) const {
    std::vector<hostsim::ControlRecord> out;
    for (auto& r : side_->Controls())
      if (r.className == cls) out.push_back(r);
    return out;
  }
};

TEST_F(HostControlsTest, PlaceholdersBecomeHostControlsOnce) {
  auto dlg = Open();
  ASSERT_EQ(dlg->exchanges, 1);
  const auto buttons = Made("ButtonEx");
  ASSERT_EQ(buttons.size(), 1u);
  const auto& b = buttons[0];
  EXPECT_EQ(b.parent, dlg->m_hWnd);
  EXPECT_EQ(b.id, static_cast<UINT>(IDC_BUY));
  EXPECT_EQ(b.text, "买入");
  EXPECT_EQ(b.style & (WS_TABSTOP | WS_GROUP), static_cast<DWORD>(WS_TABSTOP | WS_GROUP));
  const RECT place = fyx::ui::DialogUnitsToPixels({8, 24, 60, 38}, 9);
  EXPECT_EQ(b.rect.left, place.left);
  EXPECT_EQ(b.rect.top, place.top);
  EXPECT_EQ(b.rect.right, place.right);
  EXPECT_EQ(b.rect.bottom, place.bottom);
  // The host's window took the placeholder's id and place in the tab order.
  EXPECT_EQ(::GetDlgItem(dlg->m_hWnd, IDC_BUY), dlg->buy.m_hWnd);
  EXPECT_EQ(::GetWindow(::GetDlgItem(dlg->m_hWnd, IDC_FIRST), GW_HWNDNEXT), dlg->buy.m_hWnd);
  EXPECT_NE(dlg->buy.GetCtrl(), nullptr);
  // A caption is cut to 259 characters.
  const auto labels = Made("Label");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, kLongText.substr(0, 259));
  EXPECT_NE(dlg->note.GetCtrl(), nullptr);
  // An empty placeholder rectangle and a missing placeholder make nothing;
  // the empty one stays in the dialog.
  EXPECT_TRUE(Made("CheckBoxEx").empty());
  EXPECT_TRUE(Made("RadioButton").empty());
  EXPECT_NE(::GetDlgItem(dlg->m_hWnd, IDC_EMPTY), nullptr);
  EXPECT_EQ(dlg->empty.GetCtrl(), nullptr);
  // A second exchange finds the controls in place.
  dlg->UpdateData(FALSE);
  EXPECT_EQ(dlg->exchanges, 2);
  EXPECT_EQ(side_->Controls().size(), 2u);
  Close(dlg);
}

TEST_F(HostControlsTest, WrapperHandsItsControlBackOnce) {
  const int before = side_->LiveControls();
  {
    CAddinGlanceCtrl glance;
    ASSERT_TRUE(glance.Create(&port_, side_->GetMainWnd(), RECT{10, 10, 200, 60}, 7008));
    const auto made = side_->Controls().back();
    EXPECT_EQ(made.className, "AddinGlance");
    EXPECT_EQ(made.style, 0x50000000u);
    EXPECT_EQ(made.text, "");
    EXPECT_EQ(glance.m_hWnd, made.window);
    EXPECT_NE(glance.GetCtrl(), nullptr);
    EXPECT_EQ(side_->LiveControls(), before + 1);
  }
  EXPECT_EQ(side_->LiveControls(), before);
  int handedBack = 0;
  for (auto& r : side_->Controls()) handedBack += r.handedBack ? 1 : 0;
  EXPECT_EQ(handedBack, 1);
}

TEST_F(HostControlsTest, RemakingAControlHandsTheOldOneBackFirst) {
  CSafeEdit edit;
  ASSERT_TRUE(edit.Create(&port_, side_->GetMainWnd(), RECT{0, 0, 80, 20}, 1));
  ASSERT_TRUE(edit.Create(&port_, side_->GetMainWnd(), RECT{0, 30, 80, 50}, 1));
  auto made = side_->Controls();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_TRUE(made[0].handedBack);
  EXPECT_FALSE(made[1].handedBack);
  EXPECT_EQ(edit.m_hWnd, made[1].window);
  // DestroyCtrl empties the wrapper and keeps the port.
  edit.DestroyCtrl();
  EXPECT_EQ(edit.m_hWnd, nullptr);
  EXPECT_EQ(edit.HostControl(), nullptr);
  EXPECT_EQ(edit.HostPort(), &port_);
  EXPECT_EQ(side_->LiveControls(), 0);
}

TEST_F(HostControlsTest, NoPortOrNoControlMakesNothing) {
  CSoftkeyBtEx key;
  EXPECT_FALSE(key.Create(nullptr, side_->GetMainWnd(), RECT{0, 0, 20, 20}, 1));
  EXPECT_EQ(key.m_hWnd, nullptr);
  EXPECT_TRUE(side_->Controls().empty());
  CHostCtrlT<IButtonExCtrl> unknown("NoSuchClass");
  EXPECT_FALSE(unknown.Create(&port_, side_->GetMainWnd(), RECT{0, 0, 20, 20}, 1));
  EXPECT_EQ(unknown.m_hWnd, nullptr);
  EXPECT_EQ(unknown.GetCtrl(), nullptr);
  // A live wrapper asked to remake its control without a port still hands
  // the old one back and is empty afterwards.
  CButtonEx live;
  ASSERT_TRUE(live.Create(&port_, side_->GetMainWnd(), RECT{0, 0, 20, 20}, 2));
  EXPECT_FALSE(live.Create(nullptr, side_->GetMainWnd(), RECT{0, 0, 20, 20}, 2));
  EXPECT_EQ(live.m_hWnd, nullptr);
  EXPECT_EQ(live.HostControl(), nullptr);
  EXPECT_EQ(side_->LiveControls(), 0);
}

}  // namespace
