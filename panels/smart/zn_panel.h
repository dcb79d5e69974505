// CZnjyHQksDlg: the smart-trading panel (dialog 527). A modeless window on
// the host's user-interface thread that works on the accounts of the
// account group chosen in its group combo: one typed quantity is spread
// over those accounts by the side's sizing mode, a click on a book price
// places one batch of orders over all of them, and its lists show their
// cancellable orders.
//
// No feature of the module opens it. Tests and scenarios make it by its
// runtime class (CRuntimeClass::FromName("CZnjyHQksDlg")), which builds it
// for the add-in object and opens its window over the host's main window;
// a window made so deletes itself once destroyed.
//
// Work enters only through the message map: edits, buttons, host replies
// (WM_HOST_REPLY, by tag), timers, the fills worker's list notices (sent
// synchronously, run later from a posted message) and the lock message.
// Loops over the group's accounts stop at once when the module stops or the
// panel has begun closing (g_hZnjyPanel is 0).
//
// Every order and cancel passes the one order gate (services/order_gate.h)
// and leaves by the order door (accounts/order_door.h), orders split by the
// shared planner (accounts/order_split.h). One click at a time: "a request
// is out" is a read of the door's records of this window, and a click ends
// once each of its requests' endings reached the panel (EndClickIfAnswered).
//
// State: the per-account work values (maximum buyable, caps, allocations,
// sellable) live in m_work, keyed by the account's token, so that no record
// pointer outlives a logout; the accounts of a batch are taken fresh from
// the registry's snapshot each time.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "accounts/order_door.h"
#include "accounts/request_records.h"
#include "core/host_controls.h"
#include "core/skin_dialog.h"
#include "host/helper_records.h"
#include "host/quote_records.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/list_records.h"
#include "panels/smart/zn_panel_ids.h"
#include "platform/controls/afx_common_controls.h"
#include "platform/kernel/sync.h"
#include "platform/ui/afx_controls.h"
#include "services/lists/trade_list.h"
#include "services/order_check.h"
#include "services/push_quote_client.h"
#include "services/recent_values.h"

class IAddin;
struct EtfWtRecord;
struct WtCopy;
class IKrJob;

class CZnjyHQksDlg : public CSkinDialog {
  DECLARE_DYNCREATE(CZnjyHQksDlg)
 public:
  // ---- Shell: construction, data exchange, window life (zn_panel.cpp) ----
  // The default one takes its helpers from the module's add-in object.
  CZnjyHQksDlg();
  CZnjyHQksDlg(IAddin* owner, CWnd* parent);
  ~CZnjyHQksDlg() override;

  // Makes a panel for the add-in object and opens it over the host's main
  // window (the runtime class's factory); null when the window could not be
  // made. The panel deletes itself when its window is destroyed.
  static CZnjyHQksDlg* OpenOverHostMain();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;
  void PostNcDestroy() override;

