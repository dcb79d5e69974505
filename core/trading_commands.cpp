// The commands that open the trading dialogs: quick buy and quick sell
// ("DorvaJy.SM0_FN0" and the others), the holding take-profit/stop-loss
// settings ("vips.gfzyzsset"), the grid quick order ("GridJy.M0", "GridJy.M1"),
// and the forced refresh ("vips.RefreshForce"). The dialogs come through the
// seam of core/trading_dialogs.h; without them a command only traces that
// it is not built.
//
// User-interface thread only.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "accounts/quote_reads.h"
#include "core/app.h"
#include "core/feature_entry.h"
#include "core/fyx_addin.h"
#include "core/trading_dialogs.h"
#include "host/addin_port.h"
#include "host/call_context.h"
#include "host/feature.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/account_snapshots.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrDefaultTitle = 10644;  // 疾风买入
constexpr UINT kStrSellTitle = 10080;     // 疾风卖出
constexpr UINT kStrBuyTitles = 10073;     // 10073..10078 by order type 0..5
constexpr UINT kStrSellTitles = 10080;    // 10080..10085
constexpr UINT kStrBuySuffix = 10079;     // " %s(%s)  价:↑↓ 量:←→" (name, code)
constexpr UINT kStrSellSuffix = 10086;    // "  %s  %s ↑↓ ←→" (code, name)
constexpr UINT kStrInfoCaption = 10001;   // 信息提示
constexpr UINT kStrAskAgain = 11331;      // the earlier quick order of this preset went unanswered
constexpr int kOrderTypes = 6;
constexpr int kPresetOrderType = 1;  // a host preset order being submitted

// Set once by the dialogs' folder during static initialisation.
const TradingDialogs* g_tradingDialogs = nullptr;

std::string Param(ICallContext* ctx, int id) {
  const char* text = ctx->GetParam(id);
  return text ? text : "";
}

const char* Text(UINT id) { return GetResString(nullptr, id); }

}  // namespace

const TradingDialogs* SetTradingDialogs(const TradingDialogs* dialogs) {
  const TradingDialogs* previous = g_tradingDialogs;
  g_tradingDialogs = dialogs;
  return previous;
}

const TradingDialogs* GetTradingDialogs() { return g_tradingDialogs; }

int PriceTextDecimals(const std::string& price, int fallback) {
  // A price without a point has no decimals to count; its length is not one.
  const size_t dot = price.find('.');
  if (dot == std::string::npos) return fallback;
  return static_cast<int>(price.size() - dot - 1);
}

