/*
 * Drives the image import dialog through its own controls and checks what it shows, stores and
 * imports. A test first puts files, archive rows and saved settings in place, because the dialog
 * reads them while it opens; the fixture then runs it modally and hands it to a script that
 * clicks, compares and finally closes it. Answers to message boxes and handlers for nested dialogs
 * have to be set before the click that brings them up, since that click returns only after they
 * are closed. Results are read from the lists, the archive, the settings store and a hub that
 * records the application's messages.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>

#include "ArchiveFixture.h"
#include "CAppData.h"
#include "CDiaImageImport.h"
#include "CDiaStatus1Break.h"
#include "CGdViewerCtrl.h"
#include "CSettingsStore.h"
#include "CommandIds.h"
#include "CommandList.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaImageImport.h"
#include "DlgCDiaImageImportReport.h"
#include "DlgCDiaMedium.h"
#include "DlgCDiaStatus1Break.h"
#include "DlgCDiaStichwortBildNr.h"
#include "DlgCDiaStichwortDet.h"
#include "FakePasswordVault.h"
#include "ICommandRegistry.h"
#include "ImageImportFixture.h"
#include "ImportCommands.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv::test {
namespace {

namespace Dlg = DlgCDiaImageImport;

// Both the marking buttons of the file list and the "<" button of the keywords answer with this
// text when nothing is selected.
const QString kSelectEntry = QStringLiteral("Markieren Sie bitte einen Eintrag !");

// The import dialog on the fixture's archive, opened at the card folder through its saved settings.
class ImageImportDialog : public ImageImportFixture {
  protected:
    // The base set-up runs first because m_folder is used here. The store's name contains the name
    // of the running test, so that settings saved by one test do not turn up in another. A test
    // can still overwrite the path before it calls Open.
    void SetUp() override {
        ImageImportFixture::SetUp();
        m_store = std::make_unique<CSettingsStore>(
            QStringLiteral("ImportDialog_") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_store->PutString(QStringLiteral("Import"), QStringLiteral("Path"), m_folder);
    }

    // Runs the dialog; script is called once its opening steps have run, and must close it.
    int Open(const std::function<void(CDiaImageImport&)>& script,
             const QString& layout = CDiaImageImport::TallTemplate()) {
        // The dialog gets pointers to options that belong to the fixture, so they outlive it and a
        // test can change them before the call. The dialog itself is gone when Open returns:
        // whatever a test needs from it later must be copied out inside the script.
        CDiaImageImport dialog(layout, m_db, *m_store);
        dialog.SetOptionDigital(&m_digital);
        dialog.SetOptionExif(&m_exif);
        dialog.SetOptionBildNr(&m_bildNr);
        dialog.SetOptionThumb(&m_thumb);
        dialog.SetDataDefault(&m_defaults);
        dialog.SetThreads(1);
        return RunModal(dialog, [&](CDialogBase& d) {
            // The start steps run after the dialog is shown, so the script waits up to 5 seconds
            // for them. EXPECT is used because ASSERT would leave the lambda before the script,
            // and the script is what closes the modal dialog.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.IsStartPending(); }, 5000));
            script(static_cast<CDiaImageImport&>(d));
        });
    }

    static QListWidget* Files(CDialogBase& d) { return d.Item<QListWidget>(Dlg::FileList); }

    // The entries as "name" with "+" for a check mark, "*" for a selection, and the turn when not 0.
    static QStringList Entries(CDialogBase& d) {
        QStringList result;
        for (int i = 0; i < Files(d)->count(); ++i) {
            const QListWidgetItem* item = Files(d)->item(i);
            QString text = item->text();
            if (item->checkState() == Qt::Checked) text += u'+';
            if (item->isSelected()) text += u'*';
            // The turn is the counter of quarter turns kept with the entry. A checked and selected
            // file with counter 7 reads "a.jpg+*@7".
            if (const int turn = item->data(Qt::UserRole).toInt()) text += u'@' + QString::number(turn);
            result << text;
        }
        return result;
    }

    // The entries in name order: the list's own order follows the collation of the locale.
    static QStringList SortedEntries(CDialogBase& d) {
        QStringList entries = Entries(d);
        entries.sort();
        return entries;
    }

    static QStringList Keywords(CDialogBase& d) {
        QStringList names;
        const auto* list = d.Item<QListWidget>(Dlg::DefaultKeywords);
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }

    // The picture number is derived from the key: key 7 becomes "P7", which is what a test types
    // to find that picture. The file path is stored as given, and the file need not exist.
    void AddPicture(int nr, const QString& file) {
        ExecSql(*m_connection,
                QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiFilePict) VALUES (?, ?, ?)"),
                {nr, QStringLiteral("P%1").arg(nr), file});
    }
    // Parent 0 makes an entry of level 1, any other parent one of level 2, so this helper builds
    // trees of at most two levels. The sort value equals the key. Callers pass -1 as keyword for
    // an entry that has no keyword row.
    void AddNode(int nr, int parent, int keyword, const QString& name) {
        ExecSql(
            *m_connection,
            QStringLiteral("INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, "
                           "KT_NrStichwort) VALUES (?, ?, ?, ?, ?, ?)"),
            {nr, parent, parent == 0 ? 1 : 2, nr, name, keyword});
    }

    std::unique_ptr<CSettingsStore> m_store;
    // Takes the place of the real message boxes: a test queues the answer, then reads the texts
    // that were shown. Texts pile up until Clear is called, so a test clears them before the click
    // it wants to judge.
    CScriptedServices m_services;
    // The keyword choosers keep their own choices in the application's settings.
    CAppData m_appData{NoVault()};
    // Must stay below m_appData, which it refers to: members are destroyed in reverse order, so
    // the scope ends while the data still exists.
    CAppDataScope m_appDataScope{m_appData};
};

TEST_F(ImageImportDialog, ListsImageFilesAndHidesImportedNamesWhateverTheirLetterCase) {
    // The names cover listed and unlisted endings in both letter cases: e.xmp and f.txt stay out,
    // as does the folder x.jpg made below. Two names differ in letter case only, so the expected
    // six entries need a file system that keeps them apart.
    for (const char* name : {"A.JPG", "b.jpeg", "c.tif", "d.cr2", "e.xmp", "f.txt", "IMG_1.JPG", "img_1.jpg"})
        WriteBytes(QString::fromLatin1(name), "x");
    ASSERT_TRUE(QDir(m_folder).mkdir(QStringLiteral("x.jpg")));
    // Stored paths of both separators, in other folders.
    AddPicture(1, QStringLiteral("D:\\Fotos\\IMG_1.JPG"));
    AddPicture(2, QStringLiteral("/elsewhere/c.tif"));
    m_services.messageBoxes.Clear();
    Open([&](CDiaImageImport& d) {
        EXPECT_EQ(d.Folder(), m_folder);
        // The sort goes by character code, which puts capitals before small letters. The star
        // shows that opening selected A.JPG.
        EXPECT_EQ(SortedEntries(d),
                  (QStringList{"A.JPG*", "IMG_1.JPG", "b.jpeg", "c.tif", "d.cr2", "img_1.jpg"}));
        Click(d, Dlg::HideImported);
        // The two stored names remove three of the six entries: c.tif, and both spellings of
        // img_1.jpg through the one stored IMG_1.JPG. The selection on A.JPG survives the refill.
        EXPECT_EQ(SortedEntries(d), (QStringList{"A.JPG*", "b.jpeg", "d.cr2"}));
        Click(d, Dlg::HideImported);
        EXPECT_EQ(Files(d)->count(), 6);
        Click(d, IDCANCEL);
    });
}

TEST_F(ImageImportDialog, NavigationAndMarkingButtons) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) WriteCamera(QString::fromLatin1(name));
    Open([&](CDiaImageImport& d) {
        // The rows build on each other, so their order matters. Stepping past either end stays
        // where it is. Moving changes the selection but leaves check marks alone, "check all" also
        // selects everything, "uncheck selected" keeps the selection, and "uncheck all" drops it.
        const struct {
            int button;
            QStringList entries;
        } steps[] = {
            {Dlg::NextFile, {"a.jpg", "b.jpg*", "c.jpg", "d.jpg"}},
            {Dlg::LastFile, {"a.jpg", "b.jpg", "c.jpg", "d.jpg*"}},
            {Dlg::NextFile, {"a.jpg", "b.jpg", "c.jpg", "d.jpg*"}},
            {Dlg::PreviousFile, {"a.jpg", "b.jpg", "c.jpg*", "d.jpg"}},
            {Dlg::CheckSelected, {"a.jpg", "b.jpg", "c.jpg+*", "d.jpg"}},
            {Dlg::FirstFile, {"a.jpg*", "b.jpg", "c.jpg+", "d.jpg"}},
            {Dlg::PreviousFile, {"a.jpg*", "b.jpg", "c.jpg+", "d.jpg"}},
            {Dlg::CheckAll, {"a.jpg+*", "b.jpg+*", "c.jpg+*", "d.jpg+*"}},
            {Dlg::UncheckSelected, {"a.jpg*", "b.jpg*", "c.jpg*", "d.jpg*"}},
            {Dlg::CheckAll, {"a.jpg+*", "b.jpg+*", "c.jpg+*", "d.jpg+*"}},
            {Dlg::UncheckAll, {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}},
        };
        for (const auto& step : steps) {
            Click(d, step.button);
            EXPECT_EQ(Entries(d), step.entries) << step.button;
        }
        // The current file is the one shown.
        Click(d, Dlg::LastFile);
        // Viewer and list have to agree after a move; the viewer names the file by its full path.
        EXPECT_EQ(d.Viewer()->GetFileName(), m_folder + QStringLiteral("/d.jpg"));
        // Marking needs a selected entry.
        Files(d)->clearSelection();
        // Both buttons are pressed before the texts are compared, so exactly two equal messages
        // are expected, and the entries must be the same as before.
        m_services.messageBoxes.Clear();
        Click(d, Dlg::CheckSelected);
        Click(d, Dlg::UncheckSelected);
        EXPECT_EQ(m_services.messageBoxes.Texts(), (QStringList{kSelectEntry, kSelectEntry}));
        ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 2u);
        EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Information"));
        EXPECT_EQ(Entries(d), (QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
        Click(d, IDCANCEL);
    });
}

TEST_F(ImageImportDialog, RotationButtonsCountTurnsAndTurnThePreview) {
    // The picture is wider than high, so an odd number of quarter turns shows in its size: 48 x 32
    // becomes 32 x 48.
    WriteCamera(QStringLiteral("a.jpg"), CameraMeta(), QSize(48, 32));
    WriteCamera(QStringLiteral("b.jpg"), CameraMeta(), QSize(48, 32));
    Open([&](CDiaImageImport& d) {
        CGdViewerCtrl* view = d.Viewer();
        // The picture may arrive after the entry was selected. Without the wait its size could be
        // read too early.
        view->WaitForPicture();
        ASSERT_EQ(view->Picture().size(), QSize(48, 32));
        // The counter adds up and is not brought back below 4: 1, then 1 + 2 = 3, 3 + 3 = 6, 6 + 1
        // = 7. What is seen follows the remainder: 6 leaves 2, a half turn with the old size, and
        // 7 leaves 3, with the sides swapped.
        const struct {
            int button;
            int counter;
            QSize shown;
        } steps[] = {{Dlg::Rotate90, 1, {32, 48}},
                     {Dlg::Rotate180, 3, {32, 48}},
                     {Dlg::Rotate270, 6, {48, 32}},
                     {Dlg::Rotate90, 7, {32, 48}}};
        for (const auto& step : steps) {
            Click(d, step.button);
            EXPECT_EQ(Files(d)->item(0)->data(Qt::UserRole).toInt(), step.counter) << step.button;
            EXPECT_EQ(view->Picture().size(), step.shown) << step.button;
        }
        // Shown again, the file comes turned by its counter (7: three quarter turns).
        Click(d, Dlg::NextFile);
        Click(d, Dlg::FirstFile);
        // Going to the next file and back loads the picture again, so the wait is needed once more
        // before the size says anything.
        view->WaitForPicture();
        EXPECT_EQ(view->Picture().size(), QSize(32, 48));
        // Without a current entry the buttons do nothing.
        Files(d)->setCurrentItem(nullptr);
        // The counter stays at 7 and the preview keeps its picture. Dropping the current item also
        // dropped the selection, which is why the text below has no star.
        Click(d, Dlg::Rotate90);
        EXPECT_EQ(Entries(d), (QStringList{"a.jpg@7", "b.jpg"}));
        EXPECT_EQ(view->Picture().size(), QSize(32, 48));
        Click(d, IDCANCEL);
    });
}

TEST_F(ImageImportDialog, PreviewFillsItsHostAlsoAfterTheDialogGrew) {
    WriteCamera(QStringLiteral("a.jpg"), CameraMeta(), QSize(48, 32));
    Open([&](CDiaImageImport& d) {
        QWidget* host = d.GetDlgItem(Dlg::Preview);
        CGdViewerCtrl* view = d.Viewer();
        ASSERT_EQ(view->parentWidget(), host);
        // The viewer has to cover the inside of its host exactly. Layout changes take effect
        // through the event loop, so this is polled and not checked just once.
        const auto fills = [&] { return view->geometry() == host->contentsRect(); };
        EXPECT_TRUE(QTest::qWaitFor(fills, 2000));
        const QSize before = host->size();
        d.resize(d.width() + 200, d.height() + 150);
        // Both conditions are needed: directly after the resize the host may still have its old
        // size, and the viewer would fill that one too.
        EXPECT_TRUE(QTest::qWaitFor([&] { return host->size() != before && fills(); }, 2000));
        EXPECT_GT(host->height(), before.height());
        // The picture is fitted into the larger view.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return view->PictureRect().height() > before.height() / 2.0; }, 2000));
        // Turned, the picture is 32 x 48 and upright, so the height is the side that meets the
        // edge of the view when it is fitted. The slack of one and two pixels allows for rounding.
        Click(d, Dlg::Rotate90);
        Click(d, Dlg::ZoomFit);
        EXPECT_EQ(view->Picture().size(), QSize(32, 48));
        EXPECT_LE(view->PictureRect().height(), view->height() + 1);
        EXPECT_NEAR(view->PictureRect().height(), view->height(), 2);
        Click(d, IDCANCEL);
    });
}

TEST_F(ImageImportDialog, MediumGroupDisablesTheOperationWithoutMediumAndRefillsAfterItsDialogs) {
    // The medium and the settings must exist before Open: the dialog picks medium 3 from the saved
    // number, and the saved file operation 0 stands for copying.
    AddMedium(3, m_mediumFolder);
    m_store->PutInt(QStringLiteral("Import"), QStringLiteral("Medium"), 3);
    m_store->PutInt(QStringLiteral("Import"), QStringLiteral("FileOperation"), 0);
    // Made before the dialog and alive after it, so that the posted messages can be counted at the
    // end.
    CRecordingHub hub;
    Open([&](CDiaImageImport& d) {
        auto* combo = d.Item<QComboBox>(Dlg::Medium);
        EXPECT_EQ(combo->currentData().toInt(), 3);
        EXPECT_TRUE(d.IsDlgButtonChecked(Dlg::CopyFile));
        EXPECT_TRUE(d.GetDlgItem(Dlg::CopyFile)->isEnabled());
        // Entry 0 stands for no medium. Choosing it disables both radio buttons and moves the mark
        // from copying to keeping, so a copy without a target cannot stay chosen.
        combo->setCurrentIndex(0);
        EXPECT_EQ(combo->currentText(), QStringLiteral(" Kein Bildmedium"));
        EXPECT_FALSE(d.GetDlgItem(Dlg::CopyFile)->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(Dlg::KeepFile)->isEnabled());
        EXPECT_TRUE(d.IsDlgButtonChecked(Dlg::KeepFile));
        EXPECT_FALSE(d.IsDlgButtonChecked(Dlg::CopyFile));

        const QString folder = MakeTempFolder(QStringLiteral("second"));
        // Registered before the click on the add button, because that click does not return until
        // the medium dialog is closed.
        WhenModal([&](CDialogBase& medium) {
            medium.SetDlgItemText(DlgCDiaMedium::Name, QStringLiteral("Zweite"));
            medium.SetDlgItemText(DlgCDiaMedium::Path, folder);
            Click(medium, IDOK);
        });
        Click(d, Dlg::MediumAdd);
        // Three entries: no medium, medium 3 and the new one. The new medium is chosen at once,
        // which enables the file operation again.
        EXPECT_EQ(combo->count(), 3);
        EXPECT_TRUE(combo->currentText().startsWith(QStringLiteral("Zweite")));
        EXPECT_TRUE(d.GetDlgItem(Dlg::CopyFile)->isEnabled());

        // Leaving the media list with Cancel is enough to refill the box. The choice falls back to
        // entry 0, and with it the file operation is disabled again.
        WhenModal([](CDialogBase& media) { Click(media, IDCANCEL); });
        Click(d, Dlg::MediumList);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_FALSE(d.GetDlgItem(Dlg::CopyFile)->isEnabled());
        Click(d, IDCANCEL);
    });
    // The script opened the medium dialog once and the media list once; two reload messages are
    // expected in all.
    int reloads = 0;
    for (const CUserMessage& m : hub.posted) reloads += m.message == UM_RELOAD_MEDIA ? 1 : 0;
    EXPECT_EQ(reloads, 2);
}

TEST_F(ImageImportDialog, KeywordButtonsAddEachNameOnce) {
    AddKeyword(1, QStringLiteral("Berg"));
    AddKeyword(2, QStringLiteral("Bergsee"));
    AddKeyword(3, QStringLiteral("Reise"));
    AddKeyword(4, QStringLiteral("Tiere"));
    // Picture 7 links Berg and Reise.
    AddPicture(7, QStringLiteral("x.jpg"));
    for (const int keyword : {1, 3})
        ExecSql(
            *m_connection,
            QStringLiteral(
                "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES (7, ?, 0)"),
            {keyword});
    Open([&](CDiaImageImport& d) {
        auto* filter = d.Item<QLineEdit>(Dlg::KeywordFilter);
        auto* all = d.Item<QListView>(Dlg::Keywords);
        // Sets the text in one go and not key by key. The focus is set first because the key
        // presses that follow are sent to the filter.
        const auto type = [&](const QString& text) {
            filter->setFocus();
            filter->setText(text);
        };
        const auto key = [&](int k) { QTest::keyClick(filter, static_cast<Qt::Key>(k)); };
        // Sets both radio buttons itself, one on and one off, so the result does not depend on a
        // choice the chooser kept from an earlier call. "P7" is the number AddPicture gave picture
        // 7.
        const auto pictureKeywords = [&](bool replace) {
            WhenModal([replace](CDialogBase& choose) {
                choose.SetDlgItemText(DlgCDiaStichwortBildNr::Number, QStringLiteral("P7"));
                choose.CheckDlgButton(DlgCDiaStichwortBildNr::Replace, replace);
                choose.CheckDlgButton(DlgCDiaStichwortBildNr::Add, !replace);
                Click(choose, IDOK);
            });
            Click(d, Dlg::KeywordsOfPicture);
        };
        // "<" without a selection.
        Click(d, Dlg::KeywordAdd);
        EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{kSelectEntry});
        // The default list carries over from row to row, so a row can only be understood from the
        // result of the one before it. Typing picks the first keyword that begins with the text in
        // either letter case: "bergs" finds Bergsee, "r" finds Reise.
        const struct {
            std::function<void()> act;
            QStringList listed;
        } steps[] = {
            {[&] {
                 type(QStringLiteral("bergs"));
                 key(Qt::Key_Return);
             },
             {"Bergsee"}},
            {[&] {
                 // Return has taken the keyword and emptied the filter. The same keyword is then
                 // tried again in capitals and by button, and must not be listed twice.
                 EXPECT_TRUE(filter->text().isEmpty());
                 type(QStringLiteral("BERGS"));
                 Click(d, Dlg::KeywordAdd);
             },
             {"Bergsee"}},
            // Up from Reise is Bergsee (listed already); Down again is Reise.
            {[&] {
                 type(QStringLiteral("r"));
                 key(Qt::Key_Up);
                 key(Qt::Key_Return);
             },
             {"Bergsee"}},
            {[&] {
                 type(QStringLiteral("r"));
                 key(Qt::Key_Up);
                 key(Qt::Key_Down);
                 key(Qt::Key_Return);
             },
             {"Bergsee", "Reise"}},
            // "< B" adds Berg although Bergsee begins with it; Reise is there already.
            {[&] { pictureKeywords(false); }, {"Berg", "Bergsee", "Reise"}},
            {[&] {
                 // Row 2 is Reise, as the list stands at Berg, Bergsee, Reise after the row above.
                 d.Item<QListWidget>(Dlg::DefaultKeywords)->setCurrentRow(2);
                 Click(d, Dlg::KeywordRemove);
             },
             {"Berg", "Bergsee"}},
            {[&] { pictureKeywords(true); }, {"Berg", "Reise"}},
            // A double click in the list of all keywords acts as "<", one in the default list as ">".
            {[&] {
                 // Typing the full name makes Tiere the current entry of the list. The signal is
                 // emitted directly with that entry, so no mouse position has to be worked out.
                 type(QStringLiteral("Tiere"));
                 emit all->doubleClicked(all->currentIndex());
             },
             {"Berg", "Reise", "Tiere"}},
            {[&] {
                 auto* list = d.Item<QListWidget>(Dlg::DefaultKeywords);
                 // Row 0 is Berg here, so Reise and Tiere remain.
                 list->setCurrentRow(0);
                 emit list->itemDoubleClicked(list->item(0));
             },
             {"Reise", "Tiere"}},
        };
        // The index in the failure text tells which step went wrong; later steps are likely to
        // fail with it, because they go on from its list.
        for (size_t i = 0; i < std::size(steps); ++i) {
            steps[i].act();
            EXPECT_EQ(Keywords(d), steps[i].listed) << i;
        }
        // ">>" asks first: No keeps the list.
        m_services.messageBoxes.Clear();
        // Reise and Tiere are in the list at this point. The answer is queued before the click,
        // and the second click needs an answer of its own.
        m_services.messageBoxes.Answer(IDNO);
        Click(d, Dlg::KeywordRemoveAll);
        EXPECT_EQ(m_services.messageBoxes.Texts(),
                  QStringList{QStringLiteral("Wollen Sie wirklich alle Stichworte entfernen ?")});
        EXPECT_EQ(Keywords(d).size(), 2);
        m_services.messageBoxes.Answer(IDYES);
        Click(d, Dlg::KeywordRemoveAll);
        EXPECT_TRUE(Keywords(d).isEmpty());
        Click(d, IDCANCEL);
    });
}

// "+" makes a keyword through the keyword dialog: it stands in the archive, in the list of all keywords and
// among the defaults; leaving that dialog with Cancel changes nothing.
TEST_F(ImageImportDialog, NewKeywordIsMadeAndTakenAsADefault) {
    AddKeyword(1, QStringLiteral("Berg"));
    // Reads the rows from the model behind the view, so keywords scrolled out of sight are found
    // as well.
    const auto listed = [](CDialogBase& d) {
        QStringList names;
        const QAbstractItemModel* model = d.Item<QListView>(Dlg::Keywords)->model();
        for (int row = 0; row < model->rowCount(); ++row) names << model->index(row, 0).data().toString();
        return names;
    };
    Open([&](CDiaImageImport& d) {
        WhenModal([](CDialogBase& detail) {
            detail.SetDlgItemText(DlgCDiaStichwortDet::Name, QStringLiteral("Eis"));
            Click(detail, IDCANCEL);
        });
        // A name was typed before Cancel, so this shows that the typed text reaches neither list.
        Click(d, Dlg::KeywordNew);
        EXPECT_TRUE(Keywords(d).isEmpty());
        EXPECT_FALSE(listed(d).contains(QStringLiteral("Eis")));

        WhenModal([](CDialogBase& detail) {
            detail.SetDlgItemText(DlgCDiaStichwortDet::Name, QStringLiteral("Gletscher"));
            Click(detail, IDOK);
        });
        Click(d, Dlg::KeywordNew);
        EXPECT_EQ(Keywords(d), QStringList{QStringLiteral("Gletscher")});
        EXPECT_TRUE(listed(d).contains(QStringLiteral("Gletscher")));
        EXPECT_TRUE(listed(d).contains(QStringLiteral("Berg")));
        Click(d, IDCANCEL);
    });
    // The archive is asked after the dialog was cancelled: the new keyword is stored when its own
    // dialog is confirmed and does not depend on an import.
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Stichwort WHERE ST_Name = 'Gletscher'")), 1);
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Stichwort WHERE ST_Name = 'Eis'")), 0);
}

TEST_F(ImageImportDialog, TreePaneMessagesAndDeleteWithRebuild) {
    AddKeyword(1, QStringLiteral("Tiere"));
    AddNode(1, 0, 1, QStringLiteral("Tiere"));
    AddNode(2, 1, -1, QStringLiteral("Vögel"));
    // The saved value is the key of the tree entry, here 2 for "Vögel", and not the number of a
    // keyword.
    m_store->PutString(QStringLiteral("Import"), QStringLiteral("KeywordTree"), QStringLiteral("2"));
    bool changed = true;
    Open([&](CDiaImageImport& d) {
        auto* tree = d.Item<QTreeWidget>(Dlg::KeywordTree);
        auto* checked = d.Item<QTreeWidget>(Dlg::CheckedNodes);
        // The saved check took effect once the tree was filled, and the list shows it.
        ASSERT_EQ(checked->topLevelItemCount(), 1);
        EXPECT_EQ(checked->topLevelItem(0)->text(0), QStringLiteral("Tiere | Vögel"));
        // With no current entry in either tree, the three buttons below can do no more than
        // explain what to mark first.
        tree->setCurrentItem(nullptr);
        checked->setCurrentItem(nullptr);
        m_services.messageBoxes.Clear();
        Click(d, Dlg::TreeAddEntry);
        Click(d, Dlg::TreeRemoveEntry);
        Click(d, Dlg::CheckedNodeRemove);
        // The top item of the tree is not a stored entry: "Tiere" hangs below it as its first
        // child. It cannot be deleted, which gives the fourth message.
        tree->setCurrentItem(tree->topLevelItem(0));
        Click(d, Dlg::TreeRemoveEntry);
        EXPECT_EQ(
            m_services.messageBoxes.Texts(),
            (QStringList{QStringLiteral("Markieren Sie in der Baumstruktur den Eintrag, an welchen ein neuer "
                                        "Eintrag 'angehängt' werden soll.\nWiederholen Sie anschliessend den "
                                        "Vorgang."),
                         QStringLiteral("Markieren Sie in der Baumstruktur den Eintrag, welcher inkl. aller "
                                        "Untereinträge gelöscht werden soll.\nWiederholen Sie anschliessend "
                                        "den Vorgang."),
                         QStringLiteral("Bitte markieren Sie in der Liste den Eintrag, welcher gelöscht "
                                        "werden soll."),
                         QStringLiteral("Dieser Eintrag kann nicht gelöscht werden.")}));
        // Four refused clicks must not count as a change, since the caller uses this flag to
        // decide on a reload.
        EXPECT_FALSE(d.IsKeywordTreeChanged());
        // No keeps the entry ("Vögel" below "Tiere").
        tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0));
        m_services.messageBoxes.Clear();
        // The entry is marked once and the question is answered twice, first with No and then with
        // Yes. After No both rows are still there and the flag is still off.
        m_services.messageBoxes.Answer(IDNO);
        Click(d, Dlg::TreeRemoveEntry);
        EXPECT_EQ(m_services.messageBoxes.Texts(),
                  QStringList{QStringLiteral(
                      "Wollen Sie den markierten Eintrag inkl. aller Untereinträge wirklich löschen?")});
        EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_KeywordTree")), 2);
        EXPECT_FALSE(d.IsKeywordTreeChanged());
        m_services.messageBoxes.Answer(IDYES);
        Click(d, Dlg::TreeRemoveEntry);
        // "Tiere" remains in the table. The deleted entry was the checked one, so the list of
        // checked entries has to become empty with it.
        EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_KeywordTree")), 1);
        EXPECT_EQ(checked->topLevelItemCount(), 0);
        // Copied out here because the dialog no longer exists when Open has returned.
        changed = d.IsKeywordTreeChanged();
        Click(d, IDCANCEL);
    });
    EXPECT_TRUE(changed);
}

TEST_F(ImageImportDialog, CalendarOpensAtTheDateTextAndWritesThePickedDay) {
    Open([&](CDiaImageImport& d) {
        // Shows what the calendar makes of the text: blanks around it are ignored and the year 05
        // is read as 2005, while an empty text or one that is no date opens at today. The picked
        // day is written with two-digit day and month and a four-digit year.
        const struct {
            const char* text;
            QDate shown;
            QDate picked;
            const char* written;
        } cases[] = {
            {" 24.12.05 ", QDate(2005, 12, 24), QDate(2006, 1, 3), "03.01.2006"},
            {"", QDate::currentDate(), QDate(1999, 7, 9), "09.07.1999"},
            {"kein Datum", QDate::currentDate(), QDate(2010, 10, 10), "10.10.2010"},
        };
        for (const auto& c : cases) {
            d.SetDlgItemText(Dlg::DateText, QString::fromLatin1(c.text));
            QDate shown;
            // The handler notes the day the calendar opened at before it picks another one; the
            // order matters, as both go through the same selected date.
            WhenModal([&](CDialogBase& calendar) {
                auto* month = calendar.findChild<QCalendarWidget*>();
                ASSERT_NE(month, nullptr);
                shown = month->selectedDate();
                month->setSelectedDate(c.picked);
                Click(calendar, IDOK);
            });
            Click(d, Dlg::Calendar);
            EXPECT_EQ(shown, c.shown) << c.text;
            EXPECT_EQ(d.GetDlgItemText(Dlg::DateText), QString::fromLatin1(c.written)) << c.text;
        }
        // Cancel leaves the text.
        WhenModal([](CDialogBase& calendar) { Click(calendar, IDCANCEL); });
        Click(d, Dlg::Calendar);
        // The text is the one written by the last case above.
        EXPECT_EQ(d.GetDlgItemText(Dlg::DateText), QStringLiteral("10.10.2010"));
        Click(d, IDCANCEL);
    });
}

TEST_F(ImageImportDialog, F1AsksForTopic45FromAnyControl) {
    CRecordingHub hub;
    Open([&](CDiaImageImport& d) {
        // The three controls are of different use, a list and fields for text among them. None may
        // swallow the key, so each press has to end in a request for the same topic.
        for (const int id : {Dlg::FileList, Dlg::KeywordFilter, Dlg::Description}) {
            d.GetDlgItem(id)->setFocus();
            QTest::keyClick(d.GetDlgItem(id), Qt::Key_F1);
        }
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), (std::vector<int>{45, 45, 45}));
}

TEST_F(ImageImportDialog, SavedChoicesComeBackAndAGoneFolderOpensAtItsDeepestPart) {
    WriteCamera(QStringLiteral("a.jpg"));
    WriteCamera(QStringLiteral("IMG_2.jpg"));
    AddKeyword(5, QStringLiteral("Reise"));
    AddKeyword(6, QStringLiteral("Berg"));
    AddNode(1, 0, 5, QStringLiteral("Reise"));
    AddNode(2, 0, 6, QStringLiteral("Berg"));
    AddMedium(3, m_mediumFolder);
    const QString section = QStringLiteral("Import");
    // Replaces the path put by SetUp. Neither "gone" nor "deeper" exists, so the dialog has to
    // climb two levels to reach m_folder.
    m_store->PutString(section, QStringLiteral("Path"), m_folder + QStringLiteral("/gone/deeper"));
    // "Stichwort" holds keyword numbers joined by "#": 6 is Berg, 5 is Reise, and 99 has no row.
    // "KeywordTree" holds the key of a tree entry, here 2. "Filename" is just "IMG", and the entry
    // that begins with it, IMG_2.jpg, is to be selected.
    const std::pair<const char*, const char*> texts[] = {
        {"Datum", "24.12.2005"}, {"Time", "18:30"},       {"DatumNote", "Fest"}, {"Ort", "Zürich"},
        {"Titel", "Titel 1"},    {"Beschreibung", "B"},   {"BildNrNext", "42"},  {"Vorspann", "X"},
        {"Filename", "IMG"},     {"Stichwort", "6#99#5"}, {"KeywordTree", "2"},
    };
    for (const auto& [key, value] : texts)
        m_store->PutString(section, QString::fromLatin1(key), QString::fromUtf8(value));
    // The numbers stand for choices: 1 as the number type means running numbers, and 0 as the file
    // operation means copying.
    const std::pair<const char*, int> numbers[] = {
        {"Medium", 3},          {"BildNrType", 1}, {"ShowImage", 0}, {"FileOperation", 0},
        {"NotImportedOnly", 0}, {"OnlineDB", 0},   {"Quality", 3}};
    for (const auto& [key, value] : numbers) m_store->PutInt(section, QString::fromLatin1(key), value);
    Open([&](CDiaImageImport& d) {
        EXPECT_EQ(d.Folder(), m_folder);
        // The saved file is selected, not the first one.
        EXPECT_EQ(SortedEntries(d), (QStringList{"IMG_2.jpg*", "a.jpg"}));
        // The preview is off: nothing was shown.
        EXPECT_TRUE(d.Viewer()->GetFileName().isEmpty());
        const std::pair<int, const char*> edits[] = {{Dlg::DateText, "24.12.2005"}, {Dlg::TimeText, "18:30"},
                                                     {Dlg::DateNote, "Fest"},       {Dlg::Place, "Zürich"},
                                                     {Dlg::Title, "Titel 1"},       {Dlg::Description, "B"},
                                                     {Dlg::NextNumber, "42"},       {Dlg::Prefix, "X"}};
        // UTF-8 on both sides, in the saving above and in the comparison here, because of the
        // umlaut in one of the texts.
        for (const auto& [id, text] : edits) EXPECT_EQ(d.GetDlgItemText(id), QString::fromUtf8(text)) << id;
        EXPECT_EQ(d.Item<QComboBox>(Dlg::Medium)->currentData().toInt(), 3);
        EXPECT_TRUE(d.IsDlgButtonChecked(Dlg::RunningNumber));
        EXPECT_TRUE(d.GetDlgItem(Dlg::NextNumber)->isEnabled());
        EXPECT_TRUE(d.IsDlgButtonChecked(Dlg::CopyFile));
        EXPECT_FALSE(d.IsDlgButtonChecked(Dlg::Online));
        EXPECT_FALSE(d.IsDlgButtonChecked(Dlg::ShowImage));
        // Keyword 99 is gone.
        EXPECT_EQ(Keywords(d), (QStringList{"Berg", "Reise"}));
        auto* checked = d.Item<QTreeWidget>(Dlg::CheckedNodes);
        // The saved key 2 leads to the entry "Berg", which lies on the upper level and is
        // therefore shown without a path before it.
        ASSERT_EQ(checked->topLevelItemCount(), 1);
        EXPECT_EQ(checked->topLevelItem(0)->text(0), QStringLiteral("Berg"));
        // The field for the next number takes input only while running numbers are chosen. This
        // click also changes a saved choice, which the check after closing depends on.
        Click(d, Dlg::NumberFromName);
        EXPECT_FALSE(d.GetDlgItem(Dlg::NextNumber)->isEnabled());
        Click(d, IDCANCEL);
    });
    // Closing saves nothing.
    EXPECT_EQ(m_store->GetInt(section, QStringLiteral("BildNrType"), -1), 1);
    EXPECT_EQ(m_store->GetString(section, QStringLiteral("Path")), m_folder + QStringLiteral("/gone/deeper"));
}

// Presses "Importieren" and asks the dialog to close while the run is writing its second file.
class CInterruptingHub : public CRecordingHub {
  public:
    // The message is sent and not posted, so this runs in the middle of the import. At the second
    // message it presses Import again and tries to close the dialog: neither may start a second
    // run nor end the first. The base class is called first, so the message is recorded as well.
    // The counter passes 2 once, so this happens a single time.
    qintptr SendUserMessage(const CUserMessage& message) override {
        CRecordingHub::SendUserMessage(message);
        if (message.message == UM_KEYWORD_ADDED_ALL && ++m_seen == 2 && dialog) {
            EXPECT_TRUE(dialog->IsRunning());
            Click(*dialog, DlgCDiaImageImport::Import);
            dialog->reject();
            stillOpen = dialog->isVisible();
        }
        return 0;
    }
    // Not owned. It is set inside the script and set back to null after Open, because the dialog
    // is destroyed when Open returns.
    CDiaImageImport* dialog = nullptr;
    bool stillOpen = false;

  private:
    // Counts the keyword messages only; others pass through without effect.
    int m_seen = 0;
};

TEST_F(ImageImportDialog, RunChecksTheInputThenImportsAndUpdatesTheList) {
    QStringList names{"a.jpg", "b.jpg", "c.jpg"};
    for (int i = 0; i < names.size(); ++i) {
        CameraMeta meta;
        // Each file brings a keyword of its own, Wort0 to Wort2. A keyword shared by the files
        // would be new for the first one only, and the hub above waits for a second message.
        meta.iptc = {{25, "Wort" + QByteArray::number(i)}};
        WriteCamera(names[i], meta);
    }
    m_store->PutInt(QStringLiteral("Import"), QStringLiteral("Medium"), 0);
    m_store->PutInt(QStringLiteral("Import"), QStringLiteral("BildNrType"), 1);
    CInterruptingHub hub;
    Open([&](CDiaImageImport& d) {
        hub.dialog = &d;
        // Nothing checked.
        Click(d, Dlg::Import);
        EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{"Mindestens ein Bild muss markiert werden !"});
        // A running number out of range: the message, and the focus on the number.
        Click(d, Dlg::CheckAll);
        // One below the lowest number allowed. A file is checked by now, so the check of the
        // number is the one that stops the run.
        d.SetDlgItemText(Dlg::NextNumber, QStringLiteral("0"));
        m_services.messageBoxes.Clear();
        Click(d, Dlg::Import);
        EXPECT_EQ(m_services.messageBoxes.Texts(),
                  QStringList{"Erwartete Eingabe: Bildnummer 1..1000000000 !"});
        EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(Dlg::NextNumber));
        // A date that is none.
        d.SetDlgItemText(Dlg::NextNumber, QStringLiteral("7"));
        // Day and month are both out of range. The number has been corrected first, because its
        // check would otherwise stop the run before the date is looked at.
        d.SetDlgItemText(Dlg::DateText, QStringLiteral("32.13.2005"));
        m_services.messageBoxes.Clear();
        Click(d, Dlg::Import);
        EXPECT_EQ(m_services.messageBoxes.Texts(),
                  QStringList{"Erwartete Eingabe: Datum TT.MM.JJJJ oder TT.MM.JJ"});
        EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(Dlg::DateText));
        // None of the three refused attempts may have written a picture.
        EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 0);

        // An empty date is accepted, so this time the run starts.
        d.SetDlgItemText(Dlg::DateText, QString());
        m_services.messageBoxes.Clear();
        Click(d, Dlg::Import);
        // Import returns after the run is over, so the results can be checked at once. The attempt
        // to close the dialog during the run must have left it open, and three pictures show that
        // the second press imported nothing twice.
        EXPECT_TRUE(hub.stillOpen);
        EXPECT_TRUE(m_services.messageBoxes.Texts().isEmpty());
        EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 3);
        // Running numbers are filled up with zeros to six digits: 7, 8 and 9 become 000007 to
        // 000009. The field then moves on to 10, without zeros.
        EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild WHERE BI_Nummer IN "
                                         "('000007', '000008', '000009')")),
                  3);
        EXPECT_EQ(d.GetDlgItemText(Dlg::NextNumber), QStringLiteral("10"));
        // Files that were imported lose their check marks, so pressing Import again would not take
        // them a second time.
        EXPECT_EQ(Entries(d), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
        // The keywords the run made from the files' IPTC data are offered at once.
        const QAbstractItemModel* all = d.Item<QListView>(Dlg::Keywords)->model();
        QStringList offered;
        for (int row = 0; row < all->rowCount(); ++row) offered << all->index(row, 0).data().toString();
        EXPECT_EQ(offered, (QStringList{"Wort0", "Wort1", "Wort2"}));
        EXPECT_FALSE(d.IsRunning());
        // The controls take input again, the radios without a medium stay off.
        EXPECT_TRUE(d.GetDlgItem(Dlg::FileList)->isEnabled());
        // No medium is chosen, so giving the controls back after the run must not enable this one
        // along with the rest.
        EXPECT_FALSE(d.GetDlgItem(Dlg::CopyFile)->isEnabled());
        // Hiding now leaves the imported files out.
        WriteCamera(QStringLiteral("d.jpg"));
        Click(d, Dlg::HideImported);
        EXPECT_EQ(Entries(d), (QStringList{"d.jpg*"}));
        Click(d, IDCANCEL);
    });
    hub.dialog = nullptr;
    // The run saved its choices.
    EXPECT_EQ(m_store->GetString(QStringLiteral("Import"), QStringLiteral("BildNrNext")),
              QStringLiteral("10"));
    EXPECT_EQ(m_store->GetString(QStringLiteral("Import"), QStringLiteral("Path")), m_folder);
}

// Numbers from names longer than a picture number are cut and meet: before anything is imported the
// dialog says how many checked files that concerns and offers running numbers; "Nein" imports as chosen
// and the report names each clashing file with its cut number.
TEST_F(ImageImportDialog, CutAndClashingNumbersAreToldBeforeTheRun) {
    // The first 20 characters of the three long names are the same, "2024-05-12_Hochzeit_", so
    // they end up with one number. Kurz is short and free.
    const QStringList names{"2024-05-12_Hochzeit_Mueller_0001.jpg", "2024-05-12_Hochzeit_Mueller_0002.jpg",
                            "2024-05-12_Hochzeit_Mueller_0003.jpg", "Kurz.jpg", "Da.jpg"};
    for (const QString& name : names) WriteCamera(name);
    AddPicture(1, QStringLiteral("/anderswo/da.jpg"));
    // Replaces the number "P1" given by AddPicture. "DA" meets the file Da.jpg in another letter
    // case and has to count as taken.
    ExecSql(*m_connection, QStringLiteral("UPDATE Tbl_Bild SET BI_Nummer = 'DA' WHERE BI_Nr = 1"), {});
    m_store->PutInt(QStringLiteral("Import"), QStringLiteral("Medium"), 0);
    m_store->PutInt(QStringLiteral("Import"), QStringLiteral("BildNrType"), 0);
    // 4 is made up of the three cut names and Da.jpg. The example named is the first file
    // concerned, and its number is shown in the letter case of the file name.
    const QString question = QStringLiteral(
        "Bei 4 der markierten Dateien ergibt der Dateiname eine gekürzte oder bereits vergebene Bildnummer, "
        "z. B. „2024-05-12_Hochzeit_Mueller_0001.jpg“: Bildnummer „2024-05-12_Hochzeit_“. Bildnummern "
        "haben höchstens 20 Zeichen.\n\nJa: „Fortlaufende Nummer“ wählen (der Import startet noch "
        "nicht).\nNein: trotzdem mit den Nummern aus den Dateinamen importieren.");
    QString report;
    Open([&](CDiaImageImport& d) {
        Click(d, Dlg::CheckAll);
        // "Abbrechen": nothing changes.
        m_services.messageBoxes.Answer(IDCANCEL);
        Click(d, Dlg::Import);
        EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{question});
        EXPECT_TRUE(d.IsDlgButtonChecked(Dlg::NumberFromName));
        // "Ja": running numbers are chosen and their first number waits for the user.
        m_services.messageBoxes.Clear();
        m_services.messageBoxes.Answer(IDYES);
        Click(d, Dlg::Import);
        EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{question});
        EXPECT_TRUE(d.IsDlgButtonChecked(Dlg::RunningNumber));
        EXPECT_FALSE(d.IsDlgButtonChecked(Dlg::NumberFromName));
        EXPECT_TRUE(d.GetDlgItem(Dlg::NextNumber)->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(Dlg::NextNumber));
        // Still just the picture added at the start: "Ja" changes the choice but imports nothing.
        EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 1);
        // "Nein": imported by the names as chosen.
        d.CheckDlgButton(Dlg::RunningNumber, false);
        d.CheckDlgButton(Dlg::NumberFromName, true);
        m_services.messageBoxes.Clear();
        m_services.messageBoxes.Answer(IDNO);
        // Waits for the report by its name and copies the text, since the report is gone once it
        // is confirmed.
        WhenModalNamed(QStringLiteral("CDiaImageImportReport"), [&](CDialogBase& r) {
            report = r.GetDlgItemText(DlgCDiaImageImportReport::Report);
            Click(r, IDOK);
        });
        Click(d, Dlg::Import);
        Click(d, IDCANCEL);
    });
    // One picture from the start, then Kurz.jpg and the first of the long names, which found its
    // cut number still free.
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 3);
    // Here the number appears in capitals, as it is compared, unlike in the question. The
    // placeholder takes the last digit of the file name, 2 or 3.
    const QString clash = QStringLiteral(
        "2024-05-12_Hochzeit_Mueller_000%1.jpg: Bildnummer 2024-05-12_HOCHZEIT_ existiert bereits (der "
        "Dateiname ist länger als eine Bildnummer und wurde auf 20 Zeichen gekürzt).\n");
    // Da.jpg was not cut, so its line lacks the explanation in brackets.
    EXPECT_EQ(report,
              clash.arg(2) + clash.arg(3) + QStringLiteral("Da.jpg: Bildnummer DA existiert bereits.\n"));
}

TEST_F(ImageImportDialog, CommandOffersThumbnailsFirstAndReloadsTheTreeOnlyAfterItChanged) {
    AddNode(1, 0, -1, QStringLiteral("Orte"));
    m_appData.SetDatabasePath(m_db);
    COptionThumb& thumb = m_appData.GetOptionThumb();
    // Thumbnails off and the wizard wanted: this pair makes the command show the wizard before the
    // import.
    thumb.SetOn(0);
    thumb.SetWizard(1);
    // The command is run through this registry, the way a menu would, so the order of the dialogs
    // is decided by the command and not by the test.
    CCommandList registry;
    RegisterImportCommands(registry, m_appData);
    CRecordingHub hub;
    // The command chooses the layout by the height of the screen, and the dialog bears the name of
    // its layout. The name is worked out the same way here, so the test does not depend on the
    // machine's screen.
    const QString layout =
        CDiaImageImport::TemplateFor(QGuiApplication::primaryScreen()->availableGeometry().height());
    QStringList opened;
    const auto openImport = [&](const std::function<void(CDialogBase&)>& script) {
        // The script is captured by value because the handler runs after openImport has returned,
        // when the parameter may be gone. The names captured by reference live until the end of
        // the test.
        WhenModalNamed(layout, [&, script](CDialogBase& d) {
            opened << d.objectName();
            // The command makes this dialog itself and Open is not involved, so the wait for its
            // start steps is repeated here.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !static_cast<CDiaImageImport&>(d).IsStartPending(); }, 5000));
            script(d);
        });
    };
    // Thumbnails off: the wizard first; the import follows whatever it answered.
    WhenModal([&](CDialogBase& wizard) {
        opened << wizard.objectName();
        openImport([](CDialogBase& d) { Click(d, IDCANCEL); });
        Click(wizard, IDCANCEL);
    });
    registry.RunCommand(Cmd::ImportDigitalPictures);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("CDiaThumbWizard"), layout}));
    // The first import left the tree alone, so no reload may have been asked for. This also makes
    // the count of 1 below belong to the second run.
    EXPECT_EQ(hub.CountOf(UM_RELOAD_KEYWORD_TREE), 0);

    // Thumbnails on: the dialog alone; a deleted tree entry reloads the picture window's tree.
    thumb.SetOn(1);
    opened.clear();
    openImport([&](CDialogBase& d) {
        auto* tree = d.Item<QTreeWidget>(Dlg::KeywordTree);
        // The first child below the top item is "Orte", the one stored entry. The answer for the
        // question must be queued before the remove button is pressed.
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        m_services.messageBoxes.Answer(IDYES);
        Click(d, Dlg::TreeRemoveEntry);
        Click(d, IDCANCEL);
    });
    registry.RunCommand(Cmd::ImportDigitalPictures);
    EXPECT_EQ(opened, QStringList{layout});
    // Cancel does not take the deletion back: the row is gone, so the reload is needed although
    // nothing was imported.
    EXPECT_EQ(hub.CountOf(UM_RELOAD_KEYWORD_TREE), 1);
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_KeywordTree")), 0);
}

TEST_F(ImageImportDialog, BothLayoutsHoldTheirControls) {
    for (const QString& layout : {CDiaImageImport::TallTemplate(), CDiaImageImport::LowTemplate()}) {
        WriteCamera(QStringLiteral("a.jpg"));
        // The layout is passed on explicitly, so both can be tested whatever the size of the
        // screen.
        Open(
            [&](CDiaImageImport& d) {
                ExpectControlsInside(d);
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Digitale Bilder importieren"));
                // The button for fitting the picture exists in the tall layout only; in the low
                // one the lookup gives null. Code that uses it has to allow for that.
                EXPECT_EQ(d.GetDlgItem(Dlg::ZoomFit) != nullptr, layout == CDiaImageImport::TallTemplate());
                EXPECT_EQ(d.GetDlgItem(Dlg::Rotate90)->toolTip(),
                          QStringLiteral("Bild um 90° im Uhrzeigersinn drehen"));
                EXPECT_EQ(d.GetDlgItem(Dlg::PreviousFile)->toolTip(),
                          QStringLiteral("Vorhergehende Bilddatei markieren"));
                EXPECT_FALSE(d.GetDlgItem(Dlg::Quality)->isVisible());
                SaveScreenshot(&d, layout);
                Click(d, IDCANCEL);
            },
            layout);
    }
    // The heights lie on both sides of the limit: 880 still takes the low layout, 881 the tall
    // one.
    const struct {
        int height;
        QString layout;
    } screens[] = {{600, CDiaImageImport::LowTemplate()},
                   {880, CDiaImageImport::LowTemplate()},
                   {881, CDiaImageImport::TallTemplate()},
                   {1200, CDiaImageImport::TallTemplate()}};
    for (const auto& screen : screens) EXPECT_EQ(CDiaImageImport::TemplateFor(screen.height), screen.layout);
}

}  // namespace
}  // namespace zv::test
