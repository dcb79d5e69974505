// The grid quick-order command and the grid dialog: what the host's context
// fills in (the typed grid block included), the account an action runs on,
// the eight actions and what each leaves (orders, preset-file records,
// preset orders), the refusals, and the action reported back to the host.
#include "accounts/request_records.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/preset_files.h"
#include "core/trading_dialogs.h"
#include "dialogs/grid_jy_dlg.h"
#include "host/call_context.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "resources/grid_jy_dialog.h"
#include "tests/dialogs/dialog_fixture.h"

namespace dialogs_test {
namespace {

namespace f = host::field;

// The fixture logs in account 10001 for each test. RunCommand opens the grid dialog and works it
// from inside its modal loop; what the action left is then read from outside: the host's request
// log, the preset file, the account's preset list, the message boxes and the context entry that
// reports the action.
class GridTrading : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    a_ = LogIn("10001");
    // Counted in units of the price's last decimal: 10 gives a step of 0.10 for a price of 12.35
    // and 0.010 for 1.235.
    SysSettings.NOFFSET = 10;
    // Takes the place of a context quantity of 0.
    SysSettings.NDEFVOL = 10000;
  }

  // What the dialog showed when it opened, copied out before the first step runs, so that later
  // edits or the closing of the window cannot change it.
  struct Seen {
    std::string price, quantity, step, steps, account;
    bool reverseShown = false, opened = false, actionsOn = false;
  };
  // Runs "GridJy.M0" with a "GridJy" context (and a grid block when given).
  Seen RunCommand(std::map<int, std::string> params, const host::GridParamBlock* block, std::vector<Step> steps,
                  BOOL* result = nullptr) {
    Port().Context().Set(host::kSourceGrid, std::move(params));
    // The block travels as raw bytes with an explicit length; taken as a plain C string it would
    // end at its first zero byte.
    if (block) Port().Context().SetBlock(host::kCtxGridSteps, std::string(reinterpret_cast<const char*>(block), sizeof *block));
    Seen seen;
    size_t next = 0;
    // The hook is called repeatedly while a dialog is modal, and each call for the grid dialog
    // runs one step. For other dialogs it returns false and touches nothing.
    fyx::ui::SetModalHook([&](HWND h, int id, const std::string&) {
      if (id != IDD_GRID_JY) return false;
      if (!seen.opened) {
        seen.opened = true;
        seen.price = Text(h, IDC_GRID_PRICE);
        seen.quantity = Text(h, IDC_GRID_QUANTITY);
        seen.step = Text(h, IDC_GRID_STEP);
        seen.steps = Text(h, IDC_GRID_STEPS);
        seen.account = Text(h, IDC_GRID_ACCOUNT);
        seen.reverseShown = Shown(h, IDC_GRID_REVERSE);
        seen.actionsOn = Enabled(h, IDC_GRID_BUY);
      }
      if (next < steps.size()) {
        // The index moves on before the step runs, so a step that pumps messages and re-enters the
        // hook continues with the following step instead of repeating itself. Once the dialog has
        // closed, the steps left over are not run.
        steps[next++](h);
      } else {
        // With the steps used up the dialog is cancelled, so the command ends even if no action
        // closed it. A result of TRUE therefore means that the action itself ended the dialog.
        fyx::ui::ClickDlgItem(h, IDCANCEL);
      }
      return true;
    });
    // The hook runs inside this call, which comes back only when the dialog has closed.
    const BOOL r = Port().RunFeature("GridJy.M0", 0);
    // The hook holds references to locals of this function, so it must be gone before they are.
    fyx::ui::SetModalHook(nullptr);
    if (result) *result = r;
    return seen;
  }
  // The text entries of a host context. The level count is passed as text here; a GridParamBlock
  // given to RunCommand overrides it.
  static std::map<int, std::string> Context(const char* price, const char* quantity, const char* steps) {
    return {{host::kCtxCode, kCode},
            {host::kCtxName, kName},
            {host::kCtxPrice, price},
            {host::kCtxQuantity, quantity},
            {host::kCtxGridSteps, steps}};
  }
  // Copies the order requests out of the host's log in the order they were sent, counting from the
  // last ClearLog. Other functions' requests are left out.
  std::vector<hostsim::SentRequest> Orders() {
    std::vector<hostsim::SentRequest> out;
    for (auto& s : Host().Requests().Sent())
      if (s.function == host::fn::kOrder) out.push_back(s);
    return out;
  }
  // Finds the preset file of an account through its client and user, as ReadYmdFile needs it. The
  // references taken on both are given back before returning. The check is an EXPECT because an
  // ASSERT cannot be used in a function that returns a value.
  YmdFileAccess File(ClientInfo* rec) {
    YmdFileAccess file;
    IKrClient* client = Port().GetClient(rec->szToken.c_str());
    IKrUser* user = client->GetUser()->Acquire();
    EXPECT_TRUE(ResolveYmdFile(&Port(), rec->szSummaryUid, rec->szMaskedUid, client, user, kYmdKeyFormat, &file));
    user->Release();
    client->Release();
    return file;
  }
  // A case of a table starts with no requests, boxes or context left.
  void Afresh() {
    // Clearing the parameters matters as much as clearing the log: an action reported by the case
    // before would otherwise satisfy this case's check.
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    Port().Context().Params().clear();
  }
  // The id is captured by value, since the step runs long after this call has returned.
  static Step Press(int id) {
    return [id](HWND h) { Click(h, id); };
  }
  // Pumps messages instead of sleeping, so that timers and the host's answers are handled while
  // the time passes.
  static Step Wait(int ms) {
    return [ms](HWND) { fyx::ui::PumpFor(ms); };
  }

