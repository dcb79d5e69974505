// CVipHQksDlg: the multi-account quick-order panel with its order book
// (dialog 7013). The host embeds it in its frame as the view of the
// features "vips.multihbuysell" and "Option.multihbuysell": the feature
// entry makes it by its runtime class name and drives it through the view
// interface of CFeatureView. It trades and lists for the accounts of the
// account group chosen in combo 8780: a buy goes to the host's current
// account, a sell to the chosen account that holds the security.
//
// Work enters only through the panel's message handlers: keys and edits,
// host replies (WM_HOST_REPLY, by tag, the row key in the high word), the
// timers, the account workers' list notices (sent synchronously; the
// handler only posts WM_LIST_REFRESH_RUN), the group helper's notices and
// the module's broadcasts. Loops that send orders or cancels stop at once
// when the module stops or the panel is no longer the one registered
// (g_hVipPanelWnd).
//
// Money: every order and cancel of the panel leaves by the order door
// (accounts/order_door.h), which checks each stock order as it goes, asks
// the host's lock, takes the throttle place and makes the request a record;
// the split is the shared planner's (accounts/order_split.h). "A request is
// out" is a read of the panel's records, one lane for the orders and one
// for the cancels: a click ends when its records have all ended (answered,
// lost past the deadline, dropped unsent, its account logged out), and a
// late answer of an ended request updates its row only while no newer
// request of that row is out. A click while another is in hand or out
// says so.
//
// Locks: an account's own locks only long enough to copy (no record
// pointer is kept past its lock); m_csRowSeq guards m_nRowSeq and is held
// only around one increment; m_csPushDetail, when held, is taken before
// m_csPushPending.
//
// Threads: the host's user-interface thread only.
//
// The members are grouped by the operations that own them; each group's
// operations live in the source file named in its heading.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "accounts/order_door.h"
#include "core/feature_view.h"
#include "core/host_controls.h"
#include "host/helper_records.h"
#include "host/quote_records.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/list_records.h"
#include "panels/multiaccount/vip_panel_ids.h"
#include "platform/controls/afx_common_controls.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/kernel/sync.h"
#include "platform/ui/afx_controls.h"
#include "services/lists/trade_list.h"
#include "services/order_check.h"
#include "services/push_quote_client.h"
#include "services/recent_values.h"

class CXHeaderCtrl;
class ListMeasure;
struct OrderSplitPlan;
struct WtCopy;
class IHelper;
class IKrJob;
struct CwclInfo;
struct RequestView;
struct YmdFileRecord;

// One security of the holdings summary, summed over the group's accounts.
struct ZhGfInfo {
  char code[7] = {};
  char name[20] = {};
  SHORT market = 0;
  long long quantity = 0, sellable = 0;
  double cost = 0, price = 0, value = 0, profit = 0;
  int decimals = 2;
  int tpslKind = 0;
  int accountClass = 0;
  long long boughtToday = 0, soldToday = 0;
  int accountKind = 0;
  int locked = 0;
};
// The summary of one pass, keyed "%d%s" (market, code), with the totals
// over every holding (rows or not).
struct ZhGfPass {
  std::vector<std::string> keys;  // first-seen order
  std::unordered_map<std::string, ZhGfInfo> records;
  double value = 0, profit = 0;
};
// One security and side of the fill summary (the trade statistics keep
// their pairs in the same record, side 0).
struct CjhzInfo {
  char code[7] = {};
  char name[20] = {};
  int side = 0;
  // Quantities are summed in 64 bits: another add-in's history answer may
  // carry any 32-bit quantity, many times.
  double orderPrice = 0;  // average
  std::int64_t orderQty = 0;
  double fillPrice = 0;   // average
  std::int64_t fillQty = 0;
  std::int64_t openQty = 0;
  std::int64_t cancelledQty = 0;
  int market = 0;
  int decimals = 2;
  double fillAmount = 0;
};
// Merges q at price p into an average over a quantity.
void MergeAverage(double* average, std::int64_t* quantity, std::int64_t q, double p);

// The pane divider: the stored ratio to lay out with (a damaged value
// gives the default and a trace), the tab lists' width in an area of
// `available` pixels (at least 200, leaving 200 when the area has room for
// both), and whether a drag from ratio `shown` to `ratio` repaints.
double DividerRatioFromSetting(double stored);
int DividerLeftWidth(int available, double ratio);
bool DividerDragRepaints(double shown, double ratio);

// Sums the holdings of the accounts; walks end when the module stops or
// keepGoing turns false. Each account's holdings and orders are copied
// under their own locks, one at a time.
void GatherZhGf(ClientInfo* const* accounts, int count, ZhGfPass* out, const std::function<bool()>& keepGoing);
// "卖%I64d" / "买%I64d" of the units to trade to bring the holding to the
// strategy's target at its price; empty when none or below one unit.
std::string PositionDiffText(const ZhGfInfo& record, const CwclInfo& strategy);

// Column record of one list: [0] the number of columns, [1..50] the header
// text widths, [51..100] the widest text seen per column.
struct ColumnWidths {
  int v[101] = {};
  int count() const { return v[0]; }
  int* header() { return v + 1; }
  int* widest() { return v + 51; }
};

class CVipHQksDlg : public CFeatureView {
  DECLARE_DYNCREATE(CVipHQksDlg)
 public:
  // ---- Shell: object, data exchange, start-up, close (vip_panel.cpp) ----
  CVipHQksDlg();
  ~CVipHQksDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;  // vip_hotkeys.cpp
  void OnOK() override {}
  void OnCancel() override {}
  void OnEnable(int) override {}

