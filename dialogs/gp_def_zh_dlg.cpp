#include "dialogs/gp_def_zh_dlg.h"

#include "accounts/default_accounts.h"
#include "dialogs/dialog_helpers.h"
#include "module/client_info.h"
#include "platform/text/format.h"
#include "platform/ui/message_box.h"
#include "resources/gp_def_zh_dialog.h"
#include "services/account_snapshots.h"
#include "tessel/mlang/mlang.h"

namespace {
constexpr UINT kStrSaveFailed = 11254;  // 股票默认帐户保存失败!
constexpr int kItemHeight = 16;
}  // namespace

CGpDefZhDlg::CGpDefZhDlg(const HostHelpers& creator, CWnd* parent)
    : CSkinDialog((RegisterGpDefZhDialog(), IDD_GP_DEF_ZH), parent), m_pParent(parent) {
  m_helpers.CopyFrom(creator);
}

CGpDefZhDlg::~CGpDefZhDlg() = default;

BEGIN_MESSAGE_MAP(CGpDefZhDlg, CDialog)
END_MESSAGE_MAP()

void CGpDefZhDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GPDEF_ACCOUNT, m_cmbAccount);
  ReplaceDlgItemOnce(m_btnOK, m_helpers.pPort, m_hWnd, IDOK);
  ReplaceDlgItemOnce(m_btnCancel, m_helpers.pPort, m_hWnd, IDCANCEL);
}

BOOL CGpDefZhDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  SetDlgItemText(IDC_GPDEF_STOCK, Format("%s %s", m_strZqdm, m_strZqmc).c_str());
  m_cmbAccount.SetItemHeight(-1, kItemHeight);
  m_cmbAccount.SetItemHeight(0, kItemHeight);
  int qsid = -1;
  char current[kDefaultAccountNameSize] = {};
  GetStockDefaultAccountInfo(m_strZqdm.c_str(), m_nSetcode, &qsid, current);
  ClientInfo* records[kSnapshotCapacity] = {};
  const int n = SnapshotAccounts(records, kSnapshotCapacity);
  int selected = -1;
  for (int i = 0; i < n; ++i) {
    ClientInfo* r = records[i];
    if (!r || !r->bLoggedIn) continue;
    const int item = m_cmbAccount.AddString(dialogs::AccountLabel(m_helpers, r).c_str());
    m_entries.emplace_back(r->nKind, r->szAccountId);
    if (r->nKind == qsid && r->szAccountId == current) selected = item;
  }
  m_cmbAccount.SetCurSel(selected >= 0 ? selected : 0);
  dialogs::CentreDialog(m_helpers, this, m_pParent);
  return TRUE;
}

void CGpDefZhDlg::OnOK() {
  const int item = m_cmbAccount.GetCurSel();
  if (item < 0 || item >= static_cast<int>(m_entries.size())) {
    EndDialog(IDCANCEL);
    return;
  }
  const auto& [kind, accountId] = m_entries[static_cast<size_t>(item)];
  // Only an account still logged in.
  if (!FindAccountByQsid(kind, accountId.c_str())) {
    EndDialog(IDCANCEL);
    return;
  }
  int qsid = -1;
  char current[kDefaultAccountNameSize] = {};
  GetStockDefaultAccountInfo(m_strZqdm.c_str(), m_nSetcode, &qsid, current);
  if (qsid == kind && accountId == current) {
    EndDialog(IDCANCEL);
    return;
  }
  if (!SetStockDefaultAccount(m_helpers.pPort, m_strZqdm.c_str(), m_nSetcode, kind, accountId.c_str())) {
    dialogs::Box(m_helpers, this, GetResString(nullptr, kStrSaveFailed), MB_ICONINFORMATION);
    EndDialog(IDCANCEL);
    return;
  }
  EndDialog(IDOK);
}
