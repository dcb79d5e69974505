#include "core/feature_entry.h"

#include "core/app.h"
#include "core/feature_view.h"
#include "core/fyx_addin.h"
#include "core/helper_base.h"
#include "core/option_page.h"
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

template <class T>
T* CFeatureEntry::NewBound(HWND parent, const char* unfit) {
  CObject* object = NewObject();
  if (!object) return nullptr;
  auto* bound = dynamic_cast<T*>(object);
  if (!bound) {
    delete object;
    Trace(unfit);
    return nullptr;
  }
  Bind(bound->m_helpers, parent);
  return bound;
}

BOOL CFeatureEntry::CreateObject(HWND parent, IFeature** out, bool plain) {
  auto* service = NewBound<CHelperBase>(parent, "made an object that is not a service object");
  if (!service) return FALSE;
  if (out) *out = plain ? reinterpret_cast<IFeature*>(service) : reinterpret_cast<IFeature*>(service->GetInterface());
  return TRUE;
}

BOOL CFeatureEntry::RunView(HWND parent, IFeature* existing, IFeature** out) {
  if (!CRuntimeClass::FromName(className_)) {
    Trace("is not built yet");
    return FALSE;
  }
  if (existing) {
    // The view belongs to the entry that ran last.
    IFeatureForMainView* view = ViewOfFeature(existing);
    const auto self = reinterpret_cast<INT_PTR>(static_cast<IFeatureEntry*>(this));
    if (view->GetUserData() != self) view->SetUserData(self);
    HWND hwnd = view->GetHwnd();
    IFeatureForMainView* object = view->GetObject();
    BOOL changed = object ? object->RefreshClient() : FALSE;
    PostMessage(hwnd, host::WM_VIEW_ACTIVATE, 0, changed);
    return TRUE;
  }
  auto* view = NewBound<CFeatureView>(parent, "made an object that is not a view");
  if (!view) return FALSE;
  view->Create(parent, dialogId_);
  if (out) *out = FeatureOfView(view);
  HWND hwnd = view->GetHwnd();
  view->RefreshClient();  // records the current trading client
  PostMessage(hwnd, host::WM_VIEW_ACTIVATE, 1, 1);
  return TRUE;
}

BOOL CFeatureEntry::RunPage(HWND parent, IFeature* existing, IFeature** out) {
  if (existing) {
    PostMessage(PageOfFeature(existing)->GetHwnd(), host::WM_VIEW_ACTIVATE, 0, 0);
    return TRUE;
  }
  auto* page = NewBound<COptionPage>(parent, "made an object that is not an option page");
  if (!page) return FALSE;
  page->Create(parent, dialogId_);
  if (out) *out = FeatureOfPage(page);
  PostMessage(page->GetHwnd(), host::WM_VIEW_ACTIVATE, 1, 0);
  return TRUE;
}

CObject* CFeatureEntry::NewObject() const {
  const CRuntimeClass* rc = CRuntimeClass::FromName(className_);
  if (!rc || !rc->m_pfnCreateObject) {
    Trace("is not built yet");
    return nullptr;
  }
  CObject* object = rc->CreateObject();
  if (!object) Trace("could not make its object");
  return object;
}

void CFeatureEntry::Bind(HostHelpers& words, HWND parent) {
  words.Attach(owner_->GetPort());
  words.pOwner = owner_;
  words.nUserData = reinterpret_cast<INT_PTR>(static_cast<IFeatureEntry*>(this));
  words.hParent = parent;
}

void CFeatureEntry::Trace(const char* what) const {
  std::string line = Format("feature %s (%s) %s", id_, className_ ? className_ : "no class", what);
  OutputDebugString(line);
  WriteTraceLog(line.c_str());
}
