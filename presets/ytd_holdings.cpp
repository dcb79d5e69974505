// The tab of the two lists and the holdings list (8671): the host's answer
// of the holdings query in the host's answer columns, or in the order and
// headers of a column layout stored in the host profile. The stored layout
// is read, checked against the answer's columns and written back; a
// damaged or oversize one gives way to the host's columns.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/addin_port.h"
#include "host/feature.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/globals.h"
#include "platform/controls/commctrl.h"
#include "platform/text/format.h"
#include "platform/text/utf8_cut.h"
#include "presets/stored_layout.h"
#include "presets/ytd_panel.h"
#include "presets/ytd_text.h"
#include "services/account_kinds.h"
#include "services/host_objects.h"
#include "services/lists/header_ctrl.h"
#include "services/lists/list_messages.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"

namespace {

namespace f = host::field;

constexpr UINT kStrGfTitle = 10130;  // "股份查询"
constexpr int kLayoutRoom = 768;
constexpr size_t kHeaderChars = 24;
constexpr COLORREF kCellBack = 0xFAFAFA;

std::string Cut(std::string text, size_t max) {
  if (text.size() <= max) return text;
  // Never split a UTF-8 character.
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  text.resize(n);
  return text;
}

struct AnswerColumn {
  int index = 0;
  WORD field = 0;
  BYTE type = 0;
  BYTE flag = 0;
  std::string header;
};

}  // namespace

void CDlgYtd::InitTab() {
  const ClientInfo* rec = CurrentAccount();
  const int kind = rec ? rec->nKind : 0;
  m_tab.InsertItem(0, ytd::Res(kind == 45 || kind == 81 || kind == 51 ? 10177 : 10178));
  m_tab.InsertItem(1, ytd::Res(10179));
  m_nCurTab = 0;
  ShowItem(ytd::kGfList, FALSE);
}

void CDlgYtd::OnTabSelChange(NMHDR*, LRESULT* result) {
  SwitchTab();
  if (result) *result = 0;
}

void CDlgYtd::SwitchTab() {
  UpdateData(TRUE);
  const int sel = m_tab.GetCurSel();
  if (sel == m_nCurTab) return;
  m_nCurTab = sel;
  const BOOL presets = sel == 0;
  for (UINT id : {ytd::kYtdList, ytd::kSelectAll, ytd::kClearAll, ytd::kDelete, ytd::kTipList}) ShowItem(id, presets);
  ShowItem(ytd::kGfList, !presets);
}

void CDlgYtd::InitGfList() { BuildQueryColumns(&m_listGf, &m_pHdrGf, host::fn::kHoldings, ytd::Res(kStrGfTitle)); }

int CDlgYtd::GetQueryColumnCount(int function) {
  IAddinPort* port = m_helpers.pPort;
  HostRef<IKrClient> client(port ? port->GetActiveClient() : nullptr);
  if (!client) return 0;
  HostRef<IKrJob> job(client->CreateJob(0, 0));
  if (!job) return 0;
  job->SetOption5(0);
  job->SetFunction(static_cast<WORD>(function));
  return job->GetColumnCount();
}

