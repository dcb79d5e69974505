// Caller-visible records of the list, cancellable-order, order-status and
// account service functions (service_lists*.cpp), packed little-endian as
// the host lays them out, and the few helpers those bodies share.
//
// Texts are code page 936, NUL-terminated and cut to their field (PutText);
// bytes a record leaves "not written" keep what the caller's buffer held for
// fixed answers, and are zero in list rows (ListWriter zeroes each row).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/types.h"

struct ClientInfo;
struct WtRecord;
struct ServiceCall;

#pragma pack(push, 1)

// Request of the order and fill lists (FN3, FN4, FN18, FN19, FN28, FN29,
// FN37, FN38).
struct ListRequest {
  std::uint16_t setcode;  // market of the code filter
  char zqdm[9];           // code filter; empty = every security
  std::uint8_t bValid;    // must be non-zero
  char reserved[8];
  char szToken[100];      // FN37, FN38
  char zjzh[31];          // FN37, FN38
};
static_assert(sizeof(ListRequest) == 151);

// One order (or fill) row.
struct OrderRow {
  char branch[6];         // decimal; six digits fill it without a terminator
  char zjzh[31];
  char gddm[31];
  char wtbh[31];
  std::uint16_t setcode;
  char zqdm[9];
  std::uint16_t bsflag;
  std::uint16_t kpflag;
  std::uint16_t priceType;
  std::int32_t finished;
  std::int32_t seconds;   // time of day
  float wtjg;
  float cjjg;             // average fill price, or the fill's price
  std::int32_t cjsl;      // filled quantity, or the fill's quantity
  std::int32_t wtsl;
};
static_assert(sizeof(OrderRow) == 140);

struct OrderRowEx {
  OrderRow row;
  std::int32_t finished;
  std::int32_t cancelled;  // wtsl - cjsl when finished, else 0
};
static_assert(sizeof(OrderRowEx) == 148);

// FN16: the fills of one order.
struct OrderFillsRequest {
  std::int32_t qsid;
  char zjzh[31];
  char wtbh[31];
};
static_assert(sizeof(OrderFillsRequest) == 66);

struct OrderFillRecord {
  char untouched[12];     // left as the caller's buffer held it
  std::int32_t hours;     // time from the order to the fill
  std::int32_t minutes;
  std::int32_t seconds;
  std::int32_t when[6];   // the fill's year, month, day, hour, minute, second
  char cjbh[30];
  double cjjg;
  std::int32_t cjsl;
};
static_assert(sizeof(OrderFillRecord) == 90);

// FN7, FN20.
struct CancellableRequest {
  std::uint16_t setcode;
  char zqdm[9];
  char filter[50];        // account filter text; "所有帐户" or empty = every account
};
static_assert(sizeof(CancellableRequest) == 61);

// FN10, FN21.
struct CancellableQuery {
  std::int32_t bOneAccount;
  char filter[50];
  std::int32_t qsid;
  char zjzh[31];
  std::int32_t zhlb;       // account class of the shareholder code, -1 = any
  std::int32_t warrants;   // 1 leave out, 2 only, other = no test
  std::int32_t bsflag;     // -1 = any
  char codePart[20];       // the code must contain it when not empty
};
static_assert(sizeof(CancellableQuery) == 121);

struct CancellableRow {
  char branch[6];
  char zjzh[31];
  char gddm[31];
  char wtbh[31];
  char zqdm[10];
  char zqmc[20];           // host field 141
  char unwritten1[40];
  std::int32_t qsid;
  std::int32_t zhlb;
  char unwritten2[24];
  std::int32_t bsflag;
  std::int32_t priceType;
  std::int32_t seconds;
  double wtjg;
  std::int32_t wtsl;
  std::int32_t cjsl;
  double cjjg;
};
static_assert(sizeof(CancellableRow) == 237);

// FN44.
struct NamedAccountRequest {
  char szToken[100];
  char zjzh[31];
};
static_assert(sizeof(NamedAccountRequest) == 131);

struct OpenOrderRow {
  char wtbh[31];
  char zqdm[10];
  std::int32_t bsflag;
  std::int32_t priceType;
  std::int32_t seconds;
  double wtjg;
  std::int32_t wtsl;
  std::int32_t cjsl;
  double cjjg;
  std::uint16_t setcode;
};
static_assert(sizeof(OpenOrderRow) == 79);

