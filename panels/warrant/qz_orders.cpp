// The warrant panel's order path: the request slot, the busy state, the
// host order request through the account's throttle, the order batch that
// splits a large quantity, and the two order commands behind the keyboard.
//
// One batch at a time: LockRequest takes the slot; the batch completes in
// the command itself when nothing is left to answer, otherwise in
// OnHostReply (qz_replies.cpp) when its last answer arrives. The batch
// remembers the side whose entries it came from (m_nWtSide), so that its
// completion resets that side even if the user has moved on.
//
// User-interface thread only. The account's throttle (nReqInFlight,
// mapReqQueue, nReqQueueSeq) is shared with the order-answer worker and is
// touched only under pReqLock; nothing is sent while the lock is held.
#include <algorithm>
#include <cstdio>
#include <string>

#include "accounts/order_pending_send.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/random.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/input.h"
#include "services/edit_helpers.h"
#include "services/host_objects.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

namespace f = host::field;

constexpr UINT kStrInfoCaption = 10001;   // 信息提示
constexpr UINT kStrBusy = 10413;          // 正在处理请求，请稍候再试!
constexpr UINT kStrEnterCode = 10414;     // 请输入证券代码!
constexpr UINT kStrEnterQzCode = 10415;   // 请输入权证代码!
constexpr UINT kStrBuyStart = 10416;      // 开始买入...
constexpr UINT kStrSendFailed = 10417;    // 提交请求失败!
constexpr UINT kStrBuyEnd = 10418;        // 买入完毕...
constexpr UINT kStrSellStart = 10420;     // 开始卖出...
constexpr UINT kStrSellEnd = 10421;       // 卖出完毕...

constexpr int kLotsPerSplitUnit = 10000;  // QZVOL counts in 10,000 shares
// QZSJNUM beyond this is taken as this: the plan must stay countable.
constexpr int kMaxPartsPerChunk = 1000;
constexpr DWORD kQueueSeqWrap = 100000000;
constexpr int kAccountKindStock = 26;

const char* Res(UINT id) {
  const char* text = GetResString(nullptr, id);
  return text != nullptr ? text : "";
}

// The batch loops go on only while the module runs and the panel is open.
bool PanelOpen(const CWnd* panel) {
  return !g_bExit && panel->m_hWnd != nullptr && g_hQzPanel.load() == panel->m_hWnd;
}

void Focus(CWnd* dlg, UINT id) {
  if (CWnd* item = dlg->GetDlgItem(static_cast<int>(id))) item->SetFocus();
}

}  // namespace

BOOL CQzHQksDlg::LockRequest() {
  if (!m_bRequestBusy) {
    m_bRequestBusy = 1;
    return FALSE;
  }
  if (ILabelCtrl* label = m_lblStatus.GetCtrl()) label->SetText(Res(kStrBusy));
  m_lblStatus.Invalidate();
  m_lblStatus.ShowWindow(SW_SHOW);
  if (m_nBusyNoticeAge == 0) m_nBusyNoticeAge = 1;
  return TRUE;
}

void CQzHQksDlg::SetBusyState(BOOL leave) {
  m_bIdle = leave ? 1 : 0;
  ::SetCursor(::LoadCursor(nullptr, leave ? IDC_ARROW : IDC_WAIT));
}

void CQzHQksDlg::SendThrottled(IKrJob* job, DWORD tag) {
  ClientInfo* rec = m_pClientInfo;
  if (rec == nullptr || !rec->bControlSendReq || rec->pReqLock == nullptr) {
    job->Send(m_hWnd, host::WM_HOST_REPLY, tag, 0);
    return;
  }
  {
    ScopedLock lock(*rec->pReqLock);
    // Limit + 1 may be out before one is held back, as the host expects.
    if (rec->nReqInFlight > rec->nReqNumPerSecond) {
      auto* held = new PendingSend{job->GetJobId(), m_hWnd, host::WM_HOST_REPLY, tag};
      // After a full wrap a key may still be taken: never drop a held request.
      std::string key;
      do {
        key = Format("%u", rec->nReqQueueSeq);
        if (++rec->nReqQueueSeq > kQueueSeqWrap) rec->nReqQueueSeq = 0;
      } while (rec->mapReqQueue.count(key) != 0);
      rec->mapReqQueue[key] = held;
      return;
    }
    ++rec->nReqInFlight;
  }
  job->Send(m_hWnd, host::WM_HOST_REPLY, tag, 0);
}

