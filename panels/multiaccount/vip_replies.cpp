// The host's answers to the panel's requests (WM_HOST_REPLY): order
// answers count towards their click and write the order number into their
// row, cancel answers finish their rows and close their batch (a late answer
// of a cancel given up changes its row only), sellable
// quantities are summed per account, and a quote answer fills the names
// and the order book. The tag's low word says which; orders and row
// cancels carry the row key in the high word.
//
// User-interface thread only.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "accounts/request_throttle.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/account_snapshots.h"
#include "services/edit_helpers.h"
#include "services/host_objects.h"
#include "services/order_texts.h"
#include "services/quote_price.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

namespace f = host::field;

constexpr UINT kStrInfoCaption = 10001;  // 信息提示
constexpr UINT kStrCancelSent = 10497;   // 撤单已提交
constexpr UINT kStrAllFailed = 10498;    // 您的申请处理失败，原因是:\r\n%s
constexpr UINT kStrSomeFailed = 10499;   // 您的申请已提交，部分申请处理失败，原因是:\r\n%s
constexpr UINT kStrTradeLocked = 10061;  // 交易系统已经锁定,请解锁后继续交易!
constexpr UINT kStrOutcomeUnknown = 11290;  // %d 笔委托没有收到应答，委托结果未知...
constexpr UINT kStrHeldDroppedCount = 11420;  // 已发出 %d 笔委托，另有 %d 笔等待发送的委托已取消...
constexpr UINT kStrHeldDropped = 11421;       // 等待发送的委托已取消，未发出!
constexpr int kFieldSize = 198;
constexpr int kVipOrderCounter = 1;

std::string AnswerField(IKrJob* job, int field) {
  char buf[kFieldSize] = {};
  job->GetFieldValue(field, buf, sizeof buf, 0);
  return buf;
}

std::string RequestField(IKrJob* job, int field, int size) {
  char buf[kFieldSize] = {};
  job->GetRequestText(field, buf, std::min(size, kFieldSize), "");
  return buf;
}

std::string ErrorText(IKrJob* job) {
  const char* text = job->GetErrorText();
  return text != nullptr ? text : "";
}

}  // namespace

LRESULT CVipHQksDlg::OnHostReply(WPARAM wp, LPARAM lp) {
  if (g_hVipPanelWnd.load() == nullptr || m_bDestroying || g_bExit) return 0;
  IAddinPort* port = m_helpers.pPort;
  if (port == nullptr) return 0;
  HostRef<IKrJob> answer(port->GetAnswerJob(static_cast<DWORD>(wp)));
  if (!answer) return 0;
  const DWORD tag = static_cast<DWORD>(lp);
  if (tag == host::tag::kSellable) {
    OnSellableAnswer(answer.get());
    return 0;
  }
  if (tag == host::tag::kQuote) {
    OnQuoteAnswer(answer.get());
    return 0;
  }
  switch (tag & 0xFFFF) {
    case host::tag::kOrder:
      OnOrderAnswer(answer.get(), static_cast<WORD>(tag >> 16));
      break;
    case host::tag::kBulkCancel:
    case host::tag::kRowCancel:
    case host::tag::kAllCancel:
      OnCancelAnswer(answer.get(), tag);
      break;
    default:
      break;
  }
  return 0;
}

void CVipHQksDlg::OnOrderAnswer(IKrJob* answer, WORD rowKey) {
  if (answer->GetReturnCode() != 0) {
    CountOrderAnswer(rowKey, true, "", ErrorText(answer));
    return;
  }
  std::string number;
  answer->MoveFirst();
  if (answer->MoveNext()) number = AnswerField(answer, f::kOrderNumber);
  CountOrderAnswer(rowKey, false, number, "");
}

LRESULT CVipHQksDlg::OnHeldRequestRefused(WPARAM wp, LPARAM lp) {
  if (g_hVipPanelWnd.load() == nullptr || m_bDestroying || g_bExit) return 0;
  const DWORD tag = static_cast<DWORD>(lp);
  if ((tag & 0xFFFF) != host::tag::kOrder) return 0;
  const WORD rowKey = static_cast<WORD>(tag >> 16);
  if (wp == kHeldDropped) {
    // Its account's queue was emptied: not sent, said once with the click.
    if (CountDroppedPiece(rowKey)) {
      ++m_nWtDropped;
      CloseClickIfAnswered();
    }
    return 0;
  }
  if (m_guardWatch.IsOut(rowKey)) {
    m_bLockStopped = 1;
    ++m_nWtUnsent;
  }
  CountOrderAnswer(rowKey, true, "", Res(kStrTradeLocked));
  return 0;
}

