/*
 * Turns answered order requests into cached order records and finds them again by order number.
 * FillWtInfoFromRequest reads a job into a WtInfo; AddWtToCache copies that into a WtRecord, links
 * it into the account's list and map, then indexes, marks and announces it. FindWtRecord takes the
 * same path on a cache miss, starting from the job kept in AnswerRegistry. Threads share these
 * containers and a stop can begin between two steps, so g_bExit is tested again along the way.
 */
#include "accounts/order_cache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "accounts/account_trace.h"
#include "accounts/fill_lists.h"
#include "accounts/order_marks.h"
#include "accounts/paired_orders.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/message_queue.h"
#include "services/account_kinds.h"
#include "tessel/mlang/safe_sprintf.h"

namespace f = host::field;

namespace {

bool Usable(const ClientInfo* rec) { return rec != nullptr && rec->bLoggedIn != 0 && g_bExit == 0; }

template <std::size_t N>
void Copy(char (&dst)[N], const char* src) {
  fyx::mlang::CopyText(dst, static_cast<std::ptrdiff_t>(N), src ? src : "");
}

// A request field as sent, as text (empty when the request lacks it).
std::string RequestText(IKrJob* job, int field) {
  char buf[200] = {};
  job->GetRequestText(field, buf, sizeof buf, "");
  return buf;
}

int RequestInt(IKrJob* job, int field) { return Atoi(RequestText(job, field)); }
// Keeps the low 16 bits as a signed value: 65535 becomes -1, and 65536 becomes 0 and so reads as
// an unset mark.
int RequestShort(IKrJob* job, int field) { return static_cast<SHORT>(RequestInt(job, field)); }

// Digits after the point of a price text ("9.50" 2, "1.233" 3, "10" 0).
int PriceTextDecimals(const std::string& text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos) return 0;
  // Trailing zeros count, since the text and not the number is measured. For "9.50" dot is 1 and
  // end stops at 4, giving 4 - 1 - 1 = 2.
  std::size_t end = dot + 1;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return static_cast<int>(end - dot - 1);
}

}  // namespace

// Frees the order with its whole chain of fills. It does not take the record out of the account's
// list or maps, so the caller must have done that, or own a record that was never linked.
void FreeWtRecord(WtRecord* rec) {
  if (!rec) return;
  CjInfo* cj = rec->pCjList;
  while (cj) {
    CjInfo* next = cj->pNext;
    delete cj;
    cj = next;
  }
  delete rec;
}

std::string AnswerOrderKey(int kind, const char* orderNumber) {
  return Format("W%d|%s", kind, orderNumber ? orderNumber : "");
}

int AccountClassOfGddm(const ClientInfo* rec, const char* gddm) {
  return GetGddmZhlb(const_cast<ClientInfo*>(rec), gddm);
}

int SetcodeOfAccountClass(int accountClass) { return ZhlbToSetcode(accountClass); }

int MarketFlagOfClass(const ClientInfo* rec, int accountClass) {
  // A negative slot means the class has no market; it must not reach the ScFlags index.
  const int slot = MarketSlotOfClass(accountClass);
  return (rec && slot >= 0) ? rec->ScFlags[slot].load() : 0;
}

WORD ParseBsFlag(const char* text) {
  if (!text) return 0;
  if (text[0] == 'C' && text[1] == '\0') return 0;
  if (text[0] == 'D' && text[1] == '\0') return 1;
  const int v = Atoi(text);
  if (v == 67) return 0;
  if (v == 68) return 1;
  return static_cast<WORD>(v);
}

