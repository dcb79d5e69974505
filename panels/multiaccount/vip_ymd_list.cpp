// The preset list's rows: one condition-preset row added, presets added or
// ended elsewhere, the two text rewrites, the check-all buttons, and the
// marking of finished rows.
//
// The notices carry pointers the panel does not vouch for: an ended batch
// is taken only when its sender offered it (module/ymd_notices.h) and its
// entries are only compared with the rows' own pointers; an added preset is
// shown only while it is still in its account's list, copied under that
// list's lock. The rewrites read a record only through the same check.
//
// User-interface thread only.
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

#include "host/gui_utility.h"
#include "module/client_info.h"
#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_ymd_rows.h"
#include "platform/text/format.h"
#include "services/lists/list_measure.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrYmdKind = 10532;  // "触发埋单"
constexpr int kYmdTab = 4;

std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

COLORREF SideColour(int bsflag) { return bsflag == 0 ? vip::kYmdBuyColour : vip::kYmdSellColour; }

}  // namespace

void CVipHQksDlg::WriteYmdRow(ListMeasure& measure, int row, ClientInfo* account, const YmdInfo& y,
                              YmdInfo* record) {
  const COLORREF colour = SideColour(y.bsflag);
  m_listYmd.SetRowPclientinfo(row, account);
  m_listYmd.SetRowPymdInfo(row, record);
  m_listYmd.SetRowZqdm(row, FieldText(y.zqdm, sizeof y.zqdm));
  m_listYmd.SetRowGddm(row, FieldText(y.gddm, sizeof y.gddm));
  m_listYmd.SetRowZjzh(row, account->szAccountId);
  m_listYmd.SetRowXwdm(row, FieldText(y.xwdm, sizeof y.xwdm));
  m_listYmd.SetRowNbsflag(row, y.bsflag);
  m_listYmd.SetRowNwtfs(row, y.wtfs);
  m_listYmd.SetRowNzhlb(row, y.zhlb);
  m_listYmd.SetRowNscflag(row, y.scflag);
  m_listYmd.SetRowStatus(row, vip::YMDROW_YMD);
  const std::string cells[7] = {Res(kStrYmdKind),
                                Format("%d:%02d", y.mdsj.hour, y.mdsj.minute),
                                account->szDisplayName,
                                FieldText(y.zqmc, sizeof y.zqmc),
                                vip::YmdConditionText(y, m_bYmdDetail != 0),
                                vip::YmdOrderPriceText(y),
                                Format("%ld", static_cast<long>(y.wtsl))};
  for (int c = 0; c < 7; ++c) {
    measure.Widen(c, cells[c], c == 0 ? m_listYmd.GetRowHeight() : 0);
    m_listYmd.SetCellText(row, c, cells[c], colour, vip::kYmdBack);
  }
}

void CVipHQksDlg::AddYmdRow(ClientInfo* account, const YmdInfo& values, YmdInfo* record) {
  if (account == nullptr) return;
  m_bYmdAdding = 1;
  m_listYmd.SetUpdating(true);
  {
    ColumnWidths& widths = m_widths[kSlotYmd];
    ListMeasure measure(this, m_listYmd, widths.widest(), widths.count());
    m_listYmd.EnableRedraw(false);
    const int row = m_listYmd.InsertRow(m_listYmd.GetItemCount(), Res(kStrYmdKind), SideColour(values.bsflag),
                                        vip::kYmdBack);
    if (row >= 0) {
      WriteYmdRow(measure, row, account, values, record);
      measure.ApplyAll();
    }
  }
  m_listYmd.SetUpdating(false);
  m_listYmd.EnableRedraw(true);
  m_bYmdAdding = 0;
  m_tabList.SetCurSel(kYmdTab);
  ShowListTab();
}

LRESULT CVipHQksDlg::OnYmdAdded(WPARAM wp, LPARAM lp) {
  auto* record = reinterpret_cast<YmdInfo*>(wp);
  auto* account = reinterpret_cast<ClientInfo*>(lp);
  if (record == nullptr || !IsGroupAccount(account)) return 0;
  YmdInfo copy;
  if (!vip::WithLiveYmdRecord(account, record, [&copy](YmdInfo& y) { copy = y; })) return 0;
  // Futures presets have their own panel.
  if (copy.bqhflag) return 0;
  AddYmdRow(account, copy, record);
  return 0;
}

LRESULT CVipHQksDlg::OnYmdDone(WPARAM wp, LPARAM lp) {
  void** block = reinterpret_cast<void**>(wp);
  if (block == nullptr || !ClaimYmdNotice(block)) return 0;
  const std::unique_ptr<void*[]> owned(block);
  const int n = lp > 0 ? static_cast<int>(lp) : 0;
  auto* account = static_cast<ClientInfo*>(block[0]);
  if (n == 0 || !IsGroupAccount(account)) return 0;
  if (m_listYmd.GetItemCount() == 0) return 0;
  m_bYmdMarkingDone = 1;
  m_listYmd.EnableRedraw(false);
  m_listYmd.SetUpdating(true);
  // One walk from the end; each record finishes one row.
  std::unordered_set<const void*> waiting(block + 1, block + 1 + n);
  waiting.erase(nullptr);
  int matched = 0;
  for (int r = m_listYmd.GetItemCount() - 1; r >= 0 && !waiting.empty(); --r) {
    const int state = m_listYmd.GetRowStatus(r);
    if (state != vip::YMDROW_YMD && state != vip::YMDROW_FINISHED) continue;
    const auto it = waiting.find(m_listYmd.GetRowPymdInfo(r));
    if (it == waiting.end() || m_listYmd.GetRowPclientinfo(r) != account) continue;
    waiting.erase(it);
    FinishYmdRow(r);
    ++matched;
  }
  m_listYmd.EnableRedraw(true);
  m_listYmd.SetUpdating(false);
  m_bYmdMarkingDone = 0;
  if (matched > 0) StartYmdCleanup();
  return 0;
}

