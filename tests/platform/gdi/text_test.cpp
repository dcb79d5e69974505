// Text measurement and DrawText layout under the fixed metric model.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/gdi/objects.h"

namespace {

using fyx::gdi::DrawOp;
using fyx::gdi::OpKind;

struct FontDc {
  explicit FontDc(int height, SIZE size = SIZE{200, 100}) {
    surface = fyx::gdi::NewSurface(size);
    hdc = fyx::gdi::SurfaceDC(surface, fyx::gdi::DeviceCaps{});
    font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    old = SelectObject(hdc, font);
  }
  ~FontDc() {
    SelectObject(hdc, old);
    DeleteObject(font);
    DeleteDC(hdc);
  }
  std::vector<DrawOp> Ops() const { return fyx::gdi::Ops(surface); }
  fyx::gdi::SurfacePtr surface;
  HDC hdc;
  HFONT font;
  HFONT old;
};

TEST(TextExtent, FollowsTheCodePageByteCount) {
  struct Case {
    int height;
    const char* text;
    SIZE expected;
  };
  const Case cases[] = {
      {12, "abc", {18, 12}},       // a = 6 per byte
      {-12, "abc", {18, 12}},      // the sign of the height does not matter
      {12, "宋体", {24, 12}},      // double-byte characters take two advances
      {12, "A股 1", {30, 12}},     // 1 + 2 + 1 + 1 bytes
      {13, "ab", {14, 13}},        // a = ceil(13/2) = 7
      {0, "ab", {12, 12}},         // height 0 is the default height 12
      {16, "", {0, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " h=" + std::to_string(c.height));
    FontDc dc(c.height);
    SIZE s{};
    ASSERT_TRUE(GetTextExtentPoint32(dc.hdc, c.text, -1, &s));
    EXPECT_EQ(s.cx, c.expected.cx);
    EXPECT_EQ(s.cy, c.expected.cy);
    EXPECT_EQ(GetTextExtent(dc.hdc, c.text).cx, c.expected.cx);
  }
}

TEST(TextExtent, LengthCountsUtf8BytesOfThePrefix) {
  FontDc dc(12);
  SIZE s{};
  ASSERT_TRUE(GetTextExtentPoint32(dc.hdc, "宋体abc", 3, &s));  // "宋" only
  EXPECT_EQ(s.cx, 12);
}

TEST(TextMetrics, DescribeTheModel) {
  FontDc dc(-12);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc.hdc, &tm));
  EXPECT_EQ(tm.tmHeight, 12);
  EXPECT_EQ(tm.tmAveCharWidth, 6);
  EXPECT_EQ(tm.tmMaxCharWidth, 12);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, 12);
  EXPECT_EQ(tm.tmCharSet, GB2312_CHARSET);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
}

TEST(PointFont, HeightIsTruncatedThroughTheDevice) {
  struct Case {
    int dpi;
    int tenths;
    LONG height;
  };
  const Case cases[] = {
      {96, 90, -12},    // 宋体 9 on the screen
      {96, 95, -12},    // 9120/720 = 12.67 truncates (rounding would give 13)
      {120, 90, -15},
      {600, 130, -108}, // a printer: 78000/720 = 108.3
      {600, 100, -83},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + "/" + std::to_string(c.tenths));
    fyx::gdi::DeviceCaps caps;
    caps.dpi_x = caps.dpi_y = c.dpi;
    HDC hdc = fyx::gdi::SurfaceDC(fyx::gdi::NewSurface(SIZE{10, 10}), caps);
    HFONT f = CreatePointFont(c.tenths, "宋体", hdc);
    LOGFONT lf;
    ASSERT_EQ(GetObject(f, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, c.height);
    EXPECT_STREQ(lf.lfFaceName, "宋体");
    DeleteObject(f);
    DeleteDC(hdc);
  }
  // Through a DC in a fixed map mode the height is in its logical units, and
  // measures the same number of pixels there.
  HDC metric = fyx::gdi::SurfaceDC(fyx::gdi::NewSurface(SIZE{10, 10}), fyx::gdi::DeviceCaps{});
  SetMapMode(metric, MM_HIMETRIC);
  HFONT hm = CreatePointFont(90, "宋体", metric);
  LOGFONT hlf;
  GetObject(hm, sizeof hlf, &hlf);
  EXPECT_EQ(hlf.lfHeight, -318);  // 12 pixels = 317.5 hundredths of a millimetre
  HFONT prev = SelectObject(metric, hm);
  TEXTMETRIC tm;
  GetTextMetrics(metric, &tm);
  EXPECT_EQ(tm.tmHeight, 318);
  SelectObject(metric, prev);
  DeleteObject(hm);
  DeleteDC(metric);

  HFONT screen = CreatePointFont(90, "宋体");
  LOGFONT lf;
  GetObject(screen, sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, -12);
  DeleteObject(screen);
}

