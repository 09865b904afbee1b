#include "CFontDialogService.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>

namespace zv {

std::optional<QFont> CQtFontDialogService::GetFont(QWidget* parent, const QFont& initial,
                                                   const QString& caption, bool effects) {
    QFontDialog dialog(initial, parent);
    if (!caption.isEmpty()) dialog.setWindowTitle(caption);
    if (!effects) {
        // Qt's own dialog always offers the effects; hide their group (a native dialog has none).
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget())) group->hide();
        }
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QFont font = dialog.selectedFont();
    if (!effects) {
        font.setUnderline(false);
        font.setStrikeOut(false);
    }
    return font;
}

}  // namespace zv
