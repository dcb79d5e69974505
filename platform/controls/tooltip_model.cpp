#include "platform/controls/tooltip_model.h"

#include <algorithm>

#include "platform/controls/commctrl.h"

namespace fyx::controls {

void TooltipModel::Add(Tool tool) {
  if (Tool* t = Find(tool.hwnd, tool.id)) {
    *t = std::move(tool);
    return;
  }
  tools_.push_back(std::move(tool));
}

bool TooltipModel::Remove(HWND hwnd, UINT_PTR id) {
  auto it = std::find_if(tools_.begin(), tools_.end(),
                         [&](const Tool& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == tools_.end()) return false;
  if (has_current_ && current_hwnd_ == hwnd && current_id_ == id) has_current_ = false;
  tools_.erase(it);
  return true;
}

Tool* TooltipModel::Find(HWND hwnd, UINT_PTR id) {
  for (Tool& t : tools_)
    if (t.hwnd == hwnd && t.id == id) return &t;
  return nullptr;
}

const Tool* TooltipModel::ToolAt(HWND window, POINT pt) const {
  for (const Tool& t : tools_)
    if ((t.flags & TTF_IDISHWND) && reinterpret_cast<HWND>(t.id) == window) return &t;
  for (const Tool& t : tools_)
    if (!(t.flags & TTF_IDISHWND) && t.hwnd == window && pt.x >= t.rect.left && pt.x < t.rect.right &&
        pt.y >= t.rect.top && pt.y < t.rect.bottom)
      return &t;
  return nullptr;
}

void TooltipModel::SetCurrent(const Tool* tool) {
  has_current_ = tool != nullptr;
  if (tool) {
    current_hwnd_ = tool->hwnd;
    current_id_ = tool->id;
  }
}

const Tool* TooltipModel::Current() const {
  if (!has_current_) return nullptr;
  for (const Tool& t : tools_)
    if (t.hwnd == current_hwnd_ && t.id == current_id_) return &t;
  return nullptr;
}

std::string TooltipModel::ShownText() const {
  const Tool* t = Current();
  return active && t ? t->text : std::string();
}

}  // namespace fyx::controls
