#include "platform/ui/picture.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/metrics.h"
#include "platform/gdi/render.h"
#include "platform/gdi/surface.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/window.h"

namespace fyx::ui {
namespace {

using gdi::DrawOp;
using gdi::OpKind;

constexpr int kCaptionHeight = 14;
constexpr int kCaptionIndent = 6;
constexpr COLORREF kFrameColour = RGB(0x40, 0x40, 0x40);
constexpr COLORREF kTitleColour = RGB(0x2B, 0x4C, 0x7E);
constexpr COLORREF kCaptionColour = RGB(0xFF, 0xFF, 0xFF);

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

RECT Moved(const RECT& r, POINT by) { return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

bool IsShown(HWND hwnd) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_VISIBLE) != 0; }

// Children bottom of the Z order first, so that the topmost is drawn last.
std::vector<HWND> ShownChildrenBottomFirst(HWND parent) {
  std::vector<HWND> kids;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsShown(c)) kids.push_back(c);
  std::reverse(kids.begin(), kids.end());
  return kids;
}

void Repaint(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  for (HWND c : ShownChildrenBottomFirst(hwnd))
    if (IsWindow(c)) Repaint(c);
}

DrawOp Fill(const RECT& r, COLORREF c, const RECT& clip) {
  DrawOp op;
  op.kind = OpKind::kFill;
  op.call = "Picture";
  op.rect = r;
  op.colour = c;
  op.state.clip = clip;
  op.state.clipped = true;
  return op;
}

constexpr int kBar = 17;  // the width of a window scroll bar (window.cpp's client area)

// A 3-D box: face, light top-left and dark bottom-right edges.
void AddBox(std::vector<DrawOp>& ops, const RECT& r, const RECT& clip) {
  ops.push_back(Fill(r, GetSysColor(COLOR_3DFACE), clip));
  ops.push_back(Fill(RECT{r.left, r.top, r.right, r.top + 1}, GetSysColor(COLOR_3DHILIGHT), clip));
  ops.push_back(Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, GetSysColor(COLOR_3DHILIGHT), clip));
  ops.push_back(Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, GetSysColor(COLOR_3DDKSHADOW), clip));
  ops.push_back(Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, GetSysColor(COLOR_3DDKSHADOW), clip));
  ops.push_back(Fill(RECT{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_3DSHADOW), clip));
  ops.push_back(Fill(RECT{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_3DSHADOW), clip));
}

// The track between the arrows: lighter than the face, as the thumb stands on it.
COLORREF TrackColour() {
  const COLORREF face = GetSysColor(COLOR_SCROLLBAR), light = GetSysColor(COLOR_3DHILIGHT);
  return RGB((GetRValue(face) + GetRValue(light)) / 2, (GetGValue(face) + GetGValue(light)) / 2,
             (GetBValue(face) + GetBValue(light)) / 2);
}

// A small solid triangle centred in r, pointing left, right, up or down.
void AddArrow(std::vector<DrawOp>& ops, const RECT& r, char towards, const RECT& clip) {
  const COLORREF c = GetSysColor(COLOR_BTNTEXT);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  for (int k = 0; k < 4; ++k) {
    switch (towards) {
      case 'l': ops.push_back(Fill(RECT{cx - 2 + k, cy - k, cx - 1 + k, cy + k + 1}, c, clip)); break;
      case 'r': ops.push_back(Fill(RECT{cx + 1 - k, cy - k, cx + 2 - k, cy + k + 1}, c, clip)); break;
      case 'u': ops.push_back(Fill(RECT{cx - k, cy - 2 + k, cx + k + 1, cy - 1 + k}, c, clip)); break;
      default: ops.push_back(Fill(RECT{cx - k, cy + 1 - k, cx + k + 1, cy + 2 - k}, c, clip)); break;
    }
  }
}

