#include "services/account_lists.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "module/order_record.h"
#include "tests/services/services_fixture.h"

namespace {

using services_test::HostFixture;

class AccountLists : public HostFixture {
 protected:
  YmdInfo* AddYmd(const char* code, int qty) {
    auto* y = new YmdInfo();
    ExchangeYmdItemDefaults(y);
    std::strcpy(y->zqdm, code);
    std::strcpy(y->zqmc, "浦发银行");
    y->wtsl = qty;
    y->cfjg = 10.25;
    y->bsflag = 1;
    y->bfswt = TRUE;
    y->lbasevol = 4000000000u;
    rec_->YmdList.push_back(y);
    return y;
  }
  // A record with every default, as an empty ITEM loads.
  static void ExchangeYmdItemDefaults(YmdInfo* y) {
    CXmlDoc doc;
    CXmlProfile px(&doc, TRUE);
    ExchangeYmdItem(y, px.GetRootSection(), "VALUE");
  }
  std::string Attr(const std::string& path, const std::string& key) { return AccountProfile().Value(path, key); }
  void FreeRecordsOf() { services_test::FreeRecords(rec_->YmdList, rec_->YmdIndex); }
};

TEST_F(AccountLists, PresetOrdersRoundTripInOrderWithNewSerials) {
  AddYmd("600000", 100);
  AddYmd("000001", 200);
  AddYmd("600036", 300);
  ExchangeYmdList(rec_, FALSE);
  EXPECT_EQ(AccountProfile().SaveCount(), 1) << "a save commits at once";

  Restart();
  rec_->nYmdSerial = 40;
  ExchangeYmdList(rec_, TRUE);
  ASSERT_EQ(rec_->YmdList.size(), 3u);
  const char* codes[] = {"600000", "000001", "600036"};
  int i = 0;
  for (YmdInfo* y : rec_->YmdList) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(y->zqdm, codes[i]);
    EXPECT_EQ(y->wtsl, 100 * (i + 1));
    EXPECT_EQ(y->nymdid, 40 + i);
    EXPECT_EQ(rec_->YmdIndex.at(YmdIndexKey(*y)), y);
    EXPECT_STREQ(y->zqmc, "浦发银行");
    EXPECT_DOUBLE_EQ(y->cfjg, 10.25);
    EXPECT_EQ(y->bsflag, 1);
    EXPECT_EQ(y->bfswt, TRUE);
    EXPECT_EQ(y->lbasevol, 4000000000u);
    ++i;
  }
  EXPECT_EQ(rec_->nYmdSerial, 43);
}

TEST_F(AccountLists, EmptyItemLoadsEveryDefault) {
  AccountProfile().SetValue("ROOT/vip/ymd/ITEM", "unknown", "1");
  ExchangeYmdList(rec_, TRUE);
  ASSERT_EQ(rec_->YmdList.size(), 1u);
  const YmdInfo& y = *rec_->YmdList.front();
  EXPECT_EQ(y.BRUNNING, 1);
  for (const YmdTime* t : {&y.mdsj, &y.cfsj, &y.fsstartsj, &y.fsendsj, &y.flastfssj}) {
    EXPECT_EQ(t->year, 2009);
    EXPECT_EQ(t->month, 4);
    EXPECT_EQ(t->day, 28);
    EXPECT_EQ(t->hour, 10);
    EXPECT_EQ(t->minute, 6);
    EXPECT_EQ(t->second, 30);
  }
  EXPECT_EQ(y.bperday, 1);
  EXPECT_DOUBLE_EQ(y.cfjg, 1.0);
  EXPECT_EQ(y.scflag, 1);
  EXPECT_EQ(y.wtsl, 100);
  EXPECT_EQ(y.cycle_type, 2);
  EXPECT_EQ(y.cycle_nminute, 30);
  EXPECT_EQ(y.fswtnum, 1);
  EXPECT_DOUBLE_EQ(y.zxbddw, 0.01);
  EXPECT_EQ(y.nddcs, 1);
  EXPECT_EQ(y.mdfs + y.mdtype + y.zhlb + y.bsflag + y.bfswt + y.bqhflag + y.nddcsed, 0);
  EXPECT_STREQ(y.zqdm, "");
}

