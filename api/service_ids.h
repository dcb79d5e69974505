// The numbered service ids: each id text to its case number, the body that
// answers the case, and the rules the dispatcher applies before the body
// runs (argument rule, login check). One table, read-only, any thread.
#pragma once

#include "platform/base/types.h"

struct ServiceCall;

inline constexpr int kServiceCaseCount = 69;  // cases 0..68; no id yields case 16
inline constexpr int kCaseFn22 = 21;          // run whole by its body at the argument step
inline constexpr int kCaseFn273 = 68;         // a flag only; no body

enum class ServiceArgRule {
  kNone,      // no id has the case
  kOutOnly,   // out not null
  kInSized,   // in not null; a null out only as a size query (*outLen <= 0)
  kInOnly,    // in not null
  kInAndOut,  // in and out not null
  kWholeCall, // FN22
  kFlag,      // FN273: nothing checked
};

enum class ServiceLoginRule {
  kNever,
  kAlways,
  kWhenModeAt66,    // FN8: the i32 at byte 66 of in is non-zero (a batch cancel)
  kWhenZeroAt0,     // FN10, FN21: the i32 at byte 0 of in is zero
};

using ServiceBody = BOOL (*)(ServiceCall& call);

struct ServiceIdEntry {
  const char* id;
  int caseNo;        // -1 for FN50
  UINT titleId;
  ServiceBody body;  // null for FN50 and FN273
};

// Case number of an id by exact, case-sensitive match: 0..68, or -1 for an
// unknown id and for "DorvaGN.FN50" (which first sets the order-answer
// subscription flag). A null id is unknown.
int MapFeatureId(const char* id);

// The table entry of a case (null for case 16, or outside 0..68).
const ServiceIdEntry* FindServiceCase(int caseNo);
// All entries, FN50 first, in the order MapFeatureId compares them.
const ServiceIdEntry* ServiceIdTable(int* count);

ServiceArgRule ArgRuleOfCase(int caseNo);
ServiceLoginRule LoginRuleOfCase(int caseNo);
// Cases whose caller gets the "log in first" text when no account is usable
// (FN2, FN34).
bool CaseAnswersLoginText(int caseNo);
// Cases that must also find the module running with a current account at
// the argument step (FN27, FN28, FN29).
bool CaseNeedsCurrentAccount(int caseNo);

// Bytes of the request record a case reads (0: it reads none, or FN32,
// which counts its records by inLen itself). A stated inLen above 0 and
// below this is refused; 0 or below is not stated.
int RequestBytesOfCase(int caseNo);
// Size of the fixed answer of a case whose capacity the body does not read
// (0: a list, no answer, or a body with its own size rule). A stated
// capacity above 0 and below this is refused before anything is sent or
// written; 0 or below is not stated and the answer is written whole.
int FixedAnswerBytesOfCase(int caseNo);
