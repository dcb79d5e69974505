/*
 * Turns the stored text of a list's columns into field and title pairs and back.
 * ChooseStoredLayout has ParseStoredLayout split the text, traces the damage reported, and returns
 * either the leading entries or the host's own columns. Nothing here reads or writes the profile:
 * the caller acts on the stored and erase flags and saves what StoredLayoutText returns.
 */
#include "presets/stored_layout.h"

#include <cstdlib>

#include "platform/text/format.h"
#include "services/trace_log.h"

namespace {

// A decimal number filling all of text, within [lo, hi].
bool Number(const std::string& text, long lo, long hi, long* out) {
  // Six characters at most keep strtol far from overflow, so no value above 999999 gets through,
  // whatever hi allows. A text such as "1-2" passes this test but fails below, where strtol stops
  // before its end.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("-0123456789") != std::string::npos) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + text.size() || v < lo || v > hi) return false;
  *out = v;
  return true;
}

void Note(std::string* damage, const std::string& what) {
  if (!damage->empty()) *damage += "; ";
  *damage += what;
}

}  // namespace

std::vector<LayoutColumn> ParseStoredLayout(const std::string& text, size_t room, std::string* damage) {
  std::vector<LayoutColumn> out;
  damage->clear();
  if (text.empty()) return out;
  const size_t bar = text.find('|');
  long count = -1;
  // A bad count does not stop the reading; -1 only marks it for the damage note. Without any bar
  // there are no entries to read.
  if (bar == std::string::npos || !Number(text.substr(0, bar), 0, 0x7FFFFFFF, &count)) count = -1;
  int unreadable = 0, beyond = 0;
  size_t pos = bar == std::string::npos ? text.size() : bar + 1;
  while (pos < text.size()) {
    size_t next = text.find('|', pos);
    const bool closed = next != std::string::npos;
    if (!closed) next = text.size();
    const std::string entry = text.substr(pos, next - pos);
    pos = next + 1;
    const size_t colon = entry.find(':');
    long field = 0;
    // An entry must be closed by its own bar, so a cut-off tail is not taken for a whole title:
    // "2|11:A|12:B" yields only field 11.
    if (!closed || colon == std::string::npos || !Number(entry.substr(0, colon), 1, 0xFFFF, &field)) {
      ++unreadable;
      continue;
    }
    if (out.size() >= room) {
      ++beyond;
      continue;
    }
    out.push_back({static_cast<WORD>(field), entry.substr(colon + 1)});
  }
  if (count < 0) Note(damage, "count unreadable");
  if (unreadable > 0) Note(damage, Format("%d entries unreadable", unreadable));
  if (beyond > 0) Note(damage, Format("%d entries beyond %d columns", beyond, static_cast<int>(room)));
  // A differing count is noted only when no other damage already explains it.
  if (count >= 0 && unreadable == 0 && beyond == 0 && static_cast<size_t>(count) != out.size())
    Note(damage, Format("count %ld for %d entries", count, static_cast<int>(out.size())));
  return out;
}

LayoutChoice ChooseStoredLayout(const std::string& text, const std::vector<LayoutColumn>& shown, size_t room,
                                int function) {
  LayoutChoice choice;
  if (shown.empty()) return choice;  // no host columns to lay out: the stored text stays
  std::string damage;
  const std::vector<LayoutColumn> entries = ParseStoredLayout(text, room, &damage);
  if (!damage.empty())
    WriteTraceLog(Format("column layout %d: %s, %d entries kept", function, damage, static_cast<int>(entries.size()))
                      .c_str());
  bool fits = !entries.empty();
  for (size_t k = 0; fits && k < shown.size(); ++k) {
    bool named = false;
    // With shown fields 1 and 2, the entries 9, 1 fit, since 1 still follows at both places; 1, 9
    // do not, as nothing from the second entry on is shown.
    for (size_t e = k; e < entries.size() && !named; ++e)
      for (const LayoutColumn& c : shown) named = named || c.field == entries[e].field;
    fits = named;
    if (fits) choice.columns.push_back(entries[k]);
  }
  if (fits) {
    choice.stored = true;
    return choice;
  }
  if (!text.empty()) {
    WriteTraceLog(Format("column layout %d: does not fit the host's %d columns, dropped: %s", function,
                         static_cast<int>(shown.size()), text)
                      .c_str());
    choice.erase = true;
  }
  choice.columns = shown;
  return choice;
}

std::string StoredLayoutText(const std::vector<LayoutColumn>& columns) {
  std::string text = Format("%ld|", static_cast<long>(columns.size()));
  for (const LayoutColumn& c : columns) text += Format("%ld:%s|", static_cast<long>(c.field), c.title);
  // The strict comparison leaves one byte for the terminator: 767 characters fit, 768 give "".
  return text.size() < kStoredLayoutRoom ? text : std::string();
}

int ColumnSortKind(BYTE type) {
  switch (type) {
    case 1: case 10: case 11: return 2;
    case 5: case 6: case 7: return 3;
    default: return 1;
  }
}
