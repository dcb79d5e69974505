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

#include "accounts/order_copies.h"
#include "module/order_record.h"
#include "services/lists/list_measure.h"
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
inline constexpr int kMaxColumns = kListMaxColumns;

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

using ::CopyOpenWts;
using ::CopyWtList;
using ::CopyWtRecord;
using ::WtCopy;

// A fill of the account's new-fills or parked-fills list.
struct CjItemCopy {
  std::string zqdm, wtbh, zqmc;
  CjData cj;
};

using ::ListMeasure;
using ::ResetWidths;

}  // namespace qz_lists
