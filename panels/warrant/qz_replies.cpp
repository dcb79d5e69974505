// WM_HOST_REPLY: every answer to a request of the warrant panel, dispatched
// by its tag (host/reply_tags.h): orders (row key in the high word), the
// maximum-sellable holdings query (fill flag in the high word), bulk and
// single-row cancels, and the quote query (the whole tag). And
// WM_REQUEST_ENDED: an order or cancel of the panel that ended otherwise
// (no answer in time, held back until the wait ran out, stopped by the
// host's lock as it was to leave, its account gone, the day changed).
//
// An order or cancel is the order door's record: its answer or other ending
// counts once for its click (the cancel run), which ends when none of it is
// out. A late answer of a request whose ending was already told changes
// only its row, and not while a newer request of that row is out.
//
// The answered job is claimed from the host at the start and released on
// every path. Answers that come after the panel began closing, or while the
// module stops, are not claimed and change nothing.
//
// User-interface thread only; answers are posted, so they run one at a time
// after the handler that sent the request has returned.
#include <string>

#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "host/kr_job.h"
#include "host/quote_records.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "module/globals.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/edit_helpers.h"
#include "services/host_objects.h"
#include "services/order_texts.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

using qz::PanelOpen;
using qz::Res;

namespace f = host::field;

constexpr UINT kStrInfoCaption = 10001;    // 信息提示
constexpr UINT kStrCancelSent = 10408;     // 撤单已提交
constexpr UINT kStrBatchDone = 10409;      // 买卖完毕...
constexpr UINT kStrAllFailed = 10410;      // 您的申请处理失败，原因是:\r\n%s
constexpr UINT kStrSomeFailed = 10411;     // 您的申请已提交，部分申请处理失败，原因是:\r\n%s
constexpr UINT kStrTradeLocked = 10061;    // 交易系统已经锁定,请解锁后继续交易!
constexpr UINT kStrOutcomeUnknown = 11290;  // %d 笔委托没有收到应答，委托结果未知...
constexpr UINT kStrUnknownNotSent = 11400;  // %d 笔委托没有收到应答...另有 %d 笔委托未发出...
constexpr UINT kStrHeldNotSent = 11401;     // %d 笔委托等待发送时被取消，未发出...
constexpr UINT kStrNotSentRow = 11402;      // 未发出
constexpr UINT kStrUnknownRow = 11541;      // 委托结果未知
// The failure box is shown only to accounts whose fills refresh is not in
// its fastest setting.
constexpr int kBoxMinRefreshSpan = 5;
constexpr int kAnswerFieldSize = 198;
constexpr UINT kRetryDelayMs = 1000;

std::string AnswerField(IKrJob* job, int field) {
  char buf[kAnswerFieldSize] = {};
  job->GetFieldValue(field, buf, sizeof buf, 0);
  return buf;
}

std::string FailureText(IKrJob* job) {
  const char* text = job->GetErrorText();
  return text != nullptr ? text : "";
}

// What the trader is told of the pieces of one click that went unanswered
// (unknown) or never left (notSent); empty when there are none.
std::string UnansweredText(int unknown, int notSent) {
  if (unknown > 0 && notSent > 0) return Format(Res(kStrUnknownNotSent), unknown, notSent);
  if (unknown > 0) return Format(Res(kStrOutcomeUnknown), unknown);
  if (notSent > 0) return Format(Res(kStrHeldNotSent), notSent);
  return {};
}

WORD KindOf(DWORD tag) { return static_cast<WORD>(tag & 0xFFFF); }

// A request that ended without its answer: sent, its outcome is unknown;
// else it never left.
bool OutcomeUnknown(const RequestView& v) {
  switch (v.ending) {
    case RequestEnding::kLost: return true;
    case RequestEnding::kLogout:
    case RequestEnding::kDayChanged: return v.sent;
    default: return false;
  }
}

}  // namespace

