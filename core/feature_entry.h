// CFeatureEntry: one feature the module offers the host. The add-in object
// builds all of them in its constructor (feature_table.h) and owns them; they
// never change afterwards, so the host may read them without a lock.
//
// Running a feature (Execute) either calls a command handler of the add-in
// or creates an object from the entry's runtime class, binds it to the host
// (its HostHelpers words) and hands the host its interface. Service objects
// derive from CHelperBase (core/helper_base.h), views from CFeatureView,
// option pages from COptionPage. The class is
// found by name when the entry runs (CRuntimeClass::FromName), so a class
// plugs itself in by being built with IMPLEMENT_DYNCREATE under the name the
// table gives; until then the entry creates nothing, says so in the debugger
// output and returns 0.
//
// Threads: the host calls every operation on its user-interface thread.
#pragma once

#include "core/host_helpers.h"
#include "host/feature.h"
#include "platform/base/types.h"

class CFyxAddin;
class CFeatureEntry;
class CObject;

// IFeatureEntry::GetKind values.
enum FeatureKind : int {
  kFeatureKindService = 1,     // service object: *out = its IHelper
  kFeatureKindPlainFirst = 100,  // plain objects: *out = the object itself
  kFeatureKindPlainLast = 104,
  kFeatureKindCommand = 106,
  kFeatureKindView = 107,
  kFeatureKindPage = 108,
  kFeatureKindPage2 = 109,
};

// A command: (entry, parent, existing, out) -> the feature's result.
using FeatureCommand = int (CFyxAddin::*)(CFeatureEntry* entry, HWND parent, IFeature* existing,
                                          IFeature** out);

// Titles below this value are string-table ids; above, text pointers.
inline constexpr UINT_PTR kFeatureTitleIdLimit = 0x10000;

class CFeatureEntry : public IFeatureEntry {
 public:
  // title is a string id or a pointer to a static text; className names
  // the runtime class of the objects the entry creates.
  CFeatureEntry(CFyxAddin* owner, int kind, int flags, const char* id, UINT_PTR title,
                FeatureCommand handler, const char* className, UINT dialogId);

  int GetKind() override { return kind_; }
  int GetFlags() override { return flags_; }
  const char* GetId() override { return id_; }
  const char* GetTitle() override;
  // No class of this module is marked for creation by the host.
  void* GetRuntimeClass() override { return nullptr; }
  BOOL Execute(HWND parent, IFeature* existing, IFeature** out) override;
  ~CFeatureEntry() override = default;

  // A line about this entry for the debugger and the trace log.
  void Trace(const char* what) const;

  CFyxAddin* Owner() const { return owner_; }
  UINT_PTR Title() const { return title_; }
  FeatureCommand Handler() const { return handler_; }
  const char* ClassName() const { return className_; }
  UINT DialogId() const { return dialogId_; }

 private:
  BOOL CreateObject(HWND parent, IFeature** out, bool plain);
  BOOL RunView(HWND parent, IFeature* existing, IFeature** out);
  BOOL RunPage(HWND parent, IFeature* existing, IFeature** out);
  // A new object of the entry's class, or null (traced) when the class is
  // not built or cannot make one.
  CObject* NewObject() const;
  // A new object of the entry's class bound to the host, when it is a T;
  // otherwise null (traced with unfit).
  template <class T>
  T* NewBound(HWND parent, const char* unfit);
  // The host words of an object made here: port and helpers through the
  // owner's port (null without one), owner, this entry, parent.
  void Bind(HostHelpers& words, HWND parent);

  CFyxAddin* owner_;
  int kind_;
  int flags_;
  const char* id_;
  UINT_PTR title_;
  FeatureCommand handler_;
  const char* className_;
  UINT dialogId_;
};
