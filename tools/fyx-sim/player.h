// Player: plays a scenario against the add-in on the simulated host, on the
// virtual clock, from the calling thread (which is the user-interface
// thread). It prints one line per thing the host or the user would see:
// requests sent with their fields, answers, logins, windows, message boxes.
//
// Exit codes of Run: 0 all well; 1 an `expect` line failed (the scenario
// plays on); 2 a bad line (stops there, with its number and reason).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "tools/fyx-sim/scenario.h"

class IAddin;
class IFeatureEntry;

namespace hostsim {
class SimHost;
class SimPort;
class SimClient;
}  // namespace hostsim

namespace fyxsim {

struct PlayerOptions {
  std::string modulePath;  // the add-in's shared object; empty: play without it
  std::string folder;      // the simulation folder (created when missing)
};

class Player {
 public:
  Player(std::ostream& out, PlayerOptions options);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  int Run(const std::vector<ScenarioLine>& lines);
  // Every line printed so far (what `expect output` searches).
  const std::vector<std::string>& Transcript() const { return transcript_; }

 private:
  using Handler = bool (Player::*)(const ScenarioLine&, std::string* why);
  struct Command {
    Handler handler;
    const char* usage;
  };
  static const std::map<std::string, Command>& Commands();

  void Print(const std::string& line);
  void Flush();  // prints the requests and answers that came since the last flush
  void LoadAddin();
  hostsim::SimClient* Client(const std::string& account, std::string* why);

  bool DoAccount(const ScenarioLine& l, std::string* why);
  bool DoStock(const ScenarioLine& l, std::string* why);
  bool DoQuote(const ScenarioLine& l, std::string* why);
  bool DoHolding(const ScenarioLine& l, std::string* why);
  bool DoFunds(const ScenarioLine& l, std::string* why);
  bool DoLogin(const ScenarioLine& l, std::string* why);
  bool DoLogout(const ScenarioLine& l, std::string* why);
  bool DoActive(const ScenarioLine& l, std::string* why);
  bool DoOrder(const ScenarioLine& l, std::string* why);
  bool DoCancel(const ScenarioLine& l, std::string* why);
  bool DoAdvance(const ScenarioLine& l, std::string* why);
  bool DoNextDay(const ScenarioLine& l, std::string* why);
  bool DoPolicy(const ScenarioLine& l, std::string* why);
  bool DoFeature(const ScenarioLine& l, std::string* why);
  bool DoService(const ScenarioLine& l, std::string* why);
  bool DoShow(const ScenarioLine& l, std::string* why);
  bool DoWindows(const ScenarioLine& l, std::string* why);
  bool DoClick(const ScenarioLine& l, std::string* why);
  bool DoType(const ScenarioLine& l, std::string* why);
  bool DoKey(const ScenarioLine& l, std::string* why);
  bool DoRows(const ScenarioLine& l, std::string* why);
  bool DoMenu(const ScenarioLine& l, std::string* why);
  bool DoAnswer(const ScenarioLine& l, std::string* why);
  // A top-level window by its caption, or one of its controls by id (0 = the window).
  HWND FindWindowNamed(const std::string& caption, int id, std::string* why);
  bool DoEcho(const ScenarioLine& l, std::string* why);
  bool DoExpect(const ScenarioLine& l, std::string* why);

  std::ostream& out_;
  PlayerOptions options_;
  std::unique_ptr<hostsim::SimHost> host_;
  std::unique_ptr<hostsim::SimPort> port_;
  void* module_ = nullptr;  // HMODULE of the add-in
  IAddin* addin_ = nullptr;
  std::vector<IFeatureEntry*> features_;
  std::set<std::string> loggedIn_;
  size_t sentSeen_ = 0;
  size_t answersSeen_ = 0;
  size_t boxesSeen_ = 0;
  size_t menusSeen_ = 0;
  int failedExpects_ = 0;
  std::vector<std::string> transcript_;
};

}  // namespace fyxsim
