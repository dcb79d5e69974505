// The rows of the multi-account panel's preset list (list 8858): what every
// writer of the list agrees on. A row is one pending condition preset, one
// switched-on part of a take-profit/stop-loss rule, or one manual preset of
// an account's preset-order file.
//
// Row fields (CTradeListCtrl row keys): pclientinfo the account; pymdInfo
// the account's own record (YmdInfo for a condition-preset row, ZyzsInfo
// for a rule row; unset for a file row). The row's status byte is its
// YmdRowState. A rule row's nbsflag is its ZyzsPart; a condition-preset
// row's nbsflag is the record's bsflag (0 buy); a file row's nbsflag is the
// record's buy/sell character ('0' / '1'), its nkmsl the quantity, its cbj
// the price and its nwtfs the order mode.
//
// The panel never frees or unlinks an account's record: it switches it off
// (WithLiveYmdRecord / WithLiveZyzsRecord), finishes the row
// (CVipHQksDlg::FinishYmdRow) and leaves the row to the clean-up timer and
// the record to the worker that owns the list. No operation reads through
// the pymdInfo of a finished row; the others read it only through the two
// helpers below, which vouch for the record under the account's lock.
//
// Entry points, members of CVipHQksDlg (vip_panel.h): AddYmdRow (append one
// condition-preset row for a record the caller stored with AddYmdRecord),
// BuildYmdList (the whole list from the accounts' lists), FinishYmdRow and
// StartYmdCleanup (the marking protocol), UpdateYmdPriceTexts (column 5
// after the automatic-trading settings changed).
//
// Threads: the panel's window thread, but for the helpers (any thread).
#pragma once

#include <functional>
#include <string>

#include "platform/base/types.h"

struct ClientInfo;
struct YmdInfo;
struct ZyzsInfo;

namespace vip {

// The row status byte of a preset-list row.
enum YmdRowState : int {
  YMDROW_FINISHED = 2,  // done or removed; dimmed; deleted by the clean-up
  YMDROW_YMD = 3,       // condition preset (pymdInfo: YmdInfo)
  YMDROW_ZYZS = 4,      // take-profit/stop-loss rule part (pymdInfo: ZyzsInfo)
  YMDROW_FILE = 5,      // manual preset of the preset-order file
};

// The part of a rule that a rule row stands for (its nbsflag).
enum ZyzsPart : int { kZyzsTakeProfit = 0, kZyzsTrailing = 1, kZyzsStopLoss = 2 };

inline constexpr COLORREF kYmdBuyColour = 0x0000FF, kYmdSellColour = 0xFF0000;
inline constexpr COLORREF kYmdDetailSellColour = 0x008000, kYmdBack = 0xFAFAFA;

// A row state that names a pending preset (3, 4 or 5).
inline bool IsPendingYmdRow(int state) { return state == YMDROW_YMD || state == YMDROW_ZYZS || state == YMDROW_FILE; }

// Column 4 of a condition-preset row for the detail flag.
std::string YmdConditionText(const YmdInfo& preset, bool detail);
// Column 5 of a condition-preset row from the automatic-trading settings.
std::string YmdOrderPriceText(const YmdInfo& preset);
// Column 4 of a rule row as a rewrite writes it (detail toggle, rule set).
std::string ZyzsRuleText(const ZyzsInfo& rule, int part, bool detail);
// Column 4 of a rule row as the list build writes it (with the order side).
std::string ZyzsBuildText(const ZyzsInfo& rule, int part, bool detail);
// Column 5 of a rule row from the take-profit/stop-loss settings.
std::string ZyzsOrderPriceText(const ZyzsInfo& rule, int part);

// Runs fn on the account's record while it is still in the account's
// preset list, under that list's lock (fn must not call out or take
// locks). False, with fn not run, when the record is gone or either
// pointer is null. For test-and-set of a record's marks.
bool WithLiveYmdRecord(ClientInfo* account, const void* record, const std::function<void(YmdInfo&)>& fn);
// The same for a rule of the account's take-profit/stop-loss list.
bool WithLiveZyzsRecord(ClientInfo* account, const void* record, const std::function<void(ZyzsInfo&)>& fn);

}  // namespace vip
