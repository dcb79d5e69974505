/*
 * Plays a parsed scenario against an add-in module loaded into a simulated host, and turns what
 * happens into a transcript and an exit code. Run loads the module, then takes lines one at a
 * time; PlayLine looks the command up in one table, calls its handler and flushes pending messages
 * and answers before the next line. Handlers act on the shared host, port and add-in, and report
 * through the host's event log, which feeds the transcript and is also what many expect lines
 * search. A handler returns false with a reason for a malformed line, while an unmet expectation
 * is counted and the run goes on. Time is virtual, so waiting means moving the clock, and the
 * constructor and destructor set up and undo process-wide hooks in a fixed order.
 */
#include "tools/fyx-sim/player.h"

#include "host/call_context.h"
#include "tools/fyx-sim/record_text.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "host/addin.h"
#include "host/call_context.h"
#include "host/feature.h"
#include "host/helper.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/code_list_helpers.h"
#include "hostsim/sim_host.h"
#include "hostsim/port_window.h"
#include "hostsim/request_text.h"
#include "hostsim/sim_port.h"
#include "platform/files/debug_output.h"
#include "platform/files/library.h"
#include "platform/files/profile.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/controls/control_contents.h"
#include "platform/menus/menu_driver.h"
#include "platform/ui/driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"

namespace fyxsim {

namespace {

// For money amounts, which print with two decimals whatever the stock. Prices go through
// hostsim::PriceText with the stock's own decimals instead.
std::string Money(double v) { return Format("%.2f", v); }

// The gate in front of Atoi and Atof in the handlers. It wants at least one digit, takes a minus
// only as the first character and at most one point, and that only with allowPoint. So "-5"
// passes, "-.5" passes with allowPoint, and "", "-", ".", "+5" and "1e3" fail. It checks no range;
// a caller that needs one tests it separately.
bool IsNumber(const std::string& s, bool allowPoint) {
  if (s.empty()) return false;
  bool digit = false, point = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && allowPoint && !point) {
      point = true;
    } else if (c == '-' && i == 0) {
    } else {
      return false;
    }
  }
  return digit;
}

// The pieces of text between delimiters; none for an empty text.
std::vector<std::string> Split(const std::string& text, char delimiter) {
  // Empty pieces are kept, so the count of pieces is one more than the count of delimiters: "a,,b"
  // gives three and "a," gives "a" and "". DoAccount counts on this when it asks for exactly three
  // parts.
  std::vector<std::string> out;
  if (text.empty()) return out;
  size_t start = 0;
  for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

// The default stands in only for a key that is absent. A key written with an empty value returns
// the empty text, so `kind=` reaches IsNumber as "" and is refused rather than read as the default
// 1.
std::string Key(const ScenarioLine& l, const std::string& name, const std::string& def = "") {
  auto it = l.keys.find(name);
  return it == l.keys.end() ? def : it->second;
}

// Tests the byte pattern only: the lead byte gives the length n (0 for a stray continuation byte
// or an impossible lead), and the following bytes must start with the bits 10. The code page 936
// pair D6 D0 fails: D6 announces two bytes, but D0 >> 6 is 3, not 2. Plain ASCII passes, so DoShow
// leaves such lines as they are.
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

// A message box's answer as its button says it.
const char* ButtonName(int answer) {
  switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "no button";
  }
}

// The virtual day the simulation starts: Monday 2026-01-05 09:30:00 in UTC+8.
constexpr int kZoneMinutes = 480;

}  // namespace

// The table is built once, on first use. Each entry pairs a handler with the usage text that
// PlayLine prints when that handler returns false, so a change to a handler's syntax belongs in
// both. A handler may serve two commands, as DoDialogAnswer does for filedialog and printdialog,
// and must then tell them apart by l.command.
const std::map<std::string, Player::Command>& Player::Commands() {
  static const std::map<std::string, Command> table = {
      {"account", {&Player::DoAccount, "account ID user=USER [kind=N] [funds=AMOUNT] [name=TEXT] [password=TEXT] [newquery=0|1] [codes=CLASS:CODE:SEAT,...]"}},
      {"stock", {&Player::DoStock, "stock CODE NAME LAST [market=0|1] [decimals=N] [tick=X] [notice=TEXT]"}},
      {"contract", {&Player::DoContract, "contract CODE NAME LAST [exchange=N] [tick=X] [mult=M]"}},
      {"position", {&Player::DoPosition, "position ACCOUNT CODE long|short LOTS [today=N] [cost=P] [result=X] [code=TRADINGCODE]"}},
      {"futavail", {&Player::DoFutAvail, "futavail ACCOUNT BUYOPEN SELLOPEN BUYCLOSE SELLCLOSE BUYTODAY SELLTODAY"}},
      {"zdyhy", {&Player::DoZdyhy, "zdyhy ACCOUNT [CODE...] [count=N]"}},
      {"quote", {&Player::DoQuote, "quote CODE LAST"}},
      {"holding", {&Player::DoHolding, "holding ACCOUNT CODE QUANTITY COST [today=N]"}},
      {"funds", {&Player::DoFunds, "funds ACCOUNT AMOUNT"}},
      {"login", {&Player::DoLogin, "login ACCOUNT"}},
      {"logout", {&Player::DoLogout, "logout ACCOUNT"}},
      {"active", {&Player::DoActive, "active ACCOUNT"}},
      {"order", {&Player::DoOrder, "order ACCOUNT buy|sell CODE PRICE QUANTITY [paired=N [pch=N] [state=N] [price=INDEX] [wait=SECONDS]] (paired: the other add-in's leg of paired order N)"}},
      {"cancel", {&Player::DoCancel, "cancel ACCOUNT ORDER-NUMBER|last[:CODE]"}},
      {"advance", {&Player::DoAdvance, "advance DURATION (500, 500ms, 3s, 2m, 1h)"}},
      {"nextday", {&Player::DoNextDay, "nextday"}},
      {"policy", {&Player::DoPolicy, "policy FUNCTION delay=MS [stale] | fail=TEXT | drop | clear | release"}},
      {"feature", {&Player::DoFeature, "feature ID [PARAM=VALUE ...] [source=TEXT] [grid=TAG,STEPS,...]"}},
      {"service", {&Player::DoService, "service N [rec=\"i32:1 s30:TEXT f64:10.5 ...\" | in=HEX | text=TEXT] [size=BYTES] [show=\"i32 s30 f64 ...\"]"}},
      {"helper", {&Player::DoHelper, "helper push KIND ACCOUNT [qsid=N] [order=N fill=N price=P qty=N type=N] | refresh | nextlogin | reload | settings | history [WPARAM LPARAM] | callers [caller=NAME]"}},
      {"show", {&Player::DoShow, "show orders|fills|holdings|funds ACCOUNT | quote CODE | features | requests | profile system|user|common|login:ACCOUNT | file PATH"}},
      {"windows", {&Player::DoWindows, "windows"}},
      {"click", {&Player::DoClick, "click WINDOW [ID] [right] [double]"}},
      {"type", {&Player::DoType, "type WINDOW ID TEXT"}},
      {"key", {&Player::DoKey, "key WINDOW [ID] KEY [shift] [ctrl] [alt] [keypad]"}},
      {"rows", {&Player::DoRows, "rows WINDOW ID"}},
      {"select", {&Player::DoSelect, "select WINDOW ID row=N|text=TEXT [double|right]"}},
      {"group", {&Player::DoGroup, "group NAME ACCOUNT..."}},
      {"histfill", {&Player::DoHistFill, "histfill ACCOUNT CODE buy|sell PRICE QUANTITY [days=N] [time=HH:MM:SS] [order=N] [fill=N] [name=TEXT] (a fill N days ago, default 1, for the history service)"}},
      {"tab", {&Player::DoTab, "tab WINDOW ID N"}},
      {"glance", {&Player::DoGlance, "glance WINDOW CODE [seq=N]"}},
      {"tradelock", {&Player::DoTradeLock, "tradelock on|off"}},
      {"clearout", {&Player::DoClearout, "clearout WINDOW (another window of the host posts the clear-out message to WINDOW, or to the view a frame holds)"}},
      {"controls", {&Player::DoControls, "controls WINDOW ID..."}},
      {"pushclient", {&Player::DoPushClient, "pushclient [address=IP] [port=N] [password=TEXT] [file=NAME] [without=EXPORT,...] [refuse=1] [allowed=0|1] | pushclient off"}},
      {"push", {&Player::DoPush, "push CODE [ref=P] [last=P] [bidN=P] [bidvolN=V] [askN=P] [askvolN=V] [stamp=N] (N 1..5)"}},
      {"glancelib", {&Player::DoGlanceLib, "glancelib on|off"}},
      {"pushfill", {&Player::DoPushFill, "pushfill ACCOUNT ORDER-NUMBER|last[:CODE] QUANTITY PRICE [twice]"}},
      {"quotelink", {&Player::DoQuoteLink, "quotelink up|down"}},
      {"resize", {&Player::DoResize, "resize WINDOW WIDTH HEIGHT (the client area; a host frame sizes its view)"}},
      {"drag", {&Player::DoDrag, "drag WINDOW X1 Y1 X2 Y2 (left button, client coordinates)"}},
      {"where", {&Player::DoWhere, "where WINDOW ID... (each control's place and size in its parent's client area, shown or hidden)"}},
      {"link", {&Player::DoLink, "link CODE|none|off (the host's current security; off: views may not follow it)"}},
      {"preset", {&Player::DoPreset, "preset ACCOUNT CODE FIELD=VALUE... (keys of the stored ROOT/vip/ymd items, e.g. mdtype=5 cfsj_hour=10 wtsl=500; before the account's login)"}},
      {"ymd", {&Player::DoYmd, "ymd ACCOUNT buy|sell CODE PRICE QUANTITY (the host's own preset component writes a manual preset into the account's preset-order file and asks the add-in to reload)"}},
      {"rule", {&Player::DoRule, "rule ACCOUNT CODE FIELD=VALUE... (keys of the stored ROOT/vip/zyzs items, e.g. cbj=9.8 bzy=YES zybl=5; before the account's login)"}},
      {"menu", {&Player::DoMenu, "menu TEXT | menu id=N | menu none"}},
      {"answer", {&Player::DoAnswer, "answer ok|cancel|yes|no|default [once] [after=DURATION]"}},
      {"profile", {&Player::DoProfile, "profile system|user|common|login:ACCOUNT PATH@ATTRIBUTE=VALUE ..."}},
      {"list", {&Player::DoList, "list open CAPTION [title=TEXT] [menu=tpsl,account,strategy] [checkboxes=1] [width=W] [height=H] | column CAPTION TITLE WIDTH [kind=1..5] | row CAPTION TEXT... [colour=RRGGBB] [back=RRGGBB] | titlerow CAPTION TEXT | sort CAPTION COLUMN asc|desc | close CAPTION"}},
      {"picture", {&Player::DoPicture, "picture WINDOW FILE"}},
      {"dialog", {&Player::DoDialog, "dialog 7011 [mode=timed|sliced] [sliced=0|1] | dialog 7009 | dialog 7028"}},
      {"options", {&Player::DoOptions, "options FEATURE | apply [CODE] | ok | close | set ID TEXT | pick ID TEXT [window=CAPTION]"}},
      {"close", {&Player::DoClose, "close WINDOW"}},
      {"open-class", {&Player::DoOpenClass, "open-class CLASS (makes a window by its runtime class, as views are made; for windows no feature opens)"}},
      {"view", {&Player::DoView, "view FEATURE (the host opens the feature's view in a frame captioned with its title)"}},
      {"filedialog", {&Player::DoDialogAnswer, "filedialog PATH | cancel"}},
      {"printdialog", {&Player::DoDialogAnswer, "printdialog ok|cancel [from=N to=N] [landscape=1]"}},
      {"echo", {&Player::DoEcho, "echo TEXT"}},
      {"connect", {&Player::DoConnect, "connect SECTION KEY=VALUE... (the host's connect.cfg, written before the add-in loads wherever the line stands)"}},
      {"trace", {&Player::DoTrace, "trace on|off"}},
      {"expect", {&Player::DoExpect, "expect request FUNCTION [FIELD=VALUE ...] | answer FUNCTION [ok|refused] | output TEXT | features N | holding ACCOUNT CODE QUANTITY | order ACCOUNT CODE [filled=N] | box TEXT | window CAPTION | text WINDOW ID TEXT | focus WINDOW ID | row WINDOW ID TEXT"}},
  };
  return table;
}

