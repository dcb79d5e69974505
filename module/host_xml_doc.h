// CHostXmlDoc: a CXmlDoc whose node and attribute operations are carried out
// by one of the host's XML objects (IXMLProfile) instead of the in-memory tree.
//
// Operation n of the document (slots 1 to 28) calls operation n - 1 of the host
// object with the same arguments and returns its result unchanged: no checks,
// no conversions, no state. The adapter holds no reference on the host object,
// which must outlive it; it is built on the stack for one exchange and used on
// that one thread. Never wrap a null host object: callers test it first.
#pragma once

#include "host/xml_profile.h"
#include "tessel/litexml/xml.h"

class CHostXmlDoc : public CXmlDoc {
 public:
  explicit CHostXmlDoc(IXMLProfile* host) : CXmlDoc("ROOT", 936), m_pHost(host) {}
  ~CHostXmlDoc() override = default;

  int GetNodeType(XmlNode node) override;
  const char* GetNodeName(XmlNode node) override;
  const char* GetNodeText(XmlNode node) override;
  XmlNode GetParent(XmlNode node) override;
  XmlNode GetFirstChild(XmlNode node) override;
  XmlNode GetNextSibling(XmlNode node) override;
  XmlNode FindChild(XmlNode parent, const char* name) override;
  XmlNode InsertNode(XmlNode parent, XmlNode after, const char* name, int nameLength, int type) override;
  XmlNode AddElement(XmlNode parent, const char* name, int type, int flags) override;
  XmlNode CreatePathFromTop(const char* path, int type, int flags) override;
  XmlNode FindPathFromTop(const char* path) override;
  int RemoveChildrenByAttrib(XmlNode parent, const char* name, const char* attribName,
                             const char* value) override;
  int RemoveChildren(XmlNode parent, const char* name) override;
  int RemoveNode(XmlNode node) override;
  int SetNodeText(XmlNode node, const char* text) override;
  int SetNodeType(XmlNode node, int type) override;
  const char* GetAttribName(XmlAttr attrib) override;
  const char* GetAttribValueByName(XmlNode node, const char* name) override;
  const char* GetAttribValue(XmlAttr attrib) override;
  XmlAttr GetFirstAttrib(XmlNode node) override;
  XmlAttr GetNextAttrib(XmlAttr attrib) override;
  XmlAttr FindAttrib(XmlNode node, const char* name) override;
  XmlAttr NewAttrib(XmlNode node, XmlAttr after) override;
  XmlAttr AddAttrib(XmlNode node, const char* name) override;
  int SetAttrib(XmlNode node, const char* name, const char* value) override;
  int SetAttribNameValue(XmlAttr attrib, const char* name, const char* value) override;
  int RemoveAttrib(XmlNode node, const char* name) override;
  int RemoveAllAttribs(XmlNode node) override;

  IXMLProfile* GetHost() const { return m_pHost; }

 private:
  IXMLProfile* m_pHost;
};
