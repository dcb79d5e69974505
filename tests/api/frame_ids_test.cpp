// The id table: each id to its case, the rules per case, and the module's
// feature registry offering the ids with their titles.
#include <iterator>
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

// The id table as the dispatcher's documentation gives it: function number
// to case (FN50 maps to none; no id gives case 16).
TEST_F(FrameIds, EachIdGivesTheCaseTheTableStates) {
  struct Row {
    int fn;
    int caseNo;
  };
  const Row rows[] = {
      {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12},
      {13, 13}, {14, 14}, {16, 15}, {18, 17}, {19, 18}, {20, 19}, {21, 20}, {22, 21}, {27, 22}, {28, 23}, {29, 24},
      {32, 25}, {33, 26}, {34, 27}, {35, 28}, {36, 29}, {37, 30}, {38, 31}, {39, 32}, {40, 33}, {41, 34}, {42, 35},
      {43, 36}, {44, 37}, {61, 38}, {62, 39}, {63, 40}, {64, 41}, {65, 42}, {66, 43}, {67, 44}, {68, 45}, {71, 46},
      {72, 47}, {73, 48}, {75, 49}, {77, 50}, {78, 51}, {81, 52}, {83, 53}, {48, 54}, {100, 55}, {49, 56}, {52, 57},
      {51, 58}, {253, 59}, {254, 60}, {262, 61}, {265, 62}, {267, 63}, {268, 64}, {269, 65}, {270, 66}, {271, 67},
      {273, 68},
  };
  for (const Row& r : rows) {
    const std::string id = "DorvaGN.FN" + std::to_string(r.fn);
    SCOPED_TRACE(id);
    EXPECT_EQ(MapFeatureId(id.c_str()), r.caseNo);
    EXPECT_NE(FindServiceCase(r.caseNo), nullptr);
  }
  EXPECT_EQ(std::size(rows) + 1, 69u);  // and FN50
  int count = 0;
  ServiceIdTable(&count);
  EXPECT_EQ(count, 69);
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

// The registry hands every id to the host as a kind-1 feature with the
// title text the registry's table states.
class FrameRegistry : public service_test::ServiceFixture {};

TEST_F(FrameRegistry, ServiceIdsAreKindOneFeaturesWithTheirTitles) {
  struct Row {
    const char* id;
    const char* title;
  };
  const Row rows[] = {
      {"DorvaGN.FN0", "配置信息"},
      {"DorvaGN.FN3", "查委托列表"},
      {"DorvaGN.FN16", "根据委托编号查成交明细"},
      {"DorvaGN.FN37", "fyx数据"},        // the option pages' titles, 10002 to 10009
      {"DorvaGN.FN44", "多帐户疾风令"},
      {"DorvaGN.FN48", "资金股份是否已查回来"},  // FN35's title
      {"DorvaGN.FN49", "委托统计信息"},
      {"DorvaGN.FN50", "委托应答信息"},
      {"DorvaGN.FN51", "快速撤单，返回错误代码"},
      {"DorvaGN.FN52", "快速撤单，返回错误代码"},
      {"DorvaGN.FN73", "结束套利(通过套利编号)"},
      {"DorvaGN.FN100", "委托统计信息"},  // FN9's title
      {"DorvaGN.FN273", "开启异地委托同步"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    IFeatureEntry* entry = Port().FindFeatureEntry(r.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), 1);
    EXPECT_STREQ(entry->GetTitle(), r.title);
  }
  EXPECT_EQ(Port().FindFeatureEntry("DorvaGN.FN15"), nullptr);
}

}  // namespace
