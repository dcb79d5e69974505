#include "tools/fyx-sim/player.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/addin.h"
#include "host/feature.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "platform/files/library.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/driver.h"

namespace fyxsim {

namespace {

std::string Money(double v) { return Format("%.2f", v); }

// "500", "500ms", "3s", "2m" -> milliseconds; -1 when malformed.
long long ParseDuration(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == 0 || i > 12) return -1;
  long long n = std::stoll(s.substr(0, i));
  std::string unit = s.substr(i);
  if (unit.empty() || unit == "ms") return n;
  if (unit == "s") return n * 1000;
  if (unit == "m") return n * 60000;
  if (unit == "h") return n * 3600000;
  return -1;
}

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

std::string Fields(const hostsim::SimRow& row) {
  std::string out;
  for (auto& [field, value] : row) {
    if (!out.empty()) out += ' ';
    out += std::to_string(field) + "=";
    out += value.find(' ') == std::string::npos && !value.empty() ? value : "\"" + value + "\"";
  }
  return out;
}

std::string Key(const ScenarioLine& l, const std::string& name, const std::string& def = "") {
  auto it = l.keys.find(name);
  return it == l.keys.end() ? def : it->second;
}

// The virtual day the simulation starts: Monday 2026-01-05 09:30:00 in UTC+8.
constexpr int kZoneMinutes = 480;

}  // namespace

const std::map<std::string, Player::Command>& Player::Commands() {
  static const std::map<std::string, Command> table = {
      {"account", {&Player::DoAccount, "account ID user=USER [kind=N] [funds=AMOUNT] [name=TEXT] [password=TEXT] [newquery=0|1]"}},
      {"stock", {&Player::DoStock, "stock CODE NAME LAST [market=0|1]"}},
      {"quote", {&Player::DoQuote, "quote CODE LAST"}},
      {"holding", {&Player::DoHolding, "holding ACCOUNT CODE QUANTITY COST [today=N]"}},
      {"funds", {&Player::DoFunds, "funds ACCOUNT AMOUNT"}},
      {"login", {&Player::DoLogin, "login ACCOUNT"}},
      {"logout", {&Player::DoLogout, "logout ACCOUNT"}},
      {"active", {&Player::DoActive, "active ACCOUNT"}},
      {"order", {&Player::DoOrder, "order ACCOUNT buy|sell CODE PRICE QUANTITY"}},
      {"cancel", {&Player::DoCancel, "cancel ACCOUNT ORDER-NUMBER"}},
      {"advance", {&Player::DoAdvance, "advance DURATION (500, 500ms, 3s, 2m, 1h)"}},
      {"nextday", {&Player::DoNextDay, "nextday"}},
      {"policy", {&Player::DoPolicy, "policy FUNCTION delay=MS | fail=TEXT | drop | clear | release"}},
      {"feature", {&Player::DoFeature, "feature ID [PARAM=VALUE ...]"}},
      {"show", {&Player::DoShow, "show orders|fills|holdings|funds ACCOUNT | quote CODE | features | requests | profile system|user|common|login:ACCOUNT | file PATH"}},
      {"windows", {&Player::DoWindows, "windows"}},
      {"echo", {&Player::DoEcho, "echo TEXT"}},
      {"expect", {&Player::DoExpect, "expect request FUNCTION [FIELD=VALUE ...] | answer FUNCTION [ok|refused] | output TEXT | features N | holding ACCOUNT CODE QUANTITY | order ACCOUNT CODE [filled=N]"}},
  };
  return table;
}

Player::Player(std::ostream& out, PlayerOptions options) : out_(out), options_(std::move(options)) {
  fyx::UseFixedZone(kZoneMinutes);
  fyx::InstallVirtualClock(fyx::LocalToCrtTime(2026, 1, 5, 9, 30, 0) * 1000, 0);
  host_ = std::make_unique<hostsim::SimHost>(options_.folder);
  port_ = std::make_unique<hostsim::SimPort>(*host_);
}

Player::~Player() {
  for (const std::string& account : std::vector<std::string>(loggedIn_.begin(), loggedIn_.end())) {
    if (auto* c = host_->FindClient(account); c && addin_) addin_->OnLogout(c);
  }
  port_->DetachAddin();
  addin_ = nullptr;
  if (module_) FreeLibrary(static_cast<HMODULE>(module_));
  port_.reset();
  host_.reset();
  fyx::InstallRealClock();
}

void Player::Print(const std::string& line) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  std::string stamped = Format("[%02d:%02d:%02d.%03d] %s", st.wHour, st.wMinute, st.wSecond,
                               st.wMilliseconds, line);
  out_ << stamped << '\n';
  transcript_.push_back(line);
}

