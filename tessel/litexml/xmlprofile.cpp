#include "tessel/litexml/xmlprofile.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/text/cp936.h"
#include "platform/text/parse.h"
#include "tessel/clib/clib_string.h"
#include "tessel/clib/clib_verify.h"
#include "tessel/mlang/safe_sprintf.h"

namespace {

constexpr const char* kUnit = "litexml/xmlprofile";
constexpr int kNumberBuffer = 260;  // a number text longer than 259 bytes is cut there

bool HasWildcard(const char* s) { return std::strpbrk(s, "*?") != nullptr; }

}  // namespace

// ---------------------------------------------------------------------------
// CXmlProfile

CXmlProfile::CXmlProfile(CLiteXml* doc, BOOL loading, int flags)
    : m_bLoading(loading ? TRUE : FALSE),
      m_nFlags(flags),
      m_pDoc(doc),
      m_hRoot(doc != nullptr ? doc->GetRootElement() : nullptr) {}

CXmlProfile::~CXmlProfile() = default;

CXmlSection CXmlProfile::GetRootSection() { return CXmlSection(this, m_hRoot); }

CXmlSection CXmlProfile::GetSection(const char* path, int flags) {
  if (m_hRoot == nullptr) {
    clibVerifyFailed(kUnit, __LINE__, "m_hRoot!=NULL");
    return CXmlSection(this, nullptr);
  }
  XmlNode node = (IsStoring() || (flags & 1)) ? m_pDoc->CreatePath(m_hRoot, path, XML_NODE_PARENT, flags)
                                              : m_pDoc->FindPath(m_hRoot, path);
  return CXmlSection(this, node);
}

// ---------------------------------------------------------------------------
// CXmlSection

CXmlSection::~CXmlSection() = default;

CLiteXml* CXmlSection::Doc() const {
  if (m_pPX == nullptr) {
    clibVerifyFailed(kUnit, __LINE__, "m_pPX!=NULL");
    return nullptr;
  }
  return m_pPX->GetDoc();
}

BOOL CXmlSection::IsLoading() const {
  if (m_pPX == nullptr) {
    clibVerifyFailed(kUnit, __LINE__, "m_pPX!=NULL");
    return TRUE;
  }
  return m_pPX->IsLoading();
}

BOOL CXmlSection::IsStoring() const { return IsLoading() ? FALSE : TRUE; }

BOOL CXmlSection::UsesDefaultMarks() const {
  return m_pPX != nullptr && (m_pPX->GetFlags() & (XMLPX_DEFAULT_MARK | XMLPX_REMOVE_DEFAULT)) != 0;
}

CXmlSection CXmlSection::GetSection(const char* name, int flags) const {
  CLiteXml* doc = Doc();
  if (doc == nullptr || m_hElement == nullptr) return CXmlSection(m_pPX, nullptr);
  XmlNode child = (m_pPX->IsStoring() || (flags & 1)) ? doc->AddElement(m_hElement, name, XML_NODE_PARENT, flags)
                                                      : doc->FindChild(m_hElement, name);
  return CXmlSection(m_pPX, child);
}

CXmlSectionEnum CXmlSection::EnumSections(const char* pattern, int countToCreate) const {
  if (m_pPX == nullptr) clibVerifyFailed(kUnit, __LINE__, "m_pPX!=NULL");
  return CXmlSectionEnum(m_pPX, m_hElement, pattern, countToCreate);
}

void CXmlSection::Clear() const {
  CLiteXml* doc = Doc();
  // Without an element there is nothing to clear; the top level must not be.
  if (doc == nullptr || m_hElement == nullptr) return;
  doc->ClearNode(m_hElement);
}

const char* CXmlSection::FindValue(const char* key) const {
  CLiteXml* doc = Doc();
  if (doc == nullptr || m_hElement == nullptr || key == nullptr) return nullptr;
  const char* text = doc->GetAttribValueByName(m_hElement, key);
  if (text != nullptr && UsesDefaultMarks() && EqualsNoCase(text, kXmlDefaultMark)) return nullptr;
  return text;
}

bool CXmlSection::ReadNumberText(const char* key, char* buffer, std::size_t& length) const {
  const char* found = FindValue(key);
  if (found == nullptr) return false;
  length = fyx::mlang::CopyText(buffer, kNumberBuffer, found);
  return true;
}

