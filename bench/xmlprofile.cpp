// Building, walking and exchanging a list of ITEM records with 20 values each
// through the profile layer on the in-memory document, side by side with
// pugixml doing the same tree work: find-or-append each attribute and set its
// text when storing, find each attribute and convert it when loading.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cstdio>
#include <string>

#include "tessel/litexml/xmlprofile.h"

namespace {

struct Record {
  LONG l[10];
  char s[4][16];
  BOOL b[3];
  double d[3];
};

const char* const kLongKeys[10] = {"nid", "nstate", "nvol", "nprice", "ntime", "nspan", "nkind", "nflag", "ncount", "nseq"};
const char* const kStrKeys[4] = {"zqdm", "zqmc", "gddm", "wtbh"};
const char* const kBoolKeys[3] = {"buse", "bauto", "bdone"};
const char* const kDoubleKeys[3] = {"dprice", "dlow", "dhigh"};

Record MakeRecord(int i) {
  Record r{};
  for (int k = 0; k < 10; ++k) r.l[k] = i * 10 + k;
  std::snprintf(r.s[0], sizeof(r.s[0]), "%06d", 600000 + i % 1000);
  std::snprintf(r.s[1], sizeof(r.s[1]), "浦发银行");
  std::snprintf(r.s[2], sizeof(r.s[2]), "A%09d", i);
  std::snprintf(r.s[3], sizeof(r.s[3]), "%d", 100000 + i);
  for (int k = 0; k < 3; ++k) r.b[k] = (i + k) % 2;
  for (int k = 0; k < 3; ++k) r.d[k] = i * 0.01 + k;
  return r;
}

// One routine both stores and loads a record, as the list records do.
void ExchangeRecord(const CXmlSection& s, Record& r) {
  for (int k = 0; k < 10; ++k) PX_Long(s, kLongKeys[k], &r.l[k], 0);
  for (int k = 0; k < 4; ++k) PX_String(s, kStrKeys[k], r.s[k], sizeof(r.s[k]), "");
  for (int k = 0; k < 3; ++k) PX_Bool(s, kBoolKeys[k], &r.b[k], FALSE);
  for (int k = 0; k < 3; ++k) PX_Double(s, kDoubleKeys[k], &r.d[k], 0.0);
}

void StoreTessel(CXmlDoc& doc, int n) {
  CXmlProfile px(&doc, FALSE);
  CXmlSectionEnum e = px.GetSection("vip/ymd").EnumSections("ITEM", n);
  int i = 0;
  for (XmlNode pos = e.FindFirst(); pos != nullptr; ++i) {
    Record r = MakeRecord(i);
    ExchangeRecord(e.FindNext(pos), r);
  }
}

long LoadTessel(CXmlDoc& doc) {
  CXmlProfile px(&doc, TRUE);
  CXmlSectionEnum e = px.GetSection("vip/ymd").EnumSections("ITEM", 0);
  long sum = 0;
  for (XmlNode pos = e.FindFirst(); pos != nullptr;) {
    Record r{};
    ExchangeRecord(e.FindNext(pos), r);
    sum += r.l[0] + r.s[0][0] + r.b[0];
  }
  return sum;
}

pugi::xml_attribute PugiAttr(pugi::xml_node n, const char* key) {
  pugi::xml_attribute a = n.attribute(key);
  return a ? a : n.append_attribute(key);
}

void StorePugi(pugi::xml_document& doc, int n) {
  pugi::xml_node root = doc.child("ROOT");
  if (!root) root = doc.append_child("ROOT");
  pugi::xml_node vip = root.child("vip");
  if (!vip) vip = root.append_child("vip");
  pugi::xml_node ymd = vip.child("ymd");
  if (!ymd) ymd = vip.append_child("ymd");
  while (pugi::xml_node old = ymd.child("ITEM")) ymd.remove_child(old);
  for (int i = 0; i < n; ++i) ymd.append_child("ITEM");
  int i = 0;
  for (pugi::xml_node item : ymd.children("ITEM")) {
    Record r = MakeRecord(i++);
    for (int k = 0; k < 10; ++k) PugiAttr(item, kLongKeys[k]).set_value(r.l[k]);
    for (int k = 0; k < 4; ++k) PugiAttr(item, kStrKeys[k]).set_value(r.s[k]);
    for (int k = 0; k < 3; ++k) PugiAttr(item, kBoolKeys[k]).set_value(r.b[k] ? "YES" : "NO");
    char text[64];
    for (int k = 0; k < 3; ++k) {
      std::snprintf(text, sizeof(text), "%f", r.d[k]);
      PugiAttr(item, kDoubleKeys[k]).set_value(text);
    }
  }
}

long LoadPugi(pugi::xml_document& doc) {
  long sum = 0;
  for (pugi::xml_node item : doc.child("ROOT").child("vip").child("ymd").children("ITEM")) {
    Record r{};
    for (int k = 0; k < 10; ++k) r.l[k] = item.attribute(kLongKeys[k]).as_int(0);
    for (int k = 0; k < 4; ++k) std::snprintf(r.s[k], sizeof(r.s[k]), "%s", item.attribute(kStrKeys[k]).as_string(""));
    for (int k = 0; k < 3; ++k) r.b[k] = item.attribute(kBoolKeys[k]).as_bool(false);
    for (int k = 0; k < 3; ++k) r.d[k] = item.attribute(kDoubleKeys[k]).as_double(0.0);
    sum += r.l[0] + r.s[0][0] + r.b[0];
  }
  return sum;
}

// Build: a fresh document, the whole list stored.
void BM_BuildTessel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CXmlDoc doc;
    StoreTessel(doc, n);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_BuildPugi(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    pugi::xml_document doc;
    StorePugi(doc, n);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// Walk: the whole list loaded from a built document.
void BM_WalkTessel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CXmlDoc doc;
  StoreTessel(doc, n);
  for (auto _ : state) benchmark::DoNotOptimize(LoadTessel(doc));
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_WalkPugi(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  pugi::xml_document doc;
  StorePugi(doc, n);
  for (auto _ : state) benchmark::DoNotOptimize(LoadPugi(doc));
  state.SetItemsProcessed(state.iterations() * n);
}

// Exchange: the list stored again over its old items, then loaded.
void BM_ExchangeTessel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CXmlDoc doc;
  StoreTessel(doc, n);
  for (auto _ : state) {
    StoreTessel(doc, n);
    benchmark::DoNotOptimize(LoadTessel(doc));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ExchangePugi(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  pugi::xml_document doc;
  StorePugi(doc, n);
  for (auto _ : state) {
    StorePugi(doc, n);
    benchmark::DoNotOptimize(LoadPugi(doc));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

#define FYX_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_BuildTessel) FYX_SIZES;
BENCHMARK(BM_BuildPugi) FYX_SIZES;
BENCHMARK(BM_WalkTessel) FYX_SIZES;
BENCHMARK(BM_WalkPugi) FYX_SIZES;
BENCHMARK(BM_ExchangeTessel) FYX_SIZES;
BENCHMARK(BM_ExchangePugi) FYX_SIZES;

}  // namespace
