#include "resources/warrant_dialog.h"

#include "platform/controls/commctrl.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "resources/order_book_items.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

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

// One side's entry group (buy above sell), ids in the order group box,
// code, name, price, price spin, lock button, maximum, quantity, quantity
// spin, all button, three sizing radios, offset check, offset caption,
// ticks edit, percentage edit, unit label, price and quantity captions;
// then the code and name captions, the price unit, the maximum's caption
// and unit, the quantity unit and the sizing frame; texts likewise.
struct SideIds {
  int group, code, name, price, priceSpin, lock, max, qty, qtySpin, all, radio[3], offsetCheck, offsetCaption,
      ticks, pct, unit, priceCaption, qtyCaption;
  int codeCaption, nameCaption, priceUnit, maxCaption, maxUnit, qtyUnit, sizingGroup;
  const char* groupText;
  const char* priceText;
  const char* qtyText;
  const char* radioText[3];
  const char* offsetText;
  const char* offsetCaptionText;
  const char* maxText;
  const char* sizingText;
};

// The group box spans x - 4 .. x + 168 and y .. y + 104.
void AddSide(std::vector<DialogItemTemplate>& items, const SideIds& s, int x, int y) {
  items.push_back(ScriptItem(s.group, "Button", s.groupText, x - 4, y, 172, 104, BS_GROUPBOX));
  items.push_back(Label(s.codeCaption, "证券代码:", x, y + 12, 44));
  items.push_back(ScriptItem(s.code, "Edit", "", x + 48, y + 10, 40, 12, kEdit | WS_GROUP));
  items.push_back(Label(s.nameCaption, "名称:", x + 92, y + 12, 22));
  items.push_back(Label(s.name, "", x + 116, y + 12, 48));
  items.push_back(Label(s.priceCaption, s.priceText, x, y + 26, 44));
  items.push_back(ScriptItem(s.price, "Edit", "", x + 48, y + 24, 40, 12, kEdit));
  items.push_back(ScriptItem(s.priceSpin, UPDOWN_CLASS, "", x + 88, y + 24, 9, 12, kSpin));
  items.push_back(Label(s.priceUnit, "元", x + 99, y + 26, 10));
  items.push_back(ScriptItem(s.lock, "Button", "未锁", x + 112, y + 24, 36, 12, kPush));
  // The most the funds buy (the holdings sell), under a caption of its own.
  items.push_back(Label(s.maxCaption, s.maxText, x, y + 40, 44));
  items.push_back(Label(s.max, "", x + 48, y + 40, 48));
  items.push_back(Label(s.maxUnit, "股", x + 99, y + 40, 10));
  items.push_back(Label(s.qtyCaption, s.qtyText, x, y + 54, 44));
  items.push_back(ScriptItem(s.qty, "Edit", "", x + 48, y + 52, 40, 12, kEdit));
  items.push_back(ScriptItem(s.qtySpin, UPDOWN_CLASS, "", x + 88, y + 52, 9, 12, kSpin));
  items.push_back(Label(s.qtyUnit, "股", x + 99, y + 54, 10));
  items.push_back(ScriptItem(s.all, "Button", "全部", x + 112, y + 52, 36, 12, kPush));
  items.push_back(ScriptItem(s.sizingGroup, "Button", s.sizingText, x - 2, y + 65, 168, 22, BS_GROUPBOX));
  items.push_back(ScriptItem(s.radio[0], "Button", s.radioText[0], x, y + 75, 50, 10, kRadio | WS_GROUP | WS_TABSTOP));
  items.push_back(ScriptItem(s.radio[1], "Button", s.radioText[1], x + 52, y + 75, 54, 10, kRadio));
  items.push_back(ScriptItem(s.radio[2], "Button", s.radioText[2], x + 108, y + 75, 54, 10, kRadio));
  items.push_back(ScriptItem(s.offsetCheck, "Button", s.offsetText, x, y + 90, 50, 10, kCheck | WS_GROUP));
  items.push_back(Label(s.offsetCaption, s.offsetCaptionText, x + 52, y + 90, 20));
  // The ticks and the percentage edit share one place; one is shown.
  items.push_back(ScriptItem(s.ticks, "Edit", "", x + 74, y + 88, 26, 12, kEdit));
  items.push_back(ScriptItem(s.pct, "Edit", "", x + 74, y + 88, 26, 12, kEdit, true));
  items.push_back(Label(s.unit, "分", x + 103, y + 90, 14, kText | SS_NOTIFY));
}

