// The preset list as a whole: the build from the group accounts' lists, the
// rule rows brought up to date after a rule was set or is dropped, and the
// removal of rows by the user.
//
// The build copies each account's lists under that list's lock, one lock at
// a time, and writes rows only after releasing it; each account is pinned
// while its rows are built. A removal never frees or unlinks a record: it
// switches the live record off under its list's lock (or removes a manual
// preset from the account's file), finishes the row and leaves the row to
// the clean-up and the record to the worker that owns the list.
//
// User-interface thread only.
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/fills_worker.h"
#include "core/preset_files.h"
#include "host/gui_utility.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_ymd_rows.h"
#include "platform/text/format.h"
#include "services/lists/list_measure.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrInfoCaption = 10001;
constexpr UINT kStrConfirmDelete = 10585;  // "你确定要删除选定的预埋单吗?"
constexpr UINT kStrSellable = 10640;       // "可卖量"
constexpr UINT kPartText[3] = {10615, 10616, 10617};  // 止盈埋单 获利埋单 止损埋单
constexpr UINT kStrUp = 10520, kStrDown = 10521;
constexpr int kCancel = 2;
constexpr int kMaxAccounts = 500;  // as GetGroupClients gives at most

std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

COLORREF PartColour(int part) { return part == vip::kZyzsStopLoss ? vip::kYmdSellColour : vip::kYmdBuyColour; }

bool PartOn(const ZyzsInfo& z, int part) {
  switch (part) {
    case vip::kZyzsTakeProfit: return z.bzy != 0;
    case vip::kZyzsTrailing: return z.bhl != 0;
    case vip::kZyzsStopLoss: return z.bzs != 0;
    default: return false;
  }
}

}  // namespace

void CVipHQksDlg::AddZyzsRow(ListMeasure& measure, ClientInfo* account, const ZyzsInfo& z, ZyzsInfo* record,
                             int part, bool top) {
  const COLORREF colour = PartColour(part);
  const int row = m_listYmd.InsertRow(top ? 0 : m_listYmd.GetItemCount(), Res(kPartText[part]), colour,
                                      vip::kYmdBack);
  if (row < 0) return;
  m_listYmd.SetRowPclientinfo(row, account);
  m_listYmd.SetRowPymdInfo(row, record);
  m_listYmd.SetRowNbsflag(row, part);
  m_listYmd.SetRowZqdm(row, FieldText(z.zqdm, sizeof z.zqdm));
  m_listYmd.SetRowStatus(row, vip::YMDROW_ZYZS);
  const std::string cells[7] = {Res(kPartText[part]),
                                Format("%d:%02d", z.mdsj.hour, z.mdsj.minute),
                                account->szDisplayName,
                                std::string(Res(part == vip::kZyzsStopLoss ? kStrDown : kStrUp)) +
                                    FieldText(z.zqmc, sizeof z.zqmc),
                                vip::ZyzsBuildText(z, part, m_bYmdDetail != 0),
                                vip::ZyzsOrderPriceText(z, part),
                                Res(kStrSellable)};
  for (int c = 0; c < 7; ++c) {
    measure.Widen(c, cells[c], c == 0 ? m_listYmd.GetRowHeight() : 0);
    m_listYmd.SetCellText(row, c, cells[c], colour, vip::kYmdBack);
  }
}

bool CVipHQksDlg::IsGroupAccount(const ClientInfo* account) {
  if (account == nullptr) return false;
  ClientInfo* group[kMaxAccounts] = {};
  const int n = GetGroupClients(group);
  for (int i = 0; i < n; ++i)
    if (group[i] == account) return account->bLoggedIn.load() != 0;
  return false;
}

