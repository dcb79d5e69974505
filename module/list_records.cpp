/*
 * Moves list records between memory and XML attributes, one exchange per record type, with the
 * section deciding the direction. Small helpers cover what a single PX_ call does not: times split
 * over six keys, flags shared between threads, texts sized by their field and names cut by code
 * page width. The exchange of a paired order calls the leg exchange once for each nested ITEM. Key
 * strings and defaults are part of the stored form: after a key is renamed, values saved under the
 * old one load as the default. A load does not write the fields marked memory only, so a reused
 * record keeps their old values.
 */
#include "module/list_records.h"

#include <cstring>
#include <string>

#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "tessel/mlang/safe_sprintf.h"

namespace {

// Each of the six parts falls back on its own: with mdsj_year = 2024 stored and the other five
// keys missing, mdsj loads as 2024-04-28 10:06:30, a mix of stored and default parts. An empty
// prefix drops the underscore too, giving plain "year" to "second".
void PxTime(const CXmlSection& s, const char* prefix, YmdTime& t, const YmdTime& def) {
  const std::string p = prefix[0] != '\0' ? std::string(prefix) + "_" : std::string();
  PX_Long(s, (p + "year").c_str(), &t.year, def.year);
  PX_Long(s, (p + "month").c_str(), &t.month, def.month);
  PX_Long(s, (p + "day").c_str(), &t.day, def.day);
  PX_Long(s, (p + "hour").c_str(), &t.hour, def.hour);
  PX_Long(s, (p + "minute").c_str(), &t.minute, def.minute);
  PX_Long(s, (p + "second").c_str(), &t.second, def.second);
}

// A shared flag goes through a plain int both ways.
void PxFlag(const CXmlSection& s, const char* key, SharedFlag& flag, int def, bool asBool) {
  // The PX_ calls want the address of a plain int, so the flag is read once here and that one
  // value is exchanged.
  int value = flag;
  if (asBool) {
    PX_Bool(s, key, &value, def);
  } else {
    PX_Long(s, key, &value, def);
  }
  // Written back on loading alone: doing so after a store could overwrite a change another thread
  // made to the flag meanwhile.
  if (s.IsLoading()) flag = value;
}

constexpr YmdTime kYmdTimeDefault{2009, 4, 28, 10, 6, 30};
constexpr YmdTime kLockTimeDefault{2010, 1, 21, 10, 6, 30};
constexpr YmdTime kTlTimeDefault{2010, 8, 16, 10, 6, 30};
// All parts zero, which is no real date, so a time missing from a leg or paired order can be told
// from a stored one.
constexpr YmdTime kZeroTime{};

// Takes the array by reference so that its size comes from the field itself; a plain char pointer
// does not compile here.
template <std::size_t N>
void PxText(const CXmlSection& s, const char* key, char (&buffer)[N]) {
  PX_String(s, key, buffer, static_cast<int>(N), "");
}

// A name the host keeps in Size936 bytes of code page 936: cut by that width
// both ways, as the login texts are, not by its longer UTF-8 form.
template <std::size_t Size936, std::size_t N>
void PxName(const CXmlSection& s, const char* key, char (&buffer)[N]) {
  // For a width of 20 the room is 4 * 19 + 1 = 77 bytes, so a name that fits the code page width
  // also fits the buffer as UTF-8.
  static_assert(N >= NameRoom(Size936));
  if (s.IsLoading()) {
    s.ReadString(key, buffer, static_cast<int>(N), "");
    // The read is bounded by the UTF-8 room, the cut by the code page width. With Size936 = 20
    // there are 19 bytes to use: nine double-byte characters take 18, a tenth would need 20, so
    // the name ends after nine.
    fyx::mlang::CopyText(buffer, static_cast<std::ptrdiff_t>(N), Cut936(buffer, Size936 - 1));
    return;
  }
  char cut[N];
  // Cut into a local copy, so storing leaves the name in the record as it was.
  fyx::mlang::CopyText(cut, static_cast<std::ptrdiff_t>(N), Cut936(buffer, Size936 - 1));
  PX_String(s, key, cut, static_cast<int>(N), "");
}

}  // namespace

