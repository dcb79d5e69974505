// The tip list's rows: a triggered record becomes a row, or is freed.
#include <cstring>
#include <string>

#include "accounts/account_registry.h"
#include "accounts/quote_reads.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/ui/styles.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "triggers/auto_trade_text.h"
#include "triggers/preset_triggers.h"
#include "triggers/tip_list.h"
#include "triggers/triggered_order.h"

namespace {

constexpr COLORREF kRowBack = RGB(250, 250, 250);
constexpr COLORREF kBuyText = RGB(255, 0, 0);
constexpr COLORREF kSellText = RGB(0, 0, 255);

// The account kind whose first-fill presets read "market fill".
constexpr int kKindMarketFill = 7;

constexpr UINT kStrFirstFill = 10113;
constexpr UINT kStrMarketFill = 10996;

// The price column: two decimals for 2, three otherwise.
std::string PriceColumnText(double v, int decimals) { return Format(decimals == 2 ? "%.2f" : "%.3f", v); }

const char* Text(UINT id) { return GetResString(nullptr, id); }

// Trigger conditions of a stock preset: [mdtype] = two-, three-decimal text.
struct PriceCondition {
  int mdtype;
  UINT two;
  UINT three;
};
constexpr PriceCondition kPriceConditions[] = {
    {0, 10095, 10096}, {1, 10097, 10098}, {2, 10099, 10100},
    {3, 10101, 10102}, {4, 10103, 10104}, {9, 10105, 10106},
};

std::string DateTimeArgs(const char* fmt, const YmdTime& t) {
  return Format(fmt, t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::string StockCondition(const YmdInfo& y, double last) {
  if (y.mdfs == 0) {
    for (const PriceCondition& c : kPriceConditions)
      if (c.mdtype == y.mdtype) return Format(Text(y.xsflag == 2 ? c.two : c.three), last, y.cfjg);
    return {};
  }
  if (y.mdfs == 1) {
    switch (y.mdtype) {
      case 5: return DateTimeArgs(Text(10107), y.cfsj);
      case 6: return DateTimeArgs(Text(10110), y.cfsj);
      case 7:
      case 8: {
        const bool buy = y.mdtype == 7;
        const YmdTime& a = y.fsstartsj;
        const YmdTime& b = y.fsendsj;
        if (y.bperday)
          return Format(Text(buy ? 10108 : 10111), a.hour, a.minute, a.second, b.hour, b.minute, b.second,
                        y.fsspan);
        return Format(Text(buy ? 10109 : 10112), a.year, a.month, a.day, a.hour, a.minute, a.second, b.year,
                      b.month, b.day, b.hour, b.minute, b.second, y.fsspan);
      }
      default: return {};
    }
  }
  return Text(g_nFirstAccountKind == kKindMarketFill ? kStrMarketFill : kStrFirstFill);
}

// What a row shows.
struct RowTexts {
  std::string account;
  std::string code;
  std::string name;
  double price = 0;
  int decimals = 2;
  long long quantity = 0;
  std::string condition;
  COLORREF colour = kSellText;
  int status = 0;
};

// Pins the account for the reads and unpins on every way out.
class AccountPin {
 public:
  explicit AccountPin(ClientInfo* rec) : rec_(rec) { pinned_ = PinAccount(rec_, &state_) != FALSE; }
  ~AccountPin() { Release(); }
  bool Pinned() const { return pinned_; }
  void Release() {
    if (!pinned_) return;
    PinAccount(rec_, &state_);
    pinned_ = false;
  }

 private:
  ClientInfo* rec_;
  int state_ = TRUE;
  bool pinned_ = false;
};

}  // namespace

LRESULT CYmdTipDlg::OnYmdTriggered(WPARAM wp, LPARAM) {
  AddTriggeredRow(reinterpret_cast<TriggeredOrder*>(wp));
  ShowWindow(SW_SHOW);
  return kTipListTook;
}

void CYmdTipDlg::AddTriggeredRow(TriggeredOrder* t) {
  if (!t) return;
  if (!t->pClientInfo) {
    delete t;
    return;
  }
  ClientInfo* rec = t->pClientInfo;
  RowTexts row;
  {
    WriteTraceLogLock("exit lock TRUE...30");
    AccountPin pin(rec);
    if (!pin.Pinned()) {
      WriteTraceLogLock("exit lock FALSE...30_logout");
      delete t;
      return;
    }
    // Everything up to the unpin reads the account's records; any failure
    // there lists nothing.
    try {
      if (t->nKind == kTriggeredPreset) {
        YmdInfo* y = t->pYmdInfo;
        if (!y) {
          WriteTraceLogLock("exit lock FALSE...30-1");
          pin.Release();
          delete t;
          return;
        }
        const int d = y->xsflag;
        const std::string code(y->zqdm, strnlen(y->zqdm, sizeof y->zqdm));
        if (y->bqhflag) {
          double last = 0, askOne = 0, bidOne = 0;
          GetQuotePrices(rec, y->setcode, code.c_str(), &last, &askOne, &bidOne);
          row.price = FuturesOrderPrice(*y, last, askOne, bidOne);
          // The condition with the quote that met it.
          if (t->bMetQuote)
            row.condition = FuturesConditionText(*y, FuturesReferencePrice(*y, t->dMetLast, t->dMetAskOne, t->dMetBidOne));
          else
            row.condition = FuturesConditionText(*y, FuturesReferencePrice(*y, last, askOne, bidOne));
        } else {
          double last = -1.0, first = 0, second = 0;
          GetQuoteSnapshot(rec, y->setcode, code.c_str(), &last, TRUE, t->nPriceKind, &first, FALSE, 0, &second,
                           y->xsflag, static_cast<long long>(y->wtsl), y->mdtype);
          if ((last == -1.0 || !(first > 0)) && !y->bspeckwtjg) {
            y->bbusy = 0;  // the engine may fire it again
            WriteTraceLogLock("exit lock FALSE...30-2");
            pin.Release();
            delete t;
            return;
          }
          row.price = y->bspeckwtjg ? y->dspeckwtjg : first;
          row.condition = StockCondition(*y, t->bMetQuote ? t->dMetLast : last);
        }
        row.code = code;
        row.name = std::string(y->zqmc, strnlen(y->zqmc, sizeof y->zqmc));
        row.quantity = y->wtsl;
        row.decimals = d;
        row.colour = y->bsflag == 0 ? kBuyText : kSellText;
        row.status = kTipRowPreset;
      } else if (t->nKind == kTriggeredZyzs) {
        if (!t->pZyzsInfo) {
          WriteTraceLogLock("exit lock FALSE...30-4");
          pin.Release();
          delete t;
          return;
        }
        const ZyzsHoldingRow& o = t->order;
        const std::string code(o.zqdm, strnlen(o.zqdm, sizeof o.zqdm));
        double last = -1.0, first = 0, second = 0;
        const bool firstPart = t->nTriggerPart == 0 || t->nTriggerPart == 2;
        GetQuoteSnapshot(rec, o.market, code.c_str(), &last, firstPart ? TRUE : FALSE, firstPart ? t->nPriceKind : 0,
                         &first, firstPart ? FALSE : TRUE, firstPart ? 0 : t->nPriceKind, &second, o.decimals,
                         o.quantity, kOrderKindZyzs);
        const double price = firstPart ? first : second;
        if (last == -1.0 || !(price > 0)) {
          t->pZyzsInfo->bbusy = 0;
          WriteTraceLogLock("exit lock FALSE...30-4");
          pin.Release();
          delete t;
          return;
        }
        row.code = code;
        row.name = FromCp936(std::string_view(o.zqmc, strnlen(o.zqmc, sizeof o.zqmc)));
        row.condition = std::string(o.condition, strnlen(o.condition, sizeof o.condition));  // the worker's wording
        row.price = price;
        row.decimals = o.decimals;
        row.quantity = o.quantity;
        row.colour = kSellText;
        row.status = kTipRowZyzs;
      }
    } catch (...) {
      WriteTraceLogLock("exit lock FALSE...CFTIP EXCEPT");
      pin.Release();
      delete t;
      return;
    }
    row.account = rec->szAccountId;
    WriteTraceLogLock("exit lock FALSE...30-5");
  }
  if (row.status == 0) {  // a kind the list does not know
    delete t;
    return;
  }

  m_bAdding = TRUE;
  CClientDC dc(&m_list);
  CFont* old = dc.SelectObject(m_list.GetListFont());
  m_list.EnableRedraw(false);
  m_list.SetUpdating(true);
  const int index = m_list.GetItemCount();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::string texts[] = {
      Format("%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond),
      row.account,
      row.name,
      PriceColumnText(row.price, row.decimals),
      Format("%I64d", row.quantity),
      row.condition,
      row.code,
  };
  const int at = m_list.InsertRow(index, texts[0], row.colour, kRowBack);
  if (at >= 0) {
    m_list.SetCellCheck(at, 0, 1);
    m_list.SetRowPclientinfo(at, rec);
    m_list.SetRowPymdInfo(at, t);
    m_list.SetRowZqdm(at, row.code);
    m_list.SetRowZqmc(at, row.name);
    for (int c = 1; c < m_nColumns && c < static_cast<int>(std::size(texts)); ++c)
      m_list.SetCellText(at, c, texts[c], row.colour, kRowBack);
    for (int c = 0; c < m_nColumns && c < static_cast<int>(std::size(texts)); ++c) {
      int width = static_cast<int>(dc.GetTextExtent(texts[c]).cx);
      if (c == 0) width += m_list.GetRowHeight();  // room for the check box
      if (width > m_nColWidth[c]) m_nColWidth[c] = width;
    }
    m_list.SetRowStatus(at, row.status);
    for (int c = 0; c < m_nColumns; ++c) m_list.SetColumnWidth(c, m_nColWidth[c]);
  }
  dc.SelectObject(old);
  m_list.SetUpdating(false);
  m_list.EnableRedraw(true);
  m_bAdding = FALSE;
  if (at < 0) {  // the list had no room for it: the engine may fire it again
    if (t->nKind == kTriggeredPreset) t->pYmdInfo->bbusy = 0;
    else t->pZyzsInfo->bbusy = 0;
    delete t;
  }
}
