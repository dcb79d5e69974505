// The profile exchange: one routine both loads and stores a group of values.
//
// A CXmlProfile wraps a document with the direction of the exchange; a
// CXmlSection is a handle on one element of it; the PX_ functions exchange one
// typed value each: loading reads the attribute `key` of the section's element
// (the default when it is missing), storing writes it. A CXmlSectionEnum walks
// (or, when storing, prepares) a list: a run of children of one name, one per
// record, each record's values being attributes of its child.
//
// Text forms: signed numbers "%d", unsigned 32-bit "%u", float and double
// "%f" (six decimals), BOOL "YES"/"NO"; reading takes decimal (unsigned
// values also hexadecimal after "0X"), and "YES", "TRUE" or "1" in any case as
// TRUE. A missing section or key gives the default and is created only when
// storing; an existing key with an empty text is found and reads as 0.
//
// The profile reaches the document only through its virtual operations, so it
// works unchanged on a host-backed document. It neither owns nor locks the
// document: a profile, its sections and enumerations belong to the one thread
// that runs the exchange and live no longer than the document.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "tessel/litexml/xml.h"

class CXmlSection;
class CXmlSectionEnum;

// Flag bits of a profile (every profile of the system uses 0).
inline constexpr int XMLPX_DEFAULT_MARK = 1;   // a value equal to its default is written "[default]"
inline constexpr int XMLPX_REMOVE_DEFAULT = 2; // ... or its key is removed
inline constexpr const char* kXmlDefaultMark = "[default]";

class CXmlProfile {
 public:
  CXmlProfile(CLiteXml* doc, BOOL loading, int flags = 0);
  virtual ~CXmlProfile();

  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsStoring() const { return !m_bLoading; }
  int GetFlags() const { return m_nFlags; }
  CLiteXml* GetDoc() const { return m_pDoc; }

  CXmlSection GetRootSection();
  // The section of path below the root element: created when storing or with
  // flag bit 0, else only found (a missing step gives a section without element).
  CXmlSection GetSection(const char* path, int flags = 2);

 private:
  BOOL m_bLoading;
  int m_nFlags;
  CLiteXml* m_pDoc;

 public:
  XmlNode m_hRoot;
};

class CXmlSection {
 public:
  CXmlSection() = default;
  CXmlSection(CXmlProfile* profile, XmlNode element) : m_pPX(profile), m_hElement(element) {}
  CXmlSection(const CXmlSection&) = default;
  CXmlSection& operator=(const CXmlSection&) = default;
  virtual ~CXmlSection();

  BOOL IsValid() const { return m_hElement != nullptr; }
  BOOL IsLoading() const;
  BOOL IsStoring() const;
  XmlNode GetElement() const { return m_hElement; }
  CXmlProfile* GetProfile() const { return m_pPX; }

  // The child section name: found or created (AddElement type 2) when storing
  // or with flag bit 0, else only found.
  CXmlSection GetSection(const char* name, int flags = 2) const;
  // The children matching pattern; see CXmlSectionEnum.
  CXmlSectionEnum EnumSections(const char* pattern, int countToCreate) const;
  // Removes every child and attribute of the element.
  void Clear() const;

  // Reads return TRUE when the key was found (and, with default marks, not
  // marked); otherwise they deliver the default.
  BOOL ReadString(const char* key, char* buffer, int size, const char* def) const;
  BOOL ReadByte(const char* key, signed char* value, signed char def) const;
  BOOL ReadShort(const char* key, SHORT* value, SHORT def) const;
  BOOL ReadUShort(const char* key, USHORT* value, USHORT def) const;
  BOOL ReadLong(const char* key, LONG* value, LONG def) const;
  BOOL ReadULong(const char* key, ULONG* value, ULONG def) const;
  BOOL ReadBool(const char* key, BOOL* value, BOOL def) const;
  BOOL ReadFloat(const char* key, float* value, float def) const;
  BOOL ReadDouble(const char* key, double* value, double def) const;
  // The key "F%d" of the low 16 bits of number.
  BOOL ReadLongF(int number, LONG* value, LONG def) const;
  BOOL ReadStringF(int number, char* buffer, int size, const char* def) const;
  // The key "Val" of the element child/grandchild.
  BOOL ReadLongVal(const char* child, const char* grandchild, LONG* value, LONG def) const;
  BOOL ReadBoolVal(const char* child, const char* grandchild, BOOL* value, BOOL def) const;
  BOOL ReadStringVal(const char* child, const char* grandchild, char* buffer, int size, const char* def) const;
  // A key of the child element; a null key means "Val".
  BOOL ReadBoolAt(const char* child, const char* key, BOOL* value, BOOL def) const;

  // Writes set the attribute (appended when new); 1, or 0 when refused.
  int WriteString(const char* key, const char* text) const;
  int WriteByte(const char* key, signed char value) const;
  int WriteShort(const char* key, SHORT value) const;
  int WriteUShort(const char* key, USHORT value) const;
  int WriteLong(const char* key, LONG value) const;
  int WriteULong(const char* key, ULONG value) const;
  int WriteBool(const char* key, BOOL value) const;
  int WriteFloat(const char* key, float value) const;
  int WriteDouble(const char* key, double value) const;
  // Flag bit 0: writes "[default]"; else bit 1: removes the key; else 0.
  int WriteDefaultMark(const char* key) const;

  BOOL UsesDefaultMarks() const;

 private:
  // The key's text cut to 259 bytes into buffer (260 bytes) and its length,
  // or false when missing.
  bool ReadNumberText(const char* key, char* buffer, std::size_t& length) const;
  const char* FindValue(const char* key) const;
  CLiteXml* Doc() const;

 public:
  CXmlProfile* m_pPX = nullptr;
  XmlNode m_hElement = nullptr;
};

class CXmlSectionEnum {
 public:
  // Copies pattern ("*" or "?" make it a wildcard pattern, meant for loading
  // only); when storing with countToCreate >= 0, replaces the children named
  // pattern by that many new empty ones; then counts the matching children.
  CXmlSectionEnum(CXmlProfile* profile, XmlNode parent, const char* pattern, int countToCreate);
  virtual ~CXmlSectionEnum();

  int GetCount() const { return m_nCount; }
  // The first matching child, or null.
  XmlNode FindFirst();
  // The section at pos; pos moves to the next matching sibling (null after the last).
  CXmlSection FindNext(XmlNode& pos);

 private:
  bool Matches(XmlNode node, bool forCount);

  CXmlProfile* m_pPX;
  XmlNode m_hParent;
  char m_szPattern[260];
  BOOL m_bLikeCompare;
  int m_nCount;
};

// Exchange of one value: loading reads it (TRUE when found), storing writes it.
BOOL PX_Byte(const CXmlSection& section, const char* key, signed char* value, signed char def);
BOOL PX_Short(const CXmlSection& section, const char* key, SHORT* value, SHORT def);
BOOL PX_UShort(const CXmlSection& section, const char* key, USHORT* value, USHORT def);
BOOL PX_Long(const CXmlSection& section, const char* key, LONG* value, LONG def);
BOOL PX_ULong(const CXmlSection& section, const char* key, ULONG* value, ULONG def);
BOOL PX_Bool(const CXmlSection& section, const char* key, BOOL* value, BOOL def);
BOOL PX_Float(const CXmlSection& section, const char* key, float* value, float def);
BOOL PX_Double(const CXmlSection& section, const char* key, double* value, double def);
BOOL PX_String(const CXmlSection& section, const char* key, char* buffer, int size, const char* def);
