// The most the warrant panel's account can buy and sell, shown beside the
// entries, and the "全部" buttons that take them into the quantity edits.
//
// The buyable quantity is worked out here from the funds, the buy price and
// the fee, every 100 ms and after quotes and answers; it repaints only when
// its text changed. The sellable quantity is the host's: a holdings query
// whose answer (OnSellableAnswer, qz_replies.cpp) fills it in.
//
// User-interface thread only.
#include <algorithm>
#include <cstdio>
#include <string>

#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "panels/warrant/qz_sizing.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/edit_helpers.h"
#include "services/host_jobs.h"
#include "services/host_objects.h"
#include "services/text_helpers.h"

namespace f = host::field;
using qz_sizing::kLot;

void CQzHQksDlg::UpdateMaxBuyable() {
  UpdateData(TRUE);
  if (!IsCompleteCode(m_strBuyCode)) return;
  const double price = Atof(m_strBuyPrice);
  if (!(price > 0.0)) {
    m_strMaxBuy.clear();
    UpdateData(FALSE);
    InvalidateDlgItem(this, static_cast<int>(qz::kMaxBuy));
    return;
  }
  TrimString(m_strBuyCode);
  const qz_sizing::Funds funds = qz_sizing::ReadFunds(m_pClientInfo);
  if (funds.available <= 0.0 && funds.balance <= 0.0) return;  // the funds are not known yet
  std::string text;
  if (funds.available > 0.0) {
    // The fee is taken on the whole available amount, not on the order.
    const double fee = std::max(funds.available * m_dFeeRate, m_dMinFee);
    const long long q =
        funds.available > fee ? qz_sizing::SharesFor(funds.available - fee, price) / kLot * kLot : 0;
    if (q > 0) text = Format("%I64d", q);
  }
  if (text == m_strMaxBuy) return;
  m_strMaxBuy = text;
  UpdateData(FALSE);
  InvalidateDlgItem(this, static_cast<int>(qz::kMaxBuy));
}

BOOL CQzHQksDlg::SendRowQuery(WORD function, int zhlb, const std::string& gddm, int value) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr) return FALSE;
  HostRef<IKrClient> client(port->GetActiveClient());
  if (!client) return FALSE;
  HostRef<IKrJob> job = MakeAccountJob(client.get());
  if (!job) return FALSE;
  job->SetFieldInt(f::kAccountClass, zhlb);
  job->SetFieldText(f::kGddm, gddm.c_str(), 0);
  job->SetFunction(function);
  job->Send(m_hWnd, host::WM_HOST_REPLY,
            host::tag::WithKey(host::tag::kSellable, static_cast<WORD>(value & 0xFFFF)), 0);
  return TRUE;
}

void CQzHQksDlg::QueryMaxSellable(int flag) {
  UpdateData(TRUE);
  if (!IsCompleteCode(m_strSellCode) || !IsQzCode(m_strSellCode.c_str())) return;
  TrimString(m_strSellCode);
  SetBusyState(FALSE);
  m_sellGddmRow = MarketGddmRow(m_strSellCode);
  // A code taken from a holdings row sells from that row's shareholder code.
  if (m_bSellFromGf) std::snprintf(m_sellGddmRow.gddm, sizeof m_sellGddmRow.gddm, "%s", m_strSellGfGddm.c_str());
  if (!SendRowQuery(host::fn::kHoldings, m_sellGddmRow.nzhlb, m_sellGddmRow.gddm, flag)) SetBusyState(TRUE);
}

// The "全部" buttons take the maximum as shown; neither asks for a fresh one.
void CQzHQksDlg::OnBuyAll() {
  m_editBuyQty.SetWindowText(m_strMaxBuy);
  m_editBuyQty.SetFocus();
  m_editBuyQty.SetSel(0, -1);  // also scrolls the caret into view
}

void CQzHQksDlg::OnSellAll() {
  m_editSellQty.SetWindowText(m_strMaxSell);
  m_editSellQty.SetFocus();
  m_editSellQty.SetSel(0, -1);
}
