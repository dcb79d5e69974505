// Shared pieces of the preset-order file tests: records, raw file bytes and
// a fresh folder per test (ctest runs the tests of a binary side by side).
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/preset_files.h"
#include "platform/text/cp936.h"
#include "tessel/cipher/blowfish.h"
#include "tests/test_folder.h"

namespace ymd_test {

inline YmdFileRecord Record(const char* code, char bsflag, float price, int qty, UINT mode = 0,
                            const char* name = "") {
  YmdFileRecord r;
  std::memset(&r, 0, sizeof r);
  PutField(r.zqdm, sizeof r.zqdm, code);
  PutField(r.zqmc, sizeof r.zqmc, name);
  r.bsflag = bsflag;
  r.wtjg = price;
  r.wtsl = qty;
  r.wtfs = mode;
  r.wtrq = 20261228;
  return r;
}

inline std::string Bytes(const std::vector<YmdFileRecord>& records) {
  return std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(YmdFileRecord));
}

// The file as another writer of the format would make it: the whole body
// enciphered in one pass under the key.
inline std::string Enciphered(const std::vector<YmdFileRecord>& records, const std::string& key) {
  std::string body = Bytes(records);
  CBlowfish fish(key.data(), static_cast<int>(key.size()));
  EXPECT_TRUE(fish.Encrypt(body.data(), static_cast<DWORD>(body.size())));
  return body;
}

inline std::string ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteRaw(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path FreshFolder(const std::string& prefix) {
  auto folder = fyxtest::TestFolder(prefix);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::string Code(const YmdFileRecord& r) { return GetField(r.zqdm, sizeof r.zqdm); }
inline std::string Name(const YmdFileRecord& r) { return GetField(r.zqmc, sizeof r.zqmc); }

}  // namespace ymd_test
