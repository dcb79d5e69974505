// The simulated push-quote client library, the level-2 server file and the
// sibling mini-quote window.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_codes.h"
#include "host/quote_records.h"
#include "hostsim/glance_window.h"
#include "hostsim/push_client.h"
#include "platform/files/library.h"
#include "platform/files/profile.h"
#include "tests/hostsim/window_fixture.h"

namespace {

using hostsim_test::SeenOf;

// Loads the simulated library by path and looks up its entries by name. If the module is missing,
// all four entries stay null; if one export is missing, that entry alone is null, so tests check
// before calling. Pass it by reference: a copy's destructor would free the same module a second
// time.
struct Library {
  HMODULE module = nullptr;
  host::XClientStartFn start = nullptr;
  host::XClientSubscribeFn subscribe = nullptr;
  host::XClientDataAckFn dataAck = nullptr;
  host::XClientEndFn end = nullptr;
  explicit Library(const std::string& path) : module(LoadLibrary(path)) {
    if (!module) return;
    start = reinterpret_cast<host::XClientStartFn>(GetProcAddress(module, host::kXClientStart));
    subscribe = reinterpret_cast<host::XClientSubscribeFn>(GetProcAddress(module, host::kXClientSubscribe));
    dataAck = reinterpret_cast<host::XClientDataAckFn>(GetProcAddress(module, host::kXClientDataAck));
    end = reinterpret_cast<host::XClientEndFn>(GetProcAddress(module, host::kXClientEnd));
  }
  ~Library() {
    if (module) FreeLibrary(module);
  }
};

// Makes a book with one filled level, the ask 0.001 above the bid, and zeros elsewhere. A stamp
// left at 0 is numbered by the simulated client when the book is pushed.
host::HqBookInfo Book(float last, std::uint32_t stamp = 0) {
  host::HqBookInfo b{};
  b.last = last;
  b.reference = last;
  b.bidPrice[0] = last;
  b.askPrice[0] = last + 0.001f;
  b.bidVolume[0] = 10;
  b.stamp = stamp;
  return b;
}

class PushClientTest : public hostsim_test::WindowFixture {
 protected:
  // The simulated client registers itself under this path and Library loads the same one, so both
  // must use this method to meet.
  std::string Path() const { return host_->HomePath() + host::kPushClientLibrary; }
  void Start(Library& lib, HWND window) {
    host::XClientServerInfo server{};
    host::XClientProxyInfo proxy{};
    // A failed ASSERT leaves Start but not the test that called it, so a test that depends on the
    // start still has to check, for example with Running().
    ASSERT_NE(lib.start, nullptr);
    lib.start(server, proxy, window, host::WM_PUSH_QUOTE);
  }
};

TEST_F(PushClientTest, SubscribedCodeIsToldAndServedItsLastBook) {
  // The client must exist before the library is loaded, since it is what makes the path loadable.
  // Being declared first, it is also destroyed after the module is freed.
  hostsim::SimPushClient client(Path());
  Library lib(Path());
  ASSERT_NE(lib.module, nullptr);
  ASSERT_NE(GetProcAddress(lib.module, host::kXClientGetLastErr), nullptr);
  HWND w = Top();
  // Not started: nothing is taken.
  EXPECT_EQ(lib.subscribe(1, "580001", 0, nullptr, 0, 0), 0);
  Start(lib, w);
  ASSERT_TRUE(client.Running());

  EXPECT_EQ(lib.subscribe(1, "580001", 7, "x", 0, 0), 1);
  EXPECT_FALSE(client.Push("580002", Book(1.0f)));  // not subscribed: nobody told
  EXPECT_TRUE(client.Push("580001", Book(0.5f)));
  EXPECT_TRUE(client.Push("580001", Book(0.6f)));
  // The notices are posted, not sent, so the window sees nothing until the queue is pumped.
  fyx::ui::PumpUntilIdle();
  auto posts = SeenOf(host::WM_PUSH_QUOTE);
  ASSERT_EQ(posts.size(), 2u);  // one post per book, not merged
  EXPECT_EQ(posts[0].hwnd, w);
  EXPECT_EQ(posts[0].wp, 0u);
  EXPECT_EQ(posts[0].lp, 0);

  host::HqBookInfo b{};
  // A notice carries no data; the reader fetches the book itself and gets the latest. Two notices
  // for 0.5 and 0.6 therefore both lead to 0.6. The unsubscribed push of 580002 took stamp 1,
  // which leaves 2 and 3 for this code.
  ASSERT_EQ(lib.dataAck(1, "580001", &b), 1);
  EXPECT_FLOAT_EQ(b.last, 0.6f);
  EXPECT_EQ(b.stamp, 3u);  // stamps run 1, 2, 3 over every book pushed
  EXPECT_EQ(lib.dataAck(2, "580001", &b), 0);  // another class
  EXPECT_EQ(lib.dataAck(1, "580002", &b), 0);  // not the code subscribed

  const auto calls = client.Subscribes();
  // The attempt before Start was turned down but still recorded as calls[0], so the accepted one
  // is calls[1].
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].word, 7);
  EXPECT_TRUE(calls[1].hadBlock);

  // Cancelling: class 0xFF and the empty code.
  EXPECT_EQ(lib.subscribe(0xFF, "", 0, nullptr, 0, 0), 1);
  EXPECT_EQ(client.SubscribedCode(), "");
  EXPECT_EQ(lib.dataAck(1, "580001", &b), 0);
  EXPECT_FALSE(client.Push("580001", Book(0.7f)));

  lib.end();
  EXPECT_FALSE(client.Running());
  EXPECT_EQ(client.EndCount(), 1);
}

