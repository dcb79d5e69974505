#include "accounts/account_trace.h"

#include "services/trace_log.h"

void TraceMain(const std::string& text) { WriteTraceLog(text.c_str()); }
void TraceLock(const std::string& text) { WriteTraceLogLock(text.c_str()); }
void TraceWt(const std::string& text) { WriteTraceLogWt(text.c_str()); }
void TraceRequest(const std::string& text) { WriteTraceLogRequest(text.c_str()); }
