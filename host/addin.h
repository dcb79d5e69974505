// IAddin: the module object the host gets from the exported entry point
// Addin_GetObject (the same pointer every time). The host calls every slot on
// its user-interface thread: Initialise once after getting the object, the
// login / active / logout events once each per event, OnRefresh repeatedly.
#pragma once

#include "platform/base/types.h"

class IAddinPort;
class IFeatureEntry;
class IFeature;
class IKrClient;
struct MSG;

struct InterfaceRecord {
  const char* name;
  const char* version;
  int kind;  // 4
};

class IAddin {
 public:
  virtual const char* GetName() = 0;       // 0
  virtual const char* GetTitle() = 0;      // 1
  virtual const char* GetBuildDate() = 0;  // 2
  virtual const char* GetBuildTime() = 0;  // 3
  // 4: null or 0 → the count; else copies min(max, count).
  virtual int GetInterfaces(InterfaceRecord* buffer, int max) = 0;
  virtual BOOL Initialise(IAddinPort* port, int a, int b) = 0;  // 5: 0 only when disabled
  virtual void Reserved6() = 0;
  virtual IAddinPort* GetPort() = 0;                                   // 7
  virtual int GetFeatureEntries(IFeatureEntry** buffer, int max) = 0;  // 8
  virtual BOOL PreTranslateMessage(HWND window, MSG* msg) = 0;        // 9
  virtual BOOL CanCreateFeature(IFeatureEntry* entry, HWND parent, IFeature* existing,
                                IFeature** out, int* result) = 0;      // 10
  virtual void RefreshHelpers(int unused) = 0;                         // 11
  virtual void Reserved12(int) = 0;
  virtual void OnLogin(IKrClient* client) = 0;                 // 13
  virtual void OnActiveAccountChanged(IKrClient* client) = 0;  // 14
  virtual void OnLogout(IKrClient* client) = 0;                // 15
  virtual void Reserved16(int) = 0;
  virtual void Reserved17(int) = 0;
  virtual void OnRefresh(int now) = 0;                  // 18: now = seconds since the epoch
  virtual void OnFeeSettingsChanged(int a, int unused) = 0;  // 19
  virtual void Reserved20(int) = 0;
  virtual void Reserved21(int) = 0;
  virtual void Reserved22(int) = 0;
  virtual void Reserved23(int) = 0;
  virtual void Reserved24(int) = 0;
  virtual void Reserved25(int) = 0;
  virtual void Reserved26(int, int) = 0;
  virtual int OnNotify(int code, INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d) = 0;  // 27
  virtual ~IAddin() = default;                                                     // 28
  virtual void* GetModuleState() = 0;  // 29: the module's framework state, opaque to the host
  virtual void Reserved30(int, int) = 0;
};

// The exported entry point's type.
using AddinGetObjectFn = IAddin* (*)();
inline constexpr const char* kAddinEntryPoint = "Addin_GetObject";
