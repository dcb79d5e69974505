// The profile's file: code page 936 text through pugixml; atomic save;
// damaged files put aside.
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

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
  struct Copy {
    static void Run(const Node* n, pugi::xml_node out) {
      for (; n; n = n->next) {
        if (n->type == host::kXmlNodeText) {
          out.append_child(pugi::node_pcdata).set_value(n->name.c_str());
          continue;
        }
        if (n->type != host::kXmlNodeElement && n->type != host::kXmlNodeParent) continue;
        pugi::xml_node e = out.append_child(n->name.empty() ? "_" : n->name.c_str());
        for (const Attr* a = n->attrs; a; a = a->next)
          if (!a->name.empty()) e.append_attribute(a->name.c_str()).set_value(a->value.c_str());
        Run(n->first, e);
      }
    }
  };
  Copy::Run(top_, doc);
  std::ostringstream ss;
  doc.save(ss, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return ss.str();
}

bool SimXmlProfile::ParseLocked(const std::string& utf8) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r || !doc.document_element()) return false;
  ClearLocked();
  struct Copy {
    SimXmlProfile* self;
    void Run(pugi::xml_node in, Node* parent) {
      for (pugi::xml_node c = in.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
          self->LinkLast(parent, self->NewNode(parent, c.value(), host::kXmlNodeText));
        } else if (c.type() == pugi::node_element) {
          Node* n = self->NewNode(parent, c.name(), host::kXmlNodeParent);
          self->LinkLast(parent, n);
          for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute())
            self->AppendAttr(n, a.name(), a.value());
          Run(c, n);
        }
      }
    }
  };
  Copy{this}.Run(doc, nullptr);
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
