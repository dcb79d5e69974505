#include "hostsim/sim_host.h"

#include "hostsim/request_text.h"

#include <cmath>
#include <cstdlib>

#include "host/request_fields.h"
#include "platform/ui/message_queue.h"

namespace hostsim {

namespace {

std::string Dir(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  std::string s = p.string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

}  // namespace

SimHost::SimHost(std::filesystem::path folder)
    : folder_(std::move(folder)),
      home_(Dir(folder_ / "home")),
      log_(Dir(folder_ / "log")),
      accounts_(Dir(folder_ / "accounts")),
      userDir_(Dir(folder_ / "user")),
      addin_(Dir(folder_ / "addin")),
      broker_(quotes_),
      hub_(broker_),
      common_(std::filesystem::path(Dir(folder_ / "profiles")) / "common.xml"),
      system_(folder_ / "profiles" / "system.xml"),
      user_(folder_ / "profiles" / "user.xml") {
  common_.Load();
  system_.Load();
  user_.Load();
  // Beyond what the log keeps in memory, events wait in a file for `expect`.
  events_.SetSpillFile(folder_ / "events.spill");
  hub_.SetEventLog(&events_);
  hub_.SetRequestSummary([this](WORD function, const SimRow& fields) {
    return SummarizeRequest(function, fields, &quotes_);
  });
  broker_.SetEventLog(&events_);
  hub_.SetReplyPoster([](const PostedReply& r) { PostMessage(r.window, r.message, r.wParam, r.lParam); });
}

SimHost::~SimHost() = default;

SimClient* SimHost::AddAccount(const AccountSetup& setup) {
  std::vector<ShareholderCode> codes = setup.codes;
  if (codes.empty()) {
    codes.push_back({1, "A" + setup.accountId, "SH01"});
    codes.push_back({0, "0" + setup.accountId, "SZ01"});
  }
  broker_.AddAccount(setup.accountId, setup.kind, setup.funds, codes);
  broker_.SetNewQuerySet(setup.accountId, setup.newQuerySet);

  std::lock_guard lk(mu_);
  SimUser* user = nullptr;
  for (auto& u : users_)
    if (setup.userId == u->GetUserId()) user = u.get();
  if (!user) {
    users_.push_back(std::make_unique<SimUser>(setup.userId, "K" + setup.userId, setup.kind, quotes_,
                                               folder_ / "profiles" / ("user_" + setup.userId + ".xml")));
    user = users_.back().get();
    user->SetEventLog(&events_);
  }
  for (auto& [field, text] : setup.userFields) user->SetField(field, text);
  if (!setup.tradePassword.empty()) user->SetTradePassword(setup.tradePassword);

  std::string token = std::to_string(setup.kind) + "_" + setup.userId + "_" + setup.accountId;
  clients_.push_back(std::make_unique<SimClient>(
      hub_, user, setup.accountId, token, folder_ / "profiles" / ("logininfo_" + setup.accountId + ".xml")));
  SimClient* c = clients_.back().get();
  for (auto& [param, value] : setup.params) c->SetIntParam(param, value);
  user->AddClient(c);
  FillLoginInfo(*c, setup, codes);
  return c;
}

void SimHost::FillLoginInfo(SimClient& c, const AccountSetup& setup, const std::vector<ShareholderCode>& codes) {
  namespace f = host::field;
  SimXmlProfile& p = c.LoginInfo();
  p.SetValue("ROOT/logininfo", "QSID", std::to_string(setup.kind));
  p.SetValue("ROOT/logininfo", "UID", setup.userId);
  p.SetValue("ROOT/logininfo", "UIDType", "0");
  p.SetValue("ROOT/Summary", "Name", setup.name.empty() ? setup.accountId : setup.name);
  p.SetValue("ROOT/Summary", "UID", setup.userId);
  p.SetValue("ROOT/Summary", "BRANCH", "0001");
  p.SetValue("ROOT/Summary", "BRANCHNAME", "模拟营业部");
  p.SetValue("ROOT/ServerStatus", "VipHost", "NO");
  p.SetValue("ROOT/ConnectInfo", "OemQstag", "sim");
  for (const auto& [key, value] : setup.configs) p.SetValue("ROOT/Configs/" + key, "Val", value);
  XmlNode values = p.CreatePath("ROOT/Gddms/Values", 2, 2);
  for (const auto& sc : codes) {
    XmlNode v = p.AddNode(values, "Value", 2, 8 | 2);
    auto set = [&](int field, const std::string& text) {
      p.SetAttribute(v, ("F" + std::to_string(field)).c_str(), text.c_str());
    };
    set(f::kGddmF124, "0");
    set(f::kGddm, sc.gddm);
    set(f::kAccountClass, std::to_string(sc.accountClass));
    set(f::kGddmF116, "");
    set(f::kAccountId, setup.accountId);
    set(f::kSeat, sc.seat);
    set(f::kGddmF1217, "");
    set(f::kGddmF281, "0");
  }
}

SimClient* SimHost::FindClient(const std::string& key) const {
  std::lock_guard lk(mu_);
  for (auto& c : clients_)
    if (c->Token() == key) return c.get();
  for (auto& c : clients_)
    if (c->AccountId() == key) return c.get();
  return nullptr;
}

SimUser* SimHost::FindUser(const std::string& userId) const {
  std::lock_guard lk(mu_);
  for (auto& u : users_)
    if (userId == u->GetUserId()) return u.get();
  return nullptr;
}

std::vector<SimClient*> SimHost::Clients() const {
  std::lock_guard lk(mu_);
  std::vector<SimClient*> out;
  for (auto& c : clients_) out.push_back(c.get());
  return out;
}

void SimHost::AddStock(const std::string& code, const std::string& name, double last, int market,
                       long long depth) {
  Quote q;
  q.code = code;
  q.name = name;
  q.market = market;
  q.accountClass = market == 0 ? 0 : 1;
  q.last = last;
  q.preClose = last;
  quotes_.Set(q);
  quotes_.Move(code, last, depth);
}

void SimHost::AddFuturesContract(const SimFuturesContract& contract, double last, long long depth) {
  Quote q;
  q.code = contract.code;
  q.name = contract.name;
  q.market = contract.exchange;
  q.accountClass = contract.exchange;
  q.tick = std::atof(contract.tick.c_str());
  if (q.tick <= 0) q.tick = 0.01;
  const size_t point = contract.tick.find('.');
  q.decimals = point == std::string::npos ? 0 : static_cast<int>(contract.tick.size() - point - 1);
  q.last = last;
  q.preClose = last;
  quotes_.Set(q);
  quotes_.Move(contract.code, last, depth);
  broker_.Futures().AddContract(contract);
}

}  // namespace hostsim
