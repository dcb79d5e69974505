// Logged-in accounts and their state for callers: the account lists FN6 and
// FN268, the funds of one account (FN270), its login state (FN267), whether
// its funds and holdings came back (FN35, FN48), its query function numbers
// (FN14) and the real account ids of a user (FN43).
//
// Funds are copied under the account's funds lock while it is pinned. The
// fixed answers are built over a copy of the caller's record and copied back
// only when the caller's buffer holds all of it.
#include <cstring>

#include "accounts/account_registry.h"
#include "api/lists_records.h"
#include "api/service_accounts.h"
#include "api/service_bodies.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "services/trace_log.h"

namespace {

using namespace lists;

template <class Answer>
class FixedAnswer {
 public:
  FixedAnswer(ServiceCall& call, bool setSize) : call_(call) {
    fits_ = call.out != nullptr && call.Capacity() >= static_cast<int>(sizeof(Answer));
    if (fits_) std::memcpy(&value_, call.out, sizeof(Answer));
    if (setSize) call.SetOutLen(static_cast<int>(sizeof(Answer)));
  }
  ~FixedAnswer() {
    if (fits_) std::memcpy(call_.out, &value_, sizeof(Answer));
  }
  FixedAnswer(const FixedAnswer&) = delete;
  FixedAnswer& operator=(const FixedAnswer&) = delete;
  Answer* operator->() { return &value_; }
  void Drop() { fits_ = false; }

 private:
  ServiceCall& call_;
  Answer value_{};
  bool fits_ = false;
};

// The five funds amounts of the last funds answer (fields 714, 300, 204,
// 308 plus 709, 525) and the sixth (717) split by its sign. Caller holds
// the funds lock.
// Into a packed record: the fields are copied as bytes, never bound to a
// reference (they need not be aligned).
template <class Record>
void CopyAmounts(const ClientInfo& acc, Record& r) NO_THREAD_SAFETY_ANALYSIS {
  const double* f = acc.ExtraFunds;
  const double amounts[5] = {f[0], f[1], f[2], f[3] + f[4], f[5]};
  const double credit = f[6] >= 0 ? f[6] : 0;
  const double debit = f[6] < 0 ? f[6] * -1.0 : 0;
  std::memcpy(r.amounts, amounts, sizeof amounts);
  std::memcpy(&r.credit, &credit, sizeof credit);
  std::memcpy(&r.debit, &debit, sizeof debit);
}


}  // namespace

BOOL ServiceFn6(ServiceCall& call) {
  ListWriter w(call, sizeof(AccountRow));
  for (int i = 0; i < call.accountCount && !g_bExit && !w.Full(); ++i) {
    ClientInfo* acc = call.accounts[i];
    if (!acc) continue;
    BodyPin pin(acc, kTagAccounts);
    if (!pin.Held()) continue;
    if (auto* r = static_cast<AccountRow*>(w.Next())) {
      PutBranch(r->branch, acc->nBranch);
      PutText(r->zjzh, acc->szAccountId);
      ScopedLock lock(*acc->pFundsLock1);
      std::memcpy(r->balance, acc->Zj1.balance, sizeof r->balance);
    }
    pin.Release(1);
  }
  return w.Finish();
}

BOOL ServiceFn268(ServiceCall& call) {
  // No size query: a capacity of 0 or below answers no rows.
  const int capacity = call.out && call.Capacity() > 0 ? call.Capacity() / static_cast<int>(sizeof(AccountRowEx)) : 0;
  auto* rows = call.Out<AccountRowEx>();
  int n = 0;
  for (int i = 0; i < call.accountCount && !g_bExit && n < capacity; ++i) {
    ClientInfo* acc = call.accounts[i];
    if (!acc) continue;
    BodyPin pin(acc, std::string(kTagAccounts) + "...64");
    if (!pin.Held()) continue;
    AccountRowEx& r = rows[n++];
    std::string line;
    {
      ScopedLock lock(*acc->pFundsLock1);
      // The user key and the account id are enough to trade: the log shows
      // the key masked.
      line = Format("%d %s %s %.2f", acc->nBranch, acc->szRequestAccount.c_str(),
                    MaskUserKey(acc->szUserKey).c_str(), acc->Zj1.balance[0]);
      PutBranch(r.branch, acc->nBranch);
      PutText(r.realzjzh, acc->szRequestAccount);
      r.zero = 0;
      std::memcpy(r.balance, acc->Zj1.balance, sizeof r.balance);
      PutText(r.szUserKey, acc->szUserKey);
      CopyAmounts(*acc, r);
    }
    pin.Release(1);
    WriteTraceLogZhinfo(line.c_str());
  }
  call.SetOutLen(n * static_cast<int>(sizeof(AccountRowEx)));
  return TRUE;
}

