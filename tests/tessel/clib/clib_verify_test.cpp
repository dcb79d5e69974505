#include "tessel/clib/clib_verify.h"

#include <gtest/gtest.h>

#include "platform/files/debug_output.h"
#include <string>
#include <vector>

namespace {

struct Report {
  std::string text;
  std::string caption;
  UINT type;
};
std::vector<Report> g_reports;

void Capture(const char* text, const char* caption, UINT type) { g_reports.push_back({text, caption, type}); }

class ClibVerifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    previous_ = clibSetVerifyHook(Capture);
  }
  void TearDown() override { clibSetVerifyHook(previous_); }
  ClibVerifyHook previous_ = nullptr;
};

TEST_F(ClibVerifyTest, FailedCheckReportsUnitLineAndConditionThenGoesOn) {
  int* p = nullptr;
  int line = __LINE__ + 1;
  CLIB_VERIFY(clibIsValidAddress(p));
  CLIB_VERIFY(1 + 1 == 2);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].text, "FILE:" __FILE__ " LINE:" + std::to_string(line) +
                                   " EXCEPTION: clibIsValidAddress(p)");
  EXPECT_EQ(g_reports[0].caption, "CLIBVERIFY");
  EXPECT_EQ(g_reports[0].type, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(ClibVerifyTest, LongReportsAreCutToTheBuffer) {
  const std::string expression(3000, 'x');
  clibVerifyFailed("unit.cpp", 7, expression.c_str());
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].text.size(), 1023u);
  EXPECT_EQ(g_reports[0].text.rfind("FILE:unit.cpp LINE:7 EXCEPTION: xxx", 0), 0u);
}

TEST_F(ClibVerifyTest, DefaultWritesToStderrAndDebuggerOutput) {
  std::string debugged;
  SetDebugOutputSink([&](std::string_view text) { debugged += text; });
  clibSetVerifyHook(nullptr);
  testing::internal::CaptureStderr();
  clibVerifyFailed("u.cpp", 3, "pBlock!=NULL");
  const std::string expected = "CLIBVERIFY: FILE:u.cpp LINE:3 EXCEPTION: pBlock!=NULL\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
  SetDebugOutputSink({});
  EXPECT_EQ(debugged, expected);
}

}  // namespace
