// The preset-order file reader, appender and remover on a file of arbitrary
// bytes under a key built from the input. A damaged file is never changed; a
// readable one deciphers to whole records that encipher back to the file, a
// removal takes exactly one record out and an append adds exactly one.
//
// Input: the masked id and the removal's choice from the end, the file's
// bytes from the front.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/preset_files.h"
#include "platform/text/cp936.h"
#include "fuzz/fuzz_check.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("fyx_fuzz_preset_" + std::to_string(std::random_device{}()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Bytes(const std::vector<YmdFileRecord>& records) {
  return std::string(reinterpret_cast<const char*>(records.data()), records.size() * kYmdRecordSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string maskedUid = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(0, 24));
  const std::size_t removeAt = in.ConsumeIntegral<std::uint8_t>();
  const bool otherFormat = in.ConsumeIntegralInRange<int>(0, 7) == 0;
  const std::string body = in.ConsumeRemainingBytesAsString();

  // The name never leads out of the folder it is given.
  const std::string folder = Folder().string() + "/";
  const std::string name = BuildYmdFileName(folder, maskedUid, removeAt & 32, maskedUid, "123");
  if (!name.empty()) FUZZ_CHECK(name.rfind(folder, 0) == 0 && name.find_first_of("/\\", folder.size()) == std::string::npos);

  YmdFileAccess file;
  file.path = folder + "u01_123.ymd";
  file.key = BuildYmdKey(otherFormat ? std::string_view(maskedUid) : std::string_view(kYmdKeyFormat), maskedUid);
  std::remove(file.path.c_str());
  std::remove((file.path + ".tmp").c_str());
  {
    std::ofstream out(file.path, std::ios::binary);
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
  }

  std::vector<YmdFileRecord> records;
  const YmdFileResult read = ReadYmdFile(file, &records);
  YmdFileRecord added;
  std::memset(&added, 0, sizeof added);
  PutField(added.zqdm, sizeof added.zqdm, "600000");
  added.bsflag = '0';
  added.wtsl = 100;

  if (read != YmdFileResult::kDone) {
    FUZZ_CHECK(records.empty());
    if (read == YmdFileResult::kDamaged) {
      // Nothing is appended to or removed from a damaged file.
      FUZZ_CHECK(body.size() % kYmdRecordSize != 0);
      // (An unusable key fails the append before the file is looked at.)
      const YmdFileResult appended = AppendYmdFileRecords(file, &added, 1);
      FUZZ_CHECK(appended == YmdFileResult::kDamaged || appended == YmdFileResult::kFailed);
      FUZZ_CHECK(RemoveFirstYmdFileRecord(file, [](const YmdFileRecord&) { return true; }) == YmdFileResult::kDamaged);
      FUZZ_CHECK(ReadFile(file.path) == body);
    }
    return 0;
  }

  FUZZ_CHECK(records.size() * kYmdRecordSize == body.size());
  for (const YmdFileRecord& r : records) {
    // What the panels read of a record.
    const std::string code = GetField(r.zqdm, sizeof r.zqdm);
    (void)GetField(r.zqmc, sizeof r.zqmc);
    (void)GetField(r.gddm, sizeof r.gddm);
    (void)YmdRecordMatches(r, r.wtfs, r.bsflag, code.c_str(), r.wtjg, r.wtsl);
  }

  // Remove one record chosen by its position.
  const std::size_t target = removeAt % records.size();
  std::size_t seen = 0;
  const YmdFileResult removed =
      RemoveFirstYmdFileRecord(file, [&](const YmdFileRecord&) { return seen++ == target; });
  FUZZ_CHECK(removed == YmdFileResult::kDone);
  std::vector<YmdFileRecord> rest;
  FUZZ_CHECK(ReadYmdFile(file, &rest) == (records.size() == 1 ? YmdFileResult::kNone : YmdFileResult::kDone));
  std::vector<YmdFileRecord> expected = records;
  expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(target));
  FUZZ_CHECK(Bytes(rest) == Bytes(expected));

  // Append one, and it is the last record read.
  FUZZ_CHECK(AppendYmdFileRecords(file, &added, 1) == YmdFileResult::kDone);
  expected.push_back(added);
  FUZZ_CHECK(ReadYmdFile(file, &rest) == YmdFileResult::kDone && Bytes(rest) == Bytes(expected));
  return 0;
}
