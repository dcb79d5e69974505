#include "resources/multiaccount_dialog.h"

#include <vector>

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
constexpr DWORD kText = SS_LEFT;
constexpr DWORD kList = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

DialogItemTemplate Label(int id, const char* text, int x, int y, int w, DWORD style = kText) {
  return ScriptItem(id, "Static", text, x, y, w, 10, style);
}

struct SideIds {
  int group, code, name, price, priceSpin, lock, max, qty, qtySpin, all, reverse, priceCaption, qtyCaption;
  int preset[3];
  int codeCaption, nameCaption, maxCaption, unit;
  const char* groupText;
  const char* priceText;
  const char* qtyText;
  const char* maxText;
  const char* presetText[3];
};

// One entry box, 128 x 92 from (x, y).
void AddSide(std::vector<DialogItemTemplate>& items, const SideIds& s, int x, int y) {
  items.push_back(ScriptItem(s.group, "Button", s.groupText, x, y, 128, 92, BS_GROUPBOX));
  items.push_back(Label(s.codeCaption, "证券代码:", x + 4, y + 12, 38));
  items.push_back(ScriptItem(s.code, "Edit", "", x + 44, y + 10, 36, 12, kEdit | WS_GROUP));
  items.push_back(Label(s.name, "", x + 84, y + 12, 42));
  items.push_back(Label(s.priceCaption, s.priceText, x + 4, y + 26, 38));
  items.push_back(ScriptItem(s.price, "Edit", "", x + 44, y + 24, 36, 12, kEdit));
  items.push_back(ScriptItem(s.priceSpin, UPDOWN_CLASS, "", x + 80, y + 24, 9, 12, kSpin));
  items.push_back(ScriptItem(s.lock, "Button", "未锁", x + 92, y + 24, 32, 12, kPush));
  items.push_back(Label(s.maxCaption, s.maxText, x + 4, y + 40, 38));
  items.push_back(Label(s.max, "", x + 44, y + 40, 38));
  items.push_back(Label(s.unit, "股", x + 83, y + 40, 10));
  items.push_back(ScriptItem(s.reverse, "Button", "反手", x + 94, y + 39, 30, 10, kCheck));
  items.push_back(Label(s.qtyCaption, s.qtyText, x + 4, y + 54, 38));
  items.push_back(ScriptItem(s.qty, "Edit", "", x + 44, y + 52, 36, 12, kEdit));
  items.push_back(ScriptItem(s.qtySpin, UPDOWN_CLASS, "", x + 80, y + 52, 9, 12, kSpin));
  items.push_back(ScriptItem(s.all, "Button", "全部", x + 92, y + 52, 32, 12, kPush));
  for (int i = 0; i < 3; ++i)
    items.push_back(ScriptItem(s.preset[i], "Button", s.presetText[i], x + 4 + i * 26, y + 70, 24, 14, kPush));
}

