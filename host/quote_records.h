// Quote records from outside the module: the order book the push-quote
// client fills (HqBookInfo), the copy-data records of the sibling mini-quote
// window (GlanceQuote 120 bytes, GlanceQuoteEx 137 bytes when
// "AddinGlanceEx.dll" is in the add-in folder), and the push-quote client's
// exports with their start blocks. Little-endian, packed.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace host {

#pragma pack(push, 1)

struct HqBookInfo {
  float reference;
  float secondHostPrice;  // host answer 945 only
  std::uint32_t reserved8;
  std::uint32_t reserved12;
  float last;
  std::uint32_t stamp;
  float bidPrice[5];
  std::uint32_t bidVolume[5];
  float askPrice[5];
  std::uint32_t askVolume[5];
};
static_assert(sizeof(HqBookInfo) == 104);

struct GlanceQuote {
  std::uint8_t head;
  char code[7];
  float reference;
  float last;
  float bidPrice[5];
  std::uint32_t bidVolume[5];
  float askPrice[5];
  std::uint32_t askVolume[5];
  std::uint32_t carried;  // → HqBookInfo::stamp
  std::uint32_t sequence;
  std::uint8_t tail[16];
};
static_assert(sizeof(GlanceQuote) == 120);

struct GlanceQuoteEx {
  std::uint8_t head[2];
  char code[23];
  float reference;
  float last;
  float bidPrice[5];
  std::uint32_t bidVolume[5];
  float askPrice[5];
  std::uint32_t askVolume[5];
  std::uint32_t carried;
  std::uint32_t sequence;
  std::uint8_t tail[16];
};
static_assert(sizeof(GlanceQuoteEx) == 137);

struct XClientServerInfo {
  std::uint32_t port;  // default 7715
  char address[100];   // at most 48 bytes written
};
static_assert(sizeof(XClientServerInfo) == 104);

struct XClientProxyInfo {
  std::uint32_t hasProxy;
  std::uint8_t sockType;  // the setting cut to one byte
  std::uint32_t port;     // unaligned
  char ip[100];
  char password[100];
  char user[100];
};
static_assert(sizeof(XClientProxyInfo) == 309);

#pragma pack(pop)

inline constexpr const char* kGlanceExLibrary = "AddinGlanceEx.dll";
// Window class of the sibling's top-level mini-quote window, the one sender
// whose copy-data quote records count.
inline constexpr const char* kGlanceWindowClass = "AddinGlanceWnd";
inline constexpr const char* kPushClientLibrary = "PXClient.dll";  // in the home folder
inline constexpr std::uint32_t kPushDefaultPort = 7715;

// Push-quote client exports (all five must resolve). The fourth argument of
// XClient_SubScribleHQ is an address (record 122 + 20): pointer-sized here.
using XClientStartFn = int (*)(XClientServerInfo server, XClientProxyInfo proxy, HWND window, UINT message);
using XClientSubscribeFn = int (*)(std::uint8_t marketClass, const char* code, std::uint16_t word,
                                   const void* block, int r1, int r2);
using XClientDataAckFn = int (*)(std::uint8_t marketClass, const char* code, HqBookInfo* book);
using XClientGetLastErrFn = int (*)();
using XClientEndFn = void (*)();
inline constexpr const char* kXClientStart = "XClient_Start";
inline constexpr const char* kXClientSubscribe = "XClient_SubScribleHQ";
inline constexpr const char* kXClientDataAck = "XClient_DataACK";
inline constexpr const char* kXClientGetLastErr = "XClient_GetLastErr";
inline constexpr const char* kXClientEnd = "XClient_End";

// Futures custom contracts "%s%s_zdyhy.qh" (read only): count and parallel
// arrays of decimal texts.
struct CustomContractFile {
  std::uint32_t count;  // 0..50
  char exchange[50][50];
  char code[50][50];
  char priceTick[50][10];
  char multiplier[50][10];
};
static_assert(sizeof(CustomContractFile) == 6004);

}  // namespace host
