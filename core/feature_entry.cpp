#include "core/feature_entry.h"

#include "core/app.h"
#include "core/fyx_addin.h"
#include "host/host_codes.h"
#include "platform/files/debug_output.h"
#include "platform/text/format.h"
#include "platform/ui/afx_object.h"
#include "platform/ui/message_queue.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

CFeatureEntry::CFeatureEntry(CFyxAddin* owner, int kind, int flags, const char* id, UINT_PTR title,
                             FeatureCommand handler, const char* className, UINT dialogId)
    : owner_(owner),
      kind_(kind),
      flags_(flags),
      id_(id),
      title_(title),
      handler_(handler),
      className_(className),
      dialogId_(dialogId) {}

const char* CFeatureEntry::GetTitle() {
  if (title_ < kFeatureTitleIdLimit) return GetResString(nullptr, static_cast<UINT>(title_));
  return reinterpret_cast<const char*>(title_);
}

BOOL CFeatureEntry::Execute(HWND parent, IFeature* existing, IFeature** out) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (out) *out = nullptr;
  int result = 0;
  owner_->CanCreateFeature(this, parent, existing, out, &result);
  if (handler_) return (owner_->*handler_)(this, parent, existing, out);
  // What the host keeps when nothing below runs.
  if (out) *out = existing;
  switch (kind_) {
    case kFeatureKindService:
      return CreateObject(parent, out, false);
    case kFeatureKindView:
      return RunView(parent, existing, out);
    case kFeatureKindPage:
    case kFeatureKindPage2:
      return RunPage(parent, existing, out);
    default:
      if (kind_ >= kFeatureKindPlainFirst && kind_ <= kFeatureKindPlainLast)
        return CreateObject(parent, out, true);
      Trace("has nothing to run");
      return FALSE;
  }
}

BOOL CFeatureEntry::CreateObject(HWND parent, IFeature** out, bool plain) {
  CFeatureObjectSite* site = NewObject(parent);
  if (!site) return FALSE;
  if (out) *out = static_cast<IFeature*>(plain ? dynamic_cast<void*>(site) : site->FeatureInterface());
  return TRUE;
}

BOOL CFeatureEntry::RunView(HWND parent, IFeature* existing, IFeature** out) {
  if (!CRuntimeClass::FromName(className_)) {
    Trace("is not built yet");
    return FALSE;
  }
  if (existing) {
    // The view belongs to the entry that ran last.
    auto* view = reinterpret_cast<IFeatureForMainView*>(existing);
    const auto self = reinterpret_cast<INT_PTR>(static_cast<IFeatureEntry*>(this));
    if (view->GetUserData() != self) view->SetUserData(self);
    HWND hwnd = view->GetHwnd();
    IFeatureForMainView* object = view->GetObject();
    BOOL changed = object ? object->RefreshClient() : FALSE;
    PostMessage(hwnd, host::WM_VIEW_ACTIVATE, 0, changed);
    return TRUE;
  }
  CFeatureObjectSite* site = NewObject(parent);
  if (!site) return FALSE;
  auto* view = static_cast<IFeatureForMainView*>(site->FeatureInterface());
  view->Create(parent, dialogId_);
  if (out) *out = reinterpret_cast<IFeature*>(view);
  HWND hwnd = view->GetHwnd();
  view->RefreshClient();  // records the current trading client
  PostMessage(hwnd, host::WM_VIEW_ACTIVATE, 1, 1);
  return TRUE;
}

BOOL CFeatureEntry::RunPage(HWND parent, IFeature* existing, IFeature** out) {
  if (existing) {
    PostMessage(reinterpret_cast<IFeatureForOption*>(existing)->GetHwnd(), host::WM_VIEW_ACTIVATE, 0, 0);
    return TRUE;
  }
  CFeatureObjectSite* site = NewObject(parent);
  if (!site) return FALSE;
  auto* page = static_cast<IFeatureForOption*>(site->FeatureInterface());
  page->Create(parent, dialogId_);
  if (out) *out = reinterpret_cast<IFeature*>(page);
  PostMessage(page->GetHwnd(), host::WM_VIEW_ACTIVATE, 1, 0);
  return TRUE;
}

CFeatureObjectSite* CFeatureEntry::NewObject(HWND parent) {
  const CRuntimeClass* rc = CRuntimeClass::FromName(className_);
  if (!rc || !rc->m_pfnCreateObject) {
    Trace("is not built yet");
    return nullptr;
  }
  CObject* object = rc->CreateObject();
  auto* site = dynamic_cast<CFeatureObjectSite*>(object);
  if (!site) {
    const char* why = object ? "made an object the host cannot use" : "could not make its object";
    delete object;
    Trace(why);
    return nullptr;
  }
  HostHelpers& words = site->FeatureHostHelpers();
  words.Attach(owner_->GetPort());
  words.pOwner = owner_;
  words.nUserData = reinterpret_cast<INT_PTR>(static_cast<IFeatureEntry*>(this));
  words.hParent = parent;
  return site;
}

void CFeatureEntry::Trace(const char* what) const {
  std::string line = Format("feature %s (%s) %s", id_, className_ ? className_ : "no class", what);
  OutputDebugString(line);
  WriteTraceLog(line.c_str());
}
