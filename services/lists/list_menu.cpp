/*
 * Builds the trade list's popup from a menu template and carries out the command picked from it.
 * ShowListMenu shapes a freshly loaded menu, so what it removes or greys lasts for one showing.
 * RunListCommand turns four ids into messages posted to the list's parent, while the output
 * command enters RunExport, whose dialog picks the target. Both file targets share WriteExport,
 * which passes the writer's result on to AfterExport or ExportFailed; the preview and the printer
 * get a job filled from the list and paint it themselves.
 */
#include "services/lists/list_menu.h"

#include <string>

#include "platform/files/shell.h"
#include "platform/menus/afx_menu.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "resources/list_menus.h"
#include "services/lists/export_dialog.h"
#include "services/lists/info_message_box.h"
#include "services/lists/list_export.h"
#include "services/lists/list_messages.h"
#include "services/lists/list_print_job.h"
#include "services/lists/list_print_page.h"
#include "services/lists/print_preview.h"
#include "services/lists/trade_list.h"
#include "services/sys_settings.h"
#include "platform/text/format.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr UINT kStrSetTpSl = 10892;
constexpr UINT kStrSetDefaultAccount = 10893;
constexpr UINT kStrSetPositionStrategy = 10950;
constexpr UINT kStrExported = 10933;
constexpr UINT kStrNotExported = 11601;  // 数据导出失败, 文件未能写入:\r\n%s\r\n%s
constexpr UINT kStrNoFolder = 11602;     // 11602 .. 11606: why, by FileError

// Menu positions of the template's items (list_menus.cpp).
constexpr UINT kPosPositionStrategy = 0;
// These positions count from the untouched template and hold for an item until something before it
// is removed.
constexpr UINT kPosDefaultAccount = 1;
constexpr UINT kPosFirstSeparator = 2;
constexpr UINT kPosAddToBlock = 3;
constexpr UINT kPosTpSl = 4;
constexpr UINT kPosTpSlSeparator = 5;
constexpr UINT kPosOutput = 6;
constexpr UINT kPosSummary = 7;

// Posting returns at once, so the list's command handler finishes before the parent acts; a list
// without a parent drops the message.
void PostToParent(CTradeListCtrl& list, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND parent = ::GetParent(list.GetSafeHwnd());
  if (parent != nullptr) ::PostMessage(parent, message, wParam, lParam);
}

// After a written file: open it with its program, or say it is done.
void AfterExport(CTradeListCtrl& list, const std::string& path, const char* program) {
  if (SettingValue(SysSettings.OUTOPENFILE) != 0) {
    // The path travels as the one parameter, in quotes so that the program
    // takes it whole; the file itself is the program's name, never a command.
    ::ShellExecute(list.GetSafeHwnd(), "open", program, "\"" + path + "\"", nullptr, SW_SHOWNORMAL);
  } else {
    InfoMessageBox(list.GetSafeHwnd(), GetResString(nullptr, kStrExported), MB_OK | MB_ICONINFORMATION);
  }
}

// A file that could not be written: the trader hears which and why.
void ExportFailed(CTradeListCtrl& list, const std::string& path, FileError error) {
  // The reason texts sit in one run of ids: kFull gives 11602 + 2 = 11604, and an error not named
  // below keeps 11602 + 4 = 11606.
  UINT why = kStrNoFolder + 4;  // any other error
  switch (error) {
    case FileError::kNoFolder: why = kStrNoFolder; break;
    case FileError::kDenied: why = kStrNoFolder + 1; break;
    case FileError::kFull: why = kStrNoFolder + 2; break;
    case FileError::kNotAFile: why = kStrNoFolder + 3; break;
    default: break;
  }
  InfoMessageBox(list.GetSafeHwnd(), Format(Res(kStrNotExported), path, Res(why)).c_str(), MB_OK | MB_ICONWARNING);
}

// Writes the file by writer, then opens it or says how it went.
template <class Writer>
void WriteExport(CTradeListCtrl& list, const std::string& path, const char* program, Writer writer) {
  FileError error = FileError::kNone;
  // The writer reports its reason through error, which is read just when it returns false.
  if (writer(list, path, &error)) {
    AfterExport(list, path, program);
  } else {
    ExportFailed(list, path, error);
  }
}

