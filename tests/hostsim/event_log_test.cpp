// The host's event log: order and times of events from several threads, the
// reader's cursor, and the request and answer lines the hub appends.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/caller_record.h"
#include "hostsim/event_log.h"
#include "hostsim/helper_base.h"
#include "hostsim/request_hub.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "sim_fixture.h"

namespace {

namespace fn = host::fn;
using hostsim::Event;
using hostsim::EventKind;
using hostsim::EventLog;
using hostsim_test::SimFixture;

// Covers the host's event log alone and as the request hub and broker fill it. Append gives each
// event the next number, starting from 1, and a time; a reader passes the number it wants next to
// Since, while ForEach also reaches events that have left memory for the spill file. The fixture
// tests send jobs through client_, then compare the lines logged for requests, answers and broker
// events. Two further tests check that the hub's histories and the record of helper callers stay
// bounded.
TEST(EventLog, ReaderGetsOnlyWhatIsNewAndWhatItReadStays) {
  // A fixed zone and a virtual clock make the time stamps below exact on any machine.
  fyx::ScopedFixedZone zone(480);
  fyx::ScopedVirtualClock clock(hostsim_test::MondayMorningMs());
  EventLog log;
  // Next is the number the coming event will get, so reading from it always finds nothing yet.
  EXPECT_EQ(log.Next(), 1u);
  log.Append(EventKind::kPlayer, "one");
  fyx::AdvanceClock(1120);
  log.Append(EventKind::kTrace, "two");
  auto first = log.Since(1);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->seq, 1u);
  EXPECT_EQ(hostsim::TimeStamp(first[0]->timeMs), "[09:30:00.000]");
  EXPECT_EQ(first[1]->seq, 2u);
  EXPECT_EQ(hostsim::TimeStamp(first[1]->timeMs), "[09:30:01.120]");
  EXPECT_EQ(first[1]->kind, EventKind::kTrace);

  // Many appends later the events already read are untouched (the sanitizer
  // builds would see a moved one), and a read from the cursor gives only
  // the new ones.
  for (int i = 0; i < 5000; ++i) log.Append(EventKind::kPlayer, "line " + std::to_string(i));
  EXPECT_EQ(first[0]->text, "one");
  EXPECT_EQ(first[1]->text, "two");
  // The cursor is the last number read plus one: 2 + 1 = 3. The 5000 new events therefore run from
  // 3 to 5002.
  auto next = log.Since(first.back()->seq + 1);
  ASSERT_EQ(next.size(), 5000u);
  EXPECT_EQ(next.front()->seq, 3u);
  EXPECT_EQ(next.front()->text, "line 0");
  EXPECT_EQ(next.back()->seq, 5002u);
  EXPECT_TRUE(log.Since(log.Next()).empty());
}

struct Appender {
  EventLog* log;
  int id;
};

UINT AppendMany(void* arg) {
  auto* a = static_cast<Appender*>(arg);
  // Each line holds the thread's id and its own running count, so the reader can check the order
  // per thread without relying on how threads interleave.
  for (int i = 0; i < 500; ++i) a->log->Append(EventKind::kTrace, std::to_string(a->id) + ":" + std::to_string(i));
  return 0;
}

TEST(EventLog, ThreadsAppendingAtOnceGetOneSequenceWithTimesInOrder) {
  EventLog log;
  std::vector<Appender> appenders;
  for (int i = 0; i < 4; ++i) appenders.push_back({&log, i});
  std::vector<Thread*> threads;
  // Pointers into the vector are taken only once it is full; growing it later could move the
  // elements under a running thread.
  for (auto& a : appenders) threads.push_back(BeginThread(AppendMany, &a));
  for (Thread* t : threads) {
    ASSERT_NE(t, nullptr);
    // The log and the appenders live on this stack, so every thread must have ended before the
    // test goes on.
    ASSERT_TRUE(WaitForThread(t, INFINITE));
    delete t;
  }
  auto all = log.Since(1);
  ASSERT_EQ(all.size(), 2000u);
  std::vector<int> nextOf(4, 0);
  for (size_t i = 0; i < all.size(); ++i) {
    // Numbers without a gap or a repeat show that no append was lost when threads met.
    EXPECT_EQ(all[i]->seq, i + 1);
    if (i > 0) {
      // This needs the number and the time to be given together; otherwise a thread could take its
      // time first, be overtaken, and log an older time under a later number.
      EXPECT_GE(all[i]->timeMs, all[i - 1]->timeMs) << "times follow the sequence";
    }
    // Each thread's own events keep its order.
    int id = all[i]->text[0] - '0';
    EXPECT_EQ(all[i]->text, std::to_string(id) + ":" + std::to_string(nextOf[id]));
    ++nextOf[id];
  }
}

