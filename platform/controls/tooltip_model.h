// The state of a tooltip control without its window: its tools (a window
// tool, TTF_IDISHWND, covers that window; a rectangle tool covers a rectangle
// of its window's client area), colours, delays, the active switch and the
// tool under the last relayed mouse message. Nothing is painted: the text
// that would show is a query (ShownText).
//
// Not thread-safe: the owning window's thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace fyx::controls {

struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect;
  std::string text;
  LPARAM param = 0;
};

class TooltipModel {
 public:
  // Replaces a tool with the same (hwnd, id).
  void Add(Tool tool);
  bool Remove(HWND hwnd, UINT_PTR id);
  Tool* Find(HWND hwnd, UINT_PTR id);
  int Count() const { return static_cast<int>(tools_.size()); }
  const std::vector<Tool>& Tools() const { return tools_; }

  // The tool a mouse message over `window` at client point pt falls on:
  // a window tool for that window, else a rectangle tool of it containing pt.
  const Tool* ToolAt(HWND window, POINT pt) const;
  void SetCurrent(const Tool* tool);
  const Tool* Current() const;

  bool active = true;
  COLORREF back_colour = 0;
  COLORREF text_colour = 0;
  int delay_initial = 500;
  int delay_autopop = 5000;
  int delay_reshow = 100;
  int max_width = -1;

  // The text that shows now: the current tool's, when active.
  std::string ShownText() const;

 private:
  std::vector<Tool> tools_;
  bool has_current_ = false;
  HWND current_hwnd_ = nullptr;
  UINT_PTR current_id_ = 0;
};

}  // namespace fyx::controls