  // The record of account 10001, set anew by SetUp and not owned here.
  ClientInfo* a_ = nullptr;
};

// Checks the values the dialog opens with. With no steps given, the first hook call takes the
// picture and cancels at once.
TEST_F(GridTrading, TheContextFillsTheDialog) {
  struct Case {
    const char* price;
    const char* quantity;
    const char* steps;
    const char* step;
    const char* count;
    const char* wantQuantity;
  };
  // The step is NOFFSET times the last decimal's unit, written with the price's own number of
  // decimals: 10 times 0.01 shows as 0.10, 10 times 0.001 as 0.010.
  const Case cases[] = {
      {"12.35", "500", "5", "0.10", "5", "500"},
      {"1.235", "500", "5", "0.010", "5", "500"},
      {"12.35", "0", "1", "", "1", "10000"},   // one level: the step keeps its default
      {"12.35", "300", "", "", "1", "300"},    // no count: one level
      {"12", "300", "3", "0.10", "3", "300"},  // no point: two decimals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.price) + " " + c.steps);
    // Starts as TRUE, so the check below fails unless the cancelled command really gives back
    // FALSE.
    BOOL result = TRUE;
    const Seen seen = RunCommand(Context(c.price, c.quantity, c.steps), nullptr, {}, &result);
    EXPECT_EQ(seen.price, c.price);
    EXPECT_EQ(seen.quantity, c.wantQuantity);
    EXPECT_EQ(seen.step, c.step);
    EXPECT_EQ(seen.steps, c.count);
    EXPECT_EQ(seen.account, "10001") << "a text parameter is a count: the current account";
    EXPECT_TRUE(seen.reverseShown);
    EXPECT_FALSE(result) << "cancelled";
    EXPECT_EQ(Port().Context().Params().count(host::kCtxGridAction), 0u) << "nothing reported";
  }
}

