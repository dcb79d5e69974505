// Order and cancel requests made for callers of the numbered service
// functions: six builders that send a request on the right trading client
// through the order door (accounts/order_door.h), wait on the caller's
// thread for the host's answer and turn it into a result and a text. Each
// stock order passes the door's one check as it goes (a code the host
// knows, the account's shareholder code of that code's market, the caller's
// price within the code's decimals), a cancel needs its order number; what
// the door refuses is not sent, and its text is the caller's answer, as a
// host refusal's would be. The host's trading lock is not asked. The
// order builders for a named account put the accepted order into that
// account's order cache (and so tell the multi-account panel) at once.
// Beside them, the choice of an account's shareholder code for a security.
//
// Waiting: the door polls the job every 10 ms and ends on the answer, on
// the stop flag (g_bExit), when the account logs out or loses its
// connection (bLoggedIn or bReady clear), or after kAnswerTimeoutMs
// (SendProgramWtRequest: kProgramAnswerTimeoutMs). A request that went out
// and got no answer is never reported as refused: its outcome is
// CallerOutcome::kUnknown and its text kTextWtUnknown / kTextCdUnknown, so
// that no caller retries an order the broker may still carry out.
// Readiness is checked before anything is sent: an account that is not
// ready gets kNotSent, never a request that is then abandoned.
//
// Threads: the caller's thread (usually the host's user-interface thread);
// the caller holds a pin on a named account. No lock is held while a
// request waits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/types.h"

class IAddinPort;
struct ClientInfo;
struct GddmRow;

// How a request for a caller ended.
enum class CallerOutcome {
  kNotSent,   // nothing went out (stop, no port, client, job or account; account not ready;
              // the door refused it: its text)
  kSent,      // sent and not waited for (SendQuickCancelRequest with wait FALSE)
  kAccepted,  // the host accepted it
  kRefused,   // the host refused it (its error text)
  kUnknown,   // sent, and the wait ended before an answer: the broker may still carry it out
};

// "撤单已报!": a cancel the host accepted.
inline constexpr unsigned kStrCancelSubmitted = 10351;
// "该帐户没有登录!": no account, or one that is not ready.
inline constexpr unsigned kStrAccountNotLoggedIn = 10352;
// The texts of CallerOutcome::kUnknown.
inline constexpr const char* kTextWtUnknown = "委托已发出, 未收到应答, 结果未知";
inline constexpr const char* kTextCdUnknown = "撤单已发出, 未收到应答, 结果未知";
// SendProgramWtRequest's own bound and text.
inline constexpr DWORD kProgramAnswerTimeoutMs = 5000;
inline constexpr const char* kTextWtTimeout = "wt timeout...";

#pragma pack(push, 1)
// The request record of DorvaGN.FN265 (a stock or futures order of a
// program-trading caller), as KR6_WtNewBuySell4 reads it.
struct ProgramWtRecord {
  std::int32_t unused;
  char account[100];       // realzjzh, compared for user keys with several accounts
  char code[30];           // security or contract code
  std::int32_t bsflag;     // field 130
  std::int32_t priceMode;  // 1: price 1.0 with priceType; else price with type 0
  double price;            // also the price kept in the cached order
  std::int32_t priceType;
  std::int32_t quantity;   // field 144
  std::int32_t logValue;   // read by no one
  std::int32_t f331;       // field 331
  char userKey[100];
  std::int32_t qhflag;     // field 321; non-zero: a futures contract
  std::int32_t kpflag;     // field 513
  std::int32_t f329;       // field 329, also the third value of fields 145 and 330
  double f330;             // field 330
  std::int32_t kept;       // kept in the cached order
};
#pragma pack(pop)
static_assert(sizeof(ProgramWtRecord) == 290);
static_assert(offsetof(ProgramWtRecord, code) == 104 && offsetof(ProgramWtRecord, bsflag) == 134);
static_assert(offsetof(ProgramWtRecord, price) == 142 && offsetof(ProgramWtRecord, f331) == 162);
static_assert(offsetof(ProgramWtRecord, userKey) == 166 && offsetof(ProgramWtRecord, qhflag) == 266);
static_assert(offsetof(ProgramWtRecord, f329) == 274 && offsetof(ProgramWtRecord, f330) == 278);
static_assert(offsetof(ProgramWtRecord, kept) == 286);

