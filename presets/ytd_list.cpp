// The pre-filled order list (8950): the current account's waiting
// pre-filled orders, rebuilt from copies taken under the account's preset
// lock, a row appended per placement, rows marked finished by the trigger
// engine's removal notice or the delete button, and dropped by the
// one-second clean-up.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "accounts/account_indexes.h"
#include "host/addin_port.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "platform/controls/commctrl.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "presets/preset_rows.h"
#include "presets/ytd_panel.h"
#include "presets/ytd_text.h"
#include "services/lists/header_ctrl.h"
#include "services/sys_settings.h"
#include "services/tip_list.h"

namespace {

constexpr COLORREF kBuyColour = 0x0000FF;
constexpr COLORREF kSellColour = 0xFF0000;
constexpr COLORREF kCellBack = 0xFAFAFA;
constexpr int kColumns = 7;
constexpr UINT kStrSentNotDeleted = 11520;        // %d条选定的预填单...已经发出
constexpr UINT kStrSentNotDeletedPreset = 11521;  // the same, of a strategy preset

struct YtdColumn {
  UINT header;
  int field;
};
constexpr YtdColumn kYtdColumns[kColumns] = {
    {10303, 143}, {10250, 141}, {10290, 131}, {10291, 145}, {10292, 144}, {10256, 140}, {10332, 147},
};
int SortKindOf(int field) { return field == 140 || field == 144 ? 1 : field == 145 ? 3 : 2; }

bool Stopping() { return g_bExit.load() != 0; }

// Listed: armed, not done, a stock pre-filled order with a quantity.
bool Listed(const YmdInfo& r) { return r.BRUNNING != 0 && r.bfinished == 0 && r.bytd && !r.bqhflag && r.wtsl > 0; }

std::string ConditionText(const YmdInfo& r) {
  const bool two = r.xsflag == 2;
  if (r.mdfs == 2) {
    if (g_nFirstAccountKind == 7) return ytd::Res(r.bsflag == 0 ? 11010 : 11011);
    return ytd::Res(r.bsflag == 0 ? 10151 : 10152);
  }
  switch (r.mdtype) {
    case 0: return Format(ytd::Res(two ? 10153 : 10154), r.cfjg);
    case 1: return Format(ytd::Res(two ? 10155 : 10156), r.cfjg);
    case 2: return Format(ytd::Res(two ? 10157 : 10158), r.cfjg);
    case 3: return Format(ytd::Res(two ? 10159 : 10160), r.cfjg);
    case 5: return Format(ytd::Res(10164), r.cfsj.hour, r.cfsj.minute, r.cfsj.second);
    case 6: return Format(ytd::Res(10165), r.cfsj.hour, r.cfsj.minute, r.cfsj.second);
    default: return {};
  }
}

// The seven cell texts of a record.
std::vector<std::string> CellTexts(const YmdInfo& r) {
  return {
      Format("%d:%02d", r.mdsj.hour, r.mdsj.minute),
      ytd::FieldText(r.zqmc, sizeof r.zqmc),
      ConditionText(r),
      Format(r.xsflag == 2 ? "%.2f" : "%.3f", r.dspeckwtjg),
      Format("%ld", r.wtsl),
      ytd::FieldText(r.zqdm, sizeof r.zqdm),
      ytd::Res(r.bcftip == 0 ? 10163 : 10162),
  };
}

// Copies of the account's presets, taken under its preset lock.
std::vector<YmdInfo> CopyPresets(ClientInfo* rec) {
  std::vector<YmdInfo> copies;
  if (!rec->pYmdLock) return copies;
  ScopedLock lock(*rec->pYmdLock);
  copies.reserve(rec->YmdList.size());
  for (const YmdInfo* r : rec->YmdList) {
    if (Stopping()) break;
    if (r) copies.push_back(*r);
  }
  return copies;
}

// The panel's client context with the list's font selected.
class ListDC {
 public:
  ListDC(CWnd* panel, CTradeListCtrl& list) : m_dc(panel) { m_old = m_dc.SelectObject(list.GetListFont()); }
  ~ListDC() {
    if (m_old) m_dc.SelectObject(m_old);
  }
  ListDC(const ListDC&) = delete;
  ListDC& operator=(const ListDC&) = delete;
  CDC* dc() { return &m_dc; }