DialogTemplate PanelTemplate() {
  DialogTemplate t;
  t.id = IDD_VIP_PANEL;
  t.caption = "多帐户集成买卖";
  t.style = DS_SETFONT | WS_CHILD | WS_CLIPCHILDREN;
  // About 960 x 600 pixels with 宋体 9.
  t.cx = 640;
  t.cy = 400;
  auto& items = t.items;

  // Upper pane: the tab strip with the group combo and the linked-quotes
  // check beside it, and the seven lists of the tabs in one place.
  items.push_back(ScriptItem(8648, WC_TABCONTROL, "", 4, 2, 250, 14, WS_TABSTOP));
  items.push_back(ScriptItem(8780, "ComboBox", "", 258, 2, 76, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
  items.push_back(ScriptItem(9051, "Button", "关联行情", 338, 3, 42, 10, kCheck));
  // As the narrow layout places them: the lists of the tabs with a
  // toolbar start under it, the others under the tab line.
  for (int id : {8670, 8923, 8938})
    items.push_back(ScriptItem(id, WC_LISTVIEW, "", 4, 18, 376, 168, kList));
  for (int id : {8864, 8649, 9077, 8858})
    items.push_back(ScriptItem(id, WC_LISTVIEW, "", 4, 33, 376, 153, kList));
  // The tabs' toolbars, each shown on its own tab only.
  items.push_back(ScriptItem(8941, "Button", "过滤全撤单", 4, 21, 56, 10, kCheck));
  items.push_back(ScriptItem(9083, "Button", "合并", 4, 21, 28, 10, kCheck));
  items.push_back(ScriptItem(8942, "Edit", "", 34, 20, 16, 12, kEdit | ES_NUMBER));
  items.push_back(Label(9084, "日成交", 52, 22, 28));
  items.push_back(ScriptItem(8974, "Button", "全 选", 4, 19, 30, 13, kPush));
  items.push_back(ScriptItem(8975, "Button", "全不选", 40, 19, 30, 13, kPush));
  items.push_back(ScriptItem(8976, "Button", "删 除", 76, 19, 30, 13, kPush));
  items.push_back(ScriptItem(8977, "Button", "明细", 120, 21, 28, 10, kCheck));
  items.push_back(ScriptItem(8983, "Button", "触发提示", 156, 19, 40, 13, kPush));

  // Lower pane: fill details, per-account holdings, per-account funds and
  // the pushed fills in one place, the account buttons below.
  for (int id : {8158, 8862, 8863, 8925})
    items.push_back(ScriptItem(id, WC_LISTVIEW, "", 4, 202, 376, 152, kList));
  items.push_back(ScriptItem(8988, "Button", "全 选", 4, 357, 34, 13, kPush));
  items.push_back(ScriptItem(8989, "Button", "全 清", 40, 357, 34, 13, kPush));
  items.push_back(ScriptItem(8990, "Button", "锁 仓", 76, 357, 34, 13, kPush));
  items.push_back(ScriptItem(8991, "Button", "解 锁", 112, 357, 34, 13, kPush));

  // The order book: sell 5 at the top down to sell 1, then buy 1 to buy 5.
  // As tall as the two entry boxes: the three-column layout puts the
  // holdings summary under both.
  fyx::resources::AddOrderBookItems(items, {384, 0, 120, 186, 16, 100, 388, 20, 410, 44, 456, 44});

  // The two entry boxes beside the book.
  AddSide(items,
          {8624, 8609, 8608, 8665, 8610, 8612, 12036, 8666, 8611, 8613, 8940, 8620, 8621, {8860, 8807, 8832},
           8634, 8635, 8637, 8627, "买入", "买入价格:", "买入数量:", "最大可买:", {"追涨", "抄底", "定时"}},
          508, 0);
  AddSide(items,
          {8625, 8614, 8615, 8667, 8616, 8618, 8672, 8668, 8617, 8619, 8939, 8622, 8623, {8806, 8808, 8843},
           8638, 8639, 8641, 8629, "卖出", "卖出价格:", "卖出数量:", "最大可卖:", {"止盈", "止损", "定时"}},
          508, 94);

  // The panel's button row (the layout keeps its spacing), then the
  // holdings summary.
  items.push_back(ScriptItem(8924, "Button", "推送明细", 4, 188, 44, 14, kPush, true));
  items.push_back(ScriptItem(8782, "Button", "自动设置", 50, 188, 44, 14, kPush));
  items.push_back(ScriptItem(9031, "Button", "参数设置", 96, 188, 44, 14, kPush));
  items.push_back(ScriptItem(8650, "Button", "刷新", 142, 188, 30, 14, kPush));
  items.push_back(ScriptItem(8908, "Button", "启用反手买", 174, 188, 48, 14, kPush));
  items.push_back(ScriptItem(8909, "Button", "启用反手卖", 224, 188, 48, 14, kPush));
  items.push_back(ScriptItem(8963, "Button", "启用分时委托", 274, 188, 58, 14, kPush));
  items.push_back(ScriptItem(8671, WC_LISTVIEW, "", 384, 189, 252, 181, kList));

  items.push_back(ScriptItem(1042, "Static",
                             "【+】-买入 【-】-卖出  【*】-光标移至撤单委托  【/、Z】-撤全部委托  【X】撤买  【C】撤卖  "
                             "【DEL】删除预埋单  【Ctrl+0...9】切换下单帐户",
                             4, 384, 632, 12, kText));
  // Covers the panel while the layout moves its controls.
  items.push_back(ScriptItem(1817, "Static", "", 0, 0, 640, 400, kText, true));
  return t;
}

}  // namespace

void RegisterMultiaccountDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_VIP_PANEL) == nullptr) fyx::ui::RegisterDialogTemplate(PanelTemplate());
}
