// The light XML tree: a document of element nodes with attributes and text,
// reached only through one table of virtual node and attribute operations.
//
// Two kinds of document share the table: CXmlDoc, the in-memory tree built
// here, and the host-backed document of the add-in core, whose operations 1
// to 28 (GetNodeType .. RemoveAllAttribs) are relayed to the host's XML
// object one to one. Everything above this file (the profile exchange, the
// settings and list records) uses only the virtual operations and the
// non-virtual helpers built on them, so it works on either kind.
//
// Rules of the in-memory tree:
// - Handles are opaque pointers (XmlNode, XmlAttr); null means "none", and a
//   null parent means the top level where an operation accepts one.
// - Names of elements and attributes, and attribute values where compared,
//   match without regard to ASCII case (A-Z = a-z); every other byte must be
//   equal. Names and values are private copies, stored and returned byte for
//   byte (UTF-8 in memory; nothing converts a character set). A returned text
//   stays valid until its node or attribute is changed or removed.
// - The root is never lost: when a removal leaves no top-level node, the
//   document makes a fresh root element of the last root name again. Only
//   RemoveNode(kXmlAllNodes) leaves the document empty.
// - Node records, attribute records and strings of up to 15 bytes come from
//   three pooled heaps ("XMLNODE", "XMLATTRIB", "XMLSMALLSTR", 128 elements a
//   block) shared by all documents of the process; longer strings come from
//   the general allocator.
//
// Threads: a document has no lock; one thread uses it at a time. Documents on
// different threads share the heaps, each of which locks itself.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

class CClibHeap;
struct XmlSharedHeaps;

// Opaque handles, the same values the host's XML object hands out.
using XmlNode = void*;
using XmlAttr = void*;

// Node types.
inline constexpr int XML_NODE_HEADER = 0;    // before the elements of its level; never the root
inline constexpr int XML_NODE_ELEMENT = 1;   // element that has not received a child
inline constexpr int XML_NODE_PARENT = 2;    // element with children
inline constexpr int XML_NODE_TEXT = 3;      // its name is its text
inline constexpr int XML_NODE_SKIPPED5 = 5;  // skipped by name searches and the root search
inline constexpr int XML_NODE_SKIPPED6 = 6;

// AddElement flags (2 has no effect in the in-memory tree).
inline constexpr int XML_ADD_FIRST = 4;
inline constexpr int XML_ADD_ALWAYS_NEW = 8;
inline constexpr int XML_ADD_EMPTY_FOUND = 16;

inline constexpr int XML_MAX_ROOT_NAME = 255;

// RemoveNode(kXmlAllNodes) removes every node of the document.
inline XmlNode const kXmlAllNodes = reinterpret_cast<XmlNode>(static_cast<std::intptr_t>(-1));

// The escape table of the document's text form: characters 1 to 31 and
// & < > " are written as decimal character references ("&#%d;").
struct XmlEscapeEntry {
  BYTE flag;      // 1 when the character is escaped
  char ref[7];    // the reference, terminated
  BYTE length;    // its length
};
extern const XmlEscapeEntry XmlEscapeTable[256];

class CLiteXml {
 public:
  explicit CLiteXml(const char* rootName = "ROOT");
  virtual ~CLiteXml();
  CLiteXml(const CLiteXml&) = delete;
  CLiteXml& operator=(const CLiteXml&) = delete;

  // The node and attribute operations, in slot order (1 to 32).
  virtual int GetNodeType(XmlNode node);
  virtual const char* GetNodeName(XmlNode node);
  virtual const char* GetNodeText(XmlNode node);
  virtual XmlNode GetParent(XmlNode node);
  virtual XmlNode GetFirstChild(XmlNode node);
  virtual XmlNode GetNextSibling(XmlNode node);
  virtual XmlNode FindChild(XmlNode parent, const char* name);
  virtual XmlNode InsertNode(XmlNode parent, XmlNode after, const char* name, int nameLength, int type);
  virtual XmlNode AddElement(XmlNode parent, const char* name, int type, int flags);
  virtual XmlNode CreatePathFromTop(const char* path, int type, int flags);
  virtual XmlNode FindPathFromTop(const char* path);
  virtual int RemoveChildrenByAttrib(XmlNode parent, const char* name, const char* attribName,
                                     const char* value);
  virtual int RemoveChildren(XmlNode parent, const char* name);
  virtual int RemoveNode(XmlNode node);
  virtual int SetNodeText(XmlNode node, const char* text);
  virtual int SetNodeType(XmlNode node, int type);
  virtual const char* GetAttribName(XmlAttr attrib);
  virtual const char* GetAttribValueByName(XmlNode node, const char* name);
  virtual const char* GetAttribValue(XmlAttr attrib);
  virtual XmlAttr GetFirstAttrib(XmlNode node);
  virtual XmlAttr GetNextAttrib(XmlAttr attrib);
  virtual XmlAttr FindAttrib(XmlNode node, const char* name);
  virtual XmlAttr NewAttrib(XmlNode node, XmlAttr after);
  virtual XmlAttr AddAttrib(XmlNode node, const char* name);
  virtual int SetAttrib(XmlNode node, const char* name, const char* value);
  virtual int SetAttribNameValue(XmlAttr attrib, const char* name, const char* value);
  virtual int RemoveAttrib(XmlNode node, const char* name);
  virtual int RemoveAllAttribs(XmlNode node);
  virtual int RemoveNodeKeepChildren(XmlNode node);
  virtual int SetNodeName(XmlNode node, const char* name);
  virtual int SetAttribName(XmlAttr attrib, const char* name);
  virtual int SetAttribValue(XmlAttr attrib, const char* value);

