// The simulated host's XML profile: node and attribute rules, and its file.
#include "hostsim/xml_profile.h"

#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp936.h"
#include "tests/test_folder.h"

namespace {

using hostsim::SimXmlProfile;

XmlNode Root(SimXmlProfile& p) { return p.FindChildElement(nullptr, "ROOT"); }

// The names of parent's children (the top level for null), blank-separated.
std::string Children(SimXmlProfile& p, XmlNode parent) {
  std::string out;
  for (XmlNode c = p.GetFirstChild(parent); c; c = p.GetNextSibling(c)) {
    if (!out.empty()) out += ' ';
    out += p.GetNodeName(c);
  }
  return out;
}

std::string AttributeNames(SimXmlProfile& p, XmlNode n) {
  std::string out;
  for (XmlAttr a = p.GetFirstAttribute(n); a; a = p.GetNextAttribute(a)) {
    if (!out.empty()) out += ' ';
    out += p.GetAttributeName(a);
  }
  return out;
}

TEST(SimXmlProfile, StartsWithAnEmptyRoot) {
  SimXmlProfile p;
  XmlNode root = p.GetFirstChild(nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(p.GetNodeName(root), "ROOT");
  EXPECT_EQ(p.GetNodeType(root), 2);
  EXPECT_EQ(p.GetNextSibling(root), nullptr);
  EXPECT_EQ(p.GetFirstChild(root), nullptr);
}

TEST(SimXmlProfile, PathsSkipBlanksAndSlashesAndIgnoreCase) {
  SimXmlProfile p;
  XmlNode other = p.CreatePath(" // SysSet / other ", 2, 2);
  ASSERT_NE(other, nullptr);
  EXPECT_STREQ(p.GetNodeName(other), "other");
  XmlNode sysset = p.GetParentNode(other);
  EXPECT_STREQ(p.GetNodeName(sysset), "SysSet");
  EXPECT_EQ(p.GetParentNode(sysset), Root(p));
  EXPECT_EQ(p.FindPath("ROOT/SysSet"), sysset);
  EXPECT_EQ(p.FindPath("root/SYSSET/OTHER"), other);
  EXPECT_EQ(p.FindPath("ROOT/SysSet/missing"), nullptr);
  EXPECT_EQ(p.FindPath(nullptr), nullptr);
  // Found again, not created twice.
  EXPECT_EQ(p.CreatePath("ROOT/sysset/OTHER", 2, 2), other);
}

TEST(SimXmlProfile, TypeOneElementTakesNoChildThroughPathsButDoesThroughAddNode) {
  SimXmlProfile p;
  XmlNode leaf = p.AddNode(Root(p), "leaf", 1, 0);
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(p.CreatePath("ROOT/leaf/child", 2, 2), nullptr);
  XmlNode child = p.AddNode(leaf, "child", 2, 2);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(p.GetNodeType(leaf), 2);
  EXPECT_EQ(p.FindPath("ROOT/leaf/child"), child);
}

TEST(SimXmlProfile, AddNodeFlags) {
  SimXmlProfile p;
  XmlNode root = Root(p);
  XmlNode a = p.AddNode(root, "ITEM", 2, 2);
  EXPECT_EQ(p.AddNode(root, "item", 2, 2), a) << "found again";
  XmlNode b = p.AddNode(root, "ITEM", 2, 8 | 2);
  EXPECT_NE(b, a) << "flag 8 always makes a new node";
  XmlNode first = p.AddNode(root, "HEAD", 2, 4 | 8);
  EXPECT_EQ(p.GetFirstChild(root), first) << "flag 4 puts it first";
  p.SetAttribute(a, "k", "v");
  p.AddNode(a, "sub", 2, 2);
  EXPECT_EQ(p.AddNode(root, "ITEM", 2, 0x10), a);
  EXPECT_EQ(p.GetFirstAttribute(a), nullptr) << "flag 0x10 empties the found node";
  EXPECT_EQ(p.GetFirstChild(a), nullptr);
  // A top-level AddNode renames the single root element.
  XmlNode config = p.AddNode(nullptr, "CONFIG", 2, 8);
  EXPECT_EQ(config, root);
  EXPECT_STREQ(p.GetNodeName(root), "CONFIG");
  EXPECT_EQ(p.GetNextSibling(root), nullptr);
  // Text and header nodes take no child.
  p.SetNodeText(b, "text");
  EXPECT_EQ(p.AddNode(p.GetFirstChild(b), "x", 2, 2), nullptr);
}

TEST(SimXmlProfile, InsertNodeTakesTheNameLengthAndNamesTheRoot) {
  SimXmlProfile p;
  XmlNode root = Root(p);
  XmlNode x = p.InsertNode(root, nullptr, "ITEMxyz", 4, 2);
  EXPECT_STREQ(p.GetNodeName(x), "ITEM");
  XmlNode y = p.InsertNode(root, x, "NEXT", 4, 2);
  EXPECT_EQ(p.GetNextSibling(x), y);
  EXPECT_EQ(p.InsertNode(nullptr, nullptr, "DOC", 3, 2), root);
  EXPECT_STREQ(p.GetNodeName(root), "DOC");
}

TEST(SimXmlProfile, FindChildSkipsTypesFiveAndSix) {
  SimXmlProfile p;
  XmlNode root = Root(p);
  XmlNode hidden = p.AddNode(root, "ITEM", 5, 8);
  XmlNode visible = p.AddNode(root, "ITEM", 2, 8);
  EXPECT_NE(hidden, visible);
  EXPECT_EQ(p.FindChildElement(root, "item"), visible);
}

TEST(SimXmlProfile, RemovalsKeepARoot) {
  SimXmlProfile p;
  XmlNode root = Root(p);
  for (const char* v : {"1", "2", "1"}) {
    XmlNode n = p.AddNode(root, "ITEM", 2, 8);
    p.SetAttribute(n, "id", v);
  }
  p.AddNode(root, "OTHER", 2, 2);
  EXPECT_EQ(p.RemoveChildrenByAttribute(root, "item", "ID", "1"), 1);
  XmlNode left = p.FindChildElement(root, "ITEM");
  ASSERT_NE(left, nullptr);
  EXPECT_STREQ(p.GetAttribute(left, "id"), "2");
  EXPECT_EQ(p.RemoveChildren(root, "ITEM"), 1);
  EXPECT_EQ(p.FindChildElement(root, "ITEM"), nullptr);
  EXPECT_NE(p.FindChildElement(root, "OTHER"), nullptr);

  EXPECT_EQ(p.RemoveNode(root), 1);
  XmlNode fresh = p.GetFirstChild(nullptr);
  ASSERT_NE(fresh, nullptr);
  EXPECT_STREQ(p.GetNodeName(fresh), "ROOT");
  EXPECT_EQ(p.GetFirstChild(fresh), nullptr);
  EXPECT_EQ(p.RemoveNode(nullptr), 0);
  EXPECT_EQ(p.RemoveNode(reinterpret_cast<XmlNode>(static_cast<intptr_t>(-1))), 1);
  EXPECT_EQ(p.GetFirstChild(nullptr), nullptr) << "-1 removes everything";
}

// Appends go to the list's end however the end last moved: each edit is
// followed by an append, and the whole list is checked.
TEST(SimXmlProfile, AppendsFollowTheListEndThroughEveryEdit) {
  SimXmlProfile p;
  XmlNode root = Root(p);
  auto add = [&](XmlNode parent, const char* name) { return p.AddNode(parent, name, 2, 8 | 2); };
  for (const char* name : {"a", "b", "c"}) add(root, name);
  auto child = [&](const char* name) { return p.FindChildElement(root, name); };
  struct Step {
    const char* what;
    std::function<void()> edit;
    const char* append;
    const char* expected;
  } steps[] = {
      {"last removed", [&] { p.RemoveNode(child("c")); }, "d", "a b d"},
      {"first removed", [&] { p.RemoveNode(child("a")); }, "e", "b d e"},
      {"inserted after the last", [&] { p.InsertNode(root, child("e"), "f", -1, 2); }, "g", "b d e f g"},
      {"inserted first", [&] { p.InsertNode(root, nullptr, "h", -1, 2); }, "i", "h b d e f g i"},
      {"tail removed by name", [&] { p.RemoveChildren(root, "i"); }, "j", "h b d e f g j"},
      {"some removed by attribute",
       [&] {
         for (const char* name : {"b", "e", "j"}) p.SetAttribute(child(name), "gone", "1");
         p.RemoveChildrenByAttribute(root, nullptr, "GONE", "1");
       },
       "k", "h d f g k"},
      {"all removed", [&] { p.RemoveChildren(root, nullptr); }, "l", "l"},
      {"path made", [&] { p.CreatePath("ROOT/m", 2, 2); }, "n", "l m n"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.edit();
    ASSERT_NE(add(root, s.append), nullptr);
    EXPECT_EQ(Children(p, root), s.expected);
  }

  // An emptied element takes new children from the start.
  XmlNode l = child("l");
  add(l, "x");
  add(l, "y");
  ASSERT_EQ(p.AddNode(root, "L", 2, 0x10), l);
  add(l, "z");
  EXPECT_EQ(Children(p, l), "z");

  // The top level: everything gone, then the root, headers after it.
  p.RemoveNode(reinterpret_cast<XmlNode>(static_cast<intptr_t>(-1)));
  XmlNode top = p.AddNode(nullptr, "ROOT", 2, 2);
  p.InsertNode(nullptr, top, "h1", -1, 0);
  p.AddNode(nullptr, "h2", 0, 8);
  EXPECT_EQ(Children(p, nullptr), "ROOT h1 h2");
  p.RemoveNode(p.FindChildElement(nullptr, "h2"));
  p.AddNode(nullptr, "h3", 0, 8);
  EXPECT_EQ(Children(p, nullptr), "ROOT h1 h3");
}

TEST(SimXmlProfile, NodeText) {
  SimXmlProfile p;
  XmlNode root = Root(p);
  XmlNode n = p.AddNode(root, "N", 2, 2);
  EXPECT_EQ(p.GetNodeText(n), nullptr);
  EXPECT_EQ(p.SetNodeText(n, "一"), 1);
  EXPECT_STREQ(p.GetNodeText(n), "一");
  EXPECT_EQ(p.SetNodeText(n, "二"), 1);
  EXPECT_STREQ(p.GetNodeText(n), "二");
  EXPECT_EQ(p.GetNodeType(n), 2) << "adding text keeps the element's type";
  EXPECT_EQ(p.SetNodeText(root, "x"), 0) << "first child is an element";
  EXPECT_EQ(p.SetNodeText(n, nullptr), 0);
  EXPECT_EQ(p.SetNodeType(n, 1), 1);
  EXPECT_EQ(p.GetNodeType(n), 1);
}

TEST(SimXmlProfile, Attributes) {
  SimXmlProfile p;
  XmlNode n = p.AddNode(Root(p), "N", 2, 2);
  EXPECT_EQ(p.SetAttribute(n, "Val", "1"), 1);
  EXPECT_EQ(p.SetAttribute(n, "val", "2"), 1) << "same attribute, other case";
  EXPECT_STREQ(p.GetAttribute(n, "VAL"), "2");
  EXPECT_EQ(p.SetAttribute(n, "x", nullptr), 0);
  EXPECT_EQ(p.SetAttribute(nullptr, "x", "1"), 0);
  XmlAttr b = p.AddAttribute(n, "B");
  EXPECT_STREQ(p.GetAttributeValue(b), "");
  p.SetAttribute(n, "B", "full");
  EXPECT_EQ(p.AddAttribute(n, "b"), b);
  EXPECT_STREQ(p.GetAttributeValue(b), "") << "AddAttribute empties the value";
  XmlAttr c = p.InsertAttribute(n, b);
  EXPECT_EQ(p.GetNextAttribute(b), c);
  EXPECT_STREQ(p.GetAttributeName(c), "");
  EXPECT_EQ(p.SetAttributeNameValue(c, "C", nullptr), 1);
  EXPECT_EQ(p.SetAttributeNameValue(c, nullptr, "3"), 1);
  EXPECT_EQ(p.FindAttribute(n, "c"), c);
  EXPECT_STREQ(p.GetAttributeValue(c), "3");
  XmlAttr first = p.GetFirstAttribute(n);
  EXPECT_STREQ(p.GetAttributeName(first), "Val");
  // Every attribute of a name goes.
  p.SetAttributeNameValue(b, "C", "dup");
  EXPECT_EQ(p.RemoveAttribute(n, "c"), 1);
  EXPECT_EQ(p.FindAttribute(n, "C"), nullptr);
  EXPECT_EQ(p.RemoveAttribute(n, nullptr), 0);
  EXPECT_EQ(p.RemoveAllAttributes(n), 1);
  EXPECT_EQ(p.GetFirstAttribute(n), nullptr);
}

// Names that share a beginning, or a length, are still told apart.
TEST(SimXmlProfile, AttributeNamesMatchWhollyAndWithoutCase) {
  SimXmlProfile p;
  XmlNode n = p.AddNode(Root(p), "N", 2, 2);
  for (const char* name : {"n", "nid", "nidx", "nix", "NID"}) p.SetAttribute(n, name, name);
  EXPECT_EQ(AttributeNames(p, n), "n nid nidx nix");
  EXPECT_STREQ(p.GetAttribute(n, "Nid"), "NID");
  EXPECT_STREQ(p.GetAttribute(n, "N"), "n");
  EXPECT_STREQ(p.GetAttribute(n, "NIX"), "nix");
  EXPECT_EQ(p.GetAttribute(n, "ni"), nullptr);
  EXPECT_EQ(p.AddAttribute(n, "NIDX"), p.FindAttribute(n, "nidx"));
  p.RemoveAttribute(n, "NID");
  p.SetAttribute(n, "last", "1");
  EXPECT_EQ(AttributeNames(p, n), "n nidx nix last");
}

// A root name too long for the string's own buffer: the renames that pass it
// back (as the module does with the name it read) and the root's recreation
// keep it.
TEST(SimXmlProfile, LongRootNameSurvivesRenamesAndRecreation) {
  const std::string name = "CONFIGURATION_OF_THE_ADDIN";
  struct {
    const char* what;
    std::function<void(SimXmlProfile&)> edit;
  } cases[] = {
      {"made with it", [](SimXmlProfile&) {}},
      {"its own name passed back",
       [](SimXmlProfile& p) { p.AddNode(nullptr, p.GetNodeName(p.GetFirstChild(nullptr)), 2, 0); }},
      {"inserted as its own name",
       [](SimXmlProfile& p) { p.InsertNode(nullptr, nullptr, p.GetNodeName(p.GetFirstChild(nullptr)), -1, 2); }},
      {"the root removed", [](SimXmlProfile& p) { p.RemoveNode(p.GetFirstChild(nullptr)); }},
      {"the top level emptied", [](SimXmlProfile& p) { p.RemoveChildren(nullptr, nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimXmlProfile p({}, name);
    p.AddNode(p.GetFirstChild(nullptr), "child", 2, 2);
    c.edit(p);
    EXPECT_EQ(Children(p, nullptr), name);
  }
}

TEST(SimXmlProfile, InsertedAttributeFollowsItsOwnNeighbourOrGoesLast) {
  SimXmlProfile p;
  XmlNode other = p.AddNode(Root(p), "OTHER", 2, 2);
  p.SetAttribute(other, "o", "1");
  struct {
    const char* what;
    const char* after;  // null: none; "o": another node's attribute
    const char* expected;
  } cases[] = {
      {"none given", nullptr, "a b c new"},
      {"after the first", "a", "a new b c"},
      {"after the last", "c", "a b c new"},
      {"after another node's", "o", "a b c new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    XmlNode n = p.AddNode(Root(p), "N", 2, 8);
    for (const char* name : {"a", "b", "c"}) p.SetAttribute(n, name, "");
    XmlAttr after = !c.after ? nullptr : p.FindAttribute(std::string(c.after) == "o" ? other : n, c.after);
    XmlAttr a = p.InsertAttribute(n, after);
    ASSERT_NE(a, nullptr);
    p.SetAttributeNameValue(a, "new", nullptr);
    EXPECT_EQ(AttributeNames(p, n), c.expected);
    EXPECT_EQ(AttributeNames(p, other), "o");
  }
  XmlNode bare = p.AddNode(Root(p), "BARE", 2, 2);
  XmlAttr only = p.InsertAttribute(bare, nullptr);
  EXPECT_EQ(p.GetFirstAttribute(bare), only);
  EXPECT_EQ(p.GetNextAttribute(only), nullptr);
}

// A node inserted after another parent's child joins that child's list and
// leaves it cleanly when removed.
TEST(SimXmlProfile, NodeInsertedAfterAnotherParentsChildBelongsThere) {
  SimXmlProfile p;
  XmlNode a = p.AddNode(Root(p), "A", 2, 2);
  XmlNode b = p.AddNode(Root(p), "B", 2, 2);
  XmlNode a1 = p.AddNode(a, "a1", 2, 2);
  XmlNode x = p.InsertNode(b, a1, "x", -1, 2);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(Children(p, a), "a1 x");
  EXPECT_EQ(Children(p, b), "");
  EXPECT_EQ(p.GetParentNode(x), a);
  EXPECT_EQ(p.RemoveNode(x), 1);
  EXPECT_EQ(Children(p, a), "a1");
  p.AddNode(a, "a2", 2, 8);
  EXPECT_EQ(Children(p, a), "a1 a2");
}

class SimXmlProfileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fyxtest::TestFolder("hostsim_xml_");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Read(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::filesystem::path dir_;
};

TEST_F(SimXmlProfileFile, SavesInCodePage936AndLoadsBack) {
  auto file = dir_ / "system.xml";
  {
    SimXmlProfile p(file);
    p.SetValue("ROOT/SysSet/fyx/fyx", "LASTZQDM", "600000");
    p.SetValue("ROOT/Summary", "Name", "张三 & <co>");
    p.SetNodeText(p.CreatePath("ROOT/Note", 2, 2), "文字");
    ASSERT_TRUE(p.Save());
  }
  std::string bytes = Read(file);
  EXPECT_NE(bytes.find("encoding=\"GBK\""), std::string::npos);
  EXPECT_NE(bytes.find(ToCp936("张三")), std::string::npos) << "written as 936 bytes";
  EXPECT_EQ(bytes.find("张三"), std::string::npos) << "not as UTF-8";
  EXPECT_FALSE(std::filesystem::exists(dir_ / "system.xml.new"));

  SimXmlProfile q(file);
  ASSERT_TRUE(q.Load());
  EXPECT_EQ(q.Value("ROOT/SysSet/fyx/fyx", "lastzqdm"), "600000");
  EXPECT_EQ(q.Value("ROOT/Summary", "Name"), "张三 & <co>");
  EXPECT_STREQ(q.GetNodeText(q.FindPath("ROOT/Note")), "文字");
  // Loaded elements take new children through paths.
  EXPECT_NE(q.CreatePath("ROOT/Summary/More", 2, 2), nullptr);
}

TEST_F(SimXmlProfileFile, LoadedListKeepsItsOrderAndTakesAppendsAtItsEnd) {
  auto file = dir_ / "list.xml";
  {
    SimXmlProfile p(file);
    XmlNode list = p.CreatePath("ROOT/vip/ymd", 2, 2);
    for (int i = 0; i < 5; ++i) {
      XmlNode item = p.AddNode(list, ("I" + std::to_string(i)).c_str(), 2, 8 | 2);
      for (const char* k : {"zqdm", "nvol", "nid"}) p.SetAttribute(item, k, k);
    }
    ASSERT_TRUE(p.Save());
  }
  SimXmlProfile q(file);
  ASSERT_TRUE(q.Load());
  XmlNode list = q.FindPath("ROOT/vip/ymd");
  EXPECT_EQ(Children(q, list), "I0 I1 I2 I3 I4");
  XmlNode i4 = q.FindChildElement(list, "I4");
  EXPECT_EQ(AttributeNames(q, i4), "zqdm nvol nid");
  q.SetAttribute(i4, "extra", "1");
  EXPECT_EQ(AttributeNames(q, i4), "zqdm nvol nid extra");
  q.AddNode(list, "I5", 2, 8 | 2);
  EXPECT_EQ(Children(q, list), "I0 I1 I2 I3 I4 I5");
  q.AddNode(nullptr, "ROOT", 2, 2);
  q.CreatePath("ROOT/after", 2, 2);
  EXPECT_EQ(Children(q, q.FindPath("ROOT")), "vip after");
}

TEST_F(SimXmlProfileFile, MissingFileIsAnEmptyProfile) {
  SimXmlProfile p(dir_ / "absent.xml");
  EXPECT_TRUE(p.Load());
  EXPECT_TRUE(p.Warnings().empty());
  EXPECT_NE(p.FindPath("ROOT"), nullptr);
}

TEST_F(SimXmlProfileFile, DamagedFileLoadsEmptyAndIsKeptAsideUntilASaveSucceeds) {
  auto file = dir_ / "user.xml";
  const std::string damaged = "<?xml version=\"1.0\"?><ROOT><SysSet a=\"1\"><unclosed></ROOT>";
  std::ofstream(file, std::ios::binary) << damaged;
  // An older put-aside copy is not overwritten either.
  std::ofstream(dir_ / "user.xml.damaged", std::ios::binary) << "older";

  SimXmlProfile p(file);
  EXPECT_FALSE(p.Load());
  ASSERT_EQ(p.Warnings().size(), 1u);
  EXPECT_NE(p.Warnings()[0].find("damaged"), std::string::npos);
  EXPECT_EQ(p.FindPath("ROOT/SysSet"), nullptr);
  ASSERT_NE(p.FindPath("ROOT"), nullptr);
  auto aside = p.DamagedCopy();
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(Read(aside), damaged);
  EXPECT_EQ(Read(dir_ / "user.xml.damaged"), "older");

  p.SetValue("ROOT/vip", "k", "v");
  ASSERT_TRUE(p.Save());
  EXPECT_FALSE(std::filesystem::exists(aside));
  EXPECT_TRUE(p.DamagedCopy().empty());
  SimXmlProfile q(file);
  ASSERT_TRUE(q.Load());
  EXPECT_EQ(q.Value("ROOT/vip", "k"), "v");
}

TEST_F(SimXmlProfileFile, FailedSaveLeavesTheOldFile) {
  auto file = dir_ / "sub" / "p.xml";
  SimXmlProfile p(file);
  p.SetValue("ROOT/A", "k", "1");
  ASSERT_TRUE(p.Save());
  std::string before = Read(file);
  // A folder where the temporary file would go makes the save fail.
  std::filesystem::create_directories(dir_ / "sub" / "p.xml.new");
  p.SetValue("ROOT/A", "k", "2");
  EXPECT_FALSE(p.Save());
  EXPECT_EQ(Read(file), before);
}

// Every refused name, through every operation that sets a name: the
// operation fails, nothing changes, and the profile still saves a file that
// loads.
TEST_F(SimXmlProfileFile, NamesTheFileCannotHoldAreRefused) {
  const auto file = dir_ / "names.xml";
  const char* const refused[] = {
      "a/b", "a b", "a<b", "a=b", "a\"b", "a&b", "a\tb",
      "\xC3\x97" "x",      // U+00D7 is in no XML name (code page 936 has it)
      "\xF0\x9F\x98\x80",  // code page 936 lacks it
      "a\xE2\x82",         // UTF-8 cut short
  };
  for (const char* name : refused) {
    SCOPED_TRACE(testing::PrintToString(name));
    SimXmlProfile p(file);
    XmlNode root = Root(p);
    XmlNode n = p.AddNode(root, "N", 2, 2);
    p.SetAttribute(n, "keep", "1");
    XmlAttr keep = p.FindAttribute(n, "keep");
    const std::string before = p.Dump();

    EXPECT_EQ(p.AddNode(root, name, 2, 2), nullptr);
    EXPECT_EQ(p.AddNode(root, name, 1, 8), nullptr);
    EXPECT_EQ(p.AddNode(nullptr, name, 2, 2), nullptr) << "renaming the root";
    EXPECT_EQ(p.InsertNode(root, nullptr, name, -1, 2), nullptr);
    EXPECT_EQ(p.InsertNode(nullptr, nullptr, name, -1, 2), nullptr) << "renaming the root";
    if (!std::strchr(name, '/')) {
      EXPECT_EQ(p.CreatePath((std::string("ROOT/fresh/") + name).c_str(), 2, 2), nullptr);
      EXPECT_EQ(p.CreatePath((std::string("ROOT/fresh/") + name + "/leaf").c_str(), 0, 2), nullptr);
    }
    EXPECT_EQ(p.SetAttribute(n, name, "v"), 0);
    EXPECT_EQ(p.AddAttribute(n, name), nullptr);
    EXPECT_EQ(p.SetAttributeNameValue(keep, name, "v"), 0);
    EXPECT_FALSE(p.SetValue("ROOT/N", name, "v"));
    EXPECT_EQ(p.Dump(), before) << "nothing changed";
    EXPECT_STREQ(p.GetAttributeValue(keep), "1");

    // A node whose name is not saved cannot become one that is.
    XmlNode hidden = p.AddNode(root, name, 5, 8);
    ASSERT_NE(hidden, nullptr) << "type 5 is not saved";
    EXPECT_EQ(p.SetNodeType(hidden, 2), 0);
    EXPECT_EQ(p.GetNodeType(hidden), 5);

    ASSERT_TRUE(p.Save());
    SimXmlProfile q(file);
    EXPECT_TRUE(q.Load());
    EXPECT_EQ(q.Value("ROOT/N", "keep"), "1");
  }
}

// Names XML could not start with (the module names list entries by number)
// are escaped in the file, and a name that looks escaped stays itself.
TEST_F(SimXmlProfileFile, AcceptedNamesComeBackFromTheFile) {
  const auto file = dir_ / "names.xml";
  const char* const accepted[] = {"SysSet", "名称", "_x", "a:b", "a-b.c9", "x\xC2\xB7y", "12",
                                  "-x", ".5", "\xC2\xB7", "_x0031_", "_x005F_", "_x0031_2"};
  {
    SimXmlProfile p(file);
    for (const char* name : accepted) {
      SCOPED_TRACE(name);
      XmlNode n = p.AddNode(Root(p), name, 2, 2);
      ASSERT_NE(n, nullptr);
      EXPECT_EQ(p.SetAttribute(n, name, "v"), 1);
    }
    // Headers are not saved: their names are free.
    EXPECT_NE(p.InsertNode(nullptr, Root(p), "xml version=\"1.0\"", -1, 0), nullptr);
    ASSERT_TRUE(p.Save());
  }
  SimXmlProfile q(file);
  ASSERT_TRUE(q.Load());
  for (const char* name : accepted) {
    SCOPED_TRACE(name);
    EXPECT_STREQ(q.GetAttribute(q.FindChildElement(Root(q), name), name), "v");
  }
}

// An escape of a character code page 936 lacks is not one: the name reads
// as written and saves as itself (it used to save as '?').
TEST_F(SimXmlProfileFile, EscapeOfACharacterOutside936ReadsAsWritten) {
  const auto file = dir_ / "outside.xml";
  std::ofstream(file, std::ios::binary)
      << "<ROOT><_x3031_2 v=\"1\"/><a _x200D_k=\"2\"/><_x0031_ _x002D_k=\"3\"/></ROOT>";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    SimXmlProfile p(file);
    ASSERT_TRUE(p.Load());
    EXPECT_STREQ(p.GetAttribute(p.FindChildElement(Root(p), "_x3031_2"), "v"), "1");
    EXPECT_STREQ(p.GetAttribute(p.FindChildElement(Root(p), "a"), "_x200D_k"), "2");
    EXPECT_STREQ(p.GetAttribute(p.FindChildElement(Root(p), "1"), "-k"), "3");
    ASSERT_TRUE(p.Save());
  }
}

// Bytes that come from the code page as U+FFFD would go back as '?': a file
// naming with them is damaged now, not after its next save.
TEST_F(SimXmlProfileFile, NameThatWouldNotSaveAsReadMakesTheFileDamaged) {
  const std::string files[] = {
      "<ROOT><a\xFF/></ROOT>",
      "<ROOT><a b\xFF=\"1\"/></ROOT>",
      "<ROOT><a b=\"\xFF\">\xFF</a></ROOT>",  // in a value or text it only becomes '?'
  };
  for (size_t i = 0; i < std::size(files); ++i) {
    SCOPED_TRACE(i);
    const auto file = dir_ / ("p" + std::to_string(i) + ".xml");
    std::ofstream(file, std::ios::binary) << files[i];
    SimXmlProfile p(file);
    const bool loaded = p.Load();
    EXPECT_EQ(loaded, i == 2);
    if (!loaded) {
      EXPECT_EQ(Read(p.DamagedCopy()), files[i]);
    }
    ASSERT_TRUE(p.Save());
    SimXmlProfile q(file);
    EXPECT_TRUE(q.Load());
  }
}

TEST_F(SimXmlProfileFile, DeeplyNestedFileLoadsEmptyAndIsKeptAside) {
  const auto file = dir_ / "deep.xml";
  std::string deep;
  for (int i = 0; i < 50000; ++i) deep += "<a>";
  for (int i = 0; i < 50000; ++i) deep += "</a>";
  std::ofstream(file, std::ios::binary) << deep;
  SimXmlProfile p(file);
  EXPECT_FALSE(p.Load());
  EXPECT_EQ(Children(p, nullptr), "ROOT");
  EXPECT_EQ(p.GetFirstChild(Root(p)), nullptr);
  EXPECT_EQ(Read(p.DamagedCopy()), deep);
}

// Edits stop where loading would: the deepest branch the host makes saves
// and loads again, and no operation makes one deeper.
TEST_F(SimXmlProfileFile, NestingStopsAtTheDepthThatLoads) {
  const auto file = dir_ / "nested.xml";
  {
    SimXmlProfile p(file);
    XmlNode n = Root(p);
    for (int depth = 2; depth <= SimXmlProfile::kMaxDepth; ++depth) n = p.AddNode(n, "n", 2, 2);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(p.AddNode(n, "deeper", 2, 2), nullptr);
    EXPECT_EQ(p.InsertNode(n, nullptr, "deeper", -1, 2), nullptr);
    EXPECT_EQ(p.SetNodeText(n, "text"), 0);
    std::string path = "ROOT";
    for (int depth = 2; depth <= SimXmlProfile::kMaxDepth; ++depth) path += "/n";
    EXPECT_EQ(p.CreatePath(path.c_str(), 2, 2), n);
    EXPECT_EQ(p.CreatePath((path + "/deeper").c_str(), 2, 2), nullptr);
    p.SetAttribute(n, "k", "deepest");
    ASSERT_TRUE(p.Save());
  }
  SimXmlProfile q(file);
  ASSERT_TRUE(q.Load());
  std::string path = "ROOT";
  for (int depth = 2; depth <= SimXmlProfile::kMaxDepth; ++depth) path += "/n";
  EXPECT_EQ(q.Value(path, "k"), "deepest");
}

TEST_F(SimXmlProfileFile, EmptiedProfileSavesAFileThatLoads) {
  const auto file = dir_ / "emptied.xml";
  SimXmlProfile p(file);
  p.SetValue("ROOT/A", "k", "1");
  p.RemoveNode(reinterpret_cast<XmlNode>(static_cast<intptr_t>(-1)));
  ASSERT_TRUE(p.Save());
  SimXmlProfile q(file);
  EXPECT_TRUE(q.Load());
  EXPECT_EQ(Children(q, nullptr), "ROOT");
  EXPECT_EQ(q.GetFirstChild(Root(q)), nullptr);
}

}  // namespace
