// IAddinPort: everything the host offers the module. Handed over in
// IAddin::Initialise and valid until the module is unloaded.
//
// Threads: windows, controls, hooks, busy state, features and profiles are
// used on the user-interface thread; clients, requests (GetAnswerJob,
// cached answers), ReadStockData, state values and helpers also from worker
// threads. Owned results (clients, users, jobs) are released by the caller;
// helpers, profiles, contexts from CallContext and paths are borrowed.
// Texts are UTF-8; paths end in a separator unless said.
#pragma once

#include "platform/base/types.h"

class IAddin;
class IControl;
class ICallContext;
class IFeatureContext;
class IFeatureEntry;
class IFeatureForMainView;
class IHelper;
class IHostComm;
class IKrClient;
class IKrComm;
class IKrJob;
class IKrJobListener;
class IKrPushListener;
class IKrUser;
class IXMLProfile;
struct MSG;

class IAddinPort {
 public:
  // Module state and host main window.
  virtual BOOL IsAddinDisabled() = 0;
  virtual HWND GetMainWnd() = 0;
  virtual const char* GetConfigName() = 0;
  virtual int GetConfigObject(const char* configName) = 0;  // the edition number

  // Listeners.
  virtual void AddJobListener(IKrJobListener* listener) = 0;
  virtual void RemoveJobListener(IKrJobListener* listener) = 0;
  virtual void AddPushListener(IKrPushListener* listener) = 0;
  virtual void RemovePushListener(IKrPushListener* listener) = 0;

  // Windows and controls.
  virtual void NotifyUserActivity() = 0;
  virtual BOOL IsBusy() = 0;
  virtual BOOL PreTranslateHostWindow(HWND window, MSG* msg) = 0;
  virtual BOOL PreTranslateHook(HWND window, MSG* msg, UINT* ids, int count, LRESULT* result) = 0;
  // Non-zero: handled; the window returns *result.
  virtual BOOL WindowProcHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT* result) = 0;
  virtual void SetBusyState(BOOL busy) = 0;
  // rect in the parent's client coordinates; text at most 259 characters.
  virtual IControl* CreateControl(const char* className, HWND parent, const RECT* rect, UINT id,
                                  DWORD style, const char* text) = 0;
  virtual void DestroyControl(IControl* control) = 0;

  // Helpers and features.
  virtual IHelper* GetHelper(const char* name) = 0;  // borrowed, or null
  virtual IKrComm* GetCommHelper(const char* name, int reserved) = 0;
  virtual IFeatureEntry* FindFeatureEntry(const char* id) = 0;
  virtual BOOL IsFeatureEnabled(IFeatureEntry* entry) = 0;
  virtual BOOL RunFeature(const char* id, int how) = 0;
  virtual ICallContext* CallContext() = 0;             // not released
  virtual IFeatureContext* GetFeatureContext() = 0;    // released after reading
  virtual IFeatureForMainView* GetActiveView() = 0;
  virtual void RefreshView(int how) = 0;
  // Non-zero: the linked quote may follow the host's current security
  // (also met as CanFollowStock).
  virtual BOOL GetLinkageState() = 0;
  virtual void SetStateValue(int id, int value) = 0;  // ids host::kState*
  virtual void ShowStock(HWND window, int market, const char* code) = 0;

  // Accounts and requests.
  virtual IKrClient* GetActiveClient() = 0;  // owned
  virtual void SetActiveClient(IKrClient* client) = 0;
  virtual IKrClient* GetClient(const char* accountToken) = 0;  // owned
  virtual IKrUser* GetCurrentUser() = 0;                        // owned
  virtual BOOL IsTradeLocked() = 0;
  virtual BOOL UnlockTrade(const char* password) = 0;
  // Claims the answer entry of a sent request (Send's value, the serial of
  // field 4224, or WM_HOST_REPLY's wParam); owned, or null.
  virtual IKrJob* GetAnswerJob(DWORD handle) = 0;
  // Owned, or null when nothing is stored under (client, name).
  virtual IKrJob* GetCachedJob(IKrClient* client, const char* name, int reserved) = 0;
  virtual void SetCachedJob(const char* name, IKrJob* answered, BOOL flag) = 0;
  virtual void PutCachedJob(const char* name, IKrJob* answered, int reserved) = 0;

  // Stock data: kinds host::kStockData*. Kind 124 returns a number (-1 none);
  // the others a BOOL.
  virtual int ReadStockData(const char* code, int market, int kind, void* buffer, int count,
                            int r1, int r2, int r3, int selector) = 0;
  virtual int SubscribeStockData(const char* code, int market, const void* data, int length,
                                 int kind, int r1, int r2) = 0;

  // Folders.
  virtual const char* GetHomePath() = 0;
  virtual const char* GetLogPath() = 0;
  virtual const char* GetAccountPath() = 0;
  virtual const char* GetUserPath() = 0;  // may lack the final separator
  virtual const char* GetAddinPath() = 0;

  // Profiles (borrowed); Save…(1) commits.
  virtual IXMLProfile* GetCommonProfile() = 0;
  virtual IXMLProfile* GetSystemProfile() = 0;
  virtual BOOL SaveSystemProfile(int commit) = 0;
  virtual IXMLProfile* GetUserProfile() = 0;
  virtual BOOL SaveUserProfile(int commit) = 0;

  // Host connections.
  virtual void ReleaseHostComm(IHostComm* comm) = 0;
  virtual int ClientCall166(IKrClient* client, int one) = 0;
  virtual int ClientCall167(IKrUser* connection) = 0;

 protected:
  ~IAddinPort() = default;
};
