/*
 * Asks for a colour in a modal Qt dialog that starts at the given one; anything but acceptance
 * returns no colour.
 */
#include "CColorDialogService.h"

#include <QColorDialog>

namespace zv {

std::optional<QColor> CQtColorDialogService::GetColor(QWidget* parent, const QColor& initial,
                                                      const QString& caption) {
    QColorDialog dialog(initial, parent);
    if (!caption.isEmpty()) dialog.setWindowTitle(caption);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedColor();
}

}  // namespace zv