void CDlgYtd::BuildQueryColumns(CTradeListCtrl* list, CXHeaderCtrl** header, int function, const std::string& title) {
  CXHeaderCtrl* head = &list->GetSortHeader();
  *header = head;
  head->SetTextColor(0x000000);
  head->SetFaceColor(0xC8D0D4);
  head->EnableContextMenu(false);
  list->SendMessage(LVM_SETBKCOLOR, 0, kCellBack);
  list->SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  list->SetExtraFlag(1);
  list->SetNotifyWnd(m_hWnd);
  list->SetTitle(title, 0);

  m_colsGf = {};
  m_gfFields = {};
  IAddinPort* port = m_helpers.pPort;
  char stored[kLayoutRoom + 1] = {};
  int size = kLayoutRoom;
  ExchangeListValues(port, function, stored, &size);
  const std::string storedText = ytd::FieldText(stored, kLayoutRoom);

  // The shown answer columns, in the host's order.
  std::vector<AnswerColumn> shown;
  const int n = GetQueryColumnCount(function);
  {
    HostRef<IKrClient> client(port ? port->GetActiveClient() : nullptr);
    HostRef<IKrJob> job(client ? client->CreateJob(0, 0) : nullptr);
    if (job) {
      job->SetOption5(0);
      job->SetFunction(static_cast<WORD>(function));
      for (int i = 0; i < n; ++i) {
        AnswerColumn c;
        BYTE hidden = 0;
        const char* name = nullptr;
        c.index = i;
        if (!job->GetColumnInfo(i, &c.field, &c.type, &c.flag, 0, &hidden, &name) || hidden) continue;
        c.header = name ? name : "";
        shown.push_back(c);
      }
    }
  }

  std::vector<LayoutColumn> host;
  for (const AnswerColumn& c : shown) host.push_back({c.field, c.header});
  const LayoutChoice choice = ChooseStoredLayout(storedText, host, ytd::kGfFieldRoom, function);
  const std::vector<LayoutColumn>& columns = choice.columns;
  m_nGfSavedCols = choice.stored ? static_cast<int>(columns.size()) : 0;
  if (choice.erase) {
    char empty[1] = {};
    SaveListValue(port, function, empty, 0);
  }

  CClientDC dc(this);
  CFont* old = dc.SelectObject(head->GetFont());
  int k = 0;
  for (size_t i = 0; i < columns.size() && k < ytd::kGfFieldRoom; ++i) {
    const std::string& title = columns[i].title;
    // At most 24 characters, and no more than the stored field holds.
    const std::size_t room = sizeof m_gfFields.header[k] - 1;
    const std::string text =
        title.substr(0, std::min(Utf8CharsLength(title, kHeaderChars), Utf8CutLength(title, room)));
    m_gfFields.field[k] = static_cast<WORD>(columns[i].field);
    std::memcpy(m_gfFields.header[k], text.c_str(), text.size());
    m_gfFields.count = static_cast<std::uint32_t>(k + 1);
    const int w = static_cast<int>(dc.GetTextExtent(text).cx);
    m_colsGf.base[k] = m_colsGf.width[k] = w;
    list->InsertColumn(k, text.c_str(), LVCFMT_CENTER, w);
    head->SetColumnFormat(k, ColumnSortKind(shown[i].type), shown[i].index, columns[i].field, shown[i].flag);
    ++k;
  }
  dc.SelectObject(old);
  m_colsGf.count = k;

  if (m_nGfSavedCols != 0) {
    std::vector<LayoutColumn> built;
    for (std::uint32_t c = 0; c < m_gfFields.count; ++c)
      built.push_back({m_gfFields.field[c], ytd::FieldText(m_gfFields.header[c], sizeof m_gfFields.header[c])});
    std::string text = StoredLayoutText(built);
    if (!text.empty()) SaveListValue(port, function, text.data(), static_cast<int>(text.size()));
  }
}

LRESULT CDlgYtd::FillGfList(WPARAM, LPARAM) {
  IAddinPort* port = m_helpers.pPort;
  HostRef<IKrClient> client(port ? port->GetActiveClient() : nullptr);
  if (!client) return 0;
  HostRef<IKrJob> answer(port->GetCachedJob(client.get(), MakeCacheQueryName(host::fn::kHoldings).c_str(), 0));
  if (!answer) return 0;
  m_listGf.EnableRedraw(false);
  m_listGf.DeleteAllRows();
  answer->MoveFirst();
  const int rows = answer->GetRowCount();
  if (rows <= 0) {
    m_listGf.EnableRedraw(true);
    FocusItem(ytd::kCode);
    return 0;
  }
  CClientDC dc(this);
  CFont* old = dc.SelectObject(m_listGf.GetListFont());
  for (int c = 0; c < m_colsGf.count; ++c) m_colsGf.width[c] = m_colsGf.base[c];
  const int columns = answer->GetColumnCount();
  int r = 0;
  while (r < rows && answer->MoveNext()) {
    char buf[200] = {};
    answer->GetFieldValue(f::kFloatingPl, buf, 198, 0);
    const double sign = std::atof(buf);
    const COLORREF colour = sign > 0 ? 0x0000FF : sign < 0 ? 0xFF0000 : 0x000000;
    int c = 0;
    for (int j = 0; j < columns && c < m_colsGf.count; ++j) {
      if (m_listGf.IsColumnValueChanged(c, j)) continue;
      char cell[200] = {};
      std::string text;
      if (m_nGfSavedCols != 0) {
        answer->GetFieldValue(m_gfFields.field[c], cell, 198, 0);
        text = Cut(GetFieldValueText(m_gfFields.field[c], cell), 199);
      } else {
        answer->GetRowText(j, cell, 198, 0);
        text = ytd::FieldText(cell, sizeof cell);
      }
      const int w = static_cast<int>(dc.GetTextExtent(text).cx);
      if (w > m_colsGf.width[c]) m_colsGf.width[c] = w;
      if (c == 0) {
        const int row = m_listGf.InsertRow(r, text, colour, kCellBack);
        if (row >= 0) m_listGf.SetRowKey(row, static_cast<std::uint32_t>(r));
      } else {
        m_listGf.SetCellText(r, c, text, colour, kCellBack);
      }
      ++c;
    }
    ++r;
  }
  for (int c = 0; c < m_colsGf.count; ++c) m_listGf.SetColumnWidth(c, m_colsGf.width[c]);
  dc.SelectObject(old);
  m_listGf.PostMessage(WM_LIST_SORT, 0, 0);
  m_listGf.EnableRedraw(true);
  FocusItem(ytd::kCode);
  return r;
}