// A worker sends at 120 ms while an earlier request waits for its answer,
// due at 300 ms: the log has them in the order they happened, each with its
// own time, and each answer names its request's serial.
struct LateSender {
  IKrClient* client;
  // Written by the worker; the test reads it only after waiting for the thread.
  DWORD serial = 0;
};

UINT SendAfter120(void* arg) {
  auto* s = static_cast<LateSender*>(arg);
  // Sleeps on the virtual clock, so the thread wakes at 120 ms although the test moves the clock
  // 300 ms in one call.
  Sleep(120);
  IKrJob* job = s->client->CreateJob(0, 0);
  job->SetFunction(fn::kHoldings);
  s->serial = job->Send(nullptr, 0, 0, 0);
  // The job is released without waiting for its answer; the hub logs the answer line all the same.
  job->Release();
  return 0;
}

TEST_F(SimFixture, EventsFromTwoThreadsKeepTheirOrderAndTheirOwnTimes) {
  host_->Requests().SetPolicy(fn::kFunds, hostsim::FunctionPolicy::Delay(300));
  IKrJob* early = client_->CreateJob(0, 0);
  early->SetFunction(fn::kFunds);
  DWORD earlySerial = early->Send(nullptr, 0, 0, 0);
  LateSender late{client_};
  Thread* t = BeginThread(SendAfter120, &late);
  ASSERT_NE(t, nullptr);
  fyx::AdvanceClock(300);
  ASSERT_TRUE(WaitForThread(t, INFINITE));
  delete t;
  // The clock already stands at 300 ms, the moment this answer is due.
  EXPECT_EQ(early->Wait(0, 0), 0);
  early->Release();

  const std::string funds = std::to_string(fn::kFunds) + " funds query (old)",
                    holdings = std::to_string(fn::kHoldings) + " holdings query (old)";
  const std::string e = std::to_string(earlySerial), l = std::to_string(late.serial);
  struct Want {
    EventKind kind;
    const char* stamp;
    std::string start;
  } want[] = {
      {EventKind::kRequest, "[09:30:00.000]", "request " + funds + " #" + e + " on A1: "},
      {EventKind::kRequest, "[09:30:00.120]", "request " + holdings + " #" + l + " on A1: "},
      {EventKind::kAnswer, "[09:30:00.120]", "answer " + holdings + " #" + l + " on A1: ok, 0 rows"},
      {EventKind::kAnswer, "[09:30:00.300]", "answer " + funds + " #" + e + " on A1: ok, 1 rows"},
  };
  auto events = host_->Events().Since(1);
  ASSERT_EQ(events.size(), std::size(want));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(events[i]->text);
    EXPECT_EQ(events[i]->kind, want[i].kind);
    EXPECT_EQ(hostsim::TimeStamp(events[i]->timeMs), want[i].stamp);
    // Finding the text at position 0 is a test for how the line starts; what follows, such as the
    // fields, is left open.
    EXPECT_EQ(events[i]->text.rfind(want[i].start, 0), 0u);
  }
}

TEST_F(SimFixture, AnswerLinesSayHowTheyEnded) {
  struct Case {
    WORD function;
    hostsim::FunctionPolicy policy;
    const char* ending;
  } cases[] = {
      {fn::kOrder, {}, ": ok, order number 1"},
      {fn::kHoldings, {}, ": ok, 0 rows"},
      {fn::kOrdersNew, hostsim::FunctionPolicy::Failure("不被支持", -3), ": refused -3 \"不被支持\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    host_->Requests().SetPolicy(c.function, c.policy);
    // Marks the place before sending, so the lines of earlier cases are not read again.
    std::uint64_t from = host_->Events().Next();
    IKrJob* job = client_->CreateJob(0, 0);
    // Every case sends the same fields, so only the function and its policy decide the ending.
    job->SetFieldText(host::field::kAccountId, "A1", 0);
    job->SetFieldText(host::field::kCode, "600000", 0);
    job->SetFieldText(host::field::kPrice, "10.00", 0);
    job->SetFieldInt(host::field::kQuantity, 100);
    job->SetFieldInt(host::field::kDirection, 0);
    job->SetFunction(c.function);
    job->Send(nullptr, 0, 0, 0);
    job->Release();
    // The request, then the broker's own lines (an order accepted), then the answer.
    auto events = host_->Events().Since(from);
    // At least two, not exactly two, because an accepted order adds broker lines between request
    // and answer.
    ASSERT_GE(events.size(), 2u);
    const std::string& answer = events.back()->text;
    // Guards the subtraction below: with a shorter line the unsigned difference would wrap round
    // and substr would throw.
    ASSERT_GE(answer.size(), std::string(c.ending).size());
    EXPECT_EQ(answer.substr(answer.size() - std::string(c.ending).size()), c.ending) << answer;
    EXPECT_EQ(events.back()->serial, events.front()->serial);
  }
}

}  // namespace

