#include "core/account_setup.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/fee_settings.h"
#include "core/fyx_addin.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/host_xml_doc.h"
#include "platform/files/profile.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/cp936.h"
#include "services/account_kinds.h"
#include "services/account_lists.h"
#include "services/account_snapshots.h"
#include "services/host_objects.h"
#include "tessel/litexml/xmlprofile.h"

namespace {

// Kind of the accounts whose id is made from the host user's id.
constexpr int kUserIdKind = 32;
// Refresh intervals (100 ms units) are kept below this; an account that does
// not refresh gets it.
constexpr int kIdleRefreshSpan = 9999;

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// A login text of a field of size bytes in the host's code page 936: its
// in-memory form may take half as many bytes again, so it is read whole
// first and then cut by its 936 width.
std::string ReadText(const CXmlSection& section, const char* key, int size) {
  const int wide = size * 2;
  std::vector<char> buffer(static_cast<size_t>(wide), '\0');
  section.ReadString(key, buffer.data(), wide, "");
  return Cut936(buffer.data(), static_cast<size_t>(size - 1));
}

int ReadInt(const CXmlSection& section, const char* key) {
  LONG value = 0;
  section.ReadLong(key, &value, 0);
  return static_cast<int>(value);
}

void SetAccountIds(ClientInfo* rec, IKrClient* client, IKrUser* user) {
  const std::string clientId = OrEmpty(client->GetAccountId());
  const std::string userId = OrEmpty(user->GetUserId());
  if (rec->nKind == kUserIdKind && rec->bSingleAccount == 1) {
    SetText(rec->szRequestAccount, (clientId.empty() ? userId : clientId).c_str(), 99);
    SetText(rec->szAccountId, userId.c_str(), 99);
  } else if (rec->nKind == kUserIdKind) {
    SetText(rec->szAccountId, (userId + " " + clientId).c_str(), 99);
    SetText(rec->szRequestAccount, clientId.c_str(), 99);
  } else {
    SetText(rec->szAccountId, (clientId.empty() ? userId : clientId).c_str(), 99);
    rec->szRequestAccount = rec->szAccountId;
  }
}

// Identity and account ids from the client and its user.
void ReadIdentity(ClientInfo* rec, IKrClient* client) {
  if (IXMLProfile* info = client->GetLoginInfo()) {
    CHostXmlDoc doc(info);
    CXmlProfile px(&doc, TRUE);
    CXmlSection root = px.GetRootSection();
    // Read ahead of the login information: the account ids depend on it.
    if (root.IsValid()) rec->nKind = ReadInt(root.GetSection("logininfo"), "QSID");
  }
  const HostRef<IKrUser> user = TakeClientUser(client);
  if (user.get() == nullptr) return;
  rec->nUserStatus = static_cast<int>(user.get()->GetMarketFlags() & 0xFF);
  SetText(rec->szUserKey, user.get()->GetUserKey(), 99);
  SetText(rec->szUserId, user.get()->GetUserId(), 30);
  rec->bSingleAccount = user.get()->GetSingleAccountFlag(0, 0);
  SetAccountIds(rec, client, user.get());
}

void ReadIniFlags(ClientInfo* rec) {
  const char* home = rec->pPort != nullptr ? rec->pPort->GetHomePath() : nullptr;
  const std::string path = std::string(OrEmpty(home)) + "zelcsjy.ini";
  rec->bSpecRef = static_cast<int>(GetPrivateProfileInt("flag", "specrefzjgf", 0, path));
  rec->nRefSpan = static_cast<int>(GetPrivateProfileInt("flag", "nrefspan", 60, path));
}

// Another logged-in account of the same host user (exact compare).
bool UserAlreadyLoggedIn(const ClientInfo* rec) {
  if (g_bExit) return false;
  std::vector<ClientInfo*> accounts(kSnapshotCapacity);
  const int n = SnapshotAccounts(accounts.data(), kSnapshotCapacity);
  for (int i = 0; i < n && !g_bExit; ++i) {
    if (accounts[i] != nullptr && accounts[i] != rec && accounts[i]->szUserKey == rec->szUserKey) return true;
  }
  return false;
}

// The stored lists, each under its own lock. The lock objects and the empty
// containers come from NewClientInfo; the std containers grow as they fill,
// so no bucket count is reserved up front.
template <class Load>
void UnderLock(CCriticalSection* lock, Load load) {
  ScopedLock held(*lock);
  load();
}

void LoadStoredLists(CFyxAddin* addin, ClientInfo* rec) {
  UnderLock(rec->pYmdLock, [&] { ExchangeYmdList(rec, TRUE); });
  UnderLock(rec->pZyzsLock, [&] { ExchangeZyzsList(rec, TRUE); });
  UnderLock(rec->pCwclLock, [&] { ExchangeGfcwclList(rec, TRUE); });
  UnderLock(rec->pGfLockLock, [&] { ExchangeGflockList(rec, TRUE); });
  // The load fills the paired-order map too: map lock first, as everywhere.
  UnderLock(rec->pTlMapLock, [&] { UnderLock(rec->pTlWtLock, [&] { ExchangeTlwtList(rec, TRUE); }); });
  UnderLock(rec->YmdFileLock, [&] { addin->LoadYmdFiles(rec); });
  // The dated lists are loaded without their locks: nothing else sees the
  // record yet.
  ExchangeEtfwtList(rec, TRUE);
  ExchangeCljywtList(rec, TRUE);
  ExchangeFswtList(rec, TRUE);
}

}  // namespace

