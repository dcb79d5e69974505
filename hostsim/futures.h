// SimFutures: what the simulated broker knows of futures besides orders:
// the listed contracts (with their exchange number, price step and
// multiplier), each account's positions and the six available quantities
// the broker reports (buy/sell open, close, close today).
//
// Answers, in the columns of answer_columns.cpp:
//  - the contracts' rows of the contract list (1506): 140 code, 141 name,
//    100 exchange number, 544 price step as listed, 542 multiplier;
//  - the positions (1502): one row per position, 721 (long) or 723 (short)
//    the lots held, 756 today's lots, 204 the floating result;
//  - the available quantities (110 with field 213 = "81"): one header row,
//    then a row with 749-754.
// The trading codes are the account's shareholder codes whose class is an
// exchange number (the 1122 answer).
//
// Threads: any; one lock guards the tables. Called under the broker's lock
// (broker, then this lock), never the other way round.
#pragma once

#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "hostsim/answer.h"

namespace hostsim {

struct SimFuturesContract {
  std::string code;
  std::string name;
  int exchange = 26;             // 21 Zhengzhou, 22 Shanghai, 23 Dalian, 26 CFFEX
  std::string tick = "0.2";      // as the host lists it
  std::string multiplier = "300";
};

struct SimFuturesPosition {
  std::string code;
  int direction = 0;        // 0 long, 1 short
  long long lots = 0;
  long long todayLots = 0;  // of lots, opened today
  double cost = 0;
  double result = 0;        // floating profit (+) or loss (-)
  std::string tradingCode;
};

class SimFutures {
 public:
  void AddContract(const SimFuturesContract& c);
  std::optional<SimFuturesContract> Contract(const std::string& code) const;
  std::vector<SimFuturesContract> Contracts() const;
  void SetPositions(const std::string& accountId, std::vector<SimFuturesPosition> positions);
  void AddPosition(const std::string& accountId, const SimFuturesPosition& p);
  void SetAvailable(const std::string& accountId, const std::array<long long, 6>& quantities);

  // Rows of the contract list, in listing order.
  std::vector<SimRow> ContractRows() const;
  SimAnswer Positions(const std::string& accountId, int seatless) const;
  SimAnswer Available(const std::string& accountId) const;

 private:
  mutable std::mutex mu_;
  std::vector<SimFuturesContract> contracts_;                          // guarded by mu_
  std::map<std::string, std::vector<SimFuturesPosition>> positions_;  // guarded by mu_
  std::map<std::string, std::array<long long, 6>> available_;         // guarded by mu_
};

// Whether a 110 request asks for the futures quantities.
bool IsFuturesQuantityRequest(const SimRow& request);

}  // namespace hostsim