BOOL CDlgYtd::SendGfQuery(int function, int zhlb, const char* gddm) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr) return FALSE;
  HostRef<IKrClient> client(port->GetActiveClient());
  if (!client) return FALSE;
  HostRef<IKrJob> job(client->CreateJob(0, 0));
  if (!job) return FALSE;
  const char* account = client->GetAccountId();
  job->SetFieldText(f::kAccountId, account != nullptr ? account : "", 0);
  job->SetFieldInt(f::kAccountClass, zhlb);
  job->SetFieldText(f::kGddm, gddm, 0);
  job->SetFunction(static_cast<WORD>(function));
  job->Send(m_hWnd, host::WM_HOST_REPLY, ytd::REQTAG_GF, 0);
  return TRUE;
}

// The holdings query for the entry's shareholder account, the view busy
// until its answer.
void CDlgYtd::SendGfQueryForEntry() {
  EnableView(0);
  GddmRow row = SelectedGddmRow();
  if (IsAutoGddmCode(m_strCode)) PickGddmForCode(CurrentAccount(), &row, m_strCode.c_str(), 0);
  if (!SendGfQuery(host::fn::kHoldings, row.nzhlb, ytd::FieldText(row.gddm, sizeof row.gddm).c_str())) EnableView(1);
}

void CDlgYtd::RefreshGfList(BOOL useCache) {
  UpdateData(TRUE);
  IAddinPort* port = m_helpers.pPort;
  HostRef<IKrClient> client(port ? port->GetActiveClient() : nullptr);
  HostRef<IKrJob> cached(client ? port->GetCachedJob(client.get(), MakeCacheQueryName(host::fn::kHoldings).c_str(), 0)
                                : nullptr);
  const ClientInfo* rec = CurrentAccount();
  if (cached && useCache && !(rec && rec->Config.clickrefreshzjgf)) {
    FillGfList(0, 0);
    return;
  }
  SendGfQueryForEntry();
}

void CDlgYtd::RebuildGfColumns() {
  m_listGf.EnableRedraw(false);
  m_listGf.DeleteAllRows();
  m_listGf.DeleteAllColumns();
  m_listGf.EnableRedraw(true);
  BuildQueryColumns(&m_listGf, &m_pHdrGf, host::fn::kHoldings, ytd::Res(kStrGfTitle));
}

LRESULT CDlgYtd::OnViewRefresh(WPARAM, LPARAM lp) {
  IAddinPort* port = m_helpers.pPort;
  IFeatureForMainView* active = port ? port->GetActiveView() : nullptr;
  if (!active || active->GetHwnd() != m_hWnd) return 0;
  const ClientInfo* rec = CurrentAccount();
  if (lp == 1) {
    FillGddmCombo();
    if (rec && rec->Config.switchlistheader) {
      RebuildGfColumns();
      SendGfQueryForEntry();
      return 0;
    }
  }
  RefreshGfList(FALSE);
  return 0;
}

void CDlgYtd::OnDblClkGfList(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  CWnd* place = GetDlgItem(static_cast<int>(ytd::kPlace));
  if (place && !place->IsWindowEnabled()) return;
  ClearQuote();
  const int row = m_listGf.GetFirstSelectedRow();
  if (row < 0) return;
  IAddinPort* port = m_helpers.pPort;
  HostRef<IKrClient> client(port ? port->GetActiveClient() : nullptr);
  if (!client) return;
  HostRef<IKrJob> answer(port->GetCachedJob(client.get(), MakeCacheQueryName(host::fn::kHoldings).c_str(), 0));
  if (!answer || !answer->MoveTo(static_cast<int>(m_listGf.GetRowKey(row)))) return;
  char code[200] = {};
  answer->GetFieldValue(f::kCode, code, 198, 0);
  m_strCode = ytd::FieldText(code, sizeof code);
  UpdateData(FALSE);
  LookupCode();
  FocusItem(ytd::kPrice);
}