BOOL CXmlSection::ReadString(const char* key, char* buffer, int size, const char* def) const {
  const char* found = FindValue(key);
  const char* text = found != nullptr ? found : (def != nullptr ? def : "");
  if (buffer != nullptr && size >= 1) fyx::mlang::CopyText(buffer, size, text);
  return found != nullptr ? TRUE : FALSE;
}

BOOL CXmlSection::ReadByte(const char* key, signed char* value, signed char def) const {
  char text[kNumberBuffer];
  std::size_t length = 0;
  const bool found = ReadNumberText(key, text, length);
  if (value != nullptr) *value = found ? static_cast<signed char>(Atol(std::string_view(text, length))) : def;
  return found ? TRUE : FALSE;
}

BOOL CXmlSection::ReadShort(const char* key, SHORT* value, SHORT def) const {
  char text[kNumberBuffer];
  std::size_t length = 0;
  const bool found = ReadNumberText(key, text, length);
  if (value != nullptr) *value = found ? static_cast<SHORT>(Atol(std::string_view(text, length))) : def;
  return found ? TRUE : FALSE;
}

BOOL CXmlSection::ReadUShort(const char* key, USHORT* value, USHORT def) const {
  char text[kNumberBuffer];
  std::size_t length = 0;
  const bool found = ReadNumberText(key, text, length);
  if (value != nullptr) *value = found ? static_cast<USHORT>(clibAtolHex(text)) : def;
  return found ? TRUE : FALSE;
}

BOOL CXmlSection::ReadLong(const char* key, LONG* value, LONG def) const {
  char text[kNumberBuffer];
  std::size_t length = 0;
  const bool found = ReadNumberText(key, text, length);
  if (value != nullptr) *value = found ? Atol(std::string_view(text, length)) : def;
  return found ? TRUE : FALSE;
}

namespace {

// "%u" texts above 2^31 - 1 would saturate in a signed decimal read and come
// back changed, so the decimal form is read as unsigned; "0X" stays hexadecimal.
ULONG ParseULong(const char* terminated) {
  const std::string_view text(terminated);
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    return static_cast<ULONG>(clibAtolHex(terminated));
  }
  return Strtoul(text, nullptr, 10);
}

}  // namespace

BOOL CXmlSection::ReadULong(const char* key, ULONG* value, ULONG def) const {
  char text[kNumberBuffer];
  std::size_t length = 0;
  const bool found = ReadNumberText(key, text, length);
  if (value != nullptr) *value = found ? ParseULong(text) : def;
  return found ? TRUE : FALSE;
}

BOOL CXmlSection::ReadBool(const char* key, BOOL* value, BOOL def) const {
  char text[kNumberBuffer];
  std::size_t length = 0;
  const bool found = ReadNumberText(key, text, length);
  if (value != nullptr) *value = found ? clibParseBool(text) : def;
  return found ? TRUE : FALSE;
}

BOOL CXmlSection::ReadFloat(const char* key, float* value, float def) const {
  char text[kNumberBuffer];
  std::size_t length = 0;
  const bool found = ReadNumberText(key, text, length);
  if (value != nullptr) *value = found ? static_cast<float>(Atof(std::string_view(text, length))) : def;
  return found ? TRUE : FALSE;
}

BOOL CXmlSection::ReadDouble(const char* key, double* value, double def) const {
  char text[kNumberBuffer];
  std::size_t length = 0;
  const bool found = ReadNumberText(key, text, length);
  if (value != nullptr) *value = found ? Atof(std::string_view(text, length)) : def;
  return found ? TRUE : FALSE;
}

namespace {

std::string FieldKey(int number) { return Format("F%d", number & 0xFFFF); }

}  // namespace

BOOL CXmlSection::ReadLongF(int number, LONG* value, LONG def) const {
  return ReadLong(FieldKey(number).c_str(), value, def);
}

BOOL CXmlSection::ReadStringF(int number, char* buffer, int size, const char* def) const {
  return ReadString(FieldKey(number).c_str(), buffer, size, def);
}

BOOL CXmlSection::ReadLongVal(const char* child, const char* grandchild, LONG* value, LONG def) const {
  return GetSection(child, 2).GetSection(grandchild, 2).ReadLong("Val", value, def);
}

BOOL CXmlSection::ReadBoolVal(const char* child, const char* grandchild, BOOL* value, BOOL def) const {
  return GetSection(child, 2).GetSection(grandchild, 2).ReadBool("Val", value, def);
}

BOOL CXmlSection::ReadStringVal(const char* child, const char* grandchild, char* buffer, int size,
                                const char* def) const {
  return GetSection(child, 2).GetSection(grandchild, 2).ReadString("Val", buffer, size, def);
}

