#pragma once
#include <QString>

class QWidget;

namespace zv {

// The "..." of the alias and user file dialogs: a file dialog for text files (filter 247) opened at
// the current name; an empty text when cancelled.
QString AskTextFileToOpen(QWidget* parent, const QString& current);
QString AskTextFileToSave(QWidget* parent, const QString& current);

}  // namespace zv
