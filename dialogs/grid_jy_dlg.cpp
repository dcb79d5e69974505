#include "dialogs/grid_jy_dlg.h"

#include <cstring>

#include "accounts/account_indexes.h"
#include "accounts/order_split.h"
#include "accounts/request_throttle.h"
#include "core/preset_files.h"
#include "dialogs/dialog_helpers.h"
#include "host/addin.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/random.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "resources/grid_jy_dialog.h"
#include "services/account_kinds.h"
#include "services/account_snapshots.h"
#include "services/edit_helpers.h"
#include "services/host_jobs.h"
#include "services/host_objects.h"
#include "services/order_check.h"
#include "services/order_gate.h"
#include "services/shareholder_codes.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"
#include "triggers/triggered_order.h"

namespace {

namespace f = host::field;

constexpr UINT kStrTradeLocked = 10061;   // 交易系统已经锁定,请解锁后继续交易!
constexpr UINT kStrEnterPrice = 10133;    // 请输入委托价格!
constexpr UINT kStrEnterQuantity = 10134; // 请输入委托数量!
constexpr UINT kStrEnterCode = 10414;     // 请输入证券代码!
constexpr UINT kStrAddFailed = 10379;     // 增加预埋单失败!
constexpr UINT kStrAddFailedCaption = 10380;  // 增加错误1
constexpr UINT kStrNoGddm = 11255;        // 该帐户没有此市场的股东代码!
constexpr UINT kStrEnterStep = 11256;     // 请输入网格间距!
constexpr UINT kStrEnterSteps = 11257;    // 请输入网格数!
constexpr UINT kStrSendFailed = 10417;    // 提交请求失败!

constexpr int kInputDigits = 1;
constexpr int kInputDecimal = 4;
constexpr int kReverseShown = 26;
constexpr int kActionIds[8] = {IDC_GRID_BUY,    IDC_GRID_SELL, IDC_GRID_PRESET_BUY,   IDC_GRID_PRESET_SELL,
                               IDC_GRID_CHASE,  IDC_GRID_DIP,  IDC_GRID_TAKE_PROFIT,  IDC_GRID_STOP_LOSS};
constexpr int kMaxQuantity = 999999999;

}  // namespace

CGridJyDlg::CGridJyDlg(IAddin* owner, CWnd* parent)
    : CSkinDialog((RegisterGridJyDialog(), IDD_GRID_JY), parent), m_pParent(parent) {
  m_helpers.AttachFromOwner(owner);
}

CGridJyDlg::~CGridJyDlg() = default;

BEGIN_MESSAGE_MAP(CGridJyDlg, CDialog)
  ON_BN_CLICKED(IDC_GRID_BUY, OnBuy)
  ON_BN_CLICKED(IDC_GRID_SELL, OnSell)
  ON_BN_CLICKED(IDC_GRID_PRESET_BUY, OnPresetBuy)
  ON_BN_CLICKED(IDC_GRID_PRESET_SELL, OnPresetSell)
  ON_BN_CLICKED(IDC_GRID_CHASE, OnChase)
  ON_BN_CLICKED(IDC_GRID_DIP, OnDip)
  ON_BN_CLICKED(IDC_GRID_TAKE_PROFIT, OnTakeProfit)
  ON_BN_CLICKED(IDC_GRID_STOP_LOSS, OnStopLoss)
  ON_BN_CLICKED(IDC_GRID_REVERSE, OnReverse)
  ON_EN_CHANGE(IDC_GRID_PRICE, OnChangePrice)
  ON_EN_CHANGE(IDC_GRID_QUANTITY, OnChangeQuantity)
  ON_EN_CHANGE(IDC_GRID_STEP, OnChangeStep)
  ON_EN_CHANGE(IDC_GRID_STEPS, OnChangeSteps)
  ON_EN_SETFOCUS(IDC_GRID_PRICE, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_GRID_QUANTITY, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_GRID_STEP, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_GRID_STEPS, OnEditSetFocus)
  ON_MESSAGE(host::WM_HOST_REPLY, OnHostReply)
END_MESSAGE_MAP()

void CGridJyDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GRID_PRICE, m_editPrice);
  DDX_Control(dx, IDC_GRID_QUANTITY, m_editQuantity);
  DDX_Control(dx, IDC_GRID_STEP, m_editStep);
  DDX_Control(dx, IDC_GRID_STEPS, m_editSteps);
  DDX_Text(dx, IDC_GRID_PRICE, m_strPrice);
  DDX_Text(dx, IDC_GRID_QUANTITY, m_strQuantity);
  DDX_Text(dx, IDC_GRID_STEP, m_strStep);
  DDX_Text(dx, IDC_GRID_STEPS, m_strSteps);
  DDX_Check(dx, IDC_GRID_REVERSE, m_bReverse);
  for (int i = 0; i < 8; ++i) ReplaceDlgItemOnce(m_btnActions[i], m_helpers.pPort, m_hWnd, kActionIds[i]);
  ReplaceDlgItemOnce(m_btnCancel, m_helpers.pPort, m_hWnd, IDCANCEL);
  ReplaceDlgItemOnce(m_checkReverse, m_helpers.pPort, m_hWnd, IDC_GRID_REVERSE);
}

BOOL CGridJyDlg::OnInitDialog() {
  m_strSteps = Format("%d", m_nSteps);
  m_bReverse = m_nReverseMode == kReverseShown && SettingValue(SysSettings.BFSGRID) ? TRUE : FALSE;
  CSkinDialog::OnInitDialog();
  // The base's exchange wrote to the placeholders: once more into the
  // host's controls.
  UpdateData(FALSE);
  if (m_nReverseMode != kReverseShown) {
    if (CWnd* reverse = GetDlgItem(IDC_GRID_REVERSE)) {
      reverse->ShowWindow(SW_HIDE);
      reverse->EnableWindow(FALSE);
    }
  }
  SetDlgItemText(IDC_GRID_STOCK, Format("%s %s", m_strZqdm, m_strZqmc).c_str());
  ClientInfo* account = Account();
  SetDlgItemText(IDC_GRID_ACCOUNT, account ? dialogs::AccountLabel(m_helpers, account).c_str() : "");
  EnableActions(account ? TRUE : FALSE);
  dialogs::CentreDialog(m_helpers, this, m_pParent);
  return TRUE;
}

// Enter starts nothing: every action has its own key.
void CGridJyDlg::OnOK() {}

ClientInfo* CGridJyDlg::Account() {
  if (m_bUseCurrent) return CurrentAccount();
  const int branch = Atoi(m_szBranch);
  const std::string id(m_szAccountId, strnlen(m_szAccountId, sizeof m_szAccountId));
  if (id.empty()) return nullptr;
  ClientInfo* records[kSnapshotCapacity] = {};
  const int n = SnapshotAccounts(records, kSnapshotCapacity);
  for (int i = 0; i < n; ++i) {
    ClientInfo* r = records[i];
    if (r && r->bLoggedIn && r->nBranch == branch && r->szAccountId == id) return r;
  }
  return nullptr;
}

void CGridJyDlg::EnableActions(BOOL on) {
  for (int id : kActionIds)
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(on);
}

BOOL CGridJyDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam >= VK_F1 && msg->wParam <= VK_F8) {
    const int action = static_cast<int>(msg->wParam - VK_F1);
    CWnd* button = GetDlgItem(kActionIds[action]);
    if (button && button->IsWindowEnabled()) RunAction(action);
    return TRUE;
  }
  return CSkinDialog::PreTranslateMessage(msg);
}

void CGridJyDlg::OnBuy() { RunAction(0); }
void CGridJyDlg::OnSell() { RunAction(1); }
void CGridJyDlg::OnPresetBuy() { RunAction(2); }
void CGridJyDlg::OnPresetSell() { RunAction(3); }
void CGridJyDlg::OnChase() { RunAction(4); }
void CGridJyDlg::OnDip() { RunAction(5); }
void CGridJyDlg::OnTakeProfit() { RunAction(6); }
void CGridJyDlg::OnStopLoss() { RunAction(7); }

