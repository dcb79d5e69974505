// Checked printf-style formatting for runtime format strings.
//
// The format is a runtime text (a string-table entry, or one built in two
// stages: Format("%%.%df", 2) -> "%.2f"). Arguments are typed; each
// conversion is checked against its argument. A mismatch, a missing argument
// or an unsupported conversion renders a visible marker ("<bad %d>",
// "<missing %s>") and is reported to the problem hook; it is never undefined
// behaviour. Surplus arguments are reported but render nothing. Tests install
// a hook (or read FormatProblemCount) to fail on any problem.
//
// Conversions: %d %i %u %x %X %s %f %%, with flags - + space 0 #, a width and
// a precision. Length: none or l (32 bits, as on Windows), I64 or ll (64 bits).
// No %e %g %c %p %n, no '*'; pointers are refused at compile time.
// - 32-bit conversions (%d %i %u %x, with or without l) read the argument's
//   low 32 bits, so -1 with %u is 4294967295. A 64-bit argument is accepted
//   when its value fits in 32 bits (signed or unsigned), else it is a mismatch.
// - 64-bit conversions take any integer argument at its value.
// - %s takes text only; width and precision count bytes of the 936 form, and
//   a precision never splits a character.
// - %f takes double (or float) only; no precision means 6. Rounding: the
//   value is first written with 17 significant digits (correctly rounded from
//   the binary value), and that decimal form is rounded half away from zero at
//   the precision, as the Windows runtime of the time did. Exact ties round
//   away: 0.5 -> "1", 2.5 -> "3", 1.125 "%.2f" -> "1.13". A double just below
//   a tie whose 17-digit form is the tie rounds away as well: 1.115 (binary
//   1.11499999999999999...) "%.2f" -> "1.12", where glibc prints "1.11".
//   Digits past the 17th significant one print as 0. Infinity and NaN print
//   "inf", "-inf", "nan". A negative value that rounds to zero keeps its sign.
//
// Thread-safe; the hook is process-wide and may be called on any thread.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/types.h"

class FormatArg {
 public:
  enum class Kind : std::uint8_t { I32, U32, I64, U64, F64, Str };

  template <std::integral T>
  FormatArg(T v) {  // NOLINT: implicit by design
    if constexpr (std::is_signed_v<T>) {
      kind_ = sizeof(T) <= 4 ? Kind::I32 : Kind::I64;
      i_ = static_cast<std::int64_t>(v);
    } else {
      kind_ = sizeof(T) <= 4 ? Kind::U32 : Kind::U64;
      u_ = static_cast<std::uint64_t>(v);
    }
  }
  template <class E>
    requires std::is_enum_v<E>
  FormatArg(E v) : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}
  FormatArg(double v) : kind_(Kind::F64), d_(v) {}
  FormatArg(const char* s) : kind_(Kind::Str), s_(s ? std::string_view(s) : std::string_view("(null)")) {}
  FormatArg(char* s) : FormatArg(static_cast<const char*>(s)) {}
  FormatArg(const std::string& s) : kind_(Kind::Str), s_(s) {}
  FormatArg(std::string_view s) : kind_(Kind::Str), s_(s) {}
  // Pointers do not fit the module's 32-bit row fields; keep an id instead.
  template <class T>
  FormatArg(T*) = delete;
  FormatArg(std::nullptr_t) = delete;

  Kind kind() const { return kind_; }
  std::int64_t i() const { return i_; }
  std::uint64_t u() const { return u_; }
  double d() const { return d_; }
  std::string_view s() const { return s_; }

 private:
  Kind kind_;
  union {
    std::int64_t i_;
    std::uint64_t u_;
    double d_;
  };
  std::string_view s_;
};

std::string FormatArgs(std::string_view fmt, const FormatArg* args, size_t count);

template <class... A>
std::string Format(std::string_view fmt, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return FormatArgs(fmt, nullptr, 0);
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatArgs(fmt, list, sizeof...(A));
  }
}

// CTime::Format for a local time: %Y (4 digits), %y %m %d %H %M %S (2 digits),
// %%. Any other conversion renders a marker and is reported.
std::string FormatTime(std::string_view fmt, const SYSTEMTIME& t);

// Problems (mismatch, missing or surplus argument, unsupported conversion).
using FormatProblemHook = void (*)(std::string_view fmt, std::string_view problem);
// Installs the hook (nullptr: none) and returns the previous one.
FormatProblemHook SetFormatProblemHook(FormatProblemHook hook);
// Problems seen since the process started, on all threads.
std::uint64_t FormatProblemCount();
