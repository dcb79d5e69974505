// The host's answers to the panel's requests (WM_HOST_REPLY) and the other
// endings of its orders and cancels (WM_REQUEST_ENDED): order answers count
// towards their click and write the order number into their row, cancel
// answers finish their rows; each is its request's record, and a click ends
// when the last of its records has. A late answer of a request whose ending
// was told already changes its row only, and not while a newer request of
// the row is out. Sellable quantities are summed per account, and a quote
// answer fills the names and the order book. The tag's low word says which.
//
// User-interface thread only.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "accounts/request_records.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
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
      OnOrderAnswer(answer.get());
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

void CVipHQksDlg::OnOrderAnswer(IKrJob* answer) {
  const RequestView v = TakeRequestAnswer(m_hWnd, answer);
  if (v.id == 0) return;  // no request of this panel's
  const bool failed = answer->GetReturnCode() != 0;
  std::string number;
  if (!failed) {
    answer->MoveFirst();
    if (answer->MoveNext()) number = AnswerField(answer, f::kOrderNumber);
  }
  // A refused order is not the panel's at the broker (a lost one gave its
  // count back when it was lost).
  if (failed && v.counts) LowerPanelCount(v.rowKey);
  if (!v.counts || v.click != m_orderClick) {
    // Its ending was told already: what came shows in its row, unless a
    // newer request of the row is out; no click counts it.
    if (!v.rowNewer) SetWtRowNumber(v.rowKey, number, failed ? ErrorText(answer) : std::string());
    return;
  }
  if (failed) {
    m_strWtError = ErrorText(answer);
    ++m_nWtFailed;
  } else {
    ++m_nWtOk;
  }
  SetWtRowNumber(v.rowKey, number, m_strWtError);
  CloseClickIfDone();
}

LRESULT CVipHQksDlg::OnRequestEnded(WPARAM, LPARAM lp) {
  const RequestView v = TakeRequestEnding(m_hWnd, static_cast<RequestId>(lp));
  if (!v.counts || m_bDestroying) return 0;
  if (v.lane == kCancelLane)
    OnCancelEnded(v);
  else
    OnOrderEnded(v);
  return 0;
}

void CVipHQksDlg::OnOrderEnded(const RequestView& v) {
  const bool mine = v.click == m_orderClick;
  switch (v.ending) {
    case RequestEnding::kLost:
      // Sent, and no answer within the wait: it may be at the broker.
      // Its count of the panel's orders goes back, so that the account's
      // next orders answer shows it to the panel should it be there.
      WriteTraceLog("多帐户面板: 1 笔委托没有应答, 结果未知");
      LowerPanelCount(v.rowKey);
      MarkWtRowLost(v.rowKey);
      if (mine) ++m_nWtUnknown;
      break;
    case RequestEnding::kLocked:
      // A held piece the host's lock stopped as it was to leave.
      GiveBackPiece(v.rowKey, Res(kStrTradeLocked));
      if (mine) {
        m_bLockStopped = 1;
        ++m_nWtUnsent;
        ++m_nWtFailed;
        m_strWtError = Res(kStrTradeLocked);
      }
      break;
    case RequestEnding::kLogout:
    case RequestEnding::kDayChanged:
      if (v.sent) {
        // Out as its account logged out: the session it was of is over.
        // Out as the day ended: no answer came, its outcome is unknown.
        if (v.ending == RequestEnding::kDayChanged) {
          MarkWtRowLost(v.rowKey);
          if (mine) ++m_nWtUnknown;
        } else if (mine) {
          ++m_nWtLoggedOut;
        }
        break;
      }
      [[fallthrough]];
    default:
      // Held, and never to leave: its deadline passed, its account logged
      // out, the day changed.
      WriteTraceLog("多帐户面板: 1 笔等待发送的委托已取消, 未发出");
      GiveBackPiece(v.rowKey, Res(kStrHeldDropped));
      if (mine) {
        ++m_nWtDropped;
        if (m_strWtError.empty()) m_strWtError = Res(kStrHeldDropped);
      }
      break;
  }
  if (mine) CloseClickIfDone();
}

void CVipHQksDlg::GiveBackPiece(int rowKey, const std::string& text) {
  // Never at the broker: the account's count of the panel's orders gives
  // it back, and its row goes.
  LowerPanelCount(rowKey);
  SetWtRowNumber(rowKey, "", text);
}

void CVipHQksDlg::LowerPanelCount(int rowKey) {
  // The row's account only while it is one of the group's: a logged-out
  // account's record may be gone.
  ClientInfo* rec = m_listCancel.FindBoundAccount(static_cast<std::uint32_t>(rowKey));
  if (InGroup(rec)) LowerPanelOrders(rec, kVipOrderCounter);
}

void CVipHQksDlg::TellClickOutcome() {
  std::string text;
  const auto add = [&text](const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += "\r\n";
    text += part;
  };
  if (m_nWtExpected == 0) add(m_strNothingSent);
  if (m_nWtUnknown > 0) add(Format(Res(kStrOutcomeUnknown), m_nWtUnknown));
  // How many went, and how many the queue gave back unsent.
  if (m_nWtDropped > 0)
    add(Format(Res(kStrHeldDroppedCount), std::max(0, m_nWtExpected - m_nWtDropped - m_nWtUnsent), m_nWtDropped));
  if (m_nWtFailed > 0 && m_nWtExpected > 0)
    add(Format(Res(m_nWtOk == 0 && m_nWtUnknown == 0 ? kStrAllFailed : kStrSomeFailed), m_strWtError.c_str()));
  else if (m_bLockStopped && text.empty())
    add(Res(kStrTradeLocked));
  add(m_strRefusal);
  m_strWtError.clear();
  if (!text.empty() && m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(text.c_str(), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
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
  const RequestView v = TakeRequestAnswer(m_hWnd, answer);
  if (v.id == 0) return;  // no request of this panel's
  const WORD kind = static_cast<WORD>(tag & 0xFFFF);
  const bool counts = v.counts && v.click == m_cancelClick;
  const BOOL ok = answer->GetReturnCode() == 0 ? TRUE : FALSE;
  // A late answer (its ending told already) shows in its row only while no
  // newer cancel of the row is out: that one's answer is the row's.
  if (!v.rowNewer) {
    const std::string message = ok ? Res(kStrCancelSent) : ErrorText(answer);
    if (kind == host::tag::kRowCancel)
      MarkWtRowCancelled(v.rowKey, ok, message);
    else if (kind == host::tag::kBulkCancel)
      RemoveWtRow(ok, message, RequestField(answer, f::kOrderNumber, kFieldSize),
                  RequestField(answer, f::kOrderStatus, 98));
  }
  if (!counts) return;
  ok ? ++m_nCdOk : ++m_nCdFailed;
  CloseCancelIfDone();
}

void CVipHQksDlg::OnCancelEnded(const RequestView& v) {
  if (v.click != m_cancelClick) return;
  // Sent and lost (or out as the day ended): it may have reached the
  // broker. A cancel out as its account logged out, or one never sent, is
  // no one's to wait for.
  if (v.sent && (v.ending == RequestEnding::kLost || v.ending == RequestEnding::kDayChanged)) {
    WriteTraceLog("多帐户面板: 1 笔撤单没有应答, 结果未知");
    ++m_nCdUnknown;
  } else if (v.ending == RequestEnding::kLocked && !m_bCancelRefusalSaid) {
    m_bCancelRefusalSaid = 1;
    Tell(Res(kStrTradeLocked));
  }
  CloseCancelIfDone();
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
