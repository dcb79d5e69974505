#include "platform/controls/afx_common_controls.h"

#include <vector>

#include "platform/ui/window.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {
template <class T>
LPARAM L(T* p) {
  return reinterpret_cast<LPARAM>(p);
}
LPARAM L(const char* p) { return reinterpret_cast<LPARAM>(p); }
WPARAM W(int v) { return static_cast<WPARAM>(static_cast<INT_PTR>(v)); }
}  // namespace

// CComboBox -------------------------------------------------------------------

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_COMBOBOX, nullptr, style, rect, parent, id);
}
int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, W(index))); }
int CComboBox::AddString(const char* text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, L(text))); }
int CComboBox::InsertString(int index, const char* text) {
  return static_cast<int>(SendMessage(CB_INSERTSTRING, W(index), L(text)));
}
int CComboBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::FindString(int start, const char* text) const {
  return static_cast<int>(SendMessage(CB_FINDSTRING, W(start), L(text)));
}
int CComboBox::FindStringExact(int start, const char* text) const {
  return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, W(start), L(text)));
}
int CComboBox::SelectString(int start, const char* text) {
  return static_cast<int>(SendMessage(CB_SELECTSTRING, W(start), L(text)));
}
DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, W(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(SendMessage(CB_SETITEMDATA, W(index), static_cast<LPARAM>(data)));
}
int CComboBox::GetLBText(int index, char* buf) const {
  return static_cast<int>(SendMessage(CB_GETLBTEXT, W(index), L(buf)));
}
void CComboBox::GetLBText(int index, std::string& out) const {
  out.clear();
  const int len = GetLBTextLen(index);
  if (len < 0) return;
  std::string buf(static_cast<size_t>(len) + 1, '\0');
  const int got = GetLBText(index, buf.data());
  if (got > 0) out.assign(buf.data(), static_cast<size_t>(got));
}
int CComboBox::GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, W(index))); }
int CComboBox::SetItemHeight(int index, UINT height) {
  return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, W(index), static_cast<LPARAM>(height)));
}
int CComboBox::GetItemHeight(int index) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, W(index))); }
int CComboBox::SetDroppedWidth(UINT width) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width)); }
int CComboBox::GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
BOOL CComboBox::LimitText(int max) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, W(max))); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int start, int end) {
  return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end))));
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTBOX, nullptr, style, rect, parent, id);
}

// CHeaderCtrl -----------------------------------------------------------------

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_HEADER, nullptr, style, rect, parent, id);
}
int CHeaderCtrl::GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const {
  return static_cast<BOOL>(SendMessage(HDM_GETITEM, W(index), L(item)));
}
BOOL CHeaderCtrl::SetItem(int index, HDITEM* item) {
  return static_cast<BOOL>(SendMessage(HDM_SETITEM, W(index), L(item)));
}
int CHeaderCtrl::InsertItem(int index, HDITEM* item) {
  return static_cast<int>(SendMessage(HDM_INSERTITEM, W(index), L(item)));
}
BOOL CHeaderCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, W(index))); }
BOOL CHeaderCtrl::GetItemRect(int index, RECT* rc) const {
  return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, W(index), L(rc)));
}
BOOL CHeaderCtrl::GetOrderArray(int* order, int count) const {
  if (count < 0) count = GetItemCount();
  return static_cast<BOOL>(SendMessage(HDM_GETORDERARRAY, W(count), L(order)));
}
BOOL CHeaderCtrl::SetOrderArray(int count, int* order) {
  return static_cast<BOOL>(SendMessage(HDM_SETORDERARRAY, W(count), L(order)));
}
int CHeaderCtrl::OrderToIndex(int order) const { return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, W(order))); }
int CHeaderCtrl::HitTest(HDHITTESTINFO* info) { return static_cast<int>(SendMessage(HDM_HITTEST, 0, L(info))); }
BOOL CHeaderCtrl::Layout(HDLAYOUT* layout) { return static_cast<BOOL>(SendMessage(HDM_LAYOUT, 0, L(layout))); }