TEST_F(PushClientTest, RefusedOrMalformedSubscriptionsAreNotTaken) {
  hostsim::SimPushClient client(Path());
  Library lib(Path());
  Start(lib, Top());
  EXPECT_EQ(lib.subscribe(1, "", 0, nullptr, 0, 0), 0);  // empty code without the cancel class
  client.SetRefuseSubscriptions(true);
  EXPECT_EQ(lib.subscribe(1, "580001", 0, nullptr, 0, 0), 0);
  EXPECT_EQ(client.SubscribedCode(), "");
  // Cancelling is accepted even while subscriptions are being refused.
  EXPECT_EQ(lib.subscribe(0xFF, "", 0, nullptr, 0, 0), 1);
}

TEST_F(PushClientTest, LeftOutExportsAreMissingAndAGoneClientAnswersNothing) {
  // Held by pointer so that the test can destroy the client while a module loaded from it is still
  // open.
  auto client = std::make_unique<hostsim::SimPushClient>(Path());
  client->LeaveOut({host::kXClientGetLastErr});
  {
    Library lib(Path());
    ASSERT_NE(lib.module, nullptr);
    EXPECT_EQ(GetProcAddress(lib.module, host::kXClientGetLastErr), nullptr);
    EXPECT_NE(lib.start, nullptr);
  }
  // An empty list brings all exports back, for modules loaded from now on.
  client->LeaveOut({});
  {
    Library lib(Path());
    Start(lib, Top());
    lib.subscribe(1, "580001", 0, nullptr, 0, 0);
    client->Push("580001", Book(0.5f));
    // Destroyed with a live subscription and a pushed book, so the zeros below come from the
    // missing client and not from having nothing to serve.
    client.reset();
    // The loaded module keeps its entries, which now serve nobody.
    host::HqBookInfo b{};
    EXPECT_EQ(lib.dataAck(1, "580001", &b), 0);
    EXPECT_EQ(lib.subscribe(1, "580001", 0, nullptr, 0, 0), 0);
    lib.end();
  }
  EXPECT_EQ(LoadLibrary(Path()), nullptr);  // unregistered, and no such file
}

