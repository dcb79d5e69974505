// CDlgYtd: the pre-filled order view (feature "Stock.ytd", template 7023)
// that the host embeds in its frame. The trader composes a preset stock
// order with its trigger (first fill of a suspended stock or a market fill,
// a trigger price, or a trigger time); the place button stores it in the
// current account's preset-order list, where the trigger engine picks it
// up. Beside the entry the sibling's mini quote; on the right a tab shows
// the account's waiting pre-filled orders or its holdings.
//
// Threads: everything runs on the host's user-interface thread. The
// account's preset list is shared with the trigger workers: the list is
// copied under the preset lock and rows built from the copies; the delete
// button writes the live records' flags under the same lock. WM_YMD_DONE
// arrives sent from the preset worker's thread; only a block the engine
// offered (module/ymd_notices.h) is claimed, compared with the rows, never
// followed, and freed here.
//
// YtdPanelWnd holds the window while it exists and is cleared when it goes,
// so that the workers and the active-account handler stop addressing it.
//
// The members are grouped by the operations that own them; each group's
// operations live in the source file named in its heading.
#pragma once

#include <cstdint>
#include <string>

#include "core/feature_view.h"
#include "core/host_controls.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "platform/controls/afx_common_controls.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/kernel/clock.h"
#include "platform/ui/afx_controls.h"
#include "presets/ytd_ids.h"
#include "services/lists/trade_list.h"

class CXHeaderCtrl;
class IKrJob;
struct YmdInfo;

class CDlgYtd : public CFeatureView {
  DECLARE_DYNCREATE(CDlgYtd)
 public:
  // ---- Shell: construction, data exchange, set-up, layout, entry aids
  //      (ytd_panel.cpp) ----
  CDlgYtd();
  ~CDlgYtd() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;  // ytd_keys.cpp
  BOOL OnInitDialog() override;
  void OnOK() override { OnIgnoreCommand(); }
  void OnCancel() override { OnIgnoreCommand(); }

  void InitControls();
  void InitCombos();
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  LRESULT OnSettingsReload(WPARAM wp, LPARAM lp);
  void OnChangeQty();
  void OnChangePrice();
  void OnChangeTrigPrice();
  void OnDeltaPosPrice(NMHDR* nm, LRESULT* result);
  void OnDeltaPosQty(NMHDR* nm, LRESULT* result);
  void OnDeltaPosScan(NMHDR* nm, LRESULT* result);
  void OnDeltaPosTrigPrice(NMHDR* nm, LRESULT* result);
  void StepPrice(CEdit* edit, int delta);
  void StepQuantity(CEdit* edit, int delta);
  void StepScanInterval(CEdit* edit, int delta);
  void OnAutoOrder();
  // The host's message box with the information caption, owned by the view.
  int ShowMessage(const char* text, UINT type = MB_ICONINFORMATION);
  void FocusItem(UINT id);
  void ShowItem(UINT id, BOOL show);

  // ---- Placing (ytd_place.cpp) ----
  void OnPlaceOrder();

  // ---- Code entry and lookup (ytd_code.cpp) ----
  void OnChangeCode();
  void OnSetfocusCode();
  void LookupCode();
  static BOOL IsAutoGddmCode(const std::string& code);

  // ---- Order-entry choices and reset (ytd_choices.cpp) ----
  void InitDirectionCombo();
  void InitTrigTypeCombo();
  void InitCompareCombo();
  void FillGddmCombo();
  void OnSelchangeDirection();
  void OnSelchangeTrigType();
  void OnReset();
  static BOOL IsYtdZhlb(int zhlb);
  void SelectGddm(const ClientInfo* rec, int zhlb, const char* gddm);
  // The shareholder row a query or a placement starts from: the account's
  // first row, or the row the combo's selection stands for.
  GddmRow SelectedGddmRow(BOOL* selected = nullptr) const;

  // ---- Host queries and replies (ytd_replies.cpp) ----
  // The order check's shareholder-code choice for code (services/order_check.h).
  SHORT PickGddmForCode(const ClientInfo* rec, GddmRow* row, const char* code, int credit);
  BOOL SendCodeQuery(SHORT zhlb, const char* gddm, const char* code, int f130, char f213, int f166);
  BOOL QueryMaxBuy();
  BOOL SendFundsQuery();
  BOOL QueryMaxSell();
  LRESULT OnHostReply(WPARAM wp, LPARAM lp);
  // Whether a buyable (buy) or sellable answer was asked for what the view
  // shows now: the active account and the chosen direction.
  bool AnswerFitsView(IKrJob* answer, bool buy) const;
  void OnFundsReply(IKrJob* answer);
  void OnSellableReply(IKrJob* answer);
  void OnLookupReply(IKrJob* answer);
  void SendMaxBuyRequest(const std::string& f301);
  void ShowMaxValue(const std::string& text);

  // ---- Keyboard and mini quote (ytd_keys.cpp) ----
  LRESULT OnHqPriceClick(WPARAM wp, LPARAM lp);
  void ClearQuote();