  // Helpers built on the virtual operations only.
  // The first top-level node whose type is not 0, 5 or 6.
  XmlNode GetRootElement();
  // Walks path below node, each step AddElement(current, step, type, flags).
  // The start node for an empty path; null when a step fails.
  XmlNode CreatePath(XmlNode node, const char* path, int type, int flags);
  // The same walk with FindChild; null when a step is missing.
  XmlNode FindPath(XmlNode node, const char* path);
  // Removes every child and every attribute of node.
  int ClearNode(XmlNode node);

  const char* GetRootName() const { return root_name_; }
  // The heaps the document's records come from (shared unless the shared set
  // was unavailable when the document was made).
  CClibHeap* GetNodeHeap() const { return heap_nodes_; }
  CClibHeap* GetAttribHeap() const { return heap_attribs_; }
  CClibHeap* GetSmallStrHeap() const { return heap_small_strs_; }

 protected:
  struct Node;
  struct Attrib;
  struct Str;

 private:
  Node* NewNode(Node* parent, const char* name, std::size_t length, int type);
  void LinkFirst(Node* parent, Node* node);
  void LinkLast(Node* parent, Node* node);
  void LinkAfter(Node* parent, Node* after, Node* node);
  void LinkAfterHeaders(Node* parent, Node* node);
  void Unlink(Node* node);
  void DestroyNode(Node* node);  // already unlinked; frees its subtree
  void DestroyAttrib(Attrib* attrib);
  bool SetStr(Str& s, const char* text, std::size_t length);
  void FreeStr(Str& s);
  Attrib* NewAttribRecord(const char* name, const char* value);
  Attrib* AppendAttrib(Node* node, Attrib* last, const char* name, const char* value);
  template <class Match>
  void RemoveChildrenIf(Node* parent, Match match);
  void KeepRoot();
  void SetRootName(const char* name, std::size_t length);
  Node*& FirstOf(Node* parent);
  Node*& LastOf(Node* parent);
  Node* FindChildN(Node* parent, const char* name, std::size_t length);
  // s equals the length bytes at name without regard to ASCII case.
  static bool StrIs(const Str& s, const char* name, std::size_t length);
  XmlNode WalkFromTop(const char* path, bool create, int type, int flags);

  CClibHeap* heap_nodes_ = nullptr;
  CClibHeap* heap_attribs_ = nullptr;
  CClibHeap* heap_small_strs_ = nullptr;
  Node* first_top_ = nullptr;
  char root_name_[XML_MAX_ROOT_NAME + 1] = {};
  Node* last_top_ = nullptr;  // the end of the top-level list, for appends in constant time
  bool own_heaps_ = false;
  XmlSharedHeaps* shared_ = nullptr;  // the shared set this document uses, if it does
};

class CXmlDoc : public CLiteXml {
 public:
  explicit CXmlDoc(const char* rootName = "ROOT", int codePage = 936);
  ~CXmlDoc() override;

  // Removes every child of the top level (the root element comes back empty).
  int RemoveAll();

  int GetCodePage() const { return code_page_; }
  int GetCodePage2() const { return code_page2_; }
  int GetUtf8CodePage() const { return utf8_code_page_; }
  float GetVersion() const { return version_; }

 private:
  // What the document's text form declares, for whoever reads or writes it.
  int code_page_;
  int code_page2_ = 936;
  int utf8_code_page_ = 65001;
  float version_ = 1.0f;
};
