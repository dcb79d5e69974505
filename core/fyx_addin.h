// CFyxAddin: the object the host holds for this module. Addin_GetObject
// hands it out; the host initialises it with its port, reads its identity,
// its interface records and its features, and from then on tells it of
// account events, refreshes and notifications. It is embedded in the
// application object and lives from the first entry into the module to its
// unload.
//
// Its job listener and push listener (the IKrJobListener/IKrPushListener of
// CAddinImpl) forward to the listener functions of core/job_listener.h and
// core/push_listener.h; they run on whatever thread sends the request.
//
// A disabled add-in (IAddinPort::IsAddinDisabled at Initialise) keeps its
// port and helpers and sets nothing else up: no listener is registered.
//
// Threads: every IAddin slot on the host's user-interface thread.
#pragma once

#include <string>
#include <vector>

#include "core/addin_impl.h"
#include "platform/ui/afx_wnd.h"

class Thread;
class CYmdTipDlg;
struct ClientInfo;

// "疾风令模块", the module's title.
inline constexpr UINT kStrModuleTitle = 10089;
// Third field of every interface record.
inline constexpr int kInterfaceRecordKind = 4;
// The hash size the account maps get at Initialise.
inline constexpr int kAccountMapHashSize = 500;
// Worker-thread slots the login fills and the last logout empties.
inline constexpr int kWorkerSlotCount = 9;
enum WorkerSlot {
  kFillsSlot,
  kFundsSlot,
  kAutoCancelSlot,
  kTpSlSlot,
  kPresetSlot,
  kMonitorSlot,
  kAutoCheckSlot,
  kRemoteOrderSlot,
  kPairedOrderSlot,
};

class CFyxAddin : public CAddinImpl {
 public:
  CFyxAddin();
  ~CFyxAddin() override;

  // ---- IAddin ----
  const char* GetName() override { return "AddinFyx"; }
  const char* GetTitle() override;
  const char* GetBuildDate() override { return __DATE__; }
  const char* GetBuildTime() override { return __TIME__; }
  BOOL Initialise(IAddinPort* port, int a, int b) override;
  int OnNotify(int code, INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d) override;
  // For the host's state switch; every slot also switches to it itself.
  void* GetModuleState() override;
  void Reserved30(int, int) override {}

  // ---- account events (core/login.cpp, core/logout.cpp, core/fee_settings.cpp) ----
  void OnLogin(IKrClient* client) override;
  void OnActiveAccountChanged(IKrClient* client) override;
  void OnLogout(IKrClient* client) override;
  void OnFeeSettingsChanged(int a, int unused) override;
  void OnRefresh(int now) override;  // core/refresh_event.cpp

  // ---- account set-up at login (core/account_setup.cpp) ----
  void SetUpAccount(ClientInfo* rec);
  void ReadLoginInfo(ClientInfo* rec);

  // ---- configuration readers (core/config_readers.cpp) ----
  void LoadAccountConfig(ClientInfo* rec);
  int LoadGddms(ClientInfo* rec);
  void LoadUserSettings();

  // ---- logout helpers (core/logout.cpp) ----
  // Fills out (capacity kSnapshotCapacity) and keys; returns the count.
  int CollectClients(ClientInfo** out, std::vector<std::string>& keys);

  // ---- helper registration (core/helper_registration.cpp) ----
  void RegisterHelpers(BOOL bRegister);
  void BroadcastToPanels(ClientInfo* rec);

  // ---- preset-order files (core/preset_files.cpp) ----
  void LoadYmdFiles(ClientInfo* rec);
  void RemoveYmdFileRecord(UINT wtfs, char bsflag, const char* zqdm, double price, int wtsl);
  // Host preset orders whose quick order went unanswered, while the module
  // runs: the file keeps their record (the host shares its format), so a
  // second placing is asked first.
  struct UnansweredPreset {
    int direction = 0;
    std::string code;
    double price = 0;
    int quantity = 0;
    bool operator==(const UnansweredPreset&) const = default;
  };
  std::vector<UnansweredPreset> m_unansweredPresets;

  // ---- listeners ----
  void OnJobSending(IKrJob* job) override;
  void OnJobAnswered(IKrJob* job) override;
  void OnPushRecord(IKrPushRecord* record) override;

  // ---- feature commands (CFeatureEntry::Execute calls them) ----
  int OnWarrantPanelCommand(CFeatureEntry* entry, HWND parent, IFeature* existing, IFeature** out);
  int OnHoldingZyzsCommand(CFeatureEntry* entry, HWND parent, IFeature* existing, IFeature** out);
  int OnQuickBuyCommand(CFeatureEntry* entry, HWND parent, IFeature* existing, IFeature** out);
  int OnQuickSellCommand(CFeatureEntry* entry, HWND parent, IFeature* existing, IFeature** out);
  int OnGridQuickOrder(CFeatureEntry* entry, HWND parent, IFeature* existing, IFeature** out);
  int OnTipList(CFeatureEntry* entry, HWND parent, IFeature* existing, IFeature** out);
  int OnYmdTip(CFeatureEntry* entry, HWND parent, IFeature* existing, IFeature** out);
  int OnHqTip(CFeatureEntry* entry, HWND parent, IFeature* existing, IFeature** out);
  int OnRefreshForce(CFeatureEntry* entry, HWND parent, IFeature* existing, IFeature** out);

  // Creates an entry owned by this add-in and appends it to the registry.
  CFeatureEntry* AddFeature(int kind, int flags, const char* id, UINT_PTR title, FeatureCommand handler,
                            const char* className, UINT dialogId);

  // The host's main window, parent of the module's windows opened from
  // commands; never owned, never destroyed here.
  CWnd m_wndMain;
  // Filled by the login and refresh events, emptied by the last logout.
  Thread* m_pWorkers[kWorkerSlotCount] = {};
  // Timed work of the login, logout and refresh events.
  LONGLONG tPresetWorkerStart = 0;
  CYmdTipDlg* m_pTipList = nullptr;  // owned
  struct QuoteTipClock {
    int bSet = 0;
    LONGLONG tWhen = 0;
  } tQuoteTipClock;
  // 1 while no worker runs: from construction until a login starts them,
  // and again after the last logout.
  int bWorkersStopped = 1;

 private:
  // The edition number of the host's configuration (g_nEdition).
  void LoadEditionNumber();
  // Sets bReady of every logged-in record of the user to ready.
  void MarkUserAccounts(IKrUser* user, int ready);
  // The trace line of a command whose handler is not built yet; 0.
  int CommandNotBuilt(CFeatureEntry* entry);

  bool listenersAdded_ = false;
};
