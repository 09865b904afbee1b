/*
 * Writes the aliases to the text file named in the edit. The constructor loads the name last used
 * and OnInitDialog shows it; Browse may replace it. Start goes through ValidateFileName first and
 * calls WriteAliasFile only if the name is accepted. The export runs behind a progress window, and
 * its outcome is then told in one message.
 */
#include "CDiaExportAlias.h"

#include "AliasFileDialogs.h"
#include "CAppData.h"
#include "CDbException.h"
#include "CDiaStatus1.h"
#include "COpAliasFileExport.h"
#include "CStringTable.h"
#include "DlgCDiaExportAlias.h"
#include "FolderHelpers.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "TextFileQuestion.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 121;

}  // namespace

CDiaExportAlias::CDiaExportAlias(CAppData& appData, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaExportAlias::kTemplate), parent), m_appData(appData) {
    m_option.Load(appData.GetSettingsStore());
}

bool CDiaExportAlias::OnInitDialog() {
    SetDlgItemText(DlgCDiaExportAlias::FileName, m_option.GetFileName());
    return true;
}

void CDiaExportAlias::OnCommand(int id) {
    if (id == DlgCDiaExportAlias::Browse) {
        const QString chosen = AskTextFileToSave(this, GetDlgItemText(DlgCDiaExportAlias::FileName));
        // An empty result means that no file was chosen; the name in the edit then stays.
        if (!chosen.isEmpty()) SetDlgItemText(DlgCDiaExportAlias::FileName, chosen);
    }
    if (id == DlgCDiaExportAlias::Start && ValidateFileName()) WriteAliasFile();
}

bool CDiaExportAlias::ValidateFileName() {
    return AliasFileDialogs::ValidateFileName(*this, m_option, m_appData);
}

void CDiaExportAlias::WriteAliasFile() {
    COpAliasFileExport op(m_appData.GetConnectionString());
    COpAliasFileExport::EResult result = COpAliasFileExport::kDone;
    try {
        // Declared inside the try block so that the progress window is gone before a message is
        // shown, after an error as well. Exceptions other than CDbException pass to the caller.
        CDiaStatus1 progress(this);
        progress.setWindowTitle(LoadString(Str::TitleExportAliases));
        progress.ShowCentered();
        op.SetProgress([&progress] { progress.StepAndPaint(); });
        result = op.Run(GetDlgItemText(DlgCDiaExportAlias::FileName));
    } catch (const CDbException& error) {
        AliasFileDialogs::ReportFailure(this, Str::MsgAliasExportFailed, error);
        return;
    }
    // A file that could not be created is reported with its name and the write error, not as a
    // database failure.
    if (result == COpAliasFileExport::kCannotCreate) {
        AliasFileDialogs::Inform(
            this, Str::MsgFileNotCreated,
            {FileNotWrittenText(GetDlgItemText(DlgCDiaExportAlias::FileName), op.WriteError())});
        return;
    }
    AliasFileDialogs::Inform(this, Str::MsgExportDone, op.Problems());
}

void CDiaExportAlias::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
