// SimAnswer: what the simulated broker answers to one request: return code,
// error text and code, and rows of numbered fields. The columns of an answer
// are those of its function (answer_columns.h), known before sending.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace hostsim {

using SimRow = std::map<int, std::string>;

struct SimAnswer {
  int returnCode = 0;  // 0 success
  std::string errorText;
  int errorCode = 0;
  std::vector<SimRow> rows;

  static SimAnswer Fail(std::string text, int code = -1, int errorCode = 0) {
    SimAnswer a;
    a.returnCode = code;
    a.errorText = std::move(text);
    a.errorCode = errorCode;
    return a;
  }
};

struct SimColumn {
  WORD field;
  BYTE type;  // host::kColumn*
  const char* name;
  bool hidden = false;  // the host keeps the column out of its lists
};

// The answer columns of a function; empty for one the host does not know.
const std::vector<SimColumn>& AnswerColumns(WORD function);

}  // namespace hostsim
