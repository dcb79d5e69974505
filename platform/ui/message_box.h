// Platform message boxes: MessageBox(owner, text, caption, type).
//
// Every box goes through one recorder and one answer policy. The recorder
// keeps order, thread, owner, caption, text and type; the policy (set by a
// test or the simulated host) answers it, by default with the box's default
// button (IDOK for MB_OK/MB_OKCANCEL, IDYES for MB_YESNO). A box is a modal
// loop on the calling thread: the messages pending for that thread are
// pumped (with pre-translation) before the policy answers, so handlers may
// be re-entered there, as under a real box. The answer is decided and
// recorded when the box is shown; with an answer delay the box then keeps
// pumping its thread's queue for that long before it returns. Any thread may
// show a box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

namespace fyx::ui {

struct MessageBoxRecord {
  DWORD thread_id = 0;
  HWND owner = nullptr;
  std::string caption;
  std::string text;
  UINT type = 0;
  std::string source = "platform";  // "platform" or what the recorder's caller says
  int answer = 0;
};

using MessageBoxPolicy = std::function<int(const MessageBoxRecord&)>;
// Empty policy = the default button.
void SetMessageBoxPolicy(MessageBoxPolicy policy);
int DefaultMessageBoxAnswer(UINT type);
// Records and answers a box shown by another source (the simulated host's
// boxes share the recorder and the policy).
int ShowRecordedBox(MessageBoxRecord record);
std::vector<MessageBoxRecord> RecordedMessageBoxes();
void ClearRecordedMessageBoxes();

// The next boxes wait this long on the platform clock before their answer, serving the thread's messages and timers meanwhile as a real box's loop does (0 = answer at once, the default).
void SetMessageBoxAnswerDelay(DWORD ms);
// Told on the showing thread when a box is shown, with the answer the policy decided (the record as RecordedMessageBoxes keeps it). Empty = none.
using MessageBoxObserver = std::function<void(const MessageBoxRecord&)>;
void SetMessageBoxObserver(MessageBoxObserver observer);

}  // namespace fyx::ui
