// Objects, selection, clipping, saved states, colours and off-screen drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "platform/gdi/afx_gdi.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/gdi/objects.h"

namespace {

using fyx::gdi::ColourAt;
using fyx::gdi::DrawOp;
using fyx::gdi::OpKind;

// A window the test pretends to paint; the painting layer only keys surfaces by it.
HWND FakeWindow(std::uintptr_t n) { return reinterpret_cast<HWND>(0x7000000 + n * 16); }

class Gdi : public ::testing::Test {
 protected:
  void SetUp() override {
    fyx::gdi::ResetDisplay();
    objects_before_ = fyx::gdi::LiveObjectCount();
    dcs_before_ = fyx::gdi::LiveDCCount();
  }
  void TearDown() override {
    EXPECT_EQ(fyx::gdi::LiveObjectCount(), objects_before_) << "objects leaked";
    EXPECT_EQ(fyx::gdi::LiveDCCount(), dcs_before_) << "DCs leaked";
    fyx::gdi::ResetDisplay();
  }
  size_t objects_before_ = 0;
  size_t dcs_before_ = 0;
};

TEST_F(Gdi, SelectObjectReturnsThePreviousOneOfItsKind) {
  HDC hdc = CreateCompatibleDC(nullptr);
  HPEN red = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
  HBRUSH grey = CreateSolidBrush(0xC0C0C0);
  HFONT font = CreatePointFont(90, "宋体");
  EXPECT_EQ(SelectObject(hdc, red), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(hdc, grey), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(hdc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(hdc, font), font);  // selecting again returns itself
  EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), red);

  // Still selected: deletion is refused and the object stays usable.
  EXPECT_FALSE(DeleteObject(red));
  EXPECT_EQ(GetObjectType(red), OBJ_PEN);
  EXPECT_EQ(SelectObject(hdc, static_cast<HPEN>(GetStockObject(BLACK_PEN))), red);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_EQ(GetObjectType(red), 0u);
  EXPECT_EQ(SelectObject(hdc, red), nullptr);  // a dead handle fails

  // Stock objects survive deletion.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);

  SelectObject(hdc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(hdc, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  EXPECT_TRUE(DeleteObject(grey));
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteDC(hdc));
  EXPECT_FALSE(DeleteDC(hdc));
}

TEST_F(Gdi, HandlesAreNeverReused) {
  std::set<void*> seen;
  for (int i = 0; i < 50; ++i) {
    HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(i));
    HDC d = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(seen.insert(b).second);
    EXPECT_TRUE(seen.insert(d).second);
    DeleteObject(b);
    DeleteDC(d);
  }
}

TEST_F(Gdi, GetObjectDescribesEachKind) {
  LOGFONT lf;
  lf.lfHeight = -16;
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = GB2312_CHARSET;
  std::strcpy(lf.lfFaceName, "宋体");
  HFONT f = CreateFontIndirect(&lf);
  LOGFONT back;
  EXPECT_EQ(GetObject(f, sizeof back, &back), static_cast<int>(sizeof back));
  EXPECT_EQ(back.lfHeight, -16);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_STREQ(back.lfFaceName, "宋体");
  EXPECT_EQ(GetObject(f, 4, &back), 0);  // too small

  HPEN p = CreatePen(PS_SOLID, 2, 0x123456);
  LOGPEN lp;
  GetObject(p, sizeof lp, &lp);
  EXPECT_EQ(lp.lopnWidth.x, 2);
  EXPECT_EQ(lp.lopnColor, 0x123456u);

  HBITMAP bmp = CreateCompatibleBitmap(nullptr, 30, 20);
  BITMAP bm;
  GetObject(bmp, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 30);
  EXPECT_EQ(bm.bmHeight, 20);
  DeleteObject(f);
  DeleteObject(p);
  DeleteObject(bmp);
}