namespace {

// Memory holds the newest events only; the older ones are still found, in
// order, from the spill file, and a sink set with replay sees every event
// once.
TEST(EventLog, KeepsTheNewestInMemoryAndFindsTheRestInTheSpillFile) {
  const std::filesystem::path folder = fyxtest::TestFolder("eventlog_");
  std::filesystem::create_directories(folder);
  EventLog log(100);
  log.SetSpillFile(folder / "events.spill");
  std::vector<std::uint64_t> sunk;
  // Appended before there is a sink, so it reaches the sink only through the replay asked for in
  // the next call.
  log.Append(EventKind::kPlayer, "before the sink");
  log.SetSink([&sunk](const Event& e) { sunk.push_back(e.seq); }, true);
  // Tab, newline and backslash are the characters that could be mistaken for structure in a text
  // file, so they test that a value survives the trip to the file and back.
  hostsim::SimRow fields{{121, "10001"}, {141, "a\tb\nc\\d"}};
  log.AppendRequest(fn::kOrder, 7, "10001", fields, false, "");
  for (int i = 0; i < 1000; ++i) log.Append(EventKind::kTrace, "line " + std::to_string(i), "detail\t" + std::to_string(i));
  // 1 + 1 + 1000 events make 1002, so the next number is 1003 and the hundred kept in memory run
  // from 903 to 1002.
  EXPECT_EQ(log.InMemory(), 100u);
  EXPECT_EQ(log.Next(), 1003u);
  ASSERT_EQ(sunk.size(), 1002u);
  EXPECT_EQ(sunk.front(), 1u);
  EXPECT_EQ(sunk.back(), 1002u);
  auto memory = log.Since(1);
  ASSERT_EQ(memory.size(), 100u);
  EXPECT_EQ(memory.front()->seq, 903u);

  std::vector<std::uint64_t> seen;
  bool foundRequest = false;
  log.ForEach([&](const Event& e) {
    seen.push_back(e.seq);
    if (e.kind == EventKind::kRequest) {
      foundRequest = e.function == fn::kOrder && e.serial == 7 && e.fields == fields && e.accountId == "10001";
    }
    // Returning true would stop the walk, and ForEach would then report a match; false makes it
    // visit every event.
    return false;
  });
  EXPECT_TRUE(foundRequest) << "the request's fields come back from the file as sent";
  ASSERT_EQ(seen.size(), 1002u);
  for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], i + 1);
  EXPECT_TRUE(log.ForEach([](const Event& e) { return e.detail == "detail\t5" && e.text == "line 5"; }));
  EXPECT_FALSE(log.ForEach([](const Event& e) { return e.text == "line 1000"; }));
  // The sink refers to sunk, which is destroyed before the log because it was declared after it,
  // so the sink is taken off first.
  log.SetSink(nullptr);
  std::filesystem::remove_all(folder);
}

// Without a spill file, events leaving memory are gone; what a reader holds stays valid.
TEST(EventLog, WhatAReaderHoldsOutlivesTrimming) {
  EventLog log(10);
  log.Append(EventKind::kPlayer, "first");
  auto held = log.Since(1);
  for (int i = 0; i < 100; ++i) log.Append(EventKind::kPlayer, "more");
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0]->text, "first");
  // 101 events were logged and the last ten are kept, 92 to 101. The first is no longer found by a
  // search, yet the pointer in held still reads it.
  EXPECT_FALSE(log.ForEach([](const Event& e) { return e.text == "first"; }));
  EXPECT_EQ(log.InMemory(), 10u);
}

// The hub's histories keep their newest entries while the counts cover
// everything, and answers nobody claims are let go beyond a bound.
TEST_F(SimFixture, HubHistoriesAndUnclaimedAnswersStayBounded) {
  // 500 more than the history holds, so trimming must have happened while the counts still have to
  // reach n.
  const int n = static_cast<int>(hostsim::SimRequestHub::kHistory) + 500;
  std::vector<DWORD> serials;
  for (int i = 0; i < n; ++i) {
    IKrJob* job = client_->CreateJob(0, 0);
    job->SetFunction(fn::kFundsNew);
    job->SetFieldText(host::field::kAccountId, "A1", 0);
    serials.push_back(job->Send(nullptr, 0, 0, 0));
    job->Release();  // never claimed
  }
  auto& hub = host_->Requests();
  EXPECT_EQ(hub.SentCount(), n);
  EXPECT_EQ(hub.SentCounts().at(fn::kFundsNew).at("A1"), n);
  EXPECT_EQ(hub.Sent().size(), hostsim::SimRequestHub::kHistory);
  EXPECT_EQ(hub.Sent().back().serial, serials.back());
  EXPECT_EQ(hub.Answers().size(), hostsim::SimRequestHub::kHistory);
  EXPECT_EQ(hub.Unclaimed(), static_cast<int>(hostsim::SimRequestHub::kUnclaimed));
  // Claiming by a serial whose answer was dropped gives null, so a caller must be ready for that.
  EXPECT_EQ(hub.Claim(serials.front()), nullptr) << "the oldest unclaimed answer was let go";
  IKrJob* newest = hub.Claim(serials.back());
  ASSERT_NE(newest, nullptr);
  // A claimed job belongs to the claimer, who releases it.
  newest->Release();
  EXPECT_LE(host_->Events().InMemory(), EventLog::kDefaultMemoryEvents);
  // Every request is still found by its fields.
  EXPECT_TRUE(host_->Events().ForEach(
      [&](const Event& e) { return e.kind == EventKind::kRequest && e.serial == serials.front(); }));
}

