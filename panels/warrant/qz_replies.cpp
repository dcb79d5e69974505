// WM_HOST_REPLY: every answer to a request of the warrant panel, dispatched
// by its tag (host/reply_tags.h): orders (row key in the high word), the
// maximum-sellable holdings query (fill flag in the high word), bulk and
// single-row cancels, and the quote query (the whole tag).
//
// Each answer of an order or a cancel counts for the click (the cancel run)
// that waits for it; one whose request was given up only changes its row.
// What the guard gives up it gives up whole: the click's pieces still held
// back by the throttle are taken out of the queue and never leave.
//
// The answered job is claimed from the host at the start and released on
// every path. Answers that come after the panel began closing, or while the
// module stops, are not claimed and change nothing.
//
// User-interface thread only; answers are posted, so they run one at a time
// after the handler that sent the request has returned.
#include <string>
#include <vector>

#include "accounts/request_throttle.h"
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
bool IsCancelTag(DWORD tag) { return KindOf(tag) == host::tag::kBulkCancel || KindOf(tag) == host::tag::kRowCancel; }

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
      OnOrderAnswer(answer.get(), high);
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

void CQzHQksDlg::OnOrderAnswer(IKrJob* answer, WORD rowKey) {
  if (answer->GetReturnCode() != 0) {
    CountOrderAnswer(rowKey, true, "", FailureText(answer));
    return;
  }
  std::string wtbh;
  answer->MoveFirst();
  if (answer->MoveNext()) wtbh = AnswerField(answer, f::kOrderNumber);
  CountOrderAnswer(rowKey, false, wtbh, "");
}

LRESULT CQzHQksDlg::OnHeldRequestRefused(WPARAM wp, LPARAM lp) {
  if (!PanelOpen(this) || m_bClosing) return 0;
  const DWORD tag = static_cast<DWORD>(lp);
  const WORD high = static_cast<WORD>(tag >> 16);
  // Dropped: its account logged out or the day's reset emptied the queue;
  // the piece never left and counts as not sent. Else the host's lock.
  const bool dropped = wp == kHeldDropped;
  const std::string text = Res(dropped ? kStrNotSentRow : kStrTradeLocked);
  const DWORD now = GetTickCount();
  if (KindOf(tag) == host::tag::kOrder) {
    if (!dropped) {
      CountOrderAnswer(high, true, "", text);
      return 0;
    }
    const bool counts = m_guardWatch.Answered(tag, now);
    SetWtRowStatus(high, "", text);
    if (!counts) return 0;
    ++m_nWtNotSent;
    CloseWtClick(FALSE);
    return 0;
  }
  if (!IsCancelTag(tag)) return 0;
  const bool counts = m_cancelWatch.Answered(tag, now);
  // A bulk cancel's order stays as it is; a row's cancel shows why.
  if (KindOf(tag) == host::tag::kRowCancel) SetCdRowStatus(high, FALSE, text);
  if (!counts) return 0;
  if (dropped)
    ++m_nCdNotSent;
  else
    ++m_nCdFailed;
  CloseCancelRun();
  return 0;
}

