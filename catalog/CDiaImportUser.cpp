#include "CDiaImportUser.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CDiaStatus1.h"
#include "COpUserFileImport.h"
#include "CServices.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "TextFileQuestion.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kFileName = 1450;
constexpr int kBrowse = 2025;
constexpr int kStart = 1938;
constexpr int kMessages = 1902;
constexpr int kHelpTopic = 122;
constexpr int kCaptionInformation = 143;
constexpr int kMsgNoFileName = 1082;
constexpr int kMsgCannotOpen = 1083;
constexpr int kMsgDone = 1085;
constexpr int kMsgWrongFormat = 1086;
constexpr int kProgressTitle = 1097;
const QString kSection = QStringLiteral("Misc");
const QString kKey = QStringLiteral("FilenameUserImport");

}  // namespace

CDiaImportUser::CDiaImportUser(CAppData& appData, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaImportUser"), parent), m_appData(appData) {}

bool CDiaImportUser::OnInitDialog() {
    LoadFileName();
    return true;
}

void CDiaImportUser::LoadFileName() {
    SetDlgItemText(kFileName, m_appData.GetSettingsStore().GetString(kSection, kKey));
}

void CDiaImportUser::SaveFileName() {
    m_appData.GetSettingsStore().PutString(kSection, kKey, GetDlgItemText(kFileName));
}

bool CDiaImportUser::ValidateFileName() {
    if (GetDlgItemText(kFileName).isEmpty()) {
        ZvMessageBox(this, LoadString(kMsgNoFileName), LoadString(kCaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(kFileName);
        return false;
    }
    SaveFileName();
    return true;
}

void CDiaImportUser::OnCommand(int id) {
    if (id == kBrowse) {
        const QString chosen = AskTextFileToOpen(this, GetDlgItemText(kFileName));
        if (!chosen.isEmpty()) SetDlgItemText(kFileName, chosen);
    }
    if (id == kStart && ValidateFileName()) ReadUserFile();
}

void CDiaImportUser::ReadUserFile() {
    const auto db = CConnectionRegistry::ForPath(m_appData.GetDatabasePath());
    COpUserFileImport op(*db);
    COpUserFileImport::EResult result;
    {
        CDiaStatus1 progress(this);
        progress.setWindowTitle(LoadString(kProgressTitle));
        progress.ShowCentered();
        op.SetProgress([&progress] {
            progress.Step();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        result = op.Run(GetDlgItemText(kFileName));
        progress.hide();
    }
    const QString caption = LoadString(kCaptionInformation);
    if (result == COpUserFileImport::kCannotOpen) {
        ZvMessageBox(this, LoadString(kMsgCannotOpen), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    Item<QPlainTextEdit>(kMessages)->setPlainText(
        QString(op.Report()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    ZvMessageBox(this, LoadString(result == COpUserFileImport::kSuccess ? kMsgDone : kMsgWrongFormat),
                 caption, MB_OK | MB_ICONINFORMATION);
}

void CDiaImportUser::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
