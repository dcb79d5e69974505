/*
 * Grows column widths to fit the texts a list shows and passes them to the list control; the
 * widths live in the caller's array, so they outlast the measuring object.
 */
#include "services/lists/list_measure.h"

#include <algorithm>

#include "services/lists/trade_list.h"

ListMeasure::ListMeasure(CWnd* panel, CTradeListCtrl& list, int* widths, int count)
    : m_dc(panel), m_list(list), m_widths(widths), m_count(std::clamp(count, 0, kListMaxColumns)) {
  m_oldFont = m_dc.SelectObject(list.GetListFont());
}

ListMeasure::~ListMeasure() {
  // Runs before m_dc is destroyed, so the context gets its own font back while it still exists.
  if (m_oldFont) m_dc.SelectObject(m_oldFont);
}

void ListMeasure::Widen(int column, const std::string& text, int extra) {
  if (column < 0 || column >= m_count || text.empty()) return;
  const int w = static_cast<int>(m_dc.GetTextExtent(text).cx) + extra;
  // With 80 stored, a 70-pixel text plus 16 extra stores 86; a 60-pixel text leaves 80.
  if (w > m_widths[column]) m_widths[column] = w;
}

void ListMeasure::ApplyAll() {
  for (int c = 0; c < m_count; ++c) m_list.SetColumnWidth(c, m_widths[c]);
}

void ListMeasure::Apply(int column) {
  if (column >= 0 && column < m_count) m_list.SetColumnWidth(column, m_widths[column]);
}

void ResetWidths(int* widths, const int* initial, int count) {
  std::copy(initial, initial + std::clamp(count, 0, kListMaxColumns), widths);
}
