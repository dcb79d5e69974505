// The hand-over record of one triggered automatic order, and the window
// messages that carry records between the trigger workers, the tip list,
// the order threads and the panels.
//
// Ownership of a TriggeredOrder: the worker that fires allocates it (new,
// zero-filled) and owns it until it either sends it to the tip list with
// WM_YMD_TRIGGERED (the list owns it from then on, as the data of a row) or
// hands it to AutoTradeProc, which takes it over at once and deletes it.
// A row of the tip list that starts an order thread gives its record to
// that thread, with a pin on the account. A logout ends the waiting rows of
// its account (their records go back to the engine, still armed) before any
// of the account's records can be freed. After AutoTradeProc has deleted it, its address serves only
// as an identifier (WM_YMD_PROMPT) and is never read through.
#pragma once

#include "module/ymd_notices.h"
#include "platform/base/types.h"
#include "platform/ui/messages.h"

struct ClientInfo;
struct YmdInfo;
struct ZyzsInfo;

// The holding a take-profit/stop-loss rule fires on, as the worker describes
// it; handed unchanged to PlaceZyzsOrder. It never leaves the process, so it
// keeps its members aligned (the quantity is read by reference).
struct ZyzsHoldingRow {
  char zqdm[10];      // security code, at most 9 characters
  char zqmc[20];      // security name (code page 936 bytes)
  char gddm[31];      // shareholder code
  char field173[31];  // the holding's text that the order carries as host field 173
  long long quantity;
  int market;
  char condition[100];  // the worker's wording of the condition that was met
  int decimals;         // price decimals, 2 or 3
};

struct TriggeredOrder {
  int nKind = 0;  // 0 preset order (pYmdInfo), 1 take-profit/stop-loss rule (pZyzsInfo)
  ClientInfo* pClientInfo = nullptr;
  YmdInfo* pYmdInfo = nullptr;
  int nPriceKind = 0;    // order-book price kind for GetQuoteSnapshot
  int bWindowEnded = 0;  // kind 0: the time-sliced window has ended
  int nTriggerPart = 0;  // kind 1: 0 take-profit, 1 stop-loss, 2 pull-back
  ZyzsInfo* pZyzsInfo = nullptr;
  ZyzsHoldingRow order = {};  // kind 1
  HWND hReplyWnd = nullptr;   // set only by the tip list's double-click
  int bReply = 0;             // likewise
  // Kind 0, a price trigger: the quote that met the condition, which its
  // texts show (a later quote may no longer meet it). bMetQuote 0: none.
  int bMetQuote = 0;
  double dMetLast = -1.0;
  double dMetAskOne = 0;
  double dMetBidOne = 0;
  // The tip list pinned pClientInfo for the order thread it starts, so the
  // account's records outlive its logout until the routine has ended;
  // AutoTradeProc lets go of that pin last.
  int bAccountPinned = 0;
  // Kind 1: the order sells only the part sellable now (bought today is
  // held back); nGfSerial names the holdings answer it was read from.
  int bSellablePart = 0;
  int nGfSerial = 0;
  long long nHeld = 0;      // the holding's quantity then
  long long nSellable = 0;  // and its sellable part
};

// Kinds of TriggeredOrder::nKind.
inline constexpr int kTriggeredPreset = 0;
inline constexpr int kTriggeredZyzs = 1;

// Window messages of the trigger engine.
// WM_YMD_DONE and WM_YMD_ADDED: module/ymd_notices.h.
// As WM_YMD_DONE, with ZyzsInfo* records.
inline constexpr UINT WM_ZYZS_CHANGED = WM_USER + 21031;
// wParam: a TriggeredOrder* whose ownership passes to the tip list. Sent,
// only while g_hTipListWnd is set. The list answers kTipListTook; a send
// that answers anything else (the window was destroyed meanwhile) did not
// reach it, and the sender still owns the record.
inline constexpr UINT WM_YMD_TRIGGERED = WM_USER + 21032;
inline constexpr LRESULT kTipListTook = 1;
// wParam: the (already freed) TriggeredOrder's address, an identifier only.
// Posted by AutoTradeProc to hReplyWnd when bReply is set.
inline constexpr UINT WM_YMD_PROMPT = WM_USER + 21042;

// The most records one removal pass hands out.
inline constexpr int kTriggerBatch = 300;
