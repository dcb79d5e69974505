// The quick buy/sell commands and their confirmation: the title, price,
// decimals and quantity taken from the host's call context, the one order
// a confirmation sends and what the trader is told of its answer, the
// refusals, and the removal of a host preset order once it is placed.
#include "accounts/request_records.h"
#include "host/kr_job.h"
#include <gtest/gtest.h>

#include "accounts/account_exit.h"
#include "core/preset_files.h"
#include "core/trading_dialogs.h"
#include "dialogs/fast_jy_dlg.h"
#include "host/call_context.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/request_hub.h"
#include "resources/fast_jy_dialog.h"
#include "tests/dialogs/dialog_fixture.h"

namespace dialogs_test {
namespace {

namespace f = host::field;

class QuickOrder : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    a_ = LogIn("10001");
  }

  // What the confirmation showed when it opened.
  struct Seen {
    std::string title, price, quantity, stock, side;
    bool opened = false;
  };

  // Runs a quick command with a "DorvaJy" context (none when params is
  // empty); each step plays inside the confirmation; the dialog is
  // cancelled once the steps are spent.
  Seen RunCommand(const char* feature, std::map<int, std::string> params, std::vector<Step> steps = {},
                  const char* source = host::kSourceQuickOrder) {
    if (!params.empty()) Port().Context().Set(source, std::move(params));
    Seen seen;
    size_t next = 0;
    fyx::ui::SetModalHook([&](HWND h, int id, const std::string&) {
      if (id == IDD_FAST_JY && !seen.opened) {
        seen.opened = true;
        char title[256] = {};
        GetWindowText(h, title, sizeof title);
        seen.title = title;
        seen.price = Text(h, IDC_FASTJY_PRICE);
        seen.quantity = Text(h, IDC_FASTJY_QUANTITY);
        seen.stock = Text(h, IDC_FASTJY_STOCK);
        seen.side = Text(h, IDC_FASTJY_SIDE);
      }
      if (id != IDD_FAST_JY) return false;
      if (next < steps.size()) {
        steps[next++](h);
      } else {
        fyx::ui::ClickDlgItem(h, IDCANCEL);
      }
      return true;
    });
    EXPECT_TRUE(Port().RunFeature(feature, 0));
    fyx::ui::SetModalHook(nullptr);
    return seen;
  }

  std::vector<hostsim::SentRequest> Orders() {
    std::vector<hostsim::SentRequest> out;
    for (auto& s : Host().Requests().Sent())
      if (s.function == host::fn::kOrder) out.push_back(s);
    return out;
  }
  static Step Wait(int ms) {
    return [ms](HWND) { fyx::ui::PumpFor(ms); };
  }

  // A confirmation of 100 shares of kCode at 10.00.
  static void Prefill(CFastJyDlg& dlg) {
    dlg.m_strZqdm = kCode;
    dlg.m_strZqmc = kName;
    dlg.m_strPrice = "10.00";
    dlg.m_strQuantity = "100";
  }

  // The current account's host preset file.
  bool PresetFile(YmdFileAccess* file) {
    IKrClient* client = Port().GetActiveClient();
    if (client == nullptr) return false;
    IKrUser* user = client->GetUser()->Acquire();
    const bool found = ResolveYmdFile(&Port(), a_->szSummaryUid, a_->szMaskedUid, client, user, kYmdKeyFormat, file);
    user->Release();
    client->Release();
    return found;
  }

  ClientInfo* a_ = nullptr;
};

std::map<int, std::string> Context(const char* price, const char* quantity, const char* type = "T0") {
  return {{host::kCtxCode, "600000"},
          {host::kCtxName, "浦发银行"},
          {host::kCtxPrice, price},
          {host::kCtxQuantity, quantity},
          {host::kCtxOrderType, type}};
}

TEST_F(QuickOrder, TitlesByOrderTypeAndSide) {
  struct Case {
    const char* feature;
    const char* type;
    const char* title;
  };
  const Case cases[] = {
      {"DorvaJy.SM1_FN0", "T0", "疾风买入 浦发银行(600000)  价:↑↓ 量:←→"},
      {"DorvaJy.SM0_FN0", "T2", "生成新买单 浦发银行(600000)  价:↑↓ 量:←→"},
      {"DorvaJy.SM1_FN1", "T0", "疾风卖出  600000  浦发银行 ↑↓ ←→"},
      {"DorvaJy.SM1_FN1", "T5", "生成止盈单(卖出)  600000  浦发银行 ↑↓ ←→"},
      // A type without a title of its own keeps its side's default.
      {"DorvaJy.SM0_FN0", "T7", "疾风买入 浦发银行(600000)  价:↑↓ 量:←→"},
      {"DorvaJy.SM0_FN1", "T7", "疾风卖出  600000  浦发银行 ↑↓ ←→"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.feature) + " " + c.type);
    const Seen seen = RunCommand(c.feature, Context("10.00", "500", c.type));
    EXPECT_EQ(seen.title, c.title);
    EXPECT_TRUE(Port().Context().Params().empty()) << "the context is cleared";
  }
  EXPECT_TRUE(Orders().empty()) << "cancelled: nothing sent";
}

