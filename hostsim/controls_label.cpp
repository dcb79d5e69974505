// Host controls that report prices: the label and the sibling's mini quote.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/host_codes.h"
#include "hostsim/controls.h"
#include "hostsim/quotes.h"
#include "platform/ui/control_util.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/messages.h"

namespace hostsim {

namespace {

// (u32)(price × 1000), rounded so that 10.01 gives 10010 and not 10009.
DWORD ThousandthsOf(double price) {
  // Written as a negated test so that a NaN price also gives 0. The upper limit is the largest
  // DWORD in thousandths, 4294967295, so the conversion cannot overflow. Callers get 0 for no
  // usable price.
  if (!(price > 0) || price > 4294967.295) return 0;
  return static_cast<DWORD>(std::llround(price * 1000.0));
}

}  // namespace

// ---- label ----

void SimLabelControl::SetText(const char* text) { SetWindowText(GetHwnd(), text ? text : ""); }

void SimLabelControl::SetClickMessage(int, int, UINT message) { click_ = message; }
void SimLabelControl::SetDblClickMessage(int, UINT message) { dblClick_ = message; }
void SimLabelControl::SetMenuMessage(int, UINT message) { menu_ = message; }
void SimLabelControl::SetLevel(int level) { level_ = level; }

DWORD SimLabelControl::PriceWord() const {
  const std::string text = GetWindowTextString(const_cast<SimLabelControl*>(this)->GetHwnd());
  char* end = nullptr;
  const double price = std::strtod(text.c_str(), &end);
  // strtod leaves end at the start when the text does not begin with a number, so an empty caption
  // gives 0, while "10.01" gives 10010.
  return end == text.c_str() ? 0 : ThousandthsOf(price);
}

bool SimLabelControl::Handle(UINT msg, WPARAM, LPARAM, LRESULT* result) {
  const auto level = static_cast<LPARAM>(level_);
  switch (msg) {
    case WM_PAINT: {
      // A static's painting in the label's own text colour.
      const DWORD style = static_cast<DWORD>(GetWindowLong(GetHwnd(), GWL_STYLE));
      UINT format = DT_WORDBREAK;
      // The type bits hold one value rather than separate flags, so they are masked and compared
      // whole: centre is 1, right is 2, and a type of 3 must match neither.
      if ((style & SS_TYPEMASK) == SS_CENTER) format |= DT_CENTER;
      if ((style & SS_TYPEMASK) == SS_RIGHT) format |= DT_RIGHT;
      // DT_VCENTER takes effect only together with DT_SINGLELINE, so word wrapping has to go.
      if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
      fyx::ui::detail::PaintControlText(GetHwnd(), WM_CTLCOLORSTATIC, GetWindowTextString(GetHwnd()), format,
                                        TextColor());
      *result = 0;
      return true;
    }
    case WM_NCHITTEST:
      // Transparent like a static until it reports clicks.
      *result = (click_ || dblClick_ || menu_) ? HTCLIENT : HTTRANSPARENT;
      return true;
    case WM_LBUTTONDOWN:
      // Returning false passes the press on to the static's base procedure. The same holds for the
      // other mouse messages when nothing is registered for them.
      if (!click_) return false;
      NotifyParent(click_, PriceWord(), level);
      *result = 0;
      return true;
    case WM_LBUTTONDBLCLK: {
      // Without a double-click message the second press is a click again.
      const UINT m = dblClick_ ? dblClick_ : click_;
      // With both messages registered, a double-click reaches the parent as the click message for
      // the first press and the double-click message for the second.
      if (!m) return false;
      NotifyParent(m, PriceWord(), level);
      *result = 0;
      return true;
    }
    case WM_RBUTTONDOWN:
      if (!menu_) return false;
      NotifyParent(menu_, PriceWord(), level);
      *result = 0;
      return true;
    default:
      return false;
  }
}

// ---- mini quote ----

void SimGlanceControl::SetCode(const char* code) {
  {
    std::lock_guard lk(mu_);
    code_ = code ? code : "";
  }
  if (WindowAlive()) InvalidateRect(GetHwnd(), nullptr, TRUE);
}

void SimGlanceControl::SetNotify(int, UINT message) {
  std::lock_guard lk(mu_);
  message_ = message;
}

void SimGlanceControl::SetOption(int, int) {
  std::lock_guard lk(mu_);
  ++optionCalls_;
}

std::string SimGlanceControl::Code() const {
  std::lock_guard lk(mu_);
  return code_;
}

UINT SimGlanceControl::NotifyMessage() const {
  std::lock_guard lk(mu_);
  return message_;
}

int SimGlanceControl::OptionCalls() const {
  std::lock_guard lk(mu_);
  return optionCalls_;
}

BOOL SimGlanceControl::GetField(int field, char* buffer, int size, int) {
  CopyTextOut("", buffer, size);
  // Works on a copy, so mu_ is not held while quotes_ is asked. The buffer was emptied first,
  // which leaves "" on each failing return below.
  const std::string code = Code();
  if (field != host::kGlanceFieldPrice || code.empty() || !quotes_) return FALSE;
  const auto q = quotes_->Get(code);
  if (!q) return FALSE;
  char text[64];
  // The security's own decimals set the text: 10.5 with two decimals becomes "10.50".
  std::snprintf(text, sizeof text, "%.*f", q->decimals, q->last);
  CopyTextOut(text, buffer, size);
  return TRUE;
}

bool SimGlanceControl::Handle(UINT msg, WPARAM, LPARAM, LRESULT* result) {
  if (msg != WM_LBUTTONDOWN) return false;
  *result = 0;
  const UINT message = NotifyMessage();
  const std::string code = Code();
  // The click counts as answered even when there is nothing to report.
  if (!message || code.empty() || !quotes_) return true;
  if (const auto q = quotes_->Get(code)) {
    // Unlike the label, a zero price sends nothing. The lParam of 0 sets a click apart from a
    // quote notice: a click at a price of 1.00 also carries 1000 in wParam.
    if (const DWORD price = ThousandthsOf(q->last)) NotifyParent(message, price, 0);
  }
  return true;
}

void SimGlanceControl::NoticeQuote(const std::string& code) {
  std::lock_guard lk(mu_);
  // Code and message are checked under one lock, so a notice goes out for a matching pair. It is
  // posted because a send from another thread would wait, with mu_ held, for a user-interface
  // thread that may itself be waiting for mu_ in Handle.
  if (!message_ || code_.empty() || code_ != code || !WindowAlive()) return;
  if (HWND parent = GetParent(GetHwnd()))
    PostMessage(parent, message_, static_cast<WPARAM>(host::kGlanceNotice), static_cast<LPARAM>(host::kGlanceNotice));
}

}  // namespace hostsim
