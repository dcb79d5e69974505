// The warrant panel's keyboard: every key-down and character message of the
// panel and its controls passes here before the dialog manager sees it.
// Quick buy and sell at an offset from the book, Enter and the arrows
// through the entry fields, ordering with Enter, delayed ordering with F1
// and F2, cancelling by key, jumps into the lists, the clear-out, the code
// hot keys and Esc.
//
// While the lock overlay is shown, and whenever its password edit has the
// focus, no key orders, cancels or loads anything: Enter in the password
// edit unlocks, every other key goes to the control as typed.
//
// User-interface thread only.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "host/gui_utility.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "panels/warrant/qz_sizing.h"
#include "platform/controls/commctrl.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/keys.h"
#include "platform/ui/window.h"
#include "platform/ui/messages.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrSetBuySizing = 10443;  // 请设置固定买入量或固定资金买入量!
constexpr UINT kStrBuyCaption = 10444;    // 买入提示

// Characters of the code hot-key slots; Z, X and C cancel before they are
// looked at, so slots 18-20 are never reached from the keyboard.
constexpr char kSlotKeys[kHotKeyCount + 1] = "123456QWERTYASDFGHZXCVBN";
constexpr LPARAM kKeypadScanBit = 0x40;

int SlotOfChar(WPARAM ch, LPARAM lp) {
  if (ch >= '1' && ch <= '6') {
    // Digits of the numeric keypad are typed, not hot keys.
    if (((lp >> 16) & kKeypadScanBit) != 0) return -1;
    return static_cast<int>(ch - '1');
  }
  if (ch > 0x7F || !std::isalpha(static_cast<int>(ch))) return -1;
  const char upper = static_cast<char>(std::toupper(static_cast<int>(ch)));
  for (int i = 6; i < kHotKeyCount; ++i)
    if (kSlotKeys[i] == upper) return i;
  return -1;
}

}  // namespace

// The id of the panel's child that holds the focus (itself or through a
// window inside it, as host controls may have); 0 when the focus is
// elsewhere.
int CQzHQksDlg::FocusedItemId() const {
  CWnd* focus = CWnd::GetFocus();
  HWND h = focus ? focus->GetSafeHwnd() : nullptr;
  while (h && ::GetParent(h) != GetSafeHwnd()) h = ::GetParent(h);
  return h ? ::GetDlgCtrlID(h) : 0;
}

