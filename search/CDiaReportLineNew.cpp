/*
 * Asks for a line name and, on OK, either adds the line or renames it in the given template. The
 * caller sets the template number first and, for a rename, the old name; whether that old name is
 * empty decides between the two. A refused name keeps the dialog open with the focus back in the
 * field.
 */
#include "CDiaReportLineNew.h"

#include <QLineEdit>

#include "COpReportTemplate.h"
#include "CStringTable.h"
#include "DlgCDiaReportLineNew.h"
#include "HelpTopic.h"
#include "ReportDialogs.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 26;
}

CDiaReportLineNew::CDiaReportLineNew(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaReportLineNew::kTemplate), parent),
      m_databasePath(databasePath) {}

bool CDiaReportLineNew::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaReportLineNew::Name)->setMaxLength(50);
    SetDlgItemText(DlgCDiaReportLineNew::Name, m_oldName);
    return true;
}

void CDiaReportLineNew::OnOK() {
    const QString name = GetDlgItemText(DlgCDiaReportLineNew::Name);
    COpReportTemplate templates(m_databasePath);
    if (name.isEmpty()) {
        ReportMessage(this, LoadString(Str::MsgLineNameMissing), MB_ICONWARNING);
        GotoDlgCtrl(DlgCDiaReportLineNew::Name);
        return;
    }
    // Confirming a line's own name unchanged must not count as a duplicate, so the lookup is
    // skipped for it. In new mode the old name is empty and the lookup runs for each name that
    // gets this far.
    if (name != m_oldName && templates.LineExists(m_report, name)) {
        ReportMessage(this, LoadString(Str::MsgLineNameExists), MB_ICONWARNING);
        GotoDlgCtrl(DlgCDiaReportLineNew::Name);
        return;
    }
    if (m_oldName.isEmpty())
        templates.AddLine(m_report, name);
    else
        templates.RenameLine(m_report, m_oldName, name);
    // The caller puts this name into its own list, so it is set on the way to IDOK only.
    m_name = name;
    EndDialog(IDOK);
}

void CDiaReportLineNew::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
