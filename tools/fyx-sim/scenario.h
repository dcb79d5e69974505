// A scenario: plain text, one command a line, '#' starts a comment. A line is
// a command word followed by arguments; an argument is a bare word, a
// "double-quoted text" (\" and \\ escape), or key=value where the value may
// be quoted too. Parsing never throws; a malformed line is reported with its
// number.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fyxsim {

struct ScenarioLine {
  int number = 0;                           // 1-based line in the file
  std::string text;                         // as written, without the comment
  std::string command;                      // lower-cased first word
  std::vector<std::string> words;           // positional arguments
  std::map<std::string, std::string> keys;  // key=value arguments
};

struct ParseError {
  int line = 0;
  std::string reason;
};

// Splits one line; nullopt for blank and comment lines. An error sets *err.
std::optional<ScenarioLine> ParseLine(const std::string& text, int number, ParseError* err);

// Every command line of a scenario text, or the first error.
bool ParseScenario(const std::string& text, std::vector<ScenarioLine>* lines, ParseError* err);

// A duration as scenarios write it: "500", "500ms", "3s", "2m", "1h" ->
// milliseconds; -1 when malformed.
long long ParseDuration(const std::string& s);

}  // namespace fyxsim
