// The holding take-profit/stop-loss dialog: what it shows for an account's
// holding and rule, the checks of "设 置" with their messages and focus, the
// confirmation text, what it stores (update in place, switch off, create),
// when it closes, and the command that opens it.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "core/trading_dialogs.h"
#include "dialogs/gf_zyzs_dlg.h"
#include "host/call_context.h"
#include "host/host_codes.h"
#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "resources/gf_zyzs_dialog.h"
#include "services/account_snapshots.h"
#include "tests/dialogs/dialog_fixture.h"
#include "triggers/triggered_order.h"

namespace dialogs_test {
namespace {

// The multi-account panel's stand-in: takes each rule notice block (and
// frees it, as the panel does).
std::vector<std::pair<ClientInfo*, ZyzsInfo>>& Told() {
  // Function-local static, so the window procedure and the tests share one list. It outlives each
  // test, which is why SetUp empties it.
  static std::vector<std::pair<ClientInfo*, ZyzsInfo>> told;
  return told;
}
// The block in wp is an array of pointers: slot 0 is the account and slots 1 to lp are its rules,
// so lp = 1 means a block of two pointers. ClaimYmdNotice has to succeed before the block is read;
// when it refuses, the block is neither read nor freed here.
LRESULT ZyzsPanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ZYZS_CHANGED) {
    void** block = reinterpret_cast<void**>(wp);
    if (!ClaimYmdNotice(block)) return 0;
    // Each rule is copied by value, so a test can still compare it after the account's own record
    // has been changed or removed.
    for (LPARAM i = 0; i < lp; ++i)
      Told().emplace_back(static_cast<ClientInfo*>(block[0]), *static_cast<ZyzsInfo*>(block[i + 1]));
    // Frees only the pointer array. The account and the rules it points to are left alone.
    delete[] block;
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// Each test starts with account 10001 logged in, holding 1000 shares at a cost of 9.50. Tests
// build the dialog with Make, drive it through Run, and then compare three places: the message
// boxes, the account's rules in memory (Rules) and the user profile (StoredRules).
class GfZyzsDialog : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    Told().clear();
    a_ = LogIn("10001");
  }
  // The global handle is cleared before the window is destroyed, so nothing that still looks at it
  // during the teardown finds a dead window. It is cleared for tests that never made a panel too.
  void TearDown() override {
    g_hVipPanelWnd = nullptr;
    if (panel_) DestroyWindow(panel_);
    DialogFixture::TearDown();
  }
  // Makes the window that receives rule notices; the caller still has to put it in g_hVipPanelWnd.
  // Call it once per test, as panel_ remembers a single window for TearDown to destroy.
  HWND ZyzsPanel() {
    // A window class stays registered for the whole process and a second registration under the
    // same name fails, so the static initialiser does it on the first call only.
    static const bool once = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = ZyzsPanelProc;
      wc.lpszClassName = "DialogsTestZyzsPanel";
      RegisterClass(&wc);
      return true;
    }();
    (void)once;
    panel_ = CreateWindowEx(0, "DialogsTestZyzsPanel", "vip", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                            nullptr, nullptr);
    return panel_;
  }

  // The dialog as the command builds it, offering accounts.
  std::unique_ptr<CGfZyzsDlg> Make(std::vector<ClientInfo*> accounts) {
    // The order of accounts becomes the order of the dialog's list, so Pick(h, IDC_ZYZS_ACCOUNT,
    // 1) later means the second pointer passed here. Code and name are set before the dialog runs
    // because its first load depends on them; a test that wants another code overwrites m_strZqdm
    // between Make and Run.
    auto dlg = std::make_unique<CGfZyzsDlg>(addin_.get(), nullptr, 0);
    dlg->m_strZqdm = kCode;
    dlg->m_strZqmc = kName;
    for (ClientInfo* r : accounts) dlg->m_apClient[dlg->m_nClientCount++] = r;
    return dlg;
  }

  // Puts a rule straight into the account's memory, past the dialog and without writing the user
  // profile. The set callback runs after the defaults, so it can override any of them, and before
  // the lock is taken, while no other code can see the record. The account's list holds the record
  // afterwards; the returned pointer is only for reaching into it.
  static ZyzsInfo* AddRule(ClientInfo* r, const std::function<void(ZyzsInfo&)>& set) {
    auto* z = new ZyzsInfo();
    std::snprintf(z->zqdm, sizeof z->zqdm, "%s", kCode);
    z->cbj = 9.8;
    z->setcode = 1;
    z->xsflag = 2;
    set(*z);
    ScopedLock lock(*r->pZyzsLock);
    // List and index must both point to the same record: the list is what Rules walks, the index
    // finds a rule by its code. Adding or removing in one alone leaves them out of step.
    r->ZyzsList.push_back(z);
    r->ZyzsIndex[z->zqdm] = z;
    return z;
  }
  // Returns copies made under the lock, so the assertions can run without it even if the engine
  // changes or removes a record meanwhile.
  static std::vector<ZyzsInfo> Rules(ClientInfo* r) {
    std::vector<ZyzsInfo> out;
    ScopedLock lock(*r->pZyzsLock);
    for (ZyzsInfo* z : r->ZyzsList) out.push_back(*z);
    return out;
  }
  // The rules as the account's user profile holds them: zqdm and the
  // switches of each stored ITEM.
  std::vector<std::string> StoredRules(hostsim::SimClient* c) {
    // Each entry is the code, a space, then the take-profit, stop-loss and pull-back switches run
    // together: "600000 YESNOYES" means profit on, loss off, pull-back on. A missing list gives an
    // empty result and a missing attribute an empty piece of text.
    std::vector<std::string> out;
    IXMLProfile* p = c->User()->GetUserProfile();
    XmlNode list = p->FindPath("ROOT/vip/zyzs");
    for (XmlNode n = list ? p->GetFirstChild(list) : nullptr; n; n = p->GetNextSibling(n)) {
      auto attr = [&](const char* name) {
        const char* v = p->GetAttribute(n, name);
        return std::string(v ? v : "");
      };
      out.push_back(attr("zqdm") + " " + attr("bzy") + attr("bzs") + attr("bhl"));
    }
    return out;
  }

  // Sets the switches and amounts of a rule the way the user does.
  static void Tick(HWND h, int id, bool on) {
    // A click toggles the box, so it is sent only when the state differs; an unconditional click
    // would switch off a box that is already on. Going through a click also runs the dialog's
    // handler, which enables the matching amount fields.
    if (Checked(h, id) != on) Click(h, id);
  }

  ClientInfo* a_ = nullptr;
  HWND panel_ = nullptr;
};