TEST_F(PushClientTest, ObserverLinesNeverShowTheProxyBlock) {
  hostsim::SimPushClient client(Path());
  std::vector<std::string> lines;
  client.SetObserver([&](const std::string& l) { lines.push_back(l); });
  Library lib(Path());
  host::XClientServerInfo server{};
  server.port = 7715;
  std::strcpy(server.address, "10.0.0.8");
  host::XClientProxyInfo proxy{};
  proxy.hasProxy = 1;
  std::strcpy(proxy.user, "proxyuser");
  std::strcpy(proxy.password, "hunter2");
  lib.start(server, proxy, Top(), host::WM_PUSH_QUOTE);
  // Starting yields a single observer line, with the server's address and port in it.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("10.0.0.8:7715"), std::string::npos);
  EXPECT_EQ(lines[0].find("hunter2"), std::string::npos);
  EXPECT_EQ(lines[0].find("proxyuser"), std::string::npos);
  ASSERT_EQ(client.Starts().size(), 1u);
  // The password did arrive and is kept in the recorded start; its absence from the line is thus
  // deliberate hiding and not a lost block.
  EXPECT_STREQ(client.Starts()[0].proxy.password, "hunter2");
}

TEST_F(PushClientTest, ServerFileOpensOnlyWithItsPasswordAndANonDefaultNameIsConfigured) {
  hostsim::SimGuiHelper& gui = side_->Gui();
  const std::string home = host_->HomePath();
  hostsim::WriteLevel2ServerFile(gui, home, "secret-12chr", "10.1.2.3", 7800);
  EXPECT_EQ(gui.OpenEncryptedIni((home + "zelcomte.dat").c_str(), "wrong"), nullptr);
  void* h = gui.OpenEncryptedIni((home + "zelcomte.dat").c_str(), "secret-12chr");
  ASSERT_NE(h, nullptr);
  char addr[48] = {};
  gui.GetIniString("FHOST", "IPAddress", "", addr, sizeof addr, h);
  EXPECT_STREQ(addr, "10.1.2.3");
  // The fallback differs from the written port: 7715 here would mean that the key was not found,
  // while 7800 proves it was read from the file.
  EXPECT_EQ(gui.GetIniInt("FHOST", "Port", 7715, h), 7800);
  gui.CloseEncryptedIni(h);
  std::string name;
  GetPrivateProfileString("Version", "Level2_SepcComte", "none", name, 200, home + "l2plugin.cfg");
  EXPECT_EQ(name, "none");  // the default name needs no configuration

  hostsim::WriteLevel2ServerFile(gui, home, "p", "10.1.2.4", 7801, "other.dat");
  GetPrivateProfileString("Version", "Level2_SepcComte", "none", name, 200, home + "l2plugin.cfg");
  // With a name other than the default, the writer also enters it in l2plugin.cfg, where a reader
  // learns which file to open.
  EXPECT_EQ(name, "other.dat");
  EXPECT_NE(gui.OpenEncryptedIni((home + "other.dat").c_str(), "p"), nullptr);
}

// ---- the mini-quote window ----

struct CopySeen {
  // Taken from the message's wParam, where WM_COPYDATA carries the sending window.
  HWND sender;
  // A copy, because the data behind WM_COPYDATA is valid only while the message is being handled.
  std::vector<unsigned char> bytes;
};
// A window procedure gets no pointer to the fixture, so the records lie in a static shared by all
// tests; the fixture's constructor empties it.
std::vector<CopySeen>& Copies() {
  static std::vector<CopySeen> seen;
  return seen;
}
LRESULT CopyProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    const auto* p = static_cast<const unsigned char*>(cds->lpData);
    Copies().push_back({reinterpret_cast<HWND>(wp), std::vector<unsigned char>(p, p + cds->cbData)});
    // A distinct result, so that a 55 returned by the glance window's Send proves the receiver
    // handled the record.
    return 55;
  }
  return DefWindowProc(h, msg, wp, lp);
}

class GlanceWindowTest : public PushClientTest {
 protected:
  GlanceWindowTest() {
    // A window class stays registered for the whole process while the fixture is built anew for
    // every test, so the static makes the registration happen once.
    static const bool once = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = CopyProc;
      wc.lpszClassName = "GlanceTestReceiver";
      RegisterClass(&wc);
      return true;
    }();
    (void)once;
    Copies().clear();
    receiver_ = CreateWindowEx(0, "GlanceTestReceiver", "r", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
  }
  ~GlanceWindowTest() override { DestroyWindow(receiver_); }
  HWND receiver_ = nullptr;
};

