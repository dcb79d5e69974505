// The caller-visible records of the program-trading service functions
// (FN253, FN254, FN262; FN265's request is ProgramWtRecord of
// api/caller_requests.h) and of the paired-order service functions (FN61 to
// FN68, FN71 to FN73, FN75, FN77, FN78, FN81, FN83). Packed, little-endian,
// texts in code page 936 and NUL-terminated inside their fields.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the records are laid out little-endian");

#pragma pack(push, 1)

// ---- program trading ----

// FN253: the quantity that moves a stock account towards a position ratio.
struct CwRatioRequest {
  char userKey[100];
  char account[100];        // the account id requests carry
  std::uint8_t side;        // 0 buy towards the target, 1 sell towards the lower ratio
  std::int16_t market;      // sell side: market class of the security
  char zqdm[7];             // sell side
  std::uint8_t unused[9];
  double lowerRatio;        // percent, sell side
  double targetRatio;       // percent, buy side
  double price;
  std::int32_t maxOrders;   // cached orders of the account at most; -1 no limit
  std::int32_t noCap;       // 0: at most 999900
};
static_assert(sizeof(CwRatioRequest) == 251);
static_assert(offsetof(CwRatioRequest, zqdm) == 203 && offsetof(CwRatioRequest, lowerRatio) == 219);
static_assert(offsetof(CwRatioRequest, price) == 235 && offsetof(CwRatioRequest, noCap) == 247);

// FN262: the number of lots that moves a futures account towards a ratio.
struct QhCwRatioRequest {
  char userKey[100];
  char account[100];
  std::uint8_t side;        // 0 buy, 1 sell
  std::uint8_t lotsOnly;    // 0: the margin quantity first
  std::uint8_t unused[18];
  double lowerRatio;
  double targetRatio;
  double price;
  std::int32_t multiplier;  // contract multiplier
};
static_assert(sizeof(QhCwRatioRequest) == 248);
static_assert(offsetof(QhCwRatioRequest, lowerRatio) == 220 && offsetof(QhCwRatioRequest, multiplier) == 244);

// FN254: a stock order for the account of a user key.
struct ProgramWtRequest {
  std::int32_t unused;
  char account[100];
  char zqdm[10];
  char zqmc[20];
  std::int32_t bsflag;
  std::int32_t priceMode;   // 1: price 1.0 with priceType; else price with type 0
  double price;
  std::int32_t priceType;
  std::int32_t quantity;
  std::int32_t logValue;    // written to the order-placing log only
  char userKey[100];
  std::int32_t field0;      // request field 0, the order's automatic-cancel seconds
  std::int32_t field1;      // request field 1, the order's automatic-cancel mode
  std::int32_t priceThird;  // third value of price field 145
};
static_assert(sizeof(ProgramWtRequest) == 274);
static_assert(offsetof(ProgramWtRequest, price) == 142 && offsetof(ProgramWtRequest, userKey) == 162);
static_assert(offsetof(ProgramWtRequest, field0) == 262 && offsetof(ProgramWtRequest, priceThird) == 270);

// Result values of FN254 and FN265.
enum ProgramWtResultCode : std::int32_t {
  kProgramWtRefused = 0,   // not placed; the reason says why
  kProgramWtAccepted = 1,  // the host accepted it; the order number is given
  kProgramWtUnknown = 2,   // sent, but no answer came: it may still be carried out
};

struct ProgramWtResult {
  std::int32_t result;
  char wtbh[31];            // on 1
  char reason[100];         // on 0 and 2
  char gddm[51];            // on 1: the shareholder code used
  std::int32_t zhlb;        // on 1: the market class used
};
static_assert(sizeof(ProgramWtResult) == 190);
static_assert(offsetof(ProgramWtResult, reason) == 35 && offsetof(ProgramWtResult, gddm) == 135);
static_assert(offsetof(ProgramWtResult, zhlb) == 186);

struct ProgramQhWtResult {
  std::int32_t result;
  char wtbh[31];
  char reason[100];
};
static_assert(sizeof(ProgramQhWtResult) == 135);