void RunExport(CTradeListCtrl& list) {
  const int rows = list.GetItemCount();
  // An empty list ends here, before the dialog opens, even if the command arrives by another way
  // than the greyed menu item.
  if (rows <= 0) return;
  CExportDlg dlg(&list);
  dlg.m_strTitle = list.GetTitle();
  if (dlg.DoModal() == IDOK) {
    switch (dlg.m_nTarget) {
      case CExportDlg::kText: WriteExport(list, dlg.m_strTextPath, "notepad", ExportPlainText); break;
      case CExportDlg::kExcel: WriteExport(list, dlg.m_strExcelPath, "Excel", ExportExcelText); break;
      case CExportDlg::kPreview: {
        PreviewJob job;
        job.nRows = rows;
        job.nPage = 1;  // the preview opens on the first page
        job.hList = list.GetSafeHwnd();
        // The job carries a bare pointer to the list; that holds because DoModal returns before
        // this function does.
        job.pList = &list;
        job.nListFlag = list.GetMenuMode();
        // Orientation 1 is landscape; other values fall back to 0, upright.
        job.nOrientation = dlg.m_nOrientation == 1 ? 1 : 0;
        CPrintPreviewDlg preview(nullptr);
        preview.SetPrintJob(DrawPrintPage, job);
        preview.DoModal();
        break;
      }
      case CExportDlg::kPrinter: {
        CListPrintJob printer;
        printer.m_strTitle = list.GetTitle();
        printer.m_pList = &list;
        // OnPrint counts this down page by page, so it must hold the full row count before Print.
        printer.m_nRowsLeft = rows;
        printer.Print();
        break;
      }
      default:
        break;
    }
  }
  // Reached after a cancelled dialog too, so the keyboard returns to the list either way.
  list.SetFocus();
}

}  // namespace

void ShowListMenu(CTradeListCtrl& list, CPoint clientPoint) {
  // Comes before LoadMenu, which looks up the template by its id.
  RegisterListMenus();
  CMenu menu;
  if (!menu.LoadMenu(IDR_LIST_MENUS)) return;
  CMenu* popup = menu.GetSubMenu(kListMenuPos);
  if (popup == nullptr) return;

  // Greying by position has to come before the removals, which shift the items behind them.
  if (list.GetItemCount() <= 0) popup->EnableMenuItem(kPosOutput, MF_BYPOSITION | MF_GRAYED);
  popup->EnableMenuItem(kPosSummary, MF_BYPOSITION | MF_GRAYED);
  // From the back, so that the positions still to be touched stay put.
  if (list.IsTpSlMenuEnabled()) {
    popup->ModifyMenu(kPosTpSl, MF_BYPOSITION | MF_STRING, ID_LIST_TPSL, GetResString(nullptr, kStrSetTpSl));
  } else {
    // The separator at 5 goes before the item at 4; the other way round, it would slide to 4 and
    // position 5 would hit the output item.
    popup->RemoveMenu(kPosTpSlSeparator, MF_BYPOSITION);
    popup->RemoveMenu(kPosTpSl, MF_BYPOSITION);
  }
  // Removed whatever the list's options. With the three options off, positions 5 down to 0 go in
  // turn and output moves from 6 to 0.
  popup->RemoveMenu(kPosAddToBlock, MF_BYPOSITION);
  popup->RemoveMenu(kPosFirstSeparator, MF_BYPOSITION);
  if (list.IsDefaultAccountMenuEnabled()) {
    // Replaces the template's text with the string table's and sets the command id, leaving the
    // item's position unchanged.
    popup->ModifyMenu(kPosDefaultAccount, MF_BYPOSITION | MF_STRING, ID_LIST_DEFAULT_ACCOUNT,
                      GetResString(nullptr, kStrSetDefaultAccount));
  } else {
    popup->RemoveMenu(kPosDefaultAccount, MF_BYPOSITION);
  }
  if (list.IsPositionStrategyMenuEnabled()) {
    popup->ModifyMenu(kPosPositionStrategy, MF_BYPOSITION | MF_STRING, ID_LIST_POSITION_STRATEGY,
                      GetResString(nullptr, kStrSetPositionStrategy));
  } else {
    popup->RemoveMenu(kPosPositionStrategy, MF_BYPOSITION);
  }

  // TrackPopupMenu expects screen coordinates, so the client point is converted on a copy.
  POINT screen = clientPoint;
  ::ClientToScreen(list.GetSafeHwnd(), &screen);
  popup->TrackPopupMenu(TPM_LEFTALIGN, screen.x, screen.y, list.GetSafeHwnd());
}

bool RunListCommand(CTradeListCtrl& list, UINT id) {
  switch (id) {
    case ID_LIST_POSITION_STRATEGY:
      PostToParent(list, WM_OPEN_CWCL, static_cast<WPARAM>(list.GetDefaultAccountValue()), 0);
      return true;
    case ID_LIST_DEFAULT_ACCOUNT:
      PostToParent(list, WM_OPEN_DEFZH, static_cast<WPARAM>(list.GetDefaultAccountValue()), 0);
      return true;
    case ID_LIST_TPSL:
      PostToParent(list, WM_OPEN_ZYZS, static_cast<WPARAM>(list.GetTpSlValue()), 0);
      return true;
    case ID_LIST_REFRESH: {
      const int message = list.GetRefreshMessage();
      // A refresh message of -1 means the list has none of its own, and WM_VIEW_REFRESH is posted
      // instead.
      PostToParent(list, message == -1 ? WM_VIEW_REFRESH : static_cast<UINT>(message), 0, 1);
      return true;
    }
    case ID_LIST_OUTPUT:
      RunExport(list);
      return true;
    default:
      return false;
  }
}
