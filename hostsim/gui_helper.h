// The host's GUI helper ("KrGUIUtility") and skin helper ("KrSkinUtility").
//
// Message boxes: a host box goes through the platform's one recorder and one
// answer policy (platform/ui/message_box.h), with source "host" (MessageBox)
// or "host-ex" (MessageBoxEx, whose heading is kept in Headings()). The
// record carries the calling thread, owner, caption, text and type; the
// answer is the policy's, by default the box's default button. Like every
// box it is a modal loop on the calling thread, which may be a worker.
// A test or scenario sets the policy with fyx::ui::SetMessageBoxPolicy (or
// SetBoxPolicy below) and reads every box, host and platform, in order with
// fyx::ui::RecordedMessageBoxes.
//
// Input-focus notices are recorded with the thread and its focus window.
// Encrypted ini files are the host's: a test registers their contents with
// SetEncryptedIni; opening needs the path (any case) and the password.
//
// The skin helper accepts every call and records it; it handles nothing
// unless a test says so (SetHandled), so the module paints as without skin.
//
// Threads: any thread may call both helpers; each guards its state with its
// own lock, never held while a box is answered.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/gui_utility.h"
#include "hostsim/helper_base.h"
#include "platform/ui/message_box.h"

namespace hostsim {

// ---- box policies ----

void SetBoxPolicy(fyx::ui::MessageBoxPolicy policy);  // empty: the default button
fyx::ui::MessageBoxPolicy AlwaysAnswer(int button);
// Answers the next boxes with these buttons in turn, then with the default.
fyx::ui::MessageBoxPolicy AnswerInTurn(std::vector<int> buttons);
// Boxes of the host's helper only ("host" and "host-ex"), in order.
std::vector<fyx::ui::MessageBoxRecord> HostBoxes();

inline constexpr const char* kBoxSourceHost = "host";
inline constexpr const char* kBoxSourceHostEx = "host-ex";

class SimGuiHelper final : public SimHelperBase<IKrGUIUtility> {
 public:
  int MessageBox(const char* text, const char* caption, UINT type, HWND owner, int reserved) override;
  int MessageBoxEx(const char* text, const char* caption, DWORD type, HWND owner, int one,
                   const char* heading) override;
  BOOL GetQueryOnlyMode() override;
  void OnInputFocus() override;
  void* OpenEncryptedIni(const char* path, const char* password) override;
  int GetIniString(const char* section, const char* key, const char* def, char* buffer, int size,
                   void* ini) override;
  int GetIniInt(const char* section, const char* key, int def, void* ini) override;
  void CloseEncryptedIni(void* ini) override;

  // ---- test control and inspection ----
  void SetQueryOnlyMode(bool on);
  struct FocusNotice {
    DWORD thread = 0;
    HWND focus = nullptr;  // GetFocus() of that thread then
  };
  std::vector<FocusNotice> FocusNotices() const;
  std::vector<std::string> Headings() const;  // of MessageBoxEx, in order
  // Sections and keys compare without regard to ASCII case.
  using IniSections = std::map<std::string, std::map<std::string, std::string>>;
  void SetEncryptedIni(const std::string& path, const std::string& password, IniSections contents);
  int OpenIniCount() const;  // opened and not closed

 private:
  struct OpenIni {
    IniSections contents;
  };
  const std::string* Find(void* ini, const char* section, const char* key) const;

  mutable std::mutex mu_;
  // All guarded by mu_.
  bool queryOnly_ = false;
  std::vector<FocusNotice> focus_;
  std::vector<std::string> headings_;
  std::map<std::string, std::pair<std::string, IniSections>> inis_;  // by lower-case path
  std::vector<std::unique_ptr<OpenIni>> open_;
};

class SimSkinHelper final : public SimHelperBase<IKrSkinUtility> {
 public:
  BOOL OnEraseBkgnd(HWND window, HDC dc) override;
  BOOL OnCtlColor(HWND window, HDC dc, UINT ctlType, HBRUSH* brush) override;

  // With a brush, OnCtlColor handles every call with it; erase: OnEraseBkgnd
  // handles every call.
  void SetHandled(bool erase, HBRUSH brush);
  struct Call {
    bool erase = false;  // OnEraseBkgnd, else OnCtlColor
    HWND window = nullptr;
    UINT ctlType = 0;
  };
  std::vector<Call> Calls() const;
  void ClearCalls();

 private:
  mutable std::mutex mu_;
  // All guarded by mu_.
  bool erase_ = false;
  HBRUSH brush_ = nullptr;
  std::vector<Call> calls_;
};

}  // namespace hostsim
