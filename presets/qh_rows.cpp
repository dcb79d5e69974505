// The rows of the view's three lists: the account's futures presets (full
// reload, one new row, the deferred removal of finished rows), the
// positions from the host's cached answer, the custom contracts; and what a
// double-click on a position or a custom contract puts into the form.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "accounts/account_indexes.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/zdyhy_table.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "platform/ui/window.h"
#include "presets/preset_rows.h"
#include "presets/qh_ymd.h"
#include "services/account_kinds.h"
#include "services/lists/list_messages.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

namespace f = host::field;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBack = RGB(250, 250, 250);

bool Stopping() { return g_bExit.load() != 0; }

// For fixed-size character arrays that may be filled to the last byte without a NUL; strnlen stops
// at the array's size.
std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Turns a known exchange number into its display name. An unknown number, or text that is no
// number, is shown as it came.
std::string ExchangeName(const std::string& number) {
  switch (std::atoi(number.c_str())) {
    case 21: return Res(11095);
    case 22: return Res(11096);
    case 23: return Res(11097);
    case 26: return Res(11098);
    default: return number;
  }
}

// Takes the code from its first digit on: "cu2401" gives "2401". A code without digits gives an
// empty text.
std::string DeliveryPeriod(const std::string& code) {
  const size_t digit = code.find_first_of("0123456789");
  return digit == std::string::npos ? std::string() : code.substr(digit);
}

std::string JobField(IKrJob* job, int field) {
  char buffer[200] = {};
  job->GetFieldValue(field, buffer, sizeof buffer, 0);
  return buffer;
}

}  // namespace

// Records the width a text needs without touching the list; ApplyWidths sets the columns after the
// fill. The width can just grow here, so a full reload first puts it back to the header's width.
void CQhYmd::WidenColumn(ListLayout& layout, CTradeListCtrl& list, int column, const std::string& text) {
  if (column < 0 || column >= qh::kMaxListColumns) return;
  CClientDC dc(this);
  // The list's own font is selected for measuring, as the DC's default font would give other
  // widths. The old one goes back before the DC is destroyed.
  CFont* old = dc.SelectObject(list.GetListFont());
  int w = dc.GetTextExtent(text).cx;
  dc.SelectObject(old);
  if (column == 0) w += list.GetRowHeight();
  if (w > layout.anWidth[column]) layout.anWidth[column] = w;
}

void CQhYmd::ApplyWidths(CTradeListCtrl& list, const ListLayout& layout) {
  for (int i = 0; i < layout.nCount && i < qh::kMaxListColumns; ++i) list.SetColumnWidth(i, layout.anWidth[i]);
}

// p supplies the texts and may be a copy. record is the pointer stored with the row and should be
// the account's own record, not the copy's address. The cell texts come from the form's combos, so
// these must be filled before a row is built.
void CQhYmd::SetPresetRowTexts(int row, const YmdInfo& p, ClientInfo* rec, YmdInfo* record) {
  const COLORREF colour = p.bsflag == 0 ? kRed : kBlue;
  const int n = p.xsflag;
  std::string texts[10];
  texts[0] = Format("%d:%02d", p.mdsj.hour, p.mdsj.minute);
  texts[1] = Text(p.zqdm, sizeof p.zqdm);
  texts[2] = ComboText(m_cbKp, p.kpflag);
  // The inner Format puts the number of decimals into the resource text; its result is itself a
  // format, filled with the trigger kind, the comparison and the price.
  texts[3] = Format(Format(Res(11075), n).c_str(), ComboText(m_cbTrigKind, p.ncftj).c_str(),
                    ComboText(m_cbCompare, p.ncffx).c_str(), p.cfjg, Res(p.bsflag == 0 ? 11079 : 11080));
  // Kind 0 shows the sum of base price and offset: 3500 and 0.4 with one decimal give "3500.4".
  // Kind 1 shows just its combo text, and the others show the combo text with the offset.
  if (p.nbjfs == 0)
    texts[4] = Format(Format("%%.%df", n).c_str(), p.dspeckwtjg + p.fjgfd);
  else if (p.nbjfs == 1)
    texts[4] = ComboText(m_cbPriceType, 1);
  else
    texts[4] = Format(Format(Res(11078), n).c_str(), ComboText(m_cbPriceType, p.nbjfs).c_str(), p.fjgfd);
  texts[5] = Format("%ld", static_cast<long>(p.wtsl));
  texts[6] = Format("%d", p.nddcs);
  texts[7] = Res(p.bcftip ? 11076 : 11077);
  texts[8] = Res(p.btqbz ? 11070 : 11071);
  texts[9] = Text(p.zqmc, sizeof p.zqmc);
  m_listYmd.InsertRow(row, texts[0], colour, kBack);
  for (int c = 1; c < 10; ++c) m_listYmd.SetCellText(row, c, texts[c], colour, kBack);
  for (int c = 0; c < 10; ++c) WidenColumn(m_colsYmd, m_listYmd, c, texts[c]);
  m_listYmd.SetRowPclientinfo(row, rec);
  m_listYmd.SetRowNwtfs(row, p.wtfs);
  m_listYmd.SetRowNzhlb(row, p.zhlb);
  m_listYmd.SetRowNbsflag(row, p.bsflag);
  m_listYmd.SetRowGddm(row, Text(p.gddm, sizeof p.gddm));
  m_listYmd.SetRowZjzh(row, rec ? rec->szName : std::string());
  m_listYmd.SetRowXwdm(row, Text(p.xwdm, sizeof p.xwdm));
  m_listYmd.SetRowZqdm(row, texts[1]);
  m_listYmd.SetRowNscflag(row, p.scflag);
  m_listYmd.SetRowPymdInfo(row, record);
  m_listYmd.SetRowNkmsl(row, p.wtsl);
  m_listYmd.SetRowCbj(row, p.dspeckwtjg + p.fjgfd);
  // New rows start as shown. MarkFinishedRows is given kRowFinished for the finished ones, and the
  // purge looks for that status.
  m_listYmd.SetRowStatus(row, qh::kRowShown);
}

