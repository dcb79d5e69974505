// The place button: the entry checked field by field, confirmed, and one
// pre-filled preset order stored in the current account's preset list,
// shown in the view's list and announced to the multi-account panel.
// Nothing goes to the broker here: the trigger engine places the order
// when its condition is met.
#include <cstdlib>
#include <cstring>
#include <string>

#include "accounts/account_indexes.h"
#include "accounts/quote_reads.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/stock_data.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/ui/input.h"
#include "presets/ytd_panel.h"
#include "presets/ytd_text.h"
#include "services/account_kinds.h"
#include "services/edit_helpers.h"
#include "services/order_check.h"
#include "services/shareholder_codes.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "triggers/triggered_order.h"

namespace {

// Bounded copy of at most size - 1 characters, always terminated.
void SafeStrCopy(char* dest, const std::string& src, int size) {
  if (!dest || size <= 0) return;
  const size_t n = std::min(src.size(), static_cast<size_t>(size - 1));
  std::memcpy(dest, src.data(), n);
  dest[n] = '\0';
}

YmdTime TimeOf(const CTime& t) {
  YmdTime out;
  out.year = t.GetYear();
  out.month = t.GetMonth();
  out.day = t.GetDay();
  out.hour = t.GetHour();
  out.minute = t.GetMinute();
  out.second = t.GetSecond();
  return out;
}

// The account's market flag of a shareholder class (classes without one: 0).
int MarketFlagOf(const ClientInfo* rec, int zhlb) {
  switch (zhlb) {
    case 0: case 1: case 2: case 3: case 12: case 13: return rec->ScFlags[MarketSlotOfClass(zhlb)].load();
    default: return 0;
  }
}

bool KindWithoutTimeCheck(int kind) { return kind == 45 || kind == 81 || kind == 51; }

constexpr UINT kStrGddmNotHeld = 11523;  // 股东代码 %s 不属于当前帐户...

// The account's own shareholder row of code; null when it holds none such.
const GddmRow* AccountGddmRow(const ClientInfo* rec, const std::string& code) {
  const int rows = rec->GddmRowCount < kMaxGddmRows ? rec->GddmRowCount : kMaxGddmRows;
  for (int i = 0; i < rows; ++i)
    if (ytd::FieldText(rec->Gddms[i].gddm, sizeof rec->Gddms[i].gddm) == code) return &rec->Gddms[i];
  return nullptr;
}

}  // namespace

