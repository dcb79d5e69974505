#include "resources/smart_dialog.h"

#include "platform/controls/commctrl.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "resources/order_book_items.h"
#include "resources/script_item.h"

namespace {

using fyx::resources::ScriptItem;
using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kSpin = UDS_ARROWKEYS;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kText = SS_LEFT;
constexpr DWORD kList = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

DialogItemTemplate Label(int id, const char* text, int x, int y, int w, DWORD style = kText) {
  return ScriptItem(id, "Static", text, x, y, w, 10, style);
}

struct SideIds {
  int group, codeCaption, code, nameCaption, name, priceCaption, price, priceSpin, priceUnit, lock, maxCaption, max,
      maxUnit, qtyCaption, qty, qtySpin, qtyUnit, all, sizingGroup;
  int radio[4];
  int radioCount;
  const char* groupText;
  const char* priceText;
  const char* maxText;
  const char* qtyText;
  const char* sizingText;
  const char* radioText[5];
};

// One side's entry frame: x, y its top left; 172 x 100 dialog units.
void AddSide(std::vector<DialogItemTemplate>& items, const SideIds& s, int x, int y, const int* extraRadio,
             const char* const* extraText, int extraCount) {
  items.push_back(ScriptItem(s.group, "Button", s.groupText, x, y, 172, 100, BS_GROUPBOX));
  const int l = x + 4;
  items.push_back(Label(s.codeCaption, "证券代码:", l, y + 11, 40));
  items.push_back(ScriptItem(s.code, "Edit", "", l + 42, y + 9, 40, 12, kEdit | WS_GROUP));
  items.push_back(Label(s.nameCaption, "证券名称:", l + 86, y + 11, 38));
  items.push_back(Label(s.name, "", l + 124, y + 11, 42));
  items.push_back(Label(s.priceCaption, s.priceText, l, y + 25, 40));
  items.push_back(ScriptItem(s.price, "Edit", "", l + 42, y + 23, 40, 12, kEdit));
  items.push_back(ScriptItem(s.priceSpin, UPDOWN_CLASS, "", l + 82, y + 23, 9, 12, kSpin));
  items.push_back(Label(s.priceUnit, "元", l + 93, y + 25, 10));
  items.push_back(ScriptItem(s.lock, "Button", "未锁", l + 106, y + 23, 30, 12, kPush));
  items.push_back(Label(s.maxCaption, s.maxText, l, y + 39, 40));
  items.push_back(Label(s.max, "", l + 42, y + 39, 48));
  items.push_back(Label(s.maxUnit, "股", l + 93, y + 39, 10));
  items.push_back(Label(s.qtyCaption, s.qtyText, l, y + 53, 40));
  items.push_back(ScriptItem(s.qty, "Edit", "", l + 42, y + 51, 40, 12, kEdit));
  items.push_back(ScriptItem(s.qtySpin, UPDOWN_CLASS, "", l + 82, y + 51, 9, 12, kSpin));
  items.push_back(Label(s.qtyUnit, "股", l + 93, y + 53, 10));
  items.push_back(ScriptItem(s.all, "Button", "全部", l + 106, y + 51, 30, 12, kPush));
  items.push_back(ScriptItem(s.sizingGroup, "Button", s.sizingText, x + 2, y + 64, 168, 34, BS_GROUPBOX));
  const int widths[3] = {50, 54, 54};
  int rx = l;
  for (int i = 0; i < s.radioCount; ++i) {
    items.push_back(ScriptItem(s.radio[i], "Button", s.radioText[i], rx, y + 74, widths[i], 10,
                               kRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0)));
    rx += widths[i] + 2;
  }
  rx = l;
  for (int i = 0; i < extraCount; ++i) {
    items.push_back(ScriptItem(extraRadio[i], "Button", extraText[i], rx, y + 86, 60, 10, kRadio));
    rx += 62;
  }
}

