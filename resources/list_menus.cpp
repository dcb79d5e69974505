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
      Popup("", {}),
      Popup("", {}),
      Popup("", {}),
      // The lock menus by position: 0 unlocks, 2..8 lock levels 0..6, 9 the
      // last price; the panels address items by position and command.
      Popup("买锁定",
            {
                Command(32858, "不锁定"),
                Separator(),
                Command(32859, "锁定卖一"),
                Command(32860, "锁定卖二"),
                Command(32861, "锁定卖三"),
                Command(32862, "锁定卖四"),
                Command(32863, "锁定卖五"),
                Command(32872, "锁定买一"),
                Command(32873, "锁定买二"),
                Command(38774, "锁定现价"),
            }),
      Popup("卖锁定",
            {
                Command(32864, "不锁定"),
                Separator(),
                Command(32865, "锁定买一"),
                Command(32866, "锁定买二"),
                Command(32867, "锁定买三"),
                Command(32868, "锁定买四"),
                Command(32869, "锁定买五"),
                Command(32874, "锁定卖一"),
                Command(32875, "锁定卖二"),
                Command(38775, "锁定现价"),
            }),
  };
  fyx::menus::RegisterMenuTemplate(t);
}
