// The simulated host's XML profile loading a file of arbitrary bytes, then a
// few edits of the kind the module makes, then a save. A damaged file must
// load empty and be kept aside byte for byte; whatever the host saves must
// load again, and a second save of what it loaded must give the same tree.
//
// Input: the file's bytes, with the edits read from the input's end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "host/xml_profile.h"
#include "hostsim/xml_profile.h"
#include "fuzz/fuzz_check.h"

namespace {

using hostsim::SimXmlProfile;
namespace fs = std::filesystem;

// One folder per process, emptied for every input.
const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("fyx_fuzz_profile_" + std::to_string(std::random_device{}()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names as the module and the tests use them: the host's root, a long one
// (the root name buffer grows past 15 bytes), Chinese text, and a character
// that code page 936 lacks.
const char* const kNames[] = {host::kXmlRootName, "SysSet", "fyx", "abcdefghijklmnopqrstuvwxyz", "名称",
                              "\xF0\x9F\x98\x80", "a/b", ""};

const char* PickName(FuzzedDataProvider& in) {
  return kNames[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
}

XmlNode Top(SimXmlProfile& p, FuzzedDataProvider& in) {
  XmlNode n = p.GetFirstChild(nullptr);
  for (int skip = in.ConsumeIntegralInRange<int>(0, 2); n && skip > 0; --skip) n = p.GetNextSibling(n);
  return n;
}

void Edit(SimXmlProfile& p, FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
      p.RemoveNode(Top(p, in));
      break;
    case 1:
      if (XmlNode n = Top(p, in)) p.AddNode(nullptr, p.GetNodeName(n), 2, in.ConsumeIntegralInRange<int>(0, 31));
      break;
    case 2:
      p.AddNode(nullptr, PickName(in), in.ConsumeIntegralInRange<int>(0, 6), in.ConsumeIntegralInRange<int>(0, 31));
      break;
    case 3:
      p.CreatePath(PickName(in), 2, in.ConsumeIntegralInRange<int>(0, 31));
      break;
    case 4:
      p.SetAttribute(Top(p, in), PickName(in), PickName(in));
      break;
    case 5:
      if (XmlNode n = Top(p, in)) p.SetNodeText(n, PickName(in));
      break;
    case 6:
      p.InsertNode(nullptr, nullptr, PickName(in), in.ConsumeIntegralInRange<int>(-1, 40),
                   in.ConsumeIntegralInRange<int>(0, 6));
      break;
    case 7:
      p.RemoveChildren(nullptr, PickName(in));
      break;
    case 8: {
      XmlNode n = Top(p, in);
      if (XmlAttr a = p.InsertAttribute(n, nullptr)) p.SetAttributeNameValue(a, PickName(in), PickName(in));
      break;
    }
    case 9:
      p.RemoveAllAttributes(Top(p, in));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int edits = in.ConsumeIntegralInRange<int>(0, 7);
  // The edits' own bytes come from the end as well; what they leave is the file.
  std::string editBytes = in.ConsumeBytesAsString(std::min<std::size_t>(in.remaining_bytes() / 2, 4u * edits));
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  fs::remove_all(Folder());
  fs::create_directories(Folder());
  const fs::path file = Folder() / "profile.xml";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  {
    SimXmlProfile p(file);
    if (!p.Load()) {
      // Damaged: an empty profile, and the file kept aside as it was.
      FUZZ_CHECK(!p.DamagedCopy().empty() && ReadFile(p.DamagedCopy()) == bytes);
      FUZZ_CHECK(p.GetFirstChild(nullptr) != nullptr);
    }
    FuzzedDataProvider editIn(reinterpret_cast<const std::uint8_t*>(editBytes.data()), editBytes.size());
    for (int i = 0; i < edits; ++i) Edit(p, editIn);
    (void)p.Dump();
    if (!p.Save()) return 0;
  }

  std::string dump;
  {
    SimXmlProfile q(file);
    FUZZ_CHECK(q.Load());  // what the host saved loads again
    dump = q.Dump();
    FUZZ_CHECK(q.Save());
  }
  SimXmlProfile r(file);
  FUZZ_CHECK(r.Load());
  FUZZ_CHECK(r.Dump() == dump);
  return 0;
}
