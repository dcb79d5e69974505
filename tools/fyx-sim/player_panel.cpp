// The player's commands for the module's panels: the user picks a row of a
// list or a tab of a tab control, and the sibling mini-quote window sends a
// security's book to a window. Like every window command they play inside
// the modal loop of a panel that the scenario opened.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/addin_port.h"
#include "hostsim/glance_window.h"
#include "hostsim/view_frames.h"
#include "hostsim/quotes.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/control_contents.h"
#include "platform/controls/tab_control.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "hostsim/request_text.h"
#include "tools/fyx-sim/player.h"

#include <cstring>

#include "platform/controls/combo_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/commctrl.h"

namespace fyxsim {

namespace {

// A whole non-negative decimal number, or -1.
long long WholeNumber(const std::string& s) {
  if (s.empty() || s.size() > 9) return -1;
  for (char c : s)
    if (c < '0' || c > '9') return -1;
  return std::atoll(s.c_str());
}

}  // namespace

// A combo box: the user picks entry N (from 1), or the entry TEXT (else
// the first that contains TEXT), as from the opened list.
bool Player::SelectComboItem(HWND combo, const ScenarioLine& l, std::string* why) {
  const auto count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
  auto entry = [combo](int i) {
    std::string text(static_cast<size_t>(std::max<LRESULT>(SendMessage(combo, CB_GETLBTEXTLEN, i, 0), 0)) + 1, '\0');
    SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
  };
  int index = -1;
  if (auto it = l.keys.find("row"); it != l.keys.end()) {
    const long long n = WholeNumber(it->second);
    if (n < 1 || n > count) {
      *why = Format("the box has %d entries, no entry %s", count, it->second);
      return false;
    }
    index = static_cast<int>(n - 1);
  } else {
    const std::string& want = l.keys.at("text");
    for (int i = 0; i < count && index < 0; ++i)
      if (entry(i) == want) index = i;
    for (int i = 0; i < count && index < 0; ++i)
      if (entry(i).find(want) != std::string::npos) index = i;
    if (index < 0) {
      *why = "no entry of the box contains \"" + l.keys.at("text") + "\"";
      return false;
    }
  }
  Print(Format("user picks entry %d of %s %s: %s", index + 1, l.words[0], l.words[1], entry(index)));
  fyx::controls::ChooseComboItem(combo, index);
  return true;
}

// select WINDOW ID row=N|text=TEXT [double|right]: the user clicks the row
// (N counts from 1, as `rows` lists them; TEXT: the first row with a cell
// that contains it), twice, or with the right button for its menu.
bool Player::DoSelect(const ScenarioLine& l, std::string* why) {
  const bool twice = l.words.size() == 3 && l.words[2] == "double";
  const bool right = l.words.size() == 3 && l.words[2] == "right";
  if ((l.words.size() != 2 && !twice && !right) || WholeNumber(l.words[1]) < 0 ||
      l.keys.size() != 1 || (!l.keys.count("row") && !l.keys.count("text"))) {
    *why = "select needs a window, a list control id and row=N or text=TEXT";
    return false;
  }
  HWND list = FindWindowNamed(l.words[0], static_cast<int>(WholeNumber(l.words[1])), why);
  if (!list) return false;
  if (!UserCanReach(list, l)) return true;
  if (GetClassNameString(list) == WC_COMBOBOX && !twice && !right) return SelectComboItem(list, l, why);
  const auto rows = fyx::controls::ListViewContents(list);
  int index = -1;
  if (auto it = l.keys.find("row"); it != l.keys.end()) {
    const long long n = WholeNumber(it->second);
    if (n < 1 || n > static_cast<long long>(rows.size())) {
      *why = Format("the list has %d rows, no row %s", static_cast<int>(rows.size()), it->second);
      return false;
    }
    index = static_cast<int>(n - 1);
  } else {
    const std::string& text = l.keys.at("text");
    for (size_t r = 0; r < rows.size() && index < 0; ++r)
      for (const auto& cell : rows[r])
        if (cell.find(text) != std::string::npos) {
          index = static_cast<int>(r);
          break;
        }
    if (index < 0) {
      *why = "no row of the list contains \"" + text + "\"";
      return false;
    }
  }
  RECT row{};
  row.left = LVIR_BOUNDS;
  RECT client{};
  GetClientRect(list, &client);
  if (!SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row)) ||
      row.top < client.top || row.bottom > client.bottom) {
    *why = Format("row %d of the list is not in view", index + 1);
    return false;
  }
  // Into the row's first cell, where a click lands on the item itself.
  POINT at{row.left + std::min<LONG>(4, (row.right - row.left) / 2), (row.top + row.bottom) / 2};
  SetWindowPos(GetAncestorTopLevel(list), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  std::string cells;
  for (const auto& cell : rows[static_cast<size_t>(index)]) cells += (cells.empty() ? "" : " | ") + cell;
  Print(Format("user %s row %d of %s %s: %s", twice ? "double-clicks" : right ? "right-clicks" : "selects",
               index + 1, l.words[0], l.words[1], cells));
  if (twice) {
    fyx::ui::DoubleClick(list, at);
  } else if (right) {
    fyx::ui::RightClick(list, at);
  } else {
    fyx::ui::Click(list, at);
  }
  return true;
}

