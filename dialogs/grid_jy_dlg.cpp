#include "dialogs/grid_jy_dlg.h"

#include <cstring>
#include <vector>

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
constexpr UINT kStrAddFailed = 10379;     // 增加预埋单失败!
constexpr UINT kStrAddFailedCaption = 10380;  // 增加错误1
constexpr UINT kStrEnterStep = 11256;     // 请输入网格间距!
constexpr UINT kStrEnterSteps = 11257;    // 请输入网格数!
constexpr UINT kStrSendFailed = 10417;    // 提交请求失败!
constexpr UINT kStrGaveUp = 11460;        // 已发出 %d 笔, 其中 %d 笔结果未知; 未发出 %d 笔
constexpr UINT kStrHeldDropped = 11461;   // the account logged out or was reset: not sent

constexpr int kInputDigits = 1;
constexpr int kInputDecimal = 4;
constexpr int kReverseShown = 26;
constexpr int kActionIds[8] = {IDC_GRID_BUY,    IDC_GRID_SELL, IDC_GRID_PRESET_BUY,   IDC_GRID_PRESET_SELL,
                               IDC_GRID_CHASE,  IDC_GRID_DIP,  IDC_GRID_TAKE_PROFIT,  IDC_GRID_STOP_LOSS};
constexpr int kMaxQuantity = 999999999;
constexpr UINT_PTR kTimerGuard = 1;
constexpr UINT kGuardCheckMs = 1000;

// A piece's reply tag: the order tag with the piece number above it.
DWORD PieceTag(WORD piece) { return host::tag::kOrder | (static_cast<DWORD>(piece) << 16); }
bool IsPieceTag(DWORD tag) { return (tag & 0xFFFF) == host::tag::kOrder; }
WORD PieceOf(DWORD tag) { return static_cast<WORD>(tag >> 16); }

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
  ON_MESSAGE(WM_HELD_REQUEST_REFUSED, OnHeldRequestRefused)
  ON_WM_TIMER()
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

// While pieces are out their answers decide; once the bounded wait is over
// the batch is given up first.
void CGridJyDlg::OnCancel() {
  if (m_bBatch) {
    if (!m_guard.Overdue(GetTickCount())) return;
    GiveUpBatch();
    return;
  }
  CSkinDialog::OnCancel();
}

void CGridJyDlg::OnTimer(UINT_PTR id) {
  if (id != kTimerGuard) return;
  if (m_bBatch && m_guard.Overdue(GetTickCount())) GiveUpBatch();
}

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

bool CGridJyDlg::ReadGrid(Grid* grid, bool down) {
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
  // Several levels need a step, and a grid that steps down keeps every
  // level's price above 0.
  if (grid->levels > 1 &&
      (!(grid->step > 0) || (down && !(grid->price - grid->step * (grid->levels - 1) > 0)))) {
    dialogs::Refuse(m_helpers, this, Res(kStrEnterStep), IDC_GRID_STEP);
    return false;
  }
  return true;
}

void CGridJyDlg::RunAction(int action) {
  if (m_bBatch) return;
  ClientInfo* account = Account();
  if (!account) return;
  Grid grid;
  // Buy, preset buy, dip and stop loss step down; the others step up.
  const bool down = action == 0 || action == 2 || action == 5 || action == 7;
  if (!ReadGrid(&grid, down)) return;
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
  // Every level takes the check's shareholder row and the code's own
  // decimals; nothing of the security is looked up again.
  switch (action) {
    case 0:
    case 1:
      SendOrders(account, grid, action, target);
      break;
    case 2:
    case 3:
      AppendPresetFile(account, grid, action - 2, target);
      break;
    default:
      AddPresets(account, grid, action - 4, target);
      break;
  }
}

