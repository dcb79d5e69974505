// Checked formatting: one pass over the format, each conversion rendered by
// hand from its typed argument (no variadic C calls with unchecked types).
#include "platform/text/format.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/text/cp936.h"

namespace {

std::atomic<FormatProblemHook> g_hook{nullptr};
std::atomic<std::uint64_t> g_problems{0};

void Report(std::string_view fmt, std::string_view problem) {
  g_problems.fetch_add(1, std::memory_order_relaxed);
  if (FormatProblemHook h = g_hook.load(std::memory_order_acquire)) h(fmt, problem);
}

struct Spec {
  bool left = false, plus = false, space = false, zero = false, alt = false;
  int width = 0;
  int prec = -1;
  bool wide = false;  // 64-bit length
  char conv = 0;
};

void Pad(std::string& out, std::string_view body, size_t bodyWidth, const Spec& sp) {
  size_t w = sp.width > 0 ? static_cast<size_t>(sp.width) : 0;
  if (bodyWidth >= w) {
    out += body;
  } else if (sp.left) {
    out += body;
    out.append(w - bodyWidth, ' ');
  } else {
    out.append(w - bodyWidth, ' ');
    out += body;
  }
}

// Sign/prefix, then digits; zero fill goes between them.
void PadNumber(std::string& out, std::string_view prefix, std::string_view digits, const Spec& sp, bool zeroOk) {
  size_t len = prefix.size() + digits.size();
  size_t w = sp.width > 0 ? static_cast<size_t>(sp.width) : 0;
  if (len < w && sp.zero && !sp.left && zeroOk) {
    out += prefix;
    out.append(w - len, '0');
    out += digits;
    return;
  }
  std::string body;
  body.reserve(len);
  body += prefix;
  body += digits;
  Pad(out, body, len, sp);
}

void RenderInteger(std::string& out, const Spec& sp, bool negative, std::uint64_t mag) {
  char buf[32];
  bool hex = sp.conv == 'x' || sp.conv == 'X';
  char* e = std::to_chars(buf, buf + sizeof buf, mag, hex ? 16 : 10).ptr;
  if (sp.conv == 'X')
    for (char* p = buf; p < e; ++p)
      if (*p >= 'a') *p = static_cast<char>(*p - 'a' + 'A');
  std::string digits(buf, e);
  if (sp.prec >= 0) {
    if (sp.prec == 0 && mag == 0) digits.clear();
    if (digits.size() < static_cast<size_t>(sp.prec)) digits.insert(0, static_cast<size_t>(sp.prec) - digits.size(), '0');
  }
  std::string prefix;
  bool isSigned = sp.conv == 'd' || sp.conv == 'i';
  if (negative) prefix = "-";
  else if (isSigned && sp.plus) prefix = "+";
  else if (isSigned && sp.space) prefix = " ";
  if (sp.alt && mag != 0 && (sp.conv == 'x' || sp.conv == 'X')) prefix += sp.conv == 'x' ? "0x" : "0X";
  PadNumber(out, prefix, digits, sp, sp.prec < 0);
}

// Magnitude of |x| at `prec` decimals, from its 17-significant-digit form,
// rounded half away from zero.
std::string FixedMagnitude(double ax, int prec) {
  std::string n;  // the value times 10^prec, as decimal digits
  if (ax != 0) {
    char buf[64];
    char* end = std::to_chars(buf, buf + sizeof buf - 1, ax, std::chars_format::scientific, 16).ptr;
    *end = '\0';
    std::string d;  // "d.dddddddddddddddde+XX": the 17 significant digits and the exponent
    d += buf[0];
    d.append(buf + 2, 16);
    int e = std::atoi(buf + 19);
    long kept = static_cast<long>(e) + 1 + prec;
    if (kept >= 0) {
      bool up = false;
      if (kept < 17) {
        up = d[static_cast<size_t>(kept)] >= '5';
        d.resize(static_cast<size_t>(kept));
      } else {
        d.append(static_cast<size_t>(kept - 17), '0');
      }
      n = d;
      if (up) {
        size_t k = n.size();
        while (k > 0 && n[k - 1] == '9') n[--k] = '0';
        if (k == 0) n.insert(0, 1, '1');
        else ++n[k - 1];
      }
    }
  }
  if (n.empty()) n = "0";
  if (n.size() < static_cast<size_t>(prec) + 1) n.insert(0, static_cast<size_t>(prec) + 1 - n.size(), '0');
  if (prec > 0) n.insert(n.size() - static_cast<size_t>(prec), 1, '.');
  return n;
}

void RenderFloat(std::string& out, const Spec& sp, double x) {
  int prec = sp.prec < 0 ? 6 : std::min(sp.prec, 340);
  bool neg = std::signbit(x);
  std::string prefix = neg ? "-" : (sp.plus ? "+" : (sp.space ? " " : ""));
  if (!std::isfinite(x)) {
    std::string body = prefix + (std::isnan(x) ? "nan" : "inf");
    if (std::isnan(x) && neg) body = "nan";
    Pad(out, body, body.size(), sp);
    return;
  }
  std::string mag = FixedMagnitude(std::fabs(x), prec);
  if (sp.alt && prec == 0) mag += '.';
  PadNumber(out, prefix, mag, sp, true);
}

void RenderString(std::string& out, const Spec& sp, std::string_view s) {
  if (sp.prec >= 0) {
    std::string cut = Cut936(s, static_cast<size_t>(sp.prec));
    Pad(out, cut, Len936(cut), sp);
  } else if (sp.width > 0) {
    Pad(out, s, Len936(s), sp);
  } else {
    out += s;
  }
}

// The 32-bit view of an integer argument, or false when its value needs more.
bool Low32(const FormatArg& a, std::uint32_t& v) {
  switch (a.kind()) {
    case FormatArg::Kind::I32: v = static_cast<std::uint32_t>(a.i()); return true;
    case FormatArg::Kind::U32: v = static_cast<std::uint32_t>(a.u()); return true;
    case FormatArg::Kind::I64:
      if (a.i() < INT32_MIN || a.i() > static_cast<std::int64_t>(UINT32_MAX)) return false;
      v = static_cast<std::uint32_t>(a.i());
      return true;
    case FormatArg::Kind::U64:
      if (a.u() > UINT32_MAX) return false;
      v = static_cast<std::uint32_t>(a.u());
      return true;
    default: return false;
  }
}

bool Bits64(const FormatArg& a, std::uint64_t& v) {
  switch (a.kind()) {
    case FormatArg::Kind::I32:
    case FormatArg::Kind::I64: v = static_cast<std::uint64_t>(a.i()); return true;
    case FormatArg::Kind::U32:
    case FormatArg::Kind::U64: v = a.u(); return true;
    default: return false;
  }
}

// Renders one integer conversion; false on a mismatch.
bool RenderIntegerArg(std::string& out, const Spec& sp, const FormatArg& a) {
  bool isSigned = sp.conv == 'd' || sp.conv == 'i';
  if (sp.wide) {
    std::uint64_t v;
    if (!Bits64(a, v)) return false;
    bool neg = isSigned && static_cast<std::int64_t>(v) < 0;
    RenderInteger(out, sp, neg, neg ? 0 - v : v);
  } else {
    std::uint32_t v;
    if (!Low32(a, v)) return false;
    bool neg = isSigned && static_cast<std::int32_t>(v) < 0;
    RenderInteger(out, sp, neg, neg ? static_cast<std::uint64_t>(0u - v) : v);
  }
  return true;
}

}  // namespace

