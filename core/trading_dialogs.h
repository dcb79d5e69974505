// The trading dialogs' seam. The commands that open them (quick buy and
// sell, the holding take-profit/stop-loss settings, the grid quick order)
// live here in core/ and read the host's call context; the dialogs
// themselves live in dialogs/, a folder above this one, which hands its
// entry points in when the module is built (a static registration object),
// so that core/ never includes it. The table is set before main and not
// changed afterwards, except by a test that puts its own in and the
// previous one back.
//
// Threads: the user-interface thread (the commands; a test swapping the
// table). The registration runs during static initialisation.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class IAddin;
struct ClientInfo;
struct HostHelpers;

// Posted to the multi-account panel by the forced refresh (wParam 0,
// lParam 0): it refreshes what it shows.
inline constexpr UINT WM_FORCE_REFRESH = 0x0400 + 21043;

// What the quick buy/sell command gives its confirmation before the run.
// An empty title keeps the dialog's default.
struct QuickOrderSetup {
  int nDirection = 0;  // 0 buy, 1 sell
  std::string strCode;
  std::string strName;
  std::string strPrice;
  std::string strQuantity;
  std::string strTitle;
  int nDecimals = 2;
};

// What the grid command gives the grid dialog before the run; the members
// the command does not set keep these defaults.
struct GridSetup {
  std::string strCode;
  std::string strName;
  std::string strPrice;
  int nDecimals = 2;
  std::string strQuantity;
  std::string strStep;
  int nSteps = 1;
  int bUseCurrent = 0;      // 1: the current account; 0: the account named below
  std::string strBranch;    // at most 5 characters
  std::string strAccountId; // at most 39 characters
  int nReverseMode = 26;    // 26 offers the reverse option, 27 hides it
};

// The quick-order confirmation's result when its order went but no answer
// came within the wait and the trader closed it: the order may be at the
// broker.
inline constexpr INT_PTR kQuickOrderOutcomeUnknown = 0x4F55;

struct TradingDialogs {
  // Runs the confirmation modally; IDOK when it placed the order,
  // kQuickOrderOutcomeUnknown when it went unanswered.
  INT_PTR (*quickOrder)(IAddin* owner, const QuickOrderSetup& setup) = nullptr;
  // Runs the settings dialog modally over parent for the accounts offered.
  INT_PTR (*holdingZyzs)(IAddin* owner, HWND parent, const std::string& code, const std::string& name,
                         const std::vector<ClientInfo*>& accounts) = nullptr;
  // Runs the grid dialog modally; IDOK when an action closed it, with the
  // number of the last action started in *action.
  INT_PTR (*grid)(IAddin* owner, const GridSetup& setup, int* action) = nullptr;
  // The default-account dialog of one security over parent; IDOK when
  // another account was stored as its default.
  INT_PTR (*defaultAccount)(const HostHelpers& helpers, HWND parent, const std::string& code,
                            const std::string& name, int setcode) = nullptr;
  // The institution parameters over parent; IDOK when they were stored.
  INT_PTR (*jgParam)(const HostHelpers& helpers, HWND parent) = nullptr;
  // The position strategy of one security for the accounts offered (at
  // most 499 are offered); whether a strategy was stored.
  bool (*positionStrategy)(const HostHelpers& helpers, HWND parent, const std::string& code,
                           const std::string& name, int setcode, const std::vector<ClientInfo*>& accounts) = nullptr;
};

// Installs dialogs (nullptr: none) and returns the previous table.
const TradingDialogs* SetTradingDialogs(const TradingDialogs* dialogs);
const TradingDialogs* GetTradingDialogs();

// The number of decimals a price text gives: the characters after its
// first '.', or fallback when it holds none.
int PriceTextDecimals(const std::string& price, int fallback);