void CDlgYtd::OnPlaceOrder() {
  UpdateData(TRUE);
  ClientInfo* rec = CurrentAccount();
  // No account to store it in: nothing is stored.
  if (!rec) return;

  TrimString(m_strCode);
  if (m_strCode.size() < 6) {
    ShowMessage(ytd::Res(10132));
    FocusItem(ytd::kCode);
    return;
  }
  TrimString(m_strName);
  std::string name = m_strName;
  if (name.empty() && m_helpers.pPort) {
    char record[212] = {};
    m_helpers.pPort->ReadStockData(m_strCode.c_str(), m_nMarket, host::kStockDataName, record, 1, 0, 0, 0, 0);
    name = ytd::FieldText(record + 8, sizeof record - 8);
  }
  TrimString(m_strPrice);
  const double price = std::atof(m_strPrice.c_str());
  if (!(price > 0)) {
    ShowMessage(ytd::Res(10133));
    FocusItem(ytd::kPrice);
    return;
  }
  // What the preset is for: a code the host knows, the account's
  // shareholder code of its market, at a price of its own decimals.
  // Refused: said, and what was typed stays.
  OrderAsk ask;
  ask.code = m_strCode;
  ask.account = rec;
  ask.price = price;
  OrderTarget target;
  const OrderRefusal why = CheckOrder(m_helpers.pPort, ask, &target);
  if (why != OrderRefusal::kNone) {
    ShowMessage(OrderRefusalText(why, ask, target).c_str());
    FocusItem(why == OrderRefusal::kUnknownCode ? ytd::kCode : why == OrderRefusal::kNoGddm ? ytd::kGddm : ytd::kPrice);
    return;
  }
  const std::string priceText = Format(target.decimals == 2 ? "%.2f" : "%.3f", price);
  TrimString(m_strQty);
  const long long qty64 = std::atoll(m_strQty.c_str());
  if (qty64 <= 0 || qty64 > 0x7FFFFFFF) {
    ShowMessage(ytd::Res(10134));
    FocusItem(ytd::kQty);
    return;
  }
  const int qty = static_cast<int>(qty64);
  TrimString(m_strScan);
  const int scan = std::atoi(m_strScan.c_str());
  if (scan < 2 || scan > 20) {
    ShowMessage(ytd::Res(10135));
    FocusItem(ytd::kScan);
    return;
  }

  const int direction = m_cbDirection.GetCurSel() == 1 ? 1 : 0;
  const int trigType = m_cbTrigType.GetCurSel();
  int compare = 0;
  double trigPrice = 0;
  std::string condition;
  if (trigType == 0) {
    condition = ytd::Res(g_nFirstAccountKind == 7 ? 10996 : 10125);
  } else if (trigType == 1) {
    compare = m_cbCompare.GetCurSel() == 1 ? 1 : 0;
    TrimString(m_strTrigPrice);
    trigPrice = std::atof(m_strTrigPrice.c_str());
    if (!(trigPrice > 0)) {
      ShowMessage(ytd::Res(10136));
      FocusItem(ytd::kTrigPrice);
      return;
    }
    const bool two = m_nPriceDecimals == 2;
    condition = Format(ytd::Res(compare == 0 ? (two ? 10137 : 10138) : (two ? 10139 : 10140)), trigPrice);
  } else if (!KindWithoutTimeCheck(rec->nKind)) {
    const int hm = m_tmTrigger.GetHour() * 100 + m_tmTrigger.GetMinute();
    if (hm < 915 || hm > 1500) {
      ShowMessage(ytd::Res(10141));
      FocusItem(ytd::kTrigTime);
      return;
    }
    condition = Format("%02d:%02d:%02d", m_tmTrigger.GetHour(), m_tmTrigger.GetMinute(), m_tmTrigger.GetSecond());
  }

  // The shareholder account: a sell takes the holding's own account when
  // the sellable answer named one, and only one this account holds; a buy
  // follows the combo, switched to the security's market as the check
  // found it.
  GddmRow row = SelectedGddmRow();
  std::string sellXwdm;
  if (direction == 0 || m_strSellGddm.empty()) {
    ChooseGddm(rec, &row, target.info.marketClass, 0);
  } else {
    const GddmRow* held = AccountGddmRow(rec, m_strSellGddm);
    if (!held) {
      ShowMessage(Format(ytd::Res(kStrGddmNotHeld), m_strSellGddm).c_str());
      FocusItem(ytd::kGddm);
      return;
    }
    row = *held;
    sellXwdm = m_strSellXwdm;
  }
  const std::string gddm = ytd::FieldText(row.gddm, sizeof row.gddm);
  if (gddm.empty() || row.nzhlb != target.row.nzhlb) {
    ShowMessage(ytd::Res(10142));
    FocusItem(ytd::kGddm);
    return;
  }
  // What the boxes below need of rec is read before them.
  const std::string accountId = rec->szAccountId;
  const int kind = rec->nKind;
  if (g_nFirstAccountKind == 7 && m_nUnitKind >= 0) {
    if (ShowMessage(ytd::Res(11007), MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL) {
      m_edCode.SetSel(0, -1);
      return;
    }
  }

  std::string note = ytd::Res(m_bAutoOrder ? 10114 : 10143);
  note += ytd::Res(kind == 45 ? 10144 : (kind == 81 || kind == 51) ? 11022 : 10145);
  const char* unit = ytd::Res(m_nUnitKind >= 0 ? 11009 : 11008);
  const std::string text = Format(ytd::Res(10146), m_strCode, name, gddm, priceText, qty, unit, scan, condition, note);
  // The same entries again within the double-click time: the second click
  // of one double click, not a second preset.
  const std::string placed = Format("%s|%d|%d|%s", rec->szToken, direction, trigType, text);
  if (placed == m_strLastPlaced && ::GetTickCount() - m_dwLastPlaced <= ::GetDoubleClickTime()) return;
  if (SysSettings.JYConfirm) {
    IKrGUIUtility* gui = m_helpers.pGui;
    const char* caption = ytd::Res(kind == 45 || kind == 51 ? 10149 : kind == 81 ? 11021 : 10150);
    const int answer = gui ? gui->MessageBoxEx(text.c_str(), caption, direction == 0 ? host::kMessageBoxBuy : host::kMessageBoxSell,
                                              m_hWnd, 1, ytd::Res(direction == 0 ? 10147 : 10148))
                           : IDCANCEL;
    if (answer == IDCANCEL) return;
  }

  // A logout while a box was up may have freed rec: the current account is
  // read again, and nothing is stored unless it is still the one confirmed.
  if (!StillCurrent(rec, accountId)) return;

  YmdInfo r;
  r.BRUNNING = 1;
  r.bbusy = 0;
  r.mdfs = trigType == 0 ? 2 : trigType == 1 ? 0 : 1;
  if (trigType == 1)
    r.mdtype = direction == 0 ? compare : 2 + compare;
  else if (trigType == 2)
    r.mdtype = direction == 0 ? 5 : 6;
  else
    r.mdtype = 0;
  r.cfjg = trigType == 1 ? trigPrice : 0;
  if (trigType == 2) r.cfsj = TimeOf(m_tmTrigger);
  r.mdsj = TimeOf(CTime::GetCurrentTime());
  SafeStrCopy(r.zqdm, m_strCode, 10);
  SafeStrCopy(r.zqmc, name, 20);
  SafeStrCopy(r.gddm, gddm, 31);
  r.zhlb = row.nzhlb;
  if (direction == 1) SafeStrCopy(r.xwdm, sellXwdm, 20);
  r.scflag = MarketFlagOf(rec, r.zhlb);
  r.wtsl = qty;
  r.bsflag = static_cast<SHORT>(direction);
  r.wtfs = 0;
  r.xsflag = target.info.decimals;
  r.setcode = target.info.marketClass;
  r.bfswt = 0;
  r.bnolimitfs = 0;
  r.fswtnum = 1;
  r.cycle_type = (g_nFirstAccountKind == 7 || g_nFirstAccountKind == 51) ? 2 : 1;
  r.bcftip = m_bAutoOrder ? 0 : 1;
  r.nscanspan = scan;
  r.bspeckwtjg = 1;
  r.dspeckwtjg = price;
  r.bytd = 1;
  r.lbasevol = GetPanelQuote(rec, target.info.marketClass, m_strCode.c_str());

  YmdInfo* live = AddPanelYmdRecord(rec, r);
  if (!live) return;
  m_strLastPlaced = placed;
  m_dwLastPlaced = ::GetTickCount();
  AddYtdRow(r, live);
  const HWND vip = g_hVipPanelWnd.load();
  if (vip && ::IsWindow(vip))
    ::SendMessage(vip, WM_YMD_ADDED, reinterpret_cast<WPARAM>(live), reinterpret_cast<LPARAM>(rec));

  if (direction == 0) {
    QueryMaxBuy();
  } else {
    m_nMaxSell -= qty;
    if (m_nMaxSell < 0) m_nMaxSell = 0;
    ShowMaxValue(Format("%I64d", m_nMaxSell));
  }
  if (g_nFirstAccountKind == 7) {
    m_strQty.clear();
    UpdateData(FALSE);
  }
}
