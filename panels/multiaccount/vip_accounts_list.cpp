// The accounts list 8862: every holding of one security in the accounts in
// scope, one row per account, shareholder code and seat, with each
// account's position strategy and the difference it calls for; the list
// follows the host's active account and makes its selected account the
// active one while it is the shown pane.
//
// User-interface thread only. Per account one lock at a time, only to copy:
// the holdings array, then the order list's filled sums; rows are written
// from the copies.
#include <cstring>
#include <string>
#include <vector>

#include "accounts/account_indexes.h"
#include "accounts/default_accounts.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/text/format.h"
#include "services/lists/header_ctrl.h"
#include "services/lists/list_measure.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr int kSeen = 1;
constexpr int kDescending = 2;
constexpr COLORREF kBack = RGB(250, 250, 250);

std::string Cut(const char* text, size_t room) { return std::string(text, strnlen(text, room)); }

}  // namespace

// The target position of a strategy at price p, or false when the
// strategy gives none there.
static bool CwclTarget(const CwclInfo& s, double p, long long* target) {
  // Type 1 gives a share count that falls in a straight line from maxvol at minjg to minvol at
  // maxjg. With a band of 10 to 20, minvol 1000 and maxvol 5000, price 12.5 gives (2.5 * 1000 +
  // 7.5 * 5000) / 10 = 4000.
  if (s.cwtype == 1) {
    // A band narrower than 0.001 would make the division below meaningless, so it yields no
    // target.
    if (s.maxjg - s.minjg < 0.001 || p < 0.001) return false;
    double t = 0;
    if (p + 0.0001 >= s.maxjg)
      t = s.minvol;
    else if (s.minjg + 0.0001 >= p)
      t = s.maxvol;
    else
      t = ((p - s.minjg) * s.minvol + (s.maxjg - p) * s.maxvol) / (s.maxjg - s.minjg);
    *target = static_cast<long long>(t);
    return true;
  }
  // Type 2 interpolates a market value instead and divides it by the price. With a band of 10 to
  // 20, minsz 10000 and maxsz 50000, price 12.5 gives a value of 40000, hence 3200 shares.
  if (s.cwtype == 2) {
    if (!(p > 0.001) || s.sz_maxjg - s.sz_minjg < 0.001) return false;
    double v = 0;
    if (p + 0.0001 >= s.sz_maxjg)
      v = s.minsz;
    else if (s.sz_minjg + 0.0001 >= p)
      v = s.maxsz;
    else
      v = ((p - s.sz_minjg) * s.minsz + (s.sz_maxjg - p) * s.maxsz) / (s.sz_maxjg - s.sz_minjg);
    *target = static_cast<long long>(v / p);
    return true;
  }
  return false;
}

// The sign of the holding minus its target picks the text, and the number shown is positive either
// way. An empty result means no target or a gap smaller than one lot.
std::string CVipHQksDlg::PositionDifferenceText(const CwclInfo& s, long long quantity, double price) {
  long long target = 0;
  if (!CwclTarget(s, price, &target)) return {};
  const long long lot = s.ngzbs < 0 ? 100 : 10;
  // Integer division truncates toward zero, so the gap shrinks to whole lots: holding 4250 against
  // target 4000 with lot 100 shows 200, and 3750 shows 200 the other way.
  const long long d = (quantity - target) / lot * lot;
  if (d > 0) return Format(Res(10980), d);
  if (d < 0) return Format(Res(10981), -d);
  return {};
}