bool CVipHQksDlg::CountDroppedPiece(WORD rowKey) {
  // Never at the broker: the account's count of the panel's orders gives
  // it back, and its row goes.
  LowerPanelOrders(m_listCancel.FindBoundAccount(rowKey), kVipOrderCounter);
  SetWtRowNumber(rowKey, "", Res(kStrHeldDropped));
  // A piece of a click given up counts for no later click.
  if (!m_guardWatch.Drop(rowKey)) return false;
  if (m_strWtError.empty()) m_strWtError = Res(kStrHeldDropped);
  return true;
}

void CVipHQksDlg::CountOrderAnswer(WORD rowKey, bool failed, const std::string& number, const std::string& error) {
  const bool counts = m_guardWatch.Answered(rowKey, GetTickCount());
  if (failed) LowerPanelOrders(m_listCancel.FindBoundAccount(rowKey), kVipOrderCounter);
  if (!counts) {
    // A given-up piece: its row shows what came; no click counts it.
    SetWtRowNumber(rowKey, number, failed ? error : std::string());
    return;
  }
  if (failed) {
    m_strWtError = error;
    ++m_nWtFailed;
  } else {
    ++m_nWtOk;
  }
  SetWtRowNumber(rowKey, number, m_strWtError);
  CloseClickIfAnswered();
}

void CVipHQksDlg::CloseClickIfAnswered() {
  if (m_nWtOk + m_nWtFailed + m_nWtUnknown + m_nWtDropped != m_nWtExpected || !m_bWtAllSent ||
      g_hVipPanelWnd.load() != m_hWnd)
    return;
  m_bRequestOut = 0;
  SetBusyState(TRUE);
  // Nothing of the click left the throttle's queue: as for the lock, what
  // was typed stays.
  const bool nothingWent = m_nWtDropped > 0 && m_nWtDropped + m_nWtUnsent == m_nWtExpected;
  if ((m_bLockStopped || nothingWent) && m_nWtSide != -1) {
    // Stopped by the lock: what was typed stays.
    if (!m_strClickQty.empty()) (m_nWtSide == 0 ? m_strBuyQty : m_strSellQty) = m_strClickQty;
    ShowData();
  } else if (m_nWtSide != -1) {
    // A quick order took nothing from the entries and leaves them.
    ResetSideAfterClick(m_nFocusEdit);
  }
  // An Insert's preset: armed again when every piece was refused, else finished.
  if (EndYmdSend(m_nWtUnknown > 0)) return;
  TellClickOutcome();
}