namespace {

// Both quick commands: the confirmation, filled from a "DorvaJy" context.
int RunQuickOrder(CFyxAddin& addin, CFeatureEntry* entry, int direction) {
  const TradingDialogs* dialogs = g_tradingDialogs;
  if (!dialogs || !dialogs->quickOrder) {
    if (entry) entry->Trace("is a command that is not built yet");
    return 1;
  }
  IAddinPort* port = addin.Helpers().pPort;
  QuickOrderSetup setup;
  setup.nDirection = direction;
  int type = 0;
  std::string code;
  double price = 0;
  int quantity = 0;
  ICallContext* ctx = port ? port->CallContext() : nullptr;
  const char* source = ctx ? ctx->GetSource() : nullptr;
  if (ctx && source && std::string(source) == host::kSourceQuickOrder) {
    code = Param(ctx, host::kCtxCode);
    setup.strCode = code;
    setup.strName = Param(ctx, host::kCtxName);
    setup.strPrice = Param(ctx, host::kCtxPrice);
    price = Atof(setup.strPrice);
    setup.nDecimals = PriceTextDecimals(setup.strPrice, setup.nDecimals);
    setup.strQuantity = Param(ctx, host::kCtxQuantity);
    quantity = Atol(setup.strQuantity);
    if (quantity == 0) {
      LoadSysSettings(port, direction == 0 ? SYSSET_FIXBUYVOL : SYSSET_FIXSELLVOL);
      const ULONG fixed = direction == 0 ? SysSettings.FIXBUYVOL : SysSettings.FIXSELLVOL;
      setup.strQuantity = Format("%ld", static_cast<long>(fixed));
    }
    const std::string typeText = Param(ctx, host::kCtxOrderType);
    type = typeText.size() > 1 ? Atoi(typeText.substr(1)) : 0;
    // A type without a title of its own keeps the default of its side: a
    // sell is never titled as a buy.
    std::string title = type >= 0 && type < kOrderTypes
                            ? Text((direction == 0 ? kStrBuyTitles : kStrSellTitles) + static_cast<UINT>(type))
                            : Text(direction == 0 ? kStrDefaultTitle : kStrSellTitle);
    title += direction == 0 ? Format(Text(kStrBuySuffix), setup.strName, setup.strCode)
                            : Format(Text(kStrSellSuffix), setup.strCode, setup.strName);
    setup.strTitle = title;
    ctx->Clear();
  } else if (direction == 1) {
    setup.strTitle = Text(kStrSellTitle);
  }
  const CFyxAddin::UnansweredPreset preset{direction, code, price, quantity};
  auto& unanswered = addin.m_unansweredPresets;
  const auto known = std::find(unanswered.begin(), unanswered.end(), preset);
  if (type == kPresetOrderType && known != unanswered.end()) {
    const HostHelpers& h = addin.Helpers();
    // No helper to ask through: not placed again.
    if (h.pGui == nullptr ||
        h.pGui->MessageBox(Text(kStrAskAgain), Text(kStrInfoCaption), MB_YESNO | MB_ICONQUESTION, nullptr, 0) != IDYES)
      return 1;
  }
  const INT_PTR result = dialogs->quickOrder(&addin, setup);
  if (type != kPresetOrderType) return 1;
  const bool remembered = std::find(unanswered.begin(), unanswered.end(), preset) != unanswered.end();
  if (result == kQuickOrderOutcomeUnknown) {
    if (!remembered) unanswered.push_back(preset);
  } else if (result == IDOK) {
    addin.RemoveYmdFileRecord(0, direction == 0 ? '0' : '1', code.c_str(), price, quantity);
    std::erase(unanswered, preset);
  }
  return 1;
}

}  // namespace

int CFyxAddin::OnQuickBuyCommand(CFeatureEntry* entry, HWND, IFeature*, IFeature**) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return RunQuickOrder(*this, entry, 0);
}

int CFyxAddin::OnQuickSellCommand(CFeatureEntry* entry, HWND, IFeature*, IFeature**) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return RunQuickOrder(*this, entry, 1);
}

int CFyxAddin::OnHoldingZyzsCommand(CFeatureEntry* entry, HWND, IFeature*, IFeature**) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  const TradingDialogs* dialogs = g_tradingDialogs;
  if (!dialogs || !dialogs->holdingZyzs) return CommandNotBuilt(entry);
  IAddinPort* port = Helpers().pPort;
  ICallContext* ctx = port ? port->CallContext() : nullptr;
  if (!ctx) return 0;
  HWND parent = port->GetMainWnd();
  const std::string code = Param(ctx, host::kCtxCode);
  const std::string name = Param(ctx, host::kCtxName);
  // The window to refresh travels as a 64-bit decimal whose low 32 bits are
  // the handle.
  const auto target = static_cast<std::uint32_t>(Atoi64(Param(ctx, host::kCtxQuantity)));
  ctx->Clear();
  if (g_bExit) return 0;
  ClientInfo* records[kSnapshotCapacity] = {};
  const int n = SnapshotAccounts(records, kSnapshotCapacity);
  std::vector<ClientInfo*> offered;
  for (int i = n - 1; i >= 0; --i) {
    if (g_bExit) return 0;
    if (IsCodeInAccountIndex(records[i], code.c_str())) offered.push_back(records[i]);
  }
  if (g_bExit) return 0;
  dialogs->holdingZyzs(this, parent, code, name, offered);
  // Only a window the host named: a number that is no window gets nothing.
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(target));
  if (target != 0 && ::IsWindow(window)) ::PostMessage(window, host::WM_VIEW_REFRESH, 0, 0);
  return 1;
}

