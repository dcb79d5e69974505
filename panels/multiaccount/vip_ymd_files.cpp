// The manual presets of the accounts' preset-order files in the preset list:
// the reload that brings the current account's rows in line with its file,
// the rows it adds and finishes, and the removal of one record from an
// account's file when the user removes its row.
//
// The file itself is read and written only through core/preset_files.h. A
// damaged file (or one that cannot be read) changes neither the account's
// list nor the rows, and stays on disk as it is: another writer may be in
// the middle of it, and the next reload sees it whole. The reload compares
// the file with the account's YmdFileList under YmdFileLock and works on
// the rows only after leaving it.
//
// User-interface thread only.
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "accounts/account_registry.h"
#include "api/fyx_helper.h"
#include "core/preset_files.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_row_texts.h"
#include "panels/multiaccount/vip_ymd_rows.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "services/host_objects.h"
#include "services/lists/list_measure.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrFileKind = 10582;  // "手动埋单"
constexpr int kYmdTab = 4;

// The file of an account with the host objects given; false when no name
// results.
bool AccountFile(IAddinPort* port, const ClientInfo* account, IKrClient* client, IKrUser* user,
                 YmdFileAccess* file) {
  return ResolveYmdFile(port, account->szSummaryUid, account->szMaskedUid, client, user, kYmdKeyFormat, file);
}

// What a manual-preset row is matched by (the price only for order mode 0).
std::string MatchKey(int wtfs, int bsflag, const std::string& code, long long quantity) {
  return Format("%d|%d|%lld|", wtfs, bsflag, quantity) + code;
}

std::string RecordCode(const YmdFileRecord& r) { return GetField(r.zqdm, sizeof r.zqdm); }

std::string StoredBytes(const YmdFileRecord& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }

// A row is matched to a record by the bytes it was shown from: a code that
// is no 936 text or a price that is no number reads back as something else.
bool RowShowsRecord(const std::string& stored, const YmdFileRecord& r) {
  return stored.size() == sizeof r && std::memcmp(stored.data(), &r, sizeof r) == 0;
}

}  // namespace

void CVipHQksDlg::WriteYmdFileRow(ListMeasure& measure, int row, ClientInfo* account, const YmdFileRecord& r) {
  const COLORREF colour = r.bsflag == '0' ? vip::kYmdBuyColour : vip::kYmdSellColour;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::string code = RecordCode(r);
  host::StockLookupInfo info{};
  GetCodeMarket(code.c_str(), &info);
  m_listYmd.SetRowPclientinfo(row, account);
  m_listYmd.SetRowNwtfs(row, static_cast<int>(r.wtfs));
  m_listYmd.SetRowNbsflag(row, static_cast<signed char>(r.bsflag));
  m_listYmd.SetRowGddm(row, GetField(r.gddm, sizeof r.gddm));
  m_listYmd.SetRowZjzh(row, account->szAccountId);
  m_listYmd.SetRowZqdm(row, code);
  m_listYmd.SetRowNkmsl(row, static_cast<std::int64_t>(r.wtsl));
  m_listYmd.SetRowStatus(row, vip::YMDROW_FILE);
  m_listYmd.SetRowCbj(row, static_cast<double>(r.wtjg));
  m_listYmd.SetRowYmdrecord(row, StoredBytes(r));
  const std::string cells[7] = {Res(kStrFileKind),
                                Format("%d:%02d", static_cast<int>(now.wHour), static_cast<int>(now.wMinute)),
                                account->szDisplayName,
                                GetField(r.zqmc, sizeof r.zqmc),
                                vip::SideText(r.bsflag - '0'),
                                Format(info.decimals == 2 ? "%.2f" : "%.3f", static_cast<double>(r.wtjg)),
                                Format("%ld", static_cast<long>(r.wtsl))};
  for (int c = 0; c < 7; ++c) {
    measure.Widen(c, cells[c], c == 0 ? m_listYmd.GetRowHeight() : 0);
    m_listYmd.SetCellText(row, c, cells[c], colour, vip::kYmdBack);
  }
}

void CVipHQksDlg::AddYmdFileRow(ClientInfo* account, const YmdFileRecord* record) {
  if (account == nullptr || record == nullptr) return;
  AddYmdFileRows(account, {*record});
}