void CGridJyDlg::OnReverse() {
  UpdateData(TRUE);
  if (m_nReverseMode != kReverseShown) return;
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.BFSGRID = m_bReverse ? TRUE : FALSE;
  }
  SaveSysSettings(m_helpers.pPort, SYSSET_BFSGRID);
}

void CGridJyDlg::OnChangePrice() { FilterEditInput(this, &m_editPrice, kInputDecimal, m_nPriceDecimals); }
void CGridJyDlg::OnChangeQuantity() { FilterEditInput(this, &m_editQuantity, kInputDigits, -1); }
void CGridJyDlg::OnChangeStep() { FilterEditInput(this, &m_editStep, kInputDecimal, m_nPriceDecimals); }
void CGridJyDlg::OnChangeSteps() { FilterEditInput(this, &m_editSteps, kInputDigits, -1); }

bool CGridJyDlg::ReadGrid(Grid* grid) {
  UpdateData(TRUE);
  std::string text = m_strPrice;
  TrimString(text);
  grid->price = dialogs::TextNumber(text);
  if (!(grid->price > 0)) {
    dialogs::Refuse(m_helpers, this, Res(kStrEnterPrice), IDC_GRID_PRICE);
    return false;
  }
  const long long quantity = Atoi64(m_strQuantity);
  if (quantity <= 0 || quantity > kMaxQuantity) {
    dialogs::Refuse(m_helpers, this, Res(kStrEnterQuantity), IDC_GRID_QUANTITY);
    return false;
  }
  grid->quantity = static_cast<int>(quantity);
  const long levels = dialogs::TextInteger(m_strSteps);
  if (levels <= 0 || levels > kMaxSteps) {
    dialogs::Refuse(m_helpers, this, Res(kStrEnterSteps), IDC_GRID_STEPS);
    return false;
  }
  grid->levels = static_cast<int>(levels);
  grid->step = dialogs::TextNumber(m_strStep);
  // Every level's price stays above 0, and several levels need a step.
  if (grid->levels > 1 && (!(grid->step > 0) || !(grid->price - grid->step * (grid->levels - 1) > 0))) {
    dialogs::Refuse(m_helpers, this, Res(kStrEnterStep), IDC_GRID_STEP);
    return false;
  }
  return true;
}

void CGridJyDlg::RunAction(int action) {
  if (m_nOut > 0) return;
  ClientInfo* account = Account();
  if (!account) return;
  Grid grid;
  if (!ReadGrid(&grid)) return;
  // What every level is for: a code the host knows, the account's
  // shareholder code of its market, a price and a step in the code's own
  // decimals (so every level's price is one). Refused: said, entries kept.
  OrderAsk ask;
  ask.code = m_strZqdm;
  ask.account = account;
  ask.price = grid.price;
  OrderTarget target;
  OrderRefusal why = CheckOrder(m_helpers.pPort, ask, &target);
  if (why == OrderRefusal::kNone && grid.levels > 1 && !PriceFitsDecimals(grid.step, target.decimals)) {
    ask.price = grid.step;
    why = OrderRefusal::kPriceDecimals;
  }
  if (why != OrderRefusal::kNone) {
    dialogs::Box(m_helpers, this, OrderRefusalText(why, ask, target), MB_ICONINFORMATION);
    return;
  }
  m_nLastAction = action;
  switch (action) {
    case 0:
    case 1:
      SendOrders(account, grid, action);
      break;
    case 2:
    case 3:
      AppendPresetFile(account, grid, action - 2);
      break;
    default:
      AddPresets(account, grid, action - 4);
      break;
  }
}

namespace {

// The account's shareholder row for the security, or false (with the
// market of the security in *market).
bool MarketRow(const HostHelpers& h, ClientInfo* account, const std::string& code, GddmRow* row,
               host::StockLookupInfo* info) {
  if (!dialogs::LookupStock(h, code.c_str(), info)) return false;
  *row = FirstGddmRow(account);
  if (ChooseGddm(account, row, info->marketClass, FALSE) < 0) return false;
  row->gddm[sizeof row->gddm - 1] = '\0';
  return true;
}

}  // namespace

