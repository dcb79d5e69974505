#include "resources/list_menus.h"

#include "platform/menus/menu_resource.h"

using fyx::menus::Command;
using fyx::menus::Popup;
using fyx::menus::Separator;

void RegisterListMenus() {
  // Registration replaces a template, so an earlier one is left alone: a
  // menu loaded meanwhile keeps the template it was built from.
  if (fyx::menus::FindMenuTemplate(IDR_LIST_MENUS) != nullptr) return;
  fyx::menus::MenuTemplate t;
  t.id = IDR_LIST_MENUS;
  t.items = {
      Popup("列表菜单",
            {
                Command(1033, "买入"),
                Command(1035, "卖出"),
                Separator(),
                Command(32856, "添加到板块"),
                Command(1725, "相关资讯"),
                Separator(),
                Command(32820, "输出(&P)"),
                Command(32822, "汇总(&H)"),
                Separator(),
                Command(32824, "刷新(&R)"),
            }),
      Popup("", {}),
      Popup("", {}),
      Popup("调整栏目顺序", {Command(ID_HEADER_COLUMN_ORDER, "调整栏目顺序")}),
  };
  fyx::menus::RegisterMenuTemplate(t);
}
