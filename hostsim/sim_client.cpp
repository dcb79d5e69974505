/*
 * Simulates the host's user and client objects that trading code asks for accounts, security data
 * and new jobs. SimUser answers from fields set by the test and from the shared SimQuotes, while
 * SimClient creates the jobs that go out through the hub. Clients are attached with AddClient, and
 * their order matters, since Login uses the first. Each class guards its settable data with its
 * own mu_; the reference and call counters are atomic and need no lock.
 */
#include "hostsim/sim_client.h"

#include <algorithm>

#include "hostsim/quotes.h"
#include "hostsim/request_hub.h"
#include "hostsim/sim_job.h"

namespace hostsim {

SimUser::SimUser(std::string userId, std::string userKey, int kind, SimQuotes& quotes,
                 std::filesystem::path profileFile)
    : userId_(std::move(userId)), userKey_(std::move(userKey)), kind_(kind), quotes_(quotes),
      profile_(std::move(profileFile)) {
  profile_.Load();
}

IKrUser* SimUser::Acquire() {
  refs_.fetch_add(1);
  return this;
}

// Reports the remaining count, at least 0, and destroys nothing: reaching 0 does not end the
// object's life.
ULONG SimUser::Release() { return static_cast<ULONG>(std::max(0, refs_.fetch_sub(1) - 1)); }

int SimUser::GetSingleAccountFlag(int, int) {
  std::lock_guard lk(mu_);
  return clients_.size() == 1 ? 1 : 0;
}

int SimUser::GetClients(IKrClient** table, int max) {
  std::lock_guard lk(mu_);
  // With no table or no room this is a size query: it returns the full number and acquires
  // nothing. Otherwise each pointer written carries a reference the caller must release; with
  // three clients and max 2, two are written and 2 is returned.
  if (!table || max <= 0) return static_cast<int>(clients_.size());
  int n = std::min(max, static_cast<int>(clients_.size()));
  for (int i = 0; i < n; ++i) table[i] = clients_[i]->Acquire();
  return n;
}

BOOL SimUser::GetFieldText(int field, char* buffer, int size, const char* def) {
  std::lock_guard lk(mu_);
  return CopyFieldOut(fields_, field, buffer, size, def);
}

DWORD SimUser::GetMarketFlags() {
  std::lock_guard lk(mu_);
  return marketFlags_;
}

// With commit 0 nothing is written and the call still reports success.
BOOL SimUser::SaveUserProfile(int commit) { return commit ? profile_.Save() : TRUE; }

BOOL SimUser::LookupStock(const char* code, BYTE* marketClass, SHORT* decimals, BYTE* spare,
                          signed char* unitKind) {
  lookups_.fetch_add(1);
  auto q = code ? quotes_.Get(code) : std::nullopt;
  // For a null or unknown code the outputs are left untouched. On success each output pointer may
  // be null and is then skipped.
  if (!q) return FALSE;
  // This is the account class, not the market code that the one-argument overload reports.
  if (marketClass) *marketClass = static_cast<BYTE>(q->accountClass);
  if (decimals) *decimals = static_cast<SHORT>(q->decimals);
  if (spare) *spare = 0;
  if (unitKind) *unitKind = static_cast<signed char>(q->unitKind);
  return TRUE;
}

WORD SimUser::LookupStock(const char* code) {
  auto q = code ? quotes_.Get(code) : std::nullopt;
  // Shifted by one so that 0 can mean unknown: Shenzhen (0) gives 1, Shanghai (1) gives 2.
  return q ? static_cast<WORD>(q->market + 1) : 0;
}

BOOL SimUser::CheckTradePassword(const char* password) {
  checks_.fetch_add(1);
  // The comparison takes and frees mu_ itself, so the event is appended without the lock held.
  const bool ok = PasswordMatches(password);
  if (events_)
    events_->Append(EventKind::kPlayer,
                    "host checks the trading password of " + userId_ + ": " + (ok ? "accepted" : "refused"));
  return ok ? TRUE : FALSE;
}

bool SimUser::PasswordMatches(const char* password) const {
  std::lock_guard lk(mu_);
  // While tradePassword_ is empty nothing matches, not even an empty entry.
  return password && !tradePassword_.empty() && tradePassword_ == password;
}

IKrJob* SimUser::Login() {
  std::lock_guard lk(mu_);
  // A user without clients has nothing to create a job on, so callers must expect null.
  if (clients_.empty()) return nullptr;
  return clients_.front()->CreateJob(0, 0);
}

BOOL SimUser::Logout() {
  logouts_.fetch_add(1);
  return TRUE;
}

void SimUser::AddClient(SimClient* client) {
  std::lock_guard lk(mu_);
  clients_.push_back(client);
}

void SimUser::SetField(int field, std::string text) {
  std::lock_guard lk(mu_);
  fields_[field] = std::move(text);
}

void SimUser::SetMarketFlags(DWORD flags) {
  std::lock_guard lk(mu_);
  marketFlags_ = flags;
}

void SimUser::SetTradePassword(std::string password) {
  std::lock_guard lk(mu_);
  tradePassword_ = std::move(password);
}

SimClient::SimClient(SimRequestHub& hub, SimUser* user, std::string accountId, std::string token,
                     std::filesystem::path loginInfoFile)
    : hub_(hub), user_(user), accountId_(std::move(accountId)), token_(std::move(token)),
      loginInfo_(std::move(loginInfoFile)) {}

IKrClient* SimClient::Acquire() {
  refs_.fetch_add(1);
  return this;
}

ULONG SimClient::Release() { return static_cast<ULONG>(std::max(0, refs_.fetch_sub(1) - 1)); }

IKrJob* SimClient::CreateJob(int, int) { return new SimJob(hub_, this); }

int SimClient::GetIntParam(int param) {
  std::lock_guard lk(mu_);
  auto it = params_.find(param);
  // A parameter that was not set reads as 0, the same as one set to 0.
  return it == params_.end() ? 0 : it->second;
}

void SimClient::SetIntParam(int param, int value) {
  std::lock_guard lk(mu_);
  params_[param] = value;
}

}  // namespace hostsim
