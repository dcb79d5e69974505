// The profile's in-memory tree: node and attribute operations.
#include "hostsim/xml_profile.h"

#include <algorithm>
#include <cstring>

#include "platform/text/cp936.h"

namespace hostsim {

namespace {

// Keeps an ordered tree of nodes in singly linked child and attribute lists, and hands out raw
// pointers to them as handles. Public operations take the recursive lock, cast the handle and pass
// on to private helpers that expect the lock to be held already. The top level is a list like any
// node's children, reached by passing a null parent. Names that would be written as elements or
// attributes are checked first, so a refused name changes nothing. Paths are cut into steps by one
// walker, which both the search and the creation of a path drive with their own step function.
constexpr size_t kMaxRootName = 255;

// A null b matches nothing, so callers for which null means "any" test for it first, as
// RemoveChildren does.
bool Same(const std::string& a, const char* b) { return b && EqualsNoCase(a, b); }
// For scans that compare one name with many: its length is taken once and
// compared before any byte; only A-Z and a-z match across case, as in
// EqualsNoCase.
inline bool Same(const std::string& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i) {
    char x = a[i], y = b[i];
    // Setting bit 0x20 folds 'A' (0x41) to 'a' (0x61), but it also folds '@' (0x40) to '`' (0x60).
    // The range test rejects such pairs, and bytes of 0x80 and up must be equal.
    if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z')) return false;
  }
  return true;
}

bool Skipped(int type) { return type == host::kXmlNodeSkipped1 || type == host::kXmlNodeSkipped2; }

// The removal handle that drops everything.
XmlNode AllNodes() { return reinterpret_cast<XmlNode>(static_cast<intptr_t>(-1)); }

// The code point at s[i] (advancing i), or -1 for malformed UTF-8 (overlong,
// surrogate, past U+10FFFF, cut short).
long NextCodePoint(std::string_view s, size_t& i) {
  // The caller must make sure that i is inside s. The bytes E4 B8 AD give 4, then 0x138, then
  // 0x4E2D, with i moved on by three.
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int more;
  long c, min;
  if ((b & 0xE0) == 0xC0) {
    more = 1, c = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    more = 2, c = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    more = 3, c = b & 0x07, min = 0x10000;
  } else {
    return -1;
  }
  for (; more > 0; --more) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return -1;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  // The minimum for each length catches overlong forms: C0 AF decodes to 0x2F, below the 0x80 that
  // two bytes must reach.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
  return c;
}

// XML 1.0 name characters.
bool NameStart(long c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}
bool NameChar(long c) {
  return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Takes the next '/'-separated step of a path: blanks, tabs and slashes
// before it skipped, blanks and tabs after it trimmed. False at the end.
bool NextStep(const char*& p, std::string_view* step) {
  while (*p == ' ' || *p == '\t' || *p == '/') ++p;
  // A step is never empty, because p now stands on a character that is neither blank nor slash: "
  // /a b //c/" gives "a b", then "c", then the end. The step is a view into the caller's path,
  // which must outlive it.
  if (!*p) return false;
  const char* end = p;
  while (*end && *end != '/') ++end;
  const char* trim = end;
  while (trim > p && (trim[-1] == ' ' || trim[-1] == '\t')) --trim;
  *step = std::string_view(p, static_cast<size_t>(trim - p));
  p = end;
  return true;
}

}  // namespace

// Reads nothing from the file: until Load is called, the tree is just the root element made here.
SimXmlProfile::SimXmlProfile(std::filesystem::path file, std::string rootName)
    : file_(std::move(file)), rootName_(rootName.substr(0, kMaxRootName)) {
  // The cut at 255 bytes may split a UTF-8 character. SavableName sees that as malformed, and the
  // default name is used.
  if (!SavableName(rootName_)) rootName_ = host::kXmlRootName;
  AddElement(nullptr, rootName_.c_str(), host::kXmlNodeParent, host::kXmlNodeParent);
}

// The first character need only be one that may follow: the file writes a
// name that starts otherwise ("12", as the module names list entries) with
// its first character escaped.
bool SimXmlProfile::SavableName(std::string_view name) {
  // NextCodePoint advances i, so the loop has no step of its own. An empty name passes without a
  // round; "12" passes, "a b" fails at the blank.
  for (size_t i = 0; i < name.size();)
    if (const long c = NextCodePoint(name, i); c < 0 || !NameChar(c)) return false;
  return In936(name);
}

namespace {

// "_xHHHH_" at the start of a name: the escaped first character (one that
// names hold), or -1. Code page 936 must hold it too, or the name would
// not save as itself; such a start is read as plain text.
long EscapedCode(std::string_view name) {
  // The shortest escape is 7 bytes. "_x0031_" gives 0x31, the digit 1; "_x0020_" gives a blank,
  // which no name holds, so it stays plain text.
  if (name.size() < 7 || name[0] != '_' || name[1] != 'x' || name[6] != '_') return -1;
  long c = 0;
  for (size_t i = 2; i < 6; ++i) {
    const char h = name[i];
    const int d = h >= '0' && h <= '9' ? h - '0' : h >= 'A' && h <= 'F' ? h - 'A' + 10 : h >= 'a' && h <= 'f' ? h - 'a' + 10 : -1;
    if (d < 0) return -1;
    c = c * 16 + d;
  }
  return NameChar(c) ? c : -1;
}

// Three bytes are enough, since the four hex digits of an escape end at 0xFFFF, and NameChar has
// already ruled out surrogates.
void AppendUtf8(std::string& out, long c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Both FileName and NameFromFile decide through this function what counts as an escape. They must
// go on agreeing, or a saved name would load as another one.
long EscapedFirst(std::string_view name) {
  const long c = EscapedCode(name);
  if (c < 0) return -1;
  std::string text;
  AppendUtf8(text, c);
  return SimXmlProfile::In936(text) ? c : -1;
}

}  // namespace

// "12" becomes "_x0031_2". A name that is itself "_x0031_2" becomes "_x005F_x0031_2", and
// NameFromFile turns each back into what it was.
std::string SimXmlProfile::FileName(const std::string& name) {
  size_t i = 0;
  const long first = name.empty() ? -1 : NextCodePoint(name, i);
  // A name that starts like an escape is escaped too, so that it reads back as itself.
  if (first >= 0 && NameStart(first) && EscapedFirst(name) < 0) return name;
  // Four hex digits cannot hold a code point above 0xFFFF, so such a name, like an empty or
  // malformed one, is returned as it is.
  if (first < 0 || first > 0xFFFF) return name;
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "_x";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(first >> shift) & 0xF];
  out += '_';
  out.append(name, i);
  return out;
}

std::string SimXmlProfile::NameFromFile(const std::string& name) {
  const long first = EscapedFirst(name);
  if (first < 0) return name;
  std::string out;
  AppendUtf8(out, first);
  // The escape takes exactly 7 bytes; what follows it is copied unchanged.
  out.append(name, 7);
  return out;
}

// Converts there and back and compares: a character that the code page lacks does not return as
// itself. Pure ASCII text skips the conversion.
bool SimXmlProfile::In936(std::string_view text) {
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii || FromCp936(ToCp936(text)) == text;
}

bool SimXmlProfile::SavedAsElement(int type) {
  return type == host::kXmlNodeElement || type == host::kXmlNodeParent;
}

// Null has depth 0, so callers can test the parent before they make a child: a parent at depth 255
// still takes one, a parent at 256 does not.
int SimXmlProfile::Depth(const Node* n) {
  int depth = 0;
  for (; n; n = n->parent) ++depth;
  return depth;
}

// Runs without the lock, so no other thread may still be using the profile.
SimXmlProfile::~SimXmlProfile() { ClearLocked(); }

// ---- tree plumbing (callers hold mu_) ----

SimXmlProfile::Node*& SimXmlProfile::FirstOf(Node* parent) { return parent ? parent->first : top_; }
// Both functions return references, so the link code can change a node's child list and the
// top-level list in the same way.
SimXmlProfile::Node*& SimXmlProfile::LastOf(Node* parent) { return parent ? parent->last : topLast_; }

// Sets the parent but joins no list. The caller must link the node, or nothing will ever free it.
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
  // A node without a successor was put into an empty list, so it is the last one too. First and
  // last must be null together, as LinkLast tells an empty list by its last link.
  if (!n->next) LastOf(parent) = n;
}

