#include "core/config_readers.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/fyx_addin.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/request_fields.h"
#include "module/globals.h"
#include "module/host_xml_doc.h"
#include "platform/files/profile.h"
#include "platform/kernel/sync.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "services/host_objects.h"
#include "services/sys_settings.h"
#include "tessel/litexml/xmlprofile.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/safe_sprintf.h"

namespace {

namespace f = host::field;

constexpr const char* kWtControl = "WTCONTROL";
constexpr const char* kScFlag = "SCFLAG";
constexpr const char* kOther = "OTHER";
constexpr const char* kStockFee = "STOCKFEE";
constexpr const char* kStockEntryPrefix = "STOCK_";

// Both refresh intervals before the profile is read.
constexpr int kStartRefreshSpan = 10;
// A configuration text is read up to 8 characters; a literal is copied up to 9.
constexpr int kConfigTextRead = 9;
constexpr int kConfigTextSize = 10;

void CopyConfigText(char (&field)[kConfigTextSize], const char* text) {
  std::memset(field, 0, sizeof field);
  fyx::mlang::CopyText(field, kConfigTextSize, text);
}

// The three SCFLAG codes that depend on the account kind.
struct KindMarketCodes {
  int SZAG, SHAG, SZBG;
};
KindMarketCodes MarketCodesOfKind(int kind) {
  switch (kind) {
    case 4:
    case 6:
    case 26:
    case 36:
      return {0, 1, 4};
    case 16:
    case 54:
      return {2, 1, 4};
    case 29:
      return {0, 1, 2};
    default:
      return {1, 2, 4};
  }
}

int AsyncSpanOfKind(int kind) { return kind == host::kKindCombinedUser ? 30 : 10; }
int QuoteTipFlagOfKind(int kind) { return (kind == 45 || kind == 51 || kind == 81) ? 1 : 0; }

// The values members hold when there is no ROOT/Configs to read.
AccountConfig NoProfileConfig(int kind) {
  AccountConfig c = {};
  c.SZAG = 1;
  c.SZBG = 4;
  c.SHAG = 2;
  c.SHBG = 3;
  c.SBAG = 6;
  c.SBBG = 7;
  c.SBGB = 8;
  c.FYXZXSXSJ = 5;
  c.FYXZXSXSJNormal = 5;
  c.TSFYXZXSXSJ = 100;
  c.STARTSCTIME = 9;
  c.STOPSCTIME = 16;
  CopyConfigText(c.FYXQZCSFL, "8");
  CopyConfigText(c.FYXVIPCSFL, "8");
  CopyConfigText(c.GZQHBZJBL, "");
  CopyConfigText(c.GZQHCSFL, "");
  c.TYPE_WTBH = 1;
  c.TYPE_CJBH = 1;
  c.TYPE_LSH = 1;
  c.HQFRESHTIME = 2;
  c.ClientTimeout = 25;
  c.YDWTTBJG = AsyncSpanOfKind(kind);
  c.SJTSSXCJ = 1;
  c.REQNUMPERSECOND = 100;
  c.CONHQTIPFLAG = QuoteTipFlagOfKind(kind);
  c.QXTLSXJG_ZJ = 50;
  c.QXTLSXJG_CJ = 10;
  return c;
}

// The defaults of the keys missing from an existing ROOT/Configs.
AccountConfig KeyDefaults(int kind, int edition) {
  AccountConfig c = NoProfileConfig(kind);
  c.ZJCXCZBZ = (kind == 1 || kind == 43) ? 1 : 0;
  const KindMarketCodes codes = MarketCodesOfKind(kind);
  c.SZAG = codes.SZAG;
  c.SHAG = codes.SHAG;
  c.SZBG = codes.SZBG;
  c.FYXZXSXSJ = edition == 1 ? 10 : 5;
  CopyConfigText(c.GZQHBZJBL, "12");
  CopyConfigText(c.GZQHCSFL, "5");
  c.LOCKSYSTEMMIN = 30;
  c.ZDSXCJZJ = kind == host::kKindFutures ? 0 : 1;
  c.ZDSXCJZJReset = 0;
  c.REQNUMPERSECOND = 20;
  c.querytimeflag = 1;
  return c;
}

enum class KeyType { Int, Bool, Text };
struct ConfigKey {
  const char* section;
  const char* key;
  KeyType type;
  int AccountConfig::*number;
  char (AccountConfig::*text)[kConfigTextSize];
};
constexpr ConfigKey Int(const char* section, const char* key, int AccountConfig::*m) {
  return {section, key, KeyType::Int, m, nullptr};
}
constexpr ConfigKey Bool(const char* section, const char* key, int AccountConfig::*m) {
  return {section, key, KeyType::Bool, m, nullptr};
}
constexpr ConfigKey Text(const char* key, char (AccountConfig::*m)[kConfigTextSize]) {
  return {kWtControl, key, KeyType::Text, nullptr, m};
}

using C = AccountConfig;

// Read before the special-refresh handling.
constexpr ConfigKey kQueryAndMarketKeys[] = {
    Int(kWtControl, "ZJCXCZBZ", &C::ZJCXCZBZ),       Int(kWtControl, "FYXZJCXCZBZ", &C::FYXZJCXCZBZ),
    Int(kWtControl, "GTZZC", &C::GTZZC),             Int(kScFlag, "SZAG", &C::SZAG),
    Int(kScFlag, "SHAG", &C::SHAG),                  Int(kScFlag, "SHBG", &C::SHBG),
    Int(kScFlag, "SZBG", &C::SZBG),                  Int(kScFlag, "SBAG", &C::SBAG),
    Int(kScFlag, "SBBG", &C::SBBG),                  Int(kScFlag, "SBGB", &C::SBGB),
    Int(kWtControl, "fyxenablesxgf", &C::fyxenablesxgf), Int(kWtControl, "QXTLSXJG_ZJ", &C::QXTLSXJG_ZJ),
    Int(kWtControl, "QXTLSXJG_CJ", &C::QXTLSXJG_CJ), Int(kWtControl, "FYXZXSXSJ", &C::FYXZXSXSJ),
};
constexpr ConfigKey kBackgroundHourKeys[] = {
    Int(kWtControl, "STARTSCTIME", &C::STARTSCTIME),
    Int(kWtControl, "STOPSCTIME", &C::STOPSCTIME),
};
constexpr ConfigKey kPanelAndThrottleKeys[] = {
    Int(kWtControl, "LIMITPRICEDOT", &C::LIMITPRICEDOT),
    Int(kWtControl, "Fyxqzfl_showtext", &C::Fyxqzfl_showtext),
    Text("FYXQZCSFL", &C::FYXQZCSFL),
    Text("FYXVIPCSFL", &C::FYXVIPCSFL),
    Text("GZQHBZJBL", &C::GZQHBZJBL),
    Text("GZQHCSFL", &C::GZQHCSFL),
    Int(kWtControl, "TYPE_WTBH", &C::TYPE_WTBH),
    Int(kWtControl, "TYPE_CJBH", &C::TYPE_CJBH),
    Int(kWtControl, "TYPE_LSH", &C::TYPE_LSH),
    Int(kWtControl, "CALCMAXBUY", &C::CALCMAXBUY),
    Int(kWtControl, "FYXMUSTVIPHOST", &C::FYXMUSTVIPHOST),
    Int(kWtControl, "fyxcodetip", &C::fyxcodetip),
    Int(kWtControl, "HQFRESHTIME", &C::HQFRESHTIME),
    Int(kWtControl, "ClientTimeout", &C::ClientTimeout),
    Int(kWtControl, "LOCKSYSTEMMIN", &C::LOCKSYSTEMMIN),
    Int(kWtControl, "CONHQTIPFLAG", &C::CONHQTIPFLAG),
    Int(kWtControl, "FYXZCGP", &C::FYXZCGP),
    Bool(kWtControl, "BYDWTTB", &C::BYDWTTB),
    Int(kWtControl, "YDWTTBJG", &C::YDWTTBJG),
    Int(kWtControl, "SJTSSXCJ", &C::SJTSSXCJ),
    Int(kWtControl, "SHOWCJHS", &C::SHOWCJHS),
    Int(kWtControl, "CONTROLSENDREQ", &C::CONTROLSENDREQ),
    Int(kWtControl, "REQNUMPERSECOND", &C::REQNUMPERSECOND),
    Int(kWtControl, "SUPPORTFYXCX", &C::SUPPORTFYXCX),
    Int(kWtControl, "clickrefreshzjgf", &C::clickrefreshzjgf),
    Int(kWtControl, "switchlistheader", &C::switchlistheader),
    Int(kOther, "bNetOptimic", &C::bNetOptimic),
    Int(kWtControl, "querytimeflag", &C::querytimeflag),
};

template <std::size_t N>
void ReadKeys(const CXmlSection& configs, const ConfigKey (&keys)[N], const AccountConfig& defaults,
              AccountConfig& out) {
  for (const ConfigKey& k : keys) {
    switch (k.type) {
      case KeyType::Int:
        configs.ReadLongVal(k.section, k.key, &(out.*k.number), defaults.*k.number);
        break;
      case KeyType::Bool:
        configs.ReadBoolVal(k.section, k.key, &(out.*k.number), defaults.*k.number);
        break;
      case KeyType::Text: {
        char(&field)[kConfigTextSize] = out.*k.text;
        std::memset(field, 0, sizeof field);
        configs.ReadStringVal(k.section, k.key, field, kConfigTextRead, defaults.*k.text);
        break;
      }
    }
  }
}

int ReadInt(const CXmlSection& configs, const char* section, const char* key, int def) {
  LONG v = def;
  configs.ReadLongVal(section, key, &v, def);
  return v;
}

// The index n of a child named "STOCK_n" as "STOCK_%d" would spell it (any
// case, as the element lookup compares), or 0.
int StockEntryIndex(const char* name) {
  if (name == nullptr) return 0;
  const std::string_view text(name);
  const std::string_view prefix(kStockEntryPrefix);
  if (text.size() <= prefix.size() || !EqualsNoCase(text.substr(0, prefix.size()), prefix)) return 0;
  const std::string_view digits = text.substr(prefix.size());
  if (digits.empty() || digits[0] < '1' || digits[0] > '9') return 0;
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return n;
}

// The indices of the fee entries that exist, ascending.
std::vector<int> PresentStockEntries(const CXmlSection& fees) {
  std::vector<int> found;
  if (!fees.IsValid()) return found;
  CLiteXml* doc = fees.GetProfile()->GetDoc();
  for (XmlNode n = doc->GetFirstChild(fees.GetElement()); n != nullptr; n = doc->GetNextSibling(n)) {
    const int type = doc->GetNodeType(n);
    if (type != XML_NODE_ELEMENT && type != XML_NODE_PARENT) continue;
    if (const int i = StockEntryIndex(doc->GetNodeName(n)); i > 0) found.push_back(i);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

// STOCK_1 .. STOCK_<STOCKNUM>: each entry stored under its first
// comma-separated field, a later one replacing an earlier one. A missing
// entry reads as the empty text, stored under the empty key. Only the
// entries that exist are looked up, so a huge count costs nothing; the
// missing ones in between are stored where the count would reach them.
void LoadStockFees(const CXmlSection& configs, ClientInfo* rec) {
  const int count = ReadInt(configs, kStockFee, "STOCKNUM", 0);
  const std::vector<int> present = PresentStockEntries(configs.GetSection(kStockFee, 2));
  CSingleLock lock(rec->StockFeeLock, TRUE);
  auto store = [rec](const char* entry) REQUIRES(rec->StockFeeLock) {
    const std::string_view text(entry);
    char key[kStockFeeKeyChars + 1] = {};
    fyx::mlang::CopyText(key, sizeof key, text.substr(0, text.find(',')));
    rec->StockFeeMap.insert_or_assign(key, std::string(text));
  };
  int done = 0;
  for (const int i : present) {
    if (i > count) break;
    if (i > done + 1) store("");
    char entry[kStockFeeEntryChars + 1] = {};
    configs.ReadStringVal(kStockFee, Format("%s%d", kStockEntryPrefix, i).c_str(), entry, sizeof entry, "");
    store(entry);
    done = i;
  }
  if (count > done) store("");
}

// Steps of LoadAccountConfig that need the login information; a missing
// client, profile or Configs node leaves the start values.
void ReadConfigs(IAddinPort* port, ClientInfo* rec) {
  if (port == nullptr) return;
  // Released when the reader ends, after the profile objects built on it.
  const HostRef<IKrClient> client = TakeAccountClient(port, rec->szToken.c_str());
  if (!client) return;
  IXMLProfile* info = client->GetLoginInfo();
  if (info == nullptr) return;
  CHostXmlDoc doc(info);
  CXmlProfile px(&doc, TRUE, 0);
  const CXmlSection root = px.GetRootSection();
  if (!root.IsValid()) return;
  const CXmlSection configs = root.GetSection("Configs", 2);
  if (!configs.IsValid()) return;

  AccountConfig& c = rec->Config;
  const AccountConfig d = KeyDefaults(rec->nKind, g_nEdition);
  ReadKeys(configs, kQueryAndMarketKeys, d, c);
  if (rec->bSpecRef) c.FYXZXSXSJ = rec->nRefSpan;
  c.FYXZXSXSJNormal = c.FYXZXSXSJ;
  c.QYTSZXSXSJ = ReadInt(configs, kWtControl, "QYTSZXSXSJ", d.QYTSZXSXSJ) != 0 ? 1 : 0;
  if (c.QYTSZXSXSJ == 1) c.TSFYXZXSXSJ = ReadInt(configs, kWtControl, "TSFYXZXSXSJ", d.TSFYXZXSXSJ);
  ReadKeys(configs, kBackgroundHourKeys, d, c);
  rec->CjRefreshSpan = std::max(c.FYXZXSXSJ, SysSettings.CJSXSJ);
  rec->ZjRefreshSpan = std::max(c.FYXZXSXSJ, SysSettings.ZJSXSJ);
  ReadKeys(configs, kPanelAndThrottleKeys, d, c);
  LoadStockFees(configs, rec);
  c.ZDSXCJZJ = ReadInt(configs, kWtControl, "ZDSXCJZJ", d.ZDSXCJZJ);
  c.ZDSXCJZJReset = ReadInt(configs, kWtControl, "ZDSXCJZJ", d.ZDSXCJZJReset);
}

// The record's working copies of configuration values, which the request
// layer and the account workers read and may change while the block keeps
// what was configured.
void CopyToWorkingMembers(ClientInfo* rec) {
  const AccountConfig& c = rec->Config;
  rec->ZJCXCZBZ = c.ZJCXCZBZ;
  rec->FYXZJCXCZBZ = c.FYXZJCXCZBZ;
  rec->GTZZC = c.GTZZC;
  const int flags[kMarketCount] = {c.SZAG, c.SZBG, c.SHAG, c.SHBG, c.SBAG, c.SBBG, c.SBGB};
  for (int slot = 0; slot < kMarketCount; ++slot) rec->ScFlags[slot] = flags[slot];
  rec->nStartScTime = c.STARTSCTIME;
  rec->nStopScTime = c.STOPSCTIME;
  rec->nTypeWtbh = c.TYPE_WTBH;
  rec->nTypeCjbh = c.TYPE_CJBH;
  rec->nTypeLsh = c.TYPE_LSH;
  rec->bAutoRefresh = c.ZDSXCJZJ;
  rec->bAutoRefreshConfigured = c.ZDSXCJZJReset;
  rec->FYXZCGP = c.FYXZCGP;
  rec->nShowAnswerTime = c.SHOWCJHS;
  rec->bControlSendReq = c.CONTROLSENDREQ;
  rec->nReqNumPerSecond = c.REQNUMPERSECOND;
  rec->nQueryTimeFlag = c.querytimeflag;
}

// Fills row; f1217 gets field 1217 cut by its width in the host's code page
// (the row's field holds fewer Chinese characters in memory than the host's
// field does, and the credit mark is looked for in what the host's holds).
void ReadGddmRow(const CXmlSection& value, GddmRow& row, std::string& f1217) {
  std::memset(&row, 0, sizeof row);
  char wide[sizeof row.F1217 * 2] = {};
  value.ReadStringF(f::kGddmF1217, wide, sizeof wide, "");
  f1217 = Cut936(wide, sizeof row.F1217 - 1);
  value.ReadStringF(f::kGddmF124, row.F124, sizeof row.F124, "");
  value.ReadStringF(f::kGddm, row.gddm, sizeof row.gddm, "");
  LONG v = 0;
  value.ReadLongF(f::kAccountClass, &v, 0);
  row.nzhlb = static_cast<SHORT>(v);
  value.ReadLongF(f::kGddmF116, &v, 0);
  row.F116 = v;
  value.ReadStringF(f::kAccountId, row.zjzh, sizeof row.zjzh, "");
  value.ReadStringF(f::kSeat, row.F173, sizeof row.F173, "");
  value.ReadStringF(f::kGddmF1217, row.F1217, sizeof row.F1217, "");
  value.ReadLongF(f::kGddmF281, &v, 0);
  row.bCredit = v;
}

void SetGddmSlot(ClientInfo* rec, char (&slot)[15], int mark, const char* code) {
  std::memset(slot, 0, sizeof slot);
  fyx::mlang::CopyText(slot, kGddmSlotChars + 1, code);
  rec->GddmSetMarks[mark] = 1;
}

// The settings groups the panels and workers read, in load order.
constexpr int kUserSettingsGroups[] = {
    SYSSET_FEERATE,      SYSSET_TRADESET, SYSSET_AUTOTRACE, SYSSET_AUTOFC,       SYSSET_OTHER,
    SYSSET_DORVACFG,     SYSSET_FASTJY,   SYSSET_FYX,       SYSSET_VIPCWCL_CUR,  SYSSET_AUTOCD,
    SYSSET_VIPZYZS,      SYSSET_VIPYMD,   SYSSET_VIPT0TRADE, SYSSET_USEADVJY,    SYSSET_LRRATE,
    SYSSET_LRRATE2,      SYSSET_GRIDLINE, SYSSET_JGPARAM,   SYSSET_OUTOPENFILE,
};

}  // namespace

void CFyxAddin::LoadAccountConfig(ClientInfo* rec) {
  if (rec == nullptr) return;
  LoadUserSettings();
  IAddinPort* port = GetPort();
  if (rec->nKind == host::kKindFutures) {
    const char* home = port ? port->GetHomePath() : nullptr;
    const std::string cfg = Format("%sconnect.cfg", home ? home : "");
    rec->IsJZ = static_cast<int>(GetPrivateProfileInt("VERSION", "IsJZ", 0, cfg));
  }
  rec->HasTl = g_bHasTl ? 1 : 0;
  rec->Config = NoProfileConfig(rec->nKind);
  rec->ZjRefreshSpan = kStartRefreshSpan;
  rec->CjRefreshSpan = kStartRefreshSpan;
  ReadConfigs(port, rec);
  CopyToWorkingMembers(rec);
}

int CFyxAddin::LoadGddms(ClientInfo* rec) {
  if (rec == nullptr) return 0;
  IAddinPort* port = GetPort();
  if (port == nullptr) return 0;
  // Released when the reader ends, after the profile objects built on it.
  const HostRef<IKrClient> client = TakeAccountClient(port, rec->szToken.c_str());
  if (!client) return 0;
  IXMLProfile* info = client->GetLoginInfo();
  if (info == nullptr) return 0;
  CHostXmlDoc doc(info);
  CXmlProfile px(&doc, TRUE, 0);
  const CXmlSection root = px.GetRootSection();
  if (!root.IsValid()) return 0;
  const CXmlSection values = root.GetSection("Gddms", 2).GetSection("Values", 2);
  if (!values.IsValid()) return 0;

  std::memset(rec->GddmSetMarks, 0, sizeof rec->GddmSetMarks);
  rec->HasNonBGddm = 0;
  const std::string creditMark = GetResString(nullptr, kStrCreditMark);
  int firstRow[kMarketCount];
  std::fill(std::begin(firstRow), std::end(firstRow), -1);
  int rows = 0;
  int nonB = 0;
  CXmlSectionEnum list = values.EnumSections("Value", -1);
  for (XmlNode pos = list.FindFirst(); pos != nullptr && rows < kMaxGddmValues; ++rows) {
    GddmRow& row = rec->Gddms[rows];
    std::string f1217;
    ReadGddmRow(list.FindNext(pos), row, f1217);
    if (rec->nKind == host::kKindCombinedUser && !creditMark.empty() &&
        f1217.find(creditMark) != std::string::npos) {
      row.bCredit = 1;
    }
    if (row.nzhlb != 2 && row.nzhlb != 3) nonB = 1;
    const int slot = MarketSlotOfClass(row.nzhlb);
    if (slot < 0) continue;
    if (firstRow[slot] < 0) firstRow[slot] = rows;
    if (row.bCredit && !rec->GddmSetMarks[GddmCreditMark(slot)]) {
      SetGddmSlot(rec, rec->CreditGddm[slot], GddmCreditMark(slot), row.gddm);
    }
    if (rec->UIDType == row.nzhlb) {
      // Logged in with a shareholder code of this market: its row is the default.
      if (!rec->GddmSetMarks[GddmDefaultMark(slot)] && std::strstr(row.gddm, rec->UID.c_str()) != nullptr) {
        SetGddmSlot(rec, rec->DefaultGddm[slot], GddmDefaultMark(slot), row.gddm);
      }
    } else if (firstRow[slot] == rows && !rec->GddmSetMarks[GddmDefaultMark(slot)]) {
      SetGddmSlot(rec, rec->DefaultGddm[slot], GddmDefaultMark(slot), row.gddm);
    }
    ++rec->GddmClassCount[slot];
  }
  for (int slot = 0; slot < kMarketCount; ++slot) {
    if (firstRow[slot] >= 0 && !rec->GddmSetMarks[GddmDefaultMark(slot)]) {
      SetGddmSlot(rec, rec->DefaultGddm[slot], GddmDefaultMark(slot), rec->Gddms[firstRow[slot]].gddm);
    }
  }
  rec->HasNonBGddm = nonB;
  rec->GddmRowCount = rows;
  return rows;
}

void CFyxAddin::LoadUserSettings() {
  IAddinPort* port = GetPort();
  for (const int group : kUserSettingsGroups) LoadSysSettings(port, group);
}
