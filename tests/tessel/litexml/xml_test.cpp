// The in-memory tree beyond the shared contract: its own operations 29 to 32,
// node placement rules, the pooled heaps and the escape table.
#include "tessel/litexml/xml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tessel/collection/clib_heap.h"
#include "tests/tessel/litexml/xmldoc_contract.h"

namespace {

using xml_contract::Attribs;
using xml_contract::ChildNames;
using xml_contract::Names;

TEST(XmlDoc, RecordsItsTextForm) {
  CXmlDoc doc("ROOT", 936);
  EXPECT_EQ(doc.GetCodePage(), 936);
  EXPECT_EQ(doc.GetCodePage2(), 936);
  EXPECT_EQ(doc.GetUtf8CodePage(), 65001);
  EXPECT_FLOAT_EQ(doc.GetVersion(), 1.0f);
}

TEST(XmlDoc, RootNames) {
  const std::string longName(300, 'R');
  const struct {
    const char* given;
    std::string root;
  } cases[] = {{nullptr, "ROOT"}, {"CONFIG", "CONFIG"}, {"", ""}, {longName.c_str(), std::string(255, 'R')}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.root);
    CXmlDoc doc(c.given);
    EXPECT_EQ(doc.GetRootName(), c.root);
    ASSERT_NE(doc.GetRootElement(), nullptr);
    EXPECT_EQ(doc.GetNodeName(doc.GetRootElement()), c.root);
  }
}

TEST(XmlDoc, RemoveNodeKeepChildrenPutsTheChildrenInItsPlace) {
  CXmlDoc doc;
  XmlNode root = doc.GetRootElement();
  XmlNode p = doc.AddElement(root, "P", 2, 2);
  doc.AddElement(root, "c", 2, 2);
  XmlNode a = doc.AddElement(p, "a", 2, 2);
  doc.AddElement(p, "b", 2, 2);
  EXPECT_EQ(doc.RemoveNodeKeepChildren(p), 1);
  EXPECT_EQ(ChildNames(doc, root), (Names{"a", "b", "c"}));
  EXPECT_EQ(doc.GetParent(a), root);
  // The list's end moved too: an append lands after c.
  doc.AddElement(root, "d", 2, 10);
  EXPECT_EQ(ChildNames(doc, root), (Names{"a", "b", "c", "d"}));

  XmlNode last = doc.AddElement(root, "last", 2, 10);
  doc.AddElement(last, "x", 2, 2);
  EXPECT_EQ(doc.RemoveNodeKeepChildren(last), 1);
  doc.AddElement(root, "y", 2, 10);
  EXPECT_EQ(ChildNames(doc, root), (Names{"a", "b", "c", "d", "x", "y"}));

  EXPECT_EQ(doc.RemoveNodeKeepChildren(root), 0);  // a top-level node
  EXPECT_EQ(doc.RemoveNodeKeepChildren(nullptr), 0);
}

TEST(XmlDoc, RenamingOperations) {
  CXmlDoc doc;
  XmlNode e = doc.AddElement(doc.GetRootElement(), "old", 2, 2);
  doc.SetAttrib(e, "k", "v");
  XmlAttr a = doc.GetFirstAttrib(e);
  EXPECT_EQ(doc.SetNodeName(e, "new"), 1);
  EXPECT_EQ(doc.SetAttribName(a, "key"), 1);
  EXPECT_EQ(doc.SetAttribValue(a, "value"), 1);
  EXPECT_STREQ(doc.GetNodeName(e), "new");
  EXPECT_EQ(Attribs(doc, e), (Names{"key=value"}));
  EXPECT_EQ(doc.SetNodeName(e, doc.GetNodeName(e)), 1);  // its own text
  EXPECT_STREQ(doc.GetNodeName(e), "new");
  EXPECT_EQ(doc.SetNodeName(nullptr, "x"), 0);
  EXPECT_EQ(doc.SetNodeName(e, nullptr), 0);
  EXPECT_EQ(doc.SetAttribName(nullptr, "x"), 0);
  EXPECT_EQ(doc.SetAttribValue(a, nullptr), 0);
}

