/*
 * Asks for a file name through the file dialogs and hands the chosen path to CDIB to read or
 * write; only failed writes bring up a message box.
 */
#include "DibFileQuestions.h"

#include "CDIB.h"
#include "CServices.h"
#include "CStringTable.h"
#include "SharedStringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

const QString kFileFilter = QStringLiteral("Image files (*.DIB *.BMP *.dib *.bmp);;All files (*)");

}  // namespace

bool LoadDibAsked(CDIB& dib, QWidget* parent) {
    const QString path = CServices::FileDialogs().GetOpenFileName(parent, QString(), QString(), kFileFilter);
    // An empty path means cancelled, and dib is then not touched. A failed read is told by the
    // return value alone.
    return !path.isEmpty() && dib.LoadFromPath(path);
}

bool SaveDibAsked(const CDIB& dib, QWidget* parent) {
    const QString path = CServices::FileDialogs().GetSaveFileName(parent, QString(), QString(), kFileFilter);
    if (path.isEmpty()) return false;
    switch (dib.SaveToPath(path)) {
        case CDIB::SaveResult::Saved:
            return true;
        case CDIB::SaveResult::CannotOpen:
            ZvMessageBox(parent, LoadString(shared::Str::DibOpenFailed), QString(), MB_OK);
            return false;
        case CDIB::SaveResult::CannotWrite:
            ZvMessageBox(parent, LoadString(shared::Str::DibSaveFailed), QString(), MB_OK);
            return false;
    }
    // Reached only by a value outside the three cases.
    return false;
}

}  // namespace zv
