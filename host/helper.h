// IHelper: a named helper object (the host's, another add-in's, or the
// module's own service objects). GetHelper hands out borrowed pointers; slot
// 3 Release deletes a module-made helper. Slots 25 to 35 take word-sized
// arguments because their meaning differs per helper; helper_calls.h gives
// the typed calls each named helper answers. Any thread may call a helper.
#pragma once

#include "platform/base/types.h"

class IFeatureEntry;

class IHelper {
 public:
  virtual IHelper* QueryThis() = 0;                      // 0
  virtual IFeatureEntry* GetFeatureEntry() = 0;          // 1
  virtual void SetFeatureEntry(IFeatureEntry* entry) = 0;  // 2
  virtual void Release() = 0;                            // 3
  virtual void* QueryObject(int which) = 0;              // 4 (0 → itself)
  virtual BOOL Initialise() = 0;                         // 5
  virtual void Reserved6() = 0;
  virtual void Reserved7() = 0;
  virtual INT_PTR Slot8(INT_PTR a) = 0;
  virtual INT_PTR Slot9(INT_PTR a) = 0;
  virtual INT_PTR Slot10(INT_PTR a) = 0;
  virtual INT_PTR Slot11(INT_PTR a) = 0;
  virtual INT_PTR Slot12(INT_PTR a) = 0;
  virtual INT_PTR Slot13(INT_PTR a) = 0;
  virtual INT_PTR Slot14(INT_PTR a) = 0;
  virtual INT_PTR Slot15(INT_PTR a) = 0;
  virtual INT_PTR Slot16(INT_PTR a) = 0;  // KrFyxHelper: BroadcastSettingsReload(int)
  virtual INT_PTR Slot17(INT_PTR a) = 0;
  virtual INT_PTR Slot18(INT_PTR a) = 0;
  virtual INT_PTR Slot19(INT_PTR a) = 0;
  virtual INT_PTR Slot20(INT_PTR a) = 0;
  virtual INT_PTR Slot21(INT_PTR a) = 0;
  virtual INT_PTR Slot22(INT_PTR a) = 0;
  virtual INT_PTR Slot23(INT_PTR a, INT_PTR b) = 0;
  // KrFyxHelper: SubmitPushData(kind, PushRecord*, 208, PushOrderBlock*, 194).
  virtual INT_PTR Slot24(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) = 0;
  // Numbered services: ProviderIo(in, inLen, out, int* outLen, 0) → BOOL.
  virtual INT_PTR CallService(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) = 0;  // 25
  virtual INT_PTR CallService26(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) = 0;
  virtual INT_PTR CallService27(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) = 0;
  virtual INT_PTR CallService28(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) = 0;
  virtual INT_PTR CallService29(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) = 0;
  virtual INT_PTR CallService30(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) = 0;
  virtual INT_PTR CallService31(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) = 0;
  virtual INT_PTR CallService32(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) = 0;
  virtual INT_PTR CallService33(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) = 0;
  virtual INT_PTR CallService34(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) = 0;
  virtual INT_PTR CallService35(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) = 0;

 protected:
  ~IHelper() = default;
};
