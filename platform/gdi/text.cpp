// Text output and measurement under the fixed metric model.
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_store.h"
#include "platform/gdi/metrics.h"
#include "platform/text/cp936.h"

namespace fyx::gdi {
namespace {

std::string_view Slice(const char* text, int len) {
  if (!text) return {};
  if (len < 0) return std::string_view(text);
  return std::string_view(text, static_cast<size_t>(len));
}

// Byte length of the UTF-8 character starting at s[i] (1 for a malformed byte).
size_t CharLen(std::string_view s, size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

std::vector<std::string_view> Chars(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = CharLen(s, i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

int Width(std::string_view s, int a) { return static_cast<int>(Len936(s)) * a; }

// "&&" -> "&"; a single '&' marks the next character and is not drawn.
std::string StripPrefix(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == '&') {
      out += '&';
      ++i;
    }
  }
  return out;
}

std::string EndEllipsis(std::string_view line, int room, int a) {
  if (Width(line, a) <= room) return std::string(line);
  int budget = room - 3 * a;
  std::string kept;
  int used = 0;
  for (std::string_view c : Chars(line)) {
    int w = Width(c, a);
    if (used + w > budget) break;
    kept += c;
    used += w;
  }
  return kept + "...";
}

// Greedy breaking at blanks and between double-byte characters; a word wider
// than the room stays whole on its own line.
std::vector<std::string> WordBreak(std::string_view para, int room, int a) {
  // Tokens: a run of single-byte non-blank characters, one double-byte character, or one blank.
  std::vector<std::string> tokens;
  for (std::string_view c : Chars(para)) {
    bool blank = c == " " || c == "\t";
    bool dbcs = Len936(c) >= 2;
    if (!tokens.empty() && !blank && !dbcs) {
      std::string& last = tokens.back();
      bool last_word = !last.empty() && last != " " && last != "\t" && Len936(Chars(last).back()) < 2;
      if (last_word) {
        last += c;
        continue;
      }
    }
    tokens.emplace_back(c);
  }
  std::vector<std::string> lines;
  std::string cur;
  for (const std::string& t : tokens) {
    bool blank = t == " " || t == "\t";
    if (!cur.empty() && !blank && Width(cur + t, a) > room) {
      while (!cur.empty() && (cur.back() == ' ' || cur.back() == '\t')) cur.pop_back();
      lines.push_back(cur);
      cur.clear();
    }
    if (cur.empty() && blank && !lines.empty()) continue;  // blanks at a break are dropped
    cur += t;
  }
  while (!cur.empty() && (cur.back() == ' ' || cur.back() == '\t')) cur.pop_back();
  lines.push_back(cur);
  return lines;
}

void AppendText(Dc& dc, Surface& s, const char* call, std::string text, RECT bounds, UINT format,
                const RECT* layout, bool clip_to_layout) {
  DrawOp op;
  op.kind = OpKind::kText;
  op.call = call;
  op.state = StateLocked(dc);
  if (clip_to_layout && layout) {
    op.state.clip = Intersect(op.state.clip, *layout);
    op.state.clipped = true;
  }
  op.rect = bounds;
  op.text = std::move(text);
  op.format = format;
  if (layout) op.layout_rect = *layout;
  s.AppendLocked(std::move(op));
}

}  // namespace
}  // namespace fyx::gdi

using namespace fyx::gdi;

int DrawText(HDC hdc, std::string_view text, RECT* rc, UINT format) {
  if (!rc) return 0;
  auto lk = LockStore();
  Dc* dc = FindDcLocked(hdc);
  if (!dc) return 0;
  SurfacePtr surface = DcSurfaceLocked(*dc);
  const int h = FontDeviceHeight(*dc, FontOfLocked(*dc));
  const int a = CharAdvance(h);
  const std::string shown = (format & DT_NOPREFIX) ? std::string(text) : StripPrefix(text);
  const bool calc = format & DT_CALCRECT;
  if (shown.empty()) {
    if (calc) {
      rc->right = rc->left;
      rc->bottom = rc->top;
    }
    return 0;
  }
  const RECT box = ToDevice(*dc, *rc);
  const int room = box.right - box.left;
  const bool single = format & DT_SINGLELINE;

  std::vector<std::string> lines;
  if (single) {
    lines.push_back(shown);
  } else {
    std::string_view rest = shown;
    while (true) {
      size_t nl = rest.find('\n');
      std::string_view para = rest.substr(0, nl);
      if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
      if (format & DT_WORDBREAK) {
        for (std::string& l : WordBreak(para, room, a)) lines.push_back(std::move(l));
      } else {
        lines.emplace_back(para);
      }
      if (nl == std::string_view::npos) break;
      rest = rest.substr(nl + 1);
    }
  }
  if ((format & DT_END_ELLIPSIS) && !calc)
    for (std::string& l : lines) l = EndEllipsis(l, room, a);

  const int total = static_cast<int>(lines.size()) * h;
  if (calc) {
    int widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, Width(l, a));
    rc->right = rc->left + LengthToLogicalX(*dc, widest);
    rc->bottom = rc->top + LengthToLogicalY(*dc, total);
    return LengthToLogicalY(*dc, total);
  }

