// Player: plays a scenario against the add-in on the simulated host, on the
// virtual clock, from the calling thread (which is the user-interface
// thread). It prints one line per thing the host or the user would see:
// requests sent with their fields, answers, logins, windows, message boxes.
// Every line comes from the host's event log, in the order the events
// happened, each stamped with its own simulated time.
//
// Exit codes of Run: 0 all well; 1 an `expect` line failed (the scenario
// plays on); 2 a bad line (stops there, with its number and reason).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "tools/fyx-sim/scenario.h"
#include "tools/fyx-sim/transcript.h"

class IAddin;
class IFeatureEntry;

namespace hostsim {
class SimHost;
class SimPort;
class SimClient;
class SimHostWindows;
class SimViewFrames;
class SimVipGroups;
class SimHistoryFills;
class SimPushFills;
}  // namespace hostsim

namespace fyxsim {

struct PlayerOptions {
  std::string modulePath;  // the add-in's shared object; empty: play without it
  std::string folder;      // the simulation folder (created when missing)
  // Known threads run one at a time, so that every run prints the same;
  // false: they run freely.
  bool deterministic = true;
  // The workers' periodic queries are counted a line a minute (false: each
  // query and answer gets its own line).
  bool foldPolls = true;
  // A bad line is said and skipped, and a dialog still open when a line
  // that cannot play inside it comes is cancelled, instead of stopping the
  // run (seeded days, whose steps may meet an empty list or a closed window).
  bool playOn = false;
};

// Which `answer` line answered the box just shown on this thread ("answer
// ok"), once; empty when the box took its default button.
std::string TakeBoxAnsweredBy();

class Player {
 public:
  Player(std::ostream& out, PlayerOptions options);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  int Run(const std::vector<ScenarioLine>& lines);
  // The simulated host, for tests that look behind the printed lines.
  hostsim::SimHost& Host() { return *host_; }
  hostsim::SimPort& Port() { return *port_; }

 private:
  using Handler = bool (Player::*)(const ScenarioLine&, std::string* why);
  struct Command {
    Handler handler;
    const char* usage;
  };
  static const std::map<std::string, Command>& Commands();

  void Print(const std::string& line);  // logs the player's own line (the transcript prints it)
  void Flush();                          // lets due answers and messages run
  void LoadAddin();
  // Plays one line and flushes; false for a bad line (reported on stderr).
  bool PlayLine(const ScenarioLine& l);
  hostsim::SimClient* Client(const std::string& account, std::string* why);

