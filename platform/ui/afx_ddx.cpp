// Dialog data exchange and validation.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/text/cp936.h"
#include "platform/ui/afx_dialog.h"
#include "platform/ui/message_box.h"

namespace fyx::afx {
std::string MessageIntegerRequired() { return "请输入一个整数。"; }
std::string MessageNumberRequired() { return "请输入一个数字。"; }
std::string MessageIntRange(long long lo, long long hi) {
  return "请输入一个在 " + std::to_string(lo) + " 和 " + std::to_string(hi) + " 之间的整数。";
}
std::string MessageDoubleRange(double lo, double hi) {
  char a[64], b[64];
  std::snprintf(a, sizeof a, "%.15g", lo);
  std::snprintf(b, sizeof b, "%.15g", hi);
  return std::string("请输入一个在 ") + a + " 和 " + b + " 之间的数字。";
}
std::string MessageMaxChars(int n) { return "请输入不超过 " + std::to_string(n) + " 个字符。"; }
}  // namespace fyx::afx

namespace {

// Captioned with the application's name, as the class library's own boxes are.
void ShowFailure(CDataExchange* dx, const std::string& text) {
  const CWinApp* app = AfxGetApp();
  const char* caption = app != nullptr ? app->m_pszAppName : nullptr;
  ::MessageBox(dx->m_pDlgWnd ? dx->m_pDlgWnd->m_hWnd : nullptr, text.c_str(), caption,
               MB_OK | MB_ICONEXCLAMATION);
  dx->Fail();
}

// Sets a control's text only when it differs, as the class library does: it
// compares through a 256-byte buffer, so a text of 256 bytes or more is
// always written.
void SetTextIfDifferent(HWND h, const std::string& text) {
  if (Len936(text) >= 256 || GetWindowTextString(h) != text) SetWindowText(h, text.c_str());
}

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// Strict integer: optional blanks, sign, digits, blanks; nothing else.
bool ParseLong(const std::string& text, long long lo, long long hi, long long* out) {
  const std::string t = Trimmed(text);
  if (t.empty()) return false;
  size_t i = 0;
  bool neg = false;
  if (t[0] == '-' || t[0] == '+') neg = t[0] == '-', i = 1;
  if (i >= t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    if (v > 0xFFFFFFFFll) return false;
  }
  v = neg ? -v : v;
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool ParseDouble(const std::string& text, double* out) {
  const std::string t = Trimmed(text);
  if (t.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

template <class T>
void TextInteger(CDataExchange* dx, int id, T& value, long long lo, long long hi) {
  if (dx->failed()) return;
  HWND h = dx->PrepareEditCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseLong(GetWindowTextString(h), lo, hi, &v)) {
      ShowFailure(dx, fyx::afx::MessageIntegerRequired());
      return;
    }
    value = static_cast<T>(v);
  } else {
    SetTextIfDifferent(h, std::to_string(value));
  }
}

}  // namespace

CDataExchange::CDataExchange(CWnd* dlg, BOOL save_and_validate)
    : m_bSaveAndValidate(save_and_validate), m_pDlgWnd(dlg) {}

HWND CDataExchange::PrepareCtrl(int id) {
  HWND h = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
  last_ctrl_ = h;
  last_is_edit_ = false;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND h = PrepareCtrl(id);
  last_is_edit_ = h != nullptr;
  return h;
}

void CDataExchange::Fail() {
  failed_ = true;
  if (!m_bSaveAndValidate || !last_ctrl_ || !::IsWindow(last_ctrl_)) return;
  ::SetFocus(last_ctrl_);
  if (last_is_edit_) ::SendMessage(last_ctrl_, EM_SETSEL, 0, -1);
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
  if (dx->failed()) return;
  HWND h = dx->PrepareEditCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    value = GetWindowTextString(h);
  } else {
    SetTextIfDifferent(h, value);
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) { TextInteger(dx, id, value, INT32_MIN, INT32_MAX); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { TextInteger(dx, id, value, 0, UINT32_MAX); }
void DDX_Text(CDataExchange* dx, int id, long& value) { TextInteger(dx, id, value, INT32_MIN, INT32_MAX); }

void DDX_Text(CDataExchange* dx, int id, double& value) {
  if (dx->failed()) return;
  HWND h = dx->PrepareEditCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    double v = 0;
    if (!ParseDouble(GetWindowTextString(h), &v)) {
      ShowFailure(dx, fyx::afx::MessageNumberRequired());
      return;
    }
    value = v;
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", 15, value);
    SetTextIfDifferent(h, buf);
  }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  if (dx->failed()) return;
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
  } else {
    ::SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value), 0);
  }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  if (dx->failed()) return;
  HWND first = dx->PrepareCtrl(id);
  if (!first) return;
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND c = first; c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (c != first && (::GetWindowLong(c, GWL_STYLE) & WS_GROUP)) break;
    if (!(::SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (dx->m_bSaveAndValidate) {
      if (::SendMessage(c, BM_GETCHECK, 0, 0) != BST_UNCHECKED) value = index;
    } else {
      ::SendMessage(c, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (dx->failed() || control.m_hWnd) return;
  HWND h = dx->PrepareCtrl(id);
  if (h) control.SubclassWindow(h);
}

void DDV_MaxChars(CDataExchange* dx, const std::string& value, int max_chars) {
  if (dx->failed()) return;
  if (dx->m_bSaveAndValidate) {
    if (Len936(value) > static_cast<size_t>(std::max(max_chars, 0))) {
      ShowFailure(dx, fyx::afx::MessageMaxChars(max_chars));
    }
  } else if (HWND h = dx->PrepareCtrlForLimit()) {
    ::SendMessage(h, EM_LIMITTEXT, static_cast<WPARAM>(max_chars), 0);
  }
}

template <class T>
static void MinMax(CDataExchange* dx, T value, T lo, T hi, const std::string& text) {
  if (dx->failed() || !dx->m_bSaveAndValidate) return;
  if (value < lo || value > hi) ShowFailure(dx, text);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int lo, int hi) {
  MinMax(dx, value, lo, hi, fyx::afx::MessageIntRange(lo, hi));
}
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT lo, UINT hi) {
  MinMax(dx, value, lo, hi, fyx::afx::MessageIntRange(lo, hi));
}
void DDV_MinMaxLong(CDataExchange* dx, long value, long lo, long hi) {
  MinMax(dx, value, lo, hi, fyx::afx::MessageIntRange(lo, hi));
}
void DDV_MinMaxDouble(CDataExchange* dx, double value, double lo, double hi) {
  MinMax(dx, value, lo, hi, fyx::afx::MessageDoubleRange(lo, hi));
}
