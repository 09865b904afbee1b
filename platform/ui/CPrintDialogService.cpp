/*
 * Runs Qt's modal print and page set-up dialogs directly on the caller's printer; each call builds
 * its own dialog and reports only whether it was accepted.
 */
#include "CPrintDialogService.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace zv {

bool CQtPrintDialogService::Print(QWidget* parent, QPrinter& printer, int minPage, int maxPage) {
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(minPage, maxPage);
    return dialog.exec() == QDialog::Accepted;
}

bool CQtPrintDialogService::Setup(QWidget* parent, QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace zv
