#include "services/sys_settings.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "host/addin_port.h"
#include "module/globals.h"
#include "module/host_xml_doc.h"
#include "platform/text/format.h"

SysSettingsBlock SysSettings = {};
CCriticalSection SysSettingsLock;
char g_szLastZqdm[7] = {};

namespace {

SysSettingsBlock& S = SysSettings;

// One section of a group's exchange; its keys are exchanged in call order.
struct Keys {
  CXmlSection sec;
  void Int(const char* key, int& v, int def) const { PX_Long(sec, key, &v, def); }
  void Bool(const char* key, BOOL& v, BOOL def) const { PX_Bool(sec, key, &v, def); }
  void Double(const char* key, double& v, double def) const { PX_Double(sec, key, &v, def); }
  void Float(const char* key, float& v, float def) const { PX_Float(sec, key, &v, def); }
  void UInt(const char* key, ULONG& v, ULONG def) const { PX_ULong(sec, key, &v, def); }
  void I8(const char* key, signed char& v, signed char def) const { PX_Byte(sec, key, &v, def); }
  void U16(const char* key, USHORT& v, USHORT def) const { PX_UShort(sec, key, &v, def); }
  template <std::size_t N>
  void Text(const char* key, char (&v)[N], const char* def) const {
    PX_String(sec, key, v, static_cast<int>(N), def);
  }
};

void Clamp(int& v, int lo, int hi, int replacement) {
  if (v < lo || v > hi) v = replacement;
}

const char* ModeSection(int mode) {
  switch (mode) {
    case 0: return "FASTJYNORMAL";
    case 1: return "FASTJYFAST";
    case 2: return "FASTJYFASTEST";
    default: return "FASTJYCUSTOM";
  }
}

void FeeRate(const CXmlSection& set) {
  static const char* const kMarkets[8] = {"SHAG", "SHBG", "SHJJ", "SHZQ", "SZAG", "SZBG", "SZJJ", "SZZQ"};
  static const float kRate[8] = {0.008f, 0.007f, 0.0025f, 0.001f, 0.008f, 0.007f, 0.0025f, 0.001f};
  static const float kMin[8] = {5, 1, 5, 5, 5, 5, 5, 5};
  CXmlSection fee = set.GetSection("FeeRate", 2);
  for (int m = 0; m < 8; ++m) {
    Keys k{fee.GetSection(Format("Fee_%s", kMarkets[m]).c_str(), 2)};
    k.Float("val", S.Fees[2 * m], kRate[m]);
    k.Float(Format("Min_%s", kMarkets[m]).c_str(), S.Fees[2 * m + 1], kMin[m]);
  }
}

void Other(const CXmlSection& set, BOOL loading) {
  const int ed = S.nEdition;
  Keys k{set.GetSection("OTHER", 2)};
  k.Int("HQUPDATE", S.HQUPDATE, 5);
  k.Int("HQRETRYNUM", S.HQRETRYNUM, 5);
  k.Int("CLEAN", S.CLEAN, 1);
  k.Int("FILLPRICE", S.FILLPRICE, 1);
  k.Int("SENDMSGTOHQ", S.SENDMSGTOHQ, ed == 18 ? 0 : 1);
  k.Int("DRCJNOCD", S.DRCJNOCD, ed == 4 ? 0 : 1);
  k.Int("BuySuccess_AddZxg", S.BuySuccess_AddZxg, 1);
  if (S.bInactive) {
    k.Int("BSLIST", S.BSLIST, 0);
  } else {
    S.BSLIST = 0;
  }
  k.Int("TIMEOUT", S.TIMEOUT, 25);
  k.Int("LOCKTIME", S.LOCKTIME, ed == 18 ? 3 : 0);
  // Minutes in the profile, milliseconds in the block.
  if (S.LOCKTIME < 1) S.LOCKTIME = 1;
  if (S.LOCKTIME > 999) S.LOCKTIME = 999;
  S.LOCKTIME *= 60000;
  k.Int("SHOWZHINFO", S.SHOWZHINFO, 1);
  if (ed == 18) {
    k.Int("TOPLOWTIP", S.TOPLOWTIP, 1);
  } else {
    S.TOPLOWTIP = 1;
  }
  k.Int("FASTCHECK", S.FASTCHECK, 0);
  k.U16("VIRTKEY", S.VIRTKEY, 67);
  k.U16("COMBOKEY", S.COMBOKEY, 6);
  Keys{set.GetSection("HOTKEY", 2)}.Int("INFO", S.INFO, 0);
  Keys z{set.GetSection("ZJZHFIX", 2)};
  z.Int("BENABLE", S.BENABLE, 0);
  z.Int("WS", S.WS, 4);
  if (loading) std::memset(S.QZ, 0, sizeof S.QZ);
  z.Text("QZ", S.QZ, "");
  if (loading) {
    Clamp(S.HQUPDATE, 0, 120, S.HQUPDATE < 0 ? 0 : 120);
    Clamp(S.TIMEOUT, 0, 120, S.TIMEOUT < 0 ? 0 : 120);
  }
}

// The seven confirmation switches of quick-order modes 0, 1 and 2.
void ModePresets(int mode) {
  const int ed = S.nEdition;
  switch (mode) {
    case 0:
      S.CHECKPWD = 1, S.GPAUTOCONFIRM = 1, S.HIDELOCK = 1, S.JYConfirm = 1, S.DorvaThenWTCX = 1;
      S.SJCDNOCONFIRM = 0, S.YMSENDNOCONFIRM = 0;
      break;
    case 1:
      S.CHECKPWD = 0, S.GPAUTOCONFIRM = 1, S.HIDELOCK = ed == 33 ? 1 : 0, S.JYConfirm = 1, S.DorvaThenWTCX = 1;
      S.SJCDNOCONFIRM = 0, S.YMSENDNOCONFIRM = 0;
      break;
    default:
      S.CHECKPWD = 0, S.GPAUTOCONFIRM = 1, S.HIDELOCK = 0, S.JYConfirm = 0, S.DorvaThenWTCX = 0;
      S.SJCDNOCONFIRM = 1, S.YMSENDNOCONFIRM = 1;
      break;
  }
}

void FastJy(const CXmlSection& set, BOOL loading) {
  const int ed = S.nEdition;
  CXmlSection other = set.GetSection("other", 2);
  Keys k{other};
  k.Int("FASTJYTYPE", S.FASTJYTYPE, ed == 16 ? 0 : 1);
  const int mode = S.FASTJYTYPE;
  const bool preset = mode >= 0 && mode <= 2;
  if (loading && preset) ModePresets(mode);
  k.Int("BCURSOR", S.BCURSOR, 0);
  k.Int("QUERYTIP", S.QUERYTIP, 1);
  if (loading && preset) return;
  Keys m{other.GetSection(ModeSection(mode), 2)};
  m.Int("CHECKPWD", S.CHECKPWD, ed == 16 ? 1 : 0);
  m.Int("GPAUTOCONFIRM", S.GPAUTOCONFIRM, 1);
  m.Int("HIDELOCK", S.HIDELOCK, ed == 16 ? 1 : 0);
  m.Int("JYConfirm", S.JYConfirm, 0);
  m.Int("DorvaThenWTCX", S.DorvaThenWTCX, 1);
  m.Int("SJCDNOCONFIRM", S.SJCDNOCONFIRM, 0);
  m.Int("YMSENDNOCONFIRM", S.YMSENDNOCONFIRM, 0);
}

void FastJySjcd(const CXmlSection& set, BOOL loading) {
  CXmlSection other = set.GetSection("other", 2);
  Keys{other}.Int("FASTJYTYPE", S.FASTJYTYPE, S.nEdition == 16 ? 0 : 1);
  const int mode = S.FASTJYTYPE;
  if (loading && mode >= 0 && mode <= 2) {
    S.SJCDNOCONFIRM = mode == 2 ? 1 : 0;
    return;
  }
  Keys{other.GetSection(ModeSection(mode), 2)}.Int("SJCDNOCONFIRM", S.SJCDNOCONFIRM, 0);
}

void Fyx(const CXmlSection& set, BOOL loading) {
  const int ed = S.nEdition;
  Keys k{set.GetSection("FYX", 2)};
  k.Int("ZJSXSJ", S.ZJSXSJ, ed == 53 ? 50 : 10);
  k.Int("CJSXSJ", S.CJSXSJ, ed == 53 ? 50 : 10);
  k.Int("ZJSXSJ_TS", S.ZJSXSJ_TS, 100);
  k.Int("CJSXSJ_TS", S.CJSXSJ_TS, 100);
  k.Int("GFSPAN", S.GFSPAN, 1);
  k.Int("QZQCNUM", S.QZQCNUM, 3);
  k.Int("USERQZQC", S.USERQZQC, 0);
  k.Bool("bfdyk", S.bfdyk, FALSE);
  k.Bool("bf1buy", S.bf1buy, FALSE);
  k.Bool("bf2sell", S.bf2sell, FALSE);
  k.Bool("bwtjgws", S.bwtjgws, TRUE);
  k.Bool("bsd", S.bsd, FALSE);
  k.Bool("bzp", S.bzp, FALSE);
  k.Int("nsdli", S.nsdli, 1);
  k.Int("nzpli", S.nzpli, 1);
  k.Int("nzptype", S.nzptype, 0);
  k.Int("nsdtype", S.nsdtype, 0);
  k.Int("nwtjgws", S.nwtjgws, 2);
  k.Double("dsdbi", S.dsdbi, 0.1);
  k.Double("dzpbi", S.dzpbi, 0.1);
  k.Bool("basyncwt", S.basyncwt, FALSE);
  k.Int("nasyncspan", S.nasyncspan, 0);
  if (loading) {
    Clamp(S.QZQCNUM, 1, 5, 3);
    Clamp(S.nasyncspan, 0, 999, 10);
  }
}

void VipYmd(const CXmlSection& set, BOOL loading) {
  Keys k{set.GetSection("vipymd", 2)};
  struct Row {
    const char* key;
    int* v;
    int def;
  };
  const Row rows[] = {
      {"zzmrjg", &S.zzmrjg, 3},    {"subzzmrjg", &S.subzzmrjg, 1}, {"zzmrdw", &S.zzmrdw, 1},
      {"cdmrjg", &S.cdmrjg, 3},    {"subcdmrjg", &S.subcdmrjg, 1}, {"cdmrdw", &S.cdmrdw, 1},
      {"zymcjg", &S.zymcjg, 7},    {"subzymcjg", &S.subzymcjg, 2}, {"zymcdw", &S.zymcdw, 1},
      {"zsmcjg", &S.zsmcjg, 7},    {"subzsmcjg", &S.subzsmcjg, 2}, {"zsmcdw", &S.zsmcdw, 1},
      {"fsmrjg", &S.fsmrjg, 7},    {"subfsmrjg", &S.subfsmrjg, 2}, {"fsmrdw", &S.fsmrdw, 1},
      {"fsmcjg", &S.fsmcjg, 7},    {"subfsmcjg", &S.subfsmcjg, 2}, {"fsmcdw", &S.fsmcdw, 1},
      {"dsmrjg", &S.dsmrjg, 7},    {"subdsmrjg", &S.subdsmrjg, 2}, {"dsmrdw", &S.dsmrdw, 1},
      {"dsmcjg", &S.dsmcjg, 7},    {"subdsmcjg", &S.subdsmcjg, 2}, {"dsmcdw", &S.dsmcdw, 1},
      {"cycle_type", &S.cycle_type, 2}, {"cycle_nminute", &S.cycle_nminute, 30},
  };
  for (const Row& r : rows) k.Int(r.key, *r.v, r.def);
  k.Bool("bcftip", S.bcftip, FALSE);
  if (!loading) return;
  for (int* v : {&S.subzzmrjg, &S.subcdmrjg, &S.subzymcjg, &S.subzsmcjg, &S.subfsmrjg}) Clamp(*v, 0, 2, 0);
  for (int* v : {&S.zzmrjg, &S.cdmrjg, &S.zsmcjg, &S.dsmcjg}) Clamp(*v, 0, 12, 3);
  for (int* v : {&S.zymcjg, &S.fsmrjg, &S.fsmcjg, &S.dsmrjg}) Clamp(*v, 0, 12, 7);
  if (S.cycle_type == 0 && (S.cycle_nminute <= 0 || S.cycle_nminute > 999)) S.cycle_nminute = 30;
}

void VipT0Trade(const CXmlSection& set) {
  Keys k{set.GetSection("vipt0trade", 2)};
  k.Bool("BFSMC", S.BFSMC, FALSE);
  k.Bool("BFSMR", S.BFSMR, FALSE);
  k.Double("fsbl", S.fsbl, 5);
  k.Int("fslx", S.fslx, 0);
  k.Bool("BFSMROFSELL", S.BFSMROFSELL, FALSE);
  k.Bool("BFSSELL", S.BFSSELL, TRUE);
  k.Bool("BFSBUY", S.BFSBUY, TRUE);
  k.Bool("BFSGRID", S.BFSGRID, TRUE);
  k.Double("fsblsell", S.fsblsell, 5);
  k.Int("fslxsell", S.fslxsell, 0);
  k.Bool("BFSMCOFbuy", S.BFSMCOFbuy, FALSE);
  k.Bool("BALLCD", S.BALLCD, TRUE);
  k.Bool("BCFMX", S.BCFMX, FALSE);
  k.Bool("BRELAHQ", S.BRELAHQ, FALSE);
  k.Bool("tjlscj", S.tjlscj, FALSE);
  k.Int("nlscjnum", S.nlscjnum, 5);
  k.Bool("BFSTIMEWT", S.BFSTIMEWT, TRUE);
  k.Bool("BNOLIMITFSWT", S.BNOLIMITFSWT, FALSE);
  k.Int("FSWTCS", S.FSWTCS, 1);
}

Keys Sec(const CXmlSection& set, const char* name) { return Keys{set.GetSection(name, 2)}; }

}  // namespace

