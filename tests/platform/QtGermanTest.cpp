/*
 * Checks that the texts Qt supplies by itself come out in German: key names in shortcuts, the
 * context menu of a line edit, and the labels and buttons of Qt's own file dialog. The tests read
 * the texts from the objects without showing them, and compare whole strings, so the & marks and
 * the tab before a shortcut count too.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <memory>

#include "CQtGerman.h"

namespace zv {
namespace {

// Separators are left out but disabled entries stay in, so undo is listed even when there is
// nothing to undo.
QStringList ActionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator()) texts << action->text();
    return texts;
}

// The test main speaks German as the program does; these tests look at what Qt itself shows.
TEST(QtGerman, TheTranslationOfQtIsInstalled) {
    const CQtGerman german;
    EXPECT_TRUE(german.IsLoaded());
    // A default-constructed QLocale stands for the default of the whole process.
    EXPECT_EQ(QLocale().language(), QLocale::German);
}

TEST(QtGerman, ShortcutLabelsAreGerman) {
    struct Case {
        const char* keys;
        const char* shown;
    };
    for (const Case c : {Case{"Ctrl+S", "Strg+S"}, Case{"Shift+Del", "Umschalt+Entf"},
                         Case{"Ctrl+Ins", "Strg+Einfg"}, Case{"Alt+Backspace", "Alt+Rücktaste"}}) {
        // The key names go in as Qt's portable English ones; NativeText gives the form a user
        // sees.
        EXPECT_EQ(QKeySequence(QString::fromLatin1(c.keys)).toString(QKeySequence::NativeText),
                  QString::fromUtf8(c.shown))
            << c.keys;
    }
}

TEST(QtGerman, TheContextMenuOfATextFieldIsGerman) {
    QLineEdit edit(QStringLiteral("Text"));
    // The caller owns this menu. Being declared after the field, it is deleted before it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QStringList texts = ActionTexts(*menu);
    for (const char* expected : {"&Rückgängig\tStrg+Z", "&Ausschneiden\tStrg+X", "&Kopieren\tStrg+C",
                                 "Einf&ügen\tStrg+V", "Alles auswählen\tStrg+A"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected)))
            << expected << " in " << texts.join(" | ").toStdString();
    }
}

TEST(QtGerman, AFileDialogIsGerman) {
    QFileDialog dialog(nullptr, QStringLiteral("Bilddatei wählen"));
    // A native dialog would have no Qt child widgets to search for labels and buttons.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    QStringList buttons;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) buttons << button->text();
    for (const char* expected : {"Suchen in:", "Datei&name:", "Dateien des Typs:"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(expected)))
            << expected << " in " << labels.join(" | ").toStdString();
    for (const char* expected : {"&Öffnen", "Abbrechen"})
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(expected)))
            << expected << " in " << buttons.join(" | ").toStdString();
}

}  // namespace
}  // namespace zv
