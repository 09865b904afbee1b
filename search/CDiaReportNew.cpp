/*
 * Holds two dialogs that name a template and share one duplicate check. The first writes to the
 * database itself: it adds a template, or renames the one whose number the caller set beforehand.
 * The second merely delivers an accepted name, and its caller makes the copy.
 */
#include "CDiaReportNew.h"

#include <QComboBox>
#include <QLineEdit>

#include "CCtrlItem.h"
#include "CDataReport.h"
#include "CRecReport.h"
#include "CStringTable.h"
#include "DlgCDiaReportCopy.h"
#include "DlgCDiaReportNew.h"
#include "HelpTopic.h"
#include "ReportDialogs.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopicNew = 27;
constexpr int kHelpTopicCopy = 24;

// Opens the table for this one lookup, so the answer reflects what is stored at the moment of the
// check.
bool ReportNameExists(const QString& databasePath, const QString& name) {
    CRecReport reports(databasePath);
    reports.Open();
    return reports.SeekName(name);
}

}  // namespace

CDiaReportNew::CDiaReportNew(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaReportNew::kTemplate), parent), m_databasePath(databasePath) {}

bool CDiaReportNew::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaReportNew::Name)->setMaxLength(50);
    CRecReport reports(m_databasePath);
    reports.Open();
    // Finding the record is what switches to rename mode: it fills the old name, which OnOK tests
    // later. Without a record the old name stays empty and the type stays 0.
    if (reports.SeekNr(m_report)) {
        m_oldName = reports.RPT_Name;
        m_type = reports.RPT_Type;
    }
    SetDlgItemText(DlgCDiaReportNew::Name, m_oldName);
    auto* types = Item<QComboBox>(DlgCDiaReportNew::Type);
    // The data values 0 and 1 are the type numbers stored with a template. CDiaReportWork treats 0
    // as the table type and asks for images per row with 1.
    AddSortedComboEntries(types, {{CDataReport::GetTypeName(0), 0}, {CDataReport::GetTypeName(1), 1}});
    CCtrlItem::SelectComboByData(types, m_type);
    return true;
}

void CDiaReportNew::OnOK() {
    const QString name = GetDlgItemText(DlgCDiaReportNew::Name);
    if (name.isEmpty()) {
        ReportMessage(this, LoadString(Str::MsgReportNameMissing), MB_ICONWARNING);
        GotoDlgCtrl(DlgCDiaReportNew::Name);
        return;
    }
    // In rename mode the template's own name is already stored, so keeping it has to bypass the
    // lookup.
    if (name != m_oldName && ReportNameExists(m_databasePath, name)) {
        ReportMessage(this, LoadString(Str::MsgReportNameExists), MB_ICONWARNING);
        GotoDlgCtrl(DlgCDiaReportNew::Name);
        return;
    }
    m_name = name;
    CRecReport reports(m_databasePath);
    reports.Open();
    // A rename passes on the names alone. A type picked in the combo is not read then, and GetType
    // keeps returning the stored one.
    if (!m_oldName.isEmpty()) {
        reports.RenameReport(m_oldName, name);
    } else {
        m_type = CCtrlItem::GetComboSelectedData(Item<QComboBox>(DlgCDiaReportNew::Type));
        // The number of the new record replaces the starting value, so the caller can tie its list
        // row to it.
        m_report = reports.AddReport(name, static_cast<qint16>(m_type));
    }
    EndDialog(IDOK);
}

void CDiaReportNew::OnHelpKey() {
    SendHelpTopic(kHelpTopicNew);
}

CDiaReportCopy::CDiaReportCopy(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaReportCopy::kTemplate), parent), m_databasePath(databasePath) {}

void CDiaReportCopy::OnOK() {
    const QString name = GetDlgItemText(DlgCDiaReportCopy::NewName);
    // Both refusals share one exit, and the name's emptiness then picks the message. The source's
    // own name is refused as well, since a template already has it.
    if (name.isEmpty() || ReportNameExists(m_databasePath, name)) {
        ReportMessage(this, LoadString(name.isEmpty() ? Str::MsgCopyNameMissing : Str::MsgCopyNameExists),
                      MB_ICONINFORMATION);
        GotoDlgCtrl(DlgCDiaReportCopy::NewName);
        return;
    }
    m_newName = name;
    EndDialog(IDOK);
}

void CDiaReportCopy::OnHelpKey() {
    SendHelpTopic(kHelpTopicCopy);
}

}  // namespace zv
