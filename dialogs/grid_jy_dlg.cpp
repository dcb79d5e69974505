#include "dialogs/grid_jy_dlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "accounts/account_indexes.h"
#include "accounts/order_split.h"
#include "accounts/order_door.h"
#include "accounts/request_records.h"
#include "core/preset_files.h"
#include "dialogs/dialog_helpers.h"
#include "host/addin.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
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
#include "services/shareholder_codes.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"
#include "triggers/triggered_order.h"

namespace {

namespace f = host::field;

constexpr UINT kStrEnterPrice = 10133;    // 请输入委托价格!
constexpr UINT kStrEnterQuantity = 10134; // 请输入委托数量!
constexpr UINT kStrAddFailed = 10379;     // 增加预埋单失败!
constexpr UINT kStrAddFailedCaption = 10380;  // 增加错误1
constexpr UINT kStrEnterStep = 11256;     // 请输入网格间距!
constexpr UINT kStrEnterSteps = 11257;    // 请输入网格数!
constexpr UINT kStrSendFailed = 10417;    // 提交请求失败!
constexpr UINT kStrGaveUp = 11460;        // 已发出 %d 笔, 其中 %d 笔结果未知; 未发出 %d 笔
constexpr UINT kStrBatchOut = 11580;      // the grid's orders are still out: no second action

constexpr int kInputDigits = 1;
constexpr int kInputDecimal = 4;
constexpr int kReverseShown = 26;
constexpr int kActionIds[8] = {IDC_GRID_BUY,    IDC_GRID_SELL, IDC_GRID_PRESET_BUY,   IDC_GRID_PRESET_SELL,
                               IDC_GRID_CHASE,  IDC_GRID_DIP,  IDC_GRID_TAKE_PROFIT,  IDC_GRID_STOP_LOSS};
constexpr int kMaxQuantity = 999999999;
constexpr UINT_PTR kTimerUpkeep = 1;
constexpr UINT kUpkeepMs = 1000;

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
  ON_MESSAGE(WM_REQUEST_ENDED, OnRequestEnded)
  ON_WM_TIMER()
  ON_WM_DESTROY()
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

// While orders are out their answers decide; once the records' wait is
// over the click is given up first.
void CGridJyDlg::OnCancel() {
  if (m_bEnded) return;  // the grid's end was told: a Cancel queued meanwhile changes nothing
  if (BatchOut()) {
    if (m_bSending || !ClickWaitOver(m_hWnd, m_click, GetTickCount())) return;
    const GivenUp given = GiveUpRequestClick(m_hWnd, m_click);
    m_outcome.unknown += given.out;
    m_outcome.notSent += given.held;
    EndBatchIfDone();
    return;
  }
  CSkinDialog::OnCancel();
}

void CGridJyDlg::OnTimer(UINT_PTR id) {
  if (id == kTimerUpkeep) SweepRequestRecords(GetTickCount());
}

void CGridJyDlg::OnDestroy() {
  KillTimer(kTimerUpkeep);
  ForgetWindowRequests(m_hWnd);
  CSkinDialog::OnDestroy();
}

bool CGridJyDlg::BatchOut() const {
  return m_click != 0 && (m_bSending || ClickRequestsOut(m_hWnd, m_click) > 0);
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
    // While the grid's orders are out the key is refused with its reason.
    if (BatchOut() || (button && button->IsWindowEnabled())) RunAction(action);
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
  if (m_bEnded) return;
  if (BatchOut()) {
    dialogs::Box(m_helpers, this, Res(kStrBatchOut), MB_ICONINFORMATION);
    return;
  }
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
  int noLimit = 0;
  int times = 0;
  {
    ScopedLock lock(SysSettingsLock);
    noLimit = SysSettings.BNOLIMITFSWT ? 1 : 0;
    times = SysSettings.FSWTCS;
  }
  m_click = BeginRequestClick(m_hWnd, kOrderLane);
  m_outcome = Outcome{};
  m_bSending = true;
  EnableActions(FALSE);
  SetTimer(kTimerUpkeep, kUpkeepMs, nullptr);
  fyx::CrtSrand(static_cast<unsigned>(fyx::CrtTime()));
  const auto keepGoing = [] { return g_bExit == 0; };
  for (int level = 0; level < grid.levels; ++level) {
    const double price = side == 0 ? grid.price - grid.step * level : grid.price + grid.step * level;
    OrderSplitter pieces(SplitOrderQuantity(static_cast<signed char>(info.spare), m_strZqdm.c_str(), grid.quantity),
                         grid.quantity);
    while (pieces.Left() > 0) {
      const long long piece = pieces.Next(keepGoing);
      if (piece <= 0) break;
      DoorRequest r;
      r.owner = {RequestOwnerKind::kWindow, m_hWnd, m_click};
      r.account = account;
      r.tag = host::tag::kOrder;
      // A level's price is worked out from the typed ones: the door puts it
      // in the code's own decimals.
      r.priceTyped = level == 0;
      OrderJobFields& order = r.order;
      order.side = side;
      order.accountClass = row.nzhlb;
      order.gddm = row.gddm;
      order.name = m_strZqmc;
      order.code = m_strZqdm;
      order.price = price;
      order.decimals = target.decimals;
      order.quantity = static_cast<int>(piece);
      order.priceType = 0;
      order.kind133 = 0;
      // The reverse mark the box shows, with the chain settings, as the
      // panels' orders carry it.
      order.reverse = m_bReverse ? 1 : 0;
      order.noLimit = noLimit;
      order.times = times;
      // The door asks the host's lock for every order: a lock that comes
      // while the grid goes out stops the rest, and any refusal is said now.
      const DoorResult sent = SendThroughDoor(port, r);
      if (!sent.Went()) {
        const std::string text = DoorRefusalText(sent);
        dialogs::Box(m_helpers, this, text.empty() ? Res(kStrSendFailed) : text, MB_ICONINFORMATION);
        level = grid.levels;
        break;
      }
      ++m_outcome.asked;
    }
  }
  m_bSending = false;
  EndBatchIfDone();
}

LRESULT CGridJyDlg::OnHostReply(WPARAM wp, LPARAM lp) {
  if (static_cast<DWORD>(lp) != host::tag::kOrder || !m_helpers.pPort) return 0;
  HostRef<IKrJob> answer(m_helpers.pPort->GetAnswerJob(static_cast<DWORD>(wp)));
  if (!answer) return 0;
  const RequestView v = TakeRequestAnswer(m_hWnd, answer.get());
  // A piece given up or of an earlier grid counts for nothing now.
  if (v.id == 0 || !v.counts || v.click != m_click) return 0;
  if (v.ending == RequestEnding::kAnswered) {
    ++m_outcome.ok;
  } else {
    const char* error = answer->GetErrorText();
    Note(error != nullptr && *error ? error : Res(kStrSendFailed));
  }
  answer.reset();
  EndBatchIfDone();
  return 0;
}

LRESULT CGridJyDlg::OnRequestEnded(WPARAM, LPARAM lp) {
  const RequestView v = TakeRequestEnding(m_hWnd, static_cast<RequestId>(lp));
  if (!v.counts || v.click != m_click) return 0;
  if (dialogs::OutcomeUnknown(v)) {
    ++m_outcome.unknown;
  } else if (const UINT why = dialogs::NeverSentText(v)) {
    ++m_outcome.notSent;
    Note(Res(why));
  }
  EndBatchIfDone();
  return 0;
}

void CGridJyDlg::Note(const std::string& text) {
  std::vector<std::string>& reasons = m_outcome.reasons;
  if (std::find(reasons.begin(), reasons.end(), text) == reasons.end()) reasons.push_back(text);
}

// Told once: what went and what is unknown, and every reason a piece was
// refused or never left.
void CGridJyDlg::EndBatchIfDone() {
  if (m_click == 0 || BatchOut()) return;
  KillTimer(kTimerUpkeep);
  m_click = 0;
  const Outcome o = m_outcome;
  std::string text;
  if (o.unknown > 0) text = Format(Res(kStrGaveUp), o.asked - o.notSent, o.unknown, o.notSent);
  for (const std::string& reason : o.reasons) text += (text.empty() ? "" : "\r\n") + reason;
  if (!text.empty()) dialogs::Box(m_helpers, this, text, MB_ICONINFORMATION);
  // Orders that went, or may have: the action ran.
  if (o.ok > 0 || o.unknown > 0) {
    m_bEnded = true;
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
