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
  switch (type & 0xF) {
    case 0x2: return IDABORT;   // MB_ABORTRETRYIGNORE
    case 0x3: return IDYES;     // MB_YESNOCANCEL
    case 0x4: return IDYES;     // MB_YESNO
    case 0x5: return IDRETRY;   // MB_RETRYCANCEL
    default: return IDOK;
  }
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
  std::lock_guard<std::mutex> g(Bs().mu);
  Bs().records.push_back(record);
  return record.answer;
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