// Covers the state before any rule exists: figures come from the holding, all three parts are off
// and their fields disabled, the unit is percent and the validity unlimited.
TEST_F(GfZyzsDialog, OpensOnTheHoldingWithTheDefaultsAndTheHostsControls) {
  auto dlg = Make({a_});
  Run(*dlg, {[&](HWND h) {
    char caption[128] = {};
    GetWindowText(h, caption, sizeof caption);
    EXPECT_STREQ(caption, "600000 浦发银行 止盈止损设置");
    EXPECT_EQ(SelectedText(h, IDC_ZYZS_ACCOUNT), "10001");
    EXPECT_EQ(Text(h, IDC_ZYZS_HELD), "1000");
    EXPECT_EQ(Text(h, IDC_ZYZS_SELLABLE), "1000");
    EXPECT_EQ(Text(h, IDC_ZYZS_COST), "9.50") << "the stock's own two decimals";
    for (int box : {IDC_ZYZS_PROFIT_UNIT, IDC_ZYZS_LOSS_UNIT, IDC_ZYZS_THRESHOLD_UNIT}) {
      EXPECT_EQ(Count(h, box), 5);
      EXPECT_EQ(SelectedText(h, box), "%");
    }
    EXPECT_EQ(SelectedText(h, IDC_ZYZS_VALIDITY), "永远有效");
    EXPECT_FALSE(Shown(h, IDC_ZYZS_MINUTES));
    EXPECT_FALSE(Shown(h, IDC_ZYZS_MINUTES_LABEL));
    EXPECT_TRUE(Checked(h, IDC_ZYZS_AUTO));
    for (int id : {IDC_ZYZS_PROFIT_ON, IDC_ZYZS_LOSS_ON, IDC_ZYZS_PULLBACK_ON}) EXPECT_FALSE(Checked(h, id));
    for (int id : {IDC_ZYZS_PROFIT, IDC_ZYZS_PROFIT_UNIT, IDC_ZYZS_LOSS, IDC_ZYZS_LOSS_UNIT, IDC_ZYZS_THRESHOLD,
                   IDC_ZYZS_THRESHOLD_UNIT, IDC_ZYZS_PULLBACK})
      EXPECT_FALSE(Enabled(h, id)) << id;
    // Collects only the controls whose parent is this dialog and whose window really is the dialog
    // item with that id. A control that was requested but never put in place would therefore be
    // missing from the map.
    std::map<UINT, std::string> hosted;
    for (const auto& c : side_->Controls())
      if (c.parent == h && c.window != nullptr && c.window == GetDlgItem(h, static_cast<int>(c.id)))
        hosted[c.id] = c.className;
    const std::map<UINT, std::string> expected = {
        {IDCANCEL, "ButtonEx"},        {IDC_ZYZS_SET, "ButtonEx"},     {IDC_ZYZS_PROFIT_ON, "CheckBoxEx"},
        {IDC_ZYZS_LOSS_ON, "CheckBoxEx"}, {IDC_ZYZS_PULLBACK_ON, "CheckBoxEx"}, {IDC_ZYZS_AUTO, "CheckBoxEx"}};
    // Comparing whole maps fails on an extra hosted control as well as on a missing one or a wrong
    // class.
    EXPECT_EQ(hosted, expected);
    // The check boxes enable their own amounts.
    Click(h, IDC_ZYZS_LOSS_ON);
    EXPECT_TRUE(Enabled(h, IDC_ZYZS_LOSS));
    EXPECT_TRUE(Enabled(h, IDC_ZYZS_LOSS_UNIT));
    EXPECT_FALSE(Enabled(h, IDC_ZYZS_PROFIT));
    // Entry 0 is the validity counted in minutes, the only choice here that brings up the minutes
    // field and its label.
    Pick(h, IDC_ZYZS_VALIDITY, 0);
    EXPECT_TRUE(Shown(h, IDC_ZYZS_MINUTES));
    EXPECT_TRUE(Enabled(h, IDC_ZYZS_MINUTES));
    EXPECT_TRUE(Shown(h, IDC_ZYZS_MINUTES_LABEL));
    // Enter gives the OK command: nothing happens.
    SendMessage(h, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindow(h));
  }});
  // The object goes first, so the count below also covers controls released in its destructor.
  dlg.reset();
  EXPECT_EQ(side_->LiveControls(), 0) << "the dialog hands its host controls back";
}

