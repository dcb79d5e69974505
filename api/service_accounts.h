// The accounts a service call works on, and the account filter some bodies
// take from their caller.
//
// Any thread (the caller's); the registry lock is taken only inside the
// snapshot, never with an account lock held.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

class IAddinPort;
struct ClientInfo;

// "所有帐户": the filter text that passes every account.
inline constexpr UINT kStrAllAccounts = 10340;

// Fills list (room for kServiceAccountCapacity) with the logged-in accounts
// usable for the case, the last of the snapshot first: an account with the
// special-refresh flag always; otherwise not a credit account (unless the
// all-accounts mode is on), and for case 1 (FN1) only one whose account
// token is the host's active client's. Case 1 without an active client, and
// a module that stops before or during the walk, give 0.
int CollectServiceAccounts(IAddinPort* port, ClientInfo** list, int caseNo);

#pragma pack(push, 1)
// One entry of a caller's account filter.
struct ServiceAccountFilter {
  std::int32_t qsid;
  char zjzh[132];  // account id, NUL-terminated
};
#pragma pack(pop)
static_assert(sizeof(ServiceAccountFilter) == 136);

// TRUE when the account passes: the filter text (UTF-8) is empty or the
// all-accounts text, or one of the count records names this broker number
// and account id. FALSE otherwise, also for count below 1 or no records.
BOOL MatchAccountFilter(std::string_view filterText, const ServiceAccountFilter* records, int count, int qsid,
                        std::string_view accountId);

// The filter records of a caller's account group (group name in UTF-8),
// from the host's account-group helper. None without a port or the helper,
// when it answers no count, or a count that is not plausible.
std::vector<ServiceAccountFilter> FetchGroupFilter(IAddinPort* port, const std::string& group);

// MaskUserKey: the one rule for a user key in trace lines.
#include "services/user_key_mask.h"
