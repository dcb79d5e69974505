// Replaying recorded surfaces into PNG images and PDF documents.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/render.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/thread.h"
#include "tests/platform/render/render_fixture.h"

namespace {

using fyx::gdi::DrawOp;
using fyx::gdi::OpKind;
using fyx::gdi::SurfacePtr;
using fyx::gdi::test::Hex;
using fyx::gdi::test::Png;
using fyx::gdi::test::ReadAll;

// Hex prints a COLORREF with blue in the high digits, so kRed appears as #0000C8 in a failure
// message.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 220);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kMagenta = RGB(200, 0, 200);
constexpr COLORREF kNavy = RGB(0, 0, 120);
constexpr COLORREF kOrange = RGB(255, 140, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kTextRed = RGB(220, 0, 0);

// The right and bottom edges are outside: {10, 10, 50, 40} holds (49, 39) but not (50, 39).
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Distance between colours, the largest channel difference.
int Distance(COLORREF a, COLORREF b) {
  // The channel values promote to int before the subtraction, so a difference may go negative and
  // abs sees it whole. White to kNavy gives 255, from red and green, not the sum over the
  // channels.
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

// The scene: fills, rectangles, straight and slanted lines, a clipped fill
// and text runs (English, Chinese, one whose real glyphs are wider than the
// metric model's cells).
SurfacePtr DrawScene() {
  // The tests below name pixels of this scene by number, so moving a shape means changing their
  // cases as well.
  SurfacePtr s = fyx::gdi::NewSurface(SIZE{260, 170});
  HDC hdc = fyx::gdi::SurfaceDC(s, {});
  // This form takes a position and a size: 40 x 30 at (10, 10) covers x 10 to 49 and y 10 to 39.
  FillSolidRect(hdc, 10, 10, 40, 30, kRed);

  HPEN blue = CreatePen(PS_SOLID, 1, kBlue);
  HBRUSH green = CreateSolidBrush(kGreen);
  // The DC's first pen and brush are kept so that they can be selected back before the ones made
  // here are deleted.
  HGDIOBJ old_pen = SelectObject(hdc, blue);
  HGDIOBJ old_brush = SelectObject(hdc, green);
  // Takes edges, unlike the fill above. Right and bottom are excluded, so the outline's last pixel
  // is (109, 39).
  Rectangle(hdc, 60, 10, 110, 40);
  HPEN thick = CreatePen(PS_SOLID, 2, kMagenta);
  SelectObject(hdc, thick);
  // With no brush the inside stays white, which lets the test see exactly how far the 2-pixel pen
  // reaches inward.
  SelectObject(hdc, GetStockObject(NULL_BRUSH));
  Rectangle(hdc, 120, 10, 160, 40);

  HPEN navy = CreatePen(PS_SOLID, 1, kNavy);
  SelectObject(hdc, navy);
  MoveToEx(hdc, 10, 60, nullptr);
  LineTo(hdc, 60, 60);
  MoveToEx(hdc, 60, 64, nullptr);  // drawn right to left: 60 is drawn, 10 is not
  LineTo(hdc, 10, 64);
  // The one line that is neither horizontal nor vertical. Its pixels are blended, so the tests
  // give it a tolerance instead of an exact colour.
  MoveToEx(hdc, 200, 50, nullptr);
  LineTo(hdc, 240, 90);
  SelectObject(hdc, thick);
  MoveToEx(hdc, 70, 50, nullptr);
  LineTo(hdc, 70, 90);

  IntersectClipRect(hdc, 100, 50, 130, 80);
  // Reaches past the clip on all four sides: it would cover x 90 to 149 and y 45 to 94, but only x
  // 100 to 129 and y 50 to 79 may show.
  FillSolidRect(hdc, 90, 45, 60, 50, kOrange);
  // Lifts the clip; otherwise the text below, from y = 100 on, would be cut away entirely.
  SelectClipRgn(hdc, nullptr);

  HFONT big = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
  HGDIOBJ old_font = SelectObject(hdc, big);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, kTextRed);
  TextOut(hdc, 10, 100, "Hello 世界", -1);
  // From here the run paints its background cell too, so the text test can demand that no pixel of
  // that cell stays white.
  SetBkMode(hdc, OPAQUE);
  SetBkColor(hdc, kYellow);
  SetTextColor(hdc, RGB(0, 0, 0));
  RECT cell{130, 100, 250, 130};
  DrawText(hdc, "中文测试", -1, &cell, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  HFONT bold = CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(hdc, bold);
  // Back to no background. The text colour is still the black set for the run before, which is the
  // ink the text test expects here.
  SetBkMode(hdc, TRANSPARENT);
  TextOut(hdc, 10, 140, "WWWWMMMM", -1);

  // The objects must be out of the DC before they are deleted. The surface keeps its recording
  // without the DC, and the tests render it afterwards.
  SelectObject(hdc, old_font);
  SelectObject(hdc, old_pen);
  SelectObject(hdc, old_brush);
  DeleteDC(hdc);
  for (HGDIOBJ o : {HGDIOBJ(blue), HGDIOBJ(green), HGDIOBJ(thick), HGDIOBJ(navy), HGDIOBJ(big), HGDIOBJ(bold)})
    DeleteObject(o);
  return s;
}

class RenderPng : public fyx::gdi::test::ScratchFolder {};

TEST_F(RenderPng, ShapesLandOnThePixelsTheRecordingNames) {
  SurfacePtr s = DrawScene();
  const std::string path = Path("scene.png");
  std::string error;
  ASSERT_TRUE(fyx::gdi::RenderSurfaceToPng(s, path, &error)) << error;
  Png png(path);
  // Fatal on purpose: At does not check its range, so an unreadable or smaller picture must end
  // the test here.
  ASSERT_EQ(png.width(), 260);
  ASSERT_EQ(png.height(), 170);

  struct Case {
    POINT at;
    COLORREF colour;
    const char* what;
  };
  // The cases come mostly in pairs, a painted pixel and the neighbour that must stay untouched, so
  // a shape shifted or grown by a single pixel fails at least one of them.
  const Case cases[] = {
      {{10, 10}, kRed, "fill, first pixel"},
      {{49, 39}, kRed, "fill, last pixel"},
      {{50, 39}, kWhite, "fill excludes its right edge"},
      {{60, 10}, kBlue, "rectangle outline"},
      {{109, 39}, kBlue, "rectangle outline, bottom right"},
      {{61, 11}, kGreen, "rectangle brush inside the 1-pixel pen"},
      {{121, 11}, kMagenta, "2-pixel pen goes two pixels inward"},
      {{122, 12}, kWhite, "null brush leaves the inside alone"},
      {{10, 60}, kNavy, "line start"},
      {{59, 60}, kNavy, "line, last pixel before the end"},
      {{60, 60}, kWhite, "line end point is excluded"},
      {{60, 64}, kNavy, "reversed line starts at its first point"},
      {{10, 64}, kWhite, "reversed line excludes its end point"},
      {{70, 50}, kMagenta, "2-pixel vertical line"},
      {{71, 70}, kMagenta, "2-pixel line's second column"},
      {{69, 70}, kWhite, "2-pixel line's thickness is to the right"},
      {{70, 90}, kWhite, "2-pixel line excludes its end"},
      {{100, 50}, kOrange, "clipped fill inside the clip"},
      {{95, 60}, kWhite, "clipped fill left of the clip"},
      {{130, 79}, kWhite, "clipped fill right of the clip"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(png.At(c.at)), Hex(c.colour)) << c.what << " at " << c.at.x << "," << c.at.y;

  // Every pixel outside the text runs and the slanted line agrees with the
  // recording's own model of what was painted there.
  const std::vector<DrawOp> ops = fyx::gdi::Ops(s);
  // The line's box from (200, 50) to (240, 90) with a pixel of margin on each side; right and
  // bottom are one more because Inside excludes them.
  const RECT slanted{199, 49, 242, 92};
  int compared = 0;
  for (int y = 0; y < 170; ++y) {
    for (int x = 0; x < 260; ++x) {
      if (Inside(slanted, x, y)) continue;
      // Glyph pixels depend on the font, so the whole recorded rectangle of each text run is left
      // out of the comparison.
      bool in_text = std::any_of(ops.begin(), ops.end(), [&](const DrawOp& op) {
        return op.kind == OpKind::kText && Inside(op.rect, x, y);
      });
      if (in_text) continue;
      // Where the recording has no colour for a point, the picture must show the white page.
      COLORREF want = fyx::gdi::ColourAt(ops, POINT{x, y}).value_or(kWhite);
      // Stops at the first difference, so a shifted shape does not print thousands of lines.
      ASSERT_EQ(Hex(png.At(x, y)), Hex(want)) << "at " << x << "," << y;
      ++compared;
    }
  }
  // Guards against a loop that skips nearly everything and passes. The picture has 260 x 170 =
  // 44200 pixels and the slanted box takes 43 x 43 = 1849 of them; the text runs take the rest of
  // the allowance.
  EXPECT_GT(compared, 30000);

  // The slanted line runs from its start towards its end, leaving the end pixel out.
  EXPECT_LT(Distance(png.At(200, 50), kNavy), 110);
  // The midpoint of the line. White is 255 away from navy, so a distance under 110 means that the
  // line's colour prevails in the blend.
  EXPECT_LT(Distance(png.At(220, 70), kNavy), 110);
  // Navy has no red and white has 255, so a red value above 200 shows that the end pixel is still
  // nearly paper.
  EXPECT_GT(GetRValue(png.At(240, 90)), 200) << Hex(png.At(240, 90));
}

// Glyph shapes are not compared. The test checks that each run leaves enough ink in its own
// colour, and that none of it spills out of the rectangle the recording gives.
TEST_F(RenderPng, TextInksOnlyInsideItsRecordedRectangle) {
  SurfacePtr s = DrawScene();
  const std::string path = Path("text.png");
  std::string error;
  ASSERT_TRUE(fyx::gdi::RenderSurfaceToPng(s, path, &error)) << error;
  Png png(path);
  ASSERT_EQ(png.width(), 260);
  const std::vector<DrawOp> ops = fyx::gdi::Ops(s);

  struct Case {
    const char* text;
    COLORREF ink;
    COLORREF paper;  // the text's background cell
  };
  const Case cases[] = {
      {"Hello 世界", kTextRed, kWhite},
      {"中文测试", RGB(0, 0, 0), kYellow},
      {"WWWWMMMM", RGB(0, 0, 0), kWhite},  // real glyphs wider than the cells: squeezed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Points into ops, so ops must stay alive and unchanged while op is used.
    const DrawOp* op = fyx::gdi::FindText(ops, c.text);
    ASSERT_NE(op, nullptr);
    const RECT r = op->rect;
    int ink = 0, near_ink = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        COLORREF px = png.At(x, y);
        // Counts blended edge pixels as well, while the next count takes only those close to the
        // text colour. Text drawn in a wrong colour would pass the first and fail the second.
        if (px != c.paper) ++ink;
        if (Distance(px, c.ink) < 60) ++near_ink;
        if (c.paper != kWhite) {
          EXPECT_NE(Hex(px), Hex(kWhite)) << "unpainted cell pixel at " << x << "," << y;
        }
      }
    }
    // The limits grow with the run: an 80 x 20 rectangle has an area of 1600 and needs more than
    // 80 inked pixels, with more than 32 of them near the text colour.
    const int area = (r.right - r.left) * (r.bottom - r.top);
    EXPECT_GT(ink, area / 20) << "too little ink in " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    EXPECT_GT(near_ink, area / 50) << "the text colour hardly shows";
    // A band of four pixels round the rectangle stays clean.
    for (int y = r.top - 4; y < r.bottom + 4; ++y) {
      for (int x = r.left - 4; x < r.right + 4; ++x) {
        // The rectangle itself was judged above, and the band may hang over the picture's edge,
        // where At must not be called.
        if (Inside(r, x, y) || x < 0 || y < 0 || x >= png.width() || y >= png.height()) continue;
        // Band pixels covered by a shape are skipped because they need not be white. Other text
        // runs are not skipped, so DrawScene has to keep its runs at least four pixels apart.
        bool other = std::any_of(ops.begin(), ops.end(), [&](const DrawOp& o) {
          return &o != op && o.kind != OpKind::kText && Inside(o.rect, x, y);
        });
        if (other) continue;
        ASSERT_EQ(Hex(png.At(x, y)), Hex(kWhite)) << "ink outside the rectangle at " << x << "," << y;
      }
    }
  }
}

TEST_F(RenderPng, FailuresNameTheReasonAndLeaveNoFile) {
  SurfacePtr scene = DrawScene();
  struct Case {
    SurfacePtr surface;
    std::string path;
    const char* reason;
  };
  // One case for each kind of refusal: a folder that does not exist, no surface, a surface of zero
  // width and an empty path.
  const Case cases[] = {
      {scene, Path("missing/scene.png"), "No such file or directory"},
      {nullptr, Path("null.png"), "no surface"},
      {fyx::gdi::NewSurface(SIZE{0, 40}), Path("empty.png"), "out of range"},
      {scene, "", "no output path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(fyx::gdi::RenderSurfaceToPng(c.surface, c.path, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // An empty path names no file to look for; the check of the whole folder after the loop covers
    // that case.
    if (!c.path.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.path));
      EXPECT_FALSE(std::filesystem::exists(c.path + ".part"));
    }
  }
  // Also catches leftovers under any other name, and a "missing" folder created along the way.
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// Renders from several platform threads at once come out the same as one alone.
struct Job {
  // All jobs share one surface, so the threads read the same recording at once. Each job has its
  // own path and its own result.
  SurfacePtr surface;
  std::string path;
  bool ok = false;
};

// Runs on the worker thread, so it only stores the result; the test's thread checks it after the
// wait.
UINT RenderJob(void* p) {
  auto* job = static_cast<Job*>(p);
  job->ok = fyx::gdi::RenderSurfaceToPng(job->surface, job->path);
  return 0;
}

TEST_F(RenderPng, ConcurrentRendersAgreeWithASingleOne) {
  SurfacePtr s = DrawScene();
  ASSERT_TRUE(fyx::gdi::RenderSurfaceToPng(s, Path("alone.png")));
  const std::string alone = ReadAll(Path("alone.png"));
  // Sized once and never grown: every thread holds the address of its element, which a
  // reallocation would leave dangling.
  std::vector<Job> jobs(4);
  std::vector<Thread*> threads;
  for (size_t i = 0; i < jobs.size(); ++i) {
    jobs[i].surface = s;
    jobs[i].path = Path("t" + std::to_string(i) + ".png");
    threads.push_back(BeginThread(&RenderJob, &jobs[i]));
    ASSERT_NE(threads.back(), nullptr);
  }
  for (Thread* t : threads) {
    // The wait, up to 60 seconds, comes before the results are read, because ok is a plain bool
    // with no lock of its own.
    EXPECT_TRUE(WaitForThread(t, 60000));
    delete t;
  }
  for (const Job& j : jobs) {
    EXPECT_TRUE(j.ok) << j.path;
    // Compares whole files byte for byte, so the encoding must be repeatable as well as the
    // pixels.
    EXPECT_EQ(ReadAll(j.path), alone) << j.path;
  }
}

class RenderPdf : public fyx::gdi::test::ScratchFolder {};

SurfacePtr Page(SIZE size, const char* title) {
  SurfacePtr s = fyx::gdi::NewSurface(size);
  HDC hdc = fyx::gdi::SurfaceDC(s, {300, 300});
  // At 300 dpi, 50 pixels are 50 / 300 x 72 = 12 points.
  HFONT font = CreateFont(-50, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
  HGDIOBJ old = SelectObject(hdc, font);
  TextOut(hdc, 200, 200, title, -1);
  MoveToEx(hdc, 200, 260, nullptr);
  LineTo(hdc, 1200, 260);
  SelectObject(hdc, old);
  DeleteObject(font);
  DeleteDC(hdc);
  return s;
}

// The page boxes of a document, in page order.
std::vector<std::pair<double, double>> MediaBoxes(const std::string& pdf) {
  std::vector<std::pair<double, double>> out;
  // Searches the raw bytes of the file, so it finds only boxes written as plain text with their
  // origin at 0 0. The two captures are width and height in points.
  static const std::regex box(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), box); it != std::sregex_iterator(); ++it)
    out.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
  return out;
}

int PageObjects(const std::string& pdf) {
  // The last class demands one more character that is not an "s", so the "/Type /Pages" node of
  // the page tree is not counted as a page.
  static const std::regex page(R"(/Type\s*/Page[^s])");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST_F(RenderPdf, PagesBecomeOneDocumentWithTheirOwnSizes) {
  // A4 at 300 dpi, portrait then landscape.
  std::vector<SurfacePtr> pages = {Page(SIZE{2480, 3508}, "第一页 page 1"), Page(SIZE{3508, 2480}, "第二页 page 2")};
  const std::string path = Path("list.pdf");
  std::string error;
  ASSERT_TRUE(fyx::gdi::RenderPagesToPdf(pages, 300, path, &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  const std::string pdf = ReadAll(path);
  // Searching backwards from position 0 can match only at the very start of the file.
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
  // Looks at the last 8 bytes alone: room for the 5-character marker and a line end, so a marker
  // further up does not count.
  EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos) << "document not finished";
  EXPECT_EQ(PageObjects(pdf), 2);
  auto boxes = MediaBoxes(pdf);
  ASSERT_EQ(boxes.size(), 2u);
  // Points are pixels x 72 / dpi: 2480 x 72 / 300 = 595.2 and 3508 x 72 / 300 = 841.92. The second
  // page has them swapped, which shows that each page keeps its own size.
  EXPECT_NEAR(boxes[0].first, 595.2, 0.01);
  EXPECT_NEAR(boxes[0].second, 841.92, 0.01);
  EXPECT_NEAR(boxes[1].first, 841.92, 0.01);
  EXPECT_NEAR(boxes[1].second, 595.2, 0.01);

  // The same pages at 150 dpi are twice as large on paper.
  ASSERT_TRUE(fyx::gdi::RenderPagesToPdf({pages[0]}, 150, Path("big.pdf"), &error)) << error;
  const std::string big = ReadAll(Path("big.pdf"));
  EXPECT_EQ(PageObjects(big), 1);
  boxes = MediaBoxes(big);
  ASSERT_EQ(boxes.size(), 1u);
  // 2480 x 72 / 150 = 1190.4, so the dpi argument alone sets the paper size; the page was drawn
  // for 300.
  EXPECT_NEAR(boxes[0].first, 1190.4, 0.01);
}

TEST_F(RenderPdf, AFailedDocumentLeavesTheEarlierFileAlone) {
  const std::string path = Path("kept.pdf");
  {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // first render.
    std::ofstream(path) << "earlier document";
  }
  // A folder already holds this name, so the document cannot take its place, and the folder must
  // survive the attempt.
  std::filesystem::create_directories(Path("folder.pdf"));
  SurfacePtr good = Page(SIZE{600, 800}, "ok");
  struct Case {
    std::vector<SurfacePtr> pages;
    int dpi;
    std::string path;
    const char* reason;
  };
  // Pages are counted from 1 in the messages. A null page is reported like an empty one, and a
  // good page before it does not save the document.
  const Case cases[] = {
      {{}, 300, path, "no pages"},
      {{good, nullptr}, 300, path, "page 2 has no size"},
      {{fyx::gdi::NewSurface(SIZE{0, 0})}, 300, path, "page 1 has no size"},
      {{good}, 0, path, "resolution 0 dpi"},
      {{good}, 300, Path("missing/kept.pdf"), "No such file or directory"},
      {{good}, 300, Path("folder.pdf"), "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::string error;
    EXPECT_FALSE(fyx::gdi::RenderPagesToPdf(c.pages, c.dpi, c.path, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(c.path + ".part"));
    // Checked after every case, also those aimed at another path, so the earlier document must
    // come through all of them.
    EXPECT_EQ(ReadAll(path), "earlier document");
  }
  EXPECT_TRUE(std::filesystem::is_directory(Path("folder.pdf")));
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

}  // namespace

namespace {

// A row of cells as a list draws it: the first cell's text, then "平安银行"
// and "12.30" right-aligned in their own cells.
SurfacePtr DrawRow(const char* first) {
  // Passing nullptr leaves the first cell empty; that picture is the reference for the other two
  // cells.
  SurfacePtr s = fyx::gdi::NewSurface(SIZE{320, 40});
  HDC hdc = fyx::gdi::SurfaceDC(s, {});
  HFONT font = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
  HGDIOBJ old = SelectObject(hdc, font);
  SetBkMode(hdc, TRANSPARENT);
  RECT a{4, 10, 100, 30};
  // DT_NOPREFIX keeps an ampersand as a character instead of an underline mark.
  if (first != nullptr) DrawText(hdc, first, -1, &a, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  RECT b{110, 10, 220, 30};
  DrawText(hdc, "平安银行", -1, &b, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  RECT c{230, 10, 316, 30};
  DrawText(hdc, "12.30", -1, &c, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  DeleteObject(font);
  return s;
}

}  // namespace

// A run with characters outside code page 936 is squeezed into its own
// cell; the cells after it in the row are drawn as they are alone.
TEST_F(RenderPng, ARunOutsideCodePage936LeavesTheRestOfItsRowAlone) {
  std::string error;
  ASSERT_TRUE(fyx::gdi::RenderSurfaceToPng(DrawRow(nullptr), Path("alone.png"), &error)) << error;
  // The last text is plain ASCII and serves as a control: if it differs too, the fault is not in
  // the handling of unusual characters.
  for (const char* first : {"\xE0\xB8\x81\xE0\xB8\x82\xE0\xB8\x83", "\xED\x95\x9C\xEA\xB8\x80 ok", "plain"}) {
    SCOPED_TRACE(first);
    ASSERT_TRUE(fyx::gdi::RenderSurfaceToPng(DrawRow(first), Path("row.png"), &error)) << error;
    Png alone(Path("alone.png"));
    Png row(Path("row.png"));
    ASSERT_EQ(row.width(), 320);
    int differ = 0;
    // The comparison starts at x = 106, between the first cell's right edge at 100 and the second
    // cell's left edge at 110, so it leaves out the first run and still catches ink that spills
    // past its cell.
    for (int y = 0; y < 40; ++y)
      for (int x = 106; x < 320; ++x)
        if (row.At(x, y) != alone.At(x, y)) ++differ;
    EXPECT_EQ(differ, 0);
  }
}

// The same on a scaled context, as a PDF page draws its pixels in points.
TEST(RenderScaled, ARunOutsideCodePage936LeavesTheRestOfItsRowAlone) {
  // Draws the row on a cairo context directly, with no file between. The 320 x 40 row at a scale
  // of 0.75 fills the 240 x 30 image exactly.
  const auto draw = [](const char* first) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 240, 30);
    cairo_t* cr = cairo_create(image);
    // A new image starts out black, so the white page is painted here before the recorded
    // operations go on top.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, 0.75, 0.75);
    fyx::gdi::RenderOps(cr, fyx::gdi::Ops(DrawRow(first)));
    cairo_destroy(cr);
    // Cairo may hold back drawing, so it must be flushed before the pixel memory is read directly.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    std::vector<std::uint32_t> pixels;
    // Column 80 is 80 / 0.75, about 106.7 in the row's own pixels; the second cell starts at 110 x
    // 0.75 = 82.5.
    for (int y = 0; y < 30; ++y)
      for (int x = 80; x < 240; ++x)  // right of the first cell
        pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]);
    // Frees the memory behind data, so the pixels are copied out first.
    cairo_surface_destroy(image);
    return pixels;
  };
  const std::vector<std::uint32_t> alone = draw(nullptr);
  for (const char* first : {"\xE0\xB8\x81\xE0\xB8\x82\xE0\xB8\x83", "\xED\x95\x9C\xEA\xB8\x80 ok", "plain"}) {
    SCOPED_TRACE(first);
    const std::vector<std::uint32_t> row = draw(first);
    int differ = 0;
    // Both vectors hold 30 x 160 = 4800 pixels whatever the text, so one index serves for both.
    for (size_t i = 0; i < row.size(); ++i)
      if (row[i] != alone[i]) ++differ;
    EXPECT_EQ(differ, 0);
  }
}
