/*
 * Hands a path to the launcher and returns whether it opened; on failure a notice names the path
 * with the platform's own separators.
 */
#include "DocumentOpening.h"

#include <QDir>

#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

bool OpenDocumentOrSay(QWidget* parent, const QString& path) {
    if (CServices::Launcher().OpenDocument(path)) return true;
    ZvMessageBox(parent, LoadString(Str::MsgNothingOpensFile).arg(QDir::toNativeSeparators(path)),
                 LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
    return false;
}

}  // namespace zv
