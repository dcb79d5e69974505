// Binary records passed to and from the named helpers and other add-ins'
// numbered services: little-endian, packed, texts code page 936.
#pragma once

#include <cstdint>

namespace host {

#pragma pack(push, 1)

// One account of a multi-account group ("KrVipHelper"); also the filter
// record of the module's services (kind, account id).
struct ZhGroupMember {
  std::uint32_t kind;
  char accountId[100];
  char displayText[32];
};
static_assert(sizeof(ZhGroupMember) == 136);

inline constexpr int kGroupNameSize = 50;
inline constexpr int kCodeListCapacity = 1000;  // in a zeroed 1024-byte buffer
inline constexpr int kCodeListEntry = 7;        // market digit + 6 code chars

// "DorvaGN.FN17" request. The member array travels by address: 4 bytes in
// the original 32-bit layout, a pointer-sized field here.
struct HisCjQuery {
  std::uint16_t market;  // 0xFFFF all
  char code[10];         // "" all
  std::int32_t firstDay;  // yyyymmdd
  std::int32_t lastDay;
  ZhGroupMember* members;  // count + 1 zeroed entries
  std::int32_t count;
};
// 28 bytes in the 32-bit layout; callers pass sizeof(HisCjQuery) as its size.
static_assert(sizeof(HisCjQuery) == 24 + sizeof(void*));

struct HisCjInfo {
  std::int32_t year, month, day, hour, minute, second;
  char orderNumber[31];
  char fillNumber[31];
  char code[10];
  char name[20];
  std::int32_t side;  // 0 buy
  double price;
  std::int32_t quantity;
  char gddm[31];
  std::int32_t kind;
  char accountId[100];
  char displayText[32];
};
static_assert(sizeof(HisCjInfo) == 299);
inline constexpr int kHisCjMinimumAnswer = 169;

// "DorvaGN.FN82": frozen quantity.
struct FrozenQuantityRequest {
  std::int32_t kind;
  char account[100];
  char code[10];
  char gddm[31];
  char seat[20];
  std::int32_t zero;
  std::int32_t excludedPairedNumber;
  std::int32_t bsflag;
};
static_assert(sizeof(FrozenQuantityRequest) == 177);

// "DorvaGN.FN69": frozen amount.
struct FrozenAmountRequest {
  std::int32_t kind;
  char account[100];
  std::int32_t leaveOut;
  std::int32_t pairedNumber;
};
static_assert(sizeof(FrozenAmountRequest) == 112);

// "DorvaGN.FN76": paired-order part confirmation.
struct PairedConfirmRequest {
  std::uint32_t tlbh;
  std::uint32_t brokerId;
  char accountLabel[100];
};
static_assert(sizeof(PairedConfirmRequest) == 108);

#pragma pack(pop)

}  // namespace host