TEST_F(GfZyzsDialog, ShowsAStoredRuleInItsUnits) {
  struct Case {
    int unit;
    double amount;
    const char* shown;
    const char* unitText;
  };
  // The unit number is the position in the unit box, and each unit has its own number of decimals:
  // yuan three, fen one, li none, percent two. For the price units that is the same step of one
  // li, since 0.001 yuan = 0.1 fen = 1 li; so 0.5 yuan shows as "0.500" and 2.5 fen as "2.5".
  const Case cases[] = {{1, 0.5, "0.500", "元"}, {4, 12, "12", "厘"}, {0, 5, "5.00", "%"}, {3, 2.5, "2.5", "分"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitText);
    {
      // Removes the previous case's rule, clearing the index too so that it keeps no pointer to a
      // deleted record. The inner block gives up the lock before AddRule takes it again.
      ScopedLock lock(*a_->pZyzsLock);
      for (ZyzsInfo* z : a_->ZyzsList) delete z;
      a_->ZyzsList.clear();
      a_->ZyzsIndex.clear();
    }
    AddRule(a_, [&](ZyzsInfo& z) {
      z.bzs = TRUE;
      z.zslx = c.unit;
      z.zsbl = c.amount;
      z.bcftip = 1;
      z.cycle_type = 0;
      z.cycle_nminute = 30;
    });
    auto dlg = Make({a_});
    Run(*dlg, {[&](HWND h) {
      EXPECT_TRUE(Checked(h, IDC_ZYZS_LOSS_ON));
      EXPECT_TRUE(Enabled(h, IDC_ZYZS_LOSS));
      EXPECT_EQ(Text(h, IDC_ZYZS_LOSS), c.shown);
      EXPECT_EQ(SelectedText(h, IDC_ZYZS_LOSS_UNIT), c.unitText);
      // With a rule stored, the cost is the rule's 9.8 shown with three decimals, not the
      // holding's "9.50".
      EXPECT_EQ(Text(h, IDC_ZYZS_COST), "9.800");
      EXPECT_FALSE(Checked(h, IDC_ZYZS_AUTO)) << "the rule asks before it orders";
      EXPECT_EQ(SelectedText(h, IDC_ZYZS_VALIDITY), "N分钟内有效");
      EXPECT_TRUE(Shown(h, IDC_ZYZS_MINUTES));
      EXPECT_EQ(Text(h, IDC_ZYZS_MINUTES), "30");
    }});
  }
}

