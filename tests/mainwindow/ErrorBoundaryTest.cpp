#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <csignal>

#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CBackup.h"
#include "CBackupProgress.h"
#include "CConnectionRegistry.h"
#include "CDataDefault.h"
#include "CDbException.h"
#include "CDiaFolder.h"
#include "CErrorBoundary.h"
#include "CFormBild.h"
#include "CLogFile.h"
#include "CMainFrame.h"
#include "COpPictureDelete.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaBackup.h"
#include "DlgCDiaBildChangeAllg.h"
#include "DlgCDiaBildChangeType.h"
#include "DlgCDiaDateCopy.h"
#include "DlgCDiaFolder.h"
#include "DlgCDiaRestore.h"
#include "DlgCFormBild.h"
#include "FakePasswordVault.h"
#include "LookScope.h"
#include "MainWindowCommands.h"
#include "OptionPageCommands.h"
#include "ScriptedServices.h"
#include "SharedStringIds.h"
#include "StringIds.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "VolumeSpace.h"
#include "WinTypes.h"

namespace zv {
namespace {

const QString kFailure = QStringLiteral("Datenträger voll");

// A trigger that makes every statement of kind on table fail, standing in for a full disk, an I/O error
// or a lock timeout.
QString FailingTrigger(const QString& kind, const QString& table) {
    return QStringLiteral("CREATE TRIGGER Fail%1%2 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, '%3'); END")
        .arg(kind, table, kFailure);
}

// Every row of every table, as text: what "the database is unchanged" compares.
QString Dump(CSqliteDatabase& db) {
    QString dump;
    CSqliteStatement tables = db.Prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Tbl_%' ORDER BY name"));
    while (tables.Step()) {
        const QString table = tables.ColumnText(0);
        CSqliteStatement rows = db.Prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        dump += table + u'\n';
        while (rows.Step()) {
            for (int column = 0; column < rows.ColumnCount(); ++column)
                dump += rows.ColumnText(column) + u'|';
            dump += u'\n';
        }
    }
    return dump;
}

// An archive with three pictures (two with a date text only), a folder holding them, and the main frame
// with every command of the main-window library, writing its log into the test's home.
class ErrorBoundaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_appData.SetDatabasePath(test::TestHome() + QStringLiteral("/boundary.db"));
        CArchiveSchema::CreateDatabase(Path());
        m_db = CConnectionRegistry::ForPath(Path());
        m_db->Exec(QStringLiteral(
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Date, BI_Datum) VALUES (1, 'A1', -1, '24.12.2010'), "
            "(2, 'A2', 0, '1.2.2011'), (3, 'A3', 500, '');"
            "INSERT INTO Tbl_Folder (FO_Nr, FO_Name) VALUES (0, 'Main'), (1, 'Urlaub');"
            "INSERT INTO Tbl_LnkBildFolder (LBF_NrFolder, LBF_NrBild, LBF_NrSort) VALUES (1, 1, 0), (1, 2, "
            "1);"));
        m_log = test::TestHome() + QStringLiteral("/logfile.txt");
        CLogFile::GetInstance().SetPath(m_log);
        CLogFile::GetInstance().Clear();
        ASSERT_TRUE(m_frame.LoadFrame());
        RegisterMainWindowCommands(m_frame, m_appData);
    }
    void TearDown() override {
        CLogFile::GetInstance().SetPath(QString());
        m_db.reset();
        CConnectionRegistry::CloseAll();
    }

    QString Path() const { return m_appData.GetDatabasePath(); }
    QString IntegrityCheck() { return m_db->QueryValue(QStringLiteral("PRAGMA integrity_check")).toString(); }
    // The texts of the boxes shown that carry the failure.
    int FailureBoxes() const {
        int count = 0;
        for (const auto& box : m_services.messageBoxes.ShownBoxes())
            if (box.text.contains(kFailure)) ++count;
        return count;
    }
    // Whether the program goes on: a command still opens its window.
    bool FrameStillWorks() {
        m_frame.RunCommand(Cmd::FilePictureFolder);
        const bool open = m_frame.Windows().IsOpen(WindowKind::Folder);
        m_frame.CloseWindow(WindowKind::Folder);
        return open;
    }

    test::CScriptedServices m_services;
    CAppData m_appData{std::make_unique<test::FakePasswordVault>()};
    test::LookScope m_look;  // the frame gives the whole application its look
    CMainFrame m_frame{m_appData.GetSettingsStore(), QString()};
    std::shared_ptr<CSqliteDatabase> m_db;
    QString m_log;
};

