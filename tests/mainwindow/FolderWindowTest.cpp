/*
 * Runs the folder window against an archive and checks what it lists, stores, asks and tells the
 * other windows. Input arrives as button clicks, commands or user messages; output is read from
 * the list, from the database, from recorded message boxes and from the messages collected by a
 * recording hub. Changes of the order stay in the window until SaveOrder runs or a question is
 * answered with yes, while adding and deleting pictures reach the database at once. Answers to
 * modal dialogs and questions are prepared before the action that opens them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QStringList>
#include <QTreeWidget>

#include "CAppData.h"
#include "CDialogBase.h"
#include "CErrorBoundary.h"
#include "CFormFolder.h"
#include "CKvImportOption.h"
#include "CSettingsStore.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CWizardFrame.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaBildChangeType.h"
#include "DlgCDiaBildShow.h"
#include "DlgCDiaExportType.h"
#include "DlgCDiaSucheBild2.h"
#include "DlgCFormFolder.h"
#include "FakePasswordVault.h"
#include "FolderArchiveTest.h"
#include "ImageCopyCommandCases.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "StringIds.h"
#include "T_OList.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "TextExportCommandCases.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// An archive with pictures 1 to 8 ("B1" ...; 3 and 5 marked as new) and the folders "Urlaub" (1: pictures
// 1 to 5) and "Arbeit" (2: pictures 6 and 7).
class FolderWindowTest : public test::FolderArchiveTest {
  protected:
    // The sort numbers run on across both folders, so folder 2 starts at 5. This does no harm
    // because rows are sorted within one folder.
    void SetUp() override {
        FolderArchiveTest::SetUp();
        AddPictures(8, {3, 5});
        Exec(QStringLiteral(
            "INSERT INTO Tbl_Folder (FO_Nr, FO_Name) VALUES (0, 'Main'), (1, 'Urlaub'), (2, 'Arbeit')"));
        int sort = 0;
        for (int picture : {1, 2, 3, 4, 5}) AddLink(1, picture, sort++);
        for (int picture : {6, 7}) AddLink(2, picture, sort++);
    }

    // The numbers the list shows, joined by blanks.
    static QString Shown(CFormFolder& form) {
        // Reads the number column of the list itself, so it tests what is displayed and not just
        // the model; Stored gives the order in the database for comparison.
        QStringList numbers;
        for (int i = 0; i < form.GetList()->topLevelItemCount(); ++i)
            numbers << form.GetList()->topLevelItem(i)->text(0);
        return numbers.join(QLatin1Char(' '));
    }
    // The slide-show dialog that a start opens: pictures change by themselves every few seconds.
    static void AnswerSlideShowDialog(int seconds, bool repeat) {
        // Must be called before the start, because the start blocks in the modal dialog until this
        // callback has clicked OK.
        test::WhenModal([seconds, repeat](CDialogBase& d) {
            d.CheckDlgButton(DlgCDiaBildShow::AutoMode, true);
            d.SetDlgItemText(DlgCDiaBildShow::Seconds, QString::number(seconds));
            d.CheckDlgButton(DlgCDiaBildShow::Repeat, repeat);
            d.Item<QAbstractButton>(IDOK)->click();
        });
    }
    // Selects the rows and makes the first one given the current item, so the order of the
    // arguments counts: {3, 1} marks both and focuses row 3. NoUpdate is needed because
    // setCurrentItem would otherwise replace the selection just made. An empty list clears the
    // marks and leaves the current item alone.
    static void Mark(CFormFolder& form, std::initializer_list<int> rows) {
        form.GetList()->clearSelection();
        for (int row : rows) form.GetList()->topLevelItem(row)->setSelected(true);
        if (rows.size() > 0)
            form.GetList()->setCurrentItem(form.GetList()->topLevelItem(*rows.begin()), 0,
                                           QItemSelectionModel::NoUpdate);
    }
    static void Click(CFormFolder& form, int id) {
        qobject_cast<QAbstractButton*>(form.GetDlgItem(id))->click();
    }
    // Setting the index from code does not make Qt emit activated, which it reserves for a choice
    // by the user. The signal is therefore emitted by hand, after the index is set.
    static void ChooseFolder(CFormFolder& form, int index) {
        auto* combo = qobject_cast<QComboBox*>(form.GetDlgItem(DlgCFormFolder::Combo));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // The picture numbers of the posted UM_SHOW_PICTURE_IMAGE messages.
    static std::vector<int> ShownPictures(const test::CRecordingHub& hub) {
        std::vector<int> pictures;
        // Other posted messages are passed over, so the result lists the shown pictures in the
        // order of posting.
        for (const CUserMessage& m : hub.posted)
            if (m.message == UM_SHOW_PICTURE_IMAGE) pictures.push_back(m.wParam.toInt());
        return pictures;
    }

    // Shared by the windows of one test, so that a value one window stores can be read by the
    // next.
    CSettingsStore m_store;
};

TEST_F(FolderWindowTest, OpensTheStoredFolderWithItsPictures) {
    test::CRecordingHub hub;
    // Has to be stored before the window is built, since the constructor selects the folder.
    m_store.PutInt(QStringLiteral("Misc"), QStringLiteral("Folder"), 2);
    CFormFolder form(m_path, m_store);
    test::SaveScreenshot(&form, QStringLiteral("CFormFolder"));
    auto* combo = qobject_cast<QComboBox*>(form.GetDlgItem(DlgCFormFolder::Combo));
    ASSERT_EQ(combo->count(), 2);  // "Main" is not offered
    EXPECT_EQ(combo->currentText(), QStringLiteral("Arbeit"));
    EXPECT_EQ(Shown(form), QStringLiteral("B6 B7"));
    EXPECT_EQ(form.GetList()->topLevelItem(0)->text(1), QStringLiteral("Titel 6"));
    EXPECT_EQ(qobject_cast<QLabel*>(form.GetDlgItem(DlgCFormFolder::FolderNumber))->text(),
              QStringLiteral("2"));
    EXPECT_EQ(qobject_cast<QLabel*>(form.GetDlgItem(DlgCFormFolder::RowCount))->text(), QStringLiteral("2"));
    EXPECT_EQ(form.GetList()->columnWidth(0), 65);

    // Folder 9 does not exist, so the window falls back to the first folder offered.
    m_store.PutInt(QStringLiteral("Misc"), QStringLiteral("Folder"), 9);
    CFormFolder unknown(m_path, m_store);
    EXPECT_EQ(Shown(unknown), QStringLiteral("B1 B2 B3 B4 B5"));
    EXPECT_EQ(unknown.GetCurrentFolder(), 1);
    // Answers 1 while a folder is selected; after the last folder is deleted the same query gives
    // 0.
    EXPECT_EQ(unknown.OnUserMessage({UM_QUERY_FOLDER_SELECTED, 0, 0}), 1);
}

// The pictures of one command go behind the focused row in their order; the last one is marked.
TEST_F(FolderWindowTest, AddsThePicturesOfACommandBehindTheFocusedRow) {
    test::CRecordingHub hub;
    CFormFolder form(m_path, m_store);
    Mark(form, {2});
    // Picture 42 does not exist and is skipped. The other three land behind row 2 at 3, 4 and 5,
    // which puts the mark and the current item on row 5.
    form.OnUserMessage({UM_ADD_PICTURES_TO_FOLDER, QVariantList{7, 42, 6, 7}, 0});
    EXPECT_EQ(Shown(form), QStringLiteral("B1 B2 B3 B7 B6 B7 B4 B5"));
    std::vector<int> marked;
    for (int i = 0; i < form.GetList()->topLevelItemCount(); ++i)
        if (form.GetList()->topLevelItem(i)->isSelected()) marked.push_back(i);
    EXPECT_EQ(marked, std::vector<int>{5});
    EXPECT_EQ(form.GetList()->currentItem(), form.GetList()->topLevelItem(5));
    EXPECT_EQ(qobject_cast<QLabel*>(form.GetDlgItem(DlgCFormFolder::RowCount))->text(), QStringLiteral("8"));
    // Stored in the order they were added, behind the links with a saved place.
    EXPECT_EQ(Stored(1), QStringLiteral("B1 B7 B6 B7 B2 B3 B4 B5"));
}

// One window goes through a whole session, so each step relies on the list left by the step before
// it.
TEST_F(FolderWindowTest, AddsRemovesReordersAndSavesTheOrder) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    CFormFolder form(m_path, m_store);
    form.OnUserMessage({UM_ADD_PICTURES_TO_FOLDER, QVariantList{8}, 0});  // nothing focused: appended
    EXPECT_EQ(Shown(form), QStringLiteral("B1 B2 B3 B4 B5 B8"));
    Mark(form, {1});
    // Row 1 is focused, so B6 goes to index 2. The unknown picture after it changes neither the
    // list nor the row count.
    form.AddPictures({6});   // behind the focused row
    form.AddPictures({42});  // no such picture
    EXPECT_EQ(Shown(form), QStringLiteral("B1 B2 B6 B3 B4 B5 B8"));
    EXPECT_EQ(qobject_cast<QLabel*>(form.GetDlgItem(DlgCFormFolder::RowCount))->text(), QStringLiteral("7"));
    // Adding pictures does not count as a change of the order.
    EXPECT_FALSE(form.IsOrderChanged());

    // The two marked rows move down together and B6 passes above them; both marks move along to
    // rows 1 and 2.
    Mark(form, {0, 1});
    Click(form, DlgCFormFolder::Down);  // "Ab"
    EXPECT_EQ(Shown(form), QStringLiteral("B6 B1 B2 B3 B4 B5 B8"));
    EXPECT_TRUE(form.GetList()->topLevelItem(1)->isSelected());
    EXPECT_TRUE(form.GetList()->topLevelItem(2)->isSelected());
    Click(form, DlgCFormFolder::Up10);  // "10 Auf": one step up, then the first row is marked
    EXPECT_EQ(Shown(form), QStringLiteral("B1 B2 B6 B3 B4 B5 B8"));
    // The list is back in the order it had before the two moves, yet it counts as changed: the
    // window notes that rows were moved and does not compare the orders.
    EXPECT_TRUE(form.IsOrderChanged());

    form.OnUserMessage(
        {UM_PICTURE_DELETED, QVariantList{999}, 0});  // not a link of this folder: nothing happens
    EXPECT_EQ(Shown(form), QStringLiteral("B1 B2 B6 B3 B4 B5 B8"));
    // UM_PICTURE_DELETED carries link numbers, not picture numbers. The list keeps the link of
    // each row in the user data of its first column.
    const qint32 linkOfB3 = form.GetList()->topLevelItem(3)->data(0, Qt::UserRole).toInt();
    form.OnUserMessage({UM_PICTURE_DELETED, QVariantList{linkOfB3}, 0});
    EXPECT_EQ(Shown(form), QStringLiteral("B1 B2 B6 B4 B5 B8"));

    // Saves an order without B3, whose link is still in the table at this point, and clears the
    // changed state.
    form.SaveOrder();
    EXPECT_FALSE(form.IsOrderChanged());
    // The picture window deletes the link row of a deleted picture itself.
    Exec(QStringLiteral("DELETE FROM Tbl_LnkBildFolder WHERE LBF_Nr = ?"), {linkOfB3});
    EXPECT_EQ(Stored(1), QStringLiteral("B1 B2 B6 B4 B5 B8"));

    // Rows 3 and 5 are B4 and B8.
    Mark(form, {3, 5});
    // Queued before the click, because the question appears while the click is being handled.
    services.messageBoxes.Answer(IDYES);
    Click(form, Cmd::RecordDelete);  // "Löschen"
    EXPECT_EQ(services.messageBoxes.ShownBoxes().back().text,
              QStringLiteral("Wollen Sie die 2 markierten Bilder wirklich aus dem Bildordner löschen ?"));
    EXPECT_EQ(Shown(form), QStringLiteral("B1 B2 B6 B5"));
    // Deleting writes to the database at once; no SaveOrder is needed for the links to be gone.
    EXPECT_EQ(Stored(1), QStringLiteral("B1 B2 B6 B5"));

    // The links of several deleted pictures come in one message: the other rows keep their order, marks
    // and focus.
    Mark(form, {3, 1});
    const qint32 linkOfB1 = form.GetList()->topLevelItem(0)->data(0, Qt::UserRole).toInt();
    const qint32 linkOfB2 = form.GetList()->topLevelItem(1)->data(0, Qt::UserRole).toInt();
    // B1 and B2 leave the list, and the unknown 999 is ignored. B5 was marked and focused at row 3
    // and moves to row 1 with both states, while B6 stays unmarked.
    form.OnUserMessage({UM_PICTURE_DELETED, QVariantList{linkOfB2, 999, linkOfB1}, 0});
    EXPECT_EQ(Shown(form), QStringLiteral("B6 B5"));
    EXPECT_EQ(qobject_cast<QLabel*>(form.GetDlgItem(DlgCFormFolder::RowCount))->text(), QStringLiteral("2"));
    EXPECT_FALSE(form.GetList()->topLevelItem(0)->isSelected());
    EXPECT_TRUE(form.GetList()->topLevelItem(1)->isSelected());
    EXPECT_EQ(form.GetList()->currentItem(), form.GetList()->topLevelItem(1));
    // Rows removed since the last save count as a change, although no row was moved.
    EXPECT_TRUE(form.IsOrderChanged());
}

TEST_F(FolderWindowTest, SavingWithTheNewFilterKeepsTheHiddenPicturesInPlace) {
    test::CRecordingHub hub;
    CFormFolder form(m_path, m_store);
    // The click switches the filter on, which leaves the two pictures marked as new.
    Click(form, DlgCFormFolder::NewOnly);
    EXPECT_EQ(Shown(form), QStringLiteral("B3 B5"));
    Mark(form, {1});
    Click(form, DlgCFormFolder::Up);  // "Auf"
    EXPECT_EQ(Shown(form), QStringLiteral("B5 B3"));
    form.SaveOrder();
    // B3 and B5 exchange their third and fifth places; the hidden B4 keeps the fourth between
    // them.
    EXPECT_EQ(Stored(1), QStringLiteral("B1 B2 B5 B4 B3"));
    // The second click switches the filter off and brings the hidden rows back into the list.
    Click(form, DlgCFormFolder::NewOnly);
    EXPECT_EQ(Shown(form), QStringLiteral("B1 B2 B5 B4 B3"));
}

// Each of the four moves shows its own message box instead of failing silently, and deleting has a
// different text from moving. None of the refused actions may leave the order marked as changed.
TEST_F(FolderWindowTest, MovesWithoutMarkingAreRefused) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    CFormFolder form(m_path, m_store);
    Mark(form, {});
    for (int button : {1659, 1660, 1663, 1664}) Click(form, button);
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 4u);
    EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].text,
              QStringLiteral("Mindestens ein Bild muss markiert werden !"));
    Click(form, Cmd::RecordDelete);
    EXPECT_EQ(services.messageBoxes.ShownBoxes().back().text,
              QStringLiteral("Mindestens ein Eintrag in der Bildliste muss markiert werden !"));
    EXPECT_FALSE(form.IsOrderChanged());
}

TEST_F(FolderWindowTest, AnsweringNoWhenChangingFoldersKeepsTheOldOrder) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    CFormFolder form(m_path, m_store);
    // Row 4 is B5, which moves above B4 so that there is an unsaved order to ask about.
    Mark(form, {4});
    Click(form, DlgCFormFolder::Up);
    EXPECT_EQ(Shown(form), QStringLiteral("B1 B2 B3 B5 B4"));
    // With no as the answer the switch still takes place, but the new order is dropped.
    services.messageBoxes.Answer(IDNO);
    ChooseFolder(form, 1);
    EXPECT_EQ(
        services.messageBoxes.ShownBoxes().back().text,
        QStringLiteral("Die Reihenfolge der Bilder im Bildordner wurden geändert.\nSollen die Änderungen "
                       "gespeichert werden ?"));
    EXPECT_EQ(Shown(form), QStringLiteral("B6 B7"));
    ASSERT_FALSE(hub.posted.empty());
    // The last message posted after a change of folder hands over the new list of links.
    EXPECT_EQ(hub.posted.back().message, UM_THUMBS_LINK_LIST);
    ChooseFolder(form, 0);
    // Folder 1 is loaded again from the database, which still has the old order.
    EXPECT_EQ(Shown(form), QStringLiteral("B1 B2 B3 B4 B5"));
    EXPECT_EQ(services.messageBoxes.ShownBoxes().size(), 1u);  // unchanged order: no question
}

TEST_F(FolderWindowTest, DeletingAFolderDeletesItsLinks) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    CFormFolder form(m_path, m_store);
    services.messageBoxes.Answer(IDYES);
    // Acts on the current folder. No folder is stored in the settings here, so that is the first
    // one, "Urlaub". Once it is gone the window moves on to the remaining folder.
    Click(form, DlgCFormFolder::DeleteFolder);  // "-"
    EXPECT_EQ(services.messageBoxes.ShownBoxes().back().text,
              QStringLiteral("Wollen Sie den Bildordner 'Urlaub' wirklich löschen ?"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildFolder WHERE LBF_NrFolder = 1")), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_Folder WHERE FO_Nr = 1")), 0);
    EXPECT_EQ(Shown(form), QStringLiteral("B6 B7"));

    services.messageBoxes.Answer(IDNO);
    // The refusal keeps folder 2 in place, so the same button can be tested on the last folder
    // next.
    Click(form, DlgCFormFolder::DeleteFolder);
    EXPECT_EQ(Shown(form), QStringLiteral("B6 B7"));
    services.messageBoxes.Answer(IDYES);
    Click(form, DlgCFormFolder::DeleteFolder);  // the last folder: the list empties with it
    EXPECT_EQ(Shown(form), QString());
    // -1 means that no folder is selected.
    EXPECT_EQ(form.GetCurrentFolder(), -1);
    EXPECT_EQ(form.OnUserMessage({UM_QUERY_FOLDER_SELECTED, 0, 0}), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildFolder")), 0);
    // Deleting folders removes links, not the pictures themselves: all eight are still there.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 8);
}

TEST_F(FolderWindowTest, NavigationShowsTheRowsPicture) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    CFormFolder form(m_path, m_store);
    // A relative step needs a marked row to start from. It is refused with a message and posts no
    // picture, which is why the list below has four entries for five steps.
    form.OnUserMessage({UM_NAV_NEXT, 0, 0});  // nothing marked
    EXPECT_EQ(services.messageBoxes.ShownBoxes().back().text,
              QStringLiteral("Markieren Sie bitte einen Eintrag !"));
    // Going to the last row works without a mark and shows picture 5; the next step wraps to
    // picture 1. UM_FOLDER_STEP with 1 then goes one row back, from the first row round to the
    // last.
    form.OnUserMessage({UM_NAV_LAST, 0, 0});
    form.OnUserMessage({UM_NAV_NEXT, 0, 0});
    form.OnUserMessage({UM_FOLDER_STEP, 1, 0});
    form.OnCommand(Cmd::NavBackTen);  // ten back from the last row of five: the last row
    EXPECT_EQ(ShownPictures(hub), (std::vector<int>{5, 1, 5, 5}));
    // Showing a row ends with a message that tells the other windows which picture is selected.
    EXPECT_EQ(hub.posted.back().message, UM_SELECT_PICTURE);
    EXPECT_EQ(hub.posted.back().lParam.toInt(), -1);
    // The message names picture 2, which stands in row 1. The window marks that row.
    form.OnUserMessage({UM_SELECT_PICTURE_ALL, 2, 0});
    EXPECT_EQ(form.Rows().FocusedSelection(), 1);
}

// Find by number, as other windows post it (without a number) and as the window's own command: the
// last searched number is offered again; rows are compared exactly.
TEST_F(FolderWindowTest, FindByNumberShowsTheFirstRowWithTheNumber) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    CFormFolder form(m_path, m_store);
    // The cases build on each other: the text offered is the one searched for in the case before,
    // and a failed search leaves the focus where it was. Changing their order would change the
    // expected values.
    const struct {
        const char* typed;  // nullptr: the offered text is taken as it is
        const char* offered;
        int focus;  // the row shown afterwards, -1 none
        bool notFound;
    } cases[] = {
        {"B4", "", 3, false},   {nullptr, "B4", 3, false},
        {"b2", "B4", 1, false},  // letter case aside, as the archive compares numbers
        {"B7", "b2", 1, true},   // a picture of another folder
        {"B4", "B7", 3, false},
    };
    bool viaCommand = false;
    for (const auto& c : cases) {
        // Texts of an earlier case would otherwise be counted for this one.
        services.messageBoxes.Clear();
        QString offered;
        test::WhenModal([&c, &offered](CDialogBase& d) {
            // Read before a new number is typed, since typing replaces the offered text.
            offered = d.GetDlgItemText(DlgCDiaSucheBild2::Number);
            if (c.typed) d.SetDlgItemText(DlgCDiaSucheBild2::Number, QString::fromLatin1(c.typed));
            d.Item<QAbstractButton>(IDOK)->click();
        });
        // Alternates between the two ways in, so both share one remembered number: the first,
        // third and fifth cases use the message, the others the command.
        if (viaCommand) {
            EXPECT_TRUE(form.OnCommand(Cmd::NavToNumber));
        } else {
            form.OnUserMessage({UM_NAV_BY_NUMBER, 0, 0});
        }
        viaCommand = !viaCommand;
        EXPECT_EQ(offered, QString::fromLatin1(c.offered)) << c.typed;
        EXPECT_EQ(form.Rows().FocusedSelection(), c.focus) << c.typed;
        EXPECT_EQ(services.messageBoxes.Texts(),
                  c.notFound ? QStringList{LoadString(Str::MsgFolderNumberNotFound)} : QStringList{})
            << c.typed;
    }
    // Five searches give four pictures, because the number from the other folder was not found and
    // showed nothing.
    EXPECT_EQ(ShownPictures(hub), (std::vector<int>{4, 4, 2, 4}));
}

// The timer handler is called directly, so the test does not wait for real seconds.
TEST_F(FolderWindowTest, SlideShowStepsOnItsTimer) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    CFormFolder form(m_path, m_store);
    // The show begins at the marked row, here row 3 with picture 4.
    Mark(form, {3});
    AnswerSlideShowDialog(3, true);
    Click(form, DlgCFormFolder::Start);  // "Start"
    ASSERT_TRUE(form.IsSlideShowRunning());
    // The seconds typed into the dialog become milliseconds for the timer.
    EXPECT_EQ(form.SlideShowInterval(), 3000);
    EXPECT_EQ(hub.ArgumentsOf(UM_IMAGE_FULLSCREEN), std::vector<int>{2});
    // The start also stores the chosen duration with the folder.
    EXPECT_EQ(Value(QStringLiteral("SELECT FO_Duration FROM Tbl_Folder WHERE FO_Nr = 1")), 3);
    for (int i = 0; i < 3; ++i) form.OnSlideShowTimer();
    // The start itself shows picture 4. The three timer steps go on to 5 and, with repeat on, wrap
    // to 1 and 2.
    EXPECT_EQ(ShownPictures(hub), (std::vector<int>{4, 5, 1, 2}));

    // Leaving full screen from outside stops the show as well.
    form.OnUserMessage({UM_IMAGE_FULLSCREEN_END, 0, 0});
    EXPECT_FALSE(form.IsSlideShowRunning());
}

TEST_F(FolderWindowTest, SlideShowWithoutRepeatStopsAfterTheLastPicture) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    CFormFolder form(m_path, m_store);
    Mark(form, {3});
    AnswerSlideShowDialog(2, false);
    form.OnStartSlideShow();
    // Moves on to picture 5, the last one. The show is still running afterwards, so that this
    // picture gets its full time too.
    form.OnSlideShowTimer();
    EXPECT_TRUE(form.IsSlideShowRunning());
    EXPECT_EQ(hub.CountOf(UM_IMAGE_FULLSCREEN_END), 0);
    // Finds no next picture. The show stops and no further picture is posted.
    form.OnSlideShowTimer();
    EXPECT_FALSE(form.IsSlideShowRunning());
    EXPECT_EQ(ShownPictures(hub), (std::vector<int>{4, 5}));
    // The end of the show ends full screen once.
    EXPECT_EQ(hub.CountOf(UM_IMAGE_FULLSCREEN_END), 1);

    test::WhenModal([](CDialogBase& d) {
        d.CheckDlgButton(DlgCFormFolder::NewOnly, false);
        d.Item<QAbstractButton>(IDOK)->click();
    });
    // Without a mark the show has no row to begin with and takes the first.
    Mark(form, {});
    form.OnStartSlideShow();  // without automatic change: manual full screen from the first row, no timer
    EXPECT_FALSE(form.IsSlideShowRunning());
    // The hub keeps the messages of both starts: 2 came from the automatic show before, 1 from
    // this manual one.
    EXPECT_EQ(hub.ArgumentsOf(UM_IMAGE_FULLSCREEN), (std::vector<int>{2, 1}));
    EXPECT_EQ(ShownPictures(hub).back(), 1);
}

// Commands that work on several pictures get their numbers as a list in the order of the rows.
// Rows 4 and 1 are marked in that order, yet the result is pictures 2 and 5.
TEST_F(FolderWindowTest, PictureListsForCommands) {
    test::CRecordingHub hub;
    CFormFolder form(m_path, m_store);
    Mark(form, {4, 1});
    const auto keys = [](const T_OList& list) {
        std::vector<int> result;
        // Walks the nodes from the head. The cast is valid because the lists of picture numbers
        // hold integer nodes.
        for (T_ONode* n = list.GetHead(); n; n = n->GetNext())
            result.push_back(static_cast<T_OIntNode*>(n)->GetKey());
        return result;
    };
    EXPECT_EQ(keys(*form.GetMarkedPictures()), (std::vector<int>{2, 5}));
    EXPECT_EQ(keys(*form.GetAllPictures()), (std::vector<int>{1, 2, 3, 4, 5}));
}

// The inner block destroys the first window, so the test covers both the explicit close and the
// destructor that follows it. The second window then opens from the settings the first one left.
TEST_F(FolderWindowTest, ClosingAsksForTheOrderAndRemembersTheFolder) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    {
        CFormFolder form(m_path, m_store);
        // Index 1 in the box is folder 2 with B6 and B7; moving row 1 up makes the order unsaved.
        ChooseFolder(form, 1);
        Mark(form, {1});
        Click(form, DlgCFormFolder::Up);
        services.messageBoxes.Answer(IDNO);
        // Asks about the order, gets no, and tells the other windows that the folder window has
        // closed and that loading of thumbnails is to stop.
        Click(form, DlgCFormFolder::Close);  // "Schliessen"
        EXPECT_EQ(hub.ArgumentsOf(UM_FOLDER_WINDOW_CLOSED), std::vector<int>{1});
        EXPECT_EQ(hub.CountOf(UM_THUMBS_STOP_LOADING), 1);
    }
    EXPECT_EQ(Stored(2), QStringLiteral("B6 B7"));  // "No" also keeps the order when the window goes away
    // The folder number is stored, not the index in the box, which was 1.
    EXPECT_EQ(m_store.GetInt(QStringLiteral("Misc"), QStringLiteral("Folder"), -1), 2);

    // Opens folder 2 again without choosing it. Row 1 is B7 once more because the earlier move was
    // not saved.
    CFormFolder form(m_path, m_store);
    Mark(form, {1});
    Click(form, DlgCFormFolder::Up);
    services.messageBoxes.Answer(IDYES);
    // With yes as the answer the same way of closing writes the new order.
    form.OnCloseWindow();
    EXPECT_EQ(Stored(2), QStringLiteral("B7 B6"));
    // Widths are written by the command, not by the change of the column itself.
    form.GetList()->setColumnWidth(0, 80);
    form.OnCommand(Cmd::SaveColumnWidths);
    EXPECT_EQ(m_store.GetInt(QStringLiteral("Window Folder"), QStringLiteral("WidthNr"), 0), 80);
}

// A window destroyed without being closed first saves its changed order without a question. An
// error there must reach the user as a message box, since an exception leaving a destructor would
// normally end the program.
TEST_F(FolderWindowTest, AFailedSaveOfTheOrderWhenTheWindowGoesAwayIsReported) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    // The program's caption, as the main frame gives it to the error boundary.
    const CErrorLogScope program({}, LoadString(Str::AppTitle));
    {
        CFormFolder form(m_path, m_store);
        Mark(form, {1});
        Click(form, DlgCFormFolder::Up);
        ASSERT_TRUE(form.IsOrderChanged());
        // Created after the window has loaded its rows and one has been moved, so the first
        // statement to fail is the update made while saving.
        m_db->Exec(
            QStringLiteral("CREATE TRIGGER FailSort BEFORE UPDATE ON Tbl_LnkBildFolder "
                           "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    }
    // The report may be waiting in the event queue, so events are handled before the boxes are
    // counted. A single box also shows that no question was asked.
    QCoreApplication::processEvents();
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1u);
    // The engine's text stands below the program's sentence.
    EXPECT_TRUE(services.messageBoxes.ShownBoxes()[0].text.endsWith(QStringLiteral("\n\nDatenträger voll")));
    EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Zelvoria4"));
    // The failed save left the order in the database untouched.
    EXPECT_EQ(Stored(1), QStringLiteral("B1 B2 B3 B4 B5"));
}

// "Bilddaten in Textdatei...": the marked rows or all rows of the folder, in its order, reach the export
// wizard; the marked scope without a marked row is refused.
TEST_F(FolderWindowTest, TextExportTakesMarkedOrAllRowsInFolderOrder) {
    // The hub and the scripted services exist before the window, so that messages and boxes raised
    // by it are recorded.
    test::CRecordingHub hub;
    test::CScriptedServices services;
    CAppData appData(test::NoVault());
    CAppDataScope scope(appData);
    // The export works from the program-wide data, so the path of the test archive has to be set
    // there as well as in the window.
    appData.SetDatabasePath(m_path);
    const QString target = test::TestHome() + QStringLiteral("/ordner.txt");
    // Sets up an export of the picture number without a text qualifier, so each line of the
    // expected file is just a number.
    test::SetNumberExport(appData.GetExportOption(), target, CKvImportOption::kQualifierNone);
    CFormFolder form(m_path, m_store);
    // Starts as false, so that a true value can come from HandlesCommand alone.
    bool enabled = false;
    EXPECT_TRUE(form.HandlesCommand(Cmd::ExportPictureDataText, &enabled));
    EXPECT_TRUE(enabled);
    // Rows 4 and 1 are marked, but the file lists B2 before B5, as the folder does. With the scope
    // set to all, the mark on row 2 has no effect. The refused case expects a message and no
    // content.
    test::CheckTextExportCases(
        {{"marked rows", DlgCDiaExportType::Marked, {4, 1}, {}, "B2\r\nB5\r\n"},
         {"all rows", DlgCDiaExportType::All, {2}, {}, "B1\r\nB2\r\nB3\r\nB4\r\nB5\r\n"},
         {"no marked row",
          DlgCDiaExportType::Marked,
          {},
          {LoadString(Str::MsgSelectOneEntry)},
          QByteArray()}},
        target, services.messageBoxes,
        [&form](const std::vector<int>& rows) {
            // Changes the selection without moving the current item, unlike Mark, so the export is
            // shown to depend on the marks alone.
            form.GetList()->clearSelection();
            for (int row : rows) form.GetList()->topLevelItem(row)->setSelected(true);
        },
        [&form] { form.OnCommand(Cmd::ExportPictureDataText); });
}

// "Bilddateien kopieren...": the marked rows or all rows of the folder, in its order, reach the image copy
// dialog; an empty folder and the marked scope without a marked row are refused.
TEST_F(FolderWindowTest, ImageCopyTakesMarkedOrAllRowsInFolderOrder) {
    // Follows the pattern of the text export, but checks the picture numbers that reach the copy
    // dialog instead of the contents of a file.
    test::CRecordingHub hub;
    test::CScriptedServices services;
    CAppData appData(test::NoVault());
    CAppDataScope scope(appData);
    appData.SetDatabasePath(m_path);
    CFormFolder form(m_path, m_store);
    bool enabled = false;
    EXPECT_TRUE(form.HandlesCommand(Cmd::CopyImageFiles, &enabled));
    EXPECT_TRUE(enabled);
    const auto mark = [&form](const std::vector<int>& rows) {
        form.GetList()->clearSelection();
        for (int row : rows) form.GetList()->topLevelItem(row)->setSelected(true);
    };
    const auto run = [&form] { form.OnCommand(Cmd::CopyImageFiles); };
    // The last value of a case lists the pictures expected in the copy dialog, again in folder
    // order: rows 4 and 1 give 2 and 5. A refused or cancelled question gives none, and cancelling
    // shows no message.
    test::CheckImageCopyCommandCases(
        {{"marked rows", DlgCDiaBildChangeType::RadioMarked, {4, 1}, {}, {2, 5}},
         {"all rows", DlgCDiaBildChangeType::RadioAll, {2}, {}, {1, 2, 3, 4, 5}},
         {"no marked row", DlgCDiaBildChangeType::RadioMarked, {}, {LoadString(Str::MsgSelectOneEntry)}, {}},
         {"question cancelled", IDCANCEL, {1}, {}, {}}},
        services.messageBoxes, mark, run);
    // The links are removed behind the back of the open window, so a second window is built that
    // loads the folder as empty.
    Exec(QStringLiteral("DELETE FROM Tbl_LnkBildFolder"));
    CFormFolder empty(m_path, m_store);
    // The refusal comes before the scope question, so there is no button to choose, and its text
    // is the one used when no row is marked. The mark helper still refers to the first window,
    // which does not matter because the case marks no rows.
    test::CheckImageCopyCommandCases({{"empty folder", 0, {}, {LoadString(Str::MsgSelectOneEntry)}, {}}},
                                     services.messageBoxes, mark,
                                     [&empty] { empty.OnCommand(Cmd::CopyImageFiles); });
}

}  // namespace
}  // namespace zv