// Updates the list in place: rows are matched by account and key, rewritten or added, and those
// not met in this pass are removed at the end. Rows of a previously shown security go the same
// way, because the code is part of the key.
void CVipHQksDlg::FillZhList(int market, const std::string& code) {
  if (m_listZh.GetSafeHwnd() == nullptr) return;
  ColumnWidths& widths = m_widths[kSlotZh];
  // Widths start again from the headers, so a column can also shrink when the new texts are
  // shorter.
  ResetWidths(widths.widest(), widths.header(), widths.count());
  m_listZh.SetBoundKey(code);
  m_listZh.SetUserValue4(market);
  m_listZh.EnableRedraw(false);
  int count = m_listZh.GetItemCount();
  const int selected = m_listZh.GetFirstSelectedRow();
  // The selection is remembered by account and key, since insertions, deletions and the sort below
  // all change row numbers.
  std::string keepAccount, keepKey;
  if (selected >= 0) {
    keepAccount = m_listZh.GetRowRealzjzh(selected);
    keepKey = Format("%d%s%s%s", m_listZh.GetRowNscflag(selected), m_listZh.GetRowZqdm(selected),
                     m_listZh.GetRowGddm(selected), m_listZh.GetRowXwdm(selected));
  }
  m_listZh.SetUpdating(true);
  m_listZh.RenumberRows();
  ClientInfo* defaultAccount = FindStockDefaultAccount(code.c_str(), market);
  std::string defaultKey;
  ClientInfo* defaultOwner = nullptr;
  {
    ListMeasure measure(this, m_listZh, widths.widest(), widths.count());
    ClientInfo* accounts[500] = {};
    const int n = GetGroupClients(accounts);
    for (int a = 0; a < n && !g_bExit; ++a) {
      ClientInfo* rec = accounts[a];
      if (rec->pGfLock == nullptr) continue;
      std::vector<GfListItem> held;
      {
        // Matching holdings are copied out so that this lock is released before the order lock is
        // taken and before any row is written.
        ScopedLock lock(*rec->pGfLock);
        for (const GfListItem& h : rec->GfList)
          if (Cut(h.zqdm, sizeof h.zqdm) == code && h.setcode == market) held.push_back(h);
      }
      for (const GfListItem& h : held) {
        if (g_bExit || !PanelOpen()) break;
        const std::string gddm = Cut(h.gddm, sizeof h.gddm), xwdm = Cut(h.xwdm, sizeof h.xwdm);
        // COLORREF keeps red in the low byte, so a profit is red, a loss blue and zero black.
        const COLORREF colour = h.yk > 0 ? 0x0000FF : h.yk < 0 ? 0xFF0000 : 0;
        // This must have the same parts in the same order as keepKey above, or the old selection
        // would not be found again.
        const std::string key = Format("%d%s%s%s", static_cast<int>(h.setcode), code, gddm, xwdm);
        // The first holding met in the default account becomes the fallback selection.
        if (rec == defaultAccount && defaultKey.empty()) {
          defaultKey = key;
          defaultOwner = rec;
        }
        int row = m_listZh.FindRowByOrderKey(rec->szRequestAccount, key);
        const std::string name = rec->szDisplayName.empty() ? rec->szAccountId : rec->szDisplayName;
        if (row < 0) {
          row = m_listZh.InsertRow(count, name, colour, kBack);
          if (row < 0) continue;
          // Counted only after a successful insert, so the next new row is again appended at the
          // end.
          ++count;
          m_listZh.SetRowOrderKey(row, rec->szRequestAccount, key);
          m_listZh.SetRowZqdm(row, code);
          m_listZh.SetRowXsflag(row, h.nDecimals);
          m_listZh.SetRowNscflag(row, h.setcode);
          m_listZh.SetRowGddm(row, gddm);
          m_listZh.SetRowXwdm(row, xwdm);
          m_listZh.SetRowZjzh(row, Cut(h.zjzh, sizeof h.zjzh));
          m_listZh.SetRowZqmc(row, Cut(h.zqmc, sizeof h.zqmc));
          m_listZh.SetRowPclientinfo(row, rec);
        } else {
          m_listZh.SetCellText(row, 0, name, colour, kBack);
        }
        measure.Widen(0, name);
        const bool locked = IsHoldingLocked(rec, code.c_str(), h.setcode, gddm.c_str(), xwdm.c_str()) != FALSE;
        const int zyzs = GetZyzsType(rec, code.c_str());
        m_listZh.SetRowBlockgf(row, locked ? 1 : 0);
        // The mark spares this row from the sweep after the walk.
        m_listZh.SetRowStatus(row, kSeen);
        m_listZh.SetRowZyzstype(row, zyzs);
        m_listZh.SetRowNkmsl(row, h.kmsl);
        m_listZh.SetRowNzqsl(row, h.gfsl);
        m_listZh.SetRowCbj(row, h.cbj);
        long long bought = 0, sold = 0;
        if (rec->pWtLock != nullptr) {
          ScopedLock lock(*rec->pWtLock);
          for (const WtRecord* w = rec->pWtList; w && !g_bExit; w = w->pNext) {
            // Only orders with a filled quantity count; bsflag 0 adds to bought and any other
            // value to sold.
            if (code != w->zqdm || w->zhlb != h.zhlb || w->cjsl <= 0) continue;
            (w->bsflag == 0 ? bought : sold) += w->cjsl;
          }
        }
        const char* price = h.nDecimals == 2 ? "%.2f" : "%.3f";
        const char* money = h.zhlb == 2 || h.zhlb == 3 ? "%.3f" : "%.2f";
        // Zeroed first, so if no strategy is filled in, cwtype stays 0 and both the strategy and
        // difference cells are blank.
        CwclInfo cwcl{};
        GetHoldingCwcl(rec, code.c_str(), h.setcode, &cwcl);
        const std::string kind = cwcl.cwtype == 1 ? Res(10978) : cwcl.cwtype == 2 ? Res(10979) : "";
        // The index is the column number. Column 0 was already written with the row, so the loop
        // below starts at 1.
        const std::string texts[13] = {
            name,
            MarkedName(zyzs, locked, Cut(h.zqmc, sizeof h.zqmc)),
            Format("%I64d", h.gfsl),
            Format("%I64d", h.kmsl),
            Format("%ld", bought),
            Format("%ld", sold),
            kind.empty() ? std::string() : PositionDifferenceText(cwcl, h.gfsl, h.zxj),
            Format(money, h.sz),
            Format(price, h.zxj),
            Format(price, h.cbj),
            Format(money, h.yk),
            kind,
            code,
        };
        for (int c = 1; c < 13; ++c) {
          m_listZh.SetCellText(row, c, texts[c], colour, kBack);
          measure.Widen(c, texts[c]);
        }
      }
    }
    // Walks backwards so that a deletion does not shift rows still to be visited. Surviving rows
    // get their mark cleared for the next fill.
    for (int r = m_listZh.GetItemCount() - 1; r >= 0; --r) {
      if (m_listZh.GetRowStatus(r) != kSeen)
        m_listZh.DeleteRow(r);
      else
        m_listZh.SetRowStatus(r, 0);
    }
    m_listZh.SetUpdating(false);
    measure.ApplyAll();
  }
  // Column 2 is the held quantity. The sort moves rows, so the selection is looked up by key only
  // after it.
  m_listZh.GetSortHeader().SortByColumnNow(2, kDescending);

  ClientInfo* chosen = nullptr;
  // The flag is set by OnCurAccountChanged when the active account has no row here; selecting one
  // anyway would switch the host to another account.
  if (m_listZh.GetItemCount() > 0 && !m_bSkipZhReselect) {
    // Preference runs from the row selected before, to the default account's first holding, to the
    // top row.
    int row = selected >= 0 ? m_listZh.FindRowByOrderKey(keepAccount, keepKey) : -1;
    if (row < 0 && defaultOwner != nullptr) row = m_listZh.FindRowByOrderKey(defaultOwner->szRequestAccount, defaultKey);
    if (row < 0) row = 0;
    m_listZh.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_listZh.SelectRow(row);
    m_listZh.EnsureVisible(row, FALSE);
    chosen = m_listZh.GetRowPclientinfo(row);
  }
  m_listZh.EnableRedraw(true);
  // Left until the list redraws again, and done only while this pane is the shown one.
  if (chosen != nullptr && m_nLowerPane == 1) MakeActiveAccount(chosen);
}

