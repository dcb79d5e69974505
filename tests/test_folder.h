// A temporary folder of the running test's own, named after its suite, the
// test and the process: tests of one name in two suites, run side by side by
// ctest, or two builds' runs at once, never share (and remove) one folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fyxtest {

inline std::filesystem::path TestFolder(const std::string& prefix) {
  std::string name = prefix;
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name += info->test_suite_name();
    name += '_';
    name += info->name();
  }
  name += '_' + std::to_string(::getpid());
  for (char& c : name) {
    if (c == '/') c = '_';  // parameterised suites and tests
  }
  return std::filesystem::temp_directory_path() / name;
}

}  // namespace fyxtest
