// The view's host queries (security lookup, funds, sellable quantity, the
// host's maximum buy) and the one reply handler that dispatches by tag.
// Every request goes out on the host's active client with the view as the
// reply window.
#include <cstdlib>
#include <string>

#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/globals.h"
#include "platform/text/format.h"
#include "presets/ytd_panel.h"
#include "presets/ytd_text.h"
#include "services/edit_helpers.h"
#include "services/host_objects.h"
#include "services/order_check.h"
#include "services/shareholder_codes.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"

namespace {

namespace f = host::field;

// The buffer starts zero-filled and one byte longer than the length passed on, so an answer
// without the field reads as an empty string. Callers that hand the text to atoi, atof or atoll
// then get 0.
std::string FieldOf(IKrJob* job, int field) {
  char buf[199] = {};
  job->GetFieldValue(field, buf, 198, 0);
  return ytd::FieldText(buf, sizeof buf);
}

// The first row of an answer made current; FALSE when it has none.
bool FirstRow(IKrJob* job) {
  // MoveFirst does not land on a row by itself; the MoveNext after it steps onto row one. A caller
  // that loops must therefore not call MoveNext again before reading that row.
  job->MoveFirst();
  return job->MoveNext() != FALSE;
}

// A new request on the active client with field 121 set; empty when the
// module stops or the host gives no client or job.
struct Request {
  // The client is declared before the job, so on destruction the job's reference goes first and
  // the client's last.
  HostRef<IKrClient> client;
  HostRef<IKrJob> job;
};
// On false the request may hold a client but no job, so callers return at once without touching
// r.job.
bool NewRequest(IAddinPort* port, Request* r) {
  if (g_bExit || port == nullptr) return false;
  r->client.reset(port->GetActiveClient());
  if (!r->client) return false;
  r->job.reset(r->client->CreateJob(0, 0));
  if (!r->job) return false;
  const char* account = r->client->GetAccountId();
  r->job->SetFieldText(f::kAccountId, account != nullptr ? account : "", 0);
  return true;
}

// Funds of the view's currency, listed buy presets reserved: the buyable
// quantity at price, in lots of 100.
long long MaxBuyQuantity(double available, double reserved, double price) {
  // The price test keeps the division away from zero. With 10000 available, 1000 reserved and a
  // price of 12.5 the quotient is 720, cut to 700. Reservations above the funds give a negative
  // quantity, which becomes 0.
  if (price < 0.001) return 0;
  long long q = static_cast<long long>((available - reserved) / price);
  q = (q / 100) * 100;
  return q < 0 ? 0 : q;
}

}  // namespace

SHORT CDlgYtd::PickGddmForCode(const ClientInfo* rec, GddmRow* row, const char* code, int credit) {
  // The one choice of the order check: an unknown code, or an account
  // without a code of its market, leaves the row as it was.
  return MarketGddm(m_helpers.pPort, rec, row, code, credit);
}

// TRUE means the request was handed to the host, not that it was answered. The answer comes later
// through OnHostReply under kTagLookup, and OnLookupReply then starts the quantity query.
BOOL CDlgYtd::SendCodeQuery(SHORT zhlb, const char* gddm, const char* code, int f130, char f213, int f166) {
  Request r;
  if (!NewRequest(m_helpers.pPort, &r)) return FALSE;
  r.job->SetFieldInt(f::kAccountClass, zhlb);
  r.job->SetFieldText(f::kGddm, gddm, 0);
  r.job->SetFieldText(f::kCode, code, 0);
  r.job->SetFieldInt(f::kDirection, f130);
  // The char goes out as its number: a '1' is sent as 49, not 1.
  r.job->SetFieldInt(f::kHoldingKind213, static_cast<int>(f213));
  r.job->SetFieldInt(f::kPriceType, f166);
  r.job->SetFunction(host::fn::kSecurityLookup);
  r.job->Send(m_hWnd, host::WM_HOST_REPLY, ytd::kTagLookup, 0);
  return TRUE;
}

// Kind 51 gets its maximum from the host for one particular code, so a code that atoi reads as 0,
// an empty one included, sends nothing. The result is TRUE in every case, also when SendFundsQuery
// fails.
BOOL CDlgYtd::QueryMaxBuy() {
  const ClientInfo* rec = CurrentAccount();
  if (rec && rec->nKind == 51 && std::atoi(m_strCode.c_str()) == 0) return TRUE;
  SendFundsQuery();
  return TRUE;
}