// CListCtrl -------------------------------------------------------------------

CListCtrl::CListCtrl() = default;

CListCtrl::~CListCtrl() {
  if (header_wrapper_) {
    header_wrapper_->m_hWnd = nullptr;  // only borrowed: never destroy the list's header
    delete header_wrapper_;
  }
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
}

int CListCtrl::InsertColumn(int index, const LVCOLUMN* column) {
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, W(index), L(column)));
}
int CListCtrl::InsertColumn(int index, const char* heading, int format, int width, int sub_item) {
  std::string text = heading ? heading : "";
  LVCOLUMN c;
  c.mask = LVCF_TEXT | LVCF_FMT;
  c.fmt = format;
  c.pszText = text.data();
  if (width != -1) {
    c.mask |= LVCF_WIDTH;
    c.cx = width;
  }
  if (sub_item != -1) {
    c.mask |= LVCF_SUBITEM;
    c.iSubItem = sub_item;
  }
  return InsertColumn(index, &c);
}
BOOL CListCtrl::DeleteColumn(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, W(index))); }
BOOL CListCtrl::GetColumn(int index, LVCOLUMN* column) const {
  return static_cast<BOOL>(SendMessage(LVM_GETCOLUMN, W(index), L(column)));
}
BOOL CListCtrl::SetColumn(int index, const LVCOLUMN* column) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMN, W(index), L(column)));
}
int CListCtrl::GetColumnWidth(int index) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, W(index))); }
BOOL CListCtrl::SetColumnWidth(int index, int width) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, W(index), MAKELPARAM(static_cast<WORD>(width), 0)));
}
BOOL CListCtrl::GetColumnOrderArray(int* order, int count) {
  if (count < 0) {
    CHeaderCtrl* h = GetHeaderCtrl();
    count = h ? h->GetItemCount() : 0;
  }
  return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNORDERARRAY, W(count), L(order)));
}
BOOL CListCtrl::SetColumnOrderArray(int count, int* order) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNORDERARRAY, W(count), L(order)));
}

int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
int CListCtrl::InsertItem(const LVITEM* item) { return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, L(item))); }
int CListCtrl::InsertItem(int index, const char* text) {
  return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0);
}
int CListCtrl::InsertItem(UINT mask, int index, const char* text, UINT state, UINT state_mask, int image,
                          LPARAM param) {
  std::string t = text ? text : "";
  LVITEM it;
  it.mask = mask;
  it.iItem = index;
  it.pszText = t.data();
  it.state = state;
  it.stateMask = state_mask;
  it.iImage = image;
  it.lParam = param;
  return InsertItem(&it);
}
BOOL CListCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, W(index))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
BOOL CListCtrl::GetItem(LVITEM* item) const { return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, L(item))); }
BOOL CListCtrl::SetItem(const LVITEM* item) { return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, L(item))); }
BOOL CListCtrl::SetItemText(int index, int sub_item, const char* text) {
  std::string t = text ? text : "";
  LVITEM it;
  it.iSubItem = sub_item;
  it.pszText = t.data();
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, W(index), L(&it)));
}
std::string CListCtrl::GetItemText(int index, int sub_item) const {
  // Grow the buffer until the text fits, as the class library does.
  for (int size = 256;; size *= 2) {
    std::vector<char> buf(static_cast<size_t>(size), '\0');
    const int got = GetItemText(index, sub_item, buf.data(), size);
    if (got < size - 4 || size >= (1 << 24)) return std::string(buf.data(), static_cast<size_t>(got));
  }
}
int CListCtrl::GetItemText(int index, int sub_item, char* buf, int len) const {
  LVITEM it;
  it.iSubItem = sub_item;
  it.pszText = buf;
  it.cchTextMax = len;
  return static_cast<int>(SendMessage(LVM_GETITEMTEXT, W(index), L(&it)));
}
BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  LVITEM it;
  it.mask = LVIF_PARAM;
  it.iItem = index;
  it.lParam = static_cast<LPARAM>(data);
  return SetItem(&it);
}
DWORD_PTR CListCtrl::GetItemData(int index) const {
  LVITEM it;
  it.mask = LVIF_PARAM;
  it.iItem = index;
  return GetItem(&it) ? static_cast<DWORD_PTR>(it.lParam) : 0;
}
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEM it;
  it.state = state;
  it.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, W(index), L(&it)));
}
UINT CListCtrl::GetItemState(int index, UINT mask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, W(index), static_cast<LPARAM>(mask)));
}
BOOL CListCtrl::GetCheck(int index) const {
  return static_cast<BOOL>(((GetItemState(index, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1);
}
BOOL CListCtrl::SetCheck(int index, BOOL check) {
  return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}
int CListCtrl::GetNextItem(int index, int flags) const {
  return static_cast<int>(SendMessage(LVM_GETNEXTITEM, W(index), static_cast<LPARAM>(flags)));
}
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return reinterpret_cast<POSITION>(static_cast<std::intptr_t>(first + 1));
}
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int current = static_cast<int>(reinterpret_cast<std::intptr_t>(pos)) - 1;
  const int next = GetNextItem(current, LVNI_SELECTED);
  pos = reinterpret_cast<POSITION>(static_cast<std::intptr_t>(next + 1));
  return current;
}
int CListCtrl::GetSelectionMark() { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
int CListCtrl::SetSelectionMark(int index) {
  return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(index)));
}
int CListCtrl::FindItem(LVFINDINFO* info, int start) const {
  return static_cast<int>(SendMessage(LVM_FINDITEM, W(start), L(info)));
}