  void InitControls();
  void OnClose();
  // Writes the members to the controls without their change handlers
  // running (the order path relies on it); a direct text set still runs
  // them.
  void ShowData();
  // The panel's window is the one registered and the module runs.
  bool PanelOpen() const;
  LRESULT OnIgnoreMessage(WPARAM, LPARAM);
  // "触发提示": the host's triggered-order tip list.
  void OnTriggerTip();
  // A dialog whose maker is not installed (the module installs them all).
  void TraceNotBuilt(const char* what, UINT id);
  void OnEditSetFocusHistory() { OnEditSetFocus(); }

  // ---- Timers (vip_timers.cpp) ----
  void OnTimer(UINT_PTR id);
  void RunStartSequence();
  void OnRequeryTick();
  void OnLinkQuoteTick();
  int PollLinkedSecurity();
  void OnLinkQuote();           // vip_linked_quotes.cpp
  void RefillLinkedLists();     // vip_linked_quotes.cpp

  // ---- Lists and tabs (vip_list_tabs.cpp) ----
  void SetupListColumns(CWnd* notify, CTradeListCtrl* list, CXHeaderCtrl** header, ColumnWidths* widths,
                        int function, const std::string& title);
  void InitLists();
  void InitTabs();
  void ShowListTab();
  void OnSelchangeListTab(NMHDR* nm, LRESULT* result);
  void OnPushDetail();
  void ShowItem(UINT id, BOOL show);
  void EnableItem(UINT id, BOOL enable);
  // Sort kind of a column of host field id (by the account's TYPE_WTBH and
  // TYPE_CJBH for 146 and 155).
  int ColumnSortKind(int field) const;

  // ---- Order-entry inputs (vip_entry.cpp) ----
  void OnChangeBuyCode();
  void OnChangeSellCode();
  void OnChangeBuyPrice();
  void OnChangeSellPrice();
  void OnChangeBuyQty();
  void OnChangeSellQty();
  void OnSetfocusBuyCode();
  void OnSetfocusSellCode();
  void OnSetfocusBuyPrice();
  void OnSetfocusSellPrice();
  void OnSetfocusBuyQty();
  void OnSetfocusSellQty();
  void OnKillfocusBuyPrice();
  void OnKillfocusSellPrice();
  void OnDeltaposBuyPrice(NMHDR* nm, LRESULT* result);
  void OnDeltaposBuyQty(NMHDR* nm, LRESULT* result);
  void OnDeltaposSellPrice(NMHDR* nm, LRESULT* result);
  void OnDeltaposSellQty(NMHDR* nm, LRESULT* result);
  void SelectOnFocus(int side, UINT id, std::string& text, bool price);
  // Shares the typed buy quantity among the accounts (nAllocBuyQty).
  void AllotBuyQuantity(long long quantity);
  int TradingUnit() const { return m_nBondType < 0 ? 100 : 10; }

  // ---- Account groups and account scope (vip_accounts.cpp) ----
  void LoadZhGroups();
  void OnSelchangeZhGroup();
  LRESULT OnZhGroupChanged(WPARAM wp, LPARAM lp);
  void SetMemberNames();
  BOOL IsZhInGroup(std::uint32_t kind, const char* accountId) const;
  int GetGroupClients(ClientInfo** out);
  int GetCurrentClient(ClientInfo** out);
  int GetSelectedClient(ClientInfo** out);
  // The sell particulars of the account GetSelectedClient chooses.
  BOOL PickZhForOrder(ClientInfo* account, const std::string& code, GddmRow* row, std::string* xwdm,
                      std::string* zjzh, long long* sellable);
  BOOL GetCodeMarket(const char* code, host::StockLookupInfo* info);
  SHORT GetMarketGddm(ClientInfo* account, GddmRow* row, const char* code, int credit);
  BOOL IsNewNotifyId(int value);
  void ClearNotifyIds();
  LRESULT OnAccountState(WPARAM wp, LPARAM lp);
  BOOL GetHoldingCwcl(ClientInfo* account, const char* code, SHORT market, CwclInfo* out);
  // The group helper's two-call reads; FALSE when it has nothing.
  void ReloadGroupNames(IHelper* helper, const std::string& keep);
  void ReloadGroupMembers(IHelper* helper);
  IHelper* GroupHelper() const;

  // ---- Order submission (vip_orders.cpp) ----
  // A click may start: the panel trades, and no click is in hand nor has
  // requests out (either said). The click's records are begun by
  // StartOrderRequests.
  bool OrderClickMayStart();
  // The panel's order and cancel requests still out, read from the records.
  bool OrderRequestsOut() const;
  bool CancelRequestsOut() const;
  // Held for the length of a click's own handler: a box or dialog it shows
  // lets messages run, and no other click may start meanwhile.
  class ClickInHand {
   public:
    explicit ClickInHand(CVipHQksDlg* panel) : panel_(panel) { ++panel_->m_nClickInHand; }
    ~ClickInHand() { --panel_->m_nClickInHand; }
    ClickInHand(const ClickInHand&) = delete;
    ClickInHand& operator=(const ClickInHand&) = delete;

