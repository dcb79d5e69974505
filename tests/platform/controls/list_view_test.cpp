// The list view window: messages, notifications, custom draw, redraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/header.h"
#include "platform/controls/control_contents.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/kernel/thread.h"
#include "platform/gdi/surface.h"
#include "platform/ui/driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/scroll_bar.h"
#include "tests/platform/controls/control_fixture.h"

namespace fyx::controls {
namespace {

constexpr int kListId = 100;
constexpr int kHeader = 20;  // default font: 12 + 8
constexpr int kRow = 16;     // 12 + 4

class ListViewTest : public ctltest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    list_ = Child(WC_LISTVIEW, LVS_REPORT, kListId, 300, kHeader + 5 * kRow);
    ASSERT_NE(list_, nullptr);
  }

  LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessage(list_, msg, wp, lp); }

  int InsertColumn(int index, const char* text, int width, int fmt = LVCFMT_LEFT) {
    std::string t = text;
    LVCOLUMN c;
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    c.pszText = t.data();
    c.cx = width;
    c.fmt = fmt;
    c.iSubItem = index;
    return static_cast<int>(Send(LVM_INSERTCOLUMN, index, reinterpret_cast<LPARAM>(&c)));
  }
  int InsertItem(int index, const char* text, LPARAM data = 0) {
    std::string t = text;
    LVITEM it;
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = index;
    it.pszText = t.data();
    it.lParam = data;
    return static_cast<int>(Send(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it)));
  }
  bool SetText(int item, int sub, const char* text) {
    std::string t = text;
    LVITEM it;
    it.iSubItem = sub;
    it.pszText = t.data();
    return Send(LVM_SETITEMTEXT, item, reinterpret_cast<LPARAM>(&it)) != 0;
  }
  std::string Text(int item, int sub) {
    char buf[64] = {};
    LVITEM it;
    it.iSubItem = sub;
    it.pszText = buf;
    it.cchTextMax = sizeof buf;
    Send(LVM_GETITEMTEXT, item, reinterpret_cast<LPARAM>(&it));
    return buf;
  }
  void SetState(int item, UINT state, UINT mask) {
    LVITEM it;
    it.state = state;
    it.stateMask = mask;
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
  }
  // Three columns (50, 60, 70) and `rows` rows "r<i>" / "s<i>" with data i.
  void Fill(int rows) {
    InsertColumn(0, "a", 50);
    InsertColumn(1, "b", 60, LVCFMT_RIGHT);
    InsertColumn(2, "c", 70);
    for (int i = 0; i < rows; ++i) {
      InsertItem(i, ("r" + std::to_string(i)).c_str(), i);
      SetText(i, 1, ("s" + std::to_string(i)).c_str());
    }
  }
  std::vector<int> Selected() {
    std::vector<int> out;
    for (int i = static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); i >= 0;
         i = static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED)))
      out.push_back(i);
    return out;
  }
  // Paints the whole list now and returns the custom-draw notifications.
  std::vector<ctltest::Heard> PaintNow() {
    ClearHeard();
    InvalidateRect(list_, nullptr, TRUE);
    UpdateWindow(list_);
    return HeardOf(WM_NOTIFY, NM_CUSTOMDRAW);
  }
  POINT RowPoint(int row, int x) { return {x, kHeader + row * kRow + kRow / 2}; }

  HWND list_ = nullptr;
};

