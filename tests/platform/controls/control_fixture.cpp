#include "tests/platform/controls/control_fixture.h"

#include "platform/gdi/metrics.h"

namespace fyx::controls::ctltest {

std::function<LRESULT(NMHDR*)> ControlTest::on_notify_;
std::vector<Heard> ControlTest::heard_;

LRESULT ControlTest::ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NOTIFY) {
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lp);
    Heard e;
    e.msg = msg;
    e.code = h->code;
    e.id = h->idFrom;
    e.from = h->hwndFrom;
    if (h->code == NM_CUSTOMDRAW) {
      const NMLVCUSTOMDRAW* cd = reinterpret_cast<const NMLVCUSTOMDRAW*>(lp);
      e.stage = cd->nmcd.dwDrawStage;
      e.item = static_cast<int>(cd->nmcd.dwItemSpec);
      e.sub = cd->iSubItem;
    } else if (h->code == NM_CLICK || h->code == NM_DBLCLK || h->code == NM_RCLICK) {
      const NMITEMACTIVATE* a = reinterpret_cast<const NMITEMACTIVATE*>(lp);
      e.item = a->iItem;
      e.sub = a->iSubItem;
    } else if (h->code == LVN_ITEMCHANGED || h->code == LVN_ITEMCHANGING || h->code == LVN_DELETEITEM ||
               h->code == LVN_INSERTITEM || h->code == LVN_COLUMNCLICK) {
      const NMLISTVIEW* l = reinterpret_cast<const NMLISTVIEW*>(lp);
      e.item = l->iItem;
      e.sub = l->iSubItem;
    } else if (h->code >= HDN_TRACKW && h->code <= HDN_ITEMCHANGINGA) {
      e.item = reinterpret_cast<const NMHEADER*>(lp)->iItem;
    } else if (h->code == UDN_DELTAPOS) {
      e.item = reinterpret_cast<const NMUPDOWN*>(lp)->iPos;
      e.sub = reinterpret_cast<const NMUPDOWN*>(lp)->iDelta;
    }
    heard_.push_back(e);
    return on_notify_ ? on_notify_(reinterpret_cast<NMHDR*>(lp)) : 0;
  }
  if (msg == WM_COMMAND || msg == WM_VSCROLL || msg == WM_HSCROLL) {
    Heard e;
    e.msg = msg;
    e.code = msg == WM_COMMAND ? HIWORD(wp) : LOWORD(wp);
    e.id = LOWORD(wp);
    e.from = reinterpret_cast<HWND>(lp);
    e.wp = wp;
    heard_.push_back(e);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

void ControlTest::SetUp() {
  fyx::gdi::ResetDisplay();
  RegisterControlClasses();
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc;
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "ControlTestParent";
    RegisterClass(&wc);
    registered = true;
  }
  on_notify_ = nullptr;
  heard_.clear();
  parent_ = CreateWindowEx(0, "ControlTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_NE(parent_, nullptr);
}

void ControlTest::TearDown() {
  on_notify_ = nullptr;
  DestroyWindow(parent_);
  heard_.clear();
}

HWND ControlTest::Child(const char* cls, DWORD style, int id, int w, int h, const char* text) {
  return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, w, h, parent_,
                        reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
}

std::vector<Heard> ControlTest::HeardOf(UINT msg, UINT code) const {
  std::vector<Heard> out;
  for (const Heard& e : heard_)
    if (e.msg == msg && e.code == code) out.push_back(e);
  return out;
}

std::vector<UINT> ControlTest::NotifyCodes() const {
  std::vector<UINT> out;
  for (const Heard& e : heard_)
    if (e.msg == WM_NOTIFY) out.push_back(e.code);
  return out;
}

void ControlTest::ClearHeard() { heard_.clear(); }

}  // namespace fyx::controls::ctltest
