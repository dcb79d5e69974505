// The panel's shell: how it is reached, its window life and settings.
#include <gtest/gtest.h>

#include "platform/ui/afx_object.h"
#include "tests/panels/smart/smart_fixture.h"

namespace zn_test {
namespace {

using Shell = SmartFixture;

TEST_F(Shell, ReachedByItsRuntimeClassWithAFactory) {
  const CRuntimeClass* rc = CRuntimeClass::FromName("CZnjyHQksDlg");
  ASSERT_NE(rc, nullptr);
  EXPECT_NE(rc->m_pfnCreateObject, nullptr);
  EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CSkinDialog)));
}

TEST_F(Shell, OpenRegistersTheWindowAndCloseClearsIt) {
  EXPECT_EQ(g_hZnjyPanel.load(), PanelWnd());
  EXPECT_EQ(Text(zn::kWtListCaption), "撤单委托【F3】");
  Panel().SendMessage(WM_CLOSE);
  EXPECT_EQ(g_hZnjyPanel.load(), nullptr);
  EXPECT_FALSE(::IsWindow(PanelWnd()));
}

TEST_F(Shell, CodeSetUpShowsTheQuoteAndFillsTheBuyPrice) {
  Type(zn::kBuyCode, kStock);
  Advance(2000);
  EXPECT_EQ(Text(zn::kBuyName), "浦发银行");
  EXPECT_FALSE(Text(zn::kBuyPrice).empty());
}

}  // namespace
}  // namespace zn_test
