// The account layer's trace lines, by topic. Each goes to the day's trace
// log of its topic while trace logging is on (services' trace logs); a line
// that cannot be written is dropped without a report.
//
// Any thread may call them.
#pragma once

#include <string>

void TraceMain(const std::string& text);     // "wttrace_%04d%02d%02d.log"
void TraceLock(const std::string& text);     // pin log "...lock.log"
void TraceWt(const std::string& text);       // order log "...wt.log"
void TraceRequest(const std::string& text);  // request log "...request.log"
