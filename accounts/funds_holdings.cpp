/*
 * Turns the cached funds and holdings answers of an account into its holdings tables, their lookup
 * indexes and its per-currency sums. ParseZjGfAnswer reads the holdings rows first, because their
 * market values are the base to which computed funds totals are added, then the funds rows, and
 * publishes the result as Zj1. ParseAnswerFields parses a funds answer alone into Zj2 and uses the
 * balances in Zj1 only for comparison. Rows are parsed into local copies and published under the
 * account's locks, so a logout or module stop during a row loop leaves unpublished data behind
 * without harm to the live tables.
 */
#include "accounts/funds_holdings.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "accounts/account_trace.h"
#include "accounts/request_layer.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/account_kinds.h"
#include "services/sys_settings.h"
#include "services/user_key_mask.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/safe_sprintf.h"

namespace f = host::field;

namespace {

constexpr UINT kTextParseStart = 10781;  // "开始分析资金股份..."
constexpr UINT kTextParseDone = 10782;   // "完成分析资金股份..."
// A market value counts as moved from one ten-thousandth on; the margin
// keeps 10.0001 - 10 (just below 0.0001 in binary) a move.
constexpr double kValueStep = 0.0001 - 1e-9;

// Asked again for each row, so a long answer is abandoned soon after a logout or module stop.
bool Alive(const ClientInfo* rec) { return rec->bLoggedIn && !g_bExit; }

// The cached answer of the account's query function through slot.
IKrJob* CachedAnswer(ClientInfo* rec, IKrClient* client, int function, int slot) {
  return rec->pPort->GetCachedJob(client, FyxCacheName(rec->szToken.c_str(), function, slot).c_str(), 0);
}

// The client of the funds slot and its cached funds answer; null (and
// nothing held) when either is missing.
IKrJob* FundsAnswer(ClientInfo* rec, int slot, IKrClient** client) {
  *client = SlotClient(rec, slot);
  // On success the caller holds two references, the client and the answer, and must release both.
  IKrJob* funds = *client ? CachedAnswer(rec, *client, rec->nFundsFunc, slot) : nullptr;
  if (!funds && *client) {
    (*client)->Release();
    *client = nullptr;
  }
  return funds;
}

// The buffer starts zeroed, so a field the call leaves unwritten reads as empty text.
std::string Text(IKrJob* job, int field) {
  char buf[200] = {};
  job->GetFieldValue(field, buf, 198, 0);
  return buf;
}
double Num(IKrJob* job, int field) { return Atof(Text(job, field)); }
int Int(IKrJob* job, int field) { return Atoi(Text(job, field)); }

// Cut by the host's code-page-936 width, then to the field: the UTF-8 form
// of a name can be half as long again as its 936 bytes.
void Copy(char* dst, size_t size, const std::string& src, size_t maxBytes) {
  const std::string cut = Cut936(src, maxBytes < size ? maxBytes : size - 1);
  fyx::mlang::CopyText(dst, static_cast<std::ptrdiff_t>(size), cut);
}

// Three decimals when at least three characters follow the point.
int PriceDecimals(const std::string& text) {
  // For example "12.345" gives 3, while "12.34" and "12" give 2.
  const size_t dot = text.find('.');
  return dot != std::string::npos && text.size() - dot - 1 >= 3 ? 3 : 2;
}

// The host's own ratio wins when present. Otherwise the percentage is computed, with the sign
// turned for a negative cost so that a gain stays positive: cost -2 and last 3 give 5 / -2 * -100
// = 250. A zero cost or a last price below 0.001 gives 0, which also avoids dividing by zero.
double ProfitRatio(const std::string& f230, double cost, double last) {
  if (!f230.empty()) return Atof(f230);
  if (cost > 0 && last >= 0.001) return (last - cost) / cost * 100;
  if (cost < 0 && last >= 0.001) return (last - cost) / cost * -100;
  return 0;
}

void TraceText(UINT id) {
  const char* t = GetResString(nullptr, id);
  TraceMain(t ? t : "");
}

// Points at the caller's two results. A move in market value alone raises only changed; new rows,
// other quantities or another balance raise both. Once both are up, the remaining comparisons are
// skipped.
struct Flags {
  int* changed;
  int* substantial;
  bool Both() const { return *changed && *substantial; }
  void SetBoth() { *changed = *substantial = 1; }
};

// What the holdings rows give the funds parse and the per-group sums.
struct HoldingsTotals {
  double total[kCurrencyGroups] = {};  // the base of each computed funds total
};

// Reads one holdings row into slot w (and its extended copy); true when the
// row is kept.
bool ReadHoldingRow(ClientInfo* rec, IKrJob* job, GfListItem& w, GfListItemEx& x, ZjSummary& zj,
                    HoldingsTotals& totals, Flags& flags) {
  const std::string code = Text(job, f::kCode);
  if (code.empty()) return false;
  const std::string account = Text(job, f::kAccountId);
  // A row that names another account is skipped; a row without an account field is taken as this
  // account's.
  if (!account.empty() && account != rec->szRequestAccount) return false;
  // The slot may still hold a row that was read and not kept, since the caller moves on only after
  // a kept row.
  w = GfListItem{};
  Copy(w.zqdm, sizeof w.zqdm, code, 6);
  if (!account.empty()) Copy(w.zjzh, sizeof w.zjzh, account, 31);
  w.gfsl = Atoi64(Text(job, f::kHoldingQuantity));
  w.kmsl = Atoi64(Text(job, f::kSellable));
  w.sz = Num(job, f::kMarketValue);
  Copy(w.zqmc, sizeof w.zqmc, Text(job, f::kName), 19);
  Copy(w.gddm, sizeof w.gddm, Text(job, f::kGddm), 30);
  w.zhlb = GetGddmZhlb(rec, w.gddm);
  w.setcode = static_cast<SHORT>(rec->nParam500 ? w.zhlb : ZhlbToSetcode(w.zhlb));
  w.yk = Num(job, f::kFloatingPl);
  w.cbj = static_cast<float>(Num(job, f::kCostPrice));
  const std::string last = Text(job, f::kLastPrice);
  w.zxj = static_cast<float>(Atof(last));
  w.nDecimals = PriceDecimals(last);
  w.ykbl = ProfitRatio(Text(job, f::kProfitRatio), w.cbj, w.zxj);
  w.f215 = Int(job, f::kBoughtToday);
  w.f631 = Int(job, f::kSoldToday);
  Copy(w.xwdm, sizeof w.xwdm, Text(job, f::kSeat), 11);

  // The sums are taken before the keep test below, so a row that is not listed still adds its
  // profit and value. A class without a currency group is left out of the sums but can still be
  // listed.
  const int g = CurrencyGroupOfClass(w.zhlb);
  if (g >= 0) {
    const double value = rec->GTZZC ? 0.0 : w.sz;
    // Kind 10 counts against the base: a value of 500 lowers total by 500 while holdingsValue
    // still rises by 500. With GTZZC set the base stays 0, because the host's total is used as it
    // is.
    totals.total[g] += Int(job, f::kHoldingKind213) == 10 ? -value : value;
    zj.holdings204[g] += w.yk;
    zj.holdingsValue[g] += w.sz;
  }

  x = GfListItemEx{};
  x.base = w;
  if (rec->nParam500) {
    x.f721 = Int(job, f::kHolding721);
    x.f723 = Int(job, f::kHolding723);
    x.f528 = static_cast<float>(Num(job, f::kHolding528));
    x.f527 = static_cast<float>(Num(job, f::kHolding527));
    x.f722 = Num(job, f::kHolding722);
    x.f724 = static_cast<float>(Num(job, f::kHolding724));
    x.f725 = Num(job, f::kHolding725);
    x.f215 = Int(job, f::kBoughtToday);
    x.f631 = Int(job, f::kSoldToday);
  }

  const bool keep = rec->nKind == host::kKindFutures || rec->nKind == host::kKindCombinedUser || w.gfsl > 0 ||
                    w.kmsl > 0 || w.sz > 0 || x.f721 > 0 || x.f723 > 0;
  if (!keep) return false;

  // Compares with the live table, which still holds the previous answer until Rebuild swaps it.
  // The key must be built the same way as in Reindex and ReindexEx, or every row would look new.
  if (!flags.Both()) {
    const std::string key = Format("%s%s", w.gddm, w.zqdm);
    if (rec->nParam500) {
      ScopedLock lock(*rec->pGfExLock);
      auto it = rec->GfExIndex.find(key);
      if (it == rec->GfExIndex.end() || it->second->f721 != x.f721 || it->second->f723 != x.f723) flags.SetBoth();
    } else {
      ScopedLock lock(*rec->pGfLock);
      auto it = rec->GfIndex.find(key);
      if (it == rec->GfIndex.end() || it->second->gfsl != w.gfsl || it->second->kmsl != w.kmsl)
        flags.SetBoth();
      else if (std::fabs(w.sz - it->second->sz) >= kValueStep)
        *flags.changed = 1;
    }
  }
  return true;
}

// Must run under the table's lock and be followed by a reindex under that same lock: the index
// points into the old rows, which the swap hands to work. Slots from kept on are blanked because a
// rejected row may remain there. The bucket count allows for the number of keys each row gets, so
// that filling the index need not grow it.
template <class T, class Index>
void Rebuild(std::vector<T>& table, Index& index, std::vector<T>& work, size_t kept, size_t buckets) {
  for (size_t i = kept; i < work.size(); ++i) work[i] = T{};
  table.swap(work);
  index.clear();
  if (kept > 0 && index.bucket_count() < buckets) index.rehash(buckets);
}

// Gives each row four keys. The keys without gddm can be shared, and then the later row wins: with
// one code held under two gddm values, the code alone finds the second. With an empty xwdm the
// second and fourth keys are the same.
void Reindex(ClientInfo* rec, size_t kept) REQUIRES(rec->pGfLock) {
  for (size_t i = 0; i < kept && !g_bExit; ++i) {
    GfListItem* r = &rec->GfList[i];
    rec->GfIndex[r->zqdm] = r;
    rec->GfIndex[Format("%s%s", r->gddm, r->zqdm)] = r;
    rec->GfIndex[Format("%d%s", r->setcode, r->zqdm)] = r;
    rec->GfIndex[Format("%s%s%s", r->gddm, r->zqdm, r->xwdm)] = r;
    if ((i + 1) % 200 == 0) Sleep(1);
  }
}

void ReindexEx(ClientInfo* rec, size_t kept) REQUIRES(rec->pGfExLock) {
  for (size_t i = 0; i < kept && !g_bExit; ++i) {
    GfListItemEx* r = &rec->GfExList[i];
    rec->GfExIndex[Format("%s%s", r->base.gddm, r->base.zqdm)] = r;
    rec->GfExIndex[Format("%s%s%s", r->base.gddm, r->base.zqdm, r->base.xwdm)] = r;
    if ((i + 1) % 200 == 0) Sleep(1);
  }
}

// An empty answer still counts as an answer, so the serial goes up, but the flags rise only if
// rows were listed before. Each table keeps one blank row with a count of 0, so element 0 exists.
void EmptyTables(ClientInfo* rec, Flags& flags) {
  {
    ScopedLock lock(*rec->pGfLock);
    if (rec->nGfCount != 0) flags.SetBoth();
    rec->GfIndex.clear();
    rec->GfList.assign(1, GfListItem{});
    rec->nGfCount = 0;
    ++rec->nGfAnswerSerial;
  }
  ScopedLock lock(*rec->pGfExLock);
  rec->GfExIndex.clear();
  rec->GfExList.assign(1, GfListItemEx{});
  rec->nGfExCount = 0;
}

// The previous answer's values the funds parse compares with.
struct Previous {
  double balance[kCurrencyGroups] = {};
  double holdingsValue[kCurrencyGroups] = {};
};

// Must be taken before Zj1 is replaced, or the new values would be compared with themselves.
Previous PreviousSummary(ClientInfo* rec) {
  Previous p;
  ScopedLock lock(*rec->pFundsLock1);
  for (int c = 0; c < kCurrencyGroups; ++c) {
    p.balance[c] = rec->Zj1.balance[c];
    p.holdingsValue[c] = rec->Zj1.holdingsValue[c];
  }
  return p;
}

// 1 starts with the host's stated total, 0 with a computed one. GTZZC forces 1 for every kind; the
// parse can later drop from 1 to 0 but does not go back.
int InitialTotalSource(ClientInfo* rec) {
  int source = rec->nFundsFunc == host::fn::kFundsNew ? 1 : 0;
  if (rec->nKind == host::kKindFutures)
    source = rec->GTZZC ? 1 : (FundsDetailSetting() ? 1 : 0);
  else if (rec->GTZZC)
    source = 1;
  return source;
}

// Parses the funds rows into zj; f310 receives the per-currency field-310
// values; lastT0 the field 310 of the last currency-0 row. False when the
// account logged out or the module stopped during the parse.
bool ParseFundsRows(ClientInfo* rec, IKrJob* job, int rows, ZjSummary& zj, double* f310, double* lastT0,
                    int* source, const Previous& prev) {
  job->MoveFirst();
  for (int i = 0; i < rows; ++i) {
    if (!Alive(rec)) return false;
    if (!job->MoveNext()) break;
    const std::string account = Text(job, f::kAccountId);
    if (!account.empty() && account != rec->szRequestAccount) continue;
    // A row without a currency field is currency 0, as its number reads.
    const int c = Int(job, f::kCurrency);
    if (c < 0 || c > 2) continue;
    zj.currencyMask |= 1 << c;
    zj.available[c] += Num(job, f::kAvailable);
    zj.balance[c] += Num(job, f::kBalance);
    const double t = Num(job, f::kTotalAssets);
    if (c == 0) *lastT0 = t;
    zj.stated310[c] += t;

    bool computed;
    // A stated total equal to the available cash, although the previous answer had holdings value,
    // is not used; the total is computed instead. The switch to source 0 stays for the rows that
    // follow, whatever their currency.
    if (t == zj.available[c] && prev.holdingsValue[c] > 0 && !rec->GTZZC) {
      *source = 0;
      computed = true;
    } else if (*source == 0) {
      computed = true;
    } else if (t > 0) {
      // With source 1, a stated total of 0 is accepted only when nothing contradicts it: 0 beside
      // an available 500 makes the total computed.
      computed = false;
    } else if (zj.available[c] > 0 || zj.balance[c] > 0 || zj.holdingsValue[c] > 0) {
      *source = 0;
      computed = true;
    } else {
      computed = false;
    }

    const double v280 = Num(job, f::kFunds280);
    const double v205 = Num(job, f::kMarketValue);
    const bool use205 = Int(job, f::kFundsUse205) == 1;
    if (!computed) {
      // Replaces the holdings base in total, whereas the computed branch adds to it.
      zj.total[c] = t;
      f310[c] = t;
      zj.sum280[c] += v280;
      if (use205) zj.value205[c] = v205;
    } else {
      zj.total[c] += Num(job, f::kBalance) + v280 + Num(job, f::kFunds161);
      zj.sum280[c] += v280;
      if (use205 || (rec->ZJCXCZBZ && Int(job, f::kQueryMode) == 2)) {
        // Takes out the value an earlier row of this currency put in, so it counts once: rows with
        // 300 and then 320 raise the total by 300 and then by 20.
        zj.total[c] = zj.total[c] - zj.value205[c] + v205;
        zj.value205[c] = v205;
      }
      f310[c] += zj.total[c];
    }
  }
  // Catches a logout during the last row too, so the callers publish nothing from it.
  return Alive(rec);
}

// Only the first row is used, and without one the earlier figures stay. The order of fields fixes
// the index of each figure in ExtraFunds.
void ReadExtraFunds(ClientInfo* rec, IKrJob* job) {
  job->MoveFirst();
  if (!job->MoveNext()) return;
  const int fields[] = {f::kFunds714, f::kAvailable, f::kFloatingPl, f::kFunds308,
                        f::kFunds709, f::kFunds525, f::kFunds717};
  double values[7];
  for (int i = 0; i < 7; ++i) values[i] = Num(job, fields[i]);
  ScopedLock lock(*rec->pFundsLock1);
  for (int i = 0; i < 7; ++i) rec->ExtraFunds[i] = values[i];
}

}  // namespace

