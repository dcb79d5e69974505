// The listeners the module registers with the port, and the host's order
// check record. The host calls them on the thread that sends the request
// (workers as well as the user-interface thread): OnJobSending inside Send
// before the request leaves, OnJobAnswered when the answer arrives (before
// Wait turns 0 and before a reply is posted), OnPushRecord for every order
// (202) before it goes out. A refused record is not sent.
#pragma once

#include "platform/base/types.h"

class IKrJob;
class IKrUser;

class IKrJobListener {
 public:
  virtual void OnJobSending(IKrJob* job) = 0;   // 0
  virtual void Reserved1(IKrJob* job) = 0;      // 1
  virtual void OnJobAnswered(IKrJob* job) = 0;  // 2
  virtual void Reserved3(IKrJob* job) = 0;      // 3

 protected:
  ~IKrJobListener() = default;
};

class IKrPushRecord {
 public:
  virtual IKrUser* GetUser() = 0;  // 0, borrowed: Acquire and release what it returns
  virtual INT_PTR Reserved1() = 0;
  virtual INT_PTR Reserved2() = 0;
  virtual INT_PTR Reserved3() = 0;
  virtual INT_PTR Reserved4() = 0;
  virtual INT_PTR Reserved5() = 0;
  virtual WORD GetFunction() = 0;  // 6
  virtual INT_PTR Reserved7() = 0;
  virtual INT_PTR Reserved8() = 0;
  virtual INT_PTR Reserved9() = 0;
  virtual INT_PTR Reserved10() = 0;
  virtual INT_PTR Reserved11() = 0;
  virtual INT_PTR Reserved12() = 0;
  virtual BOOL GetFieldText(int field, char* buffer, int size, const char* def) = 0;  // 13
  // The host does not send the request and shows the reason.
  virtual void Refuse(int reserved, const char* reason) = 0;  // 14

 protected:
  ~IKrPushRecord() = default;
};

class IKrPushListener {
 public:
  virtual void OnPushRecord(IKrPushRecord* record) = 0;  // 0

 protected:
  ~IKrPushListener() = default;
};
