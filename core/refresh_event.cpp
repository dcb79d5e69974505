#include "core/refresh_event.h"

#include <cstring>

#include "core/app.h"
#include "core/fyx_addin.h"
#include "core/tip_commands.h"
#include "core/worker_slots.h"
#include "host/addin_port.h"
#include "host/stock_data.h"
#include "module/globals.h"
#include "platform/ui/afx_app.h"

namespace {

// The connection state of the host's general quote record.
enum class QuoteLink { kNoRecord, kDown, kUp };

QuoteLink ReadQuoteLink(IAddinPort* port) {
  host::StockStatusRecord record;
  std::memset(&record, 0, sizeof record);
  // A host that throws or fills nothing leaves the zeroed record: no record.
  try {
    port->ReadStockData("", 0, host::kStockDataStatus, &record, 1, 0, 0, 0, 0);
  } catch (...) {
    std::memset(&record, 0, sizeof record);
  }
  if (record.quotesConnected != 0) return QuoteLink::kUp;
  for (std::uint8_t b : record.head)
    if (b != 0) return QuoteLink::kDown;
  return QuoteLink::kNoRecord;
}

}  // namespace

// The tip list's folder, which sits above this one, deletes it.
void DeleteTipListDialog(CYmdTipDlg* dlg) {
  if (!dlg) return;
  if (const TipListOps* ops = GetTipListOps()) ops->destroy(dlg);
}

void CFyxAddin::OnRefresh(int now) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  IAddinPort* port = GetPort();
  if (g_bExit || !port) return;
  const LONGLONG tNow = now;

  // Tip list, once its window is gone and a second after the login.
  if (g_bTipListReopen && tNow - tPresetWorkerStart >= kTipListDelaySeconds && !g_hTipListWnd) {
    g_bTipListReopen = 0;
    if (m_pTipList) {
      DeleteTipListDialog(m_pTipList);
      m_pTipList = nullptr;
    }
    port->RunFeature(kTipListFeature, 1);
  }
  if (g_bExit) return;

  // Preset-order tips, once per process.
  int asked = 1;
  if (YmdTipPrompt.compare_exchange_strong(asked, 0)) port->RunFeature(kYmdTipFeature, 1);
  if (g_bExit) return;

  // Quote connection, once a minute.
  if (tQuoteTipClock.bSet && tNow - tQuoteTipClock.tWhen >= kQuoteCheckSeconds) {
    tQuoteTipClock.tWhen = tNow;
    switch (ReadQuoteLink(port)) {
      case QuoteLink::kUp:
        g_bHqTipBlocked = 0;
        break;
      case QuoteLink::kDown:
        port->RunFeature(kHqTipFeature, 1);
        break;
      case QuoteLink::kNoRecord:
        break;
    }
  }
  if (g_bExit) return;

  // Remote-order worker; a failed start is tried again on the next call.
  if (AsyncWtRequested && !m_pWorkers[kRemoteOrderSlot]) StartSlotWorker(m_pWorkers, kRemoteOrderSlot);
}
