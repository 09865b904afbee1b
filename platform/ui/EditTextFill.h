#pragma once
#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace zv {

// Setting an edit's text as a program does (not a user edit): the edit shows the text with the cursor
// where setText/setPlainText puts it, no undo history and no modified flag; textChanged only when the
// text changed. Cheaper than Qt's setters where the window refills its fields on every move.

// QLineEdit::setText, skipped when the edit already shows that text in the state setText leaves.
void FillLineEdit(QLineEdit* edit, const QString& text);

// QPlainTextEdit::setPlainText: replaces the content of the edit's own document, which lays the text out
// once instead of three times; skipped when the edit already shows that text in the state the setter
// leaves.
void FillPlainTextEdit(QPlainTextEdit* edit, const QString& text);

}  // namespace zv
