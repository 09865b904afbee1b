/*
 * Runs the date copy on one database and keeps the dialog open until it has ended. Copy raises
 * m_running and disables both buttons; OnCancel and closeEvent test the flag, so closing is
 * blocked on those ways too.
 */
#include "CDiaDateCopy.h"

#include <QCloseEvent>

#include "COpDateCopy.h"
#include "CServices.h"
#include "DlgCDiaDateCopy.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 105;

}  // namespace

CDiaDateCopy::CDiaDateCopy(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaDateCopy::kTemplate), parent), m_databasePath(databasePath) {}

bool CDiaDateCopy::OnInitDialog() {
    CheckDlgButton(DlgCDiaDateCopy::FormatDayFirst, true);
    return true;
}

void CDiaDateCopy::OnCommand(int id) {
    if (id == DlgCDiaDateCopy::Copy) Copy();
}

// The dialog cannot be closed while it works; the format choice does not change the parsing.
void CDiaDateCopy::Copy() {
    m_running = true;
    EnableDlgItem(DlgCDiaDateCopy::Copy, false);
    EnableDlgItem(IDCANCEL, false);
    // The destructor unlocks the dialog on every way out of Copy, also when Run throws. As it runs
    // at the end of the function, the dialog stays locked while the closing message is shown.
    struct Finish {
        CDiaDateCopy* dialog;
        ~Finish() {
            dialog->m_running = false;
            dialog->EnableDlgItem(DlgCDiaDateCopy::Copy, true);
            dialog->EnableDlgItem(IDCANCEL, true);
        }
    } finish{this};
    COpDateCopy(m_databasePath).Run();
    ZvMessageBox(this, QStringLiteral("Operation beendet"), QStringLiteral("Information"),
                 MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
}

void CDiaDateCopy::OnCancel() {
    if (!m_running) EndDialog(IDCANCEL);
}

void CDiaDateCopy::closeEvent(QCloseEvent* event) {
    if (m_running) {
        // An ignored close event leaves the window open.
        event->ignore();
        return;
    }
    CDialogBase::closeEvent(event);
}

void CDiaDateCopy::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
