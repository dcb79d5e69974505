#include "api/service_ids.h"

#include <cstring>

#include <cstddef>
#include <cstdint>

#include "api/caller_requests.h"
#include "api/cancels_records.h"
#include "api/holdings_records.h"
#include "api/lists_records.h"
#include "api/orders_records.h"
#include "api/program_records.h"
#include "api/service_bodies.h"
#include "module/globals.h"

namespace {

// Compared in this order; FN50 first.
constexpr ServiceIdEntry kServiceIds[] = {
    {"DorvaGN.FN50", -1, 11020, nullptr},
    {"DorvaGN.FN0", 0, 10014, &ServiceFn0},
    {"DorvaGN.FN1", 1, 10015, &ServiceFn1},
    {"DorvaGN.FN2", 2, 10016, &ServiceFn2},
    {"DorvaGN.FN3", 3, 10017, &ServiceFn3},
    {"DorvaGN.FN4", 4, 10018, &ServiceFn4},
    {"DorvaGN.FN5", 5, 10019, &ServiceFn5},
    {"DorvaGN.FN6", 6, 10020, &ServiceFn6},
    {"DorvaGN.FN7", 7, 10021, &ServiceFn7},
    {"DorvaGN.FN8", 8, 10022, &ServiceFn8},
    {"DorvaGN.FN9", 9, 10023, &ServiceFn9},
    {"DorvaGN.FN10", 10, 10024, &ServiceFn10},
    {"DorvaGN.FN11", 11, 10025, &ServiceFn11},
    {"DorvaGN.FN12", 12, 10026, &ServiceFn12},
    {"DorvaGN.FN13", 13, 10027, &ServiceFn13},
    {"DorvaGN.FN14", 14, 10028, &ServiceFn14},
    {"DorvaGN.FN16", 15, 10029, &ServiceFn16},
    {"DorvaGN.FN18", 17, 10030, &ServiceFn18},
    {"DorvaGN.FN19", 18, 10031, &ServiceFn19},
    {"DorvaGN.FN20", 19, 10032, &ServiceFn20},
    {"DorvaGN.FN21", 20, 10033, &ServiceFn21},
    {"DorvaGN.FN22", 21, 10034, &ServiceFn22},
    {"DorvaGN.FN27", 22, 10035, &ServiceFn27},
    {"DorvaGN.FN28", 23, 10036, &ServiceFn28},
    {"DorvaGN.FN29", 24, 10037, &ServiceFn29},
    {"DorvaGN.FN32", 25, 10038, &ServiceFn32},
    {"DorvaGN.FN33", 26, 10039, &ServiceFn33},
    {"DorvaGN.FN34", 27, 10040, &ServiceFn34},
    {"DorvaGN.FN35", 28, 10041, &ServiceFn35},
    {"DorvaGN.FN36", 29, 10042, &ServiceFn36},
    {"DorvaGN.FN37", 30, 10002, &ServiceFn37},
    {"DorvaGN.FN38", 31, 10003, &ServiceFn38},
    {"DorvaGN.FN39", 32, 10004, &ServiceFn39},
    {"DorvaGN.FN40", 33, 10005, &ServiceFn40},
    {"DorvaGN.FN41", 34, 10006, &ServiceFn41},
    {"DorvaGN.FN42", 35, 10007, &ServiceFn42},
    {"DorvaGN.FN43", 36, 10008, &ServiceFn43},
    {"DorvaGN.FN44", 37, 10009, &ServiceFn44},
    {"DorvaGN.FN61", 38, 10938, &ServiceFn61},
    {"DorvaGN.FN62", 39, 10939, &ServiceFn62},
    {"DorvaGN.FN63", 40, 10940, &ServiceFn63},
    {"DorvaGN.FN64", 41, 10941, &ServiceFn64},
    {"DorvaGN.FN65", 42, 10942, &ServiceFn65},
    {"DorvaGN.FN66", 43, 10943, &ServiceFn66},
    {"DorvaGN.FN67", 44, 10944, &ServiceFn67},
    {"DorvaGN.FN68", 45, 10945, &ServiceFn68},
    {"DorvaGN.FN71", 46, 10946, &ServiceFn71},
    {"DorvaGN.FN72", 47, 10947, &ServiceFn72},
    {"DorvaGN.FN73", 48, 10948, &ServiceFn73},
    {"DorvaGN.FN75", 49, 10977, &ServiceFn75},
    {"DorvaGN.FN77", 50, 10975, &ServiceFn77},
    {"DorvaGN.FN78", 51, 10982, &ServiceFn78},
    {"DorvaGN.FN81", 52, 10995, &ServiceFn81},
    {"DorvaGN.FN83", 53, 10998, &ServiceFn83},
    {"DorvaGN.FN48", 54, 10041, &ServiceFn48},
    {"DorvaGN.FN100", 55, 10023, &ServiceFn100},
    {"DorvaGN.FN49", 56, 11019, &ServiceFn49},
    {"DorvaGN.FN52", 57, 11026, &ServiceFn52},
    {"DorvaGN.FN51", 58, 11026, &ServiceFn51},
    {"DorvaGN.FN253", 59, 11099, &ServiceFn253},
    {"DorvaGN.FN254", 60, 11100, &ServiceFn254},
    {"DorvaGN.FN262", 61, 11108, &ServiceFn262},
    {"DorvaGN.FN265", 62, 11110, &ServiceFn265},
    {"DorvaGN.FN267", 63, 11111, &ServiceFn267},
    {"DorvaGN.FN268", 64, 11112, &ServiceFn268},
    {"DorvaGN.FN269", 65, 11113, &ServiceFn269},
    {"DorvaGN.FN270", 66, 11114, &ServiceFn270},
    {"DorvaGN.FN271", 67, 11115, &ServiceFn271},
    {"DorvaGN.FN273", 68, 11116, nullptr},};
constexpr int kServiceIdCount = static_cast<int>(sizeof(kServiceIds) / sizeof(kServiceIds[0]));
static_assert(kServiceIdCount == 69);

struct CaseRules {
  ServiceArgRule arg = ServiceArgRule::kNone;
  ServiceLoginRule login = ServiceLoginRule::kNever;
};

struct CaseRange {
  int first;
  int last;
};

// The cases of each argument rule and of the unconditional login check.
constexpr CaseRange kOutOnly[] = {{0, 1}, {5, 6}, {22, 22}, {64, 65}};
constexpr CaseRange kInSized[] = {{2, 4},   {7, 12},  {14, 15}, {17, 20}, {23, 27}, {29, 45},
                                  {51, 52}, {55, 56}, {58, 58}, {62, 63}, {66, 67}};
constexpr CaseRange kInAndOut[] = {{28, 28}, {46, 50}, {53, 54}, {57, 57}, {59, 61}};
constexpr CaseRange kLoginAlways[] = {{1, 7},   {16, 19}, {21, 22}, {24, 27}, {36, 36},
                                      {38, 45}, {48, 50}, {53, 53}, {62, 62}, {64, 68}};

template <std::size_t N>
constexpr bool InRanges(const CaseRange (&ranges)[N], int c) {
  for (const CaseRange& r : ranges)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

constexpr CaseRules RulesOf(int c) {
  CaseRules r;
  if (c < 0 || c >= kServiceCaseCount || c == 16) return r;
  if (InRanges(kOutOnly, c)) r.arg = ServiceArgRule::kOutOnly;
  else if (InRanges(kInSized, c)) r.arg = ServiceArgRule::kInSized;
  else if (c == 13) r.arg = ServiceArgRule::kInOnly;
  else if (InRanges(kInAndOut, c)) r.arg = ServiceArgRule::kInAndOut;
  else if (c == kCaseFn22) r.arg = ServiceArgRule::kWholeCall;
  else if (c == kCaseFn273) r.arg = ServiceArgRule::kFlag;
  if (InRanges(kLoginAlways, c)) r.login = ServiceLoginRule::kAlways;
  else if (c == 8) r.login = ServiceLoginRule::kWhenModeAt66;
  else if (c == 10 || c == 20) r.login = ServiceLoginRule::kWhenZeroAt0;
  return r;
}

constexpr bool EveryCaseHasOneRule() {
  for (int c = 0; c < kServiceCaseCount; ++c)
    if ((c == 16) != (RulesOf(c).arg == ServiceArgRule::kNone)) return false;
  return true;
}
static_assert(EveryCaseHasOneRule());

}  // namespace

int MapFeatureId(const char* id) {
  if (id == nullptr) return -1;
  for (const ServiceIdEntry& e : kServiceIds) {
    if (std::strcmp(e.id, id) != 0) continue;
    if (e.caseNo < 0) AnswerSubscribeFlag = 1;  // FN50: the subscription is the whole call
    return e.caseNo;
  }
  return -1;
}

const ServiceIdEntry* FindServiceCase(int caseNo) {
  for (const ServiceIdEntry& e : kServiceIds)
    if (e.caseNo >= 0 && e.caseNo == caseNo) return &e;
  return nullptr;
}

const ServiceIdEntry* ServiceIdTable(int* count) {
  if (count) *count = kServiceIdCount;
  return kServiceIds;
}

ServiceArgRule ArgRuleOfCase(int caseNo) { return RulesOf(caseNo).arg; }
ServiceLoginRule LoginRuleOfCase(int caseNo) { return RulesOf(caseNo).login; }

bool CaseAnswersLoginText(int caseNo) { return caseNo == 2 || caseNo == 27; }
bool CaseNeedsCurrentAccount(int caseNo) { return caseNo == 22 || caseNo == 23 || caseNo == 24; }

int RequestBytesOfCase(int caseNo) {
  switch (caseNo) {
    case 2: case 27: return sizeof(CancelWtRequest);                      // FN2, FN34
    case 3: case 4: case 17: case 18: case 23: case 24: case 30: case 31:  // FN3, 4, 18, 19, 28, 29, 37, 38
      return sizeof(ListRequest);
    case 7: case 19: return sizeof(CancellableRequest);                    // FN7, FN20
    case 8: case 33: case 58: return sizeof(QuickCancelRequest);           // FN8, FN40, FN51
    case 9: case 14: case 28: case 55: return sizeof(OrderStatsRequest);  // FN9, FN14, FN35, FN100
    case 10: case 20: return sizeof(CancellableQuery);                     // FN10, FN21
    case 11: case 12: return offsetof(AccountByKindRequest, zqdm);         // FN11, FN12
    case 13: return sizeof(AccountByKindRequest);
    case 15: return sizeof(OrderFillsRequest);                             // FN16
    case 21: return sizeof(DefaultAccountRequest);                         // FN22
    case 26: return sizeof(AutoWtRequest);                                 // FN33
    case 29: return static_cast<int>(kZhWtRequestShared);                 // FN36: no user key
    case 32: return sizeof(ZhWtRequest);                                   // FN39
    case 34: case 35: return sizeof(AccountByTokenRequest);                // FN41, FN42
    case 36: return 100;                                                   // FN43: the user key
    case 37: return sizeof(NamedAccountRequest);                           // FN44
    case 40: case 41: return sizeof(PairedOrdersRequest);                  // FN63, FN64
    case 42: case 43: case 45: return sizeof(PairedBatchRequest);          // FN65, FN66, FN68
    case 44: return sizeof(std::int32_t);                                  // FN67
    case 46: return sizeof(FrozenFundsRequest);                            // FN71
    case 47: return sizeof(FrozenQuantityRequest);                         // FN72
    case 48: return sizeof(EndPairedRequest);                              // FN73
    case 49: return sizeof(PairedInfoQuery);                               // FN75
    case 50: return sizeof(StorePairedRequest);                            // FN77
    case 51: return sizeof(PairedAccountRequest);                          // FN78
    case 52: return sizeof(ContractRequest);                               // FN81
    case 53: return sizeof(StorePairedRequestEx);                          // FN83
    case 54: return sizeof(AccountTokenRequest);                           // FN48
    case 56: return sizeof(OrderStatusRequest);                            // FN49
    case 59: return sizeof(CwRatioRequest);                                // FN253
    case 60: return sizeof(ProgramWtRequest);                              // FN254
    case 61: return sizeof(QhCwRatioRequest);                              // FN262
    case 62: return sizeof(ProgramWtRecord);                               // FN265
    case 63: case 66: return sizeof(TokenAccountRequest);                  // FN267, FN270
    case 67: return sizeof(HoldingsByTokenRequest);                        // FN271
    default: return 0;
  }
}

int FixedAnswerBytesOfCase(int caseNo) {
  switch (caseNo) {
    case 21: return sizeof(DefaultAccountAnswer);  // FN22
    case 28: case 54: case 47: case 48: case 50: case 53: case 59: case 61:  // FN35, 48, 72, 73, 77, 83, 253, 262
      return sizeof(std::int32_t);
    case 46: return sizeof(double);                // FN71
    case 60: return sizeof(ProgramWtResult);       // FN254
    case 62: return sizeof(ProgramQhWtResult);     // FN265
    default: return 0;
  }
}
