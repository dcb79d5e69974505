// Cancelling from the warrant panel: the selected row of the cancellable-
// orders list (double-click, or Enter in the list), and every open order of
// the account by hot key (all, buys or sells). Both send the host cancel
// (function 200) through the order door; the answers come back as
// WM_HOST_REPLY (qz_replies.cpp), which shows each outcome in the order's
// row and ends the cancel run.
//
// The bulk cancel walks the account's order cache, not the list, so orders
// placed elsewhere are cancelled too. The records are copied under the
// account's order lock before anything is sent: the workers change them.
//
// One cancel run at a time: a bulk cancel is a click of its own, single-row
// cancels join the one still out. While a run is out, a bulk cancel, or a
// single-row one during a bulk run, shows the busy notice and sends
// nothing. Each cancel is a request of its own: a late answer of an earlier
// cancel of the same row is no answer of a newer one. The run ends once
// none of it is out (answered, no answer in time, held back until the wait
// ran out, the account gone); "outcome unknown" is told once. A row without
// an order number is never cancelled: the door refuses, and the box says so.
//
// User-interface thread only.
#include <algorithm>
#include <string>
#include <vector>

#include "accounts/order_cache.h"
#include "accounts/order_door.h"
#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/clock.h"
#include "services/host_jobs.h"
#include "services/host_objects.h"
#include "services/open_orders.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"

namespace {

using qz::PanelOpen;

namespace f = host::field;

constexpr UINT kStrCancelSent = 10408;  // 撤单已提交
constexpr int kStatusColumn = 6;
constexpr int kRowFinished = 2;
constexpr UINT kSellableDelayMs = 100;
constexpr size_t kWtbhChars = 99;
constexpr COLORREF kBuyColour = RGB(255, 0, 0);
constexpr COLORREF kSellColour = RGB(0, 0, 255);
constexpr COLORREF kRowBack = RGB(250, 250, 250);

// What a cancel needs of a cached order, copied under the order lock.
struct OpenWt {
  std::string zqdm, gddm, wtbh, wtrq, xwdm, xtzxh;
  int zhlb = 0;
  int scflag = 0;
  int wtsl = 0;
  int cjsl = 0;
  WORD bsflag = 0;
  WORD bFinished = 0;
  DWORD bNoCancel = 0;
};

std::vector<OpenWt> CopyOpenWts(ClientInfo* rec) {
  std::vector<OpenWt> out;
  if (rec == nullptr || rec->pWtLock == nullptr) return out;
  WtRecord** open = nullptr;
  const int n = CollectOpenWts(rec, &open);
  out.reserve(static_cast<size_t>(n));
  {
    ScopedLock lock(*rec->pWtLock);
    for (int i = 0; i < n; ++i) {
      const WtRecord* r = open[i];
      if (r == nullptr) continue;
      OpenWt w;
      w.zqdm = r->zqdm;
      w.gddm = r->gddm;
      w.wtbh = r->wtbh;
      w.wtrq = r->szText142;
      w.xwdm = r->xwdm;
      w.xtzxh = r->szText718;
      w.zhlb = r->zhlb;
      w.scflag = r->scflag;
      w.wtsl = r->wtsl;
      w.cjsl = r->cjsl;
      w.bsflag = r->bsflag;
      w.bFinished = r->bFinished;
      w.bNoCancel = r->bNoCancel;
      out.push_back(std::move(w));
    }
  }
  FreeOpenWts(&open);
  return out;
}

}  // namespace

void CQzHQksDlg::OnDblclkWtList(NMHDR*, LRESULT* result) {
  CancelSelectedWt();
  if (result != nullptr) *result = 0;
}

bool CQzHQksDlg::CancelsOut() const {
  return (m_dwCdClick != 0 && !m_bCdAllSent) || WindowRequestsOut(m_hWnd, kCancelLane) > 0;
}

BOOL CQzHQksDlg::CancelBusy(BOOL bulk) {
  // A bulk run stands alone; single-row cancels may join each other.
  if (!CancelsOut() || (!bulk && !m_bCdBulk)) return FALSE;
  ShowBusyNotice();
  return TRUE;
}

