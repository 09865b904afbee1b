#include "CDiaImportAlias.h"

#include <QCoreApplication>

#include "AliasFileDialogs.h"
#include "CAppData.h"
#include "CDbException.h"
#include "CDiaStatus1.h"
#include "COpAliasFileImport.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "TextFileQuestion.h"

namespace zv {

namespace {

constexpr int kBrowse = 2025;
constexpr int kStart = 1620;
constexpr int kHelpTopic = 120;
constexpr int kProgressTitle = 27708;
constexpr int kMsgCannotOpen = 1083;
constexpr int kMsgDone = 1085;
constexpr int kMsgWrongFormat = 1086;
constexpr int kMsgFailed = 27707;

}  // namespace

CDiaImportAlias::CDiaImportAlias(CAppData& appData, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaImportAlias"), parent), m_appData(appData) {
    m_option.Load(appData.GetSettingsStore());
}

bool CDiaImportAlias::OnInitDialog() {
    SetDlgItemText(AliasFileDialogs::kFileName, m_option.GetFileName());
    return true;
}

void CDiaImportAlias::OnCommand(int id) {
    if (id == kBrowse) {
        const QString chosen = AskTextFileToOpen(this, GetDlgItemText(AliasFileDialogs::kFileName));
        if (!chosen.isEmpty()) SetDlgItemText(AliasFileDialogs::kFileName, chosen);
    }
    if (id == kStart && ValidateFileName()) ReadAliasFile();
}

bool CDiaImportAlias::ValidateFileName() {
    return AliasFileDialogs::ValidateFileName(*this, m_option, m_appData);
}

void CDiaImportAlias::ReadAliasFile() {
    COpAliasFileImport op(m_appData.GetConnectionString());
    COpAliasFileImport::EResult result = COpAliasFileImport::kSuccess;
    try {
        CDiaStatus1 progress(this);
        progress.setWindowTitle(LoadString(kProgressTitle));
        progress.ShowCentered();
        op.SetProgress([&progress] {
            progress.Step();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        result = op.Run(GetDlgItemText(AliasFileDialogs::kFileName));
    } catch (const CDbException& error) {
        AliasFileDialogs::ReportFailure(this, kMsgFailed, error);
        return;
    }
    if (result == COpAliasFileImport::kCannotOpen) {
        AliasFileDialogs::Inform(this, kMsgCannotOpen);
        return;
    }
    AliasFileDialogs::Inform(this, result == COpAliasFileImport::kSuccess ? kMsgDone : kMsgWrongFormat,
                             op.Problems());
}

void CDiaImportAlias::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
