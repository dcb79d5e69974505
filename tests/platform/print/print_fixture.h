// Shared fixture of the printing tests: the window-core fixture (virtual
// clock, windows), a fresh folder holding the user profile and the printed
// output, printing reset to its defaults, and every policy and record cleared.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files/profile.h"
#include "platform/print/afx_print.h"
#include "platform/print/print_config.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "tests/platform/ui/ui_fixture.h"

namespace fyx::print::test {

class PrintTest : public fyx::ui::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("fyx-print-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    SetUserProfileFile(At("win.ini"));
    ResetPrinting();
    SetPrintOutputFolder(At("out"));
    fyx::ui::ClearRecordedMessageBoxes();
    fyx::ui::ClearRecordedPrintDialogs();
    fyx::ui::ClearRecordedFileDialogs();
  }
  void TearDown() override {
    fyx::ui::SetPrintDialogPolicy(nullptr);
    fyx::ui::SetPrintDialogAnswerDelay(0);
    fyx::ui::SetPrintDialogObserver(nullptr);
    fyx::ui::SetFileDialogPolicy(nullptr);
    fyx::ui::SetFileDialogAnswerDelay(0);
    fyx::ui::SetFileDialogObserver(nullptr);
    fyx::ui::SetMessageBoxPolicy(nullptr);
    ResetPrinting();
    SetUserProfileFile("");
    UiTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string At(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Head(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
  }

  std::filesystem::path dir_;
};

}  // namespace fyx::print::test
