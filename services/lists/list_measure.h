// Column widths of a trade list that follow the widest text written: a
// list writer widens the current widths as it writes texts, measured with
// the list's font on a client context of its panel, and applies them once.
//
// User-interface thread only.
#pragma once

#include <string>

#include "platform/gdi/afx_gdi.h"

class CTradeListCtrl;
class CWnd;

inline constexpr int kListMaxColumns = 50;

class ListMeasure {
 public:
  ListMeasure(CWnd* panel, CTradeListCtrl& list, int* widths, int count);
  ~ListMeasure();
  ListMeasure(const ListMeasure&) = delete;
  ListMeasure& operator=(const ListMeasure&) = delete;

  // extra: room beside the text (a check box's row height in column 0).
  void Widen(int column, const std::string& text, int extra = 0);
  void ApplyAll();
  void Apply(int column);

 private:
  CClientDC m_dc;
  CFont* m_oldFont = nullptr;
  CTradeListCtrl& m_list;
  int* m_widths;
  int m_count;
};

// Sets the current widths back to the header widths.
void ResetWidths(int* widths, const int* initial, int count);
