/*
 * Splits scenario text into commands, positional words and key=value pairs. ParseLine goes over a
 * line twice: it first drops the comment and line ends while tracking quotes, then cuts the rest
 * into tokens with ReadToken. ParseScenario stops at the first error. Blank lines and errors both
 * come back as nullopt and differ only in ParseError::line, which stays 0 for a blank, so line
 * numbers must start at 1.
 */
#include "tools/fyx-sim/scenario.h"

#include <cctype>
#include <sstream>

namespace fyxsim {

namespace {

// Reads one argument starting at s[i] (not a blank); advances i.
bool ReadToken(const std::string& s, size_t& i, std::string* out, bool* quoted, std::string* why) {
  out->clear();
  *quoted = false;
  // Quotes may open in the middle of an argument: ab"c d"e is the single token abc de.
  while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) {
    if (s[i] != '"') {
      out->push_back(s[i++]);
      continue;
    }
    *quoted = true;
    ++i;
    bool closed = false;
    while (i < s.size()) {
      char c = s[i++];
      if (c == '\\' && i < s.size() && (s[i] == '"' || s[i] == '\\')) {
        out->push_back(s[i++]);
      } else if (c == '"') {
        closed = true;
        break;
      } else {
        out->push_back(c);
      }
    }
    if (!closed) {
      *why = "unterminated quoted text";
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<ScenarioLine> ParseLine(const std::string& raw, int number, ParseError* err) {
  // A '#' outside quotes starts a comment.
  std::string text;
  bool inQuote = false;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    // An escaped pair is copied whole for ReadToken to resolve later. If \" toggled inQuote, a '#'
    // further on in the same quoted text would cut the line.
    if (c == '\\' && inQuote && i + 1 < raw.size()) {
      text.push_back(c);
      text.push_back(raw[++i]);
      continue;
    }
    if (c == '"') inQuote = !inQuote;
    if (c == '#' && !inQuote) break;
    if (c == '\r' || c == '\n') continue;
    text.push_back(c);
  }
  ScenarioLine line;
  line.number = number;
  size_t i = 0;
  bool first = true;
  while (true) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) break;
    std::string token, why;
    bool quoted = false;
    size_t start = i;
    if (!ReadToken(text, i, &token, &quoted, &why)) {
      *err = {number, why};
      return std::nullopt;
    }
    if (first) {
      if (quoted) {
        *err = {number, "a line must start with a command word"};
        return std::nullopt;
      }
      for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      line.command = token;
      first = false;
      continue;
    }
    // key=value: the key is the bare text before the first '=' of the raw token.
    size_t eq = text.find('=', start);
    // The '=' must lie inside this token, before i, or a later argument's '=' would match. A token
    // that opens with a quote stays positional, so "a=b" in quotes is a word.
    if (eq != std::string::npos && eq < i && text[start] != '"') {
      std::string key = text.substr(start, eq - start);
      // The value is read again from behind the '=' to get it without the key and its quotes; i
      // already stands past the whole token, so j is dropped afterwards.
      size_t j = eq + 1;
      std::string value;
      bool q = false;
      if (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) {
        if (!ReadToken(text, j, &value, &q, &why)) {
          *err = {number, why};
          return std::nullopt;
        }
      }
      if (key.empty()) {
        *err = {number, "empty key before '='"};
        return std::nullopt;
      }
      // A repeated key keeps its last value.
      line.keys[key] = value;
      continue;
    }
    line.words.push_back(token);
  }
  if (first) return std::nullopt;
  size_t b = text.find_first_not_of(" \t");
  size_t e = text.find_last_not_of(" \t");
  line.text = text.substr(b, e - b + 1);
  return line;
}

bool ParseScenario(const std::string& text, std::vector<ScenarioLine>* lines, ParseError* err) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    ParseError e;
    auto line = ParseLine(raw, number, &e);
    if (!line) {
      // e is fresh for each line, so a set number can only come from this one. Lines parsed before
      // the error remain in *lines.
      if (e.line) {
        *err = e;
        return false;
      }
      continue;
    }
    lines->push_back(std::move(*line));
  }
  return true;
}

long long ParseDuration(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  // Twelve digits keep stoll and the largest product in range: 999999999999 hours is about 3.6e18
  // ms, below the 9.2e18 limit of long long.
  if (i == 0 || i > 12) return -1;
  long long n = std::stoll(s.substr(0, i));
  std::string unit = s.substr(i);
  if (unit.empty() || unit == "ms") return n;
  if (unit == "s") return n * 1000;
  if (unit == "m") return n * 60000;
  if (unit == "h") return n * 3600000;
  return -1;
}

}  // namespace fyxsim
