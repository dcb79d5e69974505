// CQzHQksDlg: the warrant quick-order panel (dialog 525). A modal dialog on
// the host's user-interface thread: the trader buys, sells and cancels for
// the module's current account from its entry fields, its hot keys and its
// order book, and sees the account's open orders, fills, fill summaries and
// holdings.
//
// Work enters only through the panel's message handlers: keys and edits,
// host replies (WM_HOST_REPLY, by tag), timers, the account workers' list
// notices (sent synchronously, run later from a posted message), push-quote
// and mini-quote intake, and the module's broadcasts. Loops that send
// orders or cancels stop at once when the module stops or the panel has
// begun closing (g_hQzPanel is 0).
//
// Locks: the account's own locks only long enough to copy; m_csWtRowSeq
// guards the order rows' key counter, m_csGf the holdings rows.
//
// The members are grouped by the operations that own them; each group's
// operations live in the source file named in its heading.
#pragma once

#include <cstdint>
#include <ctime>
#include <set>
#include <string>

#include "accounts/order_door.h"
#include "accounts/request_records.h"
#include "core/host_controls.h"
#include "core/skin_dialog.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "panels/warrant/qz_panel_ids.h"
#include "platform/controls/afx_common_controls.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/kernel/sync.h"
#include "platform/ui/afx_controls.h"
#include "services/push_quote_client.h"
#include "services/lists/trade_list.h"

class CXHeaderCtrl;
class IAddin;
class IKrJob;
namespace host {
struct HqBookInfo;
struct StockLookupInfo;
}

class CQzHQksDlg : public CSkinDialog {
  DECLARE_DYNAMIC(CQzHQksDlg)
 public:
  // ---- Shell: construction, data exchange, start, close (qz_panel.cpp) ----
  // owner: the feature's owner object (host helpers are attached from it).
  CQzHQksDlg(IAddin* owner, CWnd* parent = nullptr);
  ~CQzHQksDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;  // qz_hotkeys.cpp
  void OnOK() override {}
  void OnCancel() override {}

  void OnClose();
  void OnDestroy();
  COLORREF GetPriceColor(const char* text) const;
  // The label colours and the offsets' start values (from OnInitDialog).
  void InitEntryDefaults();
  void ShowItem(UINT id, BOOL show);
  // "%susercomm.ini" in the user folder: cut to 259 characters, one
  // separator added when it ends in neither '\\' nor '/'.
  static std::string UserIniPath(const char* userPath);

  // Price locks and the query lists (qz_price_locks.cpp, qz_query_lists.cpp).
  void LoadPriceLocks();
  void InitQueryLists();
  // One list's colours, styles, title, notices and the columns of the host
  // query function (1100, 1108, 1112 or 1114) whose answers it shows.
  void SetupQueryList(CWnd* parent, CTradeListCtrl* list, CXHeaderCtrl** header, int* columns, int* widths,
                      int* initWidths, int function, const std::string& title);
  // A lock level's button caption (0..10; the buy table when buy is set).
  static std::string LockCaption(BOOL buy, int level);