// The crash once reported: date copy under a trigger that makes every update of Tbl_Bild fail ended the
// program (an uncaught CDbException). Now the error is shown with the program's caption and logged.
TEST_F(ErrorBoundaryTest, DateCopyWithFailingUpdatesShowsTheErrorAndTheProgramGoesOn) {
    m_db->Exec(FailingTrigger(QStringLiteral("UPDATE"), QStringLiteral("Tbl_Bild")));
    const QString before = Dump(*m_db);
    test::WhenModal([](CDialogBase& d) {
        d.Item<QAbstractButton>(DlgCDiaDateCopy::Copy)->click();  // "Kopieren"
        // The dialog stays open and can be closed.
        EXPECT_TRUE(d.Item<QAbstractButton>(IDCANCEL)->isEnabled());
        d.Item<QAbstractButton>(IDCANCEL)->click();
    });
    m_frame.RunCommand(Cmd::DateCopy);

    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1u);
    const auto& box = m_services.messageBoxes.ShownBoxes()[0];
    EXPECT_EQ(box.text, LoadString(shared::Str::EngineRefused) + QStringLiteral("\n\n") + kFailure);
    EXPECT_EQ(box.caption, QStringLiteral("Zelvoria4"));
    EXPECT_TRUE(box.type & MB_ICONERROR);
    const QString log = QString::fromUtf8(test::ReadFile(m_log));
    EXPECT_TRUE(log.contains(QStringLiteral("\tError: ") + LoadString(shared::Str::EngineRefused)));
    EXPECT_TRUE(log.contains(kFailure));
    EXPECT_EQ(Dump(*m_db), before);
    EXPECT_EQ(IntegrityCheck(), QStringLiteral("ok"));
    EXPECT_TRUE(FrameStillWorks());
}

// Engine errors reach the user as a sentence saying what failed and what to do, the engine's own text
// below it; a damaged database met by a command is written to the log too.
TEST_F(ErrorBoundaryTest, EngineErrorsSayWhatFailedAndWhatToDoAboveTheEnginesText) {
    const struct {
        int code;
        int sentence;
    } cases[] = {
        {SQLITE_BUSY, shared::Str::EngineBusy},
        {SQLITE_LOCKED, shared::Str::EngineBusy},
        {SQLITE_CORRUPT, shared::Str::EngineDamaged},
        {SQLITE_NOTADB, shared::Str::EngineDamaged},
        {SQLITE_FULL, shared::Str::EngineFull},
        {SQLITE_IOERR_WRITE, shared::Str::EngineIo},
        {SQLITE_READONLY, shared::Str::EngineReadOnly},
        {SQLITE_CONSTRAINT_TRIGGER, shared::Str::EngineRefused},
        {SQLITE_CANTOPEN, shared::Str::EngineCantOpen},
        {SQLITE_ERROR, shared::Str::EngineOther},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CErrorBoundary::Text(CDbException(c.code, QStringLiteral("engine text"))),
                  LoadString(c.sentence) + QStringLiteral("\n\nengine text"))
            << c.code;
    }
    const QString garbage = test::TestHome() + QStringLiteral("/garbage.db");
    test::WriteFile(garbage, QByteArray(4096, 'x'));
    EXPECT_FALSE(CErrorBoundary::Run(&m_frame, [&] {
        CSqliteDatabase(garbage).QueryValue(QStringLiteral("SELECT count(*) FROM Tbl_Bild"));
    }));
    ASSERT_EQ(m_services.messageBoxes.Texts().size(), 1);
    EXPECT_TRUE(m_services.messageBoxes.Texts()[0].startsWith(LoadString(shared::Str::EngineDamaged) +
                                                              QStringLiteral("\n\n")))
        << m_services.messageBoxes.Texts()[0].toStdString();
    EXPECT_TRUE(QString::fromUtf8(test::ReadFile(m_log))
                    .contains(QStringLiteral("Error: ") + LoadString(shared::Str::EngineDamaged)));
}

