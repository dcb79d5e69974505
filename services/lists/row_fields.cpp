// Row fields: named values an owner attaches to a row, stored as text under
// "<row identity>_<field>" in the list's row-field table. The identity is
// the row's cell array written as a signed number, so values follow the row
// through sorts, inserts and deletes; DeleteRow removes the row's keys.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "module/client_info.h"
#include "services/lists/trade_list.h"

namespace {

// Longest value kept, in bytes; SetRowField cuts the rest off without notice.
constexpr std::size_t kMaxValue = 99;

// Every field name a row can carry; DeleteRow removes each.
constexpr const char* kFieldNames[] = {
    "xsflag", "nzhlb", "nwtfs", "nscflag", "nbsflag", "zqdm", "nkmsl", "gddm", "xwdm", "zjzh", "zqmc", "wtbh",
    "xtzxh", "wtrq", "nzqsl", "cbj", "realzjzh", "qsid", "pclientinfo", "pymdInfo", "nrowttype", "nbz", "blockgf",
    "zyzstype", "ymdrecord"};

// A cell array at address 4096 with the field "zqdm" gives "4096_zqdm". Readers and writers must
// both build keys here, or they miss each other's entries.
std::string IdentityKey(const void* cells, const char* field) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%ld_", static_cast<long>(reinterpret_cast<std::intptr_t>(cells)));
  return std::string(buf) + field;
}

std::string Int(int v) { return std::to_string(v); }
std::string Int64(std::int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%" PRId64, v);
  return buf;
}
// The signed form matches IdentityKey, and ToPointer reads it back.
std::string Pointer(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(reinterpret_cast<std::intptr_t>(p)));
  return buf;
}

// Text that is empty or does not start with a number gives 0, so a field that was never set reads
// as 0.
int ToInt(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }
std::int64_t ToInt64(const std::string& s) { return static_cast<std::int64_t>(std::strtoll(s.c_str(), nullptr, 10)); }
void* ToPointer(const std::string& s) {
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(std::strtol(s.c_str(), nullptr, 10)));
}

}  // namespace

// Replaces any earlier value under the key.
void CTradeListCtrl::SetRowField(const std::string& key, const std::string& value) {
  m_rowFields[key] = value.size() > kMaxValue ? value.substr(0, kMaxValue) : value;
}

// Leaves value untouched when the key is missing.
bool CTradeListCtrl::LookupRowField(const std::string& key, std::string& value) const {
  auto it = m_rowFields.find(key);
  if (it == m_rowFields.end()) return false;
  value = it->second;
  return true;
}

// Empty when the row has no cells, so callers should test for that before using the key.
std::string CTradeListCtrl::RowFieldKey(int index, const char* field) const {
  const ListCellInfo* cells = GetRowCells(index);
  return cells ? IdentityKey(cells, field) : std::string();
}

// Must run when a row goes, because a later cell array can be allocated at the same address and
// would otherwise inherit these values. Only the names in kFieldNames are erased, so a new field
// has to be added there too.
void CTradeListCtrl::RemoveRowFields(const ListCellInfo* cells) {
  for (const char* field : kFieldNames) m_rowFields.erase(IdentityKey(cells, field));
}

// A negative index or a row without cells drops the value silently.
void CTradeListCtrl::SetField(int index, const char* field, const std::string& value) {
  if (index < 0) return;
  const ListCellInfo* cells = GetRowCells(index);
  if (!cells) return;
  SetRowField(IdentityKey(cells, field), value);
}

// A missing field and a stored empty text both return an empty string; found is what tells them
// apart.
std::string CTradeListCtrl::GetField(int index, const char* field, bool* found) const {
  std::string value;
  const ListCellInfo* cells = GetRowCells(index);
  const bool present = cells && LookupRowField(IdentityKey(cells, field), value);
  if (found) *found = present;
  return value;
}

// Each use defines a setter and a getter: Nbz with "nbz" gives SetRowNbz and GetRowNbz. The getter
// cannot tell a missing value from a stored 0.
#define FYX_INT_FIELD(Name, field)                                                  \
  void CTradeListCtrl::SetRow##Name(int index, int v) { SetField(index, field, Int(v)); } \
  int CTradeListCtrl::GetRow##Name(int index) const { return ToInt(GetField(index, field)); }
// Has its own conversions so that a value such as 3000000000, too large for an int, comes back
// whole.
#define FYX_INT64_FIELD(Name, field)                                                              \
  void CTradeListCtrl::SetRow##Name(int index, std::int64_t v) { SetField(index, field, Int64(v)); } \
  std::int64_t CTradeListCtrl::GetRow##Name(int index) const { return ToInt64(GetField(index, field)); }
