// Reading back today's trace log in a test: the lines of one topic's file
// ("" the general log), time stamps cut, in UTF-8. A test points
// g_szLogPath at the simulated host's folder and sets g_bTraceLog first.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "services/trace_log.h"

namespace test_trace {

inline std::vector<std::string> TodaysLines(const char* topic = "") {
  SYSTEMTIME today{};
  GetLocalTime(&today);
  std::ifstream in(TraceLogFileName(topic, today), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(FromCp936(line.size() > 13 ? line.substr(13) : line));
  }
  return lines;
}

inline bool HasLine(const std::string& part, const char* topic = "") {
  for (const std::string& l : TodaysLines(topic))
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace test_trace
