#include "services/trace_log.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "tests/test_folder.h"

namespace {

std::int64_t LocalMs(int y, int mo, int d, int h, int mi, int s, int ms) {
  fyx::ScopedFixedZone zone(480);
  return fyx::LocalToCrtTime(y, mo, d, h, mi, s) * 1000 + ms;
}

class TraceLog : public ::testing::Test {
 protected:
  TraceLog() {
    folder_ = fyxtest::TestFolder("trace_");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::string prefix = folder_.string() + "\\";
    std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", prefix.c_str());
    g_bTraceLog = 1;
  }
  ~TraceLog() override {
    g_bTraceLog = 0;
    g_szLogPath[0] = '\0';
    std::filesystem::remove_all(folder_);
  }
  std::string Read(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path folder_;
};

TEST_F(TraceLog, SwitchOffWritesNothing) {
  g_bTraceLog = 0;
  WriteTraceLog("abc");
  WriteTraceLogRequest("abc");
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(TraceLog, EachTopicHasItsDailyFileAndLineFormat) {
  fyx::ScopedFixedZone zone(480);
  fyx::ScopedVirtualClock clock(LocalMs(2024, 3, 5, 9, 7, 3, 45));
  struct Writer {
    void (*write)(const char*);
    const char* topic;
  } writers[] = {{WriteTraceLog, ""},         {WriteTraceLogZhinfo, "zhinfo"}, {WriteTraceLogFs, "fs"},
                 {WriteTraceLogLock, "lock"}, {WriteTraceLogWtzt, "wtzt"},     {WriteTraceLogCdzt, "cdzt"},
                 {WriteTraceLogXdzt, "xdzt"}, {WriteTraceLogCd, "cd"},         {WriteTraceLogWt, "wt"},
                 {WriteTraceLogRequest, "request"}};
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.topic);
    w.write("abc");
    w.write("开始买入...");
    EXPECT_EQ(Read(std::string("wttrace_20240305") + w.topic + ".log"),
              "09:07:03:045 abc\r\n09:07:03:045 " + ToCp936("开始买入...") + "\r\n");
  }
}

TEST_F(TraceLog, MidnightStartsTheNextDaysFile) {
  fyx::ScopedFixedZone zone(480);
  fyx::ScopedVirtualClock clock(LocalMs(2024, 3, 5, 23, 59, 59, 999));
  WriteTraceLogLock("late");
  fyx::AdvanceClock(1);
  WriteTraceLogLock("early");
  EXPECT_EQ(Read("wttrace_20240305lock.log"), "23:59:59:999 late\r\n");
  EXPECT_EQ(Read("wttrace_20240306lock.log"), "00:00:00:000 early\r\n");
}

TEST_F(TraceLog, MessagesOfAnyLengthAreWrittenWhole) {
  fyx::ScopedFixedZone zone(480);
  fyx::ScopedVirtualClock clock(LocalMs(2024, 3, 5, 10, 0, 0, 0));
  for (size_t n : {size_t{284}, size_t{285}, size_t{5000}}) {
    SCOPED_TRACE(n);
    std::filesystem::remove(folder_ / "wttrace_20240305wt.log");
    const std::string message(n, 'm');
    WriteTraceLogWt(message.c_str());
    EXPECT_EQ(Read("wttrace_20240305wt.log"), "10:00:00:000 " + message + "\r\n");
  }
  WriteTraceLog(nullptr);
  EXPECT_EQ(Read("wttrace_20240305.log"), "10:00:00:000 \r\n");
}

TEST_F(TraceLog, LinesFromManyThreadsStayWhole) {
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      const std::string text = "thread" + std::to_string(t) + std::string(200, static_cast<char>('a' + t));
      for (int i = 0; i < kLines; ++i) WriteTraceLogLock(text.c_str());
    });
  }
  for (auto& th : threads) th.join();
  int lines = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    std::istringstream in(Read(entry.path().filename().string()));
    for (std::string line; std::getline(in, line);) {
      ASSERT_EQ(line.size(), 13 + 7 + 200 + 1u) << line;
      const char c = line[13 + 7];
      EXPECT_EQ(line.find_first_not_of(c, 13 + 7), line.size() - 1) << "no line is split";
      ++lines;
    }
  }
  EXPECT_EQ(lines, kThreads * kLines);
}

TEST_F(TraceLog, AnUnwritableFolderDropsTheLineQuietly) {
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", (folder_.string() + "/missing/").c_str());
  WriteTraceLog("lost");
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

}  // namespace
