// The indexes of paired orders: an account's paired orders under
// "tl%ldwt" in its TlWtMap, and the process-wide paired-order records under
// "tl%ldinfo" in PairedOrderInfoMap. Lookups check the number the record
// holds, so an entry left by a freed number finds nothing.
//
// Locks: SetTlWt takes the account's paired-map lock and SetTlInfo
// PairedOrderInfoLock; the finders take none, their callers hold them.
//
// Threads: any.
#pragma once

#include "module/globals.h"
#include "platform/base/thread_annotations.h"

struct ClientInfo;
struct TlInfo;
struct TlWtRecord;

void SetTlWt(ClientInfo* rec, int tlbh, TlWtRecord* paired);
TlWtRecord* FindTlWt(ClientInfo* rec, int tlbh);
void SetTlInfo(int tlbh, TlInfo* info);
TlInfo* FindTlInfo(int tlbh) REQUIRES(PairedOrderInfoLock);