   private:
    CVipHQksDlg* panel_;
  };
  // A new click of the order lane whose requests are read for its end;
  // side: the entries it reads (0, 1; -1 none, which the end leaves alone).
  void StartOrderRequests(int side);
  void SetBusyState(BOOL idle);
  void DoBuy();
  void DoSell();
  void OnBuyAll();
  void OnSellAll();
  // One account's quantity split and sent; FALSE when cut short.
  struct WtLine {
    ClientInfo* account = nullptr;
    char side = 0;
    std::string code, name, gddm, zjzh, xwdm;
    int market = 0;
    double price = 0.0;
    // The line's own security's price decimals and unit kind; unset: the
    // panel's set-up security's.
    std::optional<int> decimals, unitKind;
    // The price was worked out from quotes (not typed): the door puts it
    // in the code's decimals.
    bool priceWorkedOut = false;
  };
  DoorResult SendWtRequest(int rowKey, const WtLine& line, int quantity);
  BOOL SendSplitOrder(const WtLine& line, long long quantity);
  // As SendSplitOrder, by a plan made for the line's own security.
  BOOL SendPlannedOrder(const WtLine& line, long long quantity, const OrderSplitPlan& plan);
  // One piece: its row, then its request through the door. FALSE when the
  // click is to stop (the host's lock, the order check refused it).
  BOOL SendPiece(const WtLine& line, int quantity);
  // The current account's buy of quantityOf(account) (below 100: none).
  // Accounts without a shareholder code of the code's market are left out
  // and named; lot is the security's (quantities are rounded down to it).
  // The number of accounts whose quantity reached 100.
  int SendBuyOrders(const std::string& code, const std::string& name, double price,
                    const std::function<long long(const ClientInfo&)>& quantityOf);
  // The selected account's sell of q (capped by its sellable quantity but
  // for kind 32); FALSE when nothing could be sold (the click's end says so).
  BOOL SendSellOrders(const std::string& code, const std::string& name, double price, long long q);
  // The click has sent all it will: it ends now when none of its requests
  // is out, else with the ending of its last.
  void FinishSending();
  void CloseClickIfDone();
  // The click (*click) has sent all it will and none of its requests is
  // out: it is over (*click 0), and true when the panel is still the one
  // registered, to end it.
  bool TakeEndedClick(DWORD* click, int allSent);
  // The one end of an order click, when every request it asked has ended.
  void EndOrderClick();
  // The order entries of a side read and checked; FALSE (focus on the
  // entry at fault) when one is missing, or (said, entries kept) when the
  // order cannot be for that code at that price.
  // The click checked, the entries read, its records begun.
  BOOL BeginOrderClick(int side, std::string* code, std::string* name, double* price, long long* quantity);
  BOOL ReadOrderEntries(int side, std::string* code, std::string* name, double* price, long long* quantity,
                        bool clearQuantity = true);
  // kNone when at least one current account has a shareholder code of the
  // market of the click's checked code (m_clickCheck).
  OrderRefusal CheckBuyAccounts();
  // The check's refusal said with the host's message box.
  void SayOrderRefused(OrderRefusal why, const OrderAsk& ask, const OrderTarget& target);

  // ---- Quick orders at a book price (vip_quick_orders.cpp) ----
  void QuickBuy(double price);
  void QuickSell(double price);
  // The click checked, the side's code and the price in the security's
  // format (FALSE: another click out, or a price not above 0).
  BOOL BeginQuickOrder(double price, std::string* code, std::string* name, double* orderPrice);

  // ---- Host replies (vip_replies.cpp) ----
  LRESULT OnHostReply(WPARAM wp, LPARAM lp);
  void OnOrderAnswer(IKrJob* answer);
  // WM_REQUEST_ENDED: a request of the panel ended other than by its
  // answer (lost, dropped unsent, its account logged out, the day changed,
  // the host's lock as a held one was to leave).
  LRESULT OnRequestEnded(WPARAM wp, LPARAM lp);
  void OnOrderEnded(const RequestView& v);
  // A piece that never left: its row finished, the account's count of the
  // panel's orders given back.
  void GiveBackPiece(int rowKey, const std::string& text);
  // The count of the panel's orders of the row's account lowered by one.
  void LowerPanelCount(int rowKey);
  // The box that says how the click ended: lost, dropped, failed, locked,
  // refused by the check, or why nothing was asked.
  void TellClickOutcome();
  void OnCancelAnswer(IKrJob* answer, DWORD tag);
  void OnCancelEnded(const RequestView& v);
  void OnSellableAnswer(IKrJob* answer);
  void OnQuoteAnswer(IKrJob* answer);
  // Resets the focused side after a click (buy 0, sell 1).
  void ResetSideAfterClick(int side);

  // ---- Cancelling (vip_cancel.cpp) ----
  // One cancel through the door, of the click begun by BeginCancelClick;
  // rowKey the row of list 8670 it is for (a bulk or all-orders cancel of
  // an order without a row: a key of its own, below 0).
  DoorResult SendCancelRequest(ClientInfo* account, int rowKey, DWORD tag, const CancelOrderFields& fields);
  static CancelOrderFields CancelFieldsOf(const WtCopy& order);
  // The row of list 8670 of an order, or a key of its own for one without.
  int CancelRowKey(ClientInfo* account, const std::string& wtbh);
  void CancelSelectedWt();
  void CancelWtByKey(int side);
  void OnDblclkWtList(NMHDR* nm, LRESULT* result);
  // One cancel click of either list at a time: true (said) while one is in
  // hand or has requests out.
  bool CancelBusyOrSay();
  // bulk: the cancels of the group's open orders (Z, X, C).
  void BeginCancelClick(bool bulk);
  // The cancel click has sent all it will: it ends now, or with the
  // ending of its last request.
  void FinishCancelSending();
  void CloseCancelIfDone();
  // The one end of a cancel click: the busy state left, the host told, an
  // outcome unknown said.
  void EndCancelClick();
  // A cancel the door refused: said in its words, once per click.
  void SayCancelRefused(const DoorResult& result);

