// The trigger-time dialog on its own: what it opens with, which controls
// each mode enables, when OK is refused and with what message and focus,
// how it ends, and a picture of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/text/parse.h"
#include "platform/ui/keys.h"
#include "platform/ui/picture.h"
#include "tests/triggers/trigger_time/trigger_time_fixture.h"

namespace trigger_time_test {
namespace {

// Drives CYmdTimeDlg through its real modal loop and compares what the window shows and what the
// object holds afterwards. Every test hands Run a list of steps; the fixture's hook plays one per
// idle turn, so checks on live controls sit inside the steps and checks on the result, the members
// and the message boxes come after Run returns. Run cancels a dialog still open once the steps are
// spent, so IDCANCEL alone does not show that a step closed it. Expected times are computed from
// the virtual clock, which is why they can be compared to the second.
constexpr int kSlicedControls[] = {IDC_YMDTIME_START_DATE, IDC_YMDTIME_START_TIME, IDC_YMDTIME_END_DATE,
                                   IDC_YMDTIME_END_TIME,   IDC_YMDTIME_INTERVAL,   IDC_YMDTIME_EVERY_DAY};

class TriggerTimeDialog : public TriggerTimeFixture {};

TEST_F(TriggerTimeDialog, OpensInTimedModeWithTheDefaultsAndTheHostsControls) {
  HWND parent = Top({200, 150, 800, 650});
  {
    CYmdTimeDlg dlg(Helpers(), CWnd::FromHandle(parent));
    // Read before the dialog opens, because its defaults derive from the opening time. At the
    // fixture's 09:30:00 both the timed and the start time must show 09:30:10.
    const CTime opened = Now();
    Run(dlg, {[&](HWND h) {
          EXPECT_TRUE(Checked(h, IDC_YMDTIME_TIMED));
          EXPECT_FALSE(Checked(h, IDC_YMDTIME_SLICED));
          EXPECT_TRUE(Checked(h, IDC_YMDTIME_EVERY_DAY));
          EXPECT_EQ(Text(h, IDC_YMDTIME_INTERVAL), "10");
          EXPECT_EQ(PickerTime(h, IDC_YMDTIME_TIMED_DATE), opened);
          EXPECT_EQ(PickerTime(h, IDC_YMDTIME_TIMED_TIME), opened + 10);
          EXPECT_EQ(PickerTime(h, IDC_YMDTIME_START_DATE), opened);
          EXPECT_EQ(PickerTime(h, IDC_YMDTIME_START_TIME), opened + 10);
          // The default end is a fixed 15:00:00 today, not an offset from the opening time, so a
          // dialog opened later in the day starts with an end before its start.
          EXPECT_EQ(PickerTime(h, IDC_YMDTIME_END_DATE), At(0, 15, 0, 0));
          EXPECT_EQ(PickerTime(h, IDC_YMDTIME_END_TIME), At(0, 15, 0, 0));
          EXPECT_TRUE(Enabled(h, IDC_YMDTIME_TIMED_DATE));
          EXPECT_TRUE(Enabled(h, IDC_YMDTIME_TIMED_TIME));
          for (int id : kSlicedControls) EXPECT_FALSE(Enabled(h, id)) << id;
          // Centred on the parent.
          RECT p{}, d{};
          GetWindowRect(parent, &p);
          GetWindowRect(h, &d);
          // One pixel of tolerance absorbs the integer halving: edges 201 and 400 give 300, not
          // 300.5.
          EXPECT_NEAR((d.left + d.right) / 2, (p.left + p.right) / 2, 1);
          EXPECT_NEAR((d.top + d.bottom) / 2, (p.top + p.bottom) / 2, 1);
          // The two buttons, the two mode buttons and the every-day box are the host's.
          std::map<UINT, std::string> hosted;
          // Keeps only the host controls that belong to this dialog and are the very window it
          // finds under that id. The null test matters because GetDlgItem returns null for an
          // absent id, and two nulls would otherwise match.
          for (const auto& c : side_->Controls())
            if (c.parent == h && c.window != nullptr && c.window == GetDlgItem(h, static_cast<int>(c.id)))
              hosted[c.id] = c.className;
          // Comparing whole maps makes an unexpected extra host control fail as surely as a
          // missing one or one of the wrong class.
          const std::map<UINT, std::string> expected = {{IDOK, "ButtonEx"},
                                                        {IDCANCEL, "ButtonEx"},
                                                        {IDC_YMDTIME_TIMED, "RadioButton"},
                                                        {IDC_YMDTIME_SLICED, "RadioButton"},
                                                        {IDC_YMDTIME_EVERY_DAY, "CheckBoxEx"}};
          EXPECT_EQ(hosted, expected);
        }});
  }
  // Counted after the inner scope has destroyed dlg, so controls released as late as its
  // destructor are included.
  EXPECT_EQ(side_->LiveControls(), 0) << "the dialog hands its host controls back";
}

TEST_F(TriggerTimeDialog, WithoutAParentItIsCentredOnTheHostsMainWindow) {
  HWND main = port_.GetMainWnd();
  ASSERT_NE(main, nullptr);
  CYmdTimeDlg dlg(Helpers(), nullptr);
  // Declared outside the step but filled inside it: the rectangles have to be read while the
  // dialog window still exists, and are compared after Run.
  RECT m{}, d{};
  Run(dlg, {[&](HWND h) {
        GetWindowRect(main, &m);
        GetWindowRect(h, &d);
      }});
  EXPECT_NEAR((d.left + d.right) / 2, (m.left + m.right) / 2, 1);
  EXPECT_NEAR((d.top + d.bottom) / 2, (m.top + m.bottom) / 2, 1);
}

TEST_F(TriggerTimeDialog, TheDatePickersOfferOnlyTheNextHundredDays) {
  CYmdTimeDlg dlg(Helpers(), nullptr);
  const CTime opened = Now();
  Run(dlg, {[&](HWND h) {
        for (int id : {IDC_YMDTIME_TIMED_DATE, IDC_YMDTIME_START_DATE, IDC_YMDTIME_END_DATE}) {
          SCOPED_TRACE(id);
          SYSTEMTIME range[2] = {};
          // The returned flags tell which limits are set. Both are required, since the range entry
          // of an unset limit would mean nothing in the checks that follow.
          EXPECT_EQ(SendMessage(GetDlgItem(h, id), DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)),
                    static_cast<LRESULT>(GDTR_MIN | GDTR_MAX));
          EXPECT_EQ(
              CTime(range[0].wYear, range[0].wMonth, range[0].wDay, range[0].wHour, range[0].wMinute, range[0].wSecond),
              opened);
          // 8640000 seconds are 100 days of 86400, so a dialog opened on 2026-12-28 at 09:30:00
          // has its upper limit on 2027-04-07 at 09:30:00.
          EXPECT_EQ(
              CTime(range[1].wYear, range[1].wMonth, range[1].wDay, range[1].wHour, range[1].wMinute, range[1].wSecond),
              opened + 8640000);
        }
        // The time pickers are not limited: yesterday's date stays.
        Pick(h, IDC_YMDTIME_TIMED_TIME, Now() - 86400);
        EXPECT_EQ(PickerTime(h, IDC_YMDTIME_TIMED_TIME), Now() - 86400);
      }});
}

// Clicks in order, and what each leaves enabled of the timed pickers, the
// two date pickers and the rest of the time-sliced controls.
TEST_F(TriggerTimeDialog, EachModeEnablesItsOwnControls) {
  struct Turn {
    const char* what;
    int click;
    bool timed, dates, sliced;
  };
  // The rows form one sequence on a single dialog, so their order matters. The fourth click lands
  // on the disabled every-day box and must change nothing; the fifth shows this, as the date
  // pickers come back enabled, which they would not be had the box been ticked again.
  const Turn turns[] = {
      {"time-sliced, every day", IDC_YMDTIME_SLICED, false, false, true},
      {"every day off", IDC_YMDTIME_EVERY_DAY, false, true, true},
      {"timed", IDC_YMDTIME_TIMED, true, false, false},
      {"every day disabled in timed mode", IDC_YMDTIME_EVERY_DAY, true, false, false},
      {"time-sliced again keeps every day off", IDC_YMDTIME_SLICED, false, true, true},
      {"every day on", IDC_YMDTIME_EVERY_DAY, false, false, true},
  };
  CYmdTimeDlg dlg(Helpers(), nullptr);
  std::vector<Step> steps;
  for (const Turn& t : turns) {
    steps.push_back([t](HWND h) {
      SCOPED_TRACE(t.what);
      fyx::ui::ClickDlgItem(h, t.click);
      EXPECT_EQ(Enabled(h, IDC_YMDTIME_TIMED_DATE), t.timed);
      EXPECT_EQ(Enabled(h, IDC_YMDTIME_TIMED_TIME), t.timed);
      EXPECT_EQ(Enabled(h, IDC_YMDTIME_START_DATE), t.dates);
      EXPECT_EQ(Enabled(h, IDC_YMDTIME_END_DATE), t.dates);
      for (int id : {IDC_YMDTIME_START_TIME, IDC_YMDTIME_END_TIME, IDC_YMDTIME_INTERVAL, IDC_YMDTIME_EVERY_DAY})
        EXPECT_EQ(Enabled(h, id), t.sliced) << id;
    });
  }
  size_t ran = 0;
  // None of the clicks ends the dialog, so the result comes from Run's own cancel. The step count
  // guards against a dialog that closes early and silently skips the remaining checks.
  EXPECT_EQ(Run(dlg, steps, &ran), IDCANCEL);
  EXPECT_EQ(ran, std::size(turns));
}

// One row of the table below: what is entered before OK, then the expected outcome.
struct Window {
  const char* what;
  bool everyDay;
  int startDay, endDay;  // days from today
  int start[3], end[3];  // hour, minute, second
  const char* interval;
  // An id in the module's string table, looked up to get the expected text.
  UINT message;  // 0: accepted
  // The control that must hold the focus after a refusal. Accepted rows put 0 here; it is not read
  // for them, because the step that uses it never runs.
  int focus;
};

// Time-sliced windows as the user leaves them, then OK.
TEST_F(TriggerTimeDialog, ATimeSlicedWindowIsAcceptedOnlyWhenItDoesNotEndBeforeItStarts) {
  // With every day on, only the times of day count: 14:00:00 to 13:59:59 is refused by one second,
  // equal times pass, and a start date 30 days after the end date is ignored. With it off, date
  // and time count together, so 14:00 today to 10:00 three days later passes. A dated refusal puts
  // the focus on the start date when the days are out of order, and on the start time when the
  // days are equal.
  const Window cases[] = {
      {"every day, the same hours", true, 0, 0, {10, 0, 0}, {14, 0, 0}, "10", 0, 0},
      {"every day, start after end", true, 0, 0, {14, 0, 0}, {13, 59, 59}, "10", 10091, IDC_YMDTIME_START_TIME},
      {"every day, start equals end", true, 0, 0, {11, 0, 0}, {11, 0, 0}, "10", 0, 0},
      {"every day, far-apart dates do not count", true, 30, 0, {10, 0, 0}, {14, 0, 0}, "10", 0, 0},
      {"every day, the end date is not looked at",
       true,
       0,
       30,
       {14, 0, 0},
       {13, 0, 0},
       "10",
       10091,
       IDC_YMDTIME_START_TIME},
      {"dated, same day, start a second after end",
       false,
       0,
       0,
       {14, 0, 0},
       {13, 59, 59},
       "10",
       10092,
       IDC_YMDTIME_START_TIME},
      {"dated, start a day after end", false, 1, 0, {10, 0, 0}, {14, 0, 0}, "10", 10092, IDC_YMDTIME_START_DATE},
      {"dated, start equals end", false, 2, 2, {11, 0, 0}, {11, 0, 0}, "10", 0, 0},
      {"dated, over days", false, 0, 3, {14, 0, 0}, {10, 0, 0}, "10", 0, 0},
      {"interval 0", true, 0, 0, {10, 0, 0}, {14, 0, 0}, "0", 10093, IDC_YMDTIME_INTERVAL},
      {"interval 000", true, 0, 0, {10, 0, 0}, {14, 0, 0}, "000", 10093, IDC_YMDTIME_INTERVAL},
      {"interval empty", true, 0, 0, {10, 0, 0}, {14, 0, 0}, "", 10093, IDC_YMDTIME_INTERVAL},
      {"interval 007", true, 0, 0, {10, 0, 0}, {14, 0, 0}, "007", 0, 0},
      {"order of the checks: the window first", true, 0, 0, {14, 0, 0}, {13, 0, 0}, "0", 10091, IDC_YMDTIME_START_TIME},
  };
  for (const Window& c : cases) {
    SCOPED_TRACE(c.what);
    // Boxes recorded for an earlier row would otherwise be counted in this row's check for exactly
    // one.
    fyx::ui::ClearRecordedMessageBoxes();
    CYmdTimeDlg dlg(Helpers(), nullptr);
    HWND focus = nullptr;
    bool open = false;
    size_t ran = 0;
    const INT_PTR r = Run(dlg,
                          {[&](HWND h) {
                             // The mode has to be switched first: in timed mode the every-day box
                             // is disabled and a click on it does nothing. That box starts ticked,
                             // so only dated rows click it.
                             fyx::ui::ClickDlgItem(h, IDC_YMDTIME_SLICED);
                             if (!c.everyDay) fyx::ui::ClickDlgItem(h, IDC_YMDTIME_EVERY_DAY);
                             Pick(h, IDC_YMDTIME_START_DATE, Now() + std::int64_t{c.startDay} * 86400);
                             Pick(h, IDC_YMDTIME_END_DATE, Now() + std::int64_t{c.endDay} * 86400);
                             Pick(h, IDC_YMDTIME_START_TIME, At(0, c.start[0], c.start[1], c.start[2]));
                             Pick(h, IDC_YMDTIME_END_TIME, At(0, c.end[0], c.end[1], c.end[2]));
                             TypeInterval(h, c.interval);
                             // Confirms that the text arrived as meant, notably the empty one and
                             // "000", before OK is judged on it.
                             EXPECT_EQ(Text(h, IDC_YMDTIME_INTERVAL), c.interval);
                           },
                           [](HWND h) { fyx::ui::ClickDlgItem(h, IDOK); },
                           [&](HWND h) {
                             // Reached only when OK left the dialog open, so the flag separates a
                             // refusal from an acceptance.
                             open = true;
                             focus = GetFocus();
                             EXPECT_EQ(focus, GetDlgItem(h, c.focus));
                           }},
                          &ran);
    const auto boxes = hostsim::HostBoxes();
    if (c.message == 0) {
      EXPECT_EQ(r, IDOK);
      EXPECT_FALSE(open);
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(dlg.m_nMode, 1);
      EXPECT_EQ(dlg.m_bEveryDay, c.everyDay ? TRUE : FALSE);
      continue;
    }
    // This IDCANCEL comes from Run after the last step, not from the refused OK.
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_TRUE(open) << "stays open after the refusal";
    // Fatal because boxes[0] is read next; a failure here also skips the remaining rows.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, GetResString(nullptr, c.message));
    EXPECT_EQ(boxes[0].caption, "信息提示");
    EXPECT_EQ(boxes[0].type, 0x40u);
    EXPECT_NE(boxes[0].owner, nullptr);
  }
}

TEST_F(TriggerTimeDialog, AcceptedValuesAreWhatTheCallerReads) {
  CYmdTimeDlg dlg(Helpers(), nullptr);
  const INT_PTR r = Run(dlg, {[&](HWND h) {
                          fyx::ui::ClickDlgItem(h, IDC_YMDTIME_SLICED);
                          fyx::ui::ClickDlgItem(h, IDC_YMDTIME_EVERY_DAY);
                          Pick(h, IDC_YMDTIME_START_DATE, Now() + 86400);
                          Pick(h, IDC_YMDTIME_END_DATE, Now() + 3 * 86400);
                          Pick(h, IDC_YMDTIME_START_TIME, At(0, 9, 45, 5));
                          Pick(h, IDC_YMDTIME_END_TIME, At(0, 14, 50, 30));
                          TypeInterval(h, "007");
                          fyx::ui::ClickDlgItem(h, IDOK);
                        }});
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(dlg.m_nMode, 1);
  EXPECT_EQ(dlg.m_bEveryDay, FALSE);
  // The date picker was set to tomorrow 09:30:00 and the time picker to today 09:45:05. Combining
  // takes the day from the first and the clock time from the second, giving tomorrow 09:45:05.
  EXPECT_EQ(CombineDateAndTime(dlg.m_timeStartDate, dlg.m_timeStartTime), At(1, 9, 45, 5));
  EXPECT_EQ(CombineDateAndTime(dlg.m_timeEndDate, dlg.m_timeEndTime), At(3, 14, 50, 30));
  // The text stays as typed, leading zeros included, so a caller that needs the number has to
  // convert it.
  EXPECT_EQ(dlg.m_strInterval, "007");
  EXPECT_EQ(Atol(dlg.m_strInterval), 7);
}

TEST_F(TriggerTimeDialog, OpenedAfterThreeTheDefaultWindowIsRefusedUntilTheUserMovesIt) {
  // In milliseconds, and moved before the dialog is built so that the defaults follow it: start
  // 15:30:10, end 15:00:00, which the first OK must refuse.
  fyx::AdvanceClock(std::int64_t{6} * 3600 * 1000);  // 15:30
  ASSERT_EQ(Now().GetHour(), 15);
  CYmdTimeDlg dlg(Helpers(), nullptr);
  const INT_PTR r = Run(dlg, {[](HWND h) {
                                fyx::ui::ClickDlgItem(h, IDC_YMDTIME_SLICED);
                                fyx::ui::ClickDlgItem(h, IDOK);
                              },
                              [](HWND h) {
                                EXPECT_EQ(GetFocus(), GetDlgItem(h, IDC_YMDTIME_START_TIME));
                                // 16:00:00 lies after the default start of 15:30:10, so the second
                                // OK goes through and adds no further box.
                                Pick(h, IDC_YMDTIME_END_TIME, At(0, 16, 0, 0));
                                fyx::ui::ClickDlgItem(h, IDOK);
                              }});
  EXPECT_EQ(r, IDOK);
  const auto boxes = hostsim::HostBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "开始时间大于终止时间，请重新输入!");
}

