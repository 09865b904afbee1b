#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <csignal>

#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CBackup.h"
#include "CBackupProgress.h"
#include "CConnectionRegistry.h"
#include "CDiaFolder.h"
#include "CErrorBoundary.h"
#include "CLogFile.h"
#include "CMainFrame.h"
#include "COpPictureDelete.h"
#include "CSqliteDatabase.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaDateCopy.h"
#include "DlgCDiaFolder.h"
#include "FakePasswordVault.h"
#include "MainWindowCommands.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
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
        d.Item<QAbstractButton>(DlgCDiaDateCopy::Copy)->click();
        // The dialog stays open and can be closed.
        EXPECT_TRUE(d.Item<QAbstractButton>(IDCANCEL)->isEnabled());
        d.Item<QAbstractButton>(IDCANCEL)->click();
    });
    m_frame.RunCommand(Cmd::DateCopy);

    ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1u);
    const auto& box = m_services.messageBoxes.ShownBoxes()[0];
    EXPECT_EQ(box.text, kFailure);
    EXPECT_EQ(box.caption, QStringLiteral("Zelvoria4"));
    EXPECT_TRUE(box.type & MB_ICONERROR);
    EXPECT_TRUE(QString::fromUtf8(test::ReadFile(m_log)).contains(QStringLiteral("\tError: ") + kFailure));
    EXPECT_EQ(Dump(*m_db), before);
    EXPECT_EQ(IntegrityCheck(), QStringLiteral("ok"));
    EXPECT_TRUE(FrameStillWorks());
}

// For each command that writes: the engine fails, the program does not end, a message says so, and the
// database is as it was.
TEST_F(ErrorBoundaryTest, FaultInjectionTable) {
    const QString backupFile = test::TestHome() + QStringLiteral("/fault.bak");
    ASSERT_EQ(CBackup().Backup(Path(), backupFile), CBackup::kWritten);
    struct Case {
        const char* name;
        const char* kind;
        const char* table;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"date copy", "UPDATE", "Tbl_Bild",
         [this] {
             test::WhenModal([](CDialogBase& d) {
                 d.Item<QAbstractButton>(DlgCDiaDateCopy::Copy)->click();
                 d.Item<QAbstractButton>(IDCANCEL)->click();
             });
             m_frame.RunCommand(Cmd::DateCopy);
         }},
        {"initialise", "DELETE", "Tbl_Bild", [this] { m_frame.RunCommand(Cmd::DatabaseInitialize); }},
        {"restore", "INSERT", "Tbl_Bild",
         [this, backupFile] {
             CErrorBoundary::Run(&m_frame, [&] { CBackup().Restore(Path(), backupFile); });
         }},
        {"delete picture", "DELETE", "Tbl_LnkBildFolder",
         [this] {
             CErrorBoundary::Run(&m_frame, [&] {
                 COpPictureDelete op(*m_db);
                 op.Run({1});
             });
         }},
        {"folder save", "INSERT", "Tbl_Folder",
         [this] {
             CDiaFolder dialog(Path(), &m_frame);
             test::RunModal(dialog, [](CDialogBase& d) {
                 d.SetDlgItemText(DlgCDiaFolder::Name, QStringLiteral("Familie"));
                 d.Item<QAbstractButton>(IDOK)->click();
                 d.Item<QAbstractButton>(IDCANCEL)->click();
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString trigger = FailingTrigger(QLatin1String(c.kind), QLatin1String(c.table));
        m_db->Exec(trigger);
        const QString before = Dump(*m_db);
        m_services.messageBoxes.Clear();
        c.run();
        EXPECT_GE(FailureBoxes(), 1) << m_services.messageBoxes.Texts().join(u'|').toStdString();
        EXPECT_EQ(Dump(*m_db), before);
        EXPECT_EQ(IntegrityCheck(), QStringLiteral("ok"));
        EXPECT_TRUE(FrameStillWorks());
        m_db->Exec(
            QStringLiteral("DROP TRIGGER Fail%1%2").arg(QLatin1String(c.kind), QLatin1String(c.table)));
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
