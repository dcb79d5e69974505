// The warrant panel's seam. The command that opens the panel lives here in
// core/, the panel itself in panels/warrant/, a folder above this one; the
// panel's folder hands its factory in when the module is built (a static
// registration object), so that core/ never includes it. The factory is
// set before main and not changed afterwards, except by a test that puts
// its own in and the previous one back.
//
// Threads: the user-interface thread (the command; a test swapping the
// factory). The registration runs during static initialisation.
#pragma once

class CDialog;
class IAddin;

// A new warrant panel for owner (the add-in object), without a parent
// window; the caller runs it modally and deletes it.
using WarrantPanelFactory = CDialog* (*)(IAddin* owner);

// Installs factory (nullptr: none) and returns the previous one.
WarrantPanelFactory SetWarrantPanelFactory(WarrantPanelFactory factory);
WarrantPanelFactory GetWarrantPanelFactory();

// The settings page where the trader enters the warrant fee rate.
inline constexpr const char* kWarrantFeeSettingsPage = "basic.fyxset_sxsj";