// Built from the current serial and code, so an index entry filed under this key is no longer
// found once either of them changes.
std::string YmdIndexKey(const YmdInfo& preset) { return Format("%d|%s", preset.nymdid, preset.zqdm); }

// Several load defaults differ from the initial values in the struct: a missing wtsl gives 100 and
// a missing fswtnum 1, where a newly made record holds 0. The result is 1 even if keys were
// missing.
int ExchangeYmdItem(YmdInfo* r, const CXmlSection& s, const char*) {
  // While an order is out, a local zero is stored in place of the running flag; r->BRUNNING itself
  // keeps its value for the threads that share it. The test for storing keeps a load out of this
  // branch, which would otherwise read the flag into the local and lose it.
  if (!s.IsLoading() && r->bsendout != 0) {
    SharedFlag stopped = 0;
    PxFlag(s, "BRUNNING", stopped, 1, false);
  } else {
    // A stored preset without this key loads as running, since the default is 1.
    PxFlag(s, "BRUNNING", r->BRUNNING, 1, false);
  }
  PX_Long(s, "mdfs", &r->mdfs, 0);
  PxTime(s, "mdsj", r->mdsj, kYmdTimeDefault);
  PX_Long(s, "mdtype", &r->mdtype, 0);
  PxText(s, "zqdm", r->zqdm);
  PxTime(s, "cfsj", r->cfsj, kYmdTimeDefault);
  PxTime(s, "fsstartsj", r->fsstartsj, kYmdTimeDefault);
  PxTime(s, "fsendsj", r->fsendsj, kYmdTimeDefault);
  PxTime(s, "flastfssj", r->flastfssj, kYmdTimeDefault);
  PX_Long(s, "bperday", &r->bperday, 1);
  PX_Long(s, "fsspan", &r->fsspan, 0);
  PX_Double(s, "cfjg", &r->cfjg, 1.0);
  PxText(s, "gddm", r->gddm);
  PxName<20>(s, "zqmc", r->zqmc);
  PX_Long(s, "zhlb", &r->zhlb, 0);
  PX_Long(s, "scflag", &r->scflag, 1);
  PxText(s, "xwdm", r->xwdm);
  PxText(s, "xtzxh", r->xtzxh);
  PX_Long(s, "wtsl", &r->wtsl, 100);
  PX_Short(s, "bsflag", &r->bsflag, 0);
  PX_Short(s, "wtfs", &r->wtfs, 0);
  PX_Long(s, "xsflag", &r->xsflag, 0);
  PX_Long(s, "setcode", &r->setcode, 0);
  PX_Long(s, "cycle_type", &r->cycle_type, 2);
  PX_Long(s, "cycle_nminute", &r->cycle_nminute, 30);
  // Exchanged as a number here, while the rule record exchanges its field of the same name as a
  // truth value; the two are not interchangeable.
  PX_Long(s, "bcftip", &r->bcftip, 0);
  PX_Bool(s, "bfswt", &r->bfswt, FALSE);
  PX_Bool(s, "bnolimitfs", &r->bnolimitfs, FALSE);
  PX_Long(s, "fswtnum", &r->fswtnum, 1);
  PX_Long(s, "nscanspan", &r->nscanspan, 0);
  PX_Long(s, "lasttickcount", &r->lasttickcount, 0);
  PX_Bool(s, "bytd", &r->bytd, FALSE);
  PX_Bool(s, "bspeckwtjg", &r->bspeckwtjg, FALSE);
  PX_Double(s, "dspeckwtjg", &r->dspeckwtjg, 0.0);
  PX_ULong(s, "lbasevol", &r->lbasevol, 0);
  PX_Bool(s, "bqhflag", &r->bqhflag, FALSE);
  PX_Bool(s, "btqbz", &r->btqbz, FALSE);
  PX_Long(s, "lhycs", &r->lhycs, 0);
  PX_Short(s, "kpflag", &r->kpflag, 0);
  PX_Double(s, "fjgfd", &r->fjgfd, 0.0);
  PX_Long(s, "nbjfs", &r->nbjfs, 0);
  PX_Long(s, "ncftj", &r->ncftj, 0);
  PX_Long(s, "ncffx", &r->ncffx, 0);
  PX_Long(s, "ncjsx", &r->ncjsx, 0);
  PX_Double(s, "zxbddw", &r->zxbddw, 0.01);
  PX_Long(s, "nddcs", &r->nddcs, 1);
  PX_Long(s, "nddcsed", &r->nddcsed, 0);
  return 1;
}

