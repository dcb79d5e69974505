#include "services/trace_log.h"

#include "module/globals.h"
#include "platform/files/file.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"

namespace {

CCriticalSection& TraceWriteLock() {
  static CCriticalSection lock;
  return lock;
}

void WriteLine(const char* topic, const char* text) {
  if (g_bTraceLog.load() == 0) return;
  SYSTEMTIME st;
  GetLocalTime(&st);
  const std::string name = TraceLogFileName(topic, st);
  // The line is composed whole, so no message is ever cut or overruns.
  const std::string line = ToCp936(Format("%02d:%02d:%02d:%03d %s\r\n", st.wHour, st.wMinute, st.wSecond,
                                          st.wMilliseconds, text != nullptr ? text : ""));
  CCriticalSection& lock = TraceWriteLock();
  lock.Lock();
  CFile file;
  if (file.Open(name, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyNone)) {
    if (file.SeekToEnd() != static_cast<ULONGLONG>(-1)) file.Write(line);
    file.Close();
  }
  lock.Unlock();
}

}  // namespace

std::string TraceLogFileName(const char* topic, const SYSTEMTIME& date) {
  return Format("%swttrace_%04d%02d%02d%s.log", g_szLogPath, date.wYear, date.wMonth, date.wDay,
                topic != nullptr ? topic : "");
}

void WriteTraceLog(const char* text) { WriteLine("", text); }
void WriteTraceLogZhinfo(const char* text) { WriteLine("zhinfo", text); }
void WriteTraceLogFs(const char* text) { WriteLine("fs", text); }
void WriteTraceLogLock(const char* text) { WriteLine("lock", text); }
void WriteTraceLogWtzt(const char* text) { WriteLine("wtzt", text); }
void WriteTraceLogCdzt(const char* text) { WriteLine("cdzt", text); }
void WriteTraceLogXdzt(const char* text) { WriteLine("xdzt", text); }
void WriteTraceLogCd(const char* text) { WriteLine("cd", text); }
void WriteTraceLogWt(const char* text) { WriteLine("wt", text); }
void WriteTraceLogRequest(const char* text) { WriteLine("request", text); }
