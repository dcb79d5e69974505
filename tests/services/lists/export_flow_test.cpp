// The list's export command from the dialog's OK: which writer runs, then
// the file opened with its program or the notice, depending on OUTOPENFILE;
// a file that cannot be written said with why, never announced or opened;
// the preview and the printer choices; the focus back on the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/profile.h"
#include "platform/files/shell.h"
#include "platform/kernel/clock.h"
#include "platform/print/print_config.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "resources/list_dialogs.h"
#include "services/lists/list_menu.h"
#include "services/lists/preview_page.h"
#include "services/lists/print_preview.h"
#include "services/lists/trade_list.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"
#include "tests/services/lists/print_desk.h"

namespace {

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

// A test installs a modal hook, then Export() runs the list command; the hook answers the dialogs
// as they open, and the test reads back the recorded shell calls, message boxes or printed
// documents. Those records, the hook, the string table and OUTOPENFILE all outlive a single test,
// so the constructor sets them up and the destructor puts them back.
class ExportFlow : public ::testing::Test {
 protected:
  ExportFlow() : clock_(1'767'576'600'000) {
    SetCurrentStringTable(&table_, nullptr, "noname", 10240);
    // The fixture is built anew for each test, but the window class is registered once per
    // process: the static runs its lambda at the first construction, and later ones only check the
    // stored result.
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = ParentProc;
      wc.lpszClassName = "ExportFlowParent";
      return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    SetDocumentsFolder(folder_.string());
    // The setting is global, so the value found here is kept and put back by the destructor.
    savedOpen_ = SysSettings.OUTOPENFILE;
    parent_ = CreateWindowEx(0, "ExportFlowParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                             nullptr, nullptr);
    EXPECT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 700, 500), CWnd::FromHandle(parent_),
                             1001));
    list_.SetTitle("委托");
    list_.InsertColumn(0, "代码", LVCFMT_LEFT, 60);
    // At least one row is needed: a list without rows is exported as an empty file, which would
    // leave no content to compare.
    list_.InsertRow(0, "000001", 0, 0xFFFFFF);
    ClearShellExecuteCalls();
    fyx::ui::ClearRecordedMessageBoxes();
  }
  ~ExportFlow() override {
    // The hook of AnswerExport holds this, so it goes first, before any window or member it could
    // reach is gone.
    fyx::ui::SetModalHook(nullptr);
    // The child list goes before its parent, and the pump then handles what is still queued while
    // the members are alive.
    list_.DestroyWindow();
    DestroyWindow(parent_);
    fyx::ui::PumpUntilIdle();
    SysSettings.OUTOPENFILE = savedOpen_;
    ClearShellExecuteCalls();
    fyx::ui::ClearRecordedMessageBoxes();
    // table_ was handed over by address and dies after this body, so the current table is reset
    // while it still exists.
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  }

  // Answers the export dialog with a choice (and a path into its box), and
  // closes any other dialog (the preview) after noting it.
  void AnswerExport(int radio, int pathBox, const std::string& path) {
    // The choice, box and path are copied into the hook because it runs later, inside Export(),
    // when the arguments of this call are gone.
    fyx::ui::SetModalHook([=, this](HWND dlg, int id, const std::string&) {
      if (id == static_cast<int>(IDD_EXPORT)) {
        fyx::ui::ClickDlgItem(dlg, radio);
        // A pathBox of 0 means the choice has no path, as for the printer, and no box is filled.
        if (pathBox != 0) SetDlgItemText(dlg, pathBox, path.c_str());
        fyx::ui::ClickDlgItem(dlg, IDOK);
        return true;
      }
      // Dialogs other than the export dialog are collected here, so a test can demand that none
      // opened or look at which came first.
      others_.push_back(id);
      // The cast gives null for any window that is not a preview, so the page count is read only
      // from a real one.
      if (auto* preview = dynamic_cast<CPrintPreviewDlg*>(CWnd::FromHandlePermanent(dlg))) {
        previewPages_ = preview->PageCount();
      }
      // Posted, not sent: the close is handled by the dialog's message loop after the hook has
      // returned, not from inside it.
      PostMessage(dlg, WM_CLOSE, 0, 0);
      return true;
    });
  }
  void Export() {
    // The focus is moved off the list first; otherwise the check at the end would pass even if the
    // command never gave it back.
    SetFocus(parent_);
    EXPECT_TRUE(RunListCommand(list_, ID_LIST_OUTPUT));
    fyx::ui::PumpUntilIdle();
    EXPECT_EQ(GetFocus(), list_.GetSafeHwnd());
  }
  static std::string Read(const std::filesystem::path& path) {
    // Binary mode keeps CR LF and the code page 936 bytes as they are on disk.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fyx::ScopedVirtualClock clock_;
  CMLangTable table_;
  list_test::PrintDesk desk_{"fyx_export_flow_test-"};
  // This refers to what desk_ holds, so desk_ must stay declared above it: members are built in
  // order of declaration, and the initialiser calls Folder() on it.
  const std::filesystem::path& folder_ = desk_.Folder();
  int savedOpen_ = 1;
  HWND parent_ = nullptr;
  CTradeListCtrl list_;
  std::vector<int> others_;
  int previewPages_ = 0;
};

