// The set-up of the view's lists, tab, combos, labels and mini quote, the
// positions list's columns from the host's definitions and the stored
// layout, and the first look-up of the selected contract.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/text/format.h"
#include "platform/text/utf8_cut.h"
#include "platform/ui/window.h"
#include "presets/qh_ymd.h"
#include "presets/stored_layout.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

// A COLORREF keeps red in its lowest byte, so 0x0000FF is red and 0xC8D0D4 has red D4, green D0
// and blue C8.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kHeaderFace = 0xC8D0D4;
constexpr COLORREF kListBack = 0xFAFAFA;
constexpr DWORD kListStyle = 0x24;  // full-row select, check boxes
constexpr int kLayoutRoom = 768;

}  // namespace

// Builds the view's parts once. The mini quote comes last and takes its place from the group box,
// whose screen corners are turned into client coordinates; without the box the rectangle stays
// empty.
void CQhYmd::InitListsAndTabs() {
  InitPresetList();
  InitPositionsList();
  InitCustomList();
  InitCombos();
  InitTabs();
  for (CLabel* l : {&m_lblFunds, &m_lblRule})
    if (ILabelCtrl* c = l->GetCtrl()) c->SetTextColor(kRed);
  RECT group = {};
  if (HWND g = ::GetDlgItem(m_hWnd, static_cast<int>(qh::kQuoteGroup))) {
    ::GetWindowRect(g, &group);
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&group.left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&group.right));
  }
  m_quote.Create(m_helpers.pPort, m_hWnd, group, qh::kQuote);
  if (m_quote.GetSafeHwnd() && m_quote.GetCtrl()) {
    m_quote.GetCtrl()->SetNotify(1, host::WM_HQ_PRICE_CLICK);
    m_quote.GetCtrl()->SetOption(0, 1);
  }
}

// The look shared by the three lists. The two with fixed columns also get menu mode 0; the
// positions list, whose columns come from the host, does not.
void CQhYmd::StyleList(CTradeListCtrl& list, UINT title, bool fixedMenu) {
  CXHeaderCtrl& header = list.GetSortHeader();
  header.SetTextColor(0x000000);
  header.SetFaceColor(kHeaderFace);
  header.EnableContextMenu(false);
  list.SetBkColor(kListBack);
  list.SetExtendedStyle(kListStyle);
  list.SetExtraFlag(1);
  list.SetNotifyWnd(m_hWnd);
  list.SetTitle(Res(title));
  if (fixedMenu) list.SetMenuMode(0);
}

// Inserts columns as wide as their titles in the header's font and keeps these widths as the
// minimum for later fills. Both arrays must hold n entries, and n must not exceed kMaxListColumns:
// it is stored as nCount, which the fill loops use as their bound.
void CQhYmd::AddFixedColumns(CTradeListCtrl& list, ListLayout& layout, const UINT* titles, const int* formats,
                             int n) {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(list.GetSortHeader().GetFont());
  for (int i = 0; i < n && i < qh::kMaxListColumns; ++i) {
    const std::string title = std::string(Res(titles[i])).substr(0, 199);
    const int w = dc.GetTextExtent(title).cx;
    layout.anHeader[i] = layout.anWidth[i] = w;
    list.InsertColumn(i, title.c_str(), LVCFMT_CENTER, w);
    list.GetSortHeader().SetColumnFormat(i, formats[i], 0, 0, 1);
  }
  dc.SelectObject(old);
  layout.nCount = n;
}

void CQhYmd::InitPresetList() {
  StyleList(m_listYmd, 11030, true);
  m_listYmd.EnableCheckBoxes(true);
  m_pHdrYmd = &m_listYmd.GetSortHeader();
  // The order must match texts[0] to texts[9] in SetPresetRowTexts, which fills the cells by
  // position.
  static const UINT titles[] = {10303, 11033, 11034, 10290, 10291, 10292, 11086, 10332, 11035, 11084};
  static const int formats[] = {2, 2, 2, 2, 3, 1, 1, 2, 2, 2};
  AddFixedColumns(m_listYmd, m_colsYmd, titles, formats, 10);
}

void CQhYmd::InitPositionsList() {
  SetupQueryColumns(m_listGf, m_pHdrGf, m_colsGf, m_nGfFunc, 11031, m_gfFields, m_nGfFields);
}

