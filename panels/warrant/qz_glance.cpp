// The warrant panel's third quote path: quote records that the sibling
// mini-quote window sends as WM_COPYDATA. A record counts only when it comes
// from that window (a live top-level window of its class), has the size of
// the layout the installed sibling library implies, names the code of the
// side the user works on within its code field, is newer than the last
// pushed book and carries sane prices; anything else changes nothing.
//
// The record is valid only while the message is handled: it is copied
// before anything else is done with it. User-interface thread only.
#include <cstring>
#include <string>

#include "host/addin_port.h"
#include "host/quote_records.h"
#include "panels/warrant/qz_panel.h"
#include "platform/ui/window.h"
#include "services/text_helpers.h"

namespace {

bool SameClass(const std::string& a, const char* b) {
  const size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The sibling's mini-quote window, and no other sender.
bool FromGlanceWindow(CWnd* sender, HWND self) {
  const HWND h = sender ? sender->GetSafeHwnd() : nullptr;
  if (h == nullptr || h == self || !IsWindow(h) || GetAncestorTopLevel(h) != h) return false;
  return SameClass(GetClassNameString(h), host::kGlanceWindowClass);
}

// The code field holds exactly code, its terminator inside the field.
template <size_t N>
bool FieldIs(const char (&field)[N], const std::string& code) {
  const size_t len = strnlen(field, N);
  return len < N && len > 0 && len == code.size() && std::memcmp(field, code.data(), len) == 0;
}

// Copies what the panel reads of a record into a book from all zero.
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

}  // namespace

BOOL CQzHQksDlg::OnCopyData(CWnd* wnd, COPYDATASTRUCT* data) {
  if (!FromGlanceWindow(wnd, GetSafeHwnd())) return CSkinDialog::OnCopyData(wnd, data);

  // The layout follows the sibling library installed now.
  IAddinPort* port = m_helpers.pPort;
  const char* addinPath = port ? port->GetAddinPath() : nullptr;
  const bool longLayout =
      addinPath != nullptr && FileExists((std::string(addinPath) + host::kGlanceExLibrary).c_str());
  const DWORD expected = longLayout ? sizeof(host::GlanceQuoteEx) : sizeof(host::GlanceQuote);
  if (data == nullptr || data->lpData == nullptr || data->cbData != expected)
    return CSkinDialog::OnCopyData(wnd, data);

  const std::string& code = m_nActiveSide == 1 ? m_strSellCode : m_strBuyCode;
  bool ours = false;
  std::uint32_t sequence = 0;
  host::HqBookInfo book;
  if (longLayout) {
    host::GlanceQuoteEx r;
    std::memcpy(&r, data->lpData, sizeof r);
    ours = FieldIs(r.code, code);
    sequence = r.sequence;
    book = BookOf(r);
  } else {
    host::GlanceQuote r;
    std::memcpy(&r, data->lpData, sizeof r);
    ours = FieldIs(r.code, code);
    sequence = r.sequence;
    book = BookOf(r);
  }
  // Another code, an older record than the last pushed book, or damaged
  // prices: handled, and nothing changes.
  if (!ours || sequence <= m_dwPushStamp || IsDamagedBook(book)) return TRUE;
  // The display rule stores the reference price, updates the holdings' price
  // and marks the time of this record (the host re-query then waits).
  ShowOrderBook(book, BookPath::kCopyData);
  return TRUE;
}