// Searches find a name wholly, by its current text: one that shares a
// beginning or a length with another, or was renamed to a longer or shorter
// one, or came in as part of a longer text, is told apart.
TEST(XmlDoc, NamesMatchWhollyThroughRenames) {
  CXmlDoc doc;
  XmlNode root = doc.GetRootElement();
  XmlNode e = doc.AddElement(root, "item", 2, 2);
  for (const char* k : {"n", "nid", "nidx", "nix"}) doc.SetAttrib(e, k, k);
  doc.SetAttrib(e, "NID", "NID");
  EXPECT_EQ(Attribs(doc, e), (Names{"n=n", "nid=NID", "nidx=nidx", "nix=nix"}));
  EXPECT_EQ(doc.FindAttrib(e, "ni"), nullptr);
  EXPECT_STREQ(doc.GetAttribValueByName(e, "N"), "n");

  XmlAttr nid = doc.FindAttrib(e, "nid");
  ASSERT_EQ(doc.SetAttribName(nid, "nidxyz"), 1);
  EXPECT_EQ(doc.FindAttrib(e, "nid"), nullptr);
  EXPECT_EQ(doc.FindAttrib(e, "NIDXYZ"), nid);
  ASSERT_EQ(doc.SetAttribNameValue(nid, "q", nullptr), 1);
  EXPECT_EQ(doc.FindAttrib(e, "q"), nid);
  EXPECT_EQ(doc.AddAttrib(e, "Q"), nid);
  doc.SetAttrib(e, "nid", "again");
  EXPECT_EQ(Attribs(doc, e), (Names{"n=n", "q=", "nidx=nidx", "nix=nix", "nid=again"}));
  doc.RemoveAttrib(e, "NIX");
  EXPECT_EQ(Attribs(doc, e), (Names{"n=n", "q=", "nidx=nidx", "nid=again"}));

  ASSERT_EQ(doc.SetNodeName(e, "it"), 1);
  EXPECT_EQ(doc.FindChild(root, "item"), nullptr);
  EXPECT_EQ(doc.FindChild(root, "IT"), e);
  EXPECT_EQ(doc.AddElement(root, "It", 2, 2), e);
  XmlNode part = doc.InsertNode(root, e, "items-and-more", 5, 2);
  EXPECT_EQ(doc.FindChild(root, "items"), part);
  EXPECT_EQ(doc.FindPathFromTop("ROOT/items-and-more"), nullptr);
  EXPECT_EQ(doc.FindPathFromTop(" ROOT / ITEMS "), part);
}

TEST(XmlDoc, HeadersStayInFrontAndAreNeverTheRoot) {
  CXmlDoc doc;
  XmlNode root = doc.GetRootElement();
  XmlNode h1 = doc.InsertNode(nullptr, nullptr, "xml", 3, 0);
  ASSERT_NE(h1, nullptr);
  EXPECT_STREQ(doc.GetRootName(), "ROOT");  // a header names no root
  EXPECT_EQ(doc.GetRootElement(), root);
  XmlNode h2 = doc.CreatePathFromTop("decl", 0, 2);
  ASSERT_NE(h2, nullptr);
  EXPECT_EQ(ChildNames(doc, nullptr), (Names{"xml", "decl", "ROOT"}));
  EXPECT_EQ(doc.AddElement(h1, "x", 2, 2), nullptr);  // a header takes no element
  // A path not starting with "//" names a top-level element in its first step.
  XmlNode sysset = doc.CreatePathFromTop("ROOT/SysSet", 2, 2);
  EXPECT_EQ(doc.FindPathFromTop("//SysSet"), sysset);
  XmlNode top = doc.CreatePathFromTop("SysSet", 2, 4 + 2);
  EXPECT_EQ(doc.GetFirstChild(nullptr), top);
  EXPECT_EQ(ChildNames(doc, nullptr), (Names{"SysSet", "xml", "decl", "ROOT"}));
  EXPECT_EQ(doc.GetRootElement(), doc.GetFirstChild(nullptr));
}

TEST(XmlDoc, PathMarksTheNodesItCreatedAsParents) {
  CXmlDoc doc;
  XmlNode leaf = doc.CreatePathFromTop("//a/b/c", 1, 2);
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(doc.GetNodeType(leaf), 1);
  EXPECT_EQ(doc.GetNodeType(doc.GetParent(leaf)), 2);
  EXPECT_EQ(doc.GetNodeType(doc.GetParent(doc.GetParent(leaf))), 2);
}

