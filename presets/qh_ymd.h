// CQhYmd: the futures preset-order view "期货预埋单" (feature "future.tjymd",
// template 7034) that the host embeds in its frame. The user picks a futures
// contract, open/close, trading code, price type, price and float,
// quantity, the watched quote price with its comparison and trigger price
// and the hit count, and presses "买 埋" or "卖 埋"; the view appends a
// futures preset order to the current account's preset list, which the
// trigger engine carries out. Three tab pages show the account's futures
// presets, its positions as the host answers them and the user's own
// contracts.
//
// Host queries (contracts 1506, trading codes 1122, funds 104, positions
// 1114/1502, available quantities 110) go out with the view as reply
// window and come back as WM_HOST_REPLY by tag; the view is busy from the
// contracts, funds and positions queries until their replies. Answers are
// kept in the host's cache; every list is rebuilt from a cached answer.
//
// The preset list is rebuilt from copies taken under the account's preset
// lock; a row refers to the account's record only by pointer, compared,
// and written (the delete command) only under that lock. The trigger
// engine's WM_YMD_DONE reaches the view through QhYmdPanelWnd, which the
// view sets at its start and clears when its window goes.
//
// Threads: the user-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/feature_view.h"
#include "core/host_controls.h"
#include "module/list_records.h"
#include "platform/controls/afx_common_controls.h"
#include "platform/ui/afx_controls.h"
#include "presets/qh_ids.h"
#include "services/lists/trade_list.h"

class IAddinPort;
class IKrJob;
struct ClientInfo;

// Widths of one list: column count, header-text widths, current widths.
struct ListLayout {
  int nCount = 0;
  int anHeader[qh::kMaxListColumns] = {};
  int anWidth[qh::kMaxListColumns] = {};
};

// The columns placed in the positions list: host field id and title.
struct PositionColumns {
  int nCount = 0;
  WORD anField[qh::kMaxPosColumns] = {};
  char aszTitle[qh::kMaxPosColumns][30] = {};
};

// The characters after the first "." of text; 0 without one.
int CountDecimals(std::string text);
// Sends one query on the active trading client, answered as WM_HOST_REPLY
// with tag to wnd; with a view, the view turns busy first (and back when
// nothing could be sent). 1 when sent, else 0.
int SendQhQuery(CFeatureView* view, IAddinPort* port, HWND wnd, WORD function, DWORD tag);
// Reads the active user's custom-contract file into ZdyhyTable: bounded to
// the block, the count clamped to 0..50, every text field terminated; a
// user id that holds a path separator, a missing or a short file leave the
// table as it was. Returns whether the table was replaced.
bool LoadZdyhyFile(IAddinPort* port);
// The file name for a user: empty when the id could lead outside the folder.
std::string ZdyhyFileName(const std::string& folder, const std::string& userId);

class CQhYmd : public CFeatureView {
  DECLARE_DYNCREATE(CQhYmd)
 public:
  CQhYmd();
  ~CQhYmd() override;

  // ---- the view's own operations (qh_ymd.cpp) ----
  void OnContractChanged();
  void ShowTabPage();
  // ---- placing (qh_place.cpp) ----
  void PlaceOrder(int nBs);
  // ---- list rows (qh_rows.cpp) ----
  void FillPresetList();
  void AddPresetRow(YmdInfo preset, YmdInfo* pRecord);
  void PurgeFinishedRows();
  int FillPositionsList();
  void FillCustomList();
  // ---- set-up (qh_setup.cpp) ----
  void InitListsAndTabs();
  void LoadContractInfo();
  void SetupQueryColumns(CTradeListCtrl& list, CXHeaderCtrl*& header, ListLayout& layout, int function,
                         UINT title, PositionColumns& columns, int& storedCount);
  int GetQueryColumnCount(int function);
  // ---- host requests (qh_replies.cpp) ----
  BOOL SendPositionsQuery(int nFunction);
  void RefreshPositions(BOOL bUseCache);
  BOOL SendContractsQuery();
  BOOL SendFundsQuery();
  void QueryMaxQuantities();
  void LoadContracts();
  void LoadTradingCodes();
  // Sends the trading-code query unless one is out already: the contracts'
  // reply and the view's own loading both ask for the codes.
  void AskTradingCodes();
  // The contract the form holds is kept across an account change and the
  // reload of the lists, and chosen again, with the current account's
  // trading codes, once both lists are known.
  void KeepChosenContract();
  void RestoreKeptContract();
  // ---- form (qh_form.cpp) ----
  void ClearQuoteCode();
  void OnSelchangeOffset();