void CQhYmd::FillPresetList() {
  ClientInfo* rec = CurrentAccount();
  if (!rec || !rec->pYmdLock) {
    m_listYmd.EnableRedraw(true);
    return;
  }
  // Widths start again from the headers, so columns can shrink when the long texts of the previous
  // fill are gone.
  for (int i = 0; i < m_colsYmd.nCount; ++i) m_colsYmd.anWidth[i] = m_colsYmd.anHeader[i];
  m_listYmd.EnableRedraw(false);
  m_listYmd.DeleteAllRows();
  // Keeps PurgeFinishedRows away from the list until the fill is complete.
  m_bRowsFilling = TRUE;
  m_listYmd.SetUpdating(true);
  std::vector<YmdInfo> copies;
  {
    // The records are copied under the account's lock and the rows are built after it is released,
    // so whoever else needs the lock does not wait for text measuring and list drawing.
    ScopedLock lock(*rec->pYmdLock);
    for (const YmdInfo* r : rec->YmdList) {
      if (Stopping()) break;
      if (r) copies.push_back(*r);
    }
  }
  for (const YmdInfo& c : copies) {
    if (Stopping()) break;
    // A preset is listed while it is running, unfinished, marked both bytd and bqhflag, and has a
    // quantity above zero.
    if (!c.BRUNNING || c.bfinished || !c.bytd || !c.bqhflag || c.wtsl <= 0) continue;
    // Inserting at row 0 puts the last record of the list on top. The row needs the account's
    // record behind the copy, so it is looked up again.
    SetPresetRowTexts(0, c, rec, FindYmdRecord(rec, &c));
  }
  ApplyWidths(m_listYmd, m_colsYmd);
  m_listYmd.SetUpdating(false);
  m_listYmd.EnableRedraw(true);
  m_bRowsFilling = FALSE;
}

// Appends one row without a reload. Widths are not reset, so a column grows if the new text is
// longer and otherwise stays as it is.
void CQhYmd::AddPresetRow(YmdInfo preset, YmdInfo* pRecord) {
  m_bRowsRefreshing = TRUE;
  m_listYmd.SetUpdating(true);
  m_listYmd.EnableRedraw(false);
  SetPresetRowTexts(m_listYmd.GetItemCount(), preset, CurrentAccount(), pRecord);
  ApplyWidths(m_listYmd, m_colsYmd);
  m_listYmd.SetUpdating(false);
  m_listYmd.Invalidate(TRUE);
  m_listYmd.EnableRedraw(true);
  m_bRowsRefreshing = FALSE;
}

// Removes the rows marked finished, called from the cleanup timer. m_bCleanupGuard turns away a
// nested call made while a purge is running.
void CQhYmd::PurgeFinishedRows() {
  const int n = m_listYmd.GetItemCount();
  if (n == 0 || m_bCleanupGuard) return;
  m_bCleanupGuard = TRUE;
  auto busy = [this] {
    return m_bRowsRefreshing || m_bDeleting || m_bMarkingDone || m_bRowsFilling || !QhYmdPanelWnd.load() || Stopping();
  };
  // The timer is not stopped on this path, so a busy list is simply tried again at the next tick.
  if (busy()) {
    m_bCleanupGuard = FALSE;
    return;
  }
  KillTimer(qh::TIMER_CLEANUP);
  // The armed flag has to go together with the timer. Were it left set, StartCleanupTimer below
  // would return at once and an incomplete purge would not be resumed.
  m_bCleanupArmed = FALSE;
  const bool complete = PurgeFinishedPresetRows(m_listYmd, qh::kRowFinished, busy, nullptr, [this] {
    for (int i = 0; i < m_colsYmd.nCount && !Stopping(); ++i) {
      m_colsYmd.anWidth[i] = m_colsYmd.anHeader[i];
      m_listYmd.SetColumnWidth(i, m_colsYmd.anHeader[i]);
    }
  });
  if (!complete) StartCleanupTimer();
  m_bCleanupGuard = FALSE;
}

