// FN0, the external-order configuration record (ROOT/SysSet/DORVACFG of the
// host's system profile), and FN22, the default trading account of a
// security: read it, set it, make it (or a named account) the host's active
// account, or read the current account.
//
// FN22 runs in place of the dispatcher's argument rules and login check, so
// it checks its own arguments; it never touches *outLen.
#include <string>

#include "accounts/account_registry.h"
#include "accounts/default_accounts.h"
#include "api/dorva_export.h"
#include "api/holdings_records.h"
#include "api/service_bodies.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/host_xml_doc.h"
#include "platform/kernel/sync.h"
#include "platform/ui/message_queue.h"
#include "services/host_objects.h"
#include "services/sys_settings.h"
#include "tessel/litexml/xmlprofile.h"

namespace {

IAddinPort* PortOf(const ServiceCall& call) { return call.self ? call.self->m_helpers.pPort : nullptr; }

// Fills what the profile gives; leaves out as it is when the profile has
// no valid root.
void BuildConfigRecord(IAddinPort* port, ConfigRecord* out) {
  IXMLProfile* host = port ? port->GetSystemProfile() : nullptr;
  if (!host) return;
  CHostXmlDoc doc(host);
  CXmlProfile px(&doc, TRUE);
  CXmlSection root = px.GetRootSection();
  if (!root.IsValid()) return;
  CXmlSection cfg = root.GetSection("SysSet", 2).GetSection("DORVACFG", 2);
  BOOL noIcon = FALSE, dbPrice = FALSE, tradeAll = FALSE, genSell = FALSE, genBuy = FALSE, stop = FALSE;
  float sellRate = 0, buyRate = 0, lossRate = 0, earnRate = 0;
  PX_Bool(cfg, "CJWTNOICON", &noIcon, FALSE);
  PX_Bool(cfg, "EXT_DBPRICE", &dbPrice, g_nEdition == 4 ? TRUE : FALSE);
  PX_Bool(cfg, "EXT_TRADEALL", &tradeAll, FALSE);
  PX_Bool(cfg, "EXT_GENSELL", &genSell, FALSE);
  PX_Bool(cfg, "EXT_GENBUY", &genBuy, FALSE);
  PX_Float(cfg, "EXT_SELLRATE", &sellRate, 5.0f);
  PX_Float(cfg, "EXT_BUYRATE", &buyRate, 5.0f);
  PX_Float(cfg, "EXT_LOSSRATE", &lossRate, 5.0f);
  PX_Float(cfg, "EXT_EARNRATE", &earnRate, 5.0f);
  PX_Bool(cfg, "EXT_BSTOP", &stop, FALSE);
  out->dbPrice = dbPrice;
  out->tradeAll = tradeAll;
  out->genSell = genSell;
  out->sellRate = sellRate;
  out->genBuy = genBuy;
  out->buyRate = buyRate;
  out->stop = stop ? 1 : 0;
  out->lossRate = lossRate;
  out->earnRate = earnRate;
  out->noIcon = noIcon;
}

// Makes rec's client the host's active one unless it already is; false
// when no switch could be made.
bool SwitchTo(IAddinPort* port, ClientInfo* rec) {
  if (!port || !rec) return false;
  int pin = TRUE;
  if (!PinAccount(rec, &pin)) return false;
  HostRef<IKrClient> client(port->GetClient(rec->szToken.c_str()));
  PinAccount(rec, &pin);
  if (!client) return false;
  HostRef<IKrClient> active(port->GetActiveClient());
  if (client.get() == active.get()) return true;
  // Sent first, so that the panel skips the refresh the switch causes.
  if (HWND panel = g_hVipPanelWnd.load()) SendMessage(panel, WM_REFRESH_SUPPRESS, 0, 0);
  port->SetActiveClient(client.get());
  return true;
}

}  // namespace

BOOL ServiceFn0(ServiceCall& call) {
  if (call.Capacity() < static_cast<int>(sizeof(ConfigRecord)) || !call.out) {
    call.SetOutLen(sizeof(ConfigRecord));
    return FALSE;
  }
  BuildConfigRecord(PortOf(call), call.Out<ConfigRecord>());
  call.SetOutLen(sizeof(ConfigRecord));
  return TRUE;
}

BOOL ServiceFn22(ServiceCall& call) {
  const auto* in = call.In<DefaultAccountRequest>();
  auto* out = call.Out<DefaultAccountAnswer>();
  if (!in || !out) return FALSE;
  IAddinPort* port = PortOf(call);
  const std::string code = GetText(in->zqdm);
  switch (in->kind) {
    case kDefaultSwitchByStock:
    case kDefaultSwitchById: {
      ClientInfo* rec = in->kind == kDefaultSwitchByStock ? FindStockDefaultAccount(code.c_str(), in->market)
                                                          : FindAccountByQsid(in->qsid, GetText(in->zjzh).c_str());
      // 0 tells the caller that no default account is logged in (or it
      // could not be made active).
      out->result = SwitchTo(port, rec) ? 1 : 0;
      return TRUE;
    }
    case kDefaultRead: {
      int qsid = -1;
      char name[kDefaultAccountNameSize] = {};
      GetStockDefaultAccountEx(code.c_str(), in->market, &qsid, name);
      if (qsid == -1) {
        out->result = 0;
        return TRUE;
      }
      PutText(out->zjzh, name);
      out->qsid = qsid;
      out->result = 1;
      return TRUE;
    }
    case kDefaultSet:
      // A default needs a security; nothing is stored for an empty code.
      if (code.empty()) {
        out->result = 0;
        return TRUE;
      }
      SetStockDefaultAccount(port, code.c_str(), in->market, in->qsid, GetText(in->zjzh).c_str());
      out->result = 1;
      return TRUE;
    case kDefaultCurrent: {
      if (g_bExit) return FALSE;
      ScopedLock lock(AccountRegistryLock);
      if (!g_pCurClient) return FALSE;
      PutText(out->zjzh, g_pCurClient->szAccountId);
      out->qsid = g_pCurClient->nKind;
      out->result = 1;
      return TRUE;
    }
    default:
      return TRUE;
  }
}