void CVipHQksDlg::AddYmdFileRows(ClientInfo* account, const std::vector<YmdFileRecord>& records) {
  if (account == nullptr || records.empty()) return;
  m_listYmd.SetUpdating(true);
  {
    ColumnWidths& widths = m_widths[kSlotYmd];
    ListMeasure measure(this, m_listYmd, widths.widest(), widths.count());
    m_listYmd.EnableRedraw(false);
    for (const YmdFileRecord& r : records) {
      if (g_bExit) break;
      const COLORREF colour = r.bsflag == '0' ? vip::kYmdBuyColour : vip::kYmdSellColour;
      const int row = m_listYmd.InsertRow(m_listYmd.GetItemCount(), Res(kStrFileKind), colour, vip::kYmdBack);
      if (row >= 0) WriteYmdFileRow(measure, row, account, r);
    }
    measure.ApplyAll();
  }
  m_listYmd.SetUpdating(false);
  m_listYmd.EnableRedraw(true);
  m_tabList.SetCurSel(kYmdTab);
  ShowListTab();
}

int CVipHQksDlg::FinishYmdFileRecords(ClientInfo* account, const std::vector<YmdFileRecord>& records) {
  if (account == nullptr || records.empty() || m_listYmd.GetItemCount() == 0) return 0;
  // The records still to finish by what a row is matched by, in order.
  std::unordered_map<std::string, std::vector<const YmdFileRecord*>> waiting;
  for (const YmdFileRecord& r : records)
    waiting[MatchKey(static_cast<int>(r.wtfs), static_cast<signed char>(r.bsflag), RecordCode(r), r.wtsl)]
        .push_back(&r);
  m_listYmd.EnableRedraw(false);
  m_listYmd.SetUpdating(true);
  int finished = 0;
  const int total = static_cast<int>(records.size());
  for (int row = 0; row < m_listYmd.GetItemCount() && finished < total; ++row) {
    if (m_listYmd.GetRowStatus(row) != vip::YMDROW_FILE || m_listYmd.GetRowPclientinfo(row) != account) continue;
    const int wtfs = m_listYmd.GetRowNwtfs(row);
    const auto it =
        waiting.find(MatchKey(wtfs, m_listYmd.GetRowNbsflag(row), m_listYmd.GetRowZqdm(row), m_listYmd.GetRowNkmsl(row)));
    if (it == waiting.end()) continue;
    const double cbj = m_listYmd.GetRowCbj(row);
    const std::string stored = m_listYmd.GetRowYmdrecord(row);
    auto& candidates = it->second;
    for (auto c = candidates.begin(); c != candidates.end(); ++c) {
      if (stored.empty() ? !YmdPriceMatches(static_cast<UINT>(wtfs), static_cast<double>((*c)->wtjg), cbj)
                         : !RowShowsRecord(stored, **c))
        continue;
      candidates.erase(c);
      FinishYmdRow(row);
      ++finished;
      break;
    }
  }
  m_listYmd.SetUpdating(false);
  m_listYmd.EnableRedraw(true);
  if (finished > 0) StartYmdCleanup();
  return finished;
}

BOOL CVipHQksDlg::FinishYmdFileRow(ClientInfo* account, const YmdFileRecord* record) {
  if (record == nullptr) return FALSE;
  return FinishYmdFileRecords(account, {*record}) > 0 ? TRUE : FALSE;
}

void CVipHQksDlg::FinishYmdFileRows(ClientInfo* account) {
  if (account == nullptr || m_listYmd.GetItemCount() == 0) return;
  m_listYmd.EnableRedraw(false);
  m_listYmd.SetUpdating(true);
  bool changed = false;
  for (int row = m_listYmd.GetItemCount() - 1; row >= 0; --row) {
    if (m_listYmd.GetRowStatus(row) != vip::YMDROW_FILE || m_listYmd.GetRowPclientinfo(row) != account) continue;
    FinishYmdRow(row);
    changed = true;
  }
  m_listYmd.SetUpdating(false);
  m_listYmd.EnableRedraw(true);
  if (changed) StartYmdCleanup();
}