// ---- paired orders ----

// The head of the rows of FN61 to FN66.
struct PairedRowHead {
  char branch[6];           // the account's branch number in decimal
  char zjzh[31];            // the account id as shown
};
static_assert(sizeof(PairedRowHead) == 37);

// FN61: a holding with what the paired orders froze of it.
struct PairedHoldingRow {
  char branch[6];
  char zjzh[31];
  char gddm[31];
  std::uint16_t market;
  char zqdm[9];
  float cost;               // host field 202
  std::int32_t qty;         // low 32 bits of field 200
  std::int32_t avail;       // low 32 bits of field 201
  std::int32_t frozen;
};
static_assert(sizeof(PairedHoldingRow) == 95);
static_assert(offsetof(PairedHoldingRow, market) == 68 && offsetof(PairedHoldingRow, frozen) == 91);

// FN62: the funds of an account with what the paired orders froze.
struct PairedFundsRow {
  PairedRowHead head;
  std::uint8_t zero;
  double available[3];      // available funds by currency 0, 1, 2
  double frozen;
};
static_assert(sizeof(PairedFundsRow) == 70);
static_assert(offsetof(PairedFundsRow, available) == 38 && offsetof(PairedFundsRow, frozen) == 62);

// FN63 and FN64: the request.
struct PairedOrdersRequest {
  std::int16_t market;
  char zqdm[9];             // empty: any security
  std::uint8_t required;    // must be non-zero
  std::uint8_t unused[8];
  std::int32_t tlbh;        // -1 any
  std::int32_t pch;         // -1 any
};
static_assert(sizeof(PairedOrdersRequest) == 28);
static_assert(offsetof(PairedOrdersRequest, required) == 11 && offsetof(PairedOrdersRequest, tlbh) == 20);

// FN63 (an order) and FN64 (a fill) of a paired order.
struct PairedOrderRow {
  PairedRowHead head;
  char gddm[31];
  char wtbh[31];
  std::uint16_t market;
  char zqdm[9];
  std::uint16_t bsflag;
  std::uint16_t kpflag;
  std::uint16_t priceType;
  std::int32_t zero;
  std::int32_t time;        // hour * 3600 + minute * 60 + second
  float price;
  float fillPrice;
  std::int32_t filled;
  std::int32_t quantity;
};
static_assert(sizeof(PairedOrderRow) == 140);
static_assert(offsetof(PairedOrderRow, market) == 99 && offsetof(PairedOrderRow, bsflag) == 110);
static_assert(offsetof(PairedOrderRow, time) == 120 && offsetof(PairedOrderRow, quantity) == 136);

// FN65, FN66 and FN68: a paired order and a batch (-1 all).
struct PairedBatchRequest {
  std::int32_t tlbh;
  std::int32_t pch;
};
static_assert(sizeof(PairedBatchRequest) == 8);

// FN65 (frozen funds) and FN66 (frozen holdings) of one leg.
struct PairedFrozenRow {
  PairedRowHead head;
  std::int32_t date;        // year * 10000 + month * 100 + day
  std::int32_t time;
  std::int32_t tlbh;
  std::int32_t pch;
  char wtbh[30];            // FN65 only
  char zqdm[10];
  char gddm[31];
};
static_assert(sizeof(PairedFrozenRow) == 124);
static_assert(offsetof(PairedFrozenRow, wtbh) == 53 && offsetof(PairedFrozenRow, gddm) == 93);

struct PairedFrozenFundsRow {
  PairedFrozenRow leg;
  double djje;
};
static_assert(sizeof(PairedFrozenFundsRow) == 132);

struct PairedFrozenQuantityRow {
  PairedFrozenRow leg;
  std::int32_t djsl;
};
static_assert(sizeof(PairedFrozenQuantityRow) == 128);

// FN67: one paired order of an account.
struct PairedStateRow {
  std::int32_t tlbh;
  std::int32_t date;
  std::int32_t time;
  std::uint8_t unused[8];
  std::int32_t ntlstatus;
};
static_assert(sizeof(PairedStateRow) == 24);