void Player::Flush() {
  fyx::ui::PumpUntilIdle();
  host_->Requests().DeliverDue();
  fyx::ui::PumpUntilIdle();
  auto sent = host_->Requests().Sent();
  for (; sentSeen_ < sent.size(); ++sentSeen_) {
    const auto& r = sent[sentSeen_];
    std::string line = Format("request %d on %s: %s", r.function, r.accountId, Fields(r.fields));
    if (r.refused) line += " -> refused by the add-in: " + r.refusal;
    Print(line);
  }
  auto answers = host_->Requests().Answers();
  for (; answersSeen_ < answers.size(); ++answersSeen_) {
    const auto& a = answers[answersSeen_];
    std::string line = Format("answer %d on %s: ", a.function, a.accountId);
    if (a.answer.returnCode != 0) {
      line += Format("refused %d \"%s\"", a.answer.returnCode, a.answer.errorText);
    } else if (a.function == host::fn::kOrder && !a.answer.rows.empty()) {
      auto number = a.answer.rows[0].find(host::field::kOrderNumber);
      line += number != a.answer.rows[0].end() ? "ok, order number " + number->second : std::string("ok");
    } else {
      line += Format("ok, %d rows", static_cast<int>(a.answer.rows.size()));
    }
    Print(line);
  }
}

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
  Print(Format("add-in: %s \"%s\" built %s %s", addin_->GetName(), addin_->GetTitle(), addin_->GetBuildDate(),
               addin_->GetBuildTime()));
  Print(Format("add-in: requires %d interfaces", addin_->GetInterfaces(nullptr, 0)));
  if (!addin_->Initialise(port_.get(), 0, 0)) {
    Print("add-in: initialise refused (disabled)");
    return;
  }
  port_->AttachAddin(addin_);
  int n = addin_->GetFeatureEntries(nullptr, 0);
  features_.assign(std::max(n, 0), nullptr);
  if (n > 0) features_.resize(std::max(0, addin_->GetFeatureEntries(features_.data(), n)));
  Print(Format("add-in: %d features", static_cast<int>(features_.size())));
}

int Player::Run(const std::vector<ScenarioLine>& lines) {
  LoadAddin();
  for (const ScenarioLine& l : lines) {
    auto it = Commands().find(l.command);
    if (it == Commands().end()) {
      std::fprintf(stderr, "line %d: unknown command \"%s\"\n", l.number, l.command.c_str());
      return 2;
    }
    std::string why;
    if (!(this->*(it->second.handler))(l, &why)) {
      std::fprintf(stderr, "line %d: %s\n  usage: %s\n", l.number, why.c_str(), it->second.usage);
      return 2;
    }
    Flush();
  }
  if (failedExpects_) {
    Print(Format("%d expectation(s) failed", failedExpects_));
    return 1;
  }
  return 0;
}

hostsim::SimClient* Player::Client(const std::string& account, std::string* why) {
  hostsim::SimClient* c = host_->FindClient(account);
  if (!c) *why = "no account \"" + account + "\" (define it with `account` first)";
  return c;
}

bool Player::DoAccount(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1 || Key(l, "user").empty()) {
    *why = "an account needs an id and user=";
    return false;
  }
  if (host_->FindClient(l.words[0])) {
    *why = "account \"" + l.words[0] + "\" is defined already";
    return false;
  }
  hostsim::AccountSpec spec;
  spec.accountId = l.words[0];
  spec.userId = Key(l, "user");
  std::string kind = Key(l, "kind", "1"), funds = Key(l, "funds", "0");
  if (!IsNumber(kind, false) || !IsNumber(funds, true)) {
    *why = "kind= and funds= take numbers";
    return false;
  }
  spec.kind = Atoi(kind);
  spec.funds = Atof(funds);
  spec.name = Key(l, "name", spec.accountId);
  spec.tradePassword = Key(l, "password");
  spec.newQuerySet = Key(l, "newquery", "1") != "0";
  host_->AddAccount(spec);
  Print(Format("account %s of user %s, kind %d, funds %s", spec.accountId, spec.userId, spec.kind, Money(spec.funds)));
  return true;
}

bool Player::DoStock(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 3 || !IsNumber(l.words[2], true)) {
    *why = "a stock needs a code, a name and a last price";
    return false;
  }
  std::string market = Key(l, "market", "1");
  host_->AddStock(l.words[0], l.words[1], Atof(l.words[2]), Atoi(market));
  Print(Format("stock %s %s at %s", l.words[0], l.words[1], l.words[2]));
  return true;
}