// Text goes in and out as it is, up to the length limit.
#define FYX_TEXT_FIELD(Name, field)                                                                       \
  void CTradeListCtrl::SetRow##Name(int index, const std::string& v) { SetField(index, field, v); } \
  std::string CTradeListCtrl::GetRow##Name(int index) const { return GetField(index, field); }

// The quoted names are the stored keys and must match the entries in kFieldNames, or deleting a
// row leaves their values behind.
FYX_INT_FIELD(Nzhlb, "nzhlb")
FYX_INT_FIELD(Nwtfs, "nwtfs")
FYX_INT_FIELD(Nscflag, "nscflag")
FYX_INT_FIELD(Nbsflag, "nbsflag")
FYX_INT_FIELD(Nbz, "nbz")
FYX_INT_FIELD(Blockgf, "blockgf")
FYX_INT_FIELD(Zyzstype, "zyzstype")
FYX_INT64_FIELD(Nkmsl, "nkmsl")
FYX_INT64_FIELD(Nzqsl, "nzqsl")
FYX_TEXT_FIELD(Zqdm, "zqdm")
FYX_TEXT_FIELD(Gddm, "gddm")
FYX_TEXT_FIELD(Xwdm, "xwdm")
FYX_TEXT_FIELD(Zjzh, "zjzh")
FYX_TEXT_FIELD(Zqmc, "zqmc")
FYX_TEXT_FIELD(Wtbh, "wtbh")
FYX_TEXT_FIELD(Xtzxh, "xtzxh")
FYX_TEXT_FIELD(Wtrq, "wtrq")
FYX_TEXT_FIELD(Realzjzh, "realzjzh")
FYX_TEXT_FIELD(Ymdrecord, "ymdrecord")

#undef FYX_INT_FIELD
#undef FYX_INT64_FIELD
#undef FYX_TEXT_FIELD

void CTradeListCtrl::SetRowXsflag(int index, int v) { SetField(index, "xsflag", Int(v)); }

int CTradeListCtrl::GetRowXsflag(int index) const {
  const std::string text = GetField(index, "xsflag");
  // A row without this field reads as 2, unlike the other integer fields; a stored 0 still reads
  // as 0.
  return text.empty() ? 2 : ToInt(text);
}

void CTradeListCtrl::SetRowCbj(int index, double v) {
  char buf[64];
  // Keeps five decimals, so 12.3456789 is stored as "12.34568" and reads back rounded.
  std::snprintf(buf, sizeof buf, "%.5f", v);
  SetField(index, "cbj", buf);
}

double CTradeListCtrl::GetRowCbj(int index) const { return std::strtod(GetField(index, "cbj").c_str(), nullptr); }

void CTradeListCtrl::SetRowQsid(int index, int v) { SetField(index, "qsid", Int(v)); }

// Stores only the address; the row does not own the record or keep it alive.
void CTradeListCtrl::SetRowPclientinfo(int index, ClientInfo* record) {
  SetField(index, "pclientinfo", Pointer(record));
}

ClientInfo* CTradeListCtrl::GetRowPclientinfo(int index) const {
  auto* record = static_cast<ClientInfo*>(ToPointer(GetField(index, "pclientinfo")));
  // Only a record still in the registry is read, so a freed one gives none.
  return IsLiveAccount(record) ? record : nullptr;
}

void CTradeListCtrl::SetRowPymdInfo(int index, void* record) { SetField(index, "pymdInfo", Pointer(record)); }

// Returned without a liveness check, unlike GetRowPclientinfo, so whoever stored the record must
// keep it alive as long as the row can be asked for it.
void* CTradeListCtrl::GetRowPymdInfo(int index) const { return ToPointer(GetField(index, "pymdInfo")); }

// The type lives in two places, a byte in the row's first cell and the text field, and both are
// written here to keep them in step. The byte keeps the low eight bits, so 256 becomes 0.
void CTradeListCtrl::SetRowNrowttype(int index, int rowTypeByte, int type) {
  if (index < 0) return;
  ListCellInfo* cells = GetRowCells(index);
  if (!cells) return;
  cells[0].rowType = static_cast<std::uint8_t>(rowTypeByte);
  SetField(index, "nrowttype", Int(type));
}

int CTradeListCtrl::GetRowNrowttype(int index) const {
  const ListCellInfo* cells = GetRowCells(index);
  // A zero byte means the row has no type, whatever the text field still holds.
  if (!cells || cells[0].rowType == 0) return 0;
  return ToInt(GetField(index, "nrowttype"));
}
