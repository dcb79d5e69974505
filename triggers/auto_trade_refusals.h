// How often in a row the host refused the order of one triggered record.
//
// A preset order or rule whose order is refused stays armed and fires again
// on a later pass; the order routine counts the refusals here and gives the
// record up after kMaxPlaceRefusals in a row, so that a broker that keeps
// refusing (no funds, a price outside the limits) does not get the same
// order every pass without end.
//
// A record is known by its account, its address, its serial number and its
// code, so a later record at a freed record's address starts afresh.
//
// Any thread; one leaf lock of its own.
#pragma once

struct ClientInfo;

inline constexpr int kMaxPlaceRefusals = 3;

// Counts one more refusal and returns the refusals in a row so far.
int CountPlaceRefusal(const ClientInfo* rec, const void* record, int serial, const char* code);
// The record's order went through, or the record is done: forget its count.
void ForgetPlaceRefusals(const ClientInfo* rec, const void* record, int serial, const char* code);
// Records with a count (for tests).
int PlaceRefusalRecords();
void ClearPlaceRefusals();