void ExchangeSysSettings(const CXmlSection& root, int group, BOOL loading) {
  std::optional<ScopedLock> writing;
  if (loading) writing.emplace(SysSettingsLock);
  const CXmlSection set = root.GetSection("SysSet", 2);
  switch (group) {
    case SYSSET_FEERATE:
      FeeRate(set);
      break;
    case SYSSET_TRADESET: {
      Keys k = Sec(set, "TRADESET");
      k.Int("USE", S.TRADESET_USE, 0);
      k.Float("BUYUP", S.BUYUP, 5);
      k.Float("SELLOW", S.SELLOW, 5);
      k.Int("BUYSUM", S.BUYSUM, 100000);
      k.Int("MINBUYVOL", S.MINBUYVOL, 100);
      k.Int("BMINBUYVOL", S.BMINBUYVOL, 0);
      k.Int("MINSELLVOL", S.MINSELLVOL, 100);
      k.Int("BMINSELLVOL", S.BMINSELLVOL, 0);
      break;
    }
    case SYSSET_AUTOTRACE: {
      Keys k = Sec(set, "AUTOTRACE");
      k.Int("USE", S.AUTOTRACE_USE, 0);
      k.Int("BINDEX", S.BINDEX, 4);
      k.Int("SINDEX", S.SINDEX, 5);
      break;
    }
    case SYSSET_AUTOFC: {
      Keys k = Sec(set, "AUTOFC");
      k.Int("GPUSE", S.GPUSE, 0);
      k.Int("HGUSE", S.HGUSE, 0);
      k.Int("ZQUSE", S.ZQUSE, 0);
      k.Int("QZUSE", S.QZUSE, 0);
      k.Int("GPVOL", S.GPVOL, 1);
      k.Int("GPLSVOL", S.GPLSVOL, 0);
      for (auto [key, v] : {std::pair{"HGVOL", &S.HGVOL}, {"ZQVOL", &S.ZQVOL}, {"QZVOL", &S.QZVOL},
                            {"GPSJNUM", &S.GPSJNUM}, {"HGSJNUM", &S.HGSJNUM}, {"ZQSJNUM", &S.ZQSJNUM},
                            {"QZSJNUM", &S.QZSJNUM}, {"QZFCTIP", &S.QZFCTIP}}) {
        k.Int(key, *v, 1);
      }
      k.Int("DORVAFC", S.DORVAFC, 0);
      if (loading && S.GPUSE == 0 && S.HGUSE == 0 && S.ZQUSE == 0 && S.QZUSE == 0) S.DORVAFC = 0;
      break;
    }
    case SYSSET_OTHER:
      Other(set, loading);
      break;
    case SYSSET_DORVACFG: {
      Keys k = Sec(set, "DORVACFG");
      k.I8("BUYVOLFLAG", S.BUYVOLFLAG, 0);
      k.Double("FIXBUYMONEY", S.FIXBUYMONEY, 100000);
      k.UInt("FIXBUYVOL", S.FIXBUYVOL, 10000);
      k.UInt("FIXSELLVOL", S.FIXSELLVOL, 10000);
      k.I8("SELLVOLFLAG", S.SELLVOLFLAG, 0);
      k.Int("CJWTNOICON", S.CJWTNOICON, 0);
      k.Int("nsdxdtype", S.nsdxdtype, 0);
      break;
    }
    case SYSSET_FASTJY:
      FastJy(set, loading);
      break;
    case SYSSET_FYX:
      Fyx(set, loading);
      break;
    case SYSSET_LASTZQDM:
      Sec(set, "FYX").Text("lastzqdm", g_szLastZqdm, "");
      break;
    case SYSSET_VOLFLAGS: {
      Keys k = Sec(set, "DORVACFG");
      k.I8("BUYVOLFLAG", S.BUYVOLFLAG, 0);
      k.I8("SELLVOLFLAG", S.SELLVOLFLAG, 0);
      break;
    }
    case SYSSET_VIPCWCL: {
      Keys k = Sec(set, "VIPCWCL");
      k.Int("BUYVOLFLAG", S.VIPCWCL_BUYVOLFLAG, 0);
      k.Double("BUYZZCCWBL", S.BUYZZCCWBL, 0.05);
      k.Double("BUYKYZJCWBL", S.BUYKYZJCWBL, 0.2);
      k.Int("SELLVOLFLAG", S.VIPCWCL_SELLVOLFLAG, 0);
      k.Double("sellkmlbl", S.sellkmlbl, 0.5);
      break;
    }
    case SYSSET_VIPCWCL_CUR: {
      Keys k = Sec(set, "VIPCWCL");
      k.Int("CURBUYCW", S.CURBUYCW, 1);
      k.Int("CURSELLCW", S.CURSELLCW, 1);
      break;
    }
    case SYSSET_AUTOCD: {
      Keys k = Sec(set, "autocd");
      k.Int("BAUTOCD", S.BAUTOCD, 0);
      k.Int("CDDELAYTIME", S.CDDELAYTIME, 10);
      break;
    }
    case SYSSET_VIPZYZS: {
      Keys k = Sec(set, "vipzyzs");
      k.Int("zysub", S.zysub, 1);
      k.Int("zydw", S.zydw, 1);
      k.Int("zyjg", S.zyjg, 3);
      k.Int("zssub", S.zssub, 2);
      k.Int("zsdw", S.zsdw, 1);
      k.Int("zsjg", S.zsjg, 7);
      if (loading) {
        Clamp(S.zysub, 0, 2, 0);
        Clamp(S.zssub, 0, 2, 0);
        Clamp(S.zyjg, 0, 12, 3);
        Clamp(S.zsjg, 0, 12, 7);
      }
      break;
    }
    case SYSSET_VIPYMD:
      VipYmd(set, loading);
      break;
    case SYSSET_VIPT0TRADE:
      VipT0Trade(set);
      break;
    case SYSSET_USEADVJY:
      Sec(set, "other").Int("UseAdvJy", S.UseAdvJy, 1);
      break;
    case SYSSET_USERQZQC:
      Sec(set, "FYX").Int("USERQZQC", S.USERQZQC, 0);
      break;
    case SYSSET_BFDYK:
      Sec(set, "FYX").Bool("bfdyk", S.bfdyk, FALSE);
      break;
    case SYSSET_BUYVOLFLAG:
      Sec(set, "DORVACFG").I8("BUYVOLFLAG", S.BUYVOLFLAG, 0);
      break;
    case SYSSET_SELLVOLFLAG:
      Sec(set, "DORVACFG").I8("SELLVOLFLAG", S.SELLVOLFLAG, 0);
      break;
    case SYSSET_BUYVOLFLAGS:
      Sec(set, "DORVACFG").I8("BUYVOLFLAG", S.BUYVOLFLAG, 0);
      Sec(set, "VIPCWCL").Int("BUYVOLFLAG", S.VIPCWCL_BUYVOLFLAG, 0);
      break;
    case SYSSET_SELLVOLFLAGS:
      Sec(set, "DORVACFG").I8("SELLVOLFLAG", S.SELLVOLFLAG, 0);
      Sec(set, "VIPCWCL").Int("SELLVOLFLAG", S.VIPCWCL_SELLVOLFLAG, 0);
      break;
    case SYSSET_VIPCWCL_BUYVOLFLAG:
      Sec(set, "VIPCWCL").Int("BUYVOLFLAG", S.VIPCWCL_BUYVOLFLAG, 0);
      break;
    case SYSSET_VIPCWCL_SELLVOLFLAG:
      Sec(set, "VIPCWCL").Int("SELLVOLFLAG", S.VIPCWCL_SELLVOLFLAG, 0);
      break;
    case SYSSET_LRRATE:
      Sec(set, "MULTIBUYSELL").Double("lrrate", S.lrrate, 0.5);
      break;
    case SYSSET_LRRATE2:
      Sec(set, "MULTIBUYSELL").Double("lrrate2", S.lrrate2, 0.5);
      break;
    case SYSSET_FASTJY_SJCD:
      FastJySjcd(set, loading);
      break;
    case SYSSET_MODE: {
      Keys k = Sec(set, "DORVACFG");
      k.Int("nsdxdtype", S.nsdxdtype, 0);
      k.Bool("bwtbhtip", S.bwtbhtip, FALSE);
      break;
    }
    case SYSSET_FYX_OFFSETS: {
      Keys k = Sec(set, "FYX");
      k.Bool("bsd", S.bsd, FALSE);
      k.Bool("bzp", S.bzp, FALSE);
      k.Int("nsdli", S.nsdli, 1);
      k.Int("nzpli", S.nzpli, 1);
      k.Double("dsdbi", S.dsdbi, 0.1);
      k.Double("dzpbi", S.dzpbi, 0.1);
      k.Int("nzptype", S.nzptype, 0);
      k.Int("nsdtype", S.nsdtype, 0);
      break;
    }
    case SYSSET_FIXBUYVOL:
      Sec(set, "DORVACFG").UInt("FIXBUYVOL", S.FIXBUYVOL, 10000);
      break;
    case SYSSET_FIXSELLVOL:
      Sec(set, "DORVACFG").UInt("FIXSELLVOL", S.FIXSELLVOL, 10000);
      break;
    case SYSSET_BFSMC:
      Sec(set, "vipt0trade").Bool("BFSMC", S.BFSMC, FALSE);
      break;
    case SYSSET_BFSMR:
      Sec(set, "vipt0trade").Bool("BFSMR", S.BFSMR, FALSE);
      break;
    case SYSSET_ASYNCWT: {
      Keys k = Sec(set, "FYX");
      k.Bool("basyncwt", S.basyncwt, FALSE);
      k.Int("nasyncspan", S.nasyncspan, 10);
      if (loading) Clamp(S.nasyncspan, 0, 999, 10);
      break;
    }
    case SYSSET_GRIDLINE: {
      Keys k = Sec(set, "GRIDLINE");
      k.Int("NOFFSET", S.NOFFSET, 10);
      k.Int("NDEFVOL", S.NDEFVOL, 10000);
      if (loading && S.NOFFSET <= 0) S.NOFFSET = 10;
      if (loading && S.NDEFVOL <= 0) S.NDEFVOL = 10000;
      break;
    }
    case SYSSET_BFSSELL:
      Sec(set, "vipt0trade").Bool("BFSSELL", S.BFSSELL, FALSE);
      break;
    case SYSSET_BFSBUY:
      Sec(set, "vipt0trade").Bool("BFSBUY", S.BFSBUY, FALSE);
      break;
    case SYSSET_BFSGRID:
      Sec(set, "vipt0trade").Bool("BFSGRID", S.BFSGRID, TRUE);
      break;
    case SYSSET_BALLCD:
      Sec(set, "vipt0trade").Bool("BALLCD", S.BALLCD, TRUE);
      break;
    case SYSSET_BFSTIMEWT:
      Sec(set, "vipt0trade").Bool("BFSTIMEWT", S.BFSTIMEWT, TRUE);
      break;
    case SYSSET_BCFMX:
      Sec(set, "vipt0trade").Bool("BCFMX", S.BCFMX, FALSE);
      break;
    case SYSSET_JGPARAM: {
      Keys k = Sec(set, "jgfyxparam");
      k.Int("buyvol", S.buyvol, static_cast<int>(S.FIXBUYVOL));
      k.Int("sellvol", S.sellvol, static_cast<int>(S.FIXSELLVOL));
      k.Bool("bcjje", S.bcjje, FALSE);
      break;
    }
    case SYSSET_OUTOPENFILE:
      Sec(set, "OTHER").Int("OUTOPENFILE", S.OUTOPENFILE, 1);
      break;
    case SYSSET_BRELAHQ:
      Sec(set, "vipt0trade").Bool("BRELAHQ", S.BRELAHQ, FALSE);
      break;
    case SYSSET_TJLSCJ:
      Sec(set, "vipt0trade").Bool("tjlscj", S.tjlscj, FALSE);
      break;
    case SYSSET_NLSCJNUM:
      Sec(set, "vipt0trade").Int("nlscjnum", S.nlscjnum, 5);
      if (loading) Clamp(S.nlscjnum, 0, 99, 5);
      break;
    case SYSSET_QHSET:
      Sec(set, "QHSet").Int("QHUseZxOrAll", S.QHUseZxOrAll, 0);
      break;
    default:
      break;  // a group that exchanges nothing
  }
}

