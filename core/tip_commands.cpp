// The tip commands: the tip list ("vips.tiplist"), the preset-order tip
// ("vips.ymdtip") and the quote-break tip ("vips.hqtip"). Each returns TRUE
// on every path once its feature is built, also while the module stops,
// when it does nothing.
#include "core/tip_commands.h"

#include "core/app.h"
#include "core/feature_entry.h"
#include "core/fyx_addin.h"
#include "core/refresh_event.h"
#include "host/addin_port.h"
#include "host/call_context.h"
#include "host/gui_utility.h"
#include "module/globals.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrInfoCaption = 10001;     // "信息提示"
constexpr UINT kStrPresetsWaiting = 10087;  // "您有未达到触发条件的预埋单!"
constexpr UINT kStrQuotesBroken = 10088;    // "行情连接已断开,请连接行情!"

// The account kind whose logins get no preset-order tip.
constexpr int kKindNoPresetTip = 7;

// Set once by the tip list's folder during static initialisation.
const TipListOps* g_tipListOps = nullptr;

void Notice(const HostHelpers& h, UINT text) {
  if (h.pGui)
    h.pGui->MessageBox(GetResString(nullptr, text), GetResString(nullptr, kStrInfoCaption), MB_ICONINFORMATION,
                       nullptr, 0);
}

bool Runnable(IAddinPort* port, const char* id) {
  IFeatureEntry* entry = port->FindFeatureEntry(id);
  return entry && port->IsFeatureEnabled(entry);
}

}  // namespace

const TipListOps* SetTipListOps(const TipListOps* ops) {
  const TipListOps* previous = g_tipListOps;
  g_tipListOps = ops;
  return previous;
}

const TipListOps* GetTipListOps() { return g_tipListOps; }

void DestroyTipList(CFyxAddin& addin) {
  if (!addin.m_pTipList) return;
  DeleteTipListDialog(addin.m_pTipList);
  addin.m_pTipList = nullptr;
}

int CFyxAddin::OnTipList(CFeatureEntry* entry, HWND, IFeature*, IFeature**) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  const TipListOps* ops = g_tipListOps;
  if (!ops) return CommandNotBuilt(entry);
  if (g_bExit) return TRUE;
  if (m_pTipList) {
    if (g_hTipListWnd.load()) {
      ops->show(m_pTipList);
      return TRUE;
    }
    // Its window has gone: a new object takes its place.
    ops->destroy(m_pTipList);
    m_pTipList = nullptr;
  }
  const HostHelpers& h = Helpers();
  // Referenced before its window exists; a failed creation leaves it so,
  // and the next run replaces it.
  m_pTipList = ops->make(this, &m_wndMain, h.pPort, h.pGui);
  if (m_pTipList) ops->create(m_pTipList);
  return TRUE;
}

int CFyxAddin::OnYmdTip(CFeatureEntry*, HWND, IFeature*, IFeature**) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (g_bExit) return TRUE;
  if (g_nFirstAccountKind == kKindNoPresetTip) return TRUE;
  const HostHelpers& h = Helpers();
  Notice(h, kStrPresetsWaiting);
  IAddinPort* port = h.pPort;
  // The box's loop serves the host's events: the last logout may have come.
  if (!port || g_bExit) return TRUE;
  if (Runnable(port, kMultiAccountFeature)) {
    // The panel reads the parameter and clears the context itself.
    if (ICallContext* context = port->CallContext()) context->SetParam(kPresetPageParam, kPresetPageValue);
    port->RunFeature(kMultiAccountFeature, 1);
  } else if (Runnable(port, kPrefilledFeature)) {
    port->RunFeature(kPrefilledFeature, 1);
  }
  return TRUE;
}

int CFyxAddin::OnHqTip(CFeatureEntry*, HWND, IFeature*, IFeature**) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (g_bHqTipBlocked) return TRUE;
  if (g_bExit) return TRUE;
  Notice(Helpers(), kStrQuotesBroken);
  CWinThread* thread = AfxGetThread();
  CWnd* main = thread ? thread->GetMainWnd() : nullptr;
  HWND from = main ? main->GetSafeHwnd() : nullptr;
  // The module's thread object has no main window of its own in the
  // host's process; the host's main window is the one it stands for.
  if (!from) from = m_wndMain.GetSafeHwnd();
  if (!from) return TRUE;
  HWND top = from;
  for (HWND up = ::GetParent(top); up; up = ::GetParent(top)) top = up;
  // Posted: the host handles it after this command has returned.
  ::PostMessage(top, WM_COMMAND, kHostCmdConnectQuotes, 0);
  return TRUE;
}
