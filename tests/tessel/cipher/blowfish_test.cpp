#include "tessel/cipher/blowfish.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Hex(const std::string& hex) {
  std::vector<BYTE> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<BYTE>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return out;
}

DWORD BigEndianWord(const std::vector<BYTE>& b, size_t at) {
  return (DWORD{b[at]} << 24) | (DWORD{b[at + 1]} << 16) | (DWORD{b[at + 2]} << 8) | DWORD{b[at + 3]};
}

// Reverses the bytes of each 4-byte half: the published order <-> the file order.
std::vector<BYTE> SwapHalves(std::vector<BYTE> b) {
  for (size_t i = 0; i + 4 <= b.size(); i += 4) std::swap(b[i], b[i + 3]), std::swap(b[i + 1], b[i + 2]);
  return b;
}

std::vector<BYTE> Pattern(size_t n, unsigned seed) {
  std::vector<BYTE> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<BYTE>((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
  return v;
}

struct EcbVector {
  const char* key;
  const char* plain;
  const char* cipher;
};

// The published ECB values (Eric Young), halves big-endian.
const EcbVector kEcbVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

TEST(CBlowfishTest, PublishedEcbValuesThroughBlocksAndBuffers) {
  for (const EcbVector& v : kEcbVectors) {
    SCOPED_TRACE(std::string("key ") + v.key + " plain " + v.plain);
    const auto key = Hex(v.key);
    const auto plain = Hex(v.plain);
    const auto cipher = Hex(v.cipher);
    CBlowfish bf(key.data(), static_cast<int>(key.size()));

    DWORD l = BigEndianWord(plain, 0), r = BigEndianWord(plain, 4);
    bf.EncryptBlock(l, r);
    EXPECT_EQ(l, BigEndianWord(cipher, 0));
    EXPECT_EQ(r, BigEndianWord(cipher, 4));
    bf.DecryptBlock(l, r);
    EXPECT_EQ(l, BigEndianWord(plain, 0));
    EXPECT_EQ(r, BigEndianWord(plain, 4));

    // The buffer reads each half little-endian: the published result appears
    // once both halves of input and output are byte-reversed.
    auto buffer = SwapHalves(plain);
    ASSERT_TRUE(bf.Encrypt(buffer.data(), 8));
    EXPECT_EQ(SwapHalves(buffer), cipher);
    ASSERT_TRUE(bf.Decrypt(buffer.data(), 8));
    EXPECT_EQ(SwapHalves(buffer), plain);
  }
}

TEST(CBlowfishTest, PublishedValuesForKeysOfOneTo24Bytes) {
  const auto fullKey = Hex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
  const char* kExpected[] = {
      "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05", "B39E44481BDB1E6E",
      "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82", "15750E7A4F4EC577", "122BA70B3AB64AE0",
      "3A833C9AFFC537F6", "9409DA87A90F6BF2", "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F",
      "93142887EE3BE15C", "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
      "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
  };
  for (int len = 1; len <= 24; ++len) {
    SCOPED_TRACE(len);
    CBlowfish bf(fullKey.data(), len);
    auto buffer = SwapHalves(Hex("FEDCBA9876543210"));
    ASSERT_TRUE(bf.Encrypt(buffer.data(), 8));
    EXPECT_EQ(SwapHalves(buffer), Hex(kExpected[len - 1]));
  }
}

TEST(CBlowfishTest, RefusesLengthsThatAreNotWholeBlocks) {
  CBlowfish bf("key", 3);
  for (DWORD length : {1u, 7u, 9u, 12u, 71u}) {
    SCOPED_TRACE(length);
    const auto original = Pattern(80, length);
    auto buffer = original;
    EXPECT_FALSE(bf.Encrypt(buffer.data(), length));
    EXPECT_FALSE(bf.Decrypt(buffer.data(), length));
    EXPECT_EQ(buffer, original);
  }
  EXPECT_TRUE(bf.Encrypt(nullptr, 0));
  BYTE one[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_TRUE(bf.Decrypt(one, 0));
  EXPECT_EQ(one[0], 1);
  EXPECT_EQ(one[7], 8);
}

TEST(CBlowfishTest, RefusedKeysLeaveTheObjectUnkeyedOrUnchanged) {
  const std::vector<BYTE> big(CBlowfish::kMaxKeyLength + 1, 0x5A);
  struct Case {
    const void* key;
    int length;
  } cases[] = {{nullptr, 4}, {"abcd", 0}, {"abcd", -1}, {big.data(), CBlowfish::kMaxKeyLength + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    CBlowfish unkeyed(c.key, c.length);
    EXPECT_FALSE(unkeyed.IsKeyed());
    auto buffer = Pattern(16, 1);
    EXPECT_FALSE(unkeyed.Encrypt(buffer.data(), 16));
    EXPECT_FALSE(unkeyed.Decrypt(buffer.data(), 16));
    EXPECT_EQ(buffer, Pattern(16, 1));

    CBlowfish keyed("abcd", 4);
    EXPECT_FALSE(keyed.SetKey(c.key, c.length));
    ASSERT_TRUE(keyed.IsKeyed());
    CBlowfish reference("abcd", 4);
    auto a = Pattern(16, 2), b = Pattern(16, 2);
    keyed.Encrypt(a.data(), 16);
    reference.Encrypt(b.data(), 16);
    EXPECT_EQ(a, b);
  }
  CBlowfish longest(big.data(), CBlowfish::kMaxKeyLength);
  EXPECT_TRUE(longest.IsKeyed());
}

TEST(CBlowfishTest, TwoObjectsOfOneKeyRoundTripWholeRecords) {
  const char key[] = "600519SH123456";
  for (DWORD length : {8u, 16u, 72u, 720u, 8192u + 8u}) {
    SCOPED_TRACE(length);
    const auto original = Pattern(length, length);
    auto buffer = original;
    ASSERT_TRUE(CBlowfish(key, sizeof key - 1).Encrypt(buffer.data(), length));
    EXPECT_NE(buffer, original);
    // Each block by itself gives the same bytes as the whole buffer at once.
    auto blockwise = original;
    CBlowfish single(key, sizeof key - 1);
    for (DWORD at = 0; at < length; at += 8) ASSERT_TRUE(single.Encrypt(&blockwise[at], 8));
    EXPECT_EQ(blockwise, buffer);
    ASSERT_TRUE(CBlowfish(key, sizeof key - 1).Decrypt(buffer.data(), length));
    EXPECT_EQ(buffer, original);
  }
}

TEST(CBlowfishTest, EqualBlocksGiveEqualCipherBlocks) {
  CBlowfish bf("k", 1);
  BYTE buffer[24] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H',
                     'A', 'B', 'C', 'D', 'E', 'F', 'G', 'I'};
  ASSERT_TRUE(bf.Encrypt(buffer, sizeof buffer));
  EXPECT_EQ(0, std::memcmp(buffer, buffer + 8, 8));
  EXPECT_NE(0, std::memcmp(buffer, buffer + 16, 8));
}

// Whether two keys give the same tables, seen through what they encipher.
bool SameSchedule(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  auto x = Pattern(256, 9), y = Pattern(256, 9);
  CBlowfish(a.data(), static_cast<int>(a.size())).Encrypt(x.data(), 256);
  CBlowfish(b.data(), static_cast<int>(b.size())).Encrypt(y.data(), 256);
  return x == y;
}

TEST(CBlowfishTest, OnlyTheCyclicFirst72KeyBytesCount) {
  const std::vector<BYTE> key = {'Z', 'Q', 'D', 'M', '6', '0', '0'};
  std::vector<BYTE> twice = key;
  twice.insert(twice.end(), key.begin(), key.end());
  EXPECT_TRUE(SameSchedule(key, twice));

  std::vector<BYTE> long72 = Pattern(72, 3);
  std::vector<BYTE> long100 = long72;
  long100.insert(long100.end(), 28, 0xEE);
  EXPECT_TRUE(SameSchedule(long72, long100));

  std::vector<BYTE> changedAt71 = long100;
  changedAt71[71] ^= 1;
  EXPECT_FALSE(SameSchedule(long100, changedAt71));
  // Longer than the publication's 56 bytes still counts.
  std::vector<BYTE> changedAt60 = long72;
  changedAt60[60] ^= 1;
  EXPECT_FALSE(SameSchedule(long72, changedAt60));
}

}  // namespace