TEST_F(QuickOrder, WithoutTheHostsContextItOpensEmpty) {
  const Seen none = RunCommand("DorvaJy.SM0_FN0", {});
  EXPECT_EQ(none.title, "疾风买入");
  EXPECT_EQ(none.price, "");
  const Seen other = RunCommand("DorvaJy.SM0_FN1", Context("10.00", "500"), {}, "Other");
  EXPECT_EQ(other.title, "疾风卖出") << "a sell is never titled as a buy";
  EXPECT_EQ(other.quantity, "");
  EXPECT_FALSE(Port().Context().Params().empty()) << "another's context is left alone";
  Port().Context().Clear();
}

TEST_F(QuickOrder, AZeroQuantityTakesTheFixedVolumeAndPriceDecimalsComeFromThePoint) {
  const Seen buy = RunCommand("DorvaJy.SM0_FN0", Context("10.123", "0"));
  EXPECT_EQ(buy.quantity, "10000");
  EXPECT_EQ(buy.price, "10.123");
  EXPECT_EQ(PriceTextDecimals("10.123", 2), 3);
  EXPECT_EQ(PriceTextDecimals("12", 2), 2) << "no point: the default, not the text's length";
  EXPECT_EQ(PriceTextDecimals("100", 2), 2);
}

TEST_F(QuickOrder, AConfirmedSellSendsOneOrderAndShowsItsNumber) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  const Seen seen = RunCommand("DorvaJy.SM1_FN1", Context("10.00", "300"),
                               {[](HWND h) {
                                  Click(h, IDOK);
                                  EXPECT_FALSE(Enabled(h, IDOK)) << "one confirmation, one order";
                                  SendMessage(h, WM_COMMAND, IDOK, 0);
                                },
                                Wait(2000), Wait(2000)});
  EXPECT_EQ(seen.side, "卖出");
  EXPECT_EQ(seen.stock, "600000 浦发银行");
  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].fields.at(f::kDirection), "1");
  EXPECT_EQ(orders[0].fields.at(f::kCode), "600000");
  EXPECT_EQ(orders[0].fields.at(f::kQuantity), "300");
  EXPECT_EQ(orders[0].fields.at(f::kPrice), "10.00");
  EXPECT_EQ(orders[0].accountId, "10001");
  const auto boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("委托已提交，委托编号: ", 0), 0u) << boxes[0];
  EXPECT_GT(boxes[0].size(), std::string("委托已提交，委托编号: ").size()) << "a number follows";
}

TEST_F(QuickOrder, ThePriceAndQuantityChangeByKeysAndTheNoticeCanBeOff) {
  SysSettings.bwtbhtip = TRUE;
  RunCommand("DorvaJy.SM0_FN0", Context("10.00", "500"),
             {[](HWND h) {
                fyx::ui::PressKey(VK_UP);
                fyx::ui::PressKey(VK_RIGHT);
                fyx::ui::PressKey(VK_RIGHT);
                EXPECT_EQ(Text(h, IDC_FASTJY_PRICE), "10.01");
                EXPECT_EQ(Text(h, IDC_FASTJY_QUANTITY), "700");
                TypeInto(h, IDC_FASTJY_QUANTITY, "800");
                Click(h, IDOK);
              },
              Wait(2000)});
  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].fields.at(f::kDirection), "0");
  EXPECT_EQ(orders[0].fields.at(f::kPrice), "10.01");
  EXPECT_EQ(orders[0].fields.at(f::kQuantity), "800");
  EXPECT_TRUE(BoxTexts().empty()) << "bwtbhtip: no order-number notice";
}

