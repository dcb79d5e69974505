#include "module/zdyhy_table.h"

ZdyhyTableData ZdyhyTable = {};
