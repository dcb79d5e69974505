// The warrant panel's third quote path: quote records that the sibling
// mini-quote window sends as WM_COPYDATA. A record counts only when it comes
// from that window (a live top-level window of its class), has the size of
// the layout the installed sibling library implies, names the code of the
// side the user works on within its code field, is newer than the last
// pushed book and carries sane prices; anything else changes nothing.
//
// The record is valid only while the message is handled: it is copied
// before anything else is done with it. User-interface thread only.
#include <string>

#include "host/quote_records.h"
#include "panels/warrant/qz_panel.h"
#include "services/glance_quotes.h"

BOOL CQzHQksDlg::OnCopyData(CWnd* wnd, COPYDATASTRUCT* data) {
  const std::string& code = m_nActiveSide == 1 ? m_strSellCode : m_strBuyCode;
  host::HqBookInfo book;
  switch (ReadGlanceRecord(m_helpers.pPort, wnd ? wnd->GetSafeHwnd() : nullptr, GetSafeHwnd(), data, code,
                           m_dwPushStamp, &book)) {
    case GlanceRecord::kNotOurs:
      return CSkinDialog::OnCopyData(wnd, data);
    case GlanceRecord::kIgnored:
      // Another code, an older record than the last pushed book, or
      // damaged prices: handled, and nothing changes.
      return TRUE;
    case GlanceRecord::kBook:
      break;
  }
  // The display rule stores the reference price, updates the holdings' price
  // and marks the time of this record (the host re-query then waits).
  ShowOrderBook(book, BookPath::kCopyData);
  return TRUE;
}