// The broker tells its own events: an order accepted, each fill at its own
// price, a cancel done or refused.
TEST_F(SimFixture, BrokerEventsAreLinesOfTheirOwn) {
  // Sends one job and drops it at once; the broker's lines are read from the log, not from the
  // answers.
  auto send = [this](WORD function, hostsim::SimRow fields) {
    IKrJob* job = client_->CreateJob(0, 0);
    job->SetFunction(function);
    for (const auto& [f, v] : fields) job->SetFieldText(f, v.c_str(), 0);
    job->Send(nullptr, 0, 0, 0);
    job->Release();
  };
  namespace f = host::field;
  const std::uint64_t from = host_->Events().Next();
  // The limit of 10.50 is above the market, so the order fills at once, at the market's 10.01 and
  // not at its limit.
  send(fn::kOrder, {{f::kAccountId, "A1"}, {f::kCode, "600000"}, {f::kDirection, "0"}, {f::kPrice, "10.50"},
                    {f::kQuantity, "300"}});
  // 9.00 is below the price the first order filled at, so this one stays open and can still be
  // cancelled.
  send(fn::kOrder, {{f::kAccountId, "A1"}, {f::kCode, "600000"}, {f::kDirection, "0"}, {f::kPrice, "9.00"},
                    {f::kQuantity, "100"}});
  send(fn::kCancel, {{f::kAccountId, "A1"}, {f::kOrderNumber, "2"}});
  // Order 1 is already filled, so its cancel is refused; this gives the refusal line at the end of
  // the list.
  send(fn::kCancel, {{f::kAccountId, "A1"}, {f::kOrderNumber, "1"}});
  std::vector<std::string> broker;
  std::string all;
  for (const Event* e : host_->Events().Since(from)) {
    all += e->text + "\n";
    if (e->kind == EventKind::kBroker) broker.push_back(e->text);
  }
  EXPECT_EQ(broker, (std::vector<std::string>{
                        "broker: order 1 on A1 accepted: buy 600000 300 at 10.50",
                        "broker: order 1 on A1 filled: buy 600000 300 at 10.01 (300 of 300)",
                        "broker: order 2 on A1 accepted: buy 600000 100 at 9.00",
                        "broker: cancel of order 2 on A1 done: 100 of buy 600000 taken back",
                        "broker: cancel of order 1 on A1 refused: filled or cancelled already",
                    }))
      << all;
  EXPECT_NE(all.find("request 202 order #1 on A1: buy 600000 300 at 10.50 | 121=A1"), std::string::npos) << all;
  // The number after # is the request's serial and not the order's: the cancel is the third
  // request sent and names order 2.
  EXPECT_NE(all.find("request 200 cancel #3 on A1: order 2 | "), std::string::npos) << all;
}

}  // namespace

namespace {

class PlainHelper : public hostsim::SimHelperBase<> {};

// Over many calls the host's record of callers keeps its newest entries and
// counts the ones it let go.
TEST(CallerRecordBound, KeepsTheNewestCallsAndCountsTheRest) {
  hostsim::CallerRecord record;
  record.SetRecording(true);
  PlainHelper helper;
  IHelper* wrapped = record.Wrap("DorvaGN.FN1", &helper);
  ASSERT_NE(wrapped, nullptr);
  // 25 calls beyond the bound, so exactly 25 must be counted as dropped.
  const int n = static_cast<int>(hostsim::CallerRecord::kKept) + 25;
  {
    // Calls made while the scope lives are recorded under its name.
    hostsim::CallerRecord::Scope scope("other");
    for (int i = 0; i < n; ++i) wrapped->CallService(0, 0, 0, 0, 0);
  }
  EXPECT_EQ(record.Entries().size(), hostsim::CallerRecord::kKept);
  EXPECT_EQ(record.Dropped(), 25);
  EXPECT_EQ(record.Entries().back().caller, "other");
  record.Clear();
  // Clear resets the count of dropped calls as well as the entries.
  EXPECT_EQ(record.Dropped(), 0);
}

}  // namespace
