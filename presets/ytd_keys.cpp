// The keyboard walk along the order-entry fields, the mini quote's notices
// and price clicks, and emptying the mini quote.
#include <string>

#include "platform/text/format.h"
#include "platform/ui/keys.h"
#include "presets/ytd_panel.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"

namespace {

// One link of the focus chain: Enter or Down moves to next, Up to prev;
// 0 keeps the focus (the key is still consumed).
struct FocusLink {
  UINT id;
  UINT next;
  UINT prev;
};
constexpr FocusLink kChain[] = {
    {ytd::kDirection, ytd::kGddm, 0},          {ytd::kGddm, ytd::kCode, ytd::kDirection},
    {ytd::kCode, ytd::kPrice, ytd::kGddm},     {ytd::kPrice, ytd::kQty, ytd::kCode},
    {ytd::kQty, ytd::kScan, ytd::kPrice},      {ytd::kScan, ytd::kTrigType, ytd::kQty},
    {ytd::kTrigType, 0, ytd::kScan},           {ytd::kCompare, ytd::kTrigPrice, ytd::kTrigType},
    {ytd::kTrigPrice, 0, ytd::kCompare},       {ytd::kTrigTime, 0, ytd::kTrigType},
};

constexpr LPARAM kQuoteNotice = 1000;

}  // namespace

// The host's pre-translation hook is not offered these keys: the view walks
// its own fields.
BOOL CDlgYtd::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT key = LOWORD(msg->wParam);
    const bool forward = key == VK_RETURN || key == VK_DOWN;
    if (forward || key == VK_UP) {
      const HWND focus = ::GetFocus();
      for (const FocusLink& link : kChain) {
        if (focus != ::GetDlgItem(m_hWnd, static_cast<int>(link.id))) continue;
        UINT to = forward ? link.next : link.prev;
        if (forward && link.id == ytd::kTrigType) {
          const int type = m_cbTrigType.GetCurSel();
          to = type == 1 ? ytd::kCompare : type == 2 ? ytd::kTrigTime : 0;
        }
        if (to != 0) FocusItem(to);
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

LRESULT CDlgYtd::OnHqPriceClick(WPARAM wp, LPARAM lp) {
  if (lp == kQuoteNotice) {
    UpdateData(TRUE);
    m_strLookupCode = m_strCode;
    InvalidateDlgItem(this, static_cast<int>(ytd::kName));
    return 0;
  }
  if (!SysSettings.FILLPRICE) return 0;
  UpdateData(TRUE);
  const std::string format = Format("%%.%df", m_nPriceDecimals);
  m_strPrice = Format(format, static_cast<double>(static_cast<unsigned>(wp)) * static_cast<double>(0.001f));
  UpdateData(FALSE);
  FocusItem(ytd::kPrice);
  if (m_cbDirection.GetCurSel() == 0) QueryMaxBuy();
  return 0;
}

void CDlgYtd::ClearQuote() {
  if (!m_quote.GetSafeHwnd()) return;
  if (IGlanceCtrl* glance = m_quote.GetCtrl()) glance->SetCode("");
}
