// Default trading accounts per security, and the holding and funds lookups
// the panels, dialogs, service functions and the push listener share.
//
// Default accounts are process-wide (StockDefaultAccountList/Map under
// StockDefaultAccountLock, key "%d%s" of set code and code), saved in the
// user profile of the account that loaded them (g_szListUser) only; once
// that account has logged out, changes stay in memory (a trace line says so).
//
// Holding lookups read the account's holdings index under its holdings lock
// (or the extended index under its lock); the funds value is read under funds
// lock 2. No call holds two of these locks. Threads: any.
#pragma once

#include <string>

#include "platform/base/types.h"

class IAddinPort;
struct ClientInfo;

inline constexpr int kDefaultAccountNameSize = 100;

// qsid -1 removes the security's default. Whether the list was saved (a
// change kept only in memory, or a profile the host did not take, is false).
bool SetStockDefaultAccount(IAddinPort* port, const char* code, int setcode, int qsid, const char* realzjzh);
// realzjzh receives at most kDefaultAccountNameSize bytes; returns 1.
int GetStockDefaultAccountInfo(const char* code, int setcode, int* qsid, char* realzjzh);
// The default account, or else the account that holds most of the security.
int GetStockDefaultAccountEx(const char* code, int setcode, int* qsid, char* accountName);
ClientInfo* FindStockDefaultAccount(const char* code, int setcode);
ClientInfo* FindAccountByQsid(int qsid, const char* accountName);

// Sellable quantity (host field 201) of a holding; 0 when unknown.
long long FindAccountRecord(ClientInfo* rec, const char* code, const char* gddm, const char* xwdm);
long long GetHoldingQuantityBySetcode(ClientInfo* rec, const char* code, int setcode);
// Field 721 (selector non-zero) or 723 of an extended holding.
long long GetPositionVolume(ClientInfo* rec, const char* code, const char* gddm, const char* xwdm, int selector);
// The balance (host field 301) of the first currency in funds summary 2.
double GetAccountFunds(ClientInfo* rec);
