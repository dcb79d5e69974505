// The panel's lists and the cancellable-orders list 8670: the columns, the
// full refill from the group accounts' order caches (copies taken under
// each account's order lock), the row of a just-sent order, and the order
// and cancel replies for a row.
//
// A row's key (0..29998) travels in the reply tags of its order and cancel
// requests; the key is bound to the row's account, so a reply finds both.
//
// User-interface thread only.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "accounts/order_cache.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/order_record.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/lists/header_ctrl.h"
#include "services/sys_settings.h"
#include "services/order_texts.h"
#include "services/text_helpers.h"

using zn::Res;

namespace {

constexpr int kRowKeyLimit = 29999;  // keys 0..29998
constexpr int kIndexBuckets = 30000;

constexpr UINT kStrSent = 10739;        // " 已报"
constexpr UINT kStrPartFilled = 10744;  // " 部分成交"
constexpr UINT kStrNotFilled = 10745;   // " 未成交"
constexpr UINT kStrCancelSent = 10733;  // "撤单已提交"

struct Column {
  UINT title;
  int kind;
};
// List 8670: funds account, number, name, side, quantity, price, filled,
// state, code, time.
constexpr Column kCdColumns[] = {{10287, kKindText},    {10249, kKindText},    {10250, kKindText},
                                 {10251, kKindText},    {10252, kKindInteger}, {10253, kKindDecimal},
                                 {10254, kKindInteger}, {10255, kKindText},    {10256, kKindText},
                                 {10288, kKindText}};

// The order's decimals flag: 2 two decimals, anything else three.
const char* PriceFormatOf(int decimalsFlag) { return decimalsFlag == 2 ? "%.2f" : "%.3f"; }

COLORREF TwoWayColour(int side) { return side == 0 ? 0x0000FF : 0xFF0000; }

// An order's copy, taken under the account's order lock.
struct OrderCopy {
  std::string wtbh, zqdm, zqmc, gddm, xwdm, xtzxh, wtrq;
  int zhlb = 0, scflag = 0, bsflag = 0, wtsl = 0, cjsl = 0, finished = 0, xsflag = 0;
  double wtjg = 0;
  int hour = 0, minute = 0, second = 0;
};

std::vector<OrderCopy> OpenOrdersOf(ClientInfo* rec) {
  std::vector<OrderCopy> out;
  if (rec->pWtLock == nullptr) return out;
  ScopedLock lock(*rec->pWtLock);
  for (const WtRecord* r = rec->pWtList; r != nullptr && !g_bExit && g_hZnjyPanel.load() != nullptr; r = r->pNext) {
    if (r->bFinished != 0 || r->cjsl == r->wtsl || r->cjsl < 0) continue;
    OrderCopy c;
    c.wtbh = zn::FieldText(r->wtbh, sizeof r->wtbh);
    c.zqdm = zn::FieldText(r->zqdm, sizeof r->zqdm);
    c.zqmc = zn::FieldText(r->zqmc, sizeof r->zqmc);
    c.gddm = zn::FieldText(r->gddm, sizeof r->gddm);
    c.xwdm = zn::FieldText(r->xwdm, sizeof r->xwdm);
    c.xtzxh = zn::FieldText(r->szText718, sizeof r->szText718);
    c.wtrq = zn::FieldText(r->szText142, sizeof r->szText142);
    c.zhlb = r->zhlb;
    c.scflag = r->scflag;
    c.bsflag = r->bsflag;
    c.wtsl = r->wtsl;
    c.cjsl = r->cjsl;
    c.wtjg = r->wtjg;
    c.xsflag = r->qhxsflag;
    c.hour = r->wtsj[3];
    c.minute = r->wtsj[4];
    c.second = r->wtsj[5];
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace

void CZnjyHQksDlg::InitLists() {
  CTradeListCtrl* lists[5] = {&m_listCd, &m_listGf, &m_listCj, &m_listCjHz, &m_listYmd};
  for (int i = 0; i < 5; ++i) {
    CTradeListCtrl* list = lists[i];
    m_pHeader[i] = &list->GetSortHeader();
    m_pHeader[i]->SetTextColor(0x000000);
    m_pHeader[i]->SetFaceColor(0xC8D0D4);
    list->SendMessage(LVM_SETBKCOLOR, 0, zn::kCellBack);
    list->SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    list->SetNotifyWnd(m_hWnd);
    list->SetRefreshMessage(static_cast<int>(zn::WM_LIST_REFRESHCMD));
  }
  m_listCd.EnableRowKeyIndex(kIndexBuckets);
  CClientDC dc(this);
  CFont* old = dc.SelectObject(m_listCd.GetListFont());
  m_nCdCols = 0;
  for (const Column& c : kCdColumns) {
    const std::string text = Res(c.title);
    const int width = dc.GetTextExtent(text).cx;
    m_nCdColBase[m_nCdCols] = m_nCdColCur[m_nCdCols] = width;
    m_listCd.InsertColumn(m_nCdCols, text.c_str(), LVCFMT_CENTER, width);
    m_pHeader[0]->SetColumnFormat(m_nCdCols, c.kind, 0, 0, 1);
    ++m_nCdCols;
  }
  dc.SelectObject(old);
  ApplyCdWidths();
  InitOtherLists();
}

void CZnjyHQksDlg::ApplyCdWidths(int only) {
  for (int i = 0; i < m_nCdCols; ++i)
    if (only < 0 || only == i) m_listCd.SetColumnWidth(i, m_nCdColCur[i]);
}

void CZnjyHQksDlg::MeasureCd(int column, const std::string& text) {
  if (column < 0 || column >= m_nCdCols || text.empty()) return;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(m_listCd.GetListFont());
  m_nCdColCur[column] = std::max(m_nCdColCur[column], static_cast<int>(dc.GetTextExtent(text).cx));
  dc.SelectObject(old);
}

int CZnjyHQksDlg::TakeRowKey() {
  ScopedLock lock(m_csRowKey);
  const int key = m_nRowKey;
  if (++m_nRowKey == kRowKeyLimit) m_nRowKey = 0;
  return key;
}

void CZnjyHQksDlg::FillWtList() {
  m_bCdFilling = 1;
  for (int i = 0; i < m_nCdCols; ++i) m_nCdColCur[i] = m_nCdColBase[i];
  m_listCd.EnableRedraw(false);
  m_listCd.DeleteAllRows();
  const std::string stateOpen = Res(g_nEdition == 1 ? kStrSent : kStrNotFilled);
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    for (const OrderCopy& o : OpenOrdersOf(rec)) {
      const COLORREF colour = OrderSideColor(o.bsflag);
      const int row = m_listCd.InsertRow(0, rec->szAccountId, colour, zn::kCellBack);
      if (row < 0) continue;
      const int key = TakeRowKey();
      m_listCd.SetRowKeyIndexed(row, static_cast<std::uint32_t>(key));
      m_listCd.SetBoundAccountKey(static_cast<std::uint32_t>(key), rec);
      m_listCd.SetRowPclientinfo(row, rec);
      m_listCd.SetRowStatus(row, 0);
      m_listCd.SetRowZqdm(row, o.zqdm);
      m_listCd.SetRowNzhlb(row, o.zhlb);
      m_listCd.SetRowGddm(row, o.gddm);
      m_listCd.SetRowNscflag(row, o.scflag);
      m_listCd.SetRowXwdm(row, o.xwdm);
      m_listCd.SetRowWtbh(row, o.wtbh);
      m_listCd.SetRowXtzxh(row, o.xtzxh);
      m_listCd.SetRowWtrq(row, o.wtrq);
      m_listCd.SetRowNbsflag(row, o.bsflag);
      const std::string cells[10] = {
          rec->szAccountId,
          o.wtbh,
          o.zqmc,
          OrderSideText(o.bsflag),
          o.wtsl >= 1 ? Format("%ld", static_cast<long>(o.wtsl)) : std::string(),
          Format(PriceFormatOf(o.xsflag), o.wtjg),
          o.cjsl >= 1 ? Format("%ld", static_cast<long>(o.cjsl)) : std::string(),
          o.cjsl >= 1 ? std::string(Res(kStrPartFilled)) : stateOpen,
          o.zqdm,
          Format("%02d:%02d:%02d", o.hour, o.minute, o.second),
      };
      for (int c = 1; c < 10; ++c) m_listCd.SetCellText(row, c, cells[c], colour, zn::kCellBack);
      m_listCd.SetCellMark(row, 7, 0);
      for (int c = 0; c < 10; ++c) MeasureCd(c, cells[c]);
    }
  }
  ApplyCdWidths();
  m_listCd.EnableRedraw(true);
  m_bCdFilling = 0;
}

int CZnjyHQksDlg::AddWtRow(ClientInfo* account, int side, const std::string& code, const std::string& name,
                           const std::string& gddm, long quantity, double price, int wtfs, int zhlb,
                           const std::string& zjzh, const std::string& seat) {
  m_bWtRowUpdating = 1;
  m_listCd.SetUpdating(true);
  const int index = m_listCd.GetItemCount();
  const int key = TakeRowKey();
  m_listCd.EnableRedraw(false);
  const COLORREF colour = TwoWayColour(side);
  const std::string account0 = account != nullptr ? account->szAccountId : std::string();
  const int row = m_listCd.InsertRow(index, account0, colour, zn::kCellBack);
  if (row >= 0) {
    m_listCd.SetRowKeyIndexed(row, static_cast<std::uint32_t>(key));
    m_listCd.SetBoundAccountKey(static_cast<std::uint32_t>(key), account);
    m_listCd.SetRowPclientinfo(row, account);
    m_listCd.SetRowStatus(row, 0);
    m_listCd.SetRowZqdm(row, code);
    m_listCd.SetRowNzhlb(row, zhlb);
    m_listCd.SetRowGddm(row, gddm);
    m_listCd.SetRowNscflag(row, account != nullptr ? MarketFlagOfClass(account, zhlb) : 0);
    m_listCd.SetRowXwdm(row, seat);
    m_listCd.SetRowWtbh(row, "0");
    m_listCd.SetRowNbsflag(row, side);
    m_listCd.SetRowNwtfs(row, wtfs);
    m_listCd.SetRowZjzh(row, zjzh);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const std::string cells[10] = {account0,
                                   std::string(),
                                   name,
                                   OrderSideText(side),
                                   Format("%ld", quantity),
                                   Format(m_strPriceFormat.c_str(), price),
                                   std::string(),
                                   std::string(),
                                   code,
                                   Format("%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond)};
    for (int c = 1; c < 10; ++c) m_listCd.SetCellText(row, c, cells[c], colour, zn::kCellBack);
    m_listCd.SetCellMark(row, 7, 0);
    for (int c = 0; c < 10; ++c) MeasureCd(c, cells[c]);
  }
  ApplyCdWidths();
  m_listCd.EnableRedraw(true);
  m_listCd.SetUpdating(false);
  return key;
}

// An empty order number means the order failed: the account's count of
// orders in flight comes down by one, here only.
void CZnjyHQksDlg::SetWtRowStatus(int rowKey, const std::string& wtbh, const std::string& error, int) {
  if (g_hZnjyPanel.load() == nullptr) return;
  if (g_bExit) {
    m_bWtRowUpdating = 0;
    return;
  }
  m_listCd.SetUpdating(true);
  const int row = m_listCd.FindRowByKey(static_cast<std::uint32_t>(rowKey));
  ClientInfo* rec = m_listCd.FindBoundAccount(static_cast<std::uint32_t>(rowKey));
  if (row < 0 || row >= m_listCd.GetItemCount()) {
    if (wtbh.empty()) LowerPanelOrders(rec, zn::kOrdersSlot);
    m_bWtRowUpdating = 0;
    m_listCd.SetUpdating(false);
    return;
  }
  m_listCd.EnableRedraw(false);
  const COLORREF colour = m_listCd.GetRowNbsflag(row) != 0 ? 0xFF0000 : 0x0000FF;
  std::string state;
  if (!wtbh.empty()) {
    m_listCd.SetCellText(row, 1, wtbh, colour, zn::kCellBack);
    m_listCd.SetRowWtbh(row, wtbh);
    MeasureCd(1, wtbh);
    if (rec != nullptr && rec->pWtLock != nullptr) {
      ScopedLock lock(*rec->pWtLock);
      auto it = rec->WtMap.find(wtbh);
      if (it != rec->WtMap.end() && it->second != nullptr &&
          (it->second->cjsl == it->second->wtsl || it->second->bFinished != 0))
        m_listCd.SetRowStatus(row, 2);
    }
    state = Res(kStrSent);
    MeasureCd(7, state);
  } else {
    LowerPanelOrders(rec, zn::kOrdersSlot);
    m_listCd.SetRowStatus(row, 2);
    state = " " + error;
  }
  m_listCd.SetCellText(row, 7, state, colour, zn::kCellBack);
  m_listCd.SetCellMark(row, 7, 0);
  m_listCd.SetUpdating(false);
  ApplyCdWidths(1);
  ApplyCdWidths(7);
  m_listCd.RedrawRow(row);
  m_listCd.EnableRedraw(true);
  m_bWtRowUpdating = 0;
}

void CZnjyHQksDlg::MarkWtRowCancelled(int rowKey, BOOL success, const std::string& text) {
  // Only the accepted cancel's text widens the column.
  ShowWtRowState(rowKey, text, success != FALSE, text == Res(kStrCancelSent));
}

void CZnjyHQksDlg::ShowWtRowState(int rowKey, const std::string& text, bool finished, bool measure) {
  if (g_hZnjyPanel.load() == nullptr || g_bExit) return;
  const int row = m_listCd.FindRowByKey(static_cast<std::uint32_t>(rowKey));
  if (row < 0) return;
  m_listCd.EnableRedraw(false);
  if (finished) m_listCd.SetRowStatus(row, 2);
  m_listCd.SetCellText(row, 7, text, TwoWayColour(m_listCd.GetRowNbsflag(row)), zn::kCellBack);
  if (measure) MeasureCd(7, text);
  m_listCd.SetCellMark(row, 7, 0);
  ApplyCdWidths(7);
  m_listCd.EnableRedraw(true);
}
