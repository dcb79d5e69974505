// The service object's interface as another add-in gets it from the host:
// the common slots, the empty ones, and the posts to the panel windows.
#include <gtest/gtest.h>

#include "api/fyx_helper.h"
#include "host/feature.h"
#include "tests/api/helper_fixture.h"

namespace helper_test {
namespace {

TEST_F(HelperFixture, TheHostHandsOutOneObjectWithItsEntryAndHelperWords) {
  IHelper* h = Start();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Port().GetHelper(host::kHelperFyx), h) << "one object per id";
  auto* object = dynamic_cast<CKrFyxHelper*>(h);
  ASSERT_NE(object, nullptr);
  EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, "CKrFyxHelper");

  EXPECT_EQ(h->QueryThis(), h);
  EXPECT_EQ(h->QueryObject(0), static_cast<void*>(h));
  EXPECT_EQ(h->QueryObject(1), nullptr);
  IFeatureEntry* entry = Port().FindFeatureEntry(host::kHelperFyx);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(h->GetFeatureEntry(), entry);
  EXPECT_EQ(+object->m_helpers.pPort, static_cast<IAddinPort*>(&Port()));
  EXPECT_EQ(+object->m_helpers.pOwner, static_cast<IAddin*>(addin_.get()));

  // Slot 2 keeps what it is given; slot 5 looks the helpers up again.
  auto* other = reinterpret_cast<IFeatureEntry*>(0x1234);
  h->SetFeatureEntry(other);
  EXPECT_EQ(h->GetFeatureEntry(), other);
  h->SetFeatureEntry(entry);
  object->m_helpers.pGui = nullptr;
  object->m_helpers.pComm = nullptr;
  EXPECT_TRUE(h->Initialise());
  EXPECT_EQ(static_cast<void*>(object->m_helpers.pGui), static_cast<void*>(Port().GetHelper(host::kHelperGui)));
  EXPECT_EQ(+object->m_helpers.pComm, Port().GetHelper(host::kHelperComm));
  EXPECT_NE(+object->m_helpers.pComm, nullptr);
}

TEST_F(HelperFixture, AnObjectWithoutAPortClearsItsHelperWordsAndReleaseDeletesIt) {
  // Made from its runtime class as the feature entry makes it, words zero.
  CObject* made = RUNTIME_CLASS(CKrFyxHelper)->CreateObject();
  auto* object = dynamic_cast<CKrFyxHelper*>(made);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(+object->m_helpers.pPort, nullptr);
  EXPECT_EQ(+object->m_helpers.nUserData, 0);
  IHelper* h = object->GetInterface();
  object->m_helpers.pComm = reinterpret_cast<IHelper*>(0x10);
  object->m_helpers.pNote = reinterpret_cast<IHelper*>(0x20);
  EXPECT_TRUE(h->Initialise());
  EXPECT_EQ(+object->m_helpers.pComm, nullptr);
  EXPECT_EQ(+object->m_helpers.pNote, nullptr);
  h->Release();  // the sanitizer builds see a double or missing delete
}

// Slots without an operation answer 0 and leave every flag the operations
// change as it was.
TEST_F(HelperFixture, EmptySlotsDoNothing) {
  IHelper* h = Start();
  ASSERT_NE(h, nullptr);
  g_hVipPanelWnd = StandIn();
  g_hQzPanel = StandIn();
  struct Call {
    const char* slot;
    std::function<INT_PTR()> call;
  };
  // The first and last of the reserved run, one between, and the last
  // service slot: each answers 0 and changes nothing.
  const Call calls[] = {
      {"6", [&] { h->Reserved6(); return INT_PTR{0}; }},
      {"8", [&] { return h->Slot8(1); }},
      {"23", [&] { return h->Slot23(1, 2); }},
      {"35", [&] { return h->CallService35(1, 2, 3, 4, 5); }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(c.call(), 0);
  }
  Pump();
  EXPECT_TRUE(PostedMessages().empty());
  EXPECT_EQ(RefreshOnNextLogin, 0);
  EXPECT_EQ(PushMode, 0);
  EXPECT_EQ(g_bFillsWake, 0);
  EXPECT_EQ(g_bFundsWake, 0);
  EXPECT_EQ(g_pPushDataThread.load(), nullptr);
}

TEST_F(HelperFixture, SettingsReloadReachesEachPanelThatExistsInOrder) {
  IHelper* h = Start();
  ASSERT_NE(h, nullptr);
  // No panel: nothing posted, 0.
  EXPECT_EQ(h->Slot16(7), 0);

  HWND warrant = StandIn(), smart = StandIn(), vip = StandIn();
  g_hQzPanel = warrant;
  g_hZnjyPanel = smart;
  g_hVipPanelWnd = vip;
  EXPECT_NE(h->Slot16(7), 0);
  Pump();
  ASSERT_EQ(PostedMessages().size(), 3u);
  const HWND order[] = {warrant, smart, vip};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PostedMessages()[i].window, order[i]);
    EXPECT_EQ(PostedMessages()[i].msg, WM_SETTINGS_RELOAD);
    EXPECT_EQ(PostedMessages()[i].wp, 0u);
    EXPECT_EQ(PostedMessages()[i].lp, 0);
  }

  // A handle left behind by a closed panel gets nothing; the last post that
  // was made gives the result.
  PostedMessages().clear();
  DestroyWindow(vip);
  g_hZnjyPanel = nullptr;
  EXPECT_NE(h->Slot16(0), 0);
  Pump();
  ASSERT_EQ(PostedMessages().size(), 1u);
  EXPECT_EQ(PostedMessages()[0].window, warrant);
  g_hQzPanel = nullptr;
  EXPECT_EQ(h->Slot16(0), 0);
}

TEST_F(HelperFixture, HistoryRefreshGoesToTheMultiAccountPanelWithTheCallersValues) {
  IHelper* h = Start();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->CallService28(0, 0, 0, 0, 0), 0);
  EXPECT_EQ(h->CallService29(3, 1, 0, 0, 0), 0);

  HWND vip = StandIn();
  g_hVipPanelWnd = vip;
  g_hQzPanel = StandIn();  // not a receiver of these
  EXPECT_NE(h->CallService28(9, 9, 9, 9, 9), 0);
  EXPECT_NE(h->CallService29(3, 1, 0, 0, 0), 0);
  Pump();
  ASSERT_EQ(PostedMessages().size(), 2u);
  for (const Posted& p : PostedMessages()) {
    EXPECT_EQ(+p.window, vip);
    EXPECT_EQ(+p.msg, WM_HISTORY_REFRESH);
  }
  EXPECT_EQ(PostedMessages()[0].wp, 0u) << "slot 28 passes 0, 0 whatever it is given";
  EXPECT_EQ(PostedMessages()[0].lp, 0);
  EXPECT_EQ(PostedMessages()[1].wp, 3u);
  EXPECT_EQ(PostedMessages()[1].lp, 1);
}

}  // namespace
}  // namespace helper_test