void CQhYmd::InitCustomList() {
  StyleList(m_listZdy, 11094, true);
  m_pHdrZdy = &m_listZdy.GetSortHeader();
  // In the same order as the five texts FillCustomList builds for a row.
  static const UINT titles[] = {11088, 11089, 11091, 11092, 11093};
  static const int formats[] = {2, 2, 1, 1, 3};
  AddFixedColumns(m_listZdy, m_colsZdy, titles, formats, 5);
}

// Sets the function on a job that is not sent, just to read how many columns the host defines for
// it. Without a client or a job the count is 0.
int CQhYmd::GetQueryColumnCount(int function) {
  IKrClient* client = m_helpers.pPort ? m_helpers.pPort->GetActiveClient() : nullptr;
  IKrJob* job = client ? client->CreateJob(0, 0) : nullptr;
  int n = 0;
  if (job) {
    job->SetOption5(0);
    job->SetFunction(static_cast<WORD>(function));
    n = job->GetColumnCount();
    job->Release();
  }
  if (client) client->Release();
  return n;
}

// Builds the list's columns from the host's definitions and the stored layout. storedCount tells
// FillPositionsList how to read values: above 0 by the field numbers in columns, at 0 by the
// answer's own columns.
void CQhYmd::SetupQueryColumns(CTradeListCtrl& list, CXHeaderCtrl*& header, ListLayout& layout, int function,
                               UINT title, PositionColumns& columns, int& storedCount) {
  StyleList(list, title, false);
  header = &list.GetSortHeader();
  layout = ListLayout{};
  columns = PositionColumns{};

  char buffer[kLayoutRoom] = {};
  // One byte is held back from the reader so that the terminator set below always has room.
  int size = kLayoutRoom - 1;
  ExchangeListValues(m_helpers.pPort, function, buffer, &size);
  buffer[kLayoutRoom - 1] = '\0';
  storedCount = 0;

  const int hostColumns = GetQueryColumnCount(function);
  IKrClient* client = m_helpers.pPort ? m_helpers.pPort->GetActiveClient() : nullptr;
  IKrJob* job = client ? client->CreateJob(0, 0) : nullptr;
  // Without a job the list is left with no columns: layout and columns were reset above and
  // storedCount is 0.
  if (!job) {
    if (client) client->Release();
    return;
  }
  job->SetOption5(0);
  job->SetFunction(static_cast<WORD>(function));

  struct HostColumn {
    int index;
    WORD field;
    BYTE type, flag;
    std::string name;
  };
  std::vector<HostColumn> host;
  std::vector<LayoutColumn> shownColumns;
  for (int i = 0; i < hostColumns; ++i) {
    HostColumn c{i, 0, 0, 0, {}};
    BYTE hidden = 0;
    const char* name = nullptr;
    job->GetColumnInfo(i, &c.field, &c.type, &c.flag, 0, &hidden, &name);
    c.name = name ? name : "";
    // Hidden columns are left out, but c.index keeps the host's numbering. If column 1 is hidden,
    // the second entry has index 2, and that index is what the header receives.
    if (hidden) continue;
    host.push_back(c);
    shownColumns.push_back({c.field, c.name});
    if (static_cast<int>(host.size()) >= std::min(qh::kMaxPosColumns, qh::kMaxListColumns)) break;  // no more room
  }
  const LayoutChoice choice = ChooseStoredLayout(buffer, shownColumns, qh::kMaxPosColumns, function);
  if (choice.erase) SaveListValue(m_helpers.pPort, function, const_cast<char*>(""), 0);

  CClientDC dc(this);
  CFont* old = dc.SelectObject(header->GetFont());
  int k = 0;
  for (size_t i = 0; i < choice.columns.size(); ++i) {
    // Field and title come from the chosen layout; sort type, index and flag come from host at the
    // same position. The choice must therefore not hold more columns than host.
    const HostColumn& c = host[i];
    const WORD field = choice.columns[i].field;
    const std::string& name = choice.columns[i].title;
    // At most 24 characters, and no more than the stored title holds.
    const std::string cut =
        name.substr(0, std::min(Utf8CharsLength(name, 24), Utf8CutLength(name, sizeof columns.aszTitle[k] - 1)));
    columns.anField[k] = field;
    std::memset(columns.aszTitle[k], 0, sizeof columns.aszTitle[k]);
    std::memcpy(columns.aszTitle[k], cut.data(), cut.size());
    const std::string shown = name.substr(0, 63);
    const int w = dc.GetTextExtent(shown).cx;
    layout.anHeader[k] = w;
    list.InsertColumn(k, shown.c_str(), LVCFMT_CENTER, w);
    header->SetColumnFormat(k, ColumnSortKind(c.type), c.index, c.field, c.flag);
    ++columns.nCount;
    ++k;
  }
  dc.SelectObject(old);
  // A layout in use is written back from the columns just built, so the stored text matches the
  // list. Should the text come out empty, storedCount stays 0 and values are read by answer
  // column.
  if (choice.stored) {
    std::vector<LayoutColumn> built;
    for (int i = 0; i < k; ++i) built.push_back({columns.anField[i], columns.aszTitle[i]});
    std::string text = StoredLayoutText(built);
    storedCount = text.empty() ? 0 : k;
    SaveListValue(m_helpers.pPort, function, text.data(), static_cast<int>(text.size()));
  }
  layout.nCount = k;
  job->Release();
  client->Release();
}