  bool DoAccount(const ScenarioLine& l, std::string* why);
  bool DoStock(const ScenarioLine& l, std::string* why);
  bool DoContract(const ScenarioLine& l, std::string* why);
  bool DoPosition(const ScenarioLine& l, std::string* why);
  bool DoFutAvail(const ScenarioLine& l, std::string* why);
  bool DoZdyhy(const ScenarioLine& l, std::string* why);
  bool DoQuote(const ScenarioLine& l, std::string* why);
  void AnswerSubscription(const std::string& code);
  bool DoHolding(const ScenarioLine& l, std::string* why);
  bool DoFunds(const ScenarioLine& l, std::string* why);
  bool DoLogin(const ScenarioLine& l, std::string* why);
  bool DoLogout(const ScenarioLine& l, std::string* why);
  bool DoActive(const ScenarioLine& l, std::string* why);
  bool DoOrder(const ScenarioLine& l, std::string* why);
  bool DoCancel(const ScenarioLine& l, std::string* why);
  // "last" or "last:CODE": the account's latest open order (of CODE);
  // any other word is the order number itself.
  std::string LatestOpenOrder(const std::string& account, const std::string& word) const;
  bool DoAdvance(const ScenarioLine& l, std::string* why);
  bool DoNextDay(const ScenarioLine& l, std::string* why);
  bool DoPolicy(const ScenarioLine& l, std::string* why);
  bool DoFeature(const ScenarioLine& l, std::string* why);
  bool DoService(const ScenarioLine& l, std::string* why);
  // The module's service object "KrFyxHelper" (player_helper.cpp).
  bool DoHelper(const ScenarioLine& l, std::string* why);
  bool DoShow(const ScenarioLine& l, std::string* why);
  bool DoWindows(const ScenarioLine& l, std::string* why);
  bool DoClick(const ScenarioLine& l, std::string* why);
  bool DoType(const ScenarioLine& l, std::string* why);
  bool DoKey(const ScenarioLine& l, std::string* why);
  bool SelectComboItem(HWND combo, const ScenarioLine& l, std::string* why);
  bool DoRows(const ScenarioLine& l, std::string* why);
  bool DoMenu(const ScenarioLine& l, std::string* why);
  bool DoAnswer(const ScenarioLine& l, std::string* why);
  // A top-level window by its caption, or one of its controls by id (0 = the window).
  HWND FindWindowNamed(const std::string& caption, int id, std::string* why);
  bool DoJgParamDialog();
  // Whether a user could reach the control (or window): shown, and taking
  // input, its window too. When not, the line fails (the run ends with
  // status 1) and says why; nothing is sent to it.
  bool UserCanReach(HWND w, const ScenarioLine& l);
  bool DoEcho(const ScenarioLine& l, std::string* why);
  bool DoConnect(const ScenarioLine& l, std::string* why);
  bool DoTrace(const ScenarioLine& l, std::string* why);
  bool DoExpect(const ScenarioLine& l, std::string* why);
  bool DoProfile(const ScenarioLine& l, std::string* why);
  // Lists, pictures, printing and file dialogs (player_lists.cpp).
  bool DoList(const ScenarioLine& l, std::string* why);
  bool DoPicture(const ScenarioLine& l, std::string* why);
  bool DoClose(const ScenarioLine& l, std::string* why);
  bool DoView(const ScenarioLine& l, std::string* why);
  bool DoGroup(const ScenarioLine& l, std::string* why);
  bool DoHistFill(const ScenarioLine& l, std::string* why);
  bool DoOpenClass(const ScenarioLine& l, std::string* why);
  bool DoDialogAnswer(const ScenarioLine& l, std::string* why);
  // List rows, tabs and mini-quote records for the module's panels (player_panel.cpp).
  bool DoSelect(const ScenarioLine& l, std::string* why);
  bool DoTab(const ScenarioLine& l, std::string* why);
  bool DoGlance(const ScenarioLine& l, std::string* why);
  bool DoTradeLock(const ScenarioLine& l, std::string* why);
  bool DoClearout(const ScenarioLine& l, std::string* why);
  // Whether a window's controls are on screen (player_trading.cpp).
  bool DoControls(const ScenarioLine& l, std::string* why);
  // The push-quote client library and the newer mini-quote library
  // (player_quotes.cpp).
  bool DoPushClient(const ScenarioLine& l, std::string* why);
  bool DoPush(const ScenarioLine& l, std::string* why);
  bool DoGlanceLib(const ScenarioLine& l, std::string* why);
  // A fill the broker books and the host's push helper hands to the add-in
  // (player_pushfill.cpp).
  bool DoPushFill(const ScenarioLine& l, std::string* why);
  std::shared_ptr<hostsim::SimPushFills> pushFills_;  // made by the first `pushfill`
  // The host's quote connection (its status record's connected byte).
  bool DoQuoteLink(const ScenarioLine& l, std::string* why);
  // A window's size, a drag on it, the host's current security
  // (player_layout.cpp).
  bool DoResize(const ScenarioLine& l, std::string* why);
  bool DoDrag(const ScenarioLine& l, std::string* why);
  bool DoLink(const ScenarioLine& l, std::string* why);
  bool DoWhere(const ScenarioLine& l, std::string* why);
  // Preset orders and take-profit/stop-loss rules written into an account's
  // stored lists before its login (player_triggers.cpp).
  bool DoPreset(const ScenarioLine& l, std::string* why);
  bool DoRule(const ScenarioLine& l, std::string* why);
  bool DoYmd(const ScenarioLine& l, std::string* why);  // player_ymd.cpp
  // The module's dialogs that no built panel opens yet (player_dialogs.cpp).
  bool DoDialog(const ScenarioLine& l, std::string* why);
  // The host's option dialog and the automatic-trading settings dialog
  // (player_options.cpp).
  bool DoOptions(const ScenarioLine& l, std::string* why);
  bool DoAutoTradeDialog(const ScenarioLine& l, std::string* why);
  struct QuoteFeeds;
  struct QuoteFeedsDeleter {
    void operator()(QuoteFeeds* feeds) const;
  };
  std::unique_ptr<QuoteFeeds, QuoteFeedsDeleter> feeds_;
  void SetUpDesktop();
  void TearDownDesktop();
  void NoteDesktopEvents();
  std::string RelativeToFolder(const std::string& path) const;
  struct Lists;
  struct ListsDeleter {
    void operator()(Lists* lists) const;
  };
  std::unique_ptr<Lists, ListsDeleter> lists_;
  // The host's frames of the views that `view` opened; closed before the
  // add-in goes.
  struct ViewsDeleter {
    void operator()(hostsim::SimViewFrames* views) const;
  };
  std::unique_ptr<hostsim::SimViewFrames, ViewsDeleter> views_;
  // The host's account groups ("KrVipHelper"), made by the first `group`.
  struct GroupsDeleter {
    void operator()(hostsim::SimVipGroups* groups) const;
  };
  std::unique_ptr<hostsim::SimVipGroups, GroupsDeleter> groups_;
  // Another add-in's history fills ("DorvaGN.FN17"), made by the first `histfill`.
  struct HistoryDeleter {
    void operator()(hostsim::SimHistoryFills* history) const;
  };
  std::unique_ptr<hostsim::SimHistoryFills, HistoryDeleter> history_;
  hostsim::SimHostWindows* windows_ = nullptr;
  // Windows `open-class` made: the add-in's, so they go before it does.
  std::vector<HWND> classWindows_;

