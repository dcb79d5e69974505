// IKrComm (helper "KrComm"): opens extra host connections for an account;
// IHostComm: a host connection object the module stops and releases at
// logout. Called from the login/logout path and the open-order monitor.
#pragma once

#include "host/helper.h"

class IKrUser;

class IKrComm : public IHelper {
 public:
  // A new owned connection user under `parent`.
  virtual IKrUser* CreateUser(int a, int b, IKrUser* parent) = 0;

 protected:
  ~IKrComm() = default;
};

class IHostComm {
 public:
  virtual void Stop(int a, int b, int c, int d, int e) = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IHostComm() = default;
};
