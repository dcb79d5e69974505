// The host's frames for the add-in's views (see view_frames.h).
#include "hostsim/view_frames.h"

#include <algorithm>
#include <mutex>

#include "hostsim/host_app.h"
#include "hostsim/port_window.h"
#include "hostsim/sim_port.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace hostsim {

namespace {

constexpr const char* kFrameClass = "SimHostViewFrame";

// Null while CreateWindowEx is still sending its first messages, and again once Close or a failed
// Open has cleared the slot, so FrameProc must test it.
SimViewFrames::Frame* FrameData(HWND hwnd) {
  return reinterpret_cast<SimViewFrames::Frame*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
}

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  SimViewFrames::Frame* f = FrameData(hwnd);
  // Returning 0 keeps DefWindowProc from destroying the window a second time, since Close has
  // already done so.
  if (msg == WM_CLOSE && f) {
    // The host ends the view before its frame goes.
    f->owner->Close(hwnd);
    return 0;
  }
  // The view is null until RunFeatureIn has succeeded, so earlier size messages fall through to
  // the default handling.
  if (msg == WM_SIZE && f && f->view) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    MoveWindow(f->view->GetHwnd(), 0, 0, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

const char* FrameClass() {
  // The class is registered on first use, once per process, however many SimViewFrames exist.
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc;
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = kFrameClass;
    RegisterClass(&wc);
  });
  return kFrameClass;
}

}  // namespace

SimViewFrames::SimViewFrames(SimPort& port, SimHostWindows* windows) : port_(port), windows_(windows) {
  if (AfxGetApp() == nullptr) app_ = std::make_unique<SimHostApp>(port);
}

SimViewFrames::~SimViewFrames() { CloseAll(); }

// The pointer is borrowed and dangles once Close has run for that frame.
SimViewFrames::Frame* SimViewFrames::Find(HWND frame) const {
  for (const auto& f : frames_)
    if (f->frame == frame) return f.get();
  return nullptr;
}

HWND SimViewFrames::FrameOf(const std::string& featureId) const {
  for (const auto& f : frames_)
    if (f->featureId == featureId) return f->frame;
  return nullptr;
}

IFeatureForMainView* SimViewFrames::ViewIn(HWND frame) const {
  Frame* f = Find(frame);
  return f ? f->view : nullptr;
}

HWND SimViewFrames::Open(const std::string& featureId, std::string* why) {
  IFeatureEntry* entry = port_.FindFeatureEntry(featureId.c_str());
  if (!entry) {
    *why = "the add-in offers no feature " + featureId;
    return nullptr;
  }
  if (entry->GetKind() != host::kFeatureView) {
    *why = "feature " + featureId + " is no view";
    return nullptr;
  }
  if (HWND open = FrameOf(featureId)) {
    port_.RunFeatureIn(featureId.c_str(), open);  // the entry re-activates its view
    SetWindowPos(open, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return open;
  }
  const char* title = entry->GetTitle();
  auto f = std::make_unique<Frame>();
  f->owner = this;
  f->featureId = featureId;
  f->frame = CreateWindowEx(0, FrameClass(), title && *title ? title : featureId.c_str(), WS_OVERLAPPEDWINDOW,
                            40, 40, 800, 600, nullptr, nullptr, nullptr, nullptr);
  // The window keeps the address of the heap object, which stays the same when the unique_ptr
  // later moves into frames_ or that vector grows.
  SetWindowLongPtr(f->frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f.get()));
  IFeature* made = nullptr;
  if (!port_.RunFeatureIn(featureId.c_str(), f->frame, &made) || !made) {
    // Cleared first, so that messages sent during DestroyWindow no longer reach the Frame, which
    // is freed on return.
    SetWindowLongPtr(f->frame, GWLP_USERDATA, 0);
    DestroyWindow(f->frame);
    port_.ForgetFeature(featureId);
    *why = "feature " + featureId + " made no view";
    return nullptr;
  }
  // The opaque feature object of a view is its view interface.
  f->view = reinterpret_cast<IFeatureForMainView*>(made);
  HWND view = f->view->GetHwnd();
  // A view the add-in made before under another window (a feature run with
  // RunFeature lands under the main window) moves into the frame: the host
  // shows a view in its frame only.
  if (GetParent(view) != f->frame) SetParent(view, f->frame);
  // The frame's client area fits the view.
  RECT vr, outer, inner;
  GetWindowRect(view, &vr);
  GetWindowRect(f->frame, &outer);
  GetClientRect(f->frame, &inner);
  // Borders and caption are the difference between outer and client size. With an outer size of
  // 816 x 639 and a client area of 800 x 600 the extras are 16 and 39, so a 500 x 300 view gets a
  // 516 x 339 frame.
  const int extraW = (outer.right - outer.left) - (inner.right - inner.left);
  const int extraH = (outer.bottom - outer.top) - (inner.bottom - inner.top);
  MoveWindow(f->frame, 40, 40, (vr.right - vr.left) + extraW, (vr.bottom - vr.top) + extraH, TRUE);
  // The frame's move may already have resized the view through WM_SIZE, so the size measured
  // beforehand is set again here.
  MoveWindow(view, 0, 0, vr.right - vr.left, vr.bottom - vr.top, TRUE);
  ShowWindow(view, SW_SHOW);
  ShowWindow(f->frame, SW_SHOW);
  if (windows_) windows_->SetActiveView(f->view);
  HWND frame = f->frame;
  frames_.push_back(std::move(f));
  return frame;
}

bool SimViewFrames::Close(HWND frame) {
  auto it = std::find_if(frames_.begin(), frames_.end(), [frame](const auto& f) { return f->frame == frame; });
  if (it == frames_.end()) return false;
  // Taken out of the list before anything is destroyed: a nested Close for the same frame then
  // finds nothing and returns false, while the local pointer keeps the Frame alive for messages
  // that still arrive.
  std::unique_ptr<Frame> f = std::move(*it);
  frames_.erase(it);
  // Must come before Destroy deletes the view, or the window side would keep a dangling active
  // view. Another frame's active view is left alone.
  if (windows_ && windows_->GetActiveView() == f->view) windows_->SetActiveView(nullptr);
  port_.ForgetFeature(f->featureId);
  if (f->view) f->view->Destroy();  // destroys the view's window, deletes the view
  SetWindowLongPtr(f->frame, GWLP_USERDATA, 0);
  if (IsWindow(f->frame)) DestroyWindow(f->frame);
  return true;
}

// Ends because each Close erases its entry; the newest frame goes first.
void SimViewFrames::CloseAll() {
  while (!frames_.empty()) Close(frames_.back()->frame);
}

}  // namespace hostsim
