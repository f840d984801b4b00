// The options dialog: dialog 200 with the "Import as" list (entries from the
// dialog-initialisation resource) and the limit-warning check box.
#include "shell/options_dialog.h"

namespace {

const wchar_t kRegistryKey[] = L"Software\\Quenlix\\Tessimo for AutoCAD";
const wchar_t kImportAsValue[] = L"Import As";
const wchar_t kWarningValue[] = L"Warning";

}  // namespace

CTessimoOptionsDlg::CTessimoOptionsDlg(CWnd* pParent)
    : CDialog(CTessimoOptionsDlg::IDD, pParent), m_nImportAs(-1), m_bWarning(FALSE) {}

CTessimoOptionsDlg::~CTessimoOptionsDlg() {}

// No entries of its own: the list and the check box are independent, and
// Cancel is CDialog's.
BEGIN_MESSAGE_MAP(CTessimoOptionsDlg, CDialog)
END_MESSAGE_MAP()

void CTessimoOptionsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_IMPORT_AS, m_nImportAs);
    DDX_Check(pDX, IDC_WARNING, m_bWarning);
}

BOOL CTessimoOptionsDlg::OnInitDialog() {
    // Fills the list from the initialisation resource.
    CDialog::OnInitDialog();

    QLXRegistry registry;
    registry.SetKey(CString(kRegistryKey), 1);
    m_nImportAs = registry.ReadInt(CString(kImportAsValue), 0);
    m_bWarning = registry.ReadBool(CString(kWarningValue), 1);
    // A stored value outside 0 to 3 selects no entry.
    UpdateData(FALSE);
    return TRUE;  // focus to the first tab stop, the list
}

void CTessimoOptionsDlg::OnOK() {
    UpdateData(TRUE);

    QLXRegistry registry;
    registry.SetKey(CString(kRegistryKey), 1);
    // Both values are written on every OK, changed or not.
    registry.WriteInt(CString(kImportAsValue), m_nImportAs);
    registry.WriteBool(CString(kWarningValue), m_bWarning);
    CDialog::OnOK();
}