DialogTemplate PanelTemplate() {
  DialogTemplate t;
  t.id = IDD_ZNJY_PANEL;
  t.caption = "智能交易精灵";
  t.style = DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  t.cx = 590;
  t.cy = 287;
  auto& items = t.items;

  // The lists on the left: the cancellable orders above, the tab's three
  // lists below; the top row beside the tab holds the clock and buttons.
  items.push_back(Label(8631, "撤单委托【F3】", 2, 4, 70));
  items.push_back(Label(8733, "", 74, 4, 150));
  DialogItemTemplate busy = Label(8652, "正在处理请求，请稍候再试!", 74, 4, 150);
  busy.style &= ~WS_VISIBLE;
  items.push_back(busy);
  items.push_back(ScriptItem(8780, "ComboBox", "", 228, 2, 74, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
  items.push_back(ScriptItem(8670, WC_LISTVIEW, "", 2, 16, 300, 130, kList));
  items.push_back(ScriptItem(8648, WC_TABCONTROL, "", 2, 149, 130, 14, WS_TABSTOP));
  items.push_back(Label(8653, "", 138, 152, 52));
  items.push_back(ScriptItem(8647, "Button", "设置", 194, 149, 30, 13, kPush));
  items.push_back(ScriptItem(8781, "Button", "分组", 226, 149, 30, 13, kPush));
  items.push_back(ScriptItem(8782, "Button", "自动交易", 258, 149, 44, 13, kPush));
  items.push_back(ScriptItem(8158, WC_LISTVIEW, "", 2, 165, 300, 107, kList));
  items.push_back(ScriptItem(8649, WC_LISTVIEW, "", 2, 165, 300, 107, kList, true));
  items.push_back(ScriptItem(8858, WC_LISTVIEW, "", 2, 165, 300, 107, kList, true));

  // The order book: sell 5 at the top down to sell 1, then buy 1 to buy 5.
  fyx::resources::AddOrderBookItems(items, {306, 0, 110, 140, 10, 76, 310, 20, 332, 38, 372, 40});

  const int buyExtra[2] = {8788, 8792};
  const char* const buyExtraText[2] = {"总资产比例", "可用资金比例"};
  AddSide(items,
          {8624, 8634, 8609, 8635, 8608, 8620, 8665, 8610, 8637, 8612, 8636, 12036, 8626, 8621, 8666, 8611, 8627, 8613,
           8657, {8654, 1591, 1215, 0}, 3, "买入【F1】", "买入价格:", "最大可买:", "买入数量:", "买入策略",
           {"全仓买入", "固定买入量", "固定资金量", nullptr, nullptr}},
          418, 0, buyExtra, buyExtraText, 2);
  const int sellExtra[1] = {8789};
  const char* const sellExtraText[1] = {"可卖量比例"};
  AddSide(items,
          {8625, 8638, 8614, 8639, 8615, 8622, 8667, 8616, 8641, 8618, 8640, 8672, 8628, 8623, 8668, 8617, 8629, 8619,
           8656, {8655, 1616, 1449, 0}, 3, "卖出【F2】", "卖出价格:", "最大可卖:", "卖出数量:", "卖出策略",
           {"全仓卖出", "固定卖出量", "分次清仓", nullptr, nullptr}},
          418, 102, sellExtra, sellExtraText, 1);

  // Below the book: the preset buttons, linking the two codes, the part
  // count, the funds line and refresh; the holdings under them.
  const int presetIds[6] = {8860, 8807, 8832, 8806, 8808, 8843};
  const char* presetText[6] = {"追涨", "抄底", "定时", "止盈", "止损", "定时"};
  for (int i = 0; i < 6; ++i)
    items.push_back(ScriptItem(presetIds[i], "Button", presetText[i], 306 + (i % 3) * 37, 144 + (i / 3) * 15, 35,
                               13, kPush));
  items.push_back(ScriptItem(8669, "Button", "", 306, 176, 10, 10, kCheck | WS_GROUP));
  items.push_back(Label(8632, "买卖关联同一证券", 318, 176, 80, kText | SS_NOTIFY));
  DialogItemTemplate progress = Label(8659, "", 306, 189, 100);
  progress.style &= ~WS_VISIBLE;
  items.push_back(progress);
  items.push_back(Label(8651, "", 306, 204, 232));
  items.push_back(ScriptItem(8650, "Button", "刷新", 548, 202, 40, 12, kPush));
  items.push_back(ScriptItem(8671, WC_LISTVIEW, "", 306, 216, 282, 56, kList));

  items.push_back(ScriptItem(1042, "Static",
                             "【F1、+】-买入 【F2、-】-卖出  【F3、*】-光标移至撤单委托  【/、HOME、Z】-撤全部委托  "
                             "【PAGE UP、X】撤买  【PAGE DOWN、C】撤卖  【DEL】删除预埋单",
                             0, 275, 590, 12, kText));

  // The lock overlay, hidden until the host's trading screen locks.
  items.push_back(ScriptItem(1179, "Button", "", 170, 90, 250, 96, BS_GROUPBOX, true));
  items.push_back(ScriptItem(1074, "Static", "疾风令已被锁定,请输入主帐号的交易密码解锁.", 182, 106, 226, 10, kText, true));
  items.push_back(ScriptItem(1076, "Edit", "", 182, 126, 120, 12, kEdit | ES_PASSWORD, true));
  items.push_back(ScriptItem(1839, "Button", "密码键盘", 308, 126, 50, 12, kPush, true));
  items.push_back(ScriptItem(1018, "Button", "确定", 222, 160, 50, 14, kPush, true));
  items.push_back(ScriptItem(1021, "Button", "退出", 312, 160, 50, 14, kPush, true));
  // Covers the client area while the layout runs.
  DialogItemTemplate cover = ScriptItem(1817, "Static", "", 0, 0, 590, 287, kText);
  cover.style &= ~WS_VISIBLE;
  items.push_back(cover);
  return t;
}

}  // namespace

void RegisterSmartDialog() {
  if (fyx::ui::FindDialogTemplate(IDD_ZNJY_PANEL) == nullptr) fyx::ui::RegisterDialogTemplate(PanelTemplate());
}