void FillWtInfoFromRequest(ClientInfo* rec, IKrJob* job, WtInfo* info) {
  char wtbh[200] = {};
  job->GetFieldValue(f::kOrderNumber, wtbh, sizeof wtbh, 0);
  Copy(info->wtbh, wtbh);
  info->dwSendTick = static_cast<DWORD>(Atol(RequestText(job, f::kSendTick)));
  // dwAnswerTick must be set before this call. The unsigned subtraction survives a wrap of the
  // tick counter: sent at 4294967290 and answered at 10 gives 16 ms.
  info->dwElapsed = info->dwAnswerTick - info->dwSendTick;
  Copy(info->zqdm, RequestText(job, f::kCode).c_str());
  // "yyyymmddhhmmss": four digits for the year, then two for each part.
  const std::string t = RequestText(job, f::kSendTime);
  static constexpr int kStart[6] = {0, 4, 6, 8, 10, 12};
  static constexpr int kLen[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    // The length test keeps substr from throwing on a start past the end. A text that stops early
    // leaves the later parts 0: eight digits fill year, month and day only.
    info->wtsj[i] = t.size() > static_cast<size_t>(kStart[i]) ? Atoi(t.substr(kStart[i], kLen[i])) : 0;
  }
  info->wtjg = Atof(RequestText(job, f::kPrice));
  Copy(info->gddm, RequestText(job, f::kGddm).c_str());
  Copy(info->zqmc, RequestText(job, f::kName).c_str());
  const std::string cls = RequestText(job, f::kAccountClass);
  // The class sent with the request wins; without one it is looked up from gddm, which therefore
  // has to be copied first.
  info->zhlb = cls.empty() ? GetGddmZhlb(rec, info->gddm) : Atoi(cls);
  Copy(info->xwdm, RequestText(job, f::kSeat).c_str());
  info->szText718[0] = '\0';
  info->wtsl = RequestInt(job, f::kQuantity);
  info->bsflag = ParseBsFlag(RequestText(job, f::kDirection).c_str());
  info->wPriceType = static_cast<WORD>(RequestInt(job, f::kPriceType));
  info->nMarkA = RequestShort(job, f::kAutoCancel0);
  info->nMarkB = RequestShort(job, f::kSecondMark);
  info->nMarkC = RequestShort(job, f::kOrderStatus);
  info->bnolimitfs = RequestShort(job, f::kFillDate);
  info->fswtnum = RequestInt(job, f::kFswtNum);
  // The fields in the branch below are written only for a paired order. For a plain one they keep
  // whatever info held, which is why AddWtToCache copies them under the same flag.
  info->btlwt = RequestInt(job, f::kPairedMarker) == -763 ? 1 : 0;
  if (info->btlwt) {
    info->tlbh = Atol(RequestText(job, f::kPairedNumber));
    info->pch = Atol(RequestText(job, f::kPch));
    info->ntlstatus = RequestInt(job, f::kTlStatus);
    info->bqhflag = RequestInt(job, f::kQhFlag);
    info->kpflag = RequestInt(job, f::kOpenClose);
    info->lhycs = Atol(RequestText(job, f::kLhycs));
    info->bzhdm = RequestInt(job, f::kZhdmB);
    if (info->bzhdm) {
      Copy(info->zhdm, RequestText(job, f::kZhdm).c_str());
      Copy(info->zhmc, RequestText(job, f::kZhmc).c_str());
    }
    info->ntlnum = RequestInt(job, f::kTlNum);
    info->nfsjgindex = RequestInt(job, f::kFsjgIndex);
    info->nfsjgfd = RequestInt(job, f::kFsjgfd);
    info->ncdys = RequestInt(job, f::kCdys);
    // The sender writes the price step as a decimal (0.01): read it as one.
    info->zxbddw = Atof(RequestText(job, f::kZxbddw));
    info->nqhscflag = RequestInt(job, f::kQhscFlag);
    info->qhxsflag = RequestInt(job, f::kQhxsFlag);
  } else {
    // A plain order carries no decimals indicator: the price as sent tells
    // them, so the lists show a 2-decimal stock's order with two.
    info->qhxsflag = PriceTextDecimals(RequestText(job, f::kPrice));
  }
  // Reads the same request field as nMarkA, but at full width: nMarkA decides whether MarkWtA is
  // called, while this value goes into the record unchanged.
  info->bAutoCancel = RequestInt(job, f::kAutoCancel0);
  info->nAutoCancelDelay = RequestInt(job, f::kAutoCancel1);
}

