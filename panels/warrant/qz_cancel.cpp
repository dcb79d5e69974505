// Cancelling from the warrant panel: the selected row of the cancellable-
// orders list (double-click, or Enter in the list), and every open order of
// the account by hot key (all, buys or sells). Both send the host cancel
// (function 200) through the account's request throttle; the answers come
// back as WM_HOST_REPLY (qz_replies.cpp), which shows each outcome in the
// order's row and ends the cancel run.
//
// The bulk cancel walks the account's order cache, not the list, so orders
// placed elsewhere are cancelled too. The records are copied under the
// account's order lock before anything is sent: the workers change them.
//
// One cancel run at a time: a bulk cancel is a run of its own, single-row
// cancels share one. While a run waits, a bulk cancel, or a single-row one
// during a bulk run, shows the busy notice and sends nothing. The run ends
// with its last answer, or when the bounded wait gives up what is still out
// (its pieces still held back by the throttle never leave), or with the
// account's logout (the panel closes); "outcome unknown" is told once.
//
// User-interface thread only.
#include <algorithm>
#include <string>
#include <vector>

#include "accounts/order_cache.h"
#include "accounts/request_throttle.h"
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

BOOL CQzHQksDlg::CancelBusy(BOOL bulk) {
  // A bulk run stands alone; single-row cancels may join each other.
  if (!m_bCancelling || (!bulk && !m_bCdBulk)) return FALSE;
  ShowBusyNotice();
  return TRUE;
}

void CQzHQksDlg::BeginCancel(BOOL bulk) {
  if (!m_bCancelling) {
    m_bCancelling = 1;
    m_bCdBulk = bulk;
    m_nCdSent = 0;
    m_nCdOk = 0;
    m_nCdFailed = 0;
    m_nCdUnknown = 0;
    m_nCdNotSent = 0;
    // Whatever an earlier run left waited for is no part of this one.
    m_cancelWatch.AbandonAll();
  }
  m_bCdAllSent = 0;
}

void CQzHQksDlg::CancelSelectedWt() {
  if (!PassOrderGate()) return;
  // A bulk cancel's answers still to come: its end would be cut short.
  if (CancelBusy(FALSE)) return;
  const int row = m_lstWt.GetFirstSelectedRow();
  if (row < 0 || m_lstWt.GetRowStatus(row) != 0) return;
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
  const BOOL sent = SendCdRequest(m_lstWt.GetRowKey(row), IntToString(m_lstWt.GetRowNzhlb(row)),
                                  m_lstWt.GetRowGddm(row), zqdm, wtbh, IntToString(m_lstWt.GetRowNscflag(row)),
                                  m_lstWt.GetRowWtrq(row), m_lstWt.GetRowXwdm(row), m_lstWt.GetRowXtzxh(row), TRUE);
  if (sent) {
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
  m_bCdAllSent = 1;
  CloseCancelRun();
}

void CQzHQksDlg::CancelWtByKey(int side) {
  if (!PassOrderGate() || CancelBusy(TRUE)) return;
  BeginCancel(TRUE);
  SetBusyState(FALSE);
  const std::vector<OpenWt> open = CopyOpenWts(m_pClientInfo);
  m_lstWt.SetUpdating(true);
  bool refreshFunds = false;
  bool requerySellable = false;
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
    if (!SendCdRequest(0, IntToString(w.zhlb), w.gddm, w.zqdm, w.wtbh, IntToString(w.scflag), w.wtrq, w.xwdm,
                       w.xtzxh, FALSE)) {
      continue;
    }
    if (w.bsflag == 1 && w.zqdm == m_strSellCode) requerySellable = true;
    if (w.bsflag == 0) refreshFunds = true;
  }
  m_bCdAllSent = 1;
  m_lstWt.SetUpdating(false);
  if (refreshFunds && m_pClientInfo != nullptr) {
    m_pClientInfo->bRefreshFunds = 1;
    g_bFundsWake = 1;
  }
  if (requerySellable) SetTimer(qz::TIMER_SELLABLE, kSellableDelayMs, nullptr);
  CloseCancelRun();
}

BOOL CQzHQksDlg::SendCdRequest(unsigned rowKey, const std::string& zhlb, const std::string& gddm,
                               const std::string& code, const std::string& wtbh, const std::string& scflag,
                               const std::string& date, const std::string& xwdm, const std::string& xtzxh,
                               BOOL single) {
  IAddinPort* port = m_helpers.pPort;
  // A lock that came while a bulk cancel ran stops the rest.
  if (g_bExit || port == nullptr || !PassOrderGate()) return FALSE;
  HostRef<IKrClient> client(port->GetActiveClient());
  if (!client) return FALSE;
  HostRef<IKrJob> job =
      MakeCancelJob(client.get(), {zhlb, gddm, code, wtbh, scflag, date, xwdm, xtzxh, std::nullopt, std::nullopt});
  if (!job) return FALSE;
  // Each piece of a bulk run has a key of its own, so that each is waited
  // for (and given up) by itself.
  const DWORD tag = single ? host::tag::WithKey(host::tag::kRowCancel, static_cast<WORD>(rowKey & 0xFFFF))
                           : host::tag::WithKey(host::tag::kBulkCancel, ++m_nCdSeq);
  m_cancelWatch.Sent(tag, m_pClientInfo != nullptr ? m_pClientInfo->szToken : std::string(), GetTickCount());
  ++m_nCdSent;
  SendThrottled(m_pClientInfo, job.get(), m_hWnd, host::WM_HOST_REPLY, tag);
  return TRUE;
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
