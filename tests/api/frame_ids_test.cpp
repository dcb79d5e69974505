// The id table: each id to its case, the rules per case, and the module's
// feature registry offering every id with the table's title.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "api/service_ids.h"
#include "host/feature.h"
#include "module/globals.h"
#include "tessel/mlang/mlang.h"
#include "tests/api/service_fixture.h"

namespace {

class FrameIds : public ::testing::Test {
 protected:
  void SetUp() override { AnswerSubscribeFlag = 0; }
  void TearDown() override { AnswerSubscribeFlag = 0; }
};

TEST_F(FrameIds, EveryCaseButSixteenHasExactlyOneId) {
  int count = 0;
  const ServiceIdEntry* table = ServiceIdTable(&count);
  std::multiset<int> cases;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(table[i].id);
    EXPECT_EQ(MapFeatureId(table[i].id), table[i].caseNo);
    cases.insert(table[i].caseNo);
    // Only FN50 and FN273 run no body.
    const bool bodiless = table[i].caseNo == -1 || table[i].caseNo == kCaseFn273;
    EXPECT_EQ(table[i].body == nullptr, bodiless);
  }
  EXPECT_EQ(count, 69);
  for (int c = 0; c < kServiceCaseCount; ++c) EXPECT_EQ(cases.count(c), c == 16 ? 0u : 1u) << "case " << c;
  EXPECT_EQ(cases.count(-1), 1u);
}

TEST_F(FrameIds, IdsAreMatchedExactly) {
  struct Row {
    const char* id;
    int caseNo;
  } rows[] = {
      {"DorvaGN.FN16", 15}, {"DorvaGN.FN18", 17},  {"DorvaGN.FN19", 18},   {"DorvaGN.FN22", 21},
      {"DorvaGN.FN48", 54}, {"DorvaGN.FN51", 58},  {"DorvaGN.FN52", 57},   {"DorvaGN.FN273", 68},
      {"DorvaGN.FN15", -1}, {"DorvaGN.FN17", -1},  {"dorvagn.fn3", -1},    {"DorvaGN.fn3", -1},
      {"DorvaGN.FN3 ", -1}, {"DorvaGN.FN03", -1},  {"DorvaGN.FN", -1},     {"", -1},
      {nullptr, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id ? r.id : "(null)");
    EXPECT_EQ(MapFeatureId(r.id), r.caseNo);
  }
  EXPECT_EQ(AnswerSubscribeFlag, 0) << "only FN50 sets the subscription";
  EXPECT_EQ(FindServiceCase(16), nullptr);
}

TEST_F(FrameIds, Fn50SetsTheSubscriptionAndMapsToNoCase) {
  EXPECT_EQ(MapFeatureId("DorvaGN.FN50"), -1);
  EXPECT_EQ(AnswerSubscribeFlag, 1);
  EXPECT_EQ(MapFeatureId("DorvaGN.FN50"), -1);
  EXPECT_EQ(AnswerSubscribeFlag, 1);
}

TEST_F(FrameIds, RulesOfTheCasesThatDiffer) {
  struct Row {
    int caseNo;
    ServiceArgRule arg;
    ServiceLoginRule login;
  } rows[] = {
      {0, ServiceArgRule::kOutOnly, ServiceLoginRule::kNever},
      {1, ServiceArgRule::kOutOnly, ServiceLoginRule::kAlways},
      {2, ServiceArgRule::kInSized, ServiceLoginRule::kAlways},
      {8, ServiceArgRule::kInSized, ServiceLoginRule::kWhenModeAt66},
      {9, ServiceArgRule::kInSized, ServiceLoginRule::kNever},
      {10, ServiceArgRule::kInSized, ServiceLoginRule::kWhenZeroAt0},
      {13, ServiceArgRule::kInOnly, ServiceLoginRule::kNever},
      {16, ServiceArgRule::kNone, ServiceLoginRule::kNever},
      {20, ServiceArgRule::kInSized, ServiceLoginRule::kWhenZeroAt0},
      {21, ServiceArgRule::kWholeCall, ServiceLoginRule::kAlways},
      {22, ServiceArgRule::kOutOnly, ServiceLoginRule::kAlways},
      {23, ServiceArgRule::kInSized, ServiceLoginRule::kNever},
      {28, ServiceArgRule::kInAndOut, ServiceLoginRule::kNever},
      {37, ServiceArgRule::kInSized, ServiceLoginRule::kNever},
      {47, ServiceArgRule::kInAndOut, ServiceLoginRule::kNever},
      {48, ServiceArgRule::kInAndOut, ServiceLoginRule::kAlways},
      {54, ServiceArgRule::kInAndOut, ServiceLoginRule::kNever},
      {63, ServiceArgRule::kInSized, ServiceLoginRule::kNever},
      {64, ServiceArgRule::kOutOnly, ServiceLoginRule::kAlways},
      {68, ServiceArgRule::kFlag, ServiceLoginRule::kAlways},
      {69, ServiceArgRule::kNone, ServiceLoginRule::kNever},
      {-1, ServiceArgRule::kNone, ServiceLoginRule::kNever},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caseNo);
    EXPECT_EQ(ArgRuleOfCase(r.caseNo), r.arg);
    EXPECT_EQ(LoginRuleOfCase(r.caseNo), r.login);
  }
}

// The registry hands every id to the host as a kind-1 feature, titled as
// the table says.
class FrameRegistry : public service_test::ServiceFixture {};

TEST_F(FrameRegistry, EveryIdIsAServiceFeatureWithItsTitle) {
  int count = 0;
  const ServiceIdEntry* table = ServiceIdTable(&count);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(table[i].id);
    IFeatureEntry* entry = Port().FindFeatureEntry(table[i].id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), 1);
    const char* title = GetResString(nullptr, table[i].titleId);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(entry->GetTitle(), title);
  }
}

}  // namespace
