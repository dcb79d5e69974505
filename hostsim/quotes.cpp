#include "hostsim/quotes.h"

#include <cmath>

namespace hostsim {

namespace {
double Round(double v, int decimals) {
  double f = std::pow(10.0, decimals);
  return std::round(v * f) / f;
}
}  // namespace

void SimQuotes::Set(Quote q) {
  double base = q.preClose > 0 ? q.preClose : q.last;
  if (q.upLimit <= 0 && base > 0) q.upLimit = Round(base * 1.1, q.decimals);
  if (q.downLimit <= 0 && base > 0) q.downLimit = Round(base * 0.9, q.decimals);
  if (q.preClose <= 0) q.preClose = q.last;
  std::string code = q.code;
  {
    std::lock_guard lk(mu_);
    quotes_[code] = std::move(q);
  }
  Changed(code);
}

bool SimQuotes::Move(const std::string& code, double last, long long depth) {
  {
    std::lock_guard lk(mu_);
    auto it = quotes_.find(code);
    if (it == quotes_.end()) return false;
    Quote& q = it->second;
    q.last = Round(last, q.decimals);
    for (int i = 0; i < 5; ++i) {
      q.bid[i].price = Round(q.last - i * q.tick, q.decimals);
      q.ask[i].price = Round(q.last + (i + 1) * q.tick, q.decimals);
      if (q.bid[i].volume <= 0) q.bid[i].volume = depth;
      if (q.ask[i].volume <= 0) q.ask[i].volume = depth;
      if (q.bid[i].price <= 0) q.bid[i] = {};
    }
  }
  Changed(code);
  return true;
}

bool SimQuotes::SetBook(const std::string& code, const std::vector<QuoteLevel>& bids,
                        const std::vector<QuoteLevel>& asks) {
  {
    std::lock_guard lk(mu_);
    auto it = quotes_.find(code);
    if (it == quotes_.end()) return false;
    Quote& q = it->second;
    for (int i = 0; i < 5; ++i) {
      q.bid[i] = i < static_cast<int>(bids.size()) ? bids[i] : QuoteLevel{};
      q.ask[i] = i < static_cast<int>(asks.size()) ? asks[i] : QuoteLevel{};
    }
  }
  Changed(code);
  return true;
}

void SimQuotes::Consume(const std::string& code, bool fromAsks, double price, long long shares) {
  std::lock_guard lk(mu_);
  auto it = quotes_.find(code);
  if (it == quotes_.end()) return;
  QuoteLevel* side = fromAsks ? it->second.ask : it->second.bid;
  for (int i = 0; i < 5; ++i)
    if (std::fabs(side[i].price - price) < 1e-9) side[i].volume = std::max(0LL, side[i].volume - shares);
  it->second.last = price;
  it->second.volume += shares;
}

std::optional<Quote> SimQuotes::Get(const std::string& code) const {
  std::lock_guard lk(mu_);
  auto it = quotes_.find(code);
  if (it == quotes_.end()) return std::nullopt;
  return it->second;
}

std::vector<Quote> SimQuotes::All() const {
  std::lock_guard lk(mu_);
  std::vector<Quote> out;
  for (auto& [code, q] : quotes_) out.push_back(q);
  return out;
}

void SimQuotes::OnChange(Listener l) { listeners_.push_back(std::move(l)); }

void SimQuotes::Changed(const std::string& code) {
  for (auto& l : listeners_) l(code);
}

}  // namespace hostsim
