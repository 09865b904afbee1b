/*
 * Runs the viewer's main frame against exports in a temporary folder and checks what the user
 * would see: tree, list, picture, title, messages, clipboard and stored settings. A test writes
 * the data file and pictures first, then builds the frame, which loads them, and drives it with
 * commands, tree selections or column clicks. Selecting a tree node can refill the list, and the
 * list's current row decides which picture is shown. Scripted services record message boxes, file
 * dialogs and launches. Frames built one after the other in a test share one settings store, so a
 * later one finds what an earlier one saved.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include "CDiaPictlistRowSelect.h"
#include "CFramePlacement.h"
#include "CGdViewerCtrl.h"
#include "CMainFrame.h"
#include "CSettingsStore.h"
#include "CViewBildLst.h"
#include "CViewContent.h"
#include "CViewImage.h"
#include "DialogDriver.h"
#include "LookScope.h"
#include "ScriptedServices.h"
#include "SharedDlgCDiaPictlistRowSelect.h"
#include "TestEnvironment.h"
#include "UserMessages.h"
#include "ViewerCommandIds.h"
#include "ViewerExport.h"
#include "WinTypes.h"

namespace zv::viewer {
namespace {

using fixture::ViewerExport;

// Three pictures whose nr, number and file name sort differently: nr 11, 12 and 13 carry the
// numbers 9, 10 and 11 and the files b, a and c. The tests below rely on these values, so a change
// here moves their expected rows.
ViewerExport FolderExport() {
    ViewerExport data;
    data.infoText = QStringLiteral("Sommer am See");
    data.pictures = {ViewerExport::Pic(11, "9", "b.jpg", "Hafen", "Boote"),
                     ViewerExport::Pic(12, "10", "a.jpg", "Berg", "Gipfel"),
                     ViewerExport::Pic(13, "11", "c.jpg", "See", "Ufer")};
    // Dates count days with 0 as 1 January 1900, so 45000 is 17.03.2023 and 101 is 12.04.1900; the
    // -1 of a new picture shows as empty text.
    data.pictures[0].date = 45000;
    // Seconds since midnight: 3725 = 1 * 3600 + 2 * 60 + 5, shown as 01:02.
    data.pictures[0].time = 3725;
    data.pictures[1].date = 101;
    data.pictures[1].rotation = 1;
    data.pictures[2].width = -1;
    data.keywords = {{1, "HAFEN"}, {2, "BERG"}};
    data.links = {{11, 1}, {12, 2}, {13, 1}, {13, 2}};
    // Level 2 puts the second node under the first. Keyword 0 makes the third a plain text node,
    // which selects no pictures of its own.
    data.nodes = {{.nr = 1, .keyword = 1, .level = 1, .sortId = 1, .name = "Hafen"},
                  {.nr = 2, .keyword = 2, .level = 2, .sortId = 2, .name = "Berg am Hafen"},
                  {.nr = 3, .keyword = 0, .level = 1, .sortId = 3, .name = "Nur Text"}};
    return data;
}

class ViewerFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder is made but left without a data file, so a test that writes none meets the
        // missing-file case.
        m_folder = QDir(m_dir.path()).filePath(QStringLiteral("ZvView"));
        QDir().mkpath(m_folder);
    }
    void WriteExport(const ViewerExport& data) {
        data.WriteTo(m_folder);
        // The JPEGs are 40 x 30 while a new picture record says 640 x 480, so a test can tell the
        // size of the loaded picture from the recorded one.
        for (const auto& picture : data.pictures)
            fixture::WriteJpeg(QDir(m_folder).filePath(QStringLiteral("pics/") + picture.file), 40, 30,
                               0x336699);
    }
    // The data file and any saved settings must be in place before this call, because the frame
    // reads them while it starts.
    std::unique_ptr<CMainFrame> MakeFrame() {
        auto frame = std::make_unique<CMainFrame>(m_store, m_folder);
        frame->resize(1000, 700);
        return frame;
    }
    static QStringList Column(const CViewBildLst& list, int column) {
        QStringList cells;
        for (int row = 0; row < list.Model().rowCount(); ++row)
            cells << list.Model().data(list.Model().index(row, column)).toString();
        return cells;
    }
    static QStringList Headers(const CViewBildLst& list) {
        QStringList titles;
        for (int column = 0; column < list.Model().columnCount(); ++column)
            titles << list.Model().headerData(column, Qt::Horizontal).toString();
        return titles;
    }

    test::LookScope m_look;
    test::CScriptedServices m_services;
    QTemporaryDir m_dir;
    QString m_folder;
    CSettingsStore m_store{QStringLiteral("ZvView")};
};

TEST_F(ViewerFrame, ShowsTheExportAndItsFirstPicture) {
    WriteExport(FolderExport());
    auto frame = MakeFrame();
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().empty());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Sommer am See"));

    CViewContent& tree = *frame->ContentView();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.RootItem();
    EXPECT_EQ(root->text(0), QStringLiteral("Alle Bilder"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(tree.currentItem(), root);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Hafen"));
    EXPECT_EQ(root->child(0)->child(0)->text(0), QStringLiteral("Berg am Hafen"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("Nur Text"));

    const CViewBildLst& list = *frame->ListView();
    EXPECT_EQ(Headers(list), QStringList({"Bildnummer", "Datum", "Aufnahmeort", "Titel", "Beschreibung"}));
    // Widths never saved: the defaults, widened to the texts (the last column fills the rest).
    const std::vector<int> widths = {80, 60, 200, 250, 250};
    for (int column = 0; column < 4; ++column)
        EXPECT_GE(list.horizontalHeader()->sectionSize(column), widths[static_cast<std::size_t>(column)]);
    EXPECT_EQ(Column(list, 0), QStringList({"9", "10", "11"}));
    EXPECT_EQ(Column(list, 1), QStringList({"17.03.2023", "12.04.1900", ""}));
    EXPECT_EQ(Column(list, 2), QStringList({"Hafen", "Berg", "See"}));
    EXPECT_EQ(list.CurrentRow(), 0);

    const CViewImage& image = *frame->ImageView();
    EXPECT_EQ(image.GetCurrentPictureNr(), 11);
    EXPECT_EQ(image.LastPath(), QDir(m_folder).filePath(QStringLiteral("pics/b.jpg")));
    // The picture may still be loading here, so its size is read after the wait.
    image.Control()->WaitForPicture();
    EXPECT_EQ(image.Control()->PictureSize(), QSize(40, 30));

    // The first sizing gives the panes 70/30 of the height and 30 % of the width.
    frame->show();
    const QList<int> rows = frame->OuterSplitter()->sizes();
    EXPECT_NEAR(rows[0] * 100.0 / (rows[0] + rows[1]), 70.0, 3.0);
    const QList<int> columns = frame->InnerSplitter()->sizes();
    EXPECT_NEAR(columns[0] * 100.0 / (columns[0] + columns[1]), 30.0, 3.0);
    zv::test::SaveScreenshot(frame.get(), QStringLiteral("ZvView"));
    // Once the panes have been given other sizes, a resize has to keep their proportion: 300 to
    // 300 stays near 1 and does not fall back to 70/30, which would be about 2.3.
    frame->OuterSplitter()->setSizes({300, 300});
    frame->resize(1100, 750);
    EXPECT_NEAR(frame->OuterSplitter()->sizes()[0] * 1.0 / frame->OuterSplitter()->sizes()[1], 1.0, 0.2);
}

// The path of a node lists its own keyword first and then that of the node above it, and a picture
// has to carry both to stay in the list.
TEST_F(ViewerFrame, ContentNodesRestrictTheList) {
    WriteExport(FolderExport());
    auto frame = MakeFrame();
    CViewContent& tree = *frame->ContentView();
    const CViewBildLst& list = *frame->ListView();
    QTreeWidgetItem* harbour = tree.RootItem()->child(0);
    tree.setCurrentItem(harbour->child(0));  // "2#1#": both keywords
    EXPECT_EQ(tree.KeywordTextOf(harbour->child(0)), QStringLiteral("2#1#"));
    // Only picture 13 is linked to keywords 1 and 2; the column shows its number, 11.
    EXPECT_EQ(Column(list, 0), QStringList({"11"}));
    EXPECT_EQ(frame->ImageView()->GetCurrentPictureNr(), 13);
    tree.setCurrentItem(harbour);
    EXPECT_EQ(Column(list, 0), QStringList({"9", "11"}));
    // A text node asks for nothing: the list keeps its rows.
    tree.setCurrentItem(tree.RootItem()->child(1));
    EXPECT_EQ(Column(list, 0), QStringList({"9", "11"}));
    tree.setCurrentItem(tree.RootItem());
    EXPECT_EQ(Column(list, 0), QStringList({"9", "10", "11"}));
}

// Rows are compared as texts, not as numbers, and the first row becomes current after a sort, so
// the shown picture changes with the order.
TEST_F(ViewerFrame, ColumnClicksSortThePictures) {
    WriteExport(FolderExport());
    auto frame = MakeFrame();
    CViewBildLst& list = *frame->ListView();
    list.OnColumnClick(0);  // the list starts sorted ascending by column 0: the first click turns it round
    EXPECT_EQ(Column(list, 0), QStringList({"9", "11", "10"}));
    EXPECT_EQ(frame->ImageView()->GetCurrentPictureNr(), 11);
    list.OnColumnClick(0);
    EXPECT_EQ(Column(list, 0), QStringList({"10", "11", "9"}));  // texts: "10" before "9"
    list.OnColumnClick(2);
    EXPECT_EQ(Column(list, 2), QStringList({"Berg", "Hafen", "See"}));
    EXPECT_EQ(frame->ImageView()->GetCurrentPictureNr(), 12);

    // The size column cannot sort: message 183 and the order stays.
    frame->Data().GetColumnRows().SetColumnVisible(7, 1);
    list.BuildColumns();
    list.OnColumnClick(5);
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1U);
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].text,
              QStringLiteral("Nach dieser Spalte kann die Bildliste nicht sortiert werden."));
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Information"));
    EXPECT_EQ(Column(list, 2), QStringList({"Berg", "Hafen", "See"}));
    EXPECT_EQ(Column(list, 5), QStringList({"640 x 480", "640 x 480", ""}));
}

// A quick search that finds nothing says so (the picture shown before stays); one that finds pictures
// says nothing and shows the first of them.
TEST_F(ViewerFrame, AQuickSearchThatFindsNothingSaysSo) {
    WriteExport(FolderExport());
    auto frame = MakeFrame();
    const CViewBildLst& list = *frame->ListView();
    COptions& options = frame->Data().GetOptions();
    options.SetSearchText(QStringLiteral("Strand"));
    frame->RunQuickSearch();
    EXPECT_EQ(list.Model().rowCount(), 0);
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1U);
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].text,
              QStringLiteral("Kein Bild entspricht dem Suchtext \"Strand\"."));
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Information"));
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(frame->centralWidget()->isEnabled());

    options.SetSearchText(QStringLiteral("gipfel"));
    frame->RunQuickSearch();
    EXPECT_EQ(Column(list, 0), QStringList{"10"});
    EXPECT_EQ(frame->ImageView()->GetCurrentPictureNr(), 12);
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1U);
}

// The window opens where it was closed, maximised when it was; at the first start it takes the middle of
// the screen, not a small corner.
TEST_F(ViewerFrame, OpensWhereItWasClosed) {
    WriteExport(FolderExport());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Three quarters of the screen, offset by 10 and 20, fits on it, so restoring has nothing to
    // move; the size also differs from the four fifths of a first start.
    const QRect placed(available.topLeft() + QPoint(10, 20), available.size() * 3 / 4);
    {
        CMainFrame frame(m_store, m_folder);
        frame.RestorePlacement();
        EXPECT_EQ(frame.geometry().size(), available.size() * 4 / 5);
        EXPECT_EQ(frame.geometry().center(), available.center());
        frame.setGeometry(placed);
        // Closing leaves the placement in m_store, where the next frame finds it.
        frame.close();
    }
    {
        CMainFrame frame(m_store, m_folder);
        frame.RestorePlacement();
        EXPECT_EQ(frame.geometry(), placed);
        EXPECT_FALSE(frame.isMaximized());
        // Maximising must not overwrite the stored normal rectangle, since that is what the window
        // goes back to.
        frame.setWindowState(Qt::WindowMaximized);
        frame.close();
    }
    CMainFrame frame(m_store, m_folder);
    frame.RestorePlacement();
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_EQ(frame.normalGeometry(), placed);
}

TEST(ViewerPlacement, AStoredPlacementIsKeptOnTheScreen) {
    const QRect screen(0, 0, 1600, 1000);
    // Four fifths of 1600 x 1000 are 1280 x 800, which leaves margins of 160 and 100. A rectangle
    // outside the screen is pushed in with its size kept, so a left edge of 3000 becomes 1600 -
    // 900 = 700; a size beyond the screen is cut to it.
    const struct {
        const char* what;
        QRect stored;
        QRect placed;
    } cases[] = {
        {"none stored: the middle four fifths", QRect(), QRect(160, 100, 1280, 800)},
        {"inside the screen", QRect(100, 50, 900, 700), QRect(100, 50, 900, 700)},
        {"right of the screen", QRect(3000, 50, 900, 700), QRect(700, 50, 900, 700)},
        {"above and left of it", QRect(-500, -80, 900, 700), QRect(0, 0, 900, 700)},
        {"larger than the screen", QRect(-10, 10, 2500, 1400), screen},
    };
    for (const auto& c : cases) {
        CFramePlacement placement;
        placement.SetNormal(c.stored);
        EXPECT_EQ(placement.OnScreen(screen), c.placed) << c.what;
    }
}

// Columns whose widths were never saved widen to their texts at the first filling, the last one filling
// the rest; saved widths stay as saved.
TEST_F(ViewerFrame, ColumnsNeverSavedFitTheirTexts) {
    ViewerExport data = FolderExport();
    // With 55 characters the place is too long for the default width of 200 in usual fonts, so the
    // column has to widen.
    data.pictures[0].place = QStringLiteral("Hafenpromenade am Nordufer des Sees bei Sonnenuntergang");
    data.pictures[0].date = 46000;
    WriteExport(data);
    {
        auto frame = MakeFrame();
        const CViewBildLst& list = *frame->ListView();
        ASSERT_EQ(list.Model().rowCount(), 3);
        // The last column is left out, since it stretches over the rest of the header and does not
        // follow its texts.
        for (int column = 0; column + 1 < list.Model().columnCount(); ++column) {
            const QString title = list.Model().headerData(column, Qt::Horizontal).toString();
            EXPECT_GE(list.columnWidth(column), list.fontMetrics().horizontalAdvance(title))
                << title.toStdString();
            for (const QString& cell : Column(list, column))
                EXPECT_GE(list.columnWidth(column), list.fontMetrics().horizontalAdvance(cell))
                    << cell.toStdString();
        }
        EXPECT_TRUE(list.horizontalHeader()->stretchLastSection());
    }
    // Saving the defaults is enough to make the widths count as saved: 80, 60 and 200 then stay,
    // although the place text is longer than before.
    CPictListRow saved;
    saved.SetDefaults();
    saved.Save(m_store);
    auto frame = MakeFrame();
    const CViewBildLst& list = *frame->ListView();
    EXPECT_EQ(list.columnWidth(0), 80);
    EXPECT_EQ(list.columnWidth(1), 60);
    EXPECT_EQ(list.columnWidth(2), 200);
}

TEST_F(ViewerFrame, NavigationMovesTheSelection) {
    WriteExport(FolderExport());
    auto frame = MakeFrame();
    const CViewBildLst& list = *frame->ListView();
    // The steps build on each other, starting at row 0. Moves past an end stop there: ten forward
    // from row 1 ends at row 2, and ten back from row 2 ends at row 0.
    const struct {
        int command;
        int row;
        int picture;
    } steps[] = {
        {Cmd::LastPicture, 2, 13}, {Cmd::OneForward, 2, 13}, {Cmd::TenBack, 0, 11},
        {Cmd::OneForward, 1, 12},  {Cmd::TenForward, 2, 13}, {Cmd::FirstPicture, 0, 11},
    };
    for (const auto& step : steps) {
        frame->RunCommand(step.command);
        EXPECT_EQ(list.CurrentRow(), step.row) << step.command;
        EXPECT_EQ(frame->ImageView()->GetCurrentPictureNr(), step.picture) << step.command;
    }
}

// The list makes its first row current a moment after the start; a row chosen before that stays.
TEST_F(ViewerFrame, ARowChosenBeforeTheFirstRowTimerStaysCurrent) {
    WriteExport(FolderExport());
    auto frame = MakeFrame();
    frame->RunCommand(Cmd::LastPicture);
    // The wait has to outlast the delay and keep the event loop running; otherwise the timer could
    // not fire and the test would pass without proving anything.
    QTest::qWait(400);  // the start's delay for the first row is 200 ms
    EXPECT_EQ(frame->ListView()->CurrentRow(), 2);
    EXPECT_EQ(frame->ImageView()->GetCurrentPictureNr(), 13);
}

TEST_F(ViewerFrame, PicturesShowTurnedAndCopyToTheClipboard) {
    WriteExport(FolderExport());
    auto frame = MakeFrame();
    // The test does not wait for the picture here, so the copy must deliver it even if loading has
    // not finished.
    frame->RunCommand(Cmd::EditCopy);
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1U);
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].text,
              QStringLiteral("Das Bild wurde erfolgreich in die Zwischenablage kopiert !"));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(40, 30));
    frame->RunCommand(Cmd::OneForward);  // picture 12 is stored with one quarter turn
    frame->ImageView()->Control()->WaitForPicture();
    EXPECT_EQ(frame->ImageView()->Control()->PictureSize(), QSize(30, 40));
    // The clipboard is shared by the whole process, so the picture is not left in it for later
    // tests.
    QGuiApplication::clipboard()->clear();
}

// With mode 1 the picture comes from the path of its medium and not from the pics folder. The data
// file is written without the usual JPEGs, so a frame that looked in pics would find nothing.
TEST_F(ViewerFrame, LanExportCopiesThePictureFile) {
    ViewerExport data = FolderExport();
    data.mode = 1;
    const QString medium = QDir(m_dir.path()).filePath(QStringLiteral("archiv"));
    data.media = {{.nr = 2, .path = medium}};
    data.pictures[0].medium = 2;
    data.pictures[0].file = QStringLiteral("2023\\b.jpg");  // as a Windows archive stores it
    data.WriteTo(m_folder);
    // Only picture 11 gets a file; picture 12 has none, which the missing-file step below uses.
    fixture::WriteJpeg(QDir(medium).filePath(QStringLiteral("2023/b.jpg")), 40, 30, 0x123456);
    auto frame = MakeFrame();
    EXPECT_EQ(frame->ImageView()->LastPath(), QDir(medium).filePath(QStringLiteral("2023/b.jpg")));

    const QString target = QDir(m_dir.path()).filePath(QStringLiteral("kopie.jpg"));
    // An existing target has to be replaced. Its three bytes are no picture, so a readable 40 x 30
    // image proves that the copy took its place.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The answer must be set before the command, which asks for the target before it returns.
    m_services.fileDialogs.Answer(target);
    frame->RunCommand(Cmd::CopyPictureFile);
    ASSERT_EQ(m_services.fileDialogs.AskedDialogs().size(), 1U);
    EXPECT_EQ(m_services.fileDialogs.AskedDialogs()[0].folder, QStringLiteral("b.jpg"));
    EXPECT_EQ(QImage(target).size(), QSize(40, 30));
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().empty());

    // A picture whose file is missing: the target stays as it was and the user is told.
    frame->RunCommand(Cmd::OneForward);
    m_services.fileDialogs.Answer(target);
    frame->RunCommand(Cmd::CopyPictureFile);
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1U);
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes()[0].text.startsWith(
        QStringLiteral("Die Bilddatei konnte nicht kopiert werden")));
    EXPECT_EQ(QImage(target).size(), QSize(40, 30));
    // The failed copy may leave no second file beside the target.
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("kopie*")}, QDir::Files),
              QStringList{"kopie.jpg"});
    // Cancelling the dialog copies nothing.
    m_services.fileDialogs.Answer(QString());
    frame->RunCommand(Cmd::CopyPictureFile);
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1U);
}

// The store lives through both rounds. The mode 1 round runs last, so the picture type it saves
// cannot reach the mode 0 checks.
TEST_F(ViewerFrame, LanOnlyCommandsFollowTheExportMode) {
    for (const int mode : {0, 1}) {
        ViewerExport data = FolderExport();
        data.mode = static_cast<std::int16_t>(mode);
        data.thumbFolder = QDir(m_folder).filePath(QStringLiteral("thumbs"));
        WriteExport(data);
        auto frame = MakeFrame();
        const bool lan = mode == 1;
        for (const int id :
             {Cmd::ShowDetailPicture, Cmd::ShowPreviewPicture, Cmd::CopyPictureFile, Cmd::DisplayOptions}) {
            ASSERT_NE(frame->Action(id), nullptr) << id;
            EXPECT_EQ(frame->Action(id)->isEnabled(), lan) << mode << " " << id;
        }
        // The detail picture is the choice at the start in mode 1; in mode 0 neither of the two
        // entries is checked.
        EXPECT_EQ(frame->Action(Cmd::ShowDetailPicture)->isChecked(), lan) << mode;
        EXPECT_FALSE(frame->Action(Cmd::ShowPreviewPicture)->isChecked()) << mode;
        EXPECT_TRUE(frame->Action(Cmd::QuickSearch)->isEnabled());
        EXPECT_TRUE(frame->Action(Cmd::PictureProperties)->isEnabled());
        if (!lan) continue;
        // The preview: the exported thumbnail of the shown picture, and the choice is kept.
        fixture::WriteJpeg(QDir(data.thumbFolder).filePath(QStringLiteral("11.jpg")), 8, 6, 0x990000);
        frame->RunCommand(Cmd::ShowPreviewPicture);
        EXPECT_TRUE(frame->Action(Cmd::ShowPreviewPicture)->isChecked());
        EXPECT_EQ(frame->ImageView()->LastPath(), QDir(data.thumbFolder).filePath(QStringLiteral("11.jpg")));
        EXPECT_EQ(m_store.GetInt(QStringLiteral("Misc"), QStringLiteral("ImageType"), 0), 32791);
    }
}

// The window still opens without data: the tree has its root alone, the list is empty and the
// title falls back to the program's own.
TEST_F(ViewerFrame, AMissingDataFileIsSaidOnce) {
    auto frame = MakeFrame();
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1U);
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].text,
              QStringLiteral("Die Datendatei konnte nicht gefunden werden oder ist defekt !"));
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("ZvView"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("ZELVORIA Viewer V2.10"));
    EXPECT_EQ(frame->ContentView()->topLevelItemCount(), 1);
    EXPECT_EQ(frame->ContentView()->RootItem()->childCount(), 0);
    EXPECT_EQ(frame->ListView()->Model().rowCount(), 0);
    EXPECT_TRUE(frame->ImageView()->LastPath().isEmpty());
    // Copying shows no success without a picture.
    frame->RunCommand(Cmd::EditCopy);
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes().back().text,
              QStringLiteral("Es wird kein Bild angezeigt; in die Zwischenablage wurde nichts kopiert."));
}

TEST_F(ViewerFrame, ADamagedFileShowsWhatWasRead) {
    const ViewerExport data = FolderExport();
    // The cut leaves 6 bytes of the links section: 4 for the count and 2 of the first link. The
    // count promises four links but none can be read whole, while the info text and the pictures
    // stand before the cut and must still show.
    data.WriteTo(m_folder, data.Bytes().left(static_cast<qsizetype>(data.LinksSectionOffset()) + 6));
    auto frame = MakeFrame();
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1U);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Sommer am See"));
    EXPECT_EQ(frame->ListView()->Model().rowCount(), 3);
}

TEST_F(ViewerFrame, ColumnChooserRebuildsTheList) {
    WriteExport(FolderExport());
    CPictListRow saved;
    saved.SetDefaults();
    saved.Save(m_store);
    auto frame = MakeFrame();
    CViewBildLst& list = *frame->ListView();
    list.horizontalHeader()->resizeSection(0, 111);
    // Set up before the command, because RunCommand does not return until the chooser is closed.
    test::WhenModal([](CDialogBase& d) {
        auto* entries = d.Item<QListWidget>(shared::DlgCDiaPictlistRowSelect::List);
        ASSERT_EQ(entries->count(), 8);
        EXPECT_EQ(entries->item(2)->text(), QStringLiteral("Zeit"));
        entries->item(2)->setCheckState(Qt::Checked);
        entries->item(1)->setCheckState(Qt::Unchecked);
        // F1 asks for the viewer's page of the chooser.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &f1);
        test::Click(d, IDOK);
    });
    frame->RunCommand(Cmd::ColumnOptions);
    EXPECT_EQ(Headers(list), QStringList({"Bildnummer", "Zeit", "Aufnahmeort", "Titel", "Beschreibung"}));
    // The time 3725 shows without its 5 seconds; the other pictures have -1 and show nothing.
    EXPECT_EQ(Column(list, 1), QStringList({"01:02", "", ""}));
    EXPECT_EQ(list.horizontalHeader()->sectionSize(0), 111);
    // The number column is stored as shown (1) and 0111 wide, the date as hidden (0) with its 0060
    // kept. This is checked before SaveColumnWidths runs, so OK in the chooser must store it by
    // itself.
    EXPECT_EQ(m_store.GetString(QStringLiteral("Misc"), QStringLiteral("Rows")).left(22),
              QStringLiteral("01#00#1#0111#02#0#0060"));
    // F1 ends in a message that names the page, as this export has no help folder. It is the first
    // box because it came up while the chooser was still open.
    ASSERT_FALSE(m_services.messageBoxes.ShownBoxes().empty());
    EXPECT_TRUE(
        m_services.messageBoxes.ShownBoxes()[0].text.contains(QStringLiteral("dia_option_column.html")));

    frame->RunCommand(Cmd::SaveColumnWidths);
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes().back().text,
              QStringLiteral("Die Spaltenbreiten wurden gespeichert."));
}

TEST_F(ViewerFrame, LooksAndHelp) {
    WriteExport(FolderExport());
    {
        auto frame = MakeFrame();
        EXPECT_TRUE(frame->Action(Cmd::LookBlack)->isChecked());  // a fresh profile: look 8
        frame->RunCommand(Cmd::LookOfficeXp);
        EXPECT_TRUE(frame->Action(Cmd::LookOfficeXp)->isChecked());
        EXPECT_FALSE(frame->Action(Cmd::LookBlack)->isChecked());
        // The look is stored at once and does not wait for the window to close.
        EXPECT_EQ(m_store.GetInt(QStringLiteral("Misc"), QStringLiteral("LookId"), 0), 2);

        QDir(m_folder).mkpath(QStringLiteral("help"));
        QFile page(QDir(m_folder).filePath(QStringLiteral("help/order.html")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.close();
        frame->RunCommand(Cmd::HelpOrder);
        ASSERT_EQ(m_services.launcher.Calls().size(), 1U);
        EXPECT_EQ(m_services.launcher.Calls()[0].arguments, QStringList{page.fileName()});
        // An id without a page does nothing. Id 4 has a page whose file was not made here, so it
        // gives a message instead of a launch; a single box after both shows that 12345 stayed
        // silent.
        emit frame->Messages().ShowHelp(12345);
        emit frame->Messages().ShowHelp(4);
        EXPECT_EQ(m_services.launcher.Calls().size(), 1U);
        ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1U);
        EXPECT_TRUE(m_services.messageBoxes.ShownBoxes()[0].text.contains(QStringLiteral("bild_prop.html")));
    }
    auto again = MakeFrame();
    EXPECT_TRUE(again->Action(Cmd::LookOfficeXp)->isChecked());
}

}  // namespace
}  // namespace zv::viewer