// First step of the maximum buy for all kinds. OnFundsReply either computes the quantity from the
// answer or, for kind 51, sends SendMaxBuyRequest as a second step.
BOOL CDlgYtd::SendFundsQuery() {
  const ClientInfo* rec = CurrentAccount();
  Request r;
  if (!NewRequest(m_helpers.pPort, &r)) return FALSE;
  r.job->SetFieldInt(f::kCurrency, m_nBz);
  // The mode stays 0 without an account. Kind 16 raises it to 2 only while SysSettings.bfdyk is
  // set; either of the two account flags does so alone.
  int mark = 0;
  if (rec && (rec->ZJCXCZBZ || (rec->nKind == 16 && SysSettings.bfdyk) || rec->FYXZJCXCZBZ)) mark = 2;
  r.job->SetFieldInt(f::kQueryMode, mark);
  const GddmRow first = FirstGddmRow(rec);
  r.job->SetFieldInt(f::kAccountClass, first.nzhlb);
  r.job->SetFieldText(f::kGddm, ytd::FieldText(first.gddm, sizeof first.gddm).c_str(), 0);
  r.job->SetFieldInt(f::kFundsFlag164, 1);
  r.job->SetFieldInt(f::kFundsFlag165, 0);
  r.job->SetFunction(host::fn::kFunds);
  r.job->Send(m_hWnd, host::WM_HOST_REPLY, ytd::kTagFunds, 0);
  return TRUE;
}

// The request names no security: the host answers with holdings rows, and OnSellableReply looks
// for m_strCode among them.
BOOL CDlgYtd::QueryMaxSell() {
  UpdateData(TRUE);
  if (!IsCompleteCode(m_strCode)) return FALSE;
  TrimString(m_strCode);
  // A row selected in the view wins. PickGddmForCode chooses by the code's market only when
  // nothing is selected.
  BOOL selected = FALSE;
  GddmRow row = SelectedGddmRow(&selected);
  if (!selected) PickGddmForCode(CurrentAccount(), &row, m_strCode.c_str(), 0);
  Request r;
  if (!NewRequest(m_helpers.pPort, &r)) return FALSE;
  r.job->SetFieldInt(f::kAccountClass, row.nzhlb);
  r.job->SetFieldText(f::kGddm, ytd::FieldText(row.gddm, sizeof row.gddm).c_str(), 0);
  // The view is disabled only once a job exists, since a request that never left would bring no
  // reply to enable it again. OnSellableReply enables it on each of its paths.
  EnableView(0);
  r.job->SetFunction(host::fn::kHoldings);
  r.job->Send(m_hWnd, host::WM_HOST_REPLY, ytd::kTagSellable, 0);
  return TRUE;
}

// Second step for kind 51, called from OnFundsReply. f301 is the first funds row's balance, passed
// on as the host wrote it; it is empty when the funds answer failed or had no rows. The quantity
// comes back under kTagMaxBuy.
void CDlgYtd::SendMaxBuyRequest(const std::string& f301) {
  UpdateData(TRUE);
  BOOL selected = FALSE;
  GddmRow row = SelectedGddmRow(&selected);
  if (!selected) PickGddmForCode(CurrentAccount(), &row, m_strCode.c_str(), 0);
  Request r;
  if (!NewRequest(m_helpers.pPort, &r)) return;
  r.job->SetFieldInt(f::kAccountClass, row.nzhlb);
  r.job->SetFieldText(f::kGddm, ytd::FieldText(row.gddm, sizeof row.gddm).c_str(), 0);
  r.job->SetFieldText(f::kCode, m_strCode.c_str(), 0);
  r.job->SetFieldInt(f::kDirection, 0);
  r.job->SetFieldText(f::kLastPrice, m_strPrice.c_str(), 0);
  r.job->SetFieldText(f::kBalance, f301.c_str(), 0);
  r.job->SetFunction(host::fn::kMaxQuantity);
  r.job->Send(m_hWnd, host::WM_HOST_REPLY, ytd::kTagMaxBuy, 0);
}

