/*
 * Drives the main frame through its commands, wired as in the program, and checks what reaches the
 * windows, the database, the options and the message boxes. All tests but the last share a fixture
 * with application data, a fresh archive and a shown frame; the last runs the whole start-up
 * instead. The dialogs are modal, so a test hands its handler to WhenModal or WhenModalNamed first
 * and runs the command afterwards; the command comes back once the handler has closed the dialog.
 * Table cases run one after another on the same frame, so the loops put back the rows, boxes or
 * windows that the next round depends on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CBackup.h"
#include "CBackupFormat.h"
#include "CConnectionRegistry.h"
#include "CDialogBase.h"
#include "CFormBild.h"
#include "CFrameWiring.h"
#include "CMainFrame.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CSettingsStore.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "CZelvoria2App.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaBildChangeAllg.h"
#include "DlgCDiaBildChangeType.h"
#include "DlgCDiaOptionDatabase.h"
#include "DlgCDiaRestore.h"
#include "FakePasswordVault.h"
#include "LookScope.h"
#include "PictureNavigation.h"
#include "ScriptedServices.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

// Expected both when marked entries are chosen with none marked and when the list is empty.
const QString kNeedsMarked = QStringLiteral("Mindestens ein Eintrag muss markiert werden !");

// How many descriptors of this process point at the file, its WAL or its SHM.
int DescriptorsOf(const QString& databasePath) {
    // The links in /proc/self/fd hold resolved paths, so the database path is resolved too.
    // canonicalFilePath() is empty for a file that does not exist, and every target starts with an
    // empty string, so the count has a meaning only while the file exists.
    const QString file = QFileInfo(databasePath).canonicalFilePath();
    int count = 0;
    // QDir::System is needed because links to sockets and pipes point at no real file and are
    // listed only with it. The comparison by beginning lets archive.db also count archive.db-wal
    // and archive.db-shm.
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System))
        if (fd.symLinkTarget().startsWith(file)) ++count;
    return count;
}

// Picks the scope in the marked-or-all choice and closes it with OK.
void ChooseScope(CDialogBase& choice, int radio) {
    // The radio button has to be set before the click, since OK ends the dialog with the choice as
    // it stands then.
    choice.Item<QRadioButton>(radio)->setChecked(true);
    choice.Item<QPushButton>(IDOK)->click();
}

// The main frame of the program, wired as at start-up, over an archive of three pictures.
class FrameWiringTest : public ::testing::Test {
  protected:
    // Builds from the bottom up: application data, archive file, connection, rows, then the frame
    // and its commands. The rows are in the table before any window opens, so a picture window
    // opened by a test finds them.
    void SetUp() override {
        m_appData = std::make_unique<CAppData>(test::NoVault());
        m_scope = std::make_unique<CAppDataScope>(*m_appData);
        const QString path = test::MakeTempFolder(QStringLiteral("wiring")) + QStringLiteral("/archive.db");
        CArchiveSchema::CreateDatabase(path);
        m_appData->SetDatabasePath(path);
        m_appData->GetOptionMisc().SetLoadPicList(1);
        // The fixture holds one share of this connection. A test that expects the file to be
        // closed must drop m_db first, as the one that changes the database does.
        m_db = CConnectionRegistry::ForPath(path);
        // Each picture has a place of its own, so Places() shows which rows a change hit: changing
        // picture 2 alone to Genf gives Bern, Genf, Biel.
        m_db->Exec(
            QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2) VALUES "
                           "(1, 'A-1', 'Bern'), (2, 'B-2', 'Thun'), (3, 'C-3', 'Biel')"));
        m_frame = std::make_unique<CMainFrame>(m_appData->GetSettingsStore(),
                                               test::MakeTempFolder(QStringLiteral("program")));
        // A fatal failure in SetUp makes GoogleTest leave out the test body, so no test runs on a
        // frame that did not load. TearDown is still called.
        ASSERT_TRUE(m_frame->LoadFrame());
        RegisterProgramCommands(*m_frame, *m_appData);
        m_frame->resize(1280, 1024);
        m_frame->show();
    }
    // The frame goes first because its commands were registered with *m_appData, and the scope
    // goes before the data it was built on. After a SetUp that stopped half-way a pointer may be
    // empty; reset() then does nothing.
    void TearDown() override {
        m_frame.reset();
        m_scope.reset();
    }

    // A failed opening is only recorded here, and the cast gives null when there is no CFormBild.
    // Callers therefore check the pointer with ASSERT_NE before they go on.
    CFormBild* OpenPictureWindow() {
        EXPECT_TRUE(m_frame->OpenWindow(WindowKind::Picture));
        return qobject_cast<CFormBild*>(m_frame->Windows().View(WindowKind::Picture));
    }
    // Reads the table itself, not the list, so it proves what a command wrote. The order by BI_Nr
    // ties index 0 to picture 1, which the expected lists rely on.
    QStringList Places() const {
        QStringList places;
        CSqliteStatement query = m_db->Prepare(QStringLiteral("SELECT BI_Ort2 FROM Tbl_Bild ORDER BY BI_Nr"));
        while (query.Step()) places << query.ColumnText(0);
        return places;
    }
    // Sets the place of the pictures in the bulk change and confirms it.
    void ChangePlace(CDialogBase& dialog, const QString& place) {
        // The general page is a dialog inside the bulk-change dialog and is found by its object
        // name. A failed ASSERT_NE leaves only this helper, not the test that called it.
        auto* general = dialog.findChild<CDialogBase*>(QStringLiteral("CDiaBildChangeAllg"));
        ASSERT_NE(general, nullptr);
        general->Item<QCheckBox>(DlgCDiaBildChangeAllg::CheckOrt)->setChecked(true);
        general->SetDlgItemText(DlgCDiaBildChangeAllg::Place, place);
        // The answer must be waiting before OK is clicked: the confirmation is asked while click()
        // is still running.
        m_services.messageBoxes.Answer(IDYES);
        dialog.Item<QPushButton>(IDOK)->click();
    }

    // Declared first, so it is destroyed last: a message box raised while the other members go
    // away still meets the scripted services.
    test::CScriptedServices m_services;
    // Must outlive m_scope, which is built on it; the order of declaration sees to that even
    // without TearDown.
    std::unique_ptr<CAppData> m_appData;
    std::unique_ptr<CAppDataScope> m_scope;
    std::shared_ptr<CSqliteDatabase> m_db;
    test::LookScope m_look;  // the frame gives the whole application its look
    std::unique_ptr<CMainFrame> m_frame;
};

// The program's window kinds keep the sections that earlier versions stored placements in, their titles,
// default sizes and help pages; nothing else registers a kind.
TEST_F(FrameWiringTest, EveryWindowKindKeepsItsSectionTitleSizeAndHelpPage) {
    // The sections are keys of stored settings and must match letter for letter. They are not
    // uniform: "WindowPicture2" has no space after "Window", the others have one. Evening them out
    // would lose the placements users have stored.
    const struct {
        WindowKind kind;
        const char* title;
        const char* section;
        QSize size;
        int helpTopic;
    } kinds[] = {
        {WindowKind::Picture, "Bild", "WindowPicture2", {840, 660}, 1},
        {WindowKind::Object, "Objekt", "Window Object", {320, 290}, 6},
        {WindowKind::Keyword, "Stichwort", "Window Catchword", {300, 305}, 7},
        {WindowKind::ProSearch, "Profisuche", "Window Search2", {490, 245}, 8},
        {WindowKind::Image, "Digitales Bild", "Window Image", {610, 460}, 40},
        {WindowKind::LightTable, "Leuchtpult", "Window Thumbs", {300, 305}, 88},
        {WindowKind::QuickSearch, "Schnellsuche", "Window Search Base", {370, 110}, 0},
        {WindowKind::Folder, "Bildordner", "Window Folder", {470, 465}, 49},
    };
    // The loop below looks up only the kinds in the table, so an additional one would go unnoticed
    // without this count.
    EXPECT_EQ(m_frame->Windows().Kinds().size(), std::size(kinds));
    for (const auto& k : kinds) {
        const CWindowEntry* entry = m_frame->Windows().Entry(k.kind);
        // Fatal, because the lines below dereference the entry.
        ASSERT_NE(entry, nullptr) << k.title;
        EXPECT_EQ(entry->title, QString::fromUtf8(k.title));
        EXPECT_EQ(entry->section, QString::fromUtf8(k.section)) << k.title;
        EXPECT_EQ(entry->defaultSize, k.size) << k.title;
        EXPECT_EQ(entry->helpTopic, k.helpTopic) << k.title;
    }
}

// The command follows the picture window: disabled before it opens, enabled while it is open and
// disabled again once it is gone.
TEST_F(FrameWiringTest, BulkChangeWaitsForThePictureWindow) {
    EXPECT_FALSE(m_frame->IsCommandEnabled(Cmd::BulkChange));
    ASSERT_NE(OpenPictureWindow(), nullptr);
    EXPECT_TRUE(m_frame->IsCommandEnabled(Cmd::BulkChange));
    // The state is asked straight after this call, with no event processing in between, so the
    // command must follow the window at once.
    m_frame->Windows().Forget(WindowKind::Picture, true);
    EXPECT_FALSE(m_frame->IsCommandEnabled(Cmd::BulkChange));
}

TEST_F(FrameWiringTest, BulkChangeWorksOnTheChosenPicturesAndShowsTheirNewRows) {
    struct Case {
        const char* name;
        int radio;
        QStringList places;
    };
    // With row 1 marked, the first case changes picture 2 alone; the second changes all three,
    // whatever is marked.
    const Case cases[] = {
        {"marked", DlgCDiaBildChangeType::RadioMarked, {"Bern", "Genf", "Biel"}},
        {"all", DlgCDiaBildChangeType::RadioAll, {"Genf", "Genf", "Genf"}},
    };
    for (const Case& c : cases) {
        // Puts the places back, since the round before left Genf behind: 1 becomes Bern, 2 Thun
        // and the remaining picture, 3, Biel.
        m_db->Exec(
            QStringLiteral("UPDATE Tbl_Bild SET BI_Ort2 = CASE BI_Nr WHEN 1 THEN 'Bern' WHEN 2 THEN "
                           "'Thun' ELSE 'Biel' END"));
        CFormBild* form = OpenPictureWindow();
        ASSERT_NE(form, nullptr) << c.name;
        // Rows count from 0, so this marks the second picture, B-2.
        form->GetPictureListCtrl()->SelectItem(1, true);
        // One command brings up two dialogs in turn, the choice of scope and then the bulk change.
        // The handler for the second is set from within the first, before its OK, because the
        // second dialog appears while RunCommand is still running.
        test::WhenModal([this, &c](CDialogBase& choice) {
            EXPECT_EQ(choice.objectName(), QStringLiteral("CDiaBildChangeType")) << c.name;
            test::WhenModalNamed(QStringLiteral("CDiaBildChange"), [this](CDialogBase& dialog) {
                ChangePlace(dialog, QStringLiteral("Genf"));
            });
            ChooseScope(choice, c.radio);
        });
        m_frame->RunCommand(Cmd::BulkChange);
        EXPECT_EQ(Places(), c.places) << c.name;
        // The list shows the new places without being read again by hand.
        const QAbstractItemModel* model = form->GetPictureListCtrl()->model();
        // The test does not fix which column shows the place: it gathers all texts of a row and
        // looks for the expected one among them. Row and index of c.places agree because the list
        // shows the pictures by ascending number.
        for (int row = 0; row < 3; ++row) {
            QStringList texts;
            for (int column = 0; column < model->columnCount(); ++column)
                texts << model->index(row, column).data().toString();
            EXPECT_TRUE(texts.contains(c.places[row])) << c.name << " row " << row;
        }
        // Closed so that the next round opens a new window on the places put back above.
        m_frame->Windows().Forget(WindowKind::Picture, true);
    }
}

// A bulk change keeps what the list shows: its rows in their order, the marks and the current picture;
// only the changed texts are new.
TEST_F(FrameWiringTest, ABulkChangeKeepsTheRowsMarksAndCurrentPictureOfTheList) {
    for (const int radio : {DlgCDiaBildChangeType::RadioMarked, DlgCDiaBildChangeType::RadioAll}) {
        // With Thun everywhere, a row shows Genf afterwards only if the command changed it, so the
        // row left out can be told from the others.
        m_db->Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Ort2 = 'Thun'"));
        CFormBild* form = OpenPictureWindow();
        ASSERT_NE(form, nullptr) << radio;
        CPictureListView* list = form->GetPictureListCtrl();
        // The last picture current, the first one marked beside it (as a click with Ctrl does).
        form->Navigate(static_cast<int>(NavigationType::Last));
        // Select without Clear adds row 0 to the marks already there, and select() does not move
        // the current index, which stays on row 2. Rows extends the mark over all columns.
        list->selectionModel()->select(list->model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // A copy taken before the command, so the comparison afterwards is with the old order and
        // not with the model's present state.
        const std::vector<qint32> rows = list->PictureModel()->RecordNumbers();
        const int current = form->GetCurrentPicture();
        // Checks the preparation: unless the last row is current here, the checks after the
        // command would prove little.
        ASSERT_EQ(current, rows[2]) << radio;
        test::WhenModal([this, radio](CDialogBase& choice) {
            test::WhenModalNamed(QStringLiteral("CDiaBildChange"), [this](CDialogBase& dialog) {
                ChangePlace(dialog, QStringLiteral("Genf"));
            });
            ChooseScope(choice, radio);
        });
        m_frame->RunCommand(Cmd::BulkChange);
        EXPECT_EQ(list->PictureModel()->RecordNumbers(), rows) << radio;
        // Also holds for all pictures: row 1 is then changed but must not become marked by it.
        EXPECT_EQ(list->SelectedRows(), (std::vector<int>{0, 2})) << radio;
        EXPECT_EQ(list->currentIndex().row(), 2) << radio;
        EXPECT_EQ(form->GetCurrentPicture(), current) << radio;
        const bool all = radio == DlgCDiaBildChangeType::RadioAll;
        const QAbstractItemModel* model = list->model();
        for (int row = 0; row < 3; ++row) {
            QStringList texts;
            for (int column = 0; column < model->columnCount(); ++column)
                texts << model->index(row, column).data().toString();
            // With the marked scope only row 1 keeps Thun, as rows 0 and 2 were marked; with all
            // pictures no row keeps it.
            const bool changed = all || row != 1;
            EXPECT_TRUE(texts.contains(changed ? QStringLiteral("Genf") : QStringLiteral("Thun")))
                << radio << " row " << row;
        }
        m_frame->Windows().Forget(WindowKind::Picture, true);
    }
}

// Two refusals with the same text at different moments: the first comes after the scope was
// chosen, the second before the question is asked at all.
TEST_F(FrameWiringTest, BulkChangeNeedsAListAndAMarkedEntry) {
    // Marked entries chosen while none is marked.
    CFormBild* form = OpenPictureWindow();
    ASSERT_NE(form, nullptr);
    // Makes the test independent of what opening the window marks.
    form->GetPictureListCtrl()->clearSelection();
    test::WhenModal([](CDialogBase& choice) { ChooseScope(choice, DlgCDiaBildChangeType::RadioMarked); });
    m_frame->RunCommand(Cmd::BulkChange);
    // The whole list of texts is compared, so a further box, such as the confirmation of a change,
    // would fail here too.
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{kNeedsMarked});

    // An empty list stops before the question.
    m_services.messageBoxes.Clear();
    // The window is closed and opened again so that its list is filled from the emptied table.
    m_frame->Windows().Forget(WindowKind::Picture, true);
    m_db->Exec(QStringLiteral("DELETE FROM Tbl_Bild"));
    ASSERT_NE(OpenPictureWindow(), nullptr);
    // A question shown by mistake is closed and reported instead of blocking the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "asked before the list was checked";
            modal->close();
        }
    });
    // A timer of 0 ms fires in the first event loop that runs. A dialog opened by the command
    // brings such a loop, and the guard closes it from there; if the command returns at once, the
    // guard ends with the test without having fired.
    guard.start(0);
    m_frame->RunCommand(Cmd::BulkChange);
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{kNeedsMarked});
}

TEST_F(FrameWiringTest, OptionCommandsOpenTheirPage) {
    const struct {
        int command;
        const char* caption;
    } cases[] = {
        {Cmd::OptionMisc, "Allgemeine Optionen"},   {Cmd::OptionFeld, "Optionen Eingabefelder"},
        {Cmd::OptionBildNr, "Optionen Bildnummer"}, {Cmd::OptionDigital, "Optionen Digitale Bilder"},
        {Cmd::OptionExif, "Optionen Metadaten"},    {Cmd::OptionThumb, "Optionen Vorschaubilder"},
        {Cmd::OptionPath, "Verzeichnisse"},         {Cmd::OptionDatabase, "Optionen Datenbank"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(m_frame->IsCommandEnabled(c.command)) << c.caption;
        // Stays empty if no page comes up, so the comparison below fails in that case as well.
        QString caption;
        test::WhenModal([&caption](CDialogBase& page) {
            caption = page.windowTitle();
            page.Item<QPushButton>(IDCANCEL)->click();
        });
        m_frame->RunCommand(c.command);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
}

TEST_F(FrameWiringTest, ChoosingADatabaseClosesTheWindowsOfTheOldOne) {
    // The fixture's share would keep the old file open and the count below above zero. From here
    // on m_db is null and the test must do without it.
    m_db.reset();
    const QString oldPath = m_appData->GetDatabasePath();
    const QString other = test::MakeTempFolder(QStringLiteral("other")) + QStringLiteral("/other.db");
    CArchiveSchema::CreateDatabase(other);
    // Cancel has to come first, because the second case leaves the program on the other database.
    const struct {
        const char* name;
        int button;
        QString path;
        bool pictureWindowOpen;
    } cases[] = {
        {"cancel", IDCANCEL, oldPath, true},
        {"another database", IDOK, other, false},
    };
    // Shows that the program itself holds the old file, apart from the fixture. Without this, a
    // count of zero later would not prove that anything was let go.
    ASSERT_GT(DescriptorsOf(oldPath), 0);
    for (const auto& c : cases) {
        ASSERT_NE(OpenPictureWindow(), nullptr) << c.name;
        test::WhenModal([&c, &other](CDialogBase& page) {
            // The path is entered in both cases and only the button differs, so the first case
            // also shows that Cancel drops what was typed.
            page.SetDlgItemText(DlgCDiaOptionDatabase::EditPath, other);
            page.Item<QPushButton>(c.button)->click();
        });
        m_frame->RunCommand(Cmd::OptionDatabase);
        EXPECT_EQ(m_appData->GetDatabasePath(), c.path) << c.name;
        EXPECT_EQ(m_frame->Windows().IsOpen(WindowKind::Picture), c.pictureWindowOpen) << c.name;
        // The old file, its WAL and its SHM are let go once another database is in use.
        EXPECT_EQ(DescriptorsOf(oldPath) > 0, c.pictureWindowOpen) << c.name;
    }
    // SQLite deletes the WAL when the last connection to a database closes in order, so a file
    // left here would point to one that did not.
    EXPECT_FALSE(QFileInfo::exists(oldPath + QStringLiteral("-wal")));
}

TEST_F(FrameWiringTest, SwitchingThumbnailsOffClosesTheLightTable) {
    // An empty widget is enough as content: what counts is whether a window of this kind is open.
    m_frame->AddWindow({.kind = WindowKind::LightTable, .create = [] { return new QWidget; }});
    m_appData->GetOptionThumb().SetFolder(test::MakeTempFolder(QStringLiteral("thumbs")));
    m_appData->GetOptionThumb().SetSize(120);
    // On comes first to show that OK alone leaves the window open, so its closing in the second
    // round is due to the switch.
    for (const bool on : {true, false}) {
        ASSERT_TRUE(m_frame->OpenWindow(WindowKind::LightTable));
        test::WhenModal([on](CDialogBase& page) {
            // The id is named after a field of the bulk-change dialog; on this page the same id
            // belongs to the box that decides GetOn().
            page.Item<QCheckBox>(DlgCDiaBildChangeAllg::CheckBundesstaatLand)->setChecked(on);
            page.Item<QPushButton>(IDOK)->click();
        });
        m_frame->RunCommand(Cmd::OptionThumb);
        EXPECT_EQ(m_appData->GetOptionThumb().GetOn(), on ? 1 : 0);
        EXPECT_EQ(m_frame->Windows().IsOpen(WindowKind::LightTable), on);
    }
}

TEST_F(FrameWiringTest, BackupCommandsOpenTheirDialogs) {
    // Cancelling the first two ends silently; only the volume restore reports that it was broken
    // off.
    const struct {
        int command;
        const char* dialog;
        QStringList messages;  // shown after the dialog was closed
    } cases[] = {
        {Cmd::BackupRestore, "CDiaBackupRestore", {}},
        {Cmd::VolumeBackupSetup, "CDiaBackupSetup", {}},
        {Cmd::VolumeRestore, "CDiaRestore", {"Der Restore wurde abgebrochen !"}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(m_frame->IsCommandEnabled(c.command)) << c.dialog;
        // Drops the texts of the round before, so the comparison sees only this command's boxes.
        m_services.messageBoxes.Clear();
        QString shown;
        test::WhenModal([&shown](CDialogBase& dialog) {
            shown = dialog.objectName();
            dialog.Item<QPushButton>(IDCANCEL)->click();
        });
        m_frame->RunCommand(c.command);
        EXPECT_EQ(shown, QString::fromLatin1(c.dialog));
        EXPECT_EQ(m_services.messageBoxes.Texts(), c.messages) << c.dialog;
    }
}

// The detail-link list has no menu item; the frame still runs its command.
TEST_F(FrameWiringTest, DetailLinkCommandOpensItsDialog) {
    // Fatal, since the rest relies on the command bringing up its dialog.
    ASSERT_TRUE(m_frame->IsCommandEnabled(Cmd::ExportDetailLinks));
    QString shown;
    test::WhenModal([&shown](CDialogBase& dialog) {
        shown = dialog.objectName();
        dialog.Item<QPushButton>(IDCANCEL)->click();
    });
    m_frame->RunCommand(Cmd::ExportDetailLinks);
    EXPECT_EQ(shown, QStringLiteral("CDiaExportLumisto"));
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList());
}

// The volume backup first writes the default backup file, then spreads it over volumes (here: a folder).
TEST_F(FrameWiringTest, VolumeBackupWritesTheDefaultFileAndCopiesIt) {
    const QString drive = test::MakeTempFolder(QStringLiteral("drive"));
    m_appData->GetOptionBackup().SetDrive(drive);
    // The three ways through the command: No writes nothing; Yes with the volumes cancelled leaves
    // the default file but no copy; Yes with button 1273 leaves both.
    const struct {
        const char* name;
        int answer;
        int button;  // of the volumes dialog; 0: not shown
        QStringList after;
    } cases[] = {
        {"no", IDNO, 0, {}},
        {"volumes cancelled", IDYES, IDCANCEL, {"Das Backup wurde abgebrochen !"}},
        {"copied", IDYES, 1273, {"Das Backup wurde erfolgreich durchgeführt !"}},
    };
    EXPECT_TRUE(m_frame->IsCommandEnabled(Cmd::VolumeBackup));
    for (const auto& c : cases) {
        // A file from an earlier round would hide whether this one wrote it. The drive folder is
        // not emptied, so the case that copies has to stay last.
        QFile::remove(CBackup::GetDefaultPath(m_appData->GetDataFolder()));
        m_services.messageBoxes.Clear();
        m_services.messageBoxes.Answer(c.answer);
        bool shown = false;
        // After No the volumes dialog does not follow, so no handler may be left waiting for it.
        if (c.button != 0) {
            // The backup's progress window comes first.
            test::WhenModalNamed(QStringLiteral("CDiaBackup"), [&c, &shown](CDialogBase& dialog) {
                shown = true;
                dialog.Item<QPushButton>(c.button)->click();
            });
        }
        m_frame->RunCommand(Cmd::VolumeBackup);
        EXPECT_EQ(shown, c.button != 0) << c.name;
        EXPECT_EQ(QFile::exists(CBackup::GetDefaultPath(m_appData->GetDataFolder())), c.answer == IDYES)
            << c.name;
        // The question is part of the expected texts, which checks that it is asked once and
        // before the result.
        QStringList expected{QStringLiteral("Wollen Sie wirklich eine Datensicherung erstellen ?")};
        expected += c.after;
        EXPECT_EQ(m_services.messageBoxes.Texts(), expected) << c.name;
        EXPECT_EQ(QFile::exists(drive + QStringLiteral("/ZELVORIA.BAK")), c.button == 1273) << c.name;
    }
}

// The volumes are joined into the default backup file, which is checked as any backup: a file cut at a
// record end restores nothing, and the box says what is missing.
TEST_F(FrameWiringTest, VolumeRestoreRefusesACutFileAndSaysWhatIsMissing) {
    const QString drive = test::MakeTempFolder(QStringLiteral("cut-drive"));
    m_appData->GetOptionBackup().SetDrive(drive);
    const QString whole = test::MakeTempFolder(QStringLiteral("cut-whole")) + QStringLiteral("/whole.bak");
    ASSERT_EQ(CBackup().Backup(m_appData->GetDatabasePath(), whole), CBackup::kWritten);
    // For the cut, the search finds the line break before "1#", the start of the first picture's
    // record. The next search begins 2 bytes further, or it would find that same break again; the
    // last + 2 keeps the break that ends the record.
    const QByteArray bytes = test::ReadFile(whole);
    // Cut after the first picture's record: every record left is whole.
    const QByteArray cut = bytes.left(bytes.indexOf("\r\n", bytes.indexOf("\r\n1#") + 2) + 2);
    // The joined file is written to the data folder, which the fixture has not created.
    ASSERT_TRUE(QDir().mkpath(m_appData->GetDataFolder()));
    const QString name = QFileInfo(CBackup::GetDefaultPath(m_appData->GetDataFolder())).fileName();
    test::WriteFile(drive + QLatin1Char('/') + name, cut);
    // The size noted beside the volume is that of the cut file, so the volume agrees with itself
    // and only the missing end is left to be noticed.
    test::WriteFile(drive + QStringLiteral("/DISKID1.TXT"), QByteArray::number(cut.size()));
    // Added after the backup was made, so the backup does not hold it: a restore that replaced
    // this table would lose the row.
    m_db->Exec(QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (5, 'bleibt')"));
    m_services.messageBoxes.Clear();
    test::WhenModalNamed(QStringLiteral("CDiaRestore"), [](CDialogBase& dialog) {
        dialog.Item<QPushButton>(DlgCDiaRestore::StartButton)->click();
    });
    m_frame->RunCommand(Cmd::VolumeRestore);
    // Three texts nested in one another: the section the file ends in goes into the text on the
    // missing end record, and that into the one on the incomplete restore.
    EXPECT_EQ(
        m_services.messageBoxes.Texts(),
        QStringList{
            LoadString(backup::text::kRestoreIncomplete)
                .arg(
                    LoadString(backup::text::kMissingEndRecord)
                        .arg(LoadString(backup::text::kFileEndsInSection).arg(QStringLiteral("Tbl_Bild"))))});
    // The cut file holds only the first picture, so A-1 alone would show that part of it had been
    // restored.
    EXPECT_EQ(m_db->QueryValue(QStringLiteral("SELECT group_concat(BI_Nummer) FROM Tbl_Bild")).toString(),
              QStringLiteral("A-1,B-2,C-3"));
    EXPECT_EQ(m_db->QueryValue(QStringLiteral("SELECT ST_Name FROM Tbl_Stichwort")).toString(),
              QStringLiteral("bleibt"));
}

// Works without the fixture, as the application builds its own frame. The database is refused for
// its version, and the button on the page decides whether the start goes on.
TEST(DatabasePageAtStart, AFailedDatabaseCheckOffersTheDatabasePage) {
    test::LookScope look;  // the start-up gives the whole application its look
    const QString folder = test::MakeTempFolder(QStringLiteral("start"));
    const QString wrongVersion = folder + QStringLiteral("/old.db");
    CArchiveSchema::CreateDatabase(wrongVersion);
    // The temporary connection closes at the end of this statement, before the application opens
    // the file.
    CSqliteDatabase(wrongVersion).Exec(QStringLiteral("UPDATE Tbl_Version SET VE_Nummer = '10'"));
    const QString good = folder + QStringLiteral("/good.db");
    CArchiveSchema::CreateDatabase(good);
    const struct {
        const char* name;
        int button;
        bool started;
    } cases[] = {
        {"cancel ends the program", IDCANCEL, false},
        {"another database goes on with it", IDOK, true},
    };
    for (const auto& c : cases) {
        test::CScriptedServices services;
        CSettingsStore store;
        store.PutString(QStringLiteral("Misc"), QStringLiteral("Option1"), QStringLiteral("1"));
        store.PutString(QStringLiteral("Database"), QStringLiteral("DBName010"), wrongVersion);
        CZelvoria2App app(test::NoVault());
        // The start opens the picture window first, whose list pumps the event queue: wait for the page
        // itself rather than for the first modal dialog.
        QString shown;
        test::WhenModalNamed(QStringLiteral("CDiaOptionDatabase"), [&](CDialogBase& page) {
            shown = page.objectName();
            // Entered for both buttons: OK must take the new path over, while Cancel must leave
            // the refused one in place.
            page.SetDlgItemText(DlgCDiaOptionDatabase::EditPath, good);
            page.Item<QPushButton>(c.button)->click();
        });
        EXPECT_EQ(app.InitInstance(), c.started) << c.name;
        EXPECT_EQ(shown, QStringLiteral("CDiaOptionDatabase")) << c.name;
        EXPECT_EQ(app.GetAppData().GetDatabasePath(), c.started ? good : wrongVersion) << c.name;
        app.ExitInstance();
    }
}

}  // namespace
}  // namespace zv
