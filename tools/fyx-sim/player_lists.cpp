// Lists, pictures, printing and file dialogs in a scenario.
//
// `list ...` makes a window of the simulated host holding one trade list of
// the module's list family, filled by the scenario's lines, so that what the
// family does (sorting, its menu, export to files, the print preview and
// printing) can be played before a panel of the add-in shows such a list.
// The list code is linked into the player for this; the add-in keeps its
// own copy, and nothing of the player's copy reaches it.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "hostsim/event_log.h"
#include "hostsim/sim_host.h"
#include "platform/files/profile.h"
#include "platform/files/shell.h"
#include "platform/print/afx_print.h"
#include "platform/print/print_config.h"
#include "platform/text/format.h"
#include "platform/ui/afx_wnd.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/picture.h"
#include "platform/ui/styles.h"
#include "services/lists/list_messages.h"
#include "services/lists/trade_list.h"
#include "tessel/mlang/mlang.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {

namespace {

constexpr UINT kListId = 1001;
constexpr const char* kFrameClass = "SimListFrame";

const char* FrameClass() {
  // The initialiser of the static runs on the first call alone, so opening further lists does not
  // register the class again.
  static bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kFrameClass;
    RegisterClass(&wc);
    return true;
  }();
  (void)registered;
  return kFrameClass;
}

// What the list asks of its owner, as the transcript shows it.
const char* OwnerRequest(UINT msg) {
  switch (msg) {
    case WM_OPEN_ZYZS: return "open the take-profit/stop-loss settings";
    case WM_OPEN_DEFZH: return "open the default trading account settings";
    case WM_OPEN_CWCL: return "open the position strategy settings";
    case WM_VIEW_REFRESH: return "refresh";
    case WM_LIST_SORTED: return "sorted after a double-click";
    // Null marks a message that is not a request to the owner; ListFrame then gives it the
    // ordinary handling.
    default: return nullptr;
  }
}

// The window that owns a scenario's list: it fills its client area with
// the list and tells the transcript what the list asks of its owner.
class ListFrame : public CWnd {
 public:
  // The log is borrowed, not owned, and must outlive the frame, since a request can arrive as long
  // as the window exists.
  explicit ListFrame(hostsim::EventLog* log) : log_(log) {}
  // Held by value, so the list object lives exactly as long as its frame. DoList fills it through
  // this member.
  CTradeListCtrl list;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    // A request is written to the transcript and answered with 0 here; it does not go on to CWnd.
    if (const char* what = OwnerRequest(msg)) {
      std::string caption = GetWindowTextString();
      log_->Append(hostsim::EventKind::kPlayer,
                   Format("list \"%s\" asks its owner: %s (wParam %d, lParam %d)", caption, what,
                          static_cast<int>(wp), static_cast<int>(lp)));
      return 0;
    }
    // WM_SIZE can arrive while the frame is being created, before the list has a window, hence the
    // handle check. Later sizes stretch the list over the whole client area.
    if (msg == WM_SIZE && list.GetSafeHwnd()) {
      RECT rc;
      ::GetClientRect(m_hWnd, &rc);
      list.MoveWindow(0, 0, rc.right, rc.bottom);
    }
    return CWnd::WindowProc(msg, wp, lp);
  }

 private:
  std::string GetWindowTextString() const {
    // Captions longer than 255 bytes are cut in the transcript; the last byte is for the
    // terminator.
    char text[256] = {};
    ::GetWindowText(m_hWnd, text, sizeof text);
    return text;
  }
  hostsim::EventLog* log_;
};

// Reads RRGGBB and reorders it, because a COLORREF keeps red in its lowest byte: "FF8000" splits
// into 255, 128 and 0 and becomes 0x0080FF. Empty text, which is what a missing key yields,
// selects the fallback.
COLORREF Colour(const std::string& hex, COLORREF fallback) {
  if (hex.empty()) return fallback;
  const unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The fallback stands in for an absent key; a key present with an empty value returns the empty
// text.
std::string KeyOr(const ScenarioLine& l, const std::string& key, const std::string& fallback = "") {
  auto it = l.keys.find(key);
  return it == l.keys.end() ? fallback : it->second;
}

}  // namespace

// What one scenario's desktop holds, from SetUpDesktop to TearDownDesktop. The two counters are
// positions in the platform's growing records of printed documents and shell opens, so they are
// valid just as long as those records are not cleared separately.
struct Player::Lists {
  // Declared before the frames so that it is destroyed after them: members go in reverse order,
  // and the lists may use the table while they exist.
  CMLangTable strings;
  std::map<std::string, std::unique_ptr<ListFrame>> frames;  // by caption
  size_t printed = 0;                                        // documents already told
  size_t opened = 0;                                         // shell opens already told
};