TEST_F(QuickOrder, RefusalsSendNothing) {
  struct Case {
    const char* name;
    std::map<int, std::string> params;
    std::function<void()> before;
    const char* message;
  };
  const Case cases[] = {
      {"no price", Context("", "500"), [] {}, "请输入委托价格!"},
      {"no quantity", Context("10.00", "-5"), [] {}, "请输入委托数量!"},
      {"unknown code", {{host::kCtxCode, "999999"}, {host::kCtxPrice, "1.00"}, {host::kCtxQuantity, "100"}}, [] {},
       "请输入证券代码!"},
      {"trading locked", Context("10.00", "500"), [this] { Port().SetTradeLocked(true); },
       "交易系统已经锁定,请解锁后继续交易!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fyx::ui::ClearRecordedMessageBoxes();
    hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
    c.before();
    RunCommand("DorvaJy.SM0_FN0", c.params, {[](HWND h) {
                                               Click(h, IDOK);
                                               EXPECT_TRUE(IsWindow(h));
                                               EXPECT_TRUE(Enabled(h, IDOK));
                                             }});
    Port().SetTradeLocked(false);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
  }
  EXPECT_TRUE(Orders().empty());
}

TEST_F(QuickOrder, TheHostsRefusalIsShownAndNothingCountsAsPlaced) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Failure("资金不足"));
  CFastJyDlg dlg(addin_.get(), nullptr);
  Prefill(dlg);
  const INT_PTR r = Run(dlg, {[](HWND h) { Click(h, IDOK); }, Wait(2000), Wait(2000)});
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"资金不足"});
  EXPECT_EQ(Orders().size(), 1u);
}

TEST_F(QuickOrder, CancelWaitsForTheAnswerOfAnOrderThatIsOut) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(5000));
  CFastJyDlg dlg(addin_.get(), nullptr);
  Prefill(dlg);
  const INT_PTR r = Run(dlg, {[](HWND h) {
                                Click(h, IDOK);
                                Click(h, IDCANCEL);
                                EXPECT_TRUE(IsWindow(h)) << "the order is out: its answer decides";
                              },
                              Wait(6000), Wait(1000)});
  EXPECT_EQ(r, IDOK) << "placed, though the trader pressed Cancel meanwhile";
  // A request the host never answers: Cancel closes once the wait is over.
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy{});
  hostsim::FunctionPolicy drop;
  drop.drop = true;
  Host().Requests().SetPolicy(host::fn::kOrder, drop);
  CFastJyDlg lost(addin_.get(), nullptr);
  Prefill(lost);
  size_t turns = 0;
  const INT_PTR r2 = Run(lost,
                         {[](HWND h) {
                            Click(h, IDOK);
                            Click(h, IDCANCEL);
                          },
                          Wait(kRequestWaitMs + 1000), [](HWND h) { Click(h, IDCANCEL); }},
                         &turns);
  EXPECT_EQ(r2, kQuickOrderOutcomeUnknown) << "the order may be at the broker";
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_NE(BoxTexts().back().find("委托结果未知"), std::string::npos);
  EXPECT_EQ(turns, 3u);
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy{});
  Host().Requests().ReleaseDropped();
  fyx::ui::PumpFor(100);
}

TEST_F(QuickOrder, APlacedHostPresetOrderLeavesThePresetFile) {
  // The account's preset file with a sell and a buy of the same order.
  YmdFileAccess file;
  ASSERT_TRUE(PresetFile(&file));
  YmdFileRecord records[2] = {};
  for (int i = 0; i < 2; ++i) {
    std::snprintf(records[i].zqdm, sizeof records[i].zqdm, "%s", kCode);
    records[i].bsflag = i == 0 ? '1' : '0';
    records[i].wtsl = 300;
    records[i].wtjg = 10.0f;
  }
  ASSERT_EQ(AppendYmdFileRecords(file, records, 2), YmdFileResult::kDone);
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  // Cancelled first: the file stays; then confirmed with a changed quantity:
  // the record the host named goes.
  RunCommand("DorvaJy.SM1_FN1", Context("10.00", "300", "T1"));
  std::vector<YmdFileRecord> left;
  ASSERT_EQ(ReadYmdFile(file, &left), YmdFileResult::kDone);
  EXPECT_EQ(left.size(), 2u);
  RunCommand("DorvaJy.SM1_FN1", Context("10.00", "300", "T1"),
             {[](HWND h) {
                TypeInto(h, IDC_FASTJY_QUANTITY, "200");
                Click(h, IDOK);
              },
              Wait(2000), Wait(2000)});
  left.clear();
  ASSERT_EQ(ReadYmdFile(file, &left), YmdFileResult::kDone);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].bsflag, '0') << "the buy with the same code, price and quantity stays";
}

