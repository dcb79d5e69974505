// A long list of ITEM records with 20 attributes each in the simulated
// host's XML profile, side by side with pugixml doing the same to the same
// file: building the list node by node (an appended item, then each
// attribute found or appended), saving it to its file, and loading the file
// and reading every attribute back. The cost per item should stay flat from
// 1k to 100k items and stay within a small factor of pugixml's (the host's
// save and load go through pugixml and a code page conversion, so they cost
// at least that).
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "hostsim/xml_profile.h"

namespace {

const char* const kKeys[20] = {"nid",  "nstate", "nvol", "nprice", "ntime", "nspan", "nkind",
                               "nflag", "ncount", "nseq", "zqdm",  "zqmc",  "gddm",  "wtbh",
                               "buse", "bauto",  "bdone", "dprice", "dlow",  "dhigh"};

// The values of item i, as the list records write them.
std::vector<std::string> Values(int i) {
  std::vector<std::string> v;
  v.reserve(20);
  char text[64];
  for (int k = 0; k < 10; ++k) v.push_back(std::to_string(i * 10 + k));
  std::snprintf(text, sizeof text, "%06d", 600000 + i % 1000);
  v.push_back(text);
  v.push_back("浦发银行");
  std::snprintf(text, sizeof text, "A%09d", i);
  v.push_back(text);
  v.push_back(std::to_string(100000 + i));
  for (int k = 0; k < 3; ++k) v.push_back((i + k) % 2 ? "YES" : "NO");
  for (int k = 0; k < 3; ++k) {
    std::snprintf(text, sizeof text, "%f", i * 0.01 + k);
    v.push_back(text);
  }
  return v;
}

// Every item's values, made once so that the timed loops only store them.
const std::vector<std::vector<std::string>>& AllValues(int n) {
  static std::vector<std::vector<std::string>> all;
  while (static_cast<int>(all.size()) < n) all.push_back(Values(static_cast<int>(all.size())));
  return all;
}

// A file of this run's own in the temporary folder.
class TempFile {
 public:
  explicit TempFile(const char* stem) {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            (std::string("fyx_bench_") + stem + "_" + std::to_string(rd()) + ".xml");
  }
  ~TempFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void StoreHost(hostsim::SimXmlProfile& p, int n) {
  const auto& values = AllValues(n);
  XmlNode list = p.CreatePath("ROOT/vip/ymd", 2, 2);
  p.RemoveChildren(list, "ITEM");
  for (int i = 0; i < n; ++i) {
    XmlNode item = p.AddNode(list, "ITEM", 2, 8 | 2);
    for (int k = 0; k < 20; ++k) p.SetAttribute(item, kKeys[k], values[i][k].c_str());
  }
}

long ReadHost(hostsim::SimXmlProfile& p) {
  long sum = 0;
  XmlNode list = p.FindPath("ROOT/vip/ymd");
  for (XmlNode item = p.GetFirstChild(list); item != nullptr; item = p.GetNextSibling(item)) {
    for (int k = 0; k < 20; ++k) {
      const char* v = p.GetAttribute(item, kKeys[k]);
      sum += v != nullptr ? v[0] : 0;
    }
  }
  return sum;
}

pugi::xml_node PugiList(pugi::xml_document& doc) {
  pugi::xml_node node = doc;
  for (const char* name : {"ROOT", "vip", "ymd"}) {
    pugi::xml_node c = node.child(name);
    node = c ? c : node.append_child(name);
  }
  return node;
}

void StorePugi(pugi::xml_document& doc, int n) {
  const auto& values = AllValues(n);
  pugi::xml_node list = PugiList(doc);
  while (pugi::xml_node old = list.child("ITEM")) list.remove_child(old);
  for (int i = 0; i < n; ++i) {
    pugi::xml_node item = list.append_child("ITEM");
    for (int k = 0; k < 20; ++k) {
      pugi::xml_attribute a = item.attribute(kKeys[k]);
      (a ? a : item.append_attribute(kKeys[k])).set_value(values[i][k].c_str());
    }
  }
}

long ReadPugi(pugi::xml_document& doc) {
  long sum = 0;
  for (pugi::xml_node item : doc.child("ROOT").child("vip").child("ymd").children()) {
    for (int k = 0; k < 20; ++k) sum += item.attribute(kKeys[k]).as_string()[0];
  }
  return sum;
}

void BM_HostStore(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  AllValues(n);
  for (auto _ : state) {
    hostsim::SimXmlProfile p;
    StoreHost(p, n);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

void BM_PugiStore(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  AllValues(n);
  for (auto _ : state) {
    pugi::xml_document doc;
    StorePugi(doc, n);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

void BM_HostSave(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TempFile file("host_save");
  hostsim::SimXmlProfile p(file.Path());
  StoreHost(p, n);
  for (auto _ : state) {
    if (!p.Save()) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

void BM_PugiSave(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TempFile file("pugi_save");
  pugi::xml_document doc;
  StorePugi(doc, n);
  for (auto _ : state) {
    if (!doc.save_file(file.Path().c_str(), "  ")) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

// Load: the file the host saved, read into the tree, every value read back.
void BM_HostLoad(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TempFile file("host_load");
  {
    hostsim::SimXmlProfile p(file.Path());
    StoreHost(p, n);
    p.Save();
  }
  hostsim::SimXmlProfile p(file.Path());
  for (auto _ : state) {
    if (!p.Load()) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(ReadHost(p));
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

// pugixml reads the host's file as it is (its declaration names the code
// page; the values are read as bytes).
void BM_PugiLoad(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TempFile file("pugi_load");
  {
    hostsim::SimXmlProfile p(file.Path());
    StoreHost(p, n);
    p.Save();
  }
  for (auto _ : state) {
    pugi::xml_document doc;
    if (!doc.load_file(file.Path().c_str())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(ReadPugi(doc));
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

#define FYX_SIZES ->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK(BM_HostStore) FYX_SIZES;
BENCHMARK(BM_PugiStore) FYX_SIZES;
BENCHMARK(BM_HostSave) FYX_SIZES;
BENCHMARK(BM_PugiSave) FYX_SIZES;
BENCHMARK(BM_HostLoad) FYX_SIZES;
BENCHMARK(BM_PugiLoad) FYX_SIZES;

}  // namespace