  void OnClose();
  void OnDestroy();
  BOOL OnEraseBkgnd(CDC* dc);
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  void OnMouseMove(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  LRESULT OnSettingsReload(WPARAM wp, LPARAM lp);
  LRESULT OnAccountState(WPARAM wp, LPARAM lp);
  LRESULT OnListRefreshCmd(WPARAM wp, LPARAM lp);
  LRESULT OnIgnoreMessage(WPARAM wp, LPARAM lp);
  void OnSysSettings();
  void OnRefresh();
  void SetBusyState(BOOL idle);
  COLORREF GetPriceColor(const char* text) const;
  void UpdateFundsLine();
  void SecondTick();
  void SaveWindowPos();
  // The cleanup both endings share (close: plain radio indexes saved;
  // destroy: the ratio encoding, see zn_panel.cpp).
  void EndPanel(BOOL fromDestroy);
  // "%susercomm.ini" in the user folder (cut to 259 characters, one
  // separator added when it ends in neither '\\' nor '/').
  static std::string UserIniPath(const char* userPath);
  void ShowItem(UINT id, BOOL show);

  // ---- Layout, lock overlay, tabs (zn_layout.cpp) ----
  void OnSize(UINT type, int cx, int cy);
  void RecalcLayout();
  void ShowLockOverlay(BOOL locked);
  void ShowTabList();
  void OnSelchangeListTab(NMHDR* nm, LRESULT* result);
  RECT ItemRect(UINT id) const;
  void MoveItem(UINT id, int x, int y, int width, int height);

  // ---- Entry, sizing and allocation over the accounts (zn_entry.cpp) ----
  void OnChangeBuyCode();
  void OnChangeSellCode();
  void OnSetfocusBuyCode();
  void OnSetfocusSellCode();
  void OnChangeBuyPrice();
  void OnChangeSellPrice();
  void OnSetfocusBuyPrice();
  void OnSetfocusSellPrice();
  void OnKillfocusBuyPrice();
  void OnKillfocusSellPrice();
  void OnChangeBuyQty();
  void OnChangeSellQty();
  void OnSetfocusBuyQty();
  void OnSetfocusSellQty();
  void OnDeltaposBuyPrice(NMHDR* nm, LRESULT* result);
  void OnDeltaposBuyQty(NMHDR* nm, LRESULT* result);
  void OnDeltaposSellPrice(NMHDR* nm, LRESULT* result);
  void OnDeltaposSellQty(NMHDR* nm, LRESULT* result);
  void OnLinkCheck();
  void OnBuyAllIn();
  void OnBuyFixedQty();
  void OnBuyFixedAmount();
  void OnSellAllOut();
  void OnSellFixedQty();
  void OnSellInParts();
  void OnBuyTotalAssetRatio();
  void OnBuyAvailFundsRatio();
  void OnSellSellableRatio();
  void OnBuyAll();
  void OnSellAll();
  void ShowSellProgress(int total, int left);
  void GetHoldingSeat(ClientInfo* account, const std::string& code, const std::string& gddm, std::string* seat,
                      std::string* zjzh);
  // Rounds a quantity down to the current security's trading unit.
  long long UnitRounded(long long q) const;
  long long BuyCapFor(ClientInfo* account, double price);
  // The sell-in-parts entry of (code, gddm), -1 when none.
  int FindSplitEntry(const std::string& code, const std::string& gddm) const;
  // Adds an entry with QZQCNUM parts; -1 when the table is full.
  int AddSplitEntry(const std::string& code, const std::string& gddm);

  // ---- Code set-up, book, maximum quantities (zn_code_setup.cpp) ----
  void SetupBuyCode();
  void SetupSellCode();
  void SetupCode(int side);
  void UpdateMaxBuyable();
  void QueryMaxSellable();
  void ShowOrderBook(const host::HqBookInfo& book);
  // The twenty book labels from book, coloured against m_fRefPrice.
  void ShowBookLabels(const host::HqBookInfo& book);
  void FillPricesFromBook(const host::HqBookInfo& book);
  // The sibling mini-quote window's book records (zn_copy_data.cpp).
  BOOL OnCopyData(CWnd* wnd, COPYDATASTRUCT* data);

  // ---- Host requests, list refresh messages (zn_requests.cpp) ----
  BOOL SendQuoteQuery(const std::string& code);
  LRESULT OnQuoteRequery(WPARAM wp, LPARAM lp);
  // One order of the click through the order door; unitKind is the
  // ordered code's own (from the order check). Went() when it left or the
  // throttle holds it; otherwise nothing was sent and text says why.
  DoorResult SendWtRequest(ClientInfo* account, int rowKey, int side, int market, const std::string& gddm,
                           const std::string& code, const std::string& name, double price, int quantity,
                           const std::string& seat, int unitKind);
  // TRUE (the busy text shown) while a request of the panel is out;
  // otherwise an order click begins.
  BOOL LockRequest();
  // A request of the panel is out: its ending has not reached the panel.
  bool RequestsOut() const { return m_hWnd != nullptr && WindowRequestsOut(m_hWnd) > 0; }
  // A new click of lane (kOrderLane, kCancelLane), its counts emptied.
  void BeginClick(int lane);
  void ShowBusyText(UINT textId, BOOL withHour);
  void ClearOrderBook();
  LRESULT OnListRefresh(WPARAM wp, LPARAM lp);
  LRESULT OnListRefreshRun(WPARAM wp, LPARAM lp);
  LRESULT OnCjRefresh(WPARAM wp, LPARAM lp);

  // ---- Host replies (zn_replies.cpp) ----
  LRESULT OnHostReply(WPARAM wp, LPARAM lp);
  void OnOrderAnswer(IKrJob* answer, const RequestView& v);
  // An order request's answer (failed with error, or placed as number); a
  // late answer of a request already ended only writes its row.
  void CountOrderAnswer(const RequestView& v, bool failed, const std::string& number, const std::string& error);
  void OnCancelAnswer(IKrJob* answer, const RequestView& v);
  // WM_REQUEST_ENDED: a request of the panel ended without its answer
  // (lost, held past the wait, its account's logout, the day's change, the
  // host's lock as a held one was to leave).
  LRESULT OnRequestEnded(WPARAM wp, LPARAM lp);
  // The click ends once it sent all it will and none of its requests is
  // out: the panel is free again and the click's outcome is said.
  void EndClickIfAnswered();
  void OnSellableAnswer(IKrJob* answer);
  void OnSingleSellableAnswer(IKrJob* answer);
  void OnQuoteAnswer(IKrJob* answer);

  // ---- Cancel requests (zn_cancel.cpp) ----
  void CancelWtRows(BOOL all, int side);
  // One cancel of the click through the order door (Went(): it left or the
  // throttle holds it; a row without an order number is refused).
  DoorResult SendCancelRequest(ClientInfo* account, int rowKey, const std::string& zhlb, const std::string& gddm,
                               const std::string& code, const std::string& wtbh, const std::string& scflag,
                               const std::string& date, const std::string& seat, const std::string& xtzxh);
  void OnDblclkWtList(NMHDR* nm, LRESULT* result);

  // ---- Lists: the cancellable orders (zn_order_rows.cpp) ----
  void InitLists();
  void FillWtList();
  int AddWtRow(ClientInfo* account, int side, const std::string& code, const std::string& name,
               const std::string& gddm, long quantity, double price, int wtfs, int zhlb, const std::string& zjzh,
               const std::string& seat);
  void SetWtRowStatus(int rowKey, const std::string& wtbh, const std::string& error, int unused);
  void MarkWtRowCancelled(int rowKey, BOOL success, const std::string& text);
  // Cell 7 of the row of rowKey says text (its width raised by it when
  // measure); a finished row is pruned later.
  void ShowWtRowState(int rowKey, const std::string& text, bool finished, bool measure = true);
  int TakeRowKey();
  // Widths of list 8670's columns from m_nCdColCur (every column, or one).
  void ApplyCdWidths(int only = -1);
  void MeasureCd(int column, const std::string& text);

  // ---- Lists: fills, fills summary, holdings (zn_fill_lists.cpp) ----
  void InitOtherLists();
  void FitColumns(CTradeListCtrl& list);
  void FillAllCjList();
  void FillAllCjSummary();
  // The incremental fillers: the fills of each group account not listed yet.
  void AddNewCjRows();
  void AddUnlistedFills(ClientInfo* rec);
  // The fills list 8158 shows, one key each (zn_fill_lists.cpp).
  std::set<std::string> m_cjListed;
  // One row of a fill record (latest or parked) on top of list 8158; the
  // order's quantity and price only when it is known.
  void InsertFillRecordRow(ClientInfo* rec, const EtfWtRecord& f, const WtCopy* order);
  void UpdateCjSummary();
  void LoadCachedGfList();
  void LoadHostGfList();
  void UpdateHoldingsPrice(const std::string& code, float price);
  void OnDblclkGfList(NMHDR* nm, LRESULT* result);

  // ---- Conditional presets and the preset list (zn_presets.cpp) ----
  void InitYmdList();
  // rebuilt: a row of the rebuild, whose order-price column tells the
  // settings' price rather than the plain label.
  void AddYmdRow(ClientInfo* account, const YmdInfo& copy, YmdInfo* stored, bool showPage = true,
                 bool rebuilt = false);
  void RebuildYmdList();
  void OnDblclkYmdList(NMHDR* nm, LRESULT* result);
  void OnChaseBuy();
  void OnDipBuy();
  void OnTakeProfit();
  void OnStopLoss();
  void OnTimedBuy();
  void OnTimedSell();
  void PlaceConditionalPresets(int mdtype);

  // ---- Preset and rule notices, the take-profit/stop-loss dialog
  //      (zn_preset_notices.cpp) ----
  LRESULT OnYmdDone(WPARAM wp, LPARAM lp);
  LRESULT OnYmdAdded(WPARAM wp, LPARAM lp);
  LRESULT OnOpenZyzs(WPARAM wp, LPARAM lp);

  // ---- Book quick orders (zn_quick_orders.cpp) ----
  LRESULT OnHqPriceMenu(WPARAM wp, LPARAM lp);
  void OnHqPriceBuy(UINT id);
  void OnHqPriceSell(UINT id);
  void QuickBuy(double price);
  void QuickSell(double price);
  // One account's quantity in pieces by the shared planner; each piece
  // passes the order gate first. FALSE when the batch must stop (the gate
  // closed, the panel closes, the module stops).
  BOOL SendPieces(ClientInfo* account, int side, const std::string& code, const std::string& name,
                  const GddmRow& tpl, long long quantity, double price, const std::string& zjzh,
                  const std::string& seat, const OrderTarget& target);
  // The code and book price of a quick order, checked: FALSE (said, guard
  // cleared) when the book shown is another security's or the check refuses.
  BOOL CheckQuickOrder(const std::string& code, double* price, OrderTarget* target);
  // The code whose book the panel shows; empty while it shows none.
  std::string m_strBookCode;
  BOOL PassOrderGate();

  // ---- Accounts and groups (zn_groups.cpp) ----
  LRESULT OnZhGroupChanged(WPARAM wp, LPARAM lp);
  void OnSelchangeZhGroup();
  void OnZhGroupSetup();
  void OnAutoTradeSet();
  LRESULT OnWtNotify(WPARAM wp, LPARAM lp);
  void ReloadGroupMembers();
  BOOL IsZhInGroup(int kind, const char* accountId) const;
  int GetGroupClients(ClientInfo** out);
  std::vector<ClientInfo*> GroupClients();
  void ApplyZhLabels();
  void RefreshAllLists();
  BOOL GetCodeMarket(const char* code, host::StockLookupInfo* info);
  SHORT GetMarketGddm(ClientInfo* account, GddmRow* tpl, const char* code, int credit);
  // The account's first order template completed for code's market.
  GddmRow TemplateFor(ClientInfo* account, const std::string& code, SHORT* chosen = nullptr);
  // Whether account has a shareholder code of code's market (a code still
  // being typed: yes).
  bool CanTake(ClientInfo* account, const std::string& code);

  // ---- Price locks (zn_price_locks.cpp) ----
  void OnBuyLockMenu();
  void OnSellLockMenu();
  void ShowLockMenu(BOOL buy);
  void OnBuyLockCommand(UINT id);
  void OnSellLockCommand(UINT id);
  void SetPriceLock(BOOL buy, int level);
  void FreePriceLock(BOOL buy);
  void StorePriceLock(BOOL buy);

  // ---- Push-quote client (zn_push_quotes.cpp) ----
  BOOL StartPushClient();
  LRESULT OnPushQuote(WPARAM wp, LPARAM lp);
  // Subscribes a "58" code of the market class; TRUE when the library took it.
  BOOL SubscribePush(const std::string& code, int marketClass);
  // Ends the subscription of the code subscribed, if any.
  void CancelPush();
  void StopPushClient();
  PushClientApi m_pushClient;
  int m_bPushClient = 0;
  std::string m_strPushCode;
  int m_nPushMarket = -1;
  host::StockStatusRecord m_szHostReg{};

  // ---- Lock screen (zn_lock_screen.cpp) ----
  LRESULT OnTradeLocked(WPARAM wp, LPARAM lp);
  void OnUnlock();
  void OnUnlockExit();
  void OnSoftKeyboard();
  void DiscardUnlockPwd();

  // ---- Bound values ----
  std::string m_strBuyCode, m_strSellCode, m_strBuyPrice, m_strSellPrice, m_strBuyQty, m_strSellQty;
  std::string m_strBuyName, m_strSellName, m_strMaxBuy, m_strMaxSell, m_strSplitProgress;
  BOOL m_bLinkCode = FALSE;
  int m_nBuyMode = 0, m_nSellMode = 0;

  // ---- Controls ----
  CTradeListCtrl m_listCd, m_listGf, m_listCj, m_listCjHz, m_listYmd;
  CXHeaderCtrl* m_pHeader[5] = {};
  CTabCtrl m_tabList;
  CComboBox m_cbZhGroup;
  CEdit m_editBuyCode, m_editSellCode, m_editBuyPrice, m_editSellPrice, m_editBuyQty, m_editSellQty;
  CLabel m_lblFundsA, m_lblBusy, m_lblClock, m_lblFundsB;
  CLabel m_lblBook[20];  // bid prices 1..5, bid volumes, ask prices, ask volumes
  CSafeEdit m_editUnlockPwd;

  // ---- State ----
  int m_bClosing = 0;
  int m_nWriteDepth = 0;  // data exchange is writing into the controls
  int m_bHideOnClose = 0;
  int m_bSkipSize = 1;
  int m_bIdle = 1;
  int m_bCdFilling = 0;
  int m_bCjUpdating = 0;
  int m_bWtRowUpdating = 0;
  int m_nBusyTicks = 0;
  int m_nTab = 0;
  ClientInfo* m_pCurClient = nullptr;  // read on this thread only, never kept past a handler
  double m_dFeeRate = 0.0;
  // The least kept back for fees when the maximum buyable is worked out;
  // nothing sets it, so it starts at the brokers' usual minimum of 5.
  double m_dMinFee = 5.0;
  int m_nCurrency = 0;
  std::string m_strLastCode;
  std::string m_strFundsA, m_strFundsB;
  int m_bFundsShown = 0;
  int m_bLockedShown = 0;
  int m_bOverlayShown = 0;
  int m_bQuoteAnswered = 1;
  time_t m_tLastQuoteQuery = 0;
  std::uint32_t m_nLastQuoteSeq = 0;  // the last pushed book's sequence; 0 after a set-up
  int m_nQuoteRetry = -1;
  std::string m_strQuoteCode;  // the code the outstanding quote request asked for
  // Sell-in-parts table.
  static constexpr int kSplitSlots = 100;
  int m_nSplitAccounts = 0;
  char m_szSplitKey1[kSplitSlots][10] = {};
  char m_szSplitKey2[kSplitSlots][20] = {};
  int m_nSplitCount[kSplitSlots] = {};
  int m_nSplitCountSaved = 0;
  // List 8670's column widths.
  int m_nCdCols = 0;
  int m_nCdColBase[50] = {};
  int m_nCdColCur[50] = {};
  // Groups.
  std::vector<std::string> m_zhGroups;
  std::string m_strZhGroup;
  std::vector<host::ZhGroupMember> m_zhMembers;
  RecentValues m_notifyIds;  // the piece sizes of the send being cut
  // Entry and quotes.
  int m_nActiveSide = 0;
  std::string m_strPriceFormat = "%.2f";
  int m_nPriceDecimals = 2;
  int m_nUnitKind = -1;
  int m_nSetcode = 0;
  int m_nQuoteMarket = -1;
  int m_bCodeKnown = 0;  // the host knew the last code set up
  float m_fRefPrice = 0.0f;
  int m_bFreshCode = 0;
  int m_bBuyLocked = 0, m_bSellLocked = 0;
  int m_nBuyLockLevel = 0, m_nSellLockLevel = 0;
  std::string m_strBuyHqCode, m_strSellHqCode, m_strBuyHqName, m_strSellHqName;
  host::HqBookInfo m_book{};
  int m_bSellPicked = 0;
  std::string m_strPickedGddm, m_strPickedZjzh, m_strPickedXwdm;
  // The click (one at a time) and its counts.
  DWORD m_nClick = 0;              // the click not yet ended; 0 none
  int m_nClickLane = kOrderLane;
  int m_nBatchSent = 0, m_nBatchOk = 0, m_nBatchFail = 0;
  int m_bBatchDone = 0;            // the click sent all it will
  int m_nBatchSide = 0;
  std::string m_strLastError;
  int m_nBatchGone = 0;            // requests that left for the host
  int m_nBatchUnknown = 0;         // sent, no answer in time: outcome unknown
  int m_nBatchNotSent = 0;         // held back, then dropped unsent
  int m_nBatchNoNumber = 0;        // cancels of rows without an order number
  int m_bLockStopped = 0;          // the host's lock stopped a request
  int m_nSellableSent = 0, m_nSellableOk = 0, m_nSellableFail = 0;
  int m_bSellableAllSent = 0;
  long long m_nTotalSellable = 0;
  double m_dMenuPrice[5] = {};
  int m_nMenuPrices = 0;
  // Lock screen.
  std::string m_strUnlockPwd;

  // Per-account work values, by account token.
  struct AccountWork {
    std::uint32_t maxBuy = 0, buyCap = 0, buyAlloc = 0;
    long long sellable = 0, sellCap = 0;
    std::uint32_t sellAlloc = 0;
    double fundsUsed = 0.0;
  };
  std::map<std::string, AccountWork> m_work;
  AccountWork& WorkOf(const ClientInfo* account) { return m_work[account->szToken]; }

  CCriticalSection m_csRowKey;
  int m_nRowKey GUARDED_BY(m_csRowKey) = 0;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  int m_bSelfDelete = 0;
};