 private:
  CClientDC m_dc;
  CFont* m_old = nullptr;
};

}  // namespace

void CDlgYtd::InitYtdList() {
  CXHeaderCtrl* head = &m_listYtd.GetSortHeader();
  m_pHdrYtd = head;
  head->SetTextColor(0x000000);
  head->SetFaceColor(0xC8D0D4);
  m_listYtd.SendMessage(LVM_SETBKCOLOR, 0, kCellBack);
  m_listYtd.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  m_listYtd.SetExtraFlag(1);
  m_listYtd.SetNotifyWnd(m_hWnd);
  head->EnableContextMenu(false);
  m_listYtd.SetMenuMode(0);
  m_listYtd.EnableCheckBoxes(true);
  const int edition = g_nEdition;
  m_listYtd.SetTitle(ytd::Res(edition == 45 || edition == 81 || edition == 51 ? 10116 : 10115), 0);

  CClientDC dc(this);
  CFont* old = dc.SelectObject(head->GetFont());
  m_colsYtd.count = kColumns;
  for (int c = 0; c < kColumns; ++c) {
    const char* text = ytd::Res(kYtdColumns[c].header);
    const int w = static_cast<int>(dc.GetTextExtent(text).cx);
    m_colsYtd.base[c] = m_colsYtd.width[c] = w;
    m_listYtd.InsertColumn(c, text, LVCFMT_CENTER, w);
    head->SetColumnFormat(c, SortKindOf(kYtdColumns[c].field), 0, 0, 1);
  }
  dc.SelectObject(old);
}

void CDlgYtd::WriteYtdRow(int index, const YmdInfo& r, YmdInfo* live, ClientInfo* rec, CDC* dc) {
  const COLORREF colour = r.bsflag == 0 ? kBuyColour : kSellColour;
  const std::vector<std::string> texts = CellTexts(r);
  const int row = m_listYtd.InsertRow(index, texts[0], colour, kCellBack);
  if (row < 0) return;
  const int first = static_cast<int>(dc->GetTextExtent(texts[0]).cx) + m_listYtd.GetRowHeight();
  if (first > m_colsYtd.width[0]) m_colsYtd.width[0] = first;
  m_listYtd.SetRowPclientinfo(row, rec);
  m_listYtd.SetRowNwtfs(row, r.wtfs);
  m_listYtd.SetRowNzhlb(row, r.zhlb);
  m_listYtd.SetRowNbsflag(row, r.bsflag);
  m_listYtd.SetRowGddm(row, ytd::FieldText(r.gddm, sizeof r.gddm));
  m_listYtd.SetRowZjzh(row, rec ? rec->szAccountId : std::string());
  m_listYtd.SetRowXwdm(row, ytd::FieldText(r.xwdm, sizeof r.xwdm));
  m_listYtd.SetRowZqdm(row, ytd::FieldText(r.zqdm, sizeof r.zqdm));
  m_listYtd.SetRowNscflag(row, r.scflag);
  m_listYtd.SetRowPymdInfo(row, live);
  m_listYtd.SetRowNkmsl(row, r.wtsl);
  m_listYtd.SetRowCbj(row, r.dspeckwtjg);
  m_listYtd.SetRowStatus(row, ytd::kRowActive);
  for (int c = 1; c < kColumns; ++c) {
    m_listYtd.SetCellText(row, c, texts[c], colour, kCellBack);
    const int w = static_cast<int>(dc->GetTextExtent(texts[c]).cx);
    if (w > m_colsYtd.width[c]) m_colsYtd.width[c] = w;
  }
}

