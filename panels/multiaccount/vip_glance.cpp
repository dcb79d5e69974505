// Quote records of the sibling mini-quote window (WM_COPYDATA): the shared
// rules of services/glance_quotes.h decide whether a record is the
// sibling's and for the panel's code; its book is shown with the record's
// reference price, and the host's periodic re-query waits after it.
//
// User-interface thread only.
#include <string>

#include "panels/multiaccount/vip_panel.h"
#include "platform/kernel/clock.h"
#include "services/glance_quotes.h"

BOOL CVipHQksDlg::OnCopyData(CWnd* wnd, COPYDATASTRUCT* data) {
  const std::string& code = m_nFocusEdit == 1 ? m_strSellCode : m_strBuyCode;
  host::HqBookInfo book;
  switch (ReadGlanceRecord(m_helpers.pPort, wnd ? wnd->GetSafeHwnd() : nullptr, GetSafeHwnd(), data, code,
                           m_nPushSeq, &book)) {
    case GlanceRecord::kNotOurs:
      return CFeatureView::OnCopyData(wnd, data);
    case GlanceRecord::kIgnored:
      return TRUE;
    case GlanceRecord::kBook:
      break;
  }
  ShowHqBook(book, TRUE);
  m_tLastQuote = static_cast<int>(fyx::CrtTime());
  return TRUE;
}
