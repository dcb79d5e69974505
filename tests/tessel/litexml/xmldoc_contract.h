// The contract of a document's 28 node and attribute operations, written once
// and run on every kind of document: the in-memory CXmlDoc here, and a
// host-backed document wherever the host's XML object is available.
//
// Use: a factory type, default-constructible, whose Doc() returns a document
// (a CLiteXml*) that holds only an empty root element named "ROOT" and that
// lives as long as the factory; then
//   INSTANTIATE_TYPED_TEST_SUITE_P(MyKind, XmlDocContract, ::testing::Types<MyFactory>);
//
// The suite uses only operations 1 to 28, the helpers built on them and
// results that the contract fixes; it never looks at handle values.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessel/litexml/xml.h"

namespace xml_contract {

// The names of the children of parent (null: the top level), in order.
inline std::vector<std::string> ChildNames(CLiteXml& d, XmlNode parent) {
  std::vector<std::string> names;
  for (XmlNode n = d.GetFirstChild(parent); n != nullptr; n = d.GetNextSibling(n)) {
    const char* name = d.GetNodeName(n);
    names.push_back(name != nullptr ? name : "(null)");
  }
  return names;
}

// "name=value" of every attribute of node, in order.
inline std::vector<std::string> Attribs(CLiteXml& d, XmlNode node) {
  std::vector<std::string> out;
  for (XmlAttr a = d.GetFirstAttrib(node); a != nullptr; a = d.GetNextAttrib(a)) {
    out.push_back(std::string(d.GetAttribName(a)) + "=" + d.GetAttribValue(a));
  }
  return out;
}

using Names = std::vector<std::string>;

}  // namespace xml_contract

template <class Factory>
class XmlDocContract : public ::testing::Test {
 protected:
  CLiteXml& D() { return *factory_.Doc(); }
  XmlNode Root() { return D().GetFirstChild(nullptr); }
  XmlNode Add(XmlNode parent, const char* name, int flags = 2) { return D().AddElement(parent, name, 2, flags); }

  Factory factory_;
};

TYPED_TEST_SUITE_P(XmlDocContract);

TYPED_TEST_P(XmlDocContract, FreshDocumentHoldsOneEmptyRoot) {
  CLiteXml& d = this->D();
  XmlNode root = d.GetFirstChild(nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(d.GetNodeName(root), "ROOT");
  EXPECT_EQ(d.GetNodeType(root), 2);
  EXPECT_EQ(d.GetNextSibling(root), nullptr);
  EXPECT_EQ(d.GetParent(root), nullptr);
  EXPECT_EQ(d.GetFirstChild(root), nullptr);
  EXPECT_EQ(d.GetFirstAttrib(root), nullptr);
  EXPECT_EQ(d.GetNodeText(root), nullptr);
  EXPECT_EQ(d.GetRootElement(), root);
}

TYPED_TEST_P(XmlDocContract, AddElementFindsOrCreatesByName) {
  CLiteXml& d = this->D();
  XmlNode root = this->Root();
  XmlNode a = this->Add(root, "SysSet");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(d.GetParent(a), root);
  EXPECT_EQ(this->Add(root, "SysSet"), a);
  EXPECT_EQ(this->Add(root, "sysset"), a);  // names match without regard to case
  XmlNode again = this->Add(root, "SysSet", 8 + 2);  // always new
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, a);
  XmlNode first = this->Add(root, "LIST", 4 + 2);  // in the first place
  EXPECT_EQ(xml_contract::ChildNames(d, root), (xml_contract::Names{"LIST", "SysSet", "SysSet"}));
  EXPECT_EQ(d.FindChild(root, "sysSET"), a);  // the first of the name
  EXPECT_EQ(d.FindChild(root, "list"), first);
  EXPECT_EQ(d.FindChild(root, "missing"), nullptr);

  // 16: a found element is emptied of its children and attributes.
  this->Add(a, "child");
  d.SetAttrib(a, "k", "v");
  EXPECT_EQ(this->Add(root, "SysSet", 16 + 2), a);
  EXPECT_EQ(d.GetFirstChild(a), nullptr);
  EXPECT_EQ(d.GetFirstAttrib(a), nullptr);
}