// Every case starts from a fresh dialog with no rule and spoils one thing, so the single message
// must name that fault. The wording follows the chosen unit, and the focus must land on the field
// to correct.
TEST_F(GfZyzsDialog, EachFaultHasItsMessageAndFocusAndStoresNothing) {
  struct Case {
    const char* name;
    std::function<void(HWND)> input;
    const char* message;
    int focus;
  };
  const Case cases[] = {
      {"no cost", [](HWND h) { TypeInto(h, IDC_ZYZS_COST, ""); }, "请输入成本价!", IDC_ZYZS_COST},
      {"profit 0 in yuan",
       [](HWND h) {
         Tick(h, IDC_ZYZS_PROFIT_ON, true);
         Pick(h, IDC_ZYZS_PROFIT_UNIT, 1);
         TypeInto(h, IDC_ZYZS_PROFIT, "0");
       },
       "请输入每股盈利(元)!", IDC_ZYZS_PROFIT},
      {"loss empty in li",
       [](HWND h) {
         // The amount is never typed: for a new rule the field starts empty, and empty is refused
         // just like 0.
         Tick(h, IDC_ZYZS_LOSS_ON, true);
         Pick(h, IDC_ZYZS_LOSS_UNIT, 4);
       },
       "请输入每股亏损(厘)", IDC_ZYZS_LOSS},
      {"threshold 0, before the percent",
       [](HWND h) {
         // Threshold and pull-back percent are both empty here, so the one message also fixes the
         // order of the two checks.
         Tick(h, IDC_ZYZS_PULLBACK_ON, true);
         Pick(h, IDC_ZYZS_THRESHOLD_UNIT, 2);
       },
       "请输入每股盈利(角)", IDC_ZYZS_THRESHOLD},
      {"no pull-back percent",
       [](HWND h) {
         Tick(h, IDC_ZYZS_PULLBACK_ON, true);
         TypeInto(h, IDC_ZYZS_THRESHOLD, "10");
       },
       "请输入盈利后回落比例(%)", IDC_ZYZS_PULLBACK},
      {"minutes 0",
       [](HWND h) {
         // The stop-loss itself is complete, 5 percent of the loaded cost, which leaves the
         // minutes as the only fault.
         Tick(h, IDC_ZYZS_LOSS_ON, true);
         TypeInto(h, IDC_ZYZS_LOSS, "5");
         Pick(h, IDC_ZYZS_VALIDITY, 0);
         TypeInto(h, IDC_ZYZS_MINUTES, "0");
       },
       "请输入有效分钟数!", IDC_ZYZS_MINUTES},
      {"a percent of a cost of 0",
       [](HWND h) {
         // The unit stays at percent, and a percentage of 0 gives no price to compare with. The
         // same cost of 0 is accepted when the amount is in yuan, as the test of the cancelled
         // confirmation shows.
         TypeInto(h, IDC_ZYZS_COST, "0");
         Tick(h, IDC_ZYZS_LOSS_ON, true);
         TypeInto(h, IDC_ZYZS_LOSS, "5");
       },
       "请输入成本价!", IDC_ZYZS_COST},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Recorded boxes pile up across the loop; without clearing, the second case would also see the
    // first one's message.
    fyx::ui::ClearRecordedMessageBoxes();
    // Answering OK makes the test strict: if a check let the input through, the confirmation would
    // be accepted and a rule would turn up in Rules.
    hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
    auto dlg = Make({a_});
    HWND focus = nullptr;
    Run(*dlg, {[&](HWND h) {
                 c.input(h);
                 Click(h, IDC_ZYZS_SET);
                 focus = GetFocus();
                 EXPECT_EQ(focus, GetDlgItem(h, c.focus));
               }});
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(Rules(a_).empty());
  }
}

TEST_F(GfZyzsDialog, ConfirmsTheRuleInWordsAndCreatesItForTheOneAccount) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  // Has to be in place before the set is clicked, as the notice is sent to whatever window this
  // global names at that time.
  g_hVipPanelWnd = ZyzsPanel();
  auto dlg = Make({a_});
  const INT_PTR r = Run(*dlg, {[&](HWND h) {
    TypeInto(h, IDC_ZYZS_COST, "10");
    Tick(h, IDC_ZYZS_PROFIT_ON, true);
    Pick(h, IDC_ZYZS_PROFIT_UNIT, 1);
    TypeInto(h, IDC_ZYZS_PROFIT, "0.5");
    Tick(h, IDC_ZYZS_PULLBACK_ON, true);
    TypeInto(h, IDC_ZYZS_THRESHOLD, "10");
    TypeInto(h, IDC_ZYZS_PULLBACK, "30");
    // Automatic ordering off is stored as bcftip = 1 and adds the line about asking the user to
    // the confirmation.
    Tick(h, IDC_ZYZS_AUTO, false);
    Click(h, IDC_ZYZS_SET);
  }});
  EXPECT_EQ(r, IDOK) << "one account offered: the set closes the dialog";
  ASSERT_EQ(BoxTexts().size(), 1u);
  // The whole text is compared, so the order of the parts, the blank lines and the decimals are
  // all fixed. A part that is off still gets a line, here the stop-loss, and each amount uses its
  // own unit's format: 0.5 yuan becomes 0.500, the threshold of 10 percent becomes 10.00%.
  EXPECT_EQ(BoxTexts()[0],
            "资金帐号:10001\r\n\r\n证券代码: 600000  浦发银行 \r\n\r\n成本价: 10.000\r\n\r\n"
            "每股盈利0.500元后，止盈卖出\r\n\r\n不启用止损功能\r\n\r\n每股盈利10.00%后,盈利回落%30时,获利卖出\r\n"
            "\r\n触发后，提示用户是否止盈、止损或获利!\r\n\r\n时效类型: 永远有效");
  const std::vector<ZyzsInfo> rules = Rules(a_);
  ASSERT_EQ(rules.size(), 1u);
  const ZyzsInfo& z = rules[0];
  EXPECT_STREQ(z.zqdm, kCode);
  EXPECT_STREQ(z.zqmc, kName);
  EXPECT_EQ(z.setcode, 1);
  EXPECT_EQ(z.xsflag, 2);
  EXPECT_DOUBLE_EQ(z.cbj, 10.0);
  EXPECT_TRUE(z.bzy);
  // zylx is the position picked in the unit box, so 1 is yuan and zybl is 0.5 yuan per share, not
  // a percentage.
  EXPECT_EQ(z.zylx, 1);
  EXPECT_DOUBLE_EQ(z.zybl, 0.5);
  EXPECT_FALSE(z.bzs);
  EXPECT_TRUE(z.bhl);
  // dhlbl is the gain that has to be reached first, hlbl the pull-back after it: 10 and 30 as
  // typed.
  EXPECT_DOUBLE_EQ(z.dhlbl, 10);
  EXPECT_DOUBLE_EQ(z.hlbl, 30);
  EXPECT_EQ(z.bcftip, 1);
  // Type 2 is the unlimited validity the dialog starts with, and it stores 0 minutes. Type 0 is
  // the one that uses cycle_nminute.
  EXPECT_EQ(z.cycle_type, 2);
  EXPECT_EQ(z.cycle_nminute, 0);
  EXPECT_EQ(z.mdsj.year, 2026);
  EXPECT_EQ(StoredRules(clients_[0]), std::vector<std::string>{"600000 YESNOYES"});
  // The panel was told once, with the account and the stored rule.
  ASSERT_EQ(Told().size(), 1u);
  EXPECT_EQ(Told()[0].first, a_);
  EXPECT_STREQ(Told()[0].second.zqdm, kCode);
  EXPECT_TRUE(Told()[0].second.bzy);
}

