// The registration point of the built-in window classes.
//
// Each built-in class is implemented where it belongs (edit, button and
// static here; combo box, list box, list view, header, tab, up-down,
// date-time picker, tooltip and toolbar in platform/controls/) and exposes a
// function that registers it with RegisterBuiltinClass. The window manager
// calls every such function once, on its first use, from the table in
// builtin_classes.cpp: a control's owner adds its line there. (The table
// exists because a static library drops object files nobody references, so
// self-registering globals would never run.)
//
// A built-in class is global: it survives UnregisterClass and is found by
// every module instance.
#pragma once

#include "platform/ui/window.h"

namespace fyx::ui {

// Registers (or replaces) a built-in class. Call only from a function listed
// in the table; class names compare without regard to ASCII case.
void RegisterBuiltinClass(const char* name, WNDPROC proc, UINT class_style,
                          HCURSOR cursor = nullptr);

// Runs the table once (thread-safe); the window manager calls it itself.
void EnsureBuiltinClasses();

// The registration functions of the window core.
void RegisterDialogClass();
void RegisterEditClass();
void RegisterButtonClass();
void RegisterStaticClass();

}  // namespace fyx::ui
