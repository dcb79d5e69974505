// The sort handler (WM_LIST_SORT). The list remembers the header state it
// last sorted by and sorts again only when the state changed, a row was
// inserted, a sorted cell changed under automatic re-sort, or the user
// asked (click, double-click). Rows keep their identity: their cell arrays
// move, so row fields and index entries follow them.
#include <string>
#include <vector>

#include "services/lists/compare_cell_text.h"
#include "services/lists/list_messages.h"
#include "services/lists/trade_list.h"

namespace {

constexpr LPARAM kFromDoubleClick = 1;

struct SortContext {
  std::vector<std::string>* texts;  // the sort column's texts when the sort began, by sort position
  int direction;
  int kind;
};

int CompareRows(LPARAM a, LPARAM b, LPARAM data) {
  const auto* ca = reinterpret_cast<const ListCellInfo*>(a);
  const auto* cb = reinterpret_cast<const ListCellInfo*>(b);
  if (ca == nullptr || cb == nullptr || ca[0].rowType != 0 || cb[0].rowType != 0) return 0;
  auto* ctx = reinterpret_cast<SortContext*>(data);
  const auto count = static_cast<int>(ctx->texts->size());
  const int pa = ca[0].sortPos, pb = cb[0].sortPos;
  if (pa < 0 || pa >= count || pb < 0 || pb >= count) return 0;
  return CompareCellText((*ctx->texts)[static_cast<std::size_t>(pa)], (*ctx->texts)[static_cast<std::size_t>(pb)],
                         ctx->direction, ctx->kind);
}

}  // namespace

void CTradeListCtrl::SortRows() {
  SortState& state = m_header.GetSortState();
  const int rows = GetItemCount();
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    if (auto* cells = reinterpret_cast<ListCellInfo*>(GetItemData(i))) cells[0].sortPos = i;
    texts.push_back(state.sortColumn >= 0 ? GetItemText(i, state.sortColumn) : std::string());
  }
  state.list = this;
  if (state.sortColumn == -1) return;
  const int kind =
      state.sortColumn >= 0 && state.sortColumn < kSortColumns ? state.kind[static_cast<std::size_t>(state.sortColumn)] : 0;
  SortContext ctx{&texts, state.direction, kind};
  SortItems(&CompareRows, reinterpret_cast<DWORD_PTR>(&ctx));
}

LRESULT CTradeListCtrl::OnListSort(WPARAM, LPARAM origin) {
  if (m_bSorting) return 0;  // the running sort already reflects the state
  m_bSorting = true;
  SortState& state = m_header.GetSortState();
  const bool declined = m_nUpdating > 0;
  const bool changed = !declined && (!state.SameOrder(m_lastSort) || m_bResortNeeded || origin != 0);
  if (changed) {
    m_bResortNeeded = false;
    m_lastSort = state;
    if (state.direction != 0) {
      m_header.SetSorting(true);
      SortRows();
      if ((m_bRowKeyIndex || m_bOrderKeyIndex) && GetItemCount() > 0) RenumberRows();
      m_header.SetSorting(false);
      if (m_header.IsAutoResort() || m_bRedrawSuspended) EnableRedraw(true);
      if (origin == kFromDoubleClick) {
        state.direction = 0;
        if (GetItemCount() > 0) {
          if (CWnd* parent = GetParent()) parent->PostMessage(WM_LIST_SORTED, 0, 0);
        }
      }
      m_bSorting = false;
      return 0;
    }
  }
  m_header.SetSorting(false);
  if (m_header.IsAutoResort() || m_bRedrawSuspended) EnableRedraw(true);
  m_bSorting = false;
  return 0;
}
