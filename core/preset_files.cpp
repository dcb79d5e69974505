#include "core/preset_files.h"

#include <cstring>
#include <limits>

#include "accounts/account_registry.h"
#include "core/fyx_addin.h"
#include "host/addin_port.h"
#include "host/helper_names.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/files/file.h"
#include "platform/files/move_file.h"
#include "platform/files/path.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "services/host_objects.h"
#include "services/trace_log.h"
#include "tessel/cipher/blowfish.h"

CCriticalSection PresetFileIoLock;

namespace {

void TraceFileProblem(const char* what, const std::string& path, ULONGLONG length) {
  WriteTraceLog(Format("预埋单文件%s: %s (%I64u)", what, path.c_str(), length).c_str());
}

// The enciphered body of the file. Call under PresetFileIoLock.
YmdFileResult ReadBody(const std::string& path, std::string* body) {
  body->clear();
  CFile f;
  if (!f.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
    // A file that is there but cannot be read is not taken for an empty
    // one: its records are still in it.
    if (!FileExists(path)) return YmdFileResult::kNone;
    TraceFileProblem("无法读取", path, 0);
    return YmdFileResult::kFailed;
  }
  const ULONGLONG length = f.GetLength();
  if (length == 0) return YmdFileResult::kNone;
  if (length % kYmdRecordSize != 0) {
    TraceFileProblem("长度不是72的倍数, 未读取", path, length);
    return YmdFileResult::kDamaged;
  }
  if (length > std::numeric_limits<UINT>::max()) {
    TraceFileProblem("过大, 未读取", path, length);
    return YmdFileResult::kFailed;
  }
  body->resize(static_cast<size_t>(length));
  if (f.Read(body->data(), static_cast<UINT>(length)) != length) {
    TraceFileProblem("读取不完整", path, length);
    body->clear();
    return YmdFileResult::kFailed;
  }
  return YmdFileResult::kDone;
}

// Puts body in the file's place through "<file>.tmp"; on any failure the
// file stays as it was. Call under PresetFileIoLock.
bool ReplaceBody(const std::string& path, const std::string& body) {
  const std::string temp = path + ".tmp";
  bool written = false;
  {
    CFile f;
    if (f.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::typeBinary))
      written = f.Write(body.data(), static_cast<UINT>(body.size())) && f.Flush();
  }
  if (written && MoveFileEx(temp, path, MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFile(temp);
  TraceFileProblem("写入失败, 原文件未改动", path, body.size());
  return false;
}

bool Cipher(const YmdFileAccess& file, std::string* body, bool encipher) {
  CBlowfish fish(file.key.data(), static_cast<int>(file.key.size()));
  const BOOL ok = encipher ? fish.Encrypt(body->data(), static_cast<DWORD>(body->size()))
                           : fish.Decrypt(body->data(), static_cast<DWORD>(body->size()));
  if (!ok) TraceFileProblem("密钥无效", file.path, body->size());
  return ok != FALSE;
}

bool HasSeparator(std::string_view text) { return text.find_first_of("/\\") != std::string_view::npos; }

const char* Text(const char* s) { return s ? s : ""; }

}  // namespace

std::string BuildYmdKey(std::string_view keyFormat, std::string_view maskedUid) {
  const std::string format = ToCp936(keyFormat);
  const std::string uid = ToCp936(maskedUid);
  const std::string pieces[3] = {uid.substr(0, 2), uid.size() > 2 ? uid.substr(2, 1) : std::string(),
                                 uid.size() > 3 ? uid.substr(3) : std::string()};
  std::string key;
  int next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (next < 3) key += pieces[next];
      ++next;
      ++i;
    } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      key += '%';
      ++i;
    } else {
      key += format[i];
    }
  }
  return key;
}

std::string BuildYmdFileName(std::string_view accountPath, std::string_view summaryUid, int accountKind,
                             std::string_view userId, std::string_view accountId) {
  // The ids come from the host and the login information; none may lead
  // out of the account folder.
  if (accountPath.empty() || HasSeparator(summaryUid) || HasSeparator(userId) || HasSeparator(accountId)) return "";
  std::string name(accountPath);
  name += summaryUid;
  name += '_';
  if (accountKind == 32) name += userId;
  name += accountId;
  name += ".ymd";
  return name;
}

