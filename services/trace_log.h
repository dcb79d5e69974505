// Daily trace logs: one plain-text file per topic and day in the host's log
// folder (g_szLogPath), named "wttrace_YYYYMMDD<topic>.log", one line
// "HH:MM:SS:mmm message\r\n" per call in local time.
//
// Nothing is written while g_bTraceLog is 0; a call then returns before any
// work. Every line opens the file (created when missing, never truncated),
// appends and closes it again. A message of any length is written whole, in
// code page 936. Failures drop the line silently.
//
// Threads: any thread. The writers serialise on one leaf lock of their own, so
// lines from different threads never split or overwrite each other.
#pragma once

#include <string>

#include "platform/base/types.h"

void WriteTraceLog(const char* text);
void WriteTraceLogZhinfo(const char* text);
void WriteTraceLogFs(const char* text);
void WriteTraceLogLock(const char* text);
void WriteTraceLogWtzt(const char* text);
void WriteTraceLogCdzt(const char* text);
void WriteTraceLogXdzt(const char* text);
void WriteTraceLogCd(const char* text);
void WriteTraceLogWt(const char* text);
void WriteTraceLogRequest(const char* text);

// The file name of a topic ("" for the general log) on a given local date.
std::string TraceLogFileName(const char* topic, const SYSTEMTIME& date);