BOOL CXmlSection::ReadBoolAt(const char* child, const char* key, BOOL* value, BOOL def) const {
  return GetSection(child, 2).ReadBool(key != nullptr ? key : "Val", value, def);
}

int CXmlSection::WriteString(const char* key, const char* text) const {
  CLiteXml* doc = Doc();
  if (doc == nullptr) return 0;
  return doc->SetAttrib(m_hElement, key, text);
}

namespace {

// "%d" and "%u" of a 32-bit value are its plain decimal digits.
template <class T>
const char* DecimalText(char (&buffer)[kNumberBuffer], T value) {
  *std::to_chars(buffer, buffer + sizeof(buffer) - 1, value).ptr = '\0';
  return buffer;
}

const char* FixedText(char (&buffer)[kNumberBuffer], double value) {
  SafeSprintf(buffer, sizeof(buffer), "%f", value);
  return buffer;
}

}  // namespace

int CXmlSection::WriteByte(const char* key, signed char value) const {
  char buffer[kNumberBuffer];
  return WriteString(key, DecimalText(buffer, static_cast<int>(value)));
}

int CXmlSection::WriteShort(const char* key, SHORT value) const {
  char buffer[kNumberBuffer];
  return WriteString(key, DecimalText(buffer, static_cast<int>(value)));
}

int CXmlSection::WriteUShort(const char* key, USHORT value) const {
  char buffer[kNumberBuffer];
  return WriteString(key, DecimalText(buffer, static_cast<int>(value)));
}

int CXmlSection::WriteLong(const char* key, LONG value) const {
  char buffer[kNumberBuffer];
  return WriteString(key, DecimalText(buffer, static_cast<std::int32_t>(value)));
}

int CXmlSection::WriteULong(const char* key, ULONG value) const {
  char buffer[kNumberBuffer];
  return WriteString(key, DecimalText(buffer, static_cast<std::uint32_t>(value)));
}

// clibFormatBool's texts.
int CXmlSection::WriteBool(const char* key, BOOL value) const { return WriteString(key, value ? "YES" : "NO"); }

int CXmlSection::WriteFloat(const char* key, float value) const {
  char buffer[kNumberBuffer];
  return WriteString(key, FixedText(buffer, static_cast<double>(value)));
}

int CXmlSection::WriteDouble(const char* key, double value) const {
  char buffer[kNumberBuffer];
  return WriteString(key, FixedText(buffer, value));
}

