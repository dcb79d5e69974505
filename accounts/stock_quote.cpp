#include "accounts/stock_quote.h"

#include "accounts/account_trace.h"
#include "accounts/request_layer.h"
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

constexpr int kFieldBuffer = 198;
constexpr UINT kTextQuoteJobFailed = 10829;  // 取个股行情....%s,创建job失败

bool Stopping() { return g_bExit.load() != 0; }
bool Connected(const ClientInfo* rec) { return rec->bLoggedIn.load() != 0 && rec->bReady.load() != 0; }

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

}  // namespace

bool ReadHostQuote(IAddinPort* port, const char* code, int market, host::QuoteRecord* out) {
  *out = host::QuoteRecord{};
  if (!port || !code) return false;
  // A failed read leaves the record zero, which is empty as well.
  port->ReadStockData(code, market, host::kStockDataQuote, out, 1, 0, 0, 0, 0);
  return !(out->head == 0 && out->reference < 0.001f && out->volume == 0);
}

QuoteQuery::QuoteQuery(ClientInfo* rec, const char* code, int market, BOOL sendMarket, DWORD waitMs,
                       bool traceNoJob) {
  if (!rec || !rec->pPort || !code || Stopping()) return;
  IAddinPort* port = rec->pPort;
  client_ = port->GetClient(rec->szToken.c_str());
  if (!client_) return;
  job_ = client_->CreateJob(0, 0);
  if (!job_) {
    if (traceNoJob) TraceMain(Format(GetResString(nullptr, kTextQuoteJobFailed), code));
    return;
  }
  job_->SetFieldText(f::kAccountId, client_->GetAccountId(), 0);
  job_->SetFieldText(f::kCode, code, 0);
  if (sendMarket) job_->SetFieldInt(f::kMarketFlag, market);
  job_->SetFunction(host::fn::kQuote);
  const DWORD handle = job_->Send(nullptr, 0, 0, 0);
  // The answer is polled here: the host need not keep its entry for others.
  if (rec->bReady.load() != 0)
    if (IKrJob* claimed = port->GetAnswerJob(handle)) claimed->Release();
  if (WaitForAnswer(rec, job_, false, waitMs) && !Stopping() && Connected(rec) && job_->GetReturnCode() == 0) {
    job_->MoveFirst();
    answered_ = job_->MoveNext() != 0;
  }
}

QuoteQuery::~QuoteQuery() {
  if (job_) job_->Release();
  if (client_) client_->Release();
}

double QuoteQuery::Price(int field) const {
  if (!answered_) return -1.0;
  char text[kFieldBuffer + 2] = {};
  job_->GetFieldValue(field, text, kFieldBuffer, 0);
  return Atof(text);
}

long long QuoteQuery::Volume(int field) const {
  if (!answered_) return 0;
  char text[kFieldBuffer + 2] = {};
  job_->GetFieldValue(field, text, kFieldBuffer, 0);
  return Atoi64(text);
}

void RequestStockQuote(ClientInfo* rec, const char* code, int market, double* value, int field, BOOL sendMarket,
                       DWORD waitMs) {
  *value = -1.0;
  if (!rec || !rec->pPort || !code || Stopping()) return;
  if (GetHostQuoteState(rec->pPort) != 0) {
    host::QuoteRecord quote;
    double v = -1.0;
    if (ReadHostQuote(rec->pPort, code, market, &quote) && RecordField(quote, field, &v) && v > -1.0) {
      *value = v;
      return;
    }
  }
  const QuoteQuery query(rec, code, market, sendMarket, waitMs, true);
  if (query.Answered()) *value = query.Price(field);
}