// Runs two sets in one dialog, which is possible only because several accounts are offered; with
// one account the first set would close it. Both sets act on the first account, which already has
// the rule.
TEST_F(GfZyzsDialog, ASecondSetUpdatesTheRuleInPlaceAndOffSwitchesItOff) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  ZyzsInfo* stored = AddRule(a_, [](ZyzsInfo& z) {
    z.bzs = TRUE;
    z.zslx = 1;
    z.zsbl = 0.3;
  });
  ClientInfo* b = LogIn("10002");
  ClientInfo* c = LogIn("10003");
  auto dlg = Make({a_, b, c});
  const INT_PTR r = Run(*dlg, {[&](HWND h) {
                                 // A rule the engine does not hold is updated in place.
                                 TypeInto(h, IDC_ZYZS_LOSS, "0.8");
                                 Click(h, IDC_ZYZS_SET);
                                 EXPECT_TRUE(IsWindow(h)) << "three accounts: the dialog stays open";
                               },
                               [&](HWND h) {
                                 Tick(h, IDC_ZYZS_LOSS_ON, false);
                                 Click(h, IDC_ZYZS_SET);
                               }});
  // A set does not end the dialog here, so the run finishes with cancel although both sets were
  // confirmed.
  EXPECT_EQ(r, IDCANCEL);
  ASSERT_EQ(BoxTexts().size(), 2u);
  EXPECT_NE(BoxTexts()[0].find("每股亏损0.800元后，止损卖出"), std::string::npos) << BoxTexts()[0];
  EXPECT_NE(BoxTexts()[1].find("不启用止损功能"), std::string::npos);
  EXPECT_EQ(BoxTexts()[1].find("时效类型"), std::string::npos) << "no part on: no validity line";
  // The second set switched the same record off (the next maintenance
  // pass removes it); never a second record.
  const std::vector<ZyzsInfo> rules = Rules(a_);
  // Two outcomes are right, depending on whether the engine has run since: no rule left, or the
  // one record with its stop-loss off. Two records would be wrong in either case.
  if (!rules.empty()) {
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_FALSE(rules[0].bzs);
  }
  // The engine's pass may have removed the switched-off rule since.
  const std::vector<std::string> saved = StoredRules(clients_[0]);
  EXPECT_TRUE(saved.empty() || saved == std::vector<std::string>{"600000 NONONO"}) << saved.size();
  (void)stored;
}

TEST_F(GfZyzsDialog, AHoldingsCostShowsTheSecuritysDecimals) {
  struct Case {
    const char* code;
    const char* cost;
  };
  // The held stock shows its own two decimals. The second code has no holding here and falls back
  // to a cost of zero with three decimals.
  for (const Case& c : {Case{kCode, "9.50"}, Case{"999999", "0.000"}}) {
    SCOPED_TRACE(c.code);
    auto dlg = Make({a_});
    dlg->m_strZqdm = c.code;
    Run(*dlg, {[&](HWND h) { EXPECT_EQ(Text(h, IDC_ZYZS_COST), c.cost); }});
  }
}

