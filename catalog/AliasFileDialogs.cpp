/*
 * Checks and keeps the file name typed into an alias file dialog and shows the closing message
 * boxes. ValidateFileName reports a missing name through Inform; a given name is saved in the
 * settings before it returns true.
 */
#include "AliasFileDialogs.h"

#include "CAppData.h"
#include "CDialogBase.h"
#include "CErrorBoundary.h"
#include "COptionAlias.h"
#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv::AliasFileDialogs {

bool ValidateFileName(CDialogBase& dialog, COptionAlias& option, CAppData& appData) {
    const QString name = dialog.GetDlgItemText(kFileName);
    if (name.isEmpty()) {
        Inform(&dialog, Str::MsgFileNameMissing);
        dialog.GotoDlgCtrl(kFileName);
        return false;
    }
    option.SetFileName(name);
    option.Save(appData.GetSettingsStore());
    return true;
}

void Inform(QWidget* parent, int textId, const QStringList& problems) {
    QString text = LoadString(textId);
    // The two line breaks leave an empty line between the text and the problems, which follow one
    // per line.
    if (!problems.isEmpty()) text += QStringLiteral("\n\n") + problems.join(QLatin1Char('\n'));
    ZvMessageBox(parent, text, LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

void ReportFailure(QWidget* parent, int textId, const std::exception& error) {
    CErrorBoundary::Report(parent, LoadString(textId) + QStringLiteral("\n\n") + CErrorBoundary::Text(error));
}

}  // namespace zv::AliasFileDialogs