void SimXmlProfile::LinkLast(Node* parent, Node* n) {
  Node*& last = LastOf(parent);
  n->next = nullptr;
  if (last)
    last->next = n;
  else
    FirstOf(parent) = n;
  last = n;
}

// `after` is in its own parent's list (InsertNode does not insist that it be
// `parent`'s); that list's end moves when it was its last.
void SimXmlProfile::LinkAfter(Node* parent, Node* after, Node* n) {
  if (!after) return LinkFirst(parent, n);
  n->next = after->next;
  after->next = n;
  if (!n->next) {
    Node*& last = LastOf(after->parent);
    if (last == after) last = n;
  }
}

void SimXmlProfile::LinkAfterHeaders(Node* parent, Node* n) {
  Node* last = nullptr;
  // Stops at the first node that is not a header. Without leading headers, last stays null and
  // LinkAfter puts n at the front.
  for (Node* c = FirstOf(parent); c && c->type == host::kXmlNodeHeader; c = c->next) last = c;
  LinkAfter(parent, last, n);
}

// Walks from the head of the list in n->parent, since siblings have no link back. The node keeps
// its children and still belongs to the caller.
void SimXmlProfile::Unlink(Node* n) {
  Node* prev = nullptr;
  Node** p = &FirstOf(n->parent);
  while (*p && *p != n) {
    prev = *p;
    p = &(*p)->next;
  }
  if (*p) {
    *p = n->next;
    Node*& last = LastOf(n->parent);
    // When n was the only node, prev is null and the list ends up with both links null.
    if (last == n) last = prev;
  }
  n->next = nullptr;
}