TEST_F(ExportFlow, WrittenFileIsOpenedOrAnnouncedAsTheSettingSays) {
  struct Case {
    const char* name;
    int radio, pathBox;
    int openFile;
    const char* program;  // null: the notice instead
    const char* content;
  };
  const Case cases[] = {
      {"text, notice", IDC_EXPORT_TEXT, IDC_EXPORT_TEXT_PATH, 0, nullptr, "---"},
      {"text, opened", IDC_EXPORT_TEXT, IDC_EXPORT_TEXT_PATH, 1, "notepad", "---"},
      {"spreadsheet, notice", IDC_EXPORT_EXCEL, IDC_EXPORT_EXCEL_PATH, 0, nullptr, "=\"\xB4\xFA\xC2\xEB\"\t"},
      {"spreadsheet, opened", IDC_EXPORT_EXCEL, IDC_EXPORT_EXCEL_PATH, 1, "Excel", "=\"\xB4\xFA\xC2\xEB\"\t"},
      {"any other value opens", IDC_EXPORT_TEXT, IDC_EXPORT_TEXT_PATH, 2, "notepad", "---"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Blanks and a quote in the name: the path must reach the program whole
    // and as its own argument.
    const std::filesystem::path file = folder_ / ("my list " + std::to_string(n++) + " \"x\".out");
    SysSettings.OUTOPENFILE = c.openFile;
    ClearShellExecuteCalls();
    fyx::ui::ClearRecordedMessageBoxes();
    AnswerExport(c.radio, c.pathBox, file.string());
    Export();
    // Only the beginning is compared, as long as the case's content: the dashes of the plain
    // table, or the first header cell of the spreadsheet. A file that was not written reads as ""
    // and fails here.
    EXPECT_EQ(Read(file).substr(0, std::string(c.content).size()), c.content);
    const auto calls = ShellExecuteCalls();
    const auto boxes = fyx::ui::RecordedMessageBoxes();
    if (c.program != nullptr) {
      // ASSERT rather than EXPECT, since calls[0] must not be read from an empty vector.
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].operation, "open");
      EXPECT_EQ(calls[0].program, c.program);
      EXPECT_EQ(calls[0].path, file.string());
      EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
      EXPECT_TRUE(boxes.empty());
    } else {
      EXPECT_TRUE(calls.empty());
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, "数据已经成功导出.");
      EXPECT_EQ(boxes[0].caption, "信息提示");
      // The mask keeps only the icon bits (MB_ICONINFORMATION is 0x40), so the button choice in
      // the low four bits does not matter.
      EXPECT_EQ(boxes[0].type & 0xF0u, MB_ICONINFORMATION);
      EXPECT_EQ(boxes[0].owner, list_.GetSafeHwnd());
    }
  }
  EXPECT_TRUE(others_.empty());
}

