// Window classes: the registry of RegisterClass and the built-in classes.
#include <map>
#include <mutex>

#include "platform/text/cp936.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/window_manager.h"

namespace fyx::ui {
namespace detail {

struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return CompareNoCase(a, b) < 0;
  }
};

// Guarded by the window-manager lock.
static std::map<std::string, ClassInfo, NoCaseLess>& Classes() {
  static auto* classes = new std::map<std::string, ClassInfo, NoCaseLess>();
  return *classes;
}

bool LookupClass(const char* name, ClassInfo* out) {
  EnsureBuiltinClasses();
  if (!name) return false;
  auto lk = LockWm();
  auto it = Classes().find(name);
  if (it == Classes().end()) return false;
  *out = it->second;
  return true;
}

}  // namespace detail

void RegisterBuiltinClass(const char* name, WNDPROC proc, UINT class_style, HCURSOR cursor) {
  auto lk = detail::LockWm();
  detail::ClassInfo ci;
  ci.name = name;
  ci.proc = proc;
  ci.style = class_style;
  ci.cursor = cursor;
  ci.builtin = true;
  detail::Classes()[name] = ci;
}

}  // namespace fyx::ui

ATOM RegisterClass(const WNDCLASS* wc) {
  using namespace fyx::ui;
  EnsureBuiltinClasses();
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
  auto lk = detail::LockWm();
  auto& classes = detail::Classes();
  if (classes.count(wc->lpszClassName)) return 0;
  detail::ClassInfo ci;
  ci.name = wc->lpszClassName;
  ci.style = wc->style;
  ci.proc = wc->lpfnWndProc;
  ci.cursor = wc->hCursor;
  ci.background = wc->hbrBackground;
  ci.icon = wc->hIcon;
  classes[ci.name] = ci;
  static ATOM next_atom = 0xC000;
  return next_atom < 0xFFFF ? next_atom++ : 0xFFFF;
}

BOOL UnregisterClass(const char* name, HINSTANCE) {
  if (!name) return FALSE;
  auto lk = fyx::ui::detail::LockWm();
  auto& classes = fyx::ui::detail::Classes();
  auto it = classes.find(name);
  if (it == classes.end() || it->second.builtin) return FALSE;
  classes.erase(it);
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const char* name, WNDCLASS* out) {
  fyx::ui::detail::ClassInfo ci;
  if (!fyx::ui::detail::LookupClass(name, &ci) || !out) return FALSE;
  out->style = ci.style;
  out->lpfnWndProc = ci.proc;
  out->hCursor = ci.cursor;
  out->hbrBackground = ci.background;
  out->hIcon = ci.icon;
  out->lpszClassName = name;
  return TRUE;
}

std::string GetClassNameString(HWND hwnd) {
  auto lk = fyx::ui::detail::LockWm();
  const auto* w = fyx::ui::detail::Find(hwnd);
  return w ? w->cls.name : std::string();
}

int GetClassName(HWND hwnd, char* buf, int n) {
  if (!buf || n <= 0) return 0;
  const std::string name = GetClassNameString(hwnd);
  const size_t len = std::min(name.size(), static_cast<size_t>(n - 1));
  name.copy(buf, len);
  buf[len] = '\0';
  return static_cast<int>(len);
}
