#include "tessel/litexml/xml.h"

#include <atomic>
#include <cstring>
#include <string>

#include "platform/text/utf8_cut.h"
#include "tessel/collection/clib_heap.h"
#include "tessel/clib/clib_verify.h"

namespace {

constexpr const char* kUnit = "litexml/xml";
constexpr std::size_t kSmallStrBytes = 16;  // 15 characters and a terminator
constexpr unsigned kElementsPerBlock = 128;

}  // namespace

// The length is kept so that a search compares it before any byte: most
// names in a list of records differ in length, and those that do not
// differ early.
struct CLiteXml::Str {
  char* text = nullptr;
  bool small = false;  // from the small-string heap, else the general allocator
  std::uint32_t length = 0;
};

// Fields in the order of the record; last_child is ours, so that appends
// cost the same however many children an element has.
struct CLiteXml::Node {
  Node* parent;
  Node* next;
  Node* first_child;
  Str name;
  Attrib* first_attrib;
  int type;
  Node* last_child;
};

struct CLiteXml::Attrib {
  Attrib* next;
  Str name;
  Str value;
};

namespace {


inline unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// a (terminated) equals b without regard to ASCII case.
inline bool NameEq(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const unsigned char x = Fold(static_cast<unsigned char>(*a));
    if (x != Fold(static_cast<unsigned char>(*b))) return false;
    if (x == 0) return true;
  }
}

// a and b, n bytes each, equal without regard to ASCII case.
inline bool SameBytesNoCase(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

inline bool SkippedType(int type) { return type == XML_NODE_SKIPPED5 || type == XML_NODE_SKIPPED6; }
inline bool RootCandidate(int type) { return type != XML_NODE_HEADER && !SkippedType(type); }

// Cut to at most max bytes without splitting a UTF-8 character.
std::size_t CutLength(const char* s, std::size_t len, std::size_t max) { return Utf8CutLength({s, len}, max); }

inline void* AllocFrom(CClibHeap* heap) { return heap != nullptr ? heap->Alloc() : nullptr; }
inline void FreeTo(CClibHeap* heap, void* p) {
  if (heap != nullptr && p != nullptr) heap->Free(p);
}

CClibHeap* CreateXmlHeap(const char* name, unsigned size) {
  return clibCreateHeap(name, 0, 1, kElementsPerBlock, size, 0, TRUE, nullptr);
}

}  // namespace

// The process's shared heaps, made on first use and destroyed when the module
// goes away. A document still alive then (held by an object that outlives
// the module's statics) leaves its records to the end of the process: the
// heaps, and the platform locks under them, may already be gone.
struct XmlSharedHeaps {
  int ready = 0;  // 123 once all three exist
  std::atomic<int> closed{0};
  std::atomic<int> users{0};  // documents on these heaps
  CClibHeap* nodes = nullptr;
  CClibHeap* attribs = nullptr;
  CClibHeap* small_strs = nullptr;

  XmlSharedHeaps(unsigned nodeSize, unsigned attribSize) {
    nodes = CreateXmlHeap("XMLNODE", nodeSize);
    attribs = CreateXmlHeap("XMLATTRIB", attribSize);
    small_strs = CreateXmlHeap("XMLSMALLSTR", kSmallStrBytes);
    ready = 123;
  }
  void Destroy() {
    ready = 0;
    clibDestroyHeap(nodes);
    clibDestroyHeap(attribs);
    clibDestroyHeap(small_strs);
    nodes = attribs = small_strs = nullptr;
  }
};