// No answer within the wait: Cancel says the outcome is unknown; a host
// preset order keeps its file record and is placed again only when the
// trader says so.
TEST_F(QuickOrder, AnUnansweredHostPresetIsKeptAndAskedBeforeItIsPlacedAgain) {
  YmdFileAccess file;
  ASSERT_TRUE(PresetFile(&file));
  YmdFileRecord record{};
  std::snprintf(record.zqdm, sizeof record.zqdm, "%s", kCode);
  record.bsflag = '1';
  record.wtsl = 300;
  record.wtjg = 10.0f;
  ASSERT_EQ(AppendYmdFileRecords(file, &record, 1), YmdFileResult::kDone);
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  hostsim::FunctionPolicy drop;
  drop.drop = true;
  Host().Requests().SetPolicy(host::fn::kOrder, drop);
  const Seen lost = RunCommand("DorvaJy.SM1_FN1", Context("10.00", "300", "T1"),
                               {[](HWND h) { Click(h, IDOK); }, Wait(kRequestWaitMs + 1000)});
  ASSERT_TRUE(lost.opened);
  ASSERT_EQ(Orders().size(), 1u);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("委托结果未知"), std::string::npos) << BoxTexts()[0];
  std::vector<YmdFileRecord> left;
  ASSERT_EQ(ReadYmdFile(file, &left), YmdFileResult::kDone);
  EXPECT_EQ(left.size(), 1u) << "the host's record stays as it is";
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy{});
  Host().Requests().ReleaseDropped();
  fyx::ui::PumpFor(100);

  // Asked before it is placed again: No opens nothing, Yes the confirmation.
  fyx::ui::ClearRecordedMessageBoxes();
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDNO));
  const Seen refused = RunCommand("DorvaJy.SM1_FN1", Context("10.00", "300", "T1"), {[](HWND h) { Click(h, IDOK); }});
  EXPECT_FALSE(refused.opened);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("是否再次委托"), std::string::npos) << BoxTexts()[0];
  EXPECT_EQ(Orders().size(), 1u);
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDYES));
  const Seen again = RunCommand("DorvaJy.SM1_FN1", Context("10.00", "300", "T1"),
                                {[](HWND h) { Click(h, IDOK); }, Wait(2000), Wait(2000)});
  EXPECT_TRUE(again.opened);
  EXPECT_EQ(Orders().size(), 2u);
  left.clear();
  EXPECT_EQ(ReadYmdFile(file, &left), YmdFileResult::kNone) << "placed: the record goes";
  EXPECT_TRUE(left.empty());
}

// The order goes for the account the confirmation showed, not for the one
// current at OK; once that account logged out nothing goes.
TEST_F(QuickOrder, TheOrderGoesForTheAccountShown) {
  ClientInfo* b = LogIn("20002");
  ASSERT_NE(b, nullptr);
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  RunCommand("DorvaJy.SM0_FN0", Context("10.00", "300"),
             {[this](HWND h) {
                harness_->SetActive(clients_[1]);
                fyx::ui::PumpFor(100);
                Click(h, IDOK);
              },
              Wait(2000), Wait(2000)});
  auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].accountId, "10001");
  harness_->SetActive(clients_[0]);
  fyx::ui::PumpFor(100);
  fyx::ui::ClearRecordedMessageBoxes();
  RunCommand("DorvaJy.SM0_FN0", Context("10.00", "300"),
             {[this](HWND h) {
                harness_->Logout(clients_[0]);
                fyx::ui::PumpFor(100);
                Click(h, IDOK);
                EXPECT_TRUE(IsWindow(h)) << "refused: the dialog stays";
              }});
  EXPECT_EQ(Orders().size(), 1u) << "nothing for the other account";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"显示的帐户已经退出，委托未发出!"});
}