// The result indexes the per-currency arrays, so -1 must be tested before use.
int CurrencyGroupOfClass(int accountClass) {
  switch (accountClass) {
    case 0: case 1: case 12: return 0;
    case 3: case 13: return 1;
    case 2: case 14: return 2;
    default: return -1;
  }
}

// Returns FALSE when an answer is missing or the account goes away; the tables may already be new
// by then if this happens in the funds part, while Zj1 is still the old one. Both result pointers
// may be null.
BOOL ParseZjGfAnswer(ClientInfo* rec, int holdingsSlot, int fundsSlot, int* changed, int* substantial) {
  int ignoredChanged = 0, ignoredSubstantial = 0;
  Flags flags{changed ? changed : &ignoredChanged, substantial ? substantial : &ignoredSubstantial};
  *flags.changed = *flags.substantial = 0;
  if (!rec || !rec->pPort || !Alive(rec)) return FALSE;

  IKrClient* client = nullptr;
  IKrJob* funds = FundsAnswer(rec, fundsSlot, &client);
  if (!funds) return FALSE;
  // Every return from here on goes through this, so the references held are given back once. The
  // client can be null after the change to the holdings slot.
  auto finish = [&](BOOL result) {
    funds->Release();
    if (client) client->Release();
    return result;
  };
  // When this is false the tables stay as they are, and the sums fed by holdings rows are
  // published as 0.
  const bool parseHoldings = !IsKind36Off(rec);
  TraceText(kTextParseStart);
  funds->MoveFirst();
  const int fundsRows = funds->GetRowCount();

  ZjSummary zj{};
  HoldingsTotals totals;
  const Previous prev = PreviousSummary(rec);

  if (parseHoldings) {
    // The variable now takes the holdings slot's client, so the funds client is released first and
    // finish has one client to release.
    client->Release();
    client = SlotClient(rec, holdingsSlot);
    IKrJob* holdings = client ? CachedAnswer(rec, client, rec->nHoldingsFunc, holdingsSlot) : nullptr;
    if (!holdings) return finish(FALSE);
    holdings->MoveFirst();
    const int rows = holdings->GetRowCount();
    if (rows <= 0) {
      EmptyTables(rec, flags);
      rec->nBackoffStep = 3;
    } else {
      // The spare element leaves a blank row behind the kept ones, so the table is not empty even
      // when no row is kept.
      std::vector<GfListItem> work(static_cast<size_t>(rows) + 1);
      std::vector<GfListItemEx> workEx(static_cast<size_t>(rows) + 1);
      size_t kept = 0;
      holdings->MoveFirst();
      for (int i = 0; i < rows; ++i) {
        if (!Alive(rec)) {
          holdings->Release();
          return finish(FALSE);
        }
        if (!holdings->MoveNext()) break;
        if (ReadHoldingRow(rec, holdings, work[kept], workEx[kept], zj, totals, flags)) {
          ++kept;
          if (kept % 200 == 0) Sleep(1);
        }
      }
      {
        ScopedLock lock(*rec->pGfLock);
        // The row comparison finds new and altered rows but not vanished ones: going from 3
        // holdings to 2 with equal quantities shows only in the count. It must run before nGfCount
        // is overwritten.
        if (static_cast<int>(kept) != rec->nGfCount) flags.SetBoth();
        Rebuild(rec->GfList, rec->GfIndex, work, kept, 4 * kept);
        rec->nGfCount = static_cast<int>(kept);
        ++rec->nGfAnswerSerial;
        Reindex(rec, kept);
      }
      {
        ScopedLock lock(*rec->pGfExLock);
        Rebuild(rec->GfExList, rec->GfExIndex, workEx, kept, 2 * kept);
        rec->nGfExCount = static_cast<int>(kept);
        ReindexEx(rec, kept);
      }
      // 50 kept rows give step 10 and 49 give 3, unless nCjCount is above 100 and the fills
      // function is not kFillsNew.
      const bool many = kept >= 50 || (rec->nCjCount > 100 && rec->nFillsFunc != host::fn::kFillsNew);
      rec->nBackoffStep = many ? 10 : 3;
    }
    holdings->Release();
  }

  if (rec->nParam500) ReadExtraFunds(rec, funds);
  int source = InitialTotalSource(rec);
  double f310[kCurrencyGroups] = {};
  double lastT0 = 0;
  // Seeds the totals before the funds rows add to them; without funds rows the holdings base alone
  // is the total.
  for (int c = 0; c < kCurrencyGroups; ++c) zj.total[c] = totals.total[c];
  if (fundsRows > 0) {
    if (!ParseFundsRows(rec, funds, fundsRows, zj, f310, &lastT0, &source, prev)) return finish(FALSE);
    if (!flags.Both())
      for (int c = 0; c < kCurrencyGroups; ++c)
        if (zj.balance[c] != prev.balance[c]) flags.SetBoth();
  }

  {
    // The source, the summary and the sums derived from it change under one lock, so a reader
    // holding it sees them from one parse. Currency0Totals[1] is left to ParseAnswerFields.
    ScopedLock lock(*rec->pFundsLock1);
    rec->nFundsTotalSource = source;
    rec->Zj1 = zj;
    for (int g = 0; g < kCurrencyGroups; ++g) {
      rec->GroupSums[g][0] = zj.holdings204[g];
      rec->GroupSums[g][1] = f310[g];
      rec->GroupSums[g][2] = zj.holdingsValue[g];
    }
    rec->Currency0Totals[0] = lastT0;
    rec->Currency0Totals[2] = zj.holdings204[0];
  }
  rec->bFundsLoaded = 1;
  // The exchange lets only the first completed parse write this trace.
  if (rec->bFirstAnalysisDone.exchange(1) == 0)
    TraceWt(Format("%s %d %s", MaskUserKey(rec->szUserKey), rec->nKind, rec->szRequestAccount));
  TraceText(kTextParseDone);
  return finish(TRUE);
}