namespace {

// With no document left, the record goes with the heaps (the module may be
// unloaded, not only the process ended); a document still alive keeps it,
// so that it still finds it when it closes late.
struct XmlSharedHeapsCloser {
  XmlSharedHeaps** slot;
  ~XmlSharedHeapsCloser() {
    XmlSharedHeaps* heaps = *slot;
    heaps->closed.store(1);
    if (heaps->users.load() != 0) return;
    heaps->Destroy();
    *slot = nullptr;
    delete heaps;
  }
};

// Null once the module's statics are gone: a document made after that
// works on heaps of its own.
XmlSharedHeaps* SharedHeaps(unsigned nodeSize, unsigned attribSize) {
  static XmlSharedHeaps* heaps = new XmlSharedHeaps(nodeSize, attribSize);
  static XmlSharedHeapsCloser closer{&heaps};
  return heaps;
}

constexpr XmlEscapeEntry MakeEscape(int c) {
  XmlEscapeEntry e{};
  const bool escaped = (c >= 1 && c <= 31) || c == '&' || c == '<' || c == '>' || c == '"';
  if (!escaped) return e;
  e.flag = 1;
  int n = 0;
  e.ref[n++] = '&';
  e.ref[n++] = '#';
  if (c >= 10) e.ref[n++] = static_cast<char>('0' + c / 10);
  e.ref[n++] = static_cast<char>('0' + c % 10);
  e.ref[n++] = ';';
  e.ref[n] = '\0';
  e.length = static_cast<BYTE>(n);
  return e;
}

struct EscapeTableBuilder {
  XmlEscapeEntry t[256];
  constexpr EscapeTableBuilder() : t{} {
    for (int c = 0; c < 256; ++c) t[c] = MakeEscape(c);
  }
};
constexpr EscapeTableBuilder kEscapes;

}  // namespace

const XmlEscapeEntry XmlEscapeTable[256] = {
#define E(i) kEscapes.t[i]
#define E8(i) E(i), E(i + 1), E(i + 2), E(i + 3), E(i + 4), E(i + 5), E(i + 6), E(i + 7)
#define E64(i) E8(i), E8(i + 8), E8(i + 16), E8(i + 24), E8(i + 32), E8(i + 40), E8(i + 48), E8(i + 56)
    E64(0), E64(64), E64(128), E64(192)
#undef E64
#undef E8
#undef E
};

// ---------------------------------------------------------------------------
// Construction

CLiteXml::CLiteXml(const char* rootName) {
  XmlSharedHeaps* shared = SharedHeaps(sizeof(Node), sizeof(Attrib));
  if (shared != nullptr && shared->ready == 123 && shared->closed.load() == 0 && shared->nodes != nullptr &&
      shared->attribs != nullptr && shared->small_strs != nullptr) {
    shared->users.fetch_add(1);
    shared_ = shared;
    heap_nodes_ = shared->nodes;
    heap_attribs_ = shared->attribs;
    heap_small_strs_ = shared->small_strs;
  } else {
    heap_nodes_ = CreateXmlHeap("XMLNODE", sizeof(Node));
    heap_attribs_ = CreateXmlHeap("XMLATTRIB", sizeof(Attrib));
    heap_small_strs_ = CreateXmlHeap("XMLSMALLSTR", kSmallStrBytes);
    own_heaps_ = true;
  }
  if (heap_nodes_ == nullptr) clibVerifyFailed(kUnit, __LINE__, "m_pheapXmlNodes");
  if (heap_attribs_ == nullptr) clibVerifyFailed(kUnit, __LINE__, "m_pheapXmlAttribs");
  if (heap_small_strs_ == nullptr) clibVerifyFailed(kUnit, __LINE__, "m_pheapXmlSmallStrs");

  if (rootName == nullptr) rootName = "ROOT";
  SetRootName(rootName, std::strlen(rootName));
  CLiteXml::AddElement(nullptr, root_name_, XML_NODE_PARENT, 2);
}

CLiteXml::~CLiteXml() {
  if (shared_ != nullptr && shared_->closed.load() != 0) {
    shared_->users.fetch_sub(1);
    return;
  }
  CLiteXml::RemoveNode(kXmlAllNodes);
  if (own_heaps_) {
    clibDestroyHeap(heap_nodes_);
    clibDestroyHeap(heap_attribs_);
    clibDestroyHeap(heap_small_strs_);
  }
  if (shared_ != nullptr) shared_->users.fetch_sub(1);
}

CXmlDoc::CXmlDoc(const char* rootName, int codePage) : CLiteXml(rootName), code_page_(codePage) {}

CXmlDoc::~CXmlDoc() = default;

int CXmlDoc::RemoveAll() { return RemoveChildren(nullptr, nullptr); }

// ---------------------------------------------------------------------------
// Records and strings

bool CLiteXml::SetStr(Str& s, const char* text, std::size_t length) {
  // The new copy is made first: text may be the string being replaced.
  Str copy;
  if (length < kSmallStrBytes) {
    copy.text = static_cast<char*>(AllocFrom(heap_small_strs_));
    copy.small = true;
  } else {
    copy.text = new (std::nothrow) char[length + 1]();
  }
  if (copy.text == nullptr) {
    clibVerifyFailed(kUnit, __LINE__, "XmlStr.m_pStr");
    return false;
  }
  std::memcpy(copy.text, text, length);
  copy.text[length] = '\0';
  copy.length = static_cast<std::uint32_t>(length);
  FreeStr(s);
  s = copy;
  return true;
}

