// fyx-sim: loads the add-in as the host would and plays a scenario against it
// on the simulated host. Usage: fyx-sim [--module PATH] [--folder DIR] [--keep] [--free] [--polls] [--play-on] SCENARIO
// The workers' periodic queries print a line a minute unless --polls prints
// each. Runs are deterministic unless --free lets the threads run freely; so that
// two runs print the same, the simulation folder is named on stderr only.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  fyxsim::PlayerOptions options;
  options.modulePath = FYX_ADDIN_PATH;
  std::string scenario;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--module" && i + 1 < argc) {
      options.modulePath = argv[++i];
    } else if (arg == "--folder" && i + 1 < argc) {
      options.folder = argv[++i];
      keep = true;
    } else if (arg == "--keep") {
      keep = true;
    } else if (arg == "--free") {
      options.deterministic = false;
    } else if (arg == "--polls") {
      options.foldPolls = false;
    } else if (arg == "--play-on") {
      options.playOn = true;
    } else if (!arg.empty() && arg[0] != '-' && scenario.empty()) {
      scenario = arg;
    } else {
      std::fprintf(stderr, "usage: fyx-sim [--module PATH] [--folder DIR] [--keep] [--free] [--polls] [--play-on] SCENARIO\n");
      return 2;
    }
  }
  if (scenario.empty()) {
    std::fprintf(stderr, "usage: fyx-sim [--module PATH] [--folder DIR] [--keep] [--free] [--polls] [--play-on] SCENARIO\n");
    return 2;
  }
  std::ifstream in(scenario, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "fyx-sim: cannot read %s\n", scenario.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<fyxsim::ScenarioLine> lines;
  fyxsim::ParseError err;
  if (!fyxsim::ParseScenario(text.str(), &lines, &err)) {
    std::fprintf(stderr, "%s: line %d: %s\n", scenario.c_str(), err.line, err.reason.c_str());
    return 2;
  }
  if (options.folder.empty()) {
    std::random_device rd;
    options.folder = (fs::temp_directory_path() / ("fyx-sim-" + std::to_string(rd()))).string();
  }
  std::error_code ec;
  fs::create_directories(options.folder, ec);
  std::printf("fyx-sim: scenario %s\n", scenario.c_str());
  if (keep) std::fprintf(stderr, "fyx-sim: simulation folder %s\n", options.folder.c_str());
  int rc;
  {
    fyxsim::Player player(std::cout, options);
    rc = player.Run(lines);
  }
  std::cout.flush();
  if (!keep) fs::remove_all(options.folder, ec);
  return rc;
}
