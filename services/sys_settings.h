// SysSettings: the process-wide block of user settings, kept in the host's
// system profile under ROOT/SysSet and exchanged in numbered groups.
//
// LoadSysSettings(port, group) reads one group into the block, SaveSysSettings
// writes it back and commits the profile at once. A group is a fixed list of
// keys in one or more sections of SysSet; several groups share keys, and a
// key's default is that of the group being exchanged. Missing sections and
// keys load their defaults (nothing is created when loading); the group's
// rules correct out-of-range values in the block only, the profile keeps its
// text until the group is saved. A null port, or a profile without a root,
// leaves the block as it was and commits nothing.
//
// Beside the groups: single values at SysSet/section/subsection/key, the 24
// code hot keys of ROOT/FYXCODESET in the host's user profile, and the
// numbered texts ROOT/LIST/<n>@val.
//
// Threads: loads and saves run on the user-interface thread. A loading
// exchange holds SysSettingsLock; a worker reads a field through
// SettingValue, which takes it for the copy. The lock is a leaf: nothing is
// taken while it is held, besides the host's profile by the loader.
#pragma once

#include "platform/base/types.h"
#include "platform/kernel/sync.h"
#include "tessel/litexml/xmlprofile.h"

class IAddinPort;

struct SysSettingsBlock {
  int nEdition;   // g_nEdition: the host's edition number, set at start-up
  int bInactive;  // g_bInactive: the host reported the add-in disabled

  // Group 18 and its parts (FYX).
  int ZJSXSJ, CJSXSJ, ZJSXSJ_TS, CJSXSJ_TS, GFSPAN, USERQZQC, QZQCNUM;
  BOOL bfdyk, bsd;
  int nsdli;
  BOOL bzp;
  int nzpli;
  double dsdbi, dzpbi;
  int nsdtype, nzptype;
  BOOL bwtjgws;
  int nwtjgws;
  BOOL basyncwt;
  int nasyncspan;
  BOOL bf1buy, bf2sell;
  int NOFFSET, NDEFVOL;  // GRIDLINE

  // DORVACFG and VIPCWCL.
  int CJWTNOICON;
  signed char BUYVOLFLAG;  // DORVACFG.BUYVOLFLAG
  ULONG FIXBUYVOL;
  double FIXBUYMONEY;
  signed char SELLVOLFLAG;  // DORVACFG.SELLVOLFLAG
  ULONG FIXSELLVOL;
  int VIPCWCL_BUYVOLFLAG;
  double BUYZZCCWBL, BUYKYZJCWBL;
  int VIPCWCL_SELLVOLFLAG;
  double sellkmlbl;
  int CURBUYCW, CURSELLCW;

  // OTHER, other, HOTKEY, ZJZHFIX, MULTIBUYSELL.
  int HIDELOCK, GPAUTOCONFIRM, CLEAN, FILLPRICE, SENDMSGTOHQ, CHECKPWD;
  int LOCKTIME;  // milliseconds in the block, minutes in the profile
  int HQUPDATE, HQRETRYNUM, TIMEOUT, BuySuccess_AddZxg, DRCJNOCD, BSLIST, BENABLE, WS;
  char QZ[20];
  int FASTJYTYPE, JYConfirm, DorvaThenWTCX, YMSENDNOCONFIRM, SJCDNOCONFIRM, UseAdvJy;
  USHORT VIRTKEY, COMBOKEY;
  int INFO, FASTCHECK, SHOWZHINFO, BCURSOR, TOPLOWTIP, QUERYTIP;
  double lrrate, lrrate2;
  int nsdxdtype;
  BOOL bwtbhtip;
  int OUTOPENFILE;

  // FeeRate: rate and minimum of the markets SHAG, SHBG, SHJJ, SHZQ, SZAG,
  // SZBG, SZJJ, SZZQ in this order.
  float Fees[16];

  // TRADESET, AUTOTRACE, AUTOFC, autocd, QHSet.
  int TRADESET_USE;
  float BUYUP, SELLOW;
  int BUYSUM, MINBUYVOL, BMINBUYVOL, MINSELLVOL, BMINSELLVOL, QHUseZxOrAll;
  int AUTOTRACE_USE, BINDEX, SINDEX;
  int GPUSE, HGUSE, ZQUSE, QZUSE, GPVOL, GPLSVOL, GPSJNUM, HGVOL, HGSJNUM, ZQVOL, ZQSJNUM, QZVOL, QZSJNUM;
  int DORVAFC, QZFCTIP, BAUTOCD, CDDELAYTIME;

  // vipzyzs, vipymd.
  int zyjg, zysub, zydw, zsjg, zssub, zsdw;
  int zzmrjg, subzzmrjg, zzmrdw, cdmrjg, subcdmrjg, cdmrdw, zymcjg, subzymcjg, zymcdw, zsmcjg, subzsmcjg, zsmcdw;
  int fsmrjg, subfsmrjg, fsmrdw, fsmcjg, subfsmcjg, fsmcdw, dsmrjg, subdsmrjg, dsmrdw, dsmcjg, subdsmcjg, dsmcdw;

