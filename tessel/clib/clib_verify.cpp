#include "tessel/clib/clib_verify.h"

#include <atomic>
#include <cstdio>

#include "platform/files/debug_output.h"
#include "tessel/mlang/safe_sprintf.h"

namespace {

// Until a message box is installed the report goes where a developer looks.
void WriteToStderr(const char* text, const char* caption, UINT) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
  OutputDebugString(Format("%s: %s\n", caption, text));
}

std::atomic<ClibVerifyHook> g_verifyHook{nullptr};

}  // namespace

ClibVerifyHook clibSetVerifyHook(ClibVerifyHook hook) { return g_verifyHook.exchange(hook); }

void clibVerifyFailed(const char* file, int line, const char* expression) {
  char text[1024];
  SafeSprintf(text, sizeof text, "FILE:%s LINE:%d EXCEPTION: %s", file ? file : "", line,
              expression ? expression : "");
  ClibVerifyHook hook = g_verifyHook.load();
  (hook ? hook : WriteToStderr)(text, kClibVerifyCaption, kClibVerifyBoxType);
}

BOOL clibIsValidAddress(const void* p, UINT, BOOL) { return p != nullptr ? TRUE : FALSE; }
