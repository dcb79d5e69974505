#include "tessel/litexml/xmlprofile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tessel/clib/clib_verify.h"
#include "tessel/mlang/safe_sprintf.h"
#include "tests/tessel/litexml/xmldoc_contract.h"

namespace {

using xml_contract::Attribs;
using xml_contract::ChildNames;
using xml_contract::Names;

int CountNodes(CLiteXml& d, XmlNode parent) {
  int n = 0;
  for (XmlNode c = d.GetFirstChild(parent); c != nullptr; c = d.GetNextSibling(c)) n += 1 + CountNodes(d, c);
  return n;
}

// A settings group as a routine that both loads and stores it.
struct OtherGroup {
  LONG hqupdate = 0;
  ULONG colour = 0;
  BOOL outopenfile = FALSE;
  double rate = 0;
  char name[16] = {};

  void Exchange(CXmlProfile& px) {
    CXmlSection s = px.GetSection("SysSet/OTHER");
    PX_Long(s, "HQUPDATE", &hqupdate, 5);
    PX_ULong(s, "COLOUR", &colour, 0xFF);
    PX_Bool(s, "OUTOPENFILE", &outopenfile, TRUE);
    PX_Double(s, "RATE", &rate, 0.5);
    PX_String(s, "NAME", name, sizeof(name), "fyx");
  }
};

TEST(XmlProfile, LoadingAMissingGroupGivesDefaultsAndCreatesNothing) {
  CXmlDoc doc;
  CXmlProfile px(&doc, TRUE);
  OtherGroup g;
  g.Exchange(px);
  EXPECT_EQ(g.hqupdate, 5);
  EXPECT_EQ(g.colour, 0xFFu);
  EXPECT_EQ(g.outopenfile, TRUE);
  EXPECT_DOUBLE_EQ(g.rate, 0.5);
  EXPECT_STREQ(g.name, "fyx");
  EXPECT_EQ(CountNodes(doc, nullptr), 1);
  EXPECT_FALSE(px.GetSection("SysSet").IsValid());
}

TEST(XmlProfile, StoringWritesEveryValueAndLoadsItBack) {
  CXmlDoc doc;
  OtherGroup stored;
  stored.hqupdate = 5;  // equal to its default: still written
  stored.colour = 4000000000u;
  stored.outopenfile = FALSE;
  stored.rate = 0.125;
  std::strcpy(stored.name, "快速");
  {
    CXmlProfile px(&doc, FALSE);
    stored.Exchange(px);
  }
  XmlNode other = doc.FindPathFromTop("//SysSet/OTHER");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(Attribs(doc, other),
            (Names{"HQUPDATE=5", "COLOUR=4000000000", "OUTOPENFILE=NO", "RATE=0.125000", "NAME=快速"}));
  CXmlProfile px(&doc, TRUE);
  OtherGroup loaded;
  loaded.Exchange(px);
  EXPECT_EQ(loaded.hqupdate, 5);
  EXPECT_EQ(loaded.colour, 4000000000u);
  EXPECT_EQ(loaded.outopenfile, FALSE);
  EXPECT_DOUBLE_EQ(loaded.rate, 0.125);
  EXPECT_STREQ(loaded.name, "快速");
}

// How a stored text reads back as each type.
TEST(XmlProfile, TextsReadAsNumbers) {
  const struct {
    const char* text;
    LONG asLong;
    USHORT asUShort;
    ULONG asULong;
    SHORT asShort;
    signed char asByte;
  } cases[] = {
      {"12abc", 12, 12, 12, 12, 12},
      {"0X1F", 0, 31, 31, 0, 0},
      {" 0x1f ", 0, 31, 31, 0, 0},
      {"-1", -1, 0xFFFF, 0xFFFFFFFFu, -1, -1},
      {"300", 300, 300, 300, 300, 44},
      {"70000", 70000, 4464, 70000, 4464, 112},
      {"", 0, 0, 0, 0, 0},
      {"abc", 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CXmlDoc doc;
    doc.SetAttrib(doc.GetRootElement(), "k", c.text);
    CXmlProfile px(&doc, TRUE);
    CXmlSection s = px.GetRootSection();
    LONG l = 7;
    USHORT us = 7;
    ULONG ul = 7;
    SHORT sh = 7;
    signed char b = 7;
    EXPECT_TRUE(s.ReadLong("k", &l, 99));  // found, even when empty
    EXPECT_TRUE(s.ReadUShort("k", &us, 99));
    EXPECT_TRUE(s.ReadULong("k", &ul, 99));
    EXPECT_TRUE(s.ReadShort("k", &sh, 99));
    EXPECT_TRUE(s.ReadByte("k", &b, 99));
    EXPECT_EQ(l, c.asLong);
    EXPECT_EQ(us, c.asUShort);
    EXPECT_EQ(ul, c.asULong);
    EXPECT_EQ(sh, c.asShort);
    EXPECT_EQ(b, c.asByte);
  }
}

TEST(XmlProfile, TextsReadAsBool) {
  const struct {
    const char* text;
    BOOL value;
  } cases[] = {{"YES", TRUE}, {"true", TRUE}, {"Yes", TRUE}, {"1", TRUE}, {"2", FALSE},
               {"NO", FALSE}, {"", FALSE},    {"on", FALSE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CXmlDoc doc;
    doc.SetAttrib(doc.GetRootElement(), "b", c.text);
    CXmlProfile px(&doc, TRUE);
    BOOL v = 5;
    EXPECT_TRUE(PX_Bool(px.GetRootSection(), "b", &v, TRUE));
    EXPECT_EQ(v, c.value);
  }
}

TEST(XmlProfile, ValuesAreWrittenInTheirTextForms) {
  CXmlDoc doc;
  CXmlProfile px(&doc, FALSE);
  CXmlSection s = px.GetSection("T");
  signed char b = -5;
  SHORT sh = -300;
  USHORT us = 65535;
  LONG l = -2147483647 - 1;
  ULONG ul = 0xFFFFFFFFu;
  BOOL t = 7;
  float f = 0.1f;
  double d = 2.5;
  EXPECT_EQ(PX_Byte(s, "b", &b, 0), 1);
  EXPECT_EQ(PX_Short(s, "sh", &sh, 0), 1);
  EXPECT_EQ(PX_UShort(s, "us", &us, 0), 1);
  EXPECT_EQ(PX_Long(s, "l", &l, 0), 1);
  EXPECT_EQ(PX_ULong(s, "ul", &ul, 0), 1);
  EXPECT_EQ(PX_Bool(s, "t", &t, 0), 1);
  EXPECT_EQ(PX_Float(s, "f", &f, 0), 1);
  EXPECT_EQ(PX_Double(s, "d", &d, 0), 1);
  EXPECT_EQ(Attribs(doc, s.GetElement()), (Names{"b=-5", "sh=-300", "us=65535", "l=-2147483648",
                                                 "ul=4294967295", "t=YES", "f=0.100000", "d=2.500000"}));
}

// The number texts are exactly what the library's formatter makes of
// "%d", "%u" and "%f".
TEST(XmlProfile, NumberTextsMatchTheFormatter) {
  CXmlDoc doc;
  CXmlProfile px(&doc, FALSE);
  CXmlSection s = px.GetSection("T");
  auto text = [&](const char* key) { return std::string(doc.GetAttribValueByName(s.GetElement(), key)); };
  auto formatted = [](const char* format, auto value) {
    char buffer[260];
    SafeSprintf(buffer, sizeof(buffer), format, value);
    return std::string(buffer);
  };
  for (LONG v : {0, 1, -1, 9, 10, -10, 99, 100, 123456789, -2147483647 - 1, 2147483647}) {
    SCOPED_TRACE(v);
    s.WriteLong("l", v);
    EXPECT_EQ(text("l"), formatted("%d", v));
    s.WriteShort("sh", static_cast<SHORT>(v));
    EXPECT_EQ(text("sh"), formatted("%d", static_cast<int>(static_cast<SHORT>(v))));
    s.WriteByte("b", static_cast<signed char>(v));
    EXPECT_EQ(text("b"), formatted("%d", static_cast<int>(static_cast<signed char>(v))));
    s.WriteUShort("us", static_cast<USHORT>(v));
    EXPECT_EQ(text("us"), formatted("%d", static_cast<int>(static_cast<USHORT>(v))));
    s.WriteULong("ul", static_cast<ULONG>(v));
    EXPECT_EQ(text("ul"), formatted("%u", static_cast<ULONG>(v)));
  }
  for (double v : {0.0, -0.0, 0.1, 1e-7, -2.5, 1234567.8915, 1e300}) {
    SCOPED_TRACE(v);
    s.WriteDouble("d", v);
    EXPECT_EQ(text("d"), formatted("%f", v));
  }
  s.WriteBool("t", FALSE);
  EXPECT_EQ(text("t"), "NO");
}

TEST(XmlProfile, ReadStringCutsToTheBuffer) {
  CXmlDoc doc;
  doc.SetAttrib(doc.GetRootElement(), "s", "123456789");
  CXmlProfile px(&doc, TRUE);
  CXmlSection s = px.GetRootSection();
  char buf[6];
  EXPECT_TRUE(s.ReadString("s", buf, sizeof(buf), "d"));
  EXPECT_STREQ(buf, "12345");
  EXPECT_FALSE(s.ReadString("missing", buf, sizeof(buf), "default-long"));
  EXPECT_STREQ(buf, "defau");
  EXPECT_FALSE(s.ReadString("missing", buf, sizeof(buf), nullptr));
  EXPECT_STREQ(buf, "");
  EXPECT_TRUE(s.ReadString("s", nullptr, 10, "d"));  // nothing copied
  std::strcpy(buf, "keep");
  EXPECT_TRUE(s.ReadString("s", buf, 0, "d"));
  EXPECT_STREQ(buf, "keep");
}

TEST(XmlProfile, NumberedAndNestedKeys) {
  CXmlDoc doc;
  XmlNode root = doc.GetRootElement();
  doc.SetAttrib(root, "F5", "42");
  doc.SetAttrib(root, "F7", "text");
  XmlNode log = doc.CreatePath(root, "Common/Debug", 2, 2);
  doc.SetAttrib(log, "Log", "YES");
  doc.SetAttrib(log, "Val", "1");
  doc.SetAttrib(doc.CreatePath(root, "Common/Limit", 2, 2), "Val", "99");
  doc.SetAttrib(doc.CreatePath(root, "Common/Name", 2, 2), "Val", "abc");
  const int before = CountNodes(doc, nullptr);

  CXmlProfile px(&doc, TRUE);
  CXmlSection s = px.GetRootSection();
  LONG l = 0;
  EXPECT_TRUE(s.ReadLongF(0x10005, &l, -1));  // low 16 bits: F5
  EXPECT_EQ(l, 42);
  char buf[8];
  EXPECT_TRUE(s.ReadStringF(7, buf, sizeof(buf), ""));
  EXPECT_STREQ(buf, "text");
  BOOL b = FALSE;
  EXPECT_TRUE(s.ReadBoolAt("Common", nullptr, &b, FALSE) == FALSE);  // Common has no Val
  EXPECT_TRUE(s.GetSection("Common").ReadBoolAt("Debug", "Log", &b, FALSE));
  EXPECT_EQ(b, TRUE);
  EXPECT_TRUE(s.ReadBoolVal("Common", "Debug", &b, FALSE));
  EXPECT_TRUE(s.ReadLongVal("Common", "Limit", &l, 0));
  EXPECT_EQ(l, 99);
  EXPECT_TRUE(s.ReadStringVal("Common", "Name", buf, sizeof(buf), ""));
  EXPECT_STREQ(buf, "abc");
  EXPECT_FALSE(s.ReadLongVal("Common", "Missing", &l, 3));
  EXPECT_EQ(l, 3);
  EXPECT_FALSE(s.ReadLongVal("Nope", "Missing", &l, 4));
  EXPECT_EQ(l, 4);
  EXPECT_EQ(CountNodes(doc, nullptr), before);  // loading made nothing
}

TEST(XmlProfile, DefaultMarks) {
  const struct {
    int flags;
    const char* stored;  // the attribute after storing the default; null: absent
    bool markIsMissing;  // "[default]" reads as missing
  } cases[] = {{0, "3", false}, {XMLPX_DEFAULT_MARK, "[default]", true}, {XMLPX_REMOVE_DEFAULT, nullptr, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    CXmlDoc doc;
    {
      CXmlProfile px(&doc, FALSE, c.flags);
      CXmlSection s = px.GetSection("G");
      s.WriteLong("k", 1);
      LONG v = 3;
      PX_Long(s, "k", &v, 3);
      LONG other = 4;
      PX_Long(s, "j", &other, 3);  // not the default: written in every mode
    }
    XmlNode g = doc.FindPathFromTop("//G");
    const char* k = doc.GetAttribValueByName(g, "k");
    if (c.stored == nullptr) {
      EXPECT_EQ(k, nullptr);
    } else {
      EXPECT_STREQ(k, c.stored);
    }
    EXPECT_STREQ(doc.GetAttribValueByName(g, "j"), "4");
    doc.SetAttrib(g, "m", "[DEFAULT]");
    CXmlProfile px(&doc, TRUE, c.flags);
    LONG m = 0;
    EXPECT_EQ(px.GetSection("G").ReadLong("m", &m, 8), c.markIsMissing ? FALSE : TRUE);
    EXPECT_EQ(m, c.markIsMissing ? 8 : 0);
  }
}

TEST(XmlProfile, StoringAListReplacesItsItems) {
  CXmlDoc doc;
  XmlNode list = doc.CreatePathFromTop("//vip/ymd", 2, 2);
  for (int i = 0; i < 5; ++i) doc.SetAttrib(doc.AddElement(list, "ITEM", 2, 10), "n", "old");
  doc.AddElement(list, "other", 2, 10);
  doc.InsertNode(list, nullptr, "ITEM", 4, 2);  // a sixth, in front

  CXmlProfile px(&doc, FALSE);
  CXmlSection s = px.GetSection("vip/ymd");
  CXmlSectionEnum e = s.EnumSections("ITEM", 3);
  EXPECT_EQ(e.GetCount(), 3);
  EXPECT_EQ(ChildNames(doc, list), (Names{"other", "ITEM", "ITEM", "ITEM"}));
  int n = 0;
  for (XmlNode pos = e.FindFirst(); pos != nullptr;) {
    CXmlSection item = e.FindNext(pos);
    EXPECT_EQ(doc.GetFirstAttrib(item.GetElement()), nullptr);  // new and empty
    LONG v = n++;
    PX_Long(item, "n", &v, 0);
  }
  EXPECT_EQ(n, 3);

  CXmlProfile in(&doc, TRUE);
  CXmlSectionEnum le = in.GetSection("vip/ymd").EnumSections("item", 0);
  EXPECT_EQ(le.GetCount(), 3);
  n = 0;
  for (XmlNode pos = le.FindFirst(); pos != nullptr; ++n) {
    LONG v = -1;
    PX_Long(le.FindNext(pos), "n", &v, -1);
    EXPECT_EQ(v, n);
  }
  EXPECT_EQ(n, 3);
}

TEST(XmlProfile, EnumerationMatching) {
  CXmlDoc doc;
  XmlNode list = doc.CreatePathFromTop("//L", 2, 2);
  for (const char* name : {"ITEM", "item", "ITEMS", "other", "ITEM", "ITEM"}) doc.AddElement(list, name, 2, 10);
  XmlNode hidden = doc.GetNextSibling(doc.GetNextSibling(doc.GetNextSibling(doc.GetNextSibling(doc.GetFirstChild(list)))));
  doc.SetNodeType(hidden, 5);                            // the fifth: skipped
  doc.SetNodeType(doc.GetNextSibling(hidden), 6);        // the sixth: skipped
  const struct {
    const char* pattern;
    int count;
    Names visited;
  } cases[] = {
      {"ITEM", 2, {"ITEM", "item"}},       // without regard to case
      {"IT*", 2, {"ITEM", "ITEMS"}},       // wildcards are case-sensitive
      {"?tem", 1, {"item"}},
      {"", 4, {}},                         // counts every child, visits none
  };
  CXmlProfile px(&doc, TRUE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    CXmlSectionEnum e(&px, list, c.pattern, 0);
    EXPECT_EQ(e.GetCount(), c.count);
    Names visited;
    for (XmlNode pos = e.FindFirst(); pos != nullptr;) visited.push_back(doc.GetNodeName(e.FindNext(pos).GetElement()));
    EXPECT_EQ(visited, c.visited);
  }
}

// A section without element is no licence to touch the top level.
TEST(XmlProfile, ASectionWithoutElementChangesNothing) {
  CXmlDoc doc;
  XmlNode leaf = doc.AddElement(doc.GetRootElement(), "leaf", 1, 2);
  doc.SetAttrib(leaf, "k", "v");
  CXmlProfile px(&doc, FALSE);
  CXmlSection missing(&px, nullptr);
  EXPECT_FALSE(missing.IsValid());
  EXPECT_FALSE(missing.GetSection("x").IsValid());
  missing.Clear();
  CXmlSectionEnum e = missing.EnumSections("ITEM", 3);
  EXPECT_EQ(e.GetCount(), 0);
  EXPECT_EQ(e.FindFirst(), nullptr);
  LONG v = 1;
  EXPECT_EQ(PX_Long(missing, "k", &v, 0), 0);
  EXPECT_STREQ(doc.GetRootName(), "ROOT");
  EXPECT_EQ(ChildNames(doc, nullptr), (Names{"ROOT"}));
  EXPECT_EQ(ChildNames(doc, doc.GetRootElement()), (Names{"leaf"}));

  px.GetSection("keep").Clear();  // an existing, empty section: cleared
  CXmlSection l = px.GetRootSection().GetSection("leaf");
  EXPECT_TRUE(l.IsValid());
  l.Clear();
  EXPECT_EQ(doc.GetFirstAttrib(leaf), nullptr);
}

std::string g_lastCheck;
void RecordCheck(const char* text, const char*, UINT) { g_lastCheck = text; }

TEST(XmlProfile, SectionsAreFoundWhenLoadingAndMadeOnRequest) {
  CXmlDoc doc;
  CXmlProfile px(&doc, TRUE);
  EXPECT_FALSE(px.GetSection("a/b").IsValid());
  EXPECT_FALSE(px.GetRootSection().GetSection("a").IsValid());
  CXmlSection made = px.GetSection("a/b", 1);  // bit 0: create while loading
  ASSERT_TRUE(made.IsValid());
  EXPECT_EQ(made.GetElement(), doc.FindPathFromTop("//a/b"));
  EXPECT_TRUE(px.GetRootSection().GetSection("c", 1 + 2).IsValid());
  EXPECT_TRUE(made.IsLoading());
  EXPECT_FALSE(made.IsStoring());
}

TEST(XmlProfile, ADocumentWithoutRootIsReportedAndLeftAlone) {
  ClibVerifyHook old = clibSetVerifyHook(&RecordCheck);
  CXmlDoc doc;
  doc.RemoveNode(kXmlAllNodes);
  CXmlProfile px(&doc, FALSE);
  g_lastCheck.clear();
  CXmlSection s = px.GetSection("SysSet/OTHER");
  EXPECT_FALSE(s.IsValid());
  EXPECT_NE(g_lastCheck.find("m_hRoot!=NULL"), std::string::npos) << g_lastCheck;
  EXPECT_EQ(doc.GetFirstChild(nullptr), nullptr);

  g_lastCheck.clear();
  CXmlSection orphan;  // no profile
  LONG v = 1;
  EXPECT_EQ(PX_Long(orphan, "k", &v, 9), FALSE);  // taken as loading: the default
  EXPECT_EQ(v, 9);
  EXPECT_NE(g_lastCheck.find("m_pPX!=NULL"), std::string::npos) << g_lastCheck;
  clibSetVerifyHook(old);
}

}  // namespace
