#include "services/request_guard.h"

void RequestGuardWatch::Sent(DWORD key, const std::string& account, DWORD now) {
  // A key given up long ago and now used again belongs to the new request.
  abandoned_.erase(key);
  out_[key] = account;
  last_ = now;
}

bool RequestGuardWatch::Answered(DWORD key, DWORD now) {
  if (abandoned_.erase(key) != 0) return false;
  if (out_.erase(key) == 0) return false;
  last_ = now;
  return true;
}

bool RequestGuardWatch::Overdue(DWORD now, DWORD bound) const { return !out_.empty() && now - last_ >= bound; }

int RequestGuardWatch::AbandonAll() {
  const int n = static_cast<int>(out_.size());
  for (const auto& [key, account] : out_) abandoned_.insert(key);
  out_.clear();
  return n;
}

int RequestGuardWatch::AbandonGone(const std::function<bool(const std::string&)>& present) {
  int n = 0;
  for (auto it = out_.begin(); it != out_.end();) {
    if (!present(it->second)) {
      abandoned_.insert(it->first);
      it = out_.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  return n;
}

void RequestGuardWatch::Clear() {
  out_.clear();
  abandoned_.clear();
}
