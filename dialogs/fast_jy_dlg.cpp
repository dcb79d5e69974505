#include "dialogs/fast_jy_dlg.h"

#include "accounts/request_throttle.h"
#include "core/trading_dialogs.h"
#include "dialogs/dialog_helpers.h"
#include "host/addin.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "resources/fast_jy_dialog.h"
#include "services/account_snapshots.h"
#include "services/edit_helpers.h"
#include "services/host_jobs.h"
#include "services/host_objects.h"
#include "services/order_check.h"
#include "services/order_gate.h"
#include "services/shareholder_codes.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

namespace f = host::field;

constexpr UINT kStrDefaultTitle = 10644;  // 疾风买入
constexpr UINT kStrTradeLocked = 10061;   // 交易系统已经锁定,请解锁后继续交易!
constexpr UINT kStrEnterPrice = 10133;    // 请输入委托价格!
constexpr UINT kStrEnterQuantity = 10134; // 请输入委托数量!
constexpr UINT kStrEnterCode = 10414;     // 请输入证券代码!
constexpr UINT kStrPlaced = 11252;        // 委托已提交，委托编号: %s
constexpr UINT kStrSendFailed = 10417;    // 提交请求失败!
constexpr UINT kStrBuy = 10117;           // 买入
constexpr UINT kStrSell = 10118;          // 卖出
constexpr UINT kStrUnknownOutcome = 11330;  // no answer within the wait: the order may be at the broker
constexpr UINT kStrAccountGone = 11332;     // the account the dialog showed has logged out
constexpr UINT kStrHeldDropped = 11461;     // the account logged out or was reset before the order left
constexpr UINT kStrHeldGivenUp = 11462;     // the wait given up while the order was still held back: not sent

constexpr int kInputDigits = 1;
constexpr int kInputDecimal = 4;
constexpr int kAnswerFieldSize = 198;
constexpr long long kMaxQuantity = 999999999;
constexpr UINT_PTR kTimerAnswerWait = 1;

}  // namespace

CFastJyDlg::CFastJyDlg(IAddin* owner, CWnd* parent)
    : CSkinDialog((RegisterFastJyDialog(), IDD_FAST_JY), parent),
      m_strTitle(Res(kStrDefaultTitle)),
      m_pParent(parent) {
  m_helpers.AttachFromOwner(owner);
}

CFastJyDlg::~CFastJyDlg() = default;

BEGIN_MESSAGE_MAP(CFastJyDlg, CDialog)
  ON_EN_CHANGE(IDC_FASTJY_PRICE, OnChangePrice)
  ON_EN_CHANGE(IDC_FASTJY_QUANTITY, OnChangeQuantity)
  ON_EN_SETFOCUS(IDC_FASTJY_PRICE, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_FASTJY_QUANTITY, OnEditSetFocus)
  ON_MESSAGE(host::WM_HOST_REPLY, OnHostReply)
  ON_MESSAGE(WM_HELD_REQUEST_REFUSED, OnHeldRequestRefused)
  ON_WM_TIMER()
END_MESSAGE_MAP()

void CFastJyDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_FASTJY_PRICE, m_editPrice);
  DDX_Control(dx, IDC_FASTJY_QUANTITY, m_editQuantity);
  DDX_Text(dx, IDC_FASTJY_PRICE, m_strPrice);
  DDX_Text(dx, IDC_FASTJY_QUANTITY, m_strQuantity);
  ReplaceDlgItemOnce(m_btnOK, m_helpers.pPort, m_hWnd, IDOK);
  ReplaceDlgItemOnce(m_btnCancel, m_helpers.pPort, m_hWnd, IDCANCEL);
}

BOOL CFastJyDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  SetWindowText(m_strTitle.c_str());
  ClientInfo* account = CurrentAccount();
  // The order goes for the account shown here, whoever is current at OK.
  m_strAccountToken = account ? account->szToken : std::string();
  SetDlgItemText(IDC_FASTJY_ACCOUNT, account ? dialogs::AccountLabel(m_helpers, account).c_str() : "");
  SetDlgItemText(IDC_FASTJY_STOCK, Format("%s %s", m_strZqdm, m_strZqmc).c_str());
  SetDlgItemText(IDC_FASTJY_SIDE, Res(m_nDirection == 1 ? kStrSell : kStrBuy));
  dialogs::CentreDialog(m_helpers, this, m_pParent);
  if (CWnd* quantity = GetDlgItem(IDC_FASTJY_QUANTITY)) GotoDlgCtrl(quantity);
  return FALSE;
}