// The same block is used twice, first naming an account that is logged in, then one that is not.
TEST_F(GridTrading, AGridBlockNamesTheAccountAndCanHideTheReverseOption) {
  ClientInfo* b = LogIn("10002");
  // Zeroed first, so the fields not set below are 0 and the texts are terminated.
  host::GridParamBlock block{};
  block.tag = host::kGridNamedAccount;
  block.steps = 2;
  // The branch is handed over as decimal text and goes with the account id to name the account.
  std::snprintf(block.branch, sizeof block.branch, "%d", b->nBranch);
  std::snprintf(block.accountId, sizeof block.accountId, "%s", "10002");
  block.noReverse = 1;
  // The text asks for 77 levels and the block for 2, which shows which of them wins.
  const Seen named = RunCommand(Context("10.00", "100", "77"), &block, {});
  EXPECT_EQ(named.account, "10002");
  EXPECT_EQ(named.steps, "2") << "the block's count, not the text's";
  EXPECT_FALSE(named.reverseShown);
  EXPECT_TRUE(named.actionsOn);
  // An account nobody is logged in as: no action can run.
  std::snprintf(block.accountId, sizeof block.accountId, "%s", "99999");
  const Seen nobody = RunCommand(Context("10.00", "100", "1"), &block, {});
  EXPECT_EQ(nobody.account, "");
  EXPECT_FALSE(nobody.actionsOn);
}

TEST_F(GridTrading, F1BuysOneOrderPerLevelAtSteppedPricesAndReportsTheAction) {
  BOOL result = FALSE;
  RunCommand(Context("10.00", "200", "3"), nullptr,
             {[](HWND h) {
                fyx::ui::PressKey(VK_F1);
                EXPECT_FALSE(Enabled(h, IDC_GRID_BUY)) << "one press, one grid";
                // Pressed again while the first grid is still out. A second grid would show below
                // as six orders instead of three.
                fyx::ui::PressKey(VK_F1);
              },
              Wait(3000), Wait(3000)},
             &result);
  EXPECT_TRUE(result);
  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 3u);
  const char* prices[] = {"10.00", "9.90", "9.80"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(orders[i].fields.at(f::kDirection), "0");
    EXPECT_EQ(orders[i].fields.at(f::kPrice), prices[i]);
    EXPECT_EQ(orders[i].fields.at(f::kQuantity), "200");
  }
  // Actions are reported by a number counted from 0 in key order: F1 is 0, F4 is 3 and F6 is 5.
  EXPECT_EQ(Port().Context().Params().at(host::kCtxGridAction), "0");
}

// No waiting step follows the press: the records are written within the click. Were the dialog
// still open afterwards, the hook would cancel it and the result would be FALSE.
TEST_F(GridTrading, F4AppendsRaisedSellRecordsToThePresetFile) {
  BOOL result = FALSE;
  RunCommand(Context("10.00", "300", "3"), nullptr, {Press(IDC_GRID_PRESET_SELL)}, &result);
  EXPECT_TRUE(result);
  EXPECT_EQ(Port().Context().Params().at(host::kCtxGridAction), "3");
  std::vector<YmdFileRecord> records;
  ASSERT_EQ(ReadYmdFile(File(a_), &records), YmdFileResult::kDone);
  ASSERT_EQ(records.size(), 3u);
  // A selling grid climbs: 10.00, 10.00 + 0.10, 10.00 + 0.20. The file keeps prices as floats,
  // hence the tolerance in the comparison.
  const float prices[] = {10.0f, 10.1f, 10.2f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(records[i].zqdm, kCode);
    EXPECT_EQ(records[i].bsflag, '1');
    EXPECT_EQ(std::int32_t{records[i].wtsl}, 300);  // packed fields go through values
    EXPECT_NEAR(float{records[i].wtjg}, prices[i], 1e-4);
    // The record's date is one number, year * 10000 + month * 100 + day, taken from the local
    // clock.
    SYSTEMTIME today{};
    GetLocalTime(&today);
    EXPECT_EQ(std::uint32_t{records[i].wtrq}, static_cast<std::uint32_t>(today.wYear * 10000 + today.wMonth * 100 + today.wDay));
  }
  // Preset records stay on this side; the host must not have seen an order.
  EXPECT_TRUE(Orders().empty());
}

