#include "hostsim/futures.h"

#include <cstdio>

#include "host/request_fields.h"

namespace hostsim {

namespace {

namespace f = host::field;

std::string Money(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

void SimFutures::AddContract(const SimFuturesContract& c) {
  std::lock_guard lk(mu_);
  for (auto& known : contracts_) {
    if (known.code == c.code) {
      known = c;
      return;
    }
  }
  contracts_.push_back(c);
}

std::optional<SimFuturesContract> SimFutures::Contract(const std::string& code) const {
  std::lock_guard lk(mu_);
  for (const auto& c : contracts_)
    if (c.code == code) return c;
  return std::nullopt;
}

std::vector<SimFuturesContract> SimFutures::Contracts() const {
  std::lock_guard lk(mu_);
  return contracts_;
}

void SimFutures::SetPositions(const std::string& accountId, std::vector<SimFuturesPosition> positions) {
  std::lock_guard lk(mu_);
  positions_[accountId] = std::move(positions);
}

void SimFutures::AddPosition(const std::string& accountId, const SimFuturesPosition& p) {
  std::lock_guard lk(mu_);
  positions_[accountId].push_back(p);
}

void SimFutures::SetAvailable(const std::string& accountId, const std::array<long long, 6>& quantities) {
  std::lock_guard lk(mu_);
  available_[accountId] = quantities;
}

std::vector<SimRow> SimFutures::ContractRows() const {
  std::lock_guard lk(mu_);
  std::vector<SimRow> rows;
  for (const auto& c : contracts_)
    rows.push_back({{f::kCode, c.code},
                    {f::kName, c.name},
                    {f::kMarketFlag, std::to_string(c.exchange)},
                    {f::kPriceTick, c.tick},
                    {f::kInt542, c.multiplier}});
  return rows;
}

SimAnswer SimFutures::Positions(const std::string& accountId, int) const {
  std::lock_guard lk(mu_);
  SimAnswer ans;
  auto it = positions_.find(accountId);
  if (it == positions_.end()) return ans;
  for (const auto& p : it->second) {
    std::string name;
    int exchange = 0;
    for (const auto& c : contracts_) {
      if (c.code != p.code) continue;
      name = c.name;
      exchange = c.exchange;
    }
    const bool buy = p.direction == 0;
    ans.rows.push_back({{f::kCode, p.code},
                        {f::kName, name},
                        {f::kRemark, buy ? "买入" : "卖出"},
                        {f::kDirection, buy ? "0" : "1"},
                        {f::kHolding721, buy ? std::to_string(p.lots) : ""},
                        {f::kHolding723, buy ? "" : std::to_string(p.lots)},
                        {f::kFuturesToday756, std::to_string(p.todayLots)},
                        {f::kCostPrice, Money(p.cost)},
                        {f::kFloatingPl, Money(p.result)},
                        {f::kFuturesColour757, Money(p.result)},
                        {f::kAccountClass, std::to_string(exchange)},
                        {f::kMarketFlag, std::to_string(exchange)},
                        {f::kGddm, p.tradingCode},
                        {f::kAccountId, accountId}});
  }
  return ans;
}

SimAnswer SimFutures::Available(const std::string& accountId) const {
  std::lock_guard lk(mu_);
  std::array<long long, 6> q{};
  auto it = available_.find(accountId);
  if (it != available_.end()) q = it->second;
  SimAnswer ans;
  // The host's answer carries a header row before the quantities.
  ans.rows.push_back({});
  SimRow row;
  for (int i = 0; i < 6; ++i) row[f::kBuyOpen + i] = std::to_string(q[static_cast<size_t>(i)]);
  ans.rows.push_back(std::move(row));
  return ans;
}

bool IsFuturesQuantityRequest(const SimRow& request) {
  auto it = request.find(f::kHoldingKind213);
  return it != request.end() && it->second == "81";
}

}  // namespace hostsim