TEST_F(TriggerTimeDialog, DefaultsOpenedBeforeThreeAreAccepted) {
  CYmdTimeDlg dlg(Helpers(), nullptr);
  const CTime opened = Now();
  const INT_PTR r = Run(dlg, {[](HWND h) {
                          fyx::ui::ClickDlgItem(h, IDC_YMDTIME_SLICED);
                          fyx::ui::ClickDlgItem(h, IDOK);
                        }});
  ASSERT_EQ(r, IDOK);
  // Opened at 09:30:00, the untouched window runs from 09:30:10 to 15:00:00 and is in order.
  EXPECT_EQ(CombineDateAndTime(dlg.m_timeStartDate, dlg.m_timeStartTime), opened + 10);
  EXPECT_EQ(CombineDateAndTime(dlg.m_timeEndDate, dlg.m_timeEndTime), At(0, 15, 0, 0));
  EXPECT_EQ(dlg.m_strInterval, "10");
  EXPECT_TRUE(hostsim::HostBoxes().empty());
}

TEST_F(TriggerTimeDialog, ATimedOrderIsNeverCheckedEvenInThePast) {
  CYmdTimeDlg dlg(Helpers(), nullptr);
  const INT_PTR r = Run(dlg, {[](HWND h) {
                          // An interval the time-sliced mode would refuse does not matter here.
                          fyx::ui::ClickDlgItem(h, IDC_YMDTIME_SLICED);
                          // Typed while the time-sliced mode is on, because the interval box is
                          // disabled in timed mode.
                          TypeInterval(h, "0");
                          fyx::ui::ClickDlgItem(h, IDC_YMDTIME_TIMED);
                          // Half an hour before the clock's 09:30:00. The date is left at its
                          // default, today, so the combined moment really is past.
                          Pick(h, IDC_YMDTIME_TIMED_TIME, At(0, 9, 0, 0));
                          fyx::ui::ClickDlgItem(h, IDOK);
                        }});
  ASSERT_EQ(r, IDOK);
  EXPECT_TRUE(hostsim::HostBoxes().empty());
  EXPECT_EQ(dlg.m_nMode, 0);
  EXPECT_EQ(CombineDateAndTime(dlg.m_timeTimedDate, dlg.m_timeTimedTime), At(0, 9, 0, 0));
}