Player::Player(std::ostream& out, PlayerOptions options) : out_(out), options_(std::move(options)) {
  // Zone, clock and scheduling mode are set before SimHost is constructed, so the host starts out
  // on the virtual clock. LocalToCrtTime gives seconds and the clock takes milliseconds, hence the
  // factor 1000. From here on options_ must be used, since options has been moved from.
  fyx::UseFixedZone(kZoneMinutes);
  fyx::InstallVirtualClock(fyx::LocalToCrtTime(2026, 1, 5, 9, 30, 0) * 1000, 0);
  if (options_.deterministic) fyx::SetDeterministicScheduling(true);
  host_ = std::make_unique<hostsim::SimHost>(options_.folder);
  port_ = std::make_unique<hostsim::SimPort>(*host_);
  // The host's windows and helpers exist before the add-in takes its helpers.
  windows_ = &hostsim::SimHostWindows::Install(*port_);
  windows_->StartRefreshEvents(*port_);
  // What the user sees is logged as it happens, on whichever thread shows it.
  hostsim::EventLog* log = &host_->Events();
  // The observers capture the log pointer rather than the Player, so they are valid only as long
  // as host_ lives. The box's bare text is passed as well as the formatted line: `expect box`
  // searches that detail, so a caption or button name cannot satisfy it by accident.
  fyx::ui::SetMessageBoxObserver([log](const fyx::ui::MessageBoxRecord& b) {
    log->Append(hostsim::EventKind::kMessageBox,
                Format("message box (%s) \"%s\": %s -> %d (%s%s)", b.source, b.caption, b.text, b.answer,
                       ButtonName(b.answer), [] {
                         // Taken while the line is being formatted, so the scenario line that
                         // answered this box is named with it. An empty result adds nothing to the
                         // transcript line.
                         const std::string by = TakeBoxAnsweredBy();
                         return by.empty() ? by : ", by `" + by + "`";
                       }()),
                b.text);
  });
  fyx::menus::SetShownMenuObserver([log](const fyx::menus::ShownMenu& m) {
    // DescribeItems ends its items with newlines. The last newline is dropped first so that no
    // separator dangles: "Buy\nSell\n" becomes "Buy | Sell".
    std::string items = fyx::menus::DescribeItems(m.items);
    if (!items.empty() && items.back() == '\n') items.pop_back();
    // One transcript line: the items side by side.
    for (size_t at; (at = items.find('\n')) != std::string::npos;) items.replace(at, 1, " | ");
    log->Append(hostsim::EventKind::kMenu, Format("popup menu: %s -> %u", items, m.chosen));
  });
  fyx::ui::SetTopLevelObserver([log](HWND, const std::string& caption, bool opened) {
    log->Append(hostsim::EventKind::kWindow,
                Format("window %s \"%s\"", opened ? "opened" : "closed", caption), caption);
  });
  SetUpDesktop();
}

// The order of the teardown matters. The accounts still logged in are logged out before the port
// lets go of the add-in, FreeLibrary comes after the last call through addin_, and port_, which
// was built on *host_, goes before host_. The real clock returns at the very end, so everything
// before it still runs on virtual time.
Player::~Player() {
  // The menu chooser may print into the host's log.
  fyx::menus::SetMenuChooser(nullptr);
  // The host ends its views, and the windows it made by class, while the
  // add-in is still there.
  views_.reset();
  // A scenario or the add-in may have closed such a window already, so the handle is tested before
  // it is destroyed.
  for (HWND w : classWindows_)
    if (IsWindow(w)) DestroyWindow(w);
  classWindows_.clear();
  TearDownDesktop();
  // The observers write to the host's log, which goes with the host.
  fyx::ui::SetMessageBoxObserver(nullptr);
  fyx::ui::SetTopLevelObserver(nullptr);
  fyx::menus::SetShownMenuObserver(nullptr);
  SetDebugOutputSink(nullptr);
  // Walks a copy of the names, so the loop does not depend on loggedIn_ staying unchanged while
  // the add-in handles a logout.
  for (const std::string& account : std::vector<std::string>(loggedIn_.begin(), loggedIn_.end())) {
    if (auto* c = host_->FindClient(account); c && addin_) addin_->OnLogout(c);
  }
  port_->DetachAddin();
  addin_ = nullptr;
  if (module_) FreeLibrary(static_cast<HMODULE>(module_));
  port_.reset();
  host_.reset();
  fyx::ui::SetMessageBoxPolicy(nullptr);
  ResetCommandHooks();
  fyx::menus::SetMenuChooser(nullptr);
  fyx::InstallRealClock();
}

// The player's own lines go through the same log as requests, boxes and windows. That keeps them
// in sequence with those events and lets `expect output` find them; writing to out_ directly would
// lose both.
void Player::Print(const std::string& line) { host_->Events().Append(hostsim::EventKind::kPlayer, line); }

// Pumps on both sides of the delivery: the first pass lets posted messages run, which may send
// requests, and the second handles what the delivered answers posted in turn. Desktop events are
// noted last, when the windows have settled. The clock is not moved here, so an answer due later
// stays outstanding until a line advances the time.
void Player::Flush() {
  fyx::ui::PumpUntilIdle();
  host_->Requests().DeliverDue();
  fyx::ui::PumpUntilIdle();
  NoteDesktopEvents();
}

// None of the failures here ends the run. Each prints its reason, apart from an empty module path,
// which is a silent way to run the host alone, and the scenario then plays on with features_
// empty. Handlers therefore test addin_ before they call it.
void Player::LoadAddin() {
  if (options_.modulePath.empty()) return;
  HMODULE module = LoadLibrary(options_.modulePath);
  if (!module) {
    Print("add-in: cannot load " + options_.modulePath);
    return;
  }
  module_ = module;
  auto entry = reinterpret_cast<IAddin* (*)()>(GetProcAddress(module, "Addin_GetObject"));
  if (!entry) {
    Print("add-in: no entry Addin_GetObject");
    return;
  }
  addin_ = entry();
  if (!addin_) {
    Print("add-in: loaded, but Addin_GetObject gave no object");
    return;
  }
  // Not its build time: two builds of one commit print the same.
  Print(Format("add-in: %s \"%s\"", addin_->GetName(), addin_->GetTitle()));
  // A null buffer with capacity 0 asks for the count alone.
  Print(Format("add-in: requires %d interfaces", addin_->GetInterfaces(nullptr, 0)));
  if (!addin_->Initialise(port_.get(), 0, 0)) {
    Print("add-in: initialise refused (disabled)");
    return;
  }
  port_->AttachAddin(addin_);
  // Asked twice: first for the count, then to fill an array of that size. The second answer
  // decides the final length, so if 12 were announced and 11 filled, the list shrinks to 11 and no
  // empty slot is left at its end. A negative answer is treated as none.
  int n = addin_->GetFeatureEntries(nullptr, 0);
  features_.assign(std::max(n, 0), nullptr);
  if (n > 0) features_.resize(std::max(0, addin_->GetFeatureEntries(features_.data(), n)));
  Print(Format("add-in: %d features", static_cast<int>(features_.size())));
}

