/*
 * Carries CXmlDoc operations over to the host's own XML tree, so code written against CXmlDoc can
 * work on that tree through virtual calls. A node or attribute handle returned by one method
 * belongs to the host and goes back to it as an argument of the next, so it must not be mixed with
 * handles of a document that has another tree behind it. The host pointer is the sole state used
 * here; the base class's own document takes no part.
 */
#include "module/host_xml_doc.h"

int CHostXmlDoc::GetNodeType(XmlNode node) { return m_pHost->GetNodeType(node); }
const char* CHostXmlDoc::GetNodeName(XmlNode node) { return m_pHost->GetNodeName(node); }
// The pointer comes straight from the host and no copy is made here, so how long the text stays
// valid is the host's matter.
const char* CHostXmlDoc::GetNodeText(XmlNode node) { return m_pHost->GetNodeText(node); }
XmlNode CHostXmlDoc::GetParent(XmlNode node) { return m_pHost->GetParentNode(node); }
XmlNode CHostXmlDoc::GetFirstChild(XmlNode node) { return m_pHost->GetFirstChild(node); }
XmlNode CHostXmlDoc::GetNextSibling(XmlNode node) { return m_pHost->GetNextSibling(node); }
XmlNode CHostXmlDoc::FindChild(XmlNode parent, const char* name) { return m_pHost->FindChildElement(parent, name); }
// The name travels with its length and is not terminated or measured here.
XmlNode CHostXmlDoc::InsertNode(XmlNode parent, XmlNode after, const char* name, int nameLength, int type) {
  return m_pHost->InsertNode(parent, after, name, nameLength, type);
}
XmlNode CHostXmlDoc::AddElement(XmlNode parent, const char* name, int type, int flags) {
  return m_pHost->AddNode(parent, name, type, flags);
}
// The path methods take no node: the host object itself decides where the path starts.
XmlNode CHostXmlDoc::CreatePathFromTop(const char* path, int type, int flags) {
  return m_pHost->CreatePath(path, type, flags);
}
XmlNode CHostXmlDoc::FindPathFromTop(const char* path) { return m_pHost->FindPath(path); }
int CHostXmlDoc::RemoveChildrenByAttrib(XmlNode parent, const char* name, const char* attribName,
                                        const char* value) {
  return m_pHost->RemoveChildrenByAttribute(parent, name, attribName, value);
}
int CHostXmlDoc::RemoveChildren(XmlNode parent, const char* name) { return m_pHost->RemoveChildren(parent, name); }
// No record is kept of handles still held by callers, so a loop that removes while it walks has to
// fetch GetNextSibling before it removes the current node.
int CHostXmlDoc::RemoveNode(XmlNode node) { return m_pHost->RemoveNode(node); }
int CHostXmlDoc::SetNodeText(XmlNode node, const char* text) { return m_pHost->SetNodeText(node, text); }
int CHostXmlDoc::SetNodeType(XmlNode node, int type) { return m_pHost->SetNodeType(node, type); }
const char* CHostXmlDoc::GetAttribName(XmlAttr attrib) { return m_pHost->GetAttributeName(attrib); }
const char* CHostXmlDoc::GetAttribValueByName(XmlNode node, const char* name) {
  return m_pHost->GetAttribute(node, name);
}
const char* CHostXmlDoc::GetAttribValue(XmlAttr attrib) { return m_pHost->GetAttributeValue(attrib); }
XmlAttr CHostXmlDoc::GetFirstAttrib(XmlNode node) { return m_pHost->GetFirstAttribute(node); }
XmlAttr CHostXmlDoc::GetNextAttrib(XmlAttr attrib) { return m_pHost->GetNextAttribute(attrib); }
XmlAttr CHostXmlDoc::FindAttrib(XmlNode node, const char* name) { return m_pHost->FindAttribute(node, name); }
// Takes no name; SetAttribNameValue can give the returned attribute its name and value.
XmlAttr CHostXmlDoc::NewAttrib(XmlNode node, XmlAttr after) { return m_pHost->InsertAttribute(node, after); }
XmlAttr CHostXmlDoc::AddAttrib(XmlNode node, const char* name) { return m_pHost->AddAttribute(node, name); }
int CHostXmlDoc::SetAttrib(XmlNode node, const char* name, const char* value) {
  return m_pHost->SetAttribute(node, name, value);
}
int CHostXmlDoc::SetAttribNameValue(XmlAttr attrib, const char* name, const char* value) {
  return m_pHost->SetAttributeNameValue(attrib, name, value);
}
int CHostXmlDoc::RemoveAttrib(XmlNode node, const char* name) { return m_pHost->RemoveAttribute(node, name); }
int CHostXmlDoc::RemoveAllAttribs(XmlNode node) { return m_pHost->RemoveAllAttributes(node); }
