#include "core/push_listener.h"

#include <cstdlib>
#include <string>

#include "accounts/account_indexes.h"
#include "accounts/account_registry.h"
#include "accounts/default_accounts.h"
#include "accounts/paired_legs.h"
#include "host/addin_port.h"
#include "host/job_listener.h"
#include "host/kr_client.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "services/account_kinds.h"
#include "services/account_lists.h"
#include "services/host_objects.h"
#include "tessel/mlang/mlang.h"

namespace {

namespace field = host::field;

constexpr int kKindJoinedId = 32;     // the account id is the user id, maybe with field 121
constexpr int kPairedMarker = -763;   // field 510 of a paired-order request
constexpr int kAccountIdMax = 99;
constexpr UINT kStrHoldingLocked = 10058;   // "该帐户的股份已锁仓!"
constexpr UINT kStrHoldingFrozen = 10937;   // "卖出的股份已经被套利系统冻结"
// Funds frozen by paired orders: a text of the module's own list, since the
// host's 10938 is the title of the holdings query feature and tells the user
// nothing.
constexpr UINT kStrFundsFrozen = 11200;     // "买入所需的资金已经被套利系统冻结"

// Keeps a record from being freed by a logout while the checks read it.
class Pin {
 public:
  explicit Pin(ClientInfo* rec) : rec_(rec) { pinned_ = PinAccount(rec_, &state_) != FALSE; }
  ~Pin() {
    if (pinned_) PinAccount(rec_, &state_);
  }
  Pin(const Pin&) = delete;
  Pin& operator=(const Pin&) = delete;
  bool pinned() const { return pinned_; }

 private:
  ClientInfo* rec_;
  int state_ = TRUE;
  bool pinned_ = false;
};

template <int N>
struct FieldText {
  char text[N] = {};
  FieldText(IKrPushRecord* record, int id) { record->GetFieldText(id, text, N, nullptr); }
  bool empty() const { return text[0] == '\0'; }
};

// The id the account is registered under for its kind.
std::string AccountIdOf(IKrUser* user, int kind, const char* text121) {
  const char* userId = user->GetUserId();
  if (!userId) userId = "";
  if (kind == kKindJoinedId)
    return user->GetSingleAccountFlag(0, 0) == 1 ? std::string(userId) : std::string(userId) + " " + text121;
  std::string id = *text121 ? text121 : userId;
  if (id.size() > static_cast<size_t>(kAccountIdMax)) id.resize(kAccountIdMax);
  return id;
}

// The reason the order must not go out, or null.
const char* CheckOrder(IKrPushRecord* record, ClientInfo* rec) {
  const FieldText<7> code(record, field::kCode);
  const FieldText<31> gddm(record, field::kGddm);
  const FieldText<31> seat(record, field::kSeat);
  const FieldText<4> direction(record, field::kDirection);
  const int bsflag = std::atoi(direction.text);

  if (rec->nGfLockCount.load() > 0 && g_nLockedHoldings.load() != 0 &&
      IsHoldingLocked(rec, code.text, GetGddmSetcode(rec, gddm.text), gddm.text, seat.text))
    return GetResString(nullptr, kStrHoldingLocked);

  const FieldText<10> marker(record, field::kPairedMarker);
  const int paired = std::atoi(marker.text) == kPairedMarker ? 1 : 0;
  int pairedNumber = -1;
  if (paired) {
    const FieldText<10> number(record, field::kPairedNumber);
    pairedNumber = static_cast<int>(std::atol(number.text));
  }

  const FieldText<10> openClose(record, field::kOpenClose);
  const bool closing = !openClose.empty() && std::atoi(openClose.text) != 0;
  const bool selling = openClose.empty() && bsflag == 1;
  if (closing || selling) {
    const long long frozen =
        closing ? GetHoldingQuantityB(rec, code.text, gddm.text, seat.text, paired, pairedNumber, bsflag)
                : GetHoldingQuantityA(rec, code.text, gddm.text, seat.text, paired, pairedNumber, bsflag);
    if (frozen <= 0) return nullptr;
    const FieldText<15> quantity(record, field::kQuantity);
    const long long requested = std::atol(quantity.text);
    const long long held = closing ? GetPositionVolume(rec, code.text, gddm.text, seat.text, bsflag)
                                   : FindAccountRecord(rec, code.text, gddm.text, seat.text);
    return held - frozen < requested ? GetResString(nullptr, kStrHoldingFrozen) : nullptr;
  }

  const double frozenFunds = GetHoldingQuantityC(rec, paired, pairedNumber);
  if (frozenFunds <= 0) return nullptr;
  return GetAccountFunds(rec) < frozenFunds ? GetResString(nullptr, kStrFundsFrozen) : nullptr;
}

}  // namespace

void OnPushRecord(IAddinPort* port, IKrPushRecord* record) {
  if (!record || g_bExit.load() || !port || port->IsAddinDisabled()) return;
  if (record->GetFunction() != host::fn::kOrder) return;
  const HostRef<IKrUser> user(AcquireBorrowed(record->GetUser()));
  if (!user.get()) return;
  const int kind = user.get()->GetAccountKind();
  const FieldText<50> text121(record, field::kAccountId);
  const std::string accountId = AccountIdOf(user.get(), kind, text121.text);
  if (g_bExit.load()) return;
  // An account the module has not logged in has no locks or paired orders
  // here to check against.
  ClientInfo* rec = FindAccountByTypeIdChecked(kind, accountId.c_str(), 1);
  if (!rec) return;
  Pin pin(rec);
  if (!pin.pinned()) return;
  if (const char* reason = CheckOrder(record, rec)) record->Refuse(0, reason);
}