// Loading numbers the records 1 to 12 here: serial 1 before "200001" and
// serial 12 before "00001" must still index two records.
TEST_F(AccountLists, LoadedPresetsWhoseSerialAndCodeRunTogetherAreIndexedApart) {
  AddYmd("200001", 100);
  for (int i = 0; i < 10; ++i) AddYmd(("6000" + std::to_string(10 + i)).c_str(), 100);
  AddYmd("00001", 100);
  ExchangeYmdList(rec_, FALSE);
  Restart();
  rec_->nYmdSerial = 1;
  ExchangeYmdList(rec_, TRUE);
  ASSERT_EQ(rec_->YmdList.size(), 12u);
  EXPECT_EQ(rec_->YmdIndex.size(), 12u);
  const YmdInfo* first = rec_->YmdList.front();
  const YmdInfo* last = rec_->YmdList.back();
  ASSERT_EQ(first->nymdid, 1);
  ASSERT_EQ(last->nymdid, 12);
  EXPECT_EQ(rec_->YmdIndex.at(YmdIndexKey(*first)), first);
  EXPECT_EQ(rec_->YmdIndex.at(YmdIndexKey(*last)), last);
}

// A maker fills what it names and stores the rest as made: every stored key
// of a new record is zero, empty or NO, but its validity.
TEST(ListRecords, ANewPresetStoresNothingButItsValidity) {
  YmdInfo y;
  EXPECT_EQ(y.nymdid + y.bbusy + y.bfinished + y.bconfirmed, 0);
  CXmlDoc out;
  ExchangeYmdItem(&y, CXmlProfile(&out, FALSE).GetRootSection(), "VALUE");
  XmlNode root = out.GetRootElement();
  int keys = 0;
  for (XmlAttr a = out.GetFirstAttrib(root); a != nullptr; a = out.GetNextAttrib(a), ++keys) {
    const std::string key = out.GetAttribName(a);
    const std::string value = out.GetAttribValue(a);
    SCOPED_TRACE(key);
    if (key == "cycle_type") {
      EXPECT_EQ(value, "2");
    } else {
      EXPECT_TRUE(value == "0" || value == "" || value == "NO" || value == "0.000000") << value;
    }
  }
  EXPECT_GT(keys, 40);
}

TEST(ListRecords, NewRecordsStartZeroedButPresetsAndRulesStayValid) {
  // A maker fills only the fields it names; the validity it leaves must not
  // be "0 minutes", which would expire the record at once.
  const YmdInfo y;
  EXPECT_EQ(y.cycle_type, 2);
  EXPECT_EQ(y.cycle_nminute + y.BRUNNING + y.wtsl + y.nddcs + y.fswtnum + y.scflag + y.bperday, 0);
  EXPECT_EQ(y.cfjg + y.zxbddw, 0.0);
  EXPECT_EQ(y.mdsj.year, 0);
  const ZyzsInfo z;
  EXPECT_EQ(z.cycle_type, 2);
  EXPECT_EQ(z.cycle_nminute + z.xsflag, 0);
}

// Each record exchange on one ITEM: the keys it writes, in order, with the
// values an empty ITEM loads. A text key is written "key:N": it loads empty,
// and an over-long text comes back cut to N characters.
struct RecordForm {
  const char* name;
  std::function<void(const CXmlSection&)> exchange;
  const char* keys;
};

std::string Times(const char* prefix, const char* values) {
  static const char* const kParts[] = {"year", "month", "day", "hour", "minute", "second"};
  std::istringstream in(values);
  std::string out;
  for (const char* part : kParts) {
    std::string v;
    in >> v;
    out += std::string(" ") + prefix + part + "=" + v;
  }
  return out;
}

