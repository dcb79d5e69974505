// Account-kind and market predicates, and the display texts of host field
// values and price types. Plain functions of their arguments (the record's
// shareholder rows for the lookups); any thread.
#pragma once

#include <string>

#include "platform/base/types.h"

struct ClientInfo;

// Market code of an account class: 0 for classes 0, 2, 12, 13, 14, else 1.
int ZhlbToSetcode(int accountClass);
// The account class of the record's first shareholder row whose code is
// shareholderCode (exact compare); 0 when none.
int GetGddmZhlb(ClientInfo* rec, const char* shareholderCode);
int GetGddmSetcode(ClientInfo* rec, const char* shareholderCode);

BOOL IsNewQueryKind(int kind);  // the kinds that use the newer query set
BOOL IsKind26(int kind);
BOOL IsNotKind93(int kind);
// FALSE for a null record or one that is not logged in.
BOOL IsAccountUsable(ClientInfo* rec);
// An account of kind 36 whose kind-36 query switch is off: the workers and
// the lookups leave it out. false for a null record.
bool IsKind36Off(const ClientInfo* rec);

// The string-table text a host field value stands for, else the value itself.
std::string GetFieldValueText(int fieldId, const char* value);
// The text of an order's price type in a market (ZhlbToSetcode's code).
std::string GetPriceTypeText(int marketCode, int priceType);
