// The risk notice's seam: the dialog registration and the name of the
// notice's mark in the user profile.
#include "core/risk_notice.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(RiskNoticeSeam, Sha256MatchesTheStandardVectors) {
  struct Case {
    std::string data;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the last block, a second one follows.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // Exactly one block of data, then a block of padding alone.
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.size());
    EXPECT_EQ(Sha256Hex(c.data), c.digest);
  }
}

TEST(RiskNoticeSeam, TheMarkNameHoldsOnlySafeCharactersAndTellsInputsApart) {
  const std::string digest = Sha256Hex("notice");
  EXPECT_EQ(RiskNoticeDay(2026, 1, 5), "0420260105");
  EXPECT_EQ(RiskNoticeSectionName("u10001", "0420260105", "580026", "notice"),
            "u10001_0420260105_580026_" + digest);
  // Separators, blanks, markup and the escape's own mark are spelled out.
  EXPECT_EQ(RiskNoticeSectionName("a/b c", "0420260105", "<58>", "notice"),
            "a-2Fb-20c_0420260105_-3C58-3E_" + digest);
  EXPECT_EQ(RiskNoticeSectionName("a-2F", "d", "c", "t").substr(0, 7), "a-2D2F_");
  EXPECT_NE(RiskNoticeSectionName("a-2F", "d", "c", "t"), RiskNoticeSectionName("a/", "d", "c", "t"));
  // A separator inside a part cannot pass for the one between parts.
  EXPECT_NE(RiskNoticeSectionName("u_1", "d", "c", "t"), RiskNoticeSectionName("u", "1_d", "c", "t"));

  const std::string hostile = RiskNoticeSectionName("u\xe7\x94\xa8", "0420260105", "580026",
                                                    "../FYXCODESET/\"x\" <y> 风险 \n");
  EXPECT_EQ(hostile.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos)
      << hostile;
}

INT_PTR AnyDialog(HostHelpers*, CWnd*, const std::string&, BOOL*) { return 1; }

TEST(RiskNoticeSeam, SettingTheDialogGivesBackThePreviousOne) {
  const RiskNoticeDialogFn before = SetRiskNoticeDialog(&AnyDialog);
  EXPECT_EQ(GetRiskNoticeDialog(), &AnyDialog);
  EXPECT_EQ(SetRiskNoticeDialog(before), &AnyDialog);
  EXPECT_EQ(GetRiskNoticeDialog(), before);
}

}  // namespace
