/*
 * Imports users from a text file and shows the report in the dialog. The file name comes from the
 * settings and goes back there as soon as Start finds it filled in, before the import begins.
 * ReadUserFile then runs the operation behind a progress window, puts its report into the message
 * field and tells the result. The dialog stays open, so that the report can be read and another
 * file imported.
 */
#include "CDiaImportUser.h"

#include <QPlainTextEdit>

#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CDiaStatus1.h"
#include "COpUserFileImport.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaImportUser.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "TextFileQuestion.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 122;
const QString kSection = QStringLiteral("Misc");
const QString kKey = QStringLiteral("FilenameUserImport");

}  // namespace

CDiaImportUser::CDiaImportUser(CAppData& appData, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaImportUser::kTemplate), parent), m_appData(appData) {}

bool CDiaImportUser::OnInitDialog() {
    LoadFileName();
    return true;
}

void CDiaImportUser::LoadFileName() {
    SetDlgItemText(DlgCDiaImportUser::FileName, m_appData.GetSettingsStore().GetString(kSection, kKey));
}

void CDiaImportUser::SaveFileName() {
    m_appData.GetSettingsStore().PutString(kSection, kKey, GetDlgItemText(DlgCDiaImportUser::FileName));
}

bool CDiaImportUser::ValidateFileName() {
    // Only an empty name is refused here; a file that cannot be opened is noticed by the import
    // itself.
    if (GetDlgItemText(DlgCDiaImportUser::FileName).isEmpty()) {
        ZvMessageBox(this, LoadString(Str::MsgFileNameMissing), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(DlgCDiaImportUser::FileName);
        return false;
    }
    // Saved before the run, so the name is remembered even if the import fails.
    SaveFileName();
    return true;
}

void CDiaImportUser::OnCommand(int id) {
    if (id == DlgCDiaImportUser::Browse) {
        const QString chosen = AskTextFileToOpen(this, GetDlgItemText(DlgCDiaImportUser::FileName));
        if (!chosen.isEmpty()) SetDlgItemText(DlgCDiaImportUser::FileName, chosen);
    }
    if (id == DlgCDiaImportUser::Start && ValidateFileName()) ReadUserFile();
}

void CDiaImportUser::ReadUserFile() {
    // Held until the method ends, because op works on the connection behind this pointer.
    const auto db = CConnectionRegistry::ForPath(m_appData.GetDatabasePath());
    COpUserFileImport op(*db);
    COpUserFileImport::EResult result;
    {
        CDiaStatus1 progress(this);
        progress.setWindowTitle(LoadString(Str::TitleImportUsers));
        progress.ShowCentered();
        op.SetProgress([&progress] { progress.StepAndPaint(); });
        result = op.Run(GetDlgItemText(DlgCDiaImportUser::FileName));
        progress.hide();
    }
    const QString caption = LoadString(Str::CaptionInformation);
    // Leaves before the report is set, so the field keeps the lines of an earlier import.
    if (result == COpUserFileImport::kCannotOpen) {
        ZvMessageBox(this, LoadString(Str::MsgFileNotOpened), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The replacement works on a copy, as replace changes the string it is called on. A report
    // "a\r\nb" is shown as "a\nb". A file of the wrong format gets its report shown as well,
    // before the message box covers the dialog.
    Item<QPlainTextEdit>(DlgCDiaImportUser::Messages)
        ->setPlainText(QString(op.Report()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    ZvMessageBox(
        this,
        LoadString(result == COpUserFileImport::kSuccess ? Str::MsgImportDone : Str::MsgWrongFileFormat),
        caption, MB_OK | MB_ICONINFORMATION);
}

void CDiaImportUser::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
