// The save-file dialog: a recorded dialog answered by a policy.
#include "platform/ui/file_dialog.h"

#include <cstring>
#include <mutex>

#include "platform/files/path.h"
#include "platform/kernel/thread.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"

namespace fyx::ui {
namespace {

struct DialogState {
  std::mutex mu;
  FileDialogPolicy policy;                // guarded by mu
  FileDialogObserver observer;            // guarded by mu
  DWORD delay_ms = 0;                     // guarded by mu
  std::vector<FileDialogRecord> records;  // guarded by mu
};
DialogState& Ds() {
  static auto* s = new DialogState();
  return *s;
}

size_t NameStart(const std::string& path) {
  size_t sep = path.find_last_of("/\\");
  return sep == std::string::npos ? 0 : sep + 1;
}

// Where the extension's dot is in path's file name (npos: none).
size_t ExtensionDot(const std::string& path) {
  size_t dot = path.rfind('.');
  return dot == std::string::npos || dot < NameStart(path) ? std::string::npos : dot;
}

HWND OwnerOf(CWnd* parent, HWND fallback) {
  if (parent) return parent->GetSafeHwnd();
  if (fallback) return fallback;
  CWnd* main = AfxGetMainWnd();
  return main ? main->GetSafeHwnd() : nullptr;
}

// Shows the dialog the record describes and returns it with its outcome.
FileDialogRecord RunFileDialog(FileDialogRecord record) {
  // A modal loop: what is pending for the thread is served first.
  PumpUntilIdle();
  record.thread_id = GetCurrentThreadId();
  if (record.title.empty()) record.title = record.open ? "打开" : "另存为";
  FileDialogPolicy policy;
  {
    std::lock_guard<std::mutex> g(Ds().mu);
    policy = Ds().policy;
  }
  FileDialogAnswer a = policy ? policy(record) : FileDialogAnswer::Cancel();
  record.ok = a.ok && !a.path.empty();
  if (record.ok) {
    record.path = a.path;
    if (!record.default_ext.empty() && ExtensionDot(record.path) == std::string::npos) {
      record.path += "." + record.default_ext;
    }
    if (!record.open && (record.flags & OFN_OVERWRITEPROMPT) && FileExists(record.path)) {
      std::string text = record.path.substr(NameStart(record.path)) + " 已存在。\n要替换它吗?";
      if (::MessageBox(record.owner, text.c_str(), record.title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        record.ok = false;
        record.overwrite_declined = true;
      }
    }
    if (!record.ok) record.path.clear();
  }
  FileDialogObserver observer;
  DWORD delay = 0;
  {
    std::lock_guard<std::mutex> g(Ds().mu);
    Ds().records.push_back(record);
    observer = Ds().observer;
    delay = Ds().delay_ms;
  }
  if (observer) observer(record);
  if (delay > 0) PumpFor(delay);
  return record;
}

}  // namespace

void SetFileDialogPolicy(FileDialogPolicy policy) {
  std::lock_guard<std::mutex> g(Ds().mu);
  Ds().policy = std::move(policy);
}

void SetFileDialogAnswerDelay(DWORD ms) {
  std::lock_guard<std::mutex> g(Ds().mu);
  Ds().delay_ms = ms;
}

void SetFileDialogObserver(FileDialogObserver observer) {
  std::lock_guard<std::mutex> g(Ds().mu);
  Ds().observer = std::move(observer);
}

std::vector<FileDialogRecord> RecordedFileDialogs() {
  std::lock_guard<std::mutex> g(Ds().mu);
  return Ds().records;
}

void ClearRecordedFileDialogs() {
  std::lock_guard<std::mutex> g(Ds().mu);
  Ds().records.clear();
}

}  // namespace fyx::ui

namespace {
fyx::ui::FileDialogRecord RecordOf(const OPENFILENAME& ofn, bool open, const char* initial_name, HWND owner) {
  fyx::ui::FileDialogRecord r;
  r.owner = owner;
  r.open = open;
  r.title = ofn.lpstrTitle ? ofn.lpstrTitle : "";
  r.default_ext = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
  r.initial_name = initial_name ? initial_name : "";
  r.initial_dir = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
  r.filter = ofn.lpstrFilter ? ofn.lpstrFilter : "";
  r.flags = ofn.Flags;
  return r;
}
}  // namespace

BOOL GetSaveFileName(OPENFILENAME* ofn) {
  if (!ofn) return FALSE;
  HWND owner = fyx::ui::OwnerOf(nullptr, ofn->hwndOwner);
  fyx::ui::FileDialogRecord r = fyx::ui::RunFileDialog(RecordOf(*ofn, false, ofn->lpstrFile, owner));
  if (!r.ok || !ofn->lpstrFile || r.path.size() + 1 > ofn->nMaxFile) return FALSE;
  std::memcpy(ofn->lpstrFile, r.path.c_str(), r.path.size() + 1);
  ofn->nFileOffset = static_cast<WORD>(fyx::ui::NameStart(r.path));
  size_t dot = fyx::ui::ExtensionDot(r.path);
  ofn->nFileExtension = static_cast<WORD>(dot == std::string::npos ? 0 : dot + 1);
  return TRUE;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog),
      m_pParentWnd(pParentWnd),
      def_ext_(lpszDefExt ? lpszDefExt : ""),
      file_name_(lpszFileName ? lpszFileName : ""),
      filter_(lpszFilter ? lpszFilter : "") {
  m_ofn.Flags = dwFlags;
  m_ofn.lpstrDefExt = lpszDefExt ? def_ext_.c_str() : nullptr;
  m_ofn.lpstrFilter = lpszFilter ? filter_.c_str() : nullptr;
}

INT_PTR CFileDialog::DoModal() {
  HWND owner = fyx::ui::OwnerOf(m_pParentWnd, m_ofn.hwndOwner);
  m_ofn.hwndOwner = owner;
  fyx::ui::FileDialogRecord r =
      fyx::ui::RunFileDialog(RecordOf(m_ofn, m_bOpenFileDialog != FALSE, file_name_.c_str(), owner));
  if (!r.ok) return IDCANCEL;
  path_ = r.path;
  return IDOK;
}

std::string CFileDialog::GetFileName() const { return path_.substr(fyx::ui::NameStart(path_)); }

std::string CFileDialog::GetFileExt() const {
  size_t dot = fyx::ui::ExtensionDot(path_);
  return dot == std::string::npos ? "" : path_.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const {
  std::string name = GetFileName();
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}
