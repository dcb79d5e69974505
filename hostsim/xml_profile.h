// SimXmlProfile: the simulated host's XML profile (IXMLProfile), an
// in-memory tree with the node and attribute rules of the module's own
// document (names compared without regard to ASCII case, types 5 and 6
// skipped by name searches, the root element recreated when the last
// top-level node goes), kept in a file of the simulation folder.
//
// Files: UTF-8 in memory, code page 936 on disk with an XML declaration that
// says so. Save writes a new file next to the old one and renames it over
// the old one, so a failed save leaves the previous file intact. Load of a
// damaged file gives an empty profile, records a warning and renames the
// file aside ("<name>.damaged", or a numbered variant), where it stays until
// the next successful save. A missing file is an empty profile. Elements
// load as type 2 (element with children) so that later paths may add under
// them; text nodes as 3; declarations and comments are not kept.
//
// Names: an element or attribute name with a character that no XML name
// holds (a blank, '/', '<', ...) or that code page 936 lacks is refused by the operation that would set
// it, as is a node nested deeper than kMaxDepth, so that every file saved
// loads again; a file nested deeper, or with a name that would not come back
// from code page 936 as it went, is damaged. An empty name is allowed: an
// element's is saved as "_", an attribute's is not saved.
//
// Threads: every operation takes the profile's own lock, so a worker's save
// never sees half an edit; returned texts stay valid until their node or
// attribute is changed or removed (callers on other threads must not rely on
// them across another thread's edits).
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "host/xml_profile.h"

namespace hostsim {

class SimXmlProfile final : public IXMLProfile {
 public:
  // Nodes per branch, the top-level node counted; loading refuses deeper files.
  static constexpr int kMaxDepth = 256;

  // file: where Load/Save keep it; empty = memory only. A root name the file
  // could not hold gives host::kXmlRootName.
  explicit SimXmlProfile(std::filesystem::path file = {}, std::string rootName = host::kXmlRootName);
  ~SimXmlProfile();
  SimXmlProfile(const SimXmlProfile&) = delete;
  SimXmlProfile& operator=(const SimXmlProfile&) = delete;

  // IXMLProfile, slots 0-27.
  int GetNodeType(XmlNode node) override;
  const char* GetNodeName(XmlNode node) override;
  const char* GetNodeText(XmlNode node) override;
  XmlNode GetParentNode(XmlNode node) override;
  XmlNode GetFirstChild(XmlNode node) override;
  XmlNode GetNextSibling(XmlNode node) override;
  XmlNode FindChildElement(XmlNode parent, const char* name) override;
  XmlNode InsertNode(XmlNode parent, XmlNode after, const char* name, int nameLen, int type) override;
  XmlNode AddNode(XmlNode parent, const char* name, int type, int flags) override;
  XmlNode CreatePath(const char* path, int type, int flags) override;
  XmlNode FindPath(const char* path) override;
  int RemoveChildrenByAttribute(XmlNode parent, const char* child, const char* attr,
                                const char* value) override;
  int RemoveChildren(XmlNode parent, const char* name) override;
  int RemoveNode(XmlNode node) override;
  int SetNodeText(XmlNode node, const char* text) override;
  int SetNodeType(XmlNode node, int type) override;
  const char* GetAttributeName(XmlAttr attr) override;
  const char* GetAttribute(XmlNode node, const char* name) override;
  const char* GetAttributeValue(XmlAttr attr) override;
  XmlAttr GetFirstAttribute(XmlNode node) override;
  XmlAttr GetNextAttribute(XmlAttr attr) override;
  XmlAttr FindAttribute(XmlNode node, const char* name) override;
  XmlAttr InsertAttribute(XmlNode node, XmlAttr after) override;
  XmlAttr AddAttribute(XmlNode node, const char* name) override;
  int SetAttribute(XmlNode node, const char* name, const char* value) override;
  int SetAttributeNameValue(XmlAttr attr, const char* name, const char* value) override;
  int RemoveAttribute(XmlNode node, const char* name) override;
  int RemoveAllAttributes(XmlNode node) override;

