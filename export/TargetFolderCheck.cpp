#include "TargetFolderCheck.h"

#include "CFolder.h"
#include "CServices.h"
#include "CStringTable.h"
#include "FolderHelpers.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

void Inform(QWidget* parent, const QString& text) {
    ZvMessageBox(parent, text, LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

int Ask(QWidget* parent, const QString& text, unsigned buttons) {
    return ZvMessageBox(parent, text, LoadString(Str::CaptionQuestion), buttons | MB_ICONQUESTION);
}

// Asks twice before anything goes; false when the user cancels or the clearing left entries.
bool OfferClearing(QWidget* parent, const QString& folder) {
    const int first = Ask(parent, LoadString(Str::AskClearTargetFolder), MB_YESNOCANCEL | MB_DEFBUTTON2);
    if (first == IDCANCEL) return false;
    if (first != IDYES) return true;
    const int second =
        Ask(parent, LoadString(Str::AskClearTargetFolderSure).arg(folder), MB_YESNOCANCEL | MB_DEFBUTTON2);
    if (second == IDCANCEL) return false;
    if (second != IDYES) return true;
    CFolder clearing;
    clearing.SetPath(folder);
    if (clearing.Clear()) return true;
    // Writing into a half-cleared folder would mix old files with the new export.
    Inform(parent, LoadString(Str::MsgFolderNotCleared).arg(clearing.GetProblems().join(QLatin1Char('\n'))));
    return false;
}

}  // namespace

bool CheckTargetFolder(QWidget* parent, QString& folder, bool offerClearing) {
    switch (CheckFolderPath(folder)) {
        case kFolderExists: {
            QString probe = folder;
            if (offerClearing && FolderHasEntries(probe) != 0) return OfferClearing(parent, folder);
            return true;
        }
        case kFolderMissing:
            // Without the folder nothing of the export could be written.
            if (Ask(parent, LoadString(Str::AskCreateTargetFolder), MB_YESNO) != IDYES) return false;
            if (CreateFolderPath(folder)) return true;
            Inform(parent, LoadString(Str::MsgFolderNotCreated).arg(folder));
            return false;
        default:
            Inform(parent, LoadString(Str::MsgValidFolderName));
            return false;
    }
}

}  // namespace zv