void CQzHQksDlg::BeginCancel(BOOL bulk) {
  if (m_dwCdClick == 0) {
    m_dwCdClick = BeginRequestClick(m_hWnd, kCancelLane);
    m_bCdBulk = bulk;
    m_nCdSent = 0;
    m_nCdOk = 0;
    m_nCdFailed = 0;
    m_nCdUnknown = 0;
    m_nCdNotSent = 0;
  }
  m_bCdAllSent = 0;
}

void CQzHQksDlg::EndCancelSending() {
  m_bCdAllSent = 1;
  CloseCancelRun();
}

void CQzHQksDlg::CancelSelectedWt() {
  if (!PassOrderGate()) return;
  // A bulk cancel's answers still to come: its end would be cut short.
  if (CancelBusy(FALSE)) return;
  const int row = m_lstWt.GetFirstSelectedRow();
  if (row < 0 || m_lstWt.GetRowStatus(row) != 0) return;
  // One cancel of a row at a time: its answer is still to come.
  if (RowRequestsOut(m_hWnd, static_cast<int>(m_lstWt.GetRowKey(row)), kCancelLane) > 0) {
    ShowBusyNotice();
    return;
  }
  std::string wtbh = m_lstWt.GetRowWtbh(row);
  if (wtbh.size() > kWtbhChars) wtbh.resize(kWtbhChars);
  if (wtbh.empty()) return;
  if (m_pClientInfo != nullptr) {
    if (WtRecord* cached = FindWtRecord(m_pClientInfo, wtbh.c_str())) {
      DWORD submitted = 0;
      {
        ScopedLock lock(*m_pClientInfo->pWtLock);
        submitted = cached->bNoCancel;
      }
      if (submitted != 0) {
        MarkWtRowCancelled(TRUE, "", wtbh);
        return;
      }
    }
  }
  BeginCancel(FALSE);
  m_lstWt.SetUpdating(true);
  m_lstWt.RenumberRows();
  SetBusyState(FALSE);
  const std::string zqdm = m_lstWt.GetRowZqdm(row);
  const int bsflag = m_lstWt.GetRowNbsflag(row);
  const DoorResult sent =
      SendCdRequest(static_cast<int>(m_lstWt.GetRowKey(row)), IntToString(m_lstWt.GetRowNzhlb(row)),
                    m_lstWt.GetRowGddm(row), zqdm, wtbh, IntToString(m_lstWt.GetRowNscflag(row)),
                    m_lstWt.GetRowWtrq(row), m_lstWt.GetRowXwdm(row), m_lstWt.GetRowXtzxh(row), TRUE);
  if (sent.Went()) {
    if (bsflag == 1 && zqdm == m_strSellCode) {
      SetTimer(qz::TIMER_SELLABLE, kSellableDelayMs, nullptr);
    } else if (bsflag == 0 && m_pClientInfo != nullptr) {
      m_pClientInfo->bRefreshFunds = 1;
      g_bFundsWake = 1;
    }
  } else {
    SetBusyState(TRUE);
  }
  m_lstWt.SetUpdating(false);
  EndCancelSending();
  // A row without its order number yet, the host's lock: nothing went.
  if (!sent.Went()) TellDoorRefusal(sent);
}

void CQzHQksDlg::CancelWtByKey(int side) {
  if (!PassOrderGate() || CancelBusy(TRUE)) return;
  BeginCancel(TRUE);
  SetBusyState(FALSE);
  const std::vector<OpenWt> open = CopyOpenWts(m_pClientInfo);
  m_lstWt.SetUpdating(true);
  bool refreshFunds = false;
  bool requerySellable = false;
  DoorResult refused;
  for (auto it = open.rbegin(); it != open.rend() && PanelOpen(this); ++it) {
    const OpenWt& w = *it;
    if (w.zqdm.empty() || !IsQzCode(w.zqdm.c_str())) continue;
    if (w.bFinished != 0 || w.cjsl == w.wtsl) continue;
    if (side == 0 && w.bsflag != 0) continue;
    if (side == 1 && w.bsflag != 1) continue;
    if (w.bNoCancel != 0) {
      MarkWtRowCancelled(TRUE, "", w.wtbh);
      continue;
    }
    // The order's row, when the list shows it, is the cancel's row; an order
    // the list does not show has a row key of its own.
    const int listed = m_pClientInfo != nullptr ? m_lstWt.FindRowByOrderKey(m_pClientInfo->szAccountId, w.wtbh) : -1;
    const int rowKey = listed >= 0 ? static_cast<int>(m_lstWt.GetRowKey(listed)) : -1 - (m_nCdSeq++ & 0x3FFFFFFF);
    const DoorResult sent = SendCdRequest(rowKey, IntToString(w.zhlb), w.gddm, w.zqdm, w.wtbh,
                                          IntToString(w.scflag), w.wtrq, w.xwdm, w.xtzxh, FALSE);
    if (!sent.Went()) {
      // The host's lock stops the rest; another refusal only this order.
      if (sent.outcome == DoorOutcome::kLocked) {
        refused = sent;
        break;
      }
      if (refused.outcome == DoorOutcome::kNotSent) refused = sent;
      continue;
    }
    if (w.bsflag == 1 && w.zqdm == m_strSellCode) requerySellable = true;
    if (w.bsflag == 0) refreshFunds = true;
  }
  m_lstWt.SetUpdating(false);
  if (refreshFunds && m_pClientInfo != nullptr) {
    m_pClientInfo->bRefreshFunds = 1;
    g_bFundsWake = 1;
  }
  if (requerySellable) SetTimer(qz::TIMER_SELLABLE, kSellableDelayMs, nullptr);
  EndCancelSending();
  TellDoorRefusal(refused);
}