// Defined in this file because delete needs the complete Lists type, which is declared just above.
void Player::ListsDeleter::operator()(Lists* lists) const { delete lists; }

// The platform's documents folder, printers and dialogs for a scenario: all
// inside the simulation folder, each dialog and printed document logged.
void Player::SetUpDesktop() {
  // The new Lists starts both counters at 0, which has to go together with ResetPrinting and
  // ClearShellExecuteCalls below. With old counters and emptied records, NoteDesktopEvents would
  // pass over the first new entries.
  lists_.reset(new Lists);
  const std::filesystem::path folder = host_->Folder();
  SetUserProfileFile((folder / "win.ini").string());
  fyx::print::ResetPrinting();
  fyx::print::SetPrintOutputFolder((folder / "printed").string());
  SetDocumentsFolder((folder / "Documents").string());
  ClearShellExecuteCalls();
  // The observers keep this pointer, and the file dialog's one keeps the player too, so
  // TearDownDesktop must remove them before either goes away.
  hostsim::EventLog* log = &host_->Events();
  // The answer's path within the simulation folder, so that runs print alike.
  fyx::ui::SetFileDialogObserver([this, log](const fyx::ui::FileDialogRecord& r) {
    log->Append(hostsim::EventKind::kMessageBox,
                Format("file dialog \"%s\" (%s, default .%s): %s", r.title, r.initial_name, r.default_ext,
                       r.ok ? RelativeToFolder(r.path) : std::string("cancelled")));
  });
  fyx::ui::SetPrintDialogObserver([log](const fyx::ui::PrintDialogRecord& r) {
    log->Append(hostsim::EventKind::kMessageBox,
                Format("print dialog: %s", r.result == IDOK ? "ok" : "cancelled"));
  });
  // Drops answers set by filedialog or printdialog lines, so a scenario does not start with those
  // of an earlier one.
  fyx::ui::SetPrintDialogPolicy(nullptr);
  fyx::ui::SetFileDialogPolicy(nullptr);
}

void Player::TearDownDesktop() {
  // Removed before the windows are destroyed and even when there are no lists, because the
  // callbacks hold pointers into the player and its host.
  fyx::ui::SetFileDialogObserver(nullptr);
  fyx::ui::SetPrintDialogObserver(nullptr);
  fyx::ui::SetFileDialogPolicy(nullptr);
  fyx::ui::SetPrintDialogPolicy(nullptr);
  if (!lists_) return;
  // The windows are destroyed while their ListFrame objects and the string table still exist, so
  // messages sent during destruction find a live object.
  for (auto& [caption, frame] : lists_->frames) {
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
  }
  lists_->frames.clear();
  // The current table is cleared if it is the one about to be freed with lists_; a table set by
  // someone else stays in place.
  if (GetCurrentStringTable() == &lists_->strings) SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  lists_.reset();
}

// Printed documents and files opened with a program since the last look.
void Player::NoteDesktopEvents() {
  if (!lists_) return;
  const auto documents = fyx::print::PrintedDocuments();
  // Continues where the last look stopped: with printed at 1 and three documents recorded, entries
  // 1 and 2 are told and the counter ends at 3. Calling again without new documents appends
  // nothing.
  for (; lists_->printed < documents.size(); ++lists_->printed) {
    const auto& d = documents[lists_->printed];
    // An aborted document is reported as such whatever its PDF state; the PDF's path or error is
    // considered after that.
    std::string where = d.aborted ? "aborted" : d.pdf_written ? RelativeToFolder(d.pdf_path) : "no PDF: " + d.pdf_error;
    host_->Events().Append(hostsim::EventKind::kPlayer,
                           Format("printed \"%s\" on %s: %d pages, %s", d.name, d.printer,
                                  static_cast<int>(d.pages.size()), where));
  }
  const auto opens = ShellExecuteCalls();
  // The same scheme as for documents, with its own counter, so printing and opening files advance
  // independently.
  for (; lists_->opened < opens.size(); ++lists_->opened) {
    const auto& o = opens[lists_->opened];
    host_->Events().Append(hostsim::EventKind::kPlayer,
                           Format("opened %s with %s", RelativeToFolder(o.path), o.program));
  }
}

std::string Player::RelativeToFolder(const std::string& path) const {
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing, and a failure falls
  // back to the path as given.
  const auto rel = std::filesystem::relative(path, host_->Folder(), ec);
  // A result that climbs out with ".." lies outside the simulation folder and is returned
  // unshortened. With the folder /sim, /sim/printed/a.pdf becomes printed/a.pdf, while
  // /other/a.pdf stays whole.
  if (ec || rel.empty() || rel.native().rfind("..", 0) == 0) return path;
  return rel.generic_string();
}