TEST_F(TriggerTimeDialog, WithTimeSlicedOrdersSwitchedOffOnlyTheTimedModeCanBeChosen) {
  // Set before the dialog is built; the fixture's destructor puts the previous value back.
  SysSettings.BFSTIMEWT = FALSE;
  CYmdTimeDlg dlg(Helpers(), nullptr);
  const INT_PTR r = Run(dlg, {[](HWND h) {
                          EXPECT_FALSE(Enabled(h, IDC_YMDTIME_SLICED));
                          EXPECT_TRUE(Enabled(h, IDC_YMDTIME_TIMED));
                          // A click on the disabled button must leave the mode alone, which the
                          // checks after it and the final m_nMode of 0 confirm.
                          fyx::ui::ClickDlgItem(h, IDC_YMDTIME_SLICED);
                          EXPECT_TRUE(Checked(h, IDC_YMDTIME_TIMED));
                          for (int id : kSlicedControls) EXPECT_FALSE(Enabled(h, id)) << id;
                          fyx::ui::ClickDlgItem(h, IDOK);
                        }});
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(dlg.m_nMode, 0);
}

TEST_F(TriggerTimeDialog, CancelEscapeAndTheCloseBoxEndItWithCancel) {
  const std::pair<const char*, Step> ways[] = {
      {"取 消", [](HWND h) { fyx::ui::ClickDlgItem(h, IDCANCEL); }},
      {"Escape",
       [](HWND h) {
         // With the focus in a child control, the key has to get from there to the dialog to
         // cancel it.
         SetFocus(GetDlgItem(h, IDC_YMDTIME_TIMED_DATE));
         fyx::ui::PressKey(VK_ESCAPE);
       }},
      {"close box", [](HWND h) { PostMessage(h, WM_CLOSE, 0, 0); }},
  };
  // A dialog left open would return IDCANCEL too, through Run's own cancel, so the failing second
  // step is what proves that each way closes it.
  for (const auto& [how, step] : ways) {
    SCOPED_TRACE(how);
    CYmdTimeDlg dlg(Helpers(), nullptr);
    size_t ran = 0;
    // A second step would only run if the first left the dialog open.
    EXPECT_EQ(Run(dlg, {step, [](HWND) { ADD_FAILURE() << "still open"; }}, &ran), IDCANCEL);
  }
}