LRESULT CQzHQksDlg::OnHostReply(WPARAM wp, LPARAM lp) {
  if (!PanelOpen(this) || m_bClosing) return 0;
  IAddinPort* port = m_helpers.pPort;
  if (port == nullptr) return 0;
  HostRef<IKrJob> answer(port->GetAnswerJob(static_cast<DWORD>(wp)));
  if (!answer) return 0;
  const DWORD tag = static_cast<DWORD>(lp);
  const WORD kind = static_cast<WORD>(tag & 0xFFFF);
  const WORD high = static_cast<WORD>(tag >> 16);
  if (tag == host::tag::kQuote) {
    m_bQuoteAnswered = 1;
    if (answer->GetReturnCode() != 0) {
      // Only passing the limit gives up: the count must go above it.
      if (++m_nQuoteRetry > SysSettings.HQRETRYNUM) {
        ClearOrderBook();
        m_nQuoteRetry = -1;
        KillTimer(qz::TIMER_REQUERY);
      } else {
        SetTimer(qz::TIMER_REQUERY_RETRY, kRetryDelayMs, nullptr);
      }
      return 0;
    }
    host::HqBookInfo book{};
    std::string name;
    const BOOL hasRow = BuildBookFromAnswer(answer.get(), &book, &name);
    m_nQuoteRetry = -1;
    if (hasRow) {
      if (m_nActiveSide == 1) {
        m_strSellName = name;
        if (m_bLinkCode) {
          m_strBuyName = name;
          m_strBuyCode = m_strSellCode;
        }
      } else {
        m_strBuyName = name;
        if (m_bLinkCode) {
          m_strSellName = name;
          m_strSellCode = m_strBuyCode;
        }
      }
      UpdateData(FALSE);
      InvalidateDlgItem(this, static_cast<int>(qz::kBuyName));
      InvalidateDlgItem(this, static_cast<int>(qz::kSellName));
      ShowOrderBook(book, BookPath::kHostAnswer);
    }
    m_strQuotedBuyCode = m_strBuyCode;
    m_strQuotedSellCode = m_strSellCode;
    InvalidateDlgItem(this, static_cast<int>(qz::kBookGroup));
    InvalidateDlgItem(this, static_cast<int>(qz::kBuyName));
    InvalidateDlgItem(this, static_cast<int>(qz::kSellName));
    if (m_nAccountKind == 16) {
      // The notice is modal: the answer goes back to the host first.
      char notice[1024] = {};
      answer->GetFieldValue(f::kRiskNotice, notice, sizeof notice, 0);
      answer.reset();
      ShowRiskNotice(m_strBuyCode.c_str(), notice);
    }
    return 0;
  }
  switch (kind) {
    case host::tag::kOrder:
      OnOrderAnswer(answer.get());
      break;
    case host::tag::kSellable:
      OnSellableAnswer(answer.get(), high);
      break;
    case host::tag::kBulkCancel:
    case host::tag::kRowCancel:
      OnCancelAnswer(answer.get(), tag);
      break;
    default:
      break;  // not a request of this panel
  }
  return 0;
}

void CQzHQksDlg::OnOrderAnswer(IKrJob* answer) {
  const RequestView v = TakeRequestAnswer(m_hWnd, answer);
  if (v.id == 0) return;  // not a request of this panel
  // A late answer while a newer request of its row is out: that one tells.
  if (!v.counts && v.rowNewer) return;
  if (answer->GetReturnCode() != 0) {
    CountOrderAnswer(v.rowKey, v.counts, true, "", FailureText(answer));
    return;
  }
  std::string wtbh;
  answer->MoveFirst();
  if (answer->MoveNext()) wtbh = AnswerField(answer, f::kOrderNumber);
  CountOrderAnswer(v.rowKey, v.counts, false, wtbh, "");
}

LRESULT CQzHQksDlg::OnRequestEnded(WPARAM, LPARAM lp) {
  if (!PanelOpen(this) || m_bClosing) return 0;
  const RequestView v = TakeRequestEnding(m_hWnd, static_cast<RequestId>(lp));
  if (!v.counts) return 0;
  if (v.lane == kCancelLane)
    OnCancelEnded(v);
  else
    OnOrderEnded(v);
  return 0;
}

