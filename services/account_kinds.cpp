#include "services/account_kinds.h"

#include <cstring>

#include "module/client_info.h"
#include "platform/text/parse.h"
#include "tessel/mlang/mlang.h"

int ZhlbToSetcode(int accountClass) {
  switch (accountClass) {
    case 0:
    case 2:
    case 12:
    case 13:
    case 14:
      return 0;
    default:
      return 1;
  }
}

int GetGddmZhlb(ClientInfo* rec, const char* shareholderCode) {
  if (rec == nullptr || shareholderCode == nullptr) return 0;
  const int rows = rec->GddmRowCount < kMaxGddmRows ? rec->GddmRowCount : kMaxGddmRows;
  for (int i = 0; i < rows; ++i) {
    if (std::strcmp(rec->Gddms[i].gddm, shareholderCode) == 0) return rec->Gddms[i].nzhlb;
  }
  return 0;
}

// No match gives class 0, whose market code is 0 as well.
int GetGddmSetcode(ClientInfo* rec, const char* shareholderCode) {
  return ZhlbToSetcode(GetGddmZhlb(rec, shareholderCode));
}

BOOL IsNewQueryKind(int kind) {
  static constexpr int kKinds[] = {1, 16, 22, 25, 26, 32, 36, 37, 38, 39, 42, 45, 46, 47, 53, 54, 55, 72};
  for (int k : kKinds) {
    if (k == kind) return TRUE;
  }
  return FALSE;
}

BOOL IsKind26(int kind) { return kind == 26 ? TRUE : FALSE; }
BOOL IsNotKind93(int kind) { return kind != 93 ? TRUE : FALSE; }

BOOL IsAccountUsable(ClientInfo* rec) { return rec != nullptr && rec->bLoggedIn.load() != 0 ? TRUE : FALSE; }

bool IsKind36Off(const ClientInfo* rec) { return rec != nullptr && rec->nKind == 36 && rec->nHostFlag1224 == 0; }

std::string GetFieldValueText(int fieldId, const char* value) {
  const std::string v = value != nullptr ? value : "";
  auto text = [](UINT id) { return std::string(GetResString(nullptr, id)); };
  const int n = Atoi(v);
  switch (fieldId) {
    case 125:
      if (n >= 0 && n <= 3) return text(10198 + n);
      if (n >= 12 && n <= 14) return text(10202 + (n - 12));
      break;
    case 130:
      if (v == "A") return text(10184);
      if (v == "V") return text(10185);
      if (n >= 0 && n <= 8) return text(10186 + n);
      break;
    case 132:
      if (n >= 0 && n <= 2) return text(10195 + n);
      break;
    case 513:
      if (n >= 0 && n <= 2) return text(10205 + n);
      break;
    case 514:
      if (n >= 0 && n <= 1) return text(10208 + n);
      break;
    default:
      break;
  }
  return v;
}

std::string GetPriceTypeText(int marketCode, int priceType) {
  UINT id = 10210;
  if (marketCode == 0) {
    static constexpr UINT kMarket0[] = {10210, 10323, 10324, 10325, 10326, 10327, 10210};
    if (priceType >= 0 && priceType <= 6) id = kMarket0[priceType];
  } else if (priceType == 4) {
    id = 10326;
  } else if (priceType == 6) {
    id = 10328;
  }
  return GetResString(nullptr, id);
}