// Answers the process exit code: 2 when a malformed line stopped the run, else 1 when an
// expectation failed, else 0. With playOn a malformed line is reported and skipped, and does not
// change the code by itself.
int Player::Run(const std::vector<ScenarioLine>& lines) {
  // The lines are played from here and, while a modal dialog is open, from
  // the modal hook; both take the next line from next_.
  lines_ = &lines;
  next_ = 0;
  stopped_ = false;
  transcript_ = std::make_unique<Transcript>(out_, options_.foldPolls, GetCurrentThreadId());
  Transcript* transcript = transcript_.get();
  // The sink holds a bare pointer to the transcript, so it is taken off again before Run returns.
  // It is installed before LoadAddin so that the lines about loading are written too.
  host_->Events().SetSink([transcript](const hostsim::Event& e) { transcript->Write(e); }, true);
  InstallDialogPlayer();
  // The add-in reads the host's connect.cfg once, as it loads.
  for (const ScenarioLine& l : lines) {
    // Only the file is written here, ahead of loading. DoConnect runs when the line's own turn
    // comes, and it checks the line's form and reports it.
    if (l.command != "connect") continue;
    for (const auto& [key, value] : l.keys)
      WritePrivateProfileString(l.words.empty() ? "" : l.words[0], key, value, host_->HomePath() + "connect.cfg");
  }
  LoadAddin();
  while (!stopped_ && next_ < lines.size()) {
    // next_ moves on before the line is played. The handler may open a modal dialog and not return
    // until it closes, while the modal hook plays further lines; with next_ still on this line,
    // the hook would play it again.
    const ScenarioLine& l = lines[next_++];
    if (PlayLine(l)) continue;
    if (options_.playOn) {
      Print(Format("line %d skipped", l.number));
    } else {
      stopped_ = true;
    }
  }
  lines_ = nullptr;
  // Menu misses are counted apart because the chooser runs whenever a menu is shown, possibly on
  // another thread. They are moved into the failed count here, before the summary and the exit
  // code are formed from it.
  failedExpects_ += menuMisses_.exchange(0);
  transcript_->Finish();
  Print(Format("expect lines: %d passed, %d failed%s", passedExpects_, failedExpects_,
               stopped_ ? " (the run stopped at a bad line)" : ""));
  host_->Events().SetSink(nullptr);
  if (stopped_) return 2;
  return failedExpects_ ? 1 : 0;
}

// Returns false only for an unknown command or a line its handler could not accept; Run then stops
// or skips. A failed expectation returns true, since the line itself was well formed.
bool Player::PlayLine(const ScenarioLine& l) {
  playing_.push_back(l.number);
  struct Done {
    std::vector<int>& playing;
    ~Done() { playing.pop_back(); }
  } done{playing_};
  auto it = Commands().find(l.command);
  if (it == Commands().end()) {
    std::fprintf(stderr, "line %d: unknown command \"%s\"\n", l.number, l.command.c_str());
    return false;
  }
  std::string why;
  if (!(this->*(it->second.handler))(l, &why)) {
    std::fprintf(stderr, "line %d: %s\n  usage: %s\n", l.number, why.c_str(), it->second.usage);
    return false;
  }
  // Run after each accepted line, so that the messages and due answers a line caused are in the
  // log before the next line, perhaps an expect, looks for them.
  Flush();
  return true;
}

// Finds an account that has been defined, whether or not it is logged in; handlers that need a
// login test loggedIn_ themselves. On null the reason is already in *why, so the caller can simply
// return false.
hostsim::SimClient* Player::Client(const std::string& account, std::string* why) {
  hostsim::SimClient* c = host_->FindClient(account);
  if (!c) *why = "no account \"" + account + "\" (define it with `account` first)";
  return c;
}

// All checks come before AddAccount, so a refused line leaves no half-made account behind and the
// id can still be defined by a later line.
bool Player::DoAccount(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1 || Key(l, "user").empty()) {
    *why = "an account needs an id and user=";
    return false;
  }
  if (host_->FindClient(l.words[0])) {
    *why = "account \"" + l.words[0] + "\" is defined already";
    return false;
  }
  hostsim::AccountSetup setup;
  setup.accountId = l.words[0];
  setup.userId = Key(l, "user");
  std::string kind = Key(l, "kind", "1"), funds = Key(l, "funds", "0");
  if (!IsNumber(kind, false) || !IsNumber(funds, true)) {
    *why = "kind= and funds= take numbers";
    return false;
  }
  setup.kind = Atoi(kind);
  setup.funds = Atof(funds);
  setup.name = Key(l, "name", setup.accountId);
  setup.tradePassword = Key(l, "password");
  // On unless the value is exactly "0"; any other text counts as on.
  setup.newQuerySet = Key(l, "newquery", "1") != "0";
  // codes=CLASS:CODE:SEAT,... (a futures account's trading codes by exchange).
  for (const std::string& item : Split(Key(l, "codes"), ',')) {
    // "3:8001:A1" becomes class 3, code 8001 and seat A1. Only the class must be a number. Code
    // and seat may be empty, but both colons must be there, so "3:8001" is refused with two parts.
    const std::vector<std::string> parts = Split(item, ':');
    if (parts.size() != 3 || !IsNumber(parts[0], false)) {
      *why = "codes= takes CLASS:CODE:SEAT items joined by commas";
      return false;
    }
    setup.codes.push_back({Atoi(parts[0]), parts[1], parts[2]});
  }
  host_->AddAccount(setup);
  Print(Format("account %s of user %s, kind %d, funds %s", setup.accountId, setup.userId, setup.kind, Money(setup.funds)));
  return true;
}

bool Player::DoStock(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 3 || !IsNumber(l.words[2], true)) {
    *why = "a stock needs a code, a name and a last price";
    return false;
  }
  std::string market = Key(l, "market", "1");
  // A warrant trades in 3 decimals and a tick of 0.001.
  const std::string decimals = Key(l, "decimals", "2"), tick = Key(l, "tick");
  // IsNumber lets a minus through, so the range is tested as well. The upper bound also keeps the
  // format built from the decimals further down to one digit.
  if (!IsNumber(decimals, false) || Atoi(decimals) < 0 || Atoi(decimals) > 4 ||
      (!tick.empty() && (!IsNumber(tick, true) || Atof(tick) <= 0))) {
    *why = "decimals= takes 0 to 4, tick= a price above 0";
    return false;
  }
  host_->AddStock(l.words[0], l.words[1], Atof(l.words[2]), Atoi(market));
  if (auto notice = l.keys.find("notice"); notice != l.keys.end()) {
    // AddStock has just stored this code, which is why the result is used without a test. The
    // quote is changed as a copy and takes effect only through Set.
    hostsim::Quote q = *host_->Quotes().Get(l.words[0]);
    q.riskNotice = notice->second;
    host_->Quotes().Set(q);
    Print(Format("stock %s carries the risk notice \"%s\"", l.words[0], notice->second));
  }
  // Without decimals= and tick= the stock stays as AddStock made it. Either key alone leads to the
  // rebuild below, where the other takes its default.
  if (!l.keys.count("decimals") && tick.empty()) {
    Print(Format("stock %s %s at %s", l.words[0], l.words[1], l.words[2]));
    return true;
  }
  hostsim::Quote q = *host_->Quotes().Get(l.words[0]);
  q.decimals = Atoi(decimals);
  // An explicit tick wins. Otherwise 3 or 4 decimals give 0.001 and fewer give 0.01, so
  // `decimals=3` alone yields 0.001, and `tick=0.05` alone keeps 2 decimals with steps of 0.05.
  q.tick = tick.empty() ? (q.decimals >= 3 ? 0.001 : 0.01) : Atof(tick);
  host_->Quotes().Set(q);
  host_->Quotes().Move(l.words[0], Atof(l.words[2]));  // the ladder one tick apart
  // The inner Format builds the format for the tick: with 3 decimals, "%%.%df" becomes "%.3f", and
  // the tick is then printed as 0.001.
  Print(Format("stock %s %s at %s (%d decimals, tick %s)", l.words[0], l.words[1], l.words[2], q.decimals,
               Format(Format("%%.%df", q.decimals), q.tick)));
  return true;
}

bool Player::DoQuote(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 2 || !IsNumber(l.words[1], true)) {
    *why = "a quote needs a code and a last price";
    return false;
  }
  auto q = host_->Quotes().Get(l.words[0]);
  if (!q) {
    *why = "no stock \"" + l.words[0] + "\"";
    return false;
  }
  // Told before the move, so that the fills it brings follow it. The
  // ladder's first levels: the last price and one tick above it.
  const double last = Atof(l.words[1]);
  // With a last price of 10.50 and a tick of 0.01 this prints bid 10.50 and ask 10.51. The figures
  // are computed here, because q was read before the move and still holds the old price.
  Print(Format("quote %s last %s bid %s ask %s", l.words[0], hostsim::PriceText(last, q->decimals),
               hostsim::PriceText(last, q->decimals), hostsim::PriceText(last + q->tick, q->decimals)));
  host_->Quotes().Move(l.words[0], last);
  // Follows the move, so that when the add-in hears of the subscription the new price is already
  // in force.
  AnswerSubscription(l.words[0]);
  return true;
}