  // ---- Order lists and their refresh (vip_order_rows.cpp) ----
  int TakeRowKey();
  int AddWtRow(ClientInfo* account, int side, const std::string& code, const std::string& name,
               const std::string& gddm, int quantity, double price, int wtfs, int market, const std::string& zjzh,
               const std::string& xwdm);
  void SetWtRowNumber(int rowKey, const std::string& wtbh, const std::string& message);
  // The row of a piece whose request was lost: "委托结果未知" until its
  // late answer or the account's orders settle it (SettleLostRow).
  void MarkWtRowLost(int rowKey);
  // A row of the account's own piece still without its number (answer
  // not come, or lost) that is this cached order (its code, side,
  // quantity and price) takes the order's number; FALSE when none is.
  bool SettleLostRow(ClientInfo* account, const WtCopy& order);
  // The lost rows against their accounts' cached open orders (the upkeep
  // second: the account's last orders answer).
  void SettleLostRows();
  void MarkWtRowCancelled(int rowKey, BOOL ok, const std::string& message);
  void RemoveWtRow(BOOL ok, const std::string& message, const std::string& wtbh, const std::string& realAccount);
  void FinishRow(int row);
  void FillWtList(BOOL clear);
  LRESULT OnListRefresh(WPARAM wp, LPARAM lp);
  LRESULT OnListRefreshRun(WPARAM wp, LPARAM lp);
  LRESULT OnListRefreshCmd(WPARAM wp, LPARAM lp);
  void RefreshAllLists();
  bool LinkFilterOn() const;

  // ---- Hot keys (vip_hotkeys.cpp) ----
  BOOL HandleKeyDown(UINT vk);
  BOOL HandleChar(UINT ch, LPARAM lp);
  void FillBuyableTotal();
  void FillSellableTotal();
  void LoadCodeHotKey(int slot);
  UINT FocusedId() const;
  void FocusItem(UINT id);

  // ---- Security set-up and quotes (vip_code_setup.cpp) ----
  void SetupBuyCode();
  void SetupSellCode(BOOL noShow);
  void SetupCode(int side, BOOL noShow);
  void UpdateMaxBuyable();
  void QueryMaxSellable();
  LRESULT OnQuoteRequery(WPARAM wp, LPARAM lp);
  BOOL SendQuoteQuery(const std::string& code);
  void ShowHqBook(const host::HqBookInfo& book, BOOL setRefPrice);
  void ClearOrderBook();
  COLORREF PriceColor(double price) const;

  // ---- Price locks (vip_price_locks.cpp) ----
  void LoadPriceLocks();
  void OnBuyLockMenu();
  void OnSellLockMenu();
  void ShowLockMenu(bool buy);
  void OnBuyLockCommand(UINT id);   // 32858..32863, 32872, 32873, 38774
  void OnSellLockCommand(UINT id);  // 32864..32869, 32874, 32875, 38775
  void SetBuyPriceLock(int level);  // 1..11
  void SetSellPriceLock(int level);
  void SetPriceLock(bool buy, int level);
  void FreePriceLock(bool buy);
  void StorePriceLock(bool buy);
  void ShowLockButton(bool buy, const std::string& caption, COLORREF colour);
  double LockPrice(bool buy, const host::HqBookInfo& book) const;

  // ---- Layout (vip_layout.cpp) and the pane divider (vip_divider.cpp) ----
  void OnSize(UINT type, int cx, int cy);
  void RecalcLayout(BOOL splitOnly);
  void ShowOrderBook(BOOL hide);
  void PlaceTabToolbars(int limit);
  RECT ItemRect(UINT id) const;
  void MoveItem(UINT id, int x, int y, int width, int height);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnPaint();
  int m_bWideLayout = 0;
  int m_bSplitDragging = 0;
  RECT m_rcSplitter{}, m_rcSplitArea{};

  // ---- Book labels (vip_fonts.cpp) ----
  void InitFonts();
  CFont m_fontBook;  // the labels hold its handle: it lives as long as the panel

  // ---- Quotes from the mini-quote window (vip_glance.cpp) ----
  BOOL OnCopyData(CWnd* wnd, COPYDATASTRUCT* data);

  // ---- Push-quote client (vip_push_quotes.cpp) ----
  BOOL StartPushClient();
  LRESULT OnPushQuote(WPARAM wp, LPARAM lp);
  // The set-up's subscription of code (TRUE: taken) and the cancelling of
  // the one before.
  BOOL SubscribePush(const std::string& code);
  void CancelPush();
  void StopPushClient();
  PushClientApi m_pushClient;
  std::string m_strPushCode;
  int m_nPushMarket = -1;

  // ---- Holdings summary (vip_holdings_summary.cpp) ----
  void FillZhGfList();
  int m_bZhGfFilling = 0, m_bZhGfRefill = 0;

  // ---- Fill summary and history fills (vip_fill_summary.cpp) ----
  void FillCjhzList();
  void LoadHistoryCj();
  // The history answer's whole records merged into both maps; FALSE when
  // it holds none (a short answer).
  BOOL MergeHistoryAnswer(const char* data, size_t size);
  std::unordered_map<std::string, CjhzInfo> m_mapCjhzHistory;  // "%d%d%s"
  std::unordered_map<std::string, CjhzInfo> m_mapMmtjHistory;  // "%d%s"
  std::vector<char> m_pHistoryBuf;
  int m_nHistoryDaysLoaded = -1;  // -1: none loaded yet (a day count of 0 still asks)
  int m_bCjhzFilling = 0, m_bMmtjFilling = 0;

  // ---- Funds line, settings reload, tear-down (vip_teardown.cpp) ----
  void UpdateFundsLine();
  LRESULT OnSettingsReload(WPARAM wp, LPARAM lp);
  // The host's current account's fee rate into m_dFeeRate; false without one.
  bool LoadFeeRate();
  bool FeeAccountChanged() const;
  void OnDestroy();
  static std::string UserIniPath(const char* userPath);

  // ---- List click dispatcher (vip_list_click.cpp) ----
  void OnClickList(UINT id, NMHDR* nm, LRESULT* result);
  void OnDblclkGfList(NMHDR* nm, LRESULT* result);
  LRESULT OnListClick(WPARAM wp, LPARAM lp);
  CTradeListCtrl* ClickedList(int number);
  void SwitchLowerPane(int mode);