// Rules are stored under the code cut to nine characters: a longer code
// finds its rule again instead of adding a second one.
TEST_F(GfZyzsDialog, ALongerCodeFindsTheRuleStoredUnderItsCutCode) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  // The second account is there only to keep the dialog open after the first set, so the next step
  // can meet the rule just stored.
  ClientInfo* b = LogIn("10002");
  auto dlg = Make({a_, b});
  // Ten characters, one more than is kept, so the rule is stored as "123456789". A search with the
  // uncut code would miss it, and the second set would then leave two rules instead of one.
  dlg->m_strZqdm = "1234567890";
  Run(*dlg, {[&](HWND h) {
               Tick(h, IDC_ZYZS_LOSS_ON, true);
               Pick(h, IDC_ZYZS_LOSS_UNIT, 1);
               // The cost is typed by hand because the account has no holding under this code to
               // take it from.
               TypeInto(h, IDC_ZYZS_COST, "9.5");
               TypeInto(h, IDC_ZYZS_LOSS, "0.5");
               Click(h, IDC_ZYZS_SET);
               EXPECT_EQ(Rules(a_).size(), 1u) << (BoxTexts().empty() ? "" : BoxTexts().back());
             },
             [&](HWND h) {
               EXPECT_TRUE(Checked(h, IDC_ZYZS_LOSS_ON)) << "the stored rule shows";
               TypeInto(h, IDC_ZYZS_LOSS, "0.8");
               Click(h, IDC_ZYZS_SET);
             }});
  const std::vector<ZyzsInfo> rules = Rules(a_);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_STREQ(rules[0].zqdm, "123456789");
  EXPECT_DOUBLE_EQ(rules[0].zsbl, 0.8);
}

// bbusy marks a rule the engine is working on. The dialog may show it, but a set must leave it
// exactly as it was and must not add another one beside it.
TEST_F(GfZyzsDialog, ARuleTheEngineHoldsIsNeitherChangedNorDoubled) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  ZyzsInfo* held = AddRule(a_, [](ZyzsInfo& z) {
    z.bzs = TRUE;
    z.zslx = 1;
    z.zsbl = 0.3;
    z.bbusy = 1;
  });
  auto dlg = Make({a_});
  Run(*dlg, {[&](HWND h) {
    EXPECT_TRUE(Checked(h, IDC_ZYZS_LOSS_ON)) << "a held rule still shows";
    TypeInto(h, IDC_ZYZS_LOSS, "0.9");
    Click(h, IDC_ZYZS_SET);
  }});
  // The confirmation comes first and the refusal second: whether the rule is held is decided after
  // the user has agreed, not when the dialog loads.
  ASSERT_EQ(BoxTexts().size(), 2u);
  EXPECT_EQ(BoxTexts()[1], "该股票的止盈止损正在触发处理中，请稍后再设置!");
  const std::vector<ZyzsInfo> rules = Rules(a_);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_DOUBLE_EQ(rules[0].zsbl, 0.3);
  // The account's list still has this very record, so the hold is released through the pointer
  // before the fixture is torn down.
  held->bbusy = 0;
}

TEST_F(GfZyzsDialog, NothingOnAndNoRuleOrACancelledConfirmationStoresNothing) {
  // Two different reasons for storing nothing. With OK, the user confirms a rule with all parts
  // off while none is stored, and no empty rule is created. With cancel, the input is complete and
  // only the answer stops it.
  for (int answer : {IDOK, IDCANCEL}) {
    fyx::ui::ClearRecordedMessageBoxes();
    hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(answer));
    auto dlg = Make({a_});
    Run(*dlg, {[&](HWND h) {
      if (answer == IDCANCEL) {
        Tick(h, IDC_ZYZS_LOSS_ON, true);
        Pick(h, IDC_ZYZS_LOSS_UNIT, 1);
        TypeInto(h, IDC_ZYZS_COST, "0");  // a cost of 0 passes for an amount in yuan
        TypeInto(h, IDC_ZYZS_LOSS, "1");
      }
      Click(h, IDC_ZYZS_SET);
    }});
    // One box per pass means the input passed the checks and only the confirmation was shown; the
    // cancelled pass would otherwise prove nothing about cancelling.
    ASSERT_EQ(BoxTexts().size(), 1u);
    if (answer == IDOK) {
      EXPECT_NE(BoxTexts()[0].find("不启用止盈功能\r\n\r\n不启用止损功能\r\n\r\n不启用盈利后回落获利功能\r\n"),
                std::string::npos);
      EXPECT_EQ(BoxTexts()[0].find("触发后"), std::string::npos);
    }
    EXPECT_TRUE(Rules(a_).empty());
    EXPECT_TRUE(StoredRules(clients_[0]).empty());
  }
}

