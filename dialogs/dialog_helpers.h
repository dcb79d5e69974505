// What the trading dialogs share: the host's answer on a security, the
// label of an account in their account boxes, their message boxes and
// where they open.
//
// User-interface thread only.
#pragma once

#include <string>

#include "host/stock_data.h"
#include "platform/base/types.h"

class CDialog;
class CWnd;
struct ClientInfo;
struct HostHelpers;
struct RequestView;

namespace dialogs {

inline constexpr UINT kStrInfoCaption = 10001;  // 信息提示

// The active account's user asked about code (IKrUser::LookupStock); info
// is left as it was when there is no active account or no code. The lookup's
// result.
BOOL LookupStock(const HostHelpers& h, const char* code, host::StockLookupInfo* info);

// The account's display name, with "(CTRL+n)" when the host's multi-account
// helper gives it a hot-key number below 10.
std::string AccountLabel(const HostHelpers& h, const ClientInfo* account);

// A host message box with the caption "信息提示", owned by dialog; the button.
int Box(const HostHelpers& h, CWnd* dialog, const std::string& text, UINT type);
// The information box of a refused input, then the focus on the control.
void Refuse(const HostHelpers& h, CDialog* dialog, const std::string& text, int focusId);

// A request that ended without its answer (WM_REQUEST_ENDED): true when it
// went, so that it may be at the broker (no answer by its wait, or its
// account logged out or the day changed after it left).
bool OutcomeUnknown(const RequestView& v);
// The text id of why one that never left was dropped (its account's logout
// or the day's change, the host's lock as it was to leave, its wait over
// while it was held); 0 for any other ending.
UINT NeverSentText(const RequestView& v);

// Centres dialog over parent when it has a window, else over the host's main
// window, else on the screen.
void CentreDialog(const HostHelpers& h, CDialog* dialog, CWnd* parent);

// The text as a decimal number or an integer, with the C library's
// readings: leading digits count, the rest is ignored, "" is 0.
double TextNumber(const std::string& text);
long TextInteger(const std::string& text);

}  // namespace dialogs