  // What the tests and the scenario player read.
  const std::array<std::string, 6>& Available() const { return m_strAvail; }
  const char* AccountLine(int i) const { return m_acctLines[i]; }
  const std::string& ContractName() const { return m_strContractName; }
  const std::string& Exchange() const { return m_strExchange; }
  const char* Tick() const { return m_szTick; }
  int PriceDecimals() const { return m_nPriceDecimals; }
  int PositionsFunction() const { return m_nGfFunc; }
  int StoredLayoutCount() const { return m_nGfFields; }
  const PositionColumns& PositionFields() const { return m_gfFields; }
  bool CleanupArmed() const { return m_bCleanupArmed != 0; }
  int CurrentTab() const { return m_nCurTab; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnCancel() override {}

  // Message handlers, in the map's order.
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  void OnChangeQty();
  void OnChangePrice();
  void OnSelChangeTab(NMHDR* nm, LRESULT* result);
  void OnBuy();
  void OnDeltaposPriceFloatSpin(NMHDR* nm, LRESULT* result);
  void OnDeltaposTriggerPriceSpin(NMHDR* nm, LRESULT* result);
  void OnDeltaposQuantitySpin(NMHDR* nm, LRESULT* result);
  void OnDeltaposPriceSpin(NMHDR* nm, LRESULT* result);
  void OnSelectAll();
  void OnReset();
  void SelectContractEntry(const std::string& code);
  void OnChangePriceFloat();
  void OnSelchangeContract();
  void OnEditchangeContract();
  void OnDelete();
  void OnAutoPlace();
  void OnTipList();
  void OnChangeTriggerPrice();
  void OnClearAll();
  void OnQueryMaxQty();
  void OnSelchangePriceKind();
  void OnDblclkPositionsList(NMHDR* nm, LRESULT* result);
  void OnSell();
  void OnChangeHitCount();
  void OnDeltaposHitCountSpin(NMHDR* nm, LRESULT* result);
  void OnDblclkCustomList(NMHDR* nm, LRESULT* result);
  LRESULT OnViewActivate(WPARAM wp, LPARAM lp);
  LRESULT OnHostReply(WPARAM wp, LPARAM lp);
  LRESULT OnHqPriceClick(WPARAM wp, LPARAM lp);
  LRESULT OnCurAccountChanged(WPARAM wp, LPARAM lp);
  LRESULT OnAccountState(WPARAM wp, LPARAM lp);
  LRESULT OnYmdDone(WPARAM wp, LPARAM lp);
  LRESULT OnListSorted(WPARAM wp, LPARAM lp);
  LRESULT OnViewRefresh(WPARAM wp, LPARAM lp);
  LRESULT OnIgnoreMessage(WPARAM, LPARAM) { return 0; }
  void OnIgnore() {}

  DECLARE_MESSAGE_MAP()

 private:
  // Helpers of the handlers.
  void LayoutLists();
  void InitPresetList();
  void InitPositionsList();
  void InitCustomList();
  void InitCombos();
  void InitTabs();
  void FillOffsetCombo();
  void FillPriceKindCombo();
  void FillTriggerKindCombo();
  void FillCompareCombo();
  void StyleList(CTradeListCtrl& list, UINT title, bool fixedMenu);
  void AddFixedColumns(CTradeListCtrl& list, ListLayout& layout, const UINT* titles, const int* formats, int n);
  void StepPrice(std::string& value, UINT editId, int delta);
  void SpinDone(UINT editId, const std::string& text);
  void SetPresetRowTexts(int row, const YmdInfo& preset, ClientInfo* rec, YmdInfo* record);
  void WidenColumn(ListLayout& layout, CTradeListCtrl& list, int column, const std::string& text);
  void ApplyWidths(CTradeListCtrl& list, const ListLayout& layout);
  void StartCleanupTimer();
  std::string ComboText(const CComboBox& combo, int item) const;
  std::string SelectedText(const CComboBox& combo) const;
  IKrJob* CachedJob(int function);
  void SetLabelText(CLabel& label, UINT id, const std::string& text);
  bool ChooseContractRow(const std::string& code, bool fillTradingCodes);
  void MessageAndFocus(UINT textId, UINT focusId);

 public:
  // Members, in the declaration order of the class.
  CTradeListCtrl m_listZdy;
  CEdit m_edHitCount;
  CEdit m_edQty;
  CEdit m_edPrice;
  CTabCtrl m_tab;
  CTradeListCtrl m_listYmd;
  CComboBox m_cbKp;
  CEdit m_edPriceFloat;
  CComboBox m_cbContract;
  CTradeListCtrl m_listGf;
  CComboBox m_cbTrigKind;
  CEdit m_edTrigPrice;
  CComboBox m_cbCompare;
  CComboBox m_cbJybm;
  CComboBox m_cbPriceType;
  int m_bAutoWt = FALSE;
  int m_bHedge = FALSE;
  std::string m_strTrigPrice;
  std::string m_strPriceFloat;
  std::string m_strPrice;
  std::string m_strQty;
  std::string m_strContract;
  std::string m_strHitCount = "1";
  CButtonEx m_btnSell, m_btnBuy, m_btnAll, m_btnReset, m_btnDelete, m_btnTip, m_btnClear;
  CLabel m_lblSellAvail, m_lblBuyAvail, m_lblFunds, m_lblRule;
  CAddinGlanceCtrl m_quote;
  CCheckBoxEx m_chkAutoWt, m_chkHedge;
  CXHeaderCtrl* m_pHdrYmd = nullptr;
  CXHeaderCtrl* m_pHdrGf = nullptr;
  CXHeaderCtrl* m_pHdrZdy = nullptr;
  ListLayout m_colsYmd, m_colsGf, m_colsZdy;
  PositionColumns m_gfFields;
  int m_nGfFields = 0;
  int m_nCurTab = 0;
  // State flags of the preset list (what keeps the clean-up away).
  int m_bRowsFilling = FALSE;
  int m_bRowsRefreshing = FALSE;
  int m_bMarkingDone = FALSE;
  int m_bDeleting = FALSE;
  int m_bCleanupArmed = FALSE;
  int m_nPriceDecimals = 0;
  int m_nGfFunc = qh::kFnPositions;
  char m_acctLines[10][32] = {};
  std::string m_strContractName;
  char m_szTick[16] = {};
  std::string m_strExchange;
  std::array<std::string, 6> m_strAvail;
  int m_bNewContract = TRUE;
  BOOL m_bTradingCodesAsked = FALSE;  // a 1122 query is out, not answered yet
  std::string m_strKeptContract;       // chosen again once the new account's codes are known
  BOOL m_bAvailAfterFunds = FALSE;     // a new account's quantities wait for its funds
  int m_bSelecting = FALSE;
  int m_bCleanupGuard = FALSE;  // one clean-up at a time
};
