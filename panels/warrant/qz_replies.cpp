// WM_HOST_REPLY: every answer to a request of the warrant panel, dispatched
// by its tag (host/reply_tags.h): orders (row key in the high word), the
// maximum-sellable holdings query (fill flag in the high word), bulk and
// single-row cancels, and the quote query (the whole tag).
//
// The answered job is claimed from the host at the start and released on
// every path. Answers that come after the panel began closing, or while the
// module stops, are not claimed and change nothing.
//
// User-interface thread only; answers are posted, so they run one at a time
// after the handler that sent the request has returned.
#include <string>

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
      OnCancelAnswer(answer.get(), FALSE, high);
      break;
    case host::tag::kRowCancel:
      OnCancelAnswer(answer.get(), TRUE, high);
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

LRESULT CQzHQksDlg::OnHeldRequestRefused(WPARAM, LPARAM lp) {
  if (!PanelOpen(this) || m_bClosing) return 0;
  const DWORD tag = static_cast<DWORD>(lp);
  const WORD high = static_cast<WORD>(tag >> 16);
  const std::string text = Res(kStrTradeLocked);
  switch (static_cast<WORD>(tag & 0xFFFF)) {
    case host::tag::kOrder:
      CountOrderAnswer(high, true, "", text);
      break;
    case host::tag::kRowCancel:
      SetCdRowStatus(high, FALSE, text);
      FinishCancel();
      break;
    case host::tag::kBulkCancel:
      // The order stays as it is; only the batch's count moves.
      ++m_nCdFailed;
      if (m_bCdAllSent && m_nCdOk + m_nCdFailed == m_nCdSent) FinishCancel();
      break;
    default:
      break;
  }
  return 0;
}

void CQzHQksDlg::CountOrderAnswer(WORD rowKey, bool failed, const std::string& wtbh, const std::string& error) {
  if (failed) {
    m_strWtError = error;
    ++m_nWtFail;
    SetWtRowStatus(rowKey, "", m_strWtError);
  } else {
    ++m_nWtOk;
    if (!wtbh.empty()) {
      SetWtRowStatus(rowKey, wtbh, "");
    } else {
      // Accepted without an order number: the order is placed, so its row
      // stays open as sent (never finished with an older failure's text);
      // the order cache brings its number later.
      SetWtRowStatus(rowKey, "", "", TRUE);
    }
  }
  if (m_nWtOk + m_nWtFail != m_nWtTotal || !m_bWtAllSent) return;

  WriteTraceLog(Res(kStrBatchDone));
  if (!PanelOpen(this)) return;
  EndWtBatch(TRUE, FALSE, TRUE);
  if (m_nWtFail > 0 && m_pClientInfo != nullptr && m_pClientInfo->CjRefreshSpan >= kBoxMinRefreshSpan) {
    const std::string text = Format(Res(m_nWtFail == m_nWtTotal ? kStrAllFailed : kStrSomeFailed), m_strWtError);
    m_strWtError.clear();
    if (m_helpers.pGui != nullptr) {
      m_helpers.pGui->MessageBox(text.c_str(), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
    }
  }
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

void CQzHQksDlg::OnCancelAnswer(IKrJob* answer, BOOL single, WORD rowKey) {
  const bool ok = answer->GetReturnCode() == 0;
  const std::string text = ok ? std::string(Res(kStrCancelSent)) : FailureText(answer);
  if (single) {
    SetCdRowStatus(rowKey, ok ? TRUE : FALSE, text);
    FinishCancel();
    return;
  }
  if (ok) {
    ++m_nCdOk;
  } else {
    ++m_nCdFailed;
  }
  char wtbh[kAnswerFieldSize] = {};
  answer->GetRequestText(f::kOrderNumber, wtbh, sizeof wtbh, "");
  MarkWtRowCancelled(ok ? TRUE : FALSE, text, wtbh);
  if (m_bCdAllSent && m_nCdOk + m_nCdFailed == m_nCdSent) FinishCancel();
}

void CQzHQksDlg::FinishCancel() {
  m_bCancelling = 0;
  m_bCdBulk = 0;
  if (!PanelOpen(this)) return;
  SetBusyState(TRUE);
  if (m_helpers.pPort != nullptr) m_helpers.pPort->SetStateValue(host::kStateOrdersFinished, 0);
}