TEST_F(ListViewTest, ColumnsItemsAndSubItems) {
  Fill(3);
  EXPECT_EQ(Send(LVM_GETITEMCOUNT), 3);
  EXPECT_EQ(Text(1, 0), "r1");
  EXPECT_EQ(Text(1, 1), "s1");
  EXPECT_EQ(Text(1, 2), "");
  EXPECT_FALSE(SetText(1, 3, "no such column"));
  EXPECT_EQ(InsertItem(-1, "x"), -1);

  LVITEM get;
  get.mask = LVIF_PARAM;
  get.iItem = 2;
  ASSERT_TRUE(Send(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get)));
  EXPECT_EQ(get.lParam, 2);

  // Deleting reports the item first.
  ClearHeard();
  EXPECT_TRUE(Send(LVM_DELETEITEM, 0));
  ASSERT_EQ(HeardOf(WM_NOTIFY, LVN_DELETEITEM).size(), 1u);
  EXPECT_EQ(Text(0, 0), "r1");
  ClearHeard();
  EXPECT_TRUE(Send(LVM_DELETEALLITEMS));
  EXPECT_EQ(HeardOf(WM_NOTIFY, LVN_DELETEALLITEMS).size(), 1u);
  EXPECT_EQ(HeardOf(WM_NOTIFY, LVN_DELETEITEM).size(), 2u);
  EXPECT_EQ(Send(LVM_GETITEMCOUNT), 0);

  // A list without columns still takes items.
  HWND bare = Child(WC_LISTVIEW, LVS_REPORT, 101, 100, 100);
  std::string t = "x";
  LVITEM it;
  it.mask = LVIF_TEXT;
  it.pszText = t.data();
  EXPECT_EQ(SendMessage(bare, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it)), 0);
}

TEST_F(ListViewTest, ColumnWidthTakesTheLowSixteenBitsAndMirrorsTheHeader) {
  Fill(0);
  struct Case {
    LPARAM lp;
    int want;
  };
  const Case cases[] = {{MAKELPARAM(80, 0), 80}, {MAKELPARAM(90, 0x1234), 90}, {0x10032, 50}, {MAKELPARAM(0, 0), 0}};
  HWND header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(GetDlgCtrlID(header), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lp);
    EXPECT_TRUE(Send(LVM_SETCOLUMNWIDTH, 1, c.lp));
    EXPECT_EQ(Send(LVM_GETCOLUMNWIDTH, 1), c.want);
    HDITEM hdi;
    hdi.mask = HDI_WIDTH;
    ASSERT_TRUE(SendMessage(header, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&hdi)));
    EXPECT_EQ(hdi.cxy, c.want);
  }
  EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
  char buf[16];
  HDITEM hdi;
  hdi.mask = HDI_TEXT | HDI_FORMAT;
  hdi.pszText = buf;
  hdi.cchTextMax = sizeof buf;
  SendMessage(header, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&hdi));
  EXPECT_STREQ(buf, "b");
  EXPECT_EQ(hdi.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
  // Programmatic changes do not tell the owner about the header.
  EXPECT_TRUE(HeardOf(WM_NOTIFY, HDN_ITEMCHANGED).empty());
}

TEST_F(ListViewTest, RectanglesAndHitTestWithFullRowAndCheckBoxes) {
  Fill(3);
  RECT rc;
  rc.top = 0;  // sub-item
  rc.left = LVIR_BOUNDS;
  ASSERT_TRUE(Send(LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&rc)));
  EXPECT_EQ(rc.left, 0);  // sub-item 0: the whole row
  EXPECT_EQ(rc.right, 180);
  EXPECT_EQ(rc.top, kHeader + kRow);
  EXPECT_EQ(rc.bottom, kHeader + 2 * kRow);
  rc.top = 2;
  rc.left = LVIR_BOUNDS;
  ASSERT_TRUE(Send(LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&rc)));
  EXPECT_EQ(rc.left, 110);
  EXPECT_EQ(rc.right, 180);
  rc.left = LVIR_BOUNDS;
  ASSERT_TRUE(Send(LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc)));
  EXPECT_EQ(rc.top, kHeader + 2 * kRow);
  EXPECT_FALSE(Send(LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rc)));

  auto hit = [&](POINT pt) {
    LVHITTESTINFO info;
    info.pt = pt;
    int item = static_cast<int>(Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(item, info.iItem);
    return info;
  };
  EXPECT_EQ(hit(RowPoint(1, 120)).iItem, -1);  // column 2 without full-row select
  EXPECT_EQ(Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES), 0);
  EXPECT_EQ(Send(LVM_GETEXTENDEDLISTVIEWSTYLE), 0x24);
  EXPECT_EQ(hit(RowPoint(1, 120)).iItem, 1);
  EXPECT_EQ(hit(RowPoint(1, 120)).flags, LVHT_ONITEMLABEL);
  EXPECT_EQ(hit(RowPoint(1, 4)).flags, LVHT_ONITEMSTATEICON);
  EXPECT_EQ(hit(RowPoint(4, 20)).iItem, -1);
  // Check boxes start unchecked (state image 1).
  EXPECT_EQ(Send(LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  LVHITTESTINFO sub;
  sub.pt = RowPoint(2, 60);
  EXPECT_EQ(Send(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&sub)), 2);
  EXPECT_EQ(sub.iSubItem, 1);
}