BOOL CQzHQksDlg::SendWtRequest(int rowKey, char side, int zhlb, const std::string& gddm, const std::string& code,
                               const std::string& name, float price, int quantity, const std::string& xwdm) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr) return FALSE;
  HostRef<IKrClient> client(port->GetActiveClient());
  if (!client) return FALSE;
  HostRef<IKrJob> job(client->CreateJob(0, 0));
  if (!job) return FALSE;
  const char* account = client->GetAccountId();
  job->SetFieldText(f::kAccountId, account != nullptr ? account : "", 0);
  job->SetFieldInt(f::kDirection, side);
  job->SetFieldInt(f::kAccountClass, zhlb);
  job->SetFieldText(f::kGddm, gddm.c_str(), 0);
  job->SetFieldText(f::kName, name.c_str(), 0);
  job->SetFieldText(f::kCode, code.c_str(), 0);
  job->SetFieldDouble(f::kPrice, price, m_nPriceDecimals);
  job->SetFieldInt(f::kQuantity, quantity);
  job->SetFieldInt(f::kPriceType, 0);
  job->SetFieldInt(f::kOrderKind133, 0);
  job->SetFieldText(f::kSeat, xwdm.c_str(), 0);
  if (m_pClientInfo != nullptr) ++m_pClientInfo->nPanelOrders[0];
  job->SetFunction(host::fn::kOrder);
  SendThrottled(job.get(), host::tag::WithKey(host::tag::kOrder, static_cast<WORD>(rowKey & 0xFFFF)));
  return TRUE;
}

void CQzHQksDlg::SendWtBatch(int side, const std::string& code, const std::string& name, const std::string& gddm,
                             int zhlb, const std::string& zjzh, const std::string& xwdm, double price,
                             int quantity) {
  m_bWtSplit = 0;
  m_nWtOk = 0;
  m_nWtFail = 0;
  m_nWtTotal = 0;
  m_strWtError.clear();  // each batch reports only its own failures
  // A chunk below one split unit would never shorten the rest: such a
  // setting means no split. Parts per chunk below 1 mean 1.
  const long long maxChunk = static_cast<long long>(SysSettings.QZVOL) * kLotsPerSplitUnit;
  const int perChunk = std::clamp(SysSettings.QZSJNUM, 1, kMaxPartsPerChunk);
  int m = 1;
  if (SysSettings.QZUSE && SysSettings.QZVOL >= 1 && quantity >= maxChunk) {
    m_bWtSplit = 1;
    const long long chunks = (quantity + maxChunk - 1) / maxChunk;
    m_nWtTotal = static_cast<int>(chunks * perChunk);
    m = perChunk;
  } else {
    m_nWtTotal = 1;
  }
  m_bWtAllSent = 0;
  fyx::CrtSrand(static_cast<unsigned>(fyx::CrtTime()));

  int attempted = 0;
  bool cutShort = false;
  int rest = quantity;
  while (rest > 0) {
    if (!PanelOpen(this)) {
      cutShort = true;
      break;
    }
    int chunk = m_bWtSplit ? static_cast<int>(std::min<long long>(rest, maxChunk)) : rest;
    rest -= chunk;
    for (int j = 0; chunk > 0 && j < m; ++j) {
      if (!PanelOpen(this)) {
        cutShort = true;
        break;
      }
      int part = chunk;
      if (j == m - 1) {
        part = chunk;
      } else if (j == 0 && chunk < maxChunk) {
        m_nWtTotal += 1 - m;  // a short last chunk goes as one order
      } else {
        int r = 0;
        while (PanelOpen(this)) {
          Sleep(1);
          r = fyx::CrtRand() % 50;
          if (r >= 10) break;
        }
        if (r < 10) {
          cutShort = true;
          break;
        }
        part = static_cast<int>((static_cast<long long>(r) * chunk / 100) / 100 * 100);
        if (part == 0) {
          // Too little left to cut into lots: the rest goes as the chunk's
          // last part, so no quantity is dropped and the plan still ends.
          part = chunk;
          m_nWtTotal -= m - 1 - j;
        }
      }
      chunk -= part;
      ++attempted;
      const int key = AddWtRow(side, code, name, gddm, part, price, 0, zhlb, zjzh, xwdm);
      if (!SendWtRequest(key, static_cast<char>(side), zhlb, gddm, code, name, static_cast<float>(price), part,
                         xwdm)) {
        ++m_nWtFail;
        m_strWtError = Res(kStrSendFailed);
        SetWtRowStatus(key, "", m_strWtError);
      }
    }
    if (cutShort) break;
  }
  // A batch cut short by the stop or the close expects only what went out.
  if (cutShort) m_nWtTotal = attempted;
  m_bWtAllSent = 1;
}