// The first tab belongs to the preset list, so the other two lists start hidden.
void CQhYmd::InitTabs() {
  m_tab.InsertItem(0, Res(11030));
  m_tab.InsertItem(1, Res(11032));
  m_tab.InsertItem(2, Res(11087));
  m_nCurTab = 0;
  ::ShowWindow(m_listGf.GetSafeHwnd(), SW_HIDE);
  ::ShowWindow(m_listZdy.GetSafeHwnd(), SW_HIDE);
}

namespace {

// The order of the items carries meaning: presets store item indexes, and SetPresetRowTexts turns
// them back into text through these combos. Reordering items would change what existing presets
// show.
void FillCombo(CComboBox& combo, std::initializer_list<std::string> items) {
  combo.ResetContent();
  for (const std::string& s : items) combo.AddString(s.c_str());
  combo.SetCurSel(0);
}

}  // namespace

void CQhYmd::FillOffsetCombo() { FillCombo(m_cbKp, {Res(11041), Res(11042), Res(11043)}); }
void CQhYmd::FillPriceKindCombo() {
  FillCombo(m_cbPriceType, {Res(11039), Res(11040), Res(11036), Res(11037), Res(11038)});
}
void CQhYmd::FillTriggerKindCombo() { FillCombo(m_cbTrigKind, {Res(11036), Res(11037), Res(11038)}); }
void CQhYmd::FillCompareCombo() { FillCombo(m_cbCompare, {">", ">=", "<", "<="}); }

// LoadContractInfo goes first and sends the contracts query when no answer is cached. The other
// combos need nothing from the host.
void CQhYmd::InitCombos() {
  LoadContractInfo();
  FillOffsetCombo();
  FillPriceKindCombo();
  FillTriggerKindCombo();
  FillCompareCombo();
}

// Looks up the answer cached for the active client and this function, so after an account change
// another account's answer is not returned. The caller must release a job it gets; null means no
// client or nothing cached yet.
IKrJob* CQhYmd::CachedJob(int function) {
  IAddinPort* port = m_helpers.pPort;
  IKrClient* client = port ? port->GetActiveClient() : nullptr;
  if (!client) return nullptr;
  IKrJob* job = port->GetCachedJob(client, MakeCacheQueryName(function).c_str(), 0);
  client->Release();
  return job;
}

// Applies the selected contract's row to the form. The cached job is fetched just to learn whether
// the contracts are known. If not, they are asked for, and the reply leads back here through
// LoadContracts.
void CQhYmd::LoadContractInfo() {
  IKrJob* job = CachedJob(qh::kFnContracts);
  if (!job) {
    SendQhQuery(this, m_helpers.pPort, m_hWnd, qh::kFnContracts, qh::REQTAG_QHHY);
    return;
  }
  job->Release();
  const std::string code = SelectedText(m_cbContract);
  if (code.empty()) return;
  ChooseContractRow(code, true);
  UpdateData(FALSE);
}
