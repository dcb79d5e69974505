#include "services/code_market.h"

#include "host/addin_port.h"
#include "host/kr_client.h"

BOOL LookupCodeMarket(IAddinPort* port, const char* code, host::StockLookupInfo* info) {
  if (!info || !code || !port) return FALSE;
  IKrClient* client = port->GetActiveClient();
  if (!client) return FALSE;
  const BOOL found = LookupCodeMarketOn(client, code, info);
  client->Release();
  return found;
}

BOOL LookupCodeMarketOn(IKrClient* client, const char* code, host::StockLookupInfo* info) {
  if (!info || !code || !client) return FALSE;
  BOOL found = FALSE;
  IKrUser* borrowed = client->GetUser();
  if (IKrUser* user = borrowed ? borrowed->Acquire() : nullptr) {
    // The packed block's fields go through locals: no unaligned pointers.
    BYTE cls = info->marketClass;
    SHORT decimals = info->decimals;
    BYTE spare = info->spare;
    signed char unit = info->unitKind;
    found = user->LookupStock(code, &cls, &decimals, &spare, &unit);
    info->marketClass = cls;
    info->decimals = decimals;
    info->spare = spare;
    info->unitKind = unit;
    user->Release();
  }
  return found;
}
