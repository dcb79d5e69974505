/*
 * Turns cached order records into plain values that a list can keep after the locks are gone.
 * Three of the four copiers find their record under pWtLock by number, by address or by walking
 * the list. The fourth first gathers order numbers under pOpenWtLock, then resolves them under
 * pWtLock. CopyWtFields does the copying for them all and reads the record unguarded, so its
 * caller must hold pWtLock.
 */
#include "accounts/order_copies.h"

#include "accounts/order_cache.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/sync.h"

static void CopyWtFields(const WtRecord& r, WtCopy* out, bool withFills) {
  out->wtbh = r.wtbh;
  out->zqdm = r.zqdm;
  out->zqmc = r.zqmc;
  out->gddm = r.gddm;
  out->xwdm = r.xwdm;
  out->xtzxh = r.szText718;
  out->wtrq = r.szText142;
  out->zhlb = r.zhlb;
  out->scflag = r.scflag;
  out->bsflag = r.bsflag;
  out->wtsl = r.wtsl;
  out->cjsl = r.cjsl < 0 ? 0 : r.cjsl;
  out->bFinished = r.bFinished;
  out->bNoCancel = static_cast<int>(r.bNoCancel);
  out->wtjg = r.wtjg;
  out->cjjg = r.cjjg;
  // ParseAnswerTime fills wtsj from index 3, behind the date that starts at 0, so 3 and 4 are hour
  // and minute.
  out->hour = r.wtsj[3];
  out->minute = r.wtsj[4];
  out->setcode = r.setcode;
  out->bEtf = r.bMarkA != 0 ? 1 : 0;
  out->xsflag = r.qhxsflag;
  // Emptied even without withFills, so a reused WtCopy never shows the fills of the order before.
  out->fills.clear();
  if (withFills)
    for (const CjInfo* c = r.pCjList; c; c = c->pNext) out->fills.push_back(*c);
}

BOOL CopyWtRecord(ClientInfo* rec, const std::string& wtbh, WtCopy* out, bool withFills) {
  if (!rec || !rec->pWtLock || wtbh.empty()) return FALSE;
  // The second pass runs only after FindWtRecord reported a hit. If the record is gone again by
  // then, the result is FALSE.
  for (int attempt = 0; attempt < 2; ++attempt) {
    {
      ScopedLock lock(*rec->pWtLock);
      auto it = rec->WtMap.find(wtbh);
      if (it != rec->WtMap.end() && it->second) {
        CopyWtFields(*it->second, out, withFills);
        return TRUE;
      }
    }
    // A miss: the cache may complete itself from the answered orders; the
    // record it returns is looked at only under the lock, above.
    if (attempt == 0 && FindWtRecord(rec, wtbh.c_str()) == nullptr) return FALSE;
  }
  return FALSE;
}

BOOL CopyWtRecordAt(ClientInfo* rec, const WtRecord* record, WtCopy* out, bool withFills) {
  if (!rec || !rec->pWtLock || !record || !out) return FALSE;
  ScopedLock lock(*rec->pWtLock);
  // The newest records stand right behind the head: the walk is short for
  // the order just cached.
  for (const WtRecord* r = rec->pWtList; r; r = r->pNext) {
    if (r != record) continue;
    CopyWtFields(*r, out, withFills);
    return TRUE;
  }
  return FALSE;
}

std::vector<WtCopy> CopyOpenWts(ClientInfo* rec) {
  std::vector<WtCopy> out;
  if (!rec || !rec->pOpenWtLock || !rec->pWtLock) return out;
  std::vector<std::string> numbers;
  {
    ScopedLock lock(*rec->pOpenWtLock);
    numbers.reserve(rec->OpenWtMap.size());
    // Numbers rather than pointers cross from one lock to the other: an order freed in between is
    // simply not found below.
    for (const auto& [number, order] : rec->OpenWtMap)
      if (order) numbers.push_back(number);
  }
  ScopedLock lock(*rec->pWtLock);
  out.reserve(numbers.size());
  for (const std::string& number : numbers) {
    if (g_bExit) break;
    auto it = rec->WtMap.find(number);
    if (it == rec->WtMap.end() || !it->second) continue;
    const WtRecord& r = *it->second;
    // Checked again because the order may have filled, ended or had a cancel submitted between the
    // two locks.
    if (!IsWtOpen(r) || r.bNoCancel != 0) continue;
    out.emplace_back();
    CopyWtFields(r, &out.back(), false);
  }
  return out;
}

std::vector<WtCopy> CopyWtList(ClientInfo* rec, bool filledOnly, const std::function<bool()>& keepGoing) {
  std::vector<WtCopy> out;
  if (!rec || !rec->pWtLock) return out;
  ScopedLock lock(*rec->pWtLock);
  // The count only sizes the reserve. A negative one is raised to 0 first, as size_t would turn it
  // into a huge request.
  out.reserve(static_cast<size_t>(std::max(0, rec->nWtCount.load())) + 1);
  for (const WtRecord* r = rec->pWtList; r; r = r->pNext) {
    // keepGoing runs with pWtLock held, once per record, so it must be quick and must not wait for
    // a thread that needs this lock.
    if (g_bExit || (keepGoing && !keepGoing())) break;
    if (filledOnly && r->cjsl <= 0) continue;
    out.emplace_back();
    CopyWtFields(*r, &out.back(), true);
  }
  return out;
}

