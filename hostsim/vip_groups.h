// SimVipGroups: the host's account-group helper "KrVipHelper" as the
// multi-account panel uses it: the group names (slot 25), a group's members
// (slot 26) and the window told of group changes (slot 27). Both lists
// follow the two-call protocol: without a buffer the helper answers -1 and
// the count; with one it fills at most the count it was given and answers
// the index to select (names) or 0 (members). "所有帐户" always comes
// first and stands for every account.
//
// Slot 31 answers an account's CTRL hot key (0-9) as SetHotKey gave it,
// 10 (none) for every other account.
//
// AddMember puts an account into a group (made when new) and tells the
// registered window (WM_ZHGROUP_CHANGED, sent) that the groups changed.
//
// Threads: the user-interface thread (the panel's calls and the scenario).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/helper_base.h"
#include "platform/base/types.h"

namespace hostsim {

class SimVipGroups final : public SimHelperBase<> {
 public:
  SimVipGroups();
  void AddMember(const std::string& group, int kind, const std::string& accountId);
  HWND Registered() const { return window_; }
  void SetHotKey(int kind, const std::string& accountId, int number);
  // The next answers without a buffer report this count (-1: the true one),
  // as a damaged helper might.
  void OverstateCounts(int count) { overstate_ = count; }

  INT_PTR CallService(INT_PTR buffer, INT_PTR count, INT_PTR, INT_PTR, INT_PTR) override;
  INT_PTR CallService26(INT_PTR group, INT_PTR buffer, INT_PTR count, INT_PTR, INT_PTR) override;
  INT_PTR CallService27(INT_PTR window, INT_PTR message, INT_PTR, INT_PTR, INT_PTR) override;
  INT_PTR CallService31(INT_PTR kind, INT_PTR account, INT_PTR, INT_PTR, INT_PTR) override;

 private:
  struct Group {
    std::string name;
    std::vector<std::pair<int, std::string>> members;
  };
  std::vector<Group> groups_;
  std::map<std::pair<int, std::string>, int> hotKeys_;
  int overstate_ = -1;
  HWND window_ = nullptr;
  UINT message_ = 0;
};

}  // namespace hostsim