// A quote the add-in subscribed to: the host answers the subscription with
// the order-answer service, as it does when it delivers subscribed quotes.
void Player::AnswerSubscription(const std::string& code) {
  const auto lists = port_->SubscribedLists();
  std::set<int> kindsSeen;  // the newest list of each kind is the one in force
  bool listed = false;
  // Walked from the newest list to the oldest. The insert fails for a kind already seen, so an
  // older list of that kind is passed over, and a code that the latest list dropped no longer
  // counts as subscribed.
  for (auto it = lists.rbegin(); it != lists.rend() && !listed; ++it) {
    if (!kindsSeen.insert(it->kind).second) continue;
    const hostsim::DecodedSubscription d = hostsim::DecodeSubscription(*it);
    for (const std::string& e : d.entries) {
      // An entry has the form PREFIX:CODE, and the whole part after the first colon must equal the
      // code: "1:600000" matches 600000 but not 60000. An entry without a colon matches nothing.
      const size_t colon = e.find(':');
      listed = listed || (colon != std::string::npos && e.compare(colon + 1, std::string::npos, code) == 0);
    }
  }
  if (!listed) return;
  IHelper* helper = port_->GetHelper("DorvaGN.FN50");
  if (!helper) return;
  int outLen = 0;
  // Carries neither input nor an output buffer, just the address of a length that starts at 0. The
  // call itself is the signal, and its result is not used.
  helper->CallService(0, 0, 0, reinterpret_cast<INT_PTR>(&outLen), 0);
  Print("the host answers the add-in's subscription of " + code + " (DorvaGN.FN50)");
}

bool Player::DoHolding(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 4 || !IsNumber(l.words[2], false) || !IsNumber(l.words[3], true)) {
    *why = "a holding needs an account, a code, a quantity and a cost";
    return false;
  }
  long long today = Atoi64(Key(l, "today", "0"));
  if (!host_->Broker().SetHolding(l.words[0], l.words[1], Atoi64(l.words[2]), Atof(l.words[3]), today)) {
    *why = "unknown account or stock";
    return false;
  }
  Print(Format("holding %s %s %s at %s", l.words[0], l.words[1], l.words[2], l.words[3]));
  return true;
}

bool Player::DoFunds(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 2 || !IsNumber(l.words[1], true)) {
    *why = "funds needs an account and an amount";
    return false;
  }
  if (!host_->Broker().SetFunds(l.words[0], Atof(l.words[1]))) {
    *why = "no account \"" + l.words[0] + "\"";
    return false;
  }
  Print(Format("funds %s %s", l.words[0], Money(Atof(l.words[1]))));
  return true;
}

bool Player::DoLogin(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1) {
    *why = "login needs an account";
    return false;
  }
  hostsim::SimClient* c = Client(l.words[0], why);
  if (!c) return false;
  // The insert is both the test and the entry: it fails if the account is in the set already. It
  // comes after the lookup, so an undefined account never gets into loggedIn_.
  if (!loggedIn_.insert(l.words[0]).second) {
    *why = "account \"" + l.words[0] + "\" is logged in already";
    return false;
  }
  // An account becomes active by logging in when none is active, which covers the very first login
  // and one after the active account has logged out. The port is told before the add-in, so
  // OnLogin already finds the active account in place, and the change is announced after the
  // login.
  bool first = !port_->Active();
  if (first) port_->SetActive(c);
  Print("login " + l.words[0] + (first ? " (active)" : ""));
  if (addin_) {
    addin_->OnLogin(c);
    if (first) addin_->OnActiveAccountChanged(c);
  }
  return true;
}

bool Player::DoLogout(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1) {
    *why = "logout needs an account";
    return false;
  }
  hostsim::SimClient* c = Client(l.words[0], why);
  if (!c) return false;
  if (!loggedIn_.erase(l.words[0])) {
    *why = "account \"" + l.words[0] + "\" is not logged in";
    return false;
  }
  Print("logout " + l.words[0]);
  if (addin_) addin_->OnLogout(c);
  // Done after OnLogout, so the add-in can still see the account as active while it handles the
  // logout. No other logged-in account takes over; that needs an `active` line or a new login.
  if (port_->Active() == c) port_->SetActive(nullptr);
  return true;
}

bool Player::DoActive(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1) {
    *why = "active needs an account";
    return false;
  }
  hostsim::SimClient* c = Client(l.words[0], why);
  if (!c) return false;
  if (!loggedIn_.count(l.words[0])) {
    *why = "account \"" + l.words[0] + "\" is not logged in";
    return false;
  }
  // The port is switched before the add-in is notified, so code that asks the port from within the
  // notification gets the new account. Naming the account that is active already still notifies.
  port_->SetActive(c);
  Print("active account " + l.words[0]);
  if (addin_) addin_->OnActiveAccountChanged(c);
  return true;
}

// An order the user enters in the host's own window: it travels the host's
// send path, so the add-in's listeners see it.
bool Player::DoOrder(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 5 || (l.words[1] != "buy" && l.words[1] != "sell") || !IsNumber(l.words[3], true) ||
      !IsNumber(l.words[4], false)) {
    *why = "an order needs an account, buy or sell, a code, a price and a quantity";
    return false;
  }
  hostsim::SimClient* c = Client(l.words[0], why);
  if (!c) return false;
  if (!loggedIn_.count(l.words[0])) {
    *why = "account \"" + l.words[0] + "\" is not logged in";
    return false;
  }
  auto q = host_->Quotes().Get(l.words[2]);
  if (!q) {
    *why = "no stock \"" + l.words[2] + "\"";
    return false;
  }
  // An account without a shareholder code for this market still sends its order, with the field
  // empty, and leaves the verdict to whoever answers the request.
  std::string gddm = host_->Broker().ShareholderCodeOf(l.words[0], q->accountClass).value_or("");
  IKrJob* job = c->CreateJob(0, 0);
  job->SetFunction(host::fn::kOrder);
  job->SetFieldText(host::field::kAccountId, l.words[0].c_str(), 0);
  job->SetFieldInt(host::field::kDirection, l.words[1] == "buy" ? 0 : 1);
  job->SetFieldInt(host::field::kAccountClass, q->accountClass);
  job->SetFieldText(host::field::kGddm, gddm.c_str(), 0);
  job->SetFieldText(host::field::kCode, l.words[2].c_str(), 0);
  job->SetFieldText(host::field::kName, q->name.c_str(), 0);
  job->SetFieldDouble(host::field::kPrice, static_cast<float>(Atof(l.words[3])), q->decimals);
  job->SetFieldText(host::field::kQuantity, l.words[4].c_str(), 0);
  job->SetFieldInt(host::field::kPriceType, 0);
  const std::string paired = Key(l, "paired", "");
  if (!paired.empty()) {
    // A leg as the other add-in sends it: the module takes the order in as
    // a leg of that paired order.
    for (const char* key : {"pch", "state", "price", "wait"}) {
      // The "1" here only lets an absent key pass the check. The values actually sent for absent
      // keys are set below: 1 for pch and state, 5 for price and wait.
      if (!IsNumber(Key(l, key, "1"), false)) {
        *why = std::string("a paired leg's ") + key + " is a whole number";
        return false;
      }
    }
    if (!IsNumber(paired, false)) {
      *why = "paired names the paired order's number";
      return false;
    }
    namespace f = host::field;
    job->SetFieldInt(f::kPairedMarker, f::kPairedMarkerValue);
    job->SetFieldText(f::kPairedNumber, paired.c_str(), 0);
    job->SetFieldText(f::kPch, Key(l, "pch", "1").c_str(), 0);
    job->SetFieldText(f::kTlStatus, Key(l, "state", "1").c_str(), 0);
    job->SetFieldInt(f::kQhFlag, 0);
    job->SetFieldInt(f::kZhdmB, 0);
    job->SetFieldInt(f::kTlNum, 1);
    job->SetFieldText(f::kFsjgIndex, Key(l, "price", "5").c_str(), 0);
    job->SetFieldInt(f::kFsjgfd, 0);
    job->SetFieldText(f::kCdys, Key(l, "wait", "5").c_str(), 0);
    job->SetFieldInt(f::kQhxsFlag, q->decimals);
    // The price step that goes with the leg: 0.001 for a stock of 3 decimals, 0.01 for any other.
    // It comes from the decimals, not from the quote's tick.
    job->SetFieldDouble(f::kZxbddw, q->decimals == 3 ? 0.001f : 0.01f, q->decimals);
    job->SetFieldInt(f::kQhscFlag, 0);
  }
  Print(Format("user places %s %s %s at %s on %s%s", l.words[1], l.words[4], l.words[2], l.words[3], l.words[0],
               paired.empty() ? std::string() : " as a leg of paired order " + paired));
  // The answer comes on virtual time, so the loop after this moves the clock 10 ms whenever Wait
  // says the job is not finished. An answer due in 500 ms is thus reached in about 50 turns.
  // Without those steps the clock would stand still and the answer would not fall due.
  job->Send(nullptr, 0, 0, job->GetSerial());
  while (job->Wait(0, 0) != 0) fyx::AdvanceClock(10);
  job->Release();
  return true;
}

// Turns "last" or "last:CODE" into the number of the newest order still open, searching the
// account's orders from the end. Any other word is taken as a number and returned unchanged. When
// nothing matches the word itself comes back, so the caller's FindOrder fails and reports what the
// scenario wrote.
std::string Player::LatestOpenOrder(const std::string& account, const std::string& word) const {
  if (word != "last" && word.rfind("last:", 0) != 0) return word;
  // "last:" is five characters long. "last:600000" leaves 600000 to match, while "last" and a bare
  // "last:" leave an empty code, which accepts an order in any stock.
  const std::string code = word.size() > 5 ? word.substr(5) : std::string();
  auto a = host_->Broker().Account(account);
  if (!a) return word;
  for (auto it = a->orders.rbegin(); it != a->orders.rend(); ++it)
    if (it->Open() && (code.empty() || it->code == code)) return it->number;
  return word;
}