TEST_F(GfZyzsDialog, AccountsAreListedWithTheirHotKeysAndLoadedWhenPicked) {
  ClientInfo* b = LogIn("10002", 300, 8.0);
  // Key 3 appears in the list as "(CTRL+3)", while the 12 given to the first account adds nothing
  // and its entry stays the bare number.
  hotKeys_.SetHotKey(b->nKind, b->szAccountId, 3);
  hotKeys_.SetHotKey(a_->nKind, a_->szAccountId, 12);
  AddRule(a_, [](ZyzsInfo& z) {
    // Unit 2 is jiao. Picking the second account must bring the box back to percent, which shows
    // that the units are reset along with the amounts.
    z.bzy = TRUE;
    z.zylx = 2;
    z.zybl = 4;
  });
  auto dlg = Make({a_, b});
  Run(*dlg, {[&](HWND h) {
    ASSERT_EQ(Count(h, IDC_ZYZS_ACCOUNT), 2);
    EXPECT_EQ(SelectedText(h, IDC_ZYZS_ACCOUNT), "10001");
    EXPECT_EQ(SelectedText(h, IDC_ZYZS_PROFIT_UNIT), "角");
    Pick(h, IDC_ZYZS_ACCOUNT, 1);
    EXPECT_EQ(SelectedText(h, IDC_ZYZS_ACCOUNT), "10002(CTRL+3)");
    EXPECT_EQ(Text(h, IDC_ZYZS_HELD), "300");
    EXPECT_EQ(Text(h, IDC_ZYZS_COST), "8.00");
    // No rule here: the fields are a new rule's, never the first account's.
    EXPECT_FALSE(Checked(h, IDC_ZYZS_PROFIT_ON));
    EXPECT_EQ(Text(h, IDC_ZYZS_PROFIT), "");
    EXPECT_FALSE(Enabled(h, IDC_ZYZS_PROFIT));
    EXPECT_EQ(SelectedText(h, IDC_ZYZS_PROFIT_UNIT), "%");
  }});
}

// A rule's figures belong to its account: picking an account without one
// shows empty fields, and a set there stores nothing of the other's; going
// back shows the first account's rule again, switches and all.
TEST_F(GfZyzsDialog, AnAccountWithoutARuleShowsNoneOfTheOthersAndStoresNoneOfIt) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  // Uses values that all differ from a new rule's defaults, so anything left over after the switch
  // to the other account shows up in a field, a unit, the automatic box or the validity.
  AddRule(a_, [](ZyzsInfo& z) {
    z.bzs = TRUE;
    z.zslx = 1;
    z.zsbl = 0.3;
    z.bhl = TRUE;
    z.hllx = 1;
    z.dhlbl = 0.5;
    z.hlbl = 20;
    z.bcftip = 1;
    z.cycle_type = 0;
    z.cycle_nminute = 30;
  });
  // A quantity of 0 leaves this account without a holding, so the held and sellable fields are
  // empty as well.
  ClientInfo* b = LogIn("10002", 0);
  auto dlg = Make({a_, b});
  Run(*dlg, {[&](HWND h) {
               EXPECT_EQ(Text(h, IDC_ZYZS_LOSS), "0.300");
               Pick(h, IDC_ZYZS_ACCOUNT, 1);
               for (int id : {IDC_ZYZS_PROFIT_ON, IDC_ZYZS_LOSS_ON, IDC_ZYZS_PULLBACK_ON})
                 EXPECT_FALSE(Checked(h, id)) << id;
               for (int id : {IDC_ZYZS_PROFIT, IDC_ZYZS_LOSS, IDC_ZYZS_THRESHOLD, IDC_ZYZS_PULLBACK, IDC_ZYZS_MINUTES,
                              IDC_ZYZS_HELD, IDC_ZYZS_SELLABLE})
                 EXPECT_EQ(Text(h, id), "") << id;
               for (int id : {IDC_ZYZS_LOSS, IDC_ZYZS_LOSS_UNIT, IDC_ZYZS_THRESHOLD, IDC_ZYZS_PULLBACK})
                 EXPECT_FALSE(Enabled(h, id)) << id;
               // The two decimals come from the security, not from a holding, so even a zero cost
               // is shown as "0.00".
               EXPECT_EQ(Text(h, IDC_ZYZS_COST), "0.00") << "no holding: no cost";
               EXPECT_TRUE(Checked(h, IDC_ZYZS_AUTO));
               EXPECT_EQ(SelectedText(h, IDC_ZYZS_VALIDITY), "永远有效");
               EXPECT_FALSE(Shown(h, IDC_ZYZS_MINUTES));
               // Sets with everything off on an account without a rule: the user still gets the
               // confirmation, but no record may be created.
               Click(h, IDC_ZYZS_SET);
             },
             [&](HWND h) {
               Pick(h, IDC_ZYZS_ACCOUNT, 0);
               EXPECT_TRUE(Checked(h, IDC_ZYZS_LOSS_ON));
               EXPECT_TRUE(Enabled(h, IDC_ZYZS_LOSS));
               EXPECT_EQ(Text(h, IDC_ZYZS_LOSS), "0.300");
               EXPECT_EQ(SelectedText(h, IDC_ZYZS_LOSS_UNIT), "元");
               EXPECT_TRUE(Enabled(h, IDC_ZYZS_THRESHOLD));
               EXPECT_EQ(Text(h, IDC_ZYZS_HELD), "1000");
             }});
  // Only the first step presses the set button; going back to the first account and loading its
  // rule brings up no box.
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("不启用止损功能"), std::string::npos) << BoxTexts()[0];
  EXPECT_TRUE(Rules(b).empty()) << "nothing of 10001's rule is stored for 10002";
  ASSERT_EQ(Rules(a_).size(), 1u);
  EXPECT_DOUBLE_EQ(Rules(a_)[0].zsbl, 0.3);
}

