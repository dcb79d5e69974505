// `histfill`: a fill of an earlier day that another add-in's history
// service ("DorvaGN.FN17") answers for; the service, and the host's sign
// that it offers history fills, are installed by the first such line (put
// it before the view that shows the history opens).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hostsim/broker.h"
#include "hostsim/history_fills.h"
#include "hostsim/sim_client.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {

void Player::HistoryDeleter::operator()(hostsim::SimHistoryFills* history) const { delete history; }

// `histfill ACCOUNT CODE buy|sell PRICE QUANTITY [days=N] [time=HH:MM:SS]
// [order=N] [fill=N] [name=TEXT]`.
bool Player::DoHistFill(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 5 || (l.words[2] != "buy" && l.words[2] != "sell")) {
    *why = "histfill needs ACCOUNT CODE buy|sell PRICE QUANTITY";
    return false;
  }
  hostsim::SimClient* client = Host().FindClient(l.words[0]);
  if (!client) {
    *why = "no account " + l.words[0];
    return false;
  }
  const auto key = [&](const char* name, const std::string& def) {
    auto it = l.keys.find(name);
    return it == l.keys.end() ? def : it->second;
  };
  const int days = std::atoi(key("days", "1").c_str());
  if (days < 0 || days > 99) {
    *why = "histfill days must be 0..99";
    return false;
  }
  SYSTEMTIME now;
  GetLocalTime(&now);
  SYSTEMTIME then{};
  // Counted in trading days: a fill one day back from a Monday is Friday's.
  if (!hostsim::ShiftTradingDays(now.wYear, now.wMonth, now.wDay, -days, &then)) {
    *why = "the clock has no such day";
    return false;
  }
  hostsim::SimHistoryFills::Fill f;
  f.year = then.wYear;
  f.month = then.wMonth;
  f.day = then.wDay;
  const std::string time = key("time", "10:00:00");
  if (std::sscanf(time.c_str(), "%d:%d:%d", &f.hour, &f.minute, &f.second) != 3) {
    *why = "histfill time is HH:MM:SS";
    return false;
  }
  f.code = l.words[1];
  const auto quote = Host().Quotes().Get(f.code);
  f.name = key("name", quote ? quote->name : f.code);
  f.side = l.words[2] == "buy" ? 0 : 1;
  f.price = std::atof(l.words[3].c_str());
  f.quantity = std::atoi(l.words[4].c_str());
  static int serial = 0;
  ++serial;
  f.orderNumber = key("order", Format("H%d", serial));
  f.fillNumber = key("fill", Format("HC%d", serial));
  f.kind = client->GetUser()->GetAccountKind();
  f.accountId = l.words[0];
  if (!history_) {
    history_.reset(new hostsim::SimHistoryFills());
    history_->Install(Port());
  }
  history_->Add(f);
  Print(Format("history fill of %s: %04d-%02d-%02d %s %s %s %.2f x %d", f.accountId, f.year, f.month, f.day,
               time, f.code, l.words[2], f.price, f.quantity));
  return true;
}

}  // namespace fyxsim
