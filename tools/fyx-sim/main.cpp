// fyx-sim: plays a scenario against the add-in as the host would.
// Until the simulated host is built it only reports what was built.
#include <cstdio>

int main(int argc, char** argv) {
  std::printf("fyx-sim: add-in module %s\n", FYX_ADDIN_PATH);
  std::printf("fyx-sim: scenario %s (the simulated host is not built yet)\n", argc > 1 ? argv[1] : "-");
  return 0;
}
