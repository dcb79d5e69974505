#include "dialogs/fast_jy_dlg.h"

#include "accounts/order_door.h"
#include "accounts/request_records.h"
#include "core/trading_dialogs.h"
#include "dialogs/dialog_helpers.h"
#include "host/addin.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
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
#include "services/shareholder_codes.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

namespace f = host::field;

constexpr UINT kStrDefaultTitle = 10644;  // 疾风买入
constexpr UINT kStrEnterPrice = 10133;    // 请输入委托价格!
constexpr UINT kStrEnterQuantity = 10134; // 请输入委托数量!
constexpr UINT kStrEnterCode = 10414;     // 请输入证券代码!
constexpr UINT kStrPlaced = 11252;        // 委托已提交，委托编号: %s
constexpr UINT kStrSendFailed = 10417;    // 提交请求失败!
constexpr UINT kStrBuy = 10117;           // 买入
constexpr UINT kStrSell = 10118;          // 卖出
constexpr UINT kStrUnknownOutcome = 11330;  // no answer within the wait: the order may be at the broker
constexpr UINT kStrAccountGone = 11332;     // the account the dialog showed has logged out
constexpr UINT kStrHeldGivenUp = 11462;     // held back past the wait: dropped, not sent

constexpr int kInputDigits = 1;
constexpr int kInputDecimal = 4;
constexpr int kAnswerFieldSize = 198;
constexpr long long kMaxQuantity = 999999999;
constexpr UINT_PTR kTimerUpkeep = 1;
constexpr UINT kUpkeepMs = 1000;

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
  ON_MESSAGE(WM_REQUEST_ENDED, OnRequestEnded)
  ON_WM_TIMER()
  ON_WM_DESTROY()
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
  if (msg->message == WM_KEYDOWN && !OrderOut() && !m_bUnknown) {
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

bool CFastJyDlg::OrderOut() const { return m_click != 0 && ClickRequestsOut(m_hWnd, m_click) > 0; }

void CFastJyDlg::OnOK() {
  // One confirmation, one order: none while it is out, none once it may be
  // at the broker.
  if (OrderOut() || m_bUnknown || m_bEnded) return;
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
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  SetTimer(kTimerUpkeep, kUpkeepMs, nullptr);
}

void CFastJyDlg::OnCancel() {
  if (m_bEnded) return;
  if (OrderOut()) {
    // Its answer decides until the records' wait is over.
    if (!ClickWaitOver(m_hWnd, m_click, GetTickCount())) return;
    const GivenUp given = GiveUpRequestClick(m_hWnd, m_click);
    if (given.out == 0 && given.held > 0) {
      EndWith(Res(kStrHeldGivenUp), MB_ICONINFORMATION, IDCANCEL);
      return;
    }
    m_bUnknown = true;
  }
  // Unanswered: the order may be at the broker, so it is not reported as
  // not placed.
  if (m_bUnknown) {
    EndWith(Res(kStrUnknownOutcome), MB_ICONWARNING, kQuickOrderOutcomeUnknown);
    return;
  }
  CSkinDialog::OnCancel();
}

void CFastJyDlg::OnTimer(UINT_PTR id) {
  if (id != kTimerUpkeep) return;
  SweepRequestRecords(GetTickCount());
  if (!OrderOut()) KillTimer(kTimerUpkeep);
}

void CFastJyDlg::OnDestroy() {
  KillTimer(kTimerUpkeep);
  ForgetWindowRequests(m_hWnd);
  CSkinDialog::OnDestroy();
}

void CFastJyDlg::EndWith(const std::string& text, UINT icon, INT_PTR result) {
  KillTimer(kTimerUpkeep);
  m_bEnded = true;
  if (!text.empty()) dialogs::Box(m_helpers, this, text, icon);
  EndDialog(result);
}

void CFastJyDlg::NotSent(const std::string& text) {
  KillTimer(kTimerUpkeep);
  dialogs::Box(m_helpers, this, text, MB_ICONINFORMATION);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
}

BOOL CFastJyDlg::SendOrder(double price, int quantity) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr) return FALSE;
  ClientInfo* account = ShownAccount();
  if (account == nullptr) {
    dialogs::Box(m_helpers, this, Res(kStrAccountGone), MB_ICONINFORMATION);
    return FALSE;
  }
  // The account's shareholder code of the code's market; the door checks
  // the order whole as it goes (and asks the host's lock then).
  OrderAsk ask;
  ask.code = m_strZqdm;
  ask.account = account;
  ask.price = price;
  OrderTarget target;
  OrderRefusal why = CheckOrder(port, ask, &target);
  DoorResult sent;
  if (why == OrderRefusal::kNone) {
    DoorRequest r;
    r.owner = {RequestOwnerKind::kWindow, m_hWnd, BeginRequestClick(m_hWnd, kOrderLane)};
    r.account = account;
    r.tag = host::tag::kOrder;
    OrderJobFields& order = r.order;
    order.side = m_nDirection == 1 ? 1 : 0;
    order.accountClass = target.row.nzhlb;
    order.gddm = target.gddm;
    order.name = m_strZqmc;
    order.code = m_strZqdm;
    order.price = price;
    order.decimals = target.decimals;
    order.quantity = quantity;
    order.priceType = 0;
    order.kind133 = 0;
    sent = SendThroughDoor(port, r);
    if (sent.Went()) {
      m_click = r.owner.click;
      return TRUE;
    }
    why = sent.why;
  }
  if (why == OrderRefusal::kUnknownCode) {
    dialogs::Refuse(m_helpers, this, Res(kStrEnterCode), IDC_FASTJY_PRICE);
  } else if (why != OrderRefusal::kNone) {
    dialogs::Box(m_helpers, this, OrderRefusalText(why, ask, target), MB_ICONINFORMATION);
  } else {
    const std::string text = DoorRefusalText(sent);
    dialogs::Box(m_helpers, this, text.empty() ? Res(kStrSendFailed) : text, MB_ICONINFORMATION);
  }
  return FALSE;
}

