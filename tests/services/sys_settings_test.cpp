#include "services/sys_settings.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "tests/services/services_fixture.h"

namespace {

using services_test::HostFixture;

class Settings : public HostFixture {
 protected:
  Settings() { Reset(0); }
  ~Settings() override { Reset(0); }
  static void Reset(int edition) {
    SysSettings = {};
    g_nEdition = edition;
    std::memset(g_szLastZqdm, 0, sizeof g_szLastZqdm);
  }
  hostsim::SimXmlProfile& System() { return host_->SystemProfile(); }
  std::string Stored(const std::string& path, const std::string& key) { return System().Value(path, key, "(none)"); }
};

// Loading from an empty profile gives every group's defaults and creates nothing.
struct DefaultCase {
  int group;
  int edition;
  const char* what;
  std::function<bool()> check;
};

TEST_F(Settings, DefaultsOfAnEmptyProfile) {
  const SysSettingsBlock& s = SysSettings;
  const DefaultCase cases[] = {
      {0, 0, "fees", [&] { return s.Fees[0] == 0.008f && s.Fees[3] == 1 && s.Fees[11] == 5 && s.Fees[14] == 0.001f; }},
      {2, 0, "trade set", [&] { return s.BUYUP == 5 && s.BUYSUM == 100000 && s.MINBUYVOL == 100 && s.BMINSELLVOL == 0; }},
      {3, 0, "auto trace", [&] { return s.BINDEX == 4 && s.SINDEX == 5; }},
      {4, 0, "auto split", [&] { return s.GPVOL == 1 && s.QZFCTIP == 1 && s.DORVAFC == 0; }},
      {5, 18, "other, edition 18",
       [&] { return s.LOCKTIME == 180000 && s.SENDMSGTOHQ == 0 && s.DRCJNOCD == 1 && s.TOPLOWTIP == 1; }},
      {5, 4, "other, edition 4",
       [&] { return s.LOCKTIME == 60000 && s.SENDMSGTOHQ == 1 && s.DRCJNOCD == 0 && s.TIMEOUT == 25; }},
      {5, 0, "other keys", [&] { return s.VIRTKEY == 67 && s.COMBOKEY == 6 && s.WS == 4 && s.QZ[0] == 0; }},
      {14, 0, "order sizing", [&] { return s.FIXBUYVOL == 10000 && s.FIXBUYMONEY == 100000 && s.BUYVOLFLAG == 0; }},
      {15, 16, "normal mode for edition 16", [&] { return s.FASTJYTYPE == 0 && s.CHECKPWD == 1 && s.JYConfirm == 1; }},
      {15, 0, "fast mode", [&] { return s.FASTJYTYPE == 1 && s.CHECKPWD == 0 && s.QUERYTIP == 1; }},
      {15, 33, "fast mode, edition 33", [&] { return s.HIDELOCK == 1; }},
      {18, 53, "refresh, edition 53", [&] { return s.ZJSXSJ == 50 && s.CJSXSJ == 50; }},
      {18, 0, "refresh", [&] { return s.ZJSXSJ == 10 && s.ZJSXSJ_TS == 100 && s.QZQCNUM == 3 && s.bwtjgws && s.dsdbi == 0.1; }},
      {21, 0, "strategy sizing", [&] { return s.BUYZZCCWBL == 0.05 && s.sellkmlbl == 0.5; }},
      {23, 0, "auto cancel", [&] { return s.CDDELAYTIME == 10; }},
      {24, 0, "tp/sl", [&] { return s.zysub == 1 && s.zyjg == 3 && s.zsjg == 7 && s.zssub == 2; }},
      {25, 0, "presets", [&] { return s.zzmrjg == 3 && s.dsmcjg == 7 && s.cycle_nminute == 30 && s.cycle_type == 2; }},
      {26, 0, "t0", [&] { return s.BFSSELL && s.BFSBUY && s.BALLCD && !s.BFSMC && s.nlscjnum == 5 && s.fsbl == 5; }},
      {45, 0, "async", [&] { return s.nasyncspan == 10 && !s.basyncwt; }},
      {46, 0, "grid", [&] { return s.NOFFSET == 10 && s.NDEFVOL == 10000; }},
      {47, 0, "sell reverse alone", [&] { return s.BFSSELL == FALSE; }},
      {61, 0, "open exported file", [&] { return s.OUTOPENFILE == 1; }},
  };
  const std::string before = System().Dump();
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    Reset(c.edition);
    LoadSysSettings(port_.get(), c.group);
    EXPECT_TRUE(c.check());
  }
  EXPECT_EQ(System().Dump(), before) << "loading creates nothing";
  EXPECT_EQ(System().SaveCount(), 0);
}