int CFyxAddin::OnGridQuickOrder(CFeatureEntry* entry, HWND, IFeature*, IFeature**) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  const TradingDialogs* dialogs = g_tradingDialogs;
  if (!dialogs || !dialogs->grid) return CommandNotBuilt(entry);
  IAddinPort* port = Helpers().pPort;
  GridSetup setup;
  ICallContext* ctx = port ? port->CallContext() : nullptr;
  const char* source = ctx ? ctx->GetSource() : nullptr;
  if (ctx && source && std::string(source) == host::kSourceGrid) {
    setup.strCode = Param(ctx, host::kCtxCode);
    setup.strName = Param(ctx, host::kCtxName);
    setup.strPrice = Param(ctx, host::kCtxPrice);
    setup.nDecimals = PriceTextDecimals(setup.strPrice, setup.nDecimals);
    setup.strQuantity = Param(ctx, host::kCtxQuantity);
    if (Atol(setup.strQuantity) == 0) setup.strQuantity = Format("%ld", static_cast<long>(SysSettings.NDEFVOL));
    // The grid block comes as a typed object; a text is only ever a count.
    host::GridParamBlock block{};
    int steps = 0;
    setup.bUseCurrent = 1;
    if (ctx->GetParamBlock(host::kCtxGridSteps, &block, static_cast<int>(sizeof block)) &&
        (block.tag == host::kGridCurrentAccount || block.tag == host::kGridNamedAccount)) {
      steps = block.steps;
      if (block.tag == host::kGridNamedAccount) {
        setup.bUseCurrent = 0;
        setup.strBranch = std::string(block.branch, strnlen(block.branch, sizeof block.branch - 1));
        setup.strAccountId = std::string(block.accountId, strnlen(block.accountId, sizeof block.accountId - 1));
      }
      if (block.noReverse == 1) setup.nReverseMode = 27;
    } else {
      steps = Atol(Param(ctx, host::kCtxGridSteps));
    }
    if (steps == 0) steps = 1;
    setup.nSteps = steps;
    if (steps > 1) {
      setup.strStep = setup.nDecimals == 2 ? Format("%.2f", SysSettings.NOFFSET * 0.01)
                                           : Format("%.3f", SysSettings.NOFFSET * 0.001);
    }
  }
  int action = 0;
  const INT_PTR result = dialogs->grid(this, setup, &action);
  if (result == IDOK && ctx) {
    ctx->SetParam(host::kCtxGridAction, Format("%d", action).c_str());
    return 1;
  }
  return 0;
}

int CFyxAddin::OnRefreshForce(CFeatureEntry*, HWND, IFeature*, IFeature**) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (g_bExit) return 1;
  ClientInfo* records[kSnapshotCapacity] = {};
  const int n = SnapshotAccounts(records, kSnapshotCapacity);
  std::vector<ClientInfo*> accounts;
  for (int i = n - 1; i >= 0; --i) {
    if (g_bExit) return 1;
    accounts.push_back(records[i]);
  }
  for (ClientInfo* rec : accounts) {
    if (g_bExit) break;
    if (rec->nFillsFunc.load() == host::fn::kFillsNew) {
      ScopedLock lock(*rec->pPositionLock);
      rec->szFillPosition.clear();
    }
    rec->bRefreshData = 1;
    rec->bRefreshFunds = 1;
  }
  g_bFillsWake = 1;
  g_bFundsWake = 1;
  IAddinPort* port = Helpers().pPort;
  IFeatureForMainView* view = port ? port->GetActiveView() : nullptr;
  if (!view) return 1;
  HWND shown = view->GetHwnd();
  // Only real handles are compared: a view without a window is not a
  // closed panel.
  const HWND panels[] = {g_hVipPanelWnd.load(), g_hQzPanel.load(), g_hZnjyPanel.load()};
  bool ours = false;
  for (HWND h : panels) ours = ours || (shown != nullptr && h != nullptr && h == shown);
  if (ours) {
    if (HWND vip = g_hVipPanelWnd.load()) ::PostMessage(vip, WM_FORCE_REFRESH, 0, 0);
    return 1;
  }
  port->RefreshView(1);
  return 1;
}
