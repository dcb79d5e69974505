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