// Every group saved from its defaults: the elements it writes, with their keys
// in order and the text of each value. A key under a wrong name or section
// would still read back its own value, so only the stored form shows it.
struct StoredForm {
  int group;
  std::vector<std::pair<const char*, const char*>> elements;  // element, "KEY=text ..."
};

std::string Attributes(const char* keys) {
  std::string out;
  std::istringstream in(keys);
  for (std::string kv; in >> kv;) {
    const std::size_t eq = kv.find('=');
    out += (out.empty() ? "" : " ") + kv.substr(0, eq) + "=\"" + kv.substr(eq + 1) + "\"";
  }
  return out;
}

TEST_F(Settings, EveryGroupStoresItsKeysInTheirSectionsInOrder) {
  const char* fee = "val=0.008000 Min_SHAG=5.000000";
  const StoredForm forms[] = {
      {0,
       {{"Fee_SHAG", fee},
        {"Fee_SHBG", "val=0.007000 Min_SHBG=1.000000"},
        {"Fee_SHJJ", "val=0.002500 Min_SHJJ=5.000000"},
        {"Fee_SHZQ", "val=0.001000 Min_SHZQ=5.000000"},
        {"Fee_SZAG", "val=0.008000 Min_SZAG=5.000000"},
        {"Fee_SZBG", "val=0.007000 Min_SZBG=5.000000"},
        {"Fee_SZJJ", "val=0.002500 Min_SZJJ=5.000000"},
        {"Fee_SZZQ", "val=0.001000 Min_SZZQ=5.000000"}}},
      {2,
       {{"TRADESET",
         "USE=0 BUYUP=5.000000 SELLOW=5.000000 BUYSUM=100000 MINBUYVOL=100 BMINBUYVOL=0 MINSELLVOL=100 "
         "BMINSELLVOL=0"}}},
      {3, {{"AUTOTRACE", "USE=0 BINDEX=4 SINDEX=5"}}},
      {4,
       {{"AUTOFC",
         "GPUSE=0 HGUSE=0 ZQUSE=0 QZUSE=0 GPVOL=1 GPLSVOL=0 HGVOL=1 ZQVOL=1 QZVOL=1 GPSJNUM=1 HGSJNUM=1 "
         "ZQSJNUM=1 QZSJNUM=1 QZFCTIP=1 DORVAFC=0"}}},
      {5,
       {{"OTHER",
         "HQUPDATE=5 HQRETRYNUM=5 CLEAN=1 FILLPRICE=1 SENDMSGTOHQ=1 DRCJNOCD=1 BuySuccess_AddZxg=1 TIMEOUT=25 "
         "LOCKTIME=1 SHOWZHINFO=1 FASTCHECK=0 VIRTKEY=67 COMBOKEY=6"},
        {"HOTKEY", "INFO=0"},
        {"ZJZHFIX", "BENABLE=0 WS=4 QZ="}}},
      {14,
       {{"DORVACFG",
         "BUYVOLFLAG=0 FIXBUYMONEY=100000.000000 FIXBUYVOL=10000 FIXSELLVOL=10000 SELLVOLFLAG=0 CJWTNOICON=0 "
         "nsdxdtype=0"}}},
      {15,
       {{"other", "FASTJYTYPE=1 BCURSOR=0 QUERYTIP=1"},
        {"FASTJYFAST",
         "CHECKPWD=0 GPAUTOCONFIRM=1 HIDELOCK=0 JYConfirm=1 DorvaThenWTCX=1 SJCDNOCONFIRM=0 YMSENDNOCONFIRM=0"}}},
      {18,
       {{"FYX",
         "ZJSXSJ=10 CJSXSJ=10 ZJSXSJ_TS=100 CJSXSJ_TS=100 GFSPAN=1 QZQCNUM=3 USERQZQC=0 bfdyk=NO bf1buy=NO "
         "bf2sell=NO bwtjgws=YES bsd=NO bzp=NO nsdli=1 nzpli=1 nzptype=0 nsdtype=0 nwtjgws=2 dsdbi=0.100000 "
         "dzpbi=0.100000 basyncwt=NO nasyncspan=0"}}},
      {19, {{"FYX", "lastzqdm="}}},
      {20, {{"DORVACFG", "BUYVOLFLAG=0 SELLVOLFLAG=0"}}},
      {21,
       {{"VIPCWCL", "BUYVOLFLAG=0 BUYZZCCWBL=0.050000 BUYKYZJCWBL=0.200000 SELLVOLFLAG=0 sellkmlbl=0.500000"}}},
      {22, {{"VIPCWCL", "CURBUYCW=1 CURSELLCW=1"}}},
      {23, {{"autocd", "BAUTOCD=0 CDDELAYTIME=10"}}},
      {24, {{"vipzyzs", "zysub=1 zydw=1 zyjg=3 zssub=2 zsdw=1 zsjg=7"}}},
      {25,
       {{"vipymd",
         "zzmrjg=3 subzzmrjg=1 zzmrdw=1 cdmrjg=3 subcdmrjg=1 cdmrdw=1 zymcjg=7 subzymcjg=2 zymcdw=1 zsmcjg=7 "
         "subzsmcjg=2 zsmcdw=1 fsmrjg=7 subfsmrjg=2 fsmrdw=1 fsmcjg=7 subfsmcjg=2 fsmcdw=1 dsmrjg=7 subdsmrjg=2 "
         "dsmrdw=1 dsmcjg=7 subdsmcjg=2 dsmcdw=1 cycle_type=2 cycle_nminute=30 bcftip=NO"}}},
      {26,
       {{"vipt0trade",
         "BFSMC=NO BFSMR=NO fsbl=5.000000 fslx=0 BFSMROFSELL=NO BFSSELL=YES BFSBUY=YES BFSGRID=YES "
         "fsblsell=5.000000 fslxsell=0 BFSMCOFbuy=NO BALLCD=YES BCFMX=NO BRELAHQ=NO tjlscj=NO nlscjnum=5 "
         "BFSTIMEWT=YES BNOLIMITFSWT=NO FSWTCS=1"}}},
      {27, {{"other", "UseAdvJy=1"}}},
      {28, {{"FYX", "USERQZQC=0"}}},
      {29, {{"FYX", "bfdyk=NO"}}},
      {30, {{"DORVACFG", "BUYVOLFLAG=0"}}},
      {31, {{"DORVACFG", "SELLVOLFLAG=0"}}},
      {32, {{"DORVACFG", "BUYVOLFLAG=0"}, {"VIPCWCL", "BUYVOLFLAG=0"}}},
      {33, {{"DORVACFG", "SELLVOLFLAG=0"}, {"VIPCWCL", "SELLVOLFLAG=0"}}},
      {34, {{"VIPCWCL", "BUYVOLFLAG=0"}}},
      {35, {{"VIPCWCL", "SELLVOLFLAG=0"}}},
      {36, {{"MULTIBUYSELL", "lrrate=0.500000"}}},
      {37, {{"MULTIBUYSELL", "lrrate2=0.500000"}}},
      {38, {{"other", "FASTJYTYPE=1"}, {"FASTJYFAST", "SJCDNOCONFIRM=0"}}},
      {39, {{"DORVACFG", "nsdxdtype=0 bwtbhtip=NO"}}},
      {40,
       {{"FYX", "bsd=NO bzp=NO nsdli=1 nzpli=1 dsdbi=0.100000 dzpbi=0.100000 nzptype=0 nsdtype=0"}}},
      {41, {{"DORVACFG", "FIXBUYVOL=10000"}}},
      {42, {{"DORVACFG", "FIXSELLVOL=10000"}}},
      {43, {{"vipt0trade", "BFSMC=NO"}}},
      {44, {{"vipt0trade", "BFSMR=NO"}}},
      {45, {{"FYX", "basyncwt=NO nasyncspan=10"}}},
      {46, {{"GRIDLINE", "NOFFSET=10 NDEFVOL=10000"}}},
      {47, {{"vipt0trade", "BFSSELL=NO"}}},
      {48, {{"vipt0trade", "BFSBUY=NO"}}},
      {49, {{"vipt0trade", "BFSGRID=YES"}}},
      {50, {{"vipt0trade", "BALLCD=YES"}}},
      {51, {{"vipt0trade", "BFSTIMEWT=YES"}}},
      {52, {{"vipt0trade", "BCFMX=NO"}}},
      {53, {{"jgfyxparam", "buyvol=0 sellvol=0 bcjje=NO"}}},
      {61, {{"OTHER", "OUTOPENFILE=1"}}},
      {62, {{"vipt0trade", "BRELAHQ=NO"}}},
      {63, {{"vipt0trade", "tjlscj=NO"}}},
      {64, {{"vipt0trade", "nlscjnum=5"}}},
      {65, {{"QHSet", "QHUseZxOrAll=0"}}},
  };
  for (const StoredForm& f : forms) {
    SCOPED_TRACE("group " + std::to_string(f.group));
    System().Reset();
    Reset(0);
    LoadSysSettings(port_.get(), f.group);
    if (f.group == SYSSET_OTHER) SysSettings.LOCKTIME = 1;  // a saver puts minutes first
    SaveSysSettings(port_.get(), f.group);
    const std::string dump = System().Dump();
    for (const auto& [element, keys] : f.elements) {
      const std::string open = std::string("<") + element + " " + Attributes(keys);
      const std::size_t at = dump.find(open);
      ASSERT_NE(at, std::string::npos) << open << "\nin\n" << dump;
      const std::size_t end = dump.find_first_not_of(' ', at + open.size());
      EXPECT_TRUE(dump[end] == '/' || dump[end] == '>') << "no further keys in " << element << "\n" << dump;
    }
  }
}

