// The transcript's folding of the workers' queries, its dates and its
// marks on what the add-in sends on its own.
#include <gtest/gtest.h>

#include <sstream>

#include "host/request_functions.h"
#include "platform/kernel/clock.h"
#include "tools/fyx-sim/transcript.h"

namespace {

using hostsim::Event;
using hostsim::EventKind;
namespace fn = host::fn;

// The transcripts below are built with kUser as the user's thread, so an event carrying another
// id, here 7, counts as a worker's.
constexpr DWORD kUser = 1, kWorker = 7;

// Milliseconds, as Event holds its time: the converted seconds times 1000. The tests set a fixed
// zone before calling this, so that the hour given here is the hour printed, whatever the zone of
// the machine.
std::int64_t At(int day, int hour, int minute, int second) {
  return fyx::LocalToCrtTime(2026, 1, day, hour, minute, second) * 1000;
}

// Leaves threadWhat as Event has it by default; a test that wants the worker named sets it on the
// result.
Event Make(EventKind kind, std::int64_t time, DWORD thread, WORD function, DWORD serial, std::string text,
           bool refused = false) {
  Event e;
  e.kind = kind;
  e.timeMs = time;
  e.thread = thread;
  e.function = function;
  e.serial = serial;
  e.text = std::move(text);
  e.refused = refused;
  return e;
}

// A folded minute comes out when the first event of a later minute arrives, before that event's
// own line. The line bears the time of that event and names the minute it counted: the queries of
// 09:30 print at 09:31:05, the one of 09:31 at 09:32:00.
TEST(Transcript, WorkersQueriesFoldIntoALineAMinuteAndTheRestPrintsAsItIs) {
  fyx::ScopedFixedZone zone(480);
  std::ostringstream out;
  fyxsim::Transcript t(out, true, kUser);
  t.Write(Make(EventKind::kPlayer, At(5, 9, 30, 0), kUser, 0, 0, "login 10001"));
  // Request and answer share serial and time. The count expected is x3 and not x6: an answer that
  // was not refused neither prints nor adds to the count.
  for (DWORD s = 1; s <= 3; ++s) {
    t.Write(Make(EventKind::kRequest, At(5, 9, 30, 10 + s), kWorker, fn::kFundsNew, s, "request 250"));
    t.Write(Make(EventKind::kAnswer, At(5, 9, 30, 10 + s), kWorker, fn::kFundsNew, s, "answer 250"));
  }
  t.Write(Make(EventKind::kRequest, At(5, 9, 30, 20), kWorker, fn::kFillsNew, 4, "request 256"));
  // The user's own query, a worker's refused answer and its order print.
  t.Write(Make(EventKind::kRequest, At(5, 9, 30, 30), kUser, fn::kFundsNew, 5, "request 250 by the user"));
  // The refused answer prints at once, while its request of 09:30:20 stays in the count as "256
  // fills query x1".
  t.Write(Make(EventKind::kAnswer, At(5, 9, 30, 40), kWorker, fn::kFillsNew, 4, "answer 256 refused", true));
  // A cancel is no query, so it is not folded. With no threadWhat it gets the general mark.
  t.Write(Make(EventKind::kRequest, At(5, 9, 30, 50), kWorker, fn::kCancel, 6, "request 200"));
  // Does two things: it ends the minute 09:30, whose counts print now, and is itself the first
  // query counted for 09:31.
  t.Write(Make(EventKind::kRequest, At(5, 9, 31, 5), kWorker, fn::kFundsNew, 7, "request 250"));
  t.Write(Make(EventKind::kPlayer, At(5, 9, 32, 0), kUser, 0, 0, "later"));
  // The date is printed with the first line of a day; the lines after it have the time alone.
  t.Write(Make(EventKind::kPlayer, At(6, 9, 30, 0), kUser, 0, 0, "next day"));
  t.Finish();
  EXPECT_EQ(out.str(),
            "[2026-01-05 09:30:00.000] login 10001\n"
            "[09:30:30.000] request 250 by the user\n"
            "[09:30:40.000] answer 256 refused\n"
            "[09:30:50.000] request 200 (sent by the add-in on its own)\n"
            "[09:31:05.000] queries 09:30: 250 funds query x3, 256 fills query x1\n"
            "[09:32:00.000] queries 09:31: 250 funds query x1\n"
            "[09:32:00.000] later\n"
            "[2026-01-06 09:30:00.000] next day\n");
}

// The last minute of a day is counted on that day: the next day's first
// line does not carry it.
TEST(Transcript, ADaysLastCountIsStampedOnThatDay) {
  fyx::ScopedFixedZone zone(480);
  std::ostringstream out;
  fyxsim::Transcript t(out, true, kUser);
  t.Write(Make(EventKind::kPlayer, At(5, 14, 56, 0), kUser, 0, 0, "late"));
  t.Write(Make(EventKind::kRequest, At(5, 14, 56, 10), kWorker, fn::kFundsNew, 1, "request 250"));
  t.Write(Make(EventKind::kRequest, At(5, 14, 56, 20), kWorker, fn::kFundsNew, 2, "request 250"));
  // No later event of the 5th ends the minute, so the count is stamped with its last query,
  // 14:56:20, instead of the time of the event that brings it out.
  t.Write(Make(EventKind::kPlayer, At(6, 9, 30, 0), kUser, 0, 0, "next day"));
  t.Finish();
  EXPECT_EQ(out.str(),
            "[2026-01-05 14:56:00.000] late\n"
            "[14:56:20.000] queries 14:56: 250 funds query x2\n"
            "[2026-01-06 09:30:00.000] next day\n");
}

// With folding off the plain answer prints too, and a worker's query gets no mark of the add-in:
// that is for orders and cancels.
TEST(Transcript, WithoutFoldingEveryQueryHasItsLine) {
  fyx::ScopedFixedZone zone(480);
  std::ostringstream out;
  fyxsim::Transcript t(out, false, kUser);
  t.Write(Make(EventKind::kRequest, At(5, 9, 30, 1), kWorker, fn::kFundsNew, 1, "request 250"));
  t.Write(Make(EventKind::kAnswer, At(5, 9, 30, 1), kWorker, fn::kFundsNew, 1, "answer 250"));
  t.Finish();
  EXPECT_EQ(out.str(), "[2026-01-05 09:30:01.000] request 250\n[09:30:01.000] answer 250\n");
}

// An order or cancel from a worker that described its thread names the
// worker before the raw fields; one from an undescribed thread still says
// the add-in sent it on its own.
TEST(Transcript, AWorkersOrdersNameTheWorkerBeforeTheRawFields) {
  fyx::ScopedFixedZone zone(480);
  std::ostringstream out;
  fyxsim::Transcript t(out, true, kUser);
  // The " | " in the text is where the raw fields begin; the mark has to go in before it, not at
  // the end of the line.
  Event cancel = Make(EventKind::kRequest, At(5, 9, 30, 1), kWorker, fn::kCancel, 1,
                      "request 200 cancel #1 on 10001: order 4 (600000) | 121=10001");
  cancel.threadWhat = "the auto-cancel worker";
  t.Write(cancel);
  t.Write(Make(EventKind::kRequest, At(5, 9, 30, 2), kWorker, fn::kOrder, 2, "request 202 order #2 | 121=10001"));
  // Same function as the line before, but from the user's thread, so it stays without a mark.
  t.Write(Make(EventKind::kRequest, At(5, 9, 30, 3), kUser, fn::kOrder, 3, "request 202 order #3 | 121=10001"));
  t.Finish();
  EXPECT_EQ(out.str(),
            "[2026-01-05 09:30:01.000] request 200 cancel #1 on 10001: order 4 (600000) (by the auto-cancel worker)"
            " | 121=10001\n"
            "[09:30:02.000] request 202 order #2 (sent by the add-in on its own) | 121=10001\n"
            "[09:30:03.000] request 202 order #3 | 121=10001\n");
}

}  // namespace
