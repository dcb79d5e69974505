// SimHelperBase: an IHelper whose every slot does nothing and answers 0, for
// the simulated host's own helpers (GUI, skin, comm, vip, policy...) to
// derive from and override the slots they serve. Release does not delete:
// the simulated host owns its helpers.
#pragma once

#include "host/helper.h"

namespace hostsim {

template <class Interface = IHelper>
class SimHelperBase : public Interface {
 public:
  IHelper* QueryThis() override { return this; }
  IFeatureEntry* GetFeatureEntry() override { return entry_; }
  void SetFeatureEntry(IFeatureEntry* entry) override { entry_ = entry; }
  void Release() override {}
  void* QueryObject(int which) override { return which == 0 ? static_cast<IHelper*>(this) : nullptr; }
  BOOL Initialise() override { return TRUE; }
  void Reserved6() override {}
  void Reserved7() override {}
  INT_PTR Slot8(INT_PTR) override { return 0; }
  INT_PTR Slot9(INT_PTR) override { return 0; }
  INT_PTR Slot10(INT_PTR) override { return 0; }
  INT_PTR Slot11(INT_PTR) override { return 0; }
  INT_PTR Slot12(INT_PTR) override { return 0; }
  INT_PTR Slot13(INT_PTR) override { return 0; }
  INT_PTR Slot14(INT_PTR) override { return 0; }
  INT_PTR Slot15(INT_PTR) override { return 0; }
  INT_PTR Slot16(INT_PTR) override { return 0; }
  INT_PTR Slot17(INT_PTR) override { return 0; }
  INT_PTR Slot18(INT_PTR) override { return 0; }
  INT_PTR Slot19(INT_PTR) override { return 0; }
  INT_PTR Slot20(INT_PTR) override { return 0; }
  INT_PTR Slot21(INT_PTR) override { return 0; }
  INT_PTR Slot22(INT_PTR) override { return 0; }
  INT_PTR Slot23(INT_PTR, INT_PTR) override { return 0; }
  INT_PTR Slot24(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService26(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService27(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService28(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService29(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService30(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService31(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService32(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService33(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService34(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService35(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }

 protected:
  ~SimHelperBase() = default;

 private:
  IFeatureEntry* entry_ = nullptr;
};

}  // namespace hostsim
