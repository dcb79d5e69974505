// The caller-visible records of the order service functions DorvaGN.FN33,
// FN36 and FN39: packed, little-endian, texts in code page 936,
// NUL-terminated within their fields.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the records are laid out little-endian");

#pragma pack(push, 1)

// FN33: an order on the host's active account.
struct AutoWtRequest {
  char zqdm[10];
  char zqmc[20];           // request field 141
  std::int32_t bsflag;     // 0 buy, 1 sell
  std::int32_t priceMode;  // 1: price 1.0 with priceType; else price with type 0
  double price;
  std::int32_t priceType;  // read only in price mode 1
  std::int32_t quantity;
};
static_assert(sizeof(AutoWtRequest) == 54);
static_assert(offsetof(AutoWtRequest, priceMode) == 34 && offsetof(AutoWtRequest, quantity) == 50);

// FN36 (an account by kind and id) and FN39 (by user key and account id);
// FN36 reads only the first 162 bytes.
struct ZhWtRequest {
  std::int32_t qsid;       // FN36: the account kind
  char account[100];       // FN36: the id of the "kind|id" key; FN39: realzjzh
  char zqdm[10];
  char zqmc[20];
  std::int32_t bsflag;
  std::int32_t priceMode;
  double price;
  std::int32_t priceType;
  std::int32_t quantity;
  std::int32_t passAlong;  // FN36: never read
  char userKey[100];       // FN39
};
static_assert(sizeof(ZhWtRequest) == 262);
static_assert(offsetof(ZhWtRequest, zqdm) == 104 && offsetof(ZhWtRequest, price) == 142);
static_assert(offsetof(ZhWtRequest, quantity) == 154 && offsetof(ZhWtRequest, userKey) == 162);
inline constexpr std::size_t kZhWtRequestShared = offsetof(ZhWtRequest, userKey);

// The answer of all three. Only the field of the outcome is written; the
// other keeps the caller's bytes.
struct WtResult {
  std::int32_t result;     // WtResultCode
  char wtbh[31];           // on 1: the order number
  char reason[100];        // on 0 and 2
};
static_assert(sizeof(WtResult) == 135);
static_assert(offsetof(WtResult, reason) == 35);

#pragma pack(pop)

enum WtResultCode : std::int32_t {
  kWtRefused = 0,   // not placed: refused by the host, or nothing was sent (the reason says why)
  kWtAccepted = 1,  // the host accepted it
  kWtUnknown = 2,   // sent, and no answer came: the broker may still carry it out; do not resend blindly
};

// Reasons of the bodies' own refusals (nothing was sent).
inline constexpr const char* kTextNoConnection = "没有找到对应的连接信息!";
inline constexpr const char* kTextNoGddm = "该帐户没有此证券市场的股东代码!";
