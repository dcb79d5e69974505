// What the warrant command in core/ runs: a new panel for the add-in object.
// qz_panel_factory.cpp hands it to the command's seam (core/warrant_command.h)
// during static initialisation; a program that links the module as a static
// library must reference NewWarrantPanel for that object to be linked in.
#pragma once

class CDialog;
class IAddin;

CDialog* NewWarrantPanel(IAddin* owner);