// The record is built completely before the order lock is taken, so the lock is held just for the
// duplicate test and the linking, and no other thread can find a half-filled order.
WtRecord* AddWtToCache(ClientInfo* rec, const WtInfo* info) {
  if (!Usable(rec) || !info || info->wtbh[0] == '\0') return nullptr;
  auto* r = new WtRecord();
  r->dwSendTick = info->dwSendTick;
  r->dwElapsed = info->dwElapsed;
  OrderTiming.LastOrderLatency = info->dwElapsed;
  const HWND vip = g_hVipPanelWnd.load();
  // Comes before the duplicate test, so it is posted for an answer whose order is already cached
  // too.
  if (vip && rec->bPushActive && rec->bPushedFill && g_nShowAnswerTime == 1) PostMessage(vip, WM_WT_ANSWERED, 0, 0);

  Copy(r->zqdm, info->zqdm);
  Copy(r->zqmc, info->zqmc);
  Copy(r->gddm, info->gddm);
  for (int i = 0; i < 6; ++i) r->wtsj[i] = info->wtsj[i];
  Copy(r->wtbh, info->wtbh);
  r->wtsl = info->wtsl;
  r->wtjg = info->wtjg;
  r->bsflag = info->bsflag;
  r->bAutoCancel = info->bAutoCancel;
  r->nAutoCancelDelay = info->nAutoCancelDelay;
  r->wPriceType = info->wPriceType;
  Copy(r->xwdm, info->xwdm);
  Copy(r->szText718, info->szText718);
  r->bMarkA = info->nMarkA != 0;
  r->bMarkB = info->nMarkB != 0;
  r->bMarkC = info->nMarkC != 0;
  r->bnolimitfs = info->bnolimitfs;
  r->fswtnum = info->fswtnum;
  // A class of -1 is looked up from the shareholder code. The market code and market flag below
  // are derived from the result, so this line has to stay ahead of them.
  r->zhlb = info->zhlb == -1 ? GetGddmZhlb(rec, r->gddm) : info->zhlb;
  r->setcode = static_cast<WORD>(ZhlbToSetcode(r->zhlb));
  r->scflag = MarketFlagOfClass(rec, r->zhlb);
  r->btlwt = info->btlwt;
  r->qhxsflag = info->qhxsflag;
  if (r->btlwt) {
    r->tlbh = info->tlbh;
    r->pch = info->pch;
    r->ntlstatus = info->ntlstatus;
    r->bqhflag = info->bqhflag;
    r->lhycs = info->lhycs;
    r->kpflag = static_cast<WORD>(info->kpflag);
    r->ntlnum = info->ntlnum;
    r->bzhdm = info->bzhdm;
    r->nfsjgindex = info->nfsjgindex;
    r->nfsjgfd = info->nfsjgfd;
    r->ncdys = info->ncdys;
    r->zxbddw = info->zxbddw;
    r->nqhscflag = info->nqhscflag;
    Copy(r->zhdm, info->zhdm);
    Copy(r->zhmc, info->zhmc);
  }

  {
    ScopedLock lock(*rec->pWtLock);
    auto it = rec->WtMap.find(r->wtbh);
    if (it != rec->WtMap.end() || g_bExit) {
      // On a stop the iterator may be the map's end, so it is read only when g_bExit is clear. In
      // both cases the new record was never linked and can be deleted directly.
      WtRecord* cached = g_bExit ? nullptr : it->second;
      delete r;
      return cached;
    }
    LinkAfterHead(rec->pWtList, r);
    // The count has to grow with the list: HasCachedOrderOf visits no more than nWtCount records,
    // so an uncounted one could be missed.
    ++rec->nWtCount;
    ++rec->nOpenWtCount;
    rec->WtMap.emplace(r->wtbh, r);
  }
  if (r->btlwt) RegisterTlWtLeg(rec, r);
  // The line is only built when it will be written: this runs for every
  // order cached.
  if (g_bTraceLog) TraceWt(Format("增加委托%s到缓存", r->wtbh));
  // Must stay outside the block above, because IndexCachedWt takes the order lock itself and then
  // the open-order lock.
  IndexCachedWt(rec, r->wtbh, r);
  UpdateEtfWtState(rec, r->wtbh);
  rec->bOrdersChanged = 1;
  if (info->nMarkA) MarkWtA(rec, r->wtbh);
  if (info->nMarkB) MarkWtB(rec, r->wtbh);
  if (info->nMarkC) MarkWtC(rec, r->wtbh);
  if (g_bExit) return nullptr;
  if (const HWND wnd = g_hVipPanelWnd.load()) {
    // SendMessage returns only after the panel has handled the order, so a lock held here could
    // deadlock with a panel that needs it. A stop may begin during that wait, hence the last test
    // of g_bExit.
    SendMessage(wnd, WM_WT_CACHED, reinterpret_cast<WPARAM>(r), reinterpret_cast<LPARAM>(rec));
  }
  return g_bExit ? nullptr : r;
}

