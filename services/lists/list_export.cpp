#include "services/lists/list_export.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/controls/afx_common_controls.h"
#include "platform/files/file.h"
#include "platform/text/cp936.h"
#include "services/lists/trade_list.h"
#include "services/text_helpers.h"

namespace {

constexpr size_t kTitleBytes = 127;   // the header's title buffer holds 127 bytes and the NUL
constexpr size_t kPlainTextBytes = 199;
constexpr int kPlainMaxColumns = 50;
constexpr int kPlainRuleWidth = 103;
constexpr int kPlainGap = 8;

std::string Trimmed(std::string text) {
  TrimString(text);
  return text;
}

// Lines go out in code page 936; the file's text mode turns "\n" into CR LF.
class ExportFile {
 public:
  explicit ExportFile(FileError* error) : error_(error) {
    if (error_ != nullptr) *error_ = FileError::kNone;
  }
  bool Open(const std::string& path) {
    const bool opened =
        file_.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::typeText) != FALSE;
    if (!opened) Note();
    return opened;
  }
  void Line(std::string_view utf8) {
    if (!ok_) return;
    std::string bytes = ToCp936(utf8);
    bytes += '\n';
    ok_ = file_.Write(bytes) != FALSE;
    if (!ok_) Note();
  }
  bool Close() {
    file_.Close();
    return ok_;
  }

 private:
  void Note() {
    if (error_ != nullptr) *error_ = file_.LastError();
  }
  CFile file_;
  FileError* error_;
  bool ok_ = true;
};

bool IsTitleRow(CTradeListCtrl& list, int row) { return list.GetRowType(row) != 0; }

// A text on one line of one cell: a TAB, CR or LF becomes a blank, so that
// no text breaks its row or starts a cell of its own.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return text;
}

// A spreadsheet cell: a text formula, so that codes such as 000001 keep
// their zeros; quotes doubled and line and cell breaks blanked.
std::string ExcelCell(std::string text) {
  TrimString(text);
  if (text.empty()) return "\t";
  std::string cell = "=\"";
  for (char c : OneLine(std::move(text))) {
    if (c == '"') {
      cell += "\"\"";
    } else {
      cell += c;
    }
  }
  cell += "\"\t";
  return cell;
}

}  // namespace

int ListColumnTitleCount(CTradeListCtrl& list) {
  CHeaderCtrl* header = list.GetHeaderCtrl();
  if (header == nullptr) return 0;
  return std::max(0, header->GetItemCount());
}

std::string ListColumnTitle(CTradeListCtrl& list, int column, bool* readable) {
  if (readable != nullptr) *readable = false;
  CHeaderCtrl* header = list.GetHeaderCtrl();
  if (header == nullptr) return {};
  char buf[kTitleBytes + 1] = {};
  HDITEM item;
  item.mask = HDI_TEXT;
  item.pszText = buf;
  item.cchTextMax = static_cast<int>(sizeof(buf));
  if (!header->GetItem(column, &item)) return {};
  if (readable != nullptr) *readable = true;
  // The control may hand back its own text instead of filling the buffer.
  return Cut936(item.pszText != nullptr ? item.pszText : "", kTitleBytes);
}

bool ExportExcelText(CTradeListCtrl& list, const std::string& path, FileError* error) {
  ExportFile out(error);
  if (!out.Open(path)) return false;
  const int rows = list.GetItemCount();
  if (rows > 0) {
    if (IsTitleRow(list, 0)) {
      out.Line(ExcelCell(list.GetCellText(0, 0)));
      out.Line("");
    }
    const int columns = ListColumnTitleCount(list);
    std::string line;
    for (int c = 0; c < columns; ++c) line += ExcelCell(ListColumnTitle(list, c));
    out.Line(line);
    for (int r = 0; r < rows; ++r) {
      if (IsTitleRow(list, r)) continue;
      line.clear();
      for (int c = 0; c < columns; ++c) line += ExcelCell(list.GetCellText(r, c));
      out.Line(line);
    }
  }
  return out.Close();
}

bool ExportPlainText(CTradeListCtrl& list, const std::string& path, FileError* error) {
  ExportFile out(error);
  if (!out.Open(path)) return false;
  const int rows = list.GetItemCount();
  if (rows > 0) {
    out.Line(std::string(kPlainRuleWidth, '-'));
    out.Line("");
    if (IsTitleRow(list, 0)) {
      out.Line(OneLine(list.GetCellText(0, 0)));
      out.Line("");
    }
    const int columns = std::min(ListColumnTitleCount(list), kPlainMaxColumns);
    // The table's texts first: a column is as wide as its widest text.
    std::vector<std::vector<std::string>> table;
    std::vector<size_t> widths(static_cast<size_t>(columns), 0);
    auto add = [&](auto&& textOf) {
      std::vector<std::string> cells;
      cells.reserve(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        std::string text = Cut936(Trimmed(OneLine(textOf(c))), kPlainTextBytes);
        widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], Len936(text));
        cells.push_back(std::move(text));
      }
      table.push_back(std::move(cells));
    };
    add([&](int c) { return ListColumnTitle(list, c); });
    for (int r = 0; r < rows; ++r) {
      if (IsTitleRow(list, r)) continue;
      add([&](int c) { return std::string(list.GetCellText(r, c)); });
    }
    for (const auto& cells : table) {
      std::string line;
      for (size_t c = 0; c < cells.size(); ++c) {
        line += cells[c];
        line.append(widths[c] - Len936(cells[c]) + kPlainGap, ' ');
      }
      out.Line(line);
    }
  }
  return out.Close();
}