// Rebuilds the positions list from the cached answer and returns the number of rows added. Without
// a cached answer the list stays as it is; an answer with no rows empties it.
int CQhYmd::FillPositionsList() {
  IKrJob* job = CachedJob(m_nGfFunc);
  if (!job) return 0;
  m_listGf.EnableRedraw(false);
  m_listGf.DeleteAllRows();
  job->MoveFirst();
  const int n = job->GetRowCount();
  if (n <= 0) {
    m_listGf.EnableRedraw(true);
    ::SetFocus(m_cbContract.GetSafeHwnd());
    job->Release();
    return 0;
  }
  for (int i = 0; i < m_colsGf.nCount; ++i) m_colsGf.anWidth[i] = m_colsGf.anHeader[i];
  const int answerColumns = job->GetColumnCount();
  const int listColumns = m_colsGf.nCount;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(m_listGf.GetListFont());
  const int rowHeight = m_listGf.GetRowHeight();
  int added = 0;
  // Only the rows the answer holds: a count above them ends at the last.
  for (int r = 0; r < n && job->MoveNext(); ++r) {
    const std::string result = JobField(job, f::kFloatingPl);
    const double value = std::atof(result.c_str());
    // A gain is red, a loss green; zero or empty text is black, since atof gives 0 for it.
    const COLORREF resultColour = value > 0 ? kRed : value < 0 ? kGreen : kBlack;
    const std::string direction = JobField(job, f::kDirection);
    int k = 0;
    // c runs over the answer's columns and k over the list's. When the list reports true for the
    // pair, answer column c is passed over and k waits for the next one.
    for (int c = 0; c < answerColumns && k < listColumns; ++c) {
      if (m_listGf.IsColumnValueChanged(k, c)) continue;
      int field = 0;
      std::string text;
      // With a stored layout the value is read by the field number kept for list column k. Without
      // one it is read by answer column c, and the field number is looked up just to choose the
      // colour.
      if (m_nGfFields != 0) {
        field = m_gfFields.anField[k];
        char buffer[200] = {};
        job->GetFieldValue(field, buffer, sizeof buffer, 0);
        text = GetFieldValueText(field, buffer).substr(0, 199);
      } else {
        char buffer[198] = {};
        job->GetRowText(c, buffer, sizeof buffer, 0);
        text = buffer;
        WORD id = 0;
        job->GetColumnInfo(c, &id, nullptr, nullptr, 0, nullptr, nullptr);
        field = id;
      }
      COLORREF colour = result.empty() ? kBlack : kBlue;
      if (field == f::kRemark) colour = std::atoi(direction.c_str()) == 0 ? kRed : kGreen;
      else if (field == f::kFloatingPl || field == f::kFuturesColour757) colour = resultColour;
      if (k == 0) {
        // Column 0 creates the row and the later columns set cells in it, so column 0 has to come
        // first.
        m_listGf.InsertRow(r, text, colour, kBack);
        // The key remembers the row's place in the answer. After sorting, list row 0 may hold
        // answer row 5, and a double-click needs the 5.
        m_listGf.SetRowKey(r, static_cast<std::uint32_t>(r));
      } else {
        m_listGf.SetCellText(r, k, text, colour, kBack);
      }
      if (k < qh::kMaxListColumns) {
        int w = dc.GetTextExtent(text).cx + (k == 0 ? rowHeight : 0);
        if (w > m_colsGf.anWidth[k]) m_colsGf.anWidth[k] = w;
      }
      ++k;
    }
    ++added;
  }
  dc.SelectObject(old);
  ApplyWidths(m_listGf, m_colsGf);
  ::PostMessage(m_listGf.GetSafeHwnd(), WM_LIST_SORT, 0, 0);
  m_listGf.EnableRedraw(true);
  ::SetFocus(m_cbContract.GetSafeHwnd());
  job->Release();
  return added;
}

