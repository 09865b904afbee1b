#include "CTextQuestionService.h"

#include <QInputDialog>
#include <QLineEdit>

namespace zv {

std::optional<QString> CQtTextQuestionService::Ask(QWidget* parent, const CTextQuestion& question) {
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(question.caption);
    dialog.setLabelText(question.label);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    dialog.setTextEchoMode(question.masked ? QLineEdit::Password : QLineEdit::Normal);
    if (question.maxLength > 0) {
        // The dialog makes its line edit when the input mode is set; the limit goes there.
        if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(question.maxLength);
    }
    dialog.setTextValue(question.text);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

}  // namespace zv