void CVipHQksDlg::BuildYmdList() {
  ColumnWidths& widths = m_widths[kSlotYmd];
  for (int c = 0; c < widths.count(); ++c) widths.widest()[c] = widths.header()[c];
  {
    ListMeasure measure(this, m_listYmd, widths.widest(), widths.count());
    m_listYmd.EnableRedraw(false);
    m_listYmd.DeleteAllRows();
    m_bYmdBuilding = 1;
    m_listYmd.SetUpdating(true);
    // The list shows, from the top, the last account's rows first; within an
    // account its rules (the last first; stop-loss, trailing, take-profit),
    // then its presets (the last first) and its file's manual presets.
    // Rows are appended in that order, so no insert moves the others.
    ClientInfo* group[kMaxAccounts] = {};
    const int n = GetGroupClients(group);
    for (int a = n - 1; a >= 0 && !g_bExit; --a) {
      ClientInfo* account = group[a];
      const ScopedAccountPin pin(account);
      if (!pin.Held()) continue;
      // Copies first, each under its own lock; rows only afterwards.
      std::vector<std::pair<ZyzsInfo*, ZyzsInfo>> rules;
      if (account->pZyzsLock != nullptr) {
        ScopedLock lock(*account->pZyzsLock);
        for (ZyzsInfo* z : account->ZyzsList) {
          if (g_bExit) break;
          if (z != nullptr) rules.emplace_back(z, *z);
        }
      }
      std::vector<std::pair<YmdInfo*, YmdInfo>> presets;
      if (account->pYmdLock != nullptr) {
        ScopedLock lock(*account->pYmdLock);
        for (YmdInfo* y : account->YmdList) {
          if (g_bExit) break;
          if (y != nullptr) presets.emplace_back(y, *y);
        }
      }
      std::vector<YmdFileRecord> files;
      if (account->YmdFileLock != nullptr) {
        ScopedLock lock(*account->YmdFileLock);
        for (const YmdFileRecord* r : account->YmdFileList)
          if (r != nullptr) files.push_back(*r);
      }
      for (auto it = rules.rbegin(); it != rules.rend() && !g_bExit; ++it)
        for (int part = vip::kZyzsStopLoss; part >= vip::kZyzsTakeProfit; --part)
          if (PartOn(it->second, part)) AddZyzsRow(measure, account, it->second, it->first, part, false);
      for (auto it = presets.rbegin(); it != presets.rend() && !g_bExit; ++it) {
        const YmdInfo& y = it->second;
        if (!y.BRUNNING || y.bfinished || y.bqhflag || y.wtsl < 1) continue;
        const int row = m_listYmd.InsertRow(m_listYmd.GetItemCount(), std::string(), vip::kYmdBack, vip::kYmdBack);
        if (row >= 0) WriteYmdRow(measure, row, account, y, it->first);
      }
      // The manual presets of the account's file keep their rows too, in
      // file order as the reload appends them.
      for (const YmdFileRecord& r : files) {
        if (g_bExit) break;
        const int row = m_listYmd.InsertRow(m_listYmd.GetItemCount(), std::string(), vip::kYmdBack, vip::kYmdBack);
        if (row >= 0) WriteYmdFileRow(measure, row, account, r);
      }
    }
    measure.ApplyAll();
  }
  m_listYmd.SetUpdating(false);
  m_listYmd.EnableRedraw(true);
  m_bYmdBuilding = 0;
}

LRESULT CVipHQksDlg::OnZyzsChanged(WPARAM wp, LPARAM lp) {
  PostMessage(WM_LIST_REFRESH, 0, 0x10000);
  void** block = reinterpret_cast<void**>(wp);
  if (block == nullptr || !ClaimYmdNotice(block)) return 0;
  const std::unique_ptr<void*[]> owned(block);
  const int count = lp > 0 ? static_cast<int>(lp) : 0;
  auto* account = static_cast<ClientInfo*>(block[0]);
  if (count == 0 || !IsGroupAccount(account)) return 0;

  const int n = m_listYmd.GetItemCount();
  ColumnWidths& widths = m_widths[kSlotYmd];
  bool appended = false, rewritten = false, finished = false;
  {
    ListMeasure measure(this, m_listYmd, widths.widest(), widths.count());
    m_bZyzsUpdating = 1;
    m_listYmd.EnableRedraw(false);
    m_listYmd.SetUpdating(true);
    const bool detail = m_bYmdDetail != 0;
    for (int k = 1; k <= count; ++k) {
      auto* record = static_cast<ZyzsInfo*>(block[k]);
      if (record == nullptr) continue;
      // A rule no longer in the account's list counts as switched off.
      ZyzsInfo z;
      if (!vip::WithLiveZyzsRecord(account, record, [&z](ZyzsInfo& live) { z = live; })) z.bzy = z.bhl = z.bzs = 0;
      bool found[3] = {};
      for (int r = n - 1; r >= 0; --r) {
        if (m_listYmd.GetRowStatus(r) != vip::YMDROW_ZYZS || m_listYmd.GetRowPymdInfo(r) != record) continue;
        if (m_listYmd.GetRowPclientinfo(r) != account) continue;
        const int part = m_listYmd.GetRowNbsflag(r);
        if (part != vip::kZyzsTakeProfit && part != vip::kZyzsTrailing && part != vip::kZyzsStopLoss) continue;
        if (part == vip::kZyzsStopLoss || !PartOn(z, part)) {
          FinishYmdRow(r);
          finished = true;
          continue;
        }
        const std::string text = vip::ZyzsRuleText(z, part, detail);
        measure.Widen(4, text);
        m_listYmd.SetCellText(r, 4, text, vip::kYmdBuyColour, vip::kYmdBack);
        found[part] = true;
        rewritten = true;
      }
      for (int part = vip::kZyzsTakeProfit; part <= vip::kZyzsStopLoss; ++part) {
        if (!PartOn(z, part) || found[part]) continue;
        AddZyzsRow(measure, account, z, record, part, false);
        appended = true;
      }
    }
    if (appended)
      measure.ApplyAll();
    else if (rewritten)
      measure.Apply(4);
  }
  m_listYmd.SetUpdating(false);
  m_listYmd.EnableRedraw(true);
  m_bZyzsUpdating = 0;
  if (finished) StartYmdCleanup();
  return 0;
}

