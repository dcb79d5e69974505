#include "accounts/quote_reads.h"

#include <string>
#include <string_view>

#include "accounts/stock_quote.h"
#include "host/request_fields.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "services/quote_state.h"
#include "services/sys_settings.h"

namespace f = host::field;

namespace {

constexpr double kNoQuote = -1.0;
constexpr double kMinPrice = 0.001;
constexpr int kLevels = 5;

bool Stopping() { return g_bExit.load() != 0; }

// Brokers whose accounts get no quote from the query while the host's own
// quotes are unusable.
bool QueryBarred(const ClientInfo* rec) { return rec->nKind == 45 || rec->nKind == 51 || rec->nKind == 81; }

// The part of a quote the price kinds read, from either source.
struct Book {
  double last = kNoQuote;
  double bid[kLevels] = {};
  double ask[kLevels] = {};
  long long bidVolume[kLevels] = {};  // lots of 100
  long long askVolume[kLevels] = {};
};

Book FromRecord(const host::QuoteRecord& r) {
  Book b;
  b.last = r.last;
  for (int i = 0; i < kLevels; ++i) {
    b.bid[i] = r.bidPrice[i];
    b.ask[i] = r.askPrice[i];
    b.bidVolume[i] = r.bidVolume[i];
    b.askVolume[i] = r.askVolume[i];
  }
  return b;
}

Book FromAnswer(const QuoteQuery& q) {
  Book b;
  b.last = q.Price(f::kLastPrice);
  for (int i = 0; i < kLevels; ++i) {
    b.bid[i] = q.Price(f::kBidPrice1 + i);
    b.ask[i] = q.Price(f::kAskPrice1 + i);
    b.bidVolume[i] = q.Volume(f::kBidVolume1 + i);
    b.askVolume[i] = q.Volume(f::kAskVolume1 + i);
  }
  return b;
}

// The price of the first level whose running volume covers quantity shares;
// the fifth level when none does.
double CoveringLevel(const double (&price)[kLevels], const long long (&lots)[kLevels], long long quantity) {
  long long sum = 0;
  for (int i = 0; i < kLevels; ++i) {
    sum += lots[i];
    if (sum * 100 >= quantity) return price[i];
  }
  return price[kLevels - 1];
}

// The price of a kind other than 11; false for a kind without one.
bool KindPrice(const Book& b, int kind, double* price) {
  if (kind >= 0 && kind <= 4) {
    *price = b.ask[4 - kind];
  } else if (kind == kPriceKindLast) {
    *price = b.last;
  } else if (kind >= 6 && kind <= 10) {
    *price = b.bid[kind - 6];
  } else {
    return false;
  }
  return true;
}

// A buy by the preset kinds: chase, bottom-fishing, reverse, timed and
// time-sliced buy. Every other kind sells (a take-profit/stop-loss order
// too).
bool IsBuyKind(int orderKind) {
  switch (orderKind) {
    case 0: case 1: case 4: case 5: case 7: return true;
    default: return false;
  }
}

struct Adjustment {
  int mode = 0;  // 1 add, 2 subtract
  int addSteps = 0;
  int subtractSteps = 0;
};

Adjustment FirstAdjustment(int orderKind) {
  auto same = [](const int& mode, const int& steps) {
    return Adjustment{SettingValue(mode), SettingValue(steps), SettingValue(steps)};
  };
  const SysSettingsBlock& s = SysSettings;
  switch (orderKind) {
    case kOrderKindZyzs: return {SettingValue(s.zysub), SettingValue(s.zydw), SettingValue(s.zsdw)};
    case 0: return same(s.subzzmrjg, s.zzmrdw);
    case 1: return same(s.subcdmrjg, s.cdmrdw);
    case 2: return same(s.subzymcjg, s.zymcdw);
    case 3: return same(s.subzsmcjg, s.zsmcdw);
    case 4: return same(s.subfsmrjg, s.fsmrdw);
    case 5:
    case 7: return same(s.subdsmrjg, s.dsmrdw);
    case 6:
    case 8: return same(s.subdsmcjg, s.dsmcdw);
    case 9: return same(s.subfsmcjg, s.fsmcdw);
    default: return {};
  }
}

Adjustment SecondAdjustment() { return {SettingValue(SysSettings.zssub), 1, 2}; }

void Adjust(double* price, const Adjustment& a, double step) {
  if (a.mode == 1) *price += a.addSteps * step;
  if (a.mode == 2) *price -= a.subtractSteps * step;
}

struct Wanted {
  BOOL first;
  int firstKind;
  double* firstPrice;
  BOOL second;
  int secondKind;
  double* secondPrice;
  int decimals;
  long long quantity;
  int orderKind;
};

void Prices(const Book& b, const Wanted& w) {
  const double step = w.decimals == 3 ? 0.001 : 0.01;
  if (w.first && w.firstPrice) {
    if (w.firstKind == kPriceKindByVolume) {
      // A buy takes the offers it needs, a sell the bids.
      if (w.quantity == 0) {
        *w.firstPrice = b.bid[0];
      } else if (IsBuyKind(w.orderKind)) {
        *w.firstPrice = CoveringLevel(b.ask, b.askVolume, w.quantity);
      } else {
        *w.firstPrice = CoveringLevel(b.bid, b.bidVolume, w.quantity);
      }
    } else {
      KindPrice(b, w.firstKind, w.firstPrice);
    }
    Adjust(w.firstPrice, FirstAdjustment(w.orderKind), step);
  }
  if (w.second && w.secondPrice) {
    if (w.secondKind == kPriceKindByVolume) {
      *w.secondPrice = CoveringLevel(b.bid, b.bidVolume, w.quantity);
    } else {
      KindPrice(b, w.secondKind, w.secondPrice);
    }
    Adjust(w.secondPrice, SecondAdjustment(), step);
  }
}

}  // namespace

