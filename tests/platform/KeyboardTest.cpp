/*
 * Drives dialogs, tables and menus by keyboard and checks where the focus, the current row or the
 * mnemonic ends up. The dialog tests send real Tab keys and read QApplication::focusWidget() after
 * them, so the window has to be shown and active first. Controls are identified by their object
 * names, which hold the ids of the template. The menu tests need no window; they work on texts
 * alone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include "CDialogBase.h"
#include "CDialogBuilder.h"
#include "CFrameResource.h"
#include "CReportView.h"

namespace zv {
namespace {

// A form with every kind of stop: a hidden button, a multi-line field and a spin beside a field.
const char* kForm = R"(DIALOG 310 "Tasten" 200 120
LTEXT -1 "&Name:" 5 5 40 8
EDITTEXT 1001 "" 50 5 60 12
SPIN 1002 "" 112 5 10 12
PUSHBUTTON 1003 "Spalten" 130 5 40 12 HIDDEN
MULTIEDIT 1004 "" 50 20 120 40
CHECKBOX 1005 "Prüfen" 50 65 60 10
LISTVIEW 1006 "" 50 78 120 20
DEFPUSHBUTTON 1 "OK" 50 100 50 14
PUSHBUTTON 2 "Abbrechen" 110 100 50 14
)";

// A page that is laid over the form after the form was built.
const char* kPage = R"(DIALOG 311 "" 100 40
STYLE CHILD
EDITTEXT 2001 "" 5 5 60 12
CHECKBOX 2002 "Seite" 5 20 60 10
)";

// Accepts null, which focusWidget() returns when nothing has the focus, so a failed comparison
// shows a readable name instead of crashing.
QString StopName(QWidget* w) {
    return w ? w->objectName() : QStringLiteral("(none)");
}

// The object names of the stops Tab visits from start until it comes back (at most limit steps).
QStringList TabChain(QWidget* start, int limit = 30) {
    QStringList names;
    start->setFocus(Qt::TabFocusReason);
    QWidget* w = QApplication::focusWidget();
    // The limit ends the walk if Tab gets stuck or circles without passing the start again.
    for (int step = 0; step < limit && w; ++step) {
        names << StopName(w);
        QTest::keyClick(w, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        // Leaves before the start is listed a second time.
        if (next == start) break;
        w = next;
    }
    return names;
}

class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dialog = std::make_unique<CDialogBase>(CDialogTemplate::Parse(QString::fromUtf8(kForm), "keys"));
        ASSERT_TRUE(dialog->Create());
        dialog->show();
        // Qt reports a focus widget for the active window alone; without this call focusWidget()
        // could stay null.
        QApplication::setActiveWindow(dialog.get());
    }
    std::unique_ptr<CDialogBase> dialog;
};

TEST_F(KeyboardTest, TabFollowsTheTemplateAndSkipsHiddenControlsAndSpinArrows) {
    // Missing from the chain are the label, the spin 1002 beside its field and the hidden button
    // 1003.
    EXPECT_EQ(TabChain(dialog->GetDlgItem(1001)), (QStringList{"1001", "1004", "1005", "1006", "1", "2"}));
    // Shift+Tab goes back the same way.
    dialog->GetDlgItem(1005)->setFocus(Qt::TabFocusReason);
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so the test sends that
    // combination.
    QTest::keyClick(dialog->GetDlgItem(1005), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(StopName(QApplication::focusWidget()), QStringLiteral("1004"));
}

TEST_F(KeyboardTest, TabLeavesAMultiLineFieldWithoutChangingItsText) {
    auto* text = dialog->Item<QPlainTextEdit>(1004);
    ASSERT_NE(text, nullptr);
    text->setPlainText(QStringLiteral("Zeile eins\nZeile zwei"));
    bool changed = false;
    // Connected after the text has been set, so the flag stands for changes made by the keys.
    QObject::connect(text, &QPlainTextEdit::textChanged, [&changed] { changed = true; });
    text->setFocus(Qt::TabFocusReason);
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_EQ(StopName(QApplication::focusWidget()), QStringLiteral("1005"));
    text->setFocus(Qt::TabFocusReason);
    QTest::keyClick(text, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(StopName(QApplication::focusWidget()), QStringLiteral("1001"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Zeile eins\nZeile zwei"));
    EXPECT_FALSE(changed);
    // Enter still makes a new line.
    text->setFocus(Qt::TabFocusReason);
    // Also proves that the flag works at all, and that the default button does not take Enter away
    // from the field.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_TRUE(changed);
}

TEST_F(KeyboardTest, APageLaidOverTheFormTakesItsPlaceInTheTabOrder) {
    CDialogBase page(CDialogTemplate::Parse(QString::fromUtf8(kPage), "page"), dialog.get());
    // A dialog is a window of its own by default, and Tab does not cross windows. As a plain
    // widget the page becomes part of the form. Changing the flags hides a widget, so show() has
    // to come later.
    page.setWindowFlags(Qt::Widget);
    ASSERT_TRUE(page.Create());
    page.show();
    // Made last, its stops come after the form's buttons until they are placed.
    QWidget* last = CDialogBuilder::PlaceInTabOrder(dialog->GetDlgItem(1004), &page);
    // The return value is the last stop of the placed page, the point after which the form's own
    // order continues with 1005.
    EXPECT_EQ(last, page.GetDlgItem(2002));
    EXPECT_EQ(TabChain(dialog->GetDlgItem(1001)),
              (QStringList{"1001", "1004", "2001", "2002", "1005", "1006", "1", "2"}));
    // A hidden page is passed over.
    page.hide();
    // A limit of 2 is enough to see the step from the field before the page to the one after it.
    EXPECT_EQ(TabChain(dialog->GetDlgItem(1004), 2), (QStringList{"1004", "1005"}));
}

TEST(ReportView, HomeAndEndGoToTheFirstAndLastRowAndTabLeaves) {
    QWidget window;
    // Rows run from 0 to 5, so 5 is the row expected for End.
    QStandardItemModel model(6, 3);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 3; ++column)
            model.setItem(row, column, new QStandardItem(QStringLiteral("%1/%2").arg(row).arg(column)));
    auto* view = new CReportView(&window);
    auto* after = new QPushButton(QStringLiteral("Weiter"), &window);
    after->move(0, 300);
    view->setModel(&model);
    window.show();
    QApplication::setActiveWindow(&window);
    view->setFocus();
    view->setCurrentIndex(model.index(2, 1));
    // The cases build on each other: Down follows End and must stay in row 5, Up follows Home and
    // must stay in row 0.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
    };
    for (const Case c : {Case{Qt::Key_End, Qt::NoModifier, 5}, Case{Qt::Key_Down, Qt::NoModifier, 5},
                         Case{Qt::Key_Home, Qt::NoModifier, 0}, Case{Qt::Key_Up, Qt::NoModifier, 0},
                         Case{Qt::Key_End, Qt::NoModifier, 5}, Case{Qt::Key_Home, Qt::ControlModifier, 0},
                         Case{Qt::Key_End, Qt::ControlModifier, 5}}) {
        QTest::keyClick(view, c.key, c.modifiers);
        EXPECT_EQ(view->currentIndex().row(), c.row) << c.key;
        // The column must stay at 1, since Home and End move between rows here and not to the ends
        // of a row.
        EXPECT_EQ(view->currentIndex().column(), 1) << c.key;
        // selectedRows() lists fully selected rows by their index in column 0. A list of one entry
        // also shows that the row left behind is no longer selected.
        EXPECT_EQ(view->selectionModel()->selectedRows(), QModelIndexList{model.index(c.row, 0)}) << c.key;
    }
    QTest::keyClick(view, Qt::Key_Tab);
    // Tab goes on to the button instead of to the next cell.
    EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST(ReportView, TheHeaderShowsTheArrowOfTheOwnersSort) {
    QStandardItemModel model(3, 3);
    CReportView view;
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    QHeaderView* header = view.horizontalHeader();
    EXPECT_FALSE(header->isSortIndicatorShown());
    // The second argument asks for ascending order, so false gives the descending arrow.
    view.SetSortIndicator(1, false);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // A click that the owner does not answer leaves the arrow where the sort is.
    const QPoint onColumn2(header->sectionViewportPosition(2) + 5, header->height() / 2);
    // Sent to the viewport, because that is where a header receives its mouse events.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onColumn2);
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST(MenuMnemonics, FindsTheLetterAndEveryClashOfALevel) {
    // A null QChar as letter means that the text has no mnemonic.
    struct Case {
        const char* text;
        QChar letter;
    };
    for (const Case c :
         {Case{"&Bild...", u'b'}, Case{"Bilddaten s&peichern", u'p'},
          Case{"Vorschaubilder erzeugen && löschen...", QChar()}, Case{"Fisch && &Fleisch", u'f'},
          Case{"&Rückgängig\tStrg+Z", u'r'}, Case{"Ohne\tStrg+&X", QChar()}, Case{"B&ild", u'i'},
          Case{"&Übersicht", u'ü'}, Case{"Ende&", QChar()}}) {
        // Letters come back in lower case. "&&" is skipped as a literal ampersand, a text is
        // searched up to the tab before its shortcut, and an ampersand at the very end marks
        // nothing.
        EXPECT_EQ(MenuMnemonic(QString::fromUtf8(c.text)), c.letter) << c.text;
    }
    // Upper and lower case count as the same letter, so "&Bild..." and "&beenden" clash over b.
    // The result names the level, then the entries in their order; "Import" has no mnemonic and
    // takes no part.
    EXPECT_EQ(
        MnemonicClashes(QStringLiteral("Datei"), {QStringLiteral("&Bild..."), QStringLiteral("&Objekt"),
                                                  QStringLiteral("&beenden"), QStringLiteral("Import")}),
        QStringList{QStringLiteral("Datei: &Bild... | &beenden")});
    EXPECT_TRUE(
        MnemonicClashes(QStringLiteral("Datei"), {QStringLiteral("B&ild..."), QStringLiteral("&Beenden"),
                                                  QStringLiteral("Import"), QStringLiteral("Export")})
            .isEmpty());

    // In a resource every popup is a level of its own, and the menu bar one more.
    CFrameResource resource;
    ASSERT_TRUE(
        resource.Parse(QStringLiteral("[Menu]\nPOPUP\t&Datei\nITEM\t1\tOne\t&Bild\nITEM\t2\tTwo\tB&ild\n"
                                      "POPUP\t&Import\nITEM\t3\tThree\t&Bild\nEND\nEND\n"
                                      "POPUP\t&Test\nITEM\t4\tFour\t&Datei\nEND\nITEM\t5\tFive\t&Tools\n")));
    // The title of a popup belongs to the level that contains it: "&Import" clashes over i with
    // "B&ild" in "&Datei". The "&Bild" inside "&Import" is on another level than the first "&Bild"
    // and does not count against it. On the menu bar "&Test" and the plain item "&Tools" share t.
    EXPECT_EQ(resource.MnemonicClashes(), (QStringList{QStringLiteral("&Datei: B&ild | &Import"),
                                                       QStringLiteral("Menü: &Test | &Tools")}));
}

}  // namespace
}  // namespace zv
