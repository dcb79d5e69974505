// The warrant panel's security code set-up: once a side holds a complete
// code, the panel completes a short code, empties that side's entries and
// the book, asks the host for the code's class and price decimals, picks
// the shareholder row for the class, chooses the book's source (push-quote
// client or periodic host queries), names the window, shows the code in the
// host's quote view and registers it in the part-count table.
//
// A code the host does not know sets nothing up: the panel says so (in a
// message box when the account asks for code tips) and sends nothing for it.
//
// User-interface thread only.
#include <algorithm>
#include <cstring>

#include "host/gui_utility.h"
#include "host/stock_data.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/edit_helpers.h"
#include "services/show_stock.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrQzTitleAny = 10394;          // 疾风令
constexpr UINT kStrQzTitleAnyPush = 10404;      // 疾风令(高速盘口)
constexpr UINT kStrQzTitleNoStock = 10395;      // 权证疾风令(不支持普通股票业务)
constexpr UINT kStrQzTitleNoStockPush = 10405;  // 权证疾风令(高速盘口)(不支持普通股票业务)
constexpr UINT kStrQzTitle = 10407;             // 权证疾风令
constexpr UINT kStrQzTitlePush = 10406;         // 权证疾风令(高速盘口)
constexpr UINT kStrEnterStockCode = 10414;      // 请输入证券代码!
constexpr UINT kStrEnterWarrantCode = 10415;    // 请输入权证代码!
constexpr UINT kStrInfoCaption = 10001;         // 信息提示
constexpr UINT kStrUnitFen = 10460;             // 分
constexpr UINT kStrUnitLi = 11102;              // 厘

// The entry captions' unit labels, repainted after a set-up.
constexpr int kUnitLabels[] = {8627, 8626, 8629, 8628};

struct CodeWriteScope {
  explicit CodeWriteScope(int& depth) : depth_(depth) { ++depth_; }
  ~CodeWriteScope() { --depth_; }
  int& depth_;
};

}  // namespace

void CQzHQksDlg::SetupBuyCode() { SetupCode(0); }

void CQzHQksDlg::SetupSellCode() { SetupCode(1); }

void CQzHQksDlg::ShowCodeRefused(BOOL tipBox) {
  const char* text = GetResString(nullptr, m_nAccountKind == 26 ? kStrEnterStockCode : kStrEnterWarrantCode);
  if (ILabelCtrl* status = m_lblStatus.GetCtrl()) status->SetText(text);
  InvalidateDlgItem(this, qz::kStatus);
  if (CWnd* label = GetDlgItem(qz::kStatus)) label->ShowWindow(SW_SHOW);
  if (m_nBusyNoticeAge == 0) m_nBusyNoticeAge = 1;
  if (tipBox && m_pClientInfo && m_pClientInfo->Config.fyxcodetip && m_helpers.pGui)
    m_helpers.pGui->MessageBox(text, GetResString(nullptr, kStrInfoCaption), MB_ICONINFORMATION, GetSafeHwnd(), 0);
}