void CDlgYtd::ShowMaxValue(const std::string& text) {
  if (ILabelCtrl* l = m_lblMaxValue.GetCtrl()) l->SetText(text.c_str());
  InvalidateDlgItem(this, static_cast<int>(ytd::kMaxValue));
}

// wp identifies the answer and lp carries the tag given to Send. The reference is held here for
// the whole dispatch, so the handlers get a plain pointer they must not keep.
LRESULT CDlgYtd::OnHostReply(WPARAM wp, LPARAM lp) {
  if (g_bExit) return 0;
  IAddinPort* port = m_helpers.pPort;
  HostRef<IKrJob> answer(port ? port->GetAnswerJob(wp) : nullptr);
  // Without an answer no handler runs, so the view that QueryMaxSell disabled has to be enabled
  // here.
  if (!answer) {
    EnableView(1);
    return 0;
  }
  switch (static_cast<DWORD>(lp)) {
    case ytd::kTagLookup: OnLookupReply(answer.get()); break;
    case ytd::kTagFunds: OnFundsReply(answer.get()); break;
    case ytd::kTagSellable: OnSellableReply(answer.get()); break;
    case ytd::REQTAG_GF:
      EnableView(1);
      if (answer->GetReturnCode() == 0) {
        // port needs no test here: answer can be set only when port was.
        port->PutCachedJob(MakeCacheQueryName(host::fn::kHoldings).c_str(), answer.get(), 0);
        FillGfList(0, 0);
      }
      break;
    case ytd::kTagMaxBuy:
      EnableView(1);
      // The checks run in this order so that an outdated or failed answer leaves the shown value
      // alone, and a field is read only once a row is current.
      if (AnswerFitsView(answer.get(), true) && answer->GetReturnCode() == 0 && FirstRow(answer.get()))
        ShowMaxValue(FieldOf(answer.get(), f::kSellable));
      break;
    default: EnableView(1); break;
  }
  return 0;
}

// Adds up the balances in the view's currency and takes off what the listed buy presets will cost.
// A failed answer leaves the funds at 0, which shows as a quantity of 0.
void CDlgYtd::OnFundsReply(IKrJob* answer) {
  if (!AnswerFitsView(answer, true)) return;
  const ClientInfo* rec = CurrentAccount();
  const std::string account = rec ? rec->szRequestAccount : std::string();
  double available = 0.0;
  std::string first301;
  if (answer->GetReturnCode() == 0) {
    const int n = answer->GetRowCount();
    answer->MoveFirst();
    for (int i = 0; i < n && answer->MoveNext(); ++i) {
      // Taken from row one whatever its currency or account, as only SendMaxBuyRequest uses it.
      if (i == 0) first301 = FieldOf(answer, f::kBalance);
      // A row that names no account counts as the current account's own.
      const std::string id = FieldOf(answer, f::kAccountId);
      if ((id.empty() || id == account) && std::atoi(FieldOf(answer, f::kCurrency).c_str()) == m_nBz)
        available += std::atof(FieldOf(answer, f::kBalance).c_str());
    }
  }
  if (rec && rec->nKind == 51 && m_cbDirection.GetCurSel() == 0) {
    SendMaxBuyRequest(first301);
    return;
  }
  double reserved = 0.0;
  for (int i = 0; i < m_listYtd.GetItemCount(); ++i) {
    // Rows with a flag other than 0 are sells and tie up no funds.
    if (m_listYtd.GetRowNbsflag(i) != 0) continue;
    // Each buy reserves its amount plus the fee: 1000 at 10.00 with a rate of 0.001 reserves
    // 10010. The cast makes the product a floating one from the start.
    reserved += static_cast<double>(m_listYtd.GetRowNkmsl(i)) * m_listYtd.GetRowCbj(i) * (m_dFeeRate + 1.0);
  }
  const long long q = MaxBuyQuantity(available, reserved, std::atof(m_strPrice.c_str()));
  ShowMaxValue(Format("%I64d", q));
}

