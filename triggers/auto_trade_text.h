// The texts of the order routine: the condition line of a triggered preset
// order and the confirmation texts that it traces and shows, for preset
// orders and for take-profit/stop-loss rules.
//
// Every text comes from the module's string table through the checked
// formatter; the records' own texts are read only up to their field ends.
// Any thread.
#pragma once

#include <string>

struct TriggeredOrder;
struct YmdInfo;

// Price decimals as the texts use them: a stored value outside 0..6 reads as
// 3 (prices carry at most three), never as part of a format.
int TextDecimals(int xsflag);
// The order price printed with the record's decimals.
std::string PriceText(double price, int xsflag);
// A futures preset's condition: the watched price's word and value
// (reference) against the trigger price, with the record's decimals.
std::string FuturesConditionText(const YmdInfo& preset, double reference);
// What fired: for a futures preset the watched price (reference) against the
// trigger price, for a stock preset by its trigger family and type (last is
// the last price); empty for a combination without a text.
std::string PresetConditionText(const YmdInfo& preset, double last, double reference);
// The confirmation text of a preset order (string 10878).
std::string PresetPromptText(const YmdInfo& preset, double orderPrice, const std::string& condition);
// The confirmation text of a take-profit/stop-loss rule (string 10883).
std::string ZyzsPromptText(const TriggeredOrder& order, double orderPrice);
