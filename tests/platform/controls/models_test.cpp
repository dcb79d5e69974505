// The window-free models of the header, combo box, tab, up-down, date-time
// picker and tooltip.
#include <gtest/gtest.h>

#include "platform/controls/combo_box_model.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/date_time_model.h"
#include "platform/controls/header_model.h"
#include "platform/controls/tab_model.h"
#include "platform/controls/tooltip_model.h"
#include "platform/controls/up_down_model.h"

namespace fyx::controls {
namespace {

TEST(ColumnOrder, InsertEraseAndSet) {
  ColumnOrder o;
  o.Insert(0, 0);
  o.Insert(1, 1);
  o.Insert(0, 2);  // a new column 0 shown last: the others renumber
  EXPECT_EQ(o.Get(), (std::vector<int>{1, 2, 0}));
  o.Erase(1);
  EXPECT_EQ(o.Get(), (std::vector<int>{1, 0}));
  EXPECT_FALSE(o.Set({0, 0}));
  EXPECT_FALSE(o.Set({0}));
  EXPECT_TRUE(o.Set({0, 1}));
  EXPECT_EQ(o.PositionOf(1), 1);
  EXPECT_EQ(o.IndexAt(5), -1);
}

TEST(HeaderModel, RectanglesFollowDisplayOrder) {
  HeaderModel h;
  h.Insert(0, {"a", 50});
  h.Insert(1, {"b", 60});
  h.Insert(2, {"c", 0});
  h.Insert(3, {"d", 70});
  RECT rc;
  ASSERT_TRUE(h.ItemRect(3, 20, &rc));
  EXPECT_EQ(rc.left, 110);
  EXPECT_EQ(rc.right, 180);
  EXPECT_EQ(rc.bottom, 20);
  ASSERT_TRUE(h.Order().Set({3, 0, 1, 2}));
  ASSERT_TRUE(h.ItemRect(0, 20, &rc));
  EXPECT_EQ(rc.left, 70);
  EXPECT_FALSE(h.ItemRect(4, 20, &rc));
}

TEST(HeaderModel, HitTestPrefersDividers) {
  HeaderModel h;
  h.Insert(0, {"a", 50});
  h.Insert(1, {"b", 60});
  h.Insert(2, {"c", 0});
  struct Case {
    int x;
    int item;
    UINT flags;
  };
  const Case cases[] = {
      {10, 0, HHT_ONHEADER}, {45, 0, HHT_ONHEADER},   {46, 0, HHT_ONDIVIDER}, {53, 0, HHT_ONDIVIDER},
      {54, 1, HHT_ONHEADER}, {108, 2, HHT_ONDIVIDER},  // the zero-width item after b is dragged
      {150, -1, HHT_NOWHERE}, {-3, -1, HHT_TOLEFT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    HeaderHit hit = h.HitTest({c.x, 5}, 300, 20);
    EXPECT_EQ(hit.item, c.item);
    EXPECT_EQ(hit.flags, c.flags);
  }
}

TEST(ComboBoxModel, UnsortedAppendsSortedInserts) {
  ComboBoxModel plain;
  EXPECT_EQ(plain.Add("b"), 0);
  EXPECT_EQ(plain.Add("a"), 1);
  ComboBoxModel sorted(true);
  sorted.Add("beta");
  sorted.Add("Alpha");
  EXPECT_EQ(sorted.Add("alpha"), 1);  // after the equal text, case ignored
  EXPECT_EQ(sorted.Item(0)->text, "Alpha");
  EXPECT_EQ(sorted.Item(2)->text, "beta");
  EXPECT_EQ(plain.Insert(5, "x"), -1);
  EXPECT_EQ(plain.Insert(-1, "x"), 2);
}

TEST(ComboBoxModel, SelectionFollowsEdits) {
  ComboBoxModel m;
  for (const char* s : {"上海", "深圳", "北京"}) m.Add(s);
  EXPECT_EQ(m.Select(1), 1);
  m.Insert(0, "首");
  EXPECT_EQ(m.Selection(), 2);
  m.Delete(0);
  EXPECT_EQ(m.Selection(), 1);
  m.Delete(1);
  EXPECT_EQ(m.Selection(), -1);
  m.Select(0);
  EXPECT_EQ(m.Select(7), -1);  // out of range clears
  EXPECT_EQ(m.Selection(), -1);
  m.Select(0);
  m.Reset();
  EXPECT_EQ(m.Selection(), -1);
  EXPECT_EQ(m.Count(), 0);
}

TEST(ComboBoxModel, FindWrapsAndIgnoresCase) {
  ComboBoxModel m;
  for (const char* s : {"Apple", "apricot", "Banana", "app"}) m.Add(s);
  struct Case {
    int start;
    const char* text;
    bool exact;
    int want;
  };
  const Case cases[] = {
      {-1, "ap", false, 0}, {0, "ap", false, 1}, {1, "AP", false, 3}, {3, "ap", false, 0},
      {-1, "app", true, 3}, {-1, "APPLE", true, 0}, {-1, "pear", false, -1}, {-1, "", false, 0},
      {99, "ban", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.text);
    EXPECT_EQ(m.Find(c.start, c.text, c.exact), c.want);
  }
}

TEST(TabModel, FirstItemIsSelectedAndDeletesAdjust) {
  TabModel t;
  EXPECT_EQ(t.Selection(), -1);
  t.Insert(0, {"成交"});
  EXPECT_EQ(t.Selection(), 0);
  t.Insert(0, {"汇总"});
  EXPECT_EQ(t.Selection(), 1);
  EXPECT_EQ(t.Select(5), -1);
  EXPECT_EQ(t.Selection(), 1);
  EXPECT_EQ(t.Select(0), 1);
  t.Delete(0);
  EXPECT_EQ(t.Selection(), -1);
}

TEST(UpDownModel, DefaultRangeMakesUpNegative) {
  UpDownModel m;
  EXPECT_EQ(m.Lower(), 100);
  EXPECT_EQ(m.Upper(), 0);
  EXPECT_EQ(m.DeltaFor(true), -1);
  EXPECT_EQ(m.DeltaFor(false), 1);
  m.SetRange(1, 10);
  EXPECT_EQ(m.DeltaFor(true), 1);
}

TEST(UpDownModel, StepsStopOrWrapAtTheLimits) {
  struct Case {
    int lower, upper, pos, delta;
    bool wrap;
    int want;
  };
  const Case cases[] = {
      {1, 10, 5, 1, false, 6},   {1, 10, 10, 1, false, 10}, {1, 10, 10, 1, true, 1},
      {1, 10, 1, -1, true, 10},  {100, 0, 0, -1, false, 0}, {100, 0, 50, 1, false, 51},
      {0, 0x7FFFFFFF, 0x7FFFFFFF, 1, false, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper << " at " << c.pos);
    UpDownModel m;
    m.SetRange(c.lower, c.upper);
    m.SetPos(c.pos);
    EXPECT_EQ(m.Target(c.delta, c.wrap), c.want);
  }
  UpDownModel m;
  m.SetRange(1, 10);
  EXPECT_EQ(m.SetPos(50), 1);  // previous position is the clamped start
  EXPECT_EQ(m.Pos(), 10);
}

TEST(UpDownModel, BuddyTextHasThousandsSeparators) {
  struct Case {
    int pos;
    bool no_thousands;
    const char* want;
  };
  const Case cases[] = {
      {999, false, "999"},    {1000, false, "1,000"}, {1234567, false, "1,234,567"},
      {-1000, false, "-1,000"}, {1000, true, "1000"},   {0, false, "0"},
  };
  for (const Case& c : cases) {
    UpDownModel m;
    m.SetRange(-2000000, 2000000);
    m.SetPos(c.pos);
    EXPECT_EQ(m.BuddyText(c.no_thousands), c.want);
    EXPECT_EQ(m.ParseBuddyText(c.want), c.pos);
  }
  UpDownModel m;
  EXPECT_FALSE(m.ParseBuddyText("12a").has_value());
  EXPECT_FALSE(m.ParseBuddyText("").has_value());
  EXPECT_FALSE(m.ParseBuddyText("99999999999").has_value());
}

SYSTEMTIME Time(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  SYSTEMTIME st;
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  st.wSecond = static_cast<WORD>(s);
  return st;
}

TEST(DateTimeModel, RangeClampsAndMalformedIsRefused) {
  DateTimeModel m;
  SYSTEMTIME range[2] = {Time(2026, 12, 27, 15, 0, 0), Time(2027, 4, 6, 15, 0, 0)};
  ASSERT_TRUE(m.SetRange(GDTR_MIN | GDTR_MAX, range));
  ASSERT_TRUE(m.Set(Time(2026, 12, 27, 9, 30, 0)));
  EXPECT_EQ(DateTimeModel::Compare(m.Value(), range[0]), 0);
  ASSERT_TRUE(m.Set(Time(2030, 1, 1)));
  EXPECT_EQ(DateTimeModel::Compare(m.Value(), range[1]), 0);
  ASSERT_TRUE(m.Set(Time(2027, 1, 1, 8)));
  EXPECT_EQ(m.Value().wDayOfWeek, 5);  // a Friday
  EXPECT_FALSE(m.Set(Time(2027, 2, 29)));
  EXPECT_FALSE(m.Set(Time(2027, 13, 1)));
  EXPECT_FALSE(m.Set(Time(2027, 1, 1, 24)));
  EXPECT_EQ(m.Value().wHour, 8);
  SYSTEMTIME got[2];
  EXPECT_EQ(m.GetRange(got), GDTR_MIN | GDTR_MAX);
  EXPECT_EQ(m.Text(DTS_SHORTDATEFORMAT), "2027-01-01");
  EXPECT_EQ(m.Text(DTS_TIMEFORMAT | DTS_RIGHTALIGN), "08:00:00");
  EXPECT_EQ(m.Text(DTS_LONGDATEFORMAT), "2027年1月1日");
}

TEST(TooltipModel, WindowAndRectangleTools) {
  HWND button = reinterpret_cast<HWND>(0x1000);
  HWND panel = reinterpret_cast<HWND>(0x2000);
  TooltipModel m;
  m.Add({TTF_IDISHWND, panel, reinterpret_cast<UINT_PTR>(button), {}, "买入", 0});
  m.Add({0, panel, 7, {10, 10, 50, 30}, "区域", 0});
  EXPECT_EQ(m.Count(), 2);
  m.SetCurrent(m.ToolAt(button, {1, 1}));
  EXPECT_EQ(m.ShownText(), "买入");
  m.SetCurrent(m.ToolAt(panel, {20, 20}));
  EXPECT_EQ(m.ShownText(), "区域");
  m.active = false;
  EXPECT_EQ(m.ShownText(), "");
  m.active = true;
  EXPECT_EQ(m.ToolAt(panel, {60, 20}), nullptr);
  m.Add({0, panel, 7, {10, 10, 50, 30}, "新", 0});  // same tool replaced
  EXPECT_EQ(m.Count(), 2);
  EXPECT_EQ(m.ShownText(), "新");
  EXPECT_TRUE(m.Remove(panel, 7));
  EXPECT_EQ(m.ShownText(), "");
}

}  // namespace
}  // namespace fyx::controls