bool Player::DoCancel(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 2) {
    *why = "cancel needs an account and an order number";
    return false;
  }
  hostsim::SimClient* c = Client(l.words[0], why);
  if (!c) return false;
  const std::string number = LatestOpenOrder(l.words[0], l.words[1]);
  // Only the order's existence is tested, not its state. A cancel by number for an order already
  // filled is still sent, so a scenario can play that case and see the answer.
  std::optional<hostsim::SimOrder> order = host_->Broker().FindOrder(l.words[0], number);
  if (!order) {
    *why = "no order \"" + l.words[1] + "\" on " + l.words[0];
    return false;
  }
  IKrJob* job = c->CreateJob(0, 0);
  job->SetFunction(host::fn::kCancel);
  job->SetFieldText(host::field::kAccountId, l.words[0].c_str(), 0);
  job->SetFieldText(host::field::kAccountClass, std::to_string(order->accountClass).c_str(), 0);
  job->SetFieldText(host::field::kGddm, order->gddm.c_str(), 0);
  job->SetFieldText(host::field::kCode, order->code.c_str(), 0);
  job->SetFieldText(host::field::kOrderNumber, order->number.c_str(), 0);
  job->SetFieldText(host::field::kOrderDate, std::to_string(order->date).c_str(), 0);
  Print("user cancels order " + number + " on " + l.words[0]);
  job->Send(nullptr, 0, 0, job->GetSerial());
  while (job->Wait(0, 0) != 0) fyx::AdvanceClock(10);
  job->Release();
  return true;
}

bool Player::DoAdvance(const ScenarioLine& l, std::string* why) {
  // The -1 for a wrong count of words joins the negative answer for an unreadable duration, so one
  // test below covers both. A duration of 0 is accepted.
  long long ms = l.words.size() == 1 ? ParseDuration(l.words[0]) : -1;
  if (ms < 0) {
    *why = "advance needs one duration";
    return false;
  }
  // Pumps rather than just moving the clock, so timers and messages are handled as their moments
  // pass instead of all at the end.
  fyx::ui::PumpFor(ms);
  return true;
}

bool Player::DoPolicy(const ScenarioLine& l, std::string* why) {
  if (l.words.empty() || !IsNumber(l.words[0], false)) {
    *why = "policy needs a function number";
    return false;
  }
  WORD fn = static_cast<WORD>(Atoi(l.words[0]));
  auto& hub = host_->Requests();
  // The forms are tried in this order and the first that fits wins: a line with both delay= and
  // fail= sets the delay. The word stale is accepted only with delay=, and any other extra word
  // there refuses the line before a policy is set.
  if (l.keys.count("delay")) {
    hostsim::FunctionPolicy p = hostsim::FunctionPolicy::Delay(Atoi(Key(l, "delay")));
    if (l.words.size() == 2 && l.words[1] == "stale") {
      p.stale = true;
    } else if (l.words.size() != 1) {
      *why = "policy delay= takes only stale after it";
      return false;
    }
    hub.SetPolicy(fn, std::move(p));
  } else if (l.keys.count("fail")) {
    hub.SetPolicy(fn, hostsim::FunctionPolicy::Failure(Key(l, "fail")));
  } else if (l.words.size() == 2 && l.words[1] == "drop") {
    hub.SetPolicy(fn, hostsim::FunctionPolicy::Drop());
  } else if (l.words.size() == 2 && l.words[1] == "clear") {
    // A default-made policy replaces the former one, which returns the function to normal answers.
    hub.SetPolicy(fn, hostsim::FunctionPolicy{});
  } else if (l.words.size() == 2 && l.words[1] == "release") {
    // Sets no policy. ReleaseDropped takes no function number, so the one on the line serves only
    // the syntax and the printed text, and a drop policy stays in force for later requests.
    hub.ReleaseDropped();
  } else {
    *why = "policy needs delay=, fail=, drop, clear or release";
    return false;
  }
  Print("policy for " + l.text.substr(l.text.find(' ') + 1));
  return true;
}

namespace {

// TAG,STEPS[,BRANCH,ACCOUNT[,NOREVERSE]] as the host's 58-byte grid block.
bool BuildGridBlock(const std::string& given, std::string* out, std::string* why) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t comma; (comma = given.find(',', start)) != std::string::npos; start = comma + 1)
    parts.push_back(given.substr(start, comma - start));
  parts.push_back(given.substr(start));
  // TAG and STEPS are required and up to three more parts may follow. Empty parts count, so
  // "7,2,,A1" leaves the branch empty and still sets the account.
  if (parts.size() < 2 || parts.size() > 5) {
    *why = "grid= takes TAG,STEPS[,BRANCH,ACCOUNT[,NOREVERSE]]";
    return false;
  }
  // Starts zeroed, so parts that are not given stay 0 or empty. snprintf cuts a branch or account
  // that is too long for its field and still ends it with a zero byte.
  host::GridParamBlock b{};
  b.tag = Atoi(parts[0]);
  b.steps = Atoi(parts[1]);
  if (parts.size() > 2) std::snprintf(b.branch, sizeof b.branch, "%s", parts[2].c_str());
  if (parts.size() > 3) std::snprintf(b.accountId, sizeof b.accountId, "%s", parts[3].c_str());
  if (parts.size() > 4) b.noReverse = Atoi(parts[4]);
  // Copied by length, since the block has zero bytes inside it that a plain C-string copy would
  // stop at.
  out->assign(reinterpret_cast<const char*>(&b), sizeof b);
  return true;
}

}  // namespace

bool Player::DoFeature(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1) {
    *why = "feature needs an id";
    return false;
  }
  std::map<int, std::string> params;
  std::string source = "fyx-sim";
  std::string grid;
  for (auto& [k, v] : l.keys) {
    if (k == "source") {
      source = v;
      continue;
    }
    if (k == "grid") {
      grid = v;
      continue;
    }
    if (!IsNumber(k, false)) {
      *why = "call-context parameters are numbered";
      return false;
    }
    params[Atoi(k)] = v;
  }
  // grid=TAG,STEPS[,BRANCH,ACCOUNT[,NOREVERSE]]: the grid block the host
  // hands over with parameter 1213.
  std::string block;
  if (!grid.empty() && !BuildGridBlock(grid, &block, why)) return false;
  // The context is set only when the line gives something for it, and is cleared at the end under
  // the same condition. A plain `feature ID` therefore runs with whatever context is there
  // already.
  if (!params.empty() || !block.empty()) port_->Context().Set(source, params);
  if (!block.empty()) port_->Context().SetBlock(host::kCtxGridSteps, block);
  const bool offered = std::any_of(features_.begin(), features_.end(),
                                   [&](IFeatureEntry* e) { return e->GetId() && l.words[0] == e->GetId(); });
  // What the add-in says while the feature runs tells why it did not.
  std::string said;
  // The sink writes into a local variable, so it must be replaced before this function returns.
  // The call after RunFeature does that, and goes back to tracing if `trace on` is in force.
  InstallTraceSink(&said);
  // A count taken before and compared after shows whether a dialog opened during the run, even if
  // it has closed again by then.
  const int dialogsBefore = dialogsOpened_;
  BOOL ran = port_->RunFeature(l.words[0].c_str(), 0);
  InstallTraceSink(nullptr);
  // A feature whose window the trader closed answers FALSE as well: that is
  // the trader's choice, not a refusal.
  const bool showed = dialogsOpened_ > dialogsBefore;
  // Three outcomes: "ran" for TRUE, "ended" for FALSE when a dialog opened, and "did not run" for
  // FALSE without one. The last then gives the most telling reason at hand: an id that is not
  // offered, else the last line the add-in traced, else a plain refusal.
  std::string line = "feature " + l.words[0] + (ran ? " ran" : showed ? " ended" : " did not run");
  if (!ran) {
    line += !offered          ? ": the add-in offers no such feature"
            : showed          ? ": its window was closed without an action (the add-in answers FALSE)"
            : !said.empty()   ? ": " + said
                              : ": the add-in's feature declined";
  }
  Print(line);
  // What the feature left for the host in its context.
  for (const auto& [id, text] : port_->Context().Params())
    if (!params.count(id)) Print("context " + std::to_string(id) + "=" + text);
  // Comes after the context has been printed, because clearing it removes what the feature left
  // there. It also keeps these parameters from reaching the next feature.
  if (!params.empty() || !block.empty()) port_->Context().Clear();
  return true;
}