TEST_F(Settings, JgParamDefaultsToTheCurrentFixedQuantities) {
  SysSettings.FIXBUYVOL = 300;
  SysSettings.FIXSELLVOL = 400;
  LoadSysSettings(port_.get(), SYSSET_JGPARAM);
  EXPECT_EQ(SysSettings.buyvol, 300);
  EXPECT_EQ(SysSettings.sellvol, 400);
}

struct ClampCase {
  int group;
  const char* section;
  const char* key;
  const char* text;
  int SysSettingsBlock::*field;
  int expected;
};

TEST_F(Settings, RulesCorrectLoadedValues) {
  const ClampCase cases[] = {
      {5, "OTHER", "HQUPDATE", "500", &SysSettingsBlock::HQUPDATE, 120},
      {5, "OTHER", "TIMEOUT", "-3", &SysSettingsBlock::TIMEOUT, 0},
      {5, "OTHER", "LOCKTIME", "0", &SysSettingsBlock::LOCKTIME, 60000},
      {5, "OTHER", "LOCKTIME", "1500", &SysSettingsBlock::LOCKTIME, 999 * 60000},
      {18, "FYX", "QZQCNUM", "6", &SysSettingsBlock::QZQCNUM, 3},
      {18, "FYX", "nasyncspan", "1000", &SysSettingsBlock::nasyncspan, 10},
      {45, "FYX", "nasyncspan", "-1", &SysSettingsBlock::nasyncspan, 10},
      {45, "FYX", "nasyncspan", "999", &SysSettingsBlock::nasyncspan, 999},
      {24, "vipzyzs", "zysub", "3", &SysSettingsBlock::zysub, 0},
      {24, "vipzyzs", "zsjg", "13", &SysSettingsBlock::zsjg, 7},
      {25, "vipymd", "zsmcjg", "13", &SysSettingsBlock::zsmcjg, 3},
      {25, "vipymd", "zymcjg", "13", &SysSettingsBlock::zymcjg, 7},
      {25, "vipymd", "subfsmcjg", "9", &SysSettingsBlock::subfsmcjg, 9},
      {46, "GRIDLINE", "NOFFSET", "0", &SysSettingsBlock::NOFFSET, 10},
      {46, "GRIDLINE", "NDEFVOL", "-5", &SysSettingsBlock::NDEFVOL, 10000},
      {64, "vipt0trade", "nlscjnum", "100", &SysSettingsBlock::nlscjnum, 5},
      {26, "vipt0trade", "nlscjnum", "100", &SysSettingsBlock::nlscjnum, 100},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text + " in group " + std::to_string(c.group));
    System().Reset();
    System().SetValue(std::string("ROOT/SysSet/") + c.section, c.key, c.text);
    Reset(0);
    LoadSysSettings(port_.get(), c.group);
    EXPECT_EQ(SysSettings.*c.field, c.expected);
    EXPECT_EQ(Stored(std::string("ROOT/SysSet/") + c.section, c.key), c.text) << "the profile keeps its text";
  }
}

