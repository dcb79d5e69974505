// The simulated host's XML profile: node and attribute rules, and its file.
#include "hostsim/xml_profile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp936.h"

namespace {

using hostsim::SimXmlProfile;

XmlNode Root(SimXmlProfile& p) { return p.FindChildElement(nullptr, "ROOT"); }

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

class SimXmlProfileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("hostsim_xml_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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

}  // namespace