TEST_F(Gdi, ClippingIntersectsAndSavedStatesComeBack) {
  auto surface = fyx::gdi::NewSurface(SIZE{100, 100});
  HDC hdc = fyx::gdi::SurfaceDC(surface, {});
  SetTextColor(hdc, 0x111111);
  int level = SaveDC(hdc);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(IntersectClipRect(hdc, 10, 10, 50, 50), SIMPLEREGION);
  EXPECT_EQ(IntersectClipRect(hdc, 30, 0, 80, 40), SIMPLEREGION);
  SetTextColor(hdc, 0x222222);
  RECT box;
  EXPECT_EQ(GetClipBox(hdc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 30);
  EXPECT_EQ(box.top, 10);
  EXPECT_EQ(box.right, 50);
  EXPECT_EQ(box.bottom, 40);
  RECT all{0, 0, 100, 100};
  FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(IntersectClipRect(hdc, 60, 60, 70, 70), NULLREGION);

  EXPECT_TRUE(RestoreDC(hdc, -1));
  EXPECT_EQ(GetTextColor(hdc), 0x111111u);
  EXPECT_EQ(GetClipBox(hdc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 100);
  EXPECT_FALSE(RestoreDC(hdc, -1));  // nothing saved any more

  HRGN rgn = CreateRectRgn(0, 0, 20, 20);
  EXPECT_EQ(SelectClipRgn(hdc, rgn), SIMPLEREGION);
  DeleteObject(rgn);  // the DC keeps its own copy
  GetClipBox(hdc, &box);
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(SelectClipRgn(hdc, nullptr), SIMPLEREGION);
  GetClipBox(hdc, &box);
  EXPECT_EQ(box.right, 100);

  auto ops = fyx::gdi::Ops(surface);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_TRUE(ops[0].state.clipped);
  EXPECT_EQ(ColourAt(ops, POINT{35, 15}), 0x000000u);
  EXPECT_EQ(ColourAt(ops, POINT{20, 15}), std::nullopt);  // outside the clip
  EXPECT_EQ(ColourAt(ops, POINT{35, 45}), std::nullopt);
  DeleteDC(hdc);
}

TEST_F(Gdi, SolidAnd3dRectsSetTheBackgroundColour) {
  auto surface = fyx::gdi::NewSurface(SIZE{100, 100});
  HDC hdc = fyx::gdi::SurfaceDC(surface, {});
  RECT rc{0, 0, 100, 100};
  FillSolidRect(hdc, &rc, RGB(60, 70, 120));
  EXPECT_EQ(GetBkColor(hdc), RGB(60, 70, 120));
  Draw3dRect(hdc, 10, 10, 20, 10, 0xFFFFFF, 0x808080);
  EXPECT_EQ(GetBkColor(hdc), 0x808080u);
  auto ops = fyx::gdi::Ops(surface);
  struct Probe {
    POINT p;
    COLORREF c;
  };
  const Probe probes[] = {
      {{10, 10}, 0xFFFFFF}, {{28, 10}, 0xFFFFFF}, {{10, 18}, 0xFFFFFF},  // top and left edges
      {{29, 10}, 0x808080}, {{29, 19}, 0x808080}, {{10, 19}, 0x808080},  // right and bottom edges
      {{15, 15}, RGB(60, 70, 120)}, {{30, 15}, RGB(60, 70, 120)},        // inside and just outside
  };
  for (const Probe& pr : probes) {
    SCOPED_TRACE(std::to_string(pr.p.x) + "," + std::to_string(pr.p.y));
    EXPECT_EQ(ColourAt(ops, pr.p), pr.c);
  }
  DeleteDC(hdc);
}

TEST_F(Gdi, LinesExcludeTheirEndAndRectanglesUsePenAndBrush) {
  auto surface = fyx::gdi::NewSurface(SIZE{50, 50});
  HDC hdc = fyx::gdi::SurfaceDC(surface, {});
  HPEN grid = CreatePen(PS_SOLID, 1, 0x9C9C9C);
  HPEN old_pen = SelectObject(hdc, grid);
  MoveToEx(hdc, 0, 5, nullptr);
  LineTo(hdc, 10, 5);
  LineTo(hdc, 10, 20);
  POINT pos;
  GetCurrentPositionEx(hdc, &pos);
  EXPECT_EQ(pos.x, 10);
  EXPECT_EQ(pos.y, 20);
  HBRUSH fill = CreateSolidBrush(0x00FF00);
  HBRUSH old_brush = SelectObject(hdc, fill);
  Rectangle(hdc, 20, 20, 30, 30);
  auto ops = fyx::gdi::Ops(surface);
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, OpKind::kLine);
  EXPECT_EQ(ops[0].colour, 0x9C9C9Cu);
  EXPECT_EQ(ColourAt(ops, POINT{0, 5}), 0x9C9C9Cu);
  EXPECT_EQ(ColourAt(ops, POINT{9, 5}), 0x9C9C9Cu);
  EXPECT_EQ(ColourAt(ops, POINT{10, 19}), 0x9C9C9Cu);
  EXPECT_EQ(ColourAt(ops, POINT{10, 20}), std::nullopt);  // the end point is not drawn
  EXPECT_EQ(ColourAt(ops, POINT{20, 25}), 0x9C9C9Cu);      // outline in the pen
  EXPECT_EQ(ColourAt(ops, POINT{25, 25}), 0x00FF00u);      // interior in the brush
  EXPECT_EQ(ColourAt(ops, POINT{30, 25}), std::nullopt);  // right edge is exclusive
  SelectObject(hdc, old_pen);
  SelectObject(hdc, old_brush);
  DeleteObject(grid);
  DeleteObject(fill);
  DeleteDC(hdc);
}

TEST_F(Gdi, SystemColoursAreConfigurableAndBrushesFollow) {
  EXPECT_EQ(GetSysColor(COLOR_3DFACE), 0xC8D0D4u);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC8D0D4u);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0x000000u);
  EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), 0x808080u);
  EXPECT_EQ(GetSysColor(COLOR_3DHIGHLIGHT), 0xFFFFFFu);
  EXPECT_EQ(GetSysColor(COLOR_MENU), 0xC8D0D4u);
  HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
  EXPECT_EQ(GetSysColorBrush(COLOR_3DFACE), face);

  fyx::gdi::SetSysColorValue(COLOR_3DFACE, 0x010203);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x010203u);
  auto surface = fyx::gdi::NewSurface(SIZE{10, 10});
  HDC hdc = fyx::gdi::SurfaceDC(surface, {});
  RECT a{0, 0, 5, 5}, b{5, 5, 10, 10};
  FillRect(hdc, &a, face);
  FillRect(hdc, &b, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  auto ops = fyx::gdi::Ops(surface);
  EXPECT_EQ(ColourAt(ops, POINT{1, 1}), 0x010203u);
  EXPECT_EQ(ColourAt(ops, POINT{6, 6}), 0xFFFFFFu);
  DeleteDC(hdc);
  fyx::gdi::ResetSysColors();
  EXPECT_EQ(GetSysColor(COLOR_3DFACE), 0xC8D0D4u);
}

