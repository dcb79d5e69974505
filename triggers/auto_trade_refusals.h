// Refused orders of triggered records.
//
// A preset order or rule whose order the host refused stays armed in the
// stored list: the funds may come back, today's shares become sellable
// tomorrow. So that a broker that keeps refusing does not get the same
// order every pass, the order routine starts a back-off for the record
// (kRefusalFirstBackoffMs, doubling with each refusal in a row up to
// kRefusalMaxBackoffMs) and the workers leave the record alone meanwhile.
// A new trading day starts the record afresh. Each refusal writes a trace
// line; the trader is told once (the host's message box with the host's
// refusal text) at the first refusal of a run, unless the placing showed
// that text already. A placing refused only in part is done (what went is
// not sent again) and told once the same way, with what went.
//
// A record is known by its account, its address, its serial number and its
// code, so a later record at a freed record's address starts afresh.
//
// Any thread; one leaf lock of its own. The refusal text is handed from
// the order senders to the order routine on the placing thread.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

struct ClientInfo;

inline constexpr DWORD kRefusalFirstBackoffMs = 10000;
inline constexpr DWORD kRefusalMaxBackoffMs = 300000;

// The placing thread's refusal, noted by the order senders for the order
// routine's CountPlaceRefusal: the host's text and whether it was shown.
// A refusal of the host's answer belongs to the piece the thread built last.
void NotePlaceRefusal(const std::string& text, bool shown);
// Starts a placing: what was noted and built on the thread is forgotten.
void ClearNotedPlaceRefusal();

// The pieces the calling thread built since ClearNotedPlaceRefusal, oldest
// first: each request's serial and shares, and the host's text when its
// answer refused it.
struct SentPiece {
  DWORD serial = 0;
  int quantity = 0;
  bool refused = false;
  std::string refusal;
};
std::vector<SentPiece> TakeSentPieces();

// A placing that left some pieces at the broker (kOrderPartlyPlaced) while
// others were refused: the trader is told once what was refused and why,
// with what went (the trace too), unless the placing showed the refusals
// already. what names the order (the code), quantity its shares. Takes the
// noted refusal. True when some piece was refused.
bool TellRefusedPieces(ClientInfo* rec, const std::string& what, long long quantity,
                       const std::vector<SentPiece>& pieces);

// Counts one more refusal of the record, starts or lengthens its back-off,
// traces it and tells the trader at the first of a run (with the noted
// text, which it takes). Returns the refusals in a row so far.
int CountPlaceRefusal(ClientInfo* rec, const void* record, int serial, const char* code);
// Whether the record waits out a back-off now.
bool PlaceRefusalBackingOff(const ClientInfo* rec, const void* record, int serial, const char* code);
// The record's order went through, or the record is done: forget it.
void ForgetPlaceRefusals(const ClientInfo* rec, const void* record, int serial, const char* code);

// The host's refusal text shown to the trader: the host's GUI helper with
// the caption 10856, or the module's own box when the host has none.
void ShowPlaceRefusal(ClientInfo* rec, const std::string& text);

// Records with a count (for tests).
int PlaceRefusalRecords();
void ClearPlaceRefusals();
