// IAddinPort::ReadStockData kinds and SubscribeStockData kinds, with the
// byte layouts of their buffers: little-endian, packed, texts code page 936
// and NUL-terminated inside their field. The caller zero-fills every buffer.
#pragma once

#include <cstdint>

namespace host {

inline constexpr int kStockDataQuote = 102;     // QuoteRecord
inline constexpr int kStockDataName = 120;      // 212 bytes, name at 8
inline constexpr int kStockDataStatus = 122;    // StockStatusRecord
inline constexpr int kStockDataCurrent = 124;   // no buffer: number of the current security, -1 none
inline constexpr int kStockDataLinkInfo = 126;  // LinkStockInfo, last argument = that number
inline constexpr int kSubscribeStocks = 39;     // N × 7: market byte + 6 code chars
inline constexpr int kSubscribeFutures = 59;    // N × 10: setcode low byte + code <= 9
inline constexpr int kSubscribeMaxEntries = 50;

inline constexpr int kStockNameBufferSize = 212;
inline constexpr int kStockNameOffset = 8;

#pragma pack(push, 1)

// Kind 122: the host's general quote/status record (100-byte buffer).
struct StockStatusRecord {
  std::uint8_t head[5];          // all zero = no record
  std::int8_t quotesConnected;   // 5
  std::uint8_t pad6[10];
  std::uint8_t pushAllowed;      // 16: with byte 5, push subscription allowed
  std::uint8_t pad17[3];
  std::uint8_t pushBlock[62];    // 20: its address goes to XClient_SubScribleHQ
  std::uint16_t pushWord;        // 82: passed to XClient_SubScribleHQ
  std::uint8_t pad84[6];
  std::uint8_t specialRefresh;   // 90
  std::uint8_t pad91[9];
};
static_assert(sizeof(StockStatusRecord) == 100);

// Kind 102.
struct QuoteRecord {
  std::uint32_t head;          // 0: only in the emptiness test
  float reference;             // 4: field 946
  float secondHostPrice;       // 8: 945
  float quote942;              // 12
  float quote943;              // 16
  float last;                  // 20: 949
  std::uint8_t pad24[4];
  std::uint32_t volume;        // 28: traded volume of the day
  std::uint8_t pad32[29];
  float bidPrice[5];           // 61
  std::uint32_t bidVolume[5];  // 81: lots of 100
  float askPrice[5];           // 101
  std::uint32_t askVolume[5];  // 121
  std::uint8_t pad141[20];
};
static_assert(sizeof(QuoteRecord) == 161);

// Kind 126.
struct LinkStockInfo {
  char code[20];
  char text[40];  // compared only to see a change
  std::uint16_t market;
  std::uint8_t rest[16];
};
static_assert(sizeof(LinkStockInfo) == 78);

// IKrUser::LookupStock's outputs as one 5-byte block.
struct StockLookupInfo {
  std::uint8_t marketClass;  // field-125 class
  std::int16_t decimals;     // 2 or 3
  std::uint8_t spare;
  std::int8_t unitKind;      // < 0 shares (lots of 100), >= 0 lots of 10
};
static_assert(sizeof(StockLookupInfo) == 5);

#pragma pack(pop)

}  // namespace host
