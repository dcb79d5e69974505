// ECB throughput of CBlowfish on 1 MiB beside OpenSSL's Blowfish with the same
// key, and the cost of keying. OpenSSL reads each half big-endian, CBlowfish
// little-endian; the OpenSSL runs work on the half-swapped buffer so that both
// produce the same bytes, which is checked before timing.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <benchmark/benchmark.h>
#include <openssl/blowfish.h>

#include <cstring>
#include <vector>

#include "tessel/cipher/blowfish.h"

namespace {

constexpr size_t kBufferBytes = 1 << 20;
const unsigned char kKey[] = "600519:SH:A123456789:0042";
constexpr int kKeyLength = sizeof kKey - 1;

std::vector<BYTE> Plain() {
  std::vector<BYTE> v(kBufferBytes);
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<BYTE>(i * 2654435761u >> 13);
  return v;
}

void SwapHalves(std::vector<BYTE>& b) {
  for (size_t i = 0; i + 4 <= b.size(); i += 4) std::swap(b[i], b[i + 3]), std::swap(b[i + 1], b[i + 2]);
}

void OpenSslEcb(BF_KEY& key, std::vector<BYTE>& b, int mode) {
  for (size_t i = 0; i < b.size(); i += 8) BF_ecb_encrypt(&b[i], &b[i], &key, mode);
}

// Both ciphers give the same bytes for the benchmark's key on the whole
// buffer, and for keys of every length from 1 to 100 bytes on a few blocks.
bool SameAsOpenSsl(const unsigned char* key, int keyLength, std::vector<BYTE> data) {
  auto ours = data;
  CBlowfish(key, keyLength).Encrypt(ours.data(), static_cast<DWORD>(ours.size()));
  SwapHalves(data);
  BF_KEY theirs;
  BF_set_key(&theirs, keyLength, key);
  OpenSslEcb(theirs, data, BF_ENCRYPT);
  SwapHalves(data);
  return ours == data;
}

bool SameOutputs() {
  if (!SameAsOpenSsl(kKey, kKeyLength, Plain())) return false;
  std::vector<BYTE> key(100);
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<BYTE>(i * 37 + 11);
  const std::vector<BYTE> plain = Plain();
  const std::vector<BYTE> blocks(plain.begin(), plain.begin() + 40);
  for (int length = 1; length <= 100; ++length) {
    if (!SameAsOpenSsl(key.data(), length, blocks)) return false;
  }
  return true;
}

void BM_CBlowfish_Encrypt1MiB(benchmark::State& state) {
  if (!SameOutputs()) return state.SkipWithError("CBlowfish and OpenSSL differ");
  CBlowfish bf(kKey, kKeyLength);
  auto buffer = Plain();
  for (auto _ : state) {
    bf.Encrypt(buffer.data(), static_cast<DWORD>(buffer.size()));
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferBytes));
}
BENCHMARK(BM_CBlowfish_Encrypt1MiB);

void BM_OpenSsl_BfEcbEncrypt1MiB(benchmark::State& state) {
  BF_KEY key;
  BF_set_key(&key, kKeyLength, kKey);
  auto buffer = Plain();
  SwapHalves(buffer);
  for (auto _ : state) {
    OpenSslEcb(key, buffer, BF_ENCRYPT);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferBytes));
}
BENCHMARK(BM_OpenSsl_BfEcbEncrypt1MiB);

void BM_CBlowfish_Decrypt1MiB(benchmark::State& state) {
  CBlowfish bf(kKey, kKeyLength);
  auto buffer = Plain();
  for (auto _ : state) {
    bf.Decrypt(buffer.data(), static_cast<DWORD>(buffer.size()));
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferBytes));
}
BENCHMARK(BM_CBlowfish_Decrypt1MiB);

void BM_OpenSsl_BfEcbDecrypt1MiB(benchmark::State& state) {
  BF_KEY key;
  BF_set_key(&key, kKeyLength, kKey);
  auto buffer = Plain();
  for (auto _ : state) {
    OpenSslEcb(key, buffer, BF_DECRYPT);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferBytes));
}
BENCHMARK(BM_OpenSsl_BfEcbDecrypt1MiB);

// What a caller pays per file operation before the first block.
void BM_CBlowfish_KeySetup(benchmark::State& state) {
  for (auto _ : state) {
    CBlowfish bf(kKey, kKeyLength);
    benchmark::DoNotOptimize(&bf);
  }
}
BENCHMARK(BM_CBlowfish_KeySetup);

void BM_OpenSsl_BfSetKey(benchmark::State& state) {
  for (auto _ : state) {
    BF_KEY key;
    BF_set_key(&key, kKeyLength, kKey);
    benchmark::DoNotOptimize(&key);
  }
}
BENCHMARK(BM_OpenSsl_BfSetKey);

}  // namespace