void CVipHQksDlg::TellClickOutcome() {
  std::string text;
  if (m_nWtUnknown > 0) text = Format(Res(kStrOutcomeUnknown), m_nWtUnknown);
  if (m_nWtDropped > 0) {
    // How many went, and how many the queue gave back unsent.
    if (!text.empty()) text += "\r\n";
    text += Format(Res(kStrHeldDroppedCount), std::max(0, m_nWtExpected - m_nWtDropped - m_nWtUnsent), m_nWtDropped);
  }
  if (m_nWtFailed > 0 && m_nWtExpected > 0) {
    if (!text.empty()) text += "\r\n";
    text += Format(Res(m_nWtOk == 0 && m_nWtUnknown == 0 ? kStrAllFailed : kStrSomeFailed), m_strWtError.c_str());
  } else if (text.empty() && m_bLockStopped) {
    text = Res(kStrTradeLocked);
  }
  m_strWtError.clear();
  if (!text.empty() && m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(text.c_str(), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
}

void CVipHQksDlg::ExpireRequestGuard() {
  if (!m_bRequestOut || !m_guardWatch.Overdue(GetTickCount())) return;
  ClientInfo* accounts[kSnapshotCapacity] = {};
  const int n = SnapshotAccounts(accounts, kSnapshotCapacity);
  const int dropped = DropHeldPieces(accounts, n);
  GiveUpRequests(dropped, m_guardWatch.AbandonAll());
}

int CVipHQksDlg::DropHeldPieces(ClientInfo* const* accounts, int count) {
  std::vector<WORD> keys;
  for (int i = 0; i < count; ++i)
    DropHeldRequests(accounts[i], m_hWnd, [&](DWORD tag) {
      const WORD key = static_cast<WORD>(tag >> 16);
      if ((tag & 0xFFFF) != host::tag::kOrder || !m_guardWatch.IsOut(key)) return false;
      keys.push_back(key);
      return true;
    });
  int dropped = 0;
  for (WORD key : keys)
    if (CountDroppedPiece(key)) ++dropped;
  return dropped;
}

void CVipHQksDlg::GiveUpRequests(int dropped, int abandoned) {
  if (dropped + abandoned <= 0) return;
  if (abandoned > 0) WriteTraceLog(Format("多帐户面板: %d 笔委托没有应答, 结果未知", abandoned).c_str());
  if (dropped > 0) WriteTraceLog(Format("多帐户面板: %d 笔等待发送的委托已取消, 未发出", dropped).c_str());
  m_nWtUnknown += abandoned;
  m_nWtDropped += dropped;
  CloseClickIfAnswered();
}

void CVipHQksDlg::ResetSideAfterClick(int side) {
  if (side == 1) {
    m_strMaxSell.clear();
    m_strSellQty.clear();
    ShowData();
    InvalidateDlgItem(this, static_cast<int>(vip::kMaxSell));
    FocusItem(m_bSellLocked ? vip::kSellQty : vip::kSellPrice);
    QueryMaxSellable();
  } else if (side == 0) {
    m_strMaxBuy.clear();
    m_strBuyQty.clear();
    ShowData();
    InvalidateDlgItem(this, static_cast<int>(vip::kMaxBuy));
    FocusItem(m_bBuyLocked ? vip::kBuyQty : vip::kBuyPrice);
    UpdateMaxBuyable();
  }
}

void CVipHQksDlg::OnCancelAnswer(IKrJob* answer, DWORD tag) {
  const WORD kind = static_cast<WORD>(tag & 0xFFFF);
  // Only an answer the guard waits for ends its click; the late answer of
  // a cancel given up changes its row only.
  const bool counts = m_cancelWatch.Answered(tag, GetTickCount());
  if (kind == host::tag::kAllCancel) {
    if (counts && m_bAllWtCancelOut) EndSingleCancel(host::tag::kAllCancel);
    return;
  }
  const BOOL ok = answer->GetReturnCode() == 0 ? TRUE : FALSE;
  const std::string message = ok ? Res(kStrCancelSent) : ErrorText(answer);
  if (kind == host::tag::kRowCancel) {
    MarkWtRowCancelled(static_cast<int>(tag >> 16), ok, message);
    // A single cancel closes only itself: a bulk batch keeps its guard
    // until its own last answer.
    if (counts && m_bCancelOut && !m_bCancelBulk) EndSingleCancel(host::tag::kRowCancel);
    return;
  }
  RemoveWtRow(ok, message, RequestField(answer, f::kOrderNumber, kFieldSize),
              RequestField(answer, f::kOrderStatus, 98));
  if (!counts) return;
  ok ? ++m_nCdOk : ++m_nCdFailed;
  if (m_bCdAllSent && m_nCdOk + m_nCdFailed + m_nCdUnknown == m_nCdSent) CloseCancelBatch();
}

void CVipHQksDlg::OnSellableAnswer(IKrJob* answer) {
  if (answer->GetReturnCode() != 0) {
    ++m_nQueryFailed;
  } else {
    ++m_nQueryOk;
    const int rows = answer->GetRowCount();
    IKrClient* client = answer->GetClient();
    const char* token = client != nullptr ? client->GetAccountKey2() : nullptr;
    answer->MoveFirst();
    if (rows > 0 && token != nullptr) {
      ClientInfo* accounts[500] = {};
      const int n = GetSelectedClient(accounts);
      for (int i = 0; i < rows && answer->MoveNext() && !g_bExit && g_hVipPanelWnd.load() == m_hWnd; ++i) {
        if (AnswerField(answer, f::kCode) != m_strSellCode) continue;
        for (int a = 0; a < n; ++a) {
          ClientInfo* rec = accounts[a];
          if (rec->szToken != token) continue;
          GddmRow row{};
          std::string xwdm, zjzh;
          long long sellable = 0;
          PickZhForOrder(rec, m_strSellCode, &row, &xwdm, &zjzh, &sellable);
          row.gddm[sizeof row.gddm - 1] = '\0';
          if (AnswerField(answer, f::kGddm) != row.gddm) continue;
          const std::string seat = AnswerField(answer, f::kSeat), funds = AnswerField(answer, f::kAccountId);
          if (!seat.empty() && seat != xwdm) continue;
          if (!funds.empty() && funds != zjzh) continue;
          const long long qty = std::strtoll(AnswerField(answer, f::kSellable).c_str(), nullptr, 10);
          m_nMaxSellTotal += qty;
          rec->llSellableQty = qty;
          break;
        }
      }
    }
  }
  if (!m_bQuerySentAll || m_nQueryOk + m_nQueryFailed != m_nQueryExpected) return;
  m_strMaxSell = Format("%I64d", m_nMaxSellTotal);
  ShowData();
  InvalidateDlgItem(this, static_cast<int>(vip::kMaxSell));
  SetBusyState(TRUE);
  if (m_bFillSellQty) {
    m_bFillSellQty = 0;
    long long sellvol = 0;
    {
      ScopedLock lock(SysSettingsLock);
      sellvol = SysSettings.sellvol;
    }
    m_strSellQty = Format("%I64d", std::min(m_nMaxSellTotal, sellvol));
    m_editSellQty.SetWindowText(m_strSellQty.c_str());
  }
  m_editSellQty.SendMessage(EM_SETSEL, 0, -1);
  m_editSellQty.SendMessage(EM_SCROLLCARET, 0, 0);
}

void CVipHQksDlg::OnQuoteAnswer(IKrJob* answer) {
  m_bQuoteQueryDue = 1;
  if (answer->GetReturnCode() != 0) {
    int retries = 5;
    {
      ScopedLock lock(SysSettingsLock);
      retries = SysSettings.HQRETRYNUM;
    }
    if (++m_nQuoteState <= retries) {
      SetTimer(vip::TIMER_REQUERY_RETRY, 1000, nullptr);
    } else {
      // A quote that keeps failing stops retrying and empties the book.
      ClearOrderBook();
      KillTimer(vip::TIMER_REQUERY);
      m_nQuoteState = -1;
    }
    return;
  }
  host::HqBookInfo book{};
  std::string code, name;
  answer->MoveFirst();
  const bool row = answer->MoveNext() != 0;
  m_nQuoteState = -1;
  if (row) {
    auto price = [&](int field) { return QuotePrice(AnswerField(answer, field)); };
    auto volume = [&](int field) {
      return static_cast<std::uint32_t>(std::max(0L, std::atol(AnswerField(answer, field).c_str())));
    };
    book.reference = price(946);
    book.last = price(949);
    for (int i = 0; i < 5; ++i) {
      book.bidPrice[i] = price(910 + i);
      book.bidVolume[i] = volume(900 + i);
      book.askPrice[i] = price(930 + i);
      book.askVolume[i] = volume(920 + i);
    }
    code = AnswerField(answer, f::kCode);
    name = AnswerField(answer, f::kName);
    if (code != (m_nFocusEdit == 1 ? m_strSellCode : m_strBuyCode)) return;  // an answer for another code
    m_strBuyName = m_strSellName = name;
    ShowData();
    InvalidateDlgItem(this, static_cast<int>(vip::kBuyName));
    InvalidateDlgItem(this, static_cast<int>(vip::kSellName));
    ShowHqBook(book, TRUE);
  }
  m_strHqBuyCode = m_strBuyCode;
  m_strHqSellCode = m_strSellCode;
  if (!row && !m_bBookHidden) InvalidateDlgItem(this, static_cast<int>(vip::kBookFrame));
  InvalidateDlgItem(this, static_cast<int>(vip::kBuyName));
  InvalidateDlgItem(this, static_cast<int>(vip::kSellName));
}