bool ResolveYmdFile(IAddinPort* port, std::string_view summaryUid, std::string_view maskedUid, IKrClient* client,
                    IKrUser* user, std::string_view keyFormat, YmdFileAccess* out) {
  if (!port || !client || !user || !out) return false;
  out->path = BuildYmdFileName(Text(port->GetAccountPath()), summaryUid, user->GetAccountKind(),
                               Text(user->GetUserId()), Text(client->GetAccountId()));
  if (out->path.empty()) return false;
  out->key = BuildYmdKey(keyFormat, maskedUid);
  return true;
}

YmdFileResult ReadYmdFile(const YmdFileAccess& file, std::vector<YmdFileRecord>* records) {
  records->clear();
  std::string body;
  {
    ScopedLock lock(PresetFileIoLock);
    const YmdFileResult read = ReadBody(file.path, &body);
    if (read != YmdFileResult::kDone) return read;
  }
  if (!Cipher(file, &body, false)) return YmdFileResult::kFailed;
  records->resize(body.size() / kYmdRecordSize);
  std::memcpy(records->data(), body.data(), body.size());
  return YmdFileResult::kDone;
}

YmdFileResult AppendYmdFileRecords(const YmdFileAccess& file, const YmdFileRecord* records, size_t n) {
  if (n == 0) return YmdFileResult::kDone;
  if (!records) return YmdFileResult::kFailed;
  // ECB: each record enciphers on its own, so the old body is kept as it is.
  std::string added(reinterpret_cast<const char*>(records), n * kYmdRecordSize);
  if (!Cipher(file, &added, true)) return YmdFileResult::kFailed;
  if (added.size() > std::numeric_limits<UINT>::max()) return YmdFileResult::kFailed;
  ScopedLock lock(PresetFileIoLock);
  // The host's component appends to the same file without our lock: the new
  // records go at its end in one write, never through a copy of the file, so
  // that a record it appends meanwhile stays.
  CFile f;
  if (!f.Open(file.path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyNone |
                             CFile::typeBinary)) {
    TraceFileProblem("无法写入", file.path, 0);
    return YmdFileResult::kFailed;
  }
  const ULONGLONG length = f.SeekToEnd();
  if (length == static_cast<ULONGLONG>(-1)) {
    TraceFileProblem("无法写入", file.path, 0);
    return YmdFileResult::kFailed;
  }
  if (length % kYmdRecordSize != 0) {
    TraceFileProblem("长度不是72的倍数, 未追加", file.path, length);
    return YmdFileResult::kDamaged;
  }
  if (!f.Write(added) || !f.Flush()) {
    TraceFileProblem("追加失败", file.path, length);
    return YmdFileResult::kFailed;
  }
  return YmdFileResult::kDone;
}

YmdFileResult RemoveFirstYmdFileRecord(const YmdFileAccess& file,
                                       const std::function<bool(const YmdFileRecord&)>& match) {
  ScopedLock lock(PresetFileIoLock);
  std::string body;
  const YmdFileResult read = ReadBody(file.path, &body);
  if (read != YmdFileResult::kDone) return read;
  if (!Cipher(file, &body, false)) return YmdFileResult::kFailed;
  const size_t count = body.size() / kYmdRecordSize;
  size_t found = count;
  for (size_t i = 0; i < count && found == count; ++i) {
    YmdFileRecord record;
    std::memcpy(&record, body.data() + i * kYmdRecordSize, kYmdRecordSize);
    if (match(record)) found = i;
  }
  if (found == count) return YmdFileResult::kNoMatch;
  body.erase(found * kYmdRecordSize, kYmdRecordSize);
  if (!Cipher(file, &body, true)) return YmdFileResult::kFailed;
  return ReplaceBody(file.path, body) ? YmdFileResult::kDone : YmdFileResult::kFailed;
}

