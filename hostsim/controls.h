// Host controls: the windows IAddinPort::CreateControl makes by class name
// ("ButtonEx", "CheckBoxEx", "RadioButton", "Label", "SoftkeyBtEx",
// "SafeEdit", "AddinGlance"), each a headless window of a registered window
// class, with its IControl and its own interface (GetInterface(0)).
//
// Rules the module relies on:
//  - The window gets exactly the style, id, rectangle and text it was made
//    with, so a control made with a placeholder's style keeps WS_GROUP and
//    WS_TABSTOP; the caller moves it to the placeholder's place in Z order.
//  - The windows answer ordinary control messages: the button classes and
//    the label run the platform's button and static procedures, "SafeEdit"
//    the edit's. Buttons and labels paint their caption in the colour
//    SetTextColor gave (black until then); every control takes its
//    parent's font (WM_GETFONT) when made. "RadioButton" answers WM_GETDLGCODE with DLGC_RADIOBUTTON
//    whatever its style, so data exchange counts it.
//  - A label is mouse-transparent until a click, double-click or menu
//    message is registered; then it sends that message to its parent with
//    wParam = (u32) its price × 1000 (the price is its text, rounded to the
//    nearest thousandth) and lParam = its level.
//  - "AddinGlance" sends its registered message to its parent: a click as
//    (price × 1000, 0) with the price of the security it shows, a new quote
//    of that security as (1000, 1000) (posted; see NoticeQuote).
//  - The host destroys a control's window (DestroyControl, or its parent's
//    destruction); the object lives until the host deletes it.
//
// Threads: the user-interface thread makes, drives and destroys controls;
// NoticeQuote may come from any thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "host/controls.h"
#include "platform/ui/window.h"

namespace hostsim {

class SimQuotes;

class SimControl : public IControl {
 public:
  // Makes the control and its window; null for an unknown class name or when
  // the window cannot be made. `quotes` serves "AddinGlance" (may be null).
  static std::unique_ptr<SimControl> Make(const char* className, HWND parent, const RECT& rect, UINT id,
                                          DWORD style, const char* text, SimQuotes* quotes);
  virtual ~SimControl();
  SimControl(const SimControl&) = delete;
  SimControl& operator=(const SimControl&) = delete;

  HWND GetHwnd() override { return hwnd_; }
  void* GetInterface(int selector) override { return selector == 0 ? OwnInterface() : nullptr; }
  void SetTextColor(COLORREF color) override;

  const std::string& ClassName() const { return className_; }
  bool WindowAlive() const { return alive_; }
  COLORREF TextColor() const;  // 0 until set
  // Destroys the window if it still exists.
  void DestroyWindowNow();

  // A window message of this control; true and *result when it answers it,
  // else the class's base procedure runs.
  virtual bool Handle(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);

 protected:
  explicit SimControl(std::string className) : className_(std::move(className)) {}
  virtual void* OwnInterface() = 0;
  // Sends a registered message to the parent.
  void NotifyParent(UINT message, WPARAM wp, LPARAM lp);

 private:
  friend LRESULT HostControlProc(HWND, UINT, WPARAM, LPARAM);
  std::string className_;
  HWND hwnd_ = nullptr;
  std::atomic<bool> alive_{false};
  mutable std::mutex mu_;
  COLORREF color_ = 0;  // guarded by mu_
};

// "ButtonEx", "CheckBoxEx", "RadioButton", "SoftkeyBtEx".
class SimButtonControl final : public SimControl, public IButtonExCtrl {
 public:
  explicit SimButtonControl(std::string className) : SimControl(std::move(className)) {}
  void SetText(const char* caption) override;
  void SetTextColor(COLORREF color) override { SimControl::SetTextColor(color); }
  bool Handle(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

 protected:
  void* OwnInterface() override { return static_cast<IButtonExCtrl*>(this); }
};

class SimLabelControl final : public SimControl, public ILabelCtrl {
 public:
  SimLabelControl() : SimControl(host::kClassLabel) {}
  void SetText(const char* text) override;
  void SetTextColor(COLORREF color) override { SimControl::SetTextColor(color); }
  void SetClickMessage(int a, int b, UINT message) override;
  void SetDblClickMessage(int a, UINT message) override;
  void SetMenuMessage(int a, UINT message) override;
  void SetLevel(int level) override;
  bool Handle(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

  UINT ClickMessage() const { return click_; }
  UINT DblClickMessage() const { return dblClick_; }
  UINT MenuMessage() const { return menu_; }
  int Level() const { return level_; }
  // What a registered message carries in wParam: the text's price × 1000.
  DWORD PriceWord() const;

 protected:
  void* OwnInterface() override { return static_cast<ILabelCtrl*>(this); }

 private:
  UINT click_ = 0;
  UINT dblClick_ = 0;
  UINT menu_ = 0;
  int level_ = 0;
};

class SimSafeEditControl final : public SimControl, public ISafeEditCtrl {
 public:
  SimSafeEditControl() : SimControl(host::kClassSafeEdit) {}
  void SetOptionWord(DWORD word) override { option_ = word; }
  DWORD GetOptionWord() override { return option_; }
  int GetText(char* buffer, int max) override;
  void SetText(const char* text) override;
  void SetOption4(int value) override { option4_ = value; }

  int Option4() const { return option4_; }

 protected:
  void* OwnInterface() override { return static_cast<ISafeEditCtrl*>(this); }

 private:
  DWORD option_ = 0;
  int option4_ = 0;
};

class SimGlanceControl final : public SimControl, public IGlanceCtrl {
 public:
  explicit SimGlanceControl(SimQuotes* quotes) : SimControl(host::kClassAddinGlance), quotes_(quotes) {}
  void SetCode(const char* code) override;
  void SetNotify(int on, UINT message) override;
  void SetOption(int a, int b) override;
  // 949: the last price as text in the security's decimals; FALSE (and "")
  // for another field, no security, or an unknown one.
  BOOL GetField(int field, char* buffer, int size, int reserved) override;
  bool Handle(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

  std::string Code() const;
  UINT NotifyMessage() const;
  int OptionCalls() const;
  // A new quote of `code`: posts the notice when the control shows it.
  void NoticeQuote(const std::string& code);

 protected:
  void* OwnInterface() override { return static_cast<IGlanceCtrl*>(this); }

 private:
  SimQuotes* quotes_;
  mutable std::mutex mu_;
  std::string code_;     // guarded by mu_
  UINT message_ = 0;     // guarded by mu_
  int optionCalls_ = 0;  // guarded by mu_
};

// Copies text into a caller's buffer of `size` bytes, NUL-terminated, cut so
// that no UTF-8 character is split; returns the bytes copied.
int CopyTextOut(const std::string& text, char* buffer, int size);

}  // namespace hostsim
