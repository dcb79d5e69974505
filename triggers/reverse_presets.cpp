#include "triggers/reverse_presets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "accounts/account_indexes.h"
#include "accounts/order_marks.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "platform/text/utf8_cut.h"
#include "platform/ui/message_queue.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "triggers/trigger_orders.h"
#include "triggers/triggered_order.h"

namespace {

template <std::size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

void TraceStep(int step, const std::string& orderNumber) {
  WriteTraceLogFs(Format("AddFsYmd%d wtbh:%s", step, orderNumber).c_str());
}

// Copies at most limit bytes of text, never splitting a UTF-8 character,
// into a terminated field.
template <std::size_t N>
void CopyText(char (&out)[N], const std::string& text, std::size_t limit) {
  const std::size_t n = Utf8CutLength(text, std::min(limit, N - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// Three decimals when a fill of the order came with three, or when the
// order price is off the 0.01 grid.
int OrderDecimals(const WtRecord& order) {
  for (const CjInfo* c = order.pCjList; c != nullptr; c = c->pNext)
    if (c->nDecimals == 3) return 3;
  const double cents = order.wtjg * 100.0;
  return std::fabs(cents - std::round(cents)) > 1e-6 ? 3 : 2;
}

// What the fill step needs of the order, taken under the order lock; the
// reverse is claimed there too, so two threads that see the same fill add
// one reverse between them.
struct FilledOrder {
  WtRecord copy;
  int decimals = 2;
  bool claimed = false;
};

FilledOrder ClaimReverse(ClientInfo* rec, WtRecord* order) {
  FilledOrder f;
  ScopedLock lock(*rec->pWtLock);
  f.copy = *order;
  f.copy.pCjList = nullptr;  // the copy owns nothing
  f.copy.pNext = nullptr;
  f.decimals = OrderDecimals(*order);
  // Only shares that were ordered and filled are turned round: 0 of 0 is no
  // fill, and a damaged count no quantity.
  if (order->wtsl <= 0 || order->cjsl <= 0) return f;
  if (order->bMarkC != 0 && order->bReverseDone == 0) {
    order->bReverseDone = 1;
    f.claimed = true;
  }
  return f;
}

YmdInfo ReversePreset(const WtRecord& o, int decimals, bool afterBuy, double target) {
  YmdInfo y;
  y.BRUNNING = 1;
  y.mdfs = 0;
  y.mdtype = afterBuy ? 9 : 4;  // reverse sell fires at or above, reverse buy at or below
  y.bsflag = afterBuy ? 1 : 0;
  y.wtfs = 0;
  y.cfjg = target;
  y.cycle_type = 2;
  CopyText(y.zqdm, Field(o.zqdm), 9);
  CopyText(y.zqmc, Field(o.zqmc), sizeof y.zqmc - 1);
  CopyText(y.gddm, Field(o.gddm), 30);
  y.wtsl = o.wtsl;
  y.zhlb = o.zhlb;
  y.scflag = o.scflag;
  y.xsflag = decimals;
  y.setcode = o.setcode;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  y.mdsj = {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  // The reverse asks for a reverse of its own while the count lasts.
  const bool more = o.bnolimitfs != 0 || o.fswtnum > 1;
  y.bfswt = more ? TRUE : FALSE;
  y.bnolimitfs = o.bnolimitfs != 0 ? TRUE : FALSE;
  y.fswtnum = more && o.fswtnum > 1 ? o.fswtnum - 1 : 0;
  return y;
}

}  // namespace

double PriceMinusOffset(double price, int unit, double offset) {
  switch (unit) {
    case 0: return price * (1.0 - offset / 100.0);
    case 1: return price - offset;
    case 2: return price - offset * 0.1;
    case 3: return price - offset * 0.01;
    case 4: return price - offset * 0.001;
    default: return price;
  }
}

double PricePlusOffset(double price, int unit, double offset) {
  switch (unit) {
    case 0: return price * (1.0 + offset / 100.0);
    case 1: return price + offset;
    case 2: return price + offset * 0.1;
    case 3: return price + offset * 0.01;
    case 4: return price + offset * 0.001;
    default: return price;
  }
}

void AddFsYmd(ClientInfo* rec, WtRecord* order) {
  const std::string number = order ? Field(order->wtbh) : std::string();
  TraceStep(1, number);
  if (!rec || !order || !rec->pWtLock) {
    TraceStep(2, number);
    return;
  }
  const FilledOrder f = ClaimReverse(rec, order);
  if (!f.claimed) {
    TraceStep(3, number);
    return;
  }
  const WtRecord& o = f.copy;
  const bool afterBuy = o.bsflag == 0;
  double target = 0;
  if (afterBuy && SettingValue(SysSettings.BFSMC)) {
    UnmarkWtC(rec, number.c_str());
    target = PricePlusOffset(o.wtjg, SettingValue(SysSettings.fslxsell), SettingValue(SysSettings.fsblsell));
    if (SettingValue(SysSettings.BFSMCOFbuy)) {
      TraceStep(4, number);
      PlaceReverseOrder(rec, &o, target);
      return;
    }
    TraceStep(5, number);
  } else if (o.bsflag == 1 && SettingValue(SysSettings.BFSMR)) {
    UnmarkWtC(rec, number.c_str());
    target = PriceMinusOffset(o.wtjg, SettingValue(SysSettings.fslx), SettingValue(SysSettings.fsbl));
    if (SettingValue(SysSettings.BFSMROFSELL)) {
      TraceStep(6, number);
      PlaceReverseOrder(rec, &o, target);
      return;
    }
    TraceStep(7, number);
  } else {
    return;
  }
  YmdInfo* stored = AddYmdRecord(rec, ReversePreset(o, f.decimals, afterBuy, target));
  HWND panel = g_hVipPanelWnd.load();
  if (stored && panel) SendMessage(panel, WM_YMD_ADDED, reinterpret_cast<WPARAM>(stored), reinterpret_cast<LPARAM>(rec));
}