BOOL CQzHQksDlg::PreTranslateMessage(MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_CHAR)) return CSkinDialog::PreTranslateMessage(msg);
  const int focusId = FocusedItemId();
  const bool inPassword = focusId == static_cast<int>(qz::kLockPassword);

  if (m_bLockShown || inPassword) {
    if (inPassword && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
      OnUnlock();
      return TRUE;
    }
    // Esc still closes the panel: the lock screen starts no order, but the
    // trader may leave.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
      OnClose();
      return TRUE;
    }
    return CSkinDialog::PreTranslateMessage(msg);
  }

  if (msg->message == WM_CHAR) {
    switch (msg->wParam) {
      case '=': OffsetQuickBuy(); return TRUE;
      case '-': OffsetQuickSell(); return TRUE;
      case '/': case 'Z': case 'z': CancelWtByKey(-1); return TRUE;
      case 'X': case 'x': CancelWtByKey(0); return TRUE;
      case 'C': case 'c': CancelWtByKey(1); return TRUE;
      default: break;
    }
    const int slot = SlotOfChar(msg->wParam, msg->lParam);
    if (slot >= 0 && HotKeyTable.bUse[slot]) {
      LoadCodeHotKey(slot);
      return TRUE;
    }
    return CSkinDialog::PreTranslateMessage(msg);
  }

  const UINT key = static_cast<UINT>(msg->wParam);
  switch (key) {
    case VK_ADD: OffsetQuickBuy(); return TRUE;
    case VK_SUBTRACT: OffsetQuickSell(); return TRUE;
    case VK_RETURN: case VK_DOWN: case VK_UP:
      if (HandleFocusKey(key, focusId)) return TRUE;
      break;
    default: break;
  }
  switch (key) {
    case VK_F1:
    case VK_F2: {
      const bool buy = key == VK_F1;
      if (!(buy ? SysSettings.bf1buy : SysSettings.bf2sell)) {
        FocusDlgItem(this, buy ? qz::kBuyCode : qz::kSellCode);
        return TRUE;
      }
      FocusDlgItem(this, buy ? qz::kBuyQty : qz::kSellQty);
      int& pending = buy ? m_bHotkeyBuy : m_bHotkeySell;
      if (pending) return TRUE;
      UpdateData(TRUE);
      const bool sized = Atoi64(buy ? m_strBuyQty : m_strSellQty) > 0;
      // A buy the trader never sized is not made the whole funds' worth:
      // without a buy strategy F1 asks for one, as the quick buy does.
      if (buy && !sized && SysSettings.BUYVOLFLAG == 0) {
        if (m_helpers.pGui != nullptr)
          m_helpers.pGui->MessageBox(GetResString(nullptr, kStrSetBuySizing), GetResString(nullptr, kStrBuyCaption),
                                     MB_ICONINFORMATION, m_hWnd, 0);
        return TRUE;
      }
      pending = 1;
      if (!sized) {
        if (buy) FillDefaultBuyQty(); else FillDefaultSellQty();
        UpdateData(FALSE);
      }
      SetTimer(buy ? qz::TIMER_HOTKEY_BUY : qz::TIMER_HOTKEY_SELL, 100, nullptr);
      return TRUE;
    }
    case VK_F3: case VK_MULTIPLY: FocusFirstListRow(qz::kWtList); return TRUE;
    case VK_F4: FocusFirstListRow(qz::kGfList); return TRUE;
    case VK_F5: PostMessage(WM_CLEAROUT_SELL, 0, 0); return TRUE;
    case VK_HOME: CancelWtByKey(-1); return TRUE;
    case VK_PRIOR: CancelWtByKey(0); return TRUE;
    case VK_NEXT: CancelWtByKey(1); return TRUE;
    case VK_ESCAPE: OnClose(); return TRUE;
    default: break;
  }
  return CSkinDialog::PreTranslateMessage(msg);
}