// A numbered service function of the add-in, called as the host and other
// add-ins call it: the helper named "DorvaGN.FN<n>", slot 25 with the input
// bytes, an output buffer and its capacity.
bool Player::DoService(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1 || !IsNumber(l.words[0], false)) {
    *why = "service needs a function number";
    return false;
  }
  std::string in;
  // One source of input is used, in the order rec, text, in. With none of them the service is
  // called with an empty input, which is allowed.
  if (l.keys.count("rec")) {
    if (!BuildRecord(Key(l, "rec"), &in, why)) return false;
  } else if (l.keys.count("text")) {
    in = Key(l, "text");
  } else if (l.keys.count("in")) {
    const std::string hex = Key(l, "in");
    auto nibble = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    // Takes two digits a turn. An odd digit at the end gets lo = -1 and refuses the line instead
    // of being padded: "0A1" yields the byte 0A, then fails on the lone 1.
    for (size_t i = 0; i + 1 < hex.size() + 1; i += 2) {
      int hi = nibble(hex[i]), lo = i + 1 < hex.size() ? nibble(hex[i + 1]) : -1;
      if (hi < 0 || lo < 0) {
        *why = "in= takes pairs of hex digits";
        return false;
      }
      in.push_back(static_cast<char>(hi * 16 + lo));
    }
  }
  std::string size = Key(l, "size", "4096");
  if (!IsNumber(size, false) || Atoi(size) > (1 << 20)) {
    *why = "size= takes a byte count up to 1 MiB";
    return false;
  }
  const std::string name = "DorvaGN.FN" + l.words[0];
  IHelper* helper = port_->GetHelper(name.c_str());
  // A missing service is a finding to print, not a fault in the line, so the run goes on and a
  // later `expect output` can test for it.
  if (!helper) {
    Print("service " + name + ": the add-in has no such service");
    return true;
  }
  // One byte longer than the capacity the service is told, and filled with zeros, so a text answer
  // that uses the full capacity is still followed by a zero byte.
  std::vector<char> out(static_cast<size_t>(Atoi(size)) + 1, 0);
  // Works in both directions: the capacity going in, the length of the answer coming back.
  int outLen = Atoi(size);
  INT_PTR ok = helper->CallService(reinterpret_cast<INT_PTR>(in.data()), static_cast<INT_PTR>(in.size()),
                                   reinterpret_cast<INT_PTR>(out.data()), reinterpret_cast<INT_PTR>(&outLen), 0);
  std::string preview;
  // The preview stops after 64 bytes. It is also held to the buffer's size, because a service may
  // report a length larger than the buffer it was given.
  for (int i = 0; i < outLen && i < 64 && i < static_cast<int>(out.size()); ++i)
    preview += Format("%02x", static_cast<unsigned>(static_cast<unsigned char>(out[i])));
  if (!l.keys.count("show")) {
    Print(Format("service %s: %s, %d bytes %s", name, ok ? "TRUE" : "FALSE", outLen, preview));
    return true;
  }
  // The answer records read field by field.
  std::string records;
  const int length = std::min(outLen, static_cast<int>(out.size()));
  // Runs before the result is printed, so a malformed show= refuses the line without leaving half
  // an answer in the transcript. By then the service has been called, and its effects stand. A
  // negative length is read as no bytes.
  if (!DescribeRecords(Key(l, "show"), out.data(), std::max(length, 0), 20, &records, why)) return false;
  Print(Format("service %s: %s, %d bytes", name, ok ? "TRUE" : "FALSE", outLen));
  std::istringstream lines(records);
  for (std::string line; std::getline(lines, line);) Print("  " + line);
  return true;
}

bool Player::DoShow(const ScenarioLine& l, std::string* why) {
  const std::string what = l.words.empty() ? "" : l.words[0];
  // Each branch also tests the number of words, so a known word with too few or too many arguments
  // falls through to the refusal at the end.
  if ((what == "orders" || what == "fills" || what == "holdings" || what == "funds") && l.words.size() == 2) {
    auto a = host_->Broker().Account(l.words[1]);
    if (!a) {
      *why = "no account \"" + l.words[1] + "\"";
      return false;
    }
    if (what == "funds") {
      Print(Format("funds of %s: balance %s, frozen %s, available %s", a->accountId, Money(a->balance),
                   Money(a->frozen), Money(a->Available())));
    } else if (what == "holdings") {
      Print(Format("holdings of %s: %d", a->accountId, static_cast<int>(a->holdings.size())));
      for (const auto& h : a->holdings) {
        // A holding whose stock has no quote is still listed, its cost then shown with 2 decimals.
        const auto q = host_->Quotes().Get(h.code);
        Print(Format("  %s %s quantity %I64d sellable %I64d cost %s", h.code, h.name, h.quantity, h.Sellable(),
                     hostsim::PriceText(h.cost, q ? q->decimals : 2)));
      }
    } else if (what == "orders") {
      Print(Format("orders of %s: %d", a->accountId, static_cast<int>(a->orders.size())));
      for (const auto& o : a->orders)
        Print(Format("  %s %s %s %I64d at %s filled %I64d cancelled %I64d %s", o.number, o.direction ? "sell" : "buy",
                     o.code, o.quantity, hostsim::PriceText(o.price, o.decimals), o.filled, o.cancelled, o.Status()));
    } else {
      Print(Format("fills of %s: %d", a->accountId, static_cast<int>(a->fills.size())));
      for (const auto& f : a->fills)
        Print(Format("  %s order %s %s %s %I64d at %s", f.number, f.orderNumber, f.direction ? "sell" : "buy", f.code,
                     f.quantity, hostsim::PriceText(f.price, f.decimals)));
    }
    return true;
  }
  if (what == "quote" && l.words.size() == 2) {
    auto q = host_->Quotes().Get(l.words[1]);
    if (!q) {
      *why = "no stock \"" + l.words[1] + "\"";
      return false;
    }
    auto price = [&q](double p) { return hostsim::PriceText(p, q->decimals); };
    Print(Format("quote %s %s last %s limits %s..%s", q->code, q->name, price(q->last), price(q->downLimit),
                 price(q->upLimit)));
    // Asks run from level 5 down to 1 and bids from 1 to 5, so the ladder reads from the highest
    // price to the lowest with the best ask and bid next to each other.
    for (int i = 4; i >= 0; --i) Print(Format("  ask %d %s x %I64d", i + 1, price(q->ask[i].price), q->ask[i].volume));
    for (int i = 0; i < 5; ++i) Print(Format("  bid %d %s x %I64d", i + 1, price(q->bid[i].price), q->bid[i].volume));
    return true;
  }
  if (what == "features" && l.words.size() == 1) {
    Print(Format("features: %d", static_cast<int>(features_.size())));
    for (IFeatureEntry* e : features_)
      Print(Format("  %s kind %d \"%s\"", e->GetId(), e->GetKind(), e->GetTitle()));
    return true;
  }
  if (what == "requests" && l.words.size() == 1) {
    Print(Format("requests sent: %d, outstanding %d", host_->Requests().SentCount(), host_->Requests().Outstanding()));
    // Totals are formed over the accounts of a function. Two requests from A1 and one that names
    // no account print as "3 (A1: 2, -: 1)".
    const auto counts = host_->Requests().SentCounts();  // function -> account -> requests
    for (const auto& [function, byAccount] : counts) {
      int total = 0;
      std::string accounts;
      for (const auto& [account, n] : byAccount) {
        total += n;
        accounts += Format("%s%s: %d", accounts.empty() ? "" : ", ", account.empty() ? "-" : account, n);
      }
      const char* name = hostsim::FunctionName(function);
      Print(Format("  %u%s%s: %d (%s)", static_cast<unsigned>(function), name ? " " : "", name ? name : "", total,
                   accounts));
    }
    return true;
  }
  if (what == "profile" && l.words.size() == 2) {
    const std::string& which = l.words[1];
    std::string dump;
    if (which == "system") {
      dump = host_->SystemProfile().Dump();
    } else if (which == "user") {
      dump = host_->UserProfile().Dump();
    } else if (which == "common") {
      dump = host_->CommonProfile().Dump();
    } else if (which.rfind("login:", 0) == 0) {
      hostsim::SimClient* c = Client(which.substr(6), why);
      if (!c) return false;
      dump = c->LoginInfo().Dump();
    } else if (which.rfind("account:", 0) == 0) {
      // The user profile of the account's user: its lists under ROOT/vip.
      hostsim::SimClient* c = Client(which.substr(8), why);
      if (!c) return false;
      dump = c->User()->Profile().Dump();
    } else {
      *why = "profile is system, user, common, login:ACCOUNT or account:ACCOUNT";
      return false;
    }
    Print("profile " + which + ":");
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) Print("  " + line);
    return true;
  }
  if (what == "file" && l.words.size() == 2) {
    std::ifstream in(host_->Folder() / l.words[1], std::ios::binary);
    if (!in) {
      *why = "no file \"" + l.words[1] + "\" in the simulation folder";
      return false;
    }
    Print("file " + l.words[1] + ":");
    // The file is opened in binary, so a line ending in CR LF keeps its CR, which is taken off
    // here. The encoding is judged line by line, so a file may mix plain ASCII, UTF-8 and code
    // page 936 lines.
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Files the add-in writes for other programs are in code page 936.
      if (!IsUtf8(line)) line = FromCp936(line);
      Print("  " + line);
    }
    return true;
  }
  *why = "show what?";
  return false;
}

bool Player::DoWindows(const ScenarioLine&, std::string*) {
  std::string tree = fyx::ui::DescribeWindowTree();
  Print(tree.empty() ? "windows: none" : "windows:");
  std::istringstream in(tree);
  for (std::string line; std::getline(in, line);) Print("  " + line);
  return true;
}

namespace {

// The first control with id anywhere under top (the window tree lists a
// window's descendants right after it).
HWND FindDescendant(HWND top, int id) {
  // Rows of depth 0 mark where one window's descendants end and the next one's begin. inside is
  // set on reaching top, and the next row of depth 0 ends the search, so a control with the same
  // id in another window is not found.
  bool inside = false;
  for (const auto& w : fyx::ui::WindowTree()) {
    if (w.depth == 0) {
      if (inside) break;
      inside = w.hwnd == top;
      continue;
    }
    if (inside && w.id == id) return w.hwnd;
  }
  return nullptr;
}

}  // namespace

