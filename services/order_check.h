// What an order is for, checked once for every order and preset that a
// window makes, before it is sent or stored: a code the host knows, the
// account's shareholder code of that code's market, a price above 0 that
// the code's own decimals can carry (never rounded to them), a whole lot
// where the window rounds to lots. The answer carries the code's own
// market class, decimals and unit kind, so that nothing of the security a
// window set up last goes with the order.
//
// The window's own checks of an empty or short field (which only move the
// focus) come first and stay the window's; a refusal here is said with the
// host's message box and leaves what was typed.
//
// Threads: the caller's user-interface thread (the host's lookup is asked
// on the active client); the account's shareholder slots are written only
// at login and read without a lock.
#pragma once

#include <string>

#include "host/stock_data.h"
#include "module/client_info.h"
#include "platform/base/types.h"

class IAddinPort;
class IKrClient;
class IKrGUIUtility;

// The one shareholder-code choice of every window: the account's code and
// class of the market of code into row. 1 = row changed, 0 = row already
// right, -1 = the host does not know the code or the account has no code
// of its market (row kept). *info (when given) receives the host's lookup.
SHORT MarketGddm(IAddinPort* port, const ClientInfo* account, GddmRow* row, const char* code, int credit,
                 host::StockLookupInfo* info = nullptr);

// Shares of one lot of a security of the host's unit kind.
long long TradingLot(const host::StockLookupInfo& info);

// kOtherBook is the caller's own: a price taken from a book that shows
// another security's quote (CheckOrder never gives it).
enum class OrderRefusal { kNone, kUnknownCode, kNoGddm, kBadPrice, kPriceDecimals, kOddLot, kOtherBook };

struct OrderAsk {
  std::string code;
  // The account whose shareholder code of the code's market the order
  // needs; null where the order carries a holding's own code.
  const ClientInfo* account = nullptr;
  bool checkPrice = true;  // false for an order at the market's price
  double price = 0.0;
  bool wholeLots = false;  // the window rounds this quantity to lots
  long long quantity = 0;
  // The client whose user is asked about the code; null: the port's active
  // client (an order of the trigger engine asks its account's own).
  IKrClient* client = nullptr;
};

struct OrderTarget {
  host::StockLookupInfo info{};  // the code's own class, decimals, unit kind
  GddmRow row{};                 // the account's first row, completed for the code (NUL-ended)
  std::string gddm;              // row's shareholder code as text
  int decimals = 2;              // info.decimals as the order's price format (2 or 3)
  long long lot = 100;
};

// kNone when the order may go; target (when given) is filled as far as the
// check got.
OrderRefusal CheckOrder(IAddinPort* port, const OrderAsk& ask, OrderTarget* target);

// The account's part of CheckOrder for a code already checked (checked: that
// check's target, for a code the host knew): the account's shareholder code
// of the code's market into target, from the lookup kept, so that the pieces
// of one click over many accounts ask the host once. kNone or kNoGddm.
OrderRefusal CheckOrderAccount(const OrderTarget& checked, const ClientInfo* account, OrderTarget* target);

// The refusal's text for the trader, naming the code (and its decimals or lot).
std::string OrderRefusalText(OrderRefusal why, const OrderAsk& ask, const OrderTarget& target);

// Says a refusal with the host's message box (no box without a helper);
// returns true when the order may go, so a caller writes
//   if (!OrderCheckPassed(...)) return;
bool OrderCheckPassed(IAddinPort* port, IKrGUIUtility* gui, HWND owner, const OrderAsk& ask, OrderTarget* target);

// True when price is a whole number of the smallest step of decimals.
bool PriceFitsDecimals(double price, int decimals);