// One pass over the list, whatever share of it goes.
template <class Match>
void SimXmlProfile::RemoveChildrenIf(Node* parent, Match match) {
  Node* prev = nullptr;
  Node** p = &FirstOf(parent);
  while (Node* c = *p) {
    if (match(c)) {
      *p = c->next;
      c->next = nullptr;
      FreeTree(c);
    } else {
      prev = c;
      p = &c->next;
    }
  }
  // prev is the last node kept, or null. It must be stored before EnsureRoot, which appends
  // through this link and would otherwise reach a freed node when the top level has been emptied.
  LastOf(parent) = prev;
  EnsureRoot();
}

void SimXmlProfile::RemoveAllAttrs(Node* n) {
  for (Attr* a = n->attrs; a;) {
    Attr* next = a->next;
    delete a;
    a = next;
  }
  n->attrs = nullptr;
}

// Without recursion: a branch may be as deep as a damaged file makes it.
void SimXmlProfile::FreeTree(Node* n) {
  // The children are queued before their parent is deleted. The siblings of n are not touched, so
  // a node that stays in a list must be unlinked first.
  std::vector<Node*> pending{n};
  while (!pending.empty()) {
    Node* x = pending.back();
    pending.pop_back();
    for (Node* c = x->first; c; c = c->next) pending.push_back(c);
    RemoveAllAttrs(x);
    delete x;
  }
}

// Leaves the top level without a root. rootName_ survives, so a following EnsureRoot makes the
// root again under the same name.
void SimXmlProfile::ClearLocked() {
  for (Node* n = top_; n;) {
    Node* next = n->next;
    FreeTree(n);
    n = next;
  }
  top_ = topLast_ = nullptr;
}

SimXmlProfile::Node* SimXmlProfile::FindChild(Node* parent, const char* name) const {
  if (!name) return nullptr;
  const std::string_view key(name);
  for (Node* c = parent ? parent->first : top_; c; c = c->next)
    if (!Skipped(c->type) && Same(c->name, key)) return c;
  return nullptr;
}

SimXmlProfile::Node* SimXmlProfile::RootElement() const {
  for (Node* c = top_; c; c = c->next)
    if (c->type != host::kXmlNodeHeader && !Skipped(c->type)) return c;
  return nullptr;
}