TEST_F(Gdi, ScreenMetricsAreConfigurable) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  fyx::gdi::SetScreenSize(1280, 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(fyx::gdi::WorkArea().bottom, 984);
  EXPECT_EQ(GetDeviceCaps(nullptr, HORZRES), 1280);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 96);
  fyx::gdi::SetScreenDpi(120);
  HDC mem = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSX), 120);
  DeleteDC(mem);
}

TEST_F(Gdi, MapModesConvertThroughTheDeviceInch) {
  HDC hdc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SetMapMode(hdc, MM_HIMETRIC), MM_TEXT);
  POINT p{2540, -1270};
  LPtoDP(hdc, &p, 1);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 48);  // y grows upwards in logical units
  DPtoLP(hdc, &p, 1);
  EXPECT_EQ(p.x, 2540);
  EXPECT_EQ(p.y, -1270);

  CDC dc;
  dc.Attach(hdc);
  CSize size(2540, 5080);
  dc.HIMETRICtoDP(&size);  // fixed map mode: through MM_HIMETRIC
  EXPECT_EQ(size.cx, 96);
  EXPECT_EQ(size.cy, 192);
  EXPECT_EQ(dc.GetMapMode(), MM_HIMETRIC);
  dc.SetMapMode(MM_TEXT);
  CSize logical(1270, 1270);
  dc.HIMETRICtoDP(&logical);  // MM_TEXT: against the logical inch
  EXPECT_EQ(logical.cx, 48);
  dc.SetViewportOrg(10, 20);
  CPoint q(0, 0);
  dc.LPtoDP(&q);
  EXPECT_EQ(q.x, 10);
  EXPECT_EQ(q.y, 20);
}

