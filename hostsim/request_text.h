// How the transcripts name the host's request functions and what a trader
// reads of a request's fields.
#pragma once

#include <string>

#include "hostsim/answer.h"
#include "platform/base/types.h"

namespace hostsim {

class SimQuotes;

// "order", "cancel", "fills query", ...; null for a number host/ names not.
const char* FunctionName(WORD function);
// The queries the add-in's workers send over and over (not orders or cancels).
bool IsQueryFunction(WORD function);
// A price in a security's decimals ("1.235", "9.90").
std::string PriceText(double price, int decimals);
// What a trader reads of an order or cancel request: "buy 600000 300 at
// 10.01", "order 5 (600000)"; empty for other functions. Prices in the
// security's decimals when quotes know it.
std::string SummarizeRequest(WORD function, const SimRow& fields, const SimQuotes* quotes);

}  // namespace hostsim