TEST_F(GridTrading, APresetFileThatCannotBeWrittenIsReportedAndCancels) {
  const YmdFileAccess file = File(a_);
  // A directory standing where the file belongs makes the write fail, and the entry inside keeps
  // that directory from being empty.
  std::filesystem::create_directories(std::filesystem::path(file.path) / "blocked");
  BOOL result = TRUE;
  RunCommand(Context("10.00", "300", "2"), nullptr, {Press(IDC_GRID_PRESET_BUY)}, &result);
  // Removed before the checks, since a failing ASSERT leaves the test at once and the directory
  // would stay behind.
  std::filesystem::remove_all(file.path);
  EXPECT_FALSE(result);
  ASSERT_EQ(hostsim::HostBoxes().size(), 1u);
  EXPECT_EQ(hostsim::HostBoxes()[0].text, "增加预埋单失败!");
  EXPECT_EQ(hostsim::HostBoxes()[0].caption, "增加错误1");
}

// The two settings reach the presets by different ways: FSWTCS becomes fswtnum, while BFSGRID only
// sets the box's first state and the trader's choice then becomes bfswt.
TEST_F(GridTrading, F6AddsADipPresetPerLevelWithTheReverseChoice) {
  SysSettings.FSWTCS = 2;
  SysSettings.BFSGRID = FALSE;
  RunCommand(Context("10.00", "400", "3"), nullptr,
             {[](HWND h) {
                EXPECT_FALSE(Checked(h, IDC_GRID_REVERSE)) << "the stored setting";
                Click(h, IDC_GRID_REVERSE);
                EXPECT_TRUE(Checked(h, IDC_GRID_REVERSE));
                Click(h, IDC_GRID_DIP);
              }});
  EXPECT_TRUE(SysSettings.BFSGRID) << "the reverse choice is stored";
  std::vector<YmdInfo> presets;
  {
    // The list is shared, so it is read under its lock. The entries are copied by value and the
    // checks run after the lock is released.
    ScopedLock lock(*a_->pYmdLock);
    for (YmdInfo* y : a_->YmdList) presets.push_back(*y);
  }
  ASSERT_EQ(presets.size(), 3u);
  // A dip grid steps down from the entered price: 10.0, 10.0 - 0.1, 10.0 - 0.2.
  const double triggers[] = {10.0, 9.9, 9.8};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(presets[i].mdtype, 1);
    EXPECT_EQ(presets[i].bsflag, 0);
    EXPECT_NEAR(presets[i].cfjg, triggers[i], 1e-9);
    EXPECT_EQ(presets[i].wtsl, 400);
    EXPECT_TRUE(presets[i].bfswt);
    EXPECT_EQ(presets[i].fswtnum, 2);
    EXPECT_TRUE(presets[i].BRUNNING);
  }
  EXPECT_EQ(Port().Context().Params().at(host::kCtxGridAction), "5");
}

// Each refusal must give exactly one box, leave the dialog open and send no order.
TEST_F(GridTrading, EntriesThatMakeNoGridAreRefused) {
  struct Case {
    const char* name;
    std::map<int, std::string> params;
    const char* message;
  };
  // A null message marks the case that edits the dialog before pressing the button. In the last
  // case the step is 0.10, so the third level would be 0.15 - 0.20 = -0.05.
  const Case cases[] = {
      {"no price", Context("", "100", "1"), "请输入委托价格!"},
      {"no step for several levels", {{host::kCtxCode, kCode}, {host::kCtxPrice, "10.00"}, {host::kCtxQuantity, "100"}, {host::kCtxGridSteps, "1"}}, nullptr},
      {"a level at 0", Context("0.15", "100", "3"), "请输入网格间距!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fyx::ui::ClearRecordedMessageBoxes();
    RunCommand(c.params, nullptr, {[&](HWND h) {
                 if (c.message == nullptr) {
                   // One level opens with an empty step, which is allowed; raising the count to 3
                   // makes the step necessary.
                   TypeInto(h, IDC_GRID_STEPS, "3");
                   TypeInto(h, IDC_GRID_STEP, "");
                 }
                 Click(h, IDC_GRID_BUY);
                 EXPECT_TRUE(IsWindow(h));
               }});
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message ? c.message : "请输入网格间距!"});
  }
  EXPECT_TRUE(Orders().empty());
}

