// The profile's file: code page 936 text through pugixml; atomic save;
// damaged files put aside.
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "hostsim/xml_profile.h"
#include "platform/text/cp936.h"

namespace hostsim {

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n";

bool ReadAll(const std::filesystem::path& file, std::string* out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return !in.bad();
}

// A name next to `file` that does not exist yet.
std::filesystem::path FreeAside(const std::filesystem::path& file) {
  std::filesystem::path p = file;
  p += ".damaged";
  for (int i = 1; std::filesystem::exists(p); ++i) {
    p = file;
    p += ".damaged" + std::to_string(i);
  }
  return p;
}

}  // namespace

std::string SimXmlProfile::DumpLocked() const {
  pugi::xml_document doc;
  // Without recursion; each entry is the next node of a list and where it goes.
  std::vector<std::pair<const Node*, pugi::xml_node>> lists{{top_, doc}};
  while (!lists.empty()) {
    const Node* n = lists.back().first;
    pugi::xml_node out = lists.back().second;
    if (!n) {
      lists.pop_back();
      continue;
    }
    lists.back().first = n->next;
    if (n->type == host::kXmlNodeText) {
      out.append_child(pugi::node_pcdata).set_value(n->name.c_str());
      continue;
    }
    if (!SavedAsElement(n->type)) continue;
    pugi::xml_node e = out.append_child(n->name.empty() ? "_" : FileName(n->name).c_str());
    for (const Attr* a = n->attrs; a; a = a->next)
      if (!a->name.empty()) e.append_attribute(FileName(a->name).c_str()).set_value(a->value.c_str());
    if (n->first) lists.emplace_back(n->first, e);
  }
  std::ostringstream ss;
  doc.save(ss, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return ss.str();
}

bool SimXmlProfile::ParseLocked(const std::string& utf8) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r || !doc.document_element()) return false;
  ClearLocked();
  // Walks the parsed tree in document order without recursion; `parent` is
  // the copy of c's parent. A name that would be saved otherwise, or a branch
  // deeper than the host makes, makes the file damaged: what loads must save
  // and load again.
  Node* parent = nullptr;
  int depth = 1;
  for (pugi::xml_node c = doc.first_child(); c;) {
    Node* copy = nullptr;
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      if (depth > kMaxDepth) return false;
      LinkLast(parent, NewNode(parent, c.value(), host::kXmlNodeText));
    } else if (c.type() == pugi::node_element) {
      if (depth > kMaxDepth || !In936(c.name())) return false;
      copy = NewNode(parent, NameFromFile(c.name()), host::kXmlNodeParent);
      LinkLast(parent, copy);
      Attr* last = nullptr;
      for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
        if (!In936(a.name())) return false;
        last = AppendAttrAfter(copy, last, NameFromFile(a.name()), a.value());
      }
    }
    if (copy && c.first_child()) {
      c = c.first_child();
      parent = copy;
      ++depth;
      continue;
    }
    while (c && !c.next_sibling()) {
      c = c.parent();
      if (c == doc) {
        c = pugi::xml_node();
      } else {
        parent = parent->parent;
        --depth;
      }
    }
    if (c) c = c.next_sibling();
  }
  if (Node* root = RootElement()) rootName_ = root->name;
  EnsureRoot();
  return true;
}

bool SimXmlProfile::Load() {
  std::lock_guard lk(mu_);
  ClearLocked();
  EnsureRoot();
  if (file_.empty() || !std::filesystem::exists(file_)) return true;
  std::string bytes;
  if (ReadAll(file_, &bytes) && ParseLocked(FromCp936(bytes))) return true;

  ClearLocked();
  EnsureRoot();
  std::filesystem::path aside = FreeAside(file_);
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  std::string warning = "profile " + file_.string() + " is damaged; loaded empty";
  if (ec)
    warning += ", could not put it aside: " + ec.message();
  else
    warning += ", kept as " + aside.string();
  if (!ec) damaged_ = aside;
  warnings_.push_back(warning);
  std::cerr << "hostsim: " << warning << '\n';
  return false;
}

bool SimXmlProfile::Save() {
  std::lock_guard lk(mu_);
  if (file_.empty()) return false;
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  std::filesystem::path temp = file_;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << kDeclaration << ToCp936(DumpLocked());
    // A file needs an element; an emptied profile loads as an empty root.
    bool element = false;
    for (const Node* n = top_; n && !element; n = n->next) element = SavedAsElement(n->type);
    if (!element) out << '<' << ToCp936(rootName_.empty() ? "_" : FileName(rootName_)) << "/>\n";
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file_, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  ++saves_;
  // The good file replaces the damaged one; the copy has served its purpose.
  if (!damaged_.empty()) {
    std::filesystem::remove(damaged_, ec);
    damaged_.clear();
  }
  return true;
}

}  // namespace hostsim
