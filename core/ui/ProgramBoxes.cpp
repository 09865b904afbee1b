/*
 * Passes a program box to the message-box service, where an empty result means no answer was
 * given, and makes icon labels that their parent widget owns.
 */
#include "ProgramBoxes.h"

#include <QApplication>
#include <QLabel>

#include "CServices.h"

namespace zv {

std::optional<int> InterceptProgramBox(const QString& kind, const QString& text, const QString& caption) {
    return CServices::MessageBoxes().Intercept(kind, text, caption);
}

QWidget* MakeBoxIcon(QStyle::StandardPixmap icon, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(QApplication::style()->standardIcon(icon).pixmap(32, 32));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace zv
