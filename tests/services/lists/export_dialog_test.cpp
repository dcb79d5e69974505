// The export choice: proposed names, enabling by choice, confirming and
// browsing, driven through the modal hook on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/files/shell.h"
#include "platform/kernel/clock.h"
#include "platform/ui/afx_dialog.h"
#include "platform/ui/driver.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "resources/list_dialogs.h"
#include "services/lists/export_dialog.h"
#include "tessel/mlang/mlang.h"

namespace {

// Test binaries of several build folders may run at once: a folder of
// their own each, so that one's clean-up never takes another's files.
std::string UniqueName(const char* prefix) {
  std::random_device rd;
  return prefix + std::to_string(rd()) + std::to_string(rd());
}

using fyx::ui::ClickDlgItem;
using fyx::ui::FileDialogAnswer;
using fyx::ui::FileDialogRecord;

// Reads the time as UTC+8 (480 minutes) through a zone of its own, so it does not depend on the
// fixture's. LocalToCrtTime counts seconds, hence the factor of 1000.
std::int64_t LocalMs(int y, int mo, int d, int h, int mi) {
  fyx::ScopedFixedZone zone(480);
  return fyx::LocalToCrtTime(y, mo, d, h, mi, 0) * 1000;
}

std::string Text(HWND dlg, int id) {
  // Zeroed, so a read that writes nothing yields an empty string; the size leaves ample room
  // beyond the 255-byte limit tested below.
  char buf[1024] = {};
  GetDlgItemText(dlg, id, buf, sizeof buf);
  return buf;
}

// Runs the steps one per idle turn of the modal loop.
void Script(std::vector<std::function<void(HWND)>> steps) {
  // The hook outlives this function and may be copied, so the steps and the position live in
  // shared storage that each copy refers to.
  auto shared = std::make_shared<std::vector<std::function<void(HWND)>>>(std::move(steps));
  auto next = std::make_shared<size_t>(0);
  fyx::ui::SetModalHook([shared, next](HWND dlg, int, const std::string&) {
    // False tells the loop that no step is left. Below, the position advances before the step is
    // called, so a step that enters another modal loop would continue with its successor and not
    // run itself again.
    if (*next >= shared->size()) return false;
    (*shared)[(*next)++](dlg);
    return true;
  });
}

// Fixes the date at 5 January 2026, which the proposed names contain, and points the documents
// folder at a path that does not exist yet. Recorded boxes and file dialogs are cleared, because
// the tests count them from zero.
class ExportDialog : public ::testing::Test {
 protected:
  ExportDialog() : zone_(480), clock_(LocalMs(2026, 1, 5, 9, 30)) {
    SetCurrentStringTable(&table_, nullptr, "noname", 10240);
    folder_ = (std::filesystem::temp_directory_path() / UniqueName("fyx_export_dialog_docs-")).string();
    std::filesystem::remove_all(folder_);
    SetDocumentsFolder(folder_);
    fyx::ui::ClearRecordedMessageBoxes();
    fyx::ui::ClearRecordedFileDialogs();
  }
  ~ExportDialog() override {
    // The hook and the file dialog policy hold references to locals of the finished test, so they
    // go before the remaining messages are pumped.
    fyx::ui::SetModalHook(nullptr);
    fyx::ui::SetFileDialogPolicy(nullptr);
    // Needed because the naming test ends on a case that leaves the failure switched on.
    SetDocumentsFolderFails(false);
    fyx::ui::PumpUntilIdle();
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
    std::filesystem::remove_all(folder_);
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  CMLangTable table_;
  std::string folder_;
};

TEST_F(ExportDialog, ProposesNamesFromTheDateAndTheTitle) {
  struct Case {
    const char* title;
    bool folderFails;
    std::string text;          // expected, after the folder
    std::string excel;
  };
  // The short titles 委托 and 持仓 gain 查询, while the two longer ones are used as they are. The date
  // comes first in each name.
  const Case cases[] = {
      {"委托", false, "/20260105 委托查询.txt", "/20260105 委托查询.xls"},
      {"持仓", false, "/20260105 持仓查询.txt", "/20260105 持仓查询.xls"},
      {"预埋单列表", false, "/20260105 预埋单列表.txt", "/20260105 预埋单列表.xls"},
      {"成交查询", false, "/20260105 成交查询.txt", "/20260105 成交查询.xls"},
      // The folder cannot be read: a lone backslash stands for it.
      {"持仓", true, "\\20260105 持仓查询.txt", "\\20260105 持仓查询.xls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SetDocumentsFolderFails(c.folderFails);
    // In the failing case the expected text brings its own backslash, so nothing goes before it.
    const std::string folder = c.folderFails ? "" : folder_;
    std::string text, excel;
    // The paths have to be read while the dialog is open; the step then cancels so that DoModal
    // returns.
    Script({[&](HWND d) {
      text = Text(d, IDC_EXPORT_TEXT_PATH);
      excel = Text(d, IDC_EXPORT_EXCEL_PATH);
      ClickDlgItem(d, IDCANCEL);
    }});
    CExportDlg dlg;
    dlg.m_strTitle = c.title;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(text, folder + c.text);
    EXPECT_EQ(excel, folder + c.excel);
  }
  // The documents folder is made when missing.
  EXPECT_TRUE(std::filesystem::is_directory(folder_));
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
}

TEST_F(ExportDialog, EnablesOnlyTheControlsOfTheChoice) {
  // The order here is the column order of the expected flags below.
  const int watched[] = {IDC_EXPORT_TEXT_PATH, IDC_EXPORT_TEXT_BROWSE, IDC_EXPORT_EXCEL_PATH,
                         IDC_EXPORT_EXCEL_BROWSE, IDC_EXPORT_PORTRAIT, IDC_EXPORT_LANDSCAPE};
  struct Case {
    int radio;  // 0: as opened
    std::vector<bool> enabled;
  };
  // As opened, the dialog looks as it does with the printer chosen: all six controls are off.
  const Case cases[] = {
      {0, {false, false, false, false, false, false}},
      {IDC_EXPORT_TEXT, {true, true, false, false, false, false}},
      {IDC_EXPORT_EXCEL, {false, false, true, true, false, false}},
      {IDC_EXPORT_PREVIEW, {false, false, false, false, true, true}},
      {IDC_EXPORT_PRINTER, {false, false, false, false, false, false}},
  };
  std::vector<std::vector<bool>> seen;
  std::vector<std::function<void(HWND)>> steps;
  for (const Case& c : cases) {
    // The radio id is copied into the step, which runs only later, inside DoModal, when this loop
    // is over.
    steps.push_back([&, radio = c.radio](HWND d) {
      // Through the text choice first, so that every case is a change.
      if (radio != 0) {
        // The text case goes by way of the spreadsheet choice, since the text choice itself would
        // be no change.
        ClickDlgItem(d, radio == IDC_EXPORT_TEXT ? IDC_EXPORT_EXCEL : IDC_EXPORT_TEXT);
        ClickDlgItem(d, radio);
      }
      std::vector<bool> now;
      for (int id : watched) now.push_back(IsWindowEnabled(GetDlgItem(d, id)) != FALSE);
      seen.push_back(now);
    });
  }
  // The last step closes the dialog, so that DoModal can return.
  steps.push_back([](HWND d) { ClickDlgItem(d, IDCANCEL); });
  Script(steps);
  CExportDlg dlg;
  dlg.DoModal();
  // Makes sure each case ran before the results are matched to the cases by index.
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cases[i].enabled) << "case " << i;
}

// Only the path of the chosen target is checked, and one made of spaces counts as empty. A refusal
// shows no message box; the dialog simply stays open.
TEST_F(ExportDialog, OkNeedsAPathOnlyForTheFileChoices) {
  struct Case {
    const char* name;
    int radio;
    const char* textPath;
    const char* excelPath;
    bool closes;
  };
  const Case cases[] = {
      {"blank text path", IDC_EXPORT_TEXT, "   ", "x.xls", false},
      {"empty spreadsheet path", IDC_EXPORT_EXCEL, "a.txt", "", false},
      {"printer with no paths", IDC_EXPORT_PRINTER, "", "", true},
      {"preview with no paths", IDC_EXPORT_PREVIEW, "", "", true},
      {"spreadsheet, blank text path", IDC_EXPORT_EXCEL, "", " b.xls", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool stillOpen = false;
    Script({[&](HWND d) {
              ClickDlgItem(d, c.radio);
              SetDlgItemText(d, IDC_EXPORT_TEXT_PATH, c.textPath);
              SetDlgItemText(d, IDC_EXPORT_EXCEL_PATH, c.excelPath);
              ClickDlgItem(d, IDOK);
            },
            [&](HWND d) {
              // Reached only if OK left the dialog open; when it closes, this second step never
              // runs.
              stillOpen = true;
              ClickDlgItem(d, IDCANCEL);
            }});
    CExportDlg dlg;
    const INT_PTR result = dlg.DoModal();
    EXPECT_EQ(result, c.closes ? IDOK : IDCANCEL);
    EXPECT_EQ(stillOpen, !c.closes);
    if (c.closes) {
      // Both paths come back, the unchosen one included, and " b.xls" keeps its leading space:
      // blanks matter for the check but are not removed from the result.
      EXPECT_EQ(dlg.m_strTextPath, c.textPath);
      EXPECT_EQ(dlg.m_strExcelPath, c.excelPath);
    }
  }
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
}

TEST_F(ExportDialog, HandsBackTheChoiceAndPathsAsTyped) {
  // The spaces around the path must survive the round trip, and the orientation stays 0 because
  // the text choice does not offer it.
  Script({[](HWND d) {
    ClickDlgItem(d, IDC_EXPORT_TEXT);
    SetDlgItemText(d, IDC_EXPORT_TEXT_PATH, "  /tmp/out.txt ");
    ClickDlgItem(d, IDOK);
  }});
  CExportDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nTarget, CExportDlg::kText);
  EXPECT_EQ(dlg.m_strTextPath, "  /tmp/out.txt ");
  EXPECT_EQ(dlg.m_nOrientation, 0);

  // Replaces the finished script. Portrait and landscape can be clicked only once preview is
  // chosen, so the order of these clicks matters.
  Script({[](HWND d) {
    ClickDlgItem(d, IDC_EXPORT_PREVIEW);
    ClickDlgItem(d, IDC_EXPORT_LANDSCAPE);
    ClickDlgItem(d, IDOK);
  }});
  CExportDlg preview;
  ASSERT_EQ(preview.DoModal(), IDOK);
  EXPECT_EQ(preview.m_nTarget, CExportDlg::kPreview);
  EXPECT_EQ(preview.m_nOrientation, 1);
}

TEST_F(ExportDialog, ATextPathOver255BytesBringsTheStandardMessage) {
  // A title long enough that the proposed name is already too long: the
  // message comes as the dialog opens, and OK does not close it.
  const std::string title(260, 'a');
  int opened = 0;
  Script({[&](HWND d) {
            // Counts the boxes before the first click, so any found here came from opening the
            // dialog.
            opened = static_cast<int>(fyx::ui::RecordedMessageBoxes().size());
            ClickDlgItem(d, IDC_EXPORT_TEXT);
            ClickDlgItem(d, IDOK);
          },
          [](HWND d) {
            // Reached because OK was refused; a short path then lets the second OK through.
            SetDlgItemText(d, IDC_EXPORT_TEXT_PATH, "short.txt");
            ClickDlgItem(d, IDOK);
          }});
  CExportDlg dlg;
  dlg.m_strTitle = title;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strTextPath, "short.txt");
  const auto boxes = fyx::ui::RecordedMessageBoxes();
  // At least one box at opening and at least two overall, since the refused OK adds its own; the
  // exact number is left open.
  EXPECT_GE(opened, 1);
  ASSERT_GE(boxes.size(), 2u);
  for (const auto& b : boxes) EXPECT_EQ(b.text, fyx::afx::MessageMaxChars(255));
}

TEST_F(ExportDialog, BrowsingFillsThePathOfTheChoiceOrLeavesIt) {
  // Replies are handed out in order, and the empty one means cancel. There are only three, so a
  // browse click that ought to do nothing must not reach the policy, or it would use up a reply
  // meant for a later one.
  std::vector<std::string> answers = {"/data/chosen.txt", "", "/data/chosen.xls"};
  size_t asked = 0;
  fyx::ui::SetFileDialogPolicy([&](const FileDialogRecord&) {
    const std::string a = answers[asked++];
    return a.empty() ? FileDialogAnswer::Cancel() : FileDialogAnswer::Path(a);
  });
  std::string afterText, afterCancel, excelWhileText, afterExcel;
  Script({[&](HWND d) {
            // Not the text choice yet: browsing does nothing.
            ClickDlgItem(d, IDC_EXPORT_TEXT_BROWSE);
            ClickDlgItem(d, IDC_EXPORT_TEXT);
            ClickDlgItem(d, IDC_EXPORT_TEXT_BROWSE);
            afterText = Text(d, IDC_EXPORT_TEXT_PATH);
          },
          [&](HWND d) {
            // This takes the empty reply, and the path chosen before has to remain.
            ClickDlgItem(d, IDC_EXPORT_TEXT_BROWSE);
            afterCancel = Text(d, IDC_EXPORT_TEXT_PATH);
            // A disabled button takes no click; the handler itself refuses too.
            SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_EXPORT_EXCEL_BROWSE, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_EXPORT_EXCEL_BROWSE)));
            // The command was sent straight to the dialog, past the disabled button, and the
            // proposed name must still be there.
            excelWhileText = Text(d, IDC_EXPORT_EXCEL_PATH);
          },
          [&](HWND d) {
            ClickDlgItem(d, IDC_EXPORT_EXCEL);
            ClickDlgItem(d, IDC_EXPORT_EXCEL_BROWSE);
            afterExcel = Text(d, IDC_EXPORT_EXCEL_PATH);
            ClickDlgItem(d, IDOK);
          }});
  CExportDlg dlg;
  dlg.m_strTitle = "委托";
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(afterText, "/data/chosen.txt");
  EXPECT_EQ(afterCancel, "/data/chosen.txt");
  EXPECT_EQ(excelWhileText, folder_ + "/20260105 委托查询.xls");
  EXPECT_EQ(afterExcel, "/data/chosen.xls");
  EXPECT_EQ(dlg.m_strTextPath, "/data/chosen.txt");
  EXPECT_EQ(dlg.m_strExcelPath, "/data/chosen.xls");

  const auto shown = fyx::ui::RecordedFileDialogs();
  // Five browse attempts give three dialogs: the one before the text choice and the one sent past
  // the disabled button open nothing, while the cancelled one is recorded too.
  ASSERT_EQ(shown.size(), 3u);
  // Filters are pairs of description and pattern separated by bars, with a double bar at the end.
  const struct {
    const char* ext;
    const char* filter;
  } expected[] = {{"txt", "文本文件(*.txt)|*.txt|所有文件(*.*)|*.*||"},
                  {"txt", "文本文件(*.txt)|*.txt|所有文件(*.*)|*.*||"},
                  {"xls", "EXCEL电子表格(*.xls)|*.xls|所有文件(*.*)|*.*||"}};
  for (size_t i = 0; i < shown.size(); ++i) {
    // These are save dialogs, and they start from the fixed name "wt", not from the path in the
    // edit.
    EXPECT_FALSE(shown[i].open);
    EXPECT_EQ(shown[i].initial_name, "wt");
    EXPECT_EQ(shown[i].default_ext, expected[i].ext);
    EXPECT_EQ(shown[i].filter, expected[i].filter);
    // The mask leaves other flags free; only the overwrite question and the hidden read-only box
    // are required.
    EXPECT_EQ(shown[i].flags & (OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
  }
}

}  // namespace