// A file that cannot be written is neither opened nor announced as done:
// the trader is told which file was not written and why, whatever the
// open-file setting.
TEST_F(ExportFlow, FileThatCannotBeWrittenSaysWhichAndWhy) {
  const std::filesystem::path locked = folder_ / "locked";
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // The lock is tried out for real: an account that may write anywhere opens the probe despite the
  // permission bits, and the third case then cannot be staged.
  const bool lockHolds = !std::ofstream(locked / "probe").is_open();
  struct Case {
    const char* what;
    int radio, pathBox;
    std::filesystem::path path;
    const char* why;
  };
  const Case cases[] = {
      {"a folder that does not exist", IDC_EXPORT_TEXT, IDC_EXPORT_TEXT_PATH, folder_ / "missing" / "x.txt",
       "文件夹不存在"},
      {"a path that is a folder", IDC_EXPORT_EXCEL, IDC_EXPORT_EXCEL_PATH, folder_, "该路径不是文件"},
      {"a folder that cannot be written", IDC_EXPORT_TEXT, IDC_EXPORT_TEXT_PATH, locked / "x.txt", "没有写入权限"},
  };
  for (const Case& c : cases) {
    // The address test works because c is a reference into the array; a copy would never match. It
    // also ties the skip to index 2, so the locked folder has to stay the third case.
    if (&c == &cases[2] && !lockHolds) continue;  // rights that write anywhere
    for (int open : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (open ? ", opened" : ", notice"));
      SysSettings.OUTOPENFILE = open;
      ClearShellExecuteCalls();
      fyx::ui::ClearRecordedMessageBoxes();
      AnswerExport(c.radio, c.pathBox, c.path.string());
      Export();
      EXPECT_TRUE(ShellExecuteCalls().empty());
      const auto boxes = fyx::ui::RecordedMessageBoxes();
      ASSERT_EQ(boxes.size(), 1u);
      // Three searches instead of one full text: the failure, the whole path and the reason must
      // all appear, while the wording between them is free.
      EXPECT_NE(boxes[0].text.find("数据导出失败"), std::string::npos) << boxes[0].text;
      EXPECT_NE(boxes[0].text.find(c.path.string()), std::string::npos) << boxes[0].text;
      EXPECT_NE(boxes[0].text.find(c.why), std::string::npos) << boxes[0].text;
      EXPECT_EQ(boxes[0].owner, list_.GetSafeHwnd());
      EXPECT_EQ(boxes[0].type & 0xF0u, MB_ICONWARNING);
    }
  }
  // The failed export must not have created the missing folder on its way.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
  // Write permission comes back so that entries in the folder can be deleted again.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST_F(ExportFlow, CancelWritesNothing) {
  // With 0 a finished export would show the notice, so the empty list of message boxes means that
  // nothing was announced.
  SysSettings.OUTOPENFILE = 0;
  fyx::ui::SetModalHook([](HWND dlg, int, const std::string&) {
    fyx::ui::ClickDlgItem(dlg, IDCANCEL);
    return true;
  });
  Export();
  EXPECT_TRUE(ShellExecuteCalls().empty());
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
}

// The fixture has already inserted row 0, so the loop from 1 to 39 brings the list to 40 rows.
TEST_F(ExportFlow, PreviewOpensWithTheChosenOrientation) {
  // 40 rows: one page upright, two lying down.
  for (int i = 1; i < 40; ++i) list_.InsertRow(i, "r", 0, 0xFFFFFF);
  struct Case {
    int orientation;
    int pages;
  };
  for (const Case& c : {Case{IDC_EXPORT_PORTRAIT, 1}, Case{IDC_EXPORT_LANDSCAPE, 2}}) {
    SCOPED_TRACE(c.orientation);
    // Both passes share others_, and others_[0] must be the dialog of this pass.
    others_.clear();
    // 0 means the hook never saw a preview and -1 a preview without a page view, so neither can
    // pass for page 1.
    int viewPage = 0;
    // Capturing by reference is possible here because the dialogs run inside Export(), while c and
    // viewPage of this pass still exist.
    fyx::ui::SetModalHook([&](HWND dlg, int id, const std::string&) {
      if (id == static_cast<int>(IDD_EXPORT)) {
        fyx::ui::ClickDlgItem(dlg, IDC_EXPORT_PREVIEW);
        fyx::ui::ClickDlgItem(dlg, c.orientation);
        fyx::ui::ClickDlgItem(dlg, IDOK);
        return true;
      }
      others_.push_back(id);
      if (auto* preview = dynamic_cast<CPrintPreviewDlg*>(CWnd::FromHandlePermanent(dlg))) {
        previewPages_ = preview->PageCount();
        viewPage = preview->PageView() != nullptr ? preview->PageView()->Page() : -1;
      }
      PostMessage(dlg, WM_CLOSE, 0, 0);
      return true;
    });
    Export();
    ASSERT_FALSE(others_.empty());
    EXPECT_EQ(others_[0], static_cast<int>(IDD_PRINT_PREVIEW));
    EXPECT_EQ(previewPages_, c.pages);
    EXPECT_EQ(viewPage, 1);  // the job names page 1, not 0
  }
  // Looking at the preview must not print anything.
  EXPECT_TRUE(fyx::print::PrintedDocuments().empty());
}

TEST_F(ExportFlow, PrinterChoicePrintsTheList) {
  // The printer choice has no path, hence box 0 and an empty text.
  AnswerExport(IDC_EXPORT_PRINTER, 0, "");
  Export();
  const auto docs = fyx::print::PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_FALSE(docs[0].aborted);
  EXPECT_FALSE(docs[0].pages.empty());
  EXPECT_TRUE(ShellExecuteCalls().empty());
}

}  // namespace
