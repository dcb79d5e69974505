// Market-flag correction: every order and cancel carries the account's
// market flag of the security's market (host field 100). ReSetScflag asks
// the host for the account's order list (1100, or 1510 for parameter-500
// accounts) while a market with open cached orders is not yet confirmed,
// takes the flag the host reports for a cached order of that market,
// corrects the account's flag when it differs and rewrites the flag of the
// account's open cached orders of that market. Once all seven markets are
// confirmed it returns at once.
//
// Threads: the open-order monitor, which pins the account. Market flags and
// confirmed bytes are written only here (and at login); the orders' flags
// are rewritten under the order lock, which is taken alone. Every failure
// (no client, no request, failed request, logout, lost connection, stop)
// ends the call silently; unconfirmed markets are tried again next time.
#pragma once

struct ClientInfo;

void ReSetScflag(ClientInfo* rec);