// No holdings are read here, so computed totals start from 0 and contain no holdings base. A
// failed parse leaves Zj2 and the totals untouched.
BOOL ParseAnswerFields(ClientInfo* rec, int fundsSlot) {
  if (!rec || !rec->pPort || !Alive(rec)) return FALSE;
  IKrClient* client = nullptr;
  IKrJob* funds = FundsAnswer(rec, fundsSlot, &client);
  if (!funds) return FALSE;
  const Previous prev = PreviousSummary(rec);
  ZjSummary zj{};
  int source = InitialTotalSource(rec);
  double lastT0 = 0;
  funds->MoveFirst();
  const int rows = funds->GetRowCount();
  bool ok = true;
  if (rows > 0) ok = ParseFundsRows(rec, funds, rows, zj, zj.total310, &lastT0, &source, prev);
  funds->Release();
  client->Release();
  if (!ok) return FALSE;
  {
    ScopedLock lock(*rec->pFundsLock1);
    rec->Currency0Totals[1] = lastT0;
  }
  {
    ScopedLock lock(*rec->pFundsLock2);
    rec->nFundsTotalSource = source;
    rec->Zj2 = zj;
  }
  // A balance that differs from the last full parse sets the holdings interval back to the current
  // step, 3 or 10 as ParseZjGfAnswer chose it. One moved currency is enough.
  for (int c = 0; c < kCurrencyGroups; ++c) {
    if (zj.balance[c] != prev.balance[c]) {
      rec->nHoldingsInterval = rec->nBackoffStep.load();
      break;
    }
  }
  return TRUE;
}
