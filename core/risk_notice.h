// The risk notice's seam. A panel that gets a security's risk notice with
// a quote shows it in the settings pages' notice dialog; those pages sit
// above the panels, so they hand their dialog in here (a function set when
// the module is built) and the panels never include them. Until a dialog is
// set, nothing is shown.
//
// The notice's "not again today" mark lives in the host's user profile, in
// a section below the root named after the user, the day, the security and
// the notice. The notice text comes from the host's quote answer and the
// user id from the host, so the name is built only from characters no
// profile path can misread: the text enters it as a digest.
//
// Threads: the user-interface thread (the panels; a test swapping the
// dialog). The function pointer itself may be read from any thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/types.h"

class CWnd;
struct HostHelpers;

// Runs the notice dialog modally over parent with text shown; returns its
// result (IDOK for its confirm button) and sets *noTipToday to its "not
// again today" box.
using RiskNoticeDialogFn = INT_PTR (*)(HostHelpers* helpers, CWnd* parent, const std::string& text,
                                       BOOL* noTipToday);

// Installs fn (nullptr: none) and returns the previous one.
RiskNoticeDialogFn SetRiskNoticeDialog(RiskNoticeDialogFn fn);
RiskNoticeDialogFn GetRiskNoticeDialog();

// The day part of the mark's name: "04" and the date as digits, e.g.
// "0420260105".
std::string RiskNoticeDay(int year, int month, int day);

// The name of the mark's section: "<user>_<day>_<code>_<digest>", where user
// and code keep their ASCII letters and digits and every other byte becomes
// '-' and two upper-case hex digits ('-' itself too), and digest is the
// SHA-256 of the text in lower-case hex. Only letters, digits, '-' and '_'.
std::string RiskNoticeSectionName(std::string_view userId, std::string_view day, std::string_view code,
                                  std::string_view text);

// SHA-256 of data, 64 lower-case hex digits.
std::string Sha256Hex(std::string_view data);