int CXmlSection::WriteDefaultMark(const char* key) const {
  const int flags = m_pPX != nullptr ? m_pPX->GetFlags() : 0;
  if (flags & XMLPX_DEFAULT_MARK) return WriteString(key, kXmlDefaultMark);
  if (flags & XMLPX_REMOVE_DEFAULT) {
    CLiteXml* doc = Doc();
    return doc != nullptr ? doc->RemoveAttrib(m_hElement, key) : 0;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// CXmlSectionEnum

CXmlSectionEnum::CXmlSectionEnum(CXmlProfile* profile, XmlNode parent, const char* pattern, int countToCreate)
    : m_pPX(profile), m_hParent(parent), m_szPattern{}, m_bLikeCompare(FALSE), m_nCount(0) {
  fyx::mlang::CopyText(m_szPattern, sizeof(m_szPattern), pattern != nullptr ? pattern : "");
  m_bLikeCompare = HasWildcard(m_szPattern) ? TRUE : FALSE;
  if (m_pPX == nullptr) {
    clibVerifyFailed(kUnit, __LINE__, "m_pPX!=NULL");
    return;
  }
  // Without a parent element there is no list; the top level is not one.
  if (m_hParent == nullptr) return;
  CLiteXml* doc = m_pPX->GetDoc();
  if (m_pPX->IsStoring() && m_bLikeCompare) clibVerifyFailed(kUnit, __LINE__, "m_pPX->IsLoading()||!m_bLikeCompare");
  if (m_pPX->IsStoring() && countToCreate >= 0) {
    doc->RemoveChildren(m_hParent, m_szPattern);
    for (int i = 0; i < countToCreate; ++i) {
      if (doc->AddElement(m_hParent, m_szPattern, XML_NODE_PARENT, 10) == nullptr) break;
    }
  }
  for (XmlNode n = doc->GetFirstChild(m_hParent); n != nullptr; n = doc->GetNextSibling(n)) {
    if (Matches(n, true)) ++m_nCount;
  }
}

CXmlSectionEnum::~CXmlSectionEnum() = default;

bool CXmlSectionEnum::Matches(XmlNode node, bool forCount) {
  CLiteXml* doc = m_pPX->GetDoc();
  const int type = doc->GetNodeType(node);
  if (type == XML_NODE_SKIPPED5 || type == XML_NODE_SKIPPED6) return false;
  if (forCount && m_szPattern[0] == '\0') return true;
  const char* name = doc->GetNodeName(node);
  if (name == nullptr) return false;
  return m_bLikeCompare ? clibMatchWildcard(name, m_szPattern) != FALSE : EqualsNoCase(name, m_szPattern);
}

XmlNode CXmlSectionEnum::FindFirst() {
  if (m_pPX == nullptr) {
    clibVerifyFailed(kUnit, __LINE__, "m_pPX!=NULL");
    return nullptr;
  }
  if (m_hParent == nullptr) return nullptr;
  CLiteXml* doc = m_pPX->GetDoc();
  for (XmlNode n = doc->GetFirstChild(m_hParent); n != nullptr; n = doc->GetNextSibling(n)) {
    if (Matches(n, false)) return n;
  }
  return nullptr;
}

CXmlSection CXmlSectionEnum::FindNext(XmlNode& pos) {
  CXmlSection section(m_pPX, pos);
  if (m_pPX == nullptr) {
    clibVerifyFailed(kUnit, __LINE__, "m_pPX!=NULL");
    pos = nullptr;
    return section;
  }
  if (pos == nullptr) return section;
  CLiteXml* doc = m_pPX->GetDoc();
  XmlNode n = doc->GetNextSibling(pos);
  while (n != nullptr && !Matches(n, false)) n = doc->GetNextSibling(n);
  pos = n;
  return section;
}

// ---------------------------------------------------------------------------
// Exchange of single values

namespace {

template <class T, class Read, class Write>
BOOL Exchange(const CXmlSection& s, const char* key, T* value, T def, Read read, Write write) {
  if (s.IsLoading()) return (s.*read)(key, value, def);
  if (value == nullptr) return FALSE;
  if (s.UsesDefaultMarks() && *value == def) return s.WriteDefaultMark(key);
  return (s.*write)(key, *value);
}

}  // namespace

BOOL PX_Byte(const CXmlSection& s, const char* key, signed char* value, signed char def) {
  return Exchange(s, key, value, def, &CXmlSection::ReadByte, &CXmlSection::WriteByte);
}

BOOL PX_Short(const CXmlSection& s, const char* key, SHORT* value, SHORT def) {
  return Exchange(s, key, value, def, &CXmlSection::ReadShort, &CXmlSection::WriteShort);
}

BOOL PX_UShort(const CXmlSection& s, const char* key, USHORT* value, USHORT def) {
  return Exchange(s, key, value, def, &CXmlSection::ReadUShort, &CXmlSection::WriteUShort);
}

BOOL PX_Long(const CXmlSection& s, const char* key, LONG* value, LONG def) {
  return Exchange(s, key, value, def, &CXmlSection::ReadLong, &CXmlSection::WriteLong);
}

BOOL PX_ULong(const CXmlSection& s, const char* key, ULONG* value, ULONG def) {
  return Exchange(s, key, value, def, &CXmlSection::ReadULong, &CXmlSection::WriteULong);
}

BOOL PX_Bool(const CXmlSection& s, const char* key, BOOL* value, BOOL def) {
  return Exchange(s, key, value, def, &CXmlSection::ReadBool, &CXmlSection::WriteBool);
}

BOOL PX_Float(const CXmlSection& s, const char* key, float* value, float def) {
  return Exchange(s, key, value, def, &CXmlSection::ReadFloat, &CXmlSection::WriteFloat);
}

BOOL PX_Double(const CXmlSection& s, const char* key, double* value, double def) {
  return Exchange(s, key, value, def, &CXmlSection::ReadDouble, &CXmlSection::WriteDouble);
}

BOOL PX_String(const CXmlSection& s, const char* key, char* buffer, int size, const char* def) {
  if (s.IsLoading()) return s.ReadString(key, buffer, size, def);
  if (buffer == nullptr) return FALSE;
  if (s.UsesDefaultMarks() && std::strcmp(buffer, def != nullptr ? def : "") == 0) return s.WriteDefaultMark(key);
  return s.WriteString(key, buffer);
}
