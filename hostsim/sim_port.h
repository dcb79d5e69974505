// SimPort: the simulated host's IAddinPort, built on a SimHost.
//
// This file serves everything that needs no window: helpers by name (host
// helpers registered by the sim, and the module's own service objects,
// created once per id through their feature entry's Execute and never
// released by the module), features found and run by id, folders,
// profiles, clients by account token, the active client, call contexts,
// cached answers keyed by (client, name), stock data records, state values,
// the disabled flag, trade lock, listener registration and answer claiming.
//
// The window operations (main window, hooks, busy state, host controls,
// views, showing a stock, linkage) go to a SimWindowSide that the platform
// window layer's part of the simulated host installs; until then a side
// that has no windows answers them (null, FALSE, nothing).
//
// Threads: the set-up calls from the test thread before the module runs;
// the IAddinPort operations from any thread as IAddinPort says. One lock
// guards the port's own state; no callback runs under it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "host/addin_port.h"
#include "host/call_context.h"
#include "hostsim/caller_record.h"
#include "hostsim/option_dialog.h"
#include "hostsim/sim_comm.h"

class IAddin;
class IFeature;

namespace hostsim {

class SimClient;
class SimHost;

// The window half of the port.
class SimWindowSide {
 public:
  virtual ~SimWindowSide() = default;
  virtual HWND GetMainWnd() { return nullptr; }
  virtual void NotifyUserActivity() {}
  virtual BOOL IsBusy() { return FALSE; }
  virtual BOOL PreTranslateHostWindow(HWND, MSG*) { return FALSE; }
  virtual BOOL PreTranslateHook(HWND, MSG*, UINT*, int, LRESULT*) { return FALSE; }
  virtual BOOL WindowProcHook(HWND, UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
  virtual void SetBusyState(BOOL) {}
  virtual IControl* CreateControl(const char*, HWND, const RECT*, UINT, DWORD, const char*) { return nullptr; }
  virtual void DestroyControl(IControl*) {}
  virtual IFeatureForMainView* GetActiveView() { return nullptr; }
  virtual void RefreshView(int) {}
  virtual BOOL GetLinkageState() { return FALSE; }
  virtual void ShowStock(HWND, int, const char*) {}
  // The parent window for features the host runs.
  virtual HWND FeatureParent() { return GetMainWnd(); }
};

class SimCallContext final : public ICallContext, public IFeatureContext {
 public:
  const char* GetSource() override;
  const char* GetParam(int id) override;
  void SetParam(int id, const char* text) override;
  void Clear() override;
  BOOL GetParamBlock(int id, void* out, int size) override;
  const char* GetValue(int id) override { return GetParam(id); }
  void SetValue(int id, const char* text) override { SetParam(id, text); }
  ULONG Release() override { return 0; }

  void Set(std::string source, std::map<int, std::string> params);
  // Hands parameter id over as a typed block (bytes copied); Clear and Set
  // drop the blocks.
  void SetBlock(int id, std::string bytes);
  std::map<int, std::string> Params() const;
  bool Active() const;

 private:
  mutable std::mutex mu_;
  std::string source_;                   // guarded by mu_
  std::map<int, std::string> params_;    // guarded by mu_
  std::map<int, std::string> returned_;  // keeps returned texts alive, guarded by mu_
  std::map<int, std::string> blocks_;    // typed blocks by parameter, guarded by mu_
  bool active_ = false;
};

class SimPort final : public IAddinPort {
 public:
  explicit SimPort(SimHost& host);
  ~SimPort();
  SimPort(const SimPort&) = delete;
  SimPort& operator=(const SimPort&) = delete;