// Needs SetUpDesktop to have run, since lists_ is used without a check. "open" requires a caption
// that is not in the map yet; the other operations require one that is.
bool Player::DoList(const ScenarioLine& l, std::string* why) {
  if (l.words.size() < 2) {
    *why = "list needs what to do and a window caption";
    return false;
  }
  const std::string& what = l.words[0];
  const std::string& caption = l.words[1];
  auto it = lists_->frames.find(caption);
  if (what == "open") {
    if (it != lists_->frames.end()) {
      *why = "a list window \"" + caption + "\" is open already";
      return false;
    }
    // The table is installed when there is no list yet, before the frame and its control are made.
    // Closing the last list or TearDownDesktop takes it away again.
    if (lists_->frames.empty()) SetCurrentStringTable(&lists_->strings, nullptr, "fyx", 65536);
    auto frame = std::make_unique<ListFrame>(&host_->Events());
    const int width = std::atoi(KeyOr(l, "width", "640").c_str());
    const int height = std::atoi(KeyOr(l, "height", "300").c_str());
    // Width and height are those of the whole window, caption and borders included, so the list
    // inside is smaller.
    if (!frame->CreateEx(0, FrameClass(), caption.c_str(), WS_OVERLAPPEDWINDOW, CRect(40, 40, 40 + width, 40 + height),
                         nullptr, 0)) {
      *why = "the list window cannot be made";
      return false;
    }
    // The list is given the client size directly, because a WM_SIZE sent during the frame's
    // creation found no list window to fit.
    RECT rc;
    ::GetClientRect(frame->GetSafeHwnd(), &rc);
    CTradeListCtrl& list = frame->list;
    if (KeyOr(l, "checkboxes") == "1") list.EnableCheckBoxes(true);
    if (!list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, rc, frame.get(), kListId)) {
      frame->DestroyWindow();
      *why = "the list cannot be made";
      return false;
    }
    // Makes the frame the receiver of the list's requests, which ListFrame::WindowProc turns into
    // transcript lines.
    list.SetNotifyWnd(frame->GetSafeHwnd());
    list.SetTitle(KeyOr(l, "title", caption));
    // The names are looked for anywhere in the value, so the separator does not matter:
    // "menu=tpsl,account" enables the first two menus and leaves the third.
    const std::string menus = KeyOr(l, "menu");
    if (menus.find("tpsl") != std::string::npos) list.EnableTpSlMenu(true, 1);
    if (menus.find("account") != std::string::npos) list.EnableDefaultAccountMenu(true, 1);
    if (menus.find("strategy") != std::string::npos) list.EnablePositionStrategyMenu(true);
    frame->ShowWindow(SW_SHOW);
    // Entered in the map last, so a window that could not be made leaves no entry under its
    // caption. The move hands over ownership, after which the local frame is null.
    lists_->frames.emplace(caption, std::move(frame));
    Print(Format("list window \"%s\" opened (list %u)", caption, kListId));
    return true;
  }
  if (it == lists_->frames.end()) {
    *why = "no list window \"" + caption + "\" (list open it first)";
    return false;
  }
  CTradeListCtrl& list = it->second->list;
  if (what == "column" && l.words.size() >= 4) {
    // The current count is the index of the new column, so columns are appended and numbered from
    // 0, the numbering that "sort" takes too.
    const int column = list.GetColumnCount();
    list.InsertColumn(column, l.words[2].c_str(), LVCFMT_LEFT, std::atoi(l.words[3].c_str()));
    // Number columns compare as numbers, codes and names as text.
    const int kind = std::atoi(KeyOr(l, "kind", "2").c_str());
    list.GetSortHeader().SetColumnFormat(column, kind, 0, 0, 1);
    return true;
  }
  if ((what == "row" || what == "titlerow") && l.words.size() >= 3) {
    const COLORREF text = Colour(KeyOr(l, "colour"), GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF back = Colour(KeyOr(l, "back"), GetSysColor(COLOR_WINDOW));
    // The item count is the index after the last row, so rows appear in the order of the
    // scenario's lines.
    const int row = list.GetItemCount();
    if (what == "titlerow") {
      list.SetRowEx(true, row, 0, 0, l.words[2], text, back);
      return true;
    }
    if (list.InsertRow(row, l.words[2], text, back) < 0) {
      *why = "the row cannot be inserted (no columns yet?)";
      return false;
    }
    // The first text went in with InsertRow as column 0, so word i belongs to column i - 2: in
    // "list row L A B C", B is word 3 and goes to column 1, C to column 2.
    for (size_t i = 3; i < l.words.size(); ++i) {
      list.SetCellText(row, static_cast<int>(i - 2), l.words[i], text, back);
    }
    return true;
  }
  if (what == "sort" && l.words.size() == 4) {
    // Zero stands for a word that is neither asc nor desc, and the line is then refused before the
    // list is touched.
    const int direction = l.words[3] == "asc" ? 1 : l.words[3] == "desc" ? 2 : 0;
    if (direction == 0) {
      *why = "list sort needs asc or desc";
      return false;
    }
    list.GetSortHeader().SortByColumnNow(std::atoi(l.words[2].c_str()), direction);
    return true;
  }
  if (what == "close" && l.words.size() == 2) {
    // The window goes first, then the erase frees the frame and the list in it. After that both
    // the iterator and the list reference are dangling, so the branch must not use them again.
    it->second->DestroyWindow();
    lists_->frames.erase(it);
    if (lists_->frames.empty()) SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
    return true;
  }
  *why = "list open|column|row|titlerow|sort|close: see the usage";
  return false;
}

