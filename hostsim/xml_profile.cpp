// The profile's in-memory tree: node and attribute operations.
#include "hostsim/xml_profile.h"

#include <cstring>

#include "platform/text/cp936.h"

namespace hostsim {

namespace {

constexpr size_t kMaxRootName = 255;

bool Same(const std::string& a, const char* b) { return b && EqualsNoCase(a, b); }

bool Skipped(int type) { return type == host::kXmlNodeSkipped1 || type == host::kXmlNodeSkipped2; }

// The removal handle that drops everything.
XmlNode AllNodes() { return reinterpret_cast<XmlNode>(static_cast<intptr_t>(-1)); }

}  // namespace

SimXmlProfile::SimXmlProfile(std::filesystem::path file, std::string rootName)
    : file_(std::move(file)), rootName_(rootName.substr(0, kMaxRootName)) {
  AddElement(nullptr, rootName_.c_str(), host::kXmlNodeParent, host::kXmlNodeParent);
}

SimXmlProfile::~SimXmlProfile() { ClearLocked(); }

// ---- tree plumbing (callers hold mu_) ----

SimXmlProfile::Node*& SimXmlProfile::FirstOf(Node* parent) { return parent ? parent->first : top_; }

SimXmlProfile::Node* SimXmlProfile::NewNode(Node* parent, std::string name, int type) {
  auto* n = new Node;
  n->parent = parent;
  n->name = std::move(name);
  n->type = type;
  return n;
}

void SimXmlProfile::LinkFirst(Node* parent, Node* n) {
  Node*& first = FirstOf(parent);
  n->next = first;
  first = n;
}

void SimXmlProfile::LinkLast(Node* parent, Node* n) {
  Node** p = &FirstOf(parent);
  while (*p) p = &(*p)->next;
  *p = n;
}

void SimXmlProfile::LinkAfter(Node* parent, Node* after, Node* n) {
  if (!after) return LinkFirst(parent, n);
  n->next = after->next;
  after->next = n;
}

void SimXmlProfile::LinkAfterHeaders(Node* parent, Node* n) {
  Node* last = nullptr;
  for (Node* c = FirstOf(parent); c && c->type == host::kXmlNodeHeader; c = c->next) last = c;
  LinkAfter(parent, last, n);
}

void SimXmlProfile::Unlink(Node* n) {
  Node** p = &FirstOf(n->parent);
  while (*p && *p != n) p = &(*p)->next;
  if (*p) *p = n->next;
  n->next = nullptr;
}

void SimXmlProfile::RemoveAllAttrs(Node* n) {
  for (Attr* a = n->attrs; a;) {
    Attr* next = a->next;
    delete a;
    a = next;
  }
  n->attrs = nullptr;
}

void SimXmlProfile::FreeTree(Node* n) {
  for (Node* c = n->first; c;) {
    Node* next = c->next;
    FreeTree(c);
    c = next;
  }
  RemoveAllAttrs(n);
  delete n;
}

void SimXmlProfile::ClearLocked() {
  for (Node* n = top_; n;) {
    Node* next = n->next;
    FreeTree(n);
    n = next;
  }
  top_ = nullptr;
}

SimXmlProfile::Node* SimXmlProfile::FindChild(Node* parent, const char* name) const {
  if (!name) return nullptr;
  for (Node* c = parent ? parent->first : top_; c; c = c->next)
    if (!Skipped(c->type) && Same(c->name, name)) return c;
  return nullptr;
}

SimXmlProfile::Node* SimXmlProfile::RootElement() const {
  for (Node* c = top_; c; c = c->next)
    if (c->type != host::kXmlNodeHeader && !Skipped(c->type)) return c;
  return nullptr;
}

SimXmlProfile::Node* SimXmlProfile::AddElement(Node* parent, const char* name, int type, int flags) {
  if (!name) return nullptr;
  if (parent && (parent->type == host::kXmlNodeHeader || parent->type == host::kXmlNodeText)) return nullptr;
  if (!parent && type != host::kXmlNodeHeader) {
    flags &= ~host::kXmlAddAlwaysNew;
    rootName_ = std::string(name).substr(0, kMaxRootName);
    if (Node* root = RootElement(); root && root->name != rootName_) root->name = rootName_;
  }
  if (!(flags & host::kXmlAddAlwaysNew)) {
    if (Node* found = FindChild(parent, name)) {
      if (flags & host::kXmlAddEmptyFound) {
        while (found->first) {
          Node* c = found->first;
          Unlink(c);
          FreeTree(c);
        }
        RemoveAllAttrs(found);
      }
      return found;
    }
  }
  Node* n = NewNode(parent, name, type);
  if (flags & host::kXmlAddFirst)
    LinkFirst(parent, n);
  else
    LinkLast(parent, n);
  if (parent && parent->type == host::kXmlNodeElement) parent->type = host::kXmlNodeParent;
  return n;
}

void SimXmlProfile::EnsureRoot() {
  if (!top_) AddElement(nullptr, rootName_.c_str(), host::kXmlNodeParent, host::kXmlNodeParent);
}

SimXmlProfile::Attr* SimXmlProfile::FindAttr(Node* n, const char* name) const {
  if (!n || !name) return nullptr;
  for (Attr* a = n->attrs; a; a = a->next)
    if (Same(a->name, name)) return a;
  return nullptr;
}

SimXmlProfile::Attr* SimXmlProfile::AppendAttr(Node* n, std::string name, std::string value) {
  auto* a = new Attr{nullptr, std::move(name), std::move(value)};
  Attr** p = &n->attrs;
  while (*p) p = &(*p)->next;
  *p = a;
  return a;
}

// Steps are separated by '/'; blanks, tabs and slashes before a step are
// skipped and blanks and tabs after it trimmed. A path that starts with "//"
// starts at the root element, any other at the top level. `step(current,
// name, created)` returns the next node or null to stop.
template <class Step>
SimXmlProfile::Node* SimXmlProfile::WalkPath(const char* path, Step step) {
  if (!path) return nullptr;
  const char* p = path;
  while (*p == ' ' || *p == '\t') ++p;
  Node* current = nullptr;
  if (p[0] == '/' && p[1] == '/') current = FindChild(nullptr, rootName_.c_str());
  bool created = false;
  for (;;) {
    while (*p == ' ' || *p == '\t' || *p == '/') ++p;
    if (!*p) return current;
    const char* end = p;
    while (*end && *end != '/') ++end;
    const char* trim = end;
    while (trim > p && (trim[-1] == ' ' || trim[-1] == '\t')) --trim;
    std::string name(p, trim);
    p = end;
    current = step(current, name, created);
    if (!current) return nullptr;
  }
}

// ---- IXMLProfile ----

#define NODE(h) static_cast<Node*>(h)
#define ATTR(h) static_cast<Attr*>(h)

int SimXmlProfile::GetNodeType(XmlNode node) {
  std::lock_guard lk(mu_);
  return node ? NODE(node)->type : 0;
}

const char* SimXmlProfile::GetNodeName(XmlNode node) {
  std::lock_guard lk(mu_);
  return node ? NODE(node)->name.c_str() : nullptr;
}

const char* SimXmlProfile::GetNodeText(XmlNode node) {
  std::lock_guard lk(mu_);
  if (!node) return nullptr;
  Node* c = NODE(node)->first;
  return c && c->type == host::kXmlNodeText ? c->name.c_str() : nullptr;
}

XmlNode SimXmlProfile::GetParentNode(XmlNode node) {
  std::lock_guard lk(mu_);
  return node ? NODE(node)->parent : nullptr;
}

XmlNode SimXmlProfile::GetFirstChild(XmlNode node) {
  std::lock_guard lk(mu_);
  return node ? NODE(node)->first : top_;
}

XmlNode SimXmlProfile::GetNextSibling(XmlNode node) {
  std::lock_guard lk(mu_);
  return node ? NODE(node)->next : nullptr;
}

XmlNode SimXmlProfile::FindChildElement(XmlNode parent, const char* name) {
  std::lock_guard lk(mu_);
  return FindChild(NODE(parent), name);
}

XmlNode SimXmlProfile::InsertNode(XmlNode parentH, XmlNode afterH, const char* name, int nameLen,
                                  int type) {
  std::lock_guard lk(mu_);
  if (!name) return nullptr;
  size_t len = nameLen < 0 ? std::strlen(name) : strnlen(name, static_cast<size_t>(nameLen));
  std::string text(name, len);
  Node* parent = NODE(parentH);
  if (!parent && type != host::kXmlNodeHeader && !Skipped(type)) {
    rootName_ = text.substr(0, kMaxRootName);
    if (Node* root = RootElement()) {
      root->name = rootName_;
      return root;
    }
  }
  Node* n = NewNode(parent, std::move(text), type);
  LinkAfter(parent, NODE(afterH), n);
  return n;
}

XmlNode SimXmlProfile::AddNode(XmlNode parent, const char* name, int type, int flags) {
  std::lock_guard lk(mu_);
  return AddElement(NODE(parent), name, type, flags);
}

XmlNode SimXmlProfile::CreatePath(const char* path, int type, int flags) {
  std::lock_guard lk(mu_);
  Node* previousCreated = nullptr;
  return WalkPath(path, [&](Node* current, const std::string& name, bool&) -> Node* {
    if (Node* found = FindChild(current, name.c_str())) {
      previousCreated = nullptr;
      return found;
    }
    if (previousCreated) previousCreated->type = host::kXmlNodeParent;
    if (current && current->type != host::kXmlNodeParent) return nullptr;
    Node* n = NewNode(current, name, type);
    if (flags & host::kXmlAddFirst)
      LinkFirst(current, n);
    else if (type == host::kXmlNodeHeader)
      LinkAfterHeaders(current, n);
    else
      LinkLast(current, n);
    previousCreated = n;
    return n;
  });
}

XmlNode SimXmlProfile::FindPath(const char* path) {
  std::lock_guard lk(mu_);
  return WalkPath(path, [&](Node* current, const std::string& name, bool&) {
    return FindChild(current, name.c_str());
  });
}

int SimXmlProfile::RemoveChildrenByAttribute(XmlNode parentH, const char* child, const char* attr,
                                             const char* value) {
  std::lock_guard lk(mu_);
  Node* parent = NODE(parentH);
  for (Node* c = FirstOf(parent); c;) {
    Node* next = c->next;
    bool nameOk = !child || Same(c->name, child);
    Attr* a = nameOk ? FindAttr(c, attr) : nullptr;
    if (a && (!value || Same(a->value, value))) {
      Unlink(c);
      FreeTree(c);
    }
    c = next;
  }
  EnsureRoot();
  return 1;
}

int SimXmlProfile::RemoveChildren(XmlNode parentH, const char* name) {
  std::lock_guard lk(mu_);
  Node* parent = NODE(parentH);
  for (Node* c = FirstOf(parent); c;) {
    Node* next = c->next;
    if (!name || Same(c->name, name)) {
      Unlink(c);
      FreeTree(c);
    }
    c = next;
  }
  EnsureRoot();
  return 1;
}

int SimXmlProfile::RemoveNode(XmlNode node) {
  std::lock_guard lk(mu_);
  if (!node) return 0;
  if (node == AllNodes()) {
    ClearLocked();
    return 1;
  }
  Unlink(NODE(node));
  FreeTree(NODE(node));
  EnsureRoot();
  return 1;
}

int SimXmlProfile::SetNodeText(XmlNode node, const char* text) {
  std::lock_guard lk(mu_);
  if (!node || !text) return 0;
  Node* n = NODE(node);
  if (!n->first) {
    LinkLast(n, NewNode(n, text, host::kXmlNodeText));
    return 1;
  }
  if (n->first->type != host::kXmlNodeText) return 0;
  n->first->name = text;
  return 1;
}

int SimXmlProfile::SetNodeType(XmlNode node, int type) {
  std::lock_guard lk(mu_);
  if (!node) return 0;
  NODE(node)->type = type;
  return 1;
}

const char* SimXmlProfile::GetAttributeName(XmlAttr attr) {
  std::lock_guard lk(mu_);
  return attr ? ATTR(attr)->name.c_str() : nullptr;
}

const char* SimXmlProfile::GetAttribute(XmlNode node, const char* name) {
  std::lock_guard lk(mu_);
  Attr* a = FindAttr(NODE(node), name);
  return a ? a->value.c_str() : nullptr;
}

const char* SimXmlProfile::GetAttributeValue(XmlAttr attr) {
  std::lock_guard lk(mu_);
  return attr ? ATTR(attr)->value.c_str() : nullptr;
}

XmlAttr SimXmlProfile::GetFirstAttribute(XmlNode node) {
  std::lock_guard lk(mu_);
  return node ? NODE(node)->attrs : nullptr;
}

XmlAttr SimXmlProfile::GetNextAttribute(XmlAttr attr) {
  std::lock_guard lk(mu_);
  return attr ? ATTR(attr)->next : nullptr;
}

XmlAttr SimXmlProfile::FindAttribute(XmlNode node, const char* name) {
  std::lock_guard lk(mu_);
  return FindAttr(NODE(node), name);
}

XmlAttr SimXmlProfile::InsertAttribute(XmlNode node, XmlAttr after) {
  std::lock_guard lk(mu_);
  if (!node) return nullptr;
  auto* a = new Attr;
  if (Attr* prev = ATTR(after)) {
    a->next = prev->next;
    prev->next = a;
  } else {
    a->next = NODE(node)->attrs;
    NODE(node)->attrs = a;
  }
  return a;
}

XmlAttr SimXmlProfile::AddAttribute(XmlNode node, const char* name) {
  std::lock_guard lk(mu_);
  if (!node || !name) return nullptr;
  if (Attr* a = FindAttr(NODE(node), name)) {
    a->value.clear();
    return a;
  }
  return AppendAttr(NODE(node), name, "");
}

int SimXmlProfile::SetAttribute(XmlNode node, const char* name, const char* value) {
  std::lock_guard lk(mu_);
  if (!node || !name || !value) return 0;
  if (Attr* a = FindAttr(NODE(node), name))
    a->value = value;
  else
    AppendAttr(NODE(node), name, value);
  return 1;
}

int SimXmlProfile::SetAttributeNameValue(XmlAttr attr, const char* name, const char* value) {
  std::lock_guard lk(mu_);
  if (!attr) return 0;
  if (name) ATTR(attr)->name = name;
  if (value) ATTR(attr)->value = value;
  return 1;
}

int SimXmlProfile::RemoveAttribute(XmlNode node, const char* name) {
  std::lock_guard lk(mu_);
  if (!node || !name) return 0;
  Attr** p = &NODE(node)->attrs;
  while (*p) {
    if (Same((*p)->name, name)) {
      Attr* dead = *p;
      *p = dead->next;
      delete dead;
    } else {
      p = &(*p)->next;
    }
  }
  return 1;
}

int SimXmlProfile::RemoveAllAttributes(XmlNode node) {
  std::lock_guard lk(mu_);
  if (node) RemoveAllAttrs(NODE(node));
  return 1;
}

#undef NODE
#undef ATTR

// ---- simulated host's side ----

void SimXmlProfile::Reset() {
  std::lock_guard lk(mu_);
  ClearLocked();
  EnsureRoot();
}

std::string SimXmlProfile::Value(const std::string& path, const std::string& attr, const std::string& def) {
  std::lock_guard lk(mu_);
  XmlNode n = FindPath(path.c_str());
  const char* v = n ? GetAttribute(n, attr.c_str()) : nullptr;
  return v ? v : def;
}

void SimXmlProfile::SetValue(const std::string& path, const std::string& attr, const std::string& value) {
  std::lock_guard lk(mu_);
  XmlNode n = CreatePath(path.c_str(), host::kXmlNodeParent, host::kXmlNodeParent);
  if (n) SetAttribute(n, attr.c_str(), value.c_str());
}

std::filesystem::path SimXmlProfile::DamagedCopy() const {
  std::lock_guard lk(mu_);
  return damaged_;
}

std::vector<std::string> SimXmlProfile::Warnings() const {
  std::lock_guard lk(mu_);
  return warnings_;
}

int SimXmlProfile::SaveCount() const {
  std::lock_guard lk(mu_);
  return saves_;
}

std::string SimXmlProfile::Dump() const {
  std::lock_guard lk(mu_);
  return DumpLocked();
}

}  // namespace hostsim
