// Dynamic libraries. LoadLibrary first looks in the in-process registry
// (modules the simulated host registers under a path, with named entry
// points), then dlopens the file. Paths match after NormalizePath, with case
// as written. Handles are counted: each LoadLibrary needs a FreeLibrary; the
// last one unloads. Handle values are never reused within a run, so a freed
// handle fails every call. Thread-safe.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/base/types.h"

// Entry point type; cast to the real signature with reinterpret_cast.
using FARPROC = void (*)();

struct InProcessModule {
  std::map<std::string, FARPROC, std::less<>> exports;
  void* data = nullptr;  // owner's own data (a resource module's tables)
};

// Registers (or replaces) the module found under path. Modules already
// loaded keep the entries they were loaded with until freed.
void RegisterModule(std::string_view path, InProcessModule module);
void UnregisterModule(std::string_view path);

HMODULE LoadLibrary(std::string_view path);
inline HMODULE LoadLibraryA(std::string_view path) { return LoadLibrary(path); }
FARPROC GetProcAddress(HMODULE module, std::string_view name);
BOOL FreeLibrary(HMODULE module);
// A dlopened module's unload notice, as a library's detach entry: the module
// registers it from a static initialiser, and the last FreeLibrary of that
// module calls it, outside the platform's locks, before the image goes. A
// notice whose code is not in a freed module (a module linked into the
// program) never runs.
void RegisterModuleDetach(void (*detach)());
// The data of a registered module; nullptr for dlopened or stale handles.
void* GetModuleData(HMODULE module);