// Runs all eight buttons with the same entries, so that only the direction of the grid decides
// whether it is refused.
TEST_F(GridTrading, OnlyGridsThatStepDownNeedTheirLowestLevelAboveZero) {
  // 0.50 with a step of 0.10 and 8 levels: the lowest level of a downward
  // grid would be -0.20; an upward grid ends at 1.20.
  struct Case {
    int button;
    bool down;
  };
  const Case cases[] = {
      {IDC_GRID_BUY, true},          {IDC_GRID_SELL, false},       {IDC_GRID_PRESET_BUY, true},
      {IDC_GRID_PRESET_SELL, false}, {IDC_GRID_CHASE, false},      {IDC_GRID_DIP, true},
      {IDC_GRID_TAKE_PROFIT, false}, {IDC_GRID_STOP_LOSS, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    fyx::ui::ClearRecordedMessageBoxes();
    // The wait gives F2's orders time to be answered. A refused grid leaves the dialog open until
    // the hook cancels it.
    const Seen seen = RunCommand(Context("0.50", "100", "8"), nullptr, {Press(c.button), Wait(3000)});
    // The levels worked out above hold only for this step.
    ASSERT_EQ(seen.step, "0.10");
    const std::vector<std::string> boxes = BoxTexts();
    // Looks for the one text among the boxes, so a box shown for another reason does not count as
    // this refusal.
    const bool refused = std::find(boxes.begin(), boxes.end(), "请输入网格间距!") != boxes.end();
    EXPECT_EQ(refused, c.down);
  }
  const auto orders = Orders();
  // The log is not cleared between the cases, so this is the total of all eight: one order for
  // each level of the single grid that trades at once and steps up.
  ASSERT_EQ(orders.size(), 8u) << "only F2's sells";
  EXPECT_EQ(orders.back().fields.at(f::kPrice), "1.20");
}

// Runs both order buttons with the box off and on. Only kOrderStatus follows the box; kFillDate
// and kFswtNum are the same in each run.
TEST_F(GridTrading, F1AndF2OrdersCarryTheReverseMarkTheBoxShows) {
  SysSettings.FSWTCS = 3;
  SysSettings.BNOLIMITFSWT = TRUE;
  for (const BOOL stored : {FALSE, TRUE}) {
    for (const int button : {IDC_GRID_BUY, IDC_GRID_SELL}) {
      SCOPED_TRACE(std::to_string(stored) + " " + std::to_string(button));
      SysSettings.BFSGRID = stored;
      Host().Requests().ClearLog();
      // Starts as the opposite of the expected value, so a step that never ran fails the check.
      bool shown = !stored;
      RunCommand(Context("10.00", "100", "2"), nullptr,
                 {[&](HWND h) {
                    // Read before the click, because the action may close the dialog.
                    shown = Checked(h, IDC_GRID_REVERSE);
                    Click(h, button);
                  },
                  Wait(3000)});
      EXPECT_EQ(shown, stored != FALSE);
      const auto orders = Orders();
      ASSERT_EQ(orders.size(), 2u);
      for (const auto& o : orders) {
        EXPECT_EQ(o.fields.at(f::kOrderStatus), stored ? "1" : "0");
        EXPECT_EQ(o.fields.at(f::kFillDate), "1");
        EXPECT_EQ(o.fields.at(f::kFswtNum), "3");
      }
    }
  }
}

// F3/F4 store no record for a code the host does not know, nor one with a
// shareholder code of another market; they say why and keep the entries.
TEST_F(GridTrading, PresetRecordsOnlyForAKnownCodeWithTheAccountsCodeOfItsMarket) {
  // The account keeps no Shenzhen code.
  a_->GddmSetMarks[GddmDefaultMark(MarketSlotOfClass(0))] = 0;
  struct Case {
    const char* code;
    int button;
    const char* said;
  } cases[] = {
      {"999999", IDC_GRID_PRESET_BUY, "999999"},
      {"000001", IDC_GRID_PRESET_SELL, "股东代码"},
      {"000001", IDC_GRID_PRESET_BUY, "股东代码"},
  };
  // The first code is unknown and the box must name it; 000001 is a known Shenzhen code, so there
  // the missing shareholder code is what stops the record.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.button));
    fyx::ui::ClearRecordedMessageBoxes();
    std::map<int, std::string> params = Context("10.00", "300", "2");
    params[host::kCtxCode] = c.code;
    std::string priceAfter;
    RunCommand(params, nullptr, {[&](HWND h) {
                 Click(h, c.button);
                 EXPECT_TRUE(IsWindow(h)) << "the dialog stays";
                 priceAfter = Text(h, IDC_GRID_PRICE);
               }});
    EXPECT_EQ(priceAfter, "10.00");
    std::vector<YmdFileRecord> records;
    // The result is not looked at: a file that was never created and one without records are both
    // right here.
    ReadYmdFile(File(a_), &records);
    EXPECT_TRUE(records.empty());
    bool said = false;
    for (const std::string& t : BoxTexts()) said = said || t.find(c.said) != std::string::npos;
    EXPECT_TRUE(said);
  }
}