  // vipt0trade, vipymd's validity, jgfyxparam.
  BOOL BFSMC, BFSMR;
  double fsbl;
  int fslx;
  BOOL BFSMROFSELL;
  double fsblsell;
  int fslxsell;
  BOOL BFSMCOFbuy, BFSBUY, BFSSELL, BFSGRID, BALLCD, BCFMX, BRELAHQ, tjlscj;
  int nlscjnum;
  BOOL BFSTIMEWT;
  int FSWTCS;
  BOOL BNOLIMITFSWT;
  int cycle_type, cycle_nminute;
  BOOL bcftip;
  int buyvol, sellvol;
  BOOL bcjje;
};

// The block, zeroed at load.
extern SysSettingsBlock SysSettings;
extern CCriticalSection SysSettingsLock;
// A worker's read of one field of the block.
template <class T>
T SettingValue(const T& field) {
  ScopedLock lock(SysSettingsLock);
  return field;
}
inline int& g_nEdition = SysSettings.nEdition;
inline int& g_bInactive = SysSettings.bInactive;
// The last security code (group 19, six characters), kept beside the block.
extern char g_szLastZqdm[7];

// Group numbers.
enum SysSettingsGroup {
  SYSSET_FEERATE = 0,
  SYSSET_TRADESET = 2,
  SYSSET_AUTOTRACE = 3,
  SYSSET_AUTOFC = 4,
  SYSSET_OTHER = 5,
  SYSSET_DORVACFG = 14,
  SYSSET_FASTJY = 15,
  SYSSET_FYX = 18,
  SYSSET_LASTZQDM = 19,
  SYSSET_VOLFLAGS = 20,
  SYSSET_VIPCWCL = 21,
  SYSSET_VIPCWCL_CUR = 22,
  SYSSET_AUTOCD = 23,
  SYSSET_VIPZYZS = 24,
  SYSSET_VIPYMD = 25,
  SYSSET_VIPT0TRADE = 26,
  SYSSET_USEADVJY = 27,
  SYSSET_USERQZQC = 28,
  SYSSET_BFDYK = 29,
  SYSSET_BUYVOLFLAG = 30,
  SYSSET_SELLVOLFLAG = 31,
  SYSSET_BUYVOLFLAGS = 32,
  SYSSET_SELLVOLFLAGS = 33,
  SYSSET_VIPCWCL_BUYVOLFLAG = 34,
  SYSSET_VIPCWCL_SELLVOLFLAG = 35,
  SYSSET_LRRATE = 36,
  SYSSET_LRRATE2 = 37,
  SYSSET_FASTJY_SJCD = 38,
  SYSSET_MODE = 39,
  SYSSET_FYX_OFFSETS = 40,
  SYSSET_FIXBUYVOL = 41,
  SYSSET_FIXSELLVOL = 42,
  SYSSET_BFSMC = 43,
  SYSSET_BFSMR = 44,
  SYSSET_ASYNCWT = 45,
  SYSSET_GRIDLINE = 46,
  SYSSET_BFSSELL = 47,
  SYSSET_BFSBUY = 48,
  SYSSET_BFSGRID = 49,
  SYSSET_BALLCD = 50,
  SYSSET_BFSTIMEWT = 51,
  SYSSET_BCFMX = 52,
  SYSSET_JGPARAM = 53,
  SYSSET_OUTOPENFILE = 61,
  SYSSET_BRELAHQ = 62,
  SYSSET_TJLSCJ = 63,
  SYSSET_NLSCJNUM = 64,
  SYSSET_QHSET = 65,
};

void LoadSysSettings(IAddinPort* port, int group);
void SaveSysSettings(IAddinPort* port, int group);
// One group below a root section, in the section's direction.
void ExchangeSysSettings(const CXmlSection& root, int group, BOOL loading);

// One value at ROOT/SysSet/section/subsection@key (blanks removed from the
// key); storing commits the system profile.
void ExchangeSysSetLong(IAddinPort* port, BOOL loading, const char* section, const char* subsection,
                        const char* key, int* value, int def);
void ExchangeSysSetLongB(IAddinPort* port, BOOL loading, const char* section, const char* subsection,
                         const char* key, int* value, int def);
void ExchangeSysSetString(IAddinPort* port, BOOL loading, const char* section, const char* subsection,
                          const char* key, char* buffer, int size, const char* def);

// The code hot keys (HotKeyTable) at ROOT/FYXCODESET of the host's user profile.
void ExchangeFyxCodeSet(IAddinPort* port, BOOL loading);

// The numbered texts ROOT/LIST/<number>@val of the system profile. The size
// is the buffer's on entry and the text's length afterwards.
void ExchangeListValue(const CXmlSection& root, int number, char* buffer, int* size);
void ExchangeListValues(IAddinPort* port, int number, char* buffer, int* size);
void SaveListValue(IAddinPort* port, int number, char* buffer, int size);
