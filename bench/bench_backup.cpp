// Backup and restore of an archive of 100,000 pictures with 5 keyword links each, with the progress
// window the program shows, timed beside "sqlite3 .dump" of the same database without the quick search's
// index (the backup does not write it) and a reload of that dump into an empty database.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSize.h"
#include "CArchiveSchema.h"
#include "CBackup.h"
#include "CBackupProgress.h"
#include "CConnectionRegistry.h"
#include "CPictureSearchIndex.h"

using namespace zv;

namespace {

const int kPictures = zv::bench::Sized(100000, 2000);
constexpr int kLinksPerPicture = 5;
const int kKeywords = zv::bench::Sized(2000, 200);

// Fills the empty archive in one transaction, with values worked out from the counters so that
// each run measures the same data. Keywords go in before the pictures and links that refer to
// them.
void Fill(const QString& path) {
    const auto db = CConnectionRegistry::ForPath(path);
    CSqliteTransaction transaction(*db);
    CSqliteStatement keyword = db->Prepare(
        QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name, ST_Parent) VALUES (?, ?, ?)"));
    for (int k = 1; k <= kKeywords; ++k) {
        keyword.Reset();
        keyword.BindInt(1, k);
        keyword.BindText(2, QStringLiteral("Stichwort %1 Größe").arg(k));
        // Builds a tree with ten branches: keyword 25 hangs under 2, and keywords 1 to 9 get
        // parent 0.
        keyword.BindInt(3, k / 10);
        keyword.Execute();
    }
    CSqliteStatement picture = db->Prepare(QStringLiteral(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Beschreibung, BI_Ort2, BI_DigiFilePict, BI_Bemerkungen, "
        "BI_Blende, BI_Verschlusszeit, BI_Kamera, BI_DigiPixBreite, BI_DigiPixHoehe, BI_Date, BI_Time, "
        "BI_Title, BI_Creator, BI_DatumCr, BI_DatumMod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)"));
    CSqliteStatement link = db->Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (?, ?)"));
    for (int p = 1; p <= kPictures; ++p) {
        picture.Reset();
        picture.BindInt(1, p);
        // Padded to seven digits: picture 42 becomes "P0000042".
        picture.BindText(2, QStringLiteral("P%1").arg(p, 7, 10, QLatin1Char('0')));
        picture.BindText(
            3, QStringLiteral("Sonnenuntergang am Strand, Bild %1 der Reihe #%2").arg(p).arg(p % 97));
        picture.BindText(4, QStringLiteral("Düsseldorf"));
        picture.BindText(5, QStringLiteral("/home/user/Bilder/2024/Urlaub/IMG_%1.jpg").arg(p));
        // Every third picture has a line break inside its text, so the data is not all single-line
        // values.
        picture.BindText(6, p % 3 == 0 ? QStringLiteral("Zeile 1\r\nZeile 2") : QString());
        picture.BindDouble(7, 5.6);
        picture.BindDouble(8, 125.0);
        picture.BindInt(9, p % 20);
        picture.BindInt(10, 6000);
        picture.BindInt(11, 4000);
        picture.BindInt(12, 740000 + p % 3650);
        picture.BindInt(13, p % 86400);
        picture.BindText(14, QStringLiteral("Titel %1").arg(p));
        picture.BindText(15, QStringLiteral("Fotograf"));
        picture.BindInt(16, 740000);
        picture.BindInt(17, 740100);
        picture.Execute();
        for (int l = 0; l < kLinksPerPicture; ++l) {
            link.Reset();
            link.BindInt(1, p);
            // The step of 397 gives a picture five different keywords, with 2,000 keywords as with
            // 200. For p = 1 and 2,000 keywords they are 8, 405, 802, 1199 and 1596.
            link.BindInt(2, 1 + (p * 7 + l * 397) % kKeywords);
            link.Execute();
        }
    }
    transaction.Commit();
}

double Seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// The table name is pasted into the SQL, since a name cannot be bound as a parameter; callers pass
// literals. The connection it opens stays in the registry until CloseAll.
qint64 Count(const QString& path, const char* table) {
    return CConnectionRegistry::ForPath(path)
        ->QueryValue(QStringLiteral("SELECT count(*) FROM ") + table)
        .toLongLong();
}

}  // namespace

