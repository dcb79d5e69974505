// CBlowfish: the Blowfish block cipher (64-bit blocks, 16 rounds, the standard
// key schedule over the tables from the digits of pi) applied in electronic-
// codebook mode to whole buffers in place.
//
// Rules:
// - The object is keyed by its constructor; one object per file operation.
//   A key of 1 to 32767 bytes is accepted; only its first 72 bytes reach the
//   tables (bytes are taken cyclically), no 56-byte limit is enforced. A null
//   or empty key, or a longer one, is refused and leaves the object unkeyed.
// - Encrypt/Decrypt refuse (FALSE, buffer unchanged) without a key or when the
//   length is not a multiple of 8; a length of 0 succeeds and does nothing.
//   There is no chaining, no initial vector and no padding.
// - Byte order: bytes 0-3 of a block are the left half and bytes 4-7 the right
//   half, each a little-endian 32-bit number. Published test values read the
//   halves big-endian; the stored files use this order, so it stays.
// - ECB under a key that callers derive from the account and the security:
//   this hides the preset-order files from casual reading, it does not
//   protect them. Equal 8-byte plaintext blocks give equal cipher blocks.
//
// Threads: an object belongs to one thread; the constant tables are shared.
// Nothing blocks and nothing allocates.
#pragma once

#include "platform/base/types.h"
#include "tessel/cipher/blowfish_tables.h"

class CBlowfish {
 public:
  static constexpr int kMaxKeyLength = 32767;

  CBlowfish(const void* key, int keyLength);

  // The standard key schedule, always from the initial tables. FALSE (object
  // unchanged) for a refused key.
  BOOL SetKey(const void* key, int keyLength);
  BOOL IsKeyed() const { return m_bKeyed; }

  BOOL Encrypt(void* buffer, DWORD length) const;
  BOOL Decrypt(void* buffer, DWORD length) const;

  // One 64-bit block as the algorithm's publication defines it.
  void EncryptBlock(DWORD& left, DWORD& right) const;
  void DecryptBlock(DWORD& left, DWORD& right) const;

 private:
  BOOL m_bKeyed = FALSE;
  DWORD m_P[kBlowfishPWords];
  DWORD m_S[kBlowfishSBoxes][kBlowfishSWords];
};