DoorResult CQzHQksDlg::SendCdRequest(int rowKey, const std::string& zhlb, const std::string& gddm,
                                     const std::string& code, const std::string& wtbh, const std::string& scflag,
                                     const std::string& date, const std::string& xwdm, const std::string& xtzxh,
                                     BOOL single) {
  DoorResult none;
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr) return none;
  // A lock that came while a bulk cancel ran stops the rest.
  if (!PassOrderGate()) {
    none.outcome = DoorOutcome::kLocked;
    return none;
  }
  HostRef<IKrClient> client(port->GetActiveClient());
  if (!client) return none;
  DoorRequest r;
  r.owner = {RequestOwnerKind::kWindow, m_hWnd, m_dwCdClick};
  r.account = m_pClientInfo;
  r.client = client.get();
  r.cancel = true;
  CancelOrderFields& c = r.cancelFields;
  c.zhlb = zhlb;
  c.gddm = gddm;
  c.code = code;
  c.wtbh = wtbh;
  c.scflag = scflag;
  c.date = date;
  c.seat = xwdm;
  c.xtzxh = xtzxh;
  r.tag = single ? host::tag::WithKey(host::tag::kRowCancel, static_cast<WORD>(rowKey & 0xFFFF))
                 : host::tag::kBulkCancel;
  r.rowKey = rowKey;
  const DoorResult sent = SendThroughDoor(port, r);
  if (sent.Went()) ++m_nCdSent;
  return sent;
}

void CQzHQksDlg::MarkWtRowCancelled(BOOL ok, const std::string& text, const std::string& wtbh) {
  if (!PanelOpen(this) || m_pClientInfo == nullptr) return;
  const int row = m_lstWt.FindRowByOrderKey(m_pClientInfo->szAccountId, wtbh);
  if (row < 0 || row >= m_lstWt.GetItemCount()) return;
  m_lstWt.EnableRedraw(false);
  if (ok) {
    m_lstWt.SetRowStatus(row, kRowFinished);
    m_bHasFinishedRows = 1;
    m_lstWt.DimRow(row);
  }
  const std::string shown = " " + text;
  const char* submitted = GetResString(nullptr, kStrCancelSent);
  if (submitted != nullptr && text == submitted) {
    // The status column grows to the widest cancel text shown so far.
    CClientDC dc(this);
    CFont* old = dc.SelectObject(m_lstWt.GetListFont());
    const int width = static_cast<int>(dc.GetTextExtent(shown).cx);
    dc.SelectObject(old);
    m_anWtColWidth[kStatusColumn] = std::max(m_anWtColWidth[kStatusColumn], width);
  }
  const COLORREF colour = m_lstWt.GetRowNbsflag(row) == 0 ? kBuyColour : kSellColour;
  m_lstWt.SetCellText(row, kStatusColumn, shown, colour, kRowBack);
  m_lstWt.SetCellMark(row, kStatusColumn, 0);
  m_lstWt.SetColumnWidth(kStatusColumn, m_anWtColWidth[kStatusColumn]);
  m_lstWt.EnableRedraw(true);
}