// Reads the custom contracts from their file again before listing them, with the count capped to
// what the table holds.
void CQhYmd::FillCustomList() {
  LoadZdyhyFile(m_helpers.pPort);
  for (int i = 0; i < m_colsZdy.nCount; ++i) m_colsZdy.anWidth[i] = m_colsZdy.anHeader[i];
  m_listZdy.EnableRedraw(false);
  m_listZdy.DeleteAllRows();
  m_listZdy.SetUpdating(true);
  const int count = ZdyhyTable.count > static_cast<std::uint32_t>(kZdyhyMax) ? kZdyhyMax
                                                                             : static_cast<int>(ZdyhyTable.count);
  for (int i = 0; i < count; ++i) {
    const std::string exchange = Text(ZdyhyTable.exchange[i], sizeof ZdyhyTable.exchange[i]);
    const std::string code = Text(ZdyhyTable.code[i], sizeof ZdyhyTable.code[i]);
    const std::string texts[5] = {ExchangeName(exchange), code,
                                  Text(ZdyhyTable.multiplier[i], sizeof ZdyhyTable.multiplier[i]),
                                  DeliveryPeriod(code), Text(ZdyhyTable.tick[i], sizeof ZdyhyTable.tick[i])};
    m_listZdy.InsertRow(i, texts[0], kBlue, kBack);
    for (int c = 1; c < 5; ++c) m_listZdy.SetCellText(i, c, texts[c], kBlue, kBack);
    // The plain code stays with the row, so a double-click can take it without reading the cell
    // text.
    m_listZdy.SetRowZqdm(i, code);
    m_listZdy.SetRowNzhlb(i, std::atoi(exchange.c_str()));
    for (int c = 0; c < 5; ++c) WidenColumn(m_colsZdy, m_listZdy, c, texts[c]);
  }
  ApplyWidths(m_listZdy, m_colsZdy);
  m_listZdy.SetUpdating(false);
  m_listZdy.EnableRedraw(true);
}

void CQhYmd::OnDblclkPositionsList(NMHDR*, LRESULT* result) {
  *result = 0;
  ClearQuoteCode();
  const int row = m_listGf.GetFirstSelectedRow();
  if (row < 0) return;
  IKrJob* job = CachedJob(m_nGfFunc);
  if (!job) return;
  // The answer is positioned by the stored key, not by the list row, because sorting changes the
  // list's order but not the answer's.
  if (!job->MoveTo(static_cast<int>(m_listGf.GetRowKey(row)))) {
    job->Release();
    return;
  }
  m_strExchange = JobField(job, f::kAccountClass);
  const std::string code = JobField(job, f::kCode);
  m_strContractName = JobField(job, f::kName);
  const std::string direction = JobField(job, f::kRemark);
  std::string tradingCode = JobField(job, f::kGddm);
  if (tradingCode.empty()) tradingCode = JobField(job, f::kFuturesCode259);
  const std::string held721 = JobField(job, f::kHolding721);
  const std::string held = !held721.empty() || direction == "买入" ? held721 : JobField(job, f::kHolding723);
  // close is the entry to select in the offset combo. With held empty and market flag "22", a
  // kFuturesToday756 of "0" or empty text gives 2, and "3" gives 1. Held text or another flag
  // keeps 1.
  int close = 1;
  if (held.empty() && JobField(job, f::kMarketFlag) == "22")
    close = std::atoi(JobField(job, f::kFuturesToday756).c_str()) == 0 ? 2 : 1;
  job->Release();
  if (code.empty()) return;
  m_strContract = code;
  UpdateData(FALSE);
  m_cbKp.SetCurSel(close);
  // SetCurSel sends no selection notice, so the handler is called by hand here and after the price
  // kind.
  OnSelchangeOffset();
  m_cbPriceType.SetCurSel(0);
  OnSelchangePriceKind();
  const int item = m_cbContract.FindStringExact(-1, code.c_str());
  // A contract missing from the combo, for instance one filtered out, leaves the selection
  // unchanged.
  if (item >= 0) m_cbContract.SetCurSel(item);
  LoadContractInfo();
  OnContractChanged();
  // The position's own trading code is selected after the contract has been handled and before the
  // quantities are asked for, since QueryMaxQuantities sends the code selected at that moment.
  for (int i = 0; i < m_cbJybm.GetCount(); ++i)
    if (ComboText(m_cbJybm, i) == tradingCode) m_cbJybm.SetCurSel(i);
  QueryMaxQuantities();
  UpdateData(FALSE);
}

// Puts the row's contract into the form in the same order as a position, but leaves offset, price
// kind and trading code to the contract's own handling.
void CQhYmd::OnDblclkCustomList(NMHDR*, LRESULT* result) {
  *result = 0;
  ClearQuoteCode();
  const int row = m_listZdy.GetFirstSelectedRow();
  if (row < 0) return;
  m_strContract = m_listZdy.GetRowZqdm(row);
  UpdateData(FALSE);
  const int item = m_cbContract.FindStringExact(-1, m_strContract.c_str());
  if (item >= 0) m_cbContract.SetCurSel(item);
  LoadContractInfo();
  OnContractChanged();
  QueryMaxQuantities();
  UpdateData(FALSE);
}
