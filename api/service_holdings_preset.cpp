// FN1: the stock preset orders of the account's preset-order file, in the
// 56-byte form callers read. The file is read through the one reader of
// core/preset_files.h (its name, key and lock); the call only reads: a
// damaged file is refused and stays as it is.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "api/dorva_export.h"
#include "api/holdings_records.h"
#include "api/service_bodies.h"
#include "core/preset_files.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "platform/files/path.h"
#include "services/host_objects.h"

namespace {

IAddinPort* PortOf(const ServiceCall& call) { return call.self ? call.self->m_helpers.pPort : nullptr; }

constexpr char kTagPresets[] = "2";

// At most max bytes of a 936 text field, never half a character, then NUL
// (dst holds max + 1 bytes).
void CopyField936(char* dst, const char* src, size_t srcSize, size_t max) {
  const size_t len = strnlen(src, srcSize);
  size_t n = 0;
  while (n < len) {
    const size_t width = static_cast<unsigned char>(src[n]) >= 0x81 && n + 1 < len ? 2 : 1;
    if (n + width > max) break;
    n += width;
  }
  std::memcpy(dst, src, n);
  dst[n] = '\0';
}

void ToPresetInfo(PresetInfoRecord* out, const YmdFileRecord& r) {
  std::memset(out, 0, sizeof *out);
  CopyField936(out->zqdm, r.zqdm, sizeof r.zqdm, sizeof out->zqdm - 1);
  out->bsflag = r.bsflag;
  CopyField936(out->gddm, r.gddm, sizeof r.gddm, sizeof out->gddm - 1);
  out->setcode = r.setcode;
  // The five values as the file holds them, bit for bit.
  std::memcpy(out->values, reinterpret_cast<const char*>(&r) + offsetof(YmdFileRecord, wtsl), sizeof out->values);
}

}  // namespace

BOOL ServiceFn1(ServiceCall& call) {
  ClientInfo* rec = call.accountCount > 0 ? call.accounts[0] : nullptr;
  if (!rec || !call.out) {
    call.SetOutLen(0);
    return FALSE;
  }
  BodyPin pin(rec, kTagPresets);
  if (!pin.Held()) {
    call.SetOutLen(0);
    return FALSE;
  }
  IAddinPort* port = PortOf(call);
  HostRef<IKrClient> client(port ? port->GetActiveClient() : nullptr);
  HostRef<IKrUser> user = TakeClientUser(client.get());
  YmdFileAccess file;
  std::vector<YmdFileRecord> records;
  YmdFileResult read = YmdFileResult::kNone;
  if (ResolveYmdFile(port, rec->szSummaryUid, rec->szMaskedUid, client.get(), user.get(), kYmdKeyFormat, &file))
    read = ReadYmdFile(file, &records);
  switch (read) {
    case YmdFileResult::kDone:
      break;
    case YmdFileResult::kDamaged:
      // Refused; the reader has written the trace line and left the file.
      call.SetOutLen(0);
      pin.Release(2);
      return FALSE;
    case YmdFileResult::kNone:
      call.SetOutLen(0);
      pin.Release(FileExists(file.path) ? 1 : 3);
      return FALSE;
    default:
      call.SetOutLen(0);
      pin.Release(3);
      return FALSE;
  }
  // The capacity counts 72-byte units although each answer takes 56, as
  // callers size their buffers by the file.
  const long long capacity = call.Capacity() > 0 ? call.Capacity() : 0;
  const size_t n = std::min(records.size(), static_cast<size_t>(capacity) / kYmdRecordSize);
  auto* out = call.Out<PresetInfoRecord>();
  for (size_t i = 0; i < n; ++i) ToPresetInfo(&out[i], records[i]);
  call.SetOutLen(static_cast<int>(n * sizeof(PresetInfoRecord)));
  pin.Release(4);
  return TRUE;
}
