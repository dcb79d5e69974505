#include "hostsim/option_dialog.h"

#include <mutex>

#include "host/feature.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace hostsim {

namespace {

constexpr const char* kClass = "HostsimOptionDialog";
constexpr int kMargin = 8;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 22;
constexpr int kFrame = 8;       // the frame's width around the client area
constexpr int kCaptionBar = 24;  // the caption's height

LRESULT OptionProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* dialog = reinterpret_cast<SimOptionDialog*>(GetWindowLongPtr(h, GWLP_USERDATA));
  if (dialog != nullptr) {
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
      dialog->OnCommand(LOWORD(wp));
      return 0;
    }
    if (msg == WM_CLOSE) {
      dialog->OnCommand(IDCANCEL);
      return 0;
    }
  }
  return DefWindowProc(h, msg, wp, lp);
}

const char* OptionClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc;
    wc.lpfnWndProc = OptionProc;
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
  });
  return kClass;
}

}  // namespace

SimOptionDialog::~SimOptionDialog() { Close(); }

bool SimOptionDialog::Open(IFeatureEntry* entry, HWND owner) {
  Close();
  if (entry == nullptr) return false;
  window_ = CreateWindowEx(0, OptionClass(), kCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 120, 80,
                           560, 460, owner, nullptr, nullptr, nullptr);
  if (window_ == nullptr) return false;
  IFeature* made = nullptr;
  entry->Execute(window_, nullptr, &made);
  auto* page = reinterpret_cast<IFeatureForOption*>(made);
  if (page == nullptr || page->GetHwnd() == nullptr) {
    if (page != nullptr) page->Destroy();
    DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  page_ = page;
  featureId_ = entry->GetId() ? entry->GetId() : "";
  title_ = entry->GetTitle() ? entry->GetTitle() : "";
  SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

  // The page at the top left, the buttons in a row below it.
  HWND pageWnd = page->GetHwnd();
  RECT pr{};
  GetWindowRect(pageWnd, &pr);
  const int pw = pr.right - pr.left, ph = pr.bottom - pr.top;
  SetWindowPos(pageWnd, nullptr, kMargin, kMargin, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(pageWnd, SW_SHOW);
  const int width = std::max(pw, 3 * kButtonWidth + 2 * kMargin) + 2 * kMargin;
  const int buttonsTop = kMargin + ph + kMargin;
  const struct {
    int id;
    const char* text;
  } buttons[] = {{IDOK, "确定"}, {IDCANCEL, "取消"}, {kApplyButton, "应用"}};
  int x = width - kMargin - 3 * kButtonWidth - 2 * kMargin;
  for (const auto& b : buttons) {
    CreateWindowEx(0, "Button", b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x, buttonsTop,
                   kButtonWidth, kButtonHeight, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)),
                   nullptr, nullptr);
    x += kButtonWidth + kMargin;
  }
  SetWindowPos(window_, nullptr, 0, 0, width + 2 * kFrame, buttonsTop + kButtonHeight + kMargin + kCaptionBar + kFrame,
               SWP_NOMOVE | SWP_NOZORDER);
  return true;
}

BOOL SimOptionDialog::Apply(int code) { return page_ != nullptr ? page_->Apply(code) : FALSE; }

void SimOptionDialog::Close() {
  if (page_ != nullptr) {
    IFeatureForOption* page = page_;
    page_ = nullptr;
    page->Destroy();
  }
  if (window_ != nullptr) {
    HWND w = window_;
    window_ = nullptr;
    SetWindowLongPtr(w, GWLP_USERDATA, 0);
    if (IsWindow(w)) DestroyWindow(w);
  }
  featureId_.clear();
  title_.clear();
}

HWND SimOptionDialog::PageWindow() const { return page_ != nullptr ? page_->GetHwnd() : nullptr; }

void SimOptionDialog::OnCommand(int id) {
  switch (id) {
    case IDOK:
      Apply(kOkCode);
      Close();
      break;
    case kApplyButton:
      Apply(kApplyCode);
      break;
    case IDCANCEL:
      Close();
      break;
    default:
      break;
  }
}

}  // namespace hostsim
