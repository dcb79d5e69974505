/*
 * Turns host answers and request endings into what the trading dialogs show: labels, texts,
 * message boxes and window positions. The functions keep no state of their own and work on the
 * helpers or the request view passed in. Refuse speaks through Box, and OutcomeUnknown and
 * NeverSentText never both claim the same ending.
 */
#include "dialogs/dialog_helpers.h"

#include "accounts/request_records.h"
#include "core/host_helpers.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/afx_dialog.h"
#include "platform/ui/message_box.h"
#include "services/code_market.h"
#include "tessel/mlang/mlang.h"

namespace dialogs {

namespace {
constexpr int kNoHotKey = 10;
constexpr UINT kStrTradeLocked = 10061;  // 交易系统已经锁定,请解锁后继续交易!
constexpr UINT kStrHeldDropped = 11461;  // the account logged out or the day changed: not sent
constexpr UINT kStrHeldExpired = 11462;  // held back past the wait: dropped, not sent
}  // namespace

bool OutcomeUnknown(const RequestView& v) {
  // A lost request counts as unknown without a look at sent; a logout or day change does so only
  // once the request had left. Unsent, those two get their text from NeverSentText.
  if (v.ending == RequestEnding::kLost) return true;
  return v.sent && (v.ending == RequestEnding::kLogout || v.ending == RequestEnding::kDayChanged);
}

UINT NeverSentText(const RequestView& v) {
  if (v.sent) return 0;
  switch (v.ending) {
    case RequestEnding::kLogout:
    case RequestEnding::kDayChanged:
      return kStrHeldDropped;
    case RequestEnding::kLocked:
      return kStrTradeLocked;
    case RequestEnding::kExpired:
      return kStrHeldExpired;
    default:
      return 0;
  }
}

BOOL LookupStock(const HostHelpers& h, const char* code, host::StockLookupInfo* info) {
  return LookupCodeMarket(h.pPort, code, info);
}

std::string AccountLabel(const HostHelpers& h, const ClientInfo* account) {
  if (!account) return "";
  IHelper* vip = h.pPort ? h.pPort->GetHelper(host::kHelperVip) : nullptr;
  if (vip) {
    // Keys 0 to 9 are shown, so key 3 adds (CTRL+3) to the name; a negative key, or 10 and above,
    // leaves the plain name.
    const int key = host::VipGetAccountHotKey(vip, account->nKind, account->szAccountId.c_str());
    if (key >= 0 && key < kNoHotKey) return Format("%s(CTRL+%d)", account->szDisplayName, key);
  }
  return account->szDisplayName;
}

int Box(const HostHelpers& h, CWnd* dialog, const std::string& text, UINT type) {
  // Without the host's interface nothing is shown and the answer is cancel, so a question never
  // counts as agreed.
  if (!h.pGui) return IDCANCEL;
  return h.pGui->MessageBox(text.c_str(), GetResString(nullptr, kStrInfoCaption), type,
                            dialog ? dialog->GetSafeHwnd() : nullptr, 0);
}

void Refuse(const HostHelpers& h, CDialog* dialog, const std::string& text, int focusId) {
  // The box comes first: it is modal and takes the focus, so moving to the control has to wait
  // until it closes.
  Box(h, dialog, text, MB_ICONINFORMATION);
  if (!dialog) return;
  if (CWnd* control = dialog->GetDlgItem(focusId)) dialog->GotoDlgCtrl(control);
}

void CentreDialog(const HostHelpers& h, CDialog* dialog, CWnd* parent) {
  CWnd* reference = nullptr;
  if (parent != nullptr && ::IsWindow(parent->GetSafeHwnd())) {
    reference = parent;
  } else if (h.pPort != nullptr) {
    if (HWND main = h.pPort->GetMainWnd()) reference = CWnd::FromHandle(main);
  }
  dialog->CenterWindow(reference);
}

double TextNumber(const std::string& text) { return Atof(text); }
long TextInteger(const std::string& text) { return Atol(text); }

}  // namespace dialogs