TEST_F(Settings, CycleMinutesAndSplitSwitches) {
  System().SetValue("ROOT/SysSet/vipymd", "cycle_type", "0");
  System().SetValue("ROOT/SysSet/vipymd", "cycle_nminute", "1000");
  LoadSysSettings(port_.get(), SYSSET_VIPYMD);
  EXPECT_EQ(SysSettings.cycle_nminute, 30);
  System().SetValue("ROOT/SysSet/AUTOFC", "DORVAFC", "1");
  LoadSysSettings(port_.get(), SYSSET_AUTOFC);
  EXPECT_EQ(SysSettings.DORVAFC, 0) << "no split switch is on";
  System().SetValue("ROOT/SysSet/AUTOFC", "QZUSE", "1");
  LoadSysSettings(port_.get(), SYSSET_AUTOFC);
  EXPECT_EQ(SysSettings.DORVAFC, 1);
}

TEST_F(Settings, QuickOrderModesChooseTheirConfirmations) {
  System().SetValue("ROOT/SysSet/other", "FASTJYTYPE", "2");
  System().SetValue("ROOT/SysSet/other/FASTJYFASTEST", "CHECKPWD", "1");
  LoadSysSettings(port_.get(), SYSSET_FASTJY);
  EXPECT_EQ(SysSettings.CHECKPWD, 0);
  EXPECT_EQ(SysSettings.JYConfirm, 0);
  EXPECT_EQ(SysSettings.SJCDNOCONFIRM, 1);

  System().SetValue("ROOT/SysSet/other", "FASTJYTYPE", "7");
  System().SetValue("ROOT/SysSet/other/FASTJYCUSTOM", "CHECKPWD", "1");
  System().SetValue("ROOT/SysSet/other/FASTJYCUSTOM", "YMSENDNOCONFIRM", "1");
  LoadSysSettings(port_.get(), SYSSET_FASTJY);
  EXPECT_EQ(SysSettings.CHECKPWD, 1);
  EXPECT_EQ(SysSettings.YMSENDNOCONFIRM, 1);
  EXPECT_EQ(SysSettings.DorvaThenWTCX, 1) << "custom default";

  System().SetValue("ROOT/SysSet/other/FASTJYCUSTOM", "SJCDNOCONFIRM", "1");
  LoadSysSettings(port_.get(), SYSSET_FASTJY_SJCD);
  EXPECT_EQ(SysSettings.SJCDNOCONFIRM, 1);
  System().SetValue("ROOT/SysSet/other", "FASTJYTYPE", "1");
  LoadSysSettings(port_.get(), SYSSET_FASTJY_SJCD);
  EXPECT_EQ(SysSettings.SJCDNOCONFIRM, 0);

  SysSettings.FASTJYTYPE = 1;
  SysSettings.JYConfirm = 1;
  SaveSysSettings(port_.get(), SYSSET_FASTJY);
  EXPECT_EQ(Stored("ROOT/SysSet/other/FASTJYFAST", "JYConfirm"), "1");
  EXPECT_EQ(Stored("ROOT/SysSet/other/FASTJYCUSTOM", "CHECKPWD"), "1") << "other modes untouched";
  EXPECT_EQ(Stored("ROOT/SysSet/other/FASTJYCUSTOM", "JYConfirm"), "(none)");
}

