#include "resources/warrant_dialog.h"

#include "platform/controls/commctrl.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kSpin = UDS_ARROWKEYS;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kText = SS_LEFT;
constexpr DWORD kList = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// x, y, width, height as a resource script gives them; visible unless the
// style says otherwise through `hidden`.
DialogItemTemplate Item(int id, const char* cls, const char* text, int x, int y, int w, int h, DWORD style,
                        bool hidden = false) {
  DialogItemTemplate item;
  item.id = id;
  item.class_name = cls;
  item.text = text;
  item.rect = RECT{x, y, x + w, y + h};
  item.style = (hidden ? 0 : WS_VISIBLE) | style;
  return item;
}

DialogItemTemplate Label(int id, const char* text, int x, int y, int w, DWORD style = kText) {
  return Item(id, "Static", text, x, y, w, 10, style);
}

// One side's entry block (buy on the left, sell on the right); ids in the
// order code, name, price, price spin, lock button, maximum, quantity,
// quantity spin, all button, three sizing radios, offset check, offset
// caption, ticks edit, percentage edit, unit label; texts likewise.
struct SideIds {
  int code, name, price, priceSpin, lock, max, qty, qtySpin, all, radio[3], offsetCheck, offsetCaption, ticks, pct,
      unit, priceCaption, qtyCaption;
  const char* priceText;
  const char* qtyText;
  const char* radioText[3];
  const char* offsetText;
  const char* offsetCaptionText;
};

void AddSide(std::vector<DialogItemTemplate>& items, const SideIds& s, int x) {
  items.push_back(Item(s.code, "Edit", "", x + 48, 6, 44, 12, kEdit | WS_GROUP));
  items.push_back(Label(s.name, "", x + 96, 8, 64));
  items.push_back(Label(s.priceCaption, s.priceText, x, 24, 44));
  items.push_back(Item(s.price, "Edit", "", x + 48, 22, 44, 12, kEdit));
  items.push_back(Item(s.priceSpin, UPDOWN_CLASS, "", x + 92, 22, 9, 12, kSpin));
  items.push_back(Item(s.lock, "Button", "未锁", x + 104, 22, 36, 12, kPush));
  items.push_back(Label(s.max, "", x + 48, 38, 92));
  items.push_back(Label(s.qtyCaption, s.qtyText, x, 52, 44));
  items.push_back(Item(s.qty, "Edit", "", x + 48, 50, 44, 12, kEdit));
  items.push_back(Item(s.qtySpin, UPDOWN_CLASS, "", x + 92, 50, 9, 12, kSpin));
  items.push_back(Item(s.all, "Button", "全部", x + 104, 50, 36, 12, kPush));
  items.push_back(Item(s.radio[0], "Button", s.radioText[0], x, 68, 50, 10, kRadio | WS_GROUP | WS_TABSTOP));
  items.push_back(Item(s.radio[1], "Button", s.radioText[1], x + 52, 68, 54, 10, kRadio));
  items.push_back(Item(s.radio[2], "Button", s.radioText[2], x + 108, 68, 54, 10, kRadio));
  items.push_back(Item(s.offsetCheck, "Button", s.offsetText, x, 84, 50, 10, kCheck | WS_GROUP));
  items.push_back(Label(s.offsetCaption, s.offsetCaptionText, x + 52, 84, 20));
  // The ticks and the percentage edit share one place; one is shown.
  items.push_back(Item(s.ticks, "Edit", "", x + 74, 82, 26, 12, kEdit));
  items.push_back(Item(s.pct, "Edit", "", x + 74, 82, 26, 12, kEdit, true));
  items.push_back(Label(s.unit, "分", x + 103, 84, 14, kText | SS_NOTIFY));
}