bool Player::DoQuote(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 2 || !IsNumber(l.words[1], true)) {
    *why = "a quote needs a code and a last price";
    return false;
  }
  if (!host_->Quotes().Move(l.words[0], Atof(l.words[1]))) {
    *why = "no stock \"" + l.words[0] + "\"";
    return false;
  }
  auto q = host_->Quotes().Get(l.words[0]);
  Print(Format("quote %s last %s bid %s ask %s", l.words[0], l.words[1], Money(q->bid[0].price), Money(q->ask[0].price)));
  return true;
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
  if (!loggedIn_.insert(l.words[0]).second) {
    *why = "account \"" + l.words[0] + "\" is logged in already";
    return false;
  }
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
  auto account = host_->Broker().Account(l.words[0]);
  std::string gddm;
  for (const auto& code : account->codes)
    if (code.accountClass == q->accountClass) gddm = code.gddm;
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
  Print(Format("user places %s %s %s at %s on %s", l.words[1], l.words[4], l.words[2], l.words[3], l.words[0]));
  job->Send(nullptr, 0, 0, job->GetSerial());
  while (job->Wait(0, 0) != 0) fyx::AdvanceClock(10);
  job->Release();
  return true;
}

bool Player::DoCancel(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 2) {
    *why = "cancel needs an account and an order number";
    return false;
  }
  hostsim::SimClient* c = Client(l.words[0], why);
  if (!c) return false;
  auto account = host_->Broker().Account(l.words[0]);
  const hostsim::SimOrder* order = nullptr;
  for (const auto& o : account->orders)
    if (o.number == l.words[1]) order = &o;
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
  Print("user cancels order " + l.words[1] + " on " + l.words[0]);
  job->Send(nullptr, 0, 0, job->GetSerial());
  while (job->Wait(0, 0) != 0) fyx::AdvanceClock(10);
  job->Release();
  return true;
}

bool Player::DoAdvance(const ScenarioLine& l, std::string* why) {
  long long ms = l.words.size() == 1 ? ParseDuration(l.words[0]) : -1;
  if (ms < 0) {
    *why = "advance needs one duration";
    return false;
  }
  fyx::ui::PumpFor(ms);
  return true;
}

bool Player::DoNextDay(const ScenarioLine&, std::string*) {
  host_->Broker().NextTradingDay();
  Print(Format("next trading day %d", host_->Broker().TradingDay()));
  return true;
}

bool Player::DoPolicy(const ScenarioLine& l, std::string* why) {
  if (l.words.empty() || !IsNumber(l.words[0], false)) {
    *why = "policy needs a function number";
    return false;
  }
  WORD fn = static_cast<WORD>(Atoi(l.words[0]));
  auto& hub = host_->Requests();
  if (l.keys.count("delay")) {
    hub.SetPolicy(fn, hostsim::FunctionPolicy::Delay(Atoi(Key(l, "delay"))));
  } else if (l.keys.count("fail")) {
    hub.SetPolicy(fn, hostsim::FunctionPolicy::Failure(Key(l, "fail")));
  } else if (l.words.size() == 2 && l.words[1] == "drop") {
    hub.SetPolicy(fn, hostsim::FunctionPolicy::Drop());
  } else if (l.words.size() == 2 && l.words[1] == "clear") {
    hub.SetPolicy(fn, hostsim::FunctionPolicy{});
  } else if (l.words.size() == 2 && l.words[1] == "release") {
    hub.ReleaseDropped();
  } else {
    *why = "policy needs delay=, fail=, drop, clear or release";
    return false;
  }
  Print("policy for " + l.text.substr(l.text.find(' ') + 1));
  return true;
}

bool Player::DoFeature(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1) {
    *why = "feature needs an id";
    return false;
  }
  std::map<int, std::string> params;
  for (auto& [k, v] : l.keys) {
    if (!IsNumber(k, false)) {
      *why = "call-context parameters are numbered";
      return false;
    }
    params[Atoi(k)] = v;
  }
  if (!params.empty()) port_->Context().Set("fyx-sim", params);
  BOOL ran = port_->RunFeature(l.words[0].c_str(), 0);
  Print("feature " + l.words[0] + (ran ? " ran" : " did not run"));
  if (!params.empty()) port_->Context().Clear();
  return true;
}

