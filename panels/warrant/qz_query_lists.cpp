// The panel's four lists: colours, styles, titles and the columns of the
// host query whose answers each shows.
#include <cstring>
#include <iterator>
#include <string>

#include "panels/warrant/qz_panel.h"
#include "platform/controls/commctrl.h"
#include "services/lists/header_ctrl.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrWtTitle = 10398;    // "撤单查询"
constexpr UINT kStrCjTitle = 10399;    // "成交查询"
constexpr UINT kStrCjHzTitle = 10400;  // "成交汇总"
constexpr UINT kStrGfTitle = 10401;    // "股份查询"
constexpr int kIndexBuckets = 30000;
constexpr int kSerialField = 169;

struct Column {
  UINT title;
  int field;
};

constexpr Column kWtColumns[] = {{10249, 146}, {10250, 141}, {10251, 131}, {10252, 144},
                                 {10253, 145}, {10254, 152}, {10255, 147}, {10256, 140}};
constexpr Column kCjColumns[] = {{10250, 141}, {10251, 131}, {10252, 144}, {10253, 145},
                                 {10254, 152}, {10257, 154}, {10258, 153}, {10249, 146},
                                 {10259, 155}, {10260, 151}, {10261, kSerialField}};
constexpr Column kCjHzColumns[] = {{10250, 141}, {10251, 131}, {10271, 146}, {10253, 145},
                                   {10252, 144}, {10272, 153}, {10254, 152}, {10273, 732}};
// Columns 7 and 8 (bought and sold today) only for accounts of kind 16.
constexpr Column kGfColumns[] = {{10250, 141}, {10262, 200}, {10263, 201}, {10264, 205},
                                 {10265, 949}, {10266, 202}, {10267, 204}, {10268, 215},
                                 {10269, 631}, {10256, 140}, {10270, 123}};

// The header's compare kind of a column by its host field: 1 integer,
// 2 text, 3 decimal, 4 long.
int ColumnKind(int field, const ClientInfo& rec) {
  int kind = 2;
  switch (field) {
    case 144: case 152: case 200: case 201: case 215: case 631: case 732: kind = 1; break;
    case 145: case 153: case 154: case 202: case 204: case 205: kind = 3; break;
    case 146: kind = rec.nTypeWtbh ? 4 : 1; break;
    case 155: kind = rec.nTypeCjbh ? 4 : 1; break;
    default: break;
  }
  const int serial = rec.nPositionField.load();
  if (field == (serial > 0 ? serial : kSerialField)) kind = rec.nTypeLsh ? 4 : 1;
  return kind;
}

}  // namespace

void CQzHQksDlg::SetupQueryList(CWnd* parent, CTradeListCtrl* list, CXHeaderCtrl** header, int* columns, int* widths,
                                int* initWidths, int function, const std::string& title) {
  CXHeaderCtrl* head = &list->GetSortHeader();
  *header = head;
  head->SetTextColor(0x000000);
  head->SetFaceColor(0xC8D0D4);
  head->EnableContextMenu(false);

  list->SendMessage(LVM_SETBKCOLOR, 0, 0xFAFAFA);
  list->SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  list->SetExtraFlag(1);
  list->SetNotifyWnd(parent->GetSafeHwnd());
  list->SetTitle(title, 0);
  list->SetMenuMode(0);
  list->SetRefreshMessage(static_cast<int>(WM_LIST_REFRESHCMD));

  *columns = 0;
  std::memset(widths, 0, 50 * sizeof(int));
  std::memset(initWidths, 0, 50 * sizeof(int));

  const Column* table = nullptr;
  int count = 0;
  switch (function) {
    case 1100: table = kWtColumns; count = static_cast<int>(std::size(kWtColumns)); break;
    case 1108: table = kCjColumns; count = static_cast<int>(std::size(kCjColumns)); break;
    case 1112: table = kCjHzColumns; count = static_cast<int>(std::size(kCjHzColumns)); break;
    case 1114: table = kGfColumns; count = static_cast<int>(std::size(kGfColumns)); break;
    default: return;
  }

  CClientDC dc(parent);
  CFont* oldFont = dc.SelectObject(head->GetFont());
  int inserted = 0;
  for (int i = 0; i < count; ++i) {
    if (function == 1114 && m_nAccountKind != 16 && (i == 7 || i == 8)) continue;
    std::string text = GetResString(nullptr, table[i].title);
    if (text.size() > 199) text.resize(199);
    int field = table[i].field;
    if (function == 1108 && field == kSerialField && m_pClientInfo->nPositionField.load() > 0)
      field = m_pClientInfo->nPositionField.load();
    const int width = dc.GetTextExtent(text).cx;
    widths[inserted] = width;
    initWidths[inserted] = width;
    list->InsertColumn(inserted, text.c_str(), LVCFMT_CENTER, width);
    head->SetColumnFormat(inserted, ColumnKind(field, *m_pClientInfo), 0, 0, 1);
    ++inserted;
  }
  dc.SelectObject(oldFont);
  *columns = inserted;
}

void CQzHQksDlg::InitQueryLists() {
  if (m_pClientInfo == nullptr) return;
  const std::string wtTitle = GetResString(nullptr, kStrWtTitle);
  SetupQueryList(this, &m_lstWt, &m_pWtHeader, &m_nWtColCount, m_anWtColWidth, m_anWtColInitWidth, 1100, wtTitle);
  m_lstWt.SetTitle(wtTitle, 1);
  m_lstWt.EnableOrderKeyIndex(kIndexBuckets);
  m_lstWt.EnableRowKeyIndex(kIndexBuckets);

  const std::string cjTitle = GetResString(nullptr, kStrCjTitle);
  SetupQueryList(this, &m_lstCj, &m_pCjHeader, &m_nCjColCount, m_anCjColWidth, m_anCjColInitWidth, 1108, cjTitle);
  m_lstCj.SetTitle(cjTitle, 1);

  const std::string hzTitle = GetResString(nullptr, kStrCjHzTitle);
  SetupQueryList(this, &m_lstCjHz, &m_pCjHzHeader, &m_nCjHzColCount, m_anCjHzColWidth, m_anCjHzColInitWidth, 1112,
                 hzTitle);
  m_lstCjHz.SetTitle(hzTitle, 1);

  const std::string gfTitle = GetResString(nullptr, kStrGfTitle);
  SetupQueryList(this, &m_lstGf, &m_pGfHeader, &m_nGfColCount, m_anGfColWidth, m_anGfColInitWidth, 1114, gfTitle);
  m_lstGf.SetTitle(gfTitle, 1);
}
