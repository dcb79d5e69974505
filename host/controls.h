// Host controls created by IAddinPort::CreateControl by window class, and
// their own interfaces (IControl::GetInterface(0), kept, not released). The
// windows answer ordinary control messages too. User-interface thread only.
#pragma once

#include "platform/base/types.h"

class IControl {
 public:
  virtual HWND GetHwnd() = 0;
  virtual void* GetInterface(int selector) = 0;
  virtual void SetTextColor(COLORREF color) = 0;

 protected:
  ~IControl() = default;
};

// "Label": a registered label sends its message to its parent with
// wParam = (u32)(its price × 1000) and lParam = its level.
class ILabelCtrl {
 public:
  virtual void SetText(const char* text) = 0;         // 0
  virtual void SetTextColor(COLORREF color) = 0;      // 1 (also met as SetColor)
  virtual void SetClickMessage(int a, int b, UINT message) = 0;
  virtual void SetDblClickMessage(int a, UINT message) = 0;
  virtual void SetMenuMessage(int a, UINT message) = 0;
  virtual void SetLevel(int level) = 0;

 protected:
  ~ILabelCtrl() = default;
};

// "ButtonEx".
class IButtonExCtrl {
 public:
  virtual void SetText(const char* caption) = 0;     // 0
  virtual void SetTextColor(COLORREF color) = 0;     // 1 (also met as SetColor)

 protected:
  ~IButtonExCtrl() = default;
};

// "SafeEdit": the password edit. The option word is read (1), a value of 30
// is passed to operation 4, and the word written back (0).
class ISafeEditCtrl {
 public:
  virtual void SetOptionWord(DWORD word) = 0;  // 0
  virtual DWORD GetOptionWord() = 0;           // 1
  virtual int GetText(char* buffer, int max) = 0;
  virtual void SetText(const char* text) = 0;
  virtual void SetOption4(int value) = 0;  // 4

 protected:
  ~ISafeEditCtrl() = default;
};

// "AddinGlance": the sibling's mini quote.
class IGlanceCtrl {
 public:
  virtual void SetCode(const char* code) = 0;         // "" = none; also met as SetStock
  virtual void SetNotify(int on, UINT message) = 0;   // also met as Subscribe
  virtual void SetOption(int a, int b) = 0;           // "operation 2", once after creation
  virtual BOOL GetField(int field, char* buffer, int size, int reserved) = 0;  // 949 = price

 protected:
  ~IGlanceCtrl() = default;
};

namespace host {
inline constexpr const char* kClassButtonEx = "ButtonEx";
inline constexpr const char* kClassCheckBoxEx = "CheckBoxEx";
inline constexpr const char* kClassRadioButton = "RadioButton";
inline constexpr const char* kClassLabel = "Label";
inline constexpr const char* kClassSoftkeyBtEx = "SoftkeyBtEx";
inline constexpr const char* kClassSafeEdit = "SafeEdit";
inline constexpr const char* kClassAddinGlance = "AddinGlance";
inline constexpr int kControlTextMax = 259;
inline constexpr int kGlanceFieldPrice = 949;
inline constexpr DWORD kHostControlStyle = 0x50000000;  // visible child
}  // namespace host