std::string FormatArgs(std::string_view fmt, const FormatArg* args, size_t count) {
  std::string out;
  out.reserve(fmt.size() + 16 * count);
  size_t next = 0;
  size_t i = 0;
  while (i < fmt.size()) {
    size_t pct = fmt.find('%', i);
    if (pct == std::string_view::npos) {
      out += fmt.substr(i);
      break;
    }
    out += fmt.substr(i, pct - i);
    size_t j = pct + 1;
    if (j < fmt.size() && fmt[j] == '%') {
      out += '%';
      i = j + 1;
      continue;
    }
    Spec sp;
    for (; j < fmt.size(); ++j) {
      char c = fmt[j];
      if (c == '-') sp.left = true;
      else if (c == '+') sp.plus = true;
      else if (c == ' ') sp.space = true;
      else if (c == '0') sp.zero = true;
      else if (c == '#') sp.alt = true;
      else break;
    }
    while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') sp.width = std::min(sp.width * 10 + (fmt[j++] - '0'), 4096);
    if (j < fmt.size() && fmt[j] == '.') {
      sp.prec = 0;
      ++j;
      while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') sp.prec = std::min(sp.prec * 10 + (fmt[j++] - '0'), 4096);
    }
    if (fmt.substr(j, 3) == "I64") { sp.wide = true; j += 3; }
    else if (fmt.substr(j, 2) == "ll") { sp.wide = true; j += 2; }
    else if (fmt.substr(j, 1) == "l") { j += 1; }
    sp.conv = j < fmt.size() ? fmt[j] : 0;
    size_t end = j < fmt.size() ? j + 1 : j;
    std::string_view text = fmt.substr(pct, end - pct);
    i = end;

    bool known = sp.conv == 'd' || sp.conv == 'i' || sp.conv == 'u' || sp.conv == 'x' || sp.conv == 'X' ||
                 ((sp.conv == 's' || sp.conv == 'f') && !sp.wide);
    if (!known) {
      out += "<bad ";
      out += text;
      out += '>';
      Report(fmt, "unsupported conversion " + std::string(text));
      continue;
    }
    if (next >= count) {
      out += "<missing ";
      out += text;
      out += '>';
      Report(fmt, "missing argument for " + std::string(text));
      continue;
    }
    const FormatArg& a = args[next++];
    bool ok;
    if (sp.conv == 's') {
      ok = a.kind() == FormatArg::Kind::Str;
      if (ok) RenderString(out, sp, a.s());
    } else if (sp.conv == 'f') {
      ok = a.kind() == FormatArg::Kind::F64;
      if (ok) RenderFloat(out, sp, a.d());
    } else {
      ok = RenderIntegerArg(out, sp, a);
    }
    if (!ok) {
      out += "<bad ";
      out += text;
      out += '>';
      Report(fmt, "argument " + std::to_string(next) + " does not fit " + std::string(text));
    }
  }
  if (next < count) Report(fmt, std::to_string(count - next) + " surplus argument(s)");
  return out;
}

std::string FormatTime(std::string_view fmt, const SYSTEMTIME& t) {
  std::string out;
  out.reserve(fmt.size() + 8);
  char buf[16];
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') {
      out += fmt[i];
      continue;
    }
    char c = i + 1 < fmt.size() ? fmt[++i] : 0;
    int v = -1, width = 2;
    switch (c) {
      case 'Y': v = t.wYear; width = 4; break;
      case 'y': v = t.wYear % 100; break;
      case 'm': v = t.wMonth; break;
      case 'd': v = t.wDay; break;
      case 'H': v = t.wHour; break;
      case 'M': v = t.wMinute; break;
      case 'S': v = t.wSecond; break;
      case '%': out += '%'; continue;
      default: break;
    }
    if (v < 0) {
      std::string text = c ? std::string("%") + c : std::string("%");
      out += "<bad " + text + ">";
      Report(fmt, "unsupported time conversion " + text);
      continue;
    }
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    out += buf;
  }
  return out;
}

FormatProblemHook SetFormatProblemHook(FormatProblemHook hook) { return g_hook.exchange(hook); }

std::uint64_t FormatProblemCount() { return g_problems.load(std::memory_order_relaxed); }