namespace {

// Runs body(root section) over the host's system profile; commits after a store.
template <class Body>
void WithSystemProfile(IAddinPort* port, BOOL loading, Body body) {
  if (port == nullptr) return;
  IXMLProfile* host = port->GetSystemProfile();
  if (host == nullptr) return;
  {
    CHostXmlDoc doc(host);
    CXmlProfile px(&doc, loading);
    CXmlSection root = px.GetRootSection();
    if (!root.IsValid()) return;
    body(root);
  }
  if (!loading) port->SaveSystemProfile(1);
}

std::string WithoutBlanks(const char* key) {
  std::string k;
  for (const char* p = key != nullptr ? key : ""; *p != '\0'; ++p) {
    if (*p != ' ') k += *p;
  }
  return k;
}

CXmlSection SingleValueSection(const CXmlSection& root, const char* section, const char* subsection) {
  return root.GetSection("SysSet", 2).GetSection(section, 2).GetSection(subsection, 2);
}

}  // namespace

void LoadSysSettings(IAddinPort* port, int group) {
  WithSystemProfile(port, TRUE, [&](const CXmlSection& root) { ExchangeSysSettings(root, group, TRUE); });
}

void SaveSysSettings(IAddinPort* port, int group) {
  WithSystemProfile(port, FALSE, [&](const CXmlSection& root) { ExchangeSysSettings(root, group, FALSE); });
}