TEST(ListRecords, EachExchangeWritesItsKeysInOrderWithTheirDefaults) {
  const std::string y2009 = "2009 4 28 10 6 30";
  const std::string ymd =
      "BRUNNING=1 mdfs=0" + Times("mdsj_", y2009.c_str()) + " mdtype=0 zqdm:9" + Times("cfsj_", y2009.c_str()) +
      Times("fsstartsj_", y2009.c_str()) + Times("fsendsj_", y2009.c_str()) + Times("flastfssj_", y2009.c_str()) +
      " bperday=1 fsspan=0 cfjg=1.000000 gddm:30 zqmc:19 zhlb=0 scflag=1 xwdm:19 xtzxh:19 wtsl=100 bsflag=0"
      " wtfs=0 xsflag=0 setcode=0 cycle_type=2 cycle_nminute=30 bcftip=0 bfswt=NO bnolimitfs=NO fswtnum=1"
      " nscanspan=0 lasttickcount=0 bytd=NO bspeckwtjg=NO dspeckwtjg=0.000000 lbasevol=0 bqhflag=NO btqbz=NO"
      " lhycs=0 kpflag=0 fjgfd=0.000000 nbjfs=0 ncftj=0 ncffx=0 ncjsx=0 zxbddw=0.010000 nddcs=1 nddcsed=0";
  const std::string zyzs =
      "zqdm:9 zqmc:19 cbj=0.000000 bzy=NO zybl=0.000000 zylx=0 setcode=0 xsflag=2 bzs=NO zsbl=0.000000 zslx=0"
      " bhl=NO dhlbl=0.000000 hlbl=0.000000 maxprice=0.000000 hllx=0 bcftip=NO cycle_type=2 cycle_nminute=30" +
      Times("mdsj_", y2009.c_str());
  const std::string gflock = "zqdm:9 zqmc:19 gddm:30 xwdm:30 setcode=0" + Times("locksj_", "2010 1 21 10 6 30");
  const std::string cwcl =
      "zqdm:9 setcode=0 cwtype=0 maxjg=50.000000 minjg=5.000000 maxvol=10000 minvol=100 ngzbs=-1"
      " sz_maxjg=50.000000 sz_minjg=5.000000 maxsz=1000000 minsz=10000";
  const std::string leg = "ntloperator=0 tlbh=0 tl_status=4 init_diff=1.000000 now_diff=1.000000 now_yk=0.000000"
                          " bqhflag1=1 setcode1=1 dm1:9 mc1:19 bsflag1=0 kpflag1=0 wtsl1=1 wtjg1=0.000000 Zjzh1:30"
                          " qsid1=0 bqhflag2=1 setcode2=1 dm2:9 mc2:19 bsflag2=0 kpflag2=0 wtsl2=1 wtjg2=0.000000"
                          " Zjzh2:30 qsid2=0" +
                          Times("tlsj_", "2010 8 16 10 6 30");
  const std::string tlwt = "btlwt=NO" + Times("kssj_", "0 0 0 0 0 0") + " ntlnum=0 tlbh=0 ntlstatus=0 noperator=0";
  const std::string tlwtLeg =
      Times("", "0 0 0 0 0 0").substr(1) + Times("cdsj_", "0 0 0 0 0 0") +
      " bcdoperflag=NO pch=0 wtbh:29 zqdm:9 zqmc:19 gddm:30 xwdm:20 ntlstatus=0 bsflag=NO djsl=0"
      " djje=0.000000 bqhflag=NO lhycs=0 setcode=0 kpflag=0 closewtsl=0 bzhdm=NO zhdm:9 zhmc:19 wtsl=0 cjsl=0"
      " bcdflag=NO bendtlflag=NO nfsjgindex=0 nfsjgfd=0 ncdys=5 qhxsflag=2 zxbddw=0.010000 nqhscflag=0";

  YmdInfo y;
  ZyzsInfo z;
  GfLockInfo g;
  CwclInfo c;
  FswtEntry f;
  GpDefZhInfo d;
  TlInfo t;
  TlWtRecord w;
  TlWtLeg l;
  const RecordForm forms[] = {
      {"ymd", [&](const CXmlSection& s) { ExchangeYmdItem(&y, s, "VALUE"); }, ymd.c_str()},
      {"zyzs", [&](const CXmlSection& s) { ExchangeZyzsItem(&z, s, "VALUE"); }, zyzs.c_str()},
      {"gflock", [&](const CXmlSection& s) { ExchangeGflockItem(&g, s, "VALUE"); }, gflock.c_str()},
      {"gfcwcl", [&](const CXmlSection& s) { ExchangeCwclItem(&c, s, "VALUE"); }, cwcl.c_str()},
      {"zelfswt", [&](const CXmlSection& s) { ExchangeFswtItem(&f, s, "VALUE"); }, "wtbh:29 bnolimitfs=NO fswtnum=1"},
      {"gpdefzh", [&](const CXmlSection& s) { ExchangeGpdefzhItem(&d, s, "VALUE"); },
       "zqdm:9 realzjzh:99 setcode=0 qsid=0"},
      {"vipzhtl", [&](const CXmlSection& s) { ExchangeVipzhtlItem(&t, s, "VALUE"); }, leg.c_str()},
      {"tlwt", [&](const CXmlSection& s) { ExchangeTlwtItem(&w, s, "VALUE"); }, tlwt.c_str()},
      {"tlwt leg", [&](const CXmlSection& s) { ExchangeTlwtSubItem(&l, s, "VALUE"); }, tlwtLeg.c_str()},
  };
  for (const RecordForm& form : forms) {
    SCOPED_TRACE(form.name);
    std::string expected;
    std::string expectedCut;
    CXmlDoc source;
    {
      CXmlProfile put(&source, FALSE);
      std::istringstream in(form.keys);
      for (std::string token; in >> token;) {
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos) {
          expected += (expected.empty() ? "" : " ") + token;
          expectedCut += (expectedCut.empty() ? "" : " ") + token;
          continue;
        }
        const std::string key = token.substr(0, colon);
        put.GetRootSection().WriteString(key.c_str(), std::string(120, 'x').c_str());
        expected += (expected.empty() ? "" : " ") + key + "=";
        expectedCut += (expectedCut.empty() ? "" : " ") + key + "=" +
                       std::string(static_cast<std::size_t>(std::stoi(token.substr(colon + 1))), 'x');
      }
    }
    auto storedForm = [&](CXmlDoc& from) {
      CXmlProfile load(&from, TRUE);
      form.exchange(load.GetRootSection());
      CXmlDoc out;
      CXmlProfile store(&out, FALSE);
      form.exchange(store.GetRootSection());
      std::string text;
      XmlNode root = out.GetRootElement();
      for (XmlAttr a = out.GetFirstAttrib(root); a != nullptr; a = out.GetNextAttrib(a)) {
        text += (text.empty() ? "" : " ") + std::string(out.GetAttribName(a)) + "=" + out.GetAttribValue(a);
      }
      return text;
    };
    CXmlDoc empty;
    EXPECT_EQ(storedForm(empty), expected) << "an empty ITEM";
    EXPECT_EQ(storedForm(source), expectedCut) << "over-long texts";
  }
}

