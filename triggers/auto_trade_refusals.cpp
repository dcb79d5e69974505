/*
 * Counts refusals per record in one locked table, and carries a placing's refusals from the order
 * senders to the order routine in thread-local storage. On the placing thread
 * ClearNotedPlaceRefusal comes first, NotePlaceRefusal follows as refusals arrive, and
 * TellRefusedPieces or CountPlaceRefusal ends the placing and empties the note. TakeSentPieces has
 * to run before those two, because they discard the per-piece texts that it joins to the built
 * orders. Trace lines and message boxes are issued outside the table's lock.
 */
#include "triggers/auto_trade_refusals.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/helper_names.h"
#include "module/client_info.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "platform/ui/afx_app.h"
#include "services/host_jobs.h"
#include "services/lists/info_message_box.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kCaptionAutoTradeError = 10856;  // 自动交易错误信息
// %s 的自动委托(%I64d股)部分未能委托: 已委托 %I64d股, 被拒绝 %I64d股 (%d 笔): %s
constexpr UINT kTextPiecesRefused = 11600;

using RefusalKey = std::tuple<const ClientInfo*, const void*, int, std::string>;

// Records deleted by the user while they had a count leave their entry
// behind; past this many entries every record starts afresh.
constexpr std::size_t kMaxEntries = 4096;

struct Run {
  int count = 0;      // refusals in a row
  int day = 0;        // the trading day of the run
  DWORD since = 0;    // tick of the last refusal
  DWORD backoff = 0;  // ms from since
};

struct Table {
  CCriticalSection lock;
  std::map<RefusalKey, Run> runs GUARDED_BY(lock);
};
Table& Refusals() {
  static Table table;
  return table;
}

// The pointers are only compared, never followed, so the address of a freed record does no harm
// here. A null code makes the same key as an empty one.
RefusalKey Key(const ClientInfo* rec, const void* record, int serial, const char* code) {
  return {rec, record, serial, code ? std::string(code) : std::string()};
}

// The refusal the senders noted on this thread for its order routine, and
// the pieces of the placing that the host refused (serial -> its text).
struct Noted {
  std::string text;
  bool shown = false;
  std::map<DWORD, std::string> refusedPieces;
};
thread_local Noted t_noted;

// Doubles from the first back-off: count 1 gives 10000 ms, 2 gives 20000, 5 gives 160000, and 6
// reaches 320000, which is cut to 300000. The loop ends once the limit is reached, so a long run
// cannot overflow ms.
DWORD Backoff(int count) {
  DWORD ms = kRefusalFirstBackoffMs;
  for (int i = 1; i < count && ms < kRefusalMaxBackoffMs; ++i) ms *= 2;
  return std::min(ms, kRefusalMaxBackoffMs);
}

}  // namespace

void NotePlaceRefusal(const std::string& text, bool shown) {
  // The first text stands for the whole placing; later ones are kept only by piece.
  if (t_noted.text.empty()) t_noted.text = text;
  // One refusal already shown is enough to keep the box away at the end of the placing.
  t_noted.shown = t_noted.shown || shown;
  // A check's refusal before the first piece names no piece of this placing.
  const BuiltOrder last = LastBuiltOrder();
  // emplace leaves an existing entry alone, so a serial keeps its first text.
  if (last.serial != 0) t_noted.refusedPieces.emplace(last.serial, text);
}

void ClearNotedPlaceRefusal() {
  t_noted = {};
  // The returned list is dropped on purpose: taking it keeps an earlier placing's pieces out of
  // the next TakeSentPieces.
  TakeBuiltOrders();
}

std::vector<SentPiece> TakeSentPieces() {
  std::vector<SentPiece> pieces;
  for (const BuiltOrder& b : TakeBuiltOrders()) {
    SentPiece p;
    p.serial = b.serial;
    p.quantity = b.quantity;
    // A built piece without an entry here counts as sent.
    if (auto it = t_noted.refusedPieces.find(b.serial); it != t_noted.refusedPieces.end()) {
      p.refused = true;
      p.refusal = it->second;
    }
    pieces.push_back(std::move(p));
  }
  t_noted.refusedPieces.clear();
  return pieces;
}

