// WM_HOST_REPLY: every answer to a request of the smart-trading panel,
// dispatched by its tag: orders and cancels (row key in the high word), the
// per-account holdings query for the sellable quantity and the quote of
// the current security (whole tags). WM_REQUEST_ENDED: an order or cancel
// that ended without its answer. An order's or cancel's ending is taken
// from the order door's records (accounts/request_records.h): it counts
// once, for its own click; a late answer of a request already ended only
// writes its row, and not while a newer request of the row is out.
//
// The answered job is claimed from the host at the start and released on
// every path. Answers that come after the panel began closing, or while the
// module stops, are not claimed and change nothing.
//
// User-interface thread only.
#include <cstdlib>
#include <string>
#include <vector>

#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/gui_utility.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/ui/message_box.h"
#include "services/edit_helpers.h"
#include "services/host_objects.h"
#include "services/quote_price.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"

using zn::Res;

namespace {

namespace f = host::field;

constexpr UINT kStrInfoCaption = 10001;  // 信息提示
constexpr UINT kStrCancelSent = 10733;   // 撤单已提交
constexpr UINT kStrAllFailed = 10734;    // 您的申请处理失败，原因是:\r\n%s
constexpr UINT kStrSomeFailed = 10735;   // 您的申请已提交，部分申请处理失败，原因是:\r\n%s
constexpr UINT kStrTradeLocked = 10061;  // 交易系统已经锁定,请解锁后继续交易!
constexpr UINT kStrOutcomeUnknown = 11290;  // %d 笔委托没有收到应答，委托结果未知...
constexpr UINT kStrHeldNotSent = 11440;     // %d 笔委托在等待发送时被取消，没有发出!
constexpr UINT kStrQueueEmptied = 11441;    // 帐户已退出或交易日已切换，委托没有发出
constexpr UINT kStrWaitNotSent = 11442;     // 等待应答超时，委托没有发出
constexpr UINT kStrNoOrderNumber = 11540;   // 该委托还没有委托编号，不能撤单...
constexpr UINT kStrRowUnknown = 11541;      // 委托结果未知
constexpr UINT kStrCancelsNotSent = 11570;  // %d 笔撤单在等待发送时被取消，没有发出!
constexpr int kAnswerFieldSize = 198;

std::string AnswerField(IKrJob* job, int field) {
  char buf[kAnswerFieldSize + 1] = {};
  job->GetFieldValue(field, buf, kAnswerFieldSize, 0);
  return buf;
}

std::string FailureText(IKrJob* job) {
  const char* text = job->GetErrorText();
  return text != nullptr ? text : "";
}

void SelectAll(CWnd* dlg, UINT id) {
  if (HWND e = ::GetDlgItem(dlg->m_hWnd, static_cast<int>(id))) {
    ::SendMessage(e, EM_SETSEL, 0, -1);
    ::SendMessage(e, EM_SCROLLCARET, 0, 0);
  }
}

}  // namespace

LRESULT CZnjyHQksDlg::OnHostReply(WPARAM wp, LPARAM lp) {
  if (g_hZnjyPanel.load() == nullptr || m_bClosing || g_bExit) return 0;
  IAddinPort* port = m_helpers.pPort;
  if (port == nullptr) return 0;
  HostRef<IKrJob> answer(port->GetAnswerJob(static_cast<DWORD>(wp)));
  if (!answer) return 0;
  const DWORD tag = static_cast<DWORD>(lp);
  if (tag == host::tag::kSellable) {
    OnSellableAnswer(answer.get());
  } else if (tag == host::tag::kQuote) {
    OnQuoteAnswer(answer.get());
  } else if (tag == host::tag::kAvailable) {
    OnSingleSellableAnswer(answer.get());
  } else if ((tag & 0xFFFF) == host::tag::kOrder || (tag & 0xFFFF) == host::tag::kBulkCancel) {
    const RequestView v = TakeRequestAnswer(m_hWnd, answer.get());
    if (v.id == 0) return 0;  // no request of this panel's
    if (v.lane == kCancelLane)
      OnCancelAnswer(answer.get(), v);
    else
      OnOrderAnswer(answer.get(), v);
  }
  return 0;
}

