#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include "ArchiveFixture.h"
#include "CBackup.h"
#include "CBackupProgress.h"
#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "TestFiles.h"

namespace zv {
namespace {

// With the progress window shown (its positions move by elapsed time), the file and the restored rows
// are those of a run without it, and the window is gone afterwards.
TEST(BackupProgress, TheWindowChangesNothingOfTheRoundTrip) {
    const QString source = test::NewArchive(QStringLiteral("source.db"));
    {
        const auto db = CConnectionRegistry::ForPath(source);
        CSqliteTransaction transaction(*db);
        CSqliteStatement insert =
            db->Prepare(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Title) VALUES (?, ?, ?)"));
        for (int nr = 1; nr <= 3000; ++nr) {
            insert.Reset();
            insert.BindInt(1, nr);
            insert.BindText(2, QStringLiteral("N%1").arg(nr));
            insert.BindText(3, QStringLiteral("Größe %1").arg(nr));
            insert.Execute();
        }
        transaction.Commit();
    }
    const QString folder = test::MakeTempFolder(QStringLiteral("progress"));
    const QString quiet = folder + QStringLiteral("/quiet.bak");
    const QString shown = folder + QStringLiteral("/shown.bak");
    CBackupProgress progress;
    ASSERT_EQ(CBackup().Backup(source, quiet), CBackup::kWritten);
    ASSERT_EQ(CBackup(&progress).Backup(source, shown), CBackup::kWritten);
    EXPECT_EQ(test::ReadFile(shown), test::ReadFile(quiet));

    // Restored with and without the window, the two archives give the same file again.
    const QString target = test::NewArchive(QStringLiteral("target.db"));
    const QString quietTarget = test::NewArchive(QStringLiteral("quiet-target.db"));
    ASSERT_EQ(CBackup(&progress).Restore(target, shown), CBackup::kRestored);
    ASSERT_EQ(CBackup().Restore(quietTarget, quiet), CBackup::kRestored);
    const QString again = folder + QStringLiteral("/again.bak");
    const QString quietAgain = folder + QStringLiteral("/quiet-again.bak");
    ASSERT_EQ(CBackup().Backup(target, again), CBackup::kWritten);
    ASSERT_EQ(CBackup().Backup(quietTarget, quietAgain), CBackup::kWritten);
    EXPECT_EQ(test::ReadFile(again), test::ReadFile(quietAgain));
    EXPECT_EQ(CConnectionRegistry::ForPath(target)
                  ->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild"))
                  .toInt(),
              3000);
    for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace zv