// A window scroll bar in `band` (picture pixels): the track, an arrow box at
// each end and the thumb where the bar's position puts it.
void AddScrollBar(std::vector<DrawOp>& ops, HWND hwnd, int bar, const RECT& band, const RECT& clip) {
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (!GetScrollInfo(hwnd, bar, &si)) return;
  const bool horizontal = bar == SB_HORZ;
  ops.push_back(Fill(band, TrackColour(), clip));
  const int length = horizontal ? band.right - band.left : band.bottom - band.top;
  const int button = std::min(kBar, length / 2);
  RECT first = band, second = band;
  if (horizontal) {
    first.right = band.left + button;
    second.left = band.right - button;
  } else {
    first.bottom = band.top + button;
    second.top = band.bottom - button;
  }
  AddBox(ops, first, clip);
  AddBox(ops, second, clip);
  AddArrow(ops, first, horizontal ? 'l' : 'u', clip);
  AddArrow(ops, second, horizontal ? 'r' : 'd', clip);
  const long long span = static_cast<long long>(si.nMax) - si.nMin + 1;
  const int track = length - 2 * button;
  if (span <= 0 || track <= 8) return;
  const int thumb = static_cast<int>(std::clamp<long long>(track * static_cast<long long>(si.nPage) / span, 8, track));
  const long long travel = span - static_cast<long long>(si.nPage);
  const int at = travel > 0 ? static_cast<int>((track - thumb) * (static_cast<long long>(si.nPos) - si.nMin) / travel) : 0;
  RECT knob = band;
  if (horizontal) {
    knob.left = first.right + at;
    knob.right = knob.left + thumb;
  } else {
    knob.top = first.bottom + at;
    knob.bottom = knob.top + thumb;
  }
  AddBox(ops, knob, clip);
}

class Composer {
 public:
  explicit Composer(HWND root) : root_(root) {}

