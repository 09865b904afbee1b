/*
 * Checks how a picture of an export is described in words and which dialogs open for it. The text
 * tests load the bytes of PropertiesExport into a CZvData and compare the results directly. The
 * ViewerForms tests write the same export to a temporary folder, make a main frame on it and drive
 * the properties, display options and price dialogs by commands, mouse, keys and menus. A script
 * for a dialog is armed first and runs inside the call that opens the dialog, while message boxes
 * and help launches are recorded by the scripted services and read afterwards.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "CDataBildPrice.h"
#include "CDiaBildInfo.h"
#include "CDiaOptionImage.h"
#include "CDiaPrice.h"
#include "CGdViewerCtrl.h"
#include "CMainFrame.h"
#include "CSettingsStore.h"
#include "CViewBildLst.h"
#include "CViewImage.h"
#include "CZvData.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "LookScope.h"
#include "PictureInfoTexts.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "ViewerCommandIds.h"
#include "ViewerDlgCDiaBildInfo.h"
#include "ViewerDlgCDiaOptionImage.h"
#include "ViewerDlgCDiaPrice.h"
#include "ViewerExport.h"
#include "WinTypes.h"

namespace zv::viewer {
namespace {

using fixture::ViewerExport;

// Section of the profile that holds both the kind of picture shown and the address entries of the
// price form.
const QString kMisc = QStringLiteral("Misc");

// Five pictures whose keywords show every case of the keyword text: aliases whose links stand apart, a
// keyword whose aliases are all gone, a link to a missing keyword, a picture whose links are split in
// two runs, and one without links.
ViewerExport PropertiesExport(std::int16_t mode, const QString& mediumPath) {
    // Mode 1 stands for a LAN export and mode 0 for a CD-ROM export; mediumPath becomes the path
    // of medium 2, the only one in the media list.
    ViewerExport data;
    data.mode = mode;
    data.pictures = {ViewerExport::Pic(21, "A-1", "2023\\a.jpg", "Zürich", "Gipfelkreuz"),
                     ViewerExport::Pic(22, "A-2", "fremd\\b.jpg", "Straße", "Mühle"),
                     ViewerExport::Pic(23, "A-3", "c.jpg"), ViewerExport::Pic(24, "A-4", "d.jpg"),
                     ViewerExport::Pic(25, "A-5", "e.jpg")};
    // Dates count days from 1 January 1900 as day 0, so 45000 is 17.03.2023. Times count seconds
    // from midnight: 3725 = 1 * 3600 + 2 * 60 + 5, which is 01:02:05.
    data.pictures[0].date = 45000;
    data.pictures[0].time = 3725;
    data.pictures[0].medium = 2;
    data.pictures[0].width = 1024;
    data.pictures[0].height = 768;
    data.pictures[0].dateNote = QStringLiteral("Frühjahr");
    data.pictures[0].description = QStringLiteral("Erste Zeile\r\nZweite Zeile");
    data.pictures[1].date = 0;
    data.pictures[1].time = -1;
    data.pictures[1].medium = 7;  // not in the media list
    // A negative width or height leaves the size text empty, even when the other one is set;
    // picture 23 has the same case with its height.
    data.pictures[1].width = -1;
    // 101 and 100 are the two sides of a limit: day 101 is shown as 12.04.1900, while day 100,
    // given to picture 24 below, counts as no date.
    data.pictures[2].date = 101;
    data.pictures[2].time = 0;
    data.pictures[2].medium = 2;
    data.pictures[2].height = -1;
    data.pictures[3].date = 100;
    data.pictures[3].time = 86399;
    data.keywords = {{1, "Berg"}, {2, "See"}, {3, "Wald"}, {4, "Größe"}};
    // Pairs of picture and keyword. Keyword 50 does not exist and is skipped in the text of
    // picture 22. The link of picture 25 cuts those of picture 24 in two, so its second run, with
    // keyword 1, is not reached.
    data.links = {{21, 1}, {21, 2}, {22, 3}, {22, 50}, {22, 4}, {24, 2}, {25, 1}, {24, 1}};
    data.aliases = {{1, "Gipfel"}, {2, "Alpen"}, {3, "Tümpel"}};
    // Pairs of keyword and alias. Keyword 1 gets both its aliases although {3, 98} lies between
    // them, unlike the picture links, where only the first run counts. Aliases 98 and 99 do not
    // exist, so keyword 3 ends up with the empty brackets of "WALD []".
    data.aliasLinks = {{1, 1}, {3, 98}, {1, 2}, {3, 99}, {4, 3}};
    data.media = {{.nr = 2, .path = mediumPath}};
    return data;
}

// Loads the export's bytes as the viewer does.
void LoadInto(CZvData& data, const ViewerExport& exported, const CSettingsStore& store) {
    // A named array, because QBuffer works on it by pointer and it has to live as long as the
    // buffer.
    QByteArray bytes = exported.Bytes();
    QBuffer buffer(&bytes);
    // ASSERT leaves only this helper, not the test that called it, so callers still check what
    // they take from data.
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_EQ(data.Load(buffer, nullptr, store), 0);
}

// Each row is one picture under one mode. The fields are independent: a missing date, size or
// medium empties or changes its own text and leaves the others as they are.
TEST(ViewerPictureInfo, TextsOfEachFieldFollowTheExport) {
    const CSettingsStore store(QStringLiteral("ZvView"));
    const struct {
        std::int16_t mode;
        int picture;
        const char* dateTime;
        const char* size;
        const char* file;
        const char* keywords;
    } cases[] = {
        {1, 21, "17.03.2023 01:02:05", "1024 x 768", "/srv/archiv/2023/a.jpg", "BERG [GIPFEL; ALPEN]; SEE"},
        // No date, no time: the blank between them stays. A medium the list lacks: the file as stored.
        {1, 22, " ", "", "fremd\\b.jpg", "WALD []; GRÖßE [TÜMPEL]"},
        {1, 23, "12.04.1900 00:00:00", "", "/srv/archiv/c.jpg", ""},
        // Only the run that begins at the picture's first link counts.
        {1, 24, " 23:59:59", "640 x 480", "d.jpg", "SEE"},
        // A CD-ROM export shows no file.
        {0, 21, "17.03.2023 01:02:05", "1024 x 768", "", "BERG [GIPFEL; ALPEN]; SEE"},
        {0, 22, " ", "", "", "WALD []; GRÖßE [TÜMPEL]"},
    };
    for (const auto& c : cases) {
        // Fresh data for each row, so nothing of the previous export can carry over.
        CZvData data;
        LoadInto(data, PropertiesExport(c.mode, QStringLiteral("/srv/archiv")), store);
        const CDataBild* picture = data.FindPicture(c.picture);
        ASSERT_NE(picture, nullptr) << c.picture;
        const CPictureInfoTexts texts = PictureInfoTextsOf(data, *picture);
        // Names the row in the failure message, since pictures 21 and 22 occur under both modes.
        const std::string at = "mode " + std::to_string(c.mode) + " picture " + std::to_string(c.picture);
        EXPECT_EQ(texts.dateTime, QString::fromUtf8(c.dateTime)) << at;
        EXPECT_EQ(texts.size, QString::fromUtf8(c.size)) << at;
        // For picture 21 the stored 2023\a.jpg is joined to the medium's path and its backslash
        // turned into a slash. Without a known medium the stored text stays untouched, backslash
        // included.
        EXPECT_EQ(texts.file, QString::fromUtf8(c.file)) << at;
        EXPECT_EQ(texts.keywords, QString::fromUtf8(c.keywords)) << at;
    }
}

// Takes away one of the two lists at a time, as the text needs both: links lead from the picture
// to the keyword numbers, and the keyword list gives their names.
TEST(ViewerPictureInfo, KeywordTextIsEmptyWithoutLinksOrKeywords) {
    const CSettingsStore store(QStringLiteral("ZvView"));
    ViewerExport exported = PropertiesExport(1, QString());
    exported.keywords.clear();
    CZvData withoutKeywords;
    LoadInto(withoutKeywords, exported, store);
    EXPECT_EQ(KeywordAliasText(withoutKeywords, 21), QString());

    exported = PropertiesExport(1, QString());
    exported.links.clear();
    CZvData withoutLinks;
    LoadInto(withoutLinks, exported, store);
    EXPECT_EQ(KeywordAliasText(withoutLinks, 21), QString());
    // Number 99 belongs to no picture; it gives an empty text as well and no failure.
    EXPECT_EQ(KeywordAliasText(withoutLinks, 99), QString());
}

// Zero is a real time, midnight, and has to be told from a negative number, which means no time
// and gives an empty text. 86399 is the last second of a day.
TEST(ViewerPictureInfo, TimeWithSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{-1, ""}, {-86400, ""}, {0, "00:00:00"}, {3725, "01:02:05"}, {86399, "23:59:59"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeWithSecondsText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

// A LAN export beside its viewer, with the pictures' files in a medium folder and thumbnails.
class ViewerForms : public ::testing::Test {
  protected:
    void SetUp() override {
        // The three folders are neighbours, so the medium and the thumbnails lie outside the
        // viewer's folder and are reached only by the paths written in the export.
        m_folder = QDir(m_dir.path()).filePath(QStringLiteral("ZvView"));
        m_medium = QDir(m_dir.path()).filePath(QStringLiteral("archiv"));
        m_thumbs = QDir(m_dir.path()).filePath(QStringLiteral("vorschau"));
        QDir().mkpath(m_folder);
    }
    // Has to run before MakeFrame, since the frame shows the export as soon as it is made. A
    // second call writes the export anew into the same folder, as the help test does to change the
    // mode.
    void WriteExport(std::int16_t mode) {
        ViewerExport data = PropertiesExport(mode, m_medium);
        data.thumbFolder = m_thumbs;
        data.WriteTo(m_folder);
        // Only picture 21, in the first row, gets both a file in the medium folder and a
        // thumbnail, so tests that switch between the two kinds stay on that row.
        fixture::WriteJpeg(QDir(m_medium).filePath(QStringLiteral("2023/a.jpg")), 40, 30, 0x336699);
        fixture::WriteJpeg(QDir(m_thumbs).filePath(QStringLiteral("21.jpg")), 8, 6, 0x990000);
        for (const auto& picture : data.pictures)
            fixture::WriteJpeg(QDir(m_folder).filePath(QStringLiteral("pics/") + picture.file), 20, 10,
                               0x008800);
    }
    std::unique_ptr<CMainFrame> MakeFrame() {
        // Profile entries a test wants seen at the start must be put into m_store before this
        // call. The fixed size leaves free space below the five rows, which the double click below
        // the last row needs.
        auto frame = std::make_unique<CMainFrame>(m_store, m_folder);
        frame->resize(1000, 700);
        return frame;
    }
    // A help page of the viewer, so that F1 reaches the launcher.
    QString WriteHelpPage(const QString& page) {
        // An empty file is enough: opening it for writing creates it, and the tests look only at
        // the name handed to the launcher.
        QDir(m_folder).mkpath(QStringLiteral("help"));
        QFile file(QDir(m_folder).filePath(QStringLiteral("help/") + page));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }
    static void PressF1(QWidget* widget) { QTest::keyClick(widget, Qt::Key_F1); }
    // Runs step and says whether it opened a modal dialog (which is closed at once).
    static bool OpensADialog(const std::function<void()>& step) {
        // The timer fires on the first turn of an event loop. If step opens a modal dialog, that
        // is the dialog's own loop, and the dialog is closed from inside; otherwise it is the
        // processEvents call after step.
        bool opened = false;
        QTimer::singleShot(0, qApp, [&opened] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                // Ends the dialog with a result that is neither OK nor Cancel, so that step can
                // return.
                dialog->done(-1);
            }
        });
        step();
        // Needed when step opened nothing: the timer is still pending then and would otherwise
        // fire after this function had returned, writing to a variable that is gone.
        QCoreApplication::processEvents();
        return opened;
    }

    // Members are built in this order and destroyed in reverse, so the look and the services are
    // there before the store and outlive it. The frames are locals of the tests and go before all
    // of them.
    test::LookScope m_look;
    test::CScriptedServices m_services;
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_medium;
    QString m_thumbs;
    CSettingsStore m_store{QStringLiteral("ZvView")};
};

// Opens the form in three ways, each time on a different row, so a form that kept the previous
// picture would be noticed: the command on row 0, a double click on row 1 and the message on row
// 2. The cases without a marked row follow.
TEST_F(ViewerForms, PropertiesShowTheSelectedPicture) {
    WriteExport(1);
    WriteHelpPage(QStringLiteral("dia_option_image.html"));
    auto frame = MakeFrame();
    frame->show();  // the double click needs the list on screen
    CViewBildLst& list = *frame->ListView();
    // A new frame has marked the first row by itself, so the command has a picture without any
    // selection by the test.
    ASSERT_EQ(list.CurrentRow(), 0);
    ASSERT_TRUE(frame->Action(Cmd::PictureProperties)->isEnabled());
    test::WhenModal([this](CDialogBase& d) {
        test::ExpectControlsInside(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Eigenschaften Bild"));
        const std::pair<int, QString> fields[] = {
            {DlgCDiaBildInfo::Number, QStringLiteral("A-1")},
            {DlgCDiaBildInfo::DateTime, QStringLiteral("17.03.2023 01:02:05")},
            {DlgCDiaBildInfo::DateNote, QStringLiteral("Frühjahr")},
            {DlgCDiaBildInfo::Place, QStringLiteral("Zürich")},
            {DlgCDiaBildInfo::Title, QStringLiteral("Gipfelkreuz")},
            {DlgCDiaBildInfo::Description, QStringLiteral("Erste Zeile\r\nZweite Zeile")},
            {DlgCDiaBildInfo::Size, QStringLiteral("1024 x 768")},
            {DlgCDiaBildInfo::File, QDir(m_medium).filePath(QStringLiteral("2023/a.jpg"))},
            {DlgCDiaBildInfo::Keywords, QStringLiteral("BERG [GIPFEL; ALPEN]; SEE")},
        };
        for (const auto& [id, text] : fields) {
            // The description is stored with \r\n, but a text edit hands its lines back with \n
            // alone, so the expected text is brought to the same form.
            EXPECT_EQ(d.GetDlgItemText(id),
                      QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
                << id;
            const QWidget* field = d.GetDlgItem(id);
            const auto* line = qobject_cast<const QLineEdit*>(field);
            const auto* plain = qobject_cast<const QPlainTextEdit*>(field);
            // Single-line and multi-line fields are different widgets, and either kind has to be
            // read-only. A field of another kind gives two null pointers and fails as well.
            EXPECT_TRUE((line && line->isReadOnly()) || (plain && plain->isReadOnly())) << id;
        }
        // F1 on a field inside the form, not on the form itself, so the key has to find its way up
        // to the dialog's help.
        PressF1(d.GetDlgItem(DlgCDiaBildInfo::Keywords));
        zv::test::SaveScreenshot(&d, QStringLiteral("ZvView-CDiaBildInfo"));
        test::Click(d, IDOK);
    });
    // The script above runs during this call; the launcher is read only after it has returned.
    frame->RunCommand(Cmd::PictureProperties);
    ASSERT_EQ(m_services.launcher.Calls().size(), 1U);
    // The properties form opens the same help page as the display options.
    EXPECT_TRUE(
        m_services.launcher.Calls()[0].arguments.join(' ').endsWith(QStringLiteral("dia_option_image.html")));

    // Double click on a row, and the frame's properties message, open it for the row's picture.
    list.SelectRow(1);
    // The rectangle is in coordinates of the viewport, which is why the mouse events go there and
    // not to the list.
    const QRect second = list.visualRect(list.Model().index(1, 0));
    test::WhenModal([](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildInfo::Number), QStringLiteral("A-2"));
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildInfo::File), QStringLiteral("fremd\\b.jpg"));
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildInfo::Keywords), QStringLiteral("WALD []; GRÖßE [TÜMPEL]"));
        test::Click(d, IDOK);
    });
    // As the window system sends it: a click, then the second press as the double click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, second.center());
    list.SelectRow(2);
    test::WhenModal([](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildInfo::Number), QStringLiteral("A-3"));
        test::Click(d, IDOK);
    });
    emit frame->Messages().PictureProperties();
    // Also sets the base for the count further down: the boxes found there can come only from the
    // steps without a marked row.
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().empty());

    // Without a marked row the user is asked to mark one: by the command, and by a double click below the
    // last row (whose first click takes the mark away).
    list.selectionModel()->clearSelection();
    ASSERT_EQ(list.CurrentRow(), -1);
    EXPECT_FALSE(OpensADialog([&frame] { frame->RunCommand(Cmd::PictureProperties); }));
    // Marks a row again, so that the double click below starts with a picture and loses it by its
    // own first click.
    list.SelectRow(0);
    const QPoint below(5, list.viewport()->height() - 5);
    // Makes sure that the point is really below the last row; on a row the double click would open
    // the form.
    ASSERT_FALSE(list.indexAt(below).isValid());
    EXPECT_FALSE(OpensADialog([&list, below] {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, below);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, below);
    }));
    // One box from the command and one from the double click, so its first click alone must not
    // ask.
    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 2U);
    for (const auto& box : m_services.messageBoxes.ShownBoxes()) {
        EXPECT_EQ(box.text, QStringLiteral("Bitte markieren Sie einen Eintrag in der Bildliste !"));
        EXPECT_EQ(box.caption, QStringLiteral("Information"));
    }
}

// Runs script on the pop-up menu once it is shown: looked for on each turn of the event loop, so that it
// does not matter in which turn the menu appears.
void WhenPopupMenu(const std::function<void(QMenu&)>& script, int tries = 2000) {
    // The script is captured by value, because this function returns long before the menu is
    // there.
    QTimer::singleShot(0, qApp, [script, tries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) {
            // Looks again on the next turn with one try less. Starting at 2000, the last look has
            // 0 tries left and reports a failure, so a menu that never comes does not keep the
            // test waiting for ever.
            if (tries > 0)
                WhenPopupMenu(script, tries - 1);
            else
                ADD_FAILURE() << "no pop-up menu opened";
            return;
        }
        script(*menu);
    });
}

// Both panes have to offer the properties as first entry and open them for the marked row, A-2,
// whatever lies under the point where the menu is asked for.
TEST_F(ViewerForms, ContextMenusOfListAndPictureOpenTheProperties) {
    WriteExport(1);
    auto frame = MakeFrame();
    frame->show();
    // Row 1 and not the row marked at start, so that a menu which went back to the first picture
    // would show A-1.
    frame->ListView()->SelectRow(1);
    // The list gets the event on its viewport, where a scroll area receives its mouse and menu
    // events, and the image view on itself. Both are brought to QWidget* to fit one list.
    for (QWidget* pane : {frame->ListView()->viewport(), static_cast<QWidget*>(frame->ImageView())}) {
        const std::string name = pane->metaObject()->className();
        QStringList entries;
        bool shown = false;
        // Once the menu runs (however many turns of the event loop it takes to show): its entries, then
        // "Eigenschaften..." chosen by the keyboard. The pointer stays off the menu, so that no hover moves
        // the active entry.
        QCursor::setPos(QPoint(0, 0));
        WhenPopupMenu([&entries, &shown](QMenu& menu) {
            for (QAction* action : menu.actions())
                if (!action->isSeparator()) entries << action->text();
            // Armed before the key press, since choosing the entry may open the form before
            // keyClick returns.
            test::WhenModalNamed(QStringLiteral("CDiaBildInfo"), [&shown](CDialogBase& d) {
                shown = true;
                EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildInfo::Number), QStringLiteral("A-2"));
                test::Click(d, IDOK);
            });
            // Return triggers the active action, and a menu just opened need not have one, so the
            // first is made active and checked.
            menu.setActiveAction(menu.actions().constFirst());
            ASSERT_EQ(menu.activeAction(), menu.actions().constFirst());
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        // Carries the point twice, in coordinates of the pane and of the screen, as a real event
        // would.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), pane->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(pane, &event);
        QCoreApplication::processEvents();
        // Asserted before constFirst, which must not be called on an empty list.
        ASSERT_FALSE(entries.isEmpty()) << name;
        EXPECT_EQ(entries.constFirst(), QStringLiteral("Eigenschaften...")) << name;
        EXPECT_TRUE(shown) << name;
    }
}

// Follows ImageType from the profile to the view, into the dialog and back. Each row states the
// file shown before and after, so a choice that is stored but not shown fails, and so does one
// shown but not stored.
TEST_F(ViewerForms, DisplayOptionsFollowAndSetThePictureKind) {
    WriteExport(1);
    const QString detail = QDir(m_medium).filePath(QStringLiteral("2023/a.jpg"));
    const QString preview = QDir(m_thumbs).filePath(QStringLiteral("21.jpg"));
    const struct {
        int stored;            // ImageType in the profile at start
        QString shownAtStart;  // the file the picture view shows
        bool originalChecked;
        int choose;  // the radio button clicked, 0 for none
        int button;  // OK or Cancel
        int storedAfter;
        QString shownAfter;
    } cases[] = {
        {32790, detail, true, DlgCDiaOptionImage::Preview, IDOK, 32791, preview},
        {32791, preview, false, DlgCDiaOptionImage::Original, IDOK, 32790, detail},
        {32791, preview, false, DlgCDiaOptionImage::Original, IDCANCEL, 32791, preview},
        // Kind 5 shows the preview chosen while the view builds the detail path.
        {5, detail, false, 0, IDOK, 32791, preview},
        {5, detail, false, DlgCDiaOptionImage::Original, IDOK, 32790, detail},
    };
    for (const auto& c : cases) {
        // Put before the frame is made, because the frame reads the stored kind at its start.
        m_store.PutInt(kMisc, QStringLiteral("ImageType"), c.stored);
        auto frame = MakeFrame();
        const std::string at = std::to_string(c.stored) + " -> " + std::to_string(c.storedAfter);
        // The first row is marked at start, so the path is that of picture 21, whose two files
        // tell the kinds apart.
        EXPECT_EQ(frame->ImageView()->LastPath(), c.shownAtStart) << at;
        ASSERT_TRUE(frame->Action(Cmd::DisplayOptions)->isEnabled()) << at;
        test::WhenModal([&c, &at](CDialogBase& d) {
            test::ExpectControlsInside(d);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Optionen Anzeige digitales Bild"));
            EXPECT_EQ(d.IsDlgButtonChecked(DlgCDiaOptionImage::Original), c.originalChecked) << at;
            // One button is the opposite of the other, so with kind 5 exactly one is still
            // checked.
            EXPECT_EQ(d.IsDlgButtonChecked(DlgCDiaOptionImage::Preview), !c.originalChecked) << at;
            // With 0 nothing is clicked and OK takes what the dialog showed: kind 5 has Preview
            // checked, so plain OK turns the stored value into 32791.
            if (c.choose != 0) d.Item<QRadioButton>(c.choose)->click();
            test::Click(d, c.button);
        });
        frame->RunCommand(Cmd::DisplayOptions);
        // Three places must agree after the dialog: the profile, the options of the loaded data
        // and the view. Cancel leaves all of them at the old value.
        EXPECT_EQ(m_store.GetInt(kMisc, QStringLiteral("ImageType"), 0), c.storedAfter) << at;
        EXPECT_EQ(frame->Data().GetOptions().GetImageType(), c.storedAfter) << at;
        EXPECT_EQ(frame->ImageView()->LastPath(), c.shownAfter) << at;
        // The two commands act as a pair, with 32791 checking the preview and 32790 the detail
        // picture.
        EXPECT_EQ(frame->Action(Cmd::ShowPreviewPicture)->isChecked(), c.storedAfter == 32791) << at;
        EXPECT_EQ(frame->Action(Cmd::ShowDetailPicture)->isChecked(), c.storedAfter == 32790) << at;
    }
}

// The inner block ends the first frame before the export is written again with the other mode, so
// no frame is alive on files that change under it.
TEST_F(ViewerForms, DisplayOptionsShowTheirHelpAndOnlyForALanExport) {
    WriteExport(1);
    const QString page = WriteHelpPage(QStringLiteral("dia_option_image.html"));
    {
        auto frame = MakeFrame();
        test::WhenModal([](CDialogBase& d) {
            PressF1(d.GetDlgItem(DlgCDiaOptionImage::Preview));
            zv::test::SaveScreenshot(&d, QStringLiteral("ZvView-CDiaOptionImage"));
            test::Click(d, IDCANCEL);
        });
        frame->RunCommand(Cmd::DisplayOptions);
        ASSERT_EQ(m_services.launcher.Calls().size(), 1U);
        // The page's full path is the only argument passed.
        EXPECT_EQ(m_services.launcher.Calls()[0].arguments, QStringList{page});
    }
    WriteExport(0);
    auto frame = MakeFrame();
    EXPECT_FALSE(frame->Action(Cmd::DisplayOptions)->isEnabled());
    // RunCommand does not go through the disabled menu item, so the command itself has to refuse
    // too.
    EXPECT_FALSE(OpensADialog([&frame] { frame->RunCommand(Cmd::DisplayOptions); }));
    // The properties stay: they hold no file in a CD-ROM export.
    test::WhenModal([](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildInfo::Number), QStringLiteral("A-1"));
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildInfo::File), QString());
        test::Click(d, IDOK);
    });
    frame->RunCommand(Cmd::PictureProperties);
}

// Covers the form from start to end: filling from the profile, the list of uses, the length
// limits, Send, Close, and a profile left as it was.
TEST_F(ViewerForms, PriceFormTakesTheAddressFromTheProfile) {
    WriteExport(1);
    const std::pair<const char*, const char*> profile[] = {
        {"Firma", "Bildagentur Süd"},     {"Name", "Anna Müller"}, {"Adresse", "Hauptstraße 5"},
        {"PlzOrt", "CH / 8001 / Zürich"}, {"Telefon", "044 123"},  {"EMail", "anna@example.org"},
    };
    // The keys are plain ASCII, while the values hold umlauts and must be read as UTF-8.
    for (const auto& [key, value] : profile)
        m_store.PutString(kMisc, QString::fromLatin1(key), QString::fromUtf8(value));
    // Read before a frame exists, so that a change made by the frame or the form shows up in the
    // comparison at the end.
    const QString profileBefore = [this] {
        QFile file(m_store.FilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    auto frame = MakeFrame();
    // The address comes from the profile, but the picture number comes from the marked row, so a
    // row other than the first is used.
    frame->ListView()->SelectRow(1);
    test::WhenModal([](CDialogBase& d) {
        test::ExpectControlsInside(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Preisanfrage"));
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaPrice::PictureNumber), QStringLiteral("A-2"));
        const std::pair<int, const char*> fields[] = {
            {DlgCDiaPrice::Company, "Bildagentur Süd"},
            {DlgCDiaPrice::Name, "Anna Müller"},
            {DlgCDiaPrice::Address, "Hauptstraße 5"},
            {DlgCDiaPrice::Place, "CH / 8001 / Zürich"},
            {DlgCDiaPrice::Phone, "044 123"},
            {DlgCDiaPrice::EMail, "anna@example.org"},
            {DlgCDiaPrice::Use, ""},
            {DlgCDiaPrice::Format, ""},
            {DlgCDiaPrice::PrintRun, ""},
            {DlgCDiaPrice::Remarks, ""},
        };
        for (const auto& [id, text] : fields) EXPECT_EQ(d.GetDlgItemText(id), QString::fromUtf8(text)) << id;

        auto* use = d.Item<QComboBox>(DlgCDiaPrice::Use);
        // Editable, so a use outside the list can be typed; the length test below relies on the
        // line edit that comes with it.
        ASSERT_TRUE(use->isEditable());
        QStringList uses;
        for (int i = 0; i < use->count(); ++i) uses << use->itemText(i);
        EXPECT_EQ(uses, QStringList({"Tages- und Wochenzeitungen",
                                     "Zeitschriften, Illustrierte, Magazine",
                                     "Kunden- und Mitgliederzeitschriften",
                                     "Inserate",
                                     "Prospekte, Firmenbroschüren, Geschäftsberichte, Kataloge",
                                     "Reiseprospekte und -kataloge",
                                     "Pressemappen, PR-Fotos",
                                     "Präsentationen",
                                     "TV-Spot, audiovisuelle Werbung",
                                     "Fernsehen, redaktionell",
                                     "Filme, Videos",
                                     "Ton- und Bildträgerhüllen (Cover für CD, MC, CD-ROM, etc.)",
                                     "Internet redaktionell",
                                     "Internet Werbung",
                                     "CD-ROM",
                                     "Displays und Plakate",
                                     "Ausstellungen und Veranstaltungen",
                                     "Bücher, Bildbände, Ausstellungskataloge",
                                     "Postkarten, Glückwunschkarten",
                                     "Kalender"}));

        zv::test::SaveScreenshot(&d, QStringLiteral("ZvView-CDiaPrice"));
        // Typed texts stop at each field's length.
        const struct {
            int id;
            int maxLength;
        } limits[] = {{DlgCDiaPrice::Use, 100},     {DlgCDiaPrice::Format, 30},  {DlgCDiaPrice::PrintRun, 20},
                      {DlgCDiaPrice::Remarks, 200}, {DlgCDiaPrice::Company, 50}, {DlgCDiaPrice::Name, 50},
                      {DlgCDiaPrice::Address, 50},  {DlgCDiaPrice::Place, 50},   {DlgCDiaPrice::Phone, 30},
                      {DlgCDiaPrice::EMail, 50}};
        // Each field gets five characters more than it takes: for Format 35 are typed and 30 stay.
        // Every one of them accepts letters, the print run too.
        for (const auto& limit : limits) {
            QWidget* field = d.GetDlgItem(limit.id);
            QWidget* typed = field;
            // Keys have to reach the line edit inside the combo box. No entry of its list begins
            // with x, so completion adds nothing to the typed text.
            if (auto* combo = qobject_cast<QComboBox*>(field)) typed = combo->lineEdit();
            // Emptied first, because the address fields hold the profile's texts; these would use
            // up part of the length and spoil the comparison with a row of x.
            if (auto* line = qobject_cast<QLineEdit*>(typed)) line->clear();
            if (auto* plain = qobject_cast<QPlainTextEdit*>(typed)) plain->clear();
            QTest::keyClicks(typed, QString(limit.maxLength + 5, QLatin1Char('x')));
            EXPECT_EQ(d.GetDlgItemText(limit.id), QString(limit.maxLength, QLatin1Char('x'))) << limit.id;
        }
        // Sending has no action: the form stays open.
        test::Click(d, DlgCDiaPrice::Send);
        EXPECT_TRUE(d.isVisible());
        // The form is modal, so RunCommand returns only once this has closed it. The texts typed
        // above are still in the fields then, which gives the profile check something to find.
        test::Click(d, DlgCDiaPrice::Close);
    });
    frame->RunCommand(Cmd::PriceRequest);
    // No menu item or button offers the command.
    EXPECT_TRUE(frame->Action(Cmd::PriceRequest)->associatedObjects().isEmpty());
    // Nothing typed is kept.
    QFile after(m_store.FilePath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(after.readAll()), profileBefore);

    // The list handles the command alike; without a marked row nothing opens.
    test::WhenModal([](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaPrice::PictureNumber), QStringLiteral("A-2"));
        test::Click(d, DlgCDiaPrice::Close);
    });
    frame->ListView()->RequestPrice();
    frame->ListView()->selectionModel()->clearSelection();
    EXPECT_FALSE(OpensADialog([&frame] { frame->RunCommand(Cmd::PriceRequest); }));
    // Unlike the properties, the price request stays silent without a marked row and asks for
    // nothing.
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().empty());
}

// Needs a profile without address entries. The contact data and the form are made directly from
// the store, so no frame takes part and the picture number has to be set by hand.
TEST_F(ViewerForms, PriceFormWithoutAnAddressInTheProfile) {
    WriteExport(0);
    CDataBildPrice contact;
    contact.Load(m_store);
    for (const QString& text : {contact.GetCompany(), contact.GetName(), contact.GetAddress(),
                                contact.GetPlace(), contact.GetPhone(), contact.GetEMail()})
        EXPECT_EQ(text, QString());
    CDiaPrice form(m_store);
    // B-7 is in no export of these tests; the form shows the number it is given and looks nothing
    // up.
    form.SetPictureNumber(QStringLiteral("B-7"));
    test::RunModal(form, [](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaPrice::PictureNumber), QStringLiteral("B-7"));
        for (const int id : {DlgCDiaPrice::Company, DlgCDiaPrice::Name, DlgCDiaPrice::Address,
                             DlgCDiaPrice::Place, DlgCDiaPrice::Phone, DlgCDiaPrice::EMail})
            EXPECT_EQ(d.GetDlgItemText(id), QString()) << id;
        // The list of uses belongs to the form and is complete without any profile entry.
        EXPECT_EQ(d.Item<QComboBox>(DlgCDiaPrice::Use)->count(), 20);
        test::Click(d, DlgCDiaPrice::Close);
    });
    // Reading a missing entry must not create it, neither by Load nor by closing the form.
    EXPECT_FALSE(m_store.Contains(kMisc, QStringLiteral("Firma")));
}

}  // namespace
}  // namespace zv::viewer
