// The panel's layout on given rectangles on both sides of its width
// threshold, on its own template at several sizes, the fonts, the edit
// colours, the cursor over the offset units, and the saved window position.
#include <iterator>
#include <string>
#include <vector>

#include "core/app.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/input.h"
#include "resources/cursors.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace {

using qz_test::PanelFixture;

constexpr UINT kBuyGroup = 8624, kSellGroup = 8625;

std::string Show(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class LayoutTest : public PanelFixture {
 protected:
  RECT At(UINT id) { return Panel().ItemRect(id); }
  bool Shown(UINT id) { return (::GetWindowLong(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
  void ShowNow(UINT id, bool show) { ::ShowWindow(Item(id), show ? SW_SHOW : SW_HIDE); }
  void Place(UINT id, const RECT& r) {
    ::MoveWindow(Item(id), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }

  // Sizes the panel so that its client area is cx x cy (the size message
  // lays it out).
  void ResizeClient(int cx, int cy) {
    RECT window{}, client{};
    ::GetWindowRect(PanelWnd(), &window);
    ::GetClientRect(PanelWnd(), &client);
    const int frameX = (window.right - window.left) - client.right;
    const int frameY = (window.bottom - window.top) - client.bottom;
    ::MoveWindow(PanelWnd(), window.left, window.top, cx + frameX, cy + frameY, TRUE);
    fyx::ui::PumpUntilIdle();
    ::GetClientRect(PanelWnd(), &client);
    ASSERT_EQ(client.right, cx);
    ASSERT_EQ(client.bottom, cy);
  }

  // The rectangles the arithmetic cases start from: the book left of the
  // buy group, the holdings below them, the orders above the fills with a
  // 40-pixel gap for the tab row.
  void PlaceGiven(const RECT& orders) {
    Place(kBuyGroup, {1200, 0, 1400, 150});
    Place(qz::kBookGroup, {1000, 0, 1190, 200});
    Place(qz::kGfList, {1000, 300, 1400, 500});
    Place(qz::kWtList, orders);
    Place(qz::kCjList, {5, 340, 905, 600});
    Place(qz::kCjHzList, {5, 340, 905, 600});
    Place(qz::kListTab, {5, 305, 205, 326});
    Place(qz::kSettingsButton, {250, 305, 330, 326});
    Place(qz::kClock, {400, 307, 500, 319});
    Place(qz::kHotkeyHelp, {0, 660, 800, 690});
  }
};

TEST_F(LayoutTest, TheCreationSizeIsSkippedAndAZeroSizeLaysNothingOut) {
  EXPECT_EQ(Panel().m_bSkipFirstSize, 0);
  // The controls still stand where the template put them.
  RECT expected{374, 0, 546, 104};
  ::MapDialogRect(PanelWnd(), &expected);
  EXPECT_TRUE(Same(At(kBuyGroup), expected)) << Show(At(kBuyGroup));

  Panel().SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_TRUE(Same(At(kBuyGroup), expected)) << Show(At(kBuyGroup));

  RECT client{};
  ::GetClientRect(PanelWnd(), &client);
  Panel().SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  EXPECT_EQ(At(kBuyGroup).right, client.right - 2);
  EXPECT_FALSE(Shown(qz::kCover)) << "the cover goes once the layout is done";
  EXPECT_TRUE(Same(At(qz::kCover), client));
}

struct Expected {
  int cx, cy;
  RECT orders, fills, tab, button, clock, holdings, buyGroup, help;
};

TEST_F(LayoutTest, ArithmeticOnGivenRectanglesAroundTheWidthThreshold) {
  const Expected cases[] = {
      // 1499: one column; the orders list is capped at 250 pixels, the tab
      // row follows it, the fills take the rest down to the limit (667).
      {1499, 700, {5, 40, 1002, 290}, {5, 317, 1002, 667}, {5, 292, 205, 313}, {250, 292, 330, 313},
       {400, 294, 500, 306}, {1097, 300, 1497, 667}, {1297, 0, 1497, 150}, {0, 670, 1499, 700}},
      // Below the cap: the orders take half of what the gap leaves.
      {1499, 500, {5, 40, 1002, 233}, {5, 260, 1002, 467}, {5, 235, 205, 256}, {250, 235, 330, 256},
       {400, 237, 500, 249}, {1097, 300, 1497, 467}, {1297, 0, 1497, 150}, {0, 470, 1499, 500}},
      // Too low for the lists: -13 / 2 rounds toward zero (-6), and what
      // would be a negative height is none.
      {1499, 100, {5, 40, 1002, 40}, {5, 61, 1002, 67}, {5, 36, 205, 57}, {250, 36, 330, 57},
       {400, 38, 500, 50}, {1097, 300, 1497, 300}, {1297, 0, 1497, 150}, {0, 70, 1499, 100}},
      // 1500: two columns of half the widened width each; the tab row moves
      // to the top of the second column.
      {1500, 700, {5, 40, 504, 667}, {506, 40, 1003, 667}, {506, 0, 706, 21}, {736, 1, 816, 22},
       {823, 4, 923, 16}, {1098, 300, 1498, 667}, {1298, 0, 1498, 150}, {0, 670, 1500, 700}},
  };
  for (const Expected& c : cases) {
    ResizeClient(c.cx, c.cy);
    // The given rectangles stand as a one-column layout leaves them.
    Panel().m_bLayoutTwoColumns = 0;
    PlaceGiven({5, 40, 905, 300});
    Panel().RecalcLayout();
    const std::string at = std::to_string(c.cx) + "x" + std::to_string(c.cy);
    EXPECT_TRUE(Same(At(qz::kWtList), c.orders)) << at << " orders " << Show(At(qz::kWtList));
    EXPECT_TRUE(Same(At(qz::kCjList), c.fills)) << at << " fills " << Show(At(qz::kCjList));
    EXPECT_TRUE(Same(At(qz::kCjHzList), c.fills)) << at << " summary " << Show(At(qz::kCjHzList));
    EXPECT_TRUE(Same(At(qz::kListTab), c.tab)) << at << " tab " << Show(At(qz::kListTab));
    EXPECT_TRUE(Same(At(qz::kSettingsButton), c.button)) << at << " button " << Show(At(qz::kSettingsButton));
    EXPECT_TRUE(Same(At(qz::kClock), c.clock)) << at << " clock " << Show(At(qz::kClock));
    EXPECT_TRUE(Same(At(qz::kGfList), c.holdings)) << at << " holdings " << Show(At(qz::kGfList));
    EXPECT_TRUE(Same(At(kBuyGroup), c.buyGroup)) << at << " buy group " << Show(At(kBuyGroup));
    EXPECT_TRUE(Same(At(qz::kHotkeyHelp), c.help)) << at << " help " << Show(At(qz::kHotkeyHelp));
    for (UINT id : {qz::kListTab, qz::kSettingsButton, qz::kClock}) EXPECT_TRUE(Shown(id)) << at << " " << id;
  }
}

TEST_F(LayoutTest, ACollapsedOrdersListStartsAgainFromTheBook) {
  ResizeClient(1499, 700);
  PlaceGiven({5, 40, 5, 300});
  Panel().RecalcLayout();
  // The book's left edge after the shift is 1097: the lists end at 1095.
  EXPECT_TRUE(Same(At(qz::kWtList), RECT{5, 40, 1095, 290})) << Show(At(qz::kWtList));
  EXPECT_TRUE(Same(At(qz::kCjList), RECT{5, 317, 1095, 667})) << Show(At(qz::kCjList));
  EXPECT_FALSE(Overlap(At(qz::kWtList), At(qz::kBookGroup)));
}

TEST_F(LayoutTest, RowControlsReachingIntoTheBookHideAndTheLockKeepsTheRest) {
  ResizeClient(1499, 700);
  // The book's left edge after the shift is 1097; a row control may end at
  // 1095. The tab would end at 1200; the hidden button fits.
  PlaceGiven({5, 40, 905, 300});
  Place(qz::kListTab, {5, 305, 1200, 326});
  ShowNow(qz::kSettingsButton, false);
  Panel().RecalcLayout();
  EXPECT_FALSE(Shown(qz::kListTab));
  EXPECT_TRUE(Shown(qz::kSettingsButton));
  EXPECT_TRUE(Shown(qz::kClock));

  // While the host is locked the layout shows nothing: a fitting control
  // keeps its visibility, one that does not fit is hidden all the same.
  PlaceGiven({5, 40, 905, 300});
  Place(qz::kListTab, {5, 305, 1200, 326});
  Place(qz::kClock, {995, 307, 1095, 319});  // ends exactly at 1095: fits
  ShowNow(qz::kListTab, true);
  ShowNow(qz::kSettingsButton, false);
  ShowNow(qz::kClock, true);
  Port().SetTradeLocked(true);
  Panel().RecalcLayout();
  Port().SetTradeLocked(false);
  EXPECT_FALSE(Shown(qz::kListTab));
  EXPECT_FALSE(Shown(qz::kSettingsButton));
  EXPECT_TRUE(Shown(qz::kClock));
}

TEST_F(LayoutTest, WideningMovesTheBlockAndWidensTheLists) {
  ResizeClient(900, 600);
  const UINT block[] = {qz::kBookGroup, kBuyGroup, kSellGroup, qz::kBuyCode, qz::kSellQty, qz::kAsk1Price,
                        qz::kBidVolume[4], qz::kBuyOffsetUnit, qz::kSellInParts, qz::kFundsLine,
                        qz::kRefreshButton, qz::kLinkCheck, qz::kSellProgress};
  std::vector<RECT> before;
  for (UINT id : block) before.push_back(At(id));
  const RECT orders = At(qz::kWtList), fills = At(qz::kCjList), summary = At(qz::kCjHzList);
  const RECT holdings = At(qz::kGfList);

  ResizeClient(1000, 600);
  for (size_t i = 0; i < std::size(block); ++i) {
    const RECT r = At(block[i]);
    EXPECT_TRUE(Same(r, RECT{before[i].left + 100, before[i].top, before[i].right + 100, before[i].bottom}))
        << block[i] << " " << Show(r);
  }
  EXPECT_TRUE(Same(At(qz::kGfList), RECT{holdings.left + 100, holdings.top, holdings.right + 100, holdings.bottom}));
  EXPECT_TRUE(Same(At(qz::kWtList), RECT{orders.left, orders.top, orders.right + 100, orders.bottom}));
  EXPECT_TRUE(Same(At(qz::kCjList), RECT{fills.left, fills.top, fills.right + 100, fills.bottom}));
  EXPECT_TRUE(Same(At(qz::kCjHzList), RECT{summary.left, summary.top, summary.right + 100, summary.bottom}));

  // The same size again changes nothing: the lists keep their widths.
  Panel().RecalcLayout();
  EXPECT_TRUE(Same(At(qz::kWtList), RECT{orders.left, orders.top, orders.right + 100, orders.bottom}));
  EXPECT_EQ(At(kBuyGroup).right, 998);
}

TEST_F(LayoutTest, TheTemplateLaysOutWithoutOverlapsAtEverySize) {
  // What the user sees side by side: none of these may cover another.
  const UINT fills = Panel().m_nCurTab == 0 ? qz::kCjList : qz::kCjHzList;
  const UINT parts[] = {qz::kBookGroup,    kBuyGroup,          kSellGroup,      qz::kGfList,
                        qz::kWtList,       fills,              qz::kListTab,    qz::kSettingsButton,
                        qz::kClock,        qz::kHotkeyHelp,    qz::kFundsLine,  qz::kRefreshButton,
                        qz::kLinkLabel,    qz::kWtListCaption, qz::kBalanceLine};
  RECT client{};
  ::GetClientRect(PanelWnd(), &client);
  const SIZE sizes[] = {{client.right, client.bottom}, {1000, 620}, {1499, 700}, {1500, 700}, {1900, 1000},
                        {client.right, client.bottom}};
  for (const SIZE& size : sizes) {
    ResizeClient(size.cx, size.cy);
    const std::string at = std::to_string(size.cx) + "x" + std::to_string(size.cy);
    for (size_t i = 0; i < std::size(parts); ++i) {
      const RECT a = At(parts[i]);
      EXPECT_TRUE(Shown(parts[i])) << at << " " << parts[i];
      EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= size.cx && a.bottom <= size.cy)
          << at << " " << parts[i] << " " << Show(a);
      for (size_t j = i + 1; j < std::size(parts); ++j)
        EXPECT_FALSE(Overlap(a, At(parts[j]))) << at << " " << parts[i] << " " << Show(a) << " and " << parts[j]
                                               << " " << Show(At(parts[j]));
    }
    // The entries stay inside their groups, the book's labels in the book.
    const RECT buy = At(kBuyGroup), book = At(qz::kBookGroup);
    for (UINT id : {qz::kBuyCode, qz::kBuyName, qz::kBuyLockButton, qz::kBuyFixedAmount, qz::kBuyOffsetUnit}) {
      const RECT r = At(id);
      EXPECT_TRUE(r.left >= buy.left && r.right <= buy.right && r.top >= buy.top && r.bottom <= buy.bottom)
          << at << " " << id << " " << Show(r);
    }
    for (UINT id : {qz::kAskPrice[0], qz::kAskVolume[0], qz::kBidVolume[4]}) {
      const RECT r = At(id);
      EXPECT_TRUE(r.left >= book.left && r.right <= book.right && r.top >= book.top && r.bottom <= book.bottom)
          << at << " " << id << " " << Show(r);
    }
  }
}

// Every control the layout moves with the right edge and the lock screen
// hides exists in the template, with the captions a trader reads: the code
// and name captions, the price and quantity units the code set-up repaints,
// the maximum buyable and sellable under a caption, and the sizing frames.
TEST_F(LayoutTest, TheTemplateHoldsEveryControlTheLayoutAndTheLockScreenMove) {
  const UINT rightBlock[] = {
      1135, 1509, 1508, 1217, 1219, 1220, 1371, 1364, 1365, 1366, 1367, 1629, 1376, 1374, 1373, 1372, 1511, 1510,
      1225, 1224, 1222, 1368, 1369, 1370, 1633, 1634, 1377, 1378, 1379, 1637, 1387, 8624, 8621, 8636, 8620, 8635,
      8634, 8609, 8608, 8665, 8610, 8637, 8612, 12036, 8626, 8613, 8666, 8611, 8627, 8625, 8638, 8639, 8622, 8640,
      8623, 8614, 8615, 8667, 8616, 8641, 8618, 8672, 8628, 8619, 8668, 8617, 8629, 8650, 8651, 8669, 8632, 8657,
      8654, 1591, 1215, 8894, 8896, 8902, 8897, 8900, 8895, 8898, 8903, 8899, 8901, 8656, 8655, 1616, 1449, 8659};
  const UINT lockHides[] = {1042, 8647, 1817, 8631, 8733, 8653, 8648, 8670, 8671};
  for (UINT id : rightBlock) EXPECT_NE(Item(id), nullptr) << id;
  for (UINT id : lockHides) EXPECT_NE(Item(id), nullptr) << id;
  const std::pair<UINT, const char*> captions[] = {
      {8634, "证券代码:"}, {8638, "证券代码:"}, {8636, "最大可买:"}, {8640, "最大可卖:"}, {8637, "元"},
      {8641, "元"},        {8626, "股"},        {8627, "股"},        {8628, "股"},        {8629, "股"},
      {8657, "买入策略"},  {8656, "卖出策略"}};
  for (const auto& [id, text] : captions) EXPECT_EQ(Text(id), text) << id;
}

TEST_F(LayoutTest, MaximiseAndRestoreGiveTheSameLayoutBack) {
  RECT client{};
  ::GetClientRect(PanelWnd(), &client);
  const UINT ids[] = {qz::kWtList,   qz::kCjList, qz::kCjHzList, qz::kListTab, qz::kSettingsButton,
                      qz::kClock,    qz::kGfList, kBuyGroup,      qz::kHotkeyHelp};
  auto snapshot = [&] {
    std::vector<RECT> rects;
    for (UINT id : ids) rects.push_back(At(id));
    return rects;
  };
  auto expectSame = [&](const std::vector<RECT>& a, const std::vector<RECT>& b, const char* when) {
    for (size_t i = 0; i < std::size(ids); ++i)
      EXPECT_TRUE(Same(a[i], b[i])) << when << " " << ids[i] << " " << Show(a[i]) << " vs " << Show(b[i]);
  };
  ResizeClient(1000, 600);
  const std::vector<RECT> restored = snapshot();

  ResizeClient(1900, 1000);
  const std::vector<RECT> maximised = snapshot();
  // A size message at the same size (a restore from the task bar) keeps
  // the side-by-side lists as they are.
  Panel().SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(1900, 1000));
  expectSame(snapshot(), maximised, "again at 1900");
  ResizeClient(1600, 900);
  ResizeClient(1900, 1000);
  expectSame(snapshot(), maximised, "back at 1900");

  ResizeClient(1000, 600);
  expectSame(snapshot(), restored, "back at 1000");
}

TEST_F(LayoutTest, ALayoutWhileLockedKeepsTheOverlayInTheMiddle) {
  Port().SetTradeLocked(true);
  Panel().SendMessage(WM_TRADE_LOCKED);
  for (const SIZE& size : {SIZE{1000, 620}, SIZE{1600, 900}}) {
    ResizeClient(size.cx, size.cy);
    const RECT frame = At(qz::kLockGroup);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    EXPECT_EQ(frame.left, (size.cx - width) / 2) << size.cx;
    EXPECT_EQ(frame.top, (size.cy - height) / 2) << size.cy;
    EXPECT_TRUE(Shown(qz::kLockGroup));
    EXPECT_FALSE(Shown(qz::kWtList));
    EXPECT_FALSE(Shown(qz::kListTab)) << "the layout shows nothing the lock hid";
    EXPECT_FALSE(Shown(qz::kCover));
  }
  Port().SetTradeLocked(false);
}

TEST_F(LayoutTest, BookAndFundsFonts) {
  struct Case {
    UINT id;
    int height;
  };
  const Case cases[] = {{qz::kAsk1Price, 12}, {qz::kBidPrice[4], 12}, {qz::kAskVolume[2], 12},
                        {qz::kBidVolume[0], 12}, {qz::kFundsLine, 10}, {qz::kBalanceLine, 10}};
  for (const Case& c : cases) {
    HFONT font = reinterpret_cast<HFONT>(::SendMessage(Item(c.id), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr) << c.id;
    LOGFONT lf{};
    ASSERT_NE(::GetObject(font, sizeof lf, &lf), 0) << c.id;
    EXPECT_EQ(lf.lfHeight, c.height) << c.id;
    EXPECT_EQ(lf.lfWeight, FW_NORMAL) << c.id;
    EXPECT_STREQ(lf.lfFaceName, "宋体") << c.id;
  }
}

TEST_F(LayoutTest, EditsPaintWhiteWithBlackTextAlsoWhenDisabled) {
  CClientDC dc(Item(qz::kBuyPrice));
  const HBRUSH white = static_cast<HBRUSH>(Panel().m_brushEdit);
  ASSERT_NE(white, nullptr);
  struct Case {
    UINT message;
    UINT id;
    bool white;
  };
  const Case cases[] = {
      {WM_CTLCOLOREDIT, qz::kBuyCode, true},          {WM_CTLCOLORSTATIC, qz::kBuyPrice, true},
      {WM_CTLCOLORSTATIC, qz::kSellPrice, true},      {WM_CTLCOLORSTATIC, qz::kBuyOffsetTicks, true},
      {WM_CTLCOLORSTATIC, qz::kSellOffsetTicks, true}, {WM_CTLCOLORSTATIC, qz::kWtListCaption, false},
      {WM_CTLCOLORSTATIC, qz::kBuyOffsetPct, false},
  };
  for (const Case& c : cases) {
    ::SetTextColor(dc.GetSafeHdc(), RGB(1, 2, 3));
    ::SetBkMode(dc.GetSafeHdc(), OPAQUE);
    const auto brush = reinterpret_cast<HBRUSH>(
        Panel().SendMessage(c.message, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(Item(c.id))));
    EXPECT_EQ(brush == white, c.white) << c.id;
    if (!c.white) continue;
    EXPECT_EQ(::GetTextColor(dc.GetSafeHdc()), 0u) << c.id;
    EXPECT_EQ(::GetBkMode(dc.GetSafeHdc()), TRANSPARENT) << c.id;
  }

  // Anything else takes the host skin's brush when the skin has one.
  const HBRUSH skinBrush = ::GetSysColorBrush(COLOR_BTNFACE);
  side_->Skin().SetHandled(false, skinBrush);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(Panel().SendMessage(WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                         reinterpret_cast<LPARAM>(Item(qz::kWtListCaption)))),
            skinBrush);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(Panel().SendMessage(WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                         reinterpret_cast<LPARAM>(Item(qz::kBuyPrice)))),
            white);
  side_->Skin().SetHandled(false, nullptr);
}

TEST_F(LayoutTest, TheHandShowsOverAnOffsetUnitWhileItsOffsetIsOff) {
  const HCURSOR hand = TheApp().LoadCursor(IDC_POINT_HAND);
  const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  const HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
  ASSERT_NE(hand, arrow);
  auto inside = [this](UINT id) {
    const RECT r = At(id);
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  struct Case {
    int buyOffset, sellOffset, idle;
    UINT over;
    HCURSOR cursor;
  };
  const Case cases[] = {
      {0, 0, 1, qz::kBuyOffsetUnit, hand},  {0, 0, 1, qz::kSellOffsetUnit, hand},
      {1, 0, 1, qz::kBuyOffsetUnit, arrow}, {0, 1, 0, qz::kSellOffsetUnit, wait},
      {0, 0, 1, qz::kBuyCode, arrow},       {0, 0, 0, qz::kBuyCode, wait},
      {0, 0, 0, qz::kBuyOffsetUnit, hand},
  };
  for (const Case& c : cases) {
    Panel().m_bBuyOffset = c.buyOffset;
    Panel().m_bSellOffset = c.sellOffset;
    Panel().m_bIdle = c.idle;
    ::SetCursor(nullptr);
    Panel().SendMessage(WM_MOUSEMOVE, 0, inside(c.over));
    EXPECT_EQ(::GetCursor(), c.cursor) << c.over << " " << c.buyOffset << c.sellOffset << c.idle;
  }
  Panel().m_bIdle = 1;
}

// ---- the window position ----

class WindowPosTest : public PanelFixture {
 protected:
  void Store(int saved, int left, int top) {
    ExchangeSysSetLong(&Port(), FALSE, "fyx", "fyx", "BSAVE", &saved, 0);
    ExchangeSysSetLong(&Port(), FALSE, "fyx", "fyx", "WTLEFT", &left, 0);
    ExchangeSysSetLong(&Port(), FALSE, "fyx", "fyx", "WTTOP", &top, 0);
  }
  int Stored(const char* key) {
    int value = -12345;
    ExchangeSysSetLong(&Port(), TRUE, "fyx", "fyx", key, &value, -12345);
    return value;
  }
  void MoveTo(int left, int top) {
    RECT rc{};
    ::GetWindowRect(PanelWnd(), &rc);
    ::MoveWindow(PanelWnd(), left, top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
  }
  POINT Corner() {
    RECT rc{};
    ::GetWindowRect(PanelWnd(), &rc);
    return {rc.left, rc.top};
  }
};

TEST_F(WindowPosTest, SavesOnlyAPlaceOnTheScreenUnlessTheAccountIsKind16) {
  // The screen is 1920 x 1080; both edges must lie strictly inside it.
  struct Case {
    int left, top, kind;
    bool stored;
  };
  const Case cases[] = {
      {130, 70, 1, true},    {1, 1, 1, true},      {1919, 1079, 1, true}, {0, 70, 1, false},
      {130, 0, 1, false},    {-50, -20, 1, false}, {1920, 70, 1, false},  {130, 1080, 1, false},
      {-50, -20, 16, true},  {1920, 0, 16, true},
  };
  for (const Case& c : cases) {
    Store(0, 7, 8);
    Panel().m_nAccountKind = c.kind;
    MoveTo(c.left, c.top);
    Panel().SaveWindowPos();
    const std::string at = std::to_string(c.left) + "," + std::to_string(c.top) + " kind " + std::to_string(c.kind);
    EXPECT_EQ(Stored("BSAVE"), c.stored ? 1 : 0) << at;
    EXPECT_EQ(Stored("WTLEFT"), c.stored ? c.left : 7) << at;
    EXPECT_EQ(Stored("WTTOP"), c.stored ? c.top : 8) << at;
  }
  Panel().m_nAccountKind = Account()->nKind;
}

TEST_F(WindowPosTest, RestoresOnlyAPlaceOnTheScreenUnlessTheAccountIsKind16) {
  struct Case {
    int saved, left, top, kind;
    POINT expected;  // {-1, -1}: the window stays at (300, 200)
  };
  const Case cases[] = {
      {1, 130, 70, 1, {130, 70}},   {1, 130, 0, 1, {-1, -1}},    {1, 1920, 70, 1, {-1, -1}},
      {1, 0, 70, 1, {-1, -1}},      {1, 130, 1080, 1, {-1, -1}}, {1, 1920, 0, 16, {1920, 0}},
      {1, -40, -30, 16, {-40, -30}}, {0, 130, 70, 1, {-1, -1}},
  };
  for (const Case& c : cases) {
    Store(c.saved, c.left, c.top);
    Panel().m_nAccountKind = c.kind;
    MoveTo(300, 200);
    Panel().RestoreWindowPos();
    const POINT expected = c.expected.x == -1 ? POINT{300, 200} : c.expected;
    const POINT at = Corner();
    EXPECT_EQ(at.x, expected.x) << c.saved << " " << c.left << "," << c.top << " kind " << c.kind;
    EXPECT_EQ(at.y, expected.y) << c.saved << " " << c.left << "," << c.top << " kind " << c.kind;
  }
  Panel().m_nAccountKind = Account()->nKind;
}

TEST_F(WindowPosTest, WithoutAStoredTopTheDefaultDependsOnTheEdition) {
  int saved = 1, left = 130;
  ExchangeSysSetLong(&Port(), FALSE, "fyx", "fyx", "BSAVE", &saved, 0);
  ExchangeSysSetLong(&Port(), FALSE, "fyx", "fyx", "WTLEFT", &left, 0);
  MoveTo(300, 200);
  Panel().RestoreWindowPos();
  EXPECT_EQ(Corner().x, 130);
  EXPECT_EQ(Corner().y, 1080 - 1080 / 2);

  // Edition 18 defaults to the top edge, which is no place to restore.
  g_nEdition = 18;
  MoveTo(300, 200);
  Panel().RestoreWindowPos();
  EXPECT_EQ(Corner().x, 300);
  EXPECT_EQ(Corner().y, 200);
}

TEST_F(WindowPosTest, Kind16WithoutAStoredPlaceSitsOnTheMainWindowsBottom) {
  Panel().m_nAccountKind = 16;
  MoveTo(300, 200);
  Panel().RestoreWindowPos();
  HWND top = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
  while (top && ::GetParent(top)) top = ::GetParent(top);
  ASSERT_NE(top, nullptr);
  RECT main{}, rc{};
  ::GetWindowRect(top, &main);
  ::GetWindowRect(PanelWnd(), &rc);
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.bottom, main.bottom);
  Panel().m_nAccountKind = Account()->nKind;
}

TEST_F(WindowPosTest, AClosePartlyOffTheScreenKeepsThePreviousPlaceForTheNextOpening) {
  MoveTo(130, 70);
  ClosePanel();
  OpenPanel();
  EXPECT_EQ(Corner().x, 130);
  EXPECT_EQ(Corner().y, 70);
  MoveTo(-20, -10);
  ClosePanel();
  OpenPanel();
  EXPECT_EQ(Corner().x, 130);
  EXPECT_EQ(Corner().y, 70);
}

}  // namespace