  // ---- Holding lock and the accounts list's ticks (vip_holding_lock.cpp) ----
  void OnZhCheckAll();
  void OnZhCheckNone();
  void OnLockGf();
  void OnUnlockGf();
  void CheckAllZhRows(int state);
  bool ConfirmZh(UINT textId);
  void MarkZhGfRowLock(const std::string& code, bool locked);
  bool RemarkZhRow(int row, bool locked, int* widest);
  // The take-profit/stop-loss marks, the lock mark, then the name.
  static std::string MarkedName(int zyzstype, bool locked, const std::string& name);
  int ListTextWidth(CTradeListCtrl& list, const std::string& text);

  // ---- Dialogs opened from the panel (vip_dialogs.cpp) ----
  LRESULT OnOpenDefZh(WPARAM wp, LPARAM lp);
  void UpdateDefZhColumn(const std::string& code, int market);
  void OnJgParamSet();
  LRESULT OnOpenCwcl(WPARAM wp, LPARAM lp);
  BOOL RequestSecurity(WPARAM source, std::string* code, std::string* name, int* market);

  // ---- All-orders and ETF orders lists (vip_all_orders.cpp) ----
  void FillAllWtList();
  void RebuildAllWtLists();
  LRESULT OnWtCached(WPARAM wp, LPARAM lp);
  LRESULT OnWtNotify(WPARAM wp, LPARAM lp);
  void OnDblclkAllWtList(NMHDR* nm, LRESULT* result);
  void CancelSelectedAllWt();
  void OnFilterAllCd();
  bool AllWtFilteredOut(const WtCopy& o) const;
  // Row `at` (0: the top, as a newly cached order goes; the row count: the
  // end, as a rebuild appends the newest first).
  void WriteAllWtRow(CTradeListCtrl& list, ListMeasure& measure, ClientInfo* account, const WtCopy& o, int at);

  // ---- Book price menu and double-click (vip_book_menu.cpp) ----
  LRESULT OnHqPriceMenu(WPARAM wp, LPARAM lp);
  void OnHqPriceBuy(UINT id);
  void OnHqPriceSell(UINT id);
  LRESULT OnHqPriceDblClk(WPARAM wp, LPARAM lp);
  double LevelPrice(int level);
  void SelectPriceTail(UINT id, const std::string& text);

  // ---- The withdraw key of the cancellable-orders list and the one-second
  // upkeep (vip_cancel_upkeep.cpp) ----
  LRESULT OnCancelKey(WPARAM wp, LPARAM lp);
  void SecondTick();
  void CompletePushDetailRows();
  void DeleteFinishedWtRows();
  int m_bCancelKeyBusy = 0;  // OnCancelKey runs
  // Orders withdrawn from list 8670 with the L key, per account, kept out
  // of its refills until that account logs out.
  std::unordered_map<const ClientInfo*, std::unordered_set<std::string>> m_withdrawnWts;
  int m_bCjRefreshing = 0;   // the fills refresh of list 8670 runs

  // ---- Push details and answer latency (vip_push_details.cpp) ----
  // One pushed fill as its row needs it, copied while the worker's send
  // lasted (the account's own fields under its locks).
  struct PushFillCopy {
    ClientInfo* account = nullptr;  // identity only: rows read it through the registry check
    std::string accountName, orderNumber, fillNumber, code, name;
    int hour = 0, minute = 0, second = 0;
    double price = 0.0;
    int quantity = 0, kind = 0, decimals = 2;
    bool cached = false;  // the order is in the account's cache (not an ETF one)
    int orderQty = 0;
    double orderPrice = 0.0;
  };
  LRESULT OnWtAnswered(WPARAM wp, LPARAM lp);
  void WriteLatencyLine();
  void AddPushDetailRow(const PushFillCopy& fill);
  BOOL UpdatePushDetailQty(int row, int quantity, double price, const std::string& wtbh);
  void RefreshAfterPush(const std::string& wtbh, ClientInfo* account);
  std::string m_strLatencyLine;
  int m_bPushDetailBusy = 0;
  std::vector<PushFillCopy> m_pushFillQueue;  // fills that came while a row was being added

  // ---- Refresh commands (vip_refresh.cpp; OnListRefreshCmd, RefreshAllLists) ----
  void OnRefresh();
  LRESULT OnRefreshSuppress(WPARAM wp, LPARAM lp);
  void RefreshLowerPane();

  // ---- Clear-out sell (vip_clearout.cpp) ----
  LRESULT OnClearoutSell(WPARAM wp, LPARAM lp);

  // ---- Conditional and timed presets (vip_conditional.cpp, vip_timed_presets.cpp) ----
  void OnChaseBuy();
  void OnDipBuy();
  void OnTakeProfit();
  void OnStopLoss();
  void OnTimedBuy();
  void OnTimedSell();
  void PlaceConditionalPreset(int mdtype);  // 0 chase, 1 dip, 2 take-profit, 3 stop-loss
  void PlaceTimedPreset(int side);
  // One preset of terms (kind, mode, trigger) per account of the side for
  // the entries given, stored and shown; how many were made.
  int StorePanelPresets(int side, const std::string& code, const std::string& name, long long quantity,
                        const YmdInfo& terms);
  LRESULT OnOpenZyzs(WPARAM wp, LPARAM lp);

  // ---- Automatic-trading settings, reverse and time-sliced switches (vip_auto_set.cpp, vip_toggles.cpp) ----
  void OnAutoTradeSet();
  void UpdateToggleCaptions();
  void SetToggleCaption(UINT id, BOOL on);
  void FlipToggle(UINT id);
  void OnReverseBuy();
  void OnReverseSell();
  void OnTimeSliced();
  void OnBuyReverseCheck();
  void OnSellReverseCheck();
  void StoreReverseBox(UINT id);

