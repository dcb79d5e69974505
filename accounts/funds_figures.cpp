/*
 * Copies one currency group's six sums out of Zj1 while holding the lock under which
 * ParseZjGfAnswer replaces Zj1, so all six come from the same parse.
 */
#include "accounts/funds_figures.h"

#include "module/client_info.h"

bool ReadFundsFigures(ClientInfo* rec, int currency, FundsFigures* out) {
  if (rec == nullptr || rec->pFundsLock1 == nullptr || currency < 0 || currency >= kCurrencyGroups) return false;
  const int c = currency;
  ScopedLock lock(*rec->pFundsLock1);
  out->balance = rec->Zj1.balance[c];
  out->available = rec->Zj1.available[c];
  out->stated = rec->Zj1.stated310[c];
  out->total = rec->Zj1.total[c];
  out->profit = rec->Zj1.holdings204[c];
  out->value = rec->Zj1.value205[c];
  out->statedAsIs = rec->GTZZC != 0;
  return true;
}
