// The player's commands for a window's size and the mouse on it: the user
// resizes a top-level window (a host frame sizes the view it holds), drags
// with the left button between two points of its client area; and the host
// changes the security it currently shows, which linked views follow.
#include <string>

#include "hostsim/port_window.h"
#include "hostsim/sim_port.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/driver.h"
#include "platform/ui/window.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {

namespace {

// Takes an optional minus sign and digits, with no plus sign or spaces. The limit of six
// characters, sign included, keeps values within -99999 to 999999, so std::stoi cannot overflow
// and throw. *out is written on success alone.
bool Whole(const std::string& s, int* out) {
  if (s.empty() || s.size() > 6) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  *out = std::stoi(s);
  return true;
}

}  // namespace

bool Player::DoResize(const ScenarioLine& l, std::string* why) {
  int w = 0, h = 0;
  if (l.words.size() != 3 || !Whole(l.words[1], &w) || !Whole(l.words[2], &h) || w <= 0 || h <= 0 ||
      !l.keys.empty()) {
    *why = "resize needs a window, a client width and a client height above 0";
    return false;
  }
  HWND win = FindWindowNamed(l.words[0], 0, why);
  if (!win) return false;
  // A window the user cannot reach is not a mistake in the scenario line, so the command ends with
  // true and the window keeps its size.
  if (!UserCanReach(win, l)) return true;
  RECT outer, inner;
  GetWindowRect(win, &outer);
  GetClientRect(win, &inner);
  // The scenario gives a client size but MoveWindow takes an outer one, so the border and caption
  // are measured and added. With an outer width of 816 and a client width of 800, extraW is 16,
  // and a request for 640 moves the window to a width of 656.
  const int extraW = (outer.right - outer.left) - (inner.right - inner.left);
  const int extraH = (outer.bottom - outer.top) - (inner.bottom - inner.top);
  MoveWindow(win, outer.left, outer.top, w + extraW, h + extraH, TRUE);
  fyx::ui::PumpUntilIdle();
  Print(Format("user resizes %s to %d x %d", l.words[0], w, h));
  return true;
}

bool Player::DoDrag(const ScenarioLine& l, std::string* why) {
  int v[4] = {};
  bool ok = l.words.size() == 5 && l.keys.empty();
  // The word count is checked before the loop, so l.words[i + 1] stays in range, and the loop
  // stops at the first word that is not a number.
  for (int i = 0; ok && i < 4; ++i) ok = Whole(l.words[i + 1], &v[i]);
  if (!ok) {
    *why = "drag needs a window and two client points: X1 Y1 X2 Y2";
    return false;
  }
  HWND win = FindWindowNamed(l.words[0], 0, why);
  if (!win) return false;
  if (!UserCanReach(win, l)) return true;
  // Raised without moving, resizing or activating it: the drag is given in screen points, where a
  // window lying on top would cover this one.
  SetWindowPos(win, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  POINT from{v[0], v[1]}, to{v[2], v[3]};
  ClientToScreen(win, &from);
  ClientToScreen(win, &to);
  Print(Format("user drags in %s from (%d, %d) to (%d, %d)", l.words[0], v[0], v[1], v[2], v[3]));
  fyx::ui::Drag(from, to);
  return true;
}

bool Player::DoLink(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1 || !l.keys.empty()) {
    *why = "link needs a code, none or off";
    return false;
  }
  const std::string& what = l.words[0];
  // Switching linkage off leaves the host's current security as it was; just the permission to
  // follow it goes.
  if (what == "off") {
    if (windows_) windows_->SetLinkage(false);
    Print("the host no longer lets views follow its security");
    return true;
  }
  // The security is set before linkage is enabled, so the new code is in place when views may
  // follow. "none" sets an empty code and still turns linkage on.
  port_->SetCurrentStock(what == "none" ? "" : what);
  if (windows_) windows_->SetLinkage(true);
  Print(what == "none" ? "the host shows no security" : "the host shows " + what + "; linked views may follow it");
  return true;
}

bool Player::DoWhere(const ScenarioLine& l, std::string* why) {
  if (l.words.size() < 2 || !l.keys.empty()) {
    *why = "where needs a window and control ids";
    return false;
  }
  HWND win = FindWindowNamed(l.words[0], 0, why);
  if (!win) return false;
  for (size_t i = 1; i < l.words.size(); ++i) {
    int id = 0;
    // Zero is refused because FindWindowNamed is called with id 0 above to get the window itself,
    // not a control. Ids are handled in order, so lines printed for earlier ids stay in the
    // transcript when a later one fails.
    if (!Whole(l.words[i], &id) || id <= 0) {
      *why = "unknown control id \"" + l.words[i] + "\"";
      return false;
    }
    HWND item = FindWindowNamed(l.words[0], id, why);
    if (!item) return false;
    // Where the user sees it, in the client area of the window's view.
    HWND parent = GetParent(item);
    RECT rc;
    GetWindowRect(item, &rc);
    POINT corner{rc.left, rc.top};
    // GetWindowRect gives screen coordinates; they are converted to the direct parent's client
    // area. Without a parent the screen position is printed.
    if (parent) ScreenToClient(parent, &corner);
    Print(Format("%s %d: at %d,%d size %dx%d %s", l.words[0], id, corner.x, corner.y, rc.right - rc.left,
                 rc.bottom - rc.top, IsWindowVisible(item) ? "shown" : "hidden"));
  }
  return true;
}

}  // namespace fyxsim
