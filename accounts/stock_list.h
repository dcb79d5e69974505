// The account's stock list: the rows of host function 1506 (one per
// security the broker trades for the account), kept for the order placement
// of other areas, which looks a row up by security code.
//
// LoadStockList reads the answer that the request layer left in the host's
// query cache for the given request slot and appends every row to the
// account's StockList (each row its own allocation) and enters it in
// StockListMap under its code turned to lower case (ASCII A-Z only). Earlier
// loads stay in the list; a code's map entry points to its newest row. The
// daily reset and the logout empty both (the list's rows are freed through
// the release LoadStockList installs with SetStockListRelease).
//
// Threads: the funds worker, holding a pin on the record. Locks: the stock
// list lock (pStockListLock) for each append, then the stock-list map lock
// (pStockMapLock) for the map entry; never both together. Readers of the map
// take pStockMapLock.
#pragma once

#include <string>

struct ClientInfo;

struct StockListRecord {
  char code[20];   // answer field 140, at most 19 bytes, NUL-terminated
  int value100;    // answer field 100
  double value544; // answer field 544
  int value542;    // answer field 542
};

// 1 after reading the cached answer of slot (-1: a fresh client of the
// account token; otherwise the pooled client of that slot); 0 for a null or
// logged-out account, while the module stops, or when there is no client,
// no cached answer or no row.
int LoadStockList(ClientInfo* rec, int slot);

// The map key of a security code: ASCII A-Z lowered, other bytes kept.
std::string StockListKey(const char* code);
