// The class-library wrappers and the data exchange of the common controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/afx_common_controls.h"
#include "platform/controls/afx_ddx_controls.h"
#include "tests/platform/controls/control_fixture.h"

namespace fyx::controls {
namespace {

class AfxControlsTest : public ctltest::ControlTest {};

// A header class of the module's kind: derived from CHeaderCtrl and
// subclassed onto a list's own header.
class SortHeader : public CHeaderCtrl {};

TEST_F(AfxControlsTest, ListCtrlWrapsTheListView) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 120}, CWnd::FromHandle(parent_), 200));
  EXPECT_EQ(list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES), 0u);
  EXPECT_EQ(list.InsertColumn(0, "代码", LVCFMT_LEFT, 60), 0);
  EXPECT_EQ(list.InsertColumn(1, "名称", LVCFMT_CENTER, 80), 1);
  EXPECT_TRUE(list.SetColumnWidth(1, 0x10000 + 90));  // only the low 16 bits travel
  EXPECT_EQ(list.GetColumnWidth(1), 90);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.InsertItem(i, ("60000" + std::to_string(i)).c_str()), i);
    list.SetItemText(i, 1, "浦发银行");
    list.SetItemData(i, static_cast<DWORD_PTR>(1000 + i));
  }
  EXPECT_EQ(list.GetItemText(2, 0), "600002");
  EXPECT_EQ(list.GetItemText(2, 1), "浦发银行");
  EXPECT_EQ(list.GetItemData(3), 1003u);
  EXPECT_EQ(list.GetItemText(2, 1).size(), 12u);
  std::string long_text(1000, 'x');
  list.SetItemText(0, 1, long_text.c_str());
  EXPECT_EQ(list.GetItemText(0, 1), long_text);  // the wrapper grows its buffer

  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  std::vector<int> selected;
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) selected.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ(selected, (std::vector<int>{1, 3}));
  EXPECT_EQ(list.GetSelectedCount(), 2u);

  EXPECT_FALSE(list.GetCheck(2));
  list.SetCheck(2);
  EXPECT_TRUE(list.GetCheck(2));

  RECT rc;
  ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_BOUNDS, &rc));
  EXPECT_EQ(rc.right - rc.left, 150);  // sub-item 0: the whole row
  UINT flags = 0;
  EXPECT_EQ(list.HitTest(POINT{100, rc.top + 2}, &flags), 1);
  EXPECT_EQ(flags, LVHT_ONITEMLABEL);

  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetItemCount(), 2);
  EXPECT_EQ(list.GetHeaderCtrl(), header);

  // Once the module's header class takes the header over, that object is it.
  SortHeader sort_header;
  ASSERT_TRUE(sort_header.SubclassWindow(header->m_hWnd));
  EXPECT_EQ(list.GetHeaderCtrl(), &sort_header);
  EXPECT_EQ(sort_header.GetItemCount(), 2);
  sort_header.UnsubclassWindow();
  list.DestroyWindow();
}

TEST_F(AfxControlsTest, ComboTabSpinAndPickerWrappers) {
  CWnd* parent = CWnd::FromHandle(parent_);
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, RECT{0, 0, 100, 200}, parent, 300));
  combo.AddString("上证");
  combo.AddString("深证");
  combo.SetItemData(1, 7);
  EXPECT_EQ(combo.SetCurSel(1), 1);
  std::string text;
  combo.GetLBText(1, text);
  EXPECT_EQ(text, "深证");
  EXPECT_EQ(combo.GetItemData(1), 7u);
  EXPECT_TRUE(HeardOf(WM_COMMAND, CBN_SELCHANGE).empty());

  CTabCtrl tab;
  ASSERT_TRUE(tab.Create(WS_CHILD, RECT{0, 0, 200, 100}, parent, 301));
  tab.InsertItem(0, "委托");
  tab.InsertItem(1, "成交");
  EXPECT_EQ(tab.SetCurSel(1), 0);
  EXPECT_EQ(tab.GetCurSel(), 1);

  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD, RECT{0, 0, 16, 20}, parent, 302));
  int lower = 0, upper = 0;
  spin.GetRange(lower, upper);
  EXPECT_EQ(lower, 100);
  EXPECT_EQ(upper, 0);
  spin.SetRange(1, 999);
  spin.SetPos(5);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(spin.GetPos())), 5);

  CDateTimeCtrl picker;
  ASSERT_TRUE(picker.Create(WS_CHILD | DTS_SHORTDATEFORMAT, RECT{0, 0, 80, 20}, parent, 303));
  CTime when(2027, 3, 1, 9, 15, 0);
  EXPECT_TRUE(picker.SetTime(&when));
  CTime back;
  EXPECT_EQ(picker.GetTime(back), GDT_VALID);
  EXPECT_EQ(back, when);

  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(parent, TTS_ALWAYSTIP));
  EXPECT_TRUE(tip.AddTool(&combo, "选择市场"));
  EXPECT_EQ(tip.GetToolCount(), 1);
  tip.DestroyWindow();
}

