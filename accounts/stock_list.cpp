#include "accounts/stock_list.h"

#include "accounts/account_exit.h"
#include "accounts/request_layer.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/text/parse.h"

namespace f = host::field;

namespace {

constexpr int kFieldBuffer = 198;

bool Usable(const ClientInfo* rec) { return rec->bLoggedIn && !g_bExit; }

double FieldNumber(IKrJob* job, int field) {
  char text[kFieldBuffer] = {};
  job->GetFieldValue(field, text, kFieldBuffer, 0);
  return Atof(text);
}

int FieldInt(IKrJob* job, int field) {
  char text[kFieldBuffer] = {};
  job->GetFieldValue(field, text, kFieldBuffer, 0);
  return Atoi(text);
}

// Frees the rows of the account's list; runs under its stock list lock
// after the map, which points into the list, has been emptied.
void ReleaseStockList(ClientInfo* rec) REQUIRES(rec->pStockListLock) {
  for (StockListRecord* r : rec->StockList) delete r;
  rec->StockList.clear();
}

}  // namespace

std::string StockListKey(const char* code) {
  std::string key = code ? code : "";
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

int LoadStockList(ClientInfo* rec, int slot) {
  if (!rec || !Usable(rec) || !rec->pPort) return 0;
  // Rows appended from here on are freed with the account's query state.
  SetStockListRelease(&ReleaseStockList);
  const std::string name = FyxCacheName(rec->szToken.c_str(), host::fn::kStockList, slot);
  if (name.empty()) return 0;
  IKrClient* client = SlotClient(rec, slot);
  if (!client) return 0;
  IKrJob* job = rec->pPort->GetCachedJob(client, name.c_str(), 0);
  if (!job) {
    client->Release();
    return 0;
  }
  job->MoveFirst();
  const int rows = job->GetRowCount();
  for (int i = 0; i < rows && Usable(rec); ++i) {
    if (!job->MoveNext()) break;
    StockListRecord row = {};
    job->GetFieldValue(f::kCode, row.code, sizeof row.code, 0);
    row.value100 = FieldInt(job, f::kMarketFlag);
    row.value544 = FieldNumber(job, f::kPriceTick);
    row.value542 = FieldInt(job, f::kInt542);
    auto* node = new StockListRecord(row);
    {
      ScopedLock lock(*rec->pStockListLock);
      rec->StockList.push_back(node);
    }
    ScopedLock lock(*rec->pStockMapLock);
    rec->StockListMap[StockListKey(node->code)] = node;
  }
  job->Release();
  client->Release();
  return rows > 0 ? 1 : 0;
}