TEST_F(Settings, EditionAndHostStateDecideWhichKeysAreExchanged) {
  System().SetValue("ROOT/SysSet/OTHER", "BSLIST", "1");
  System().SetValue("ROOT/SysSet/OTHER", "TOPLOWTIP", "0");
  LoadSysSettings(port_.get(), SYSSET_OTHER);
  EXPECT_EQ(SysSettings.BSLIST, 0) << "enabled add-in: not read";
  EXPECT_EQ(SysSettings.TOPLOWTIP, 1) << "not edition 18: not read";
  g_bInactive = 1;
  g_nEdition = 18;
  LoadSysSettings(port_.get(), SYSSET_OTHER);
  EXPECT_EQ(SysSettings.BSLIST, 1);
  EXPECT_EQ(SysSettings.TOPLOWTIP, 0);
}

TEST_F(Settings, EveryGroupRoundTripsThroughTheProfileFile) {
  // Non-default values in every field, saved group by group, read back after
  // a restart of the host.
  SysSettingsBlock& s = SysSettings;
  for (int i = 0; i < 16; ++i) s.Fees[i] = 0.5f + i;
  s.TRADESET_USE = 1, s.BUYUP = 2.5f, s.MINBUYVOL = 300, s.BMINBUYVOL = 1;
  s.AUTOTRACE_USE = 1, s.BINDEX = 2;
  s.GPUSE = 1, s.QZSJNUM = 4, s.DORVAFC = 1;
  s.HQUPDATE = 30, s.CLEAN = 0, s.LOCKTIME = 5, s.VIRTKEY = 70, s.INFO = 1;
  std::strcpy(s.QZ, "QZ12");
  s.BUYVOLFLAG = 3, s.FIXBUYMONEY = 2500.5, s.FIXBUYVOL = 4000000000u, s.nsdxdtype = 1;
  s.FASTJYTYPE = 5, s.CHECKPWD = 1, s.YMSENDNOCONFIRM = 1, s.QUERYTIP = 0;
  s.ZJSXSJ = 20, s.GFSPAN = 3, s.bsd = TRUE, s.dzpbi = 0.25, s.nasyncspan = 60, s.basyncwt = TRUE;
  std::snprintf(g_szLastZqdm, sizeof g_szLastZqdm, "%s", "600036");
  s.VIPCWCL_BUYVOLFLAG = 2, s.BUYKYZJCWBL = 0.3;
  s.CURSELLCW = 0;
  s.BAUTOCD = 1, s.CDDELAYTIME = 30;
  s.zyjg = 5, s.zsdw = 2;
  s.zzmrjg = 4, s.subdsmcjg = 1, s.cycle_nminute = 45, s.bcftip = TRUE;
  s.BFSMC = TRUE, s.fsblsell = 2.5, s.BFSSELL = FALSE, s.nlscjnum = 9, s.FSWTCS = 4;
  s.UseAdvJy = 0, s.lrrate = 0.7, s.lrrate2 = 0.8, s.bwtbhtip = TRUE, s.NOFFSET = 3, s.NDEFVOL = 500;
  s.buyvol = 11, s.sellvol = 12, s.bcjje = TRUE, s.OUTOPENFILE = 0, s.QHUseZxOrAll = 1;
  const SysSettingsBlock saved = s;
  const int groups[] = {0, 2, 3, 4, 5, 14, 15, 18, 19, 21, 22, 23, 24, 25, 26, 27, 36, 37, 39, 46, 53, 61, 65};
  for (int g : groups) SaveSysSettings(port_.get(), g);
  EXPECT_EQ(System().SaveCount(), static_cast<int>(std::size(groups)));
  Restart();
  Reset(0);
  for (int g : groups) LoadSysSettings(port_.get(), g);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(s.Fees[i], saved.Fees[i]);
  EXPECT_EQ(s.MINBUYVOL, 300);
  EXPECT_FLOAT_EQ(s.BUYUP, 2.5f);
  EXPECT_EQ(s.BINDEX, 2);
  EXPECT_EQ(s.DORVAFC, 1);
  EXPECT_EQ(s.HQUPDATE, 30);
  EXPECT_EQ(s.CLEAN, 0);
  EXPECT_EQ(s.LOCKTIME, 5 * 60000);
  EXPECT_EQ(s.VIRTKEY, 70);
  EXPECT_STREQ(s.QZ, "QZ12");
  EXPECT_EQ(s.BUYVOLFLAG, 3);
  EXPECT_DOUBLE_EQ(s.FIXBUYMONEY, 2500.5);
  EXPECT_EQ(s.FIXBUYVOL, 4000000000u);
  EXPECT_EQ(s.FASTJYTYPE, 5);
  EXPECT_EQ(s.CHECKPWD, 1);
  EXPECT_EQ(s.YMSENDNOCONFIRM, 1);
  EXPECT_EQ(s.QUERYTIP, 0);
  EXPECT_EQ(s.ZJSXSJ, 20);
  EXPECT_EQ(s.bsd, TRUE);
  EXPECT_DOUBLE_EQ(s.dzpbi, 0.25);
  EXPECT_EQ(s.nasyncspan, 60);
  EXPECT_STREQ(g_szLastZqdm, "600036");
  EXPECT_EQ(s.VIPCWCL_BUYVOLFLAG, 2);
  EXPECT_EQ(s.CURSELLCW, 0);
  EXPECT_EQ(s.CDDELAYTIME, 30);
  EXPECT_EQ(s.zyjg, 5);
  EXPECT_EQ(s.zzmrjg, 4);
  EXPECT_EQ(s.cycle_nminute, 45);
  EXPECT_EQ(s.BFSMC, TRUE);
  EXPECT_EQ(s.BFSSELL, FALSE);
  EXPECT_EQ(s.nlscjnum, 9);
  EXPECT_EQ(s.UseAdvJy, 0);
  EXPECT_DOUBLE_EQ(s.lrrate2, 0.8);
  EXPECT_EQ(s.bwtbhtip, TRUE);
  EXPECT_EQ(s.NDEFVOL, 500);
  EXPECT_EQ(s.buyvol, 11);
  EXPECT_EQ(s.OUTOPENFILE, 0);
  EXPECT_EQ(s.QHUseZxOrAll, 1);
  EXPECT_EQ(Stored("ROOT/SysSet/vipt0trade", "BFSSELL"), "NO");
}