// The three switches bzy, bzs and bhl are shared flags and go through PxFlag in its truth value
// form. The bookkeeping of sold parts is not reset by a load, so a fresh ZyzsInfo is the clean
// start.
int ExchangeZyzsItem(ZyzsInfo* r, const CXmlSection& s, const char*) {
  PxText(s, "zqdm", r->zqdm);
  PxName<20>(s, "zqmc", r->zqmc);
  PX_Double(s, "cbj", &r->cbj, 0.0);
  PxFlag(s, "bzy", r->bzy, FALSE, true);
  PX_Double(s, "zybl", &r->zybl, 0.0);
  PX_Long(s, "zylx", &r->zylx, 0);
  PX_Long(s, "setcode", &r->setcode, 0);
  PX_Long(s, "xsflag", &r->xsflag, 2);
  PxFlag(s, "bzs", r->bzs, FALSE, true);
  PX_Double(s, "zsbl", &r->zsbl, 0.0);
  PX_Long(s, "zslx", &r->zslx, 0);
  PxFlag(s, "bhl", r->bhl, FALSE, true);
  PX_Double(s, "dhlbl", &r->dhlbl, 0.0);
  PX_Double(s, "hlbl", &r->hlbl, 0.0);
  PX_Double(s, "maxprice", &r->maxprice, 0.0);
  PX_Long(s, "hllx", &r->hllx, 0);
  PX_Bool(s, "bcftip", &r->bcftip, FALSE);
  PX_Long(s, "cycle_type", &r->cycle_type, 2);
  PX_Long(s, "cycle_nminute", &r->cycle_nminute, 30);
  PxTime(s, "mdsj", r->mdsj, kYmdTimeDefault);
  return 1;
}

int ExchangeGflockItem(GfLockInfo* r, const CXmlSection& s, const char*) {
  PxText(s, "zqdm", r->zqdm);
  PxName<20>(s, "zqmc", r->zqmc);
  PxText(s, "gddm", r->gddm);
  // This field holds 31 bytes against 20 in a preset order, so a 25 byte text survives here but is
  // cut there.
  PxText(s, "xwdm", r->xwdm);
  PX_Long(s, "setcode", &r->setcode, 0);
  PxTime(s, "locksj", r->locksj, kLockTimeDefault);
  return 1;
}

// Limits missing from the ITEM load as usable ranges, not as the zeros of a new CwclInfo: with
// zqdm alone stored, the price range is 5.0 to 50.0 and the volume range 100 to 10000. The
// position is not stored and has to be set by the caller.
int ExchangeCwclItem(CwclInfo* r, const CXmlSection& s, const char*) {
  PxText(s, "zqdm", r->zqdm);
  PX_Short(s, "setcode", &r->setcode, 0);
  PX_Long(s, "cwtype", &r->cwtype, 0);
  PX_Double(s, "maxjg", &r->maxjg, 50.0);
  PX_Double(s, "minjg", &r->minjg, 5.0);
  PX_Long(s, "maxvol", &r->maxvol, 10000);
  PX_Long(s, "minvol", &r->minvol, 100);
  PX_Long(s, "ngzbs", &r->ngzbs, -1);
  PX_Double(s, "sz_maxjg", &r->sz_maxjg, 50.0);
  PX_Double(s, "sz_minjg", &r->sz_minjg, 5.0);
  PX_Long(s, "maxsz", &r->maxsz, 1000000);
  PX_Long(s, "minsz", &r->minsz, 10000);
  return 1;
}

// Takes the base type, so an FsWtEntry can be passed as well and is stored in the same form.
int ExchangeFswtItem(FswtEntry* r, const CXmlSection& s, const char*) {
  PxText(s, "wtbh", r->wtbh);
  PX_Bool(s, "bnolimitfs", &r->bnolimitfs, FALSE);
  PX_Long(s, "fswtnum", &r->fswtnum, 1);
  return 1;
}

