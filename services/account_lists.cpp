#include "services/account_lists.h"

#include <cstring>
#include <vector>

#include "host/addin_port.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/host_xml_doc.h"
#include "module/order_record.h"
#include "module/paired_index.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "services/host_objects.h"
#include "tessel/litexml/xmlprofile.h"
#include "tessel/mlang/safe_sprintf.h"

std::atomic<int> g_nLockedHoldings{0};
std::atomic<int> g_bAnyLockedHolding{0};

std::list<GpDefZhInfo> StockDefaultAccountList;
std::map<std::string, GpDefZhInfo*> StockDefaultAccountMap;
CCriticalSection StockDefaultAccountLock;

std::list<CwclInfo> PositionStrategyList;
std::map<std::string, CwclInfo*> PositionStrategyMap;
int PositionStrategyCount = 0;
CCriticalSection PositionStrategyLock;

namespace {

std::atomic<FswtSliceLookup> g_fswtLookup{nullptr};

constexpr const char* kItem = "ITEM";
constexpr const char* kValue = "VALUE";

// The user profile of an account's trading client, taken for one exchange and
// given back in reverse order.
class AccountProfile {
 public:
  AccountProfile(IAddinPort* port, const char* token)
      : client_(TakeAccountClient(port, token)), user_(TakeClientUser(client_.get())) {
    if (user_) profile_ = user_->GetUserProfile();
  }
  AccountProfile(const AccountProfile&) = delete;
  AccountProfile& operator=(const AccountProfile&) = delete;

  IXMLProfile* Profile() const { return profile_; }
  // Whether the host took the profile.
  bool Commit() const { return user_ && user_->SaveUserProfile(1) != FALSE; }

 private:
  HostRef<IKrClient> client_;  // before the user: released after it
  HostRef<IKrUser> user_;
  IXMLProfile* profile_ = nullptr;
};

bool Stopping() { return g_bExit.load() != 0; }
bool LoggedIn(ClientInfo* rec) { return rec->bLoggedIn.load() != 0; }

std::string TodayText() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return Format("%04d%02d%02d", st.wYear, st.wMonth, st.wDay);
}

bool IsToday(int year, int month, int day) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return year == st.wYear && month == st.wMonth && day == st.wDay;
}

// Replaces the list element's ITEM children by one per record, exchanged in
// order. Each new ITEM goes directly after the one before it, so a long list
// costs the same per record as a short one whatever the document's appends cost.
template <class T, class Exchange>
void StoreItems(const CXmlSection& list, const std::vector<T*>& records, Exchange exchange) {
  CXmlProfile* px = list.GetProfile();
  XmlNode parent = list.GetElement();
  if (px == nullptr || parent == nullptr) return;
  CLiteXml* doc = px->GetDoc();
  doc->RemoveChildren(parent, kItem);
  XmlNode last = nullptr;
  for (XmlNode n = doc->GetFirstChild(parent); n != nullptr; n = doc->GetNextSibling(n)) last = n;
  for (T* r : records) {
    XmlNode item = doc->InsertNode(parent, last, kItem, static_cast<int>(std::strlen(kItem)), XML_NODE_PARENT);
    if (item == nullptr) break;
    exchange(r, CXmlSection(px, item), kValue);
    last = item;
  }
}

// The frames below (LoadItems, WithAccountList, WithProcessList) touch no
// list themselves; they run the caller's lambdas, which say the lock they
// run under (the caller's REQUIRES). The analysis cannot carry a lock into a
// lambda, so the frames are left out of it.
// Visits every ITEM child in document order with a fresh record of type T.
template <class T, class Exchange, class Keep>
void LoadItems(const CXmlSection& list, Exchange exchange, Keep keep) NO_THREAD_SAFETY_ANALYSIS {
  if (!list.IsValid()) return;
  CXmlSectionEnum items = list.EnumSections(kItem, -1);
  for (XmlNode pos = items.FindFirst(); pos != nullptr;) {
    CXmlSection item = items.FindNext(pos);
    T* r = new T();
    exchange(r, item, kValue);
    keep(r);
  }
}

template <class T>
std::vector<T*> AsVector(const std::list<T*>& l) {
  return std::vector<T*>(l.begin(), l.end());
}

template <class T, class Index>
void FreeList(std::list<T*>& l, Index& index) {
  for (T* r : l) delete r;
  l.clear();
  index.clear();
}

