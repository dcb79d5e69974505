/*
 * Keeps account groups and hot keys in memory and serves them through integer-typed service calls,
 * whose arguments are cast back to pointers, handles or numbers. Groups and members are listed in
 * the order they were added, so an index stays valid as groups grow. A caller asks for a count,
 * allocates, then asks again with a buffer; a change in between is handled by copying no more than
 * both sides hold. AddMember changes the lists first and then notifies the window registered
 * through CallService27.
 */
#include "hostsim/vip_groups.h"

#include <algorithm>
#include <cstring>

#include "host/helper_records.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace hostsim {

SimVipGroups::SimVipGroups() { groups_.push_back({"所有帐户", {}}); }

void SimVipGroups::AddMember(const std::string& group, int kind, const std::string& accountId) {
  // An unknown group is appended at the end. Members are not checked for duplicates, so adding an
  // account twice lists it twice.
  auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.name == group; });
  if (it == groups_.end()) it = groups_.insert(groups_.end(), Group{group, {}});
  it->members.emplace_back(kind, accountId);
  // SendMessage returns only after the window has handled it, so its handler can already read the
  // new member from here.
  if (window_ != nullptr && message_ != 0 && IsWindow(window_)) SendMessage(window_, message_, 0, 1);
}

INT_PTR SimVipGroups::CallService(INT_PTR buffer, INT_PTR count, INT_PTR, INT_PTR, INT_PTR) {
  auto* n = reinterpret_cast<int*>(count);
  if (n == nullptr) return 0;
  if (buffer == 0) {
    *n = overstate_ >= 0 ? overstate_ : static_cast<int>(groups_.size());
    return -1;
  }
  char* out = reinterpret_cast<char*>(buffer);
  // A negative count becomes 0. With three groups, a count of 2 copies two names and a count of 5
  // copies three.
  const size_t fit = std::min(groups_.size(), static_cast<size_t>(std::max(*n, 0)));
  for (size_t i = 0; i < fit; ++i)
    std::strncpy(out + i * host::kGroupNameSize, groups_[i].name.c_str(), host::kGroupNameSize - 1);
  return 0;
}

INT_PTR SimVipGroups::CallService26(INT_PTR group, INT_PTR buffer, INT_PTR count, INT_PTR, INT_PTR) {
  auto* n = reinterpret_cast<int*>(count);
  const char* name = reinterpret_cast<const char*>(group);
  if (n == nullptr || name == nullptr) return 0;
  auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.name == name; });
  // An unknown group answers 0 with a zero count, with or without a buffer, unlike the -1 of a
  // size query.
  if (it == groups_.end()) {
    *n = 0;
    return 0;
  }
  if (buffer == 0) {
    *n = overstate_ >= 0 ? overstate_ : static_cast<int>(it->members.size());
    return -1;
  }
  auto* out = reinterpret_cast<host::ZhGroupMember*>(buffer);
  const size_t fit = std::min(it->members.size(), static_cast<size_t>(std::max(*n, 0)));
  for (size_t i = 0; i < fit; ++i) {
    out[i].kind = static_cast<std::uint32_t>(it->members[i].first);
    std::strncpy(out[i].accountId, it->members[i].second.c_str(), sizeof out[i].accountId - 1);
  }
  return 0;
}

INT_PTR SimVipGroups::CallService27(INT_PTR window, INT_PTR message, INT_PTR, INT_PTR, INT_PTR) {
  window_ = reinterpret_cast<HWND>(window);
  message_ = static_cast<UINT>(message);
  // Message 0 ends the registration, whatever window came with it.
  if (message_ == 0) window_ = nullptr;
  return 0;
}

void SimVipGroups::SetHotKey(int kind, const std::string& accountId, int number) {
  hotKeys_[{kind, accountId}] = number;
}

INT_PTR SimVipGroups::CallService31(INT_PTR kind, INT_PTR account, INT_PTR, INT_PTR, INT_PTR) {
  constexpr int kNone = 10;
  const char* id = reinterpret_cast<const char*>(account);
  if (id == nullptr) return kNone;
  // The kind is part of the key, so the same account id under another kind has its own hot key or
  // none.
  auto it = hotKeys_.find({static_cast<int>(kind), id});
  return it == hotKeys_.end() ? kNone : it->second;
}

}  // namespace hostsim
