// options FEATURE | apply [CODE] | ok | close | set ID TEXT | pick ID TEXT:
// the host's option dialog "选项" with one of the module's option pages,
// opened as the host opens it (the page's feature entry makes the page,
// then the host applies and finally destroys it). `set` replaces a field's
// text as a user does (select all, type), `pick` chooses a list entry; both
// take [window=CAPTION] for a dialog other than "选项".
//
// dialog 7009: the module's automatic-trading settings dialog, which no
// built panel opens yet, run modally on the simulated host's window side
// (the player's copy of the module's code and settings block, loaded from
// the host's system profile first as the login loads the module's); the
// lines after it play inside it.
#include <string>

#include "core/host_helpers.h"
#include "hostsim/option_dialog.h"
#include "hostsim/sim_port.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/commctrl.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/window.h"
#include "services/sys_settings.h"
#include "settings/auto_trade_set_dlg.h"
#include "tessel/mlang/mlang.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {

namespace {

bool Digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool WholeId(const std::string& s, int* id) {
  if (!Digits(s)) return false;
  *id = Atoi(s);
  return *id > 0;
}

std::string ItemText(HWND combo, int index) {
  const int n = static_cast<int>(SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
  if (n < 0) return {};
  std::string text(static_cast<size_t>(n) + 1, '\0');
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return text;
}

}  // namespace

bool Player::DoOptions(const ScenarioLine& l, std::string* why) {
  hostsim::SimOptionDialog& options = port_->Options();
  const std::string what = l.words.empty() ? "" : l.words[0];
  if (what == "apply" && l.words.size() <= 2) {
    int code = hostsim::SimOptionDialog::kApplyCode;
    if (l.words.size() == 2) {
      if (!Digits(l.words[1]) && l.words[1].rfind("0x", 0) != 0) {
        *why = "options apply takes an event code (decimal or 0x...)";
        return false;
      }
      code = static_cast<int>(std::stoul(l.words[1], nullptr, 0));
    }
    if (!options.IsOpen()) {
      *why = "no option page is shown";
      return false;
    }
    Print(Format("host applies the page %s with event code %d (0x%X)", options.Title(), code,
                 static_cast<unsigned>(code)));
    options.Apply(code);
    return true;
  }
  if ((what == "ok" || what == "close") && l.words.size() == 1) {
    if (!options.IsOpen()) {
      *why = "no option page is shown";
      return false;
    }
    const std::string title = options.Title();
    Print(what == "ok" ? "user presses OK in \"选项\": the host applies " + title + " with event code 0, then closes it"
                       : "user closes \"选项\" without applying; the host destroys the page " + title);
    options.OnCommand(what == "ok" ? IDOK : IDCANCEL);
    return true;
  }
  if ((what == "set" || what == "pick") && l.words.size() == 3) {
    int id = 0;
    if (!WholeId(l.words[1], &id)) {
      *why = "options " + what + " needs a control id and a text";
      return false;
    }
    const auto window = l.keys.find("window");
    const std::string caption = window != l.keys.end() ? window->second : hostsim::SimOptionDialog::kCaption;
    HWND control = FindWindowNamed(caption, id, why);
    if (!control) return false;
    if (!UserCanReach(control, l)) return true;
    const std::string& text = l.words[2];
    if (what == "set") {
      SetFocus(control);
      SendMessage(control, EM_SETSEL, 0, -1);
      Print(Format("user replaces the text of %s %s with \"%s\"", caption, ControlName(control, id), text));
      if (text.empty()) {
        fyx::ui::PressKey(VK_DELETE);
      } else {
        fyx::ui::TypeText(text);
      }
      return true;
    }
    const int count = static_cast<int>(SendMessage(control, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      if (ItemText(control, i) != text) continue;
      Print(Format("user picks \"%s\" in %s %d", text, caption, id));
      fyx::controls::ChooseComboItem(control, i);
      return true;
    }
    *why = Format("list %d of \"%s\" has no entry \"%s\"", id, caption, text);
    return false;
  }
  if (l.words.size() == 1 && !what.empty()) {
    Print("user opens the host's options at " + what);
    if (port_->RunFeature(what.c_str(), 1) && options.IsOpen() && options.FeatureId() == what) {
      char caption[128] = {};
      GetWindowText(options.PageWindow(), caption, sizeof caption);
      Print(Format("host option dialog \"%s\" shows the page %s (\"%s\")", hostsim::SimOptionDialog::kCaption,
                   options.Title(), caption));
    } else {
      Print("host option dialog: the add-in made no page for " + what);
    }
    return true;
  }
  *why = "options FEATURE | apply [CODE] | ok | close | set ID TEXT | pick ID TEXT [window=CAPTION]";
  return false;
}

bool Player::DoAutoTradeDialog(const ScenarioLine& l, std::string* why) {
  if (!l.keys.empty()) {
    *why = "dialog 7009 takes nothing more";
    return false;
  }
  CMLangTable strings;
  const bool ownTexts = GetCurrentStringTable() == nullptr;
  if (ownTexts) SetCurrentStringTable(&strings, nullptr, "fyx", 65536);
  for (int group : {SYSSET_AUTOCD, SYSSET_VIPZYZS, SYSSET_VIPYMD, SYSSET_VIPT0TRADE})
    LoadSysSettings(port_.get(), group);
  HostHelpers helpers;
  helpers.Attach(port_.get());
  INT_PTR result;
  {
    CAutoTradeSetDlg dlg(helpers, nullptr);
    Print("dialog 7009 (automatic-trading settings) opens with the settings of the host's system profile");
    result = dlg.DoModal();
  }
  if (ownTexts) SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  Print(Format("dialog 7009 ended with %s", result == IDOK ? "OK: the four groups are saved"
                                             : result == IDCANCEL ? "Cancel: nothing changed"
                                                                  : "no button"));
  return true;
}

}  // namespace fyxsim
