// The pane divider's arithmetic: the ratio read back from the setting, the
// width it gives the tab lists, and whether a drag moved far enough to
// repaint. The ratio is kept as measured (a drag may leave it beyond 0..1);
// the bounds apply where it is used.
//
// User-interface thread only.
#include <cmath>

#include "panels/multiaccount/vip_panel.h"
#include "platform/text/format.h"
#include "services/trace_log.h"

namespace {

constexpr double kDefaultRatio = 0.5;
constexpr int kMinPane = 200;
constexpr double kRepaintStep = 0.05;
constexpr double kRepaintSlack = 1e-9;

}  // namespace

double DividerRatioFromSetting(double stored) {
  if (std::isfinite(stored)) return stored;
  // A damaged value lays out at the default; the setting stays as it is
  // until a drag stores a measured one.
  WriteTraceLog(Format("多帐户面板: 分割比例 lrrate2 无效, 按 %.1f 布局", kDefaultRatio).c_str());
  return kDefaultRatio;
}

int DividerLeftWidth(int available, double ratio) {
  const double share = std::isfinite(ratio) ? ratio : kDefaultRatio;
  const double raw = std::trunc(available * share);
  // Far outside any width (a ratio stored from a runaway drag) counts as
  // either end, before the conversion.
  int left = raw < kMinPane ? kMinPane : raw > available ? available : static_cast<int>(raw);
  if (left > available - kMinPane) left = available - kMinPane;  // wins when the area is below 400
  return left;
}

// A step of exactly 0.05 (as the doubles hold it) does not repaint.
bool DividerDragRepaints(double shown, double ratio) {
  return std::fabs(ratio - shown) > kRepaintStep + kRepaintSlack;
}