int main(int argc, char** argv) {
    // Must be set before the QApplication is made, which picks its platform then. It lets the
    // progress window work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.db"));
    CArchiveSchema::CreateDatabase(source);
    Fill(source);
    // Ends the connection used for filling, so that the backup does not start with its cache.
    CConnectionRegistry::CloseAll();

    CBackupProgress progress;
    QElapsedTimer timer;
    const QString backupFile = dir.filePath(QStringLiteral("archive.bak"));
    timer.start();
    if (CBackup(&progress).Backup(source, backupFile) != CBackup::kWritten) return 1;
    const double backup = Seconds(timer);
    CConnectionRegistry::CloseAll();

    // What the backup writes: the archive without its search index.
    const QString written = dir.filePath(QStringLiteral("written.db"));
    if (!QFile::copy(source, written)) return 1;
    // Dropped from the copy alone; the backup above was made from the source with its index.
    CPictureSearchIndex::Drop(*CConnectionRegistry::ForPath(written));
    // The drop must be finished and the file released before the sqlite3 tool opens it.
    CConnectionRegistry::CloseAll();
    const QString dumpFile = dir.filePath(QStringLiteral("dump.sql"));
    QProcess dump;
    // The tool writes straight to the file, so its time includes writing the dump, as the backup's
    // includes writing its file, and no output passes through this process.
    dump.setStandardOutputFile(dumpFile);
    timer.start();
    dump.start(QStringLiteral("sqlite3"), {written, QStringLiteral(".dump")});
    // Also taken when the tool could not be started, as the wait then returns false.
    if (!dump.waitForFinished(-1) || dump.exitCode() != 0) return 1;
    const double dumpTime = Seconds(timer);

    const QString target = dir.filePath(QStringLiteral("target.db"));
    // The empty archive is made before the timer starts, so only the restore itself is measured.
    CArchiveSchema::CreateDatabase(target);
    timer.start();
    if (CBackup(&progress).Restore(target, backupFile) != CBackup::kRestored) return 1;
    const double restore = Seconds(timer);

    const QString reload = dir.filePath(QStringLiteral("reload.db"));
    timer.start();
    {
        // The block ends before the time is read, so closing the database counts. Reading the dump
        // and creating the database file count too. The dump is run in this process, not by the
        // sqlite3 tool.
        QFile file(dumpFile);
        if (!file.open(QIODevice::ReadOnly)) return 1;
        CSqliteDatabase db(reload, CSqliteDatabase::OpenMode::ReadWriteCreate);
        db.Exec(QString::fromUtf8(file.readAll()));
    }
    const double reloadTime = Seconds(timer);

    // Compares row counts, not contents: pictures and links of the restored archive, and links of
    // the reloaded dump. The product is taken in 64 bits to match what Count returns.
    const bool same = Count(target, "Tbl_Bild") == kPictures &&
                      Count(target, "Tbl_LnkBildStichwort") == qint64{kPictures} * kLinksPerPicture &&
                      Count(reload, "Tbl_LnkBildStichwort") == qint64{kPictures} * kLinksPerPicture;
    std::printf("backup %.3f s, sqlite3 .dump %.3f s\n", backup, dumpTime);
    std::printf("restore %.3f s, reload of the dump %.3f s\n", restore, reloadTime);
    // Below 1 means that the program was faster than the reference.
    std::printf("RATIO backup %.3f\n", backup / dumpTime);
    std::printf("RATIO restore %.3f\n", restore / reloadTime);
    // Releases the files before the temporary folder is removed at the end of main.
    CConnectionRegistry::CloseAll();
    // The times are printed even when the counts differ; the exit code alone tells that they do.
    return same ? 0 : 1;
}