void CQzHQksDlg::SetupCode(int side) {
  const bool buy = side == 0;
  // The panel's own writes of the code edits are not typing.
  CodeWriteScope scope(m_nCodeWriteDepth);
  UpdateData(TRUE);
  std::string& code = buy ? m_strBuyCode : m_strSellCode;
  std::string& otherCode = buy ? m_strSellCode : m_strBuyCode;
  TrimString(code);
  if (code.size() == 3 || code.size() == 4) {
    char full[16] = {};
    std::memcpy(full, code.data(), code.size());
    ExpandShortCode(full);
    code = full;
    if (m_bLinkCode) otherCode = code;
    UpdateData(FALSE);
  } else if (code.size() != 6) {
    return;
  }
  const std::string setUp = code;  // the members may be rewritten below

  m_nQuoteRetry = -1;
  KillTimer(qz::TIMER_REQUERY);
  EndPushSubscription();
  ClearOrderBook();

  if (buy) {
    m_strBuyPrice.clear(), m_strBuyQty.clear(), m_strBuyName.clear();
  } else {
    m_strSellPrice.clear(), m_strSellQty.clear(), m_strSellName.clear();
  }
  if (m_bLinkCode) {
    if (buy) {
      m_strSellName.clear(), m_strSellPrice.clear(), m_strSellQty.clear();
    } else {
      m_strBuyPrice.clear(), m_strBuyQty.clear(), m_strBuyName.clear();
    }
  }
  UpdateData(FALSE);
  m_bFillPriceOnce = 1;
  InvalidateDlgItem(this, buy ? qz::kBuyName : qz::kSellName);
  if (m_bLinkCode) InvalidateDlgItem(this, buy ? qz::kSellName : qz::kBuyName);
  m_bQuoteAnswered = 0;
  m_tLastGlance = 0;
  m_dwPushStamp = 0;
  m_nQuoteMarket = -1;

  host::StockLookupInfo info{};
  if (!GetCodeMarket(setUp.c_str(), &info)) {
    // Nothing is asked, subscribed or ordered for a code the host does not
    // know; its notice stays while an edit holds it.
    m_strRefusedCode = setUp;
    ShowCodeRefused();
    FocusDlgItem(this, buy ? qz::kBuyCode : qz::kSellCode);
    return;
  }
  m_strLastCode = setUp;
  if (m_strRefusedCode == setUp) m_strRefusedCode.clear();
  m_nPriceDecimals = info.decimals;
  m_strPriceFmt = Format("%%.%df", m_nPriceDecimals);
  m_nCodeClass = info.marketClass;
  m_nQuoteMarket = ZhlbToSetcode(m_nCodeClass);

  // The tick offsets' unit follows the price decimals, on both sides.
  const char* unit = GetResString(nullptr, m_nPriceDecimals == 2 ? kStrUnitFen : kStrUnitLi);
  if (SysSettings.nsdtype == 0) {
    if (ILabelCtrl* label = m_lblBuyOffsetUnit.GetCtrl()) label->SetText(unit);
    InvalidateDlgItem(this, qz::kBuyOffsetUnit);
  }
  if (SysSettings.nzptype == 0) {
    if (ILabelCtrl* label = m_lblSellOffsetUnit.GetCtrl()) label->SetText(unit);
    InvalidateDlgItem(this, qz::kSellOffsetUnit);
  }

  GddmRow& row = buy ? m_buyGddmRow : m_sellGddmRow;
  row = MarketGddmRow(setUp);
  if (!buy && m_bSellFromGf) {
    std::memset(row.gddm, 0, sizeof row.gddm);
    std::memcpy(row.gddm, m_strSellGfGddm.data(), std::min(m_strSellGfGddm.size(), sizeof row.gddm - 1));
  }

  const BOOL pushed = SubscribePushCode(setUp, m_nCodeClass);
  if (!pushed) SetTimer(qz::TIMER_REQUERY, static_cast<UINT>(SysSettings.HQUPDATE) * 1000, nullptr);
  const bool anyStock = m_nAccountKind == 26 || (m_pClientInfo && m_pClientInfo->FYXZCGP);
  const bool noStock = m_nAccountKind == 53 || m_nAccountKind == 55;
  const UINT title = anyStock  ? (pushed ? kStrQzTitleAnyPush : kStrQzTitleAny)
                     : noStock ? (pushed ? kStrQzTitleNoStockPush : kStrQzTitleNoStock)
                               : (pushed ? kStrQzTitlePush : kStrQzTitle);
  SetWindowText(GetResString(nullptr, title));

  PostMessage(WM_QUOTE_REQUERY, 0, buy ? 1 : (m_bLinkCode ? 1 : 0));
  ShowStockInQuote(m_helpers.pPort, GetSafeHwnd(), m_nQuoteMarket, setUp);
  for (int id : kUnitLabels) InvalidateDlgItem(this, id);

  const int parts = SysSettings.QZQCNUM;
  int entry = FindQzqcEntry(setUp, std::string(row.gddm, strnlen(row.gddm, sizeof row.gddm)));
  if (entry < 0 && m_nQzqcCount >= 0 && m_nQzqcCount < 100) {
    entry = m_nQzqcCount++;
    std::memset(m_szQzqcCode[entry], 0, sizeof m_szQzqcCode[entry]);
    std::memset(m_szQzqcGddm[entry], 0, sizeof m_szQzqcGddm[entry]);
    std::memcpy(m_szQzqcCode[entry], setUp.data(), std::min(setUp.size(), sizeof m_szQzqcCode[entry] - 1));
    std::memcpy(m_szQzqcGddm[entry], row.gddm, strnlen(row.gddm, sizeof m_szQzqcGddm[entry] - 1));
    m_nQzqcLeft[entry] = parts;
  }
  // A full table registers nothing more: the code sells by the full count.
  ShowSellProgress(parts, entry >= 0 ? m_nQzqcLeft[entry] : parts);

  const bool locked = buy ? m_bBlockBuy : m_bBlockSell;
  FocusDlgItem(this, buy ? (locked ? qz::kBuyQty : qz::kBuyPrice) : (locked ? qz::kSellQty : qz::kSellPrice));
}