TEST_F(ListViewTest, StatesSelectionAndItemChangedNotifications) {
  Fill(4);
  ClearHeard();
  SetState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SetState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
  EXPECT_EQ(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);
  EXPECT_EQ(Send(LVM_GETSELECTEDCOUNT), 2);
  // Row 1 gained, row 1 lost the focus, row 3 gained: three changes.
  auto changed = HeardOf(WM_NOTIFY, LVN_ITEMCHANGED);
  ASSERT_EQ(changed.size(), 3u);
  EXPECT_EQ(changed[1].item, 1);
  EXPECT_EQ(changed[2].item, 3);
  // Setting the same state again reports nothing.
  ClearHeard();
  SetState(3, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(HeardOf(WM_NOTIFY, LVN_ITEMCHANGED).empty());
  // A parent that refuses the change keeps the old state.
  on_notify_ = [](NMHDR* h) -> LRESULT { return h->code == LVN_ITEMCHANGING; };
  SetState(0, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
  on_notify_ = nullptr;
  SetState(-1, 0, LVIS_SELECTED);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(ListViewTest, ClickSelectsFocusesThenNotifies) {
  Fill(4);
  Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  SetState(0, LVIS_SELECTED, LVIS_SELECTED);
  int selected_at_click = -1;
  on_notify_ = [&](NMHDR* h) -> LRESULT {
    if (h->code == NM_CLICK) selected_at_click = static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return 0;
  };
  ClearHeard();
  fyx::ui::Click(list_, RowPoint(2, 120));
  EXPECT_EQ(GetFocus(), list_);
  EXPECT_EQ(selected_at_click, 2);  // the selection moved before NM_CLICK
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  auto clicks = HeardOf(WM_NOTIFY, NM_CLICK);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].item, 2);
  EXPECT_EQ(clicks[0].sub, 2);
  EXPECT_EQ(clicks[0].id, static_cast<UINT_PTR>(kListId));

  // The keys move the focused and selected row.
  fyx::ui::PressKey(VK_DOWN);
  EXPECT_EQ(Selected(), (std::vector<int>{3}));
  fyx::ui::PressKey(VK_HOME);
  EXPECT_EQ(Selected(), (std::vector<int>{0}));
  fyx::ui::PressKey(VK_UP);
  EXPECT_EQ(Selected(), (std::vector<int>{0}));

  // A double click off the rows reports item -1.
  ClearHeard();
  fyx::ui::DoubleClick(list_, RowPoint(4, 20));
  auto dbl = HeardOf(WM_NOTIFY, NM_DBLCLK);
  ASSERT_EQ(dbl.size(), 1u);
  EXPECT_EQ(dbl[0].item, -1);
  EXPECT_TRUE(Selected().empty());  // a press off the rows clears the selection
}

int CALLBACK_Descending(LPARAM a, LPARAM b, LPARAM sort) {
  EXPECT_EQ(sort, 77);
  return static_cast<int>(b / 2 - a / 2);  // pairs compare equal
}

TEST_F(ListViewTest, SortItemsWithACallbackIsStable) {
  Fill(6);
  SetState(5, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_TRUE(Send(LVM_SORTITEMS, 77, reinterpret_cast<LPARAM>(&CALLBACK_Descending)));
  std::vector<std::string> order;
  for (const auto& row : ListViewContents(list_)) order.push_back(row[0]);
  EXPECT_EQ(order, (std::vector<std::string>{"r4", "r5", "r2", "r3", "r0", "r1"}));
  EXPECT_EQ(Text(0, 1), "s4");  // sub-items move with their rows
  EXPECT_EQ(ListViewSelection(list_), (std::vector<int>{1}));  // and so do states
  EXPECT_EQ(ListViewColumns(list_), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(Send(LVM_SORTITEMS, 0, 0));
}

// Keys by place before the sort: 2 1 0 2 1 0.
int CALLBACK_ByIndex(LPARAM a, LPARAM b, LPARAM sort) {
  const auto* keys = reinterpret_cast<const int*>(sort);
  return keys[a] - keys[b];
}

TEST_F(ListViewTest, SortItemsExHandsTheComparisonIndexesNotItemData) {
  Fill(6);
  for (int i = 0; i < 6; ++i) {
    LVITEM it;
    it.mask = LVIF_PARAM;
    it.iItem = i;
    it.lParam = 1000 + i;  // far from any index
    Send(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
  }
  const int keys[] = {2, 1, 0, 2, 1, 0};
  ASSERT_TRUE(Send(LVM_SORTITEMSEX, reinterpret_cast<WPARAM>(keys), reinterpret_cast<LPARAM>(&CALLBACK_ByIndex)));
  std::vector<std::string> order;
  for (const auto& row : ListViewContents(list_)) order.push_back(row[0]);
  EXPECT_EQ(order, (std::vector<std::string>{"r2", "r5", "r1", "r4", "r0", "r3"}));
}

DWORD Bars(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & (WS_HSCROLL | WS_VSCROLL); }

TEST_F(ListViewTest, ScrollBarsShowWhatDoesNotFitAndReachTheLastColumn) {
  // 180 pixels of columns in 300: no bar; a column to 480 pixels: a
  // horizontal bar that scrolls to the last column's right edge.
  Fill(3);
  UpdateWindow(list_);
  EXPECT_EQ(Bars(list_), 0u);
  InsertColumn(3, "wide", 300);
  UpdateWindow(list_);
  EXPECT_EQ(Bars(list_), static_cast<DWORD>(WS_HSCROLL));
  RECT client;
  GetClientRect(list_, &client);
  EXPECT_EQ(client.bottom, kHeader + 5 * kRow - 17);  // the bar takes its height
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE;
  ASSERT_TRUE(GetScrollInfo(list_, SB_HORZ, &si));
  EXPECT_EQ(si.nMax, 479);
  EXPECT_EQ(si.nPage, 300u);

  fyx::ui::DragScrollThumb(list_, SB_HORZ, 1000);
  RECT last;
  last.top = 3;
  last.left = LVIR_BOUNDS;
  ASSERT_TRUE(Send(LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&last)));
  EXPECT_EQ(last.right, 300);  // the last column ends at the client's right edge
  Send(WM_HSCROLL, SB_LEFT);
  si.fMask = SIF_POS;
  GetScrollInfo(list_, SB_HORZ, &si);
  EXPECT_EQ(si.nPos, 0);

  // More rows than a page: a vertical bar too, following the top row.
  for (int i = 3; i < 12; ++i) InsertItem(i, "r");
  UpdateWindow(list_);
  EXPECT_EQ(Bars(list_), static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL));
  Send(WM_VSCROLL, SB_BOTTOM);
  si.fMask = SIF_POS | SIF_RANGE | SIF_PAGE;
  GetScrollInfo(list_, SB_VERT, &si);
  EXPECT_EQ(si.nMax, 11);
  EXPECT_EQ(si.nPos, static_cast<int>(Send(LVM_GETTOPINDEX)));
  EXPECT_EQ(si.nPos + static_cast<int>(si.nPage), 12);

  // Back to what fits: both bars go.
  Send(LVM_DELETECOLUMN, 3);
  for (int i = 11; i >= 3; --i) Send(LVM_DELETEITEM, i);
  UpdateWindow(list_);
  EXPECT_EQ(Bars(list_), 0u);
}

TEST_F(ListViewTest, EnsureVisibleScrollsByRows) {
  Fill(20);
  EXPECT_EQ(Send(LVM_GETCOUNTPERPAGE), 5);
  EXPECT_TRUE(Send(LVM_ENSUREVISIBLE, 12, FALSE));
  EXPECT_EQ(Send(LVM_GETTOPINDEX), 8);
  RECT rc;
  rc.left = LVIR_BOUNDS;
  Send(LVM_GETITEMRECT, 12, reinterpret_cast<LPARAM>(&rc));
  EXPECT_EQ(rc.top, kHeader + 4 * kRow);
  Send(LVM_ENSUREVISIBLE, 2, FALSE);
  EXPECT_EQ(Send(LVM_GETTOPINDEX), 2);
  EXPECT_FALSE(Send(LVM_ENSUREVISIBLE, 20, FALSE));
}

// Custom draw: the stages the list sends for the results its parent gives.
struct DrawCase {
  const char* name;
  LRESULT prepaint, item, sub;
  std::vector<std::pair<DWORD, int>> want;  // (stage, item) of each notification, -1 = any sub-item
  bool text_drawn;
};

class CustomDrawTest : public ListViewTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(CustomDrawTest, StagesFollowTheResults) {
  const DrawCase& c = GetParam();
  InsertColumn(0, "a", 50);
  InsertColumn(1, "b", 60);
  InsertItem(0, "r0");
  InsertItem(1, "r1");
  SetText(1, 1, "s1");
  on_notify_ = [&](NMHDR* h) -> LRESULT {
    if (h->code != NM_CUSTOMDRAW) return 0;
    DWORD stage = reinterpret_cast<NMCUSTOMDRAW*>(h)->dwDrawStage;
    if (stage == CDDS_PREPAINT) return c.prepaint;
    if (stage == CDDS_ITEMPREPAINT) return c.item;
    if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return c.sub;
    return 0;
  };
  fyx::gdi::Clear(list_);
  auto stages = PaintNow();
  std::vector<std::pair<DWORD, int>> got;
  for (const auto& e : stages) got.emplace_back(e.stage, e.stage == CDDS_PREPAINT || e.stage == CDDS_POSTPAINT ? 0 : e.item);
  EXPECT_EQ(got, c.want);
  std::vector<fyx::gdi::DrawOp> ops = fyx::gdi::Ops(list_);
  EXPECT_EQ(fyx::gdi::FindText(ops, "s1") != nullptr, c.text_drawn);
}

constexpr DWORD kPre = CDDS_PREPAINT, kItem = CDDS_ITEMPREPAINT, kSub = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
INSTANTIATE_TEST_SUITE_P(
    Results, CustomDrawTest,
    ::testing::Values(
        DrawCase{"default", CDRF_DODEFAULT, 0, 0, {{kPre, 0}}, true},
        DrawCase{"skip all", CDRF_SKIPDEFAULT, 0, 0, {{kPre, 0}}, false},
        DrawCase{"items", CDRF_NOTIFYITEMDRAW, CDRF_DODEFAULT, 0, {{kPre, 0}, {kItem, 0}, {kItem, 1}}, true},
        DrawCase{"items skipped", CDRF_NOTIFYITEMDRAW, CDRF_SKIPDEFAULT, 0, {{kPre, 0}, {kItem, 0}, {kItem, 1}}, false},
        DrawCase{"sub-items",
                 CDRF_NOTIFYITEMDRAW,
                 CDRF_NOTIFYSUBITEMDRAW,
                 CDRF_SKIPDEFAULT,
                 {{kPre, 0}, {kItem, 0}, {kSub, 0}, {kSub, 0}, {kItem, 1}, {kSub, 1}, {kSub, 1}},
                 false},
        DrawCase{"post-paints",
                 CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT,
                 CDRF_NOTIFYPOSTPAINT,
                 0,
                 {{kPre, 0}, {kItem, 0}, {CDDS_ITEMPOSTPAINT, 0}, {kItem, 1}, {CDDS_ITEMPOSTPAINT, 1}, {CDDS_POSTPAINT, 0}},
                 true}),
    [](const ::testing::TestParamInfo<DrawCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ' || ch == '-') ch = '_';
      return n;
    });

TEST_F(ListViewTest, SubItemStageCarriesColumnAndColoursAreReadBack) {
  InsertColumn(0, "a", 50);
  InsertColumn(1, "b", 60);
  InsertItem(0, "r0", 42);
  SetText(0, 1, "s0");
  std::vector<std::pair<int, RECT>> subs;
  on_notify_ = [&](NMHDR* h) -> LRESULT {
    if (h->code != NM_CUSTOMDRAW) return 0;
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(h);
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      EXPECT_EQ(cd->nmcd.lItemlParam, 42);
      return CDRF_NOTIFYSUBITEMDRAW;
    }
    subs.emplace_back(cd->iSubItem, cd->nmcd.rc);
    cd->clrText = RGB(255, 0, 0);
    cd->clrTextBk = RGB(0, 0, 255);
    return CDRF_DODEFAULT;
  };
  PaintNow();
  ASSERT_EQ(subs.size(), 2u);
  EXPECT_EQ(subs[0].first, 0);
  EXPECT_EQ(subs[0].second.right, 110);  // column 0's rectangle is the whole row
  EXPECT_EQ(subs[1].first, 1);
  EXPECT_EQ(subs[1].second.left, 50);
  std::vector<fyx::gdi::DrawOp> ops = fyx::gdi::Ops(list_);
  const fyx::gdi::DrawOp* text = fyx::gdi::FindText(ops, "s0");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->state.text_colour, RGB(255, 0, 0));
  EXPECT_EQ(fyx::gdi::ColourAt(ops, {55, kHeader + 2}), RGB(0, 0, 255));
}