  // Modal dialogs: while one runs its loop on this thread, the modal hook
  // plays the scenario's next lines inside it, one a call.
  void InstallDialogPlayer();
  void ResetCommandHooks();  // the modal hook and the boxes' answer delay
  bool PlayInDialog(HWND dialog, const std::string& caption);
  void StopInDialog(HWND dialog, const std::string& caption, int line, const std::string& why);

  std::ostream& out_;
  PlayerOptions options_;
  std::unique_ptr<hostsim::SimHost> host_;
  std::unique_ptr<hostsim::SimPort> port_;
  void* module_ = nullptr;  // HMODULE of the add-in
  IAddin* addin_ = nullptr;
  std::vector<IFeatureEntry*> features_;
  std::set<std::string> loggedIn_;
  std::unique_ptr<Transcript> transcript_;  // while Run plays
  int failedExpects_ = 0;
  int passedExpects_ = 0;
  std::atomic<int> menuMisses_{0};  // `menu TEXT` lines that met a menu without TEXT (any thread)
  bool traceOn_ = false;
  // The add-in's debugger output: as trace lines while traceOn_, and the
  // last line kept in capture when given.
  void InstallTraceSink(std::string* capture);
  // "买入 (1001)": a control's caption, or the label before it, and its id.
  static std::string ControlName(HWND control, int id);
  // The scenario being played, its next line, and whether a bad line inside
  // a dialog stopped it (the dialogs unwind, then Run gives 2).
  const std::vector<ScenarioLine>* lines_ = nullptr;
  size_t next_ = 0;
  bool stopped_ = false;
  DWORD playerThread_ = 0;
  std::vector<int> playing_;  // numbers of the lines being played, innermost last
  std::vector<HWND> dialogs_;  // the modal dialogs announced so far (pruned when gone)
  int dialogsOpened_ = 0;      // modal dialogs announced in all, for what a feature showed
};

}  // namespace fyxsim
