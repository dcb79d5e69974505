// Debugger output. Silent unless a sink is installed; tests install one to
// read what the module wrote. The sink is called on the writer's thread, one
// call at a time (calls are serialised), and must not call OutputDebugString.
#pragma once

#include <functional>
#include <string_view>

using DebugOutputSink = std::function<void(std::string_view text)>;

// Installs the sink (an empty function: off). Returns nothing; thread-safe.
void SetDebugOutputSink(DebugOutputSink sink);

void OutputDebugString(std::string_view text);
inline void OutputDebugStringA(std::string_view text) { OutputDebugString(text); }
