// Number parsing with the C runtime's rules, locale-independent ("C").
//
// Each parser skips leading white space (space, \t \n \v \f \r), takes an
// optional sign, then digits, and stops at the first other character. No
// number gives 0. Overflow saturates (INT32_MAX/INT32_MIN, INT64_MAX/MIN,
// 0xFFFFFFFF, +-HUGE_VAL). Pure and thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

std::int32_t Atoi(std::string_view s);
std::int32_t Atol(std::string_view s);  // long is 32-bit, as on Windows
std::int64_t Atoi64(std::string_view s);
// Digits, an optional '.', more digits, an optional exponent (e/E, sign,
// digits). No hexadecimal, inf or nan forms.
double Atof(std::string_view s);
// strtoul with a 32-bit result: base 2..36, or 0 (0x -> 16, 0 -> 8, else 10);
// base 16 accepts a 0x prefix. A '-' negates modulo 2^32, as C does.
// *used receives the number of characters consumed (0 when no number).
std::uint32_t Strtoul(std::string_view s, size_t* used = nullptr, int base = 10);

// a*b/c with a 64-bit product, rounded half away from zero. c == 0 or a
// result outside int32 gives -1, as Windows does.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);