// F1 and F2 wait for their orders, never for ever: Cancel does nothing while
// they are out, so the action is reported whenever orders went; once the
// records' wait is over the pieces the throttle still holds are dropped
// unsent, the trader is told once what went and that its outcome is
// unknown, and nothing leaves afterwards.
TEST_F(GridTrading, CancelWaitsForTheGridsOrdersAndTheBoundedWaitEndsIt) {
  enum class Answers { kLate, kLost, kLostThrottled };
  struct Case {
    const char* what;
    Answers answers;
    size_t sent;       // orders that left
    const char* said;  // in the one box ("" = no box)
  };
  const Case cases[] = {
      {"answered after 5 s", Answers::kLate, 3, ""},
      {"every answer lost", Answers::kLost, 3, "网格委托已发出 3 笔，其中 3 笔没有收到应答"},
      {"the first answer lost, two levels held by the throttle", Answers::kLostThrottled, 1,
       "网格委托已发出 1 笔，其中 1 笔没有收到应答，委托结果未知；2 笔未发出"},
  };
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Afresh();
    // With control on and a rate of 0 one order is let out at a time; the following levels are
    // held until its answer frees the place.
    a_->bControlSendReq = c.answers == Answers::kLostThrottled ? 1 : 0;
    a_->nReqNumPerSecond = 0;
    Host().Requests().SetPolicy(host::fn::kOrder, c.answers == Answers::kLate ? hostsim::FunctionPolicy::Delay(5000)
                                                                              : hostsim::FunctionPolicy::Drop());
    BOOL result = FALSE;
    RunCommand(Context("10.00", "200", "3"), nullptr,
               {[&](HWND h) {
                  fyx::ui::PressKey(VK_F1);
                  Click(h, IDCANCEL);
                  EXPECT_TRUE(IsWindow(h)) << "orders are out: their answers decide";
                },
                Wait(kRequestWaitMs - 2000),
                [](HWND h) {
                  Click(h, IDCANCEL);
                  EXPECT_TRUE(IsWindow(h)) << "still within the wait";
                },
                Wait(4000), Wait(4000)},
               &result);
    // TRUE even when every answer was lost: orders have left, so the host must hear of the action.
    EXPECT_TRUE(result);
    EXPECT_EQ(Port().Context().Params().at(host::kCtxGridAction), "0");
    EXPECT_EQ(Orders().size(), c.sent);
    if (*c.said) {
      ASSERT_EQ(BoxTexts().size(), 1u) << "told once";
      EXPECT_NE(BoxTexts()[0].find(c.said), std::string::npos) << BoxTexts()[0];
    } else {
      EXPECT_TRUE(BoxTexts().empty());
    }
    // Nothing leaves later, and the throttle's place came back.
    Host().Requests().ClearPolicies();
    // Goes past another full wait and then lets the lost answers arrive. They free the throttle's
    // place, which must not send the dropped levels after all.
    fyx::ui::PumpFor(kRequestWaitMs + 2000);
    Host().Requests().ReleaseDropped();
    fyx::ui::PumpFor(1000);
    EXPECT_EQ(Orders().size(), c.sent);
    EXPECT_EQ(ThrottlePlacesTaken(a_), 0);
    EXPECT_EQ(HeldRequestCount(a_), 0);
  }
  a_->bControlSendReq = 0;
}