void CLiteXml::FreeStr(Str& s) {
  if (s.text == nullptr) return;
  if (s.small) {
    FreeTo(heap_small_strs_, s.text);
  } else {
    delete[] s.text;
  }
  s.text = nullptr;
  s.small = false;
  s.length = 0;
}

CLiteXml::Node* CLiteXml::NewNode(Node* parent, const char* name, std::size_t length, int type) {
  void* mem = AllocFrom(heap_nodes_);
  if (mem == nullptr) {
    clibVerifyFailed(kUnit, __LINE__, "pNode");
    return nullptr;
  }
  Node* n = new (mem) Node{parent, nullptr, nullptr, Str{}, nullptr, type, nullptr};
  if (!SetStr(n->name, name, length)) {
    FreeTo(heap_nodes_, mem);
    return nullptr;
  }
  return n;
}

CLiteXml::Attrib* CLiteXml::NewAttribRecord(const char* name, const char* value) {
  void* mem = AllocFrom(heap_attribs_);
  if (mem == nullptr) {
    clibVerifyFailed(kUnit, __LINE__, "pAttrib");
    return nullptr;
  }
  Attrib* a = new (mem) Attrib{nullptr, Str{}, Str{}};
  if (!SetStr(a->name, name, std::strlen(name)) || !SetStr(a->value, value, std::strlen(value))) {
    DestroyAttrib(a);
    return nullptr;
  }
  return a;
}

CLiteXml::Attrib* CLiteXml::AppendAttrib(Node* node, Attrib* last, const char* name, const char* value) {
  Attrib* a = NewAttribRecord(name, value);
  if (a == nullptr) return nullptr;
  if (last == nullptr) {
    node->first_attrib = a;
  } else {
    last->next = a;
  }
  return a;
}

void CLiteXml::DestroyAttrib(Attrib* a) {
  FreeStr(a->name);
  FreeStr(a->value);
  FreeTo(heap_attribs_, a);
}

void CLiteXml::DestroyNode(Node* n) {
  // Children first, then attributes, then the name and the node itself.
  Node* c = n->first_child;
  while (c != nullptr) {
    Node* next = c->next;
    DestroyNode(c);
    c = next;
  }
  Attrib* a = n->first_attrib;
  while (a != nullptr) {
    Attrib* next = a->next;
    DestroyAttrib(a);
    a = next;
  }
  FreeStr(n->name);
  FreeTo(heap_nodes_, n);
}

// ---------------------------------------------------------------------------
// Sibling lists

CLiteXml::Node*& CLiteXml::FirstOf(Node* parent) { return parent != nullptr ? parent->first_child : first_top_; }
CLiteXml::Node*& CLiteXml::LastOf(Node* parent) { return parent != nullptr ? parent->last_child : last_top_; }

void CLiteXml::LinkFirst(Node* parent, Node* node) {
  Node*& first = FirstOf(parent);
  node->parent = parent;
  node->next = first;
  first = node;
  if (node->next == nullptr) LastOf(parent) = node;
}

void CLiteXml::LinkLast(Node* parent, Node* node) {
  Node*& last = LastOf(parent);
  node->parent = parent;
  node->next = nullptr;
  if (last == nullptr) {
    FirstOf(parent) = node;
  } else {
    last->next = node;
  }
  last = node;
}

void CLiteXml::LinkAfter(Node* parent, Node* after, Node* node) {
  if (after == nullptr) {
    LinkFirst(parent, node);
    return;
  }
  node->parent = parent;
  node->next = after->next;
  after->next = node;
  if (node->next == nullptr) LastOf(parent) = node;
}

void CLiteXml::LinkAfterHeaders(Node* parent, Node* node) {
  Node* after = nullptr;
  for (Node* n = FirstOf(parent); n != nullptr && n->type == XML_NODE_HEADER; n = n->next) after = n;
  LinkAfter(parent, after, node);
}

