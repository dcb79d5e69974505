// The answer registry: answered orders and cancels as the job listener
// records them (AnswerRegistry in module/globals.h), for the order-answer
// worker to consume in serial order and for the order caches to complete
// themselves from.
//
// Keys: every record under "%u" of its serial (g_nAnswerSerial, 0 to
// 100000000, then 0 again); an answered order with an order number also
// under its order key (AnswerOrderKey of the account kind and number), where
// a later record with the same key replaces the earlier one. A record owns
// its request (WtInfo::pJob, one reference); whoever takes a record out
// deletes it and releases that reference.
//
// Removing a record removes its order key only while that key still names
// this record, so consuming an older answer never hides a newer one. A
// record keeps the order key it was stored under (WtInfo::szOrderKey).
//
// Read position: AnswerConsumeSeq is the serial the order-answer worker
// handles next. Records sit under the contiguous serials from it up to
// g_nAnswerSerial; ConsumeAnswer moves it on, and emptying the registry sets
// it to g_nAnswerSerial, so the next answer recorded is the next one read.
//
// Threads: any. Every call takes AnswerRegistryLock alone, for its map
// operations only; no host call runs under it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/types.h"

class IKrJob;
struct WtInfo;

inline constexpr int kAnswerRegistryHashSize = 1000;
// The last serial used before the count starts at 0 again.
inline constexpr DWORD kAnswerSerialLast = 100000000;

std::string AnswerSerialKey(DWORD serial);
DWORD NextAnswerSerial(DWORD serial);

// Stores info under the next serial key and, when orderKey is not empty,
// under orderKey too, then advances the serial. Returns the serial used.
DWORD RecordAnswer(WtInfo* info, const std::string& orderKey);
// Takes the record stored under serial out of the registry (null when there
// is none); orderKey goes with it only while it names the same record.
WtInfo* TakeAnswer(DWORD serial, const std::string& orderKey);
// The record at the read position (left in the registry, null when there is
// none) and that position.
WtInfo* PeekNextAnswer(DWORD* serial);
// Takes the record stored under serial out under both its keys and moves the
// read position past serial; null (nothing moves) when there is none. left,
// when given, receives the number of keys still registered.
WtInfo* ConsumeAnswer(DWORD serial, size_t* left = nullptr);
// The read position and the serial the next answer gets, read together.
void AnswerSerials(DWORD* consume, DWORD* produce);
size_t AnswerRegistryCount();
// Deletes a record taken out, releasing its request.
void FreeAnswer(WtInfo* info);
// Empties the registry, freeing every record once. The serial runs on and
// the read position follows it. Only while no worker handles a record (the
// worker itself at its end, or before it starts).
void EmptyAnswerRegistry();

// The order key of an answered order: built when the request is not marked
// 2 in field 7, the answer has no error, it has a first row and that row's
// order number (field 146) is not empty; "" otherwise. Moves the job's row
// cursor to the first row.
std::string AnswerOrderKeyOfJob(IKrJob* job);