  // ---- Simulated host's side ----
  // Replaces the tree by the file's content. False (and an empty profile with
  // a warning) when the file is damaged; true for a good or missing file.
  bool Load();
  // Writes the tree to the file (new file, then rename). False on failure;
  // the old file is then untouched.
  bool Save();
  // Drops every node and starts again with an empty root element.
  void Reset();

  const std::filesystem::path& File() const { return file_; }
  // Where the last damaged file was put aside; empty when none is kept.
  std::filesystem::path DamagedCopy() const;
  std::vector<std::string> Warnings() const;
  int SaveCount() const;

  // Attribute value at a '/'-path ("ROOT/SysSet/fyx"), or def.
  std::string Value(const std::string& path, const std::string& attr, const std::string& def = "");
  // Creates the path and sets the attribute; false when a name is refused.
  bool SetValue(const std::string& path, const std::string& attr, const std::string& value);
  // The tree as indented XML text (UTF-8), for tests and the scenario's "show".
  std::string Dump() const;

  // Whether code page 936 holds every character of text (a character it
  // lacks is saved as '?').
  static bool In936(std::string_view text);

 private:
  struct Attr {
    Attr* next = nullptr;
    std::string name;
    std::string value;
  };
  // Sibling lists are singly linked with a link to the last child, so that
  // appending costs the same however long the list is.
  struct Node {
    Node* parent = nullptr;
    Node* next = nullptr;
    Node* first = nullptr;
    Node* last = nullptr;
    std::string name;  // the text of a text node
    Attr* attrs = nullptr;
    int type = 0;
  };

  // Whether `name` may be set as an element or attribute name: XML name
  // characters that code page 936 holds.
  static bool SavableName(std::string_view name);
  // A savable name as the file writes it, and back: a first character that
  // cannot start an XML name, or a start like "_x0031_", is written as
  // "_xHHHH_" (its code point in hex).
  static std::string FileName(const std::string& name);
  static std::string NameFromFile(const std::string& name);
  // Whether a node of this type has its name saved as an element's.
  static bool SavedAsElement(int type);
  // 1 for a top-level node.
  static int Depth(const Node* n);

  Node* NewNode(Node* parent, std::string name, int type);
  void LinkFirst(Node* parent, Node* n);
  void LinkLast(Node* parent, Node* n);
  void LinkAfter(Node* parent, Node* after, Node* n);
  void LinkAfterHeaders(Node* parent, Node* n);
  void Unlink(Node* n);
  void FreeTree(Node* n);
  void RemoveAllAttrs(Node* n);
  Node*& FirstOf(Node* parent);
  Node*& LastOf(Node* parent);
  template <class Match>
  void RemoveChildrenIf(Node* parent, Match match);
  Node* FindChild(Node* parent, const char* name) const;
  Node* RootElement() const;
  Node* AddElement(Node* parent, const char* name, int type, int flags);
  void EnsureRoot();
  Attr* FindAttr(Node* n, const char* name) const;
  Attr* AppendAttr(Node* n, std::string name, std::string value);
  Attr* AppendAttrAfter(Node* n, Attr* last, std::string name, std::string value);
  template <class Step>
  Node* WalkPath(const char* path, Step step);

  void ClearLocked();
  std::string DumpLocked() const;
  bool ParseLocked(const std::string& utf8);

  mutable std::recursive_mutex mu_;
  std::filesystem::path file_;
  Node* top_ = nullptr;   // first top-level node, guarded by mu_
  Node* topLast_ = nullptr;  // last top-level node, guarded by mu_
  std::string rootName_;  // guarded by mu_
  std::filesystem::path damaged_;
  std::vector<std::string> warnings_;
  int saves_ = 0;
};

}  // namespace hostsim