void CDlgYtd::RefreshYtdList() {
  ClientInfo* rec = CurrentAccount();
  if (!rec) {
    m_listYtd.DeleteAllRows();
    m_listYtd.EnableRedraw(true);
    return;
  }
  ListDC dc(this, m_listYtd);
  for (int c = 0; c < kColumns; ++c) m_colsYtd.width[c] = m_colsYtd.base[c];
  m_listYtd.EnableRedraw(false);
  m_listYtd.DeleteAllRows();
  m_bListRefreshing = TRUE;
  m_listYtd.SetUpdating(true);
  const std::vector<YmdInfo> copies = CopyPresets(rec);
  // The newest preset stands in the top row: the copies are walked from the
  // newest, each row appended below the last.
  for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
    if (Stopping()) break;
    if (!Listed(*it)) continue;
    WriteYtdRow(m_listYtd.GetItemCount(), *it, FindYmdRecord(rec, &*it), rec, dc.dc());
  }
  for (int c = 0; c < kColumns; ++c) m_listYtd.SetColumnWidth(c, m_colsYtd.width[c]);
  m_listYtd.SetUpdating(false);
  m_listYtd.EnableRedraw(true);
  m_bListRefreshing = FALSE;
}

void CDlgYtd::AddYtdRow(YmdInfo copy, YmdInfo* live) {
  m_bRowAdding = TRUE;
  m_listYtd.SetUpdating(true);
  m_listYtd.EnableRedraw(false);
  {
    ListDC dc(this, m_listYtd);
    WriteYtdRow(m_listYtd.GetItemCount(), copy, live, CurrentAccount(), dc.dc());
  }
  for (int c = 0; c < kColumns; ++c) m_listYtd.SetColumnWidth(c, m_colsYtd.width[c]);
  m_listYtd.SetUpdating(false);
  m_listYtd.Invalidate();
  m_listYtd.EnableRedraw(true);
  m_bRowAdding = FALSE;
}

// Only a block the engine offered is taken (and then freed here); its
// entries are only compared with the rows' own pointers, never followed: a
// row marked finished is not used to reach its record again.
LRESULT CDlgYtd::OnYmdDone(WPARAM wp, LPARAM lp) {
  void** block = reinterpret_cast<void**>(wp);
  if (!block || !ClaimYmdNotice(block)) return 0;
  const std::unique_ptr<void*[]> owned(block);
  const int n = lp > 0 ? static_cast<int>(lp) : 0;
  if (block[0] != CurrentAccount() || m_listYtd.GetItemCount() == 0 || n == 0) return 0;
  m_bRowsMarking = TRUE;
  const bool marked = MarkFinishedRows(m_listYtd, block[0], block + 1, n, ytd::kRowFinished) > 0;
  m_bRowsMarking = FALSE;
  if (marked) ArmCleanup();
  return 0;
}

void CDlgYtd::ArmCleanup() {
  if (m_bCleanupArmed) return;
  m_bCleanupArmed = TRUE;
  SetTimer(ytd::TIMER_CLEANUP, 1000, nullptr);
}

void CDlgYtd::PurgeYtdRows() {
  if (m_listYtd.GetItemCount() == 0) return;
  if (g_bYtdCleanupRunning) return;
  g_bYtdCleanupRunning = 1;
  auto busy = [this] { return m_bRowAdding || m_bDeleting || m_bRowsMarking || m_bListRefreshing; };
  if (busy()) {
    g_bYtdCleanupRunning = 0;
    return;
  }
  m_bCleanupArmed = FALSE;
  KillTimer(ytd::TIMER_CLEANUP);
  bool lostEntryPreset = false;
  const bool complete = PurgeFinishedPresetRows(
      m_listYtd, ytd::kRowFinished, [&] { return busy() || Stopping(); },
      [&](int row) { lostEntryPreset = lostEntryPreset || m_listYtd.GetRowZqdm(row) == m_strCode; },
      [&] {
        for (int c = 0; c < kColumns && !Stopping(); ++c) {
          m_colsYtd.width[c] = m_colsYtd.base[c];
          m_listYtd.SetColumnWidth(c, m_colsYtd.width[c]);
        }
      });
  if (!complete) {
    if (!Stopping()) ArmCleanup();
    g_bYtdCleanupRunning = 0;
    return;
  }
  if (lostEntryPreset) {
    if (m_cbDirection.GetCurSel() == 0)
      QueryMaxBuy();
    else
      QueryMaxSell();
  }
  g_bYtdCleanupRunning = 0;
}