void CQzHQksDlg::EndWtBatch(BOOL clearPrice) {
  m_bRequestBusy = 0;
  SetBusyState(TRUE);
  if (m_nWtSide == 0) {
    if (m_bHotkeyBuy) {
      m_bHotkeyBuy = 0;
    } else if (!SysSettings.bf1buy) {
      m_strMaxBuy.clear();
      m_strBuyQty.clear();
      if (clearPrice) m_strBuyPrice.clear();
      UpdateData(FALSE);
    }
    InvalidateDlgItem(this, static_cast<int>(qz::kMaxBuy));
    Focus(this, m_bBlockBuy ? qz::kBuyQty : qz::kBuyPrice);
  } else if (m_nWtSide == 1) {
    if (m_bHotkeySell) {
      m_bHotkeySell = 0;
    } else if (!SysSettings.bf2sell) {
      m_strMaxSell.clear();
      m_strSellQty.clear();
      if (clearPrice) m_strSellPrice.clear();
      UpdateData(FALSE);
    }
    InvalidateDlgItem(this, static_cast<int>(qz::kMaxSell));
    Focus(this, m_bBlockSell ? qz::kSellQty : qz::kSellPrice);
  }
}

GddmRow CQzHQksDlg::MarketGddmRow(const std::string& code) {
  GddmRow row{};
  if (m_pClientInfo != nullptr && m_pClientInfo->GddmRowCount > 0) row = m_pClientInfo->Gddms[0];
  GetMarketGddm(&row, code.c_str(), 0);
  row.gddm[sizeof row.gddm - 1] = '\0';
  return row;
}

