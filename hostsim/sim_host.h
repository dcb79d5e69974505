// SimHost: the simulated host assembled for tests, the port and fyx-sim:
// the quotes, the broker, the request hub, users and their trading clients,
// the XML profiles and the simulation folder. Tests set the world up and
// inspect it through this C++ API; the module sees it only through the
// host interfaces (the port builds on this object).
//
// Folder layout under the simulation folder: home/, log/, accounts/, user/,
// addin/ (the port's paths, each ending in '/'), and profiles/ with
// common.xml, system.xml, user.xml, user_<user id>.xml and
// logininfo_<account id>.xml.
//
// Replies to windows go out through the platform's PostMessage.
//
// Threads: set-up from the test thread before the module runs; the lookups
// and everything reached through the host interfaces from any thread.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hostsim/broker.h"
#include "hostsim/event_log.h"
#include "hostsim/quotes.h"
#include "hostsim/request_hub.h"
#include "hostsim/sim_client.h"
#include "hostsim/xml_profile.h"

namespace hostsim {

// What the host and the broker are told of a new account.
struct AccountSetup {
  std::string userId;         // the login; accounts of one user share it
  std::string accountId;      // funds account, request field 121
  int kind = 1;               // QSID
  double funds = 0;
  // Shareholder codes; empty: "A<id>" for Shanghai A (1), "0<id>" for
  // Shenzhen A (0).
  std::vector<ShareholderCode> codes;
  std::string name;           // ROOT/Summary@Name
  std::string tradePassword;  // for CheckTradePassword / UnlockTrade
  std::map<int, int> params;  // IKrClient::GetIntParam
  std::map<int, std::string> userFields;  // IKrUser::GetFieldText
  bool newQuerySet = true;
  // Login-information ROOT/Configs/<SECTION>/<KEY>@Val, keyed "SECTION/KEY".
  std::map<std::string, std::string> configs;
};

class SimHost {
 public:
  explicit SimHost(std::filesystem::path folder);
  ~SimHost();
  SimHost(const SimHost&) = delete;
  SimHost& operator=(const SimHost&) = delete;

  SimQuotes& Quotes() { return quotes_; }
  SimBroker& Broker() { return broker_; }
  SimRequestHub& Requests() { return hub_; }
  // What happened, in order: the hub tells requests and answers; fyx-sim
  // adds what it observes and prints.
  EventLog& Events() { return events_; }

  // Adds an account (and its user when new) to the host and the broker, with
  // its login-information profile. Returns its client.
  SimClient* AddAccount(const AccountSetup& setup);
  // By account token (GetAccountKey2) or account id; null when unknown.
  SimClient* FindClient(const std::string& tokenOrAccountId) const;
  SimUser* FindUser(const std::string& userId) const;
  std::vector<SimClient*> Clients() const;  // in the order added

  // A quote with a full ladder around `last` (one tick apart, `depth`
  // shares per level).
  void AddStock(const std::string& code, const std::string& name, double last, int market = 1,
                long long depth = 10000);
  // A futures contract: its quote (market and class the exchange number,
  // step and decimals from the contract's step) and its listing.
  void AddFuturesContract(const SimFuturesContract& contract, double last, long long depth = 50);

  SimXmlProfile& CommonProfile() { return common_; }
  SimXmlProfile& SystemProfile() { return system_; }
  SimXmlProfile& UserProfile() { return user_; }

  const std::filesystem::path& Folder() const { return folder_; }
  const std::string& HomePath() const { return home_; }
  const std::string& LogPath() const { return log_; }
  const std::string& AccountPath() const { return accounts_; }
  const std::string& UserPath() const { return userDir_; }
  const std::string& AddinPath() const { return addin_; }

 private:
  void FillLoginInfo(SimClient& c, const AccountSetup& setup, const std::vector<ShareholderCode>& codes);

  std::filesystem::path folder_;
  std::string home_, log_, accounts_, userDir_, addin_;
  EventLog events_;  // outlives the hub, which appends to it
  SimQuotes quotes_;
  SimBroker broker_;
  SimRequestHub hub_;
  SimXmlProfile common_;
  SimXmlProfile system_;
  SimXmlProfile user_;
  mutable std::mutex mu_;
  // Guarded by mu_; the objects live as long as the host.
  std::vector<std::unique_ptr<SimUser>> users_;
  std::vector<std::unique_ptr<SimClient>> clients_;
};

}  // namespace hostsim
