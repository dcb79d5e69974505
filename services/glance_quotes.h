// Quote records of the sibling mini-quote window, as the order panels take
// them from WM_COPYDATA: the one sender rule (only the sibling's live
// top-level mini-quote window), the one size rule (the 137-byte layout while
// the sibling's "AddinGlanceEx.dll" is installed in the host's add-in
// folder, else the 120-byte one, chosen again for every message), the code
// rule (the record's code field holds exactly the panel's code), the age
// rule (newer than the last pushed book) and a book with sane prices.
//
// The record is copied before anything is read of it: the block is valid
// only while the message is handled.
//
// Threads: the panel's user-interface thread.
#pragma once

#include <cstdint>
#include <string>

#include "host/quote_records.h"
#include "platform/base/types.h"

class IAddinPort;
struct COPYDATASTRUCT;

enum class GlanceRecord {
  kNotOurs,  // not the sibling's record: default processing
  kIgnored,  // the sibling's, for another code, old or damaged: handled, nothing shown
  kBook,     // *book holds the record's order book
};

GlanceRecord ReadGlanceRecord(IAddinPort* port, HWND sender, HWND self, const COPYDATASTRUCT* data,
                              const std::string& code, std::uint32_t lastPushStamp, host::HqBookInfo* book);

// A book with a price that is not a number, negative or beyond what a
// window message can carry (times 1000 in 32 bits).
BOOL IsDamagedBook(const host::HqBookInfo& book);
