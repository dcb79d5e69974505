#include "accounts/account_trace.h"

#if __has_include("services/trace_log.h")
#include "services/trace_log.h"
void TraceMain(const std::string& text) { WriteTraceLog(text.c_str()); }
void TraceLock(const std::string& text) { WriteTraceLogLock(text.c_str()); }
void TraceWt(const std::string& text) { WriteTraceLogWt(text.c_str()); }
void TraceRequest(const std::string& text) { WriteTraceLogRequest(text.c_str()); }
#else
// Until the trace-log writers are linked in, the lines have nowhere to go.
void TraceMain(const std::string&) {}
void TraceLock(const std::string&) {}
void TraceWt(const std::string&) {}
void TraceRequest(const std::string&) {}
#endif