TEST(ListRecords, NamesAreCutByTheirCodePageWidth) {
  YmdInfo y;
  ZyzsInfo z;
  GfLockInfo g;
  TlInfo t;
  TlWtLeg l;
  struct NameKey {
    const char* key;
    std::function<void(const CXmlSection&)> exchange;
  } const keys[] = {
      {"zqmc", [&](const CXmlSection& s) { ExchangeYmdItem(&y, s, "VALUE"); }},
      {"zqmc", [&](const CXmlSection& s) { ExchangeZyzsItem(&z, s, "VALUE"); }},
      {"zqmc", [&](const CXmlSection& s) { ExchangeGflockItem(&g, s, "VALUE"); }},
      {"mc1", [&](const CXmlSection& s) { ExchangeVipzhtlItem(&t, s, "VALUE"); }},
      {"mc2", [&](const CXmlSection& s) { ExchangeVipzhtlItem(&t, s, "VALUE"); }},
      {"zqmc", [&](const CXmlSection& s) { ExchangeTlwtSubItem(&l, s, "VALUE"); }},
      {"zhmc", [&](const CXmlSection& s) { ExchangeTlwtSubItem(&l, s, "VALUE"); }},
  };
  // 19 bytes of code page 936 hold nine Chinese characters and one more byte.
  struct Text {
    const char* stored;
    const char* kept;
  } const texts[] = {
      {"上海浦东发展银行", "上海浦东发展银行"},
      {"中国工商银行股份有限公司", "中国工商银行股份有"},
      {"中国工商银行股份有A限", "中国工商银行股份有A"},
      {"A中国工商银行股份有限", "A中国工商银行股份有"},
  };
  for (const NameKey& k : keys) {
    for (const Text& text : texts) {
      SCOPED_TRACE(std::string(k.key) + " " + text.stored);
      CXmlDoc source;
      CXmlProfile(&source, FALSE).GetRootSection().WriteString(k.key, text.stored);
      k.exchange(CXmlProfile(&source, TRUE).GetRootSection());
      CXmlDoc out;
      k.exchange(CXmlProfile(&out, FALSE).GetRootSection());
      EXPECT_STREQ(out.GetAttribValueByName(out.GetRootElement(), k.key), text.kept);
    }
  }
}

