// Registration of the common controls as built-in window classes. The window
// manager's table (platform/ui/builtin_classes.cpp) calls
// RegisterControlClasses once, on its first use.
#pragma once

namespace fyx::controls {

void RegisterControlClasses();

}  // namespace fyx::controls
