#include "platform/controls/control_contents.h"

#include "platform/controls/commctrl.h"
#include "platform/controls/control_support.h"
#include "platform/controls/text_buffer.h"

namespace fyx::controls {

namespace {

// A list view is recognised by its answer to LVM_GETHEADER, so that lists of
// a module class derived from the list view count too.
bool IsList(HWND hwnd) { return IsWindow(hwnd) && SendMessage(hwnd, LVM_GETHEADER, 0, 0) != 0; }

std::string ItemText(HWND list, int item, int sub) {
  for (int size = 256;; size *= 2) {
    std::string buf(static_cast<size_t>(size), '\0');
    LVITEM it;
    it.iSubItem = sub;
    it.pszText = buf.data();
    it.cchTextMax = size;
    const int got = static_cast<int>(SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(item),
                                                 reinterpret_cast<LPARAM>(&it)));
    if (got < size - 4 || size >= (1 << 24)) return buf.substr(0, static_cast<size_t>(got));
  }
}

int ColumnCount(HWND list) {
  HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
  return header ? static_cast<int>(SendMessage(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += " | ";
    out += parts[i];
  }
  return out;
}

}  // namespace

std::vector<std::vector<std::string>> ListViewContents(HWND list) {
  std::vector<std::vector<std::string>> rows;
  if (!IsList(list)) return rows;
  const int n = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
  const int columns = std::max(ColumnCount(list), 1);
  for (int i = 0; i < n; ++i) {
    std::vector<std::string> row;
    for (int c = 0; c < columns; ++c) row.push_back(ItemText(list, i, c));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> ListViewColumns(HWND list) {
  std::vector<std::string> out;
  if (!IsList(list)) return out;
  const int n = ColumnCount(list);
  for (int c = 0; c < n; ++c) {
    char buf[260] = {};
    LVCOLUMN col;
    col.mask = LVCF_TEXT;
    col.pszText = buf;
    col.cchTextMax = sizeof buf;
    SendMessage(list, LVM_GETCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    out.emplace_back(buf);
  }
  return out;
}

std::vector<int> ListViewSelection(HWND list) {
  std::vector<int> out;
  if (!IsList(list)) return out;
  for (int i = static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); i >= 0;
       i = static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED)))
    out.push_back(i);
  return out;
}

std::vector<std::string> ComboContents(HWND combo) {
  std::vector<std::string> out;
  if (!IsWindow(combo)) return out;
  const int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    const LRESULT len = SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (len < 0) continue;
    std::string buf(static_cast<size_t>(len) + 1, '\0');
    const LRESULT got = SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(got > 0 ? static_cast<size_t>(got) : 0);
    out.push_back(std::move(buf));
  }
  return out;
}

std::string DescribeListView(HWND list) {
  std::string out = Join(ListViewColumns(list)) + "\n";
  for (const auto& row : ListViewContents(list)) out += Join(row) + "\n";
  return out;
}

}  // namespace fyx::controls
