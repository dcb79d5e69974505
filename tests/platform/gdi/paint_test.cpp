// Painting a real window: BeginPaint's clip and erase, GetDC, and what the
// window's surface shows afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gdi/afx_gdi.h"
#include "platform/gdi/paint.h"
#include "platform/gdi/surface.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace {

int g_erases = 0;
BOOL g_erase_result = TRUE;
PAINTSTRUCT g_last_ps;
std::vector<HWND> g_colour_changes;

LRESULT PainterProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: {
      ++g_erases;
      RECT rc;
      GetClientRect(hwnd, &rc);
      FillSolidRect(reinterpret_cast<HDC>(wp), &rc, 0xFAFAFA);
      return g_erase_result;
    }
    case WM_SYSCOLORCHANGE:
      g_colour_changes.push_back(hwnd);
      return 0;
    case WM_PAINT: {
      CPaintDC dc(hwnd);
      g_last_ps = dc.m_ps;
      dc.SetBkMode(TRANSPARENT);
      CRect rc(0, 0, 200, 20);
      dc.DrawText("标题", &rc, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

class Paint : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = &PainterProc;
      wc.lpszClassName = "GdiPaintTest";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    hwnd_ = CreateWindowEx(0, "GdiPaintTest", "", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                           nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(hwnd_));
    g_erase_result = TRUE;
    UpdateWindow(hwnd_);  // the first paint after showing
    g_erases = 0;
    fyx::gdi::Clear(hwnd_);
  }
  void TearDown() override { DestroyWindow(hwnd_); }
  HWND hwnd_ = nullptr;
};

TEST_F(Paint, BeginPaintClipsToTheUpdateAreaAndErasesFirst) {
  RECT part{0, 0, 100, 30};
  InvalidateRect(hwnd_, &part, TRUE);
  UpdateWindow(hwnd_);
  EXPECT_EQ(g_erases, 1);
  EXPECT_FALSE(g_last_ps.fErase);  // the erase was handled
  EXPECT_EQ(g_last_ps.rcPaint.right, 100);
  auto ops = fyx::gdi::Ops(hwnd_);
  const fyx::gdi::DrawOp* title = fyx::gdi::FindText(ops, "标题");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->rect.left, 84);  // the default system font is 16 high (a = 8): (200 - 32) / 2
  EXPECT_EQ(title->state.clip.right, 100);
  EXPECT_EQ(fyx::gdi::ColourAt(ops, POINT{10, 25}), 0xFAFAFAu);
  EXPECT_EQ(fyx::gdi::ColourAt(ops, POINT{150, 25}), std::nullopt);  // outside the update area
}

TEST_F(Paint, WhatTheUpdateAreaHidesEntirelyIsNotKept) {
  // The title lies right of x = 84: a paint of the left 50 pixels draws it
  // nowhere, and a surface that kept it would grow with every such paint.
  RECT part{0, 0, 50, 30};
  for (int i = 0; i < 3; ++i) {
    InvalidateRect(hwnd_, &part, TRUE);
    UpdateWindow(hwnd_);
  }
  auto ops = fyx::gdi::Ops(hwnd_);
  EXPECT_EQ(fyx::gdi::FindText(ops, "标题"), nullptr);
  EXPECT_EQ(fyx::gdi::ColourAt(ops, POINT{10, 25}), 0xFAFAFAu);
  for (const fyx::gdi::DrawOp& op : ops) EXPECT_LE(op.rect.left, 50) << fyx::gdi::DescribeOps({op});
}

TEST_F(Paint, AnUnhandledEraseIsReportedToThePainter) {
  g_erase_result = FALSE;
  InvalidateRect(hwnd_, nullptr, TRUE);
  UpdateWindow(hwnd_);
  EXPECT_TRUE(g_last_ps.fErase);
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
  EXPECT_EQ(g_erases, 1);  // no erase was asked the second time
}

TEST_F(Paint, GetDCDrawsOnTheWholeClientArea) {
  HDC hdc = GetDC(hwnd_);
  ASSERT_NE(hdc, nullptr);
  EXPECT_EQ(fyx::gdi::WindowOfDC(hdc), hwnd_);
  RECT box;
  GetClipBox(hdc, &box);
  RECT client;
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(box.right, client.right);
  EXPECT_EQ(box.bottom, client.bottom);
  EXPECT_EQ(ReleaseDC(hwnd_, hdc), 1);
  EXPECT_EQ(GetDC(reinterpret_cast<HWND>(0x1234)), nullptr);  // not a window
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1920);
  ReleaseDC(nullptr, screen);
}

TEST_F(Paint, AColourChangeReachesEveryWindow) {
  HWND child = CreateWindowEx(0, "GdiPaintTest", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, hwnd_, nullptr,
                              nullptr, nullptr);
  ASSERT_TRUE(IsWindow(child));
  g_colour_changes.clear();
  fyx::gdi::ChangeSysColors({{COLOR_3DFACE, 0x0000FF}});
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x0000FFu);
  EXPECT_EQ(std::count(g_colour_changes.begin(), g_colour_changes.end(), hwnd_), 1);
  EXPECT_EQ(std::count(g_colour_changes.begin(), g_colour_changes.end(), child), 1);
  fyx::gdi::ResetSysColors();
}

}  // namespace