  // ---- The pre-filled order list (ytd_list.cpp) ----
  void InitYtdList();
  void RefreshYtdList();
  void AddYtdRow(YmdInfo copy, YmdInfo* live);
  LRESULT OnYmdDone(WPARAM wp, LPARAM lp);
  void PurgeYtdRows();
  void OnSelectAll();
  void OnClearAll();
  void OnDeleteYtd();
  void OnTipList();
  void OnDblClkYtdList(NMHDR* nm, LRESULT* result);
  // One row's cells and fields at index (inserted there); widths grown.
  void WriteYtdRow(int index, const YmdInfo& r, YmdInfo* live, ClientInfo* rec, CDC* dc);
  void ArmCleanup();

  // ---- Holdings tab and list (ytd_holdings.cpp) ----
  void InitTab();
  void OnTabSelChange(NMHDR* nm, LRESULT* result);
  void SwitchTab();
  void InitGfList();
  void BuildQueryColumns(CTradeListCtrl* list, CXHeaderCtrl** header, int function, const std::string& title);
  int GetQueryColumnCount(int function);
  LRESULT FillGfList(WPARAM wp, LPARAM lp);
  BOOL SendGfQuery(int function, int zhlb, const char* gddm);
  void RefreshGfList(BOOL useCache);
  LRESULT OnViewRefresh(WPARAM wp, LPARAM lp);
  void OnDblClkGfList(NMHDR* nm, LRESULT* result);
  void RebuildGfColumns();
  void SendGfQueryForEntry();

  // ---- Timers and notifications (ytd_timers.cpp) ----
  void OnTimer(UINT_PTR id);
  LRESULT OnViewActivate(WPARAM wp, LPARAM lp);
  LRESULT OnCurAccountChanged(WPARAM wp, LPARAM lp);
  LRESULT OnAccountState(WPARAM wp, LPARAM lp);
  void OnChangeScan();
  void OnTrigTimeChange(NMHDR* nm, LRESULT* result);
  void OnKillFocusPrice();

  // ---- members, in the declared order ----
  CTradeListCtrl m_listGf;
  CTabCtrl m_tab;
  CComboBox m_cbGddm;
  CEdit m_edCode;
  CEdit m_edScan;
  CTradeListCtrl m_listYtd;
  CComboBox m_cbDirection;
  CComboBox m_cbCompare;
  CComboBox m_cbTrigType;
  CEdit m_edTrigPrice;
  CEdit m_edQty;
  CEdit m_edPrice;
  CDateTimeCtrl m_dtTrigger;
  std::string m_strPrice;
  std::string m_strQty;
  std::string m_strTrigPrice;
  std::string m_strScan = "5";
  std::string m_strCode;
  std::string m_strName;
  CTime m_tmTrigger{0};
  int m_bAutoOrder = FALSE;
  CLabel m_lblMaxTitle;
  CLabel m_lblMaxValue;
  CLabel m_lblQtyTitle;
  CLabel m_lblPriceTitle;
  CButtonEx m_btnPlace;
  CButtonEx m_btnDelete;
  CButtonEx m_btnClear;
  CButtonEx m_btnAll;
  CButtonEx m_btnReset;
  CLabel m_lblTrigTitle;
  CAddinGlanceCtrl m_quote;
  CButtonEx m_btnTip;
  CCheckBoxEx m_chkAuto;
  CXHeaderCtrl* m_pHdrYtd = nullptr;
  CXHeaderCtrl* m_pHdrGf = nullptr;
  struct ColumnRecord {
    int count = 0;
    int base[ytd::kMaxColumns] = {};
    int width[ytd::kMaxColumns] = {};
  };
  ColumnRecord m_colsYtd;
  ColumnRecord m_colsGf;
  int m_nPriceDecimals = 2;
  std::string m_strPriceFmt = "%.2f";
  std::string m_strLookupCode;
  int m_nUnitKind = -1;  // shares until a lookup says otherwise
  std::string m_strSellXwdm;
  std::string m_strSellGddm;
  SHORT m_nMarket = -1;
  int m_nSecType = 0;
  int m_bListRefreshing = FALSE;
  int m_bRowAdding = FALSE;
  int m_bRowsMarking = FALSE;
  int m_bCleanupArmed = FALSE;
  int m_bDeleting = FALSE;
  int m_bSelecting = FALSE;
  std::string m_strLookupGddm;
  // The entries of the last stored preset and when: the second click of a
  // double click stores no second one.
  std::string m_strLastPlaced;
  DWORD m_dwLastPlaced = 0;
  std::int64_t m_nMaxSell = 0;
  double m_dFeeRate = 0.0008;
  struct GfFields {
    std::uint32_t count = 0;
    WORD field[ytd::kGfFieldRoom] = {};
    char header[ytd::kGfFieldRoom][30] = {};
  };
  GfFields m_gfFields;
  int m_nGfSavedCols = 0;
  int m_nCurTab = 0;
  int m_nBz = 0;

  DECLARE_MESSAGE_MAP()
};