// What a cancel carries of the order (from its WtRecord).
struct CancelArgs {
  int zhlb = 0;            // field 125
  std::string gddm;        // 123
  std::string code;        // 140
  std::string wtbh;        // 146
  std::string text142;     // 142
  int field100 = 0;        // 100
  std::string text173;     // 173
  std::string text718;     // 718
  std::string text1227;    // 1227
};

// What an order carries.
struct WtArgs {
  std::string code;        // 140
  std::string name;        // 141
  std::string gddm;        // 123
  int zhlb = 0;            // 125; -1 (named-account builders): the class of gddm's row
  int bsflag = 0;          // 130
  int priceType = 0;       // 166
  double price = 0;        // 145, sent as a single-precision value
  int priceThird = 3;      // third value of 145 (a stock order goes in its code's own decimals)
  int quantity = 0;        // 144
};

// All builders: port is the CDorvaExport's host port (word 0). outcome,
// when given, receives how the request ended. The out text is UTF-8.

// A cancel on the account's own client. TRUE: accepted, text "撤单已报!".
// FALSE: refused (the host's text), no answer (kTextCdUnknown), or nothing
// sent (text untouched; "该帐户没有登录!" for a missing or unready account;
// the door's text for a cancel without its order number).
BOOL SendCancelRequest(IAddinPort* port, ClientInfo* account, const CancelArgs& args, std::string& text,
                       CallerOutcome* outcome = nullptr);
// As SendCancelRequest with wait TRUE; with wait FALSE returns TRUE as soon
// as the request is sent (outcome kSent) and leaves the text untouched.
BOOL SendQuickCancelRequest(IAddinPort* port, ClientInfo* account, const CancelArgs& args, std::string& text,
                            BOOL wait, CallerOutcome* outcome = nullptr);

// An order on the host's active client. TRUE: accepted, text = the order
// number of the first answer row (empty without a row). FALSE: the host's
// error text, the order check's, or kTextWtUnknown.
BOOL SendWtOnActiveClient(IAddinPort* port, const WtArgs& args, std::string& text,
                          CallerOutcome* outcome = nullptr);
// An order on the account's own client, cached when accepted with a row.
// Texts as SendWtOnActiveClient; a null or unready account gives FALSE with
// "该帐户没有登录!" and sends nothing.
BOOL SendWtRequest(IAddinPort* port, ClientInfo* account, const WtArgs& args, std::string& text,
                   CallerOutcome* outcome = nullptr);
// As SendWtRequest, with request fields 0 and 1 (kept as the cached order's
// automatic-cancel values) and a bound of kProgramAnswerTimeoutMs ("wt
// timeout...", outcome kUnknown). The text goes into buffer, cut to size
// bytes (code page 936, NUL-terminated).
BOOL SendProgramWtRequest(IAddinPort* port, ClientInfo* account, const WtArgs& args, char* buffer,
                          std::size_t size, int field0, int field1, CallerOutcome* outcome = nullptr);
// A stock or futures order of a program-trading record, with the price
// type and price the caller chose; texts as SendWtRequest.
BOOL KR6_WtNewBuySell4(IAddinPort* port, ClientInfo* account, const ProgramWtRecord* rec, int priceType,
                       double price, std::string& text, CallerOutcome* outcome = nullptr);

// The account's shareholder code and class for the security's market into
// row (a copy of one of its rows): 1 the row now holds them, 0 it already
// did, -1 the account has no code for that market or the market is none of
// 0-5, 12-14 (row unchanged). In edition 4 credit is taken as FALSE.
SHORT GetZhGddm(IAddinPort* port, ClientInfo* account, GddmRow* row, const char* code, BOOL credit);
// The shareholder row an order of the account for code carries: a copy of
// the account's first row (an empty row when it has none) completed by
// GetZhGddm with the ordinary codes; GetZhGddm's result into *result.
GddmRow OrderGddmRow(IAddinPort* port, ClientInfo* account, const char* code, SHORT* result = nullptr);
// IKrUser::LookupStock of code on the account's client: out[0] the market
// class, out[1] and out[3..4] the host's type bytes. FALSE without port,
// account, buffer, client or user.
BOOL LookupCodeMarket(IAddinPort* port, ClientInfo* account, const char* code, std::uint8_t out[5]);
