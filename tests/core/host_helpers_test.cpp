// The host helper record: attached through a port or an owner, copied.
#include "core/host_helpers.h"

#include <gtest/gtest.h>

#include "core/addin_impl.h"
#include "host/addin.h"
#include "host/gui_utility.h"
#include "host/helper_names.h"
#include "hostsim/helper_base.h"
#include "tests/hostsim/window_fixture.h"

namespace {

// An add-in object that only answers its port.
class OwnerStandIn final : public CAddinImpl {
 public:
  explicit OwnerStandIn(IAddinPort* port) : port_(port) {}
  const char* GetName() override { return "owner"; }
  const char* GetTitle() override { return ""; }
  const char* GetBuildDate() override { return ""; }
  const char* GetBuildTime() override { return ""; }
  IAddinPort* GetPort() override { return port_; }
  void* GetModuleState() override { return nullptr; }
  void Reserved30(int, int) override {}

 private:
  IAddinPort* port_;
};

class NamedHelper final : public hostsim::SimHelperBase<> {};

HostHelpers Filled() {
  HostHelpers h;
  h.pOwner = reinterpret_cast<IAddin*>(0x66);
  h.nReserved = 7;
  h.nUserData = 8;
  h.hParent = reinterpret_cast<HWND>(0x99);
  return h;
}

using HostHelpersTest = hostsim_test::WindowFixture;

TEST_F(HostHelpersTest, AttachLooksUpTheFiveHelpersInOrder) {
  NamedHelper gina, note;
  port_.RegisterHelper(host::kHelperGina, &gina);
  port_.RegisterHelper(host::kHelperNote, &note);
  HostHelpers h = Filled();
  EXPECT_EQ(h.Attach(&port_), &note);
  EXPECT_EQ(h.pPort, &port_);
  EXPECT_EQ(h.pSkin, static_cast<IKrSkinUtility*>(&side_->Skin()));
  EXPECT_EQ(h.pGui, static_cast<IKrGUIUtility*>(&side_->Gui()));
  EXPECT_EQ(h.pComm, port_.GetHelper(host::kHelperComm));
  EXPECT_EQ(h.pGina, &gina);
  EXPECT_EQ(h.pNote, &note);
  // Words 6 to 9 stay.
  EXPECT_EQ(h.pOwner, reinterpret_cast<IAddin*>(0x66));
  EXPECT_EQ(h.nReserved, 7);
  EXPECT_EQ(h.nUserData, 8);
  EXPECT_EQ(h.hParent, reinterpret_cast<HWND>(0x99));
  // A null port clears the port and helper words only.
  EXPECT_EQ(h.Attach(nullptr), nullptr);
  EXPECT_EQ(h.pPort, nullptr);
  EXPECT_EQ(h.pSkin, nullptr);
  EXPECT_EQ(h.pGui, nullptr);
  EXPECT_EQ(h.pComm, nullptr);
  EXPECT_EQ(h.pGina, nullptr);
  EXPECT_EQ(h.pNote, nullptr);
  EXPECT_EQ(h.nUserData, 8);
}

TEST_F(HostHelpersTest, PortWithoutHelpersLeavesTheirWordsNull) {
  hostsim::SimPort bare(*host_);
  HostHelpers h;
  EXPECT_EQ(h.Attach(&bare), nullptr);
  EXPECT_EQ(h.pPort, &bare);
  EXPECT_EQ(h.pSkin, nullptr);
  EXPECT_EQ(h.pGui, nullptr);
  EXPECT_EQ(h.pGina, nullptr);
  EXPECT_EQ(h.pNote, nullptr);
}

TEST_F(HostHelpersTest, AttachFromOwnerTakesTheOwnersPort) {
  OwnerStandIn owner(&port_);
  HostHelpers h = Filled();
  h.AttachFromOwner(&owner);
  EXPECT_EQ(h.pPort, &port_);
  EXPECT_EQ(h.pGui, static_cast<IKrGUIUtility*>(&side_->Gui()));
  EXPECT_EQ(h.pOwner, &owner);
  EXPECT_EQ(h.nReserved, 0);
  EXPECT_EQ(h.nUserData, 0);
  EXPECT_EQ(h.hParent, reinterpret_cast<HWND>(0x99));

  OwnerStandIn portless(nullptr);
  h = Filled();
  h.Attach(&port_);
  EXPECT_EQ(h.AttachFromOwner(&portless), nullptr);
  EXPECT_EQ(h.pPort, nullptr);
  EXPECT_EQ(h.pSkin, nullptr);
  EXPECT_EQ(h.pGui, nullptr);
  EXPECT_EQ(h.pOwner, &portless);
  EXPECT_EQ(h.nReserved, 0);
  EXPECT_EQ(h.nUserData, 0);
}

TEST_F(HostHelpersTest, CopiesAndClear) {
  HostHelpers from = Filled();
  from.Attach(&port_);
  HostHelpers all;
  all.CopyFrom(from);
  EXPECT_EQ(all.hParent, from.hParent);  // word 9 too
  EXPECT_EQ(all.nUserData, from.nUserData);
  EXPECT_EQ(all.pGui, from.pGui);

  HostHelpers some;
  some.CopyPortSkinOwner(from);
  EXPECT_EQ(some.pPort, &port_);
  EXPECT_EQ(some.pSkin, from.pSkin);
  EXPECT_EQ(some.pOwner, from.pOwner);
  EXPECT_EQ(some.pGui, nullptr);
  EXPECT_EQ(some.nUserData, 0);

  all.Clear();
  EXPECT_EQ(all.pPort, nullptr);
  EXPECT_EQ(all.pOwner, nullptr);
  EXPECT_EQ(all.nUserData, 0);
  EXPECT_EQ(all.hParent, from.hParent);  // the parent word stays
}

}  // namespace