// An order the account's throttle holds back and that never leaves: its
// account's logout drops it, the records' wait ends while it is still held
// (before the place comes back), or the host's lock stops it as it was to
// leave. Each is said at once and the dialog stays with OK again and what
// was typed; nothing of it leaves later. The place is taken in the same
// step as OK, so the wait's end and the place's return never meet.
TEST_F(QuickOrder, AHeldOrderThatNeverLeavesIsSaidAndNeverSentLater) {
  enum class Stop { kLogout, kWait, kLock };
  struct Case {
    const char* what;
    Stop stop;
    int wait;
    const char* said;
  };
  const Case cases[] = {
      {"its account's logout drops it", Stop::kLogout, 1000, "帐户已经退出或已到新的交易日，委托未发出!"},
      {"the wait ends while it is held", Stop::kWait, kRequestWaitMs + 1000, "委托等待发送超过时限，已放弃，未发出!"},
      {"the host's lock as it was to leave", Stop::kLock, 3000, "交易系统已经锁定,请解锁后继续交易!"},
  };
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  a_->bControlSendReq = 1;
  a_->nReqNumPerSecond = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fyx::ui::ClearRecordedMessageBoxes();
    CFastJyDlg dlg(addin_.get(), nullptr);
    Prefill(dlg);
    HWND taker = nullptr;
    bool heldAtFirst = false;
    bool okAgain = false;
    std::string quantity;
    const INT_PTR r = Run(dlg, {[&](HWND h) {
                                  // The place comes back unanswered after 31 s, or answered after 2 s.
                                  taker = TakeThrottlePlace(a_, c.stop == Stop::kLock ? hostsim::FunctionPolicy::Delay(2000)
                                                                                      : hostsim::FunctionPolicy::Drop());
                                  Click(h, IDOK);
                                  heldAtFirst = HeldRequestCount(a_, h) == 1 && !Enabled(h, IDOK);
                                  if (c.stop == Stop::kLogout) AccountExitSave(a_);
                                  if (c.stop == Stop::kLock) Port().SetTradeLocked(true);
                                },
                                Wait(c.wait),
                                [&](HWND h) {
                                  okAgain = Enabled(h, IDOK);
                                  quantity = Text(h, IDC_FASTJY_QUANTITY);
                                  Click(h, IDCANCEL);
                                }});
    Port().SetTradeLocked(false);
    EXPECT_TRUE(heldAtFirst);
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.said});
    EXPECT_TRUE(okAgain) << "nothing went: OK again";
    EXPECT_EQ(quantity, "100");
    EXPECT_EQ(HeldRequestCount(a_), 0);
    // Nothing of this dialog leaves, whatever comes back later.
    Host().Requests().ClearPolicies();
    Host().Requests().ReleaseDropped();
    fyx::ui::PumpFor(kRequestWaitMs + 2000);
    EXPECT_TRUE(Orders().empty());
    EndAccountRequests(a_, RequestEnding::kLogout);  // the taker's place
    DestroyWindow(taker);
  }
  a_->bControlSendReq = 0;
}

// Cancel at the very moment the wait ends, before the dialog has heard of
// its held order's end: the order never left, so it is said as not sent and
// is not taken for one of unknown outcome (a host preset would stay).
TEST_F(QuickOrder, ACancelAsTheWaitEndsOnAHeldOrderSaysItNeverLeft) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  a_->bControlSendReq = 1;
  a_->nReqNumPerSecond = 0;
  CFastJyDlg dlg(addin_.get(), nullptr);
  Prefill(dlg);
  HWND taker = nullptr;
  const INT_PTR r = Run(dlg, {[&](HWND h) {
                                taker = TakeThrottlePlace(a_);
                                Click(h, IDOK);
                              },
                              Wait(kRequestWaitMs - 500),
                              [](HWND h) {
                                // No message is served meanwhile: the end is recorded, not yet taken.
                                fyx::AdvanceClock(600);
                                SweepRequestRecords(GetTickCount());
                                SendMessage(h, WM_COMMAND, IDCANCEL, 0);
                              }});
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"委托等待发送超过时限，已放弃，未发出!"});
  Host().Requests().ClearPolicies();
  Host().Requests().ReleaseDropped();
  fyx::ui::PumpFor(kRequestWaitMs + 2000);
  EXPECT_TRUE(Orders().empty());
  EndAccountRequests(a_, RequestEnding::kLogout);
  DestroyWindow(taker);
  a_->bControlSendReq = 0;
}

// An order that went and whose account logs out before its answer is of
// unknown outcome at once: Cancel closes saying so, without the wait.
TEST_F(QuickOrder, AnOrderOutWhenItsAccountLogsOutIsOfUnknownOutcomeAtOnce) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Drop());
  CFastJyDlg dlg(addin_.get(), nullptr);
  Prefill(dlg);
  size_t turns = 0;
  const DWORD start = GetTickCount();
  const INT_PTR r = Run(dlg,
                        {[](HWND h) { Click(h, IDOK); },
                         [this](HWND) {
                           harness_->Logout(clients_[0]);
                           fyx::ui::PumpFor(500);
                         },
                         [](HWND h) { Click(h, IDCANCEL); }, Wait(kRequestWaitMs + 1000)},
                        &turns);
  EXPECT_EQ(r, kQuickOrderOutcomeUnknown);
  EXPECT_EQ(turns, 3u) << "closed by the first Cancel after the logout";
  EXPECT_LT(GetTickCount() - start, 5000u);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"未收到委托应答，委托结果未知，请查询当日委托后再操作!"});
  EXPECT_EQ(Orders().size(), 1u);
  Host().Requests().ClearPolicies();
  Host().Requests().ReleaseDropped();
  fyx::ui::PumpFor(100);
}

}  // namespace
}  // namespace dialogs_test
