// Registry lookups and account pinning.
//
// Lookups find a logged-in record by the keys login registers it under; a
// record that is logged out (bLoggedIn 0) is never returned. They take
// AccountRegistryLock only around the map lookup itself and never pin: a
// caller that uses the record for more than one statement pins it first.
//
// PinAccount keeps a record alive while a thread works on it. The caller
// owns a pin-state variable: TRUE asks for a pin, FALSE for an unpin, and
// each successful call flips it, so one variable alternately pins and
// unpins. A pin is refused while g_bExit is set or after logout; an unpin
// never is. The logout handler frees a record only when its pin count is 0.
//
// Keys join a number and a text with a separator that no account name or
// order number holds ("%d|%s"), so kind 1 with "23" and kind 12 with "3"
// stay apart. The keys are internal and never stored.
//
// Any thread may call these. Locks: AccountRegistryLock (leaf, released
// before anything else is done), the record's pin lock, fill-list lock,
// order-number index lock, each alone.
#pragma once

#include <string>

#include "platform/base/types.h"

class IAddinPort;
struct ClientInfo;
struct EtfWtRecord;
struct StockListRecord;
struct WtRecord;

// Registry keys as login builds them.
std::string KindNameKey(int kind, const char* accountName);          // "%d|%s"
std::string UserAccountKey(const char* userKey, const char* accountId);  // "%s|%s"
std::string SingleAccountKey(const char* userKey);                    // "%ssinglezjzh"
// ClientMap and LogoutMap: the host client's account token, then its
// account id.
std::string ClientMapKey(const char* token, const char* accountId);      // "%s|%s"

ClientInfo* FindAccountByTypeId(int kind, std::string accountName, BOOL flag);
ClientInfo* FindAccountByTypeIdChecked(int kind, const char* accountName, BOOL flag);
// Only a record whose single-account flag is at most 1.
ClientInfo* FindSingleAccount(const char* userKey, BOOL flag);
// The single account of userKey first, else "%s|%s" of userKey and accountId.
ClientInfo* FindAccountByNames(const char* userKey, const char* accountId, BOOL flag);
// The helper account text of the record found, else "".
std::string FindAccountByTypeIdStr(int kind, const char* accountName);

BOOL PinAccount(ClientInfo* rec, int* pinState);

// PinAccount for a scope: pins at construction, unpins at the end when the
// pin was taken. Held() false for a null or logged-out record.
class ScopedAccountPin {
 public:
  explicit ScopedAccountPin(ClientInfo* rec) : rec_(rec) { held_ = rec_ != nullptr && PinAccount(rec_, &state_); }
  ~ScopedAccountPin() {
    if (held_) PinAccount(rec_, &state_);
  }
  ScopedAccountPin(const ScopedAccountPin&) = delete;
  ScopedAccountPin& operator=(const ScopedAccountPin&) = delete;
  bool Held() const { return held_; }

 private:
  ClientInfo* rec_;
  int state_ = TRUE;
  bool held_ = false;
};

// Deletes every record of the fill list (under the fill-list lock).
void FreeAccountAuxList(ClientInfo* rec);
// The order-number index, kept only while the fill list does not report
// cancellations; an indexed number keeps its first order.
void IndexAccountOrder(ClientInfo* rec, WtRecord* order);
void UnindexAccountOrder(ClientInfo* rec, const char* orderNumber);
// The stock-list entry of code (looked up exactly as given; the map's keys
// are lower case), only for accounts with host client parameter 500. Takes
// the record's stock-list map lock for the lookup (the funds worker fills
// the map); the entry returned stays the account's.
StockListRecord* FindStockListRecord(ClientInfo* rec, const char* code);
// Asks the module's own service object to reload the preset orders; its
// result, or 0 when the host has no such helper.
int GetFyxHelper(IAddinPort* port);