  int y = box.top;
  if (single && (format & DT_VCENTER)) y = box.top + (box.bottom - box.top - h) / 2;
  if (single && (format & DT_BOTTOM)) y = box.bottom - h;
  const int first_top = y;
  if (surface) {
    for (const std::string& l : lines) {
      int w = Width(l, a);
      int x = box.left;
      if (format & DT_CENTER) x = box.left + (room - w) / 2;
      else if (format & DT_RIGHT) x = box.right - w;
      if (!l.empty())
        AppendText(*dc, *surface, "DrawText", l, RECT{x, y, x + w, y + h}, format, &box, !(format & DT_NOCLIP));
      y += h;
    }
  }
  if (single && (format & (DT_VCENTER | DT_BOTTOM))) return LengthToLogicalY(*dc, first_top + h - box.top);
  return LengthToLogicalY(*dc, total);
}

int DrawText(HDC hdc, const char* text, int len, RECT* rc, UINT format) {
  return DrawText(hdc, Slice(text, len), rc, format);
}

BOOL TextOut(HDC hdc, int x, int y, const char* text, int len) {
  std::string_view s = Slice(text, len);
  auto lk = LockStore();
  Dc* dc = FindDcLocked(hdc);
  if (!dc) return FALSE;
  SurfacePtr surface = DcSurfaceLocked(*dc);
  if (!surface) return FALSE;
  const int h = FontDeviceHeight(*dc, FontOfLocked(*dc));
  const int w = Width(s, CharAdvance(h));
  UINT align = dc->st.align;
  POINT at = (align & TA_UPDATECP) ? dc->st.pos : POINT{x, y};
  POINT p = ToDevice(*dc, at);
  if ((align & TA_CENTER) == TA_CENTER) p.x -= w / 2;
  else if (align & TA_RIGHT) p.x -= w;
  if ((align & TA_BASELINE) == TA_BASELINE) p.y -= h - h / 6;
  else if (align & TA_BOTTOM) p.y -= h;
  if (align & TA_UPDATECP) dc->st.pos.x += LengthToLogicalX(*dc, w);
  if (!s.empty()) AppendText(*dc, *surface, "TextOut", std::string(s), RECT{p.x, p.y, p.x + w, p.y + h}, 0, nullptr, false);
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, const char* text, int len, SIZE* out) {
  if (!out) return FALSE;
  std::string_view s = Slice(text, len);
  auto lk = LockStore();
  Dc* dc = FindDcLocked(hdc);
  if (!dc) return FALSE;
  const int h = FontDeviceHeight(*dc, FontOfLocked(*dc));
  *out = SIZE{LengthToLogicalX(*dc, Width(s, CharAdvance(h))), LengthToLogicalY(*dc, h)};
  return TRUE;
}

SIZE GetTextExtent(HDC hdc, std::string_view text) {
  SIZE sz{0, 0};
  GetTextExtentPoint32(hdc, text.data(), static_cast<int>(text.size()), &sz);
  return sz;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* out) {
  if (!out) return FALSE;
  auto lk = LockStore();
  Dc* dc = FindDcLocked(hdc);
  if (!dc) return FALSE;
  LOGFONT lf = FontOfLocked(*dc);
  const int h = FontDeviceHeight(*dc, lf);
  const int a = CharAdvance(h);
  TEXTMETRIC tm;
  tm.tmHeight = LengthToLogicalY(*dc, h);
  tm.tmDescent = LengthToLogicalY(*dc, h / 6);
  tm.tmAscent = tm.tmHeight - tm.tmDescent;
  tm.tmAveCharWidth = LengthToLogicalX(*dc, a);
  tm.tmMaxCharWidth = LengthToLogicalX(*dc, 2 * a);
  tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = dc->caps.dpi_y;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  tm.tmItalic = lf.lfItalic;
  tm.tmUnderlined = lf.lfUnderline;
  tm.tmStruckOut = lf.lfStrikeOut;
  tm.tmPitchAndFamily = lf.lfPitchAndFamily;
  tm.tmCharSet = lf.lfCharSet;
  *out = tm;
  return TRUE;
}