void CQzHQksDlg::OnOrderEnded(const RequestView& v) {
  if (v.ending == RequestEnding::kLocked) {
    // Held back, then stopped by the host's lock as it was to leave.
    CountOrderAnswer(v.rowKey, true, true, "", Res(kStrTradeLocked));
    return;
  }
  if (OutcomeUnknown(v)) {
    ++m_nWtUnknown;
    MarkWtRowUnknown(v.rowKey);
  } else {
    ++m_nWtNotSent;
    SetWtRowStatus(v.rowKey, "", Res(kStrNotSentRow));
  }
  CloseWtClick(FALSE);
}

void CQzHQksDlg::OnCancelEnded(const RequestView& v) {
  const bool row = KindOf(v.tag) == host::tag::kRowCancel;
  if (v.ending == RequestEnding::kLocked) {
    ++m_nCdFailed;
    if (row) SetCdRowStatus(v.rowKey, FALSE, Res(kStrTradeLocked));
  } else if (OutcomeUnknown(v)) {
    ++m_nCdUnknown;  // the order's row stays as it is: the cancel may have gone
  } else {
    ++m_nCdNotSent;
    if (row) SetCdRowStatus(v.rowKey, FALSE, Res(kStrNotSentRow));
  }
  CloseCancelRun();
}

void CQzHQksDlg::CountOrderAnswer(int rowKey, bool counts, bool failed, const std::string& wtbh,
                                  const std::string& error) {
  m_unknownRows.erase(rowKey);  // its answer settles the row
  if (failed) {
    SetWtRowStatus(rowKey, "", error);
  } else if (!wtbh.empty()) {
    SetWtRowStatus(rowKey, wtbh, "");
  } else {
    // Accepted without an order number: the order is placed, so its row
    // stays open as sent (never finished with an older failure's text);
    // the order cache brings its number later.
    SetWtRowStatus(rowKey, "", "", TRUE);
  }
  // A late answer: its row shows what came; no click counts it.
  if (!counts) return;
  if (failed) {
    m_strWtError = error;
    ++m_nWtFail;
  } else {
    ++m_nWtOk;
  }
  CloseWtClick(FALSE);
}

void CQzHQksDlg::CloseWtClick(BOOL inside) {
  if (m_dwWtClick == 0 || !m_bWtAllSent) return;
  if (ClickRequestsOut(m_hWnd, m_dwWtClick) > 0) return;
  m_dwWtClick = 0;  // the click's one end
  if (m_nWtEndText == 0) return;  // stopped before anything was tried
  if (inside) {
    // Nothing of it went: no answer came, nothing is told, and the entries
    // keep what was typed.
    WriteTraceLog(Res(m_nWtEndText));
    if (!PanelOpen(this)) return;
    if (m_nWtSide == 0) m_bHotkeyBuy = 0;
    if (m_nWtSide == 1) m_bHotkeySell = 0;
    SetBusyState(TRUE);
    return;
  }
  WriteTraceLog(Res(kStrBatchDone));
  if (!PanelOpen(this)) return;
  EndWtBatch(TRUE, FALSE, TRUE);
  TellWtOutcome();
}