TEST_F(ListViewTest, NewFontKeepsTheHandlersFontForThatRow) {
  InsertColumn(0, "a", 80);
  InsertItem(0, "bold");
  InsertItem(1, "plain");
  HFONT list_font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
  HFONT bold = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(list_font), FALSE);
  on_notify_ = [&](NMHDR* h) -> LRESULT {
    if (h->code != NM_CUSTOMDRAW) return 0;
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(h);
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd->nmcd.dwItemSpec == 0) {
      SelectObject(cd->nmcd.hdc, bold);
      return CDRF_NEWFONT;
    }
    return CDRF_DODEFAULT;
  };
  fyx::gdi::Clear(list_);
  PaintNow();
  std::vector<fyx::gdi::DrawOp> ops = fyx::gdi::Ops(list_);
  const fyx::gdi::DrawOp* b = fyx::gdi::FindText(ops, "bold");
  const fyx::gdi::DrawOp* p = fyx::gdi::FindText(ops, "plain");
  ASSERT_NE(b, nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(b->state.font, bold);
  EXPECT_EQ(p->state.font, list_font);
  DestroyWindow(list_);
  DeleteObject(bold);
  DeleteObject(list_font);
}

TEST_F(ListViewTest, RedrawOffSuppressesPaintUntilSwitchedOn) {
  Fill(2);
  Send(WM_SETREDRAW, FALSE);
  EXPECT_TRUE(PaintNow().empty());
  ClearHeard();
  Send(WM_SETREDRAW, TRUE);  // invalidates the list
  UpdateWindow(list_);
  EXPECT_FALSE(HeardOf(WM_NOTIFY, NM_CUSTOMDRAW).empty());
}

