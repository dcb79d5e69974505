// One account's funds figures in one currency group, as the panels' funds
// lines sum them. Read under the account's funds lock 1 (taken here).
#pragma once

struct ClientInfo;

struct FundsFigures {
  double balance = 0;    // 余额
  double available = 0;  // 可用
  double stated = 0;     // total assets as the host's funds rows state them (field 310)
  double total = 0;      // total assets as the funds parse took them (stated or computed)
  double profit = 0;     // the holdings' floating profit (field 204)
  double value = 0;      // the funds rows' market value (field 205, when the row flags it)
  // The host's totals are used as they are: holdings values are not added.
  bool statedAsIs = false;

  // What the host's total holds beyond the parse's, plus the holdings' profit.
  double ReferenceProfit() const { return stated - total + profit; }
};

// False (and out untouched) for an account without funds lock, or a
// currency group out of range.
bool ReadFundsFigures(ClientInfo* rec, int currency, FundsFigures* out);