void CQzHQksDlg::DoBuy() {
  if (LockRequest()) {
    m_bHotkeyBuy = 0;
    return;
  }
  auto release = [this] {
    m_bRequestBusy = 0;
    m_bHotkeyBuy = 0;
  };
  UpdateData(TRUE);
  if (!IsQzCode(m_strBuyCode.c_str())) {
    if (m_pClientInfo != nullptr && m_pClientInfo->Config.fyxcodetip && m_helpers.pGui != nullptr) {
      m_helpers.pGui->MessageBox(Res(m_nAccountKind == kAccountKindStock ? kStrEnterCode : kStrEnterQzCode),
                                 Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
      Focus(this, qz::kBuyCode);
    }
    release();
    return;
  }
  TrimString(m_strBuyCode);
  if (!IsCompleteCode(m_strBuyCode)) {
    Focus(this, qz::kBuyCode);
    release();
    return;
  }
  if (m_strBuyCode != m_strQuotedBuyCode) {
    m_strBuyName.clear();  // the name shown belongs to another code
    UpdateData(FALSE);
  }
  TrimString(m_strBuyPrice);
  if (m_strBuyPrice.empty() || Atof(m_strBuyPrice) <= 0.0) {
    Focus(this, qz::kBuyPrice);
    release();
    return;
  }
  TrimString(m_strBuyQty);
  if (m_strBuyQty.empty() || Atoi(m_strBuyQty) <= 0) {
    Focus(this, qz::kBuyQty);
    release();
    return;
  }
  WriteTraceLog(Res(kStrBuyStart));
  const std::string name = m_strBuyName;
  const std::string code = m_strBuyCode;
  const double price = Atof(m_strBuyPrice);
  const int quantity = Atoi(m_strBuyQty);
  if (!SysSettings.bf1buy) {
    m_strBuyQty.clear();
    UpdateData(FALSE);
  }
  const GddmRow row = MarketGddmRow(code);
  SetBusyState(FALSE);
  m_nWtSide = 0;
  SendWtBatch(0, code, name, row.gddm, row.nzhlb, "", "", price, quantity);
  if (m_nWtOk + m_nWtFail == m_nWtTotal || g_hQzPanel.load() != m_hWnd) {
    WriteTraceLog(Res(kStrBuyEnd));
    if (g_hQzPanel.load() == m_hWnd) EndWtBatch(TRUE);
  }
}

void CQzHQksDlg::DoSell() {
  if (LockRequest()) {
    m_bHotkeySell = 0;
    return;
  }
  auto release = [this] {
    m_bRequestBusy = 0;
    m_bHotkeySell = 0;
  };
  UpdateData(TRUE);
  if (!IsQzCode(m_strSellCode.c_str())) {
    if (m_pClientInfo != nullptr && m_pClientInfo->Config.fyxcodetip && m_helpers.pGui != nullptr) {
      m_helpers.pGui->MessageBox(Res(m_nAccountKind == kAccountKindStock ? kStrEnterCode : kStrEnterQzCode),
                                 Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
      Focus(this, qz::kSellCode);
    }
    release();
    return;
  }
  TrimString(m_strSellCode);
  if (!IsCompleteCode(m_strSellCode)) {
    Focus(this, qz::kSellCode);
    release();
    return;
  }
  if (m_strSellCode != m_strQuotedSellCode) {
    m_strSellName.clear();
    UpdateData(FALSE);
  }
  TrimString(m_strSellPrice);
  if (m_strSellPrice.empty() || Atof(m_strSellPrice) <= 0.0) {
    Focus(this, qz::kSellPrice);
    release();
    return;
  }
  TrimString(m_strSellQty);
  if (m_strSellQty.empty() || Atoi(m_strSellQty) <= 0) {
    Focus(this, qz::kSellQty);
    release();
    return;
  }
  const std::string name = m_strSellName;
  const std::string code = m_strSellCode;
  const double price = Atof(m_strSellPrice);
  const int quantity = Atoi(m_strSellQty);
  if (!SysSettings.bf2sell) {
    m_strSellQty.clear();
    UpdateData(FALSE);
  }
  GddmRow row = MarketGddmRow(code);
  std::string zjzh, xwdm;
  if (m_bSellFromGf) {
    std::snprintf(row.gddm, sizeof row.gddm, "%s", m_strSellGfGddm.c_str());
    zjzh = m_strSellGfZjzh;
    xwdm = m_strSellGfXwdm;
  } else {
    const int rows = m_lstGf.GetItemCount();
    for (int i = 0; i < rows && PanelOpen(this); ++i) {
      if (m_lstGf.GetRowZqdm(i) == code && m_lstGf.GetRowGddm(i) == row.gddm) {
        zjzh = m_lstGf.GetRowZjzh(i);
        xwdm = m_lstGf.GetRowXwdm(i);
        break;
      }
    }
  }
  if (SysSettings.USERQZQC) AdvanceQzqc(code, row.gddm);
  WriteTraceLog(Res(kStrSellStart));
  SetBusyState(FALSE);
  m_nWtSide = 1;
  SendWtBatch(1, code, name, row.gddm, row.nzhlb, zjzh, xwdm, price, quantity);
  if (m_nWtOk + m_nWtFail == m_nWtTotal || g_hQzPanel.load() != m_hWnd) {
    WriteTraceLog(Res(kStrSellEnd));
    if (g_hQzPanel.load() == m_hWnd) EndWtBatch(TRUE);
  }
}

LRESULT CQzHQksDlg::OnHotkeyOrder(WPARAM wp, LPARAM) {
  if (wp == 0) DoBuy();
  if (wp == 1) DoSell();
  return 0;
}
