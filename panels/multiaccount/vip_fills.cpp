// The fill details of an order or a security (list 8158) and the funds of
// every account of the group (list 8863).
//
// 8158 remembers its query (user value 1: 0 by order, 1 by security; the
// bound account and order number, or the bound code with the market in
// user value 2 and the side in user value 5), so that the refreshers can
// show it again.
//
// User-interface thread only. Orders and their fills are copied under the
// account's lock and read afterwards without it; an account named by a row
// is used only while it is a live registered one.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "accounts/order_copies.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_order_texts.h"
#include "panels/multiaccount/vip_row_texts.h"
#include "platform/text/format.h"
#include "services/lists/header_ctrl.h"
#include "services/lists/list_measure.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr int kByOrder = 0, kBySecurity = 1;
constexpr int kAllSides = -1;
constexpr int kSortTime = 9, kSortDescending = 2;
constexpr UINT kCurrencyNames[kCurrencyGroups] = {10569, 10570, 10571};  // 人民币 美元 港币

std::string NameOf(const ClientInfo* account) {
  return account->szDisplayName.empty() ? account->szAccountId : account->szDisplayName;
}

// One row per listed fill of the order, each on top; wtbh is the number
// the rows carry (the query's own for a query by order).
void AddFillRows(CTradeListCtrl& list, ListMeasure& measure, ClientInfo* account, const WtCopy& o,
                 const std::string& wtbh, const std::function<bool()>& going) {
  const COLORREF colour = vip::KindColour(o.bsflag);
  const std::string name = NameOf(account);
  for (const CjData& c : o.fills) {
    if (!going()) return;
    const std::string number(c.cjbh, strnlen(c.cjbh, sizeof c.cjbh));
    if (c.cjsl <= 0 || number == "-1") continue;
    const int row = list.InsertRow(0, name, colour, vip::kRowBack);
    if (row < 0) continue;
    const std::string texts[11] = {name,
                                   o.zqmc,
                                   std::string(c.szRemark, strnlen(c.szRemark, sizeof c.szRemark)),
                                   Format("%ld", o.wtsl),
                                   vip::OrderPriceText(o, o.wtjg),
                                   vip::CountText(c.cjsl),
                                   c.cjsl >= 0 ? vip::OrderPriceText(o, c.cjjg) : std::string(),
                                   o.wtbh,
                                   c.cjsl > 0 ? number : std::string(),
                                   Format("%d:%02d", c.hour, c.minute),
                                   std::string(c.szPosition, strnlen(c.szPosition, sizeof c.szPosition))};
    measure.Widen(0, texts[0]);
    for (int k = 1; k < 11; ++k) {
      list.SetCellText(row, k, texts[k], colour, vip::kRowBack);
      measure.Widen(k, texts[k]);
    }
    list.SetRowPclientinfo(row, account);
    list.SetRowWtbh(row, wtbh);
    list.SetRowNbsflag(row, o.bsflag);
  }
}

}  // namespace

bool CVipHQksDlg::InGroup(const ClientInfo* account) {
  if (account == nullptr) return false;
  ClientInfo* accounts[500] = {};
  const int n = GetGroupClients(accounts);
  return std::find(accounts, accounts + n, account) != accounts + n;
}

void CVipHQksDlg::ShowWtCjDetail(ClientInfo* account, const std::string& wtbh) {
  if (account == nullptr) return;
  m_listCjmx.SetUserValue1(kByOrder);
  m_listCjmx.SetBoundAccount(account, wtbh);
  m_listCjmx.SetUserValue5(kAllSides);
  ColumnWidths& widths = m_widths[kSlotCjmx];
  ResetWidths(widths.widest(), widths.header(), widths.count());
  m_listCjmx.EnableRedraw(false);
  m_listCjmx.DeleteAllRows();
  {
    ListMeasure measure(this, m_listCjmx, widths.widest(), widths.count());
    WtCopy o;
    // A row may name an account that has logged out since: never read it.
    if (InGroup(account) && !wtbh.empty() && CopyWtRecord(account, wtbh, &o, true))
      AddFillRows(m_listCjmx, measure, account, o, wtbh, [this] { return PanelOpen(); });
    measure.ApplyAll();
  }
  if (m_pHeaders[kSlotCjmx] != nullptr)
    m_pHeaders[kSlotCjmx]->SortByColumn(kSortTime, kSortDescending);  // the sort turns redraw back on
  else
    m_listCjmx.EnableRedraw(true);
}

