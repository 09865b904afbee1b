#include "EditTextFill.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace zv {

namespace {

// What setText leaves: the text, cursor at its end, nothing selected, no undo and not modified. Masked
// edits keep Qt's own path (their text is not the text set).
bool LineEditShows(const QLineEdit& edit, const QString& text) {
    return edit.inputMask().isEmpty() && edit.text() == text && !edit.isModified() &&
           !edit.hasSelectedText() && !edit.isUndoAvailable() && !edit.isRedoAvailable() &&
           edit.cursorPosition() == text.size();
}

// What setPlainText leaves: the text, cursor at the start with nothing selected, no undo, not modified,
// the first line at the top (an edit that can scroll sideways keeps Qt's path).
bool PlainTextEditShows(const QPlainTextEdit& edit, const QString& text) {
    const QTextDocument& document = *edit.document();
    const QTextCursor cursor = edit.textCursor();
    return !document.isModified() && !document.isUndoAvailable() && !document.isRedoAvailable() &&
           cursor.position() == 0 && !cursor.hasSelection() && edit.verticalScrollBar()->value() == 0 &&
           edit.horizontalScrollBar()->maximum() == 0 &&
           edit.toPlainText() == QString(text)
                                     .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                     .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The characters a text cursor's insertion turns into paragraph breaks (with Qt's frame marks).
bool HasParagraphBreak(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
               c == QChar(0xfdd0) || c == QChar(0xfdd1);
    });
}

}  // namespace

void FillLineEdit(QLineEdit* edit, const QString& text) {
    if (!LineEditShows(*edit, text.left(edit->maxLength()))) edit->setText(text);
}

void FillPlainTextEdit(QPlainTextEdit* edit, const QString& text) {
    if (PlainTextEditShows(*edit, text)) return;
    QTextDocument* document = edit->document();
    // Over several paragraphs the setter leaves lines unlaid that the scroll range counts as one each:
    // the replacement lays them out alike only for one paragraph replacing one.
    if (document->blockCount() != 1 || HasParagraphBreak(text)) {
        edit->setPlainText(text);
        return;
    }
    // The setter gives the new text the format the cursor had.
    const QTextCharFormat format = edit->textCursor().charFormat();
    const bool undo = document->isUndoRedoEnabled();
    // Switching undo off drops the history: the new text cannot be undone, as after setPlainText.
    document->setUndoRedoEnabled(false);
    {
        QTextCursor replace(document);
        replace.select(QTextCursor::Document);
        replace.insertText(text, format);
    }
    document->setUndoRedoEnabled(undo);
    // The paragraph keeps its shaped glyphs between laying out, placing the cursor and painting.
    document->begin().layout()->setCacheEnabled(true);
    QTextCursor start = edit->textCursor();
    start.setPosition(0);
    start.setCharFormat(format);
    edit->setTextCursor(start);
    document->setModified(false);
}

}  // namespace zv
