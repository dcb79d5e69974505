#include "platform/files/library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/debug_output.h"

namespace {

int Start(int x) { return x + 1; }
int End() { return 7; }

TEST(Library, InProcessModulesComeFirstAndAreCounted) {
  static int data = 5;
  InProcessModule m;
  m.exports["XClient_Start"] = reinterpret_cast<FARPROC>(&Start);
  m.exports["XClient_End"] = reinterpret_cast<FARPROC>(&End);
  m.data = &data;
  RegisterModule("C:\\host\\addin\\xclient.dll", m);

  HMODULE a = LoadLibrary("C:/host/addin/xclient.dll");
  ASSERT_NE(a, nullptr);
  HMODULE b = LoadLibraryA("C:\\host\\addin\\\\xclient.dll");
  EXPECT_EQ(a, b);  // the same module, counted twice
  EXPECT_EQ(LoadLibrary("c:/host/addin/xclient.dll"), nullptr);  // case as written; no such file either

  auto start = reinterpret_cast<int (*)(int)>(GetProcAddress(a, "XClient_Start"));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start(41), 42);
  EXPECT_EQ(GetProcAddress(a, "XClient_GetLastErr"), nullptr);
  EXPECT_EQ(GetModuleData(a), &data);

  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_NE(GetProcAddress(b, "XClient_End"), nullptr);  // one reference left
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_EQ(GetProcAddress(a, "XClient_End"), nullptr);  // stale handle
  EXPECT_FALSE(FreeLibrary(a));

  HMODULE c = LoadLibrary("C:/host/addin/xclient.dll");
  EXPECT_NE(c, a);  // handle values are not reused
  EXPECT_TRUE(FreeLibrary(c));
  UnregisterModule("C:/host/addin/xclient.dll");
  EXPECT_EQ(LoadLibrary("C:/host/addin/xclient.dll"), nullptr);
}

TEST(Library, DlopensRealFiles) {
  HMODULE m = LoadLibrary("libm.so.6");
  if (m == nullptr) GTEST_SKIP() << "libm.so.6 not loadable here";
  auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(m, "cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(GetProcAddress(m, "no_such_symbol"), nullptr);
  EXPECT_EQ(GetModuleData(m), nullptr);
  EXPECT_TRUE(FreeLibrary(m));
  EXPECT_EQ(LoadLibrary("/no/such/lib.so"), nullptr);
}

void NeverCalled() { OutputDebugString("program notice ran"); }

// A module's unload notice runs once, at its last FreeLibrary, while its
// code is still there; a notice of the program itself never runs.
TEST(Library, TheLastFreeRunsTheModulesUnloadNotice) {
  std::vector<std::string> seen;
  SetDebugOutputSink([&](std::string_view text) { seen.emplace_back(text); });
  RegisterModuleDetach(&NeverCalled);

  HMODULE a = LoadLibrary(DETACH_PROBE_PATH);
  ASSERT_NE(a, nullptr);
  HMODULE b = LoadLibrary(DETACH_PROBE_PATH);
  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(a, "ProbeAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);  // its notice was registered as it loaded
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_EQ(seen, std::vector<std::string>{"probe detached"});

  HMODULE c = LoadLibrary(DETACH_PROBE_PATH);  // loaded again: registered again
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(FreeLibrary(c));
  EXPECT_EQ(seen, (std::vector<std::string>{"probe detached", "probe detached"}));
  SetDebugOutputSink(nullptr);
}

}  // namespace