void CGridJyDlg::SendOrders(ClientInfo* account, const Grid& grid, int side) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || !port) return;
  host::StockLookupInfo info{};
  GddmRow row{};
  if (!dialogs::LookupStock(m_helpers, m_strZqdm.c_str(), &info)) {
    dialogs::Refuse(m_helpers, this, Res(kStrEnterCode), IDC_GRID_PRICE);
    return;
  }
  if (!MarketRow(m_helpers, account, m_strZqdm, &row, &info)) {
    dialogs::Box(m_helpers, this, Res(kStrNoGddm), MB_ICONINFORMATION);
    return;
  }
  HostRef<IKrClient> client(port->GetClient(account->szToken.c_str()));
  if (!client) return;
  const int decimals = info.decimals > 0 ? info.decimals : m_nPriceDecimals;
  m_nOut = 0;
  m_nOk = 0;
  m_strError.clear();
  EnableActions(FALSE);
  fyx::CrtSrand(static_cast<unsigned>(fyx::CrtTime()));
  const auto keepGoing = [] { return g_bExit == 0; };
  for (int level = 0; level < grid.levels; ++level) {
    const double price = side == 0 ? grid.price - grid.step * level : grid.price + grid.step * level;
    OrderSplitter pieces(SplitOrderQuantity(static_cast<signed char>(info.spare), m_strZqdm.c_str(), grid.quantity),
                         grid.quantity);
    while (pieces.Left() > 0) {
      // The host's lock is asked before every order: a lock that comes
      // while the grid goes out stops the rest.
      if (!OrderGateOpen(port, false,
                         [this] { dialogs::Box(m_helpers, this, Res(kStrTradeLocked), MB_ICONINFORMATION); })) {
        level = grid.levels;
        break;
      }
      const long long piece = pieces.Next(keepGoing);
      if (piece <= 0) break;
      OrderJobFields order;
      order.side = side;
      order.accountClass = row.nzhlb;
      order.gddm = row.gddm;
      order.name = m_strZqmc;
      order.code = m_strZqdm;
      order.price = price;
      order.decimals = decimals;
      order.quantity = static_cast<int>(piece);
      order.priceType = 0;
      order.kind133 = 0;
      HostRef<IKrJob> job = MakeOrderJob(client.get(), order);
      if (!job) break;
      ++m_nOut;
      SendThrottled(account, job.get(), m_hWnd, host::WM_HOST_REPLY, host::tag::kOrder);
    }
  }
  if (m_nOut == 0) EnableActions(TRUE);
}

LRESULT CGridJyDlg::OnHostReply(WPARAM wp, LPARAM lp) {
  if (m_nOut <= 0 || static_cast<DWORD>(lp) != host::tag::kOrder || !m_helpers.pPort) return 0;
  HostRef<IKrJob> answer(m_helpers.pPort->GetAnswerJob(static_cast<DWORD>(wp)));
  if (!answer) return 0;
  --m_nOut;
  if (answer->GetReturnCode() != 0) {
    const char* error = answer->GetErrorText();
    if (m_strError.empty()) m_strError = error && *error ? error : Res(kStrSendFailed);
  } else {
    ++m_nOk;
  }
  answer.reset();
  if (m_nOut > 0) return 0;
  if (!m_strError.empty()) dialogs::Box(m_helpers, this, m_strError, MB_ICONINFORMATION);
  if (m_nOk > 0) {
    EndDialog(IDOK);
  } else {
    EnableActions(TRUE);
  }
  return 0;
}