// Frame of the plain per-account lists: profile, root, vip/<name>, the stop
// and logged-in test, then body(list section, loading). Returns false when
// nothing was exchanged or the host did not take a save. A list saved at account exit (savedAtExit) skips the
// test when saving: the exit save runs after the account has logged out, at
// the last logout with the stop flag up, and writes the whole list.
template <class Body>
bool WithAccountList(ClientInfo* rec, BOOL bLoading, const char* name, Body body, bool savedAtExit = false)
    NO_THREAD_SAFETY_ANALYSIS {
  if (rec == nullptr) return false;
  AccountProfile profile(rec->pPort, rec->szToken.c_str());
  if (profile.Profile() == nullptr) return false;
  bool done = false;
  {
    CHostXmlDoc doc(profile.Profile());
    CXmlProfile px(&doc, bLoading);
    CXmlSection root = px.GetRootSection();
    if (!root.IsValid()) return false;
    CXmlSection list = root.GetSection("vip").GetSection(name);
    if ((bLoading || !savedAtExit) && (Stopping() || !LoggedIn(rec))) return false;
    body(list, bLoading);
    done = true;
  }
  if (!bLoading) return profile.Commit() && done;
  return done;
}

}  // namespace

void SetFswtSliceLookup(FswtSliceLookup lookup) { g_fswtLookup.store(lookup); }

void ExchangeYmdList(ClientInfo* rec, BOOL bLoading) REQUIRES(rec->pYmdLock) {
  if (rec == nullptr) return;
  AccountProfile profile(rec->pPort, rec->szToken.c_str());
  if (profile.Profile() == nullptr) return;
  {
    CHostXmlDoc doc(profile.Profile());
    CXmlProfile px(&doc, bLoading);
    CXmlSection root = px.GetRootSection();
    if (!root.IsValid()) return;
    CXmlSection list = root.GetSection("vip").GetSection("ymd");
    if (!list.IsValid()) return;
    if (bLoading) FreeList(rec->YmdList, rec->YmdIndex);
    if (Stopping() || !LoggedIn(rec)) return;
    if (bLoading) {
      LoadItems<YmdInfo>(list, ExchangeYmdItem, [&](YmdInfo* r) REQUIRES(rec->pYmdLock) { rec->YmdList.push_back(r); });
      for (YmdInfo* r : rec->YmdList) {
        r->nymdid = rec->nYmdSerial++;
        rec->YmdIndex[YmdIndexKey(*r)] = r;
      }
      return;
    }
    StoreItems(list, AsVector(rec->YmdList), ExchangeYmdItem);
  }
  profile.Commit();
}

bool ExchangeZyzsList(ClientInfo* rec, BOOL bLoading) REQUIRES(rec->pZyzsLock) {
  return WithAccountList(rec, bLoading, "zyzs", [&](const CXmlSection& list, BOOL loading) REQUIRES(rec->pZyzsLock) {
    if (!loading) {
      StoreItems(list, AsVector(rec->ZyzsList), ExchangeZyzsItem);
      return;
    }
    FreeList(rec->ZyzsList, rec->ZyzsIndex);
    LoadItems<ZyzsInfo>(list, ExchangeZyzsItem,
                        [&](ZyzsInfo* r) REQUIRES(rec->pZyzsLock) { rec->ZyzsList.push_back(r); });
    for (ZyzsInfo* r : rec->ZyzsList) rec->ZyzsIndex[r->zqdm] = r;
  });
}

bool ExchangeGfcwclList(ClientInfo* rec, BOOL bLoading) REQUIRES(rec->pCwclLock) {
  bool dropped = false;
  const bool done = WithAccountList(rec, bLoading, "gfcwcl", [&](const CXmlSection& list, BOOL loading) REQUIRES(rec->pCwclLock) {
    if (!loading) {
      StoreItems(list, AsVector(rec->CwclList), ExchangeCwclItem);
      return;
    }
    FreeList(rec->CwclList, rec->CwclIndex);
    LoadItems<CwclInfo>(list, ExchangeCwclItem, [&](CwclInfo* r) REQUIRES(rec->pCwclLock) {
      if (r->cwtype == 0) {
        delete r;
        dropped = true;
        return;
      }
      rec->CwclList.push_back(r);
    });
    for (CwclInfo* r : rec->CwclList) rec->CwclIndex[Format("%d%s", r->setcode, r->zqdm)] = r;
  });
  if (dropped) ExchangeGfcwclList(rec, FALSE);
  return done;
}

