#include "platform/controls/tooltip.h"

#include "platform/controls/commctrl.h"
#include "platform/controls/control_support.h"
#include "platform/controls/text_buffer.h"
#include "platform/controls/tooltip_model.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/input.h"

namespace fyx::controls {

namespace {

struct TipState : ControlState {
  TooltipModel model;
};

std::string ToolText(const char* text) {
  if (!text || text == LPSTR_TEXTCALLBACK || IS_INTRESOURCE(text)) return {};
  return text;
}

Tool FromInfo(const TOOLINFO& ti) {
  Tool t;
  t.flags = ti.uFlags;
  t.hwnd = ti.hwnd;
  t.id = ti.uId;
  t.rect = ti.rect;
  t.text = ToolText(ti.lpszText);
  t.param = ti.lParam;
  return t;
}

LRESULT HandleTip(HWND hwnd, TipState* s, UINT msg, WPARAM wp, LPARAM lp) {
  TooltipModel& m = s->model;
  const TOOLINFO* ti = reinterpret_cast<const TOOLINFO*>(lp);
  switch (msg) {
    case WM_NCDESTROY:
      return OnControlNcDestroy(hwnd, s, wp, lp);
    case TTM_ACTIVATE:
      m.active = wp != 0;
      return 0;
    case TTM_ADDTOOL:
      if (!ti) return FALSE;
      m.Add(FromInfo(*ti));
      return TRUE;
    case TTM_DELTOOL:
      if (ti) m.Remove(ti->hwnd, ti->uId);
      return 0;
    case TTM_NEWTOOLRECT:
      if (ti)
        if (Tool* t = m.Find(ti->hwnd, ti->uId)) t->rect = ti->rect;
      return 0;
    case TTM_SETTOOLINFO:
      if (ti)
        if (Tool* t = m.Find(ti->hwnd, ti->uId)) *t = FromInfo(*ti);
      return 0;
    case TTM_UPDATETIPTEXT:
      if (ti)
        if (Tool* t = m.Find(ti->hwnd, ti->uId)) t->text = ToolText(ti->lpszText);
      return 0;
    case TTM_GETTOOLINFO:
    case TTM_GETTEXT: {
      TOOLINFO* out = reinterpret_cast<TOOLINFO*>(lp);
      Tool* t = out ? m.Find(out->hwnd, out->uId) : nullptr;
      if (!t) return FALSE;
      if (msg == TTM_GETTOOLINFO) {
        out->uFlags = t->flags;
        out->rect = t->rect;
        out->lParam = t->param;
      }
      CopyToBuffer(t->text, out->lpszText, wp ? static_cast<int>(wp) : 80);
      return TRUE;
    }
    case TTM_GETTOOLCOUNT:
      return m.Count();
    case TTM_RELAYEVENT: {
      const MSG* relayed = reinterpret_cast<const MSG*>(lp);
      if (!relayed) return 0;
      if (relayed->message == WM_MOUSEMOVE) {
        m.SetCurrent(m.ToolAt(relayed->hwnd, {GET_X_LPARAM(relayed->lParam), GET_Y_LPARAM(relayed->lParam)}));
      } else if (relayed->message >= WM_LBUTTONDOWN && relayed->message <= WM_MBUTTONDBLCLK) {
        m.SetCurrent(nullptr);
      }
      return 0;
    }
    case TTM_POP:
      m.SetCurrent(nullptr);
      return 0;
    case TTM_SETTIPBKCOLOR:
      m.back_colour = static_cast<COLORREF>(wp);
      return 0;
    case TTM_GETTIPBKCOLOR:
      return m.back_colour;
    case TTM_SETTIPTEXTCOLOR:
      m.text_colour = static_cast<COLORREF>(wp);
      return 0;
    case TTM_GETTIPTEXTCOLOR:
      return m.text_colour;
    case TTM_SETDELAYTIME: {
      const int d = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp)));
      switch (wp) {
        case TTDT_INITIAL: m.delay_initial = d; break;
        case TTDT_AUTOPOP: m.delay_autopop = d; break;
        case TTDT_RESHOW: m.delay_reshow = d; break;
        case TTDT_AUTOMATIC:
          m.delay_initial = d;
          m.delay_autopop = d * 10;
          m.delay_reshow = d / 5;
          break;
        default: break;
      }
      return 0;
    }
    case TTM_GETDELAYTIME:
      switch (wp) {
        case TTDT_INITIAL: return m.delay_initial;
        case TTDT_AUTOPOP: return m.delay_autopop;
        case TTDT_RESHOW: return m.delay_reshow;
        default: return m.delay_initial;
      }
    case TTM_SETMAXTIPWIDTH: {
      int old = m.max_width;
      m.max_width = static_cast<int>(lp);
      return old;
    }
    case TTM_GETMAXTIPWIDTH:
      return m.max_width;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

LRESULT TipProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE && !StateOf<TipState>(hwnd)) {
    TipState* s = new TipState;
    s->model.back_colour = GetSysColor(COLOR_INFOBK);
    s->model.text_colour = GetSysColor(COLOR_INFOTEXT);
    fyx::ui::SetControlData(hwnd, s);
  }
  TipState* s = StateOf<TipState>(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  return RunGuarded(s, [&] { return HandleTip(hwnd, s, msg, wp, lp); });
}

}  // namespace

std::string TooltipShownText(HWND tooltip) {
  TipState* s = StateOf<TipState>(tooltip);
  return s ? s->model.ShownText() : std::string();
}

void RegisterTooltipClass() { fyx::ui::RegisterBuiltinClass(TOOLTIPS_CLASS, TipProc, 0); }

}  // namespace fyx::controls
