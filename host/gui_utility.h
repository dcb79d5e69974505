// IKrGUIUtility (helper "KrGUIUtility") and IKrSkinUtility (helper
// "KrSkinUtility"). Message boxes, focus notices and skin calls come from the
// user-interface thread only; the encrypted-ini calls from any thread.
#pragma once

#include "host/helper.h"

class IKrGUIUtility : public IHelper {
 public:
  // Modal, in the host's skin; returns the button id (IDOK, IDCANCEL...).
  virtual int MessageBox(const char* text, const char* caption, UINT type, HWND owner,
                         int reserved) = 0;
  // type: host::kMessageBoxBuy / kMessageBoxSell; returns the button, 2 = Cancel.
  virtual int MessageBoxEx(const char* text, const char* caption, DWORD type, HWND owner, int one,
                           const char* heading) = 0;
  virtual BOOL GetQueryOnlyMode() = 0;
  virtual void OnInputFocus() = 0;
  virtual void* OpenEncryptedIni(const char* path, const char* password) = 0;  // null on failure
  virtual int GetIniString(const char* section, const char* key, const char* def, char* buffer,
                           int size, void* ini) = 0;
  virtual int GetIniInt(const char* section, const char* key, int def, void* ini) = 0;
  virtual void CloseEncryptedIni(void* ini) = 0;

 protected:
  ~IKrGUIUtility() = default;
};

class IKrSkinUtility : public IHelper {
 public:
  // Non-zero: handled (the view returns 1).
  virtual BOOL OnEraseBkgnd(HWND window, HDC dc) = 0;
  // Non-zero: use *brush.
  virtual BOOL OnCtlColor(HWND window, HDC dc, UINT ctlType, HBRUSH* brush) = 0;

 protected:
  ~IKrSkinUtility() = default;
};

namespace host {
inline constexpr DWORD kMessageBoxBuy = 0x11100027;
inline constexpr DWORD kMessageBoxSell = 0x11200027;
inline constexpr UINT kMessageBoxQuestion = 0x21;  // MB_OKCANCEL | MB_ICONQUESTION
inline constexpr UINT kMessageBox141 = 0x141;
}  // namespace host