LRESULT CVipHQksDlg::OnYmdReload(WPARAM, LPARAM) {
  if (m_bYmdReloading) {
    m_bYmdReloadAgain = 1;
    return 0;
  }
  m_bYmdReloading = 1;
  // Every way out: the flag lowered, and a reload asked for meanwhile run.
  struct Done {
    CVipHQksDlg* panel;
    ~Done() {
      panel->m_bYmdReloading = 0;
      if (!panel->m_bYmdReloadAgain) return;
      panel->m_bYmdReloadAgain = 0;
      panel->PostMessage(WM_YMD_RELOAD, 0, 0);
    }
  } done{this};

  ClientInfo* account = CurrentAccount();
  const ScopedAccountPin pin(account);
  if (!pin.Held()) return 0;
  if (account->YmdFileLock == nullptr) return 0;

  IAddinPort* port = m_helpers.pPort;
  HostRef<IKrClient> client(port != nullptr ? port->GetActiveClient() : nullptr);
  HostRef<IKrUser> user = TakeClientUser(client.get());
  if (!client || !user) return 0;
  YmdFileAccess file;
  std::vector<YmdFileRecord> records;
  const YmdFileResult read = AccountFile(port, account, client.get(), user.get(), &file)
                                 ? ReadYmdFile(file, &records)
                                 : YmdFileResult::kFailed;
  if (read == YmdFileResult::kDamaged || read == YmdFileResult::kFailed) {
    WriteTraceLog("preset reload: the preset-order file could not be read; its rows are kept");
    return 0;
  }
  if (read == YmdFileResult::kNone) {
    {
      ScopedLock lock(*account->YmdFileLock);
      FreeYmdFileList(account);
    }
    FinishYmdFileRows(account);
    return 0;
  }

  // By position: an element equal to the next record stays; one that is not
  // is gone from the file; records past the last element are new.
  std::vector<YmdFileRecord> gone, added;
  {
    ScopedLock lock(*account->YmdFileLock);
    std::vector<YmdFileRecord*>& list = account->YmdFileList;
    std::vector<YmdFileRecord*> kept;
    kept.reserve(records.size());
    size_t cursor = 0;
    bool stopped = false;
    for (const YmdFileRecord& r : records) {
      if (g_bExit) {
        stopped = true;
        break;
      }
      while (cursor < list.size() && std::memcmp(list[cursor], &r, sizeof r) != 0) {
        gone.push_back(*list[cursor]);
        delete list[cursor];
        ++cursor;
      }
      if (cursor < list.size()) {
        kept.push_back(list[cursor++]);
      } else {
        added.push_back(r);
      }
    }
    for (; cursor < list.size(); ++cursor) {
      if (stopped) {
        kept.push_back(list[cursor]);
        continue;
      }
      gone.push_back(*list[cursor]);
      delete list[cursor];
    }
    for (const YmdFileRecord& r : added) kept.push_back(new YmdFileRecord(r));
    list.swap(kept);
  }
  FinishYmdFileRecords(account, gone);
  AddYmdFileRows(account, added);
  return 0;
}

void CVipHQksDlg::RemoveYmdFileRecord(ClientInfo* account, const std::string& stored, int wtfs, char bsflag,
                                      const std::string& code, double price, int quantity) {
  if (g_bExit || account == nullptr) return;
  IAddinPort* port = m_helpers.pPort;
  HostRef<IKrClient> client(TakeAccountClient(port, account->szToken.c_str()));
  HostRef<IKrUser> user = TakeClientUser(client.get());
  if (!client || !user) return;
  YmdFileAccess file;
  if (!AccountFile(port, account, client.get(), user.get(), &file)) return;
  const auto matches = [&](const YmdFileRecord& r) {
    return stored.empty() ? YmdRecordMatches(r, static_cast<UINT>(wtfs), bsflag, code.c_str(), price, quantity)
                          : RowShowsRecord(stored, r);
  };
  const YmdFileResult result = RemoveFirstYmdFileRecord(file, matches);
  user.reset();
  client.reset();
  // The row's record is not in the file (any more): say so, as nothing was removed.
  if (result == YmdFileResult::kNoMatch || result == YmdFileResult::kNone)
    WriteTraceLog(Format("多帐户面板: 预埋单文件中没有要删除的记录 %s %s %d", account->szAccountId.c_str(),
                         code.c_str(), quantity)
                      .c_str());
  // Told only when the file was rewritten.
  if (result == YmdFileResult::kDone) AnnounceYmdFileChange(port);
}