TEST_F(GlanceWindowTest, RecordsGoOutInBothLayoutsFromTheSiblingWindow) {
  hostsim::SimGlanceWindow glance;
  ASSERT_TRUE(IsWindow(glance.Window()));
  EXPECT_EQ(GetClassNameString(glance.Window()), host::kGlanceWindowClass);
  EXPECT_FALSE(IsWindowVisible(glance.Window()));

  hostsim::GlanceRecord r;
  r.code = "580001";
  r.reference = 0.5f;
  r.last = 0.52f;
  r.bidPrice[0] = 0.519f;
  r.askVolume[4] = 77;
  r.carried = 0xA1B2C3D4;
  r.sequence = 9;
  // The flag chooses the layout: false sends the short record, true the long one. Send returns the
  // receiver's result, so the copies are in place as soon as it is back.
  EXPECT_EQ(glance.Send(receiver_, r, false), 55);
  EXPECT_EQ(glance.Send(receiver_, r, true), 55);
  ASSERT_EQ(Copies().size(), 2u);
  EXPECT_EQ(Copies()[0].sender, glance.Window());

  // Reads through memcpy, since long-layout offsets such as 25 and 109 are not aligned for a
  // 4-byte value.
  auto at = [](const std::vector<unsigned char>& b, size_t off) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + off, 4);
    return v;
  };
  auto fat = [](const std::vector<unsigned char>& b, size_t off) {
    float v;
    std::memcpy(&v, b.data() + off, 4);
    return v;
  };
  // In the short layout the code field takes bytes 1 to 7 and the reference follows at 8. Six
  // characters leave a zero in the seventh byte, which is what lets the string constructor below
  // stop.
  const auto& s = Copies()[0].bytes;
  ASSERT_EQ(s.size(), 120u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.data() + 1)), "580001");
  EXPECT_FLOAT_EQ(fat(s, 8), 0.5f);
  EXPECT_FLOAT_EQ(fat(s, 12), 0.52f);
  EXPECT_FLOAT_EQ(fat(s, 16), 0.519f);
  EXPECT_EQ(at(s, 92), 77u);
  EXPECT_EQ(at(s, 96), 0xA1B2C3D4u);
  EXPECT_EQ(at(s, 100), 9u);
  // In the long layout the numbers checked here lie 17 bytes further on than in the short one:
  // reference 8 to 25, first bid 16 to 33, fifth ask volume 92 to 109. The total grows by the same
  // 17, from 120 to 137.
  const auto& l = Copies()[1].bytes;
  ASSERT_EQ(l.size(), 137u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(l.data() + 2)), "580001");
  EXPECT_FLOAT_EQ(fat(l, 25), 0.5f);
  EXPECT_FLOAT_EQ(fat(l, 33), 0.519f);
  EXPECT_EQ(at(l, 109), 77u);
  EXPECT_EQ(at(l, 113), 0xA1B2C3D4u);
  EXPECT_EQ(at(l, 117), 9u);
}

TEST_F(GlanceWindowTest, ACodeAsLongAsItsFieldHasNoTerminator) {
  hostsim::GlanceRecord r;
  r.code = "5800012";  // seven characters: the whole short field
  const host::GlanceQuote q = hostsim::ShortGlanceRecord(r);
  // Compared by length, because a string function would run on past the full field into the
  // reference.
  EXPECT_EQ(std::memcmp(q.code, "5800012", 7), 0);
  EXPECT_EQ(q.reference, 0.0f);  // nothing spilt past the field
  r.code = "580001234";
  // Nine characters are cut to the seven that fit.
  EXPECT_EQ(std::memcmp(hostsim::ShortGlanceRecord(r).code, "5800012", 7), 0);
}

TEST_F(GlanceWindowTest, TheNewerSiblingLibraryComesAndGoes) {
  const std::string addin = host_->AddinPath();
  EXPECT_FALSE(hostsim::GlanceExLibraryPresent(addin));
  ASSERT_TRUE(hostsim::SetGlanceExLibrary(addin, true));
  EXPECT_TRUE(hostsim::GlanceExLibraryPresent(addin));
  ASSERT_TRUE(hostsim::SetGlanceExLibrary(addin, false));
  EXPECT_FALSE(hostsim::GlanceExLibraryPresent(addin));
}

}  // namespace