void ExchangeGflockList(ClientInfo* rec, BOOL bLoading) REQUIRES(rec->pGfLockLock) {
  if (rec == nullptr) return;
  WithAccountList(rec, bLoading, "gflock", [&](const CXmlSection& list, BOOL loading) REQUIRES(rec->pGfLockLock) {
    if (!loading) {
      StoreItems(list, AsVector(rec->GfLockList), ExchangeGflockItem);
      return;
    }
    FreeList(rec->GfLockList, rec->GfLockIndex);
    LoadItems<GfLockInfo>(list, ExchangeGflockItem,
                          [&](GfLockInfo* r) REQUIRES(rec->pGfLockLock) { rec->GfLockList.push_back(r); });
    for (GfLockInfo* r : rec->GfLockList) {
      rec->GfLockIndex[Format("%s%s%d%s", r->zqdm, r->gddm, r->setcode, r->xwdm)] = r;
    }
  });
  // Whatever was exchanged, the totals follow this account's list.
  const int size = static_cast<int>(rec->GfLockList.size());
  const int before = rec->nGfLockCount.exchange(size);
  const int total = g_nLockedHoldings.fetch_add(size - before) + (size - before);
  g_bAnyLockedHolding.store(total != 0 ? 1 : 0);
}

void ExchangeVipzhtlList(IAddinPort* port, BOOL bLoading) {
  if (port == nullptr) return;
  IXMLProfile* host = port->GetUserProfile();
  if (host == nullptr) return;
  bool dropped = false;
  {
    CHostXmlDoc doc(host);
    CXmlProfile px(&doc, bLoading);
    CXmlSection list = px.GetRootSection().GetSection("vipzhtl");
    if (!bLoading) {
      // A save runs to its end even while the module stops (the last logout
      // saves here), so the profile never receives a cut list.
      std::vector<TlInfo*> records;
      for (TlInfo& r : PairedOrderList) records.push_back(&r);
      if (list.IsValid()) StoreItems(list, records, ExchangeVipzhtlItem);
    } else {
      PairedOrderInfoLock.Lock();
      PairedOrderInfoMap.clear();
      PairedOrderInfoLock.Unlock();
      PairedOrderList.clear();
      if (list.IsValid()) {
        CXmlSectionEnum items = list.EnumSections(kItem, -1);
        for (XmlNode pos = items.FindFirst(); pos != nullptr;) {
          CXmlSection item = items.FindNext(pos);
          ExchangeVipzhtlItem(&PairedOrderList.emplace_back(), item, kValue);
        }
      }
      int highest = 0;
      for (auto it = PairedOrderList.begin(); it != PairedOrderList.end() && !Stopping();) {
        if (!IsToday(it->tlsj.year, it->tlsj.month, it->tlsj.day)) {
          it = PairedOrderList.erase(it);
          dropped = true;
          continue;
        }
        SetTlInfo(it->tlbh, &*it);
        if (it->tlbh > highest) highest = it->tlbh;
        ++it;
      }
      g_nNextPairedNumber.store(highest + 1);
    }
  }
  if (!bLoading) port->SaveUserProfile(1);
  if (dropped) ExchangeVipzhtlList(port, FALSE);
}

void ExchangeTlwtList(ClientInfo* rec, BOOL bLoading) REQUIRES(rec->pTlWtLock) {
  bool dropped = false;
  WithAccountList(rec, bLoading, "tlwt", [&](const CXmlSection& list, BOOL loading) REQUIRES(rec->pTlWtLock) {
    if (!loading) {
      StoreItems(list, AsVector(rec->TlWtList), ExchangeTlwtItem);
      return;
    }
    for (TlWtRecord* r : rec->TlWtList) delete r;
    rec->TlWtList.clear();
    rec->pTlMapLock->Lock();
    rec->TlWtMap.clear();
    rec->pTlMapLock->Unlock();
    LoadItems<TlWtRecord>(list, ExchangeTlwtItem,
                          [&](TlWtRecord* r) REQUIRES(rec->pTlWtLock) { rec->TlWtList.push_back(r); });
    for (auto it = rec->TlWtList.begin(); it != rec->TlWtList.end() && !Stopping() && LoggedIn(rec);) {
      TlWtRecord* r = *it;
      bool drop = r->ntlstatus == 4 || r->ntlstatus == 6;
      for (const TlWtLeg& leg : r->legs) {
        if (!IsToday(leg.wtsj.year, leg.wtsj.month, leg.wtsj.day)) drop = true;
      }
      if (drop) {
        delete r;
        it = rec->TlWtList.erase(it);
        dropped = true;
        continue;
      }
      SetTlWt(rec, r->tlbh, r);
      ++it;
    }
  }, true);
  if (dropped) ExchangeTlwtList(rec, FALSE);
}