DialogTemplate PanelTemplate() {
  DialogTemplate t;
  t.id = IDD_QZ_PANEL;
  t.caption = "权证疾风令";
  t.style = DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // About 820 x 560 pixels with 宋体 9. The order lists stand on the left;
  // the book, the two entry groups, the funds line and the holdings list
  // form the block on the right that the layout keeps at the right edge.
  t.cx = 547;
  t.cy = 373;
  auto& items = t.items;

  AddSide(items,
          {8624, 8609, 8608, 8665, 8610, 8612, 12036, 8666, 8611, 8613, {8654, 1591, 1215}, 8894, 8900, 8896, 8902,
           8897, 8620, 8621, 8634, 8635, 8637, 8636, 8626, 8627, 8657, "买入【F1】", "买入价格:", "买入数量:",
           {"全仓买入", "固定买入量", "固定资金量"}, "(+)买一加", "扫单", "最大可买:", "买入策略"},
          378, 0);
  AddSide(items,
          {8625, 8614, 8615, 8667, 8616, 8618, 8672, 8668, 8617, 8619, {8655, 1616, 1449}, 8895, 8901, 8898, 8903,
           8899, 8622, 8623, 8638, 8639, 8641, 8640, 8628, 8629, 8656, "卖出【F2】", "卖出价格:", "卖出数量:",
           {"全仓卖出", "固定卖出量", "分次清仓"}, "(-)卖一减", "砸盘", "最大可卖:", "卖出策略"},
          378, 106);

  // Below the book: linking the two codes and the part count; the hot keys
  // along the bottom; the settings button, the refresh button and the
  // status lines.
  items.push_back(ScriptItem(8669, "Button", "", 242, 146, 10, 10, kCheck | WS_GROUP));
  items.push_back(Label(8632, "买卖关联同一证券", 254, 146, 80, kText | SS_NOTIFY));
  items.push_back(Label(8659, "", 242, 160, 124));
  items.push_back(ScriptItem(1042, "Static",
                       "【+】扫单【-】砸盘【F1】买入 【F2】卖出  【F3、*】光标移至撤单委托  【/、HOME】撤全部委托  "
                       "【PAGE UP、X】撤买  【PAGE DOWN、C】撤卖",
                       0, 353, 547, 20, kText));
  items.push_back(ScriptItem(8647, "Button", "系统设置", 118, 180, 48, 14, kPush));
  items.push_back(ScriptItem(8650, "Button", "刷新", 242, 190, 52, 14, kPush));
  items.push_back(Label(8651, "", 242, 174, 128));
  items.push_back(Label(8733, "", 4, 16, 230));
  // The busy notice is hidden when the panel opens; a refused request shows it.
  DialogItemTemplate busy = Label(8652, "正在处理请求，请稍候再试!", 78, 4, 156);
  busy.style &= ~WS_VISIBLE;
  items.push_back(busy);
  items.push_back(Label(8653, "", 170, 182, 64));

  // The order book: sell 5 at the top down to sell 1, then buy 1 to buy 5.
  fyx::resources::AddOrderBookItems(items, {238, 0, 132, 140, 10, 76, 244, 22, 268, 46, 316, 50});

  // The lists: open orders above the fills on the left, holdings below the
  // book and the entries on the right.
  items.push_back(Label(8631, "撤单委托【F3】", 4, 4, 70));
  items.push_back(ScriptItem(8670, WC_LISTVIEW, "", 4, 28, 230, 150, kList));
  items.push_back(ScriptItem(8648, WC_TABCONTROL, "", 4, 180, 110, 14, WS_TABSTOP));
  items.push_back(ScriptItem(8158, WC_LISTVIEW, "", 4, 196, 230, 155, kList));
  items.push_back(ScriptItem(8649, WC_LISTVIEW, "", 4, 196, 230, 155, kList));
  items.push_back(ScriptItem(8671, WC_LISTVIEW, "", 238, 212, 308, 139, kList));

  // The lock overlay, hidden until the host's trading screen locks.
  items.push_back(ScriptItem(1179, "Button", "", 128, 120, 250, 96, BS_GROUPBOX, true));
  items.push_back(ScriptItem(1074, "Static", "疾风令已被锁定,请输入主帐号的交易密码解锁.", 140, 136, 226, 10, kText, true));
  items.push_back(ScriptItem(1076, "Edit", "", 140, 156, 120, 12, kEdit | ES_PASSWORD, true));
  items.push_back(ScriptItem(1839, "Button", "密码键盘", 266, 156, 50, 12, kPush, true));
  items.push_back(ScriptItem(1018, "Button", "确定", 180, 190, 50, 14, kPush, true));
  items.push_back(ScriptItem(1021, "Button", "退出", 270, 190, 50, 14, kPush, true));
  // Covers the panel until the initialisation found an account.
  items.push_back(ScriptItem(1817, "Static", "", 0, 0, 547, 373, kText));
  return t;
}

}  // namespace

void RegisterWarrantDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_QZ_PANEL) == nullptr) fyx::ui::RegisterDialogTemplate(PanelTemplate());
}