// tab WINDOW ID N: the user picks tab N (from 1) of a tab control.
bool Player::DoTab(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 3 || WholeNumber(l.words[1]) < 0 || WholeNumber(l.words[2]) < 1 || !l.keys.empty()) {
    *why = "tab needs a window, a tab control id and a tab number from 1";
    return false;
  }
  HWND tab = FindWindowNamed(l.words[0], static_cast<int>(WholeNumber(l.words[1])), why);
  if (!tab) return false;
  if (!UserCanReach(tab, l)) return true;
  const int index = static_cast<int>(WholeNumber(l.words[2])) - 1;
  const auto count = static_cast<int>(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0));
  if (index >= count) {
    *why = Format("the tab control has %d tabs", count);
    return false;
  }
  Print(Format("user picks tab %d of %s %s", index + 1, l.words[0], l.words[1]));
  if (!fyx::controls::SelectTabByUser(tab, index)) {
    *why = "the tab control refused the choice";
    return false;
  }
  return true;
}

// glance WINDOW CODE [seq=N]: the mini-quote window sends the security's
// book as the simulated market has it now, in the layout that the sibling
// library installed in the add-in folder implies (the short one when none).
// The sequence number defaults to the tick count, so later records are newer.
bool Player::DoGlance(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 2 || (l.keys.size() > 1) || (l.keys.size() == 1 && !l.keys.count("seq"))) {
    *why = "glance needs a window and a security code, and takes only seq=N";
    return false;
  }
  HWND target = FindWindowNamed(l.words[0], 0, why);
  if (!target) return false;
  // A host frame passes the record to the view it holds.
  if (views_)
    if (IFeatureForMainView* view = views_->ViewIn(target)) target = view->GetHwnd();
  const auto q = host_->Quotes().Get(l.words[1]);
  if (!q) {
    *why = "no security " + l.words[1];
    return false;
  }
  std::uint32_t sequence = GetTickCount();
  if (auto it = l.keys.find("seq"); it != l.keys.end()) {
    const long long n = WholeNumber(it->second);
    if (n < 0) {
      *why = "seq= takes a whole number";
      return false;
    }
    sequence = static_cast<std::uint32_t>(n);
  }
  hostsim::GlanceRecord r;
  r.code = q->code;
  r.reference = static_cast<float>(q->preClose);
  r.last = static_cast<float>(q->last);
  for (int i = 0; i < 5; ++i) {
    r.bidPrice[i] = static_cast<float>(q->bid[i].price);
    r.bidVolume[i] = static_cast<std::uint32_t>(q->bid[i].volume / 100);
    r.askPrice[i] = static_cast<float>(q->ask[i].price);
    r.askVolume[i] = static_cast<std::uint32_t>(q->ask[i].volume / 100);
  }
  r.sequence = sequence;
  const char* addinPath = port_ ? port_->GetAddinPath() : nullptr;
  const bool longLayout = addinPath && hostsim::GlanceExLibraryPresent(addinPath);
  Print(Format("mini-quote window sends %s to %s (%s record, sequence %u): bid 1 %s x %u, ask 1 %s x %u",
               r.code, l.words[0], longLayout ? "long" : "short", sequence,
               hostsim::PriceText(r.bidPrice[0], q->decimals), r.bidVolume[0],
               hostsim::PriceText(r.askPrice[0], q->decimals), r.askVolume[0]));
  const hostsim::SimGlanceWindow glance;
  glance.Send(target, r, longLayout);
  return true;
}

// tradelock on|off: the host's trading screen locks (the user stepped away)
// or is unlocked again.
// WM_CLEAROUT_SELL (WM_USER+20996) posted to a window, as a window of the
// host would; the panel confirms with the user before anything is sold.
bool Player::DoClearout(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1 || !l.keys.empty()) {
    *why = "clearout needs a window";
    return false;
  }
  HWND target = FindWindowNamed(l.words[0], 0, why);
  if (!target) return false;
  if (views_)
    if (IFeatureForMainView* view = views_->ViewIn(target)) target = view->GetHwnd();
  ::PostMessage(target, WM_USER + 20996, 0, 0);
  Print("clear-out posted to " + l.words[0]);
  return true;
}

bool Player::DoTradeLock(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1 || (l.words[0] != "on" && l.words[0] != "off") || !l.keys.empty()) {
    *why = "tradelock is on or off";
    return false;
  }
  if (!port_) {
    *why = "no host port";
    return false;
  }
  port_->SetTradeLocked(l.words[0] == "on");
  Print(l.words[0] == "on" ? "host trading screen locked" : "host trading screen unlocked");
  return true;
}

}  // namespace fyxsim