DialogTemplate PanelTemplate() {
  DialogTemplate t;
  t.id = IDD_QZ_PANEL;
  t.caption = "权证疾风令";
  t.style = DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // About 760 x 560 pixels with 宋体 9.
  t.cx = 506;
  t.cy = 373;
  auto& items = t.items;

  AddSide(items,
          {8609, 8608, 8665, 8610, 8612, 12036, 8666, 8611, 8613, {8654, 1591, 1215}, 8894, 8900, 8896, 8902, 8897,
           8620, 8621, "买入价格:", "买入数量:", {"全仓买入", "固定买入量", "固定资金量"}, "(+)买一加", "扫单"},
          5);
  AddSide(items,
          {8614, 8615, 8667, 8616, 8618, 8672, 8668, 8617, 8619, {8655, 1616, 1449}, 8895, 8901, 8898, 8903, 8899,
           8622, 8623, "卖出价格:", "卖出数量:", {"全仓卖出", "固定卖出量", "分次清仓"}, "(-)卖一减", "砸盘"},
          338);

  // Linking the two codes, the help line, the status lines.
  items.push_back(Item(8669, "Button", "", 5, 100, 10, 10, kCheck | WS_GROUP));
  items.push_back(Label(8632, "买卖关联同一证券", 17, 100, 80, kText | SS_NOTIFY));
  items.push_back(Label(8659, "", 338, 100, 60));
  items.push_back(Item(1042, "Static",
                       "【+】扫单【-】砸盘【F1】买入 【F2】卖出  【F3、*】光标移至撤单委托  【/、HOME】撤全部委托  "
                       "【PAGE UP、X】撤买  【PAGE DOWN、C】撤卖",
                       5, 114, 160, 28, kText));
  items.push_back(Item(8647, "Button", "系统设置", 390, 116, 52, 14, kPush));
  items.push_back(Item(8650, "Button", "刷新", 446, 116, 52, 14, kPush));
  items.push_back(Label(8651, "", 5, 146, 160));
  items.push_back(Label(8733, "", 338, 146, 160));
  // The busy notice is hidden when the panel opens; a refused request shows it.
  DialogItemTemplate busy = Label(8652, "正在处理请求，请稍候再试!", 170, 146, 160);
  busy.style &= ~WS_VISIBLE;
  items.push_back(busy);
  items.push_back(Label(8653, "", 390, 134, 108));

  // The order book: sell 5 at the top down to sell 1, then buy 1 to buy 5.
  items.push_back(Item(1135, "Button", "", 170, 2, 160, 140, BS_GROUPBOX));
  const int askCaption[5] = {1509, 1508, 1217, 1219, 1220};
  const int askPrice[5] = {1371, 1364, 1365, 1366, 1367};
  const int askVolume[5] = {1629, 1376, 1374, 1373, 1372};
  const int bidCaption[5] = {1222, 1224, 1225, 1510, 1511};
  const int bidPrice[5] = {1368, 1369, 1370, 1633, 1634};
  const int bidVolume[5] = {1377, 1378, 1379, 1637, 1387};
  const char* askText[5] = {"卖五", "卖四", "卖三", "卖二", "卖一"};
  const char* bidText[5] = {"买一", "买二", "买三", "买四", "买五"};
  for (int i = 0; i < 5; ++i) {
    const int y = 10 + i * 12;
    items.push_back(Label(askCaption[i], askText[i], 176, y, 24));
    items.push_back(Label(askPrice[i], "", 204, y, 56, kText | SS_NOTIFY));
    items.push_back(Label(askVolume[i], "", 264, y, 60));
  }
  for (int i = 0; i < 5; ++i) {
    const int y = 76 + i * 12;
    items.push_back(Label(bidCaption[i], bidText[i], 176, y, 24));
    items.push_back(Label(bidPrice[i], "", 204, y, 56, kText | SS_NOTIFY));
    items.push_back(Label(bidVolume[i], "", 264, y, 60));
  }

  // The lists: open orders on the left, fills and holdings on the right.
  items.push_back(Label(8631, "撤单委托【F3】", 5, 160, 160));
  items.push_back(Item(8670, WC_LISTVIEW, "", 5, 172, 244, 196, kList));
  items.push_back(Item(8648, WC_TABCONTROL, "", 254, 158, 246, 14, WS_TABSTOP));
  items.push_back(Item(8158, WC_LISTVIEW, "", 254, 172, 246, 96, kList));
  items.push_back(Item(8649, WC_LISTVIEW, "", 254, 172, 246, 96, kList));
  items.push_back(Item(8671, WC_LISTVIEW, "", 254, 272, 246, 96, kList));

  // The lock overlay, hidden until the host's trading screen locks.
  items.push_back(Item(1179, "Button", "", 128, 120, 250, 96, BS_GROUPBOX, true));
  items.push_back(Item(1074, "Static", "疾风令已被锁定,请输入主帐号的交易密码解锁.", 140, 136, 226, 10, kText, true));
  items.push_back(Item(1076, "Edit", "", 140, 156, 120, 12, kEdit | ES_PASSWORD, true));
  items.push_back(Item(1839, "Button", "密码键盘", 266, 156, 50, 12, kPush, true));
  items.push_back(Item(1018, "Button", "确定", 180, 190, 50, 14, kPush, true));
  items.push_back(Item(1021, "Button", "退出", 270, 190, 50, 14, kPush, true));
  // Covers the panel until the initialisation found an account.
  items.push_back(Item(1817, "Static", "", 0, 0, 506, 373, kText));
  return t;
}

}  // namespace

void RegisterWarrantDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_QZ_PANEL) == nullptr) fyx::ui::RegisterDialogTemplate(PanelTemplate());
}