void ApplyRefreshIntervals(ClientInfo* rec) {
  if (rec == nullptr) return;
  const bool refreshing = rec->bLoggedIn != 0 && ((rec->nParam500 != 0 && rec->HasTl != 0) || rec->bSpecRef != 0 ||
                                                  (rec->nParam281 == 0 && rec->nParam500 == 0));
  if (refreshing) {
    rec->CjRefreshSpan = std::min(rec->CjRefreshSpan.load(), kIdleRefreshSpan);
    rec->ZjRefreshSpan = std::min(rec->ZjRefreshSpan.load(), kIdleRefreshSpan);
  } else {
    rec->CjRefreshSpan = kIdleRefreshSpan;
    rec->ZjRefreshSpan = kIdleRefreshSpan;
  }
  LowerWorkerPeriods(rec);
  int unset = -1;
  g_nShowAnswerTime.compare_exchange_strong(unset, rec->Config.SHOWCJHS);
}

void CFyxAddin::SetUpAccount(ClientInfo* rec) {
  if (rec == nullptr) return;
  const HostRef<IKrClient> client = TakeAccountClient(rec->pPort, rec->szToken.c_str());
  if (client) ReadIdentity(rec, client.get());
  ReadIniFlags(rec);

  ReadLoginInfo(rec);
  LoadAccountConfig(rec);
  LoadUserSettings();
  LoadFeeSettings(rec->pPort, rec);

  if (!tQuoteTipClock.bSet && rec->Config.CONHQTIPFLAG != 0) {
    tQuoteTipClock.bSet = 1;
    tQuoteTipClock.tWhen = fyx::CrtTime();
  }
  rec->bCurrent = 0;
  rec->bSharedUser = UserAlreadyLoggedIn(rec) ? 1 : 0;
  LoadGddms(rec);
  LoadStoredLists(this, rec);
  ApplyRefreshIntervals(rec);
  SetClientInfoDefaults(rec);
  rec->nLastQueryTime = fyx::CrtTime32(fyx::CrtTime());
}

void CFyxAddin::ReadLoginInfo(ClientInfo* rec) {
  if (rec == nullptr) return;
  const HostRef<IKrClient> ref = TakeAccountClient(rec->pPort, rec->szToken.c_str());
  IKrClient* client = ref.get();
  if (client == nullptr) return;
  rec->nParam281 = client->GetIntParam(281);
  rec->nParam500 = client->GetIntParam(500);
  rec->nParam1221 = client->GetIntParam(1221);
  rec->nParam1222 = client->GetIntParam(1222);
  rec->nParam1216 = client->GetIntParam(1216);

  IXMLProfile* info = client->GetLoginInfo();
  if (info == nullptr) return;
  CHostXmlDoc doc(info);
  CXmlProfile px(&doc, TRUE);
  CXmlSection root = px.GetRootSection();
  if (!root.IsValid()) return;

  const CXmlSection login = root.GetSection("logininfo");
  rec->nKind = ReadInt(login, "QSID");
  rec->UID = ReadText(login, "UID", 28);
  rec->UIDType = ReadInt(login, "UIDType");

  const CXmlSection summary = root.GetSection("Summary");
  rec->szName = ReadText(summary, "Name", 29);
  rec->nBranch = ReadInt(summary, "BRANCH");
  rec->szBranchName = ReadText(summary, "BRANCHNAME", 99);
  rec->nQxdm = ReadInt(summary, "QXDM");
  rec->szQxmc = ReadText(summary, "QXMC", 19);
  rec->szSummaryUid = ReadText(summary, "UID", 29);

  // The masked id: the first 19 bytes of the summary id in a 20-byte field.
  std::string cut;
  SetText(cut, rec->szSummaryUid.c_str(), 19);
  std::vector<char> masked(std::max<size_t>(cut.size() + 1, 20), '\0');
  std::memcpy(masked.data(), cut.data(), cut.size());
  MaskDigits(masked.data(), 20);
  rec->szMaskedUid = masked.data();

  BOOL vipHost = FALSE;
  root.GetSection("ServerStatus").ReadBool("VipHost", &vipHost, FALSE);
  rec->bVipHost = vipHost ? 1 : 0;
  rec->szOemQstag = ReadText(root.GetSection("ConnectInfo"), "OemQstag", 50);
}

void MaskDigits(char* buf, int n) {
  if (buf == nullptr || n <= 0) return;
  // Work from a copy: the table's output must not feed later positions.
  const std::vector<char> src(buf, buf + n);
  for (int i = 0; i < n; ++i) {
    const int c = static_cast<signed char>(src[static_cast<size_t>(i)]);
    int k = ((c - 48) * 3) / 2;
    if (k < 0) break;
    if (k >= 10) k %= 10;
    buf[i] = kMaskDigitsTable[k];
  }
}

void SetClientInfoDefaults(ClientInfo* rec) {
  if (rec == nullptr) return;
  if (rec->nParam281 == 0 && rec->nParam500 == 0 && IsNewQueryKind(rec->nKind)) {
    rec->nFundsFunc = 250;
    rec->nHoldingsFunc = IsKind26(rec->nKind) ? 1114 : 252;
    rec->nOrdersFunc = 254;
    rec->nFillsFunc = 256;
    rec->nPositionField = 169;
    rec->nCol146State = 1;
    rec->bCancelInFills = 1;  // the paging fill answer reports cancellations
    rec->bNewQuerySet = 1;
    // nNewQueryProbe stays -1 until the fills worker probes the account.
    return;
  }
  UseOldQuerySet(rec);
  rec->bNewQuerySet = 0;
  rec->bCancelInFills = 0;
  rec->nCol146State = -1;
}
