// The four buttons under the accounts list: tick all, tick none, lock and
// unlock the holdings of the ticked rows. A lock is a record in the
// account's locked-holdings list (saved as its profile list gflock, loaded
// again at the next login); the order listener refuses the holding's
// orders while it stands.
//
// User-interface thread only. An account's locked-holdings lock is held
// only while a record is appended and indexed and while the list is
// stored; no lock is held while the confirmation is up. A row's account is
// looked up when the row is handled and used for that row only.
#include <cstdio>
#include <string>
#include <vector>

#include "accounts/account_indexes.h"
#include "host/gui_utility.h"
#include "module/list_records.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "services/account_lists.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrInfoCaption = 10001;  // 信息提示
constexpr UINT kStrTakeProfitMark = 10520;
constexpr UINT kStrStopLossMark = 10521;
constexpr UINT kStrLockMark = 10522;
constexpr UINT kStrLockConfirm = 10641;
constexpr UINT kStrUnlockConfirm = 10643;
constexpr int kCancel = 2;

template <size_t N>
void CopyCut(char (&to)[N], const std::string& from) {
  std::snprintf(to, N, "%s", from.c_str());
}

}  // namespace

std::string CVipHQksDlg::MarkedName(int zyzstype, bool locked, const std::string& name) {
  std::string text;
  if (zyzstype == 1 || zyzstype == 3) text += Res(kStrTakeProfitMark);
  if (zyzstype == 2 || zyzstype == 3) text += Res(kStrStopLossMark);
  if (locked) text += Res(kStrLockMark);
  return text + name;
}

int CVipHQksDlg::ListTextWidth(CTradeListCtrl& list, const std::string& text) {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(list.GetListFont());
  const int width = static_cast<int>(dc.GetTextExtent(text).cx);
  dc.SelectObject(old);
  return width;
}

void CVipHQksDlg::CheckAllZhRows(int state) {
  if (m_bCheckAllBusy) return;
  m_bCheckAllBusy = 1;
  const int rows = m_listZh.GetItemCount();
  const int already = state ? m_listZh.GetCheckedCount() : m_listZh.GetUncheckedCount();
  if (rows != already) {
    for (int i = 0; i < rows; ++i) m_listZh.SetCellCheck(i, 0, state);
    m_listZh.Invalidate(TRUE);
  }
  m_bCheckAllBusy = 0;
}

void CVipHQksDlg::OnZhCheckAll() { CheckAllZhRows(1); }
void CVipHQksDlg::OnZhCheckNone() { CheckAllZhRows(0); }

bool CVipHQksDlg::ConfirmZh(UINT textId) {
  if (m_helpers.pGui == nullptr) return false;
  return m_helpers.pGui->MessageBox(Res(textId), Res(kStrInfoCaption), MB_OKCANCEL | MB_ICONQUESTION,
                                    GetSafeHwnd(), 0) != kCancel;
}

// The holdings row of the security locked or unlocked, when it is the one
// selected there.
void CVipHQksDlg::MarkZhGfRowLock(const std::string& code, bool locked) {
  const int row = m_listZhGf.GetFirstSelectedRow();
  if (row < 0 || m_listZhGf.GetRowNrowttype(row) != 0 || m_listZhGf.GetRowZqdm(row) != code) return;
  m_listZhGf.SetRowBlockgf(row, locked ? 1 : 0);
  const std::string text = MarkedName(m_listZhGf.GetRowZyzstype(row), locked, m_listZhGf.GetRowZqmc(row));
  m_listZhGf.SetCellText(row, 0, text);
  m_listZhGf.RedrawRow(row);
  int& widest = m_widths[kSlotZhGf].widest()[0];
  const int width = ListTextWidth(m_listZhGf, text);
  if (width > widest) {
    widest = width;
    m_listZhGf.SetColumnWidth(0, width);
  }
}

// The row's name cell with or without the lock mark; whether it widened
// *widest.
bool CVipHQksDlg::RemarkZhRow(int row, bool locked, int* widest) {
  const std::string text = MarkedName(m_listZh.GetRowZyzstype(row), locked, m_listZh.GetRowZqmc(row));
  m_listZh.SetCellText(row, 1, text);
  m_listZh.RedrawRow(row);
  const int width = ListTextWidth(m_listZh, text);
  if (width <= *widest) return false;
  *widest = width;
  return true;
}