  // ---- The preset list's Insert key (vip_ymd_send.cpp) ----
  void DoYmdHotkey();
  // Sends the preset's quantity at price through the door and the split;
  // FALSE when it stopped before any request (said). Else record stays
  // taken until EndYmdSend.
  BOOL SendYmdOrder(ClientInfo* account, const YmdInfo& preset, double price, void* record);
  // At the end of every batch: the preset an Insert sent is finished, or,
  // when nothing of it can be at the broker, armed again and stored: the
  // broker refused every request (the trader told, true then: nothing more
  // is to be said), or none left (the host's lock, the order check, whose
  // words the click's end says). answersOut: the batch is given up with
  // answers still out (the panel closes), so the preset is finished.
  bool EndYmdSend(bool answersOut = false);
  void Tell(const char* text);
  // A code the host knows (its lookup in *info); else the trader is told.
  bool KnownCodeOrSay(const std::string& code, host::StockLookupInfo* info = nullptr);

  // ---- Accounts list (vip_accounts_list.cpp) ----
  void FillZhList(int market, const std::string& code);
  LRESULT OnCurAccountChanged(WPARAM wp, LPARAM lp);
  void MakeActiveAccount(ClientInfo* account);
  // "卖N" / "买N" by the strategy at the price, in whole lots; "" for none.
  static std::string PositionDifferenceText(const CwclInfo& s, long long quantity, double price);

  // ---- Preset list (vip_ymd_list.cpp: rows, notices, texts; vip_ymd_build.cpp:
  // build, rule changes, removal; vip_ymd_files.cpp: preset-order files;
  // vip_ymd_cleanup.cpp: deferred removal). Row kinds in vip_ymd_rows.h. ----
  // Appends the row of a record the caller stored with AddYmdRecord (values:
  // what it stored) and brings the preset tab to the front.
  void AddYmdRow(ClientInfo* account, const YmdInfo& values, YmdInfo* record);
  void BuildYmdList();
  // The marking protocol: the row finished and dimmed, rows wait; then
  // TIMER_CLEANUP once unless it runs.
  void FinishYmdRow(int row);
  void StartYmdCleanup();
  void UpdateYmdPriceTexts();
  void UpdateYmdConditionTexts();
  LRESULT OnYmdAdded(WPARAM wp, LPARAM lp);
  LRESULT OnYmdDone(WPARAM wp, LPARAM lp);
  LRESULT OnZyzsChanged(WPARAM wp, LPARAM lp);
  LRESULT OnYmdReload(WPARAM wp, LPARAM lp);
  void OnYmdDetail();
  void OnYmdSelectAll();
  void OnYmdSelectNone();
  void CheckAllYmdRows(int state);
  void OnYmdDelete();
  void OnDblclkYmdList(NMHDR* nm, LRESULT* result);
  void RemoveSelectedYmd();
  void RemoveYmdRow(int row);
  // The cells and fields of one row (already inserted at row), measured.
  void WriteYmdRow(ListMeasure& measure, int row, ClientInfo* account, const YmdInfo& values, YmdInfo* record);
  void WriteYmdFileRow(ListMeasure& measure, int row, ClientInfo* account, const YmdFileRecord& record);
  // A rule row of one part, at the top or the end.
  void AddZyzsRow(ListMeasure& measure, ClientInfo* account, const ZyzsInfo& rule, ZyzsInfo* record, int part,
                  bool top);
  void AddYmdFileRow(ClientInfo* account, const YmdFileRecord* record);
  // Appends the rows in order, with one measure and one tab switch.
  void AddYmdFileRows(ClientInfo* account, const std::vector<YmdFileRecord>& records);
  BOOL FinishYmdFileRow(ClientInfo* account, const YmdFileRecord* record);
  // For each record in order, the first pending row of the account that
  // shows it; the number of rows finished.
  int FinishYmdFileRecords(ClientInfo* account, const std::vector<YmdFileRecord>& records);
  void FinishYmdFileRows(ClientInfo* account);
  // stored: the record's bytes as the row was shown from them (matched
  // exactly); empty: matched by its fields.
  void RemoveYmdFileRecord(ClientInfo* account, const std::string& stored, int wtfs, char bsflag,
                           const std::string& code, double price, int quantity);
  void CleanupYmdList();
  void CleanupWtList();
  // A logged-in account of the panel's group (GetGroupClients): a pointer a
  // notice names is used only then.
  bool IsGroupAccount(const ClientInfo* account);
  // Guards of list 8858: each writer raises its own while it runs; the
  // clean-up does nothing while one is up.
  int m_bYmdAdding = 0, m_bYmdMarkingDone = 0, m_bYmdPricesUpdating = 0, m_bYmdTextsUpdating = 0;
  int m_bYmdRemoving = 0, m_bYmdBuilding = 0, m_bZyzsUpdating = 0, m_bYmdReloading = 0;
  int m_bYmdReloadAgain = 0;
  int m_bYmdHasFinished = 0;  // rows of 8858 wait for the clean-up (timer: m_bCleanupYmdPending)
  int m_bWtCleanupPending = 0;  // rows of 8864 wait (timer: m_bCleanupWtPending)
  int m_bYmdCleanupRunning = 0, m_bWtCleanupRunning = 0;  // a pass is on

