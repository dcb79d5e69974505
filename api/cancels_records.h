// The caller-visible records of the cancel service functions (DorvaGN.FN2,
// FN34, FN8, FN40, FN51, FN32): packed, little-endian, texts in code page
// 936, NUL-terminated within their fields.
#pragma once

#include <cstdint>

#pragma pack(push, 1)

// FN2 and FN34: one order of an account named by branch and account id.
struct CancelWtRequest {
  char szBranch[6];   // branch number as decimal text
  char szZjzh[31];    // account id as shown (compared with the account's id)
  char szWtbh[31];    // order number
};
static_assert(sizeof(CancelWtRequest) == 68);

// The answer of FN2, FN34, FN8 and FN40. Bytes after the text are the
// caller's and stay as they were.
struct CancelWtResult {
  std::uint8_t bResult;  // 1 cancelled, already cancelled or cancel submitted; 0 not
  char szText[100];
  char reserved[57];
};
static_assert(sizeof(CancelWtResult) == 158);

// FN8, FN40 and FN51.
struct QuickCancelRequest {
  std::int32_t nQsid;      // FN8 single mode: the account kind
  char szZjzh[31];         // FN8 single: the account id of the "kind|id" key; FN40/FN51: the request account id
  char szWtbh[31];         // single mode: the order number
  std::int32_t nMode;      // 0 one order; 1 all open; 2 open buys; 3 open sells; FN51 4 = one order, waiting
  char szFilter[50];       // FN8 batch mode: a group name, "所有帐户" or empty for all
  char szUserKey[100];     // FN40 and FN51: the account's user key
};
static_assert(sizeof(QuickCancelRequest) == 220);

// The modes of QuickCancelRequest.
inline constexpr std::int32_t kQuickCancelOne = 0;
inline constexpr std::int32_t kQuickCancelAll = 1;
inline constexpr std::int32_t kQuickCancelBuys = 2;
inline constexpr std::int32_t kQuickCancelSells = 3;
inline constexpr std::int32_t kQuickCancelOneWait = 4;

// The answer of FN51.
struct QuickCancelExResult {
  std::uint8_t bResult;  // 1 done, 0 not
  std::uint8_t nCode;    // QuickCancelCode
  char szText[100];
};
static_assert(sizeof(QuickCancelExResult) == 102);

enum QuickCancelCode : std::uint8_t {
  kCdOk = 0,
  kCdNoOrder = 1,
  kCdAllFilled = 2,
  kCdSubmitted = 3,
  kCdCancelled = 4,
  kCdRequestFailed = 5,  // the host refused the cancel, or it could not be sent
  kCdBatchLeftOpen = 6,
  // The cancel was sent and no answer came (the wait ended on its bound,
  // the stop or a logout): the broker may still carry it out.
  kCdOutcomeUnknown = 7,
  // The order is marked so that it must not be cancelled from here.
  kCdNotCancellable = 8,
};

// FN32: inLen / 137 of these.
struct CancelListItem {
  char szBranch[6];
  char szZjzh[100];
  char szWtbh[31];
};
static_assert(sizeof(CancelListItem) == 137);

// The optional answer of FN32. A cancel that went out and got no answer is
// counted in neither of the last two: nSeen - nAccepted - nFailed of them.
struct CancelListResult {
  std::int32_t nSeen;
  std::int32_t nAccepted;  // accepted, or a cancel already submitted
  std::int32_t nFailed;    // refused, not sent, or no such account or order
};
static_assert(sizeof(CancelListResult) == 12);

#pragma pack(pop)