bool TellRefusedPieces(ClientInfo* rec, const std::string& what, long long quantity,
                       const std::vector<SentPiece>& pieces) {
  // The copy keeps the shown flag for the end of the routine; the note is emptied even when no
  // piece turns out refused.
  const Noted noted = t_noted;
  t_noted = {};
  long long went = 0;
  long long refused = 0;
  int refusedCount = 0;
  std::vector<std::string> reasons;
  for (const SentPiece& p : pieces) {
    if (!p.refused) {
      went += p.quantity;
      continue;
    }
    refused += p.quantity;
    ++refusedCount;
    if (std::find(reasons.begin(), reasons.end(), p.refusal) == reasons.end()) reasons.push_back(p.refusal);
  }
  if (refusedCount == 0) return false;
  std::string why;
  for (const std::string& r : reasons) why += (why.empty() ? "" : "; ") + r;
  // For 1000 shares in pieces of 400, 300 and 300, the last two refused with the same text, this
  // prints went 400, refused 600, 2 pieces and the reason once.
  const std::string text = Format(Res(kTextPiecesRefused), what, quantity, went, refused, refusedCount, why);
  WriteTraceLog(Format("autotrade %s", text).c_str());
  if (!noted.shown) ShowPlaceRefusal(rec, text);
  return true;
}

int CountPlaceRefusal(ClientInfo* rec, const void* record, int serial, const char* code) {
  const Noted noted = t_noted;
  t_noted = {};
  const int today = fyx::LocalDateNumber();
  const DWORD now = GetTickCount();
  int count = 0;
  DWORD backoff = 0;
  {
    Table& t = Refusals();
    ScopedLock lock(t.lock);
    // Clearing must precede the lookup, as it would leave the reference below dangling. It also
    // ends back-offs still running for other records.
    if (t.runs.size() >= kMaxEntries) t.runs.clear();
    Run& run = t.runs[Key(rec, record, serial, code)];
    // The count restarts at 1 on a new day, so the trader is told again.
    if (run.day != today) run = Run{};
    run.day = today;
    run.count += 1;
    run.since = now;
    run.backoff = Backoff(run.count);
    count = run.count;
    backoff = run.backoff;
  }
  WriteTraceLog(Format("autotrade %s: order refused %d times in a row, next try in %d s: %s", code ? code : "",
                       count, static_cast<int>(backoff / 1000), noted.text)
                    .c_str());
  if (count == 1 && !noted.shown && !noted.text.empty())
    ShowPlaceRefusal(rec, Format("%s %s", code ? code : "", noted.text));
  return count;
}

bool PlaceRefusalBackingOff(const ClientInfo* rec, const void* record, int serial, const char* code) {
  Table& t = Refusals();
  ScopedLock lock(t.lock);
  auto it = t.runs.find(Key(rec, record, serial, code));
  if (it == t.runs.end()) return false;
  const Run& run = it->second;
  if (run.day != fyx::LocalDateNumber()) return false;  // a new day: the next refusal starts afresh
  // The unsigned difference stays right when the tick counter wraps: since 0xFFFFFF00 and now
  // 0x00000100 give 512 ms.
  return GetTickCount() - run.since < run.backoff;
}

void ForgetPlaceRefusals(const ClientInfo* rec, const void* record, int serial, const char* code) {
  Table& t = Refusals();
  ScopedLock lock(t.lock);
  t.runs.erase(Key(rec, record, serial, code));
}

void ShowPlaceRefusal(ClientInfo* rec, const std::string& text) {
  // A missing account, port or GUI helper leads to the module's own box below.
  IKrGUIUtility* gui = rec && rec->pPort ? static_cast<IKrGUIUtility*>(rec->pPort->GetHelper(host::kHelperGui))
                                         : nullptr;
  if (gui) {
    const char* caption = GetResString(nullptr, kCaptionAutoTradeError);
    gui->MessageBox(text.c_str(), caption ? caption : "", MB_ICONINFORMATION, nullptr, 0);
    return;
  }
  CWnd* main = AfxGetMainWnd();
  InfoMessageBox(main ? main->GetSafeHwnd() : nullptr, text.c_str(), MB_ICONINFORMATION);
}

int PlaceRefusalRecords() {
  Table& t = Refusals();
  ScopedLock lock(t.lock);
  return static_cast<int>(t.runs.size());
}

void ClearPlaceRefusals() {
  Table& t = Refusals();
  ScopedLock lock(t.lock);
  t.runs.clear();
}