void CVipHQksDlg::RemoveYmdRow(int row) {
  ClientInfo* account = m_listYmd.GetRowPclientinfo(row);
  const void* record = m_listYmd.GetRowPymdInfo(row);
  switch (m_listYmd.GetRowStatus(row)) {
    case vip::YMDROW_YMD:
      vip::WithLiveYmdRecord(account, record, [](YmdInfo& y) {
        y.BRUNNING = 0;
        y.bfinished = 1;
      });
      break;
    case vip::YMDROW_ZYZS: {
      const int part = m_listYmd.GetRowNbsflag(row);
      vip::WithLiveZyzsRecord(account, record, [part](ZyzsInfo& z) {
        if (part == vip::kZyzsTakeProfit) z.bzy = 0;
        if (part == vip::kZyzsTrailing) z.bhl = 0;
        if (part == vip::kZyzsStopLoss) z.bzs = 0;
        z.bchanged = 1;
      });
      break;
    }
    case vip::YMDROW_FILE:
      RemoveYmdFileRecord(account, m_listYmd.GetRowYmdrecord(row), m_listYmd.GetRowNwtfs(row), static_cast<char>(m_listYmd.GetRowNbsflag(row) & 0xFF),
                          m_listYmd.GetRowZqdm(row), m_listYmd.GetRowCbj(row),
                          static_cast<int>(m_listYmd.GetRowNkmsl(row)));
      break;
    default:
      return;
  }
  FinishYmdRow(row);
}

void CVipHQksDlg::RemoveSelectedYmd() {
  m_bYmdRemoving = 1;
  const int row = m_listYmd.GetItemCount() > 0 ? m_listYmd.GetFirstSelectedRow() : -1;
  if (row < 0 || !vip::IsPendingYmdRow(m_listYmd.GetRowStatus(row))) {
    m_bYmdRemoving = 0;
    return;
  }
  RemoveYmdRow(row);
  m_bYmdRemoving = 0;
  StartYmdCleanup();
}

void CVipHQksDlg::OnDblclkYmdList(NMHDR*, LRESULT* result) {
  RemoveSelectedYmd();
  if (result != nullptr) *result = 0;
}

void CVipHQksDlg::OnYmdDelete() {
  m_bYmdRemoving = 1;
  const int n = m_listYmd.GetItemCount();
  if (n == 0 || m_helpers.pGui == nullptr) {
    m_bYmdRemoving = 0;
    return;
  }
  if (m_helpers.pGui->MessageBox(Res(kStrConfirmDelete), Res(kStrInfoCaption), MB_OKCANCEL | MB_ICONQUESTION,
                                 GetSafeHwnd(), 0) == kCancel) {
    m_bYmdRemoving = 0;
    return;
  }
  // The count from before the question: rows added meanwhile are not
  // looked at, and a row that went reads as unchecked.
  int removed = 0;
  for (int i = 0; i < n && i < m_listYmd.GetItemCount(); ++i) {
    if (m_listYmd.GetCellCheck(i, 0) == 0 || !vip::IsPendingYmdRow(m_listYmd.GetRowStatus(i))) continue;
    RemoveYmdRow(i);
    ++removed;
  }
  m_bYmdRemoving = 0;
  if (removed > 0) StartYmdCleanup();
}
