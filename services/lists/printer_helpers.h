// The default printer for the print preview: its name, a device context for
// it in an orientation, and the small buffer helpers they use.
//
// The default printer is the "device" entry of the user profile's "windows"
// section, cut at the first comma, because the platform reports the current
// family. The older family's registry read is kept behind GetRegistryString,
// which always gives none here: this platform has no registry.
//
// Any thread; a printer context belongs to the thread that made it.
#pragma once

#include <memory>

#include "platform/base/types.h"

// The default printer's context with that orientation (0 portrait, 1
// landscape), or null when there is no default printer or no context. Free
// with DeleteDC.
HDC GetDefaultPrinterDC(int orientation);
// The default printer's name, or null when the profile names none.
std::unique_ptr<char[]> GetDefaultPrinterName();
// A registry value's text in a zero-filled buffer one byte longer than the
// value; null when the key or value cannot be read or holds at most one
// byte. This platform has no registry: always null.
std::unique_ptr<char[]> GetRegistryString(HANDLE root, const char* keyPath, const char* valueName);
// A copy of text in a buffer of its own; null for no text.
std::unique_ptr<char[]> CopyString(const char* text);