void CGridJyDlg::SendOrders(ClientInfo* account, const Grid& grid, int side, const OrderTarget& target) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || !port) return;
  const host::StockLookupInfo& info = target.info;
  const GddmRow& row = target.row;
  HostRef<IKrClient> client(port->GetClient(account->szToken.c_str()));
  if (!client) return;
  const int decimals = info.decimals > 0 ? info.decimals : m_nPriceDecimals;
  int noLimit = 0;
  int times = 0;
  {
    ScopedLock lock(SysSettingsLock);
    noLimit = SysSettings.BNOLIMITFSWT ? 1 : 0;
    times = SysSettings.FSWTCS;
  }
  m_guard.Clear();
  m_bBatch = true;
  m_nOk = 0;
  m_nSent = 0;
  m_nNotSent = 0;
  m_nUnknown = 0;
  m_strError.clear();
  EnableActions(FALSE);
  SetTimer(kTimerGuard, kGuardCheckMs, nullptr);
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
      // The reverse mark the box shows, with the chain settings, as the
      // panels' orders carry it.
      order.reverse = m_bReverse ? 1 : 0;
      order.noLimit = noLimit;
      order.times = times;
      HostRef<IKrJob> job = MakeOrderJob(client.get(), order);
      if (!job) break;
      if (++m_nPiece == 0) m_nPiece = 1;
      m_guard.Sent(m_nPiece, account->szToken, GetTickCount());
      ++m_nSent;
      SendThrottled(account, job.get(), m_hWnd, host::WM_HOST_REPLY, PieceTag(m_nPiece));
    }
  }
  if (m_guard.Outstanding() == 0) FinishBatch();
}

LRESULT CGridJyDlg::OnHostReply(WPARAM wp, LPARAM lp) {
  if (!IsPieceTag(static_cast<DWORD>(lp)) || !m_helpers.pPort) return 0;
  HostRef<IKrJob> answer(m_helpers.pPort->GetAnswerJob(static_cast<DWORD>(wp)));
  if (!answer) return 0;
  const bool ok = answer->GetReturnCode() == 0;
  const std::string error = ok ? std::string() : std::string(answer->GetErrorText() ? answer->GetErrorText() : "");
  answer.reset();
  CountAnswer(PieceOf(static_cast<DWORD>(lp)), ok, error.c_str());
  return 0;
}

LRESULT CGridJyDlg::OnHeldRequestRefused(WPARAM wp, LPARAM lp) {
  if (!IsPieceTag(static_cast<DWORD>(lp))) return 0;
  // Never left: not sent, whatever stopped it.
  CountAnswer(PieceOf(static_cast<DWORD>(lp)), false, Res(wp == kHeldDropped ? kStrHeldDropped : kStrTradeLocked),
              true);
  return 0;
}

void CGridJyDlg::CountAnswer(WORD piece, bool ok, const char* error, bool notSent) {
  // A piece given up or of an earlier batch counts for nothing now.
  if (!m_bBatch || !m_guard.Answered(piece, GetTickCount())) return;
  if (notSent) {
    --m_nSent;
    ++m_nNotSent;
  }
  if (!ok) {
    if (m_strError.empty()) m_strError = error && *error ? error : Res(kStrSendFailed);
  } else {
    ++m_nOk;
  }
  if (m_guard.Outstanding() > 0) return;
  FinishBatch();
}

void CGridJyDlg::GiveUpBatch() {
  if (!m_bBatch) return;
  // What is still held back never leaves now: each counts as not sent.
  std::vector<WORD> dropped;
  if (ClientInfo* account = Account()) {
    DropHeldRequests(account, m_hWnd, [&](DWORD tag) {
      if (!IsPieceTag(tag)) return false;
      dropped.push_back(PieceOf(tag));
      return true;
    });
  }
  const DWORD now = GetTickCount();
  for (WORD piece : dropped)
    if (m_guard.Answered(piece, now)) {
      --m_nSent;
      ++m_nNotSent;
    }
  m_nUnknown = m_guard.AbandonAll();
  FinishBatch();
}

// Told once: the first refusal, or what went and what is unknown.
void CGridJyDlg::FinishBatch() {
  KillTimer(kTimerGuard);
  m_bBatch = false;
  std::string text;
  if (m_nUnknown > 0) {
    text = Format(Res(kStrGaveUp), m_nSent, m_nUnknown, m_nNotSent);
    if (!m_strError.empty()) text += "\r\n" + m_strError;
  } else {
    text = m_strError;
  }
  if (!text.empty()) dialogs::Box(m_helpers, this, text, MB_ICONINFORMATION);
  // Orders that went, or may have: the action ran.
  if (m_nOk > 0 || m_nUnknown > 0) {
    EndDialog(IDOK);
  } else {
    EnableActions(TRUE);
  }
}

void CGridJyDlg::AppendPresetFile(ClientInfo* account, const Grid& grid, int side, const OrderTarget& target) {
  IAddinPort* port = m_helpers.pPort;
  if (!port) return;
  const GddmRow& row = target.row;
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

void CGridJyDlg::AddPresets(ClientInfo* account, const Grid& grid, int kind, const OrderTarget& target) {
  const host::StockLookupInfo& info = target.info;
  const GddmRow& row = target.row;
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
