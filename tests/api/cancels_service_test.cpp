// DorvaGN.FN2, FN34, FN32 and FN52 as another add-in calls them through
// slot 25, on the simulated broker: the confirmation, the order state
// check, the account match, the answers of the host (accepted, refused,
// never answered) and the caller's buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "api/cancels_records.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/driver.h"
#include "platform/ui/input.h"
#include "platform/ui/picture.h"
#include "platform/ui/window.h"
#include "resources/quick_cancel_dialog.h"
#include "tests/api/cancels_fixture.h"

namespace {

using cancels_test::CancelsFixture;
using hostsim::FunctionPolicy;

// Text beyond the buffer is cut; the zeroed buffer gives an empty string when nothing is written.
std::string DlgText(HWND dlg, int id) {
  char buf[256] = {};
  GetDlgItemText(dlg, id, buf, sizeof buf);
  return buf;
}

class CancelPrompt : public CancelsFixture {};

TEST_F(CancelPrompt, ConfirmedInTheDialogTheBrokerCancelsTheOrder) {
  const std::string number = Enter(a_, 0, "600000", 9.50, 1000);
  // The dialog opens at the cursor, so a fixed position lets its corner be checked further down.
  ASSERT_TRUE(SetCursorPos(321, 234));
  Host().Requests().ClearLog();
  RECT at{};
  std::string caption, shown, code, name, way, price, quantity, filled, time, codeLabel, nameLabel;
  const std::filesystem::path png = folder_ / "quick_cancel.png";
  int turns = 0;
  fyx::ui::SetModalHook([&](HWND h, int, const std::string&) {
    // The first turn does all the reading and clicks OK. Later turns return false and touch
    // nothing, so the values read from the dialog are not overwritten.
    if (turns++ > 0) return false;
    GetWindowRect(h, &at);
    char buf[128] = {};
    GetWindowText(h, buf, sizeof buf);
    caption = buf;
    shown = DlgText(h, IDC_FASTCD_NUMBER);
    code = DlgText(h, IDC_FASTCD_CODE);
    name = DlgText(h, IDC_FASTCD_NAME);
    way = DlgText(h, IDC_FASTCD_WAY);
    price = DlgText(h, IDC_FASTCD_PRICE);
    quantity = DlgText(h, IDC_FASTCD_QTY);
    filled = DlgText(h, IDC_FASTCD_FILLED);
    time = DlgText(h, IDC_FASTCD_TIME);
    codeLabel = DlgText(h, IDC_FASTCD_CODE_LABEL);
    nameLabel = DlgText(h, IDC_FASTCD_NAME_LABEL);
    std::string why;
    // The picture has to be taken before the click, while there is still a window to draw.
    EXPECT_TRUE(fyx::ui::PictureWindow(h, png.string(), &why)) << why;
    EXPECT_TRUE(CancelsSent().empty()) << "nothing goes out before the user confirms";
    fyx::ui::ClickDlgItem(h, IDOK);
    return true;
  });
  // The call returns only after the hook has ended the dialog, so everything the hook captured is
  // filled in by the next line.
  const auto a = Call158("DorvaGN.FN2", WtRequest(RecA(), number));
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(+a.outLen, 158);
  EXPECT_EQ(+a.result, 1);
  EXPECT_EQ(a.text, "撤单已报!");
  EXPECT_EQ(CancelsSent(), std::vector<std::string>{number});
  // No pumping is needed before looking at the broker: FN2 waits for the host's answer, and its
  // text reports the cancel as accepted.
  auto order = AtBroker(a_, number);
  ASSERT_TRUE(order.has_value());
  EXPECT_FALSE(order->Open());
  EXPECT_EQ(+order->cancelled, 1000);

  EXPECT_GE(turns, 1);
  EXPECT_EQ(+at.left, 321);
  EXPECT_EQ(+at.top, 234);
  EXPECT_EQ(caption, "疾风撤单-买入");
  EXPECT_EQ(shown, number);
  EXPECT_EQ(code, "600000");
  EXPECT_EQ(name, "浦发银行");
  EXPECT_EQ(way, "限价委托");
  EXPECT_EQ(price, "9.50");  // a 2-decimal stock
  EXPECT_EQ(quantity, "1000");
  EXPECT_EQ(filled, "0");
  // The entry time changes with each run, so just its length is checked.
  EXPECT_EQ(time.size(), 8u);
  // The dialog has no label text of its own and shows what its caller sets, so these two show that
  // the service fills them in.
  EXPECT_EQ(codeLabel, "证券代码");
  EXPECT_EQ(nameLabel, "证券名称");
  EXPECT_GT(std::filesystem::file_size(png), 0u);
  // To look at it: FYX_PICTURE_DIR names a folder that keeps a copy.
  if (const char* keep = std::getenv("FYX_PICTURE_DIR"))
    std::filesystem::copy_file(png, std::filesystem::path(keep) / "quick_cancel.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(CancelPrompt, DeclinedInTheDialogNothingIsSent) {
  // A sell order makes the caption differ from the buy case. Both rounds can share it, because a
  // declined cancel leaves it open.
  const std::string number = Enter(a_, 1, "000001", 12.50, 300);
  struct Case {
    const char* how;
    std::function<void(HWND)> end;
  };
  const Case cases[] = {
      {"取 消", [](HWND h) { fyx::ui::ClickDlgItem(h, IDCANCEL); }},
      {"close box", [](HWND h) { PostMessage(h, WM_CLOSE, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Host().Requests().ClearLog();
    std::string caption;
    fyx::ui::SetModalHook([&](HWND h, int, const std::string&) {
      char buf[128] = {};
      GetWindowText(h, buf, sizeof buf);
      caption = buf;
      // The caption is read first, since this step ends the dialog.
      c.end(h);
      return true;
    });
    const auto a = Call158("DorvaGN.FN2", WtRequest(RecA(), number));
    EXPECT_TRUE(a.ok);
    // Declining is a completed call: it returns TRUE with result 0 and no text, which sets it
    // apart from a refusal, where the text gives a reason.
    EXPECT_EQ(+a.result, 0);
    EXPECT_EQ(a.text, "");
    EXPECT_EQ(caption, "疾风撤单-卖出");
    EXPECT_TRUE(CancelsSent().empty());
    EXPECT_TRUE(AtBroker(a_, number)->Open());
  }
}

TEST_F(CancelPrompt, WithoutConfirmationFn34AndTheQuickCancelSettingSendAtOnce) {
  struct Case {
    const char* id;
    bool settingNoConfirm;
  };
  const Case cases[] = {{"DorvaGN.FN34", false}, {"DorvaGN.FN2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // For FN34 the setting is 0, so its silence comes from the function itself; for FN2 the value
    // 2 is what turns the confirmation off.
    Host().SystemProfile().SetValue("ROOT/SysSet/other", "FASTJYTYPE", c.settingNoConfirm ? "2" : "0");
    const std::string number = Enter(b_, 0, "600000", 9.80, 200);
    Host().Requests().ClearLog();
    bool dialog = false;
    // No dialog is expected. Should one open, the hook notes it and cancels it, so the test fails
    // instead of hanging in a modal loop.
    fyx::ui::SetModalHook([&](HWND h, int, const std::string&) {
      dialog = true;
      fyx::ui::ClickDlgItem(h, IDCANCEL);
      return true;
    });
    const auto a = Call158(c.id, WtRequest(RecB(), number));
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(+a.result, 1);
    EXPECT_EQ(a.text, "撤单已报!");
    EXPECT_FALSE(dialog);
    EXPECT_EQ(CancelsSent(), std::vector<std::string>{number});
    EXPECT_FALSE(AtBroker(b_, number)->Open());
  }
}

TEST_F(CancelPrompt, HostAnswersRefusedOrNoneAreNeverTakenForEachOther) {
  // Both halves use this one order: the refusal leaves it open, so it can be sent for cancelling
  // again.
  const std::string number = Enter(a_, 0, "600000", 9.10, 100);
  // Refused: the host's text, result 0.
  Host().Requests().SetPolicy(host::fn::kCancel, FunctionPolicy::Failure("该委托不允许撤单"));
  auto refused = Call158("DorvaGN.FN34", WtRequest(RecA(), number));
  EXPECT_TRUE(refused.ok);
  EXPECT_EQ(+refused.result, 0);
  EXPECT_EQ(refused.text, "该委托不允许撤单");
  // Never answered: outcome unknown, not a refusal and not a success.
  Host().Requests().SetPolicy(host::fn::kCancel, FunctionPolicy::Drop());
  auto dropped = Call158("DorvaGN.FN34", WtRequest(RecA(), number));
  EXPECT_TRUE(dropped.ok);
  // The result is 0 as for the refusal, and the 158 byte answer has no code, so the text is the
  // caller's one way to see that the outcome is unknown.
  EXPECT_EQ(+dropped.result, 0);
  EXPECT_EQ(dropped.text, "撤单已发出, 未收到应答, 结果未知");
  // This is checked before the dropped request is released: the call must give back its pin when
  // its wait ends, not when an answer turns up.
  EXPECT_TRUE(PinsReleased("3"));
  Host().Requests().ReleaseDropped();
  Host().Requests().ClearPolicies();
}

TEST_F(CancelPrompt, OrderStatesAnswerWithoutDialogOrRequest) {
  ClientInfo* a = RecA();
  // S1 is not marked finished, yet counts as filled because 500 of 500 are done. S2 is finished
  // with 100 of 500 filled, so it counts as cancelled and not as filled.
  Cache(a, "S1", 500, 500, 0, 0);  // filled
  Cache(a, "S2", 500, 100, 1, 0);  // cancelled
  Cache(a, "S3", 500, 0, 0, 1);    // cancel submitted
  Cache(a, "S4", 500, 0, 0, 2);    // marked not to be cancelled here
  struct Case {
    const char* wtbh;
    int result;
    const char* text;
  };
  // An unknown number in a known account still returns TRUE with result 0; a request whose account
  // does not match returns FALSE with the same text.
  const Case cases[] = {
      {"S1", 0, "该委托已完全成交!"},
      {"S2", 1, "该委托已撤单!"},
      {"S3", 1, "该撤单已提交!"},
      {"S4", 0, "该委托不能撤单!"},
      {"NOPE", 0, "没有对应的委托信息!"},
  };
  bool dialog = false;
  fyx::ui::SetModalHook([&](HWND h, int, const std::string&) {
    dialog = true;
    fyx::ui::ClickDlgItem(h, IDCANCEL);
    return true;
  });
  Host().Requests().ClearLog();
  for (const Case& c : cases) {
    // FN2 belongs here as well: the state is checked before the confirmation, so the user is not
    // asked about an order that cannot be cancelled.
    for (const char* id : {"DorvaGN.FN2", "DorvaGN.FN34"}) {
      SCOPED_TRACE(std::string(id) + " " + c.wtbh);
      const auto r = Call158(id, WtRequest(a, c.wtbh));
      EXPECT_TRUE(r.ok);
      EXPECT_EQ(+r.outLen, 158);
      EXPECT_EQ(+r.result, c.result);
      EXPECT_EQ(r.text, c.text);
    }
  }
  EXPECT_FALSE(dialog);
  EXPECT_TRUE(CancelsSent().empty());
  EXPECT_TRUE(PinsReleased("3"));
}

TEST_F(CancelPrompt, AnOrderThatFilledWhileTheDialogWasOpenIsNotCancelled) {
  ClientInfo* a = RecA();
  // The record is kept so that the hook can change it while the dialog is up. It exists in the
  // cache alone.
  WtRecord* order = Cache(a, "F1", 500, 0, 0, 0);
  Host().Requests().ClearLog();
  fyx::ui::SetModalHook([&](HWND h, int, const std::string&) {
    {
      // The list's lock guards the change, as other threads may read the cache. The inner block
      // gives it up before the click, after which the service looks at the same record again.
      ScopedLock lock(*a->pWtLock);
      order->cjsl = 500;
    }
    fyx::ui::ClickDlgItem(h, IDOK);
    return true;
  });
  const auto r = Call158("DorvaGN.FN2", WtRequest(a, "F1"));
  EXPECT_TRUE(r.ok);
  // The state is checked twice. Before the dialog 0 of 500 were filled and the order could be
  // cancelled; after OK it is 500 of 500, and the second check stops the request.
  EXPECT_EQ(+r.result, 0);
  EXPECT_EQ(r.text, "该委托已完全成交!");
  EXPECT_TRUE(CancelsSent().empty());
}

TEST_F(CancelPrompt, TheAccountMustMatchByIdAndBranch) {
  const std::string number = Enter(a_, 0, "600000", 9.20, 100);
  // Each request spoils one part and keeps the other: here the branch is right and the account id
  // wrong, in the next one the reverse. Matching on a single part would let one of them through.
  CancelWtRequest otherId = WtRequest(RecA(), number);
  cancels_test::Put(otherId.szZjzh, "99999");
  CancelWtRequest otherBranch = WtRequest(RecA(), number);
  // The modulo keeps the changed branch within five digits: 99999 would become 0 and not 100000.
  std::snprintf(otherBranch.szBranch, sizeof otherBranch.szBranch, "%u", static_cast<unsigned>(RecA()->nBranch + 1) % 100000u);
  Host().Requests().ClearLog();
  for (const CancelWtRequest& q : {otherId, otherBranch}) {
    const auto r = Call158("DorvaGN.FN34", q);
    // The call fails, yet the answer is written in full, with length, result and text. FALSE alone
    // does not mean that the buffer was left as it was.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(+r.outLen, 158);
    EXPECT_EQ(+r.result, 0);
    EXPECT_EQ(r.text, "没有对应的委托信息!");
  }
  EXPECT_TRUE(CancelsSent().empty());
}

TEST_F(CancelPrompt, BuffersThatCannotHoldTheAnswerAreRefusedBeforeAnythingIsSent) {
  const std::string number = Enter(a_, 0, "600000", 9.30, 100);
  const CancelWtRequest q = WtRequest(RecA(), number);
  Host().Requests().ClearLog();
  struct Case {
    const char* what;
    bool buffer;
    int capacity;
  };
  // A null buffer, a capacity of 0 and one of 100 are treated alike: FALSE, nothing written, and
  // 158 as the length to come back with.
  const Case cases[] = {{"size query", false, 0}, {"capacity 0", true, 0}, {"capacity 100", true, 100}};
  for (const char* id : {"DorvaGN.FN2", "DorvaGN.FN34", "DorvaGN.FN8", "DorvaGN.FN40"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(id) + " " + c.what);
      // The real buffer has the full size whatever capacity is claimed, so a wrong write would
      // show up as a changed first byte and not damage the stack.
      char buf[158];
      std::memset(buf, 0x5A, sizeof buf);
      int len = c.capacity;
      QuickCancelRequest qq = QuickRequest(RecA(), number, kQuickCancelOne, std::strcmp(id, "DorvaGN.FN40") == 0);
      // FN8 and FN40 take the quick cancel record, FN2 and FN34 the other one; the name decides
      // which record and size are passed.
      const bool quick = std::strstr(id, "FN8") || std::strstr(id, "FN40");
      const BOOL ok = quick ? Call(id, &qq, sizeof qq, c.buffer ? buf : nullptr, &len)
                            : Call(id, &q, sizeof q, c.buffer ? buf : nullptr, &len);
      EXPECT_FALSE(ok);
      EXPECT_EQ(len, 158) << "the size the answer needs";
      EXPECT_EQ(static_cast<unsigned char>(buf[0]), 0x5Au);
    }
  }
  // FN51 has a smaller answer and so its own limit: 50 bytes are too few for 102.
  char small[50];
  int len = 50;
  QuickCancelRequest q51 = QuickRequest(RecA(), number, kQuickCancelOneWait, true);
  EXPECT_FALSE(Call("DorvaGN.FN51", &q51, sizeof q51, small, &len));
  EXPECT_EQ(len, 102);
  // All thirteen calls, twelve in the loop and the one to FN51, named the same open order. A check
  // made after sending would have cancelled it.
  EXPECT_TRUE(CancelsSent().empty());
  EXPECT_TRUE(AtBroker(a_, number)->Open());
}

TEST_F(CancelPrompt, NoLoginAnswersTheLoginText) {
  harness_->Logout(a_);
  harness_->Logout(b_);
  for (const char* id : {"DorvaGN.FN2", "DorvaGN.FN34"}) {
    SCOPED_TRACE(id);
    // The request is filled by hand, as it cannot rely on an account record after the logout.
    CancelWtRequest q{};
    cancels_test::Put(q.szZjzh, kIdA);
    cancels_test::Put(q.szWtbh, "1");
    CancelWtResult r;
    std::memset(&r, 0x5A, sizeof r);
    int len = sizeof r;
    EXPECT_FALSE(Call(id, &q, sizeof q, &r, &len));
    // Length 0 and FALSE come together with a filled record: the login text is there to read
    // although the length does not count it.
    EXPECT_EQ(len, 0);
    EXPECT_EQ(+r.bResult, 0);
    EXPECT_EQ(cancels_test::Field(r.szText), "请先登录交易再撤单");
  }
}

class CancelList : public CancelsFixture {
 protected:
  static CancelListItem Item(const ClientInfo* rec, const std::string& wtbh) {
    CancelListItem it{};
    std::snprintf(it.szBranch, sizeof it.szBranch, "%d", rec->nBranch);
    cancels_test::Put(it.szZjzh, rec->szAccountId);
    cancels_test::Put(it.szWtbh, wtbh);
    return it;
  }
};

TEST_F(CancelList, CountsEachWholeRecordAndCancelsWithoutAnAnswerBuffer) {
  const std::string n1 = Enter(a_, 0, "600000", 9.40, 100);
  const std::string n2 = Enter(b_, 1, "000001", 12.40, 100);
  Cache(RecA(), "SUB", 500, 0, 0, 1);  // cancel already submitted: accepted without a request
  // The list mixes two real orders, one already submitted, one unknown number, and A's order named
  // under account B, which must not be found there.
  std::vector<CancelListItem> items = {Item(RecA(), n1), Item(RecB(), n2), Item(RecA(), "SUB"),
                                       Item(RecA(), "NONE"), Item(RecB(), n1)};
  // The records are passed as plain bytes, so that the input length can end in the middle of one.
  std::vector<char> in(reinterpret_cast<char*>(items.data()),
                       reinterpret_cast<char*>(items.data()) + items.size() * sizeof(CancelListItem));

  // inLen 300 holds two whole records; the rest is not read. No buffer.
  Host().Requests().ClearLog();
  int untouched = -5;  // a null buffer needs a capacity of 0 or below
  EXPECT_TRUE(Call("DorvaGN.FN32", in.data(), 300, nullptr, &untouched));
  EXPECT_EQ(untouched, -5);
  EXPECT_EQ(CancelsSent(), (std::vector<std::string>{n1, n2}));
  // No pumping comes before this: FN32 waits for each answer even when the caller gives no buffer
  // for the counts.
  EXPECT_FALSE(AtBroker(a_, n1)->Open());
  EXPECT_FALSE(AtBroker(b_, n2)->Open());

  // All five, counted: the submitted one is accepted, an unknown number
  // and an order of another account fail.
  CancelListResult r{-1, -1, -1};
  int len = sizeof r;
  // With the hub refusing every cancel, the four failures are n1, n2, the unknown number and n1
  // under B. The submitted order needs no request and stays accepted.
  Host().Requests().SetPolicy(host::fn::kCancel, FunctionPolicy::Failure("已撤"));
  EXPECT_TRUE(Call("DorvaGN.FN32", in.data(), static_cast<int>(in.size()), &r, &len));
  EXPECT_EQ(len, static_cast<int>(sizeof r));
  EXPECT_EQ(+r.nSeen, 5);
  EXPECT_EQ(+r.nAccepted, 1);
  EXPECT_EQ(+r.nFailed, 4);

  // A cancel never answered is neither accepted nor failed.
  Host().Requests().SetPolicy(host::fn::kCancel, FunctionPolicy::Drop());
  // The counts are reset so that values from the previous call cannot pass for new ones.
  r = {-1, -1, -1};
  EXPECT_TRUE(Call("DorvaGN.FN32", in.data(), static_cast<int>(sizeof(CancelListItem)), &r, &len));
  EXPECT_EQ(+r.nSeen, 1);
  // Accepted and failed need not add up to seen: 1 seen with 0 and 0 leaves one cancel of unknown
  // outcome.
  EXPECT_EQ(+r.nAccepted, 0);
  EXPECT_EQ(+r.nFailed, 0);
  Host().Requests().ReleaseDropped();
  Host().Requests().ClearPolicies();

  // The counts go into a buffer of unstated capacity (0 or below) or of at
  // least 12 bytes, never into a smaller one.
  const CancelListItem none = Item(RecA(), "NONE");
  // Capacities 0 and -1 count as unstated and get the counts, 8 and 11 are too small for three 4
  // byte numbers, and 12 just fits. The call returns TRUE each time, so a caller learns of a
  // missing answer only from its untouched buffer.
  for (int capacity : {0, -1, 8, 11, 12}) {
    SCOPED_TRACE(capacity);
    r = {-1, -1, -1};
    len = capacity;
    EXPECT_TRUE(Call("DorvaGN.FN32", &none, sizeof none, &r, &len));
    EXPECT_EQ(+r.nSeen, capacity > 0 && capacity < 12 ? -1 : 1);
  }
  EXPECT_TRUE(PinsReleased("59"));
}

// A list that names one order twice, its answers lost, sends one cancel
// for it; the second record counts as the first cancel ended (neither
// accepted nor failed). An order without its number yet gets no cancel and
// counts as failed.
TEST_F(CancelList, OneCancelPerOrderAndNoneWithoutANumber) {
  const std::string n1 = Enter(a_, 0, "600000", 9.40, 100);
  Cache(RecA(), "0", 100, 0, 0, 0);
  // The repeated order is not next to its first mention, so comparing neighbouring records would
  // not be enough to spot it.
  const std::vector<CancelListItem> items = {Item(RecA(), n1), Item(RecA(), "0"), Item(RecA(), n1)};
  Host().Requests().SetPolicy(host::fn::kCancel, FunctionPolicy::Drop());
  Host().Requests().ClearLog();
  CancelListResult r{-1, -1, -1};
  int len = sizeof r;
  EXPECT_TRUE(Call("DorvaGN.FN32", items.data(), static_cast<int>(items.size() * sizeof(CancelListItem)), &r, &len));
  EXPECT_EQ(CancelsSent(), std::vector<std::string>{n1});
  EXPECT_EQ(+r.nSeen, 3);
  EXPECT_EQ(+r.nAccepted, 0);
  // Of the 3 records seen, none is accepted and the one without a number fails. The other 2 stand
  // for the same unanswered cancel and go into neither count.
  EXPECT_EQ(+r.nFailed, 1);
  Host().Requests().ReleaseDropped();
  Host().Requests().ClearPolicies();
  EXPECT_TRUE(PinsReleased("59"));
}

// Valid buffers are passed in both directions, so the refusal cannot be put down to the arguments;
// the output must keep its fill byte.
TEST_F(CancelList, Fn52DoesNothing) {
  char in[16] = {};
  char out[16];
  std::memset(out, 0x5A, sizeof out);
  int len = sizeof out;
  EXPECT_FALSE(Call("DorvaGN.FN52", in, sizeof in, out, &len));
  EXPECT_EQ(static_cast<unsigned char>(out[0]), 0x5Au);
}

}  // namespace
