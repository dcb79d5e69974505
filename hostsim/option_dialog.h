// SimOptionDialog: the host's option dialog, "选项", showing one option page
// of an add-in. Open has the page's feature entry make the page inside the
// dialog (Execute with the dialog as parent, which calls the page's Create);
// the dialog's buttons OK ("确定": Apply with kOkCode, then close), Apply
// ("应用": Apply with kApplyCode) and Cancel ("取消", or the close box: close
// without applying). Closing calls the page's Destroy, then destroys the
// dialog. One page at a time: opening another closes the one shown.
//
// Threads: the user-interface thread only.
#pragma once

#include <string>

#include "platform/base/types.h"

class IFeatureEntry;
class IFeatureForOption;

namespace hostsim {

class SimOptionDialog {
 public:
  static constexpr const char* kCaption = "选项";
  static constexpr int kApplyButton = 0x3021;
  // The event codes the buttons hand the page.
  static constexpr int kOkCode = 0;
  static constexpr int kApplyCode = 1;

  SimOptionDialog() = default;
  ~SimOptionDialog();
  SimOptionDialog(const SimOptionDialog&) = delete;
  SimOptionDialog& operator=(const SimOptionDialog&) = delete;

  // Shows entry's page over owner; false, with no dialog left, when the
  // entry made no page.
  bool Open(IFeatureEntry* entry, HWND owner);
  // The page's Apply(code); FALSE with no page.
  BOOL Apply(int code);
  void Close();

  bool IsOpen() const { return page_ != nullptr; }
  HWND Window() const { return window_; }
  HWND PageWindow() const;
  IFeatureForOption* Page() const { return page_; }
  const std::string& FeatureId() const { return featureId_; }
  const std::string& Title() const { return title_; }

  // The window procedure's way back to the dialog.
  void OnCommand(int id);

 private:
  HWND window_ = nullptr;
  IFeatureForOption* page_ = nullptr;
  std::string featureId_;
  std::string title_;
};

}  // namespace hostsim