namespace {

// The slice settings of a time-sliced order as its list is saved: those of
// the cached order, else those loaded with the list. It reads the order map
// itself rather than through the order cache's lookups, which answer nothing
// once the module stops or the account has logged out: the last logout saves
// here in just that state. Runs under the mark set's lock.
bool CachedSlices(ClientInfo* rec, const char* wtbh, BOOL* bnolimitfs, int* fswtnum) {
  if (rec->pWtLock != nullptr) {
    ScopedLock lock(*rec->pWtLock);
    auto it = rec->WtMap.find(wtbh);
    if (it != rec->WtMap.end() && it->second != nullptr) {
      *bnolimitfs = it->second->bnolimitfs != 0 ? TRUE : FALSE;
      *fswtnum = it->second->fswtnum;
      return true;
    }
  }
  for (const FsWtEntry* loaded : rec->ReverseWtList) {
    if (std::strcmp(loaded->wtbh, wtbh) == 0) {
      *bnolimitfs = loaded->bnolimitfs;
      *fswtnum = loaded->fswtnum;
      return true;
    }
  }
  return false;
}

// The three dated lists: today's order numbers of one mark set.
void ExchangeDatedList(ClientInfo* rec, BOOL bLoading, const char* name, int set, bool sliced) {
  if (rec == nullptr) return;
  AccountProfile profile(rec->pPort, rec->szToken.c_str());
  if (profile.Profile() == nullptr) return;
  const std::string today = TodayText();
  auto& marks = rec->WtMarks[set];
  CCriticalSection* lock = rec->pMarkLock[set];
  {
    CHostXmlDoc doc(profile.Profile());
    CXmlProfile px(&doc, bLoading);
    CXmlSection root = px.GetRootSection();
    if (!root.IsValid()) return;
    CXmlSection list = root.GetSection("vip").GetSection(name);
    if (bLoading) {
      lock->Lock();
      marks.clear();
      if (sliced) {
        for (FsWtEntry* e : rec->ReverseWtList) delete e;
        rec->ReverseWtList.clear();
      }
      lock->Unlock();
      if (!list.IsValid()) return;
      char date[18] = {};
      PX_String(list, "DATE", date, sizeof date, "");
      if (date[0] != '\0' && today != date) {
        list.Clear();  // an earlier day's list
        return;
      }
      std::vector<FsWtEntry*> loaded;
      LoadItems<FsWtEntry>(list, ExchangeFswtItem, [&](FsWtEntry* e) { loaded.push_back(e); });
      lock->Lock();
      for (FsWtEntry* e : loaded) {
        if (!Stopping() && LoggedIn(rec)) marks[e->wtbh] = e->wtbh;
        if (sliced) {
          rec->ReverseWtList.push_back(e);
        } else {
          delete e;
        }
      }
      lock->Unlock();
      return;
    }
    if (!list.IsValid()) return;
    list.WriteString("DATE", today.c_str());
    // The whole set is written even while the module stops: the last
    // logout saves here, and a cut list would replace the day's entries.
    std::vector<FsWtEntry> entries;
    lock->Lock();
    for (const auto& [key, value] : marks) {
      if (key != value) continue;
      FsWtEntry e;
      fyx::mlang::CopyText(e.wtbh, sizeof e.wtbh, key);
      e.bnolimitfs = FALSE;
      e.fswtnum = 0;
      if (sliced) {
        FswtSliceLookup lookup = g_fswtLookup.load();
        const bool found = lookup != nullptr ? lookup(rec, e.wtbh, &e.bnolimitfs, &e.fswtnum) != FALSE
                                             : CachedSlices(rec, e.wtbh, &e.bnolimitfs, &e.fswtnum);
        if (!found || !(e.bnolimitfs || e.fswtnum > 0)) continue;
      }
      entries.push_back(e);
    }
    lock->Unlock();
    std::vector<FsWtEntry*> records;
    for (FsWtEntry& e : entries) records.push_back(&e);
    StoreItems(list, records, ExchangeFswtItem);
  }
  profile.Commit();
}

}  // namespace

