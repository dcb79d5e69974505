// The library's check message. A failed check of the library or of the
// module's collection templates reports the source unit, the line and the
// text of the failed condition, then returns: the caller goes on.
//
// The report goes to the verify hook. By default it is written to stderr and
// to the debugger output; while the module runs, its application object
// (core/app.cpp) installs a hook that shows it in a message box
// ("CLIBVERIFY", exclamation icon, OK button, no owner). Any thread may fail
// a check; the hook must be callable from any thread. Installing a hook is
// atomic.
#pragma once

#include "platform/base/types.h"

// text: "FILE:%s LINE:%d EXCEPTION: %s" (at most 1023 bytes); caption and
// type: those of the message box.
using ClibVerifyHook = void (*)(const char* text, const char* caption, UINT type);

inline constexpr const char* kClibVerifyCaption = "CLIBVERIFY";
inline constexpr UINT kClibVerifyBoxType = MB_OK | MB_ICONEXCLAMATION;

// Installs hook (nullptr: back to stderr) and returns the previous one.
ClibVerifyHook clibSetVerifyHook(ClibVerifyHook hook);

void clibVerifyFailed(const char* file, int line, const char* expression);

// TRUE when the pointer is not null; the other arguments are not looked at.
BOOL clibIsValidAddress(const void* p, UINT bytes = 1, BOOL writable = TRUE);

#define CLIB_VERIFY(expr) ((expr) ? (void)0 : clibVerifyFailed(__FILE__, __LINE__, #expr))