  // ---- IAddinPort ----
  BOOL IsAddinDisabled() override;
  HWND GetMainWnd() override { return side_->GetMainWnd(); }
  const char* GetConfigName() override;
  int GetConfigObject(const char* configName) override;
  void AddJobListener(IKrJobListener* listener) override;
  void RemoveJobListener(IKrJobListener* listener) override;
  void AddPushListener(IKrPushListener* listener) override;
  void RemovePushListener(IKrPushListener* listener) override;
  void NotifyUserActivity() override { side_->NotifyUserActivity(); }
  BOOL IsBusy() override { return side_->IsBusy(); }
  BOOL PreTranslateHostWindow(HWND w, MSG* m) override { return side_->PreTranslateHostWindow(w, m); }
  BOOL PreTranslateHook(HWND w, MSG* m, UINT* ids, int n, LRESULT* r) override {
    return side_->PreTranslateHook(w, m, ids, n, r);
  }
  BOOL WindowProcHook(HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) override {
    return side_->WindowProcHook(w, msg, wp, lp, r);
  }
  void SetBusyState(BOOL busy) override { side_->SetBusyState(busy); }
  IControl* CreateControl(const char* cls, HWND parent, const RECT* rect, UINT id, DWORD style,
                          const char* text) override {
    return side_->CreateControl(cls, parent, rect, id, style, text);
  }
  void DestroyControl(IControl* c) override { side_->DestroyControl(c); }
  IHelper* GetHelper(const char* name) override;
  IKrComm* GetCommHelper(const char* name, int reserved) override;
  IFeatureEntry* FindFeatureEntry(const char* id) override;
  BOOL IsFeatureEnabled(IFeatureEntry* entry) override;
  BOOL RunFeature(const char* id, int how) override;
  // RunFeature with the feature's parent window given (a view's frame);
  // *made is what Execute handed out.
  BOOL RunFeatureIn(const char* id, HWND parent, IFeature** made = nullptr);
  // The feature object kept for id is gone (its view was destroyed).
  void ForgetFeature(const std::string& id);
  ICallContext* CallContext() override;
  IFeatureContext* GetFeatureContext() override;
  IFeatureForMainView* GetActiveView() override { return side_->GetActiveView(); }
  void RefreshView(int how) override { side_->RefreshView(how); }
  BOOL GetLinkageState() override { return side_->GetLinkageState(); }
  void SetStateValue(int id, int value) override;
  void ShowStock(HWND w, int market, const char* code) override { side_->ShowStock(w, market, code); }
  IKrClient* GetActiveClient() override;
  void SetActiveClient(IKrClient* client) override;
  IKrClient* GetClient(const char* accountToken) override;
  IKrUser* GetCurrentUser() override;
  BOOL IsTradeLocked() override;
  BOOL UnlockTrade(const char* password) override;
  IKrJob* GetAnswerJob(DWORD handle) override;
  IKrJob* GetCachedJob(IKrClient* client, const char* name, int reserved) override;
  void SetCachedJob(const char* name, IKrJob* answered, BOOL flag) override;
  void PutCachedJob(const char* name, IKrJob* answered, int reserved) override;
  int ReadStockData(const char* code, int market, int kind, void* buffer, int count, int r1, int r2, int r3,
                    int selector) override;
  int SubscribeStockData(const char* code, int market, const void* data, int length, int kind, int r1,
                         int r2) override;
  const char* GetHomePath() override;
  const char* GetLogPath() override;
  const char* GetAccountPath() override;
  const char* GetUserPath() override;
  const char* GetAddinPath() override;
  IXMLProfile* GetCommonProfile() override;
  IXMLProfile* GetSystemProfile() override;
  BOOL SaveSystemProfile(int commit) override;
  IXMLProfile* GetUserProfile() override;
  BOOL SaveUserProfile(int commit) override;
  void ReleaseHostComm(IHostComm* comm) override;
  int ClientCall166(IKrClient* client, int one) override;
  int ClientCall167(IKrUser* connection) override;