void CDlgYtd::OnSelectAll() {
  if (m_bSelecting) return;
  m_bSelecting = TRUE;
  CheckAllRows(m_listYtd, true);
  m_bSelecting = FALSE;
}

void CDlgYtd::OnClearAll() {
  if (m_bSelecting) return;
  m_bSelecting = TRUE;
  CheckAllRows(m_listYtd, false);
  m_bSelecting = FALSE;
}

void CDlgYtd::OnDeleteYtd() {
  m_bDeleting = TRUE;
  const int n = m_listYtd.GetItemCount();
  if (n == 0) {
    m_bDeleting = FALSE;
    return;
  }
  ClientInfo* rec = CurrentAccount();
  const int kind = rec ? rec->nKind : 0;
  const std::string accountId = rec ? rec->szAccountId : std::string();
  const bool prefilled = kind == 45 || kind == 81 || kind == 51;
  if (m_listYtd.GetCheckedCount() == 0) {
    ShowMessage(ytd::Res(prefilled ? 10166 : 10167), MB_ICONINFORMATION);
    m_bDeleting = FALSE;
    return;
  }
  if (ShowMessage(ytd::Res(prefilled ? 10168 : 10169), MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL) {
    m_bDeleting = FALSE;
    return;
  }
  // A logout while the box was up may have freed rec: read it again.
  if (rec && !StillCurrent(rec, accountId)) rec = nullptr;
  bool deleted = false;
  std::vector<int> rows;
  for (int i = 0; i < m_listYtd.GetItemCount(); ++i)
    if (m_listYtd.GetCellCheck(i, 0) && m_listYtd.GetRowStatus(i) == ytd::kRowActive) rows.push_back(i);
  // A preset the engine holds (its order is out or waits in the tip list)
  // is left out of the delete: its order goes on, and the row says so.
  std::vector<int> sent;
  if (rec && rec->pYmdLock) {
    // The workers read these flags: they are written under the account's
    // preset lock, and only on records still in the account's list.
    ScopedLock lock(*rec->pYmdLock);
    const std::unordered_set<const void*> live(rec->YmdList.begin(), rec->YmdList.end());
    for (int i : rows) {
      auto* r = static_cast<YmdInfo*>(m_listYtd.GetRowPymdInfo(i));
      if (r && m_listYtd.GetRowPclientinfo(i) == rec && live.count(r)) {
        if (r->bbusy != 0) {
          sent.push_back(i);
          continue;
        }
        r->BRUNNING = 0;
        r->bfinished = 1;
      }
    }
  }
  for (int i : rows) {
    if (std::find(sent.begin(), sent.end(), i) != sent.end()) continue;
    m_listYtd.SetRowStatus(i, ytd::kRowFinished);
    deleted = true;
  }
  m_bDeleting = FALSE;
  if (deleted) ArmCleanup();
  if (!sent.empty())
    ShowMessage(Format(ytd::Res(prefilled ? kStrSentNotDeleted : kStrSentNotDeletedPreset),
                       static_cast<int>(sent.size())).c_str());
}

// A logout takes the account's rows out at once, as the tip list's: their
// records go with the account.
LRESULT CDlgYtd::OnAccountState(WPARAM wp, LPARAM) {
  const auto* rec = reinterpret_cast<const ClientInfo*>(wp);
  if (rec && !rec->bLoggedIn) m_listYtd.DeleteRowsOf(rec);
  return 0;
}

void CDlgYtd::OnTipList() {
  OpenTipList(m_helpers.pPort);
}

void CDlgYtd::OnDblClkYtdList(NMHDR*, LRESULT* result) {
  const int row = m_listYtd.GetFirstSelectedRow();
  if (row >= 0) {
    const std::string code = m_listYtd.GetRowZqdm(row);
    if (code != m_strCode) {
      m_strCode = code;
      UpdateData(FALSE);
      OnChangeCode();
    }
  }
  if (result) *result = 0;
}