TEST(XmlDoc, InsertNodeWantsASiblingOfTheParent) {
  CXmlDoc doc;
  XmlNode root = doc.GetRootElement();
  XmlNode a = doc.AddElement(root, "a", 2, 2);
  XmlNode inner = doc.AddElement(a, "inner", 2, 2);
  EXPECT_EQ(doc.InsertNode(root, inner, "x", 1, 2), nullptr);
  EXPECT_EQ(doc.InsertNode(root, a, nullptr, 1, 2), nullptr);
  EXPECT_EQ(ChildNames(doc, root), (Names{"a"}));
  XmlNode t = doc.InsertNode(a, inner, "text", 99, 3);  // the length stops at the terminator
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(doc.GetNodeName(t), "text");
}

// Strings of up to 15 bytes take one small-string element; longer ones do not.
TEST(XmlDoc, ShortStringsComeFromTheSmallStringHeap) {
  CXmlDoc doc;
  CClibHeap* small = doc.GetSmallStrHeap();
  CClibHeap* nodes = doc.GetNodeHeap();
  ASSERT_NE(small, nullptr);
  ASSERT_NE(nodes, nullptr);
  XmlNode root = doc.GetRootElement();
  const int smallBefore = small->GetUsedCount();
  const int nodesBefore = nodes->GetUsedCount();
  XmlNode n15 = doc.AddElement(root, std::string(15, 'a').c_str(), 2, 2);
  EXPECT_EQ(small->GetUsedCount(), smallBefore + 1);
  XmlNode n16 = doc.AddElement(root, std::string(16, 'b').c_str(), 2, 2);
  EXPECT_EQ(small->GetUsedCount(), smallBefore + 1);
  EXPECT_EQ(nodes->GetUsedCount(), nodesBefore + 2);
  doc.SetAttrib(n16, "k", std::string(40, 'v').c_str());  // name small, value not
  EXPECT_EQ(small->GetUsedCount(), smallBefore + 2);
  doc.RemoveNode(n15);
  doc.RemoveNode(n16);
  EXPECT_EQ(small->GetUsedCount(), smallBefore);
  EXPECT_EQ(nodes->GetUsedCount(), nodesBefore);
}

TEST(XmlDoc, DocumentsShareTheHeapsAndGiveEverythingBack) {
  CClibHeap* small;
  CClibHeap* nodes;
  int smallBefore;
  int nodesBefore;
  {
    CXmlDoc first;
    small = first.GetSmallStrHeap();
    nodes = first.GetNodeHeap();
    smallBefore = small->GetUsedCount();
    nodesBefore = nodes->GetUsedCount();
    CXmlDoc second;
    EXPECT_EQ(second.GetSmallStrHeap(), small);
    EXPECT_EQ(second.GetNodeHeap(), nodes);
    XmlNode list = second.CreatePathFromTop("//vip/ymd", 2, 2);
    for (int i = 0; i < 300; ++i) {
      XmlNode item = second.AddElement(list, "ITEM", 2, 10);
      second.SetAttrib(item, "zqdm", "600000");
      second.SetNodeText(item, "t");
    }
    EXPECT_GT(nodes->GetUsedCount(), nodesBefore + 300);
  }
  // The two roots and everything under them are back.
  EXPECT_EQ(nodes->GetUsedCount(), nodesBefore - 1);
  EXPECT_EQ(small->GetUsedCount(), smallBefore - 1);
}

// A document that outlives the module's shared heaps (held by an object made
// before the first document) still gives its records back at exit.
TEST(XmlDocDeathTest, ADocumentMayOutliveTheSharedHeaps) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static std::unique_ptr<CXmlDoc> holder;
        holder = std::make_unique<CXmlDoc>();
        holder->SetAttrib(holder->CreatePathFromTop("//vip/ymd/ITEM", 2, 2), "zqdm", "600000");
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

TEST(XmlDoc, EscapeTableCoversControlsAndMarkup) {
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    const XmlEscapeEntry& e = XmlEscapeTable[c];
    const bool escaped = (c >= 1 && c <= 31) || c == '&' || c == '<' || c == '>' || c == '"';
    ASSERT_EQ(e.flag, escaped ? 1 : 0);
    if (!escaped) continue;
    const std::string ref = "&#" + std::to_string(c) + ";";
    EXPECT_EQ(std::string(e.ref), ref);
    EXPECT_EQ(e.length, ref.size());
  }
  EXPECT_STREQ(XmlEscapeTable['<'].ref, "&#60;");
}

}  // namespace
