// The view's host messages: activation, refresh, the host's replies by tag,
// the current-account notice, the trigger engine's preset-done notice, the
// mini quote's price clicks and the timers; and the view's queries.
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/feature.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/ymd_notices.h"
#include "module/zdyhy_table.h"
#include "platform/text/format.h"
#include "platform/ui/window.h"
#include "presets/preset_rows.h"
#include "presets/qh_ymd.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "tessel/clib/clib_string.h"

namespace {

namespace f = host::field;

bool Stopping() { return g_bExit.load() != 0; }

// Reads one field of the job's current row into a zero-filled buffer and cuts it at the first NUL.
// A field the host writes nothing for therefore comes back as an empty string, which callers test
// with empty().
std::string Field(IKrJob* job, int field, int size = 200) {
  std::string buffer(static_cast<size_t>(size), '\0');
  job->GetFieldValue(field, buffer.data(), size, 0);
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

}  // namespace

// The settings are loaded before LoadContracts because that method looks at
// SysSettings.QHUseZxOrAll to decide whether the contract list is filtered by the custom
// contracts.
LRESULT CQhYmd::OnViewActivate(WPARAM, LPARAM) {
  LoadSysSettings(m_helpers.pPort, SYSSET_QHSET);
  SendFundsQuery();
  LoadContracts();
  UpdateData(FALSE);
  ::SetFocus(m_cbContract.GetSafeHwnd());
  return 0;
}

// With lp 1 and the account's switchlistheader set, the positions list is emptied and its columns
// are built again before the query. In other cases the columns stay, and the quantities and
// positions are asked for again. Nothing happens unless this view is the host's active one.
LRESULT CQhYmd::OnViewRefresh(WPARAM, LPARAM lp) {
  IFeatureForMainView* active = m_helpers.pPort ? m_helpers.pPort->GetActiveView() : nullptr;
  if (!active || active->GetHwnd() != m_hWnd) return 0;
  ClientInfo* rec = CurrentAccount();
  if (lp == 1 && rec && rec->Config.switchlistheader) {
    m_listGf.EnableRedraw(false);
    // Rows and columns both go first: SetupQueryColumns inserts its columns from index 0 and
    // starts from an empty layout.
    m_listGf.DeleteAllRows();
    m_listGf.DeleteAllColumns();
    m_listGf.EnableRedraw(true);
    SetupQueryColumns(m_listGf, m_pHdrGf, m_colsGf, m_nGfFunc, 11031, m_gfFields, m_nGfFields);
    EnableView(0);
    // EnableView(1) normally comes from OnHostReply. When no query went out there is no reply to
    // wait for, so the view has to be enabled again here.
    if (!SendPositionsQuery(m_nGfFunc)) EnableView(1);
    return 0;
  }
  QueryMaxQuantities();
  RefreshPositions(FALSE);
  return 0;
}

// Fills the list from the cached answer when bUseCache allows it and the account does not ask for
// a real refresh; otherwise it disables the view and sends the query.
void CQhYmd::RefreshPositions(BOOL bUseCache) {
  UpdateData(TRUE);
  IKrJob* cached = CachedJob(m_nGfFunc);
  ClientInfo* rec = CurrentAccount();
  const bool clickRefresh = rec && rec->Config.clickrefreshzjgf;
  // The cached job serves here just as proof that an answer exists. Its reference is given back at
  // once, and the pointer is then tested but not used; FillPositionsList fetches the job for
  // itself.
  if (cached) cached->Release();
  if (cached && bUseCache && !clickRefresh) {
    FillPositionsList();
    return;
  }
  EnableView(0);
  if (!SendPositionsQuery(m_nGfFunc)) EnableView(1);
}

// TRUE means the job was handed to Send. The rows come later through OnHostReply under REQTAG_GF.
// FALSE tells the caller that no reply will follow, so it must enable the view itself.
BOOL CQhYmd::SendPositionsQuery(int nFunction) {
  if (Stopping() || !m_helpers.pPort) return FALSE;
  IKrClient* client = m_helpers.pPort->GetActiveClient();
  IKrJob* job = client ? client->CreateJob(0, 0) : nullptr;
  if (!job) {
    if (client) client->Release();
    return FALSE;
  }
  job->SetFieldText(f::kAccountId, client->GetAccountId(), 0);
  job->SetFunction(static_cast<WORD>(nFunction));
  job->Send(m_hWnd, host::WM_HOST_REPLY, qh::REQTAG_GF, 0);
  job->Release();
  client->Release();
  return TRUE;
}

BOOL CQhYmd::SendContractsQuery() {
  SendQhQuery(this, m_helpers.pPort, m_hWnd, qh::kFnContracts, qh::REQTAG_QHHY);
  return TRUE;
}

BOOL CQhYmd::SendFundsQuery() {
  SendQhQuery(this, m_helpers.pPort, m_hWnd, qh::kFnFunds, qh::REQTAG_ZJ);
  return TRUE;
}

// wp identifies the answer and lp is the tag given when the query was sent. Each case leaves
// through break, so the job is released once, at the end; a return added inside the switch would
// leak it.
LRESULT CQhYmd::OnHostReply(WPARAM wp, LPARAM lp) {
  if (Stopping()) return 0;
  IKrJob* job = m_helpers.pPort ? m_helpers.pPort->GetAnswerJob(static_cast<DWORD>(wp)) : nullptr;
  if (!job) {
    EnableView(1);
    return 0;
  }
  const DWORD tag = static_cast<DWORD>(lp);
  // QueryMaxQuantities does not disable the view, so its reply does not enable it either.
  // OnViewRefresh sends the quantities and the positions query together, and a quick quantities
  // reply would otherwise unlock the form while the positions are still out.
  if (tag != qh::REQTAG_KMSL) EnableView(1);
  // The pending mark and its timer are cleared before the return code is looked at, so a failed
  // answer also leaves AskTradingCodes free to ask again.
  if (tag == qh::REQTAG_JYBM) {
    m_bTradingCodesAsked = FALSE;
    KillTimer(qh::TIMER_JYBM_WAIT);
  }
  const bool ok = job->GetReturnCode() == 0;
  if (ok) {
    switch (tag) {
      case qh::REQTAG_GF:
        // The answer goes into the cache before the fill, because FillPositionsList reads the
        // cached job and not this one.
        m_helpers.pPort->SetCachedJob(MakeCacheQueryName(m_nGfFunc).c_str(), job, 0);
        FillPositionsList();
        break;
      case qh::REQTAG_QHHY: {
        m_helpers.pPort->SetCachedJob(MakeCacheQueryName(qh::kFnContracts).c_str(), job, 0);
        IKrJob* codes = CachedJob(qh::kFnTradingCodes);
        // Without the trading codes the contract list is not rebuilt yet: the REQTAG_JYBM answer
        // does that. With them, everything needed is cached and the list is filled at once.
        if (!codes) {
          AskTradingCodes();
        } else {
          codes->Release();
          // LoadContracts empties the combo, so the chosen contract is noted before the reload and
          // selected again after it.
          KeepChosenContract();
          LoadTradingCodes();
          LoadContracts();
          RestoreKeptContract();
        }
        UpdateData(FALSE);
        break;
      }
      case qh::REQTAG_JYBM:
        m_helpers.pPort->SetCachedJob(MakeCacheQueryName(qh::kFnTradingCodes).c_str(), job, 0);
        KeepChosenContract();
        LoadContracts();
        LoadTradingCodes();
        RestoreKeptContract();
        break;
      case qh::REQTAG_ZJ: {
        job->MoveFirst();
        // The first MoveNext after MoveFirst steps onto the first row. An answer without rows
        // gives empty funds, and QueryMaxQuantities then asks nothing.
        const std::string funds = job->MoveNext() ? Field(job, f::kBalance) : std::string();
        SetLabelText(m_lblFunds, qh::kFunds, funds);
        UpdateData(FALSE);
        InvalidateDlgItem(this, static_cast<int>(qh::kFunds));
        // The quantities of a new account wait for its funds and its codes.
        if (m_bAvailAfterFunds && !SelectedText(m_cbJybm).empty()) {
          // Cleared before asking, so later funds answers for the same account do not start this
          // query again.
          m_bAvailAfterFunds = FALSE;
          QueryMaxQuantities();
        }
        break;
      }
      case qh::REQTAG_KMSL:
        // Two steps after MoveFirst lead to the second row, where the six quantities are read from
        // consecutive field numbers starting at kBuyOpen.
        job->MoveFirst();
        job->MoveNext();
        job->MoveNext();
        for (int i = 0; i < 6; ++i) m_strAvail[static_cast<size_t>(i)] = Field(job, f::kBuyOpen + i);
        OnSelchangeOffset();
        break;
      default: break;
    }
  }
  job->Release();
  return 0;
}

// Rebuilds the contract combo from the cached answer. When nothing is cached it sends the query
// and returns with the combo untouched; OnHostReply takes it up again under REQTAG_QHHY.
void CQhYmd::LoadContracts() {
  IKrJob* job = CachedJob(qh::kFnContracts);
  if (!job) {
    SendContractsQuery();
    return;
  }
  m_cbContract.ResetContent();
  job->MoveFirst();
  // The custom contracts are read before they filter the list.
  if (SysSettings.QHUseZxOrAll) LoadZdyhyFile(m_helpers.pPort);
  // Codes are joined with a comma on both sides so that whole codes are matched. With ",cu2401,"
  // in the text, a search for ",u2401," finds nothing, though the bare letters would.
  std::string custom = ",";
  // The count is capped at kZdyhyMax, since a larger one would lead the loop past the end of the
  // table's arrays.
  const int count = static_cast<int>(ZdyhyTable.count > static_cast<std::uint32_t>(kZdyhyMax) ? kZdyhyMax
                                                                                               : ZdyhyTable.count);
  for (int i = 0; i < count; ++i) {
    custom += std::string(ZdyhyTable.code[i], strnlen(ZdyhyTable.code[i], sizeof ZdyhyTable.code[i]));
    custom += ",";
  }
  // The index counts the answer's rows, including those filtered out. If rows 0 and 2 pass the
  // filter, their items carry 0 and 2, so item data leads back to the row in the answer where the
  // combo position would not.
  int index = 0;
  while (job->MoveNext()) {
    const std::string code = Field(job, f::kCode, 32);
    if (!SysSettings.QHUseZxOrAll || custom.find("," + code + ",") != std::string::npos) {
      const int item = m_cbContract.AddString(code.c_str());
      if (item >= 0) m_cbContract.SetItemData(item, static_cast<DWORD_PTR>(index));
    }
    ++index;
  }
  job->Release();
  IKrJob* codes = CachedJob(qh::kFnTradingCodes);
  if (!codes) {
    AskTradingCodes();
  } else {
    codes->Release();
    LoadTradingCodes();
  }
  LoadContractInfo();
}

// An empty selection leaves the earlier note in place. The contract therefore survives a call made
// while the combo is empty, until RestoreKeptContract uses it.
void CQhYmd::KeepChosenContract() {
  const std::string chosen = SelectedText(m_cbContract);
  if (!chosen.empty()) m_strKeptContract = chosen;
}

// Selects the noted contract once both the contracts and the trading codes are cached. Until then
// the note is kept, and the reply that completes the pair calls this again.
void CQhYmd::RestoreKeptContract() {
  if (m_strKeptContract.empty()) return;
  IKrJob* contracts = CachedJob(qh::kFnContracts);
  IKrJob* codes = CachedJob(qh::kFnTradingCodes);
  const bool known = contracts && codes;
  if (contracts) contracts->Release();
  if (codes) codes->Release();
  if (!known) return;  // the answer still to come restores it
  const std::string code = m_strKeptContract;
  // The note is taken out before the row is chosen, so one note is restored once and a later
  // reload does not bring back an old choice.
  m_strKeptContract.clear();
  SelectContractEntry(code);
  if (ChooseContractRow(code, true)) {
    // Without this account's funds yet, their answer asks.
    if (!::GetWindowTextString(::GetDlgItem(m_hWnd, static_cast<int>(qh::kFunds))).empty())
      m_bAvailAfterFunds = FALSE;
    QueryMaxQuantities();
  }
  UpdateData(FALSE);
}

// Keeps one trading-code query out at a time. The mark is dropped by the reply, by the wait timer
// or by an account change. A send that fails leaves it unset, so the next call tries again.
void CQhYmd::AskTradingCodes() {
  if (m_bTradingCodesAsked) return;
  m_bTradingCodesAsked = SendQhQuery(nullptr, m_helpers.pPort, m_hWnd, qh::kFnTradingCodes, qh::REQTAG_JYBM);
  // An answer that never comes is asked for again after the bounded wait.
  if (m_bTradingCodesAsked) SetTimer(qh::TIMER_JYBM_WAIT, kRequestWaitMs, nullptr);
}

void CQhYmd::LoadTradingCodes() {
  IKrJob* job = CachedJob(qh::kFnTradingCodes);
  if (!job) return;
  int n = job->GetRowCount();
  if (n > 10) n = 10;
  job->MoveFirst();
  // The lines are cleared first for two reasons: rows of an earlier answer must not remain, and
  // the copy below writes no terminator, so the zeros have to end the text.
  std::memset(m_acctLines, 0, sizeof m_acctLines);
  for (int k = 0; k < n; ++k) {
    if (job->MoveNext()) {
      // Seat S1, code G1 and class 21 give " S1 G1 21 ". Split at blanks, part 1 is empty, part 2
      // is the seat and part 4 the class; QueryMaxQuantities takes the parts by these numbers, so
      // the layout must change in both places.
      const std::string line = Format(" %s", Field(job, f::kSeat, 260).c_str()) +
                               Format(" %s", Field(job, f::kGddm, 260).c_str()) +
                               Format(" %s ", Field(job, f::kAccountClass, 260).c_str());
      std::memcpy(m_acctLines[k], line.data(), line.size() < 31 ? line.size() : 31);
    }
    UpdateData(FALSE);
  }
  job->Release();
}

// Asks for the largest quantities for the form's contract and price. It returns without a query
// when no funds are shown, no contract is selected or the price is negative, so callers may call
// it at any stage of loading. The reply fills m_strAvail.
void CQhYmd::QueryMaxQuantities() {
  UpdateData(TRUE);
  const std::string funds = ::GetWindowTextString(::GetDlgItem(m_hWnd, static_cast<int>(qh::kFunds)));
  if (funds.empty()) return;
  const std::string contract = SelectedText(m_cbContract);
  if (contract.empty()) return;
  // atof gives 0 for empty text, so a form without a price still passes.
  if (std::atof(m_strPrice.c_str()) < 0) return;
  IKrClient* client = m_helpers.pPort ? m_helpers.pPort->GetActiveClient() : nullptr;
  IKrJob* job = client ? client->CreateJob(0, 0) : nullptr;
  if (!job) {
    if (client) client->Release();
    return;
  }
  job->SetOption5(0);
  job->SetFunction(qh::kFnAvail);
  job->SetFieldText(f::kBalance, funds.c_str(), 0);
  job->SetFieldText(f::kLastPrice, m_strPrice.c_str(), 0);
  job->SetFieldText(f::kCode, contract.c_str(), 0);
  job->SetFieldText(f::kHoldingKind213, "81", 0);
  job->SetFieldText(f::kPriceType, "0", 0);
  job->SetFieldText(f::kHedge, m_bHedge ? "1" : "0", 0);
  job->SetFieldText(f::kAccountClass, m_strExchange.c_str(), 0);
  job->SetFieldText(f::kFuturesPrice705, m_strPrice.c_str(), 0);
  job->SetFieldText(706, m_strPrice.c_str(), 0);
  // The blanks on both sides make the match a whole word: class "2" does not match a line ending
  // in " 21 ".
  const std::string key = " " + m_strExchange + " ";
  for (const auto& line : m_acctLines) {
    if (!std::strstr(line, key.c_str())) continue;
    char value[32];
    // The first matching line supplies the seat and replaces the class set above. Without a match
    // no seat is set and m_strExchange stands as the class.
    job->SetFieldText(f::kSeat, clibGetField(line, value, sizeof value, 2, ' '), 0);
    job->SetFieldText(f::kAccountClass, clibGetField(line, value, sizeof value, 4, ' '), 0);
    break;
  }
  job->SetFieldText(f::kGddm, SelectedText(m_cbJybm).c_str(), 0);
  job->SetFieldText(f::kQueryMode, "2", 0);
  job->Send(m_hWnd, host::WM_HOST_REPLY, qh::REQTAG_KMSL, 0);
  job->Release();
  client->Release();
}

// wp is either kQuoteNotice, sent for the quote itself, or a clicked price in thousandths. With
// one decimal the inner Format builds "%.1f", and wp 3456200 becomes "3456.2".
LRESULT CQhYmd::OnHqPriceClick(WPARAM wp, LPARAM) {
  if (wp == qh::kQuoteNotice) {
    UpdateData(TRUE);
    float p = 0;
    if (m_quote.GetSafeHwnd() && m_quote.GetCtrl()) {
      char buffer[198] = {};
      m_quote.GetCtrl()->GetField(host::kGlanceFieldPrice, buffer, sizeof buffer, 0);
      p = static_cast<float>(std::atof(buffer));
    }
    // The quote fills the prices once after a contract change. Later notices stop here, so they do
    // not overwrite what the user has typed.
    if (!m_bNewContract) return 0;
    m_bNewContract = FALSE;
    m_nPriceDecimals = CountDecimals(m_szTick);
    const std::string text = Format(Format("%%.%df", m_nPriceDecimals).c_str(), static_cast<double>(p));
    m_strPrice = text;
    m_strTrigPrice = text;
    UpdateData(FALSE);
    QueryMaxQuantities();
    return 0;
  }
  if (!SysSettings.FILLPRICE) return 0;
  UpdateData(TRUE);
  m_nPriceDecimals = CountDecimals(m_szTick);
  m_strPrice = Format(Format("%%.%df", m_nPriceDecimals).c_str(), static_cast<unsigned>(wp) * 0.001);
  UpdateData(FALSE);
  QueryMaxQuantities();
  return 0;
}

LRESULT CQhYmd::OnCurAccountChanged(WPARAM, LPARAM) {
  FillPresetList();
  // The trading codes, seats, quantities and funds shown were the account's
  // before: they go, and this account's are loaded or asked for.
  std::memset(m_acctLines, 0, sizeof m_acctLines);
  m_cbJybm.ResetContent();
  for (std::string& a : m_strAvail) a.clear();
  SetLabelText(m_lblBuyAvail, qh::kBuyAvail, "");
  SetLabelText(m_lblSellAvail, qh::kSellAvail, "");
  SetLabelText(m_lblFunds, qh::kFunds, "");
  // The contract in the form stays chosen, with this account's codes once
  // they are known, and its quantities asked once its funds are known too.
  KeepChosenContract();
  // Funds and codes may arrive in either order. If the funds come first, no trading code is
  // selected yet and the flag stays set until RestoreKeptContract asks. If the codes come first,
  // that query stops at the empty funds label, and the funds reply asks instead.
  m_bAvailAfterFunds = TRUE;
  // A query still out was the other account's: this one is asked anew.
  m_bTradingCodesAsked = FALSE;
  KillTimer(qh::TIMER_JYBM_WAIT);
  IKrJob* contracts = CachedJob(qh::kFnContracts);
  IKrJob* codes = CachedJob(qh::kFnTradingCodes);
  if (!contracts) {
    SendContractsQuery();  // its answer asks for the codes when they are not known
  } else if (codes) {
    LoadTradingCodes();
    RestoreKeptContract();
  } else {
    AskTradingCodes();
  }
  if (contracts) contracts->Release();
  if (codes) codes->Release();
  SendFundsQuery();
  RefreshPositions(FALSE);
  return 0;
}

// A logout takes the account's rows out at once, as the tip list's: their
// records go with the account.
LRESULT CQhYmd::OnAccountState(WPARAM wp, LPARAM) {
  const auto* rec = reinterpret_cast<const ClientInfo*>(wp);
  if (rec && !rec->bLoggedIn) m_listYmd.DeleteRowsOf(rec);
  return 0;
}

LRESULT CQhYmd::OnYmdDone(WPARAM wp, LPARAM lp) {
  // Only a block the engine offered is taken (and then freed here): [account,
  // records...], whose pointers are only compared, never read through.
  void** block = reinterpret_cast<void**>(wp);
  if (!block || !ClaimYmdNotice(block)) return 0;
  // The count excludes the account pointer in block[0], which is why the records start at block +
  // 1. A negative count is taken as 0.
  const int n = lp > 0 ? static_cast<int>(lp) : 0;
  const ClientInfo* rec = static_cast<const ClientInfo*>(block[0]);
  if (rec != CurrentAccount() || m_listYmd.GetItemCount() == 0) {
    delete[] block;
    return 0;
  }
  // While this is set, PurgeFinishedRows counts the list as busy and removes no rows from under
  // the marking.
  m_bMarkingDone = TRUE;
  const int marked = MarkFinishedRows(m_listYmd, rec, block + 1, n, qh::kRowFinished);
  delete[] block;
  m_bMarkingDone = FALSE;
  if (marked > 0) StartCleanupTimer();
  SendFundsQuery();
  RefreshPositions(FALSE);
  return 0;
}

// The flag keeps a burst of notices from calling SetTimer again, which would restart the second
// each time and push the removal further off.
void CQhYmd::StartCleanupTimer() {
  if (m_bCleanupArmed) return;
  m_bCleanupArmed = TRUE;
  SetTimer(qh::TIMER_CLEANUP, 1000, nullptr);
}

void CQhYmd::OnTimer(UINT_PTR id) {
  if (id == qh::TIMER_START) {
    KillTimer(qh::TIMER_START);
    FillPresetList();
    FillCustomList();
    RefreshPositions(FALSE);
    ::SetFocus(m_cbContract.GetSafeHwnd());
  } else if (id == qh::TIMER_CLEANUP) {
    // While trading is locked the timer keeps ticking, so the removal is tried again a second
    // later.
    if (!m_helpers.pPort || !m_helpers.pPort->IsTradeLocked()) PurgeFinishedRows();
  } else if (id == qh::TIMER_JYBM_WAIT) {
    KillTimer(qh::TIMER_JYBM_WAIT);
    if (m_bTradingCodesAsked) {
      // AskTradingCodes returns at once while the mark is set, so it is dropped first. A query
      // that goes out starts a new wait.
      m_bTradingCodesAsked = FALSE;
      AskTradingCodes();
    }
  }
  CFeatureView::OnTimer(id);
}

LRESULT CQhYmd::OnListSorted(WPARAM, LPARAM) { return FillPositionsList(); }