// Looks for a top-level window whose text equals the caption exactly; id 0 means the window
// itself. The first window with that caption decides: if it lacks the control the search ends
// there, even if another window has the same caption. GetDlgItem looks at direct children only,
// hence the second, deeper search.
HWND Player::FindWindowNamed(const std::string& caption, int id, std::string* why) {
  for (const auto& w : fyx::ui::WindowTree()) {
    if (w.depth != 0 || w.text != caption) continue;
    if (id == 0) return w.hwnd;
    if (HWND item = GetDlgItem(w.hwnd, id)) return item;
    // A host frame holds its view's controls one level down.
    if (HWND item = FindDescendant(w.hwnd, id)) return item;
    *why = Format("window \"%s\" has no control %d", caption, id);
    return nullptr;
  }
  *why = "no window \"" + caption + "\"";
  return nullptr;
}

// Keeps a scenario from doing what a user could not. It counts and prints the failure itself, so
// callers return true when it says no: the line was well formed, the run continues, and the exit
// code becomes 1 rather than 2.
bool Player::UserCanReach(HWND w, const ScenarioLine& l) {
  const HWND top = GetAncestorTopLevel(w);
  // IsWindowVisible also takes hidden parents into account, but IsWindowEnabled looks at the one
  // window alone. The top-level window is therefore tested separately, since a modal dialog
  // disables that and not the controls in it.
  const char* fault = !IsWindowVisible(w)        ? "it is hidden"
                      : !IsWindowEnabled(w)      ? "it is disabled"
                      : !IsWindowEnabled(top)    ? "its window is disabled (a modal dialog is over it)"
                                                 : nullptr;
  if (!fault) return true;
  ++failedExpects_;
  Print(Format("FAILED: %s: a user cannot reach %s: %s", l.text, top == w ? "the window" : "the control", fault));
  return false;
}

bool Player::DoClick(const ScenarioLine& l, std::string* why) {
  if (l.words.empty()) {
    *why = "click needs a window";
    return false;
  }
  int id = 0;
  bool right = false, twice = false;
  for (size_t i = 1; i < l.words.size(); ++i) {
    if (l.words[i] == "right") {
      right = true;
    } else if (l.words[i] == "double") {
      twice = true;
    } else if (IsNumber(l.words[i], false)) {
      id = Atoi(l.words[i]);
    } else {
      *why = "unknown word \"" + l.words[i] + "\"";
      return false;
    }
  }
  HWND w = FindWindowNamed(l.words[0], id, why);
  if (!w) return false;
  if (!UserCanReach(w, l)) return true;
  // The user clicks where the window can be seen: its top-level window comes first.
  SetWindowPos(GetAncestorTopLevel(w), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RECT rc;
  GetClientRect(w, &rc);
  POINT centre{(rc.right - rc.left) / 2, (rc.bottom - rc.top) / 2};
  // Printed before the click, because the click may open a modal dialog and not return until later
  // lines have closed it. The transcript would otherwise show the effect before its cause. When
  // both words are given, right wins over double, here and below.
  Print(Format("user %s %s %s", right ? "right-clicks" : twice ? "double-clicks" : "clicks", l.words[0],
               id ? ControlName(w, id) : std::string("0")));
  if (right) {
    fyx::ui::RightClick(w, centre);
  } else if (twice) {
    fyx::ui::DoubleClick(w, centre);
  } else {
    fyx::ui::Click(w, centre);
  }
  return true;
}

bool Player::DoType(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 3 || !IsNumber(l.words[1], false)) {
    *why = "type needs a window, a control id and a text";
    return false;
  }
  HWND w = FindWindowNamed(l.words[0], Atoi(l.words[1]), why);
  if (!w) return false;
  if (!UserCanReach(w, l)) return true;
  // TypeText takes no window, so the text goes wherever the focus is; the focus has to be set
  // first.
  SetFocus(w);
  Print(Format("user types \"%s\" into %s %s", l.words[2], l.words[0], ControlName(w, Atoi(l.words[1]))));
  fyx::ui::TypeText(l.words[2]);
  return true;
}

namespace {

// Key names as scenarios write them: F1-F12, ENTER, ESC, TAB, UP, DOWN,
// LEFT, RIGHT, HOME, END, PGUP, PGDN, DEL, INS, BACK, SPACE, a letter or a digit.
UINT KeyByName(std::string name) {
  // Letter case does not matter, so "enter" and "Enter" are the same key. An unknown name gives 0,
  // which no key here uses.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const std::map<std::string, UINT> keys = {
      {"ENTER", VK_RETURN}, {"ESC", VK_ESCAPE}, {"TAB", VK_TAB},     {"UP", VK_UP},
      {"DOWN", VK_DOWN},    {"LEFT", VK_LEFT},  {"RIGHT", VK_RIGHT}, {"HOME", VK_HOME},
      {"END", VK_END},      {"PGUP", VK_PRIOR}, {"PGDN", VK_NEXT},   {"DEL", VK_DELETE},
      {"INS", VK_INSERT},   {"BACK", VK_BACK},  {"SPACE", VK_SPACE}, {"ADD", VK_ADD},
      {"SUBTRACT", VK_SUBTRACT}, {"MULTIPLY", VK_MULTIPLY}, {"DIVIDE", VK_DIVIDE},
  };
  if (auto it = keys.find(name); it != keys.end()) return it->second;
  // "F5" gives n = 5 and VK_F1 + 4. "F13" is out of range and falls through to 0, while a single
  // "F" is too short for this branch and is taken as the letter.
  if (name.size() >= 2 && name[0] == 'F' && IsNumber(name.substr(1), false)) {
    int n = Atoi(name.substr(1));
    if (n >= 1 && n <= 12) return VK_F1 + static_cast<UINT>(n - 1);
  }
  // For A to Z and 0 to 9 the virtual key code equals the character code, so the upper-case
  // character is returned as it is.
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
    return static_cast<UINT>(name[0]);
  return 0;
}

}  // namespace

bool Player::DoKey(const ScenarioLine& l, std::string* why) {
  if (l.words.size() < 2) {
    *why = "key needs a window and a key";
    return false;
  }
  size_t next = 1;
  int id = 0;
  // A number in second place is a control id only if another word follows: `key W 5` presses 5,
  // and `key W 1001 5` presses 5 in control 1001. To press a digit with a modifier the id has to
  // be written, and 0 stands for the window itself: `key W 0 5 shift`.
  if (l.words.size() > 2 && IsNumber(l.words[1], false)) {
    id = Atoi(l.words[1]);
    next = 2;
  }
  UINT vk = KeyByName(l.words[next]);
  if (!vk) {
    *why = "unknown key \"" + l.words[next] + "\"";
    return false;
  }
  UINT modifiers = 0;
  bool keypad = false;
  for (size_t i = next + 1; i < l.words.size(); ++i) {
    if (l.words[i] == "shift") {
      modifiers |= fyx::ui::kShift;
    } else if (l.words[i] == "ctrl") {
      modifiers |= fyx::ui::kControl;
    } else if (l.words[i] == "alt") {
      modifiers |= fyx::ui::kAlt;
    } else if (l.words[i] == "keypad") {
      keypad = true;
    } else {
      *why = "unknown modifier \"" + l.words[i] + "\"";
      return false;
    }
  }
  HWND w = FindWindowNamed(l.words[0], id, why);
  if (!w) return false;
  if (!UserCanReach(w, l)) return true;
  SetFocus(w);
  Print("user presses " + l.text.substr(4) + (id ? " (on " + ControlName(w, id) + ")" : std::string()));
  fyx::ui::PressKey(vk, modifiers, keypad);
  return true;
}

bool Player::DoRows(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 2 || !IsNumber(l.words[1], false)) {
    *why = "rows needs a window and a list control id";
    return false;
  }
  HWND w = FindWindowNamed(l.words[0], Atoi(l.words[1]), why);
  if (!w) return false;
  std::string columns;
  for (const auto& c : fyx::controls::ListViewColumns(w)) columns += (columns.empty() ? "" : " | ") + c;
  auto rows = fyx::controls::ListViewContents(w);
  Print(Format("list %s %s: %d rows; columns %s", l.words[0], l.words[1], static_cast<int>(rows.size()), columns));
  // The cells are joined just as `expect row` joins them, so a piece of a printed row can be used
  // as the text to expect. Leading empty cells add no separator in either place.
  for (const auto& row : rows) {
    std::string line;
    for (const auto& cell : row) line += (line.empty() ? "" : " | ") + cell;
    Print("  " + line);
  }
  return true;
}

bool Player::DoMenu(const ScenarioLine& l, std::string* why) {
  if (l.keys.count("id")) {
    fyx::menus::SetMenuChooser(fyx::menus::ChooseCommand(static_cast<UINT>(Atoi(Key(l, "id")))));
  } else if (l.words.size() == 1 && l.words[0] == "none") {
    fyx::menus::SetMenuChooser(nullptr);
  } else if (l.words.size() == 1) {
    // A menu without the item is the scenario's fault, not a choice of none.
    const std::string text = l.words[0], line = l.text;
    // The chooser outlives this call, so text and line are captured by value. It also holds this,
    // which is why the destructor removes it. Returning 0 for a missing item means nothing is
    // chosen, and the miss is counted in menuMisses_ for Run to add up.
    fyx::menus::SetMenuChooser([this, text, line](const fyx::menus::ShownMenu& m) {
      const UINT id = fyx::menus::FindCommand(m, text);
      if (!id) {
        ++menuMisses_;
        Print(Format("FAILED: %s: the popup menu has no item \"%s\"", line, text));
      }
      return id;
    });
  } else {
    *why = "menu needs an item text, id=N or none";
    return false;
  }
  Print("next popup menu: " + l.text.substr(5));
  return true;
}

bool Player::DoEcho(const ScenarioLine& l, std::string*) {
  // Skips the five characters of "echo " and keeps the rest as written, spaces included. A bare
  // `echo` prints an empty line.
  Print(l.text.size() > 5 ? l.text.substr(5) : "");
  return true;
}

