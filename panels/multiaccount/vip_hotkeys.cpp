// The panel's keyboard: arrows and Enter walk the entry edits and the
// lists, Enter on a quantity places the order, keypad keys jump to the
// codes or the cancellable orders, letters cancel, and up to 24 code hot
// keys load a security. All in PreTranslateMessage, which sees each
// message before it is dispatched; the first case that applies decides.
//
// User-interface thread only.
#include <algorithm>
#include <cstring>
#include <string>

#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/controls/commctrl.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/keys.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrCancelAll = 10490;  // 按了/或z,开始全撤
constexpr UINT kStrCancelBuys = 10491;  // 按了x,开始撤买
constexpr const char* kCancelSellsTrace = "按了c,开始撤卖";
// Bit 22 of lParam is bit 6 of the scan code held in bits 16 to 23. The keypad digits 1 to 6 have
// codes from 0x4B to 0x51 and carry it; the top-row digits, 0x02 to 0x07, do not.
constexpr LPARAM kKeypadBit = 1 << 22;

// The lists the arrows and Enter click, with their WM_LIST_CLICK numbers.
struct ListKey {
  UINT id;
  WPARAM number;
};
// The cancel list (2) and the holdings list (1) are not in this table because HandleKeyDown treats
// Enter differently on them.
constexpr ListKey kListKeys[] = {{vip::kCjhzList, 5},   {vip::kAllWtList, 6}, {vip::kHistoryCjList, 7},
                                 {vip::kPushCjList, 8}, {vip::kEtfWtList, 9}, {vip::kYmdList, 10},
                                 {vip::kMmtjList, 11}};

// The code hot key slot of a character, -1 when none.
int HotKeySlot(UINT ch) {
  // Digits take slots 0 to 5 and letters 6 to 23, without regard to case: '3' gives 2, 'q' gives 6
  // and 'n' gives 23.
  if (ch >= '1' && ch <= '6') return static_cast<int>(ch - '1');
  static const char kLetters[] = "QWERTYASDFGHZXCVBN";
  const UINT upper = (ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : ch;
  const char* at = std::strchr(kLetters, static_cast<int>(upper));
  // strchr also finds the terminator, so character 0 would yield slot 24, past the last one,
  // without the test on upper.
  return at != nullptr && upper != 0 ? 6 + static_cast<int>(at - kLetters) : -1;
}

}  // namespace

// Returns 0 when nothing has the focus or the focused window is not a direct child, such as the
// edit inside a combo box.
UINT CVipHQksDlg::FocusedId() const {
  HWND focus = ::GetFocus();
  if (focus == nullptr || ::GetParent(focus) != m_hWnd) return 0;
  return static_cast<UINT>(::GetDlgCtrlID(focus));
}

void CVipHQksDlg::FocusItem(UINT id) {
  if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->SetFocus();
}

BOOL CVipHQksDlg::PreTranslateMessage(MSG* msg) {
  if (msg == nullptr) return FALSE;
  switch (msg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      if (m_toolTip.GetSafeHwnd() != nullptr) m_toolTip.RelayEvent(msg);
      break;
    case WM_KEYDOWN:
      // TRUE consumes the key before it is translated, so no WM_CHAR follows; that keeps the
      // keypad's plus and minus out of the focused edit.
      if (HandleKeyDown(static_cast<UINT>(msg->wParam))) return TRUE;
      break;
    case WM_CHAR:
      if (HandleChar(static_cast<UINT>(msg->wParam), msg->lParam)) return TRUE;
      break;
    default:
      break;
  }
  return CFeatureView::PreTranslateMessage(msg);
}