  // Layout, fonts, painting, window position (qz_layout.cpp). The layout
  // keeps the book, the entries and the holdings anchored to the right
  // edge; the order lists on the left take what remains.
  void RecalcLayout();
  void InitFonts();
  void RestoreWindowPos();
  void SaveWindowPos();
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC* dc);
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  CLabel* BookLabelOf(UINT id);
  bool OverOffsetUnit(UINT id, CPoint point) const;
  static HCURSOR TheCursor(UINT id);
  // Layout helpers: a control by id, its rectangle in client coordinates
  // (empty when none), a move with repainting (negative sizes become 0).
  HWND Child(UINT id) const;
  RECT ItemRect(UINT id) const;
  void MoveItem(UINT id, int x, int y, int width, int height);
  // TIMER_START: push client, timers, settings reload, the first list loads.
  void RunStartSequence();

  // ---- Entry handlers, hot keys, code set-up, markets (qz_entry.cpp,
  //      qz_hotkeys.cpp, qz_code_setup.cpp, qz_markets.cpp) ----
  void OnChangeBuyCode();
  void OnChangeSellCode();
  void OnChangeBuyQty();
  void OnChangeSellQty();
  void OnChangeBuyPrice();
  void OnChangeSellPrice();
  void OnSetfocusBuyCode();
  void OnSetfocusSellCode();
  void OnSetfocusBuyQty();
  void OnSetfocusSellQty();
  void OnSetfocusBuyPrice();
  void OnSetfocusSellPrice();
  void OnDeltaposBuyPrice(NMHDR* nm, LRESULT* result);
  void OnDeltaposBuyQty(NMHDR* nm, LRESULT* result);
  void OnDeltaposSellPrice(NMHDR* nm, LRESULT* result);
  void OnDeltaposSellQty(NMHDR* nm, LRESULT* result);
  void OnLinkCheck();
  void OnLinkLabel();
  void OnChangeOffsetEdit(UINT id);  // the four offset edits' input filters
  void OnBuyOffset();
  void OnSellOffset();
  BOOL IsQzCode(const char* code) const;
  void SetupBuyCode();
  void SetupSellCode();
  // The host's account class and price decimals of code into *info (zeroed
  // by the caller); FALSE when info is null, there is no active client or
  // the host does not know the code.
  BOOL GetCodeMarket(const char* code, host::StockLookupInfo* info);
  // Puts the account's shareholder code and class for code's class into
  // row (ChooseGddm; the panel passes credit 0, the ordinary codes): 1
  // changed, 0 row already right, -1 no usable code (row kept).
  SHORT GetMarketGddm(GddmRow* row, const char* code, int credit);
  // Entry helpers (qz_entry.cpp, qz_hotkeys.cpp, qz_code_setup.cpp).
  void SetupCode(int side);
  void FillDefaultBuyQty();
  void FillDefaultSellQty();
  void LoadCodeHotKey(int slot);
  BOOL HandleFocusKey(UINT key, int focusId);
  int FocusedItemId() const;
  void FocusFirstListRow(UINT listId);
  void OffsetQuickBuy();
  void OffsetQuickSell();
  // The refused code's notice; tipBox: also the account's code-tip box.
  void ShowCodeRefused(BOOL tipBox = TRUE);
  // Set while the panel writes the code edits itself, so that their change
  // handlers do not take the panel's own writes for typing.
  int m_nCodeWriteDepth = 0;

  // ---- Order submission, host replies, cancelling (qz_orders.cpp,
  //      qz_replies.cpp, qz_cancel.cpp) ----
  // Every order and cancel leaves through the order door
  // (accounts/order_door.h); what is out is read from its records. The
  // order slot is one click at a time: LockRequest takes it (TRUE, with the
  // busy notice, when a click still holds it) and begins the click; the
  // click ends once its command returned and none of its requests is out
  // (CloseWtClick): with its last answer, its last other ending (no answer
  // in time, never sent, the host's lock), or, when nothing of it went, as
  // its command returns.
  BOOL LockRequest();
  void ShowBusyNotice();
  void SetBusyState(BOOL leave);
  // The order slot is taken: a click's command runs or its orders are out.
  bool OrdersOut() const;
  // A cancel's command runs or cancels are out.
  bool CancelsOut() const;
  // Holds the slot's click from LockRequest to its command's return, where
  // the sending is over.
  class WtClickScope {
   public:
    explicit WtClickScope(CQzHQksDlg* dlg) : dlg_(dlg) {}
    ~WtClickScope() { dlg_->EndWtSending(); }
    WtClickScope(const WtClickScope&) = delete;
    WtClickScope& operator=(const WtClickScope&) = delete;

   private:
    CQzHQksDlg* dlg_;
  };
  // The click begins to send for side (-1: no entries read); endText is
  // written to the trace log when it ends with nothing of it sent.
  void StartWtSending(int side, UINT endText);
  void EndWtSending();
  // Ends the click once all of it is sent and none of it is out: the busy
  // state left, the outcome told once. inside: as its command returns
  // (nothing of it went: what was typed stays).
  void CloseWtClick(BOOL inside);
  void TellWtOutcome();
  // What every order of one line carries: side, security (with its own
  // price decimals), shareholder code and class, funds account, seat, price.
  struct WtLine {
    int side = 0;
    std::string code, name, gddm, zjzh, xwdm;
    int zhlb = 0;
    double price = 0.0;
    int decimals = 3;
    bool priceTyped = true;  // false: a price worked out, put in the code's decimals as it goes
  };
  DoorResult SendWtRequest(int rowKey, const WtLine& line, int quantity);
  // The tally of a new click, nothing sent yet.
  void BeginWtBatch();
  // Splits quantity by the shared planner and sends each piece of line into
  // the batch's tally: the whole line went (kWhole), or it was cut short
  // (module stopping, panel closing, the host's trading lock), or the door
  // refused it (m_strWtRefused then says why, once the command returns).
  enum class LineSent { kWhole, kCut, kRefused };
  LineSent SendSplitOrder(const WtLine& line, long long quantity);
  // The gate every order and cancel of the panel passes (services/order_gate.h):
  // FALSE under the lock screen or the host's lock, which brings the lock
  // screen up at once.
  BOOL PassOrderGate();
  // A door refusal: the host's lock brings the lock screen up; a refused
  // check or a cancel without its order number is said in the host's box.
  void TellDoorRefusal(const DoorResult& result);
  // The host's decimals of code into *decimals; FALSE (and the code's
  // refusal shown, kept until the code changes) when the host does not know
  // the code: nothing is ordered for it.
  BOOL OrderCodeKnown(const std::string& code, int* decimals);
  // DoBuy (side 0) and DoSell (side 1).
  void PlaceEntryOrder(int side);
  DoorResult SendCdRequest(int rowKey, const std::string& zhlb, const std::string& gddm,
                           const std::string& code, const std::string& wtbh, const std::string& scflag,
                           const std::string& date, const std::string& xwdm, const std::string& xtzxh,
                           BOOL single);
  void MarkWtRowCancelled(BOOL ok, const std::string& text, const std::string& wtbh);
  void DoBuy();
  void DoSell();
  LRESULT OnHostReply(WPARAM wp, LPARAM lp);
  LRESULT OnHotkeyOrder(WPARAM wp, LPARAM lp);
  void CancelSelectedWt();
  void CancelWtByKey(int side);
  void OnDblclkWtList(NMHDR* nm, LRESULT* result);
  // Quick orders, sizing radios and maximum quantities (qz_quick_buy.cpp,
  // qz_quick_sell.cpp, qz_quantities.cpp); the clear-out (qz_clearout.cpp).
  // While the lock screen is shown a quick order does nothing.
  void QuickBuy(double price);
  // One quick order's batch between its trace texts; entrySide is the side
  // whose entries the batch end empties.
  void RunQuickBatch(int entrySide, const WtLine& line, int quantity, UINT startText, UINT endText);
  void QuickSell(double price);
  LRESULT OnClearoutSell(WPARAM wp, LPARAM lp);
  void UpdateMaxBuyable();
  void QueryMaxSellable(int flag);
  void OnBuyAll();
  void OnSellAll();
  void OnBuyAllIn();
  void OnBuyFixedQty();
  void OnBuyFixedAmount();
  void OnSellAllOut();
  void OnSellFixedQty();
  void OnSellInParts();
  // Order path internals (qz_orders.cpp, qz_replies.cpp, qz_cancel.cpp,
  // qz_quantities.cpp, qz_quick_sell.cpp).
  // The click's completion: the busy state is left; with
  // resetEntries the entries of the batch's side are reset (clearPrice: the
  // order commands also empty the price), with requery that side's maximum
  // is worked out or asked for again.
  void EndWtBatch(BOOL resetEntries, BOOL clearPrice, BOOL requery);
  void OnOrderAnswer(IKrJob* answer);
  // WM_REQUEST_ENDED: a request of the panel ended other than by its answer.
  LRESULT OnRequestEnded(WPARAM wp, LPARAM lp);
  void OnOrderEnded(const RequestView& v);
  void OnCancelEnded(const RequestView& v);
  // One order's outcome in its row: failed with error, or placed (wtbh maybe
  // empty); counted for the click when counts.
  void CountOrderAnswer(int rowKey, bool counts, bool failed, const std::string& wtbh, const std::string& error);
  void OnSellableAnswer(IKrJob* answer, WORD fill);
  void OnCancelAnswer(IKrJob* answer, DWORD tag);
  // The cancel run (qz_cancel.cpp): a bulk cancel is one click; single-row
  // cancels join the one still out. CancelBusy says the busy notice when a
  // cancel of this kind may not start now; CloseCancelRun ends the run once
  // all of it is sent and none of it is out.
  BOOL CancelBusy(BOOL bulk);
  void BeginCancel(BOOL bulk);
  void EndCancelSending();
  void CloseCancelRun();
  void FinishCancel();
  // The account is gone: what its clicks still wait for is given up and
  // said once, before the panel closes.
  void GiveUpClicks();
  // Rows whose order request got no answer in time: the next orders list
  // reload settles them (FillWtList).
  void MarkWtRowUnknown(int rowKey);
  void SettleUnknownRows();
  BOOL SendRowQuery(WORD function, int zhlb, const std::string& gddm, int value);
  // Part-count table of selling in parts: the entry of code and gddm, -1.
  int FindQzqcEntry(const std::string& code, const std::string& gddm) const;
  void AdvanceQzqc(const std::string& code, const std::string& gddm);
  void ShowSellProgress(int total, int left);
  // The sell quantity rule for base quantity b (fromAnswer: the variant of
  // the maximum-sellable answer and the Enter key, every mode but 2 gives b).
  long long SellQuantityFor(long long b, const std::string& code, const std::string& gddm, BOOL fromAnswer) const;
  // The account's first shareholder row completed for code's market; its
  // shareholder code empty when the account has none of that market.
  GddmRow MarketGddmRow(const std::string& code);

  // ---- Quotes: query, order book, push-quote client, mini-quote copy data
  //      (qz_quotes.cpp, qz_push_quote.cpp, qz_glance.cpp) ----
  // Order book and host quote query (qz_quotes.cpp). The book comes by
  // three paths; the display differs a little by path.
  enum class BookPath { kHostAnswer, kPushClient, kCopyData };
  // TRUE when the query for code went out (answer: WM_HOST_REPLY, kQuote).
  BOOL SendQuoteQuery(const std::string& code, BOOL newCode);
  LRESULT OnQuoteRequery(WPARAM wp, LPARAM lp);
  void ShowOrderBook(const host::HqBookInfo& book, BookPath path);
  void ClearOrderBook();
  void OnKillfocusBuyPrice();
  void OnKillfocusSellPrice();
  LRESULT OnHqPriceDblClk(WPARAM wp, LPARAM lp);
  // What OnTimer runs for TIMER_REQUERY and TIMER_REQUERY_RETRY.
  void OnRequeryTimer();
  void OnRequeryRetryTimer();
  // A quote answer's first row as a book (from all zero) and the security's
  // name; FALSE, book zeroed and name emptied, when the answer has no row.
  static BOOL BuildBookFromAnswer(IKrJob* answer, host::HqBookInfo* book, std::string* name);
  // The order book's price menu and its entries (qz_price_menu.cpp).
  LRESULT OnHqPriceMenu(WPARAM wp, LPARAM lp);
  void OnHqPriceBuy(UINT id);
  void OnHqPriceSell(UINT id);
  BOOL StartPushClient();
  LRESULT OnPushQuote(WPARAM wp, LPARAM lp);
  BOOL OnCopyData(CWnd* wnd, COPYDATASTRUCT* data);
  // Push subscription of the code set-up (qz_push_quote.cpp). End: cancels
  // the code subscribed (if any). Subscribe: while the client runs, a code
  // beginning "58" whose host record 122 allows pushing is offered to the
  // client with its class; TRUE when it took it (m_strPushCode and
  // m_nPushMarket then name it), FALSE: the code stays on host queries.
  void EndPushSubscription();
  BOOL SubscribePushCode(const std::string& code, int marketClass);
  // A book or record with a price that is not a number, negative or beyond
  // what a window message can carry (times 1000 in 32 bits).
  static BOOL IsDamagedBook(const host::HqBookInfo& book);

  // ---- Lists: tabs, refresh, order rows, holdings, fills (qz_list_tabs.cpp,
  //      qz_order_rows.cpp, qz_holdings.cpp, qz_fills.cpp) ----
  void InitListTabs();
  // Order rows of the cancellable-orders list (row keys 0..29998); key: one
  // taken before (TakeWtRowKey), -1 a new one.
  int AddWtRow(int side, const std::string& code, const std::string& name, const std::string& gddm,
               int quantity, double price, int wtfs, int zhlb, const std::string& zjzh,
               const std::string& xwdm, int key = -1);
  // accepted: the host took the order without giving its number; the row
  // stays open as sent instead of showing the status as a failure.
  void SetWtRowStatus(int rowKey, const std::string& wtbh, const std::string& status, BOOL accepted = FALSE);
  // A row's status text (finished: the row is done); the status column
  // grows to it when widen, or for the cancel-submitted text.
  void SetCdRowStatus(int rowKey, BOOL finished, const std::string& text, BOOL widen = FALSE);
  void FillWtList();
  void FillGfList();
  void LoadCachedGfList();
  void UpdateGfPrice(const std::string& code, float price);
  // A holding's price decimals: its security's as the host knows them, else
  // those recorded with it, else 2.
  int HoldingDecimals(const char* code, int recorded);
  void FillCjList();
  void FillCjSummary();
  void FillAllCjList();
  void FillAllCjSummary();
  void OnSelchangeListTab(NMHDR* nm, LRESULT* result);
  void OnRefresh();
  void OnSysSettings();
  LRESULT OnListRefresh(WPARAM wp, LPARAM lp);
  LRESULT OnListRefreshRun(WPARAM wp, LPARAM lp);
  LRESULT OnListRefreshCmd(WPARAM wp, LPARAM lp);
  LRESULT OnCjRefresh(WPARAM wp, LPARAM lp);
  void OnDblclkGfList(NMHDR* nm, LRESULT* result);
  // Lists state: the tab shown (0 detail, 1 summary); the all-fills reloads
  // pump messages, so a reload asked for meanwhile runs again after them.
  int m_nCurTab = 0;
  int m_bAllCjFilling = 0, m_bAllCjAgain = 0;
  int m_bAllCjHzFilling = 0, m_bAllCjHzAgain = 0;
  // The next row key of the orders list (under m_csWtRowSeq).
  int TakeWtRowKey();
  void FillAllCjListOnce();
  void FillAllCjSummaryOnce();
  template <class Once>
  void RunCoalesced(int& running, int& again, Once once);

  // ---- Timers, lock screen, price-lock menus, settings (step-12 operations;
  //      what this step needs: qz_timers.cpp, qz_lock_screen.cpp,
  //      qz_price_locks.cpp, qz_settings.cpp) ----
  void OnTimer(UINT_PTR id);
  LRESULT OnTradeLocked(WPARAM wp, LPARAM lp);
  void OnUnlock();
  void OnUnlockExit();
  void OnSoftKeyboard();
  // Lock screen state (qz_lock_screen.cpp): the overlay shown or hidden
  // over the working controls; centring it on the client area (also for
  // the layout while the host is locked).
  void ShowLockScreen(BOOL show);
  void CenterLockOverlay();
  // Empties m_strUnlockPwd (its characters overwritten first) and, with
  // clearEdit, the password edit.
  void DiscardUnlockPwd(BOOL clearEdit);
  void OnBuyLockMenu();
  void OnSellLockMenu();
  void OnBuyLockCommand(UINT id);   // 32858..32863, 32872, 32873, 38774
  void OnSellLockCommand(UINT id);  // 32864..32869, 32874, 32875, 38775
  // Price lock state (qz_price_locks.cpp). The setters lock a side at level
  // n - 1 (0 for n <= 0, never beyond 10) and store it at once.
  void SetBuyPriceLock(int n);
  void SetSellPriceLock(int n);
  void OnBuyUnlock();
  void OnSellUnlock();
  void ShowLockMenu(BOOL buy);
  void SetPriceLock(BOOL buy, int n);
  void FreePriceLock(BOOL buy);
  void StorePriceLock(BOOL buy);
  void ShowLockButton(BOOL buy, const std::string& caption, COLORREF colour);
  LRESULT OnSettingsReload(WPARAM wp, LPARAM lp);
  LRESULT OnAccountState(WPARAM wp, LPARAM lp);
  // Settings (qz_settings.cpp, with OnBuyOffset, OnSellOffset,
  // OnChangeOffsetEdit and OnLButtonDown): the percent edits' filters, and
  // the risk notice of a quote answer for code, at most once a day per
  // user, code and text, through the notice dialog of core/risk_notice.h.
  void OnChangeBuyOffsetPct();
  void OnChangeSellOffsetPct();
  void ShowRiskNotice(const char* code, const char* text);
  // Housekeeping (qz_housekeeping.cpp): the 1-second tick (clock, status
  // notice, prune pass of finished order rows) and the 100 ms funds line.
  void SecondTick();
  void UpdateFundsLine();
  void PruneFinishedRows();
  // A code edit still holds the refused code (else it is forgotten).
  bool RefusedCodeShown();

  // ======================= members =======================

  // Controls bound by DoDataExchange.
  CEdit m_editSellOffsetPct;  // 8903
  CEdit m_editBuyOffsetPct;   // 8902
  CEdit m_editSellOffset;     // 8898
  CEdit m_editBuyOffset;      // 8896
  CTradeListCtrl m_lstCjHz;   // 8649
  CTabCtrl m_tabList;         // 8648
  CEdit m_editSellCode;       // 8614
  CEdit m_editBuyCode;        // 8609
  CEdit m_editSellQty;        // 8668
  CEdit m_editSellPrice;      // 8667
  CEdit m_editBuyQty;         // 8666
  CEdit m_editBuyPrice;       // 8665
  CTradeListCtrl m_lstWt;     // 8670
  CTradeListCtrl m_lstGf;     // 8671
  CTradeListCtrl m_lstCj;     // 8158

  // Exchanged values.
  std::string m_strBuyPrice, m_strBuyQty, m_strSellPrice, m_strSellQty;
  std::string m_strBuyCode, m_strSellCode, m_strBuyName, m_strSellName;
  std::string m_strMaxBuy, m_strMaxSell;
  int m_bLinkCode = 1;
  std::string m_strUnlockPwd;  // the lock screen's password; wiped after each check
  int m_nBuyMode = -1;
  int m_nSellMode = -1;
  std::string m_strSellProgress;
  int m_bBuyOffset = 0;
  int m_bSellOffset = 0;
  std::string m_strBuyOffset, m_strSellOffset, m_strBuyOffsetPct, m_strSellOffsetPct;

  // Host controls.
  CLabel m_lblSellOffsetUnit;  // 8899
  CLabel m_lblBuyOffsetUnit;   // 8897
  CLabel m_lblBuyOffsetCaption;   // 8900
  CLabel m_lblSellOffsetCaption;  // 8901
  CLabel m_lblBalanceLine;     // 8733
  CLabel m_lblClock;           // 8653
  CLabel m_lblStatus;          // 8652 (busy notice)
  CLabel m_lblFundsLine;       // 8651
  CButtonEx m_btnRefresh;      // 8650
  CButtonEx m_btnSettings;     // 8647
  CSoftkeyBtEx m_btnSoftKeyboard;  // 1839
  CButtonEx m_btnUnlock;       // 1018
  CButtonEx m_btnUnlockExit;   // 1021
  CSafeEdit m_editUnlockPwd;   // 1076
  CLabel m_lblLink;            // 8632
  CLabel m_lblSellQtyCaption;  // 8623
  CLabel m_lblSellPriceCaption;  // 8622
  CLabel m_lblBuyQtyCaption;   // 8621
  CLabel m_lblBuyPriceCaption;  // 8620
  CButtonEx m_btnSellAll;      // 8619
  CButtonEx m_btnBuyAll;       // 8613
  CButtonEx m_btnSellLock;     // 8618
  CButtonEx m_btnBuyLock;      // 8612
  // The order book's labels in their declaration order: 1634, 1633, 1370,
  // 1369, 1368, 1371, 1364, 1365, 1366, 1367, 1629, 1376, 1374, 1373, 1372,
  // 1387, 1637, 1379, 1378, 1377.
  CLabel m_lblBook[20];
  CRadioButton m_rdoBuyAllIn, m_rdoBuyFixedQty, m_rdoBuyFixedAmount;   // 8654, 1591, 1215
  CRadioButton m_rdoSellAllOut, m_rdoSellFixedQty, m_rdoSellInParts;  // 8655, 1616, 1449
  CCheckBoxEx m_chkBuyOffset, m_chkSellOffset;  // 8894, 8895

  // Header controls and column records of the four lists.
  CXHeaderCtrl* m_pWtHeader = nullptr;
  CXHeaderCtrl* m_pGfHeader = nullptr;
  CXHeaderCtrl* m_pCjHeader = nullptr;
  CXHeaderCtrl* m_pCjHzHeader = nullptr;
  int m_nWtColCount = 0, m_nGfColCount = 0, m_nCjColCount = 0, m_nCjHzColCount = 0;
  int m_anWtColWidth[50] = {}, m_anWtColInitWidth[50] = {};
  int m_anGfColWidth[50] = {}, m_anGfColInitWidth[50] = {};
  int m_anCjColWidth[50] = {}, m_anCjColInitWidth[50] = {};
  int m_anCjHzColWidth[50] = {}, m_anCjHzColInitWidth[50] = {};

  // The account.
  ClientInfo* m_pClientInfo = nullptr;
  int m_nAccountKind = 0;
  int m_bClosing = 0;

  // The order click and its tally (orders group). What of it is out is the
  // order door's records' to say. Unknown: pieces that got no answer in
  // time; not sent: pieces held back that never left.
  DWORD m_dwWtClick = 0;  // the click whose end is still to come (0: none)
  int m_bWtAllSent = 0;   // its command returned: it sends nothing more
  UINT m_nWtEndText = 0;  // its end's trace text once it began to send
  int m_nBusyNoticeAge = 0;
  int m_nWtTotal = 0, m_nWtOk = 0, m_nWtFail = 0;
  int m_nWtUnknown = 0, m_nWtNotSent = 0;
  int m_bWtSplit = 0;
  int m_bWtSold = 0;  // the batch sold something
  int m_bIdle = 1;
  std::string m_strWtError;
  std::string m_strWtRefused;  // the door's first refusal of the click
  int m_bHotkeyBuy = 0, m_bHotkeySell = 0;
  // Cancel run (cancel group), a click of the cancel lane.
  DWORD m_dwCdClick = 0;  // the run whose end is still to come (0: none)
  int m_nCdSent = 0, m_nCdOk = 0, m_nCdFailed = 0;
  int m_nCdUnknown = 0, m_nCdNotSent = 0;
  int m_bCdAllSent = 0;
  int m_nCdSeq = 0;  // the bulk cancels' own row keys, for orders not listed
  // The side whose entries the current batch was read from (0 buy, 1 sell,
  // -1 none): its completion resets that side, wherever the user is now.
  int m_nWtSide = -1;
  // The cancel run in progress is a bulk cancel.
  int m_bCdBulk = 0;
  // Order rows whose request ended without an answer (keys), until the next
  // orders list reload settles them.
  std::set<int> m_unknownRows;

  // Code set-up and markets (entry group).
  int m_nCodeClass = 0;
  GddmRow m_buyGddmRow{};
  GddmRow m_sellGddmRow{};
  int m_bSellFromGf = 0;
  std::string m_strSellGfGddm, m_strSellGfZjzh, m_strSellGfXwdm;
  std::string m_strLastCode;
  // The code whose set-up or order the host refused: its notice stays
  // while a code edit still holds it.
  std::string m_strRefusedCode;
  int m_bSkipFirstSize = 1;

  // Quotes (quotes group).
  int m_nQuoteRetry = -1;
  int m_bQuoteAnswered = 1;
  int m_nQuoteMarket = -1;
  float m_fRefPrice = -1.0f;  // the reference price prices are coloured against; -1: no quote yet
  int m_nPriceDecimals = 3;
  std::string m_strPriceFmt = "%.2f";
  std::string m_strQuotedBuyCode, m_strQuotedSellCode;
  int m_bFillPriceOnce = 0;
  // Push-quote client.
  int m_bPushRunning = 0;
  PushClientApi m_pushClient;  // the library and its entry points, null until started
  std::string m_strPushCode;
  int m_nPushMarket = 0;
  DWORD m_dwPushStamp = 0;
  // Mini-quote copy data.
  time_t m_tLastGlance = 0;

  // Lists (lists group).
  int m_bLoadingLists = 0;
  int m_bCjRefreshing = 0;
  int m_bWtFilling = 0;
  int m_bWtRowBusy = 0;
  int m_bHasFinishedRows = 0;
  CCriticalSection m_csWtRowSeq;
  CCriticalSection m_csGf;
  int m_nWtRowSeq GUARDED_BY(m_csWtRowSeq) = 0;

  // Price locks.
  int m_bBlockBuy = 0, m_bBlockSell = 0;
  int m_nBuyMmp = 0, m_nSellMmp = 0;
  double m_dMenuPrice[5] = {};

  // Quick orders, sizing and the part-count table.
  int m_nActiveSide = -1;  // 0 buy side, 1 sell side
  int m_nBuyModeSaved = 0;
  int m_nAppliedBuyVolFlag = 0, m_nAppliedSellVolFlag = 0;
  int m_nQzqcNumAtSettings = 0;
  int m_nQzqcCount = 0;
  char m_szQzqcCode[100][10] = {};
  char m_szQzqcGddm[100][20] = {};
  int m_nQzqcLeft[100] = {};
  int m_nLastBfdyk = -1;

  // Fees, offsets, funds line, lock screen, settings.
  double m_dFeeRate = 0.0;
  double m_dMinFee = 5.0;
  double m_dBuyOffset = 0.0, m_dSellOffset = 0.0;
  double m_dBuyOffsetPct = 0.0, m_dSellOffsetPct = 0.0;
  std::string m_strFundsLine, m_strBalanceLine;
  int m_bTradeLockPosted = 0;
  int m_bLockShown = 0;
  int m_bRiskNoticeOpen = 0;

  CBrush m_brushEdit;

  // ---- Shell state (qz_panel.cpp, qz_layout.cpp, qz_timers.cpp) ----
  CFont m_fontBook;    // 12-pixel face of the order book
  CFont m_fontFunds;   // 10-pixel face of the funds lines
  host::StockStatusRecord m_hostQuoteRec{};  // the host's general quote record (type 122)

  // ---- housekeeping state (qz_housekeeping.cpp) ----
  ZjSummary m_zjCopy{};          // the account's funds block as last shown
  double m_adRefYkCopy[3] = {};  // reference-profit terms as last shown: holdings, now, base
  int m_bFundsShown = 0;         // the lines were built once since the account's funds came

  // ---- layout state (qz_layout.cpp) ----
  // Side by side the orders list holds half the lists' width, and the fills
  // and the tab row stand in the second column: the layout after that one
  // takes the width and the one-column places from here instead.
  struct OneColumnPlaces {
    int gap = 0;  // from the orders list's bottom to the fills' top
    int fillsLeft = 0, tabLeft = 0, buttonLeft = 0, clockLeft = 0;
  };
  int m_bLayoutTwoColumns = 0;
  int m_nLayoutListWidth = 0;
  OneColumnPlaces m_oneColumn{};

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  IAddin* m_pOwner = nullptr;
};