bool Player::DoPicture(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 2) {
    *why = "picture needs a window caption and a file";
    return false;
  }
  HWND w = FindWindowNamed(l.words[0], 0, why);
  if (!w) return false;
  std::filesystem::path file = l.words[1];
  // Relative names land in the simulation folder, whatever the process's working directory is.
  if (file.is_relative()) file = host_->Folder() / file;
  std::error_code ec;
  // Passing ec keeps a failure from throwing; whether the picture could be made is judged by
  // PictureWindow's result below.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  if (!fyx::ui::PictureWindow(w, file.string(), &error)) {
    *why = "no picture: " + error;
    return false;
  }
  Print(Format("picture of \"%s\": %s", l.words[0], RelativeToFolder(file.string())));
  return true;
}

// The user closes a window with its close box.
bool Player::DoClose(const ScenarioLine& l, std::string* why) {
  if (l.words.size() != 1) {
    *why = "close needs a window caption";
    return false;
  }
  HWND w = FindWindowNamed(l.words[0], 0, why);
  if (!w) return false;
  // Printed before the message is posted, so this line precedes whatever the closing sets off.
  // Posting does not wait: the window may still exist when the method returns, and it can react to
  // SC_CLOSE as to a real click.
  Print("user closes " + l.words[0]);
  ::PostMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

bool Player::DoDialogAnswer(const ScenarioLine& l, std::string* why) {
  if (l.command == "filedialog") {
    if (l.words.size() != 1) {
      *why = "filedialog needs a path or cancel";
      return false;
    }
    if (l.words[0] == "cancel") {
      // The policy stays in force for later file dialogs too, until another filedialog line
      // replaces it or the desktop is set up or torn down.
      fyx::ui::SetFileDialogPolicy([](const fyx::ui::FileDialogRecord&) { return fyx::ui::FileDialogAnswer::Cancel(); });
    } else {
      std::filesystem::path file = l.words[0];
      if (file.is_relative()) file = host_->Folder() / file;
      // The path is copied into the callback because the local file is gone by the time a dialog
      // asks for it.
      fyx::ui::SetFileDialogPolicy(
          [path = file.string()](const fyx::ui::FileDialogRecord&) { return fyx::ui::FileDialogAnswer::Path(path); });
    }
    Print("next file dialogs: " + l.words[0]);
    return true;
  }
  // printdialog ok|cancel [from=N to=N] [landscape=1]
  if (l.words.size() != 1 || (l.words[0] != "ok" && l.words[0] != "cancel")) {
    *why = "printdialog needs ok or cancel";
    return false;
  }
  fyx::ui::PrintDialogAnswer answer;
  answer.ok = l.words[0] == "ok";
  // A page range takes both ends; from= or to= alone leaves the answer's default range.
  if (l.keys.count("from") && l.keys.count("to")) {
    answer.from_page = std::atoi(KeyOr(l, "from").c_str());
    answer.to_page = std::atoi(KeyOr(l, "to").c_str());
  }
  if (KeyOr(l, "landscape") == "1") answer.orientation = DMORIENT_LANDSCAPE;
  fyx::ui::SetPrintDialogPolicy([answer](const fyx::ui::PrintDialogRecord&) { return answer; });
  // Skips the command and the one character after it, so "printdialog ok from=2 to=3" is echoed as
  // "ok from=2 to=3". The word check above ensures there is text beyond the command.
  Print("next print dialogs: " + l.text.substr(l.command.size() + 1));
  return true;
}

}  // namespace fyxsim