TEST_F(AccountLists, BoolsTextsAndCuts) {
  struct Case {
    const char* text;
    BOOL expected;
  } cases[] = {{"true", TRUE}, {"Yes", TRUE}, {"1", TRUE}, {"Y", FALSE}, {"NO", FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AccountProfile().SetValue("ROOT/vip/zyzs/ITEM", "bzy", c.text);
    AccountProfile().SetValue("ROOT/vip/zyzs/ITEM", "zqdm", "123456789012");
    ExchangeZyzsList(rec_, TRUE);
    ASSERT_EQ(rec_->ZyzsList.size(), 1u);
    EXPECT_EQ(rec_->ZyzsList.front()->bzy, c.expected);
    EXPECT_STREQ(rec_->ZyzsList.front()->zqdm, "123456789");
    EXPECT_EQ(rec_->ZyzsIndex.count("123456789"), 1u);
    ExchangeZyzsList(rec_, FALSE);
    EXPECT_EQ(Attr("ROOT/vip/zyzs/ITEM", "bzy"), c.expected ? "YES" : "NO");
  }
}

TEST_F(AccountLists, PositionStrategiesWithoutKindAreDroppedAndTheProfileRewritten) {
  int kinds[] = {0, 2, 0, 1};
  for (int k : kinds) {
    auto* c = new CwclInfo();
    c->cwtype = k;
    std::strcpy(c->zqdm, k == 2 ? "600000" : "000001");
    c->setcode = k == 2 ? 1 : 0;
    rec_->CwclList.push_back(c);
  }
  ExchangeGfcwclList(rec_, FALSE);
  Restart();
  ExchangeGfcwclList(rec_, TRUE);
  ASSERT_EQ(rec_->CwclList.size(), 2u);
  EXPECT_EQ(rec_->CwclIndex.count("1600000"), 1u);
  Restart();
  ExchangeGfcwclList(rec_, TRUE);
  EXPECT_EQ(rec_->CwclList.size(), 2u) << "the rewritten profile holds only the kept records";
  EXPECT_EQ(AccountProfile().Dump().find("cwtype=\"0\""), std::string::npos);
}

TEST_F(AccountLists, LockedHoldingTotalsFollowEachAccountsList) {
  g_nLockedHoldings = 5;
  rec_->nGfLockCount = 3;
  for (int i = 0; i < 2; ++i) {
    auto* g = new GfLockInfo();
    std::strcpy(g->zqdm, i ? "600000" : "000001");
    g->locksj = YmdTime{2026, 12, 28, 9, 30, i};
    rec_->GfLockList.push_back(g);
  }
  ExchangeGflockList(rec_, FALSE);
  EXPECT_EQ(g_nLockedHoldings.load(), 4);
  EXPECT_EQ(g_bAnyLockedHolding.load(), 1);
  EXPECT_EQ(rec_->nGfLockCount.load(), 2);
  Restart();
  g_nLockedHoldings = 0;
  ExchangeGflockList(rec_, TRUE);
  ASSERT_EQ(rec_->GfLockList.size(), 2u);
  EXPECT_EQ(rec_->GfLockList.back()->locksj.second, 1);
  EXPECT_EQ(rec_->GfLockIndex.count("0000010"), 1u);
  EXPECT_EQ(g_nLockedHoldings.load(), 2);
  g_nLockedHoldings = 0;
  g_bAnyLockedHolding = 0;
}

TEST_F(AccountLists, PairedOrdersOfOtherDaysAreDroppedAndNumberingFollowsTheKept) {
  auto paired = [&](int tlbh, int day) {
    TlInfo t;
    t.tlbh = tlbh;
    t.tlsj = YmdTime{2026, 12, day, 9, 0, 0};
    PairedOrderList.push_back(t);
  };
  PairedOrderList.clear();
  paired(3, 28);
  paired(5, 27);
  paired(7, 28);
  ExchangeVipzhtlList(port_.get(), FALSE);
  PairedOrderList.clear();
  Restart();
  ExchangeVipzhtlList(port_.get(), TRUE);
  ASSERT_EQ(PairedOrderList.size(), 2u);
  EXPECT_EQ(g_nNextPairedNumber.load(), 8);
  EXPECT_EQ(PairedOrderInfoMap.count("tl7info"), 1u);
  EXPECT_EQ(PairedOrderInfoMap.count("tl5info"), 0u);
  Restart();
  ExchangeVipzhtlList(port_.get(), TRUE);
  EXPECT_EQ(PairedOrderList.size(), 2u) << "yesterday's pair is gone from the profile";

  host_->UserProfile().Reset();
  ExchangeVipzhtlList(port_.get(), TRUE);
  EXPECT_TRUE(PairedOrderList.empty());
  EXPECT_EQ(g_nNextPairedNumber.load(), 1);
  PairedOrderInfoMap.clear();
}

TEST_F(AccountLists, PairedOrderOrdersNestTheirLegsAndFinishedOrOldOnesAreDropped) {
  auto order = [&](int tlbh, int status, int legDay, int legs) {
    auto* r = new TlWtRecord();
    r->tlbh = tlbh;
    r->ntlstatus = status;
    for (int i = 0; i < legs; ++i) {
      TlWtLeg& l = r->legs.emplace_back();
      l.wtsj = YmdTime{2026, 12, i == legs - 1 ? legDay : 28, 9, 31, 0};
      l.bsflag = 1;
      l.ntlstatus = 107 + i;  // a chase, a trade-back and a rest still to send
      std::strcpy(l.wtbh, ("W" + std::to_string(tlbh * 10 + i)).c_str());
    }
    rec_->TlWtList.push_back(r);
  };
  order(1, 1, 28, 3);
  order(2, 6, 28, 1);
  order(3, 1, 27, 2);
  ExchangeTlwtList(rec_, FALSE);
  EXPECT_NE(AccountProfile().Dump().find("tlwtinfo"), std::string::npos);
  Restart();
  ExchangeTlwtList(rec_, TRUE);
  ASSERT_EQ(rec_->TlWtList.size(), 1u);
  const TlWtRecord& kept = *rec_->TlWtList.front();
  EXPECT_EQ(kept.tlbh, 1);
  ASSERT_EQ(kept.legs.size(), 3u);
  EXPECT_EQ(kept.legs.front().bsflag, 1) << "stored as YES, read back as 1";
  // A leg's state comes back as it was: read back as a truth value, a
  // closed-out leg would trade back again.
  std::vector<int> states;
  for (const TlWtLeg& l : kept.legs) states.push_back(l.ntlstatus);
  EXPECT_EQ(states, (std::vector<int>{107, 108, 109}));
  EXPECT_STREQ(kept.legs.back().wtbh, "W12");
  EXPECT_EQ(rec_->TlWtMap.count("tl1wt"), 1u);
  Restart();
  ExchangeTlwtList(rec_, TRUE);
  EXPECT_EQ(rec_->TlWtList.size(), 1u) << "the dropped records left the profile";
}

TEST_F(AccountLists, DatedListsKeepTodayOnly) {
  rec_->WtMarks[0]["1001"] = "1001";
  rec_->WtMarks[0]["1002"] = "other";  // not part of the set
  ExchangeEtfwtList(rec_, FALSE);
  EXPECT_EQ(Attr("ROOT/vip/zeletfwt", "DATE"), "20261228");
  Restart();
  ExchangeEtfwtList(rec_, TRUE);
  ASSERT_EQ(rec_->WtMarks[0].size(), 1u);
  EXPECT_EQ(rec_->WtMarks[0].at("1001"), "1001");

  AccountProfile().SetValue("ROOT/vip/zelcljywt", "DATE", "20261227");
  AccountProfile().SetValue("ROOT/vip/zelcljywt/ITEM", "wtbh", "77");
  ExchangeCljywtList(rec_, TRUE);
  EXPECT_TRUE(rec_->WtMarks[1].empty());
  EXPECT_EQ(Attr("ROOT/vip/zelcljywt", "DATE"), "") << "yesterday's list is emptied";

  AccountProfile().SetValue("ROOT/vip/zelcljywt/ITEM", "wtbh", "78");
  ExchangeCljywtList(rec_, TRUE);
  EXPECT_EQ(rec_->WtMarks[1].count("78"), 1u) << "a list without DATE loads";
}

BOOL CachedSlices(ClientInfo*, const char* wtbh, BOOL* bnolimitfs, int* fswtnum) {
  const std::string n = wtbh;
  if (n != "2001" && n != "2002" && n != "6001") return FALSE;
  *bnolimitfs = FALSE;
  *fswtnum = n == "2002" ? 0 : 3;
  return TRUE;
}

TEST_F(AccountLists, TimeSlicedListKeepsOnlyOrdersWithSlicesLeft) {
  for (const char* n : {"2001", "2002", "2003"}) rec_->WtMarks[2][n] = n;
  SetFswtSliceLookup(CachedSlices);
  ExchangeFswtList(rec_, FALSE);
  SetFswtSliceLookup(nullptr);
  Restart();
  ExchangeFswtList(rec_, TRUE);
  ASSERT_EQ(rec_->ReverseWtList.size(), 1u);
  EXPECT_STREQ(rec_->ReverseWtList.front()->wtbh, "2001");
  EXPECT_EQ(rec_->ReverseWtList.front()->fswtnum, 3);
  EXPECT_EQ(rec_->WtMarks[2].size(), 1u);
  // Without an order cache the loaded values carry the entry to the next save.
  ExchangeFswtList(rec_, FALSE);
  Restart();
  ExchangeFswtList(rec_, TRUE);
  EXPECT_EQ(rec_->ReverseWtList.size(), 1u);
}

TEST_F(AccountLists, TimeSlicedOrdersOfTheSessionKeepTheirCachedSlicesThroughTheExitSave) {
  // Orders marked today have no loaded entry; their slices are in the order
  // cache. The exit save of the last logout runs with the stop flag up and
  // the account logged out.
  struct Cached {
    const char* wtbh;
    BOOL bnolimitfs;
    int fswtnum;
  } cached[] = {{"3001", FALSE, 2}, {"3002", TRUE, 0}, {"3003", FALSE, 0}};
  std::vector<WtRecord*> orders;
  for (const Cached& c : cached) {
    auto* w = new WtRecord();
    std::strcpy(w->wtbh, c.wtbh);
    w->bnolimitfs = c.bnolimitfs;
    w->fswtnum = c.fswtnum;
    rec_->WtMap[c.wtbh] = w;
    orders.push_back(w);
  }
  for (const char* n : {"3001", "3002", "3003", "3004"}) rec_->WtMarks[2][n] = n;
  g_bExit = 1;
  rec_->bLoggedIn = 0;
  ExchangeFswtList(rec_, FALSE);
  g_bExit = 0;
  rec_->WtMap.clear();
  for (WtRecord* w : orders) delete w;
  Restart();
  ExchangeFswtList(rec_, TRUE);
  std::map<std::string, int> kept;
  for (const FsWtEntry* e : rec_->ReverseWtList) kept[e->wtbh] = e->fswtnum * 10 + e->bnolimitfs;
  EXPECT_EQ(kept, (std::map<std::string, int>{{"3001", 20}, {"3002", 1}}))
      << "slices left or no limit: kept; none left or not cached: dropped";
  EXPECT_EQ(rec_->WtMarks[2].size(), 2u);
}

TEST_F(AccountLists, TheLastLogoutSavesTheWholeDayAndStoppedSavesKeepStoredRecords) {
  AddYmd("600000", 100);
  ExchangeYmdList(rec_, FALSE);
  for (int i = 0; i < 50; ++i) rec_->WtMarks[0][std::to_string(5000 + i)] = std::to_string(5000 + i);
  rec_->WtMarks[2]["6001"] = "6001";
  SetFswtSliceLookup(CachedSlices);
  // The last logout: the stop flag is up and the account logged out before
  // the account's exit save runs.
  g_bExit = 1;
  rec_->bLoggedIn = 0;
  ExchangeEtfwtList(rec_, FALSE);
  ExchangeFswtList(rec_, FALSE);
  SetFswtSliceLookup(nullptr);
  auto* paired = new TlWtRecord();
  paired->tlbh = 9;
  paired->legs.emplace_back().wtsj = YmdTime{2026, 12, 28, 9, 31, 0};
  rec_->TlWtList.push_back(paired);
  ExchangeTlwtList(rec_, FALSE);
  FreeRecordsOf();
  ExchangeYmdList(rec_, FALSE);  // stopping: writes nothing
  g_bExit = 0;
  Restart();
  ExchangeEtfwtList(rec_, TRUE);
  EXPECT_EQ(rec_->WtMarks[0].size(), 50u);
  ExchangeFswtList(rec_, TRUE);
  ASSERT_EQ(rec_->ReverseWtList.size(), 1u);
  EXPECT_EQ(rec_->ReverseWtList.front()->fswtnum, 3);
  ExchangeYmdList(rec_, TRUE);
  EXPECT_EQ(rec_->YmdList.size(), 1u);
  ExchangeTlwtList(rec_, TRUE);
  ASSERT_EQ(rec_->TlWtList.size(), 1u) << "the exit save keeps the paired-order orders";
  EXPECT_EQ(rec_->TlWtList.front()->tlbh, 9);

  // Loading in that state loads nothing and keeps what is in memory.
  g_bExit = 1;
  ExchangeTlwtList(rec_, TRUE);
  EXPECT_EQ(rec_->TlWtList.size(), 1u);
  g_bExit = 0;
}

TEST_F(AccountLists, DamagedOrMissingProfileReadsEmptyAndSavesLoseNothing) {
  AddYmd("600000", 100);
  ExchangeYmdList(rec_, FALSE);
  Stop();
  {
    std::ofstream out(folder_ / "profiles" / "user_u1.xml", std::ios::app);
    out << "<broken";
  }
  Start();
  ExchangeYmdList(rec_, TRUE);
  EXPECT_TRUE(rec_->YmdList.empty()) << "a damaged profile reads as an empty list";
  EXPECT_FALSE(AccountProfile().DamagedCopy().empty()) << "the damaged file is kept aside";

  // No trading client: nothing is touched.
  AddYmd("000001", 300);
  rec_->szToken = "nobody";
  ExchangeYmdList(rec_, FALSE);
  ExchangeYmdList(rec_, TRUE);
  EXPECT_EQ(rec_->YmdList.size(), 1u);
  EXPECT_EQ(AccountProfile().SaveCount(), 0);
}

TEST_F(AccountLists, ProcessWideListsThroughTheListUsersProfile) {
  StockDefaultAccountList.clear();
  GpDefZhInfo d;
  std::strcpy(d.zqdm, "600000");
  d.setcode = 1;
  std::strcpy(d.realzjzh, "A1");
  StockDefaultAccountList.push_back(d);
  ExchangeGpdefzhList(port_.get(), client_->Token().c_str(), FALSE);
  PositionStrategyList.clear();
  for (int k : {0, 2, 0, 1}) {
    CwclInfo c;
    c.cwtype = k;
    std::strcpy(c.zqdm, std::to_string(600000 + k).c_str());
    PositionStrategyList.push_back(c);
  }
  ExchangeVipgfcwclList(port_.get(), client_->Token().c_str(), FALSE);
  Restart();
  ExchangeGpdefzhList(port_.get(), client_->Token().c_str(), TRUE);
  ASSERT_EQ(StockDefaultAccountList.size(), 1u);
  EXPECT_STREQ(StockDefaultAccountMap.at("1600000")->realzjzh, "A1");
  ExchangeVipgfcwclList(port_.get(), client_->Token().c_str(), TRUE);
  ASSERT_EQ(PositionStrategyCount, 2);
  EXPECT_EQ(PositionStrategyList.front().position, 0);
  EXPECT_EQ(PositionStrategyList.back().position, 1);
  Restart();
  ExchangeVipgfcwclList(port_.get(), client_->Token().c_str(), TRUE);
  EXPECT_EQ(PositionStrategyCount, 2) << "stored again without the dropped records";
  StockDefaultAccountMap.clear();
  StockDefaultAccountList.clear();
  PositionStrategyMap.clear();
  PositionStrategyList.clear();
}

}  // namespace