TYPED_TEST_P(XmlDocContract, ElementTypesFollowChildren) {
  CLiteXml& d = this->D();
  XmlNode root = this->Root();
  XmlNode leaf = d.AddElement(root, "leaf", 1, 2);
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(d.GetNodeType(leaf), 1);
  XmlNode child = d.AddElement(leaf, "child", 1, 2);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(d.GetNodeType(leaf), 2);  // an element that received a child
  EXPECT_EQ(d.SetNodeType(child, 5), 1);
  EXPECT_EQ(d.GetNodeType(child), 5);
  EXPECT_EQ(d.FindChild(leaf, "child"), nullptr);  // types 5 and 6 are skipped
  EXPECT_EQ(d.SetNodeType(child, 6), 1);
  EXPECT_EQ(d.FindChild(leaf, "child"), nullptr);

  // A text node takes no element.
  ASSERT_EQ(d.SetNodeText(child, "text"), 1);
  XmlNode text = d.GetFirstChild(child);
  EXPECT_EQ(d.GetNodeType(text), 3);
  EXPECT_EQ(d.AddElement(text, "x", 2, 2), nullptr);
}

TYPED_TEST_P(XmlDocContract, TopLevelAddElementNamesTheOneRoot) {
  CLiteXml& d = this->D();
  XmlNode root = this->Root();
  XmlNode config = d.AddElement(nullptr, "CONFIG", 2, 2);
  EXPECT_EQ(config, root);
  EXPECT_STREQ(d.GetNodeName(root), "CONFIG");
  EXPECT_EQ(d.AddElement(nullptr, "CONFIG", 2, 10), root);  // 8 is ignored at the top
  EXPECT_EQ(xml_contract::ChildNames(d, nullptr), (xml_contract::Names{"CONFIG"}));
}

TYPED_TEST_P(XmlDocContract, PathsFromTheTop) {
  CLiteXml& d = this->D();
  XmlNode root = this->Root();
  XmlNode other = d.CreatePathFromTop(" // SysSet / other ", 2, 2);
  ASSERT_NE(other, nullptr);
  EXPECT_STREQ(d.GetNodeName(other), "other");
  XmlNode sysset = d.GetParent(other);
  EXPECT_STREQ(d.GetNodeName(sysset), "SysSet");
  EXPECT_EQ(d.GetParent(sysset), root);
  EXPECT_EQ(d.FindPathFromTop("ROOT/SysSet"), sysset);
  EXPECT_EQ(d.FindPathFromTop("//sysset/OTHER"), other);
  EXPECT_EQ(d.CreatePathFromTop("//SysSet/other", 2, 2), other);  // nothing new
  EXPECT_EQ(xml_contract::ChildNames(d, sysset), (xml_contract::Names{"other"}));
  EXPECT_EQ(d.FindPathFromTop("ROOT/SysSet/missing"), nullptr);
  EXPECT_EQ(d.FindPathFromTop(nullptr), nullptr);
  EXPECT_EQ(d.CreatePathFromTop(nullptr, 2, 2), nullptr);

  // An existing element that never had a child takes none through a path.
  ASSERT_NE(d.AddElement(sysset, "leaf", 1, 2), nullptr);
  EXPECT_EQ(d.CreatePathFromTop("//SysSet/leaf/x", 2, 2), nullptr);
  EXPECT_EQ(d.FindPathFromTop("//SysSet/leaf/x"), nullptr);
}

TYPED_TEST_P(XmlDocContract, PathsBelowANode) {
  CLiteXml& d = this->D();
  XmlNode root = this->Root();
  XmlNode item = d.CreatePath(root, "vip/ymd/ITEM", 2, 2);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(d.FindPath(root, " vip / YMD /item"), item);
  EXPECT_EQ(d.FindPath(root, "vip/zyzs"), nullptr);
  EXPECT_EQ(d.CreatePath(root, "", 2, 2), root);
  EXPECT_EQ(d.FindPath(root, ""), root);
}

