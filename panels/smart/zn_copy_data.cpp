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
#include <string>

#include "panels/smart/zn_panel.h"
#include "platform/kernel/clock.h"
#include "services/glance_quotes.h"

// The sender, size, code and age rules are the shared reader's; a damaged
// book is handled and shows nothing.
BOOL CZnjyHQksDlg::OnCopyData(CWnd* wnd, COPYDATASTRUCT* data) {
  const std::string& code = m_nActiveSide == 1 ? m_strSellCode : m_strBuyCode;
  host::HqBookInfo book{};
  switch (ReadGlanceRecord(m_helpers.pPort, wnd ? wnd->GetSafeHwnd() : nullptr, GetSafeHwnd(), data, code,
                           m_nLastQuoteSeq, &book)) {
    case GlanceRecord::kNotOurs: return CSkinDialog::OnCopyData(wnd, data);
    case GlanceRecord::kIgnored: return TRUE;
    case GlanceRecord::kBook: break;
  }
  m_strBookCode = code;
  ShowOrderBook(book);
  UpdateHoldingsPrice(code, book.last > 0 ? book.last : book.reference);
  m_tLastQuoteQuery = fyx::CrtTime();
  return TRUE;
}
