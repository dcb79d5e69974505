#include "accounts/stock_quote.h"

#include "accounts/account_trace.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/quote_state.h"
#include "tessel/mlang/mlang.h"

namespace f = host::field;

namespace {

constexpr DWORD kPollMs = 10;
constexpr int kFieldBuffer = 198;
constexpr UINT kTextQuoteJobFailed = 10829;  // 取个股行情....%s,创建job失败

bool Stopping() { return g_bExit.load() != 0; }
bool Connected(const ClientInfo* rec) { return rec->bLoggedIn.load() != 0 && rec->bReady.load() != 0; }

// A record that is empty by the host's rule carries no quote.
bool EmptyQuote(const host::QuoteRecord& r) { return r.head == 0 && r.reference < 0.001f && r.volume == 0; }

// The field as the host's record holds it; false for a field it has not.
bool RecordField(const host::QuoteRecord& r, int field, double* value) {
  if (field >= f::kBidPrice1 && field < f::kBidPrice1 + 5) {
    *value = r.bidPrice[field - f::kBidPrice1];
  } else if (field >= f::kAskPrice1 && field < f::kAskPrice1 + 5) {
    *value = r.askPrice[field - f::kAskPrice1];
  } else if (field >= f::kBidVolume1 && field < f::kBidVolume1 + 5) {
    *value = r.bidVolume[field - f::kBidVolume1];
  } else if (field >= f::kAskVolume1 && field < f::kAskVolume1 + 5) {
    *value = r.askVolume[field - f::kAskVolume1];
  } else {
    switch (field) {
      case f::kLastPrice: *value = r.last; break;
      case f::kReferencePrice: *value = r.reference; break;
      case f::kSecondHostPrice: *value = r.secondHostPrice; break;
      case f::kQuote942: *value = r.quote942; break;
      case f::kQuote943: *value = r.quote943; break;
      default: return false;
    }
  }
  return true;
}

// Polls job until answered (true), or until the module stops, the account
// drops or waitMs passes (false).
bool AwaitAnswer(ClientInfo* rec, IKrJob* job, DWORD waitMs) {
  const DWORD start = GetTickCount();
  while (!Stopping() && Connected(rec)) {
    if (job->Wait(0, 0) == 0) return true;
    if (GetTickCount() - start >= waitMs) {
      TraceRequest(Format("no quote answer...%s", rec->szAccountId.c_str()));
      return false;
    }
    Sleep(kPollMs);
  }
  return false;
}

}  // namespace

void RequestStockQuote(ClientInfo* rec, const char* code, int market, double* value, int field, BOOL sendMarket,
                       DWORD waitMs) {
  *value = -1.0;
  if (!rec || !rec->pPort || !code || Stopping()) return;
  IAddinPort* port = rec->pPort;
  if (GetHostQuoteState(port) != 0) {
    host::QuoteRecord quote{};
    double v = -1.0;
    if (port->ReadStockData(code, market, host::kStockDataQuote, &quote, 1, 0, 0, 0, 0) && !EmptyQuote(quote) &&
        RecordField(quote, field, &v) && v > -1.0) {
      *value = v;
      return;
    }
  }
  IKrClient* client = port->GetClient(rec->szToken.c_str());
  if (!client) return;
  IKrJob* job = client->CreateJob(0, 0);
  if (!job) {
    TraceMain(Format(GetResString(nullptr, kTextQuoteJobFailed), code));
    client->Release();
    return;
  }
  job->SetFieldText(f::kAccountId, client->GetAccountId(), 0);
  job->SetFieldText(f::kCode, code, 0);
  if (sendMarket) job->SetFieldInt(f::kMarketFlag, market);
  job->SetFunction(host::fn::kQuote);
  const DWORD handle = job->Send(nullptr, 0, 0, 0);
  // The answer is polled here: the host need not keep its entry for others.
  if (rec->bReady.load() != 0)
    if (IKrJob* claimed = port->GetAnswerJob(handle)) claimed->Release();
  if (AwaitAnswer(rec, job, waitMs) && !Stopping() && Connected(rec) && job->GetReturnCode() == 0) {
    job->MoveFirst();
    if (job->MoveNext()) {
      char text[kFieldBuffer + 2] = {};
      job->GetFieldValue(field, text, kFieldBuffer, 0);
      *value = Atof(text);
    }
  }
  job->Release();
  client->Release();
}
