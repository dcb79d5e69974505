// Text hot paths: a list row's order line through Format, and the 936
// boundary (cut and conversion) on mixed Chinese/ASCII text. snprintf is the
// anchor for Format.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/text/cp936.h"
#include "platform/text/format.h"

namespace {

const std::string kMixed = "委托 600036 招商银行 买入 1000股 @ 35.120元 (account 12345678) 已报";

void BM_FormatOrderLine(benchmark::State& state) {
  std::string name = "招商银行";
  for (auto _ : state) {
    std::string s = Format("%s %06d %s %.3f x %d = %.2f [%I64d] %02d:%02d:%02d", "买入", 600036, name, 35.125, 1000,
                           35125.0, static_cast<std::int64_t>(202612270001), 9, 30, 5);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FormatOrderLine);

void BM_SnprintfOrderLine(benchmark::State& state) {
  std::string name = "招商银行";
  char buf[256];
  for (auto _ : state) {
    int n = std::snprintf(buf, sizeof buf, "%s %06d %s %.3f x %d = %.2f [%lld] %02d:%02d:%02d", "买入", 600036,
                          name.c_str(), 35.125, 1000, 35125.0, 202612270001LL, 9, 30, 5);
    std::string s(buf, static_cast<size_t>(n));
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_SnprintfOrderLine);

void BM_Cut936Mixed(benchmark::State& state) {
  for (auto _ : state) {
    std::string s = Cut936(kMixed, 40);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Cut936Mixed);

void BM_ToCp936Mixed(benchmark::State& state) {
  for (auto _ : state) {
    std::string s = ToCp936(kMixed);
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMixed.size()));
}
BENCHMARK(BM_ToCp936Mixed);

void BM_FromCp936Mixed(benchmark::State& state) {
  const std::string bytes = ToCp936(kMixed);
  for (auto _ : state) {
    std::string s = FromCp936(bytes);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FromCp936Mixed);

void BM_ToCp936Ascii(benchmark::State& state) {
  const std::string ascii = "600036 BUY 1000 @ 35.120 account 12345678 accepted";
  for (auto _ : state) {
    std::string s = ToCp936(ascii);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_ToCp936Ascii);

}  // namespace
