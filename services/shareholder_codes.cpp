#include "services/shareholder_codes.h"

#include <algorithm>
#include <cstring>

#include "module/client_info.h"
#include "services/sys_settings.h"

GddmRow FirstGddmRow(const ClientInfo* account) {
  return account != nullptr && account->GddmRowCount > 0 ? account->Gddms[0] : GddmRow{};
}

namespace {

// The class whose shareholder code serves a security of the host's market
// class; -1 for markets the account keeps no code for.
int GddmClassOf(int market) {
  switch (market) {
    case 0: case 4: return 0;
    case 1: case 5: return 1;
    case 2: case 3: case 12: case 13: case 14: return market;
    default: return -1;
  }
}

}  // namespace

SHORT ChooseGddm(const ClientInfo* account, GddmRow* row, int market, BOOL credit) {
  if (row == nullptr) return -1;
  if (market == row->nzhlb && (credit != FALSE) == (row->bCredit != 0)) return 0;
  if (g_nEdition == 4) credit = FALSE;
  const int cls = GddmClassOf(market);
  const int slot = cls < 0 ? -1 : MarketSlotOfClass(cls);
  if (slot < 0 || account == nullptr) return -1;
  const int mark = credit ? GddmCreditMark(slot) : GddmDefaultMark(slot);
  if (account->GddmSetMarks[mark] != 1) return -1;
  const char* text = credit ? account->CreditGddm[slot] : account->DefaultGddm[slot];
  const std::size_t n = strnlen(text, std::min(sizeof row->gddm - 1, sizeof account->DefaultGddm[slot]));
  std::memset(row->gddm, 0, sizeof row->gddm);
  std::memcpy(row->gddm, text, n);
  row->nzhlb = static_cast<SHORT>(cls);
  return 1;
}

bool AccountHoldsGddm(const ClientInfo* account, const char* gddm, int market) {
  if (account == nullptr || gddm == nullptr || *gddm == '\0') return false;
  const int cls = GddmClassOf(market);
  if (cls < 0) return false;
  const std::size_t n = std::strlen(gddm);
  const auto same = [&](const char* text, std::size_t size) {
    return strnlen(text, size) == n && std::memcmp(text, gddm, n) == 0;
  };
  const int rows = std::min(account->GddmRowCount, kMaxGddmRows);
  for (int i = 0; i < rows; ++i) {
    const GddmRow& row = account->Gddms[i];
    if (row.nzhlb == cls && same(row.gddm, sizeof row.gddm)) return true;
  }
  const int slot = MarketSlotOfClass(cls);
  if (slot < 0) return false;
  if (account->GddmSetMarks[GddmDefaultMark(slot)] == 1 && same(account->DefaultGddm[slot], sizeof account->DefaultGddm[slot]))
    return true;
  return account->GddmSetMarks[GddmCreditMark(slot)] == 1 && same(account->CreditGddm[slot], sizeof account->CreditGddm[slot]);
}