TEST_F(TriggerTimeDialog, TheIntervalTakesAtMostThreeDigits) {
  CYmdTimeDlg dlg(Helpers(), nullptr);
  Run(dlg, {[](HWND h) {
        fyx::ui::ClickDlgItem(h, IDC_YMDTIME_SLICED);
        // The letter is dropped and the digits stay. The next entry replaces the selected text and
        // is cut after its third digit.
        TypeInterval(h, "12a");
        EXPECT_EQ(Text(h, IDC_YMDTIME_INTERVAL), "12");
        TypeInterval(h, "45678");
        EXPECT_EQ(Text(h, IDC_YMDTIME_INTERVAL), "456");
        // Pasted text that is not all digits gives way to the last accepted one.
        SetDlgItemText(h, IDC_YMDTIME_INTERVAL, " 9");
        EXPECT_EQ(Text(h, IDC_YMDTIME_INTERVAL), "456");
      }});
  // No step clicked OK and Run cancelled the dialog, yet the member holds the last text: it
  // follows the edit box as it changes.
  EXPECT_EQ(dlg.m_strInterval, "456");
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
}

// A refused exchange has shown its own message; OK does not end the dialog
// with values the exchange did not read.
TEST_F(TriggerTimeDialog, AnIntervalTheExchangeRefusesIsNotAccepted) {
  CYmdTimeDlg dlg(Helpers(), nullptr);
  bool open = false;
  Run(dlg, {[](HWND h) {
              fyx::ui::ClickDlgItem(h, IDC_YMDTIME_SLICED);
              // "1234" is all digits but one longer than the box normally takes. Raising the limit
              // makes room for it, which leaves the refusal to the exchange on OK.
              SendMessage(GetDlgItem(h, IDC_YMDTIME_INTERVAL), EM_LIMITTEXT, 10, 0);
              SetDlgItemText(h, IDC_YMDTIME_INTERVAL, "1234");
              fyx::ui::ClickDlgItem(h, IDOK);
            },
            [&](HWND) { open = true; }});
  EXPECT_TRUE(open);
  EXPECT_FALSE(fyx::ui::RecordedMessageBoxes().empty());
}

TEST_F(TriggerTimeDialog, APictureOfTheTimeSlicedMode) {
  CYmdTimeDlg dlg(Helpers(), nullptr);
  const std::filesystem::path png = std::filesystem::current_path() / "trigger_time_dialog.png";
  // Removes a picture left by an earlier run, so that finding the file afterwards proves this run
  // wrote it. A file that does not exist is no error here.
  std::filesystem::remove(png);
  Run(dlg, {[&](HWND h) {
        fyx::ui::ClickDlgItem(h, IDC_YMDTIME_SLICED);
        fyx::ui::ClickDlgItem(h, IDC_YMDTIME_EVERY_DAY);
        // Moves the end date off today so that the two date pickers show different days in the
        // picture.
        Pick(h, IDC_YMDTIME_END_DATE, Now() + 2 * 86400);
        std::string why;
        EXPECT_TRUE(fyx::ui::PictureWindow(h, png.string(), &why)) << why;
      }});
  EXPECT_TRUE(std::filesystem::exists(png));
  // Only the file's presence and a size above zero are checked; the image itself is not compared
  // with anything.
  EXPECT_GT(std::filesystem::file_size(png), 0u);
}

}  // namespace
}  // namespace trigger_time_test
