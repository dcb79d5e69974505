#include "module/paired_index.h"

#include <string>

#include "module/client_info.h"
#include "module/list_records.h"
#include "platform/text/format.h"

namespace {

std::string PairedKey(int tlbh) { return Format("tl%ldwt", tlbh); }

}  // namespace

void SetTlWt(ClientInfo* rec, int tlbh, TlWtRecord* paired) {
  if (!rec || !paired) return;
  ScopedLock lock(*rec->pTlMapLock);
  rec->TlWtMap[PairedKey(tlbh)] = paired;
}

TlWtRecord* FindTlWt(ClientInfo* rec, int tlbh) REQUIRES(rec->pTlMapLock) {
  if (!rec || tlbh <= 0) return nullptr;
  auto it = rec->TlWtMap.find(PairedKey(tlbh));
  return (it != rec->TlWtMap.end() && it->second && it->second->tlbh == tlbh) ? it->second : nullptr;
}

void SetTlInfo(int tlbh, TlInfo* info) {
  if (!info || g_bExit) return;
  ScopedLock lock(PairedOrderInfoLock);
  PairedOrderInfoMap[Format("tl%ldinfo", tlbh)] = info;
}

TlInfo* FindTlInfo(int tlbh) {
  if (g_bExit || tlbh <= 0) return nullptr;
  auto it = PairedOrderInfoMap.find(Format("tl%ldinfo", tlbh));
  return (it != PairedOrderInfoMap.end() && it->second && it->second->tlbh == tlbh) ? it->second : nullptr;
}
