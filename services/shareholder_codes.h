// Which of an account's shareholder codes an order for a security carries.
// Plain functions of the record's shareholder rows and slots, which are
// written only at login and read without a lock; any thread.
#pragma once

#include "platform/base/types.h"

struct ClientInfo;
struct GddmRow;

// A copy of the account's first shareholder row; an empty row when the
// account has none (or there is no account).
GddmRow FirstGddmRow(const ClientInfo* account);

// Puts the account's shareholder code and class for a security of the
// host's market class `market` into row: 1 = row changed; 0 = the row
// already has that class and credit flag (kept); -1 = the account has no
// code for that market, or the market has none at all (row kept). credit
// picks the credit codes, except in edition 4; the row's credit flag is
// never changed.
SHORT ChooseGddm(const ClientInfo* account, GddmRow* row, int market, BOOL credit);

// TRUE when gddm is one of the account's own shareholder codes for a
// security of the host's market class `market`: a shareholder row of that
// class, or the market's default or credit code.
bool AccountHoldsGddm(const ClientInfo* account, const char* gddm, int market);