void CQzHQksDlg::TellWtOutcome() {
  std::string text = UnansweredText(m_nWtUnknown, m_nWtNotSent);
  if (m_nWtFail > 0 && m_pClientInfo != nullptr && m_pClientInfo->CjRefreshSpan >= kBoxMinRefreshSpan) {
    if (!text.empty()) text += "\r\n";
    text += Format(Res(m_nWtFail == m_nWtTotal ? kStrAllFailed : kStrSomeFailed), m_strWtError);
    m_strWtError.clear();
  }
  if (!text.empty() && m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(text.c_str(), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
}

void CQzHQksDlg::GiveUpClicks() {
  // Nothing of the account is waited for any more: what is still out is of
  // unknown outcome, what was held back never leaves.
  if (m_dwWtClick != 0) {
    const GivenUp given = GiveUpRequestClick(m_hWnd, m_dwWtClick, RequestEnding::kLogout);
    m_nWtUnknown += given.out;
    m_nWtNotSent += given.held;
    CloseWtClick(FALSE);
  }
  if (m_dwCdClick != 0) {
    const GivenUp given = GiveUpRequestClick(m_hWnd, m_dwCdClick, RequestEnding::kLogout);
    m_nCdUnknown += given.out;
    m_nCdNotSent += given.held;
    CloseCancelRun();
  }
}

void CQzHQksDlg::MarkWtRowUnknown(int rowKey) {
  // The order may be at the broker: its row stays open, saying so, until
  // its late answer or the next reload of the orders settles it. Counted
  // no more as the panel's own, so that the order, once the account's
  // orders show it, is reloaded as another's would be.
  SetCdRowStatus(rowKey, FALSE, Res(kStrUnknownRow), TRUE);
  m_bWtRowBusy = 0;  // the row waits for nothing more: the housekeeping may prune again
  m_unknownRows.insert(rowKey);
  LowerPanelOrders(m_pClientInfo, 0);
}

void CQzHQksDlg::OnSellableAnswer(IKrJob* answer, WORD fill) {
  bool found = false;
  std::string sellable;
  if (answer->GetReturnCode() == 0 && answer->GetRowCount() > 0) {
    answer->MoveFirst();
    const int rows = answer->GetRowCount();
    for (int i = 0; i < rows && PanelOpen(this) && answer->MoveNext(); ++i) {
      if (AnswerField(answer, f::kCode) == m_strSellCode && AnswerField(answer, f::kGddm) == m_sellGddmRow.gddm) {
        sellable = AnswerField(answer, f::kSellable);
        found = true;
        break;
      }
    }
  }
  if (!found) {
    m_strMaxSell = "0";
    if (fill == 1) m_strSellQty = "0";
    UpdateData(FALSE);
  } else {
    m_strMaxSell = sellable.substr(0, sellable.find('.'));
    UpdateData(FALSE);
    if (fill == 1) {
      const long long b = Atoi64(m_strMaxSell);
      m_strSellQty = Format("%I64d", SellQuantityFor(b, m_strSellCode, m_sellGddmRow.gddm, TRUE));
      m_editSellQty.SetWindowText(m_strSellQty);
    }
  }
  InvalidateDlgItem(this, static_cast<int>(qz::kMaxSell));
  SetBusyState(TRUE);
  m_editSellQty.SetSel(0, -1);
}

void CQzHQksDlg::OnCancelAnswer(IKrJob* answer, DWORD tag) {
  const RequestView v = TakeRequestAnswer(m_hWnd, answer);
  if (v.id == 0) return;  // not a request of this panel
  // A late answer while a newer cancel of its row is out: that one tells.
  if (!v.counts && v.rowNewer) return;
  const bool ok = answer->GetReturnCode() == 0;
  const std::string text = ok ? std::string(Res(kStrCancelSent)) : FailureText(answer);
  if (KindOf(tag) == host::tag::kRowCancel) {
    SetCdRowStatus(v.rowKey, ok ? TRUE : FALSE, text);
  } else {
    char wtbh[kAnswerFieldSize] = {};
    answer->GetRequestText(f::kOrderNumber, wtbh, sizeof wtbh, "");
    MarkWtRowCancelled(ok ? TRUE : FALSE, text, wtbh);
  }
  // A late answer: its row shows what came; no run counts it.
  if (!v.counts) return;
  if (ok) {
    ++m_nCdOk;
  } else {
    ++m_nCdFailed;
  }
  CloseCancelRun();
}

void CQzHQksDlg::CloseCancelRun() {
  if (m_dwCdClick == 0 || !m_bCdAllSent) return;
  if (ClickRequestsOut(m_hWnd, m_dwCdClick) > 0) return;
  m_dwCdClick = 0;  // the run's one end
  const std::string text = UnansweredText(m_nCdUnknown, m_nCdNotSent);
  FinishCancel();
  if (!text.empty() && PanelOpen(this) && m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(text.c_str(), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
}

void CQzHQksDlg::FinishCancel() {
  m_bCdBulk = 0;
  if (!PanelOpen(this)) return;
  SetBusyState(TRUE);
  if (m_helpers.pPort != nullptr) m_helpers.pPort->SetStateValue(host::kStateOrdersFinished, 0);
}