void ExchangeFswtList(ClientInfo* rec, BOOL bLoading) { ExchangeDatedList(rec, bLoading, "zelfswt", 2, true); }
void ExchangeEtfwtList(ClientInfo* rec, BOOL bLoading) { ExchangeDatedList(rec, bLoading, "zeletfwt", 0, false); }
void ExchangeCljywtList(ClientInfo* rec, BOOL bLoading) { ExchangeDatedList(rec, bLoading, "zelcljywt", 1, false); }

namespace {

// Frame of the two process-wide lists.
template <class Body>
bool WithProcessList(IAddinPort* port, const char* token, BOOL bLoading, const char* name, Body body)
    NO_THREAD_SAFETY_ANALYSIS {
  AccountProfile profile(port, token);
  if (profile.Profile() == nullptr) return false;
  bool stored = false;
  {
    CHostXmlDoc doc(profile.Profile());
    CXmlProfile px(&doc, bLoading);
    CXmlSection root = px.GetRootSection();
    if (!root.IsValid()) return false;
    CXmlSection vip = root.GetSection("vip");
    if (!vip.IsValid()) return false;
    CXmlSection list = vip.GetSection(name);
    if (!list.IsValid()) return false;
    stored = body(list, bLoading);
  }
  return stored && profile.Commit();
}

}  // namespace

bool ExchangeGpdefzhList(IAddinPort* port, const char* token, BOOL bLoading) {
  return WithProcessList(port, token, bLoading, "gpdefzh", [&](const CXmlSection& list, BOOL loading)
                                                      REQUIRES(StockDefaultAccountLock) {
    if (loading) {
      StockDefaultAccountList.clear();
      StockDefaultAccountMap.clear();
    }
    if (Stopping()) return false;
    if (!loading) {
      std::vector<GpDefZhInfo*> records;
      for (GpDefZhInfo& r : StockDefaultAccountList) records.push_back(&r);
      StoreItems(list, records, ExchangeGpdefzhItem);
      return true;
    }
    CXmlSectionEnum items = list.EnumSections(kItem, -1);
    for (XmlNode pos = items.FindFirst(); pos != nullptr;) {
      CXmlSection item = items.FindNext(pos);
      ExchangeGpdefzhItem(&StockDefaultAccountList.emplace_back(), item, kValue);
    }
    for (GpDefZhInfo& r : StockDefaultAccountList) {
      if (Stopping()) break;
      StockDefaultAccountMap[Format("%d%s", r.setcode, r.zqdm)] = &r;
    }
    return false;
  });
}

bool ExchangeVipgfcwclList(IAddinPort* port, const char* token, BOOL bLoading) {
  bool dropped = false;
  const bool done = WithProcessList(port, token, bLoading, "vipgfcwcl", [&](const CXmlSection& list, BOOL loading)
                                                        REQUIRES(PositionStrategyLock) {
    if (loading) {
      PositionStrategyList.clear();
      PositionStrategyMap.clear();
    }
    if (Stopping()) return false;
    if (!loading) {
      std::vector<CwclInfo*> records;
      for (CwclInfo& r : PositionStrategyList) records.push_back(&r);
      StoreItems(list, records, ExchangeCwclItem);
      return true;
    }
    CXmlSectionEnum items = list.EnumSections(kItem, -1);
    for (XmlNode pos = items.FindFirst(); pos != nullptr;) {
      CXmlSection item = items.FindNext(pos);
      ExchangeCwclItem(&PositionStrategyList.emplace_back(), item, kValue);
    }
    int position = 0;
    for (auto it = PositionStrategyList.begin(); it != PositionStrategyList.end() && !Stopping();) {
      if (it->cwtype == 0) {
        it = PositionStrategyList.erase(it);
        dropped = true;
        continue;
      }
      it->position = position++;
      PositionStrategyMap[Format("%d%s", it->setcode, it->zqdm)] = &*it;
      ++it;
    }
    PositionStrategyCount = position;
    return false;
  });
  if (dropped) ExchangeVipgfcwclList(port, token, FALSE);
  return done;
}