TEST_F(ListViewTest, OnlyRowsInTheUpdateAreaArePainted) {
  Fill(4);
  on_notify_ = [](NMHDR* h) -> LRESULT {
    return h->code == NM_CUSTOMDRAW && reinterpret_cast<NMCUSTOMDRAW*>(h)->dwDrawStage == CDDS_PREPAINT
               ? CDRF_NOTIFYITEMDRAW
               : 0;
  };
  UpdateWindow(list_);
  ClearHeard();
  RECT rc;
  rc.left = LVIR_BOUNDS;
  Send(LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
  InvalidateRect(list_, &rc, TRUE);
  UpdateWindow(list_);
  auto draws = HeardOf(WM_NOTIFY, NM_CUSTOMDRAW);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].item, 2);
}

TEST_F(ListViewTest, HeaderDividerDragReachesTheOwner) {
  Fill(1);
  HWND header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
  int width_at_end = -1;
  on_notify_ = [&](NMHDR* h) -> LRESULT {
    if (h->code == HDN_ENDTRACKA) width_at_end = static_cast<int>(Send(LVM_GETCOLUMNWIDTH, 1));
    return 0;
  };
  ClearHeard();
  ASSERT_TRUE(DragHeaderDivider(header, 1, 85));
  EXPECT_EQ(NotifyCodes(), (std::vector<UINT>{HDN_BEGINTRACKA, HDN_TRACKA, HDN_ITEMCHANGINGA, HDN_ITEMCHANGEDA,
                                              HDN_ENDTRACKA}));
  EXPECT_EQ(HeardOf(WM_NOTIFY, HDN_ENDTRACKA)[0].id, 0u);  // forwarded as the header's
  EXPECT_EQ(width_at_end, 85);
  RECT rc;
  rc.top = 2;
  rc.left = LVIR_BOUNDS;
  Send(LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
  EXPECT_EQ(rc.left, 135);

  // The owner can refuse a drag.
  on_notify_ = [](NMHDR* h) -> LRESULT { return h->code == HDN_BEGINTRACKA; };
  EXPECT_FALSE(DragHeaderDivider(header, 1, 10));
  EXPECT_EQ(Send(LVM_GETCOLUMNWIDTH, 1), 85);
}

TEST_F(ListViewTest, ColumnOrderMovesCellsAndTheHeader) {
  Fill(1);
  int order[3] = {2, 0, 1};
  ASSERT_TRUE(Send(LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
  int back[3] = {};
  ASSERT_TRUE(Send(LVM_GETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(back)));
  EXPECT_EQ(std::vector<int>(back, back + 3), (std::vector<int>{2, 0, 1}));
  RECT rc;
  rc.top = 1;
  rc.left = LVIR_BOUNDS;
  Send(LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
  EXPECT_EQ(rc.left, 70 + 50);  // column 1 comes after 2 and 0
  HWND header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
  int hdr_order[3] = {};
  ASSERT_TRUE(SendMessage(header, HDM_GETORDERARRAY, 3, reinterpret_cast<LPARAM>(hdr_order)));
  EXPECT_EQ(std::vector<int>(hdr_order, hdr_order + 3), (std::vector<int>{2, 0, 1}));
  SendMessage(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
  EXPECT_EQ(rc.left, 70);
  EXPECT_EQ(SendMessage(header, HDM_ORDERTOINDEX, 0, 0), 2);
  int bad[3] = {0, 0, 1};
  EXPECT_FALSE(Send(LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(bad)));
}

TEST_F(ListViewTest, HeaderClickBecomesColumnClick) {
  Fill(1);
  HWND header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
  ClearHeard();
  fyx::ui::Click(header, POINT{80, 5});
  auto clicks = HeardOf(WM_NOTIFY, LVN_COLUMNCLICK);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].sub, 1);
  EXPECT_EQ(HeardOf(WM_NOTIFY, HDN_ITEMCLICKA).size(), 1u);
}

// A worker fills the list through cross-thread sends while the user-interface
// thread waits serving them: the list is only ever touched on its own thread.
struct FillJob {
  HWND list = nullptr;
  int inserted = 0;
  std::string last_text;
};

UINT FillFromWorker(void* param) {
  FillJob* job = static_cast<FillJob*>(param);
  for (int i = 0; i < 50; ++i) {
    std::string t = "w" + std::to_string(i);
    LVITEM it;
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = i;
    it.pszText = t.data();
    it.lParam = i;
    if (SendMessage(job->list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it)) == i) ++job->inserted;
  }
  char buf[16] = {};
  LVITEM get;
  get.pszText = buf;
  get.cchTextMax = sizeof buf;
  SendMessage(job->list, LVM_GETITEMTEXT, 49, reinterpret_cast<LPARAM>(&get));
  job->last_text = buf;
  return 0;
}

TEST_F(ListViewTest, WorkerSendsAreServedOnTheListsThread) {
  InsertColumn(0, "a", 50);
  FillJob job;
  job.list = list_;
  Thread* t = BeginThread(&FillFromWorker, &job);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(fyx::ui::WaitForThreadServingSends(t, INFINITE));
  delete t;
  EXPECT_EQ(job.inserted, 50);
  EXPECT_EQ(job.last_text, "w49");
  EXPECT_EQ(Send(LVM_GETITEMCOUNT), 50);
  EXPECT_EQ(HeardOf(WM_NOTIFY, LVN_INSERTITEM).size(), 50u);
}

TEST_F(ListViewTest, FontSetsRowHeight) {
  Fill(2);
  HFONT font = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  RECT rc;
  rc.left = LVIR_BOUNDS;
  Send(LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
  EXPECT_EQ(rc.top, 21 + 17);
  EXPECT_EQ(rc.bottom - rc.top, 17);
  DestroyWindow(list_);
  DeleteObject(font);
}

}  // namespace
}  // namespace fyx::controls
