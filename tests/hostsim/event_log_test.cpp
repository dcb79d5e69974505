// The host's event log: order and times of events from several threads, the
// reader's cursor, and the request and answer lines the hub appends.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/event_log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "sim_fixture.h"

namespace {

namespace fn = host::fn;
using hostsim::Event;
using hostsim::EventKind;
using hostsim::EventLog;
using hostsim_test::SimFixture;

TEST(EventLog, ReaderGetsOnlyWhatIsNewAndWhatItReadStays) {
  fyx::ScopedFixedZone zone(480);
  fyx::ScopedVirtualClock clock(hostsim_test::MondayMorningMs());
  EventLog log;
  EXPECT_EQ(log.Next(), 1u);
  log.Append(EventKind::kPlayer, "one");
  fyx::AdvanceClock(1120);
  log.Append(EventKind::kTrace, "two");
  std::vector<const Event*> first = log.Since(1);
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
  std::vector<const Event*> next = log.Since(first.back()->seq + 1);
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
  for (int i = 0; i < 500; ++i) a->log->Append(EventKind::kTrace, std::to_string(a->id) + ":" + std::to_string(i));
  return 0;
}

TEST(EventLog, ThreadsAppendingAtOnceGetOneSequenceWithTimesInOrder) {
  EventLog log;
  std::vector<Appender> appenders;
  for (int i = 0; i < 4; ++i) appenders.push_back({&log, i});
  std::vector<Thread*> threads;
  for (auto& a : appenders) threads.push_back(BeginThread(AppendMany, &a));
  for (Thread* t : threads) {
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(WaitForThread(t, INFINITE));
    delete t;
  }
  std::vector<const Event*> all = log.Since(1);
  ASSERT_EQ(all.size(), 2000u);
  std::vector<int> nextOf(4, 0);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->seq, i + 1);
    if (i > 0) {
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
  DWORD serial = 0;
};

UINT SendAfter120(void* arg) {
  auto* s = static_cast<LateSender*>(arg);
  Sleep(120);
  IKrJob* job = s->client->CreateJob(0, 0);
  job->SetFunction(fn::kHoldings);
  s->serial = job->Send(nullptr, 0, 0, 0);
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
  EXPECT_EQ(early->Wait(0, 0), 0);
  early->Release();

  const std::string funds = std::to_string(fn::kFunds), holdings = std::to_string(fn::kHoldings);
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
  std::vector<const Event*> events = host_->Events().Since(1);
  ASSERT_EQ(events.size(), std::size(want));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(events[i]->text);
    EXPECT_EQ(events[i]->kind, want[i].kind);
    EXPECT_EQ(hostsim::TimeStamp(events[i]->timeMs), want[i].stamp);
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
    std::uint64_t from = host_->Events().Next();
    IKrJob* job = client_->CreateJob(0, 0);
    job->SetFieldText(host::field::kAccountId, "A1", 0);
    job->SetFieldText(host::field::kCode, "600000", 0);
    job->SetFieldText(host::field::kPrice, "10.00", 0);
    job->SetFieldInt(host::field::kQuantity, 100);
    job->SetFieldInt(host::field::kDirection, 0);
    job->SetFunction(c.function);
    job->Send(nullptr, 0, 0, 0);
    job->Release();
    std::vector<const Event*> events = host_->Events().Since(from);
    ASSERT_EQ(events.size(), 2u);
    const std::string& answer = events[1]->text;
    ASSERT_GE(answer.size(), std::string(c.ending).size());
    EXPECT_EQ(answer.substr(answer.size() - std::string(c.ending).size()), c.ending) << answer;
    EXPECT_EQ(events[1]->serial, events[0]->serial);
  }
}

}  // namespace