// FN68: one batch of a paired order.
struct PairedBatchRow {
  std::int32_t pch;
  std::int32_t ntlstatus;
  std::int32_t bqhflag;
  std::int32_t bzhdm;
  char zhdm[10];            // with bzhdm
  char zhmc[20];
  char zqdm[10];            // without bzhdm
  char zqmc[20];
  std::int32_t bsflag;
  std::int32_t kpflag;
};
static_assert(sizeof(PairedBatchRow) == 84);
static_assert(offsetof(PairedBatchRow, zhdm) == 16 && offsetof(PairedBatchRow, zqdm) == 46);
static_assert(offsetof(PairedBatchRow, bsflag) == 76);

// FN71: the frozen funds of an account.
struct FrozenFundsRequest {
  std::int32_t qsid;
  char account[100];
  std::int32_t leaveOut;
  std::int32_t tlbh;
};
static_assert(sizeof(FrozenFundsRequest) == 112);

// FN72: the frozen quantity of a holding.
struct FrozenQuantityRequest {
  std::int32_t qsid;
  char account[100];
  char zqdm[10];
  char gddm[31];
  char seat[20];
  std::int32_t leaveOut;
  std::int32_t tlbh;
};
static_assert(sizeof(FrozenQuantityRequest) == 173);
static_assert(offsetof(FrozenQuantityRequest, seat) == 145 && offsetof(FrozenQuantityRequest, tlbh) == 169);

// FN73: end a paired order.
struct EndPairedRequest {
  std::int32_t tlbh;
  std::int8_t mode;
};
static_assert(sizeof(EndPairedRequest) == 5);

// The caller's form of a paired order (FN75's answer, FN77's and FN83's
// request): the leading fields of TlInfo.
struct PairedInfoRecord {
  std::int32_t tlbh;
  std::int8_t tl_status;
  double init_diff;
  double now_diff;
  double now_yk;
  std::int8_t bqhflag1;
  std::int16_t setcode1;
  char dm1[10];
  char mc1[20];
  std::int8_t bsflag1;
  std::int8_t kpflag1;
  std::int32_t wtsl1;
  double wtjg1;
  char Zjzh1[31];
  std::int8_t bqhflag2;
  std::int16_t setcode2;
  char dm2[10];
  char mc2[20];
  std::int8_t bsflag2;
  std::int8_t kpflag2;
  std::int32_t wtsl2;
  double wtjg2;
  char Zjzh2[31];
};
static_assert(sizeof(PairedInfoRecord) == 185);
static_assert(offsetof(PairedInfoRecord, bqhflag1) == 29 && offsetof(PairedInfoRecord, Zjzh1) == 76);
static_assert(offsetof(PairedInfoRecord, bqhflag2) == 107 && offsetof(PairedInfoRecord, Zjzh2) == 154);

// FN75: one paired order, or -1 for all.
struct PairedInfoQuery {
  std::int32_t tlbh;
};

// FN77 (189 bytes) and FN83 (197 bytes).
struct StorePairedRequest {
  std::int32_t ntloperator;
  PairedInfoRecord info;
};
static_assert(sizeof(StorePairedRequest) == 189);

struct StorePairedRequestEx {
  std::int32_t ntloperator;
  PairedInfoRecord info;
  std::int32_t qsid1;
  std::int32_t qsid2;
};
static_assert(sizeof(StorePairedRequestEx) == 197);

// FN78 and FN81: an account by kind and request account id.
struct PairedAccountRequest {
  std::int32_t qsid;
  char account[100];
};
static_assert(sizeof(PairedAccountRequest) == 104);

// FN81: a futures contract of the account.
struct ContractRequest {
  std::int32_t qsid;
  char account[100];
  char unused[100];
  char contract[20];
};
static_assert(offsetof(ContractRequest, contract) == 204);

// FN81's answer: the account's contract record.
struct ContractRecord {
  char code[20];            // contract code (host field 140)
  std::int32_t market;      // the exchange's market class (host field 100)
  double value544;
  std::int32_t value542;
};
static_assert(sizeof(ContractRecord) == 36);

#pragma pack(pop)