void CQzHQksDlg::CountOrderAnswer(WORD rowKey, bool failed, const std::string& wtbh, const std::string& error) {
  const bool counts = m_guardWatch.Answered(host::tag::WithKey(host::tag::kOrder, rowKey), GetTickCount());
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
  // A given-up piece: its row shows what came; no click counts it.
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
  if (!m_bRequestBusy || !m_bWtAllSent) return;
  if (m_nWtOk + m_nWtFail + m_nWtUnknown + m_nWtNotSent != m_nWtTotal) return;
  m_bRequestBusy = 0;
  if (!m_bWtSending) return;  // stopped before anything was tried
  if (inside) {
    // Nothing was waited for: no answer came, so nothing is told.
    WriteTraceLog(Res(m_wtInsideEnd.traceText));
    if (PanelOpen(this))
      EndWtBatch(m_wtInsideEnd.resetEntries, m_wtInsideEnd.clearPrice, m_wtInsideEnd.requery);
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

void CQzHQksDlg::ExpireRequestGuards() {
  const DWORD now = GetTickCount();
  if (m_bRequestBusy && m_bWtAllSent && m_guardWatch.Overdue(now)) GiveUpWtClick();
  if (m_bCancelling && m_bCdAllSent && m_cancelWatch.Overdue(now)) GiveUpCancelRun();
}

void CQzHQksDlg::GiveUpWtClick() {
  const DWORD now = GetTickCount();
  std::vector<DWORD> held;
  DropHeldRequests(m_pClientInfo, m_hWnd, [&](DWORD tag) {
    const bool ours = KindOf(tag) == host::tag::kOrder && m_guardWatch.IsOut(tag);
    if (ours) held.push_back(tag);
    return ours;
  });
  for (DWORD tag : held) {
    m_guardWatch.Answered(tag, now);  // never left: no longer waited for
    SetWtRowStatus(static_cast<int>(tag >> 16), "", Res(kStrNotSentRow));
  }
  m_nWtNotSent += static_cast<int>(held.size());
  const int unknown = m_guardWatch.AbandonAll();
  m_nWtUnknown += unknown;
  WriteTraceLog(Format("权证面板: %d 笔委托没有应答, 结果未知; %d 笔未发出", unknown, static_cast<int>(held.size())).c_str());
  CloseWtClick(FALSE);
}

void CQzHQksDlg::GiveUpCancelRun() {
  const DWORD now = GetTickCount();
  std::vector<DWORD> held;
  DropHeldRequests(m_pClientInfo, m_hWnd, [&](DWORD tag) {
    const bool ours = IsCancelTag(tag) && m_cancelWatch.IsOut(tag);
    if (ours) held.push_back(tag);
    return ours;
  });
  for (DWORD tag : held) {
    m_cancelWatch.Answered(tag, now);  // never left: no longer waited for
    if (KindOf(tag) == host::tag::kRowCancel) SetCdRowStatus(static_cast<int>(tag >> 16), FALSE, Res(kStrNotSentRow));
  }
  m_nCdNotSent += static_cast<int>(held.size());
  const int unknown = m_cancelWatch.AbandonAll();
  m_nCdUnknown += unknown;
  WriteTraceLog(Format("权证面板: %d 笔撤单没有应答, 结果未知; %d 笔未发出", unknown, static_cast<int>(held.size())).c_str());
  CloseCancelRun();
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
  const bool counts = m_cancelWatch.Answered(tag, GetTickCount());
  const bool ok = answer->GetReturnCode() == 0;
  const std::string text = ok ? std::string(Res(kStrCancelSent)) : FailureText(answer);
  if (KindOf(tag) == host::tag::kRowCancel) {
    SetCdRowStatus(static_cast<WORD>(tag >> 16), ok ? TRUE : FALSE, text);
  } else {
    char wtbh[kAnswerFieldSize] = {};
    answer->GetRequestText(f::kOrderNumber, wtbh, sizeof wtbh, "");
    MarkWtRowCancelled(ok ? TRUE : FALSE, text, wtbh);
  }
  // A given-up cancel: its row shows what came; no run counts it.
  if (!counts) return;
  if (ok) {
    ++m_nCdOk;
  } else {
    ++m_nCdFailed;
  }
  CloseCancelRun();
}

void CQzHQksDlg::CloseCancelRun() {
  if (!m_bCancelling || !m_bCdAllSent) return;
  if (m_nCdOk + m_nCdFailed + m_nCdUnknown + m_nCdNotSent != m_nCdSent && PanelOpen(this)) return;
  const std::string text = UnansweredText(m_nCdUnknown, m_nCdNotSent);
  FinishCancel();
  if (!text.empty() && PanelOpen(this) && m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(text.c_str(), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
}

void CQzHQksDlg::FinishCancel() {
  m_bCancelling = 0;
  m_bCdBulk = 0;
  if (!PanelOpen(this)) return;
  SetBusyState(TRUE);
  if (m_helpers.pPort != nullptr) m_helpers.pPort->SetStateValue(host::kStateOrdersFinished, 0);
}
