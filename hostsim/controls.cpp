// Host controls: class registration, the shared window procedure, buttons
// and the protected edit.
#include "hostsim/controls.h"

#include <cstring>
#include <mutex>

#include "hostsim/sim_job.h"
#include "platform/text/cp936.h"
#include "platform/ui/button_paint.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"

namespace hostsim {

namespace {

struct HostClass {
  const char* name;
  const char* base;  // built-in class whose procedure serves the rest, or null
  UINT style;
};

constexpr HostClass kClasses[] = {
    {host::kClassButtonEx, WC_BUTTON, CS_DBLCLKS},   {host::kClassCheckBoxEx, WC_BUTTON, CS_DBLCLKS},
    {host::kClassRadioButton, WC_BUTTON, CS_DBLCLKS}, {host::kClassSoftkeyBtEx, WC_BUTTON, CS_DBLCLKS},
    {host::kClassLabel, WC_STATIC, CS_DBLCLKS},      {host::kClassSafeEdit, WC_EDIT, CS_DBLCLKS},
    {host::kClassAddinGlance, nullptr, 0},
};

// Base procedures by class, filled once with the registration.
WNDPROC g_base[std::size(kClasses)] = {};

int ClassIndex(const std::string& name) {
  for (size_t i = 0; i < std::size(kClasses); ++i)
    if (EqualsNoCase(name, kClasses[i].name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

LRESULT HostControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

namespace {

// The classes are process-wide, like the platform's own; registered once.
void RegisterHostClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (size_t i = 0; i < std::size(kClasses); ++i) {
      if (kClasses[i].base) {
        WNDCLASS base;
        if (GetClassInfo(nullptr, kClasses[i].base, &base)) g_base[i] = base.lpfnWndProc;
      }
      WNDCLASS wc;
      wc.style = kClasses[i].style;
      wc.lpfnWndProc = HostControlProc;
      wc.lpszClassName = kClasses[i].name;
      RegisterClass(&wc);
    }
  });
}

}  // namespace

// One procedure for every host class: the control object answers what it
// owns, the class's base procedure the rest.
LRESULT HostControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<SimControl*>(GetWindowLongPtr(h, GWLP_USERDATA));
  if (msg == WM_NCCREATE) {
    self = static_cast<SimControl*>(reinterpret_cast<CREATESTRUCT*>(lp)->lpCreateParams);
    SetWindowLongPtr(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    if (self) {
      self->hwnd_ = h;
      self->alive_ = true;
    }
  }
  if (!self) return DefWindowProc(h, msg, wp, lp);
  LRESULT result = 0;
  if (msg != WM_NCCREATE && msg != WM_NCDESTROY && self->Handle(msg, wp, lp, &result)) return result;
  const int cls = ClassIndex(self->ClassName());
  WNDPROC base = cls >= 0 ? g_base[cls] : nullptr;
  result = base ? CallWindowProc(base, h, msg, wp, lp) : DefWindowProc(h, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtr(h, GWLP_USERDATA, 0);
    self->alive_ = false;
  }
  return result;
}

std::unique_ptr<SimControl> SimControl::Make(const char* className, HWND parent, const RECT& rect, UINT id,
                                             DWORD style, const char* text, SimQuotes* quotes) {
  if (!className) return nullptr;
  const int cls = ClassIndex(className);
  if (cls < 0) return nullptr;
  RegisterHostClasses();
  const std::string name = kClasses[cls].name;
  std::unique_ptr<SimControl> c;
  if (name == host::kClassLabel) {
    c = std::make_unique<SimLabelControl>();
  } else if (name == host::kClassSafeEdit) {
    c = std::make_unique<SimSafeEditControl>();
  } else if (name == host::kClassAddinGlance) {
    c = std::make_unique<SimGlanceControl>(quotes);
  } else {
    c = std::make_unique<SimButtonControl>(name);
  }
  // A control is a child of its parent whatever style it was given.
  if (parent && !(style & WS_POPUP)) style |= WS_CHILD;
  HWND h = CreateWindowEx(0, name.c_str(), text ? text : "", style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                          nullptr, c.get());
  if (!h) return nullptr;
  // Drawn in its parent's font, as the controls of the parent's template are.
  if (parent) {
    if (const LRESULT font = SendMessage(parent, WM_GETFONT, 0, 0))
      SendMessage(h, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  }
  return c;
}

SimControl::~SimControl() { DestroyWindowNow(); }

void SimControl::DestroyWindowNow() {
  if (alive_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  alive_ = false;
}

void SimControl::SetTextColor(COLORREF color) {
  {
    std::lock_guard lk(mu_);
    color_ = color;
  }
  if (alive_) InvalidateRect(hwnd_, nullptr, TRUE);
}

COLORREF SimControl::TextColor() const {
  std::lock_guard lk(mu_);
  return color_;
}

bool SimControl::Handle(UINT, WPARAM, LPARAM, LRESULT*) { return false; }

void SimControl::NotifyParent(UINT message, WPARAM wp, LPARAM lp) {
  if (!message) return;
  if (HWND parent = GetParent(hwnd_)) SendMessage(parent, message, wp, lp);
}

int CopyTextOut(const std::string& text, char* buffer, int size) {
  CopyOut(text, buffer, size);
  return buffer && size > 0 ? static_cast<int>(std::strlen(buffer)) : 0;
}

// ---- buttons ----

void SimButtonControl::SetText(const char* caption) { SetWindowText(GetHwnd(), caption ? caption : ""); }

bool SimButtonControl::Handle(UINT msg, WPARAM, LPARAM, LRESULT* result) {
  // Counted by data exchange and the group walk whatever its button style.
  if (msg == WM_GETDLGCODE && ClassName() == host::kClassRadioButton) {
    *result = DLGC_BUTTON | DLGC_RADIOBUTTON;
    return true;
  }
  if (msg == WM_PAINT) {
    // A button's painting with the caption in the control's own colour.
    fyx::ui::detail::PaintButton(GetHwnd(), TextColor());
    *result = 0;
    return true;
  }
  return false;
}

// ---- protected edit ----

int SimSafeEditControl::GetText(char* buffer, int max) {
  if (!buffer || max <= 0) return 0;
  return CopyTextOut(GetWindowTextString(GetHwnd()), buffer, max);
}

void SimSafeEditControl::SetText(const char* text) { SetWindowText(GetHwnd(), text ? text : ""); }

}  // namespace hostsim