// A grid on an account that lets one order out at a time: the first level
// goes and gets no answer, the others are held. The account's logout or the
// next trading day ends the grid at once, without the wait: the first level
// is of unknown outcome, the held ones are dropped and said, and none of
// them leaves on the new day or when the place comes back.
TEST_F(GridTrading, HeldLevelsAreDroppedAndToldWhenTheAccountLogsOutOrTheDayChanges) {
  enum class Stop { kLogout, kNextDay };
  const struct {
    const char* what;
    Stop stop;
  } cases[] = {{"its account logs out", Stop::kLogout}, {"the next trading day", Stop::kNextDay}};
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Afresh();
    // A new account for each case, because the first case logs its account out.
    ClientInfo* rec = LogIn(c.stop == Stop::kLogout ? "20001" : "20002");
    // The context names no account, so the dialog takes the current one; this makes it the new
    // login.
    harness_->SetActive(clients_.back());
    fyx::ui::PumpFor(100);
    rec->bControlSendReq = 1;
    rec->nReqNumPerSecond = 0;
    Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Drop());
    BOOL result = FALSE;
    size_t heldAtFirst = 0;
    const DWORD start = GetTickCount();
    DWORD jumped = 0;
    RunCommand(Context("10.00", "200", "3"), nullptr,
               {[&](HWND h) {
                  fyx::ui::PressKey(VK_F1);
                  // Counted for this window right after the key: of three levels one is out, so
                  // two are held.
                  heldAtFirst = static_cast<size_t>(HeldRequestCount(rec, h));
                  if (c.stop == Stop::kLogout) {
                    harness_->Logout(clients_.back());
                  } else {
                    Host().Broker().NextTradingDay();
                    // The jump also moves GetTickCount, so it is kept here and taken off the
                    // elapsed time below. 24 hours are 86,400,000 ms, far more than the wait being
                    // measured.
                    jumped = 24 * 3600 * 1000;
                    fyx::JumpClock(jumped);
                  }
                },
                Wait(3000), Wait(kRequestWaitMs)},
               &result);
    EXPECT_EQ(heldAtFirst, 2u);
    EXPECT_LT(GetTickCount() - start - jumped, static_cast<DWORD>(kRequestWaitMs)) << "ended at once, not by the wait";
    EXPECT_TRUE(result) << "an order went: the action ran";
    EXPECT_EQ(Port().Context().Params().at(host::kCtxGridAction), "0");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "网格委托已发出 1 笔，其中 1 笔没有收到应答，委托结果未知；2 笔未发出。请查看委托后再操作!\r\n"
                              "帐户已经退出或已到新的交易日，委托未发出!"});
    Host().Requests().ClearPolicies();
    // The late answer gives the place back, the moment at which a level still held would leave.
    Host().Requests().ReleaseDropped();
    fyx::ui::PumpFor(kRequestWaitMs + 2000);
    ASSERT_EQ(Orders().size(), 1u) << "the held levels never leave";
    EXPECT_EQ(Orders()[0].fields.at(f::kPrice), "10.00");
    // The record is read only in the case where its account has not been logged out.
    if (c.stop == Stop::kNextDay) {
      EXPECT_EQ(HeldRequestCount(rec), 0);
    }
  }
}

