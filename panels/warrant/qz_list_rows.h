// What the warrant panel's list writers share: the row colours, the copies
// of the account's records they fill rows from, and the column-width
// measurer.
//
// The copies are taken under the account's own locks and read afterwards
// without them: a worker may change or free the cached records the moment a
// lock is left, so no writer keeps a record pointer past its lock.
//
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "module/order_record.h"
#include "platform/base/types.h"
#include "platform/gdi/afx_gdi.h"

struct ClientInfo;
class CTradeListCtrl;
class CWnd;

namespace qz_lists {

inline constexpr COLORREF kRed = 0x0000FF;
inline constexpr COLORREF kBlue = 0xFF0000;
inline constexpr COLORREF kNavy = 0x800000;
inline constexpr COLORREF kBlack = 0x000000;
inline constexpr COLORREF kCellBack = 0xFAFAFA;
inline constexpr int kRowOpen = 0;
inline constexpr int kRowFinished = 2;
inline constexpr int kMaxColumns = 50;

// Colour of a side code 0..8: buys red, sells blue, cancel kinds navy,
// anything else black.
COLORREF SideColor(int side);
// Display text of a side code (host field 130).
std::string SideText(int side);
// "%ld" of a positive count, else empty.
std::string CountText(long long n);
// Price decimals of an order: 3 when the price has a third decimal digit.
int OrderPriceDecimals(double price);
// Format("%%.%df", decimals).
std::string PriceFormat(int decimals);

// A cached order as the lists show it.
struct WtCopy {
  std::string wtbh, zqdm, zqmc, gddm, xwdm, xtzxh, wtrq;
  int zhlb = 0;
  int scflag = 0;
  int bsflag = 0;
  int wtsl = 0;
  int cjsl = 0;  // an unknown (negative) filled quantity reads 0
  int bFinished = 0;
  int bNoCancel = 0;
  double wtjg = 0;
  double cjjg = 0;  // average fill price
  std::vector<CjData> fills;  // only when asked for
};
// Copies the cached order of an order number (completing the cache from
// the answered orders on a miss); FALSE when the account has none.
BOOL CopyWtRecord(ClientInfo* rec, const std::string& wtbh, WtCopy* out, bool withFills);
// The open orders (not finished, filled short of the order quantity, no
// cancel submitted), in the open-order map's order.
std::vector<WtCopy> CopyOpenWts(ClientInfo* rec);
// Every cached order (filledOnly: those with a filled quantity above 0), in
// the order list's order, with its fills.
std::vector<WtCopy> CopyWtList(ClientInfo* rec, bool filledOnly);

// A fill of the account's new-fills or parked-fills list.
struct CjItemCopy {
  std::string zqdm, wtbh, zqmc;
  CjData cj;
};

// Widens the current column widths for the texts written with a list's font
// on a client context of the panel, and applies them.
class ListMeasure {
 public:
  ListMeasure(CWnd* panel, CTradeListCtrl& list, int* widths, int count);
  ~ListMeasure();
  ListMeasure(const ListMeasure&) = delete;
  ListMeasure& operator=(const ListMeasure&) = delete;

  void Widen(int column, const std::string& text);
  void ApplyAll();
  void Apply(int column);

 private:
  CClientDC m_dc;
  CFont* m_oldFont = nullptr;
  CTradeListCtrl& m_list;
  int* m_widths;
  int m_count;
};

// Sets the current widths back to the header widths.
void ResetWidths(int* widths, const int* initial, int count);

}  // namespace qz_lists
