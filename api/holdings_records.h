// The caller-visible records of the holdings, funds, configuration,
// default-account and preset-order service functions (FN0, FN1, FN5, FN11,
// FN12, FN13, FN22, FN27, FN41, FN42, FN269, FN271). Packed, little-endian,
// texts in code page 936 and NUL-terminated inside their fields.
//
// HoldingRecord and HoldingRecordEx are the account's holdings (GfListItem,
// GfListItemEx of module/client_info.h) in the packed form callers read:
// the same members in the same order, 168 and 212 bytes. FundsRecord is
// funds summary 1 of the account in its 248-byte form. Other service
// functions that hand out the same records use these types.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/base/types.h"
#include "platform/ui/messages.h"

static_assert(std::endian::native == std::endian::little, "the records are laid out little-endian");

// Sent (not posted) to the multi-account panel before FN22 switches the
// host's active account, so that the panel skips the refresh the switch
// causes. wParam 0, lParam 0.
inline constexpr UINT WM_REFRESH_SUPPRESS = WM_USER + 21030;

#pragma pack(push, 1)

// One holding of FN5 and FN27.
struct HoldingRow {
  char branch[6];      // the account's branch number in decimal
  char zjzh[31];       // the account id as shown
  char gddm[31];       // shareholder code
  std::uint16_t market;
  char zqdm[9];
  float cost;          // host field 202
  std::int32_t qty;    // 168-byte kind: low 32 bits of field 200; 212-byte kind: field 723
  std::int32_t avail;  // 168-byte kind: low 32 bits of field 201; 212-byte kind: field 721
};
static_assert(sizeof(HoldingRow) == 91);
static_assert(offsetof(HoldingRow, market) == 68 && offsetof(HoldingRow, zqdm) == 70);
static_assert(offsetof(HoldingRow, cost) == 79 && offsetof(HoldingRow, avail) == 87);

// One holding of FN269 and FN271. Bytes 0-78 as in HoldingRow; the fields
// from f721 on belong to the 212-byte kind only (left as the caller put
// them for the 168-byte kind).
struct HoldingRowEx {
  char branch[6];
  char zjzh[31];
  char gddm[31];
  std::uint16_t market;
  char zqdm[9];
  float cost;          // 168: field 202; 212: field 528
  std::int32_t qty;    // 168: low 32 bits of field 200; 212: field 721 + field 723
  std::int32_t avail;  // 168: low 32 bits of field 201; 212: field 721 + field 723
  std::int32_t f721;
  float f527;
  double f722;
  std::int32_t f723;
  float f724;
  double f725;
  std::int32_t f215;
  std::int32_t f631;
  std::uint8_t reserved[64];
};
static_assert(sizeof(HoldingRowEx) == 195);
static_assert(offsetof(HoldingRowEx, f721) == 91 && offsetof(HoldingRowEx, f527) == 95);
static_assert(offsetof(HoldingRowEx, f722) == 99 && offsetof(HoldingRowEx, f723) == 107);
static_assert(offsetof(HoldingRowEx, f724) == 111 && offsetof(HoldingRowEx, f725) == 115);
static_assert(offsetof(HoldingRowEx, f215) == 123 && offsetof(HoldingRowEx, f631) == 127);

// One holding as the account keeps it (FN11).
struct HoldingRecord {
  char zqdm[7];
  char zqmc[20];
  std::int16_t setcode;
  std::int32_t zhlb;
  char gddm[31];
  std::int64_t gfsl;   // host field 200
  std::int64_t kmsl;   // host field 201
  float cbj;           // 202
  float zxj;           // 949
  double sz;           // 205
  double yk;           // 204
  double ykbl;
  std::int32_t f215;
  std::int32_t f631;
  std::int32_t nDecimals;
  char zjzh[32];
  char xwdm[12];
};
static_assert(sizeof(HoldingRecord) == 168);
static_assert(offsetof(HoldingRecord, gddm) == 33 && offsetof(HoldingRecord, gfsl) == 64);
static_assert(offsetof(HoldingRecord, cbj) == 80 && offsetof(HoldingRecord, zjzh) == 124);

// One extended holding (FN41).
struct HoldingRecordEx {
  HoldingRecord base;
  std::int32_t f721;
  std::int32_t f723;
  float f528;
  float f527;
  double f722;
  float f724;
  double f725;
  std::int32_t f215;
  std::int32_t f631;
};
static_assert(sizeof(HoldingRecordEx) == 212);

