// Codes exchanged with the host: notification codes of IAddin::OnNotify,
// state values of SetStateValue, the messages between host and module, and
// the error texts and code that mark an unsupported query.
#pragma once

#include "platform/base/types.h"

namespace host {

// IAddin::OnNotify codes.
inline constexpr int kNotifyResourceModule = static_cast<int>(0xFFFF0006u);
inline constexpr int kNotifyUserReady = static_cast<int>(0xFFFF0003u);
inline constexpr int kNotifyUserNotReady = static_cast<int>(0xFFFF0002u);

// IAddinPort::SetStateValue ids (value always 0).
inline constexpr int kStateOrdersChanged = 0;
inline constexpr int kStateFillsChanged = 1;
inline constexpr int kStateOrdersFinished = 2;
inline constexpr int kStateYmdRewritten = 3;
inline constexpr int kStateLoginRefresh = 4;
inline constexpr int kStateSpecialRefresh = 8;

// Messages (WM_USER = 0x400).
inline constexpr UINT kWmUser = 0x400;
inline constexpr UINT WM_HOST_REPLY = kWmUser + 5000;  // wParam answer handle, lParam tag
inline constexpr UINT WM_VIEW_ACTIVATE = kWmUser + 5001;
inline constexpr UINT WM_VIEW_REFRESH = kWmUser + 5002;
inline constexpr UINT WM_VIEW_CLIENTNOTIFY = kWmUser + 5008;
inline constexpr UINT WM_HQ_PRICE_CLICK = kWmUser + 20993;
inline constexpr UINT WM_PUSH_QUOTE = kWmUser + 20997;
inline constexpr UINT WM_ZHGROUP_CHANGED = kWmUser + 21000;
inline constexpr UINT WM_HQ_PRICE_DBLCLK = kWmUser + 21033;
inline constexpr UINT WM_HQ_PRICE_MENU = kWmUser + 21040;
static_assert(WM_HOST_REPLY == 0x1788 && WM_PUSH_QUOTE == 0x5605);
inline constexpr UINT kCmdQuoteReconnect = 33297;  // WM_COMMAND to the host's topmost window
inline constexpr const char* kStockMessageName = "Stock";  // RegisterWindowMessage
inline constexpr int kGlanceNotice = 1000;  // WM_HQ_PRICE_CLICK quote notice mark

// Answers that switch an account from the new to the old query set.
inline constexpr const char* kErrNotSupported = "不支持";
inline constexpr const char* kErrNotSupported2 = "不被支持";
inline constexpr const char* kErrInvalid = "不合法";
inline constexpr int kErrCodeNotSupported = -10005;

// Account kinds (QSID) with rules of their own.
inline constexpr int kKindFutures = 16;
inline constexpr int kKindHoldings1114 = 26;
inline constexpr int kKindCombinedUser = 32;
inline constexpr int kKindMaxBuy = 51;

}  // namespace host