// A way to make the engine or a file fail, and to mend it again.
struct Fault {
    std::function<void()> make;
    std::function<void()> mend;
};

// The names of the files in folder (hidden ones too).
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// For each command that writes: the engine fails, the program does not end, a message says so, what the
// command writes (the database, the settings profile, the backup file) is as it was, and no partial file
// is left beside it.
TEST_F(ErrorBoundaryTest, FaultInjectionTable) {
    const QString backupFile = test::TestHome() + QStringLiteral("/fault.bak");
    ASSERT_EQ(CBackup().Backup(Path(), backupFile), CBackup::kWritten);
    const QString volumes = test::MakeTempFolder(QStringLiteral("volumes"));
    m_appData.GetOptionBackup().SetDrive(volumes);
    const QString dataFolder = m_appData.GetDataFolder();
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    const QString defaultBackup = CBackup::GetDefaultPath(dataFolder);
    // One volume holding the backup, as the volume backup leaves it.
    ASSERT_TRUE(QFile::copy(backupFile, volumes + QLatin1Char('/') + FileNameOfPath(defaultBackup)));
    test::WriteFile(VolumeMarkerPath(volumes, 1), QByteArray::number(QFileInfo(backupFile).size()));
    // A default backup file stands in the data folder: a failed rebuild from the volumes keeps it.
    test::WriteFile(defaultBackup, "older backup");
    const QString profile = m_appData.GetSettingsStore().FilePath();
    m_appData.GetSettingsStore().PutInt(QStringLiteral("Misc"), QStringLiteral("Probe"), 1);
    const CAppDataScope installed(m_appData);
    // Commands of the picture window reach it as the active window.
    m_frame.resize(1280, 1024);
    m_frame.show();

    const auto trigger = [this](const char* kind, const char* table) {
        const QString name = QStringLiteral("Fail%1%2").arg(QLatin1String(kind), QLatin1String(table));
        return Fault{
            [this, kind, table] { m_db->Exec(FailingTrigger(QLatin1String(kind), QLatin1String(table))); },
            [this, name] { m_db->Exec(QStringLiteral("DROP TRIGGER ") + name); }};
    };
    // A full disk: no file of this process may grow (the test itself only reads while it lasts).
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const Fault fullDisk{[saved] {
                             std::signal(SIGXFSZ, SIG_IGN);
                             const rlimit none{0, saved.rlim_max};
                             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
                         },
                         [saved] {
                             setrlimit(RLIMIT_FSIZE, &saved);
                             std::signal(SIGXFSZ, SIG_DFL);
                         }};
    const auto openPicture = [this]() -> CFormBild& {
        m_frame.OpenWindow(WindowKind::Picture);
        auto* form = qobject_cast<CFormBild*>(m_frame.Windows().View(WindowKind::Picture));
        EXPECT_NE(form, nullptr);
        form->UpdateList(1);
        form->GetPictureListCtrl()->PictureModel()->FetchAll();
        return *form;
    };
    const auto optionPage = [this](int command) {
        return [this, command] {
            test::WhenModal([](CDialogBase& d) {
                d.Item<QAbstractButton>(IDOK)->click();
                // The page stays open with what the user chose.
                EXPECT_TRUE(d.isVisible());
                d.Item<QAbstractButton>(IDCANCEL)->click();
            });
            RunOptionPage(command, m_appData, &m_frame);
        };
    };

    struct Case {
        const char* name;
        Fault fault;
        std::function<void()> run;
        QString shown;                // what the box says
        QString written = QString();  // the file the command writes (the database when empty)
    };
    const QString settingsNotSaved = LoadString(Str::MsgSettingsNotSaved).section(u'%', 0, 0);
    // The picture defaults the user saved before.
    const QString defaultsFile = m_appData.GetDataDefaultFile();
    ASSERT_EQ(CDataDefault().Write(defaultsFile), 0);
    const std::vector<Case> cases = {
        {"date copy", trigger("UPDATE", "Tbl_Bild"),
         [this] {
             test::WhenModal([](CDialogBase& d) {
                 d.Item<QAbstractButton>(DlgCDiaDateCopy::Copy)->click();
                 d.Item<QAbstractButton>(IDCANCEL)->click();
             });
             m_frame.RunCommand(Cmd::DateCopy);
         },
         kFailure},
        {"initialise", trigger("DELETE", "Tbl_Bild"), [this] { m_frame.RunCommand(Cmd::DatabaseInitialize); },
         kFailure},
        {"restore", trigger("INSERT", "Tbl_Bild"),
         [this, backupFile] {
             CErrorBoundary::Run(&m_frame, [&] { CBackup().Restore(Path(), backupFile); });
         },
         kFailure},
        {"delete picture", trigger("DELETE", "Tbl_LnkBildFolder"),
         [this] {
             CErrorBoundary::Run(&m_frame, [&] {
                 COpPictureDelete op(*m_db);
                 op.Run({1});
             });
         },
         kFailure},
        {"folder save", trigger("INSERT", "Tbl_Folder"),
         [this] {
             CDiaFolder dialog(Path(), &m_frame);
             test::RunModal(dialog, [](CDialogBase& d) {
                 d.SetDlgItemText(DlgCDiaFolder::Name, QStringLiteral("Familie"));
                 d.Item<QAbstractButton>(IDOK)->click();
                 d.Item<QAbstractButton>(IDCANCEL)->click();
             });
         },
         kFailure},
        {"new picture", trigger("INSERT", "Tbl_Bild"),
         [&] {
             CFormBild& form = openPicture();
             qobject_cast<QPushButton*>(form.GetDlgItem(DlgCFormBild::NewButton))->click();
             qobject_cast<QLineEdit*>(form.GetDlgItem(DlgCFormBild::Number))->setText(QStringLiteral("N1"));
             qobject_cast<QPushButton*>(form.GetDlgItem(DlgCFormBild::SaveButton))->click();
             // The new picture is still there to save.
             EXPECT_TRUE(qobject_cast<QPushButton*>(form.GetDlgItem(DlgCFormBild::SaveButton))->isEnabled());
         },
         kFailure},
        {"bulk change", trigger("UPDATE", "Tbl_Bild"),
         [&] {
             openPicture();
             test::WhenModal([this](CDialogBase& choice) {
                 test::WhenModalNamed(QStringLiteral("CDiaBildChange"), [this](CDialogBase& dialog) {
                     auto* general = dialog.findChild<CDialogBase*>(QStringLiteral("CDiaBildChangeAllg"));
                     ASSERT_NE(general, nullptr);
                     general->Item<QCheckBox>(DlgCDiaBildChangeAllg::CheckOrt)->setChecked(true);
                     general->SetDlgItemText(DlgCDiaBildChangeAllg::Place, QStringLiteral("Genf"));
                     m_services.messageBoxes.Answer(IDYES);
                     dialog.Item<QPushButton>(IDOK)->click();
                 });
                 choice.Item<QRadioButton>(DlgCDiaBildChangeType::RadioAll)->setChecked(true);
                 choice.Item<QPushButton>(IDOK)->click();
             });
             m_frame.RunCommand(Cmd::BulkChange);
         },
         kFailure},
        {"add to folder", trigger("INSERT", "Tbl_LnkBildFolder"),
         [&] {
             m_frame.RunCommand(Cmd::FilePictureFolder);
             openPicture();
             m_services.messageBoxes.Answer(IDYES);
             m_frame.RunCommand(Cmd::InsertListIntoFolder);
         },
         kFailure},
        {"compact", fullDisk,
         [this] {
             m_services.messageBoxes.Answer(IDYES);
             m_frame.RunCommand(Cmd::DatabaseOptimize);
         },
         LoadString(Str::MsgOptimizeFailed).section(u'%', 0, 0)},
        // The disk fills once the backup file is written, while its volumes are.
        {"volume backup", Fault{[] {}, fullDisk.mend},
         [this, fullDisk] {
             m_services.messageBoxes.Answer(IDYES);
             test::WhenModalNamed(QStringLiteral("CDiaBackup"), [fullDisk](CDialogBase& d) {
                 fullDisk.make();
                 d.Item<QAbstractButton>(DlgCDiaBackup::StartButton)->click();
             });
             m_frame.RunCommand(Cmd::VolumeBackup);
             EXPECT_TRUE(m_services.messageBoxes.Texts().contains(LoadString(286)));
         },
         volumes, volumes + QLatin1Char('/') + FileNameOfPath(defaultBackup)},
        {"picture defaults", fullDisk,
         [&] {
             openPicture();
             m_frame.RunCommand(Cmd::SaveDefaults);
         },
         LoadString(Str::MsgDefaultsNotSaved).section(u'%', 0, 0), defaultsFile},
        {"volume restore", trigger("INSERT", "Tbl_Bild"),
         [this] {
             test::WhenModalNamed(QStringLiteral("CDiaRestore"), [](CDialogBase& d) {
                 d.Item<QAbstractButton>(DlgCDiaRestore::StartButton)->click();
             });
             m_frame.RunCommand(Cmd::VolumeRestore);
         },
         kFailure},
        {"volume restore rebuilding the backup", fullDisk,
         [this] {
             test::WhenModalNamed(QStringLiteral("CDiaRestore"), [](CDialogBase& d) {
                 d.Item<QAbstractButton>(DlgCDiaRestore::StartButton)->click();
             });
             m_frame.RunCommand(Cmd::VolumeRestore);
             EXPECT_TRUE(m_services.messageBoxes.Texts().contains(LoadString(287)));
         },
         defaultBackup, defaultBackup},
    };
    std::vector<Case> all = cases;
    // The pages that write the profile, each with what its checks accept.
    m_appData.GetOptionThumb().SetFolder(test::MakeTempFolder(QStringLiteral("thumbs")));
    const std::pair<const char*, int> pages[] = {
        {"page Misc", Cmd::OptionMisc},         {"page Feld", Cmd::OptionFeld},
        {"page BildNr", Cmd::OptionBildNr},     {"page Digital", Cmd::OptionDigital},
        {"page Exif", Cmd::OptionExif},         {"page Thumb", Cmd::OptionThumb},
        {"page Database", Cmd::OptionDatabase},
    };
    for (const auto& [name, page] : pages)
        all.push_back({name, fullDisk, optionPage(page), settingsNotSaved, profile});
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        const QString folder = QFileInfo(c.written.isEmpty() ? Path() : c.written).absolutePath();
        c.fault.make();
        const QString before = Dump(*m_db);
        const QByteArray writtenBefore = c.written.isEmpty() ? QByteArray() : test::ReadFile(c.written);
        const QStringList filesBefore = FilesIn(folder);
        m_services.messageBoxes.Clear();
        c.run();
        bool shown = false;
        for (const auto& box : m_services.messageBoxes.ShownBoxes())
            shown = shown || box.text.contains(c.shown);
        EXPECT_TRUE(shown) << c.shown.toStdString() << " in "
                           << m_services.messageBoxes.Texts().join(u'|').toStdString();
        EXPECT_EQ(Dump(*m_db), before);
        EXPECT_EQ(IntegrityCheck(), QStringLiteral("ok"));
        if (!c.written.isEmpty()) {
            EXPECT_EQ(test::ReadFile(c.written), writtenBefore);
        }
        EXPECT_EQ(FilesIn(folder), filesBefore);
        c.fault.mend();
        EXPECT_TRUE(FrameStillWorks());
        m_frame.CloseWindow(WindowKind::Picture);
        m_frame.CloseWindow(WindowKind::Folder);
    }
}