TEST(DialogUnits, ComeFromTheTemplateFont) {
  fyx::gdi::ResetDisplay();
  auto u = fyx::gdi::DialogBaseUnits(9);
  EXPECT_EQ(u.bx, 6);
  EXPECT_EQ(u.by, 12);
  RECT px = fyx::gdi::MapDialogRect(RECT{7, 7, 218, 139}, u);
  EXPECT_EQ(px.left, 11);    // MulDiv(7, 6, 4) = 10.5 rounds away from zero
  EXPECT_EQ(px.top, 11);     // MulDiv(7, 12, 8) = 10.5
  EXPECT_EQ(px.right, 327);
  EXPECT_EQ(px.bottom, 209); // 208.5
  EXPECT_EQ(fyx::gdi::DialogBaseUnits(9, 120).by, 15);
}

// DrawText layouts in a 100x20 rectangle at (10, 10) with a 12-pixel font (a = 6).
struct LayoutCase {
  const char* name;
  const char* text;
  UINT format;
  const char* drawn;  // nullptr: nothing drawn
  RECT bounds;        // of the drawn text
  int result;
};

class DrawTextLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DrawTextLayout, PlacesAndCutsTheText) {
  const LayoutCase& c = GetParam();
  FontDc dc(12);
  RECT rc{10, 10, 110, 30};
  EXPECT_EQ(DrawText(dc.hdc, c.text, -1, &rc, c.format), c.result);
  const auto ops = dc.Ops();
    auto texts = fyx::gdi::Texts(ops);
  if (!c.drawn) {
    EXPECT_TRUE(texts.empty());
    return;
  }
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, c.drawn);
  EXPECT_EQ(texts[0]->rect.left, c.bounds.left);
  EXPECT_EQ(texts[0]->rect.top, c.bounds.top);
  EXPECT_EQ(texts[0]->rect.right, c.bounds.right);
  EXPECT_EQ(texts[0]->rect.bottom, c.bounds.bottom);
  EXPECT_EQ(texts[0]->format, c.format);
}

constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER;

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawTextLayout,
    ::testing::Values(
        LayoutCase{"Left", "abc", DT_LEFT | kLine, "abc", {10, 14, 28, 26}, 16},
        LayoutCase{"Top", "abc", DT_LEFT | DT_SINGLELINE, "abc", {10, 10, 28, 22}, 12},
        LayoutCase{"Bottom", "abc", DT_SINGLELINE | DT_BOTTOM, "abc", {10, 18, 28, 30}, 20},
        LayoutCase{"Centre", "abc", DT_CENTER | kLine, "abc", {51, 14, 69, 26}, 16},
        LayoutCase{"CentreOdd", "abcd", DT_CENTER | kLine, "abcd", {48, 14, 72, 26}, 16},
        LayoutCase{"Right", "abc", DT_RIGHT | kLine, "abc", {92, 14, 110, 26}, 16},
        LayoutCase{"FitsNoEllipsis", "abcdefghijklmnop", DT_END_ELLIPSIS | kLine, "abcdefghijklmnop",
                   {10, 14, 106, 26}, 16},
        LayoutCase{"Ellipsis", "abcdefghijklmnopqrstu", DT_END_ELLIPSIS | kLine, "abcdefghijklm...",
                   {10, 14, 106, 26}, 16},
        LayoutCase{"EllipsisKeepsDoubleByteWhole", "宋体宋体宋体宋体宋体", DT_END_ELLIPSIS | kLine,
                   "宋体宋体宋体...", {10, 14, 100, 26}, 16},
        LayoutCase{"EllipsisThenCentred", "abcdefghijklmnopqrstu",
                   DT_CENTER | DT_END_ELLIPSIS | kLine, "abcdefghijklm...", {12, 14, 108, 26}, 16},
        LayoutCase{"TooWideCentredOverflows", "abcdefghijklmnopqrstu", DT_CENTER | kLine,
                   "abcdefghijklmnopqrstu", {-3, 14, 123, 26}, 16},
        LayoutCase{"PrefixDropped", "输出(&P)", DT_LEFT | kLine, "输出(P)", {10, 14, 52, 26}, 16},
        LayoutCase{"DoubleAmpersand", "A&&B", DT_LEFT | kLine, "A&B", {10, 14, 28, 26}, 16},
        LayoutCase{"NoPrefix", "A&B", DT_LEFT | DT_NOPREFIX | kLine, "A&B", {10, 14, 28, 26}, 16},
        LayoutCase{"Empty", "", DT_LEFT | kLine, nullptr, {}, 0},
        LayoutCase{"CalcRectDrawsNothing", "abc", DT_CALCRECT | kLine, nullptr, {}, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawText, CalcRectSizesTheText) {
  FontDc dc(12);
  RECT rc{10, 10, 110, 30};
  EXPECT_EQ(DrawText(dc.hdc, "宋体ab", -1, &rc, DT_CALCRECT | DT_SINGLELINE), 12);
  EXPECT_EQ(rc.left, 10);
  EXPECT_EQ(rc.right, 46);
  EXPECT_EQ(rc.bottom, 22);

  RECT wrap{0, 0, 42, 0};  // room for 7 single-byte characters
  EXPECT_EQ(DrawText(dc.hdc, "aaa bbb ccc", -1, &wrap, DT_CALCRECT | DT_WORDBREAK), 24);
  EXPECT_EQ(wrap.right, 42);
  EXPECT_EQ(wrap.bottom, 24);
  EXPECT_TRUE(dc.Ops().empty());
}

TEST(DrawText, WordBreakAndLines) {
  struct Case {
    const char* text;
    int width;
    UINT format;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"aaa bbb ccc", 42, DT_WORDBREAK, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 40, DT_WORDBREAK, {"aaa", "bbb", "ccc"}},
      {"宋体宋体宋体", 48, DT_WORDBREAK, {"宋体宋体", "宋体"}},  // breaks between double-byte characters
      {"abcdefghij xy", 30, DT_WORDBREAK, {"abcdefghij", "xy"}},  // a long word stays whole
      {"one\r\ntwo\nthree", 200, 0, {"one", "two", "three"}},
      {"one\ntwo", 200, DT_SINGLELINE, {"one\ntwo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FontDc dc(12);
    RECT rc{0, 0, c.width, 100};
    int h = DrawText(dc.hdc, c.text, -1, &rc, c.format);
    EXPECT_EQ(h, static_cast<int>(c.lines.size()) * 12);
    const auto ops = dc.Ops();
    auto texts = fyx::gdi::Texts(ops);
    ASSERT_EQ(texts.size(), c.lines.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i]->text, c.lines[i]);
      EXPECT_EQ(texts[i]->rect.top, static_cast<LONG>(i) * 12);
    }
  }
}

TEST(DrawText, IsClippedToItsRectangleUnlessNoClip) {
  FontDc dc(12);
  RECT rc{10, 10, 40, 30};
  DrawText(dc.hdc, "abcdefghij", -1, &rc, DT_SINGLELINE);
  DrawText(dc.hdc, "abcdefghij", -1, &rc, DT_SINGLELINE | DT_NOCLIP);
  auto ops = dc.Ops();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].state.clip.left, 10);
  EXPECT_EQ(ops[0].state.clip.right, 40);
  EXPECT_TRUE(ops[0].state.clipped);
  EXPECT_EQ(ops[1].state.clip.right, 200);
  EXPECT_FALSE(ops[1].state.clipped);
  EXPECT_EQ(ops[0].layout_rect.right, 40);
}

TEST(TextOut, RecordsPositionColoursAndFont) {
  FontDc dc(12);
  SetTextColor(dc.hdc, RGB(255, 0, 0));
  SetBkMode(dc.hdc, TRANSPARENT);
  ASSERT_TRUE(TextOut(dc.hdc, 5, 7, "买入", -1));
  SetTextAlign(dc.hdc, TA_RIGHT);
  ASSERT_TRUE(TextOut(dc.hdc, 100, 0, "ab", 2));
  auto ops = dc.Ops();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, OpKind::kText);
  EXPECT_STREQ(ops[0].call, "TextOut");
  EXPECT_EQ(ops[0].rect.left, 5);
  EXPECT_EQ(ops[0].rect.right, 29);
  EXPECT_EQ(ops[0].state.text_colour, 0x0000FFu);
  EXPECT_EQ(ops[0].state.bk_mode, TRANSPARENT);
  EXPECT_EQ(ops[0].state.font, dc.font);
  EXPECT_STREQ(ops[0].state.logfont.lfFaceName, "宋体");
  EXPECT_EQ(ops[1].rect.left, 88);
  EXPECT_EQ(ops[1].rect.right, 100);
}

}  // namespace