TYPED_TEST_P(XmlDocContract, InsertNodePlacesAfterAGivenSibling) {
  CLiteXml& d = this->D();
  XmlNode root = this->Root();
  XmlNode b = d.InsertNode(root, nullptr, "b", 1, 2);
  XmlNode a = d.InsertNode(root, nullptr, "a", 1, 2);  // first place
  XmlNode c = d.InsertNode(root, b, "cdef", 1, 2);     // the first name-length bytes
  ASSERT_NE(a, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(xml_contract::ChildNames(d, root), (xml_contract::Names{"a", "b", "c"}));
  EXPECT_EQ(d.GetParent(c), root);
  // A top-level element is the root, renamed.
  EXPECT_EQ(d.InsertNode(nullptr, nullptr, "CONFIGXX", 6, 2), root);
  EXPECT_STREQ(d.GetNodeName(root), "CONFIG");
}

TYPED_TEST_P(XmlDocContract, RemovingChildren) {
  CLiteXml& d = this->D();
  XmlNode root = this->Root();
  for (const char* n : {"ITEM", "other", "item", "ITEM"}) this->Add(root, n, 10);
  EXPECT_EQ(d.RemoveChildren(root, "Item"), 1);
  EXPECT_EQ(xml_contract::ChildNames(d, root), (xml_contract::Names{"other"}));
  this->Add(d.FindChild(root, "other"), "deep");
  EXPECT_EQ(d.RemoveChildren(root, nullptr), 1);
  EXPECT_EQ(d.GetFirstChild(root), nullptr);
}

TYPED_TEST_P(XmlDocContract, RemovingChildrenByAttribute) {
  CLiteXml& d = this->D();
  XmlNode root = this->Root();
  const struct {
    const char* name;
    const char* value;  // of attribute zqdm; null: none
  } rows[] = {{"ITEM", "600000"}, {"ITEM", "000001"}, {"ITEM", nullptr}, {"OTHER", "600000"}, {"ITEM", "600000"}};
  const struct {
    const char* name;
    const char* value;
    xml_contract::Names left;  // name:value
  } cases[] = {
      {"ITEM", "600000", {"ITEM:000001", "ITEM:-", "OTHER:600000"}},
      {nullptr, "600000", {"ITEM:000001", "ITEM:-"}},
      {"item", nullptr, {"ITEM:-", "OTHER:600000"}},
      {nullptr, nullptr, {"ITEM:-"}},
      {"ITEM", "999999", {"ITEM:600000", "ITEM:000001", "ITEM:-", "OTHER:600000", "ITEM:600000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name ? c.name : "(any)") + " " + (c.value ? c.value : "(any)"));
    d.RemoveChildren(root, nullptr);
    for (const auto& r : rows) {
      XmlNode n = this->Add(root, r.name, 10);
      if (r.value != nullptr) d.SetAttrib(n, "zqdm", r.value);
    }
    EXPECT_EQ(d.RemoveChildrenByAttrib(root, c.name, "ZQDM", c.value), 1);
    xml_contract::Names left;
    for (XmlNode n = d.GetFirstChild(root); n != nullptr; n = d.GetNextSibling(n)) {
      const char* v = d.GetAttribValueByName(n, "zqdm");
      left.push_back(std::string(d.GetNodeName(n)) + ":" + (v ? v : "-"));
    }
    EXPECT_EQ(left, c.left);
  }
}

TYPED_TEST_P(XmlDocContract, TheRootIsNeverLost) {
  CLiteXml& d = this->D();
  XmlNode root = this->Root();
  XmlNode child = this->Add(root, "SysSet");
  EXPECT_EQ(d.RemoveNode(child), 1);
  EXPECT_EQ(d.GetFirstChild(root), nullptr);
  EXPECT_EQ(d.RemoveNode(nullptr), 0);

  d.AddElement(nullptr, "CONFIG", 2, 2);
  this->Add(this->Root(), "x");
  EXPECT_EQ(d.RemoveNode(this->Root()), 1);
  XmlNode fresh = d.GetFirstChild(nullptr);
  ASSERT_NE(fresh, nullptr);
  EXPECT_STREQ(d.GetNodeName(fresh), "CONFIG");  // the last root name
  EXPECT_EQ(d.GetFirstChild(fresh), nullptr);
  EXPECT_EQ(d.GetNextSibling(fresh), nullptr);

  EXPECT_EQ(d.RemoveChildren(nullptr, nullptr), 1);
  ASSERT_NE(d.GetFirstChild(nullptr), nullptr);
  EXPECT_STREQ(d.GetNodeName(d.GetFirstChild(nullptr)), "CONFIG");

  EXPECT_EQ(d.RemoveNode(kXmlAllNodes), 1);  // only this leaves nothing
  EXPECT_EQ(d.GetFirstChild(nullptr), nullptr);
}

TYPED_TEST_P(XmlDocContract, NodeText) {
  CLiteXml& d = this->D();
  XmlNode root = this->Root();
  XmlNode e = d.AddElement(root, "Debug", 1, 2);
  EXPECT_EQ(d.GetNodeText(e), nullptr);
  EXPECT_EQ(d.SetNodeText(e, "first"), 1);
  EXPECT_STREQ(d.GetNodeText(e), "first");
  EXPECT_EQ(d.GetNodeType(e), 1);  // the text does not change the element's type
  XmlNode t = d.GetFirstChild(e);
  EXPECT_EQ(d.GetNodeType(t), 3);
  EXPECT_STREQ(d.GetNodeName(t), "first");
  EXPECT_EQ(d.SetNodeText(e, "second"), 1);
  EXPECT_STREQ(d.GetNodeText(e), "second");
  EXPECT_EQ(d.GetNextSibling(d.GetFirstChild(e)), nullptr);  // replaced, not added

  XmlNode p = this->Add(root, "P");
  XmlNode kid = this->Add(p, "kid");
  EXPECT_EQ(d.SetNodeText(p, "x"), 0);  // the first child is an element
  EXPECT_EQ(d.GetFirstChild(p), kid);
  EXPECT_EQ(d.GetNextSibling(kid), nullptr);
  EXPECT_EQ(d.GetNodeText(p), nullptr);
  EXPECT_EQ(d.SetNodeText(nullptr, "x"), 0);
  EXPECT_EQ(d.SetNodeText(e, nullptr), 0);
}

TYPED_TEST_P(XmlDocContract, AttributesKeepCreationOrder) {
  CLiteXml& d = this->D();
  XmlNode e = this->Add(this->Root(), "OTHER");
  EXPECT_EQ(d.SetAttrib(e, "HQUPDATE", "5"), 1);
  EXPECT_EQ(d.SetAttrib(e, "TIMEOUT", "30"), 1);
  EXPECT_EQ(d.SetAttrib(e, "hqupdate", "6"), 1);  // the same attribute
  EXPECT_EQ(xml_contract::Attribs(d, e), (xml_contract::Names{"HQUPDATE=6", "TIMEOUT=30"}));
  EXPECT_STREQ(d.GetAttribValueByName(e, "timeout"), "30");
  EXPECT_EQ(d.GetAttribValueByName(e, "LOCKTIME"), nullptr);
  XmlAttr a = d.FindAttrib(e, "TimeOut");
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(d.GetAttribName(a), "TIMEOUT");
  EXPECT_STREQ(d.GetAttribValue(a), "30");
  EXPECT_EQ(d.GetNextAttrib(a), nullptr);
  EXPECT_EQ(d.FindAttrib(e, "none"), nullptr);
  EXPECT_EQ(d.SetAttrib(nullptr, "a", "b"), 0);
  EXPECT_EQ(d.SetAttrib(e, nullptr, "b"), 0);
  EXPECT_EQ(d.SetAttrib(e, "a", nullptr), 0);
  EXPECT_EQ(xml_contract::Attribs(d, e).size(), 2u);
}

TYPED_TEST_P(XmlDocContract, NewAndAddedAttributes) {
  CLiteXml& d = this->D();
  XmlNode e = this->Add(this->Root(), "ITEM");
  XmlAttr first = d.NewAttrib(e, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(d.GetFirstAttrib(e), first);
  EXPECT_STREQ(d.GetAttribValue(first), "");
  EXPECT_EQ(d.SetAttribNameValue(first, "zqdm", "600000"), 1);
  XmlAttr second = d.NewAttrib(e, first);
  EXPECT_EQ(d.SetAttribNameValue(second, "wtbh", nullptr), 1);
  EXPECT_EQ(d.SetAttribNameValue(second, nullptr, "12"), 1);
  EXPECT_EQ(d.SetAttribNameValue(nullptr, "x", "y"), 0);
  EXPECT_EQ(xml_contract::Attribs(d, e), (xml_contract::Names{"zqdm=600000", "wtbh=12"}));

  XmlAttr found = d.AddAttrib(e, "ZQDM");  // found, and emptied
  EXPECT_EQ(found, first);
  EXPECT_STREQ(d.GetAttribValue(found), "");
  XmlAttr added = d.AddAttrib(e, "gddm");  // created at the end
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(xml_contract::Attribs(d, e), (xml_contract::Names{"zqdm=", "wtbh=12", "gddm="}));
  EXPECT_EQ(d.AddAttrib(nullptr, "x"), nullptr);
  EXPECT_EQ(d.AddAttrib(e, nullptr), nullptr);
}

TYPED_TEST_P(XmlDocContract, RemovingAttributes) {
  CLiteXml& d = this->D();
  XmlNode e = this->Add(this->Root(), "ITEM");
  d.SetAttrib(e, "a", "1");
  d.SetAttrib(e, "b", "2");
  XmlAttr dup = d.NewAttrib(e, d.FindAttrib(e, "b"));
  d.SetAttribNameValue(dup, "A", "3");  // a second attribute of the name
  d.SetAttrib(e, "c", "4");
  EXPECT_EQ(d.RemoveAttrib(e, "a"), 1);  // every one of the name
  EXPECT_EQ(xml_contract::Attribs(d, e), (xml_contract::Names{"b=2", "c=4"}));
  EXPECT_EQ(d.RemoveAttrib(e, nullptr), 0);
  EXPECT_EQ(d.RemoveAttrib(nullptr, "b"), 0);
  EXPECT_EQ(d.RemoveAllAttribs(e), 1);
  EXPECT_EQ(d.GetFirstAttrib(e), nullptr);
}

TYPED_TEST_P(XmlDocContract, TextsAreKeptByteForByte) {
  CLiteXml& d = this->D();
  XmlNode e = this->Add(this->Root(), "证券");
  ASSERT_NE(e, nullptr);
  d.SetAttrib(e, "zqmc", "浦发银行 &<>\"\t");
  EXPECT_STREQ(d.GetNodeName(e), "证券");
  EXPECT_STREQ(d.GetAttribValueByName(e, "ZQMC"), "浦发银行 &<>\"\t");
  EXPECT_EQ(d.FindChild(this->Root(), "证券"), e);
  const std::string longName(300, 'n');
  XmlNode l = this->Add(this->Root(), longName.c_str());
  EXPECT_EQ(d.GetNodeName(l), longName);
  d.SetAttrib(l, longName.c_str(), longName.c_str());
  EXPECT_EQ(d.GetAttribValueByName(l, longName.c_str()), longName);
}

REGISTER_TYPED_TEST_SUITE_P(XmlDocContract, FreshDocumentHoldsOneEmptyRoot, AddElementFindsOrCreatesByName,
                            ElementTypesFollowChildren, TopLevelAddElementNamesTheOneRoot, PathsFromTheTop,
                            PathsBelowANode, InsertNodePlacesAfterAGivenSibling, RemovingChildren,
                            RemovingChildrenByAttribute, TheRootIsNeverLost, NodeText,
                            AttributesKeepCreationOrder, NewAndAddedAttributes, RemovingAttributes,
                            TextsAreKeptByteForByte);
