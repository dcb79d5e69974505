#include "api/dorva_export.h"

#include <atomic>
#include <cstring>

#include "api/service_accounts.h"
#include "api/service_bodies.h"
#include "core/app.h"
#include "host/feature.h"
#include "module/globals.h"
#include "platform/text/cp936.h"
#include "platform/ui/afx_app.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

IMPLEMENT_DYNCREATE(CDorvaExport, CObject)

namespace {

std::atomic<ServiceBody> g_bodyHook{nullptr};

std::int32_t ReadI32(const void* in, std::size_t offset) {
  std::int32_t v = 0;
  std::memcpy(&v, static_cast<const char*>(in) + offset, sizeof v);
  return v;
}

bool HasCurrentAccount() { return !g_bExit && CurrentAccount() != nullptr; }

// Step 4: FALSE refuses the call before anything is written.
bool ArgumentsPass(int caseNo, const void* in, const void* out, const int* outLen) {
  switch (ArgRuleOfCase(caseNo)) {
    case ServiceArgRule::kOutOnly:
      return out != nullptr && (!CaseNeedsCurrentAccount(caseNo) || HasCurrentAccount());
    case ServiceArgRule::kInSized:
      if (in == nullptr) return false;
      if (out == nullptr && *outLen > 0) return false;  // only a size query may pass no buffer
      return !CaseNeedsCurrentAccount(caseNo) || HasCurrentAccount();
    case ServiceArgRule::kInOnly:
      return in != nullptr;
    case ServiceArgRule::kInAndOut:
    case ServiceArgRule::kWholeCall:
      return in != nullptr && out != nullptr;
    case ServiceArgRule::kFlag:
      return true;
    case ServiceArgRule::kNone:
      break;
  }
  return false;
}

// A request record shorter than the case reads, or a stated capacity below
// the case's fixed answer, is refused before anything is read past the
// record or written past the buffer. 0 or below states nothing.
bool SizesPass(int caseNo, int inLen, const int* outLen) {
  const int need = RequestBytesOfCase(caseNo);
  if (inLen > 0 && inLen < need) return false;
  const int answer = FixedAnswerBytesOfCase(caseNo);
  return answer == 0 || *outLen <= 0 || *outLen >= answer;
}

bool LoginCheckRuns(int caseNo, const void* in) {
  switch (LoginRuleOfCase(caseNo)) {
    case ServiceLoginRule::kAlways:
      return true;
    case ServiceLoginRule::kWhenModeAt66:
      return ReadI32(in, 66) != 0;
    case ServiceLoginRule::kWhenZeroAt0:
      return ReadI32(in, 0) == 0;
    case ServiceLoginRule::kNever:
      break;
  }
  return false;
}

}  // namespace

void SetServiceBodyHookForTests(ServiceBody hook) { g_bodyHook = hook; }

const char* CDorvaExport::FeatureId() const {
  auto* entry = reinterpret_cast<IFeatureEntry*>(m_helpers.nUserData);
  const char* id = entry != nullptr ? entry->GetId() : nullptr;
  return id != nullptr ? id : "";
}

int CDorvaExport::CollectServiceAccounts(ClientInfo** list, int caseNo) {
  return ::CollectServiceAccounts(m_helpers.pPort, list, caseNo);
}

BOOL CDorvaExport::RunBody(ServiceBody body, ServiceCall& call) {
  if (ServiceBody hook = g_bodyHook.load()) body = hook;
  if (body == nullptr) return FALSE;
  const std::size_t mark = BodyPinMark();
  try {
    return body(call);
  } catch (...) {
    UnpinBodyPinsSince(mark);
    call.SetOutLen(0);
    return FALSE;
  }
}

BOOL CDorvaExport::ProviderIo(const void* in, int inLen, void* out, int* outLen, INT_PTR /*extra*/) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  const char* id = FeatureId();
  WriteTraceLog(id);

  const int caseNo = MapFeatureId(id);
  if (caseNo < 0 || caseNo >= kServiceCaseCount) return FALSE;
  if (caseNo == 64 || caseNo == 54) WriteTraceLogZhinfo("ProviderIo...64...54");
  if (caseNo == kCaseFn273) AsyncWtRequested = 1;
  // Every answer goes through *outLen; a caller without one gets nothing.
  if (outLen == nullptr) return FALSE;
  if (!ArgumentsPass(caseNo, in, out, outLen)) return FALSE;
  if (!SizesPass(caseNo, inLen, outLen)) return FALSE;

  const ServiceIdEntry* entry = FindServiceCase(caseNo);
  ServiceCall call;
  call.self = this;
  call.caseNo = caseNo;
  call.id = id;
  call.in = in;
  call.inLen = inLen;
  call.out = out;
  call.outLen = outLen;

  if (caseNo == kCaseFn22) return RunBody(entry != nullptr ? entry->body : nullptr, call);

  ClientInfo* accounts[kServiceAccountCapacity];
  if (LoginCheckRuns(caseNo, in)) {
    const int n = CollectServiceAccounts(accounts, caseNo);
    if (n == 0) {
      const int capacity = *outLen;
      *outLen = 0;
      // The no-account text goes into the caller's record only when there
      // is one that holds it (a capacity of 0 or below states none).
      if (CaseAnswersLoginText(caseNo) && out != nullptr && (capacity <= 0 || capacity >= kLoginTextAnswerBytes)) {
        char* rec = static_cast<char*>(out);
        rec[0] = 0;
        const char* text = GetResString(nullptr, kStrLoginBeforeCancel);
        PutField(rec + 1, kLoginTextAnswerBytes - 1, text != nullptr ? text : "");
      }
      return FALSE;
    }
    call.loginChecked = true;
    call.accounts = accounts;
    call.accountCount = n;
  }

  if (caseNo != kCaseFn273) {
    if (!RunBody(entry != nullptr ? entry->body : nullptr, call)) return FALSE;
  }
  WriteTraceLog("ProviderIo ...exit");
  return TRUE;
}

IFeatureEntry* CDorvaExport::Io::GetFeatureEntry() {
  return reinterpret_cast<IFeatureEntry*>(owner_->m_helpers.nUserData);
}

void CDorvaExport::Io::SetFeatureEntry(IFeatureEntry* entry) {
  owner_->m_helpers.nUserData = reinterpret_cast<INT_PTR>(entry);
}

void CDorvaExport::Io::Release() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  delete owner_;
}

BOOL CDorvaExport::Io::Initialise() {
  owner_->m_helpers.Attach(owner_->m_helpers.pPort);
  return TRUE;
}

INT_PTR CDorvaExport::Io::CallService(INT_PTR in, INT_PTR inLen, INT_PTR out, INT_PTR outLen, INT_PTR extra) {
  return owner_->ProviderIo(reinterpret_cast<const void*>(in), static_cast<int>(inLen), reinterpret_cast<void*>(out),
                            reinterpret_cast<int*>(outLen), extra);
}
