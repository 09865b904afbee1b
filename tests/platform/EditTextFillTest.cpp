/*
 * Compares FillPlainTextEdit() and FillLineEdit() with Qt's own setPlainText() and setText(). Two
 * edits are brought into the same starting state, one is set by Qt and the other by the fill, and
 * then text, cursor, undo state and drawn pixels must agree. Typing and undoing follow, since a
 * difference in the history may show only then. The expected values come from the Qt edit at run
 * time, so the tests state equality with Qt and not a fixed behaviour.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

#include "EditTextFill.h"

namespace zv {
namespace {

// Paragraphs, some wrapping in the narrow edit, between the given breaks.
QString Paragraphs(const QString& lineBreak) {
    // Nine entries joined by eight breaks; the empty third one becomes an empty paragraph, which
    // must not get lost.
    return QStringList{QStringLiteral("Erste Zeile"),
                       QStringLiteral("Zweite Zeile mit Ümlauten"),
                       QString(),
                       QStringLiteral("Vierte"),
                       QStringLiteral("Fünfte"),
                       QStringLiteral("Sechste"),
                       QStringLiteral("Achte Zeile, lang genug um umzubrechen, wenn das Feld schmal ist"),
                       QStringLiteral("Neunte"),
                       QStringLiteral("Zehnte")}
        .join(lineBreak);
}

// Serves both as a text to set and as a starting state, so in some rounds the edit is given what
// it already shows. toPlainText() returns the breaks as \n, so this string with its \r\n never
// equals what the edit gives back.
const QString kLong = Paragraphs(QStringLiteral("\r\n"));

// A single block with many lines. QPlainTextEdit scrolls by lines, so the view can stand in the
// middle of this paragraph, a position that the block number alone does not describe.
const QString kOneLongParagraph = QStringLiteral(
    "Ein einziger Absatz, der in dem schmalen Feld auf viele Zeilen umbricht, mehr als das Feld hoch ist, "
    "so dass es rollen kann, und dabei Ümlaute und Zeichen wie ß enthält.");

// A state a user or the program left the edit in before the program sets its text.
struct Before {
    const char* name;
    // Runs once on each of the two edits and must do the same to both, or the comparison fails
    // before the fill is even involved.
    std::function<void(QPlainTextEdit&)> make;
};

// Two edits of one size brought into the same state: one takes the text through Qt's setter, the other
// through the fill; what a user sees and can do afterwards must match.
class PlainTextFill : public ::testing::Test {
  protected:
    void SetUp() override {
        // Neither takes focus and the cursor is not drawn: typing starts its blinking, which would tell
        // them apart (its place is compared apart).
        for (QPlainTextEdit* edit : {m_qt, m_fill}) {
            edit->setFocusPolicy(Qt::NoFocus);
            edit->setCursorWidth(0);
            // Small on purpose: the longer texts wrap and exceed the height, which gives the
            // scroll bar a range to compare.
            edit->resize(180, 70);
        }
        m_fill->move(200, 0);
        m_window.show();
        // Waits until the window is on screen, so that both edits are laid out before they are
        // compared. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // Uses EXPECT throughout, so one run shows all differences of a round; the trace names the
    // step at which they appeared.
    void ExpectSame(const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(m_fill->toPlainText(), m_qt->toPlainText());
        EXPECT_EQ(m_fill->document()->blockCount(), m_qt->document()->blockCount());
        EXPECT_EQ(m_fill->textCursor().position(), m_qt->textCursor().position());
        // The anchor is compared besides the position, because a selection made backwards to the
        // start has position 0 just like an untouched cursor.
        EXPECT_EQ(m_fill->textCursor().anchor(), m_qt->textCursor().anchor());
        // The format at the cursor is what the next typed letter takes on; the text alone would
        // not reveal a difference.
        EXPECT_EQ(m_fill->textCursor().charFormat(), m_qt->textCursor().charFormat());
        EXPECT_EQ(m_fill->document()->isUndoAvailable(), m_qt->document()->isUndoAvailable());
        EXPECT_EQ(m_fill->document()->isRedoAvailable(), m_qt->document()->isRedoAvailable());
        EXPECT_EQ(m_fill->document()->isModified(), m_qt->document()->isModified());
        EXPECT_EQ(m_fill->verticalScrollBar()->value(), m_qt->verticalScrollBar()->value());
        EXPECT_EQ(m_fill->verticalScrollBar()->maximum(), m_qt->verticalScrollBar()->maximum());
        // Catches what the getters do not report, such as a wrong horizontal offset or a stale
        // line.
        EXPECT_EQ(m_fill->grab().toImage(), m_qt->grab().toImage());
    }

    // Declared before the edits, whose initializers pass its address. As their parent it also
    // deletes them, so no destructor is needed here.
    QWidget m_window;
    QPlainTextEdit* m_qt = new QPlainTextEdit(&m_window);
    QPlainTextEdit* m_fill = new QPlainTextEdit(&m_window);
};

TEST_F(PlainTextFill, LeavesTheEditAsSetPlainTextDoes) {
    const Before befores[] = {
        {"new", [](QPlainTextEdit&) {}},
        {"filled", [](QPlainTextEdit& e) { e.setPlainText(QStringLiteral("Beschreibung")); }},
        {"typed into",
         [](QPlainTextEdit& e) {
             e.setPlainText(QStringLiteral("Beschreibung"));
             e.moveCursor(QTextCursor::End);
             e.insertPlainText(QStringLiteral(" und mehr"));
         }},
        {"typed up to the same text",
         [](QPlainTextEdit& e) {
             // Ends with the same text and cursor as an edit filled by the program, yet it can be
             // undone and counts as modified. Comparing texts would not be enough to decide that
             // nothing has to be done.
             e.setPlainText(QStringLiteral("Beschreibun"));
             e.moveCursor(QTextCursor::End);
             e.insertPlainText(QStringLiteral("g"));
             e.moveCursor(QTextCursor::Start);
         }},
        {"only modified",
         [](QPlainTextEdit& e) {
             // Nothing but the modified flag differs from a freshly filled edit.
             e.setPlainText(QStringLiteral("Beschreibung"));
             e.document()->setModified(true);
         }},
        {"only undo left",
         [](QPlainTextEdit& e) {
             e.setPlainText(QStringLiteral("Beschreibun"));
             e.moveCursor(QTextCursor::End);
             e.insertPlainText(QStringLiteral("g"));
             e.moveCursor(QTextCursor::Start);
             // Clearing the flag leaves the undo history in place, so here the history is the one
             // trace of the typing.
             e.document()->setModified(false);
         }},
        {"only the cursor at the end",
         [](QPlainTextEdit& e) {
             e.setPlainText(QStringLiteral("Beschreibung"));
             e.moveCursor(QTextCursor::End);
         }},
        {"selected back to the start",
         [](QPlainTextEdit& e) {
             e.setPlainText(QStringLiteral("Beschreibung"));
             e.moveCursor(QTextCursor::End);
             // The cursor is back at 0 while the anchor stays at 12, the length of the word.
             e.moveCursor(QTextCursor::Start, QTextCursor::KeepAnchor);
         }},
        {"bold",
         [](QPlainTextEdit& e) {
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             // Without a selection this changes no text, just the format for what is typed next.
             e.setCurrentCharFormat(bold);
         }},
        {"undone",
         [](QPlainTextEdit& e) {
             e.insertPlainText(QStringLiteral("weg"));
             // The text is as before, but a redo is now available.
             e.undo();
         }},
        {"selected",
         [](QPlainTextEdit& e) {
             e.setPlainText(QStringLiteral("Beschreibung"));
             e.selectAll();
         }},
        {"scrolled down",
         [](QPlainTextEdit& e) {
             e.setPlainText(kLong);
             e.moveCursor(QTextCursor::End);
         }},
        {"one long paragraph scrolled down",
         [](QPlainTextEdit& e) {
             e.setPlainText(kOneLongParagraph);
             e.moveCursor(QTextCursor::End);
         }},
        {"scrolled without the cursor",
         [](QPlainTextEdit& e) {
             e.setPlainText(kLong);
             // Moves the view and leaves the cursor in the first line, so the scroll position
             // cannot be derived from the cursor.
             e.verticalScrollBar()->setValue(e.verticalScrollBar()->maximum());
         }},
        {"right to left", [](QPlainTextEdit& e) { e.setLayoutDirection(Qt::RightToLeft); }},
        {"read-only",
         [](QPlainTextEdit& e) {
             e.setPlainText(QStringLiteral("Beschreibung"));
             e.setReadOnly(true);
         }},
    };
    // The same paragraphs come with six different separators. Which of them start a new block is
    // decided by the Qt edit, and the fill has to agree.
    const QString texts[] = {QString(),
                             QStringLiteral("Beschreibung"),
                             QStringLiteral("Bild am See"),
                             kLong,
                             Paragraphs(QStringLiteral("\n")),
                             Paragraphs(QStringLiteral("\r")),
                             Paragraphs(QStringLiteral("\u2029")),
                             Paragraphs(QString(QChar(0xfdd0))),
                             Paragraphs(QString(QChar(0xfdd1))),
                             kOneLongParagraph,
                             QStringLiteral("Kurz\n") + kOneLongParagraph};
    for (const Before& before : befores) {
        for (const QString& text : texts) {
            SCOPED_TRACE(before.name);
            SCOPED_TRACE(text.toStdString());
            for (QPlainTextEdit* edit : {m_qt, m_fill}) {
                // The two edits are used for all rounds. Direction and read-only state survive
                // setPlainText(), so they are put back by hand.
                edit->setLayoutDirection(Qt::LeftToRight);
                edit->setReadOnly(false);
                // Clears the undo history and the modified flag of the last round. The state
                // called "new" therefore starts with this word and not with an empty edit.
                edit->setPlainText(QStringLiteral("vorher"));
                before.make(*edit);
            }
            const QString shown = m_qt->toPlainText();
            // Created after the preparation, so that it counts the signals of the fill and not
            // those of the starting state.
            QSignalSpy changed(m_fill, &QPlainTextEdit::textChanged);
            m_qt->setPlainText(text);
            FillPlainTextEdit(m_fill, text);
            ExpectSame("after setting");
            // A changed text is told once; an unchanged one need not be told.
            if (m_qt->toPlainText() != shown) {
                EXPECT_EQ(changed.count(), 1);
            } else {
                EXPECT_LE(changed.count(), 1);
            }

            // The user goes on typing, undoes and redoes.
            if (m_qt->isReadOnly()) continue;
            // The key events are sent straight to the widget, so they arrive although neither edit
            // has the focus.
            for (QPlainTextEdit* edit : {m_qt, m_fill}) QTest::keyClicks(edit, QStringLiteral("xy"));
            ExpectSame("after typing");
            // How much one undo takes back is left to Qt; the two edits just have to end up alike.
            for (QPlainTextEdit* edit : {m_qt, m_fill}) edit->undo();
            ExpectSame("after undo");
            for (QPlainTextEdit* edit : {m_qt, m_fill}) edit->redo();
            ExpectSame("after redo");
        }
    }
}

// A line edit in a state before the program sets its text.
struct LineBefore {
    const char* name;
    std::function<void(QLineEdit&)> make;
};

// The same comparison for single-line edits. The edits are made anew in each round, so nothing has
// to be reset.
TEST(LineEditFill, LeavesTheEditAsSetTextDoes) {
    const LineBefore befores[] = {
        {"new", [](QLineEdit&) {}},
        {"filled", [](QLineEdit& e) { e.setText(QStringLiteral("Bern")); }},
        {"typed into",
         [](QLineEdit& e) {
             e.setText(QStringLiteral("Bern"));
             e.end(false);
             e.insert(QStringLiteral("e"));
             // The text is "Bern" again, but the insertion and its removal remain in the undo
             // history.
             e.backspace();
         }},
        {"typed up to the same text",
         [](QLineEdit& e) {
             e.setText(QStringLiteral("Ber"));
             e.end(false);
             e.insert(QStringLiteral("n"));
         }},
        {"only undo left",
         [](QLineEdit& e) {
             e.setText(QStringLiteral("Ber"));
             e.end(false);
             e.insert(QStringLiteral("n"));
             e.setModified(false);
         }},
        {"cursor moved",
         [](QLineEdit& e) {
             e.setText(QStringLiteral("Bern"));
             // setText() leaves the cursor at the end, so an edit that already shows the right
             // text still needs its cursor moved.
             e.home(false);
         }},
        {"selected",
         [](QLineEdit& e) {
             e.setText(QStringLiteral("Bern"));
             e.selectAll();
         }},
        {"modified flag",
         [](QLineEdit& e) {
             e.setText(QStringLiteral("Bern"));
             e.setModified(true);
         }},
        {"short limit",
         [](QLineEdit& e) {
             // The limit cuts "Bern" to "Ber" and "Zürich" to "Zür", so the text that is set and
             // the text that is kept differ.
             e.setMaxLength(3);
             e.setText(QStringLiteral("Bern"));
         }},
        {"password",
         [](QLineEdit& e) {
             // text() returns the real letters and the grabbed image shows the masked ones, so
             // both sides are covered.
             e.setEchoMode(QLineEdit::Password);
             e.setText(QStringLiteral("Bern"));
         }},
        {"right to left",
         [](QLineEdit& e) {
             e.setLayoutDirection(Qt::RightToLeft);
             e.setText(QStringLiteral("Bern"));
         }},
    };
    const QString texts[] = {QString(), QStringLiteral("Bern"), QStringLiteral("Ber"),
                             QStringLiteral("Zürich")};
    for (const LineBefore& before : befores) {
        for (const QString& text : texts) {
            SCOPED_TRACE(before.name);
            SCOPED_TRACE(text.toStdString());
            // Neither takes focus: a blinking cursor would tell them apart.
            QWidget window;
            // Declared after the window and so destroyed before it. In the other order the window
            // would delete two children that live on the stack.
            QLineEdit qt(&window);
            QLineEdit fill(&window);
            fill.move(0, 30);
            for (QLineEdit* edit : {&qt, &fill}) {
                edit->setFocusPolicy(Qt::NoFocus);
                edit->resize(120, 24);
                before.make(*edit);
            }
            window.show();
            const QString old = qt.text();
            QSignalSpy changed(&fill, &QLineEdit::textChanged);
            qt.setText(text);
            FillLineEdit(&fill, text);
            const auto expectSame = [&](const char* what) {
                SCOPED_TRACE(what);
                EXPECT_EQ(fill.text(), qt.text());
                EXPECT_EQ(fill.cursorPosition(), qt.cursorPosition());
                EXPECT_EQ(fill.selectedText(), qt.selectedText());
                EXPECT_EQ(fill.isModified(), qt.isModified());
                EXPECT_EQ(fill.isUndoAvailable(), qt.isUndoAvailable());
                EXPECT_EQ(fill.isRedoAvailable(), qt.isRedoAvailable());
                EXPECT_EQ(fill.grab().toImage(), qt.grab().toImage());
            };
            expectSame("after setting");
            // Compares the text kept before and after, not the text passed in. With the limit of
            // 3, "Ber" stays "Ber" when "Bern" is set, and no signal is expected.
            EXPECT_EQ(changed.count(), old != qt.text() ? 1 : 0);

            // Where the limit is already reached the keys may add nothing; equality with the Qt
            // edit is all that is asked.
            for (QLineEdit* edit : {&qt, &fill}) QTest::keyClicks(edit, QStringLiteral("xy"));
            expectSame("after typing");
            for (QLineEdit* edit : {&qt, &fill}) edit->undo();
            expectSame("after undo");
        }
    }
}

}  // namespace
}  // namespace zv