SimXmlProfile::Node* SimXmlProfile::AddElement(Node* parent, const char* given, int type, int flags) {
  if (!given) return nullptr;
  if (parent && (parent->type == host::kXmlNodeHeader || parent->type == host::kXmlNodeText)) return nullptr;
  // A copy: callers pass the root's own name, which the renaming below frees.
  std::string name(given);
  // The top level keeps one root: asking for another name there renames the existing root, and the
  // search below then finds it. With a root "ROOT", adding "Cfg" at the top returns the same node,
  // now named "Cfg".
  const bool top = !parent && type != host::kXmlNodeHeader;
  if (top) name.resize(std::min(name.size(), kMaxRootName));
  // Comes before the renaming, so a refused name leaves both the root and rootName_ as they were.
  if ((top || SavedAsElement(type)) && !SavableName(name)) return nullptr;
  if (top) {
    flags &= ~host::kXmlAddAlwaysNew;
    rootName_ = name;
    if (Node* root = RootElement(); root && root->name != rootName_) root->name = rootName_;
  }
  if (!(flags & host::kXmlAddAlwaysNew)) {
    if (Node* found = FindChild(parent, name.c_str())) {
      // The found node itself stays, so handles to it remain valid; handles to its children and
      // attributes do not.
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
  if (Depth(parent) >= kMaxDepth) return nullptr;
  Node* n = NewNode(parent, std::move(name), type);
  if (flags & host::kXmlAddFirst)
    LinkFirst(parent, n);
  else
    LinkLast(parent, n);
  // CreatePath adds only under nodes of the parent type, so an element that gains a child has to
  // change type here.
  if (parent && parent->type == host::kXmlNodeElement) parent->type = host::kXmlNodeParent;
  return n;
}

void SimXmlProfile::EnsureRoot() {
  if (!top_) AddElement(nullptr, rootName_.c_str(), host::kXmlNodeParent, host::kXmlNodeParent);
}

SimXmlProfile::Attr* SimXmlProfile::FindAttr(Node* n, const char* name) const {
  // Accepts a null node, which lets GetAttribute and FindAttribute pass their handles on
  // unchecked.
  if (!n || !name) return nullptr;
  const std::string_view key(name);
  for (Attr* a = n->attrs; a; a = a->next)
    if (Same(a->name, key)) return a;
  return nullptr;
}

SimXmlProfile::Attr* SimXmlProfile::AppendAttr(Node* n, std::string name, std::string value) {
  Attr* last = n->attrs;
  while (last && last->next) last = last->next;
  return AppendAttrAfter(n, last, std::move(name), std::move(value));
}

// `last` is n's last attribute (null when it has none).
SimXmlProfile::Attr* SimXmlProfile::AppendAttrAfter(Node* n, Attr* last, std::string name, std::string value) {
  auto* a = new Attr{nullptr, std::move(name), std::move(value)};
  (last ? last->next : n->attrs) = a;
  return a;
}

// Steps as NextStep takes them. A path that starts with "//" starts at the
// root element, any other at the top level. `step(current, name, created)`
// returns the next node or null to stop.
template <class Step>
SimXmlProfile::Node* SimXmlProfile::WalkPath(const char* path, Step step) {
  if (!path) return nullptr;
  const char* p = path;
  while (*p == ' ' || *p == '\t') ++p;
  Node* current = nullptr;
  // With a root "ROOT", "//SysSet" and "ROOT/SysSet" lead to the same node. "//" alone gives the
  // root, and an empty path gives null.
  if (p[0] == '/' && p[1] == '/') current = FindChild(nullptr, rootName_.c_str());
  bool created = false;
  for (std::string_view name; NextStep(p, &name);) {
    current = step(current, std::string(name), created);
    if (!current) return nullptr;
  }
  return current;
}

// ---- IXMLProfile ----

#define NODE(h) static_cast<Node*>(h)
// Handles are plain pointers, so they must come from this profile and still be alive; only null is
// tested for.
#define ATTR(h) static_cast<Attr*>(h)

int SimXmlProfile::GetNodeType(XmlNode node) {
  std::lock_guard lk(mu_);
  return node ? NODE(node)->type : 0;
}

const char* SimXmlProfile::GetNodeName(XmlNode node) {
  std::lock_guard lk(mu_);
  return node ? NODE(node)->name.c_str() : nullptr;
}

// Looks at the first child only: text that follows an element child is not found.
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
  // A length past the terminator does no harm: "abc" with 10 gives 3 characters, "abcdef" with 3
  // gives "abc", and a negative length takes the whole string.
  size_t len = nameLen < 0 ? std::strlen(name) : strnlen(name, static_cast<size_t>(nameLen));
  std::string text(name, len);
  Node* parent = NODE(parentH);
  Node* after = NODE(afterH);
  const bool top = !parent && type != host::kXmlNodeHeader && !Skipped(type);
  if (top) text.resize(std::min(text.size(), kMaxRootName));
  if ((top || SavedAsElement(type)) && !SavableName(text)) return nullptr;
  if (top) {
    rootName_ = text;
    if (Node* root = RootElement()) {
      root->name = rootName_;
      return root;
    }
  }
  // The node belongs to the list it joins, so that its removal finds it there.
  if (after) parent = after->parent;
  if (Depth(parent) >= kMaxDepth) return nullptr;
  Node* n = NewNode(parent, std::move(text), type);
  LinkAfter(parent, after, n);
  return n;
}

XmlNode SimXmlProfile::AddNode(XmlNode parent, const char* name, int type, int flags) {
  std::lock_guard lk(mu_);
  return AddElement(NODE(parent), name, type, flags);
}

XmlNode SimXmlProfile::CreatePath(const char* path, int type, int flags) {
  std::lock_guard lk(mu_);
  if (!path) return nullptr;
  // Every step but the last becomes an element; nothing is made when a name is refused.
  std::string_view step, last;
  // Checks the step before the current one, which leaves the final step to the test below. For
  // "a/b" the second round checks "a", and "b" is checked after the loop, only if its type is
  // saved as an element.
  for (const char* p = path; NextStep(p, &step); last = step)
    if (!last.empty() && !SavableName(last)) return nullptr;
  if (SavedAsElement(type) && !SavableName(last)) return nullptr;
  Node* previousCreated = nullptr;
  return WalkPath(path, [&](Node* current, const std::string& name, bool&) -> Node* {
    if (Node* found = FindChild(current, name.c_str())) {
      previousCreated = nullptr;
      return found;
    }
    // Each node is made with the requested type and becomes a parent once another is needed under
    // it, so only the last one keeps that type. This must precede the next test, which would
    // refuse it as a parent.
    if (previousCreated) previousCreated->type = host::kXmlNodeParent;
    if (current && current->type != host::kXmlNodeParent) return nullptr;
    if (Depth(current) >= kMaxDepth) return nullptr;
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

// A null child name or value matches any, but a null attribute name matches nothing. Values are
// compared without regard to ASCII case, and the result is 1 even when nothing was removed.
int SimXmlProfile::RemoveChildrenByAttribute(XmlNode parentH, const char* child, const char* attr,
                                             const char* value) {
  std::lock_guard lk(mu_);
  RemoveChildrenIf(NODE(parentH), [&](Node* c) {
    if (child && !Same(c->name, child)) return false;
    Attr* a = FindAttr(c, attr);
    return a && (!value || Same(a->value, value));
  });
  return 1;
}

int SimXmlProfile::RemoveChildren(XmlNode parentH, const char* name) {
  std::lock_guard lk(mu_);
  RemoveChildrenIf(NODE(parentH), [&](Node* c) { return !name || Same(c->name, name); });
  return 1;
}

int SimXmlProfile::RemoveNode(XmlNode node) {
  std::lock_guard lk(mu_);
  if (!node) return 0;
  // This handle is not a real node, so it must be caught before Unlink reads through it.
  if (node == AllNodes()) {
    ClearLocked();
    return 1;
  }
  // Unlink needs the node's parent and neighbours, so it runs before the branch is freed.
  // EnsureRoot comes last, once the top-level list is settled.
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
    // The text node counts as a level of its own, as it does when a file is loaded.
    if (Depth(n) >= kMaxDepth) return 0;
    LinkLast(n, NewNode(n, text, host::kXmlNodeText));
    return 1;
  }
  // Text is replaced only where it is the first child; a node that starts with an element is left
  // unchanged.
  if (n->first->type != host::kXmlNodeText) return 0;
  n->first->name = text;
  return 1;
}

int SimXmlProfile::SetNodeType(XmlNode node, int type) {
  std::lock_guard lk(mu_);
  if (!node) return 0;
  // Nodes of other types may have been given names that no element can hold, such as a text "a b",
  // so the check is made when the type changes.
  if (SavedAsElement(type) && !SavableName(NODE(node)->name)) return 0;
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
  // After `after` when it is the node's; else at the end.
  Attr* prev = nullptr;
  // Ends with prev at `after`, or at the last attribute when `after` is null or belongs elsewhere.
  // The new attribute has no name until SetAttributeNameValue gives it one.
  for (Attr* a = NODE(node)->attrs; a; a = a->next) {
    prev = a;
    if (a == after) break;
  }
  auto* a = new Attr;
  Attr*& link = prev ? prev->next : NODE(node)->attrs;
  a->next = link;
  link = a;
  return a;
}

XmlAttr SimXmlProfile::AddAttribute(XmlNode node, const char* name) {
  std::lock_guard lk(mu_);
  if (!node || !name || !SavableName(name)) return nullptr;
  const std::string_view key(name);
  Attr* last = nullptr;
  for (Attr* a = NODE(node)->attrs; a; a = a->next) {
    if (Same(a->name, key)) {
      // An existing attribute is emptied and returned, so a second one of the same name is not
      // added.
      a->value.clear();
      return a;
    }
    last = a;
  }
  return AppendAttrAfter(NODE(node), last, name, "");
}

int SimXmlProfile::SetAttribute(XmlNode node, const char* name, const char* value) {
  std::lock_guard lk(mu_);
  if (!node || !name || !value || !SavableName(name)) return 0;
  const std::string_view key(name);
  Attr* last = nullptr;
  for (Attr* a = NODE(node)->attrs; a; a = a->next) {
    if (Same(a->name, key)) {
      // The attribute keeps its place and its spelling: setting "FYX" where "fyx" exists changes
      // only the value.
      a->value = value;
      return 1;
    }
    last = a;
  }
  AppendAttrAfter(NODE(node), last, name, value);
  return 1;
}

int SimXmlProfile::SetAttributeNameValue(XmlAttr attr, const char* name, const char* value) {
  std::lock_guard lk(mu_);
  // The name is checked before either part is stored, so a refusal changes neither. A null name or
  // value leaves that part as it is.
  if (!attr || (name && !SavableName(name))) return 0;
  if (name) ATTR(attr)->name = name;
  if (value) ATTR(attr)->value = value;
  return 1;
}

int SimXmlProfile::RemoveAttribute(XmlNode node, const char* name) {
  std::lock_guard lk(mu_);
  if (!node || !name) return 0;
  const std::string_view key(name);
  Attr** p = &NODE(node)->attrs;
  // Goes on after a match, because InsertAttribute and SetAttributeNameValue can give a node two
  // attributes of one name.
  while (*p) {
    if (Same((*p)->name, key)) {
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
  // Held across both calls, which lock again, so that no other thread can free the text before it
  // is copied into the result. An attribute that exists but is empty gives "", not def.
  std::lock_guard lk(mu_);
  XmlNode n = FindPath(path.c_str());
  const char* v = n ? GetAttribute(n, attr.c_str()) : nullptr;
  return v ? v : def;
}

bool SimXmlProfile::SetValue(const std::string& path, const std::string& attr, const std::string& value) {
  std::lock_guard lk(mu_);
  // Tested before CreatePath, so a refused attribute name does not leave a new path behind.
  if (!SavableName(attr)) return false;
  XmlNode n = CreatePath(path.c_str(), host::kXmlNodeParent, host::kXmlNodeParent);
  return n && SetAttribute(n, attr.c_str(), value.c_str());
}

std::filesystem::path SimXmlProfile::DamagedCopy() const {
  std::lock_guard lk(mu_);
  return damaged_;
}

std::vector<std::string> SimXmlProfile::Warnings() const {
  std::lock_guard lk(mu_);
  // Returned by value, so the copy is complete before the lock is released.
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
