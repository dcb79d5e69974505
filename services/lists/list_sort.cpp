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
#include "services/text_helpers.h"

namespace {

constexpr LPARAM kFromDoubleClick = 1;
constexpr std::size_t kAhead = 8;  // rows' cells lie anywhere in memory after a sort

// Each row's key is read once when the sort begins; the comparison gets the
// rows' places before the sort.
struct SortContext {
  explicit SortContext(int kind) : keys(kind) {}
  CellSortKeys keys;
  std::vector<char> sortable;  // a row with cells that is not full-width
  int sign = 0;
};

int CompareRows(LPARAM a, LPARAM b, LPARAM data) {
  const auto* ctx = reinterpret_cast<const SortContext*>(data);
  const auto count = static_cast<LPARAM>(ctx->keys.Size());
  if (a < 0 || a >= count || b < 0 || b >= count) return 0;
  const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
  if (!ctx->sortable[ia] || !ctx->sortable[ib]) return 0;
  return ctx->sign * ctx->keys.Ascending(ia, ib);
}

}  // namespace

void CTradeListCtrl::SortRows() {
  SortState& state = m_header.GetSortState();
  const int kind =
      state.sortColumn >= 0 && state.sortColumn < kSortColumns ? state.kind[static_cast<std::size_t>(state.sortColumn)] : 0;
  SortContext ctx(kind);
  ctx.sign = CellSortSign(state.direction);
  // One read of the whole column, not two messages a row.
  std::vector<LPARAM> data;
  std::vector<std::string> texts;
  ReadColumn(state.sortColumn >= 0 ? state.sortColumn : -1, &data, state.sortColumn >= 0 ? &texts : nullptr);
  ctx.sortable.reserve(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i + kAhead < data.size()) __builtin_prefetch(reinterpret_cast<const void*>(data[i + kAhead]));
    auto* cells = reinterpret_cast<ListCellInfo*>(data[i]);
    if (cells != nullptr) cells[0].sortPos = static_cast<std::int32_t>(i);
    ctx.sortable.push_back(cells != nullptr && cells[0].rowType == 0);
  }
  ctx.keys.Reserve(texts.size());
  for (std::string& text : texts) {
    TrimString(text);
    ctx.keys.Add(std::move(text));
  }
  state.list = this;
  if (state.sortColumn == -1) return;
  SortItemsEx(&CompareRows, reinterpret_cast<DWORD_PTR>(&ctx));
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
