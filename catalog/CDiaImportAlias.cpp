/*
 * Reads aliases from the text file named in the edit. The name is loaded from the settings in the
 * constructor, shown by OnInitDialog and possibly replaced through Browse. Start has it checked by
 * ValidateFileName before ReadAliasFile runs the import and reports how it ended.
 */
#include "CDiaImportAlias.h"

#include "AliasFileDialogs.h"
#include "CAppData.h"
#include "CDbException.h"
#include "CDiaStatus1.h"
#include "COpAliasFileImport.h"
#include "CStringTable.h"
#include "DlgCDiaImportAlias.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "TextFileQuestion.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 120;

}  // namespace

CDiaImportAlias::CDiaImportAlias(CAppData& appData, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaImportAlias::kTemplate), parent), m_appData(appData) {
    m_option.Load(appData.GetSettingsStore());
}

bool CDiaImportAlias::OnInitDialog() {
    SetDlgItemText(DlgCDiaImportAlias::FileName, m_option.GetFileName());
    return true;
}

void CDiaImportAlias::OnCommand(int id) {
    if (id == DlgCDiaImportAlias::Browse) {
        const QString chosen = AskTextFileToOpen(this, GetDlgItemText(DlgCDiaImportAlias::FileName));
        // Leaving the file dialog without a choice gives an empty name, which must not wipe out
        // the one in the edit.
        if (!chosen.isEmpty()) SetDlgItemText(DlgCDiaImportAlias::FileName, chosen);
    }
    if (id == DlgCDiaImportAlias::Start && ValidateFileName()) ReadAliasFile();
}

bool CDiaImportAlias::ValidateFileName() {
    return AliasFileDialogs::ValidateFileName(*this, m_option, m_appData);
}

void CDiaImportAlias::ReadAliasFile() {
    COpAliasFileImport op(m_appData.GetConnectionString());
    COpAliasFileImport::EResult result = COpAliasFileImport::kSuccess;
    try {
        CDiaStatus1 progress(this);
        progress.setWindowTitle(LoadString(Str::TitleImportAliases));
        progress.ShowCentered();
        // The callback holds a reference to the progress window, so op must not call it after the
        // try block; Run is the last call that does work there.
        op.SetProgress([&progress] { progress.StepAndPaint(); });
        result = op.Run(GetDlgItemText(DlgCDiaImportAlias::FileName));
    } catch (const CDbException& error) {
        // A database error ends the method here, so neither the success nor the format message
        // follows it.
        AliasFileDialogs::ReportFailure(this, Str::MsgAliasImportFailed, error);
        return;
    }
    if (result == COpAliasFileImport::kCannotOpen) {
        AliasFileDialogs::Inform(this, Str::MsgFileNotOpened);
        return;
    }
    // Any result that is neither success nor a file that cannot be opened counts as a wrong
    // format. The collected problems are listed in both cases.
    AliasFileDialogs::Inform(
        this, result == COpAliasFileImport::kSuccess ? Str::MsgImportDone : Str::MsgWrongFileFormat,
        op.Problems());
}

void CDiaImportAlias::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
