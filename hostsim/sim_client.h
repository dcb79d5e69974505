// SimUser and SimClient: the simulated host's users (logins) and their
// trading clients, one client per account. The simulated host owns them for
// its whole life, so the same account always gives the same pointer;
// Acquire/Release only count references (References() lets a test see a
// reference the module forgot to give back). Any thread may call them.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/kr_client.h"
#include "hostsim/event_log.h"
#include "hostsim/xml_profile.h"

namespace hostsim {

class SimClient;
class SimQuotes;
class SimRequestHub;

class SimUser final : public IKrUser {
 public:
  SimUser(std::string userId, std::string userKey, int kind, SimQuotes& quotes,
          std::filesystem::path profileFile);

  IKrUser* Acquire() override;
  ULONG Release() override;
  int GetAccountKind() override { return kind_; }
  const char* GetUserId() override { return userId_.c_str(); }
  const char* GetUserKey() override { return userKey_.c_str(); }
  int GetSingleAccountFlag(int, int) override;
  int GetClients(IKrClient** table, int max) override;
  BOOL GetFieldText(int field, char* buffer, int size, const char* def) override;
  DWORD GetMarketFlags() override;
  IXMLProfile* GetUserProfile() override { return &profile_; }
  BOOL SaveUserProfile(int commit) override;
  BOOL LookupStock(const char* code, BYTE* marketClass, SHORT* decimals, BYTE* spare,
                   signed char* unitKind) override;
  WORD LookupStock(const char* code) override;
  BOOL CheckTradePassword(const char* password) override;
  IKrJob* Login() override;
  BOOL Logout() override;

  // ---- the simulated host's side ----
  void AddClient(SimClient* client);
  void SetField(int field, std::string text);
  void SetMarketFlags(DWORD flags);
  void SetTradePassword(std::string password);
  SimXmlProfile& Profile() { return profile_; }
  int References() const { return refs_.load(); }
  int Logouts() const { return logouts_.load(); }  // Logout calls so far
  // The trading password (the user's main account's): CheckTradePassword
  // counts each check and, with an event log set, tells its verdict there,
  // never the text; PasswordMatches is the host's own, uncounted check.
  bool PasswordMatches(const char* password) const;
  int PasswordChecks() const { return checks_.load(); }
  // The security lookups (the five-field LookupStock) asked so far.
  int StockLookups() const { return lookups_.load(); }
  void SetEventLog(EventLog* log) { events_ = log; }

 private:
  std::string userId_;
  std::string userKey_;
  int kind_;
  SimQuotes& quotes_;
  SimXmlProfile profile_;
  std::atomic<int> refs_{0};
  std::atomic<int> logouts_{0};
  std::atomic<int> checks_{0};
  std::atomic<int> lookups_{0};
  EventLog* events_ = nullptr;  // set before the module runs
  mutable std::mutex mu_;
  // Guarded by mu_.
  std::vector<SimClient*> clients_;
  std::map<int, std::string> fields_;
  DWORD marketFlags_ = 0;
  std::string tradePassword_;
};

class SimClient final : public IKrClient {
 public:
  SimClient(SimRequestHub& hub, SimUser* user, std::string accountId, std::string token,
            std::filesystem::path loginInfoFile);

  IKrClient* Acquire() override;
  ULONG Release() override;
  IKrJob* CreateJob(int, int) override;
  const char* GetAccountId() override { return accountId_.c_str(); }
  const char* GetAccountKey2() override { return token_.c_str(); }
  IKrUser* GetUser() override { return user_; }
  int GetIntParam(int param) override;
  IXMLProfile* GetLoginInfo() override { return &loginInfo_; }

  // ---- the simulated host's side ----
  const std::string& AccountId() const { return accountId_; }
  const std::string& Token() const { return token_; }
  SimUser* User() const { return user_; }
  void SetIntParam(int param, int value);
  SimXmlProfile& LoginInfo() { return loginInfo_; }
  int References() const { return refs_.load(); }

 private:
  SimRequestHub& hub_;
  SimUser* user_;
  std::string accountId_;
  std::string token_;
  SimXmlProfile loginInfo_;
  std::atomic<int> refs_{0};
  mutable std::mutex mu_;
  std::map<int, int> params_;  // guarded by mu_
};

}  // namespace hostsim