BOOL CVipHQksDlg::HandleKeyDown(UINT vk) {
  const UINT focus = FocusedId();
  if (vk == VK_DELETE) {
    if (focus == vip::kCancelList) {
      CancelSelectedWt();
      return TRUE;
    }
    if (focus == vip::kYmdList) {
      RemoveSelectedYmd();
      return TRUE;
    }
    // Elsewhere Delete passes on, so that edits can still use it.
    return FALSE;
  }
  if (vk == VK_INSERT) {
    if (focus != vip::kYmdList) return FALSE;
    DoYmdHotkey();
    return TRUE;
  }
  if (vk == VK_DOWN || vk == VK_RETURN) {
    // The lParam of WM_LIST_CLICK tells the key: 0 for Enter, 1 for Down, 2 for Up.
    const LPARAM flag = vk == VK_DOWN ? 1 : 0;
    if (focus == vip::kCancelList) {
      if (vk != VK_DOWN) return FALSE;  // Enter here is the dialog's
      PostMessage(vip::WM_LIST_CLICK, 2, 1);
      return TRUE;
    }
    if (focus == vip::kZhGfList) {
      PostMessage(vip::WM_LIST_CLICK, 1, flag);
      // The click is posted first and the timer started after it, so the list handles the row
      // before the focus moves.
      if (vk == VK_RETURN) SetTimer(vip::TIMER_FOCUS_SELL, 100, nullptr);
      return TRUE;
    }
    for (const ListKey& l : kListKeys)
      if (focus == l.id) {
        PostMessage(vip::WM_LIST_CLICK, l.number, flag);
        return TRUE;
      }
    switch (focus) {
      case vip::kBuyCode:
        SetupBuyCode();
        // With a locked price the walk skips the price edit; Up from the quantity skips it in the
        // same way.
        FocusItem(m_bBuyLocked ? vip::kBuyQty : vip::kBuyPrice);
        return TRUE;
      case vip::kBuyPrice:
        FocusItem(vip::kBuyQty);
        return TRUE;
      case vip::kBuyQty:
        // Down is consumed here without effect, so only Enter can place an order.
        if (vk == VK_RETURN) {
          // Brings the typed text into m_strBuyQty before it is read. An empty or zero quantity
          // makes the first Enter fill in the total, and a second Enter then places the order if
          // that total is above zero.
          UpdateData(TRUE);
          if (Atoi(m_strBuyQty) > 0)
            DoBuy();
          else
            FillBuyableTotal();
        }
        return TRUE;
      case vip::kSellCode:
        SetupSellCode(FALSE);
        FocusItem(m_bSellLocked ? vip::kSellQty : vip::kSellPrice);
        return TRUE;
      case vip::kSellPrice:
        FocusItem(vip::kSellQty);
        return TRUE;
      case vip::kSellQty:
        if (vk == VK_RETURN) {
          UpdateData(TRUE);
          if (Atoi(m_strSellQty) > 0)
            DoSell();
          else
            FillSellableTotal();
        }
        return TRUE;
      default:
        return FALSE;
    }
  }
  if (vk == VK_UP) {
    if (focus == vip::kCancelList || focus == vip::kZhGfList) {
      PostMessage(vip::WM_LIST_CLICK, focus == vip::kCancelList ? 2 : 1, 2);
      return TRUE;
    }
    for (const ListKey& l : kListKeys)
      if (focus == l.id) {
        PostMessage(vip::WM_LIST_CLICK, l.number, 2);
        return TRUE;
      }
    switch (focus) {
      // The code edits are the top of the walk; Up is consumed and the focus stays.
      case vip::kBuyCode:
      case vip::kSellCode:
        return TRUE;
      case vip::kBuyPrice:
        FocusItem(vip::kBuyCode);
        return TRUE;
      case vip::kBuyQty:
        FocusItem(m_bBuyLocked ? vip::kBuyCode : vip::kBuyPrice);
        return TRUE;
      case vip::kSellPrice:
        FocusItem(vip::kSellCode);
        return TRUE;
      case vip::kSellQty:
        FocusItem(m_bSellLocked ? vip::kSellCode : vip::kSellPrice);
        return TRUE;
      default:
        return FALSE;
    }
  }
  if (vk == VK_ADD) {
    FocusItem(vip::kBuyCode);
    return TRUE;
  }
  if (vk == VK_SUBTRACT) {
    FocusItem(vip::kSellCode);
    return TRUE;
  }
  if (vk == VK_MULTIPLY) {
    // The cancel list stands on tab 1, which must be showing before the list can take the focus.
    if (m_nCurTab != 1) {
      m_tabList.SetCurSel(1);
      ShowListTab();
    }
    m_listCancel.SetFocus();
    m_listCancel.SendMessage(LVM_ENSUREVISIBLE, 0, FALSE);
    if (m_listCancel.GetItemCount() > 0) m_listCancel.SelectRow(0);
    return TRUE;
  }
  return FALSE;
}

