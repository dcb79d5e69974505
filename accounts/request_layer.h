// The host request layer of an account: the workers' queries (funds,
// holdings, orders, fills, 1506, 1122), sent without a window on the
// account's host client and polled every 10 ms until answered.
//
// Answers: order and fill answers go to the analysis of the account's fills
// pass state (AnswerRoutes); holdings, funds and 1506 answers stay in the
// host's query cache under FyxCacheName, 1122 under the standard name.
//
// New and old query sets: a request of the new set (250, 252, 254, 256)
// whose host error says the function is not supported (string-table texts
// 10779, 11018, 10780, or error code -10005) moves the account to the old
// set for good and is sent again as its old counterpart (250 -> 104,
// 252 -> 1114, 254 -> 1102, 256 -> 1108). Any other failed request returns
// FALSE: a failed old-set query is never answered by some other query.
// A fill answer of 256 that does not advance its position also moves the
// account to the old set (CopyWtAnswer).
//
// Threads: any worker thread; every call blocks its caller until the host
// answers, the account logs out or loses its connection (bLoggedIn or
// bReady 0) or the module stops (g_bExit), each seen within one 10 ms poll,
// or kAnswerTimeoutMs has passed: a host that never answers one account
// must not hold a worker that serves every account. A request given up so
// is released and traced; the caller learns it from RequestTimedOut().
// The caller holds a pin on the record. No record lock is held while a
// request waits; the position texts are read and written under the record's
// position lock, the analyses take their own locks.
#pragma once

#include <string>

#include "platform/base/types.h"

class IKrClient;
class IKrJob;
struct ClientInfo;

// How long a worker waits for the host's answer to one request before it
// gives the request up. Every worker's wait for an answer uses this value.
inline constexpr DWORD kAnswerTimeoutMs = 30000;

// Analyses the layer hands answers to; set by the subsystem that builds
// them (a null route leaves the answer unanalysed).
using AnswerAnalysis = int (*)(ClientInfo* rec, IKrJob* answer);
struct AnswerRoutes {
  AnswerAnalysis firstFillList = nullptr;  // fills pass state 4, fill query
  AnswerAnalysis orderList = nullptr;      // fills pass state 4, order query
  AnswerAnalysis fillList = nullptr;       // later passes, fill query
  AnswerAnalysis orderList2 = nullptr;     // later passes, order query
};
void SetAnswerRoutes(const AnswerRoutes& routes);
AnswerRoutes GetAnswerRoutes();

// "zelv6fyxgpcx_" + token + function, then "-1" for slot -1, "0" for slot 0
// and "1" for any other slot; empty while the module stops.
std::string FyxCacheName(const char* token, int function, int slot);
// "zelv6stdgpcx_" + function.
std::string StdCacheName(int function);

// Sends function for the account and waits for the answer. *slot is the
// caller's slot variable: with select TRUE the slot is slotIndex (or -1 when
// that pooled client is empty) and is written back; with select FALSE the
// slot in *slot is reused. *rows receives the answer's row count on success.
BOOL SendRequest(int function, ClientInfo* rec, int* rows, int* slot, int slotIndex, BOOL select);
// SendRequest of the query `which` names: 0 holdings, 1 funds, 2 orders,
// 3 fills, 4 1506, 5 1122; another value sends nothing and returns TRUE.
BOOL GetVipCache(ClientInfo* rec, int which, int* rows, int* slot, int slotIndex, BOOL select);
// A query whose wait ran out before its answer came, kept out for the
// worker that sent it: a worker serving every account waits only a short
// while for one account and takes the answer at the account's next turn.
// Owns one reference to the request and to its client.
struct ParkedQuery {
  enum State { kGone, kPending, kAnswered, kTimedOut };
  IKrJob* job = nullptr;
  IKrClient* client = nullptr;
  int function = 0;
  int slot = -1;
  int slotIndex = 0;
  BOOL select = FALSE;
  DWORD sentAt = 0;
};
// GetVipCache waiting at most bound: when that runs out the request stays
// out in *park (FALSE is returned), else *park stays empty.
BOOL GetVipCacheParking(ClientInfo* rec, int which, int* rows, int* slot, int slotIndex, BOOL select, DWORD bound,
                        ParkedQuery* park);
// A parked query looked at without waiting: kPending while it is within
// kAnswerTimeoutMs of its send; kAnswered once answered (finished as
// GetVipCache would have: analysed, cached, *rows set); kTimedOut past the
// time-out (given up and traced; RequestTimedOut() is true); kGone when
// nothing is parked or the account is no longer usable. All but kPending
// leave *park empty. The caller holds a pin on rec.
ParkedQuery::State TakeParkedAnswer(ClientInfo* rec, ParkedQuery* park, int* rows, int* slot);
void DropParkedQuery(ParkedQuery* park);
// The row count of 1108 (today's fills), 0 when it cannot be had.
int GetDrcjNum(ClientInfo* rec);
// One paging fill query (256) from startPosition; nextPosition (100 bytes)
// receives the position of row 0 (empty start, at least 2 rows) or of the
// last row (given start).
BOOL WtNewQuery(ClientInfo* rec, const char* startPosition, char* nextPosition, int* rows);
// The rows of a 256 fill answer that are new (0 when none), advancing the
// account's fill position.
int CopyWtAnswer(ClientInfo* rec, IKrJob* answer);

// The client of a request slot, owned by the caller: a fresh one for -1,
// else a further reference to the pooled client of that slot (null when
// the slot is empty or out of range).
IKrClient* SlotClient(ClientInfo* rec, int slot);

// Claims the answer entry right after Send, unless the account is one whose
// entries the host keeps for others (ShouldWaitForAnswer below).
void ClaimAnswerEntry(ClientInfo* rec, DWORD handle);
// Whether an order sent without a window waits for the host's answer (and
// claims its answer entry): yes, unless the all-accounts mode and the
// account's own refresh flag are off and the account has host parameter 500
// without paired orders, or parameter 281 without 500 (the host keeps those
// answers for others). A null or logged-out account is not waited for.
bool ShouldWaitForAnswer(const ClientInfo* rec);
// The one wait for a request's answer: polls job every 10 ms until answered
// (TRUE) or until the account logs out, loses its connection, the module
// stops or bound passes (FALSE; a bound that ran out is traced and told by
// RequestTimedOut). With sleepFirst each poll sleeps before it asks.
BOOL WaitForAnswer(ClientInfo* rec, IKrJob* job, bool sleepFirst = false, DWORD bound = kAnswerTimeoutMs);
// True when the calling thread's last request of this layer (or its last
// WaitForAnswer) ended because the host did not answer in time.
bool RequestTimedOut();
// Fields 121 (the client's account id), 125 and 123 (the first shareholder
// row) that every account query carries.
void SetAccountFields(ClientInfo* rec, IKrClient* client, IKrJob* job);
// The settings key `bfdyk` (funds queries of kind-16 accounts ask for field
// 113 value 2).
int FundsDetailSetting();