void CVipHQksDlg::UpdateYmdPriceTexts() {
  if (!PanelOpen()) return;
  m_bYmdPricesUpdating = 1;
  m_listYmd.SetUpdating(true);
  m_listYmd.EnableRedraw(false);
  for (int r = 0; r < m_listYmd.GetItemCount(); ++r) {
    const int state = m_listYmd.GetRowStatus(r);
    ClientInfo* account = m_listYmd.GetRowPclientinfo(r);
    const void* record = m_listYmd.GetRowPymdInfo(r);
    if (state == vip::YMDROW_YMD) {
      YmdInfo y;
      if (!vip::WithLiveYmdRecord(account, record, [&y](YmdInfo& live) { y = live; }) || y.bspeckwtjg) continue;
      m_listYmd.SetCellText(r, 5, vip::YmdOrderPriceText(y), SideColour(m_listYmd.GetRowNbsflag(r)),
                            vip::kYmdBack);
    } else if (state == vip::YMDROW_ZYZS) {
      ZyzsInfo z;
      if (!vip::WithLiveZyzsRecord(account, record, [&z](ZyzsInfo& live) { z = live; })) continue;
      const int part = m_listYmd.GetRowNbsflag(r);
      m_listYmd.SetCellText(r, 5, vip::ZyzsOrderPriceText(z, part),
                            part == vip::kZyzsStopLoss ? vip::kYmdSellColour : vip::kYmdBuyColour, vip::kYmdBack);
    }
  }
  m_listYmd.SetUpdating(false);
  m_listYmd.EnableRedraw(true);
  m_bYmdPricesUpdating = 0;
}

void CVipHQksDlg::UpdateYmdConditionTexts() {
  if (m_bYmdTextsUpdating || m_listYmd.GetItemCount() == 0) return;
  m_bYmdTextsUpdating = 1;
  m_listYmd.EnableRedraw(false);
  m_listYmd.SetUpdating(true);
  ColumnWidths& widths = m_widths[kSlotYmd];
  widths.widest()[4] = widths.header()[4];
  {
    ListMeasure measure(this, m_listYmd, widths.widest(), widths.count());
    const bool detail = m_bYmdDetail != 0;
    for (int r = 0; r < m_listYmd.GetItemCount(); ++r) {
      const int state = m_listYmd.GetRowStatus(r);
      ClientInfo* account = m_listYmd.GetRowPclientinfo(r);
      const void* record = m_listYmd.GetRowPymdInfo(r);
      std::string text;
      COLORREF colour = vip::kYmdBuyColour;
      if (state == vip::YMDROW_YMD) {
        YmdInfo y;
        if (!vip::WithLiveYmdRecord(account, record, [&y](YmdInfo& live) { y = live; }) || y.mdfs == 2) continue;
        text = vip::YmdConditionText(y, detail);
        if (y.bsflag != 0) colour = vip::kYmdDetailSellColour;
      } else if (state == vip::YMDROW_ZYZS) {
        ZyzsInfo z;
        if (!vip::WithLiveZyzsRecord(account, record, [&z](ZyzsInfo& live) { z = live; })) continue;
        const int part = m_listYmd.GetRowNbsflag(r);
        text = vip::ZyzsRuleText(z, part, detail);
        if (part != vip::kZyzsTakeProfit && part != vip::kZyzsTrailing) colour = vip::kYmdDetailSellColour;
      } else {
        continue;
      }
      measure.Widen(4, text);
      m_listYmd.SetCellText(r, 4, text, colour, vip::kYmdBack);
    }
    measure.Apply(4);
  }
  m_listYmd.SetUpdating(false);
  m_listYmd.EnableRedraw(true);
  m_bYmdTextsUpdating = 0;
}

void CVipHQksDlg::OnYmdDetail() {
  UpdateData(TRUE);
  UpdateYmdConditionTexts();
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.BCFMX = m_bYmdDetail ? TRUE : FALSE;
  }
  SaveSysSettings(m_helpers.pPort, SYSSET_BCFMX);
}

void CVipHQksDlg::CheckAllYmdRows(int state) {
  if (m_bCheckAllBusy) return;
  m_bCheckAllBusy = 1;
  const int rows = m_listYmd.GetItemCount();
  const int already = state ? m_listYmd.GetCheckedCount() : m_listYmd.GetUncheckedCount();
  if (rows != already) {
    for (int i = 0; i < rows; ++i) m_listYmd.SetCellCheck(i, 0, state);
    m_listYmd.Invalidate(TRUE);
  }
  m_bCheckAllBusy = 0;
}

void CVipHQksDlg::OnYmdSelectAll() { CheckAllYmdRows(1); }
void CVipHQksDlg::OnYmdSelectNone() { CheckAllYmdRows(0); }

void CVipHQksDlg::FinishYmdRow(int row) {
  if (row < 0 || row >= m_listYmd.GetItemCount()) return;
  m_listYmd.SetRowStatus(row, vip::YMDROW_FINISHED);
  m_bYmdHasFinished = 1;
  m_listYmd.DimRow(row);
}

void CVipHQksDlg::StartYmdCleanup() {
  if (m_bCleanupYmdPending || m_hWnd == nullptr) return;
  m_bCleanupYmdPending = 1;
  SetTimer(vip::TIMER_CLEANUP, 1000, nullptr);
}
