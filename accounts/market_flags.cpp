#include "accounts/market_flags.h"

#include <string>
#include <vector>

#include "accounts/account_trace.h"
#include "accounts/order_cache.h"
#include "accounts/request_layer.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/open_orders.h"

namespace f = host::field;
namespace fn = host::fn;

namespace {

bool AllConfirmed(const ClientInfo* rec) {
  for (unsigned char c : rec->bMarketConfirmed)
    if (!c) return false;
  return true;
}

bool Connected(const ClientInfo* rec) { return rec->bLoggedIn && rec->bReady && !g_bExit; }

std::string Text(IKrJob* job, int field) {
  char buf[200] = {};
  job->GetFieldValue(field, buf, 198, 0);
  return buf;
}

}  // namespace

void ReSetScflag(ClientInfo* rec) {
  if (!rec || !rec->pPort || !rec->bLoggedIn || !rec->bReady || AllConfirmed(rec)) return;

  WtRecord** table = nullptr;
  const int count = CollectOpenWts(rec, &table);
  const std::vector<WtRecord*> open(table, table + count);
  FreeOpenWts(&table);
  bool needed = false;
  for (WtRecord* wt : open) {
    if (g_bExit) break;
    Sleep(1);
    const int slot = MarketSlotOfClass(wt->zhlb);
    if (slot >= 0 && !rec->bMarketConfirmed[slot]) {
      needed = true;
      break;
    }
  }
  if (!needed || !Connected(rec)) return;

  IKrClient* client = rec->pPort->GetClient(rec->szToken.c_str());
  if (!client) return;
  IKrJob* job = client->CreateJob(0, 0);
  if (!job) {
    client->Release();
    return;
  }
  SetAccountFields(rec, client, job);
  job->SetFunction(rec->nParam500 ? fn::kOrderMarketsExt : fn::kOrderMarkets);
  TraceRequest(Format("ReSetScflag...0...%d", fn::kOrderMarkets));
  ClaimAnswerEntry(rec, job->Send(nullptr, 0, 0, 0));
  if (!WaitForAnswer(rec, job, true) || job->GetReturnCode() != 0) {
    job->Release();
    client->Release();
    return;
  }

  job->MoveFirst();
  const int rows = job->GetRowCount();
  for (int i = 0; i < rows && !g_bExit; ++i) {
    if (!job->MoveNext()) break;
    const int value = Atoi(Text(job, f::kMarketFlag));
    const std::string number = Text(job, f::kOrderNumber);
    WtRecord* cached = number.empty() ? nullptr : FindWtRecord(rec, number.c_str());
    const int slot = cached ? MarketSlotOfClass(cached->zhlb) : -1;
    if (slot < 0 || rec->bMarketConfirmed[slot]) continue;
    rec->bMarketConfirmed[slot] = 1;
    if (rec->ScFlags[slot] != value) {
      rec->ScFlags[slot] = value;
      const int accountClass = cached->zhlb;
      for (WtRecord* wt : open) {
        if (wt->zhlb == accountClass) {
          ScopedLock lock(*rec->pWtLock);
          wt->scflag = value;
        }
        Sleep(1);
      }
    }
    Sleep(1);
  }
  job->Release();
  client->Release();
}