  // ---- the simulated host's side ----
  SimHost& Host() { return host_; }
  void SetWindowSide(std::unique_ptr<SimWindowSide> side);
  SimWindowSide& WindowSide() { return *side_; }
  // The module: its feature entries become findable (after Initialise).
  void AttachAddin(IAddin* addin);
  // The add-in attached (its message pre-translation), or null.
  IAddin* Addin() const { return addin_; }
  // Before the module goes: releases the service objects made from its
  // entries (their Release deletes them) and forgets its entries.
  void DetachAddin();
  // The host's refresh event for the attached add-in (OnRefresh, now in
  // seconds); nothing without one.
  void RefreshAddin();
  // Entries of other add-ins, and host helpers, by name (borrowed).
  void RegisterFeature(IFeatureEntry* entry);
  void RegisterHelper(const std::string& name, IHelper* helper);
  void SetFeatureEnabled(const std::string& id, bool enabled);
  void SetDisabled(bool disabled);
  void SetEdition(std::string configName, int edition);
  void SetTradeLocked(bool locked);
  void SetActive(SimClient* client);
  SimClient* Active() const;
  SimCallContext& Context() { return context_; }
  // The host's option dialog: RunFeature of an option-page feature shows
  // the page in it (user-interface thread).
  SimOptionDialog& Options() { return options_; }
  SimComm& Comm() { return comm_; }  // registered as "KrComm"
  // Who called the module's service objects (off until switched on).
  CallerRecord& Callers() { return callers_; }
  // ReadStockData: host quotes connected (record 122 byte 5), special
  // refresh (byte 90), and the host's current security (kinds 124/126).
  void SetQuotesConnected(bool on);
  void SetSpecialRefresh(bool on);
  // False: kind 122 fills nothing and answers FALSE (a host without the record).
  void SetStatusRecordGiven(bool on);
  // Record 122 allows push subscriptions (byte 16), with the value at 82
  // and the text at 20 that a subscription hands the push-quote client.
  void SetPushQuotesAllowed(bool on);
  void SetCurrentStock(const std::string& code);  // "" = none

  struct StateNotice {
    int id;
    int value;
  };
  std::vector<StateNotice> StateValues() const;
  std::vector<std::string> RunFeatures() const;     // ids asked for, in order
  std::vector<std::string> Subscriptions() const;   // "kind:length"
  // The lists handed to SubscribeStockData, in order, with their bytes
  // (hostsim/code_list_helpers.h decodes them).
  struct SubscribedList {
    int kind = 0;
    std::string bytes;
  };
  std::vector<SubscribedList> SubscribedLists() const;
  std::vector<std::string> CachedNames() const;     // "account|name"
  int Call166Count() const;

 private:
  IHelper* ServiceHelper(const std::string& name);
  // Whose user is the current one: the active client, else the first added.
  SimClient* CurrentClient() const;

  SimHost& host_;
  std::unique_ptr<SimWindowSide> side_;
  SimCallContext context_;
  SimComm comm_;
  CallerRecord callers_;
  SimOptionDialog options_;
  mutable std::mutex mu_;
  // All guarded by mu_.
  IAddin* addin_ = nullptr;
  std::vector<IFeatureEntry*> entries_;  // the module's, then others'
  std::map<std::string, IHelper*> helpers_;
  std::map<std::string, IHelper*> serviceHelpers_;  // made through Execute, kept per id
  std::map<std::string, IFeature*> features_;       // what RunFeature's Execute gave, per id
  std::map<std::string, bool> disabledFeatures_;
  std::map<std::pair<IKrClient*, std::string>, IKrJob*> cache_;  // one owned reference each
  std::vector<StateNotice> states_;
  std::vector<std::string> runs_;
  std::vector<std::string> subscriptions_;
  std::vector<SubscribedList> subscribedLists_;
  SimClient* active_ = nullptr;
  bool disabled_ = false;
  bool tradeLocked_ = false;
  std::string configName_ = "sim";
  int edition_ = 1;
  bool quotesConnected_ = true;
  bool specialRefresh_ = false;
  bool statusRecordGiven_ = true;
  bool pushAllowed_ = false;
  std::string currentStock_;
  int calls166_ = 0;
};

}  // namespace hostsim