// While F1's orders are out a second action is refused and says why; F1
// sends nothing more and F6 stores no preset.
TEST_F(GridTrading, ASecondActionWhileTheGridsOrdersAreOutIsRefused) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(5000));
  BOOL result = FALSE;
  std::vector<std::string> said;
  RunCommand(Context("10.00", "200", "2"), nullptr,
             {[&](HWND h) {
                fyx::ui::PressKey(VK_F1);
                fyx::ui::PressKey(VK_F1);
                fyx::ui::PressKey(VK_F6);
                said = BoxTexts();
                EXPECT_TRUE(IsWindow(h));
              },
              Wait(6000), Wait(1000)},
             &result);
  // Two equal boxes, one for the second F1 and one for F6.
  EXPECT_EQ(said, std::vector<std::string>(2, "网格委托正在等待应答，请等待本次委托结束后再操作!"));
  EXPECT_TRUE(result);
  // F6 would have reported 5.
  EXPECT_EQ(Port().Context().Params().at(host::kCtxGridAction), "0") << "the action that ran";
  EXPECT_EQ(Orders().size(), 2u);
  ScopedLock lock(*a_->pYmdLock);
  EXPECT_TRUE(a_->YmdList.empty());
}

// Every reason the grid's levels were refused or never left is told, once
// each: here the host refuses the first level and its lock stops the two
// held behind it. Nothing went, so the dialog stays with the entries.
TEST_F(GridTrading, EveryReasonTheGridsLevelsWereRefusedIsTold) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  a_->bControlSendReq = 1;
  a_->nReqNumPerSecond = 0;
  hostsim::FunctionPolicy refused = hostsim::FunctionPolicy::Failure("资金不足");
  // The delay lets the next step's lock come first. The refusal then frees the throttle's place,
  // and the held levels meet the lock when their turn comes.
  refused.delayMs = 1000;
  Host().Requests().SetPolicy(host::fn::kOrder, refused);
  BOOL result = TRUE;
  bool actionsOn = false;
  std::string price;
  RunCommand(Context("10.00", "200", "3"), nullptr,
             {[this](HWND) {
                fyx::ui::PressKey(VK_F1);
                // Set after F1, so the first level had already left and only the two held ones are
                // stopped.
                Port().SetTradeLocked(true);
              },
              Wait(3000),
              [&](HWND h) {
                // Read in a last step, while the dialog is still there; after it the hook cancels,
                // which gives the FALSE below.
                actionsOn = Enabled(h, IDC_GRID_BUY);
                price = Text(h, IDC_GRID_PRICE);
              }},
             &result);
  // Lifted before the checks, so that an ASSERT leaving the test early does not leave the lock on.
  Port().SetTradeLocked(false);
  EXPECT_FALSE(result);
  EXPECT_TRUE(actionsOn);
  EXPECT_EQ(price, "10.00");
  EXPECT_EQ(Orders().size(), 1u);
  ASSERT_EQ(BoxTexts().size(), 1u) << "told once";
  EXPECT_NE(BoxTexts()[0].find("资金不足"), std::string::npos) << BoxTexts()[0];
  EXPECT_NE(BoxTexts()[0].find("交易系统已经锁定"), std::string::npos) << BoxTexts()[0];
  a_->bControlSendReq = 0;
}

}  // namespace
}  // namespace dialogs_test