void ExchangeSysSetLong(IAddinPort* port, BOOL loading, const char* section, const char* subsection,
                        const char* key, int* value, int def) {
  WithSystemProfile(port, loading, [&](const CXmlSection& root) {
    PX_Long(SingleValueSection(root, section, subsection), WithoutBlanks(key).c_str(), value, def);
  });
}

void ExchangeSysSetLongB(IAddinPort* port, BOOL loading, const char* section, const char* subsection,
                         const char* key, int* value, int def) {
  ExchangeSysSetLong(port, loading, section, subsection, key, value, def);
}

void ExchangeSysSetString(IAddinPort* port, BOOL loading, const char* section, const char* subsection,
                          const char* key, char* buffer, int size, const char* def) {
  WithSystemProfile(port, loading, [&](const CXmlSection& root) {
    PX_String(SingleValueSection(root, section, subsection), WithoutBlanks(key).c_str(), buffer, size, def);
  });
}

void ExchangeFyxCodeSet(IAddinPort* port, BOOL loading) {
  if (port == nullptr) return;
  IXMLProfile* host = port->GetUserProfile();
  if (host == nullptr) return;
  {
    CHostXmlDoc doc(host);
    CXmlProfile px(&doc, loading);
    CXmlSection set = px.GetRootSection().GetSection("FYXCODESET", 2);
    for (int i = 0; i < kHotKeyCount; ++i) {
      PX_Bool(set, Format("buse_%d", i).c_str(), &HotKeyTable.bUse[i], FALSE);
      PX_String(set, Format("code_%d", i).c_str(), HotKeyTable.szCode[i], kHotKeyCodeSize, "");
    }
  }
  if (!loading) port->SaveUserProfile(1);
}

void ExchangeListValue(const CXmlSection& root, int number, char* buffer, int* size) {
  if (buffer == nullptr || size == nullptr) return;
  CXmlSection item = root.GetSection("LIST", 2).GetSection(Format("%d", number).c_str(), 2);
  PX_String(item, "val", buffer, *size, "");
  *size = static_cast<int>(std::strlen(buffer));
}

void ExchangeListValues(IAddinPort* port, int number, char* buffer, int* size) {
  WithSystemProfile(port, TRUE, [&](const CXmlSection& root) {
    if (buffer != nullptr && size != nullptr && *size > 0) std::memset(buffer, 0, static_cast<size_t>(*size));
    ExchangeListValue(root, number, buffer, size);
  });
}

void SaveListValue(IAddinPort* port, int number, char* buffer, int size) {
  WithSystemProfile(port, FALSE, [&](const CXmlSection& root) { ExchangeListValue(root, number, buffer, &size); });
}