  // Adds `hwnd`'s client surface with its client origin at `origin` (picture
  // pixels), visible only within `visible`, then its children over it.
  void AddWindow(HWND hwnd, POINT origin, const RECT& visible) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const RECT shown = Intersect(Moved(client, origin), visible);
    for (DrawOp op : gdi::Ops(hwnd)) {
      op.rect = Moved(op.rect, origin);
      op.layout_rect = Moved(op.layout_rect, origin);
      op.from = POINT{op.from.x + origin.x, op.from.y + origin.y};
      op.to = POINT{op.to.x + origin.x, op.to.y + origin.y};
      op.state.clip = Intersect(Moved(op.state.clip, origin), shown);
      op.state.clipped = true;
      ops_.push_back(std::move(op));
    }
    for (HWND c : ShownChildrenBottomFirst(hwnd)) AddChild(c, shown);
  }

  void AddChild(HWND child, const RECT& parentVisible) {
    POINT origin{0, 0};
    if (MapWindowPoints(child, root_, &origin, 1) == 0 && !IsWindow(child)) return;
    origin.x += rootOrigin_.x;
    origin.y += rootOrigin_.y;
    RECT frame{};
    GetWindowRect(child, &frame);
    POINT corners[2] = {{frame.left, frame.top}, {frame.right, frame.bottom}};
    MapWindowPoints(nullptr, root_, corners, 2);
    frame = Moved(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y}, rootOrigin_);
    RECT client{};
    GetClientRect(child, &client);
    client = Moved(client, origin);
    const RECT seen = Intersect(frame, parentVisible);
    // The non-client band (borders, scroll bars): a plain face with an outline.
    if (frame.left < client.left || frame.top < client.top || frame.right > client.right ||
        frame.bottom > client.bottom) {
      const COLORREF face = GetSysColor(COLOR_3DFACE), edge = GetSysColor(COLOR_3DSHADOW);
      ops_.push_back(Fill(RECT{frame.left, frame.top, frame.right, client.top}, face, seen));
      ops_.push_back(Fill(RECT{frame.left, client.bottom, frame.right, frame.bottom}, face, seen));
      ops_.push_back(Fill(RECT{frame.left, client.top, client.left, client.bottom}, face, seen));
      ops_.push_back(Fill(RECT{client.right, client.top, frame.right, client.bottom}, face, seen));
      ops_.push_back(Fill(RECT{frame.left, frame.top, frame.right, frame.top + 1}, edge, seen));
      ops_.push_back(Fill(RECT{frame.left, frame.bottom - 1, frame.right, frame.bottom}, edge, seen));
      ops_.push_back(Fill(RECT{frame.left, frame.top, frame.left + 1, frame.bottom}, edge, seen));
      ops_.push_back(Fill(RECT{frame.right - 1, frame.top, frame.right, frame.bottom}, edge, seen));
      const DWORD style = static_cast<DWORD>(GetWindowLong(child, GWL_STYLE));
      if (style & WS_VSCROLL)
        AddScrollBar(ops_, child, SB_VERT, RECT{client.right, client.top, client.right + kBar, client.bottom}, seen);
      if (style & WS_HSCROLL)
        AddScrollBar(ops_, child, SB_HORZ, RECT{client.left, client.bottom, client.right, client.bottom + kBar}, seen);
    }
    AddWindow(child, origin, seen);
  }

  // The frame and title bar of a top-level window around a client area of `client` pixels.
  void AddFrame(SIZE client, const std::string& caption) {
    const int f = kPictureFrame, t = kPictureTitleBar;
    const RECT all{0, 0, client.cx + 2 * f, client.cy + t + 2 * f};
    ops_.push_back(Fill(all, kFrameColour, all));
    const RECT bar{f, f, all.right - f, f + t};
    ops_.push_back(Fill(bar, kTitleColour, all));
    ops_.push_back(Fill(RECT{f, f + t, all.right - f, all.bottom - f}, GetSysColor(COLOR_WINDOW), all));
    if (!caption.empty()) {
      DrawOp text;
      text.kind = OpKind::kText;
      text.call = "Picture";
      text.text = caption;
      const SIZE extent = gdi::TextExtentForHeight(kCaptionHeight, caption);
      const int x = bar.left + kCaptionIndent, y = bar.top + (t - kCaptionHeight) / 2;
      text.rect = RECT{x, y, x + extent.cx, y + kCaptionHeight};
      text.state.logfont.lfHeight = -kCaptionHeight;
      text.state.logfont.lfWeight = FW_BOLD;
      text.state.text_colour = kCaptionColour;
      text.state.bk_mode = TRANSPARENT;
      text.state.clip = RECT{bar.left + kCaptionIndent, bar.top, bar.right - kCaptionIndent, bar.bottom};
      text.state.clipped = true;
      ops_.push_back(std::move(text));
    }
    rootOrigin_ = POINT{f, f + t};
    size_ = SIZE{all.right, all.bottom};
  }

  void SetSize(SIZE s) { size_ = s; }
  POINT rootOrigin() const { return rootOrigin_; }
  SIZE size() const { return size_; }
  const std::vector<DrawOp>& ops() const { return ops_; }

 private:
  HWND root_;
  POINT rootOrigin_{0, 0};
  SIZE size_{};
  std::vector<DrawOp> ops_;
};

}  // namespace

bool PictureWindow(HWND hwnd, const std::string& pngPath, std::string* error) {
  if (!IsWindow(hwnd)) {
    if (error) *error = "cannot picture the window: not a window";
    return false;
  }
  Repaint(hwnd);
  if (!IsWindow(hwnd)) {  // a paint may close it
    if (error) *error = "cannot picture the window: it was destroyed while painting";
    return false;
  }
  RECT client{};
  GetClientRect(hwnd, &client);
  const SIZE size{client.right - client.left, client.bottom - client.top};
  Composer picture(hwnd);
  const bool topLevel = (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD) == 0;
  if (topLevel) {
    picture.AddFrame(size, GetWindowTextString(hwnd));
  } else {
    picture.SetSize(size);
  }
  const POINT origin = picture.rootOrigin();
  picture.AddWindow(hwnd, origin, RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy});
  return gdi::RenderOpsToPng(picture.ops(), picture.size(), pngPath, error);
}

}  // namespace fyx::ui
