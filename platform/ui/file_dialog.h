// The save-file dialog: CFileDialog (save only) and GetSaveFileName, with
// the answer scripted by a policy and every dialog shown recorded.
//
// No window is shown. DoModal records the dialog (title, default extension,
// initial name and folder, filter, flags), serves what is pending for the
// calling thread as a modal loop does, and asks the policy, by default
// Cancel. An answered path whose file name has no extension gets
// "." + the default extension (when there is one). With OFN_OVERWRITEPROMPT
// and a path that exists, a platform message box (MB_YESNO |
// MB_ICONEXCLAMATION, caption the title) asks "<file name> 已存在。\n要替换它吗?";
// No means the scripted user then cancels the dialog. With an answer delay
// the dialog then keeps serving the thread's messages and timers that long
// on the platform clock, as message boxes do (message_box.h).
//
// The filter is kept as given ("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*||").
// An open-file dialog (bOpenFileDialog TRUE) is recorded and answered the
// same way (only the save dialog is needed; no file check is made).
//
// User-interface state; call on the thread that owns the windows.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"

class CWnd;

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// Text pointers are UTF-8 and must outlive the call. lpstrFilter here is
// '|'-separated (as CFileDialog takes it), not NUL-separated.
struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  const char* lpstrFilter = nullptr;
  DWORD nFilterIndex = 1;
  char* lpstrFile = nullptr;  // in: the initial name; out: the full path
  DWORD nMaxFile = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;  // null: "另存为" (save) or "打开" (open)
  DWORD Flags = 0;
  WORD nFileOffset = 0;  // out: where the file name starts in lpstrFile
  WORD nFileExtension = 0;  // out: where the extension starts (0: none)
  const char* lpstrDefExt = nullptr;
};

// TRUE with the path in lpstrFile; FALSE on cancel, or when the path does
// not fit nMaxFile (lpstrFile is left untouched then).
BOOL GetSaveFileName(OPENFILENAME* ofn);

class CFileDialog {
 public:
  CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr);
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;
  virtual ~CFileDialog() = default;

  // Settable before DoModal (lpstrTitle, lpstrInitialDir, Flags); its
  // pointers refer to this object's copies of the constructor's texts.
  OPENFILENAME m_ofn;

  // IDOK or IDCANCEL. Owner: the parent window, else m_ofn.hwndOwner, else
  // the main window.
  virtual INT_PTR DoModal();
  std::string GetPathName() const { return path_; }  // "" before OK
  std::string GetFileName() const;   // the name with its extension
  std::string GetFileExt() const;    // without the dot
  std::string GetFileTitle() const;  // the name without its extension

 protected:
  BOOL m_bOpenFileDialog = FALSE;
  CWnd* m_pParentWnd = nullptr;

 private:
  std::string def_ext_;
  std::string file_name_;
  std::string filter_;
  std::string path_;
};

namespace fyx::ui {

struct FileDialogRecord {
  DWORD thread_id = 0;
  HWND owner = nullptr;
  bool open = false;  // an open-file dialog
  std::string title;
  std::string default_ext;
  std::string initial_name;
  std::string initial_dir;
  std::string filter;
  DWORD flags = 0;
  // The outcome: the path chosen (after the default extension), or cancel.
  bool ok = false;
  std::string path;
  bool overwrite_declined = false;  // the overwrite prompt was answered No
};

struct FileDialogAnswer {
  bool ok = false;
  std::string path;
  static FileDialogAnswer Cancel() { return {}; }
  static FileDialogAnswer Path(std::string p) { return {true, std::move(p)}; }
};

using FileDialogPolicy = std::function<FileDialogAnswer(const FileDialogRecord&)>;
// Empty policy: Cancel.
void SetFileDialogPolicy(FileDialogPolicy policy);
void SetFileDialogAnswerDelay(DWORD ms);
// Told on the showing thread when a dialog has its outcome (the record as kept).
using FileDialogObserver = std::function<void(const FileDialogRecord&)>;
void SetFileDialogObserver(FileDialogObserver observer);
std::vector<FileDialogRecord> RecordedFileDialogs();
void ClearRecordedFileDialogs();

// The standard texts of the print-to-file save dialog.
inline constexpr const char* kPrintToFileDefaultExt = "prn";
inline constexpr const char* kPrintToFileName = "output.prn";
inline constexpr const char* kPrintToFileFilter = "打印机文件 (*.prn)|*.prn|所有文件 (*.*)|*.*||";
inline constexpr const char* kPrintToFileTitle = "打印到文件";

}  // namespace fyx::ui
