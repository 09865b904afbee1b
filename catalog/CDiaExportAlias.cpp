#include "CDiaExportAlias.h"

#include <QCoreApplication>

#include "AliasFileDialogs.h"
#include "CAppData.h"
#include "CDbException.h"
#include "CDiaStatus1.h"
#include "COpAliasFileExport.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "TextFileQuestion.h"

namespace zv {

namespace {

constexpr int kBrowse = 1830;
constexpr int kStart = 3;
constexpr int kHelpTopic = 121;
constexpr int kProgressTitle = 1079;
constexpr int kMsgCannotCreate = 1080;
constexpr int kMsgDone = 1081;
constexpr int kMsgFailed = 27706;

}  // namespace

CDiaExportAlias::CDiaExportAlias(CAppData& appData, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaExportAlias"), parent), m_appData(appData) {
    m_option.Load(appData.GetSettingsStore());
}

bool CDiaExportAlias::OnInitDialog() {
    SetDlgItemText(AliasFileDialogs::kFileName, m_option.GetFileName());
    return true;
}

void CDiaExportAlias::OnCommand(int id) {
    if (id == kBrowse) {
        const QString chosen = AskTextFileToSave(this, GetDlgItemText(AliasFileDialogs::kFileName));
        if (!chosen.isEmpty()) SetDlgItemText(AliasFileDialogs::kFileName, chosen);
    }
    if (id == kStart && ValidateFileName()) WriteAliasFile();
}

bool CDiaExportAlias::ValidateFileName() {
    return AliasFileDialogs::ValidateFileName(*this, m_option, m_appData);
}

void CDiaExportAlias::WriteAliasFile() {
    COpAliasFileExport op(m_appData.GetConnectionString());
    COpAliasFileExport::EResult result = COpAliasFileExport::kDone;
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
    if (result == COpAliasFileExport::kCannotCreate) {
        AliasFileDialogs::Inform(this, kMsgCannotCreate);
        return;
    }
    AliasFileDialogs::Inform(this, kMsgDone, op.Problems());
}

void CDiaExportAlias::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