std::string CFastJyDlg::PriceFormat() const { return m_nPriceDecimals == 2 ? "%.2f" : "%.3f"; }

void CFastJyDlg::OnChangePrice() { FilterEditInput(this, &m_editPrice, kInputDecimal, m_nPriceDecimals); }
void CFastJyDlg::OnChangeQuantity() { FilterEditInput(this, &m_editQuantity, kInputDigits, -1); }

BOOL CFastJyDlg::PreTranslateMessage(MSG* msg) {
  // Up and Down step the price, Left and Right the quantity, wherever the
  // focus is: the title tells the trader so.
  if (msg->message == WM_KEYDOWN && !m_bSent) {
    switch (msg->wParam) {
      case VK_UP:
      case VK_DOWN:
        StepPriceEdit(GetDlgItem(IDC_FASTJY_PRICE), PriceFormat(), msg->wParam == VK_UP ? -1 : 1);
        return TRUE;
      case VK_LEFT:
      case VK_RIGHT:
        StepQuantityEdit(GetDlgItem(IDC_FASTJY_QUANTITY), FALSE, 0, msg->wParam == VK_RIGHT ? -1 : 1,
                         m_nDirection == 0 ? TRUE : FALSE);
        return TRUE;
      default:
        break;
    }
  }
  return CSkinDialog::PreTranslateMessage(msg);
}

void CFastJyDlg::OnOK() {
  if (m_bSent || m_bAnswered) return;
  UpdateData(TRUE);
  std::string price = m_strPrice;
  TrimString(price);
  const double value = dialogs::TextNumber(price);
  if (!(value > 0)) {
    dialogs::Refuse(m_helpers, this, Res(kStrEnterPrice), IDC_FASTJY_PRICE);
    return;
  }
  std::string quantity = m_strQuantity;
  TrimString(quantity);
  const long long shares = Atoi64(quantity);
  if (shares <= 0 || shares > kMaxQuantity) {
    dialogs::Refuse(m_helpers, this, Res(kStrEnterQuantity), IDC_FASTJY_QUANTITY);
    return;
  }
  if (!SendOrder(value, static_cast<int>(shares))) return;
  m_bSent = 1;
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  SetTimer(kTimerAnswerWait, kAnswerWaitMs, nullptr);
}

void CFastJyDlg::OnCancel() {
  if (m_bSent && !m_bWaitOver) return;
  if (m_bSent) {
    m_bSent = 0;
    m_bAnswered = 1;
    // Still held back by the throttle: it never leaves now.
    ClientInfo* account = ShownAccount();
    if (account != nullptr &&
        DropHeldRequests(account, m_hWnd, [](DWORD tag) { return tag == host::tag::kOrder; }) > 0) {
      dialogs::Box(m_helpers, this, Res(kStrHeldGivenUp), MB_ICONINFORMATION);
      EndDialog(IDCANCEL);
      return;
    }
    // Unanswered: the order may be at the broker, so it is not reported as
    // not placed.
    dialogs::Box(m_helpers, this, Res(kStrUnknownOutcome), MB_ICONWARNING);
    EndDialog(kQuickOrderOutcomeUnknown);
    return;
  }
  CSkinDialog::OnCancel();
}

void CFastJyDlg::OnTimer(UINT_PTR id) {
  if (id != kTimerAnswerWait) return;
  KillTimer(kTimerAnswerWait);
  m_bWaitOver = 1;
}