void GetQuoteSnapshot(ClientInfo* rec, int market, const char* code, double* last, BOOL wantFirst, int firstKind,
                      double* firstPrice, BOOL wantSecond, int secondKind, double* secondPrice, int decimals,
                      long long quantity, int orderKind) {
  *last = kNoQuote;
  if (!rec || !code || Stopping()) return;
  const Wanted wanted{wantFirst, firstKind, firstPrice, wantSecond, secondKind, secondPrice,
                      decimals,  quantity,  orderKind};
  if (GetHostQuoteState(rec->pPort) != 0) {
    host::QuoteRecord record;
    // An empty record of one security sends this read alone to the query;
    // the host's quotes stay in use for every other read.
    if (ReadHostQuote(rec->pPort, code, market, &record)) {
      if (record.last < kMinPrice) return;
      const Book book = FromRecord(record);
      *last = book.last;
      Prices(book, wanted);
      return;
    }
  } else if (QueryBarred(rec)) {
    return;
  }
  const QuoteQuery query(rec, code, market, FALSE, kQuoteWaitMs, false);
  if (!query.Answered()) return;
  const Book book = FromAnswer(query);
  if (book.last < kMinPrice) return;
  *last = book.last;
  Prices(book, wanted);
}

void GetQuotePrices(ClientInfo* rec, int market, const char* code, double* last, double* askOne, double* bidOne) {
  *last = kNoQuote;
  if (!rec || !code || Stopping() || GetHostQuoteState(rec->pPort) == 0) return;
  host::QuoteRecord record;
  if (!ReadHostQuote(rec->pPort, code, market, &record) || record.last < kMinPrice) return;
  *last = record.last;
  if (askOne) *askOne = record.askPrice[0];
  if (bidOne) *bidOne = record.bidPrice[0];
}

BOOL HasNewVolume(ClientInfo* rec, int market, const char* code, ULONG baseVolume) {
  if (!rec || !code || Stopping() || GetHostQuoteState(rec->pPort) == 0) return FALSE;
  host::QuoteRecord record;
  if (!ReadHostQuote(rec->pPort, code, market, &record)) return FALSE;
  return record.volume != 0 && record.volume != baseVolume ? TRUE : FALSE;
}

ULONG GetPanelQuote(ClientInfo* rec, int market, const char* code) {
  if (!rec || !code || Stopping() || GetHostQuoteState(rec->pPort) == 0) return 0;
  host::QuoteRecord record;
  if (!ReadHostQuote(rec->pPort, code, market, &record)) return 0;
  return record.volume;
}

BOOL IsCodeInAccountIndex(ClientInfo* rec, const char* code) {
  if (!rec || !code || !rec->pGfLock) return FALSE;
  // The index keys hold at most 99 characters.
  const std::string key(std::string_view(code).substr(0, 99));
  ScopedLock lock(*rec->pGfLock);
  return rec->GfIndex.count(key) != 0 ? TRUE : FALSE;
}