// A late answer (the cancel ended before it came) still shows on its row,
// unless the row was cancelled again meanwhile; it counts for no click.
void CZnjyHQksDlg::OnCancelAnswer(IKrJob* answer, const RequestView& v) {
  const BOOL ok = answer->GetReturnCode() == 0 ? TRUE : FALSE;
  const std::string text = ok ? std::string(Res(kStrCancelSent)) : FailureText(answer);
  if (!v.counts) {
    if (!v.rowNewer) MarkWtRowCancelled(v.rowKey, ok, text);
    return;
  }
  ++m_nBatchGone;
  ++(ok ? m_nBatchOk : m_nBatchFail);
  MarkWtRowCancelled(v.rowKey, ok, text);
  EndClickIfAnswered();
}

void CZnjyHQksDlg::OnOrderAnswer(IKrJob* answer, const RequestView& v) {
  if (answer->GetReturnCode() != 0) {
    CountOrderAnswer(v, true, "", FailureText(answer));
    return;
  }
  std::string number;
  // The host's cursor stands before the first row after MoveFirst.
  answer->MoveFirst();
  if (answer->GetRowCount() > 0 && answer->MoveNext()) number = AnswerField(answer, f::kOrderNumber);
  CountOrderAnswer(v, false, number, "");
}

// A failed order lowers the account's count of orders in flight once, in
// SetWtRowStatus (which gets the empty order number).
void CZnjyHQksDlg::CountOrderAnswer(const RequestView& v, bool failed, const std::string& number,
                                    const std::string& error) {
  if (!v.counts) {
    // Its ending was told before (lost, or its account logged out): its row
    // shows what came; no click counts it.
    if (!v.rowNewer) SetWtRowStatus(v.rowKey, number, failed ? error : std::string(), 0);
    return;
  }
  ++m_nBatchGone;
  if (failed) {
    m_strLastError = error;
    ++m_nBatchFail;
  } else {
    ++m_nBatchOk;
  }
  SetWtRowStatus(v.rowKey, number, number.empty() ? m_strLastError : std::string(), 0);
  EndClickIfAnswered();
}

LRESULT CZnjyHQksDlg::OnRequestEnded(WPARAM, LPARAM lp) {
  if (g_hZnjyPanel.load() == nullptr || m_bClosing || g_bExit) return 0;
  const RequestView v = TakeRequestEnding(m_hWnd, static_cast<RequestId>(lp));
  if (!v.counts) return 0;
  const bool cancel = v.lane == kCancelLane;
  switch (v.ending) {
    case RequestEnding::kLocked:
      // The host's lock as the held request was to leave: it failed unsent.
      m_bLockStopped = 1;
      ++m_nBatchFail;
      m_strLastError = Res(kStrTradeLocked);
      if (!cancel) SetWtRowStatus(v.rowKey, "", m_strLastError, 0);
      break;
    case RequestEnding::kExpired:
    case RequestEnding::kLogout:
    case RequestEnding::kDayChanged:
      if (!v.sent) {
        // Held back and dropped: it never went. A cancel's order row keeps
        // its state; an order's row says why.
        ++m_nBatchNotSent;
        if (!cancel)
          SetWtRowStatus(v.rowKey, "", Res(v.ending == RequestEnding::kExpired ? kStrWaitNotSent : kStrQueueEmptied),
                         0);
        break;
      }
      [[fallthrough]];
    case RequestEnding::kLost:
      // Sent, and no answer will count: it may be at the broker. The row
      // stays open for its late answer or the next reload.
      ++m_nBatchGone;
      ++m_nBatchUnknown;
      ShowWtRowState(v.rowKey, Res(kStrRowUnknown), false);
      break;
    default:
      break;
  }
  EndClickIfAnswered();
  return 0;
}