TEST_F(Settings, GroupsWithoutKeysAndANullPortExchangeNothing) {
  SaveSysSettings(port_.get(), 7);
  const std::string dump = System().Dump();
  EXPECT_NE(dump.find("<SysSet"), std::string::npos) << "storing creates SysSet only";
  EXPECT_EQ(dump.find("=\""), std::string::npos) << "and no value";
  SysSettings.GFSPAN = 9;
  LoadSysSettings(nullptr, SYSSET_FYX);
  SaveSysSettings(nullptr, SYSSET_FYX);
  EXPECT_EQ(SysSettings.GFSPAN, 9);
}

TEST_F(Settings, SingleValuesHotKeysAndListTexts) {
  char text[100] = "0.8";
  ExchangeSysSetString(port_.get(), FALSE, "fyx", "vipfee", "F 12345", text, sizeof text, "");
  EXPECT_EQ(Stored("ROOT/SysSet/fyx/vipfee", "F12345"), "0.8");
  char back[100] = {};
  ExchangeSysSetString(port_.get(), TRUE, "fyx", "qhbzjbl", "F12345", back, sizeof back, "12");
  EXPECT_STREQ(back, "12");
  int top = 250;
  ExchangeSysSetLong(port_.get(), FALSE, "fyx", "fyx", "WTTOP", &top, 0);
  top = 0;
  ExchangeSysSetLongB(port_.get(), TRUE, "fyx", "fyx", "WTTOP", &top, 0);
  EXPECT_EQ(top, 250);

  host_->UserProfile().SetValue("ROOT/FYXCODESET", "buse_3", "YES");
  host_->UserProfile().SetValue("ROOT/FYXCODESET", "code_3", "600000");
  ExchangeFyxCodeSet(port_.get(), TRUE);
  for (int i = 0; i < kHotKeyCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(HotKeyTable.bUse[i], i == 3 ? TRUE : FALSE);
    EXPECT_STREQ(HotKeyTable.szCode[i], i == 3 ? "600000" : "");
  }
  HotKeyTable.bUse[5] = TRUE;
  ExchangeFyxCodeSet(port_.get(), FALSE);
  EXPECT_EQ(host_->UserProfile().Value("ROOT/FYXCODESET", "buse_5"), "YES");
  EXPECT_EQ(host_->UserProfile().SaveCount(), 1);
  HotKeyTable = {};

  char value[768] = "a|b|c";
  SaveListValue(port_.get(), 12, value, 5);
  char read[768];
  std::memset(read, 'x', sizeof read);
  int size = sizeof read;
  ExchangeListValues(port_.get(), 12, read, &size);
  EXPECT_STREQ(read, "a|b|c");
  EXPECT_EQ(size, 5);
  SaveListValue(port_.get(), 12, const_cast<char*>(""), 0);
  size = sizeof read;
  ExchangeListValues(port_.get(), 12, read, &size);
  EXPECT_EQ(size, 0);
}

}  // namespace