BOOL CListCtrl::GetItemRect(int index, RECT* rc, UINT code) const {
  if (!rc) return FALSE;
  rc->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, W(index), L(rc)));
}
BOOL CListCtrl::GetSubItemRect(int index, int sub_item, int code, RECT* rc) const {
  if (!rc) return FALSE;
  rc->top = sub_item;
  rc->left = code;
  return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, W(index), L(rc)));
}
int CListCtrl::HitTest(LVHITTESTINFO* info) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, L(info))); }
int CListCtrl::HitTest(POINT pt, UINT* flags) const {
  LVHITTESTINFO info;
  info.pt = pt;
  const int r = HitTest(&info);
  if (flags) *flags = info.flags;
  return r;
}
int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) {
  return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, L(info)));
}
BOOL CListCtrl::EnsureVisible(int index, BOOL partial_ok) {
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, W(index), partial_ok));
}
BOOL CListCtrl::Scroll(SIZE size) {
  return static_cast<BOOL>(SendMessage(LVM_SCROLL, W(size.cx), static_cast<LPARAM>(size.cy)));
}
int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
int CListCtrl::GetStringWidth(const char* text) const {
  return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTH, 0, L(text)));
}
BOOL CListCtrl::RedrawItems(int first, int last) {
  return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, W(first), static_cast<LPARAM>(last)));
}
BOOL CListCtrl::Update(int index) { return static_cast<BOOL>(SendMessage(LVM_UPDATE, W(index))); }

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
  return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
}
BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data) {
  return static_cast<BOOL>(SendMessage(LVM_SORTITEMSEX, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
}
int CListCtrl::ReadColumn(int sub_item, std::vector<LPARAM>* data, std::vector<std::string>* texts) const {
  LVCOLUMNSNAPSHOT out;
  out.params = data;
  out.texts = texts;
  return static_cast<int>(SendMessage(LVM_GETCOLUMNSNAPSHOT, static_cast<WPARAM>(sub_item), reinterpret_cast<LPARAM>(&out)));
}
BOOL CListCtrl::SetBkColor(COLORREF c) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(c))); }
COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
BOOL CListCtrl::SetTextColor(COLORREF c) {
  return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(c)));
}
COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
BOOL CListCtrl::SetTextBkColor(COLORREF c) {
  return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(c)));
}
COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
DWORD CListCtrl::SetExtendedStyle(DWORD ex_style) {
  return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(ex_style)));
}
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  HWND h = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  if (!h) return nullptr;
  if (CHeaderCtrl* bound = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(h))) return bound;
  if (!header_wrapper_) header_wrapper_ = new CHeaderCtrl;
  header_wrapper_->m_hWnd = h;
  return header_wrapper_;
}

