// The panel's copy-data quote path: book records that the sibling
// mini-quote window sends as WM_COPYDATA. A record counts only when it comes
// from that window (a live top-level window of its class: no other window
// may feed the prices a quick order is placed at), has the size of the
// layout the installed sibling library implies, names the code of the side
// the trader works on within its code field, and is newer than the last
// pushed book.
//
// The record is valid only while the message is handled: it is copied
// first. User-interface thread only.
#include <cstring>
#include <string>

#include "host/addin_port.h"
#include "host/quote_records.h"
#include "panels/smart/zn_panel.h"
#include "platform/kernel/clock.h"
#include "platform/ui/window.h"
#include "services/text_helpers.h"

namespace {

bool FromGlanceWindow(CWnd* sender, HWND self) {
  const HWND h = sender ? sender->GetSafeHwnd() : nullptr;
  if (h == nullptr || h == self || !IsWindow(h) || GetAncestorTopLevel(h) != h) return false;
  const std::string cls = GetClassNameString(h);
  const std::string want = host::kGlanceWindowClass;
  if (cls.size() != want.size()) return false;
  for (size_t i = 0; i < cls.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(cls[i])) != std::tolower(static_cast<unsigned char>(want[i])))
      return false;
  return true;
}

// The code field holds exactly code, its terminator inside the field.
template <size_t N>
bool FieldIs(const char (&field)[N], const std::string& code) {
  const size_t len = strnlen(field, N);
  return len < N && len > 0 && len == code.size() && std::memcmp(field, code.data(), len) == 0;
}

template <typename Rec>
host::HqBookInfo BookOf(const Rec& r) {
  host::HqBookInfo b{};
  b.reference = r.reference;
  b.last = r.last;
  for (int k = 0; k < 5; ++k) {
    b.bidPrice[k] = r.bidPrice[k];
    b.bidVolume[k] = r.bidVolume[k];
    b.askPrice[k] = r.askPrice[k];
    b.askVolume[k] = r.askVolume[k];
  }
  return b;
}

}  // namespace

BOOL CZnjyHQksDlg::OnCopyData(CWnd* wnd, COPYDATASTRUCT* data) {
  if (!FromGlanceWindow(wnd, GetSafeHwnd())) return CSkinDialog::OnCopyData(wnd, data);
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
  host::HqBookInfo book{};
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
  if (!ours || sequence <= m_nLastQuoteSeq) return TRUE;
  ShowOrderBook(book);
  UpdateHoldingsPrice(code, book.last > 0 ? book.last : book.reference);
  m_tLastQuoteQuery = fyx::CrtTime();
  return TRUE;
}
