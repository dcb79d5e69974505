// Reading the rows of an order or fill answer: a field as text, whether a
// text is a number the host may write, and the date and time forms the
// answers use.
//
// Pure helpers but for the trace of a malformed row: any thread, no lock
// taken (the caller owns the job's cursor).
#pragma once

#include <string>

class IKrJob;

// The field of the current row, "" when the row or the field is missing.
std::string AnswerField(IKrJob* job, int field);
// Digits with an optional sign and at most one decimal point, blanks around
// allowed; "" is not a number.
bool IsAnswerNumber(const std::string& text);
// "" or a number.
bool IsOptionalNumber(const std::string& text);
// A share count a 32-bit record field holds as it reads: a number from
// lowest to 2147483647 (a damaged text such as -2147483649 would saturate).
// An order's quantity starts at 0; a filled count or a fill's may be
// negative (a cancellation), never -2147483648.
bool IsAnswerShares(const std::string& text, double lowest = 0);
inline constexpr double kLowestSignedShares = -2147483647.0;
// An order row's quantity and filled count (each "" when the row has none)
// as a record holds them; false for a malformed row, which is traced and
// never taken in.
bool OrderRowSharesUsable(const std::string& wtbh, const std::string& quantity, const std::string& filled);
// "yyyymmdd" or "yyyy-mm-dd" (any separators) into year, month, day; any
// other length gives today's local date.
void ParseAnswerDate(const std::string& text, int* ymd);
// "hmmss", "hhmmss" or "hh:mm:ss" into hour, minute, second; false (and
// nothing written) for any other length.
bool ParseAnswerTime(const std::string& text, int* hms);

#include <cstddef>

#include "tessel/mlang/safe_sprintf.h"

// Copies text into a fixed member, cut at a character boundary and always
// terminated.
template <std::size_t N>
void CopyAnswerText(char (&dst)[N], const std::string& text) {
  fyx::mlang::CopyText(dst, static_cast<std::ptrdiff_t>(N), text);
}
