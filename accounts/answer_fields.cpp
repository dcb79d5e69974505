#include "accounts/answer_fields.h"

#include "accounts/account_trace.h"
#include "host/kr_job.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"

namespace {
constexpr int kFieldBuffer = 198;
}  // namespace

std::string AnswerField(IKrJob* job, int field) {
  char buf[kFieldBuffer + 1] = {};
  if (!job->GetFieldValue(field, buf, kFieldBuffer, 0)) return std::string();
  buf[kFieldBuffer] = '\0';
  return buf;
}

bool IsAnswerNumber(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const size_t end = s.find_last_not_of(' ');
  size_t i = first;
  if (s[i] == '+' || s[i] == '-') ++i;
  bool digits = false;
  bool point = false;
  for (; i <= end; ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

bool IsOptionalNumber(const std::string& text) { return text.empty() || IsAnswerNumber(text); }

bool IsAnswerShares(const std::string& text, double lowest) {
  if (!IsAnswerNumber(text)) return false;
  const double value = Atof(text);
  return value >= lowest && value <= 2147483647.0;
}

bool OrderRowSharesUsable(const std::string& wtbh, const std::string& quantity, const std::string& filled) {
  if ((quantity.empty() || IsAnswerShares(quantity)) && (filled.empty() || IsAnswerShares(filled, kLowestSignedShares)))
    return true;
  TraceMain(Format("委托应答数据异常, 该行不用: 委托编号 %s, 委托数量 %s, 成交数量 %s", wtbh, quantity, filled));
  return false;
}

void ParseAnswerDate(const std::string& d, int* ymd) {
  if (d.size() == 8 || d.size() == 10) {
    const size_t gap = d.size() == 10 ? 1 : 0;
    ymd[0] = Atoi(d.substr(0, 4));
    ymd[1] = Atoi(d.substr(4 + gap, 2));
    ymd[2] = Atoi(d.substr(6 + 2 * gap, 2));
    return;
  }
  SYSTEMTIME st;
  GetLocalTime(&st);
  ymd[0] = st.wYear;
  ymd[1] = st.wMonth;
  ymd[2] = st.wDay;
}

bool ParseAnswerTime(const std::string& t, int* hms) {
  size_t pos[3];
  size_t hourWidth = 2;
  switch (t.size()) {
    case 5: pos[0] = 0, pos[1] = 1, pos[2] = 3, hourWidth = 1; break;
    case 6: pos[0] = 0, pos[1] = 2, pos[2] = 4; break;
    case 8: pos[0] = 0, pos[1] = 3, pos[2] = 6; break;
    default: return false;
  }
  hms[0] = Atoi(t.substr(pos[0], hourWidth));
  hms[1] = Atoi(t.substr(pos[1], 2));
  hms[2] = Atoi(t.substr(pos[2], 2));
  return true;
}
