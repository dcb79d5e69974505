#include "platform/controls/afx_ddx_controls.h"

#include "platform/controls/commctrl.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace {

// As the window core's exchanges do: nothing after a failure, and a missing
// control is skipped.
HWND Control(CDataExchange* dx, int id) {
  if (dx->failed()) return nullptr;
  return dx->PrepareCtrl(id);
}

void WriteComboText(HWND combo, const std::string& value) {
  if (GetWindowTextString(combo) != value) SetWindowText(combo, value.c_str());
}

}  // namespace

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND h = Control(dx, id);
  if (!h) return;
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(SendMessage(h, CB_GETCURSEL, 0, 0));
  else
    SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)), 0);
}

void DDX_CBString(CDataExchange* dx, int id, std::string& value) {
  HWND h = Control(dx, id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    value = GetWindowTextString(h);
    return;
  }
  if (SendMessage(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str())) == CB_ERR)
    WriteComboText(h, value);
}

void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value) {
  HWND h = Control(dx, id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    value = GetWindowTextString(h);
    return;
  }
  const LRESULT i =
      SendMessage(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str()));
  if (i == CB_ERR)
    WriteComboText(h, value);
  else
    SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

void DDX_DateTimeCtrl(CDataExchange* dx, int id, SYSTEMTIME& value) {
  HWND h = Control(dx, id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    SYSTEMTIME st;
    if (SendMessage(h, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == static_cast<LRESULT>(GDT_VALID))
      value = st;
  } else {
    SendMessage(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
  }
}

void DDX_DateTimeCtrl(CDataExchange* dx, int id, CTime& value) {
  HWND h = Control(dx, id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    SYSTEMTIME st;
    if (SendMessage(h, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == static_cast<LRESULT>(GDT_VALID))
      value = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    else
      value = CTime(0);
  } else {
    SYSTEMTIME st;
    if (value.GetAsSystemTime(st)) SendMessage(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  }
}