// The order's request ended without its answer.
LRESULT CFastJyDlg::OnRequestEnded(WPARAM, LPARAM lp) {
  const RequestView v = TakeRequestEnding(m_hWnd, static_cast<RequestId>(lp));
  if (!v.counts || v.click != m_click || m_bEnded) return 0;
  // One that went may be at the broker: said when the trader closes the
  // dialog, or ended by an answer that still comes.
  if (dialogs::OutcomeUnknown(v)) {
    m_bUnknown = true;
  } else if (const UINT why = dialogs::NeverSentText(v)) {
    NotSent(Res(why));
  }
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
  if (m_bEnded || static_cast<DWORD>(lp) != host::tag::kOrder || m_helpers.pPort == nullptr) return 0;
  HostRef<IKrJob> answer(m_helpers.pPort->GetAnswerJob(static_cast<DWORD>(wp)));
  if (!answer) return 0;
  const RequestView v = TakeRequestAnswer(m_hWnd, answer.get());
  if (v.id == 0 || v.click != m_click) return 0;
  // An answer after the wait still tells what became of the order while the
  // dialog is up; after a give-up it counts for nothing.
  if (!v.counts && !m_bUnknown) return 0;
  // Answered: the dialog ends with this answer, whatever comes after.
  m_bUnknown = false;
  if (answer->GetReturnCode() != 0) {
    const char* error = answer->GetErrorText();
    const std::string text = error != nullptr && *error ? error : Res(kStrSendFailed);
    answer.reset();
    EndWith(text, MB_ICONINFORMATION, IDCANCEL);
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
  EndWith(SysSettings.bwtbhtip ? std::string() : Format(Res(kStrPlaced), wtbh), MB_ICONINFORMATION, IDOK);
  return 0;
}