  // ---- Fill details and funds (vip_fills.cpp) ----
  void ShowWtCjDetail(ClientInfo* account, const std::string& wtbh);
  void ShowCodeCjDetail(const std::string& code, int market, int kind);
  void FillZjList(int currency);
  // A group account now (a row's account may have logged out since).
  bool InGroup(const ClientInfo* account);
  // ---- Fills of the order lists (vip_fill_rows.cpp) ----
  LRESULT OnCjRefresh(WPARAM wp, LPARAM lp);
  void RefreshCjWtRows();
  // The order's row in 8864 or 8938; account null: the first group account
  // that knows the number.
  void RefreshWtRow(const std::string& wtbh, ClientInfo* account = nullptr);
  // The fill-details query of 8158 again: with what it last showed; the
  // second only while the lower pane shows it.
  void RepeatCjDetail();
  void RepeatCjmxQuery();
  // ---- Summary list (vip_summary.cpp) ----
  void FillMmtjList();
  LRESULT OnForceRefresh(WPARAM wp, LPARAM lp);
  void OnMergeHistory();
  void OnChangeHistoryDays();
  // ---- History fills list (vip_history_fills.cpp) ----
  void FillHistoryCjList();
  void RefillHistoryCjList();  // emptied, then filled
  // The two calls of the history service for the group's members: FALSE
  // (nothing kept) when it is missing, refuses or answers below one record;
  // *written never exceeds the answer buffer.
  BOOL AskHistoryService(host::HisCjQuery* query, std::vector<char>* answer, int* written);
  LRESULT OnHistoryRefresh(WPARAM wp, LPARAM lp);

  // ======================= members =======================

  // Controls bound by data exchange.
  CEdit m_editHistoryDays;      // 8942
  CTradeListCtrl m_listMmtj;    // 9077
  CTradeListCtrl m_listYmd;     // 8858
  CTradeListCtrl m_listEtfWt;   // 8938
  CTradeListCtrl m_listPushCj;  // 8925
  CTradeListCtrl m_listHistoryCj;  // 8923
  CTradeListCtrl m_listAllWt;   // 8864
  CTradeListCtrl m_listZhZj;    // 8863
  CTradeListCtrl m_listZh;      // 8862
  CComboBox m_comboZhGroup;     // 8780
  CTradeListCtrl m_listCjhz;    // 8649
  CTabCtrl m_tabList;           // 8648
  CEdit m_editSellCode, m_editBuyCode;    // 8614, 8609
  CEdit m_editSellQty, m_editSellPrice;   // 8668, 8667
  CEdit m_editBuyQty, m_editBuyPrice;     // 8666, 8665
  CTradeListCtrl m_listCancel;  // 8670
  CTradeListCtrl m_listZhGf;    // 8671
  CTradeListCtrl m_listCjmx;    // 8158

  // Exchanged values.
  std::string m_strBuyPrice, m_strBuyQty, m_strSellPrice, m_strSellQty;
  std::string m_strBuyCode, m_strSellCode, m_strBuyName, m_strSellName;
  std::string m_strMaxBuy, m_strMaxSell;
  int m_bBuyReverse = 0, m_bSellReverse = 0;
  int m_bFilterAllCancelled = 0, m_bYmdDetail = 0, m_bLinkQuote = 0, m_bMergeHistory = 0;
  std::string m_strHistoryDays;

  // Host controls.
  CButtonEx m_btnTimedSell, m_btnTimedBuy, m_btnStopLoss, m_btnDipBuy, m_btnTakeProfit, m_btnChaseBuy;
  CButtonEx m_btnAutoSet, m_btnRefresh;
  CLabel m_lblSellQty, m_lblSellPrice, m_lblBuyQty, m_lblBuyPrice;
  CButtonEx m_btnSellAll, m_btnBuyAll, m_btnSellLock, m_btnBuyLock;
  CLabel m_lblBook[20];
  CButtonEx m_btnReverseSell, m_btnReverseBuy, m_btnPushDetail, m_btnTimeSliced, m_btnYmdDelete;
  CButtonEx m_btnYmdSelectNone, m_btnYmdSelectAll, m_btnTriggerTip, m_btnZhUnlock, m_btnZhSelectAll;
  CButtonEx m_btnZhLock, m_btnZhClear, m_btnJgParam;
  CCheckBoxEx m_chkLinkQuote, m_chkBuyReverse, m_chkSellReverse;

  // Header controls and column records of the twelve lists, in the order
  // 8670, 8671, 8158, 8649, 8862, 8863, 8864, 8923, 8925, 8938, 8858, 9077.
  enum ListSlot { kSlotCancel, kSlotZhGf, kSlotCjmx, kSlotCjhz, kSlotZh, kSlotZhZj, kSlotAllWt,
                  kSlotHistoryCj, kSlotPushCj, kSlotEtfWt, kSlotYmd, kSlotMmtj, kListSlots };
  CXHeaderCtrl* m_pHeaders[kListSlots] = {};
  ColumnWidths m_widths[kListSlots];

  // Locks.
  CCriticalSection m_csRowSeq;
  CCriticalSection m_csPushDetail;
  CCriticalSection m_csPushPending;
  int m_nRowSeq GUARDED_BY(m_csRowSeq) = 0;
  int m_nPushPendingQty GUARDED_BY(m_csPushPending) = 0;

  // Other objects.
  CToolTipCtrl m_toolTip;
  CPen m_penDivider;
  HCURSOR m_hSplitCursor = nullptr;

  // Scalars with defaults (shell).
  int m_nQuoteState = -1;
  int m_bIdle = 1;
  int m_bQuoteQueryDue = 1;
  WORD m_nCodeMarket = 0xFFFF;
  float m_fRefPrice = -1.0f, m_fLastPrice = -1.0f, m_fOpenPrice = -1.0f;
  std::string m_strPriceFmt = "%.3f";
  int m_nPriceDecimals = 3;
  int m_nFocusEdit = -1;
  double m_dMinFee = 5.0;
  int m_nBondType = -1;
  double m_dSplitRate = 0.5, m_dSplitRateSaved = 0.5;
  int m_nHistoryTab = 3;
  int m_nEtfTab = 4;