// The account text has room for 100 bytes, far more than the other texts here, and PxText picks
// that up from the field.
int ExchangeGpdefzhItem(GpDefZhInfo* r, const CXmlSection& s, const char*) {
  PxText(s, "zqdm", r->zqdm);
  PxText(s, "realzjzh", r->realzjzh);
  PX_Short(s, "setcode", &r->setcode, 0);
  PX_Long(s, "qsid", &r->qsid, 0);
  return 1;
}

// Both legs lie flat in one ITEM, told apart by the suffix 1 or 2 on the key, unlike TlWtRecord
// with its nested legs. The narrow fields need the PX_ call of their own width: PX_Long on a
// signed char would write past it.
int ExchangeVipzhtlItem(TlInfo* r, const CXmlSection& s, const char*) {
  PX_Long(s, "ntloperator", &r->ntloperator, 0);
  PX_Long(s, "tlbh", &r->tlbh, 0);
  PX_Byte(s, "tl_status", &r->tl_status, 4);
  PX_Double(s, "init_diff", &r->init_diff, 1.0);
  PX_Double(s, "now_diff", &r->now_diff, 1.0);
  PX_Double(s, "now_yk", &r->now_yk, 0.0);
  PX_Byte(s, "bqhflag1", &r->bqhflag1, 1);
  PX_Short(s, "setcode1", &r->setcode1, 1);
  PxText(s, "dm1", r->dm1);
  PxName<20>(s, "mc1", r->mc1);
  PX_Byte(s, "bsflag1", &r->bsflag1, 0);
  PX_Byte(s, "kpflag1", &r->kpflag1, 0);
  PX_Long(s, "wtsl1", &r->wtsl1, 1);
  PX_Double(s, "wtjg1", &r->wtjg1, 0.0);
  PxText(s, "Zjzh1", r->Zjzh1);
  PX_Long(s, "qsid1", &r->qsid1, 0);
  PX_Byte(s, "bqhflag2", &r->bqhflag2, 1);
  PX_Short(s, "setcode2", &r->setcode2, 1);
  PxText(s, "dm2", r->dm2);
  PxName<20>(s, "mc2", r->mc2);
  PX_Byte(s, "bsflag2", &r->bsflag2, 0);
  PX_Byte(s, "kpflag2", &r->kpflag2, 0);
  PX_Long(s, "wtsl2", &r->wtsl2, 1);
  PX_Double(s, "wtjg2", &r->wtjg2, 0.0);
  PxText(s, "Zjzh2", r->Zjzh2);
  PX_Long(s, "qsid2", &r->qsid2, 0);
  PxTime(s, "tlsj", r->tlsj, kTlTimeDefault);
  return 1;
}

// A leg's state is stored as its number, as the part's is: stored as a
// truth value, every state past 1 came back as 1 and a closed-out leg
// traded back again at the next login. A list stored that way still loads
// ("YES" 1, "NO" 0).
namespace {

// Loading looks at the stored text before reading a number, so both forms are understood: "YES"
// gives 1, "NO" or a missing key 0, and "6" fails both comparisons and is read again as the number
// 6.
void PxLegState(const CXmlSection& s, int* state) {
  if (!s.IsLoading()) {
    LONG n = *state;
    PX_Long(s, "ntlstatus", &n, 0);
    return;
  }
  char text[16] = {};
  PxText(s, "ntlstatus", text);
  if (std::strcmp(text, "YES") == 0) {
    *state = 1;
  } else if (std::strcmp(text, "NO") == 0 || text[0] == '\0') {
    *state = 0;
  } else {
    LONG n = 0;
    PX_Long(s, "ntlstatus", &n, 0);
    *state = static_cast<int>(n);
  }
}

}  // namespace

