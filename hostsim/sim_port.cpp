#include "hostsim/sim_port.h"

#include <cstring>

#include "host/addin.h"
#include "host/feature.h"
#include "host/gui_utility.h"
#include "host/helper_names.h"
#include "host/kr_comm.h"
#include "host/kr_job.h"
#include "host/stock_data.h"
#include "hostsim/sim_host.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"

namespace hostsim {

// ---- call context ----

const char* SimCallContext::GetSource() {
  std::lock_guard lk(mu_);
  return source_.c_str();
}

const char* SimCallContext::GetParam(int id) {
  std::lock_guard lk(mu_);
  auto it = params_.find(id);
  if (it == params_.end()) return nullptr;
  returned_[id] = it->second;
  return returned_[id].c_str();
}

void SimCallContext::SetParam(int id, const char* text) {
  std::lock_guard lk(mu_);
  params_[id] = text ? text : "";
  active_ = true;
}

void SimCallContext::Clear() {
  std::lock_guard lk(mu_);
  params_.clear();
  blocks_.clear();
}

BOOL SimCallContext::GetParamBlock(int id, void* out, int size) {
  std::lock_guard lk(mu_);
  auto it = blocks_.find(id);
  if (it == blocks_.end() || out == nullptr || size < 0 || it->second.size() != static_cast<size_t>(size)) return FALSE;
  std::memcpy(out, it->second.data(), it->second.size());
  return TRUE;
}

void SimCallContext::Set(std::string source, std::map<int, std::string> params) {
  std::lock_guard lk(mu_);
  source_ = std::move(source);
  params_ = std::move(params);
  blocks_.clear();
  active_ = true;
}

void SimCallContext::SetBlock(int id, std::string bytes) {
  std::lock_guard lk(mu_);
  blocks_[id] = std::move(bytes);
  active_ = true;
}

std::map<int, std::string> SimCallContext::Params() const {
  std::lock_guard lk(mu_);
  return params_;
}

bool SimCallContext::Active() const {
  std::lock_guard lk(mu_);
  return active_;
}

// ---- port ----

SimPort::SimPort(SimHost& host) : host_(host), side_(std::make_unique<SimWindowSide>()) {
  helpers_[host::kHelperComm] = &comm_;
}

SimPort::~SimPort() {
  for (auto& [key, job] : cache_) job->Release();
}

void SimPort::SetWindowSide(std::unique_ptr<SimWindowSide> side) {
  side_ = side ? std::move(side) : std::make_unique<SimWindowSide>();
}

void SimPort::AttachAddin(IAddin* addin) {
  std::vector<IFeatureEntry*> entries;
  if (addin) {
    int n = addin->GetFeatureEntries(nullptr, 0);
    entries.resize(n > 0 ? n : 0);
    if (n > 0) entries.resize(std::max(0, addin->GetFeatureEntries(entries.data(), n)));
  }
  std::lock_guard lk(mu_);
  addin_ = addin;
  entries_.insert(entries_.begin(), entries.begin(), entries.end());
}

void SimPort::RefreshAddin() {
  IAddin* addin = nullptr;
  {
    std::lock_guard lk(mu_);
    addin = addin_;
  }
  if (addin) addin->OnRefresh(fyx::CrtTime32(fyx::CrtTime()));
}

void SimPort::DetachAddin() {
  options_.Close();  // the page is the module's
  // The views the host made by running their features end before the
  // add-in goes, as a host ends them: their windows and objects are the
  // add-in's.
  std::vector<IFeatureForMainView*> views;
  {
    std::lock_guard lk(mu_);
    for (auto it = features_.begin(); it != features_.end();) {
      IFeatureEntry* entry = nullptr;
      for (IFeatureEntry* e : entries_)
        if (e && e->GetId() && it->first == e->GetId()) entry = e;
      if (entry && it->second && entry->GetKind() == host::kFeatureView) {
        views.push_back(reinterpret_cast<IFeatureForMainView*>(it->second));
        it = features_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (IFeatureForMainView* view : views) view->Destroy();
  std::map<std::string, IHelper*> made;
  {
    std::lock_guard lk(mu_);
    addin_ = nullptr;
    entries_.clear();
    features_.clear();
    made.swap(serviceHelpers_);
  }
  for (auto& [id, helper] : made) helper->Release();
}

void SimPort::RegisterFeature(IFeatureEntry* entry) {
  std::lock_guard lk(mu_);
  if (entry) entries_.push_back(entry);
}

void SimPort::RegisterHelper(const std::string& name, IHelper* helper) {
  std::lock_guard lk(mu_);
  helpers_[name] = helper;
}

void SimPort::SetFeatureEnabled(const std::string& id, bool enabled) {
  std::lock_guard lk(mu_);
  disabledFeatures_[id] = !enabled;
}

void SimPort::SetDisabled(bool disabled) {
  std::lock_guard lk(mu_);
  disabled_ = disabled;
}

void SimPort::SetEdition(std::string configName, int edition) {
  std::lock_guard lk(mu_);
  configName_ = std::move(configName);
  edition_ = edition;
}

void SimPort::SetTradeLocked(bool locked) {
  std::lock_guard lk(mu_);
  tradeLocked_ = locked;
}

void SimPort::SetActive(SimClient* client) {
  std::lock_guard lk(mu_);
  active_ = client;
}

SimClient* SimPort::Active() const {
  std::lock_guard lk(mu_);
  return active_;
}

void SimPort::SetQuotesConnected(bool on) {
  std::lock_guard lk(mu_);
  quotesConnected_ = on;
}

void SimPort::SetSpecialRefresh(bool on) {
  std::lock_guard lk(mu_);
  specialRefresh_ = on;
}

void SimPort::SetStatusRecordGiven(bool on) {
  std::lock_guard lk(mu_);
  statusRecordGiven_ = on;
}

void SimPort::SetPushQuotesAllowed(bool on) {
  std::lock_guard lk(mu_);
  pushAllowed_ = on;
}

void SimPort::SetCurrentStock(const std::string& code) {
  std::lock_guard lk(mu_);
  currentStock_ = code;
}

std::vector<SimPort::StateNotice> SimPort::StateValues() const {
  std::lock_guard lk(mu_);
  return states_;
}

std::vector<std::string> SimPort::RunFeatures() const {
  std::lock_guard lk(mu_);
  return runs_;
}

std::vector<std::string> SimPort::Subscriptions() const {
  std::lock_guard lk(mu_);
  return subscriptions_;
}

std::vector<SimPort::SubscribedList> SimPort::SubscribedLists() const {
  std::lock_guard lk(mu_);
  return subscribedLists_;
}

std::vector<std::string> SimPort::CachedNames() const {
  std::lock_guard lk(mu_);
  std::vector<std::string> out;
  for (auto& [key, job] : cache_) {
    auto* c = key.first;
    out.push_back(std::string(c ? c->GetAccountId() : "") + "|" + key.second);
  }
  return out;
}

int SimPort::Call166Count() const {
  std::lock_guard lk(mu_);
  return calls166_;
}

BOOL SimPort::IsAddinDisabled() {
  std::lock_guard lk(mu_);
  return disabled_;
}

const char* SimPort::GetConfigName() {
  std::lock_guard lk(mu_);
  return configName_.c_str();
}

int SimPort::GetConfigObject(const char*) {
  std::lock_guard lk(mu_);
  return edition_;
}

void SimPort::AddJobListener(IKrJobListener* l) { host_.Requests().AddJobListener(l); }
void SimPort::RemoveJobListener(IKrJobListener* l) { host_.Requests().RemoveJobListener(l); }
void SimPort::AddPushListener(IKrPushListener* l) { host_.Requests().AddPushListener(l); }
void SimPort::RemovePushListener(IKrPushListener* l) { host_.Requests().RemovePushListener(l); }

IFeatureEntry* SimPort::FindFeatureEntry(const char* id) {
  if (!id) return nullptr;
  std::lock_guard lk(mu_);
  for (auto* e : entries_)
    if (const char* eid = e->GetId(); eid && std::strcmp(eid, id) == 0) return e;
  return nullptr;
}

BOOL SimPort::IsFeatureEnabled(IFeatureEntry* entry) {
  if (!entry || !entry->GetId()) return FALSE;
  std::lock_guard lk(mu_);
  auto it = disabledFeatures_.find(entry->GetId());
  return it == disabledFeatures_.end() || !it->second;
}

// A service object of a kind-1 entry, made once per id by its Execute.
IHelper* SimPort::ServiceHelper(const std::string& name) {
  {
    std::lock_guard lk(mu_);
    if (auto it = serviceHelpers_.find(name); it != serviceHelpers_.end()) return it->second;
  }
  IFeatureEntry* entry = FindFeatureEntry(name.c_str());
  if (!entry || entry->GetKind() != host::kFeatureService) return nullptr;
  IFeature* out = nullptr;
  if (!entry->Execute(nullptr, nullptr, &out) || !out) return nullptr;
  auto* helper = reinterpret_cast<IHelper*>(out);
  std::lock_guard lk(mu_);
  auto [it, inserted] = serviceHelpers_.emplace(name, helper);
  if (!inserted) helper->Release();  // another thread made it first
  return it->second;
}

IHelper* SimPort::GetHelper(const char* name) {
  if (!name) return nullptr;
  {
    std::lock_guard lk(mu_);
    if (auto it = helpers_.find(name); it != helpers_.end()) return it->second;
  }
  return callers_.Wrap(name, ServiceHelper(name));
}

// The comm helper must have been registered as an IKrComm.
IKrComm* SimPort::GetCommHelper(const char* name, int) { return static_cast<IKrComm*>(GetHelper(name)); }

BOOL SimPort::RunFeature(const char* id, int) {
  // An option page opens in the host's option dialog, a fresh page each time.
  if (IFeatureEntry* entry = FindFeatureEntry(id)) {
    if (const int kind = entry->GetKind(); kind == host::kFeaturePage || kind == host::kFeaturePage2) {
      {
        std::lock_guard lk(mu_);
        runs_.push_back(id);
      }
      return options_.Open(entry, side_->FeatureParent()) ? TRUE : FALSE;
    }
  }
  return RunFeatureIn(id, side_->FeatureParent());
}

BOOL SimPort::RunFeatureIn(const char* id, HWND parent, IFeature** made) {
  if (made) *made = nullptr;
  {
    std::lock_guard lk(mu_);
    runs_.push_back(id ? id : "");
  }
  IFeatureEntry* entry = FindFeatureEntry(id);
  if (!entry) return FALSE;
  IFeature* existing = nullptr;
  {
    std::lock_guard lk(mu_);
    if (auto it = features_.find(id); it != features_.end()) existing = it->second;
  }
  IFeature* out = existing;
  BOOL ran = entry->Execute(parent, existing, &out);
  if (made) *made = out;
  std::lock_guard lk(mu_);
  if (out) features_[id] = out;
  return ran;
}

void SimPort::ForgetFeature(const std::string& id) {
  std::lock_guard lk(mu_);
  features_.erase(id);
}

ICallContext* SimPort::CallContext() { return context_.Active() ? &context_ : nullptr; }

IFeatureContext* SimPort::GetFeatureContext() { return context_.Active() ? &context_ : nullptr; }

void SimPort::SetStateValue(int id, int value) {
  std::lock_guard lk(mu_);
  states_.push_back({id, value});
}

IKrClient* SimPort::GetActiveClient() {
  std::lock_guard lk(mu_);
  return active_ ? active_->Acquire() : nullptr;
}

void SimPort::SetActiveClient(IKrClient* client) {
  for (SimClient* c : host_.Clients())
    if (c == client) {
      std::lock_guard lk(mu_);
      active_ = c;
    }
}

IKrClient* SimPort::GetClient(const char* token) {
  if (!token) return nullptr;
  for (SimClient* c : host_.Clients())
    if (c->Token() == token) return c->Acquire();
  return nullptr;
}

SimClient* SimPort::CurrentClient() const {
  if (SimClient* c = Active()) return c;
  auto all = host_.Clients();
  return all.empty() ? nullptr : all.front();
}

IKrUser* SimPort::GetCurrentUser() {
  SimClient* c = CurrentClient();
  return c ? c->User()->Acquire() : nullptr;
}

BOOL SimPort::IsTradeLocked() {
  std::lock_guard lk(mu_);
  return tradeLocked_;
}

BOOL SimPort::UnlockTrade(const char* password) {
  // The host checks the password itself, as any caller may pass anything.
  SimClient* c = CurrentClient();
  const bool ok = c && c->User()->PasswordMatches(password);
  host_.Events().Append(EventKind::kPlayer, ok ? "host trading screen unlocked by the add-in"
                                               : "host trading screen stays locked: wrong trading password");
  if (!ok) return FALSE;
  std::lock_guard lk(mu_);
  tradeLocked_ = false;
  return TRUE;
}

IKrJob* SimPort::GetAnswerJob(DWORD handle) { return host_.Requests().Claim(handle); }

IKrJob* SimPort::GetCachedJob(IKrClient* client, const char* name, int) {
  if (!name) return nullptr;
  std::lock_guard lk(mu_);
  auto it = cache_.find({client, name});
  return it == cache_.end() ? nullptr : it->second->AddRef();
}

void SimPort::SetCachedJob(const char* name, IKrJob* answered, BOOL) {
  if (!name || !answered) return;
  IKrJob* ref = answered->AddRef();
  IKrJob* old = nullptr;
  {
    std::lock_guard lk(mu_);
    IKrJob*& slot = cache_[{answered->GetClient(), name}];
    old = slot;
    slot = ref;
  }
  if (old) old->Release();
}

void SimPort::PutCachedJob(const char* name, IKrJob* answered, int) { SetCachedJob(name, answered, FALSE); }

int SimPort::ReadStockData(const char* code, int, int kind, void* buffer, int, int, int, int, int selector) {
  std::string current;
  bool connected, special, statusGiven;
  bool pushAllowed;
  {
    std::lock_guard lk(mu_);
    pushAllowed = pushAllowed_;
    current = currentStock_;
    connected = quotesConnected_;
    special = specialRefresh_;
    statusGiven = statusRecordGiven_;
  }
  auto codeOrEmpty = [&] { return std::string(code ? code : ""); };
  switch (kind) {
    case host::kStockDataStatus: {
      if (!buffer || !statusGiven) return FALSE;
      auto* r = static_cast<host::StockStatusRecord*>(buffer);
      std::memset(r, 0, sizeof *r);
      r->head[0] = 1;
      r->quotesConnected = connected ? 1 : 0;
      r->specialRefresh = special ? 1 : 0;
      if (pushAllowed) {
        r->pushAllowed = 1;
        r->pushWord = 0x0102;
        std::memcpy(r->pushBlock, "L2", 3);
      }
      return TRUE;
    }
    case host::kStockDataQuote: {
      auto q = host_.Quotes().Get(codeOrEmpty());
      if (!buffer || !q) return FALSE;
      auto* r = static_cast<host::QuoteRecord*>(buffer);
      std::memset(r, 0, sizeof *r);
      r->head = 1;
      r->reference = static_cast<float>(q->preClose);
      r->secondHostPrice = static_cast<float>(q->preClose);
      r->quote942 = static_cast<float>(q->upLimit);
      r->quote943 = static_cast<float>(q->downLimit);
      r->last = static_cast<float>(q->last);
      r->volume = static_cast<std::uint32_t>(q->volume);
      for (int i = 0; i < 5; ++i) {
        r->bidPrice[i] = static_cast<float>(q->bid[i].price);
        r->bidVolume[i] = static_cast<std::uint32_t>(q->bid[i].volume / 100);
        r->askPrice[i] = static_cast<float>(q->ask[i].price);
        r->askVolume[i] = static_cast<std::uint32_t>(q->ask[i].volume / 100);
      }
      return TRUE;
    }
    case host::kStockDataName: {
      auto q = host_.Quotes().Get(codeOrEmpty());
      if (!buffer || !q) return FALSE;
      PutField(static_cast<char*>(buffer) + host::kStockNameOffset,
               host::kStockNameBufferSize - host::kStockNameOffset, q->name);
      return TRUE;
    }
    case host::kStockDataCurrent: {
      if (current.empty()) return -1;
      auto all = host_.Quotes().All();
      for (size_t i = 0; i < all.size(); ++i)
        if (all[i].code == current) return static_cast<int>(i);
      return -1;
    }
    case host::kStockDataLinkInfo: {
      auto all = host_.Quotes().All();
      if (!buffer || selector < 0 || selector >= static_cast<int>(all.size())) return FALSE;
      auto* r = static_cast<host::LinkStockInfo*>(buffer);
      std::memset(r, 0, sizeof *r);
      PutField(r->code, sizeof r->code, all[selector].code);
      PutField(r->text, sizeof r->text, all[selector].name);
      r->market = static_cast<std::uint16_t>(all[selector].market);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int SimPort::SubscribeStockData(const char*, int, const void* data, int length, int kind, int, int) {
  std::lock_guard lk(mu_);
  subscriptions_.push_back(std::to_string(kind) + ":" + std::to_string(length));
  SubscribedList list{kind, {}};
  if (data && length > 0) list.bytes.assign(static_cast<const char*>(data), static_cast<size_t>(length));
  subscribedLists_.push_back(std::move(list));
  return TRUE;
}

const char* SimPort::GetHomePath() { return host_.HomePath().c_str(); }
const char* SimPort::GetLogPath() { return host_.LogPath().c_str(); }
const char* SimPort::GetAccountPath() { return host_.AccountPath().c_str(); }
const char* SimPort::GetUserPath() { return host_.UserPath().c_str(); }
const char* SimPort::GetAddinPath() { return host_.AddinPath().c_str(); }

IXMLProfile* SimPort::GetCommonProfile() { return &host_.CommonProfile(); }
IXMLProfile* SimPort::GetSystemProfile() { return &host_.SystemProfile(); }
BOOL SimPort::SaveSystemProfile(int commit) { return commit ? host_.SystemProfile().Save() : TRUE; }
IXMLProfile* SimPort::GetUserProfile() { return &host_.UserProfile(); }
BOOL SimPort::SaveUserProfile(int commit) { return commit ? host_.UserProfile().Save() : TRUE; }

void SimPort::ReleaseHostComm(IHostComm*) {}

int SimPort::ClientCall166(IKrClient*, int) {
  std::lock_guard lk(mu_);
  ++calls166_;
  return 1;
}

int SimPort::ClientCall167(IKrUser*) { return 1; }

}  // namespace hostsim