bool CDlgYtd::AnswerFitsView(IKrJob* answer, bool buy) const {
  // An answer asked for the account shown before, or for the other
  // direction: the change has asked again for what the view shows now.
  // The account is compared as asked: on the active client.
  if ((m_cbDirection.GetCurSel() == 0) != buy) return false;
  char asked[100] = {};
  answer->GetRequestText(f::kAccountId, asked, sizeof asked, "");
  IAddinPort* port = m_helpers.pPort;
  HostRef<IKrClient> client(port ? port->GetActiveClient() : nullptr);
  const char* active = client ? client->GetAccountId() : nullptr;
  // With no active client there is nothing to compare with, and the answer is dropped.
  return active != nullptr && ytd::FieldText(asked, sizeof asked) == active;
}

// Finds the holding of the code now in the view, keeps its shareholder code and seat, and shows
// what is left after the sell presets already listed.
void CDlgYtd::OnSellableReply(IKrJob* answer) {
  if (!AnswerFitsView(answer, false)) {
    EnableView(1);
    return;
  }
  bool found = false;
  if (answer->GetReturnCode() == 0 && answer->GetRowCount() > 0 && FirstRow(answer)) {
    const int n = answer->GetRowCount();
    for (int i = 0; i < n && !g_bExit; ++i) {
      // FirstRow has already made row one current, so the cursor moves only from the second pass
      // on.
      if (i > 0 && !answer->MoveNext()) break;
      if (FieldOf(answer, f::kCode) != m_strCode) continue;
      found = true;
      break;
    }
  }
  if (found) {
    // Both codes must be stored before the loop below, which compares the listed rows with them.
    m_strSellGddm = FieldOf(answer, f::kGddm);
    m_strSellXwdm = FieldOf(answer, f::kSeat);
    m_nMaxSell = std::atoll(FieldOf(answer, f::kSellable).c_str());
    for (int i = 0; i < m_listYtd.GetItemCount(); ++i) {
      if (m_listYtd.GetRowNbsflag(i) == 0) continue;
      if (m_listYtd.GetRowZqdm(i) != m_strCode || m_listYtd.GetRowGddm(i) != m_strSellGddm ||
          m_listYtd.GetRowXwdm(i) != m_strSellXwdm)
        continue;
      // Only sells of the same security, shareholder code and seat draw on this holding. With 1000
      // sellable and presets of 300 and 200, 500 remain; presets of 1200 would give -200, shown as
      // 0.
      m_nMaxSell -= m_listYtd.GetRowNkmsl(i);
    }
    if (m_nMaxSell < 0) m_nMaxSell = 0;
    ShowMaxValue(Format("%I64d", m_nMaxSell));
  } else {
    m_strSellGddm.clear();
    m_strSellXwdm.clear();
    ShowMaxValue("0");
  }
  EnableView(1);
}

// A failed lookup keeps the old name and lookup code, yet still moves the focus to the price and
// asks for the quantity.
void CDlgYtd::OnLookupReply(IKrJob* answer) {
  if (answer->GetReturnCode() == 0 && FirstRow(answer)) {
    const std::string name = FieldOf(answer, f::kName);
    if (name != m_strName) {
      m_strName = name;
      // When the answer carries no name, the host's stock record supplies it: the text from byte 8
      // on, at most the remaining 204 bytes.
      if (m_strName.empty() && m_helpers.pPort) {
        char record[212] = {};
        m_helpers.pPort->ReadStockData(m_strCode.c_str(), m_nMarket, host::kStockDataName, record, 1, 0, 0, 0, 0);
        m_strName = ytd::FieldText(record + 8, sizeof record - 8);
      }
    }
    // Marks this code as looked up. OnCurAccountChanged repeats the quantity query only while the
    // edit still holds it.
    m_strLookupCode = m_strCode;
    UpdateData(FALSE);
  }
  InvalidateDlgItem(this, static_cast<int>(ytd::kName));
  // This must come before the queries below, because QueryMaxSell disables the view again until
  // its own answer arrives.
  EnableView(1);
  FocusItem(ytd::kPrice);
  const ClientInfo* rec = CurrentAccount();
  const bool buy = m_cbDirection.GetCurSel() == 0;
  // For kind 51 the host needs a price to work out the maximum, so the query waits for
  // OnKillFocusPrice.
  if (rec && rec->nKind == 51 && buy) return;
  if (buy)
    QueryMaxBuy();
  else
    QueryMaxSell();
}