void CGridJyDlg::AppendPresetFile(ClientInfo* account, const Grid& grid, int side) {
  IAddinPort* port = m_helpers.pPort;
  if (!port) return;
  host::StockLookupInfo info{};
  GddmRow row{};
  // Never a record of an unknown code or with another market's code.
  if (!MarketRow(m_helpers, account, m_strZqdm, &row, &info)) {
    dialogs::Box(m_helpers, this, Res(kStrNoGddm), MB_ICONINFORMATION);
    return;
  }
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::vector<YmdFileRecord> records(static_cast<size_t>(grid.levels));
  for (int level = 0; level < grid.levels; ++level) {
    YmdFileRecord& r = records[static_cast<size_t>(level)];
    PutField(r.zqdm, sizeof r.zqdm, m_strZqdm);
    PutField(r.zqmc, sizeof r.zqmc, m_strZqmc);
    r.bsflag = side == 0 ? '0' : '1';
    PutField(r.gddm, sizeof r.gddm, row.gddm);
    r.setcode = static_cast<std::uint16_t>(row.nzhlb);
    r.wtsl = grid.quantity;
    r.wtfs = 0;
    r.wtjg = static_cast<float>(side == 0 ? grid.price - grid.step * level : grid.price + grid.step * level);
    r.wtrq = static_cast<std::uint32_t>(now.wYear * 10000 + now.wMonth * 100 + now.wDay);
  }
  YmdFileResult result = YmdFileResult::kFailed;
  {
    HostRef<IKrClient> client(port->GetClient(account->szToken.c_str()));
    IKrUser* user = client ? AcquireClientUser(client.get()) : nullptr;
    YmdFileAccess file;
    if (client && ResolveYmdFile(port, account->szSummaryUid, account->szMaskedUid, client.get(), user,
                                 kYmdKeyFormat, &file))
      result = AppendYmdFileRecords(file, records.data(), records.size());
    if (user) user->Release();
  }
  if (result != YmdFileResult::kDone) {
    if (m_helpers.pGui)
      m_helpers.pGui->MessageBox(Res(kStrAddFailed), Res(kStrAddFailedCaption), MB_ICONINFORMATION, m_hWnd, 0);
    EndDialog(IDCANCEL);
    return;
  }
  AnnounceYmdFileChange(port);
  EndDialog(IDOK);
}

void CGridJyDlg::AddPresets(ClientInfo* account, const Grid& grid, int kind) {
  host::StockLookupInfo info{};
  GddmRow row{};
  if (!MarketRow(m_helpers, account, m_strZqdm, &row, &info)) {
    dialogs::Box(m_helpers, this, Res(kStrNoGddm), MB_ICONINFORMATION);
    return;
  }
  // Chase (0) and take profit (2) step up, dip (1) and stop loss (3) down.
  const bool up = kind == 0 || kind == 2;
  SYSTEMTIME now;
  GetLocalTime(&now);
  YmdInfo y;
  y.BRUNNING = 1;
  y.mdfs = 0;
  y.mdtype = kind;
  y.bsflag = static_cast<SHORT>(kind < 2 ? 0 : 1);
  y.wtfs = 0;
  y.mdsj = {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  std::snprintf(y.zqdm, sizeof y.zqdm, "%s", m_strZqdm.c_str());
  std::snprintf(y.zqmc, sizeof y.zqmc, "%s", Cut936(m_strZqmc, 19).c_str());
  std::snprintf(y.gddm, sizeof y.gddm, "%s", row.gddm);
  y.zhlb = row.nzhlb;
  y.wtsl = grid.quantity;
  y.xsflag = info.decimals > 0 ? info.decimals : m_nPriceDecimals;
  y.setcode = ZhlbToSetcode(row.nzhlb);
  y.bfswt = m_bReverse ? TRUE : FALSE;
  y.bnolimitfs = SettingValue(SysSettings.BNOLIMITFSWT) ? TRUE : FALSE;
  y.fswtnum = SettingValue(SysSettings.FSWTCS);
  for (int level = 0; level < grid.levels && !g_bExit; ++level) {
    y.cfjg = up ? grid.price + grid.step * level : grid.price - grid.step * level;
    YmdInfo* stored = AddYmdRecord(account, y);
    // Told after the preset lock is left (AddYmdRecord releases it).
    const HWND panel = g_hVipPanelWnd.load();
    if (stored && panel && ::IsWindow(panel))
      ::SendMessage(panel, WM_YMD_ADDED, reinterpret_cast<WPARAM>(stored), reinterpret_cast<LPARAM>(account));
  }
  EndDialog(IDOK);
}