void CLiteXml::Unlink(Node* node) {
  Node*& first = FirstOf(node->parent);
  Node* prev = nullptr;
  for (Node* n = first; n != nullptr && n != node; n = n->next) prev = n;
  if (prev == nullptr) {
    if (first != node) return;  // not in its parent's list
    first = node->next;
  } else {
    prev->next = node->next;
  }
  if (LastOf(node->parent) == node) LastOf(node->parent) = prev;
  node->next = nullptr;
}

void CLiteXml::SetRootName(const char* name, std::size_t length) {
  length = CutLength(name, length, XML_MAX_ROOT_NAME);
  std::memmove(root_name_, name, length);
  root_name_[length] = '\0';
}

void CLiteXml::KeepRoot() {
  if (first_top_ == nullptr) CLiteXml::AddElement(nullptr, root_name_, XML_NODE_PARENT, 2);
}

bool CLiteXml::StrIs(const Str& s, const char* name, std::size_t length) {
  return s.length == length && SameBytesNoCase(s.text, name, length);
}

CLiteXml::Node* CLiteXml::FindChildN(Node* parent, const char* name, std::size_t length) {
  for (Node* n = FirstOf(parent); n != nullptr; n = n->next) {
    if (!SkippedType(n->type) && StrIs(n->name, name, length)) return n;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Node operations

int CLiteXml::GetNodeType(XmlNode node) { return node != nullptr ? static_cast<Node*>(node)->type : -1; }

const char* CLiteXml::GetNodeName(XmlNode node) {
  return node != nullptr ? static_cast<Node*>(node)->name.text : nullptr;
}

const char* CLiteXml::GetNodeText(XmlNode node) {
  if (node == nullptr) return nullptr;
  Node* first = static_cast<Node*>(node)->first_child;
  return (first != nullptr && first->type == XML_NODE_TEXT) ? first->name.text : nullptr;
}

XmlNode CLiteXml::GetParent(XmlNode node) { return node != nullptr ? static_cast<Node*>(node)->parent : nullptr; }

XmlNode CLiteXml::GetFirstChild(XmlNode node) {
  return node != nullptr ? static_cast<Node*>(node)->first_child : first_top_;
}

XmlNode CLiteXml::GetNextSibling(XmlNode node) { return node != nullptr ? static_cast<Node*>(node)->next : nullptr; }

XmlNode CLiteXml::FindChild(XmlNode parent, const char* name) {
  if (name == nullptr) return nullptr;
  return FindChildN(static_cast<Node*>(parent), name, std::strlen(name));
}

XmlNode CLiteXml::InsertNode(XmlNode parentHandle, XmlNode afterHandle, const char* name, int nameLength, int type) {
  if (name == nullptr) return nullptr;
  Node* parent = static_cast<Node*>(parentHandle);
  Node* after = static_cast<Node*>(afterHandle);
  std::size_t length = nameLength > 0 ? strnlen(name, static_cast<std::size_t>(nameLength)) : 0;
  if (parent == nullptr && RootCandidate(type)) {
    SetRootName(name, length);
    name = root_name_;
    length = std::strlen(root_name_);
    for (Node* n = first_top_; n != nullptr; n = n->next) {
      if (!RootCandidate(n->type)) continue;
      if (!NameEq(n->name.text, root_name_) && !SetStr(n->name, root_name_, length)) return nullptr;
      return n;
    }
  }
  // The node to follow must be one of the parent's children.
  if (after != nullptr && after->parent != parent) return nullptr;
  Node* node = NewNode(parent, name, length, type);
  if (node == nullptr) return nullptr;
  LinkAfter(parent, after, node);
  return node;
}

XmlNode CLiteXml::AddElement(XmlNode parentHandle, const char* name, int type, int flags) {
  if (name == nullptr) return nullptr;
  Node* parent = static_cast<Node*>(parentHandle);
  if (parent != nullptr && (parent->type == XML_NODE_HEADER || parent->type == XML_NODE_TEXT)) return nullptr;
  if (parent == nullptr && type != XML_NODE_HEADER) {
    // The document has one root element; it takes the name just given.
    flags &= ~XML_ADD_ALWAYS_NEW;
    SetRootName(name, std::strlen(name));
    name = root_name_;
    for (Node* n = first_top_; n != nullptr; n = n->next) {
      if (!RootCandidate(n->type)) continue;
      if (!NameEq(n->name.text, root_name_)) SetStr(n->name, root_name_, std::strlen(root_name_));
      break;
    }
  }
  const std::size_t length = std::strlen(name);
  if ((flags & XML_ADD_ALWAYS_NEW) == 0) {
    if (Node* n = FindChildN(parent, name, length)) {
      if (flags & XML_ADD_EMPTY_FOUND) {
        CLiteXml::RemoveChildren(n, nullptr);
        CLiteXml::RemoveAllAttribs(n);
      }
      return n;
    }
  }
  Node* node = NewNode(parent, name, length, type);
  if (node == nullptr) return nullptr;
  if (flags & XML_ADD_FIRST) {
    LinkFirst(parent, node);
  } else {
    LinkLast(parent, node);
  }
  if (parent != nullptr && parent->type == XML_NODE_ELEMENT) parent->type = XML_NODE_PARENT;
  return node;
}

namespace {

// One step of a path: blanks, tabs and slashes before it are skipped, blanks
// and tabs after it trimmed. Returns false at the end of the path.
bool NextStep(const char*& p, const char*& step, std::size_t& length) {
  while (*p == ' ' || *p == '\t' || *p == '/') ++p;
  if (*p == '\0') return false;
  step = p;
  while (*p != '\0' && *p != '/') ++p;
  const char* end = p;
  while (end > step && (end[-1] == ' ' || end[-1] == '\t')) --end;
  length = static_cast<std::size_t>(end - step);
  return true;
}

}  // namespace

XmlNode CLiteXml::WalkFromTop(const char* path, bool create, int type, int flags) {
  if (path == nullptr) return nullptr;
  const char* p = path;
  while (*p == ' ' || *p == '\t') ++p;
  Node* current = nullptr;
  if (p[0] == '/' && p[1] == '/') {
    current = FindChildN(nullptr, root_name_, std::strlen(root_name_));
    p += 2;
  }
  Node* created = nullptr;  // the node the previous step made, if it made one
  const char* step;
  std::size_t length;
  while (NextStep(p, step, length)) {
    Node* found = FindChildN(current, step, length);
    if (found != nullptr) {
      current = found;
      created = nullptr;
      continue;
    }
    if (!create) return nullptr;
    if (created != nullptr) created->type = XML_NODE_PARENT;
    // An existing element that has never had a child takes none here.
    if (current != nullptr && current->type != XML_NODE_PARENT) return nullptr;
    Node* node = NewNode(current, step, length, type);
    if (node == nullptr) return nullptr;
    if (flags & XML_ADD_FIRST) {
      LinkFirst(current, node);
    } else if (type == XML_NODE_HEADER) {
      LinkAfterHeaders(current, node);
    } else {
      LinkLast(current, node);
    }
    current = created = node;
  }
  return current;
}

XmlNode CLiteXml::CreatePathFromTop(const char* path, int type, int flags) { return WalkFromTop(path, true, type, flags); }

XmlNode CLiteXml::FindPathFromTop(const char* path) { return WalkFromTop(path, false, 0, 0); }

template <class Match>
void CLiteXml::RemoveChildrenIf(Node* parent, Match match) {
  Node* prev = nullptr;
  Node* n = FirstOf(parent);
  while (n != nullptr) {
    Node* next = n->next;
    if (match(n)) {
      if (prev == nullptr) {
        FirstOf(parent) = next;
      } else {
        prev->next = next;
      }
      if (next == nullptr) LastOf(parent) = prev;
      DestroyNode(n);
    } else {
      prev = n;
    }
    n = next;
  }
  KeepRoot();
}

int CLiteXml::RemoveChildrenByAttrib(XmlNode parent, const char* name, const char* attribName, const char* value) {
  if (attribName == nullptr) return 1;
  RemoveChildrenIf(static_cast<Node*>(parent), [&](Node* n) {
    if (name != nullptr && !NameEq(n->name.text, name)) return false;
    for (Attrib* a = n->first_attrib; a != nullptr; a = a->next) {
      if (NameEq(a->name.text, attribName)) return value == nullptr || NameEq(a->value.text, value);
    }
    return false;
  });
  return 1;
}

int CLiteXml::RemoveChildren(XmlNode parent, const char* name) {
  RemoveChildrenIf(static_cast<Node*>(parent), [&](Node* n) { return name == nullptr || NameEq(n->name.text, name); });
  return 1;
}

int CLiteXml::RemoveNode(XmlNode handle) {
  if (handle == nullptr) return 0;
  if (handle == kXmlAllNodes) {
    Node* n = first_top_;
    first_top_ = last_top_ = nullptr;
    while (n != nullptr) {
      Node* next = n->next;
      DestroyNode(n);
      n = next;
    }
    return 1;
  }
  Node* node = static_cast<Node*>(handle);
  Unlink(node);
  DestroyNode(node);
  KeepRoot();
  return 1;
}

int CLiteXml::SetNodeText(XmlNode handle, const char* text) {
  if (handle == nullptr || text == nullptr) return 0;
  Node* node = static_cast<Node*>(handle);
  Node* first = node->first_child;
  if (first == nullptr) {
    Node* t = NewNode(node, text, std::strlen(text), XML_NODE_TEXT);
    if (t == nullptr) return 0;
    LinkLast(node, t);
    return 1;
  }
  if (first->type != XML_NODE_TEXT) return 0;
  return SetStr(first->name, text, std::strlen(text)) ? 1 : 0;
}

int CLiteXml::SetNodeType(XmlNode node, int type) {
  if (node == nullptr) return 0;
  static_cast<Node*>(node)->type = type;
  return 1;
}

// ---------------------------------------------------------------------------
// Attribute operations

const char* CLiteXml::GetAttribName(XmlAttr attrib) {
  return attrib != nullptr ? static_cast<Attrib*>(attrib)->name.text : nullptr;
}

const char* CLiteXml::GetAttribValueByName(XmlNode node, const char* name) {
  Attrib* a = static_cast<Attrib*>(FindAttrib(node, name));
  return a != nullptr ? a->value.text : nullptr;
}

const char* CLiteXml::GetAttribValue(XmlAttr attrib) {
  return attrib != nullptr ? static_cast<Attrib*>(attrib)->value.text : nullptr;
}

XmlAttr CLiteXml::GetFirstAttrib(XmlNode node) {
  return node != nullptr ? static_cast<Node*>(node)->first_attrib : nullptr;
}

XmlAttr CLiteXml::GetNextAttrib(XmlAttr attrib) {
  return attrib != nullptr ? static_cast<Attrib*>(attrib)->next : nullptr;
}

XmlAttr CLiteXml::FindAttrib(XmlNode node, const char* name) {
  if (node == nullptr || name == nullptr) return nullptr;
  const std::size_t length = std::strlen(name);
  for (Attrib* a = static_cast<Node*>(node)->first_attrib; a != nullptr; a = a->next) {
    if (StrIs(a->name, name, length)) return a;
  }
  return nullptr;
}

XmlAttr CLiteXml::NewAttrib(XmlNode handle, XmlAttr afterHandle) {
  if (handle == nullptr) return nullptr;
  Node* node = static_cast<Node*>(handle);
  Attrib* after = static_cast<Attrib*>(afterHandle);
  Attrib* last = nullptr;
  bool afterFound = false;
  for (Attrib* a = node->first_attrib; a != nullptr; a = a->next) {
    if (a == after) afterFound = true;
    last = a;
  }
  Attrib* a = NewAttribRecord("", "");
  if (a == nullptr) return nullptr;
  // After the given attribute when it is the node's; else at the end.
  Attrib* prev = afterFound ? after : last;
  if (prev == nullptr) {
    node->first_attrib = a;
  } else {
    a->next = prev->next;
    prev->next = a;
  }
  return a;
}

XmlAttr CLiteXml::AddAttrib(XmlNode handle, const char* name) {
  if (handle == nullptr || name == nullptr) return nullptr;
  Node* node = static_cast<Node*>(handle);
  const std::size_t length = std::strlen(name);
  Attrib* last = nullptr;
  for (Attrib* a = node->first_attrib; a != nullptr; a = a->next) {
    if (StrIs(a->name, name, length)) {
      return SetStr(a->value, "", 0) ? a : nullptr;
    }
    last = a;
  }
  return AppendAttrib(node, last, name, "");
}

int CLiteXml::SetAttrib(XmlNode handle, const char* name, const char* value) {
  if (handle == nullptr || name == nullptr || value == nullptr) return 0;
  Node* node = static_cast<Node*>(handle);
  const std::size_t length = std::strlen(name);
  Attrib* last = nullptr;
  for (Attrib* a = node->first_attrib; a != nullptr; a = a->next) {
    if (StrIs(a->name, name, length)) return SetStr(a->value, value, std::strlen(value)) ? 1 : 0;
    last = a;
  }
  return AppendAttrib(node, last, name, value) != nullptr ? 1 : 0;
}

int CLiteXml::SetAttribNameValue(XmlAttr handle, const char* name, const char* value) {
  if (handle == nullptr) return 0;
  Attrib* a = static_cast<Attrib*>(handle);
  if (name != nullptr && !SetStr(a->name, name, std::strlen(name))) return 0;
  if (value != nullptr && !SetStr(a->value, value, std::strlen(value))) return 0;
  return 1;
}

int CLiteXml::RemoveAttrib(XmlNode handle, const char* name) {
  if (handle == nullptr || name == nullptr) return 0;
  Node* node = static_cast<Node*>(handle);
  const std::size_t length = std::strlen(name);
  Attrib* prev = nullptr;
  Attrib* a = node->first_attrib;
  while (a != nullptr) {
    Attrib* next = a->next;
    if (StrIs(a->name, name, length)) {
      if (prev == nullptr) {
        node->first_attrib = next;
      } else {
        prev->next = next;
      }
      DestroyAttrib(a);
    } else {
      prev = a;
    }
    a = next;
  }
  return 1;
}

int CLiteXml::RemoveAllAttribs(XmlNode handle) {
  if (handle == nullptr) return 0;
  Node* node = static_cast<Node*>(handle);
  Attrib* a = node->first_attrib;
  node->first_attrib = nullptr;
  while (a != nullptr) {
    Attrib* next = a->next;
    DestroyAttrib(a);
    a = next;
  }
  return 1;
}

int CLiteXml::RemoveNodeKeepChildren(XmlNode handle) {
  if (handle == nullptr) return 0;
  Node* node = static_cast<Node*>(handle);
  Node* parent = node->parent;
  if (parent == nullptr) return 0;
  Node* first = node->first_child;
  if (first != nullptr) {
    Node* last = first;
    for (Node* c = first;; c = c->next) {
      c->parent = parent;
      last = c;
      if (c->next == nullptr) break;
    }
    last->next = node->next;
    node->next = first;
    if (parent->last_child == node) parent->last_child = last;
    node->first_child = node->last_child = nullptr;
  }
  return CLiteXml::RemoveNode(node);
}

int CLiteXml::SetNodeName(XmlNode node, const char* name) {
  if (node == nullptr || name == nullptr) return 0;
  return SetStr(static_cast<Node*>(node)->name, name, std::strlen(name)) ? 1 : 0;
}

int CLiteXml::SetAttribName(XmlAttr attrib, const char* name) {
  if (attrib == nullptr || name == nullptr) return 0;
  return SetStr(static_cast<Attrib*>(attrib)->name, name, std::strlen(name)) ? 1 : 0;
}

int CLiteXml::SetAttribValue(XmlAttr attrib, const char* value) {
  if (attrib == nullptr || value == nullptr) return 0;
  return SetStr(static_cast<Attrib*>(attrib)->value, value, std::strlen(value)) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Helpers on the virtual operations

XmlNode CLiteXml::GetRootElement() {
  for (XmlNode n = GetFirstChild(nullptr); n != nullptr; n = GetNextSibling(n)) {
    if (RootCandidate(GetNodeType(n))) return n;
  }
  return nullptr;
}

namespace {

// Walks the steps of path from node; step(current, name) gives the next node.
template <class Step>
XmlNode WalkPath(XmlNode node, const char* path, Step step) {
  if (path == nullptr) return node;
  const char* p = path;
  const char* name;
  std::size_t length;
  std::string copy;
  while (NextStep(p, name, length)) {
    copy.assign(name, length);
    node = step(node, copy.c_str());
    if (node == nullptr) return nullptr;
  }
  return node;
}

}  // namespace

XmlNode CLiteXml::CreatePath(XmlNode node, const char* path, int type, int flags) {
  return WalkPath(node, path, [&](XmlNode cur, const char* name) { return AddElement(cur, name, type, flags); });
}

XmlNode CLiteXml::FindPath(XmlNode node, const char* path) {
  return WalkPath(node, path, [&](XmlNode cur, const char* name) { return FindChild(cur, name); });
}

int CLiteXml::ClearNode(XmlNode node) {
  RemoveChildren(node, nullptr);
  RemoveAllAttribs(node);
  return 1;
}
