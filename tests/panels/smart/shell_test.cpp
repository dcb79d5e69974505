// The panel's shell: how it is reached, its window life and settings.
#include <gtest/gtest.h>

#include "accounts/fills_worker.h"
#include "panels/smart/zn_shared.h"
#include "platform/kernel/thread.h"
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

namespace zn_test {
namespace {

UINT SendListRefreshFromWorker(void* p) {
  ::SendMessage(static_cast<HWND>(p), WM_LIST_REFRESH, 1, 0);
  return 0;
}

using Refresh = SmartFixture;

// WM_LIST_REFRESH only records the wish; the posted run reloads the orders
// list from the caches on the panel's own thread, later.
TEST_F(Refresh, TheNoticeOnlyPostsTheRun) {
  Panel().m_listCd.InsertRow(0, "stale", 0, zn::kCellBack);
  Panel().SendMessage(WM_LIST_REFRESH, 1, 0);
  EXPECT_EQ(WtRows(), 1) << "nothing reloaded inside the send";
  Advance(100);
  EXPECT_EQ(WtRows(), 0) << "the run refilled the list from the (empty) caches";
}

// The fills worker sends from its own thread and is let go at once.
TEST_F(Refresh, AWorkersSendReturns) {
  Thread* worker = BeginThread(&SendListRefreshFromWorker, PanelWnd());
  ASSERT_NE(worker, nullptr);
  for (int i = 0; i < 50 && !worker->HasEnded(); ++i) Advance(10);
  EXPECT_TRUE(worker->HasEnded());
  WaitForThread(worker, 1000);
  delete worker;
}

TEST_F(Refresh, NothingAskedPostsNothing) {
  Panel().m_listCd.InsertRow(0, "kept", 0, zn::kCellBack);
  Panel().SendMessage(WM_LIST_REFRESH, 0, 0);
  Panel().SendMessage(WM_LIST_REFRESH, 2, 0);  // no group account has cached orders
  Advance(100);
  EXPECT_EQ(WtRows(), 1);
}

}  // namespace
}  // namespace zn_test