// FN9, FN100; also FN35 and FN14 (qsid and account id only).
struct OrderStatsRequest {
  std::int32_t qsid;
  char zjzh[31];
  char wtbh[31];
};
static_assert(sizeof(OrderStatsRequest) == 66);

struct OrderStats {
  std::int32_t bDone;      // finished or cancel submitted
  double cjjg;
  std::int32_t cjsl;
  std::int32_t cancelled;
};
static_assert(sizeof(OrderStats) == 20);

// FN49.
struct OrderStatusRequest {
  char szToken[100];
  char zjzh[100];
  char wtbh[40];
  std::int32_t bFirstFill;  // non-zero: the first fill's time, 0: the last
};
static_assert(sizeof(OrderStatusRequest) == 244);

struct OrderStatus {
  OrderStats stats;
  std::int32_t fillTime[6];
  std::int32_t cancelTime[6];
};
static_assert(sizeof(OrderStatus) == 68);

// FN6.
struct AccountRow {
  char branch[6];
  char zjzh[31];
  char pad;
  double balance[3];       // field 301 per currency group
};
static_assert(sizeof(AccountRow) == 62);

// FN267, FN270: token at 4, account id at 104.
struct TokenAccountRequest {
  char reserved[4];
  char szToken[100];
  char zjzh[31];
};
static_assert(sizeof(TokenAccountRequest) == 135);

// FN48: account id at 4, token at 104.
struct AccountTokenRequest {
  char reserved[4];
  char zjzh[100];
  char szToken[100];
};
static_assert(sizeof(AccountTokenRequest) == 204);

struct AccountFunds {
  double balance0;         // field 301, currency group 0
  double amounts[5];       // fields 714, 300, 204, 308 + 709, 525
  double credit;           // field 717 when 0 or above, else 0
  double debit;            // its magnitude when below 0, else 0
  char unwritten[48];
};
static_assert(sizeof(AccountFunds) == 112);

// FN268.
struct AccountRowEx {
  char branch[6];
  char realzjzh[31];
  char zero;
  double balance[3];
  char szUserKey[100];
  double amounts[5];
  double credit;
  double debit;
  char unwritten[48];
};
static_assert(sizeof(AccountRowEx) == 266);

struct LoginState {
  std::int32_t bLoggedIn;
  std::int32_t bReady;
};
static_assert(sizeof(LoginState) == 8);

struct QueryFunctions {
  std::int32_t numbers[6];
};
static_assert(sizeof(QueryFunctions) == 24);

#pragma pack(pop)

namespace lists {

// The pin tags of these bodies in the lock log.
inline constexpr const char* kTagOrders = "4";
inline constexpr const char* kTagFills = "5";
inline constexpr const char* kTagAccounts = "7";
inline constexpr const char* kTagCancellable = "8";
inline constexpr const char* kTagStats = "10";
inline constexpr const char* kTagCancellableQuery = "11";
inline constexpr const char* kTagQueryFunctions = "15";
inline constexpr const char* kTagOrderFills = "16";
inline constexpr const char* kTagNamedOpenOrders = "131";

// A request text field up to its NUL or its end, as UTF-8.
std::string RequestText(const char* field, std::size_t size);
template <std::size_t N>
std::string RequestText(const char (&field)[N]) {
  return RequestText(field, N);
}

// Order time in seconds of the day.
int SecondsOfDay(const WtRecord& o);

// The fill rows of one order, as the fill lists give them: one per recorded
// fill (its time of day in seconds, price, quantity); without recorded
// fills, the answered fill (order time, answered average price, filled
// quantity) when something filled, then for a finished or cancel-flagged
// order its unfilled rest at price 0 as a negative quantity (0 when it
// filled in full). each returns false to stop. Caller holds the order lock.
void ForEachFillRow(const WtRecord& o, const std::function<bool(int seconds, double price, int quantity)>& each);
// What of the order did not fill: its quantity less what filled, never
// below 0, worked out wide (a damaged count cannot overflow it).
int UnfilledOf(const WtRecord& o);

// Average fill price: over the recorded fills when there are any (0 when
// the filled quantity is not above 0), else the answered average price.
// Caller holds the order lock.
double AverageFillPrice(const WtRecord& o);

}  // namespace lists
