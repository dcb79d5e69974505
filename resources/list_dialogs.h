// The list's export and print-preview resources: dialog templates 240 (the
// export choice), 227 (the preview frame), 220 (the page view) and 228 (go
// to page), toolbar 8070 (the preview's buttons) and the id of icon 221 (the
// preview frame's icon; icons are handles without pixels here, so it needs
// no registration).
#pragma once

#include "platform/base/types.h"

// Dialog 240 "输出".
inline constexpr UINT IDD_EXPORT = 240;
inline constexpr int IDC_EXPORT_TEXT = 241;         // radio, starts the target group
inline constexpr int IDC_EXPORT_PRINTER = 242;      // radio, target 3
inline constexpr int IDC_EXPORT_TEXT_PATH = 243;    // edit
inline constexpr int IDC_EXPORT_EXCEL = 244;        // radio, target 1
inline constexpr int IDC_EXPORT_EXCEL_PATH = 245;   // edit
inline constexpr int IDC_EXPORT_EXCEL_BROWSE = 246;
inline constexpr int IDC_EXPORT_TEXT_BROWSE = 1355;
inline constexpr int IDC_EXPORT_PREVIEW = 8255;     // radio, target 2
inline constexpr int IDC_EXPORT_PORTRAIT = 8256;    // radio, starts the orientation group
inline constexpr int IDC_EXPORT_LANDSCAPE = 1215;
inline constexpr int IDC_EXPORT_FRAME = 8385;

// Dialog 227 "打印预览", the preview frame.
inline constexpr UINT IDD_PRINT_PREVIEW = 227;
inline constexpr int IDC_PREVIEW_LINE_TOP = 3100;
inline constexpr int IDC_PREVIEW_LINE_BAR = 3101;
inline constexpr int IDC_PREVIEW_FOCUS_LIST = 1205;

// Dialog 220, the page view (a child with both scroll bars).
inline constexpr UINT IDD_PREVIEW_PAGE = 220;

// Dialog 228 "转到页".
inline constexpr UINT IDD_GOTO_PAGE = 228;
inline constexpr int IDC_GOTO_LABEL = 8518;
inline constexpr int IDC_GOTO_EDIT = 3098;
inline constexpr int IDC_GOTO_SPIN = 3099;
inline constexpr int IDC_GOTO_OK = 1002;
inline constexpr int IDC_GOTO_CANCEL = 1021;

// Toolbar 8070 and its commands.
inline constexpr UINT IDR_PREVIEW_TOOLBAR = 8070;
inline constexpr UINT ID_PREVIEW_FIRST = 32837;
inline constexpr UINT ID_PREVIEW_PREV = 32838;
inline constexpr UINT ID_PREVIEW_GOTO = 32839;
inline constexpr UINT ID_PREVIEW_NEXT = 32840;
inline constexpr UINT ID_PREVIEW_LAST = 32841;
inline constexpr UINT ID_PREVIEW_PRINT = 32842;
inline constexpr UINT ID_PREVIEW_CLOSE = 32843;

inline constexpr UINT IDI_PREVIEW = 221;

// Registers the four templates and the toolbar with the platform once; later
// calls change nothing. Any thread.
void RegisterListDialogs();