WtRecord* IsWtCached(ClientInfo* rec, const char* orderNumber) {
  if (!Usable(rec) || !orderNumber || !*orderNumber) return nullptr;
  ScopedLock lock(*rec->pWtLock);
  auto it = rec->WtMap.find(orderNumber);
  // The lock covers the lookup alone. Whoever reads or changes fields through the returned pointer
  // takes pWtLock again, as the answer worker does for szDate.
  return it == rec->WtMap.end() ? nullptr : it->second;
}

WtRecord* FindWtRecord(ClientInfo* rec, const char* orderNumber) {
  if (!Usable(rec) || !orderNumber || !*orderNumber) return nullptr;
  if (WtRecord* cached = IsWtCached(rec, orderNumber)) return cached;
  WtInfo info;
  IKrJob* job = nullptr;
  {
    // Under the registry lock only the tick and a job reference are taken; caching needs the order
    // lock and sends a message, so it waits until this one is released.
    ScopedLock lock(AnswerRegistryLock);
    if (AnswerRegistry.empty()) return nullptr;
    auto it = AnswerRegistry.find(AnswerOrderKey(rec->nKind, orderNumber));
    if (it == AnswerRegistry.end() || it->second == nullptr || it->second->pJob == nullptr) return nullptr;
    info.dwAnswerTick = it->second->dwAnswerTick;
    // This reference keeps the job usable even if its answer leaves the registry meanwhile; each
    // path below that has a job releases it.
    job = it->second->pJob->GetJobId();
  }
  if (!job) return nullptr;
  job->MoveFirst();
  if (!job->MoveNext()) {
    job->Release();
    return nullptr;
  }
  FillWtInfoFromRequest(rec, job, &info);
  // Another thread may have cached the number since the miss above; AddWtToCache then returns that
  // record instead of a second one.
  WtRecord* r = AddWtToCache(rec, &info);
  job->Release();
  return r;
}

void IndexCachedWt(ClientInfo* rec, const char* orderNumber, WtRecord* order) {
  if (!Usable(rec) || !orderNumber || !order) return;
  {
    // The record's fields are the order lock's; read them under it.
    ScopedLock lock(*rec->pWtLock);
    if (!IsWtOpen(*order)) return;
  }
  ScopedLock lock(*rec->pOpenWtLock);
  // A repeated call for one number overwrites its entry.
  rec->OpenWtMap[orderNumber] = order;
}

void MarkOrdersAnswered(ClientInfo* rec) {
  // A tick count of 0 is stored as 1, so a marked account never shows 0.
  if (rec != nullptr) rec->dwOrdersAnswerTick = std::max<DWORD>(GetTickCount(), 1);
}

bool HasCachedOrderOf(ClientInfo* rec, const char* code, WORD side, long long quantity) {
  if (rec == nullptr || code == nullptr) return false;
  ScopedLock lock(*rec->pWtLock);
  const int limit = rec->nWtCount;
  int seen = 0;
  for (const WtRecord* o = rec->pWtList; o != nullptr && seen < limit; o = o->pNext, ++seen)
    if (o->bsflag == side && o->wtsl == quantity && std::strncmp(o->zqdm, code, sizeof o->zqdm) == 0) return true;
  return false;
}
