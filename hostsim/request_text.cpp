/*
 * Turns function numbers and request fields into short English text for transcripts. FunctionName
 * is the base table, and IsQueryFunction derives its answer from it; SummarizeRequest words orders
 * and cancels, using PriceText when the quotes know the security. Nothing here keeps state, and
 * missing fields become placeholders or blanks instead of errors.
 */
#include "hostsim/request_text.h"

#include <cstdlib>

#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/quotes.h"
#include "platform/text/format.h"

namespace hostsim {

const char* FunctionName(WORD function) {
  namespace fn = host::fn;
  switch (function) {
    case fn::kQuote: return "quote";
    case fn::kFunds: return "funds query (old)";
    case fn::kMaxQuantity: return "max quantity";
    case fn::kCancel: return "cancel";
    case fn::kOrder: return "order";
    case fn::kFundsNew: return "funds query";
    case fn::kHoldingsNew: return "holdings query";
    case fn::kOrdersNew: return "orders query";
    case fn::kFillsNew: return "fills query";
    case fn::kOrderMarkets: return "order markets";
    case fn::kOrders: return "orders query (old)";
    case fn::kFills: return "fills query (old)";
    case fn::kHoldings: return "holdings query (old)";
    case fn::kShareholderCodes: return "shareholder / trading codes";
    case fn::kSecurityLookup: return "security lookup";
    case fn::kFuturesPositions: return "futures positions";
    case fn::kStockList: return "stock list / futures contracts";
    case fn::kOrderMarketsExt: return "order markets (ext)";
    default: return nullptr;
  }
}

bool IsQueryFunction(WORD function) {
  // Every named function other than order and cancel counts as a query, so a name added to
  // FunctionName makes that function a query here too.
  return function != host::fn::kOrder && function != host::fn::kCancel && FunctionName(function) != nullptr;
}

std::string PriceText(double price, int decimals) {
  // Outside 0 to 6 the count falls back to 2, so -1 gives 1.5 as "1.50".
  if (decimals < 0 || decimals > 6) decimals = 2;
  // The inner call builds the format itself: 3 decimals give "%.3f", which then prints 1.235 as
  // "1.235".
  return Format(Format("%%.%df", decimals), price);
}

namespace {

std::string Field(const SimRow& r, int field) {
  auto it = r.find(field);
  return it == r.end() ? std::string() : it->second;
}

}  // namespace

std::string SummarizeRequest(WORD function, const SimRow& fields, const SimQuotes* quotes) {
  namespace f = host::field;
  const std::string code = Field(fields, f::kCode);
  if (function == host::fn::kOrder) {
    const std::string dir = Field(fields, f::kDirection);
    // Two codings of the direction are accepted, "0" or "67" for buy and "1" or "68" for sell;
    // other values, or none, show as "side?".
    const char* side = dir == "0" || dir == "67" ? "buy" : dir == "1" || dir == "68" ? "sell" : "side?";
    std::string price = Field(fields, f::kPrice);
    // Without quotes, or for a code they do not hold, the price stays as the request spelled it.
    // With 2 decimals "10.5" becomes "10.50".
    if (quotes && !price.empty())
      if (auto q = quotes->Get(code)) price = PriceText(std::atof(price.c_str()), q->decimals);
    return Format("%s %s %s at %s", side, code, Field(fields, f::kQuantity), price.empty() ? "?" : price);
  }
  if (function == host::fn::kCancel) {
    const std::string number = Field(fields, f::kOrderNumber);
    // A missing number shows as "?", and the brackets are left out when there is no code.
    return Format("order %s%s", number.empty() ? "?" : number, code.empty() ? "" : " (" + code + ")");
  }
  return {};
}

}  // namespace hostsim
