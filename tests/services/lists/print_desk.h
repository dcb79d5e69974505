// A desk of its own for a test that prints or writes files: a fresh folder
// (a random name: the tests of one binary run side by side in ctest, and
// binaries of several build folders may run at once, so a fixed name would
// let one test's clean-up take another's profile), the user profile in it
// with the one default printer, printed documents written into it, nothing
// recorded yet. Everything is put back when the desk goes.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "platform/files/profile.h"
#include "platform/print/afx_print.h"
#include "platform/print/print_config.h"
#include "platform/ui/driver.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"

namespace list_test {

class PrintDesk {
 public:
  explicit PrintDesk(const std::string& prefix) {
    std::random_device rd;
    folder_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    SetUserProfileFile((folder_ / "user.ini").string());
    fyx::print::ResetPrinting();
    fyx::print::SetPrintOutputFolder((folder_ / "printed").string());
    fyx::ui::ClearRecordedMessageBoxes();
    fyx::ui::ClearRecordedPrintDialogs();
    fyx::ui::ClearRecordedFileDialogs();
  }
  ~PrintDesk() {
    fyx::ui::SetPrintDialogPolicy(nullptr);
    fyx::ui::SetFileDialogPolicy(nullptr);
    fyx::ui::PumpUntilIdle();
    fyx::print::ResetPrinting();
    SetUserProfileFile("");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  PrintDesk(const PrintDesk&) = delete;
  PrintDesk& operator=(const PrintDesk&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace list_test
