#include "services/glance_quotes.h"

#include <cmath>
#include <cstring>

#include "host/addin_port.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "services/text_helpers.h"

namespace {

constexpr double kMaxPrice = 4294967.0;

bool SameClass(const std::string& a, const char* b) {
  const size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool FromGlanceWindow(HWND sender, HWND self) {
  if (sender == nullptr || sender == self || !IsWindow(sender) || GetAncestorTopLevel(sender) != sender) return false;
  return SameClass(GetClassNameString(sender), host::kGlanceWindowClass);
}

template <size_t N>
bool FieldIs(const char (&field)[N], const std::string& code) {
  const size_t len = strnlen(field, N);
  return len < N && len > 0 && len == code.size() && std::memcmp(field, code.data(), len) == 0;
}

template <typename Rec>
host::HqBookInfo BookOf(const Rec& r) {
  host::HqBookInfo b;
  std::memset(&b, 0, sizeof b);
  b.reference = r.reference;
  b.last = r.last;
  b.stamp = r.carried;
  for (int k = 0; k < 5; ++k) {
    b.bidPrice[k] = r.bidPrice[k];
    b.bidVolume[k] = r.bidVolume[k];
    b.askPrice[k] = r.askPrice[k];
    b.askVolume[k] = r.askVolume[k];
  }
  return b;
}

bool BadPrice(float v) { return !std::isfinite(v) || v < 0 || v > kMaxPrice; }

}  // namespace

BOOL IsDamagedBook(const host::HqBookInfo& book) {
  if (BadPrice(book.reference) || BadPrice(book.last)) return TRUE;
  for (int k = 0; k < 5; ++k)
    if (BadPrice(book.bidPrice[k]) || BadPrice(book.askPrice[k])) return TRUE;
  return FALSE;
}

GlanceRecord ReadGlanceRecord(IAddinPort* port, HWND sender, HWND self, const COPYDATASTRUCT* data,
                              const std::string& code, std::uint32_t lastPushStamp, host::HqBookInfo* book) {
  if (!FromGlanceWindow(sender, self)) return GlanceRecord::kNotOurs;
  const char* addinPath = port ? port->GetAddinPath() : nullptr;
  const bool longLayout =
      addinPath != nullptr && FileExists((std::string(addinPath) + host::kGlanceExLibrary).c_str());
  const DWORD expected = longLayout ? sizeof(host::GlanceQuoteEx) : sizeof(host::GlanceQuote);
  if (data == nullptr || data->lpData == nullptr || data->cbData != expected) return GlanceRecord::kNotOurs;
  bool ours = false;
  std::uint32_t sequence = 0;
  host::HqBookInfo b;
  if (longLayout) {
    host::GlanceQuoteEx r;
    std::memcpy(&r, data->lpData, sizeof r);
    ours = FieldIs(r.code, code);
    sequence = r.sequence;
    b = BookOf(r);
  } else {
    host::GlanceQuote r;
    std::memcpy(&r, data->lpData, sizeof r);
    ours = FieldIs(r.code, code);
    sequence = r.sequence;
    b = BookOf(r);
  }
  if (!ours || sequence <= lastPushStamp || IsDamagedBook(b)) return GlanceRecord::kIgnored;
  if (book) *book = b;
  return GlanceRecord::kBook;
}
