// One place for a click on a row of any list: the NM_CLICK handlers and the
// key handling only post WM_LIST_CLICK (list number, step); the handler
// runs after the list has finished with the click. A row's security goes
// to the sell side (and the buy side while the codes are linked); the row
// decides what the lower pane shows; an accounts-list row makes its account
// the host's active one.
//
// User-interface thread only. A row's account is the list's live lookup,
// used for that row only and never kept.
#include <string>

#include "panels/multiaccount/vip_panel.h"
#include "services/edit_helpers.h"
#include "services/show_stock.h"

namespace {

// The lists that post a click by NM_CLICK, with their numbers.
struct ClickList {
  UINT id;
  WPARAM number;
};
constexpr ClickList kClickLists[] = {
    {vip::kZhGfList, 1},      {vip::kCancelList, 2}, {vip::kZhList, 3},    {vip::kCjmxList, 4},
    {vip::kCjhzList, 5},      {vip::kAllWtList, 6},  {vip::kHistoryCjList, 7}, {vip::kPushCjList, 8},
    {vip::kEtfWtList, 9},     {vip::kMmtjList, 11},
};

constexpr UINT kZhButtons[] = {vip::kZhSelectAll, vip::kZhClear, vip::kZhLock, vip::kZhUnlock};

}  // namespace

CTradeListCtrl* CVipHQksDlg::ClickedList(int number) {
  switch (number) {
    case 1:
    case 12: return &m_listZhGf;
    case 2: return &m_listCancel;
    case 3: return &m_listZh;
    case 4: return &m_listCjmx;
    case 5: return &m_listCjhz;
    case 6: return &m_listAllWt;
    case 7: return &m_listHistoryCj;
    case 8: return &m_listPushCj;
    case 9: return &m_listEtfWt;
    case 10: return &m_listYmd;
    case 11: return &m_listMmtj;
    default: return nullptr;
  }
}

void CVipHQksDlg::OnClickList(UINT id, NMHDR*, LRESULT* result) {
  for (const ClickList& l : kClickLists)
    if (l.id == id) PostMessage(vip::WM_LIST_CLICK, l.number, 0);
  if (result) *result = 0;
}

void CVipHQksDlg::OnDblclkGfList(NMHDR*, LRESULT* result) {
  SetTimer(vip::TIMER_FOCUS_SELL, 100, nullptr);
  if (result) *result = 0;
}

// The lower pane: 0 fill details, 1 the accounts with their four buttons,
// 2 the funds. Nothing is shown or hidden when the mode stays, or while the
// push details cover the pane (the mode still changes).
void CVipHQksDlg::SwitchLowerPane(int mode) {
  if (m_nLowerPane == mode) return;
  m_nLowerPane = mode;
  if (m_bPushDetailShown) return;
  ShowItem(vip::kCjmxList, mode == 0);
  ShowItem(vip::kZhList, mode == 1);
  ShowItem(vip::kZhZjList, mode == 2);
  for (UINT id : kZhButtons) {
    EnableItem(id, mode == 1);
    ShowItem(id, mode == 1);
  }
}

LRESULT CVipHQksDlg::OnListClick(WPARAM wp, LPARAM lp) {
  const int n = static_cast<int>(wp);
  const int step = static_cast<int>(lp);
  CTradeListCtrl* list = ClickedList(n);
  if (list == nullptr || list->GetSafeHwnd() == nullptr) return 0;
  if (n == 3) m_bSkipZhReselect = 0;

  // 1. The row.
  const int selected = list->GetFirstSelectedRow();
  int row = selected;
  if (selected < 0) {
    if (step != 1 && step != 2) return 0;
    row = 0;
    if (list->GetItemCount() == 0) return 0;
  } else if (step == 2) {
    if (selected == 0) return 0;
    row = selected - 1;
  } else if (step == 1) {
    if (selected >= list->GetItemCount() - 1) return 0;
    row = selected + 1;
  }

  // 2. What the row carries.
  std::string code, wtbh;
  int market = 0, kind = -1, rowType = 0, currency = 0;
  ClientInfo* account = nullptr;
  switch (n) {
    case 1:
    case 12:
      rowType = list->GetRowNrowttype(row);
      if (rowType == 0) {
        code = list->GetRowZqdm(row);
        market = list->GetRowNscflag(row);
      } else if (rowType == 1) {
        currency = list->GetRowNbz(row);
      }
      break;
    case 2:
    case 6:
    case 9:
      code = list->GetRowZqdm(row);
      account = list->GetRowPclientinfo(row);
      wtbh = list->GetRowWtbh(row);
      break;
    case 5:
      code = list->GetRowZqdm(row);
      market = list->GetRowNscflag(row);
      kind = list->GetRowNbsflag(row);
      break;
    case 8:
      if (list->GetRowNrowttype(row) == 0) code = list->GetRowZqdm(row);
      break;
    case 11:
      code = list->GetRowZqdm(row);
      market = list->GetRowNscflag(row);
      break;
    default:
      code = list->GetRowZqdm(row);
      break;
  }

  // 3. The selection follows the keys (and the linked-quote tick).
  if (step == 1 || step == 2 || n == 12) {
    // One selected row: the next key steps from this one.
    if (selected >= 0 && selected != row) list->SetItemState(selected, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list->EnsureVisible(row, FALSE);
    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }

  // 4. An accounts-list row makes its account the host's active one.
  if (n == 3 && m_nLowerPane == 1) MakeActiveAccount(list->GetRowPclientinfo(row));

  // 5. A row without a code: only the funds line does more.
  if (code.empty()) {
    if (n == 1 && rowType == 1) {
      FillZjList(currency);
      SwitchLowerPane(2);
    }
    return 0;
  }

  // 6. The order entry takes the code.
  if (code != m_strSellCode) {
    m_strSellCode = code;
    if (m_bLinkCodes) {
      m_strBuyCode = code;
      m_strBuyPrice.clear();
      m_strMaxBuy.clear();
    }
    m_strSellPrice.clear();
    m_strMaxSell.clear();
    if (n == 3) {
      m_bSellZhFixed = 1;
      m_strSellGddm = list->GetRowGddm(row);
      m_strSellXwdm = list->GetRowXwdm(row);
      m_strSellZjzh = list->GetRowZjzh(row);
    }
    ShowData();
    InvalidateDlgItem(this, static_cast<int>(vip::kMaxSell));
    SetupSellCode(n == 12 ? TRUE : FALSE);
  } else {
    ShowStockInQuote(m_helpers.pPort, m_hWnd, -1, code);
  }

  // 7. What the lower pane shows.
  switch (n) {
    case 1:
    case 12:
      if (rowType == 0) {
        SwitchLowerPane(1);
        m_bSkipZhReselect = 0;
        FillZhList(market, code);
      }
      break;
    case 2:
    case 6:
    case 9:
      ShowWtCjDetail(account, wtbh);
      SwitchLowerPane(0);
      break;
    case 5:
    case 11:
      ShowCodeCjDetail(code, market, kind);
      SwitchLowerPane(0);
      break;
    default:
      break;
  }

  // 8. The focus goes back to the list (the linked-quote tick keeps it).
  if (n != 12 && list->GetSafeHwnd() != nullptr) list->SetFocus();
  return 0;
}