bool YmdRecordMatches(const YmdFileRecord& record, UINT wtfs, char bsflag, const char* zqdm, double price,
                      int wtsl) {
  if (!zqdm || record.wtfs != wtfs || record.bsflag != bsflag || record.wtsl != wtsl) return false;
  const std::string_view code(record.zqdm, strnlen(record.zqdm, sizeof record.zqdm));
  if (code != ToCp936(zqdm)) return false;
  return YmdPriceMatches(wtfs, static_cast<double>(record.wtjg), price);
}

bool YmdPriceMatches(UINT wtfs, double recordPrice, double price) {
  if (wtfs != 0) return true;
  const double diff = recordPrice - price;
  return diff > -0.0001 && diff < 0.0001;
}

void AnnounceYmdFileChange(IAddinPort* port) {
  if (!port) return;
  if (!g_bHostDisabled) port->SetStateValue(host::kStateYmdRewritten, 0);
  GetFyxHelper(port);
  port->RunFeature(host::kFeatureRefreshYmd, 1);
}

void FreeYmdFileList(ClientInfo* rec) REQUIRES(rec->YmdFileLock) {
  if (!rec) return;
  for (YmdFileRecord* r : rec->YmdFileList) delete r;
  rec->YmdFileList.clear();
}

void ReplaceYmdFileList(ClientInfo* rec, const std::vector<YmdFileRecord>& records) REQUIRES(rec->YmdFileLock) {
  if (!rec) return;
  FreeYmdFileList(rec);
  rec->YmdFileList.reserve(records.size());
  for (const YmdFileRecord& r : records) rec->YmdFileList.push_back(new YmdFileRecord(r));
}

// The login's set-up holds the account's YmdFileLock around this call.
void CFyxAddin::LoadYmdFiles(ClientInfo* rec) REQUIRES(rec->YmdFileLock) {
  if (!rec || g_bExit) return;
  FreeYmdFileList(rec);
  IAddinPort* port = GetPort();
  IKrClient* client = port ? port->GetClient(rec->szToken.c_str()) : nullptr;
  if (!client) return;
  IKrUser* user = AcquireClientUser(client);
  YmdFileAccess file;
  std::vector<YmdFileRecord> records;
  if (ResolveYmdFile(port, rec->szSummaryUid, rec->szMaskedUid, client, user, kYmdKeyFormat, &file) &&
      ReadYmdFile(file, &records) == YmdFileResult::kDone)
    ReplaceYmdFileList(rec, records);
  if (user) user->Release();
  client->Release();
}

void CFyxAddin::RemoveYmdFileRecord(UINT wtfs, char bsflag, const char* zqdm, double price, int wtsl) {
  if (g_bExit || !zqdm) return;
  // The ids are copied under the lock: the record is not pinned, and a
  // logout may free it once the lock is left.
  std::string summaryUid, maskedUid;
  {
    ScopedLock lock(AccountRegistryLock);
    if (!g_pCurClient) return;
    summaryUid = g_pCurClient->szSummaryUid;
    maskedUid = g_pCurClient->szMaskedUid;
  }
  IAddinPort* port = GetPort();
  IKrClient* client = port ? port->GetActiveClient() : nullptr;
  if (!client) return;
  IKrUser* user = AcquireClientUser(client);
  YmdFileAccess file;
  if (ResolveYmdFile(port, summaryUid, maskedUid, client, user, kYmdKeyFormat, &file)) {
    auto matches = [&](const YmdFileRecord& r) { return YmdRecordMatches(r, wtfs, bsflag, zqdm, price, wtsl); };
    const YmdFileResult result = RemoveFirstYmdFileRecord(file, matches);
    if (result == YmdFileResult::kDone) AnnounceYmdFileChange(port);
    if (result == YmdFileResult::kNoMatch || result == YmdFileResult::kNone)
      WriteTraceLog(Format("预埋单文件中没有要删除的记录 %s %d", zqdm, wtsl).c_str());
  }
  if (user) user->Release();
  client->Release();
}