// Account 10001 is logged in but not offered to the dialog. The input is complete, so the missing
// account is the only thing that can stop the set, and nothing may end up with 10001 either.
TEST_F(GfZyzsDialog, WithNoAccountNothingLoadsAndASetStoresNothing) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  auto dlg = Make({});
  Run(*dlg, {[&](HWND h) {
    EXPECT_EQ(Count(h, IDC_ZYZS_ACCOUNT), 0);
    EXPECT_EQ(Text(h, IDC_ZYZS_HELD), "");
    Tick(h, IDC_ZYZS_LOSS_ON, true);
    TypeInto(h, IDC_ZYZS_COST, "10");
    TypeInto(h, IDC_ZYZS_LOSS, "5");
    Click(h, IDC_ZYZS_SET);
    EXPECT_TRUE(IsWindow(h));
  }});
  EXPECT_TRUE(BoxTexts().empty()) << "no account: the set ends without a word";
  EXPECT_TRUE(Rules(a_).empty());
}

// ---- the command "vips.gfzyzsset" ----

TEST_F(GfZyzsDialog, TheCommandOffersTheAccountsHoldingTheCodeAndRefreshesTheNamedWindow) {
  ClientInfo* none = LogIn("10002", 0);
  ClientInfo* b = LogIn("10003", 200);
  const HWND target = Panel(1);
  // The quantity entry carries the window to refresh, written as the decimal value of its handle.
  Port().Context().Set("vips", {{host::kCtxCode, kCode},
                                {host::kCtxName, kName},
                                {host::kCtxQuantity, std::to_string(reinterpret_cast<uintptr_t>(target))}});
  std::vector<std::string> listed;
  // The command runs the dialog modally, so the test can act only from inside this hook. The list
  // is read before cancel is clicked, because the window and its entries are gone afterwards.
  fyx::ui::SetModalHook([&](HWND h, int id, const std::string&) {
    if (id == IDD_GF_ZYZS) {
      for (int i = 0; i < Count(h, IDC_ZYZS_ACCOUNT); ++i) {
        char buf[128] = {};
        SendMessage(GetDlgItem(h, IDC_ZYZS_ACCOUNT), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
        listed.push_back(buf);
      }
    }
    fyx::ui::ClickDlgItem(h, IDCANCEL);
    return true;
  });
  EXPECT_TRUE(Port().RunFeature("vips.gfzyzsset", 0));
  // The hook captures this test's locals by reference and is global, so it is removed before they
  // go out of scope.
  fyx::ui::SetModalHook(nullptr);
  // The snapshot's order, last first; 10002 holds nothing.
  std::vector<std::string> expected;
  ClientInfo* records[kSnapshotCapacity] = {};
  // Walks the snapshot from its end: with n accounts the index runs from n - 1 down to 0, skipping
  // the one without a holding.
  for (int i = SnapshotAccounts(records) - 1; i >= 0; --i)
    if (records[i] != none) expected.push_back(records[i]->szAccountId);
  EXPECT_EQ(listed, expected);
  // Keeps the comparison above from passing on two empty lists.
  EXPECT_EQ(listed.size(), 2u);
  EXPECT_TRUE(Port().Context().Params().empty()) << "the context is cleared";
  MSG msg{};
  // The filter picks out just the refresh message for that window. It is expected although the
  // dialog was cancelled, so the refresh does not depend on a rule having been set.
  EXPECT_TRUE(PeekMessage(&msg, target, host::WM_VIEW_REFRESH, host::WM_VIEW_REFRESH, PM_REMOVE));
  (void)none;
  (void)b;
}

TEST_F(GfZyzsDialog, TheCommandWithoutAContextOrANamedWindowPostsNothing) {
  int opened = 0;
  fyx::ui::SetModalHook([&](HWND h, int, const std::string&) {
    ++opened;
    fyx::ui::ClickDlgItem(h, IDCANCEL);
    return true;
  });
  EXPECT_FALSE(Port().RunFeature("vips.gfzyzsset", 0)) << "no context: nothing to set";
  EXPECT_EQ(opened, 0);
  // An empty text, a zero and a number that is not one of the test's windows. None of them keeps
  // the dialog from opening; they only leave no window to refresh. The context is set again on
  // every pass because the command clears it.
  for (const char* target : {"", "0", "123456789"}) {
    Port().Context().Set("vips", {{host::kCtxCode, kCode}, {host::kCtxQuantity, target}});
    EXPECT_TRUE(Port().RunFeature("vips.gfzyzsset", 0));
  }
  fyx::ui::SetModalHook(nullptr);
  EXPECT_EQ(opened, 3);
}

}  // namespace
}  // namespace dialogs_test
