// Push data handed to the module's "KrFyxHelper" (slot 24) by the host's
// push helper or other add-ins: a PushRecord and, for pushed order events,
// a PushOrderBlock. Little-endian, packed; texts code page 936.
#pragma once

#include <cstdint>

namespace host {

inline constexpr int kPushChannelUp = 0;
inline constexpr int kPushChannelDown = 1;
inline constexpr int kPushAccountChanged = 2;
inline constexpr int kPushHoldingsChanged = 3;
inline constexpr int kPushOrderEvent = 4;

#pragma pack(push, 1)

struct PushRecord {
  std::uint32_t size;  // must be 208
  std::int32_t kind;   // qsid
  char identity[200];  // kinds 0, 1: user id; 2-4: user key
};
static_assert(sizeof(PushRecord) == 208);

struct PushOrderBlock {
  std::uint8_t head[12];
  std::uint32_t hour, minute, second;  // 12, 16, 20 (the 24-byte head is carried whole)
  char orderNumber[30];                // 24
  char fillNumber[30];                 // 54: "-1" = cancellation
  double price;                        // 84: 0.0 also = cancellation
  std::int32_t quantity;               // 92
  char position[30];                   // 96
  std::int32_t eventType;              // 126: buy/sell, 2 = cancellation
  char remark[30];                     // 130
  char code[10];                       // 160 (ETF leg)
  char name[20];                       // 170
  std::uint32_t decimalsFlag;          // 190: 2, else 3
};
static_assert(sizeof(PushOrderBlock) == 194);

#pragma pack(pop)

}  // namespace host
