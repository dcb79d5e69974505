// PendingSend: a host request of an account that the request throttle held
// back; the order-answer worker sends it later. The entry owns one reference
// to the request (from IKrJob::GetJobId), released when the entry is freed.
#pragma once

#include "platform/base/types.h"

class IKrJob;

struct PendingSend {
  IKrJob* pJob = nullptr;  // owned reference
  HWND hWnd = nullptr;     // the panel window, or null
  UINT message = 0;        // WM_HOST_REPLY
  DWORD tag = 0;           // the request tag in its low word
  DWORD ticket = 0;        // the throttle's ticket once taken to be sent
};
