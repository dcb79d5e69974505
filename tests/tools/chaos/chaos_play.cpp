/*
 * Parses the day's text, plays it only if that succeeds, and audits the simulated host while the
 * player that holds it is still alive.
 */
#include "tests/tools/chaos/chaos_play.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>
#include <sstream>

#include "hostsim/sim_host.h"
#include "tests/tools/chaos/chaos_audit.h"
#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace chaos {

Played PlayDay(const Day& day, const std::string& modulePath, const std::string& folderTag,
               const std::function<void(hostsim::SimHost&)>& inspect) {
  namespace fs = std::filesystem;
  Played played;
  std::vector<fyxsim::ScenarioLine> lines;
  fyxsim::ParseError err;
  if (!fyxsim::ParseScenario(day.text, &lines, &err)) {
    played.parseError = "line " + std::to_string(err.line) + ": " + err.reason;
    // Here found is empty and rc is 0, just as after a clean day, so callers must check parsed
    // first.
    return played;
  }
  played.parsed = true;
  // The random suffix keeps runs with the same tag apart.
  const fs::path folder = fs::temp_directory_path() / (folderTag + "-" + std::to_string(std::random_device{}()));
  std::ostringstream transcript;
  ::testing::internal::CaptureStderr();
  {
    fyxsim::PlayerOptions options;
    options.modulePath = modulePath;
    options.folder = (folder / "sim").string();
    options.playOn = true;
    fyxsim::Player player(transcript, options);
    // The audit reads every request of the day, however many.
    player.Host().Requests().SetHistoryLimit(std::numeric_limits<size_t>::max());
    played.rc = player.Run(lines);
    played.found = Audit(day, player.Host());
    // Runs after the audit, so what inspect does to the host cannot change the findings.
    if (inspect) inspect(player.Host());
  }
  // Read after the player's block closes, so stderr written during its teardown is included.
  played.transcript = transcript.str() + ::testing::internal::GetCapturedStderr();
  fs::remove_all(folder);
  return played;
}

}  // namespace chaos