bool Player::DoShow(const ScenarioLine& l, std::string* why) {
  const std::string what = l.words.empty() ? "" : l.words[0];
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
      for (const auto& h : a->holdings)
        Print(Format("  %s %s quantity %I64d sellable %I64d cost %s", h.code, h.name, h.quantity, h.Sellable(),
                     Money(h.cost)));
    } else if (what == "orders") {
      Print(Format("orders of %s: %d", a->accountId, static_cast<int>(a->orders.size())));
      for (const auto& o : a->orders)
        Print(Format("  %s %s %s %I64d at %s filled %I64d cancelled %I64d %s", o.number, o.direction ? "sell" : "buy",
                     o.code, o.quantity, Money(o.price), o.filled, o.cancelled, o.Status()));
    } else {
      Print(Format("fills of %s: %d", a->accountId, static_cast<int>(a->fills.size())));
      for (const auto& f : a->fills)
        Print(Format("  %s order %s %s %s %I64d at %s", f.number, f.orderNumber, f.direction ? "sell" : "buy", f.code,
                     f.quantity, Money(f.price)));
    }
    return true;
  }
  if (what == "quote" && l.words.size() == 2) {
    auto q = host_->Quotes().Get(l.words[1]);
    if (!q) {
      *why = "no stock \"" + l.words[1] + "\"";
      return false;
    }
    Print(Format("quote %s %s last %s limits %s..%s", q->code, q->name, Money(q->last), Money(q->downLimit),
                 Money(q->upLimit)));
    for (int i = 4; i >= 0; --i) Print(Format("  ask %d %s x %I64d", i + 1, Money(q->ask[i].price), q->ask[i].volume));
    for (int i = 0; i < 5; ++i) Print(Format("  bid %d %s x %I64d", i + 1, Money(q->bid[i].price), q->bid[i].volume));
    return true;
  }
  if (what == "features" && l.words.size() == 1) {
    Print(Format("features: %d", static_cast<int>(features_.size())));
    for (IFeatureEntry* e : features_)
      Print(Format("  %s kind %d \"%s\"", e->GetId(), e->GetKind(), e->GetTitle()));
    return true;
  }
  if (what == "requests" && l.words.size() == 1) {
    auto sent = host_->Requests().Sent();
    Print(Format("requests sent: %d, outstanding %d", static_cast<int>(sent.size()), host_->Requests().Outstanding()));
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
    } else {
      *why = "profile is system, user, common or login:ACCOUNT";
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
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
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

bool Player::DoEcho(const ScenarioLine& l, std::string*) {
  Print(l.text.size() > 5 ? l.text.substr(5) : "");
  return true;
}

bool Player::DoExpect(const ScenarioLine& l, std::string* why) {
  const std::string what = l.words.empty() ? "" : l.words[0];
  bool seen = false;
  if (what == "request" && l.words.size() == 2 && IsNumber(l.words[1], false)) {
    int fn = Atoi(l.words[1]);
    for (const auto& r : host_->Requests().Sent()) {
      if (r.function != fn) continue;
      bool all = true;
      for (auto& [k, v] : l.keys) {
        auto it = r.fields.find(Atoi(k));
        if (it == r.fields.end() || (v != "*" && it->second != v)) all = false;
      }
      seen = seen || all;
    }
  } else if (what == "answer" && l.words.size() >= 2 && IsNumber(l.words[1], false)) {
    int fn = Atoi(l.words[1]);
    std::string want = l.words.size() > 2 ? l.words[2] : "ok";
    for (const auto& a : host_->Requests().Answers())
      if (a.function == fn && ((a.answer.returnCode == 0) == (want == "ok"))) seen = true;
  } else if (what == "output" && l.words.size() == 2) {
    for (const auto& line : transcript_)
      if (line.find(l.words[1]) != std::string::npos) seen = true;
  } else if (what == "features" && l.words.size() == 2) {
    seen = static_cast<int>(features_.size()) == Atoi(l.words[1]);
  } else if (what == "holding" && l.words.size() == 4) {
    auto a = host_->Broker().Account(l.words[1]);
    for (const auto& h : a ? a->holdings : std::vector<hostsim::SimHolding>{})
      if (h.code == l.words[2] && h.quantity == Atoi64(l.words[3])) seen = true;
  } else if (what == "order" && l.words.size() == 3) {
    auto a = host_->Broker().Account(l.words[1]);
    for (const auto& o : a ? a->orders : std::vector<hostsim::SimOrder>{})
      if (o.code == l.words[2] && (!l.keys.count("filled") || o.filled == Atoi64(Key(l, "filled")))) seen = true;
  } else {
    *why = "expect what?";
    return false;
  }
  if (seen) {
    Print("ok: " + l.text);
  } else {
    ++failedExpects_;
    Print("FAILED: " + l.text);
  }
  return true;
}

}  // namespace fyxsim
