#include "accounts/orders_fills_analysis.h"

#include "accounts/account_indexes.h"
#include "accounts/fill_list_analysis.h"
#include "accounts/fill_lists.h"
#include "accounts/paired_legs.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/kr_job.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

bool Running(const ClientInfo* rec) { return rec->bLoggedIn != 0 && g_bExit == 0; }

}  // namespace

int AnalyseFirstFillList(ClientInfo* rec, IKrJob* answer) {
  if (rec == nullptr || !Running(rec) || answer == nullptr || answer->GetReturnCode() != 0) return 0;
  answer->MoveFirst();
  const int rows = answer->GetRowCount();
  if (rows <= 0) return 0;
  WriteTraceLog(GetResString(nullptr, 10792));
  IHelper* etf = rec->pPort ? rec->pPort->GetHelper(host::kHelperEtf) : nullptr;
  FillApplyRules rules;
  rules.parkOtherCode = true;
  rules.copyName = true;
  answer->MoveFirst();
  int seen = 0;
  for (bool more = answer->MoveNext() != FALSE; more && seen < rows && Running(rec);
       more = answer->MoveNext() != FALSE) {
    ++seen;
    FillRow row;
    if (ReadFillRow(rec, answer, &row) != FillRowStatus::kUse) continue;
    if (!row.summary && row.cj.cjbh[0] != '\0' && LookupAccountPair(rec, row.cj.cjbh, row.wtbh.c_str())) continue;
    StoreAccountPair(rec, row.cj.cjbh, row.wtbh.c_str());
    const FillApplied applied = ApplyFillRow(rec, row, rules);
    // Every row of a completely filled ETF-service order is told, so an
    // order already complete when the day's first answer comes is too.
    if (applied.order && applied.filled && applied.markA && etf) {
      host::EtfOrderNotice(etf, applied.order->wtbh, applied.bsflag, applied.order);
    }
    Sleep(1);
  }
  RefreshEtfWtList(rec);
  ScanHoldings(rec);
  WriteTraceLog(GetResString(nullptr, 10796));
  return rows;
}