BOOL ServiceFn270(ServiceCall& call) {
  const auto* q = call.In<TokenAccountRequest>();
  FixedAnswer<AccountFunds> a(call, true);
  ClientInfo* acc = FindAccountByNames(GetText(q->szToken).c_str(), GetText(q->zjzh).c_str(), FALSE);
  if (!acc) return TRUE;
  BodyPin pin(acc, kTagAccounts);
  if (!pin.Held()) return TRUE;
  {
    ScopedLock lock(*acc->pFundsLock1);
    a->balance0 = acc->Zj1.balance[0];
    CopyAmounts(*acc, *a.operator->());
  }
  pin.Release(1);
  return TRUE;
}

BOOL ServiceFn267(ServiceCall& call) {
  const auto* q = call.In<TokenAccountRequest>();
  FixedAnswer<LoginState> a(call, true);
  ClientInfo* acc = FindAccountByNames(GetText(q->szToken).c_str(), GetText(q->zjzh).c_str(), FALSE);
  a->bLoggedIn = acc ? 1 : 0;
  a->bReady = acc ? acc->bReady.load() : 0;
  return TRUE;
}

BOOL ServiceFn35(ServiceCall& call) {
  const auto* q = call.In<OrderStatsRequest>();
  ClientInfo* acc = FindAccountByTypeIdChecked(q->qsid, GetText(q->zjzh).c_str(), FALSE);
  PutAnswer(call, static_cast<std::int32_t>(acc ? acc->bFundsLoaded.load() : 0));
  return TRUE;
}

BOOL ServiceFn48(ServiceCall& call) {
  const auto* q = call.In<AccountTokenRequest>();
  const std::string token = GetText(q->szToken);
  const std::string zjzh = GetText(q->zjzh);
  ClientInfo* acc = FindAccountByNames(token.c_str(), zjzh.c_str(), FALSE);
  int queried = 0;
  // Pinned for the funds read, so that a logout cannot free the record
  // under it.
  int pinState = TRUE;
  if (acc && acc->bFundsLoaded && PinAccount(acc, &pinState)) {
    {
      ScopedLock lock(*acc->pFundsLock1);
      queried = acc->Zj1.available[0] > 0 ? 1 : 0;
    }
    PinAccount(acc, &pinState);
  }
  PutAnswer(call, static_cast<std::int32_t>(queried));
  WriteTraceLogZhinfo(Format("%s %s bquery=%d", MaskUserKey(token).c_str(), zjzh.c_str(), queried).c_str());
  return TRUE;
}

BOOL ServiceFn14(ServiceCall& call) {
  const auto* q = call.In<OrderStatsRequest>();
  FixedAnswer<QueryFunctions> a(call, false);
  call.SetOutLen(0);
  ClientInfo* acc = FindAccountByTypeIdChecked(q->qsid, GetText(q->zjzh).c_str(), FALSE);
  if (!acc) {
    a.Drop();
    return TRUE;
  }
  BodyPin pin(acc, kTagQueryFunctions);
  if (!pin.Held()) {
    a.Drop();
    return TRUE;
  }
  // Funds, holdings, orders and fills queries, then the fill paging field.
  a->numbers[0] = acc->nFundsFunc;
  a->numbers[1] = acc->nHoldingsFunc;
  a->numbers[2] = acc->nOrdersFunc;
  a->numbers[3] = acc->nFillsFunc;
  a->numbers[4] = acc->nPositionField;
  a->numbers[5] = 0;
  call.SetOutLen(static_cast<int>(sizeof(QueryFunctions)));
  pin.Release(1);
  return TRUE;
}

BOOL ServiceFn43(ServiceCall& call) {
  const std::string userKey = GetText(call.In<char>(), 100);
  ListWriter w(call, 100);
  for (int i = 0; i < call.accountCount && !g_bExit && !w.Full(); ++i) {
    ClientInfo* acc = call.accounts[i];
    if (!acc || acc->szUserKey != userKey) continue;
    if (auto* r = static_cast<char*>(w.Next())) PutText(r, 100, acc->szRequestAccount);
  }
  return w.Finish();
}