// The funds record of FN12 and FN42: funds summary 1 per currency 0, 1, 2,
// the field-310 values of summary 2, then the six amounts of the last
// funds answer of a parameter-500 account (fields 714, 300, 204, 308 + 709,
// 525, 717).
struct FundsRecord {
  double available[3];      // host field 300
  double balance[3];        // host field 301
  double total[3];
  double holdings204[3];
  double sum280[3];
  double value205[3];
  std::int32_t currencyMask;
  std::int32_t reserved;
  double holdingsValue[3];
  double total310[3];
  double amounts[6];
};
static_assert(sizeof(FundsRecord) == 248);
static_assert(offsetof(FundsRecord, balance) == 24 && offsetof(FundsRecord, holdingsValue) == 152);

// The request of FN11, FN12 and FN13 (FN13 reads zqdm too).
struct AccountByKindRequest {
  std::int32_t qsid;
  char zjzh[31];
  char zqdm[10];
};
static_assert(offsetof(AccountByKindRequest, zqdm) == 35);

// The request of FN41 and FN42.
struct AccountByTokenRequest {
  std::int32_t reserved;
  char zjzh[31];
  char token[100];
};
static_assert(offsetof(AccountByTokenRequest, token) == 35);

// The request of FN271.
struct HoldingsByTokenRequest {
  std::int32_t reserved;
  char token[100];
  char zjzh[100];
};
static_assert(offsetof(HoldingsByTokenRequest, zjzh) == 104);

// FN0: the external-order configuration (ROOT/SysSet/DORVACFG).
struct ConfigRecord {
  BOOL dbPrice;       // EXT_DBPRICE
  BOOL tradeAll;      // EXT_TRADEALL
  BOOL genSell;       // EXT_GENSELL
  float sellRate;     // EXT_SELLRATE
  BOOL genBuy;        // EXT_GENBUY
  float buyRate;      // EXT_BUYRATE
  std::uint8_t stop;  // EXT_BSTOP, 0 or 1
  float lossRate;     // EXT_LOSSRATE
  float earnRate;     // EXT_EARNRATE
  BOOL noIcon;        // CJWTNOICON
};
static_assert(sizeof(ConfigRecord) == 37);
static_assert(offsetof(ConfigRecord, stop) == 24 && offsetof(ConfigRecord, lossRate) == 25);
static_assert(offsetof(ConfigRecord, noIcon) == 33);

// FN22: request kinds.
enum DefaultAccountKind : std::int32_t {
  kDefaultSwitchByStock = 0,  // make the security's default account the active one
  kDefaultRead = 1,           // the security's default (or best) account
  kDefaultSet = 3,            // set (qsid -1: remove) the security's default account
  kDefaultSwitchById = 4,     // make the account (qsid, zjzh) the active one
  kDefaultCurrent = 5,        // the current account
};

struct DefaultAccountRequest {
  std::int32_t kind;
  std::int16_t market;
  char zqdm[10];
  std::int32_t qsid;   // kinds 3 and 4
  char zjzh[100];      // kinds 3 and 4
};
static_assert(offsetof(DefaultAccountRequest, zqdm) == 6 && offsetof(DefaultAccountRequest, qsid) == 16);
static_assert(offsetof(DefaultAccountRequest, zjzh) == 20);

struct DefaultAccountAnswer {
  std::int32_t result;  // 1 done or found, 0 not
  std::int32_t qsid;    // kinds 1 and 5
  char zjzh[100];       // kinds 1 and 5
};
static_assert(offsetof(DefaultAccountAnswer, zjzh) == 8);

// FN1: one stock preset order of the account's preset-order file.
struct PresetInfoRecord {
  char zqdm[7];         // at most 6 characters of the file record's code
  char bsflag;          // the file record's byte 23, as it is
  char gddm[20];        // at most 19 characters of the file record's text at 24
  std::uint16_t setcode;
  std::uint32_t values[5];  // the file record's five 4-byte values, bit for bit
  char spare[6];        // empty
};
static_assert(sizeof(PresetInfoRecord) == 56);
static_assert(offsetof(PresetInfoRecord, setcode) == 28 && offsetof(PresetInfoRecord, values) == 30);
static_assert(offsetof(PresetInfoRecord, spare) == 50);

#pragma pack(pop)

struct GfListItem;
struct GfListItemEx;

// The caller's record of an account's holding (FN11, FN41, FN78), zeroed
// first, texts in code page 936.
void ToHoldingRecord(HoldingRecord* r, const GfListItem& g);
void ToHoldingRecord(HoldingRecordEx* r, const GfListItemEx& x);
