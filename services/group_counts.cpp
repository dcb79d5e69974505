#include "services/group_counts.h"

#include "platform/text/format.h"
#include "services/trace_log.h"

int TakeGroupCount(int count, int most, const char* what) {
  if (count <= 0) return 0;
  if (count > most) {
    WriteTraceLog(Format("帐户组助手: %s数 %d 超过 %d, 不予读取", what, count, most).c_str());
    return 0;
  }
  return count;
}
