/*
 * Drives the main frame with typed keys, emitted signals and commands and checks what the user
 * would get: the help page opened, the Tab order, the list's selection and sorting, the texts of
 * menus and the tool bar's pictures. Each test starts from the same state: four pictures in the
 * archive, the frame loaded, its commands registered, then shown and made active. Help pages leave
 * through the scripted launcher in m_services, whose recorded calls are read back to tell which
 * page was asked for.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <map>

#include "CAppData.h"
#include "CDiaPictDetAllg.h"
#include "CFormBild.h"
#include "CFormFolder.h"
#include "CFrameResource.h"
#include "CMainFrame.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CommandIds.h"
#include "DlgCDiaPictDetAllg.h"
#include "DlgCFormBild.h"
#include "DlgCFormFolder.h"
#include "LookScope.h"
#include "MainWindowCommands.h"
#include "PictureWindowArchive.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

// The main frame as the program builds it, with the picture and folder windows over an archive of four
// pictures, and help pages beside the program: what the user sees and types.
class FrameSurfaceTest : public test::PictureWindowTest {
  protected:
    // The archive comes first, since the inserts use m_db and the frame takes its settings store
    // from m_appData. Activation comes last: Qt gives a widget the keyboard focus only in the
    // active window, and most of the tests depend on the focus.
    void SetUp() override {
        OpenArchive(QStringLiteral("keys"));
        // arg() replaces every %1 with the same number, so nr = 3 gives record 3 with 'N-3' and
        // 'Titel 3'. The description is the same in all four records, and the Tab test compares
        // against it.
        for (int nr = 1; nr <= 4; ++nr)
            m_db->Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Title, BI_Beschreibung) "
                                      "VALUES (%1, 'N-%1', 'Titel %1', 'Zeile eins')")
                           .arg(nr));
        const QString program = test::MakeTempFolder(QStringLiteral("program"));
        // The pages need no content, because the tests compare file names only.
        for (const char* page : {"index.html", "win_bild.html", "win_bild_over.html", "win_bild_folder.html"})
            test::WriteFile(program + QStringLiteral("/help/") + QLatin1String(page), "<html/>");
        m_frame = std::make_unique<CMainFrame>(m_appData->GetSettingsStore(), program);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a frame
        // that did not load.
        ASSERT_TRUE(m_frame->LoadFrame());
        RegisterMainWindowCommands(*m_frame, *m_appData);
        m_frame->resize(1280, 1000);
        m_frame->show();
        QApplication::setActiveWindow(m_frame.get());
    }
    // The frame and its windows go before m_scope is released, while the objects they were built
    // on still exist.
    void TearDown() override {
        m_frame.reset();
        m_scope.reset();
    }

    // Gives null when the window is no CFormBild. The EXPECT only records a failure and goes on,
    // so callers check the pointer with an ASSERT before they use it.
    CFormBild* OpenPictureWindow() {
        EXPECT_TRUE(m_frame->OpenWindow(WindowKind::Picture));
        return qobject_cast<CFormBild*>(m_frame->Windows().View(WindowKind::Picture));
    }
    // The help page the last F1 (typed into the main window as the user would) opened.
    QString PressF1() {
        // Exactly one new launch counts. With none or several the returned text matches no page
        // name, and the caller's comparison fails with that text in its message.
        const size_t before = m_services.launcher.Calls().size();
        // The key goes to the window handle and not to a chosen widget, so Qt itself finds the
        // receiver by focus and shortcuts.
        QTest::keyClick(m_frame->windowHandle(), Qt::Key_F1);
        if (m_services.launcher.Calls().size() != before + 1) return QStringLiteral("(nothing or more)");
        // The last part after a slash is the file name: ".../help/index.html" gives "index.html".
        return m_services.launcher.Calls().back().arguments.first().section(u'/', -1);
    }

    test::CScriptedServices m_services;
    test::LookScope m_look;  // the frame gives the whole application its look
    // Declared after m_services and m_look and therefore destroyed before them, although TearDown
    // has already emptied it by then.
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(FrameSurfaceTest, F1ShowsTheHelpOfTheActiveWindow) {
    // With no window open in the frame, the general start page answers.
    EXPECT_EQ(PressF1(), QStringLiteral("index.html"));

    CFormBild* form = OpenPictureWindow();
    ASSERT_NE(form, nullptr);
    form->Navigate(5);
    // The focus decides within the same window: a field on the general page leads to that page's
    // own help, the form's number field below to the help of the form.
    form->PageGeneral().GetDlgItem(DlgCDiaPictDetAllg::Description)->setFocus();
    EXPECT_EQ(PressF1(), QStringLiteral("win_bild_over.html"));
    form->GetDlgItem(DlgCFormBild::Number)->setFocus();
    EXPECT_EQ(PressF1(), QStringLiteral("win_bild.html"));
    // A form that takes no input (a run disabled it) still has its help.
    form->setEnabled(false);
    EXPECT_EQ(PressF1(), QStringLiteral("win_bild.html"));
    // Enabled again, so that the next step tests the missing picture alone and not the disabled
    // form.
    form->setEnabled(true);
    // So has the form without a picture, whose fields are all disabled.
    form->SetSearchSql(QStringLiteral("SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.BI_Nr = 0 "), 0, 0);
    // The records are numbered 1 to 4, so the search for number 0 finds nothing and the form
    // reports -1 as its picture.
    ASSERT_EQ(form->GetCurrentPicture(), -1);
    EXPECT_EQ(PressF1(), QStringLiteral("win_bild.html"));

    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::Folder));
    auto* folder = qobject_cast<CFormFolder*>(m_frame->Windows().View(WindowKind::Folder));
    ASSERT_NE(folder, nullptr);
    // Controls carry their dialog id as object name in decimal digits, which is how findChild gets
    // at them here.
    folder->findChild<QTreeWidget*>(QString::number(DlgCFormFolder::List))->setFocus();
    EXPECT_EQ(PressF1(), QStringLiteral("win_bild_folder.html"));
    // The tool bar's help follows the active window too.
    m_frame->RunCommand(Cmd::Help);
    EXPECT_EQ(m_services.launcher.Calls().back().arguments.first().section(u'/', -1),
              QStringLiteral("win_bild_folder.html"));
}

TEST_F(FrameSurfaceTest, TabWalksThePictureWindowInItsOrderAndLeavesTheDescription) {
    CFormBild* form = OpenPictureWindow();
    ASSERT_NE(form, nullptr);
    form->Navigate(5);
    ASSERT_EQ(form->GetCurrentPicture(), 1);
    auto* description = form->PageGeneral().Item<QPlainTextEdit>(DlgCDiaPictDetAllg::Description);
    ASSERT_NE(description, nullptr);

    // From the list round the form once: every stop is a control of the window that can be seen, none
    // comes twice, Tab never stays in one place, and the page comes between the fields and the buttons.
    QWidget* list = form->GetPictureListCtrl();
    list->setFocus(Qt::TabFocusReason);
    QStringList chain;
    QWidget* w = list;
    // Sixty steps are the upper limit. A chain that does not come back to the list by then ends
    // the loop, and the ASSERT_EQ after it fails with the stops passed so far.
    for (int step = 0; step < 60; ++step) {
        // The focus may sit on an inner part of a control that has no id. The climb goes up to the
        // nearest widget with a number as its name; toInt() gives 0 for any other text.
        QWidget* control = w;
        while (control && control->parentWidget() && control->objectName().toInt() == 0)
            control = control->parentWidget();
        // Pages reuse ids of the form: a stop is named with its parent.
        const QString name = control->parentWidget()->objectName() + u'/' + control->objectName();
        ASSERT_FALSE(chain.contains(name))
            << name.toStdString() << " twice in " << chain.join(' ').toStdString();
        // isVisible() is also true for a widget that its parent clips away completely; the visible
        // region is empty then.
        EXPECT_TRUE(w->isVisible() && !w->visibleRegion().isEmpty()) << name.toStdString();
        chain << name;
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        // Back at the start, the round is complete. The list is not entered a second time, which
        // would trip the check for duplicates.
        if (w == list) break;
    }
    ASSERT_EQ(w, list) << chain.join(' ').toStdString();
    // Position of a control in the chain, or -1 when Tab did not stop there. The slash belongs to
    // the comparison, so that id 12 does not match a stop ending in "/112".
    const auto at = [&chain](int id) {
        for (int i = 0; i < chain.size(); ++i)
            if (chain[i].endsWith(u'/' + QString::number(id))) return i;
        return -1;
    };
    EXPECT_LT(at(DlgCFormBild::NewPictures), at(DlgCFormBild::Number));
    EXPECT_LT(at(DlgCFormBild::Number), at(DlgCFormBild::Datum));
    EXPECT_LT(at(DlgCFormBild::Datum), at(DlgCDiaPictDetAllg::Description));
    EXPECT_LT(at(DlgCDiaPictDetAllg::Description), at(DlgCFormBild::NewButton));
    EXPECT_LT(at(DlgCFormBild::NewButton), at(DlgCFormBild::CloseButton));
    EXPECT_EQ(at(DlgCFormBild::NumberSpin), -1) << "the spin arrows are no stop";

    // Tab in "Beschreibung" moves on and leaves the picture unchanged.
    description->setFocus(Qt::TabFocusReason);
    // A QPlainTextEdit by default takes Tab as a character of its text. The unchanged text and the
    // unmodified form show that this has been turned off here.
    QTest::keyClick(description, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), description);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Zeile eins"));
    EXPECT_FALSE(form->IsModified());
}

TEST_F(FrameSurfaceTest, HomeAndEndInThePictureListAndTheSortArrow) {
    CFormBild* form = OpenPictureWindow();
    ASSERT_NE(form, nullptr);
    CPictureListView* list = form->GetPictureListCtrl();
    QHeaderView* header = list->horizontalHeader();
    // The window opens sorted by its first column, ascending, and the header's arrow says so.
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    list->setFocus();
    // Record numbers start at 1 and rows at 0: End leads to picture 4 in row 3, Home to picture 1
    // in row 0. Form and list must agree after each key.
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(form->GetCurrentPicture(), 4);
    EXPECT_EQ(list->GetSelectedItem(), 3);
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(form->GetCurrentPicture(), 1);
    EXPECT_EQ(list->GetSelectedItem(), 0);

    // A click on the sorted column turns the sort and its arrow.
    emit list->HeaderClicked(0);
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The rows must turn along with the arrow, from 1, 2, 3, 4 to 4, 3, 2, 1.
    EXPECT_EQ(list->PictureModel()->RecordNumbers(), (std::vector<qint32>{4, 3, 2, 1}));
}

// The texts of the pop-up menu that opens while trigger runs.
QStringList PopupTexts(const std::function<void()>& trigger) {
    // Stays empty when no pop-up menu is open as the timer fires, which the caller then reports as
    // a menu without texts.
    QStringList texts;
    // Queued before trigger runs, because a menu with an event loop of its own holds trigger until
    // it closes. The timer fires inside that loop, when the menu is already the active pop-up.
    QTimer::singleShot(0, [&texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                if (!action->isSeparator()) texts << action->text();
            // Ends the menu's loop and so lets trigger return; otherwise the test would wait for a
            // user.
            menu->close();
        }
    });
    trigger();
    return texts;
}

TEST_F(FrameSurfaceTest, EveryMenuHasUniqueMnemonics) {
    CFrameResource resource;
    ASSERT_TRUE(resource.Load(QStringLiteral("Frame128")));
    EXPECT_TRUE(resource.MnemonicClashes().isEmpty()) << resource.MnemonicClashes().join('\n').toStdString();

    // The menus as the frame shows them, the menu bar and every pop-up menu of a window.
    std::vector<std::pair<QString, QStringList>> menus;
    // The titles in the bar compete for Alt keys among themselves, so the bar is checked as a menu
    // of its own.
    QStringList bar;
    for (const QAction* action : m_frame->menuBar()->actions()) bar << action->text();
    menus.emplace_back(QStringLiteral("Menüleiste"), bar);
    // findChildren searches at every depth, so submenus below the bar come as entries of their
    // own, each with its own texts.
    for (const QMenu* menu : m_frame->menuBar()->findChildren<QMenu*>()) {
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text();
        menus.emplace_back(menu->title(), texts);
    }
    CFormBild* form = OpenPictureWindow();
    ASSERT_NE(form, nullptr);
    QWidget* pictures = form->GetPictureListCtrl();
    menus.emplace_back(QStringLiteral("Bildliste"),
                       PopupTexts([pictures] { emit pictures->customContextMenuRequested(QPoint(5, 5)); }));
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::Folder));
    QWidget* folderList = m_frame->Windows()
                              .View(WindowKind::Folder)
                              ->findChild<QWidget*>(QString::number(DlgCFormFolder::List));
    menus.emplace_back(QStringLiteral("Bildordner"), PopupTexts([folderList] {
                           emit folderList->customContextMenuRequested(QPoint(5, 5));
                       }));
    // The bar and the two pop-up menus make three entries, so at least eight must have come from
    // the menu bar. This keeps the loop below from passing on a nearly empty collection.
    EXPECT_GT(menus.size(), 10u);
    for (const auto& [name, texts] : menus) {
        EXPECT_FALSE(texts.isEmpty()) << name.toStdString();
        // Only texts within one menu can clash; the same letter in two different menus is allowed.
        const QStringList clashes = MnemonicClashes(name, texts);
        EXPECT_TRUE(clashes.isEmpty()) << clashes.join('\n').toStdString();
    }
}

TEST_F(FrameSurfaceTest, ToolBarCommandsHaveDistinctPicturesAndTips) {
    auto* bar = m_frame->findChild<QToolBar*>(QStringLiteral("ToolBar128"));
    ASSERT_NE(bar, nullptr);
    std::map<QByteArray, int> pictures;
    int commands = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) continue;
        ++commands;
        const int id = action->data().toInt();
        EXPECT_FALSE(action->toolTip().trimmed().isEmpty()) << id;
        // One pixel format for all pictures makes their bytes comparable, whatever format the
        // pixmap delivers.
        const QImage image = action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << id;
        // Not an empty square: the picture has drawn pixels.
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_GT(drawn, 8) << id;
        // Copies the pixels, since the image is gone after this round while the map keeps its
        // keys.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        // For a duplicate, emplace leaves the earlier entry in place and returns it, so the
        // message can name both commands.
        const auto [it, fresh] = pictures.emplace(bytes, id);
        EXPECT_TRUE(fresh) << id << " looks like " << it->second;
    }
    // Counts the commands without separators; a button added to the tool bar or taken from it
    // changes this number.
    EXPECT_EQ(commands, 35);
    EXPECT_FALSE(m_frame->windowIcon().isNull());
}

TEST_F(FrameSurfaceTest, MenusShowGermanShortcuts) {
    const QList<QAction*> save = m_frame->CommandActions(Cmd::FileSave);
    ASSERT_FALSE(save.isEmpty());
    // NativeText gives the key names in the user's language, where PortableText would give
    // "Ctrl+S" under any translation.
    EXPECT_EQ(save.first()->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Strg+S"));
}

}  // namespace
}  // namespace zv