// CTabCtrl --------------------------------------------------------------------

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_TABCONTROL, nullptr, style, rect, parent, id);
}
int CTabCtrl::InsertItem(int index, TCITEM* item) {
  return static_cast<int>(SendMessage(TCM_INSERTITEM, W(index), L(item)));
}
int CTabCtrl::InsertItem(int index, const char* text) {
  std::string t = text ? text : "";
  TCITEM it;
  it.mask = TCIF_TEXT;
  it.pszText = t.data();
  return InsertItem(index, &it);
}
BOOL CTabCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, W(index))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
BOOL CTabCtrl::GetItem(int index, TCITEM* item) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEM, W(index), L(item)));
}
BOOL CTabCtrl::SetItem(int index, TCITEM* item) { return static_cast<BOOL>(SendMessage(TCM_SETITEM, W(index), L(item))); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, W(index))); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
void CTabCtrl::SetCurFocus(int index) { SendMessage(TCM_SETCURFOCUS, W(index)); }
BOOL CTabCtrl::GetItemRect(int index, RECT* rc) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, W(index), L(rc)));
}
int CTabCtrl::HitTest(TCHITTESTINFO* info) const { return static_cast<int>(SendMessage(TCM_HITTEST, 0, L(info))); }
void CTabCtrl::AdjustRect(BOOL larger, RECT* rc) { SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(larger), L(rc)); }
SIZE CTabCtrl::SetItemSize(SIZE size) {
  const DWORD old = static_cast<DWORD>(
      SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy))));
  return SIZE{LOWORD(old), HIWORD(old)};
}

// CSpinButtonCtrl -------------------------------------------------------------

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(UPDOWN_CLASS, nullptr, style, rect, parent, id);
}
void CSpinButtonCtrl::SetRange(short lower, short upper) {
  SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
}
void CSpinButtonCtrl::SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, W(lower), static_cast<LPARAM>(upper)); }
DWORD CSpinButtonCtrl::GetRange() const { return static_cast<DWORD>(SendMessage(UDM_GETRANGE)); }
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  const DWORD r = GetRange();
  lower = static_cast<SHORT>(HIWORD(r));
  upper = static_cast<SHORT>(LOWORD(r));
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), L(&upper));
}
int CSpinButtonCtrl::SetPos(int pos) {
  return static_cast<SHORT>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(pos), 0)));
}
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
int CSpinButtonCtrl::SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(pos))); }
int CSpinButtonCtrl::GetPos32(BOOL* error) const { return static_cast<int>(SendMessage(UDM_GETPOS32, 0, L(error))); }
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  HWND old = reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr)));
  return old ? CWnd::FromHandle(old) : nullptr;
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
  HWND h = reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY));
  return h ? CWnd::FromHandle(h) : nullptr;
}
int CSpinButtonCtrl::SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, W(base))); }
UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
BOOL CSpinButtonCtrl::SetAccel(int count, UDACCEL* accel) {
  return static_cast<BOOL>(SendMessage(UDM_SETACCEL, W(count), L(accel)));
}
UINT CSpinButtonCtrl::GetAccel(int count, UDACCEL* accel) const {
  return static_cast<UINT>(SendMessage(UDM_GETACCEL, W(count), L(accel)));
}

