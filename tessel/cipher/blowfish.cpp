#include "tessel/cipher/blowfish.h"

#include <bit>
#include <cstring>

namespace {

inline __attribute__((always_inline)) DWORD F(const DWORD (*S)[256], DWORD x) {
  return ((S[0][x >> 24] + S[1][(x >> 16) & 0xFF]) ^ S[2][(x >> 8) & 0xFF]) + S[3][x & 0xFF];
}

// P-array word of step i: enciphering walks P forward, deciphering backward.
template <bool kEncipher>
constexpr int Step(int i) {
  return kEncipher ? i : 17 - i;
}

// The sixteen rounds on one block; P and S stay in the caller's object.
template <bool kEncipher>
inline __attribute__((always_inline)) void CipherOne(const DWORD* P, const DWORD (*S)[256], DWORD& left,
                                                      DWORD& right) {
  DWORD l = left ^ P[Step<kEncipher>(0)];
  DWORD r = right;
#pragma GCC unroll 8
  for (int i = 1; i <= 16; i += 2) {
    r ^= F(S, l) ^ P[Step<kEncipher>(i)];
    l ^= F(S, r) ^ P[Step<kEncipher>(i + 1)];
  }
  left = r ^ P[Step<kEncipher>(17)];
  right = l;
}

// Two independent blocks round by round: each round's look-ups wait on the
// one before, so interleaving two blocks keeps the core busy.
template <bool kEncipher>
inline __attribute__((always_inline)) void CipherTwo(const DWORD* P, const DWORD (*S)[256], DWORD* h) {
  DWORD l0 = h[0] ^ P[Step<kEncipher>(0)], r0 = h[1];
  DWORD l1 = h[2] ^ P[Step<kEncipher>(0)], r1 = h[3];
#pragma GCC unroll 8
  for (int i = 1; i <= 16; i += 2) {
    r0 ^= F(S, l0) ^ P[Step<kEncipher>(i)];
    r1 ^= F(S, l1) ^ P[Step<kEncipher>(i)];
    l0 ^= F(S, r0) ^ P[Step<kEncipher>(i + 1)];
    l1 ^= F(S, r1) ^ P[Step<kEncipher>(i + 1)];
  }
  h[0] = r0 ^ P[Step<kEncipher>(17)];
  h[1] = l0;
  h[2] = r1 ^ P[Step<kEncipher>(17)];
  h[3] = l1;
}

inline DWORD LoadLe(const BYTE* p) {
  DWORD v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  return v;
}

inline void StoreLe(BYTE* p, DWORD v) {
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  std::memcpy(p, &v, sizeof v);
}

// Every whole block of the buffer in place, halves little-endian.
template <bool kEncipher>
void RunBlocks(const DWORD* P, const DWORD (*S)[256], BYTE* p, DWORD length) {
  BYTE* end = p + length;
  for (; end - p >= 16; p += 16) {
    DWORD h[4] = {LoadLe(p), LoadLe(p + 4), LoadLe(p + 8), LoadLe(p + 12)};
    CipherTwo<kEncipher>(P, S, h);
    for (int i = 0; i < 4; ++i) StoreLe(p + 4 * i, h[i]);
  }
  if (p != end) {
    DWORD l = LoadLe(p), r = LoadLe(p + 4);
    CipherOne<kEncipher>(P, S, l, r);
    StoreLe(p, l);
    StoreLe(p + 4, r);
  }
}

}  // namespace

CBlowfish::CBlowfish(const void* key, int keyLength) {
  if (!SetKey(key, keyLength)) {
    std::memcpy(m_P, kBlowfishInitP, sizeof m_P);
    std::memcpy(m_S, kBlowfishInitS, sizeof m_S);
  }
}

BOOL CBlowfish::SetKey(const void* key, int keyLength) {
  if (key == nullptr || keyLength < 1 || keyLength > kMaxKeyLength) return FALSE;
  const BYTE* k = static_cast<const BYTE*>(key);

  std::memcpy(m_P, kBlowfishInitP, sizeof m_P);
  std::memcpy(m_S, kBlowfishInitS, sizeof m_S);

  int j = 0;
  for (DWORD& word : m_P) {
    DWORD data = 0;
    for (int n = 0; n < 4; ++n) {
      data = (data << 8) | k[j];
      if (++j == keyLength) j = 0;
    }
    word ^= data;
  }

  DWORD l = 0;
  DWORD r = 0;
  for (int i = 0; i < kBlowfishPWords; i += 2) {
    CipherOne<true>(m_P, m_S, l, r);
    m_P[i] = l;
    m_P[i + 1] = r;
  }
  for (auto& box : m_S) {
    for (int i = 0; i < kBlowfishSWords; i += 2) {
      CipherOne<true>(m_P, m_S, l, r);
      box[i] = l;
      box[i + 1] = r;
    }
  }
  m_bKeyed = TRUE;
  return TRUE;
}

BOOL CBlowfish::Encrypt(void* buffer, DWORD length) const {
  if (!m_bKeyed || length % 8 != 0) return FALSE;
  if (length == 0) return TRUE;
  if (buffer == nullptr) return FALSE;
  RunBlocks<true>(m_P, m_S, static_cast<BYTE*>(buffer), length);
  return TRUE;
}

BOOL CBlowfish::Decrypt(void* buffer, DWORD length) const {
  if (!m_bKeyed || length % 8 != 0) return FALSE;
  if (length == 0) return TRUE;
  if (buffer == nullptr) return FALSE;
  RunBlocks<false>(m_P, m_S, static_cast<BYTE*>(buffer), length);
  return TRUE;
}

void CBlowfish::EncryptBlock(DWORD& left, DWORD& right) const { CipherOne<true>(m_P, m_S, left, right); }

void CBlowfish::DecryptBlock(DWORD& left, DWORD& right) const { CipherOne<false>(m_P, m_S, left, right); }