// A backup onto a full disk (a file-size limit in a child process): the error is shown, no partial file
// is left beside the target, and the database is unchanged.
TEST_F(ErrorBoundaryTest, BackupOntoAFullDiskLeavesNoPartialFile) {
    for (int i = 0; i < 200; ++i)
        m_db->Exec(QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (%1, '%2')")
                       .arg(i + 1)
                       .arg(QString(200, QChar(u'a' + i % 26))));
    const QString before = Dump(*m_db);
    const QString folder = test::MakeTempFolder(QStringLiteral("fullDisk"));
    const QString target = folder + QStringLiteral("/full.bak");
    m_db.reset();
    CConnectionRegistry::CloseAll();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16 * 1024, 16 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        test::CScriptedServices services;
        const bool ran = CErrorBoundary::Run(nullptr, [&] {
            if (CBackup().Backup(Path(), target) != CBackup::kWritten)
                throw std::runtime_error("not written");
        });
        _exit(!ran && services.messageBoxes.ShownBoxes().size() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    m_db = CConnectionRegistry::ForPath(Path());
    EXPECT_EQ(Dump(*m_db), before);
    EXPECT_EQ(IntegrityCheck(), QStringLiteral("ok"));
}

// A write posted while a restore runs (the restore pumps the event loop inside its transaction) is not
// made part of the restore's transaction: it runs after the restore and stays.
TEST_F(ErrorBoundaryTest, AWritePostedDuringARestoreRunsAfterIt) {
    const QString backupFile = test::TestHome() + QStringLiteral("/posted.bak");
    ASSERT_EQ(CBackup().Backup(Path(), backupFile), CBackup::kWritten);
    constexpr int kWriteCommand = 49001;
    bool restoring = false;
    bool wroteDuringRestore = false;
    m_frame.AddCommand({.id = kWriteCommand, .run = [&] {
                            wroteDuringRestore = restoring;
                            m_db->Exec(
                                QStringLiteral("INSERT INTO Tbl_Folder (FO_Nr, FO_Name) VALUES (7, 'Neu')"));
                        }});
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing restore" : "restore");
        m_db->Exec(QStringLiteral("DELETE FROM Tbl_Folder WHERE FO_Nr = 7"));
        if (fails) m_db->Exec(FailingTrigger(QStringLiteral("INSERT"), QStringLiteral("Tbl_LnkBildFolder")));
        // Posted again until the restore's transaction has begun: the write arrives inside it.
        std::function<void()> post = [&] {
            QMetaObject::invokeMethod(
                &m_frame,
                [&] {
                    if (!restoring) return;
                    if (m_db->InTransaction())
                        m_frame.RunCommand(kWriteCommand);
                    else
                        post();
                },
                Qt::QueuedConnection);
        };
        post();
        restoring = true;
        CErrorBoundary::Run(&m_frame, [&] {
            CBackupProgress progress;
            CBackup(&progress).Restore(Path(), backupFile);
        });
        restoring = false;
        EXPECT_EQ(FailureBoxes(), fails ? 1 : 0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(wroteDuringRestore);
        EXPECT_EQ(
            m_db->QueryValue(QStringLiteral("SELECT FO_Name FROM Tbl_Folder WHERE FO_Nr = 7")).toString(),
            QStringLiteral("Neu"));
    }
}

}  // namespace
}  // namespace zv