// CDateTimeCtrl ---------------------------------------------------------------

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(DATETIMEPICK_CLASS, nullptr, style, rect, parent, id);
}
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* time) {
  return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, time ? GDT_VALID : GDT_NONE, L(time)));
}
BOOL CDateTimeCtrl::SetTime(const CTime* time) {
  if (!time) return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
  SYSTEMTIME st;
  if (!time->GetAsSystemTime(st)) return FALSE;
  return SetTime(&st);
}
DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* time) const {
  return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, L(time)));
}
DWORD CDateTimeCtrl::GetTime(CTime& time) const {
  SYSTEMTIME st;
  const DWORD r = GetTime(&st);
  if (r == GDT_VALID) time = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return r;
}
BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* min, const SYSTEMTIME* max) {
  SYSTEMTIME range[2];
  WPARAM flags = 0;
  if (min) {
    range[0] = *min;
    flags |= GDTR_MIN;
  }
  if (max) {
    range[1] = *max;
    flags |= GDTR_MAX;
  }
  return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, L(range)));
}
BOOL CDateTimeCtrl::SetRange(const CTime* min, const CTime* max) {
  SYSTEMTIME lo, hi;
  const bool has_lo = min && min->GetAsSystemTime(lo);
  const bool has_hi = max && max->GetAsSystemTime(hi);
  return SetRange(has_lo ? &lo : nullptr, has_hi ? &hi : nullptr);
}
DWORD CDateTimeCtrl::GetRange(SYSTEMTIME* min, SYSTEMTIME* max) const {
  SYSTEMTIME range[2];
  const DWORD flags = static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, L(range)));
  if (min) *min = range[0];
  if (max) *max = range[1];
  return flags;
}
BOOL CDateTimeCtrl::SetFormat(const char* format) { return static_cast<BOOL>(SendMessage(DTM_SETFORMAT, 0, L(format))); }

// CToolTipCtrl ----------------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_NOPREFIX | style, RECT{},
                        parent, 0);
}
void CToolTipCtrl::Activate(BOOL active) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(active)); }

TOOLINFO CToolTipCtrl::ToolInfo(CWnd* wnd, UINT_PTR id) {
  TOOLINFO ti;
  HWND h = wnd ? wnd->m_hWnd : nullptr;
  if (id == 0) {
    ti.hwnd = ::GetParent(h);
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(h);
  } else {
    ti.hwnd = h;
    ti.uId = id;
  }
  return ti;
}
BOOL CToolTipCtrl::AddTool(CWnd* wnd, const char* text, const RECT* rect, UINT_PTR id) {
  TOOLINFO ti = ToolInfo(wnd, id);
  std::string t = text ? text : "";
  if (rect) ti.rect = *rect;
  ti.lpszText = t.data();
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, L(&ti)));
}
void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) {
  TOOLINFO ti = ToolInfo(wnd, id);
  SendMessage(TTM_DELTOOL, 0, L(&ti));
}
void CToolTipCtrl::UpdateTipText(const char* text, CWnd* wnd, UINT_PTR id) {
  TOOLINFO ti = ToolInfo(wnd, id);
  std::string t = text ? text : "";
  ti.lpszText = t.data();
  SendMessage(TTM_UPDATETIPTEXT, 0, L(&ti));
}
void CToolTipCtrl::RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, L(msg)); }
void CToolTipCtrl::SetDelayTime(UINT delay) {
  SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(static_cast<WORD>(delay), 0));
}
void CToolTipCtrl::SetDelayTime(DWORD duration, int time) {
  SendMessage(TTM_SETDELAYTIME, duration, MAKELPARAM(static_cast<WORD>(time), 0));
}
int CToolTipCtrl::GetDelayTime(DWORD duration) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, duration)); }
void CToolTipCtrl::SetTipBkColor(COLORREF c) { SendMessage(TTM_SETTIPBKCOLOR, c); }
void CToolTipCtrl::SetTipTextColor(COLORREF c) { SendMessage(TTM_SETTIPTEXTCOLOR, c); }
COLORREF CToolTipCtrl::GetTipBkColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR)); }
COLORREF CToolTipCtrl::GetTipTextColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR)); }
int CToolTipCtrl::GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
int CToolTipCtrl::SetMaxTipWidth(int width) {
  return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, static_cast<LPARAM>(width)));
}
void CToolTipCtrl::Pop() { SendMessage(TTM_POP); }
