// The trade list's two export files, written in code page 936 with CR LF
// line ends, replacing a file of that name.
//
// Plain text: a rule of 103 '-', an empty line, the title row (a full-width
// row 0) and an empty line, then a table of the column titles and every row
// that is not full-width, each text trimmed and cut to 199 bytes and padded
// to its column's widest text (in 936 bytes) plus 8 blanks. At most 50
// columns. An empty list leaves the file empty. A TAB, CR or LF in a text
// becomes a blank, as in the spreadsheet text, so every row stays one line.
//
// Spreadsheet text: the title row and an empty line, then the column titles
// and the rows as ="text" cells (a formula that keeps leading zeros), each
// cell followed by a TAB; an empty cell is the TAB alone. A double quote in a
// cell is doubled and a TAB, CR or LF becomes a blank, so that no cell
// breaks out of its quotes or its line.
//
// Both return false, and write nothing, when the file cannot be created;
// false also when a write fails; error, when given, says why. User-interface
// thread (they read the list).
#pragma once

#include <string>

#include "platform/files/file.h"

class CTradeListCtrl;

bool ExportPlainText(CTradeListCtrl& list, const std::string& path, FileError* error = nullptr);
bool ExportExcelText(CTradeListCtrl& list, const std::string& path, FileError* error = nullptr);

// The header's column titles as the exports and the page painter read them:
// up to 127 bytes each; a title that cannot be read is empty.
std::string ListColumnTitle(CTradeListCtrl& list, int column, bool* readable = nullptr);
int ListColumnTitleCount(CTradeListCtrl& list);