bool Player::DoConnect(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1 || l.keys.empty()) {
    *why = "connect names a section and its keys";
    return false;
  }
  Print("connect.cfg [" + l.words[0] + "] as the add-in loaded it");
  return true;
}

bool Player::DoTrace(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1 || (l.words[0] != "on" && l.words[0] != "off")) {
    *why = "trace is on or off";
    return false;
  }
  // Set first, because InstallTraceSink reads traceOn_ to decide whether to log or to remove the
  // sink.
  traceOn_ = l.words[0] == "on";
  InstallTraceSink(nullptr);
  Print("trace " + l.words[0]);
  return true;
}

// There is one sink, and each call replaces it: it logs if tracing is on, fills capture if given,
// does both, or is removed when neither applies. capture must stay alive until the next call. Each
// line overwrites it, so it ends up holding the last line said.
void Player::InstallTraceSink(std::string* capture) {
  if (!traceOn_ && !capture) {
    SetDebugOutputSink(nullptr);
    return;
  }
  hostsim::EventLog* log = traceOn_ ? &host_->Events() : nullptr;
  SetDebugOutputSink([log, capture](std::string_view text) {
    std::string_view rest = text;
    // One call may carry several lines: "a\r\nb" is handled as "a" and "b". Empty lines are
    // dropped, so a closing newline does not wipe the captured text.
    while (!rest.empty()) {
      size_t end = rest.find('\n');
      std::string_view line = rest.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!line.empty()) {
        if (log) log->Append(hostsim::EventKind::kTrace, "trace: " + std::string(line));
        if (capture) *capture = std::string(line);
      }
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
  });
}

// Names a control for the transcript, such as 1001 "Price", so that a reader need not know the
// ids. A button gives its own caption. For an edit or combo box the text is what the user entered,
// so a label beside it is used instead. Without any name the bare id is printed.
std::string Player::ControlName(HWND control, int id) {
  if (id == 0) return "";
  std::string name = GetWindowTextString(control);
  const std::string cls = GetClassNameString(control);
  const bool entry = CompareNoCase(cls, "Edit") == 0 || CompareNoCase(cls, "ComboBox") == 0 ||
                     CompareNoCase(cls, "msctls_updown32") == 0;
  // A list has no label of its own: a text beside it names something else.
  const bool list = CompareNoCase(cls, "SysListView32") == 0 || CompareNoCase(cls, "SysTreeView32") == 0 ||
                    CompareNoCase(cls, "SysTabControl32") == 0 || CompareNoCase(cls, "SysHeader32") == 0;
  if (list) {
    if (name.empty()) name = CompareNoCase(cls, "SysListView32") == 0 ? "list" : "";
  } else if (entry || name.empty()) {
    // Its label: the nearest text on the same row, to its left (for a
    // check box without a caption, to its right).
    const bool toTheRight = !entry;
    name.clear();
    RECT rc{};
    GetWindowRect(control, &rc);
    HWND parent = GetParent(control);
    LONG best = 0x7fffffff;
    for (HWND c = parent ? GetWindow(parent, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
      const std::string cls = GetClassNameString(c);
      if (c == control || !IsWindowVisible(c) || (CompareNoCase(cls, "Static") != 0 && CompareNoCase(cls, "Label") != 0))
        continue;
      const std::string text = GetWindowTextString(c);
      RECT r{};
      GetWindowRect(c, &r);
      // All rectangles are in screen coordinates. A label counts as on the same row when its
      // middle lies between the control's top and bottom, and as beside it when the gap is -2 to
      // 40 pixels. For an edit starting at 100, a label ending at 92 has a gap of 8 and is taken,
      // while one ending at 40 has a gap of 60 and is not. The smallest gap wins, and the first
      // label found wins a tie.
      const LONG middle = (r.top + r.bottom) / 2;
      const LONG gap = toTheRight ? r.left - rc.right : rc.left - r.right;
      if (text.empty() || middle < rc.top || middle > rc.bottom || gap < -2 || gap > 40 || gap >= best) continue;
      best = gap;
      name = text;
    }
  }
  // Captions may hold line breaks; blanks take their place so that an event remains one transcript
  // line.
  for (char& c : name)
    if (c == '\r' || c == '\n') c = ' ';
  return name.empty() ? std::to_string(id) : Format("%d \"%s\"", id, name);
}

// Requests, answers, boxes and output are searched in everything logged since
// the start; windows, texts, rows and the broker's view are looked at as they
// are now.
bool Player::DoExpect(const ScenarioLine& l, std::string* why) {
  const std::string what = l.words.empty() ? "" : l.words[0];
  // Each branch below only sets seen. A line that fits no branch is refused as malformed, whereas
  // one that fits but is not met is counted at the end and still returns true.
  bool seen = false;
  std::optional<std::string> shownInstead;
  auto anyEvent = [this](auto match) { return host_->Events().ForEach(match); };
  if (what == "request" && l.words.size() == 2 && IsNumber(l.words[1], false)) {
    int fn = Atoi(l.words[1]);
    seen = anyEvent([&](const hostsim::Event& e) {
      if (e.kind != hostsim::EventKind::kRequest || e.function != fn) return false;
      // Every field given must match, and a line without fields accepts any request of that
      // function. "*" accepts any value but still requires the field to be there.
      for (auto& [k, v] : l.keys) {
        auto it = e.fields.find(Atoi(k));
        if (it == e.fields.end() || (v != "*" && it->second != v)) return false;
      }
      return true;
    });
  } else if (what == "answer" && l.words.size() >= 2 && IsNumber(l.words[1], false)) {
    int fn = Atoi(l.words[1]);
    // Without a third word a success is expected. Any word other than "ok" asks for a refusal.
    bool wantOk = (l.words.size() > 2 ? l.words[2] : "ok") == "ok";
    seen = anyEvent([&](const hostsim::Event& e) {
      return e.kind == hostsim::EventKind::kAnswer && e.function == fn && e.refused != wantOk;
    });
  } else if (what == "output" && l.words.size() == 2) {
    // Not the verdicts of earlier expectations, which quote what they looked for.
    seen = anyEvent([&](const hostsim::Event& e) {
      if (e.kind == hostsim::EventKind::kPlayer && (e.text.rfind("ok: ", 0) == 0 || e.text.rfind("FAILED: ", 0) == 0))
        return false;
      return e.text.find(l.words[1]) != std::string::npos;
    });
  } else if (what == "features" && l.words.size() == 2) {
    seen = static_cast<int>(features_.size()) == Atoi(l.words[1]);
  } else if (what == "holding" && l.words.size() == 4) {
    auto a = host_->Broker().Account(l.words[1]);
    // An unknown account gives an empty list, so the expectation simply fails instead of stopping
    // the run as a bad line. The same holds for orders below.
    for (const auto& h : a ? a->holdings : std::vector<hostsim::SimHolding>{})
      if (h.code == l.words[2] && h.quantity == Atoi64(l.words[3])) seen = true;
  } else if (what == "order" && l.words.size() == 3) {
    auto a = host_->Broker().Account(l.words[1]);
    for (const auto& o : a ? a->orders : std::vector<hostsim::SimOrder>{})
      if (o.code == l.words[2] && (!l.keys.count("filled") || o.filled == Atoi64(Key(l, "filled")))) seen = true;
  } else if (what == "box" && l.words.size() == 2) {
    seen = anyEvent([&](const hostsim::Event& e) {
      return e.kind == hostsim::EventKind::kMessageBox && e.detail.find(l.words[1]) != std::string::npos;
    });
  } else if (what == "text" && l.words.size() == 4 && IsNumber(l.words[2], false)) {
    std::string ignored;
    // The reason is thrown away on purpose: a window or control that is not there makes this a
    // failed expectation, not a malformed line. The text must then match in full, not in part.
    HWND w = FindWindowNamed(l.words[1], Atoi(l.words[2]), &ignored);
    seen = w && GetWindowTextString(w) == l.words[3];
    // What it holds instead, so that a failed line says what was shown.
    if (w && !seen) shownInstead = GetWindowTextString(w);
  } else if (what == "focus" && l.words.size() == 3 && IsNumber(l.words[2], false)) {
    std::string ignored;
    HWND w = FindWindowNamed(l.words[1], Atoi(l.words[2]), &ignored);
    // GetFocus sees only the focus of the calling thread's own message queue, so this holds for
    // windows that belong to the thread playing the line.
    seen = w && GetFocus() == w;
  } else if (what == "window" && l.words.size() == 2) {
    // Searches the whole tree, child windows included, so a view inside a frame is found by its
    // text as well.
    for (const auto& w : fyx::ui::WindowTree())
      if (w.text == l.words[1]) seen = true;
  } else if (what == "row" && l.words.size() == 4 && IsNumber(l.words[2], false)) {
    std::string ignored;
    HWND w = FindWindowNamed(l.words[1], Atoi(l.words[2]), &ignored);
    for (const auto& row : w ? fyx::controls::ListViewContents(w) : std::vector<std::vector<std::string>>{}) {
      std::string line;
      for (const auto& cell : row) line += (line.empty() ? "" : " | ") + cell;
      if (line.find(l.words[3]) != std::string::npos) seen = true;
    }
  } else {
    *why = "expect what?";
    return false;
  }
  if (seen) {
    ++passedExpects_;
    Print("ok: " + l.text);
  } else {
    // For `expect text` the verdict adds what the control holds. If the control was not found
    // nothing is added, which tells the two cases apart.
    ++failedExpects_;
    Print("FAILED: " + l.text + (shownInstead ? " (it shows \"" + *shownInstead + "\")" : std::string()));
  }
  return true;
}

}  // namespace fyxsim