void CZnjyHQksDlg::EndClickIfAnswered() {
  if (m_nClick == 0 || !m_bBatchDone || ClickRequestsOut(m_hWnd, m_nClick) > 0) return;
  m_nClick = 0;
  if (g_hZnjyPanel.load() == nullptr) return;
  SetBusyState(TRUE);
  if (m_nBatchUnknown > 0 || m_nBatchNotSent > 0)
    WriteTraceLog(Format("智能交易面板: %d 笔请求没有应答, 结果未知; %d 笔未发出", m_nBatchUnknown, m_nBatchNotSent).c_str());
  std::string message;
  auto line = [&message](const std::string& text) {
    if (!message.empty()) message += "\r\n";
    message += text;
  };
  if (m_nBatchUnknown > 0) line(Format(Res(kStrOutcomeUnknown), m_nBatchUnknown));
  if (m_nClickLane == kCancelLane) {
    if (m_helpers.pPort != nullptr) m_helpers.pPort->SetStateValue(2, 0);
    if (m_nBatchNotSent > 0) line(Format(Res(kStrCancelsNotSent), m_nBatchNotSent));
    if (m_nBatchNoNumber > 0) line(Res(kStrNoOrderNumber));
    // A cancel's answered failure shows on its row; one that never left is said.
    if (m_nBatchGone == 0 && m_nBatchFail > 0 && !m_bLockStopped) line(m_strLastError);
  } else if (m_nBatchSent > 0) {
    const bool sell = m_nBatchSide == 1;
    // Stopped by the lock, or nothing went: what was typed stays.
    if (!m_bLockStopped && m_nBatchGone > 0) {
      if (sell) {
        m_strMaxSell.clear();
        m_strSellQty.clear();
      } else {
        m_strMaxBuy.clear();
        m_strBuyQty.clear();
      }
      UpdateData(FALSE);
    }
    if (sell) {
      InvalidateDlgItem(this, zn::kMaxSell);
      FocusDlgItem(this, m_bSellLocked ? zn::kSellQty : zn::kSellPrice);
      QueryMaxSellable();
    } else {
      InvalidateDlgItem(this, zn::kMaxBuy);
      FocusDlgItem(this, m_bBuyLocked ? zn::kBuyQty : zn::kBuyPrice);
      UpdateMaxBuyable();
    }
    if (m_nBatchNotSent > 0) line(Format(Res(kStrHeldNotSent), m_nBatchNotSent));
    if (m_nBatchFail > 0)
      line(Format(Res(m_nBatchFail == m_nBatchSent ? kStrAllFailed : kStrSomeFailed), m_strLastError.c_str()));
  }
  m_strLastError.clear();
  if (!message.empty() && m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(message.c_str(), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
}

void CZnjyHQksDlg::OnSingleSellableAnswer(IKrJob* answer) {
  answer->MoveFirst();
  if (answer->GetReturnCode() == 0 && answer->GetRowCount() > 0 && answer->MoveNext()) {
    const std::string q = AnswerField(answer, f::kSellable);
    m_strMaxSell = std::atoll(q.c_str()) > 0 ? q : "0";
    UpdateData(FALSE);
  }
  InvalidateDlgItem(this, zn::kMaxSell);
  SetBusyState(TRUE);
  SelectAll(this, zn::kSellQty);
}

void CZnjyHQksDlg::OnSellableAnswer(IKrJob* answer) {
  if (answer->GetReturnCode() != 0) {
    ++m_nSellableFail;
  } else {
    ++m_nSellableOk;
    const int rows = answer->GetRowCount();
    answer->MoveFirst();
    for (int i = 0; i < rows && !g_bExit && g_hZnjyPanel.load() != nullptr; ++i) {
      if (!answer->MoveNext()) break;
      if (AnswerField(answer, f::kCode) != m_strSellCode) continue;
      const std::string q = AnswerField(answer, f::kSellable);
      const long long quantity = std::atoll(q.c_str());
      HostRef<IKrClient> client(AcquireBorrowed(answer->GetClient()));
      const char* key = client ? client->GetAccountKey2() : nullptr;
      if (key != nullptr)
        for (ClientInfo* rec : GroupClients()) {
          if (g_bExit) break;
          if (rec->szToken == key) {
            AccountWork& w = WorkOf(rec);
            w.sellable = quantity;
            w.sellAlloc = static_cast<std::uint32_t>(std::atoi(q.c_str()));
            break;
          }
        }
      m_nTotalSellable += quantity;
      break;
    }
  }
  if (m_bSellableAllSent && m_nSellableOk + m_nSellableFail == m_nSellableSent) {
    m_strMaxSell = Format("%I64d", m_nTotalSellable);
    UpdateData(FALSE);
    InvalidateDlgItem(this, zn::kMaxSell);
    SetBusyState(TRUE);
    SelectAll(this, zn::kSellQty);
  }
}

// An answer for a code no longer shown (the trader moved on while it was
// out) is dropped: its book, name and prices belong to another security.
void CZnjyHQksDlg::OnQuoteAnswer(IKrJob* answer) {
  host::HqBookInfo book{};
  m_bQuoteAnswered = 1;
  if (answer->GetReturnCode() != 0) {
    int limit = 5;
    {
      ScopedLock lock(SysSettingsLock);
      limit = SysSettings.HQRETRYNUM;
    }
    if (++m_nQuoteRetry <= limit) {
      SetTimer(zn::TIMER_REQUERY_RETRY, 1000, nullptr);
    } else {
      ClearOrderBook();
      KillTimer(zn::TIMER_REQUERY);
      m_nQuoteRetry = -1;
    }
    return;
  }
  // The answer names its security; one that does not name it is taken as
  // the answer to the last request.
  const std::string shown = m_nActiveSide == 1 ? m_strSellCode : m_strBuyCode;
  answer->MoveFirst();
  const bool hasRow = answer->GetRowCount() > 0 && answer->MoveNext();
  std::string answered = hasRow ? AnswerField(answer, f::kCode) : std::string();
  if (answered.empty()) answered = m_strQuoteCode;
  const bool current = answered == shown;
  bool row = false;
  std::string name;
  if (current && hasRow) {
    auto num = [&](int field) { return QuotePrice(AnswerField(answer, field)); };
    auto vol = [&](int field) {
      return static_cast<std::uint32_t>(std::strtoul(AnswerField(answer, field).c_str(), nullptr, 10));
    };
    book.reference = num(f::kReferencePrice);
    book.last = num(f::kLastPrice);
    book.secondHostPrice = num(f::kSecondHostPrice);
    // Field 948 is the quote's stamp; nothing of this panel reads it.
    book.reserved12 = vol(f::kQuoteStamp);
    for (int i = 0; i < 5; ++i) {
      book.bidPrice[i] = num(f::kBidPrice1 + i);
      book.bidVolume[i] = vol(f::kBidVolume1 + i);
      book.askPrice[i] = num(f::kAskPrice1 + i);
      book.askVolume[i] = vol(f::kAskVolume1 + i);
    }
    name = AnswerField(answer, f::kName);
    row = true;
  }
  m_nQuoteRetry = -1;
  if (row) {
    if (m_nActiveSide == 1) {
      m_strSellName = name;
      if (m_bLinkCode) m_strBuyName = name;
      m_strSellHqName = name;
    } else {
      m_strBuyName = name;
      if (m_bLinkCode) m_strSellName = name;
      m_strBuyHqName = name;
    }
    UpdateData(FALSE);
    InvalidateDlgItem(this, zn::kBuyName);
    InvalidateDlgItem(this, zn::kSellName);
    m_strBookCode = shown;
    ShowOrderBook(book);
    UpdateHoldingsPrice(shown, book.last > 0 ? book.last : book.reference);
  }
  if (current) {
    m_strBuyHqCode = m_strBuyCode;
    m_strSellHqCode = m_strSellCode;
  }
  InvalidateDlgItem(this, zn::kBookGroup);
  InvalidateDlgItem(this, zn::kBuyName);
  InvalidateDlgItem(this, zn::kSellName);
}
