// The module's side of the feature seam: feature entries the host lists and
// runs, the opaque feature objects it keeps, and the view and option-page
// interfaces of features that open windows. The host calls all of them on
// its user-interface thread.
#pragma once

#include "platform/base/types.h"

class IFeature {  // opaque to the host: what Execute hands out and gets back
 protected:
  ~IFeature() = default;
};

class IGallery {  // required by version only; no operation is called
 protected:
  ~IGallery() = default;
};

class IFeatureEntry {
 public:
  virtual int GetKind() = 0;              // 0: host::kFeature*
  virtual int GetFlags() = 0;             // 1: 0 or -1
  virtual const char* GetId() = 0;        // 2
  virtual const char* GetTitle() = 0;     // 3
  virtual void* GetRuntimeClass() = 0;    // 4: always null
  // 5: 1 ran, 0 not. Kind 1: *out = the object's IHelper. The host keeps *out
  // and passes it back as `existing`.
  virtual BOOL Execute(HWND parent, IFeature* existing, IFeature** out) = 0;
  virtual ~IFeatureEntry() = default;     // 6
};

class IFeatureForMainView {
 public:
  virtual IFeatureForMainView* GetObject() = 0;       // 0
  virtual INT_PTR GetUserData() = 0;                  // 1: the feature entry
  virtual INT_PTR SetUserData(INT_PTR data) = 0;      // 2
  virtual void Destroy() = 0;                         // 3
  virtual HWND GetHwnd() = 0;                         // 4
  virtual void OnHostCall(INT_PTR a, INT_PTR b) = 0;  // 5
  virtual ~IFeatureForMainView() = default;           // 6
  virtual BOOL Create(HWND parent, UINT dialogId) = 0;  // 7
  virtual void BeginBusy() = 0;                       // 8
  virtual void EndBusy() = 0;                         // 9
  virtual void OnEnable(int enable) = 0;              // 10
  virtual BOOL RefreshClient() = 0;                   // 11: active client changed
};

class IFeatureForPopView : public IFeatureForMainView {};

class IFeatureForOption {
 public:
  virtual IFeatureForOption* GetObject() = 0;        // 0
  virtual INT_PTR GetUserData() = 0;                 // 1
  virtual INT_PTR SetUserData(INT_PTR data) = 0;     // 2
  virtual void Destroy() = 0;                        // 3
  virtual HWND GetHwnd() = 0;                        // 4
  virtual const char* GetExtraText() = 0;            // 5: ""
  virtual const char* GetExtraTextEx(int* out) = 0;  // 6: *out = 0, ""
  // 7: 1; stores only when code <= 0x0FFFFFFF and code != 2.
  virtual BOOL Apply(int code) = 0;
  virtual ~IFeatureForOption() = default;            // 8
  virtual BOOL Create(HWND parent, UINT dialogId) = 0;  // 9
};

namespace host {
// IFeatureEntry::GetKind values.
inline constexpr int kFeatureService = 1;
inline constexpr int kFeaturePlainFirst = 100;
inline constexpr int kFeaturePlainLast = 104;
inline constexpr int kFeatureCommand = 106;
inline constexpr int kFeatureView = 107;
inline constexpr int kFeaturePage = 108;
inline constexpr int kFeaturePage2 = 109;
inline constexpr int kApplyStoreLimit = 0x0FFFFFFF;
}  // namespace host