TEST_F(AfxControlsTest, ComboDataExchange) {
  CWnd* parent = CWnd::FromHandle(parent_);
  CComboBox list, edit;
  ASSERT_TRUE(list.Create(WS_CHILD | CBS_DROPDOWNLIST, RECT{0, 0, 100, 200}, parent, 310));
  ASSERT_TRUE(edit.Create(WS_CHILD | CBS_DROPDOWN, RECT{0, 30, 100, 200}, parent, 311));
  for (CComboBox* c : {&list, &edit})
    for (const char* s : {"限价", "市价", "市价转限价"}) c->AddString(s);
  ClearHeard();

  struct Case {
    int id;
    std::string write;
    int want_sel;
    std::string want_read;
  };
  const Case cases[] = {
      {310, "市价", 1, "市价"},  // prefix match picks the first that starts so
      {310, "市价转", 2, "市价转限价"},
      {310, "其他", 2, "市价转限价"},  // no match: a drop list keeps its selection
      {311, "其他", -1, "其他"},       // a drop-down takes the text
      {311, "", 0, "限价"},            // an empty value selects the first item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    std::string value = c.write;
    CDataExchange out(parent, FALSE);
    DDX_CBString(&out, c.id, value);
    EXPECT_EQ(SendMessage(GetDlgItem(parent_, c.id), CB_GETCURSEL, 0, 0), c.want_sel);
    CDataExchange in(parent, TRUE);
    std::string read;
    DDX_CBString(&in, c.id, read);
    EXPECT_EQ(read, c.want_read);
  }
  int index = 1;
  CDataExchange out(parent, FALSE);
  DDX_CBIndex(&out, 310, index);
  EXPECT_EQ(list.GetCurSel(), 1);
  list.SetCurSel(-1);
  CDataExchange in(parent, TRUE);
  DDX_CBIndex(&in, 310, index);
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(HeardOf(WM_COMMAND, CBN_SELCHANGE).empty());
  EXPECT_TRUE(HeardOf(WM_COMMAND, CBN_EDITCHANGE).empty());
}

}  // namespace
}  // namespace fyx::controls

namespace fyx::controls {
namespace {

// A list of the module's kind: it draws its rows through the reflected
// custom-draw notification and takes its header over once it exists.
class DrawnList : public CListCtrl {
 public:
  std::vector<DWORD> stages;
  SortHeader header;

 protected:
  int OnCreate(LPCREATESTRUCT cs) {
    if (CListCtrl::OnCreate(cs) == -1) return -1;
    header.SubclassWindow(GetHeaderCtrl()->m_hWnd);
    return 0;
  }
  void OnCustomDraw(NMHDR* hdr, LRESULT* result) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    stages.push_back(cd->nmcd.dwDrawStage);
    *result = cd->nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_SKIPDEFAULT;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DrawnList, CListCtrl)
  ON_WM_CREATE()
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

TEST_F(AfxControlsTest, ReflectedCustomDrawReachesTheListClass) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, "ControlTestParent", "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));
  DrawnList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 120}, &frame, 210));
  EXPECT_EQ(list.GetHeaderCtrl(), &list.header);  // taken over in OnCreate
  list.InsertColumn(0, "a", LVCFMT_LEFT, 50);
  list.InsertItem(0, "x");
  list.InsertItem(1, "y");
  ClearHeard();
  list.Invalidate();
  list.UpdateWindow();
  EXPECT_EQ(list.stages, (std::vector<DWORD>{CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPREPAINT}));
  EXPECT_TRUE(HeardOf(WM_NOTIFY, NM_CUSTOMDRAW).empty());  // the list handled it: the frame never saw it
  list.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
}  // namespace fyx::controls
