/*
 * Runs the shared XML document contract against an adapter laid over a simulated host profile,
 * then adds checks that need the host itself. Those cover null for a missing path, several
 * adapters working on one host object, and values that must survive a save and a reload through a
 * second host.
 */
#include "module/host_xml_doc.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "hostsim/xml_profile.h"
#include "tessel/litexml/xmlprofile.h"
#include "tests/tessel/litexml/xmldoc_contract.h"
#include "tests/test_folder.h"

namespace {

struct HostBackedDoc {
  CLiteXml* Doc() { return &doc; }
  // Declared before doc, so the host exists when the adapter takes its address and is destroyed
  // after it.
  hostsim::SimXmlProfile host;
  CHostXmlDoc doc{&host};
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(HostBacked, XmlDocContract, ::testing::Types<HostBackedDoc>);

namespace {

TEST(HostXmlDoc, MissingPathIsTheHostsNull) {
  hostsim::SimXmlProfile host;
  CHostXmlDoc doc(&host);
  EXPECT_EQ(doc.FindPathFromTop("ROOT/none/deeper"), nullptr);
  EXPECT_EQ(doc.FindPath(doc.GetRootElement(), "none"), nullptr);
}

TEST(HostXmlDoc, AdaptersShareTheHostObjectAndLeaveItUsable) {
  hostsim::SimXmlProfile host;
  {
    CHostXmlDoc a(&host);
    CHostXmlDoc b(&host);
    XmlNode n = a.CreatePath(a.GetRootElement(), "SysSet/FYX", 2, 0);
    ASSERT_NE(n, nullptr);
    a.SetAttrib(n, "GFSPAN", "7");
    // Looked up in another letter case than it was created with, and through the other adapter,
    // yet it must be the very same node.
    XmlNode seen = b.FindPath(b.GetRootElement(), "sysset/fyx");
    ASSERT_EQ(seen, n);
    EXPECT_STREQ(b.GetAttribValueByName(seen, "gfspan"), "7");
  }
  // Both adapters are destroyed by now; the host must still hold the value and accept new ones.
  EXPECT_EQ(host.Value("ROOT/SysSet/FYX", "GFSPAN"), "7");
  host.SetValue("ROOT/SysSet/FYX", "CJSXSJ", "3");
  CHostXmlDoc again(&host);
  EXPECT_STREQ(again.GetAttribValueByName(again.FindPath(again.GetRootElement(), "SysSet/FYX"), "CJSXSJ"), "3");
}

TEST(HostXmlDoc, ProfileExchangeRoundTripsThroughTheHostsFile) {
  const auto file = std::filesystem::path(fyxtest::TestFolder("host_xml_doc_round_trip_").string() + ".xml");
  std::filesystem::remove(file);
  {
    hostsim::SimXmlProfile host(file);
    CHostXmlDoc doc(&host);
    CXmlProfile px(&doc, FALSE);
    CXmlSection s = px.GetRootSection().GetSection("vip").GetSection("gflock");
    LONG v = -12;
    char text[20] = "浦发银行";
    PX_Long(s, "setcode", &v, 0);
    PX_String(s, "zqmc", text, sizeof text, "");
    ASSERT_TRUE(host.Save());
  }
  hostsim::SimXmlProfile host(file);
  ASSERT_TRUE(host.Load());
  CHostXmlDoc doc(&host);
  // TRUE makes the same PX_ calls load instead of store, so v and text start out empty.
  CXmlProfile px(&doc, TRUE);
  CXmlSection s = px.GetRootSection().GetSection("VIP").GetSection("GFLOCK");
  ASSERT_TRUE(s.IsValid());
  LONG v = 0;
  char text[20] = {};
  EXPECT_TRUE(PX_Long(s, "setcode", &v, 0));
  PX_String(s, "zqmc", text, sizeof text, "");
  EXPECT_EQ(v, -12);
  EXPECT_STREQ(text, "浦发银行");
  std::filesystem::remove(file);
}

}  // namespace
