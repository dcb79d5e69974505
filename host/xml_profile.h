// IXMLProfile: a host-kept XML document (system, user, common and login
// information profiles). The module wraps it in its own document adapter and
// relays its node and attribute operations here one to one, so the 28
// operations below are a fixed table: same order, same arguments, results
// passed back unchanged.
//
// Node and attribute handles are the host's opaque values; a null node means
// the top level where an operation accepts it. RemoveNode also accepts the
// handle value -1 (remove everything). Names are compared without regard to
// ASCII case. Texts are UTF-8; a returned text stays valid until its node or
// attribute is changed or removed. The module never deletes a profile: the
// host owns it. One thread uses a profile at a time.
#pragma once

namespace host {

// Node types as the documents use them.
inline constexpr int kXmlNodeHeader = 0;
inline constexpr int kXmlNodeElement = 1;
inline constexpr int kXmlNodeParent = 2;  // element that has received a child
inline constexpr int kXmlNodeText = 3;
inline constexpr int kXmlNodeSkipped1 = 5;  // skipped by name searches
inline constexpr int kXmlNodeSkipped2 = 6;

// AddNode / CreatePath flags.
inline constexpr int kXmlAddFirst = 4;
inline constexpr int kXmlAddAlwaysNew = 8;
inline constexpr int kXmlAddEmptyFound = 0x10;

inline constexpr const char* kXmlRootName = "ROOT";
inline constexpr int kXmlCodePage = 936;

}  // namespace host

using XmlNode = void*;
using XmlAttr = void*;

class IXMLProfile {
 public:
  virtual int GetNodeType(XmlNode node) = 0;                                                 // 0
  virtual const char* GetNodeName(XmlNode node) = 0;                                         // 1
  virtual const char* GetNodeText(XmlNode node) = 0;                                         // 2
  virtual XmlNode GetParentNode(XmlNode node) = 0;                                           // 3
  virtual XmlNode GetFirstChild(XmlNode node) = 0;                                           // 4
  virtual XmlNode GetNextSibling(XmlNode node) = 0;                                          // 5
  virtual XmlNode FindChildElement(XmlNode parent, const char* name) = 0;                    // 6
  virtual XmlNode InsertNode(XmlNode parent, XmlNode after, const char* name, int nameLen,
                             int type) = 0;                                                  // 7
  virtual XmlNode AddNode(XmlNode parent, const char* name, int type, int flags) = 0;        // 8
  virtual XmlNode CreatePath(const char* path, int type, int flags) = 0;                     // 9
  virtual XmlNode FindPath(const char* path) = 0;                                            // 10
  virtual int RemoveChildrenByAttribute(XmlNode parent, const char* child, const char* attr,
                                        const char* value) = 0;                              // 11
  virtual int RemoveChildren(XmlNode parent, const char* name) = 0;                          // 12
  virtual int RemoveNode(XmlNode node) = 0;                                                  // 13
  virtual int SetNodeText(XmlNode node, const char* text) = 0;                               // 14
  virtual int SetNodeType(XmlNode node, int type) = 0;                                       // 15
  virtual const char* GetAttributeName(XmlAttr attr) = 0;                                    // 16
  virtual const char* GetAttribute(XmlNode node, const char* name) = 0;                      // 17
  virtual const char* GetAttributeValue(XmlAttr attr) = 0;                                   // 18
  virtual XmlAttr GetFirstAttribute(XmlNode node) = 0;                                       // 19
  virtual XmlAttr GetNextAttribute(XmlAttr attr) = 0;                                        // 20
  virtual XmlAttr FindAttribute(XmlNode node, const char* name) = 0;                         // 21
  virtual XmlAttr InsertAttribute(XmlNode node, XmlAttr after) = 0;                          // 22
  virtual XmlAttr AddAttribute(XmlNode node, const char* name) = 0;                          // 23
  virtual int SetAttribute(XmlNode node, const char* name, const char* value) = 0;           // 24
  virtual int SetAttributeNameValue(XmlAttr attr, const char* name, const char* value) = 0;  // 25
  virtual int RemoveAttribute(XmlNode node, const char* name) = 0;                           // 26
  virtual int RemoveAllAttributes(XmlNode node) = 0;                                         // 27

 protected:
  ~IXMLProfile() = default;
};