int ExchangeTlwtSubItem(TlWtLeg* r, const CXmlSection& s, const char*) {
  // The empty prefix yields the bare keys "year" to "second"; cdsj below needs its prefix to stay
  // apart from them in the same ITEM.
  PxTime(s, "", r->wtsj, kZeroTime);
  PxTime(s, "cdsj", r->cdsj, kZeroTime);
  PX_Bool(s, "bcdoperflag", &r->bcdoperflag, FALSE);
  PX_Long(s, "pch", &r->pch, 0);
  PxText(s, "wtbh", r->wtbh);
  PxText(s, "zqdm", r->zqdm);
  PxName<20>(s, "zqmc", r->zqmc);
  PxText(s, "gddm", r->gddm);
  PxText(s, "xwdm", r->xwdm);
  // Must stay with PxLegState: a plain PX_Bool would fold the higher states into 1.
  PxLegState(s, &r->ntlstatus);
  PX_Bool(s, "bsflag", &r->bsflag, FALSE);
  PX_Long(s, "djsl", &r->djsl, 0);
  PX_Double(s, "djje", &r->djje, 0.0);
  PX_Bool(s, "bqhflag", &r->bqhflag, FALSE);
  PX_Long(s, "lhycs", &r->lhycs, 0);
  PX_Long(s, "setcode", &r->setcode, 0);
  PX_Long(s, "kpflag", &r->kpflag, 0);
  PX_Long(s, "closewtsl", &r->closewtsl, 0);
  PX_Bool(s, "bzhdm", &r->bzhdm, FALSE);
  PxText(s, "zhdm", r->zhdm);
  PxName<20>(s, "zhmc", r->zhmc);
  PX_Long(s, "wtsl", &r->wtsl, 0);
  PX_Long(s, "cjsl", &r->cjsl, 0);
  PX_Bool(s, "bcdflag", &r->bcdflag, FALSE);
  PX_Bool(s, "bendtlflag", &r->bendtlflag, FALSE);
  PX_Long(s, "nfsjgindex", &r->nfsjgindex, 0);
  PX_Long(s, "nfsjgfd", &r->nfsjgfd, 0);
  PX_Long(s, "ncdys", &r->ncdys, 5);
  PX_Long(s, "qhxsflag", &r->qhxsflag, 2);
  PX_Double(s, "zxbddw", &r->zxbddw, 0.01);
  PX_Long(s, "nqhscflag", &r->nqhscflag, 0);
  return 1;
}

// Handles the record's own attributes first, then its legs under tlwtinfo. Storing asks for as
// many ITEM sections as there are legs; loading passes -1 and takes what is there.
int ExchangeTlwtItem(TlWtRecord* r, const CXmlSection& s, const char* name) {
  PX_Bool(s, "btlwt", &r->btlwt, FALSE);
  PxTime(s, "kssj", r->kssj, kZeroTime);
  PX_Long(s, "ntlnum", &r->ntlnum, 0);
  PX_Long(s, "tlbh", &r->tlbh, 0);
  PX_Long(s, "ntlstatus", &r->ntlstatus, 0);
  PX_Long(s, "noperator", &r->noperator, 0);
  CXmlSection info = s.GetSection("tlwtinfo", 2);
  if (s.IsStoring()) {
    CXmlSectionEnum items = info.EnumSections("ITEM", static_cast<int>(r->legs.size()));
    XmlNode pos = items.FindFirst();
    for (TlWtLeg& leg : r->legs) {
      if (pos == nullptr) break;
      // FindNext hands out the section at pos and moves pos on, so legs and ITEM elements advance
      // in step and the list order becomes the stored order.
      CXmlSection item = items.FindNext(pos);
      ExchangeTlwtSubItem(&leg, item, name);
    }
    return 1;
  }
  // Cleared before the validity test, so a record loaded again does not gather its legs twice, and
  // one without tlwtinfo ends with no legs and still returns 1.
  r->legs.clear();
  if (!info.IsValid()) return 1;
  CXmlSectionEnum items = info.EnumSections("ITEM", -1);
  // The loop header has no step because FindNext advances pos; leaving out that call would make
  // the loop endless.
  for (XmlNode pos = items.FindFirst(); pos != nullptr;) {
    CXmlSection item = items.FindNext(pos);
    // The leg is created in the list first and filled in place, which keeps the stored order;
    // later additions to a std::list do not move it.
    ExchangeTlwtSubItem(&r->legs.emplace_back(), item, name);
  }
  return 1;
}