BOOL CFastJyDlg::SendOrder(double price, int quantity) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr) return FALSE;
  // The host's lock is asked now: a lock that came while the dialog was up
  // stops the order.
  if (!OrderGateOpen(port, false, [this] { dialogs::Box(m_helpers, this, Res(kStrTradeLocked), MB_ICONINFORMATION); }))
    return FALSE;
  ClientInfo* account = ShownAccount();
  if (account == nullptr) {
    dialogs::Box(m_helpers, this, Res(kStrAccountGone), MB_ICONINFORMATION);
    return FALSE;
  }
  // What the order is for: a code the host knows, the account's
  // shareholder code of its market, the price in the code's own decimals.
  OrderAsk ask;
  ask.code = m_strZqdm;
  ask.account = account;
  ask.price = price;
  OrderTarget target;
  const OrderRefusal why = CheckOrder(port, ask, &target);
  if (why == OrderRefusal::kUnknownCode) {
    dialogs::Refuse(m_helpers, this, Res(kStrEnterCode), IDC_FASTJY_PRICE);
    return FALSE;
  }
  if (why != OrderRefusal::kNone) {
    dialogs::Box(m_helpers, this, OrderRefusalText(why, ask, target), MB_ICONINFORMATION);
    return FALSE;
  }
  HostRef<IKrClient> client(port->GetClient(account->szToken.c_str()));
  if (!client) return FALSE;
  OrderJobFields order;
  order.side = m_nDirection == 1 ? 1 : 0;
  order.accountClass = target.row.nzhlb;
  order.gddm = target.gddm;
  order.name = m_strZqmc;
  order.code = m_strZqdm;
  order.price = price;
  order.decimals = target.info.decimals > 0 ? target.info.decimals : m_nPriceDecimals;
  order.quantity = quantity;
  order.priceType = 0;
  order.kind133 = 0;
  HostRef<IKrJob> job = MakeOrderJob(client.get(), order);
  if (!job) return FALSE;
  SendThrottled(account, job.get(), m_hWnd, host::WM_HOST_REPLY, host::tag::kOrder);
  return TRUE;
}

// Nothing went: the dialog says so (the lock, or the account's logout or
// reset) and stays, with what was typed.
LRESULT CFastJyDlg::OnHeldRequestRefused(WPARAM wp, LPARAM lp) {
  if (!m_bSent || static_cast<DWORD>(lp) != host::tag::kOrder) return 0;
  KillTimer(kTimerAnswerWait);
  m_bSent = 0;
  m_bWaitOver = 0;
  dialogs::Box(m_helpers, this, Res(wp == kHeldDropped ? kStrHeldDropped : kStrTradeLocked), MB_ICONINFORMATION);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
  return 0;
}

ClientInfo* CFastJyDlg::ShownAccount() const {
  if (m_strAccountToken.empty()) return nullptr;
  ClientInfo* records[kSnapshotCapacity] = {};
  const int n = SnapshotAccounts(records, kSnapshotCapacity);
  for (int i = 0; i < n; ++i)
    if (records[i] != nullptr && records[i]->bLoggedIn.load() != 0 && records[i]->szToken == m_strAccountToken)
      return records[i];
  return nullptr;
}

LRESULT CFastJyDlg::OnHostReply(WPARAM wp, LPARAM lp) {
  if (!m_bSent || static_cast<DWORD>(lp) != host::tag::kOrder || m_helpers.pPort == nullptr) return 0;
  HostRef<IKrJob> answer(m_helpers.pPort->GetAnswerJob(static_cast<DWORD>(wp)));
  if (!answer) return 0;
  // Answered: the dialog ends with this answer, whatever comes after.
  KillTimer(kTimerAnswerWait);
  m_bSent = 0;
  m_bAnswered = 1;
  if (answer->GetReturnCode() != 0) {
    const char* error = answer->GetErrorText();
    const std::string text = error != nullptr && *error ? error : Res(kStrSendFailed);
    answer.reset();
    dialogs::Box(m_helpers, this, text, MB_ICONINFORMATION);
    EndDialog(IDCANCEL);
    return 0;
  }
  std::string wtbh;
  answer->MoveFirst();
  if (answer->MoveNext()) {
    char buf[kAnswerFieldSize] = {};
    answer->GetFieldValue(f::kOrderNumber, buf, sizeof buf, 0);
    wtbh = buf;
  }
  answer.reset();
  if (!SysSettings.bwtbhtip) dialogs::Box(m_helpers, this, Format(Res(kStrPlaced), wtbh), MB_ICONINFORMATION);
  EndDialog(IDOK);
  return 0;
}
