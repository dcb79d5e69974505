// The answers of the order requests (function 202) the host gave, by the
// request's serial: whether it was refused and the order number it gave.
// The job listener notes each answer as it comes, also one that comes long
// after its sender stopped waiting, so that a sender which did not see its
// answer can learn the outcome later (the take-profit/stop-loss rules).
//
// Only the latest kOrderAnswersKept answers are kept.
//
// Threads: any; one leaf lock of its own.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/types.h"

class IKrJob;

inline constexpr std::size_t kOrderAnswersKept = 4096;

struct OrderAnswerSeen {
  bool refused = false;
  std::string orderNumber;  // the answer's first row, when it has one
  std::string error;        // the host's text of a refusal
};

// The answered order request job (its serial, return code, first row).
void NoteOrderAnswer(IKrJob* answered);
// The answer of the order request of serial; false while none was seen.
bool FindOrderAnswer(DWORD serial, OrderAnswerSeen* seen);
// Forgets every answer (a test, the module's unload).
void ForgetOrderAnswers();
