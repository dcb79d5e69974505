// Platform message boxes: one recorder, one answer policy.
#include "platform/ui/message_box.h"

#include <mutex>

#include "platform/kernel/thread.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_queue.h"

namespace fyx::ui {

namespace {
struct BoxState {
  std::mutex mu;
  MessageBoxPolicy policy;               // guarded by mu
  MessageBoxObserver observer;           // guarded by mu
  DWORD delay_ms = 0;                    // guarded by mu
  std::vector<MessageBoxRecord> records;  // guarded by mu
};
BoxState& Bs() {
  static auto* s = new BoxState();
  return *s;
}
}  // namespace

void SetMessageBoxPolicy(MessageBoxPolicy policy) {
  std::lock_guard<std::mutex> g(Bs().mu);
  Bs().policy = std::move(policy);
}

int DefaultMessageBoxAnswer(UINT type) {
  // The buttons of each box type in order; MB_DEFBUTTON2/3 (0x100/0x200)
  // make the second or third the default.
  static const int kButtons[][3] = {
      {IDOK, 0, 0},                 // MB_OK
      {IDOK, IDCANCEL, 0},          // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE}, // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},      // MB_YESNOCANCEL
      {IDYES, IDNO, 0},             // MB_YESNO
      {IDRETRY, IDCANCEL, 0},       // MB_RETRYCANCEL
  };
  const UINT kind = type & 0xF;
  const int* buttons = kButtons[kind < 6 ? kind : 0];
  const UINT which = (type >> 8) & 0x3;
  if (which < 3 && buttons[which] != 0) return buttons[which];
  return buttons[0];
}

int ShowRecordedBox(MessageBoxRecord record) {
  // A box is a modal loop on the calling thread: what is pending for the
  // thread is served first, as every modal loop does.
  PumpUntilIdle();
  MessageBoxPolicy policy;
  {
    std::lock_guard<std::mutex> g(Bs().mu);
    policy = Bs().policy;
  }
  record.answer = policy ? policy(record) : DefaultMessageBoxAnswer(record.type);
  MessageBoxObserver observer;
  DWORD delay = 0;
  {
    std::lock_guard<std::mutex> g(Bs().mu);
    Bs().records.push_back(record);
    observer = Bs().observer;
    delay = Bs().delay_ms;
  }
  if (observer) observer(record);
  // The user takes this long to answer; the box's loop serves the thread meanwhile.
  if (delay > 0) PumpFor(delay);
  return record.answer;
}

void SetMessageBoxAnswerDelay(DWORD ms) {
  std::lock_guard<std::mutex> g(Bs().mu);
  Bs().delay_ms = ms;
}

void SetMessageBoxObserver(MessageBoxObserver observer) {
  std::lock_guard<std::mutex> g(Bs().mu);
  Bs().observer = std::move(observer);
}

std::vector<MessageBoxRecord> RecordedMessageBoxes() {
  std::lock_guard<std::mutex> g(Bs().mu);
  return Bs().records;
}

void ClearRecordedMessageBoxes() {
  std::lock_guard<std::mutex> g(Bs().mu);
  Bs().records.clear();
}

}  // namespace fyx::ui

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  fyx::ui::MessageBoxRecord r;
  r.thread_id = GetCurrentThreadId();
  r.owner = owner;
  r.caption = caption ? caption : "";
  r.text = text ? text : "";
  r.type = type;
  return fyx::ui::ShowRecordedBox(std::move(r));
}