// The custom-draw pattern: compose a cell off screen, then copy it in one transfer.
TEST_F(Gdi, OffScreenPaintingReachesTheWindowThroughBitBlt) {
  HWND wnd = FakeWindow(1);
  HDC win = fyx::gdi::WindowDC(wnd, SIZE{300, 200});
  {
    CDC* dc = CDC::FromHandle(win);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(dc));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(dc, 60, 20));
    CBitmap* old_bmp = mem.SelectObject(&bmp);
    ASSERT_NE(old_bmp, nullptr);
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
    CFont* old_font = mem.SelectObject(&font);
    mem.FillSolidRect(0, 0, 60, 20, 0xBCBCBC);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(0x0000FF);
    CRect cell(0, 0, 60, 20);
    mem.DrawText("12.50", &cell, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    ASSERT_TRUE(dc->BitBlt(100, 40, 60, 20, &mem, 0, 0, SRCCOPY));
    mem.SelectObject(old_font);
    mem.SelectObject(old_bmp);
  }
  DeleteDC(win);

  auto ops = fyx::gdi::Ops(wnd);
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, OpKind::kBlt);
  EXPECT_EQ(ops[0].rect.left, 100);
  EXPECT_EQ(ops[0].rop, SRCCOPY);
  EXPECT_TRUE(ops[1].via_blt);
  const DrawOp* text = fyx::gdi::FindText(ops, "12.50");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->via_blt);
  EXPECT_EQ(text->rect.left, 100 + 60 - 30);
  EXPECT_EQ(text->rect.top, 44);
  EXPECT_EQ(text->state.text_colour, 0x0000FFu);
  EXPECT_EQ(text->state.clip.left, 100);
  EXPECT_EQ(text->state.clip.right, 160);
  EXPECT_EQ(ColourAt(ops, POINT{100, 40}), 0xBCBCBCu);
  EXPECT_EQ(ColourAt(ops, POINT{99, 40}), std::nullopt);
  EXPECT_EQ(fyx::gdi::DescribeOps(ops),
            "BitBlt 100,40,160,60 #000000\n"
            "  FillSolidRect 100,40,160,60 #BCBCBC clip 100,40,160,60\n"
            "  DrawText 130,44,160,56 #0000FF \"12.50\" clip 100,40,160,60\n");
  fyx::gdi::DropWindowSurface(wnd);
}

TEST_F(Gdi, WindowDCIsClippedToThePaintAreaAndFullFillsPruneOldOps) {
  HWND wnd = FakeWindow(2);
  RECT paint{0, 0, 50, 50};
  HDC a = fyx::gdi::WindowDC(wnd, SIZE{100, 80}, &paint);
  EXPECT_EQ(fyx::gdi::WindowOfDC(a), wnd);
  RECT all{0, 0, 100, 80};
  FillRect(a, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TextOut(a, 1, 1, "x", 1);
  DeleteDC(a);
  auto ops = fyx::gdi::Ops(wnd);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].state.clip.right, 50);
  EXPECT_EQ(ColourAt(ops, POINT{60, 10}), std::nullopt);

  HDC b = fyx::gdi::WindowDC(wnd, SIZE{100, 80});
  FillRect(b, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));  // covers everything
  DeleteDC(b);
  ops = fyx::gdi::Ops(wnd);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].colour, 0x808080u);
  fyx::gdi::Clear(wnd);
  EXPECT_TRUE(fyx::gdi::Ops(wnd).empty());
  fyx::gdi::DropWindowSurface(wnd);
}

TEST_F(Gdi, RepaintingTheSamePlaceKeepsOnlyWhatIsVisible) {
  HWND wnd = FakeWindow(3);
  HDC win = fyx::gdi::WindowDC(wnd, SIZE{300, 200});
  HDC mem = CreateCompatibleDC(win);
  HBITMAP bmp = CreateCompatibleBitmap(win, 40, 10);
  HBITMAP old = SelectObject(mem, bmp);
  for (int i = 0; i < 100; ++i) {
    FillSolidRect(mem, 0, 0, 40, 10, static_cast<COLORREF>(i));
    TextOut(mem, 0, 0, "x", 1);
    BitBlt(win, 10, 10, 40, 10, mem, 0, 0, SRCCOPY);
    RECT away{200, 100, 210, 110};
    IntersectClipRect(win, 0, 0, 100, 50);
    DrawText(win, "hidden", -1, &away, DT_SINGLELINE);  // clipped away, then covered by the next fill
    SelectClipRgn(win, nullptr);
    FillSolidRect(win, 200, 100, 60, 20, 0xFFFFFF);
  }
  auto ops = fyx::gdi::Ops(wnd);
  EXPECT_EQ(ops.size(), 4u) << fyx::gdi::DescribeOps(ops);
  EXPECT_EQ(ColourAt(ops, POINT{10, 10}), 99u);
  EXPECT_EQ(fyx::gdi::Ops(bmp).size(), 2u);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  DeleteDC(win);
  fyx::gdi::DropWindowSurface(wnd);
}

