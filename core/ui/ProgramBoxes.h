#pragma once
#include <QString>
#include <QStyle>
#include <optional>

class QWidget;

namespace zv {

// A scripted answer to a program box with a check box may carry this flag: the box was ticked.
constexpr int kBoxTicked = 0x100;

// Asks the message-box service whether it answers the program box kind (the class name) for the user;
// the real service never does, a test's scripting service does.
std::optional<int> InterceptProgramBox(const QString& kind, const QString& text, const QString& caption);

// The icon of a box (question, information, warning) as a label in the template's icon area.
QWidget* MakeBoxIcon(QStyle::StandardPixmap icon, QWidget* parent);

}  // namespace zv
