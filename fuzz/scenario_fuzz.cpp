// fyx-sim's scenario reader on arbitrary text: it must never crash, and what
// it accepts must be consistent with the line reader it is built from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/fyx-sim/scenario.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<fyxsim::ScenarioLine> lines;
  fyxsim::ParseError err;
  if (!fyxsim::ParseScenario(text, &lines, &err)) {
    // A refusal names a line of the text and says why.
    FUZZ_CHECK(err.line >= 1 && !err.reason.empty());
    return 0;
  }
  int previous = 0;
  for (const fyxsim::ScenarioLine& line : lines) {
    FUZZ_CHECK(line.number > previous && !line.command.empty());
    previous = line.number;
    // Each line read on its own gives the same command and arguments.
    fyxsim::ParseError again;
    auto alone = fyxsim::ParseLine(line.text, line.number, &again);
    FUZZ_CHECK(alone && alone->command == line.command && alone->words == line.words && alone->keys == line.keys);
    // Durations come from the same words; malformed ones are -1, never a throw.
    for (const std::string& word : line.words)
      FUZZ_CHECK(fyxsim::ParseDuration(word) >= -1);
  }
  return 0;
}