BOOL CVipHQksDlg::HandleChar(UINT ch, LPARAM lp) {
  const int slot = HotKeySlot(ch);
  const bool digit = ch >= '1' && ch <= '6';
  // Hot keys come before the cancel letters. Z, X and C are also slots 18, 19 and 20, so while
  // such a slot is in use its letter loads a security and cancels nothing. Keypad digits are left
  // out so that they can still be typed as numbers.
  if (slot >= 0 && !(digit && (lp & kKeypadBit) != 0)) {
    // The hot-key table belongs to the user-interface thread.
    if (HotKeyTable.bUse[slot] != 0) {
      LoadCodeHotKey(slot);
      return TRUE;
    }
  }
  if (ch == 'L' || ch == 'l') {
    PostMessage(vip::WM_CANCEL_KEY, 0, 0);
    // Unlike the other cancel keys, this one is not consumed, and the character still reaches the
    // focused control.
    return FALSE;
  }
  if (ch == '/' || ch == 'Z' || ch == 'z') {
    WriteTraceLog(GetResString(nullptr, kStrCancelAll));
    // The argument picks the side: -1 for both, 0 for buys, 1 for sells.
    CancelWtByKey(-1);
    return TRUE;
  }
  if (ch == 'X' || ch == 'x') {
    WriteTraceLog(GetResString(nullptr, kStrCancelBuys));
    CancelWtByKey(0);
    return TRUE;
  }
  if (ch == 'C' || ch == 'c') {
    WriteTraceLog(kCancelSellsTrace);
    CancelWtByKey(1);
    return TRUE;
  }
  return FALSE;
}

void CVipHQksDlg::FillBuyableTotal() {
  unsigned buyvol = 0;
  {
    ScopedLock lock(SysSettingsLock);
    // A negative setting becomes 0 before the cast, which would otherwise turn it into a huge cap.
    buyvol = static_cast<unsigned>(std::max(SysSettings.buyvol, 0));
  }
  ClientInfo* accounts[500] = {};
  const int n = GetCurrentClient(accounts);
  unsigned long long total = 0;
  for (int i = 0; i < n && !g_bExit; ++i) {
    // Each account is limited by its own maximum and by the setting. With buyvol 10000, maxima of
    // 25000 and 3000 give 10000 + 3000 = 13000. Each share is also stored in its account.
    const unsigned cap = std::min(accounts[i]->nMaxBuyQty, buyvol);
    accounts[i]->nAllocBuyQty = cap;
    total += cap;
  }
  // The sum is kept in 64 bits and cut to the 32-bit range, so many large accounts cannot wrap it
  // to a small number.
  m_strBuyQty = Format("%u", static_cast<unsigned>(std::min<unsigned long long>(total, UINT32_MAX)));
  // A direct text set: the change handler shares it out again.
  m_editBuyQty.SetWindowText(m_strBuyQty.c_str());
  // Selects the whole text, so that typing replaces the filled-in figure.
  m_editBuyQty.SendMessage(EM_SETSEL, 0, -1);
  m_editBuyQty.SendMessage(EM_SCROLLCARET, 0, 0);
}

void CVipHQksDlg::FillSellableTotal() {
  long long sellvol = 0;
  {
    ScopedLock lock(SysSettingsLock);
    sellvol = SysSettings.sellvol;
  }
  ClientInfo* accounts[500] = {};
  const int n = GetCurrentClient(accounts);
  long long total = 0;
  // Capped per account as on the buy side, but only the total is kept; no share is written to the
  // accounts.
  for (int i = 0; i < n && !g_bExit; ++i) total += std::min<long long>(accounts[i]->llSellableQty, sellvol);
  m_strSellQty = Format("%I64d", total);
  m_editSellQty.SetWindowText(m_strSellQty.c_str());
  m_editSellQty.SendMessage(EM_SETSEL, 0, -1);
  m_editSellQty.SendMessage(EM_SCROLLCARET, 0, 0);
}

void CVipHQksDlg::LoadCodeHotKey(int slot) {
  // The caller must pass a slot from 0 to 23, as HotKeySlot gives. strnlen bounds the read when a
  // code fills its field without a terminator.
  const std::string code(HotKeyTable.szCode[slot], strnlen(HotKeyTable.szCode[slot], sizeof HotKeyTable.szCode[slot]));
  m_strBuyCode = m_strSellCode = code;
  // The previous security's names, prices and limits are emptied before ShowData, so they do not
  // stand beside the new code.
  m_strSellPrice.clear();
  m_strSellQty.clear();
  m_strSellName.clear();
  m_strMaxSell.clear();
  m_strBuyName.clear();
  m_strBuyPrice.clear();
  m_strMaxBuy.clear();
  ShowData();
  InvalidateDlgItem(this, static_cast<int>(vip::kMaxSell));
  SetupBuyCode();
  FocusItem(vip::kBuyPrice);
}