// Enter, Down and Up by the control that has the focus; FALSE passes the
// key on.
BOOL CQzHQksDlg::HandleFocusKey(UINT key, int focusId) {
  const bool enter = key == VK_RETURN, down = key == VK_DOWN, up = key == VK_UP;
  auto focusTo = [this](UINT id) { FocusDlgItem(this, static_cast<int>(id)); return TRUE; };
  switch (focusId) {
    case qz::kWtList:
      if (!enter) return FALSE;
      CancelSelectedWt();
      return TRUE;
    case qz::kBuyCode:
      if (up) return TRUE;
      return focusTo(m_bBlockBuy ? qz::kBuyQty : qz::kBuyPrice);
    case qz::kSellCode:
      if (up) return TRUE;
      return focusTo(m_bBlockSell ? qz::kSellQty : qz::kSellPrice);
    case qz::kBuyPrice:
      return focusTo(up ? qz::kBuyCode : qz::kBuyQty);
    case qz::kSellPrice:
      return focusTo(up ? qz::kSellCode : qz::kSellQty);
    case qz::kBuyQty:
    case qz::kSellQty: {
      const bool buy = focusId == static_cast<int>(qz::kBuyQty);
      if (down) return TRUE;
      if (up) {
        const bool locked = buy ? m_bBlockBuy : m_bBlockSell;
        return focusTo(buy ? (locked ? qz::kBuyCode : qz::kBuyPrice) : (locked ? qz::kSellCode : qz::kSellPrice));
      }
      UpdateData(TRUE);
      if (Atoi64(buy ? m_strBuyQty : m_strSellQty) > 0) {
        if (buy) DoBuy(); else DoSell();
        return TRUE;
      }
      // An empty quantity is filled first; a second Enter orders it.
      if (buy) FillDefaultBuyQty(); else FillDefaultSellQty();
      CEdit& edit = buy ? m_editBuyQty : m_editSellQty;
      edit.SetWindowText(buy ? m_strBuyQty : m_strSellQty);
      edit.SendMessage(EM_SETSEL, 0, -1);
      edit.SendMessage(EM_SCROLLCARET, 0, 0);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void CQzHQksDlg::FillDefaultBuyQty() {
  const long long maxBuy = Atoi64(m_strMaxBuy);
  switch (SysSettings.BUYVOLFLAG) {
    case 2:
      m_strBuyQty = Format("%I64d", std::min<long long>(SysSettings.FIXBUYVOL, maxBuy));
      return;
    case 3: {
      const double price = Atof(m_strBuyPrice);
      if (price > 0) {
        const long long q = qz_sizing::SharesFor(SysSettings.FIXBUYMONEY, price) / qz_sizing::kLot * qz_sizing::kLot;
        m_strBuyQty = Format("%I64d", std::min(q, maxBuy));
        return;
      }
      break;
    }
    default:
      break;
  }
  m_strBuyQty = m_strMaxBuy;
}

void CQzHQksDlg::FillDefaultSellQty() {
  if (!SysSettings.USERQZQC && SysSettings.SELLVOLFLAG != 2) {
    m_strSellQty = m_strMaxSell;
    return;
  }
  m_strSellQty = Format("%I64d", SellQuantityFor(Atoi64(m_strMaxSell), m_strSellCode,
                                                 std::string(m_sellGddmRow.gddm, strnlen(m_sellGddmRow.gddm, sizeof m_sellGddmRow.gddm)), TRUE));
}

void CQzHQksDlg::LoadCodeHotKey(int slot) {
  if (slot < 0 || slot >= kHotKeyCount) return;
  const std::string code(HotKeyTable.szCode[slot], strnlen(HotKeyTable.szCode[slot], kHotKeyCodeSize - 1));
  m_strBuyCode = code;
  if (m_bLinkCode) {
    m_strSellCode = code;
    m_strSellPrice.clear(), m_strSellQty.clear(), m_strSellName.clear();
    m_bSellFromGf = 0;
    m_strSellGfGddm.clear(), m_strSellGfZjzh.clear(), m_strSellGfXwdm.clear();
  }
  m_strBuyName.clear(), m_strBuyPrice.clear(), m_strMaxBuy.clear();
  ++m_nCodeWriteDepth;
  UpdateData(FALSE);
  --m_nCodeWriteDepth;
  SetupBuyCode();
  FocusDlgItem(this, qz::kBuyPrice);
}

void CQzHQksDlg::FocusFirstListRow(UINT listId) {
  CTradeListCtrl& list = listId == qz::kWtList ? m_lstWt : m_lstGf;
  if (!list.GetSafeHwnd()) return;
  list.SetFocus();
  if (list.GetItemCount() <= 0) return;
  list.EnsureVisible(0, FALSE);
  list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CQzHQksDlg::OffsetQuickBuy() {
  if (!m_bBuyOffset) return;
  std::string text;
  GetDlgItemText(static_cast<int>(qz::kBid1Price), text);
  const double bid1 = Atof(text);
  if (bid1 <= 0) return;
  QuickBuy(SysSettings.nsdtype == 0 ? bid1 + m_dBuyOffset : bid1 * (1.0 + m_dBuyOffsetPct));
}

void CQzHQksDlg::OffsetQuickSell() {
  if (!m_bSellOffset) return;
  std::string text;
  GetDlgItemText(static_cast<int>(qz::kAsk1Price), text);
  const double ask1 = Atof(text);
  if (ask1 <= 0) return;
  QuickSell(SysSettings.nzptype == 0 ? ask1 - m_dSellOffset : ask1 * (1.0 - m_dSellOffsetPct));
}
