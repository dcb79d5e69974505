// Futures at the simulated broker and the user's custom-contract file.
//
//   contract CODE NAME LAST [exchange=N] [tick=X] [mult=M]
//   position ACCOUNT CODE long|short LOTS [today=N] [cost=P] [result=X] [code=TRADINGCODE]
//   futavail ACCOUNT BUYOPEN SELLOPEN BUYCLOSE SELLCLOSE BUYTODAY SELLTODAY
//   zdyhy ACCOUNT [CODE...] [count=N]
//
// A contract is listed with its quote (a ladder around LAST one step
// apart) and in the contract list the host answers. Positions and the six
// available quantities are what the broker answers for the account. zdyhy
// writes the custom-contract file of the account's user in the host's log
// folder, the fixed block of 6,004 bytes: the listed contracts named, in
// order; count= writes another count (a damaged file).
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "hostsim/sim_client.h"
#include "hostsim/sim_host.h"
#include "platform/text/format.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {

namespace {

std::string Opt(const ScenarioLine& l, const char* name, const std::string& def) {
  auto it = l.keys.find(name);
  return it == l.keys.end() ? def : it->second;
}

// A decimal number written in full (no sign unless allowed, no exponent).
bool Decimal(const std::string& s, bool negative = false) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  if (*end != '\0') return false;
  return negative || s[0] != '-';
}

bool Whole(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

void PutText(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size() < size - 1 ? text.size() : size - 1);
}

}  // namespace

bool Player::DoContract(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 3 || !Decimal(l.words[2])) {
    *why = "a contract needs a code, a name and a last price";
    return false;
  }
  hostsim::SimFuturesContract c;
  c.code = l.words[0];
  c.name = l.words[1];
  const std::string exchange = Opt(l, "exchange", "26");
  c.tick = Opt(l, "tick", "0.2");
  c.multiplier = Opt(l, "mult", "300");
  if (!Whole(exchange) || !Decimal(c.tick) || std::atof(c.tick.c_str()) <= 0 || !Whole(c.multiplier)) {
    *why = "exchange= and mult= take whole numbers, tick= a step above 0";
    return false;
  }
  c.exchange = std::atoi(exchange.c_str());
  host_->AddFuturesContract(c, std::atof(l.words[2].c_str()));
  Print(Format("contract %s %s at %s (exchange %d, tick %s, multiplier %s)", c.code, c.name, l.words[2], c.exchange,
               c.tick, c.multiplier));
  return true;
}

bool Player::DoPosition(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 4 || (l.words[2] != "long" && l.words[2] != "short") || !Whole(l.words[3])) {
    *why = "a position needs an account, a contract, long or short and the lots";
    return false;
  }
  if (!host_->FindClient(l.words[0]) || !host_->Broker().Futures().Contract(l.words[1])) {
    *why = "the account or the contract is not defined";
    return false;
  }
  hostsim::SimFuturesPosition p;
  p.code = l.words[1];
  p.direction = l.words[2] == "long" ? 0 : 1;
  p.lots = std::atoll(l.words[3].c_str());
  const std::string today = Opt(l, "today", "0"), cost = Opt(l, "cost", "0"), result = Opt(l, "result", "0");
  if (!Whole(today) || !Decimal(cost) || !Decimal(result, true)) {
    *why = "today= takes lots, cost= a price, result= an amount";
    return false;
  }
  p.todayLots = std::atoll(today.c_str());
  p.cost = std::atof(cost.c_str());
  p.result = std::atof(result.c_str());
  p.tradingCode = Opt(l, "code", "");
  host_->Broker().Futures().AddPosition(l.words[0], p);
  Print(Format("position %s %s %s %s lots", l.words[0], p.code, l.words[2], l.words[3]));
  return true;
}

bool Player::DoFutAvail(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 7) {
    *why = "futavail needs an account and six quantities";
    return false;
  }
  std::array<long long, 6> q{};
  for (size_t i = 0; i < 6; ++i) {
    if (!Whole(l.words[i + 1])) {
      *why = "quantities are whole numbers";
      return false;
    }
    q[i] = std::atoll(l.words[i + 1].c_str());
  }
  host_->Broker().Futures().SetAvailable(l.words[0], q);
  Print("available quantities of " + l.words[0] + " set");
  return true;
}

bool Player::DoZdyhy(const ScenarioLine& l, std::string* why) {
  hostsim::SimClient* client = l.words.empty() ? nullptr : host_->FindClient(l.words[0]);
  if (!client) {
    *why = "zdyhy needs a defined account";
    return false;
  }
  // The file's block: count, then exchange[50][50], code[50][50],
  // tick[50][10], multiplier[50][10].
  struct Block {
    std::uint32_t count;
    char exchange[50][50];
    char code[50][50];
    char tick[50][10];
    char multiplier[50][10];
  };
  static_assert(sizeof(Block) == 6004);
  Block b = {};
  for (size_t i = 1; i < l.words.size(); ++i) {
    auto c = host_->Broker().Futures().Contract(l.words[i]);
    if (!c || b.count >= 50) {
      *why = "\"" + l.words[i] + "\" is no listed contract (or more than 50)";
      return false;
    }
    const size_t k = b.count++;
    PutText(b.exchange[k], sizeof b.exchange[k], std::to_string(c->exchange));
    PutText(b.code[k], sizeof b.code[k], c->code);
    PutText(b.tick[k], sizeof b.tick[k], c->tick);
    PutText(b.multiplier[k], sizeof b.multiplier[k], c->multiplier);
  }
  const std::string count = Opt(l, "count", "");
  if (!count.empty()) {
    if (!Whole(count)) {
      *why = "count= takes a whole number";
      return false;
    }
    b.count = static_cast<std::uint32_t>(std::strtoul(count.c_str(), nullptr, 10));
  }
  const std::string path = host_->LogPath() + client->GetUser()->GetUserId() + "_zdyhy.qh";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&b), sizeof b);
  if (!out) {
    *why = "the file could not be written";
    return false;
  }
  Print(Format("custom contracts of %s: %u in %s", l.words[0], b.count, RelativeToFolder(path)));
  return true;
}

}  // namespace fyxsim
