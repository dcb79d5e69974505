// Order marks: the three per-account sets of order numbers that tools of
// the module mark their orders in, so they are known again when the host
// answers them or an order query lists them.
//
//   set A: orders of the host's ETF service (request field 0)
//   set B: orders of the strategy tools (request field 433)
//   set C: reverse orders: a reverse preset order follows their complete
//          fill (request field 147); kept with the reverse-order list
//
// The sets are loaded at login and saved at account exit (services'
// account lists), emptied by the daily reset. Nothing here removes numbers
// from sets A and B; C loses a number through UnmarkWtC.
//
// Threads: any. Each set has its own lock (the reverse-order list is
// guarded by set C's); no call holds two. Every call does nothing (returns
// 0) for a missing record, an account not logged in, an empty number, or
// while the module stops.
#pragma once

#include "platform/base/types.h"

struct ClientInfo;
struct WtRecord;

void MarkWtA(ClientInfo* rec, const char* orderNumber);
void MarkWtB(ClientInfo* rec, const char* orderNumber);
void MarkWtC(ClientInfo* rec, const char* orderNumber);
BOOL IsWtMarkedA(ClientInfo* rec, const char* orderNumber);
BOOL IsWtMarkedB(ClientInfo* rec, const char* orderNumber);
void UnmarkWtC(ClientInfo* rec, const char* orderNumber);
// Sets the record's third mark from set C and takes bnolimitfs and fswtnum
// from its reverse-order entry; entries before it in the list are dropped.
void ApplyWtMarkC(ClientInfo* rec, WtRecord* order);