// Fills (each an opaque cover) and lines over many tiles of a large surface,
// against a plain list that drops every earlier operation a fill covers.
TEST_F(Gdi, CoversDropWhatTheyHideWhereverItLies) {
  constexpr int kSide = 3000;
  auto surface = fyx::gdi::NewSurface(SIZE{kSide, kSide});
  HDC hdc = fyx::gdi::SurfaceDC(surface, {});
  struct Kept {
    RECT foot;
    COLORREF colour;
  };
  std::vector<Kept> model;
  auto clip = [](RECT r) {
    return RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min(r.right, static_cast<LONG>(kSide)),
                std::min(r.bottom, static_cast<LONG>(kSide))};
  };
  unsigned seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
  };
  for (int i = 1; i <= 3000; ++i) {
    const COLORREF colour = static_cast<COLORREF>(i);
    const int x = next(kSide + 200) - 100, y = next(kSide + 200) - 100;
    if (i % 3 == 0) {
      HPEN pen = CreatePen(PS_SOLID, 1, colour);
      HGDIOBJ old = SelectObject(hdc, pen);
      MoveToEx(hdc, x, y, nullptr);
      LineTo(hdc, x + 5, y);
      SelectObject(hdc, old);
      DeleteObject(pen);
      const RECT foot = clip(RECT{x, y, x + 6, y + 1});
      if (foot.left < foot.right && foot.top < foot.bottom) model.push_back({foot, colour});
      continue;
    }
    // Mostly small fills, now and then a large one that covers many tiles.
    const int w = i % 50 == 0 ? 900 : 4 + next(120), h = i % 50 == 0 ? 700 : 4 + next(120);
    FillSolidRect(hdc, x, y, w, h, colour);
    const RECT cover = clip(RECT{x, y, x + w, y + h});
    if (cover.left >= cover.right || cover.top >= cover.bottom) continue;
    std::erase_if(model, [&cover](const Kept& k) {
      return cover.left <= k.foot.left && cover.top <= k.foot.top && cover.right >= k.foot.right &&
             cover.bottom >= k.foot.bottom;
    });
    model.push_back({cover, colour});
  }
  const auto ops = fyx::gdi::Ops(surface);
  std::vector<COLORREF> got, want;
  for (const DrawOp& op : ops) got.push_back(op.colour);
  for (const Kept& k : model) want.push_back(k.colour);
  EXPECT_EQ(got, want);
  EXPECT_LT(want.size(), 3000u);  // the covers did drop some
  DeleteDC(hdc);
}

TEST_F(Gdi, ABitmapLivesInOneMemoryDCAtATime) {
  HDC one = CreateCompatibleDC(nullptr);
  HDC two = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(one, 10, 10);
  HBITMAP stock = SelectObject(one, bmp);
  EXPECT_NE(stock, nullptr);
  EXPECT_EQ(SelectObject(two, bmp), nullptr);
  EXPECT_EQ(SelectObject(one, stock), bmp);
  EXPECT_NE(SelectObject(two, bmp), nullptr);
  SelectObject(two, stock);
  DeleteObject(bmp);
  DeleteDC(one);
  DeleteDC(two);
}

TEST_F(Gdi, TemporaryWrappersNeverOwnTheirHandles) {
  HBRUSH b = CreateSolidBrush(0x123456);
  {
    CBrush* temp = CBrush::FromHandle(b);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(static_cast<HBRUSH>(*temp), b);
    EXPECT_EQ(CBrush::FromHandle(b), temp);
  }
  EXPECT_EQ(GetObjectType(b), OBJ_BRUSH);
  {
    CBrush owned;
    owned.Attach(b);
  }  // the owner deletes it
  EXPECT_EQ(GetObjectType(b), 0u);

  CPen pen(PS_SOLID, 1, 0x0000FF);
  HDC hdc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(hdc, pen), GetStockObject(BLACK_PEN));  // the object itself, not a pointer
  EXPECT_EQ(SelectObject(hdc, static_cast<HPEN>(GetStockObject(BLACK_PEN))), static_cast<HPEN>(pen));
  DeleteDC(hdc);
}

TEST_F(Gdi, ObjectsAndDCsMayBeUsedOnAnyThread) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) {
        HDC hdc = CreateCompatibleDC(nullptr);
        HFONT f = CreateFont(12 + t, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
        HFONT old = SelectObject(hdc, f);
        SIZE s{};
        GetTextExtentPoint32(hdc, "ab", 2, &s);
        EXPECT_EQ(s.cx, 2 * ((12 + t + 1) / 2));
        HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(i));
        RECT rc{0, 0, 1, 1};
        FillRect(hdc, &rc, b);
        SelectObject(hdc, old);
        DeleteObject(f);
        DeleteObject(b);
        DeleteDC(hdc);
      }
    });
  }
  for (auto& th : threads) th.join();
}

}  // namespace