void CVipHQksDlg::OnLockGf() {
  UpdateData(TRUE);
  const int rows = m_listZh.GetItemCount();
  if (rows == 0) return;
  int toLock = 0;
  for (int i = 0; i < rows; ++i)
    if (m_listZh.GetCellCheck(i, 0) == 1 && m_listZh.GetRowBlockgf(i) == 0) ++toLock;
  if (toLock == 0 || !ConfirmZh(kStrLockConfirm)) return;
  if (m_listZh.GetItemCount() != rows) return;  // refilled while the box was up

  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::vector<ClientInfo*> changed;
  std::string lastCode;
  int widest = m_widths[kSlotZh].widest()[1];
  bool widened = false;
  for (int i = 0; i < rows; ++i) {
    if (m_listZh.GetCellCheck(i, 0) != 1) continue;
    if (m_listZh.GetRowBlockgf(i) != 0) {
      m_listZh.SetCellCheck(i, 0, 0);
      m_listZh.RedrawRow(i);
      continue;
    }
    ClientInfo* account = m_listZh.GetRowPclientinfo(i);
    if (account == nullptr || account->pGfLockLock == nullptr) continue;
    m_listZh.SetRowBlockgf(i, 1);
    auto* lock = new GfLockInfo{};
    lock->locksj = {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
    const std::string code = m_listZh.GetRowZqdm(i);
    CopyCut(lock->zqdm, code);
    CopyCut(lock->zqmc, m_listZh.GetRowZqmc(i));
    CopyCut(lock->gddm, m_listZh.GetRowGddm(i));
    CopyCut(lock->xwdm, m_listZh.GetRowXwdm(i));
    lock->setcode = m_listZh.GetRowNscflag(i);
    {
      // A holding locked already (the row did not show it yet) keeps its
      // one record: a second one would survive the unlock, which removes
      // only the first, and lock the holding again at the next login.
      ScopedLock guard(*account->pGfLockLock);
      const std::string key = Format("%s%s%d%s", lock->zqdm, lock->gddm, lock->setcode, lock->xwdm);
      if (account->GfLockIndex.count(key) != 0) {
        delete lock;
      } else {
        account->GfLockList.push_back(lock);
        account->GfLockIndex[key] = lock;
      }
    }
    bool known = false;
    for (ClientInfo* c : changed) known = known || c == account;
    if (!known) changed.push_back(account);
    lastCode = code;
    widened = RemarkZhRow(i, true, &widest) || widened;
  }
  // Stored while the records are sure to be the ones just made: the pass
  // ran on this thread without a message pumped in between.
  for (ClientInfo* account : changed) {
    ScopedLock guard(*account->pGfLockLock);
    ExchangeGflockList(account, FALSE);
  }
  if (widened) {
    m_widths[kSlotZh].widest()[1] = widest;
    m_listZh.SetColumnWidth(1, widest);
  }
  if (!changed.empty()) MarkZhGfRowLock(lastCode, true);
}

void CVipHQksDlg::OnUnlockGf() {
  UpdateData(TRUE);
  const int rows = m_listZh.GetItemCount();
  if (rows == 0) return;
  int toUnlock = 0;
  for (int i = 0; i < rows; ++i) {
    if (m_listZh.GetCellCheck(i, 0) != 1) continue;
    if (m_listZh.GetRowBlockgf(i) != 0) {
      ++toUnlock;
    } else {
      m_listZh.SetCellCheck(i, 0, 0);
      m_listZh.RedrawRow(i);
    }
  }
  if (toUnlock == 0 || !ConfirmZh(kStrUnlockConfirm)) return;
  if (m_listZh.GetItemCount() != rows) return;  // refilled while the box was up

  std::string lastCode;
  bool unlocked = false;
  int widest = m_widths[kSlotZh].widest()[1];
  bool widened = false;
  for (int i = 0; i < rows; ++i) {
    if (m_listZh.GetCellCheck(i, 0) != 1 || m_listZh.GetRowBlockgf(i) == 0) continue;
    ClientInfo* account = m_listZh.GetRowPclientinfo(i);
    if (account == nullptr) continue;
    m_listZh.SetRowBlockgf(i, 0);
    const std::string code = m_listZh.GetRowZqdm(i);
    RemoveGflockRecord(account, code.c_str(), m_listZh.GetRowNscflag(i), m_listZh.GetRowGddm(i).c_str(),
                       m_listZh.GetRowXwdm(i).c_str());
    lastCode = code;
    unlocked = true;
    widened = RemarkZhRow(i, false, &widest) || widened;
  }
  if (widened) {
    m_widths[kSlotZh].widest()[1] = widest;
    m_listZh.SetColumnWidth(1, widest);
  }
  if (!unlocked) return;
  for (int i = 0; i < rows; ++i)
    if (m_listZh.GetRowBlockgf(i) != 0) return;
  MarkZhGfRowLock(lastCode, false);
}