  // Zero-initialised state of the shell, timers and tabs.
  ClientInfo* m_pClient = nullptr;
  int m_bDestroying = 0;
  int m_nCurTab = 0;
  int m_nLowerPane = 0;
  int m_bPushDetailShown = 0;
  int m_bPushBtnShown = 0;
  int m_tLastQuote = 0;
  int m_bCleanupWtPending = 0, m_bCleanupYmdPending = 0;
  int m_bPushClient = 0;
  host::StockStatusRecord m_hqCurrent{};
  char m_linkHq[78] = {};
  int m_bLinkClick = 0;
  int m_bStarted = 0;  // TIMER_START ran

  // Account groups (vip_accounts.cpp).
  std::string m_strZhGroup;
  std::vector<char> m_pZhGroupNames;  // m_nZhGroupCount + 1 entries of 50 bytes
  int m_nZhGroupCount = 0;
  std::vector<host::ZhGroupMember> m_pZhMembers;  // m_nZhMemberCount + 1 entries
  int m_nZhMemberCount = 0;
  RecentValues m_notifyIds;  // the piece sizes of the send being cut

  // Orders and replies (vip_orders.cpp, vip_replies.cpp). The click's
  // counts say how it went; whether it is out is read from its records.
  DWORD m_orderClick = 0;  // the order click not yet ended (0: none)
  int m_nClickInHand = 0;  // a click's handler runs (ClickInHand)
  int m_nWtExpected = 0, m_nWtOk = 0, m_nWtFailed = 0;
  int m_bWtAllSent = 0;
  int m_nWtSide = -1;  // the side the click was read from
  std::string m_strWtError;
  int m_nWtUnknown = 0;    // pieces lost past the deadline: outcome unknown
  int m_nWtDropped = 0;    // held pieces dropped unsent (deadline, day, logout)
  int m_nWtUnsent = 0;     // pieces that never left (the door refused them, the lock)
  int m_nWtLoggedOut = 0;  // pieces out when their account logged out
  std::string m_strRefusal;    // the order check's refusal of a piece
  std::string m_strNothingSent;  // why a click asked for nothing
  OrderTarget m_clickCheck;        // the order check's answer for the click's code
  int m_bLockStopped = 0;          // the host's lock stopped a piece
  std::string m_strClickQty;       // the quantity typed for the click
  // The preset an Insert's batch sends, taken until the batch ends.
  ClientInfo* m_pYmdSendAccount = nullptr;
  void* m_pYmdSendRecord = nullptr;
  std::string m_strHqBuyCode, m_strHqSellCode;
  int m_bBuyLocked = 0, m_bSellLocked = 0;
  int m_nBuyLockLevel = 0, m_nSellLockLevel = 0;  // index 0..10 (level - 1)
  int m_bBookHidden = 0;
  // Cancels: one click of either list at a time.
  DWORD m_cancelClick = 0;  // the cancel click not yet ended (0: none)
  int m_nCdSent = 0, m_nCdOk = 0, m_nCdFailed = 0;
  int m_nCdUnknown = 0;          // cancels of the click lost: outcome unknown
  int m_nCancelSeq = 0;          // keys of the cancels of orders without a row
  int m_bCancelRefusalSaid = 0;  // the door's refusal said once for the click
  int m_bCdAllSent = 0;
  int m_bCancelBulk = 0;  // the cancel click is a bulk one
  // Rows of list 8670 whose order request was lost (row keys): "委托结果未知"
  // until an answer or the account's orders settle them.
  std::unordered_set<int> m_lostRows;
  // Sellable-quantity batch.
  int m_nQueryExpected = 0, m_nQueryOk = 0, m_nQueryFailed = 0;
  int m_bQuerySentAll = 0;
  long long m_nMaxSellTotal = 0;
  int m_bFillSellQty = 0;

  // Order lists (vip_order_rows.cpp).
  int m_bWtRowPending = 0;
  int m_bCancelListDirty = 0;
  int m_bCancelListFilling = 0;

  // Code set-up and quotes (vip_code_setup.cpp).
  std::string m_strLastCode;
  int m_nCurrency = 0;
  host::StockLookupInfo m_codeInfo{};
  int m_bNewCode = 0;  // a set-up may fill the focused empty price edit
  std::uint32_t m_nPushSeq = 0;  // stamp of the last pushed book; 0 after a set-up

  // Funds line, fees (vip_teardown.cpp).
  double m_dZhGfProfit = 0.0, m_dZhGfValue = 0.0;
  std::string m_strFundsLine;
  double m_dFeeRate = 0.0;
  std::string m_strFeeAccount;  // the account whose rate m_dFeeRate holds

  // List clicks, the accounts list and the holding lock.
  int m_bLinkCodes = 1;
  int m_bSellZhFixed = 0;
  std::string m_strSellGddm, m_strSellZjzh, m_strSellXwdm;
  int m_bSkipNextRefresh = 0;
  int m_bSkipZhReselect = 0;
  int m_bCheckAllBusy = 0;
  // The all-orders lists' writers at work; a rebuild asked for meanwhile.
  int m_bWtListBusy = 0, m_bWtRowBusy = 0, m_bWtListAgain = 0;
  // The price menu's prices (slot k: commands 34880 + k and 35880 + k).
  double m_dMenuPrice[5] = {};
  int m_nMenuPrices = 0;

  // Set while ShowData writes: the change handlers stand still.
  int m_nDataWriteDepth = 0;

 protected:
  DECLARE_MESSAGE_MAP()
};
