// CAddinImpl: the framework base of the add-in object. It implements the
// host's IAddin table with defaults, holds the host port with the five named
// helpers, the feature registry and the interface records, and carries the
// two listener interfaces the host calls for every request (their handlers
// are the add-in's). CFyxAddin overrides identity, initialisation, the
// account events and the notifications.
//
// Threads: the host calls every IAddin slot on its user-interface thread.
// The listener slots run on whatever thread sends the request.
#pragma once

#include <vector>

#include "core/feature_registry.h"
#include "core/host_helpers.h"
#include "host/addin.h"
#include "host/job_listener.h"

class CAddinImpl : public IAddin, public IKrJobListener, public IKrPushListener {
 public:
  CAddinImpl();
  ~CAddinImpl() override;
  CAddinImpl(const CAddinImpl&) = delete;
  CAddinImpl& operator=(const CAddinImpl&) = delete;

  // ---- IAddin ----
  int GetInterfaces(InterfaceRecord* buffer, int max) override;
  // Stores the port and looks up the five helpers; 1.
  BOOL Initialise(IAddinPort* port, int a, int b) override;
  void Reserved6() override {}
  IAddinPort* GetPort() override { return m_host.pPort; }
  int GetFeatureEntries(IFeatureEntry** buffer, int max) override;
  // The module window's own PreTranslateMessage for a window the module's
  // framework knows; 0 otherwise.
  BOOL PreTranslateMessage(HWND window, MSG* msg) override;
  BOOL CanCreateFeature(IFeatureEntry*, HWND, IFeature*, IFeature**, int*) override { return TRUE; }
  void RefreshHelpers(int unused) override;
  void Reserved12(int) override {}
  void OnLogin(IKrClient*) override {}
  void OnActiveAccountChanged(IKrClient*) override {}
  void OnLogout(IKrClient*) override {}
  void Reserved16(int) override {}
  void Reserved17(int) override {}
  void OnRefresh(int) override {}
  void OnFeeSettingsChanged(int, int) override {}
  void Reserved20(int) override {}
  void Reserved21(int) override {}
  void Reserved22(int) override {}
  void Reserved23(int) override {}
  void Reserved24(int) override {}
  void Reserved25(int) override {}
  void Reserved26(int, int) override {}
  // Only the host's resource-module switch; 0 for every code.
  int OnNotify(int code, INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d) override;

  // ---- IKrJobListener / IKrPushListener: nothing in the base ----
  void OnJobSending(IKrJob*) override {}
  void Reserved1(IKrJob*) override {}
  void OnJobAnswered(IKrJob*) override {}
  void Reserved3(IKrJob*) override {}
  void OnPushRecord(IKrPushRecord*) override {}

  const HostHelpers& Helpers() const { return m_host; }
  const CFeatureRegistry& Features() const { return m_features; }

 protected:
  // Switches the current resource module and string table to module (0:
  // the module's own).
  static void SwitchResourceModule(INT_PTR module);

  HostHelpers m_host;
  CFeatureRegistry m_features;
  std::vector<InterfaceRecord> m_interfaces;
};