void CVipHQksDlg::ShowCodeCjDetail(const std::string& code, int market, int kind) {
  m_listCjmx.SetUserValue1(kBySecurity);
  m_listCjmx.SetBoundKey(code);
  m_listCjmx.SetUserValue2(market);
  m_listCjmx.SetUserValue5(kind);
  ColumnWidths& widths = m_widths[kSlotCjmx];
  ResetWidths(widths.widest(), widths.header(), widths.count());
  m_listCjmx.EnableRedraw(false);
  m_listCjmx.DeleteAllRows();
  {
    ListMeasure measure(this, m_listCjmx, widths.widest(), widths.count());
    ClientInfo* accounts[500] = {};
    const int n = code.empty() ? 0 : GetGroupClients(accounts);
    const std::function<bool()> going = [this] { return PanelOpen(); };
    for (int a = 0; a < n && going(); ++a) {
      for (const WtCopy& o : CopyWtList(accounts[a], false, going)) {
        if (o.zqdm != code || o.setcode != market) continue;
        if (kind != kAllSides && o.bsflag != kind) continue;
        AddFillRows(m_listCjmx, measure, accounts[a], o, o.wtbh, going);
      }
    }
    measure.ApplyAll();
  }
  if (m_pHeaders[kSlotCjmx] != nullptr)
    m_pHeaders[kSlotCjmx]->SortByColumn(kSortTime, kSortDescending);
  else
    m_listCjmx.EnableRedraw(true);
}

void CVipHQksDlg::RepeatCjmxQuery() {
  if (m_nLowerPane != 0 || m_bPushDetailShown) return;
  RepeatCjDetail();
}

void CVipHQksDlg::RepeatCjDetail() {
  if (m_listCjmx.GetUserValue1() == kBySecurity) {
    const std::string code = m_listCjmx.GetBoundKey();
    if (!code.empty()) ShowCodeCjDetail(code, m_listCjmx.GetUserValue2(), m_listCjmx.GetUserValue5());
    return;
  }
  ClientInfo* account = m_listCjmx.GetBoundAccount();  // none once it logged out
  const std::string wtbh = m_listCjmx.GetBoundAccountName();
  if (account != nullptr && !wtbh.empty()) ShowWtCjDetail(account, wtbh);
}

void CVipHQksDlg::FillZjList(int currency) {
  ColumnWidths& widths = m_widths[kSlotZhZj];
  ResetWidths(widths.widest(), widths.header(), widths.count());
  m_listZhZj.EnableRedraw(false);
  m_listZhZj.DeleteAllRows();
  {
    ListMeasure measure(this, m_listZhZj, widths.widest(), widths.count());
    ClientInfo* accounts[500] = {};
    const int n = currency >= 0 && currency < kCurrencyGroups ? GetGroupClients(accounts) : 0;
    const char* format = currency == 1 ? "%.3f" : "%.2f";
    const std::string currencyName = n > 0 ? Res(kCurrencyNames[currency]) : std::string();
    for (int a = 0; a < n && PanelOpen(); ++a) {
      ClientInfo* rec = accounts[a];
      if (rec->pFundsLock1 == nullptr) continue;
      double figures[5] = {};
      {
        ScopedLock lock(*rec->pFundsLock1);
        figures[0] = rec->Zj1.balance[currency];
        figures[1] = rec->Zj1.available[currency];
        figures[2] = rec->Zj1.holdings204[currency];
        figures[3] = rec->Zj1.holdingsValue[currency];
        figures[4] = rec->Zj1.total[currency];
      }
      const double profit = figures[2];
      const COLORREF colour = profit > 0 ? vip::kRowRed : profit < 0 ? vip::kRowBlue : vip::kRowBlack;
      const std::string name = NameOf(rec);
      const int row = m_listZhZj.InsertRow(0, name, colour, vip::kRowBack);
      if (row < 0) continue;
      m_listZhZj.SetRowPclientinfo(row, rec);
      measure.Widen(0, name);
      m_listZhZj.SetCellText(row, 1, currencyName, colour, vip::kRowBack);
      measure.Widen(1, currencyName);
      for (int k = 0; k < 5; ++k) {
        const std::string text = Format(format, figures[k]);
        m_listZhZj.SetCellText(row, 2 + k, text, colour, vip::kRowBack);
        measure.Widen(2 + k, text);
      }
    }
    measure.ApplyAll();
  }
  m_listZhZj.EnableRedraw(true);
}
