// Preset-order files: one enciphered file per trading account in the host's
// account folder, shared by the host's preset-order component and the
// module. The login loads an account's file into its YmdFileList; the grid
// dialog appends to it; the quick buy/sell commands and the multi-account
// panel remove records from it. Every reader and writer of the system goes
// through this header, so that all of them agree on the name, the key, the
// layout and the locking.
//
// Format: N >= 0 records of 72 bytes (YmdFileRecord), no header or count,
// the whole body Blowfish in ECB mode (CBlowfish's block byte order) under
// the account's key. A length that is not a multiple of 72 marks a damaged
// file: it holds no records for every reader, nothing is removed from it or
// appended to it, and it stays on disk as it is, so that nothing stored in
// it is lost (a trace line says so).
//
// Name: D U "_" I A ".ymd" when the host user's account kind is 32, else
// D U "_" A ".ymd" (D the host's account folder as it gives it, U the
// record's szSummaryUid, I the user's id, A the client's account id). An id
// that holds a path separator names no file.
//
// Key: the key-format text filled with three pieces of szMaskedUid (its
// first two characters, its third, the rest), as bytes without a
// terminator. This only keeps the files from casual reading: anyone with
// the file, the user id and this source can decipher it. It is obfuscation,
// not protection. The format is passed in by every caller; the module's
// value is kYmdKeyFormat, which the host's own component uses too, so
// changing it makes existing files unreadable.
//
// An append writes the new records at the end of the file in one write, so
// that a record another writer appends at the same time is kept. A removal
// never edits the file in place: the new body goes to "<file>.tmp", which
// then takes the file's place in one step, so a failed write leaves the old
// file whole. The module's readers, appenders and removers serialise on
// PresetFileIoLock, so an append and a removal of the module never lose
// each other's records. Writers of other processes do not take it.
//
// Threads: any thread. PresetFileIoLock is a leaf: it is taken inside the
// functions below and held only around file work; no other lock is taken
// and no host call is made under it. A caller may hold an account's
// YmdFileLock while it reads (the login does), but announces a change only
// after it has left every lock of its own.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"
#include "platform/kernel/sync.h"

class IAddinPort;
class IKrClient;
class IKrUser;
struct ClientInfo;

static_assert(std::endian::native == std::endian::little, "the records are stored little-endian as laid out");

// One preset order as the file stores it. Texts are in the host's code page
// (936), each ended by a zero byte inside its field (platform/text/cp936.h
// PutField and GetField convert). Writers start from a zeroed record.
#pragma pack(push, 1)
struct YmdFileRecord {
  char zqdm[7];            // security code, at most 6 characters
  char zqmc[16];           // security name, at most 15 characters
  char bsflag;             // '0' buy, '1' sell
  char gddm[20];           // shareholder code, at most 19 characters
  std::uint16_t setcode;   // market number as IKrUser::LookupStock gives it
  std::int32_t wtsl;       // quantity in shares
  std::uint32_t wtfs;      // order mode: 0 = at wtjg; others ignore the price
  float wtjg;              // price
  std::uint32_t wtrq;      // date written, yyyymmdd local time
  std::uint32_t reserved;  // written 0; exporters copy it unchanged
  std::uint8_t spare[6];   // written 0; not read
};
#pragma pack(pop)
static_assert(sizeof(YmdFileRecord) == 72);
static_assert(offsetof(YmdFileRecord, bsflag) == 23 && offsetof(YmdFileRecord, gddm) == 24);
static_assert(offsetof(YmdFileRecord, setcode) == 44 && offsetof(YmdFileRecord, wtsl) == 46);
static_assert(offsetof(YmdFileRecord, wtfs) == 50 && offsetof(YmdFileRecord, wtjg) == 54);
static_assert(offsetof(YmdFileRecord, wtrq) == 58 && offsetof(YmdFileRecord, reserved) == 62);
static_assert(offsetof(YmdFileRecord, spare) == 66);

inline constexpr std::size_t kYmdRecordSize = sizeof(YmdFileRecord);
// The key-format text of the module and of the host's component (see above).
inline constexpr char kYmdKeyFormat[] = "%sTideTurns%sagaInstTheSea%s";

// Serialises the module's file work on preset-order files (leaf lock).
extern CCriticalSection PresetFileIoLock;

// The key bytes: keyFormat with each "%s", in order, replaced by the first
// two characters of maskedUid, its third character and the rest ("" where
// the id is too short, and for any "%s" after the third); "%%" gives "%",
// any other '%' stays as written. Both texts are taken in their 936 form.
std::string BuildYmdKey(std::string_view keyFormat, std::string_view maskedUid);

// The file name from its parts (see above); "" when an id holds '/' or '\'
// or the folder is empty.
std::string BuildYmdFileName(std::string_view accountPath, std::string_view summaryUid, int accountKind,
                             std::string_view userId, std::string_view accountId);

// An account's file and its key, built when needed and never stored.
struct YmdFileAccess {
  std::string path;
  std::string key;
};
// From the port's account folder, the record's ids and the host objects of
// the account (user: the client's user object). False when no name results.
bool ResolveYmdFile(IAddinPort* port, std::string_view summaryUid, std::string_view maskedUid, IKrClient* client,
                    IKrUser* user, std::string_view keyFormat, YmdFileAccess* out);

enum class YmdFileResult {
  kDone,     // read, appended or removed
  kNone,     // no file, or a file of length 0
  kDamaged,  // a length that is not a multiple of 72; the file is left as is
  kNoMatch,  // a removal found no matching record; the file is left as is
  kFailed,   // a read, cipher or write failed; the file is left as it was,
             // except that an append's interrupted write may leave part of
             // its records at the end
};

// All records in file order (empty unless kDone).
YmdFileResult ReadYmdFile(const YmdFileAccess& file, std::vector<YmdFileRecord>* records);

// The rule for every writer that adds records: enciphers them under the
// file's key and writes them at the end of the file in one write, creating
// the file when there is none. A damaged file is refused. n == 0 changes
// nothing and gives kDone. The caller then announces the change.
YmdFileResult AppendYmdFileRecords(const YmdFileAccess& file, const YmdFileRecord* records, std::size_t n);

// Removes the first record (in file order) for which match is true and
// writes the rest back; removing the only record leaves a file of length 0.
// match runs under PresetFileIoLock and must not take locks or call out.
YmdFileResult RemoveFirstYmdFileRecord(const YmdFileAccess& file,
                                       const std::function<bool(const YmdFileRecord&)>& match);

// The identity of a record for a removal request: equal wtfs, bsflag, code
// (exact) and quantity, and, only for order mode 0, a price within 0.0001
// (exclusive) of the record's single-precision price.
bool YmdRecordMatches(const YmdFileRecord& record, UINT wtfs, char bsflag, const char* zqdm, double price,
                      int wtsl);
// The price part of that identity: any price outside order mode 0, else
// within 0.0001 (exclusive) of the record's price.
bool YmdPriceMatches(UINT wtfs, double recordPrice, double price);

// After every write of a preset-order file, in this order: state 3 to 0
// (unless g_bHostDisabled), the module's service object reloads the preset
// files (GetFyxHelper), the host runs "DorvaJy.RefreshYmd". Call it with no
// lock held: the reload takes the account's YmdFileLock and reads the file.
void AnnounceYmdFileChange(IAddinPort* port);

// The account's YmdFileList: records are heap copies that the list owns.
// The caller holds the account's YmdFileLock (or the record is no longer
// shared, as at logout).
void ReplaceYmdFileList(ClientInfo* rec, const std::vector<YmdFileRecord>& records);
void FreeYmdFileList(ClientInfo* rec);