namespace {

TEST_F(Settings, ADamagedProfileReadsAsDefaultsAndSavesKeepOtherKeys) {
  SysSettings.GFSPAN = 7;
  SysSettings.MINBUYVOL = 500;
  SaveSysSettings(port_.get(), SYSSET_FYX);
  SaveSysSettings(port_.get(), SYSSET_TRADESET);
  SysSettings.bsd = TRUE;
  SaveSysSettings(port_.get(), SYSSET_FYX_OFFSETS);  // a few keys of FYX only
  Restart();
  Reset(0);
  LoadSysSettings(port_.get(), SYSSET_FYX);
  LoadSysSettings(port_.get(), SYSSET_TRADESET);
  EXPECT_EQ(SysSettings.GFSPAN, 7) << "saving a small group keeps the section's other keys";
  EXPECT_EQ(SysSettings.bsd, TRUE);
  EXPECT_EQ(SysSettings.MINBUYVOL, 500);

  Stop();
  {
    std::ofstream out(folder_ / "profiles" / "system.xml", std::ios::trunc);
    out << "<?xml version=\"1.0\"?><ROOT><SysSet><FYX GFSPAN=\"7\"";
  }
  Start();
  Reset(0);
  LoadSysSettings(port_.get(), SYSSET_FYX);
  EXPECT_EQ(SysSettings.GFSPAN, 1) << "a damaged profile reads as defaults";
  EXPECT_EQ(SysSettings.ZJSXSJ, 10);
  EXPECT_FALSE(System().DamagedCopy().empty()) << "the damaged file is kept aside, not overwritten";
}

}  // namespace