void CVipHQksDlg::MakeActiveAccount(ClientInfo* account) {
  IAddinPort* port = m_helpers.pPort;
  if (port == nullptr || account == nullptr) return;
  IKrClient* client = port->GetClient(account->szToken.c_str());
  IKrClient* active = port->GetActiveClient();
  // Nothing is set when the account is already active, which keeps this method and
  // OnCurAccountChanged from answering each other endlessly.
  if (client != nullptr && client != active) {
    // Set before the call, so it is already in place if the host notifies the panel from inside
    // SetActiveClient.
    m_bSkipNextRefresh = 1;
    port->SetActiveClient(client);
  }
  // Both references are held until after the comparison and the switch, then given back.
  if (client) client->Release();
  if (active) active->Release();
}

// Moves the selection to the first row whose client is the host's active one. It only selects and
// never calls MakeActiveAccount itself.
LRESULT CVipHQksDlg::OnCurAccountChanged(WPARAM, LPARAM) {
  IAddinPort* port = m_helpers.pPort;
  if (port == nullptr || m_listZh.GetSafeHwnd() == nullptr) return 0;
  IKrClient* active = port->GetActiveClient();
  const int rows = m_listZh.GetItemCount();
  const int selected = m_listZh.GetFirstSelectedRow();
  int found = -1;
  for (int r = 0; r < rows && found < 0; ++r) {
    ClientInfo* rec = m_listZh.GetRowPclientinfo(r);
    if (rec == nullptr) continue;
    IKrClient* client = port->GetClient(rec->szToken.c_str());
    const bool same = client == active;
    if (client) client->Release();
    if (!same) continue;
    // The selected row already belongs to the active account, so selection and scroll position
    // stay as they are; the active reference must still be released on this early return.
    if (r == selected) {
      if (active) active->Release();
      return 0;
    }
    found = r;
  }
  // Index -1 addresses every row, so no row stays selected when the active account is not listed.
  m_listZh.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (found >= 0) {
    m_listZh.SelectRow(found);
    m_bSkipZhReselect = 0;
    m_listZh.EnsureVisible(found, FALSE);
  } else {
    // Keeps the next fills from selecting a row until an account change finds one in the list.
    m_bSkipZhReselect = 1;
  }
  if (active) active->Release();
  return 0;
}
