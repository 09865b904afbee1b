/*
 * Tests how an archive database is written to a text backup and read back, both with files the
 * program writes itself and with hand-built files in the layouts of versions 3 to 11. The usual
 * path is to make an archive, fill it, back it up or build the bytes by hand, restore, and compare
 * full table dumps. A refused or failed restore must leave the dump as it was. The helpers build
 * on each other: Record joins fields, PictureRecord and KeywordRecord choose them by version, and
 * WindowsFile strings the records together in section order.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "ArchiveDump.h"
#include "ArchiveFixture.h"
#include "CBackup.h"
#include "CBackupFormat.h"
#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CFileSDF.h"
#include "CRecDatenfeld.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "IBackupProgress.h"
#include "KilledRun.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ZvBinary.h"
#include "ZvText.h"

namespace zv {
namespace {

using test::DumpArchive;
using test::ExecOn;
using test::NewArchive;
using test::QueryOn;

// Holds the characters that mean something in the file: # separates fields, CR LF ends a record,
// and ! is itself escaped (a single ! is written as !!!). Parts of the text already look like
// escapes, so unescaping in the wrong order would change it.
const QString kTricky = QStringLiteral("Grüße #1 !$! und !!! ende\r\n");
const QString kInnerBreak = QStringLiteral("Zeile 1\r\nZeile 2");
// A lone LF at the very end of a field, unlike the CR LF above: it must come back as it is,
// neither trimmed away nor widened to CR LF.
const QString kEndBreak = QStringLiteral("endet mit Umbruch\n");

QString BackupPath(const QString& name) {
    return test::MakeTempFolder(QStringLiteral("bak")) + "/" + name;
}

// Gives the font as the byte block that the report table stores. Weight and italic are set so that
// losing them would show; face and height come from the caller to tell fonts apart.
QByteArray Font(const QString& face, int height) {
    LogFontData font;
    font.height = height;
    font.weight = 700;
    font.italic = 1;
    font.faceName = face;
    return font.ToBytes();
}

// Fills every table of the backup with rows whose texts hold what the file format must escape.
void FillArchive(const QString& path) {
    // The standard field names go in first, through the opened recordset, so that the archive
    // holds them as a real one does before row 77 joins them in the same table.
    CRecDatenfeld fields(path);
    fields.Open();
    fields.EnsureStandardRows();
    const auto db = CConnectionRegistry::ForPath(path);
    // The texts carry #, !, LF or CR LF in different columns. The number 40000 does not fit a
    // signed 16-bit integer and 70000 does not fit 16 bits at all, so a reader that narrows
    // numbers would be noticed.
    db->Exec(
        QStringLiteral("INSERT INTO Tbl_Objekt VALUES ('Kamera #1', 4, 7, -1);"
                       "INSERT INTO Tbl_Filter VALUES (3, 'Filter ! 1');"
                       "INSERT INTO Tbl_FilterDetail VALUES (3, 1, 7, 70000, 'x#y', 1, 2);"
                       "INSERT INTO Tbl_ReportLine VALUES (1, 2, 3, 'Zeile\r\n');"
                       "INSERT INTO Tbl_ReportField VALUES (1, 2, 3, 'Titel', 10, 20, 5);"
                       "INSERT INTO Tbl_Datenfeld VALUES (77, 'Eigenes Feld');"
                       "INSERT INTO Tbl_Medium VALUES ('Schrank', 'CD', 'Medium 1', 12, '/mnt/cd', 'LABEL');"
                       "INSERT INTO Tbl_Folder VALUES (0, 'Main', '', 0, 4, 0);"
                       "INSERT INTO Tbl_Folder VALUES (5, 'Urlaub', 'Text\n', 1, 9, 1);"
                       "INSERT INTO Tbl_Alias VALUES (40000, 'Alias !$!');"
                       "INSERT INTO Tbl_Content VALUES (8, 1, 0, 3, 'Inhalt #', 5, 70000);"
                       "INSERT INTO Tbl_KeywordTree VALUES (9, 0, 1, 2, 'Baum\r\n', 70000);"
                       "INSERT INTO Tbl_User VALUES (4, 'konto', 'geheim#', 2, 'Beschreibung', 1, -1);"
                       "INSERT INTO Tbl_LnkUserStichwort VALUES (6, 4, 70000);"
                       "INSERT INTO Tbl_LnkStichwortAlias VALUES (11, 40000, 70000);"));
    CSqliteStatement keyword =
        db->Prepare(QStringLiteral("INSERT INTO Tbl_Stichwort VALUES (?, ?, ?, ?, ?)"));
    const QVariantList keywords[] = {{kTricky, 1, 70000, 12, 1}, {QStringLiteral("Köln"), 0, 5, 0, 0}};
    for (const QVariantList& row : keywords) {
        // SQLite takes new bindings only on a statement that is not in the middle of a run, so
        // each round resets it first. Parameters count from 1 and the list from 0, hence i + 1.
        keyword.Reset();
        for (int i = 0; i < row.size(); ++i) keyword.Bind(i + 1, row[i]);
        keyword.Execute();
    }
    // Two pictures share one number: their links must stay apart.
    CSqliteStatement picture = db->Prepare(QStringLiteral(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Beschreibung, BI_Bemerkungen, BI_WorkNote, BI_Blende, "
        "BI_PlaceCoordX, BI_Format, BI_Programm, BI_EventPic, BI_DigiShop, BI_Preisklasse, BI_DatumExact, "
        "BI_User3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The doubles probe the number format of the file: 47.123456789012 needs many decimals, 1.0 /
    // 3.0 has no finite decimal form, and -10000000000.0 is also the coordinate that restored
    // files without one get.
    const QVariantList pictures[] = {
        {10, QStringLiteral("A-1"), kTricky, kInnerBreak, kEndBreak, 5.6, 47.123456789012, 2, 3, 1, 1, 4, 123,
         kEndBreak},
        {20, QStringLiteral("A-1"), QStringLiteral("zweites"), QString(), QString(), 0.1, -10000000000.0, 0,
         0, 0, 0, 0, 0, QString()},
        {30, QStringLiteral("B-2"), QString(), QString(), QString(), 1.0 / 3.0, 8.5, 1, 0, 0, 0, 0, 0,
         QString()},
        // A picture without a number keeps its links through its BI_Nr.
        {40, QString(""), QString(), QString(), QString(), 2.8, 1.5, 0, 0, 0, 0, 0, 0, QString()},
    };
    for (const QVariantList& row : pictures) {
        picture.Reset();
        for (int i = 0; i < row.size(); ++i) picture.Bind(i + 1, row[i]);
        picture.Execute();
    }
    // Pictures 10 and 20 are both numbered A-1, and each has links of its own here. A restore that
    // looked pictures up by number alone would hang the links of both on one of them.
    db->Exec(QStringLiteral(
        "INSERT INTO Tbl_LnkBildStichwort VALUES (20, 70000, 1), (10, 5, 0), (30, 70000, 2), "
        "(40, 5, 1);"
        "INSERT INTO Tbl_LnkBildFolder VALUES (5, 20, 1, 3, 'Notiz #\r\n'), (5, 40, 2, 4, 'leer');"
        "INSERT INTO Tbl_LnkBildBild VALUES (2, 10, 20), (3, 40, 10);"
        "INSERT INTO Tbl_LnkBildStichwortTree VALUES (17, 20, 9, 1), (18, 10, 9, 0), (19, 40, 9, 1);"));
    CSqliteStatement report =
        db->Prepare(QStringLiteral("INSERT INTO Tbl_Report VALUES (1, 'Bericht', 'mitte #', 'links', "
                                   "'rechts\n', 'Unter', 'Titel', 1, ?, ?, ?, "
                                   "?, ?, 4, 25, 2, 1, 'Kopf', 1, ?, 'KL', 0, 1, 'KR', 0, 1)"));
    const char* faces[] = {"Arial", "Times New Roman", "Courier", "Wingdings", "Tahoma", "Verdana"};
    // Each of the six font columns gets its own face and a height from -10 down to -15, so two
    // columns swapped on the way would show up as a difference.
    for (int i = 0; i < 6; ++i) report.BindBlob(i + 1, Font(QString::fromLatin1(faces[i]), -10 - i));
    report.Execute();
}

TEST(Backup, RoundTripKeepsEveryRowAndWritesTheSameFileAgain) {
    const QString source = NewArchive(QStringLiteral("source.db"));
    FillArchive(source);
    const QString first = BackupPath(QStringLiteral("first.bak"));
    ASSERT_EQ(CBackup().Backup(source, first), CBackup::kWritten);
    // The backup is written under the name with .tmp added; after a success nothing may be left
    // there.
    EXPECT_FALSE(QFile::exists(first + QStringLiteral(".tmp")));

    const QString target = NewArchive(QStringLiteral("target.db"));
    // The backup has no section for this table. The row is there to prove that a restore, which
    // replaces the other tables, does not clear this one.
    ExecOn(target, QStringLiteral("INSERT INTO Tbl_LnkUserBild VALUES (1, 2, 3)"));
    CBackup restore;
    ASSERT_EQ(restore.Restore(target, first), CBackup::kRestored);
    EXPECT_TRUE(restore.IsDatabaseChanged());

    const QString second = BackupPath(QStringLiteral("second.bak"));
    ASSERT_EQ(CBackup().Backup(target, second), CBackup::kWritten);
    // Comparing the bytes also checks the writer: rows restored in another order or numbers
    // printed differently would give a different second file.
    EXPECT_EQ(test::ReadFile(first), test::ReadFile(second));

    auto expected = DumpArchive(source);
    auto restored = DumpArchive(target);
    // The user-picture links are not part of the backup and stay as they were.
    EXPECT_EQ(restored[QStringLiteral("Tbl_LnkUserBild")].size(), 1);
    // The source has no rows in this table and the target has one, so the table is taken out of
    // both dumps before they are compared.
    restored.erase(QStringLiteral("Tbl_LnkUserBild"));
    expected.erase(QStringLiteral("Tbl_LnkUserBild"));
    // The loop runs over the source's tables, and indexing the other map yields an empty list for
    // a table it lacks, so a missing table counts as one without rows.
    for (const auto& [table, rows] : expected) {
        EXPECT_EQ(restored[table], rows) << table.toStdString();
    }
}

TEST(Backup, WritesTheVersionAndFormatRecordsFirst) {
    const QString source = NewArchive(QStringLiteral("source.db"));
    // With the version row gone, the file must still begin with version 11, which shows that the
    // version record does not depend on the contents of Tbl_Version.
    ExecOn(source, QStringLiteral("DELETE FROM Tbl_Version"));
    const QString path = BackupPath(QStringLiteral("empty.bak"));
    ASSERT_EQ(CBackup().Backup(source, path), CBackup::kWritten);
    EXPECT_TRUE(test::ReadFile(path).startsWith("0#11\r\n29#Zelvoria 2\r\n"));
}

// The last record counts the records of every table, in the order of the sections.
TEST(Backup, EndsWithTheNumberOfRecordsOfEveryTable) {
    const QString source = NewArchive(QStringLiteral("source.db"));
    FillArchive(source);
    // The number of standard field names is not fixed in this test, so it is counted in the
    // archive. The count includes the extra row 77.
    const int fields = QueryOn(source, QStringLiteral("SELECT count(*) FROM Tbl_Datenfeld")).toInt();
    const QString path = BackupPath(QStringLiteral("counted.bak"));
    ASSERT_EQ(CBackup().Backup(source, path), CBackup::kWritten);
    // After the type 28 come the counts in section order. FillArchive makes 4 pictures, 2 keywords
    // and 4 keyword links, so the record starts 28#4#2#4, and it ends in 3 for the keyword-tree
    // links.
    const QByteArray expected =
        QStringLiteral("\r\n28#4#2#4#1#1#1#1#1#1#%1#1#2#2#1#1#1#1#2#1#1#3\r\n").arg(fields).toLatin1();
    EXPECT_TRUE(test::ReadFile(path).endsWith(expected)) << test::ReadFile(path).right(80).toStdString();
}

TEST(Backup, ReportsAFileThatCannotBeCreated) {
    const QString source = NewArchive(QStringLiteral("source.db"));
    // The parent folder does not exist, so the file cannot be made. This comes back as a result
    // code, whereas a write that fails later throws, as the full-disk test shows.
    EXPECT_EQ(CBackup().Backup(source, BackupPath(QStringLiteral("missing/folder/x.bak"))),
              CBackup::kNotCreated);
}

TEST(Backup, DefaultPathIsInTheUsersDataFolder) {
    // The folder is passed with its closing slash, and the file name is expected right behind it
    // without a second one.
    EXPECT_EQ(CBackup::GetDefaultPath(QStringLiteral("/home/u/.local/share/Wendrol/Zelvoria4/")),
              QStringLiteral("/home/u/.local/share/Wendrol/Zelvoria4/ZELVORIA.BAK"));
}

TEST(Backup, ALinkPlantedAtTheTemporaryNameIsNotFollowedAndTheFileIsOwnerOnly) {
    const QString source = NewArchive(QStringLiteral("source.db"));
    const QString path = BackupPath(QStringLiteral("ZELVORIA.BAK"));
    const QString victim = BackupPath(QStringLiteral("victim.txt"));
    test::WriteFile(victim, "keep");
    // The link sits exactly where the backup puts its temporary file. Opening that name for
    // writing would go through the link and overwrite the victim, so the old entry has to be
    // replaced, not reused.
    ASSERT_TRUE(QFile::link(victim, path + QStringLiteral(".tmp")));
    ASSERT_EQ(CBackup().Backup(source, path), CBackup::kWritten);
    EXPECT_EQ(test::ReadFile(victim), "keep");
    EXPECT_TRUE(test::ReadFile(path).startsWith("0#11\r\n"));
    // On Unix QFile reports the owner's rights twice, as Owner flags (0x7000) and as User flags
    // (0x0700); the mask 0x0777 drops the first set. What is left must be 0x0400 + 0x0200 =
    // 0x0600, so group and others have no rights.
    EXPECT_EQ(QFile::permissions(path) & 0x0777, QFile::ReadUser | QFile::WriteUser);
}

TEST(Backup, StaleTemporaryFilesOfEarlierBackupsAreRemoved) {
    const QString source = NewArchive(QStringLiteral("source.db"));
    const QString folder = test::MakeTempFolder(QStringLiteral("stale"));
    for (const char* name : {"250101_120000_Zelvoria.bak.tmp", "ZELVORIA.BAK.tmp", "other.tmp", "notes.bak"})
        test::WriteFile(folder + QLatin1Char('/') + QLatin1String(name), "left");
    ASSERT_EQ(CBackup().Backup(source, folder + QStringLiteral("/new.bak")), CBackup::kWritten);
    QStringList left = QDir(folder).entryList(QDir::Files);
    left.sort();
    // The two leftovers named like backups, one in small and one in capital letters, are gone. A
    // foreign .tmp file and a finished .bak file stay, so neither ending alone is enough for
    // removal.
    EXPECT_EQ(left, QStringList({"new.bak", "notes.bak", "other.tmp"}));
}

// A writer of another connection holds its transaction open: the backup reads the last committed state
// beside it, without waiting for it.
TEST(Backup, AWriterElsewhereNeitherBlocksTheBackupNorGetsIntoIt) {
    const QString source = NewArchive(QStringLiteral("source.db"));
    FillArchive(source);
    // A database object of its own gives a second connection beside the one in the registry; on
    // the same connection the backup would see the uncommitted row.
    CSqliteDatabase writer(source);
    // BEGIN IMMEDIATE takes the write lock at once, so the lock is surely held while the backup
    // runs.
    writer.Exec(QStringLiteral("BEGIN IMMEDIATE; INSERT INTO Tbl_Filter VALUES (99, 'offen')"));
    const QString path = BackupPath(QStringLiteral("beside.bak"));
    ASSERT_EQ(CBackup().Backup(source, path), CBackup::kWritten);
    writer.Exec(QStringLiteral("COMMIT"));
    const QByteArray bytes = test::ReadFile(path);
    // The committed row 'Filter ! 1' is in the file, with its single ! written as !!!, which
    // proves that the section was read and that the missing row 99 is no accident.
    EXPECT_TRUE(bytes.contains("\r\n5#3#Filter !!! 1\r\n"));
    EXPECT_FALSE(bytes.contains("offen"));
}

TEST(Backup, AFullDiskIsReportedWithTheSystemsReason) {
    const QString source = NewArchive(QStringLiteral("source.db"));
    FillArchive(source);
    const QString path = BackupPath(QStringLiteral("full.bak"));
    // A file-size limit stands in for the full disk: writes stop short, then fail with the system's error.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write return the error EFBIG, which the backup can then report.
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights. Every filled archive gives a backup longer than 1000 bytes, or
    // the test would not reach the error.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
        // The call is expected to throw. If it returned normally, message would stay empty and the
        // check for the system's text would fail.
        CBackup().Backup(source, path);
    } catch (const CFileException& e) {
        message = e.Message();
    }
    // Limit and signal handler belong to the whole process, so both are put back before the checks
    // and before a later test writes files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
    EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}

// One record: the type, then the fields joined by "#", ended by CR LF; bytes in code page 1252.
QByteArray Record(const QStringList& fields) {
    // The fields are joined as they are, without escaping, so a # inside one would count as a
    // separator and shift the fields behind it.
    return EncodeCp1252(fields.join(QLatin1Char('#'))) + "\r\n";
}

// A picture record of the Windows system with the fields its version carries.
QByteArray PictureRecord(int version, const QString& number, int nr) {
    // Many values equal their own position, counting the type as 0: the loops write 5 to 12 and 19
    // to 34 at just those places, and later 43, 45 and 58 follow suit. A reader that is off by one
    // field therefore stores a visibly wrong number.
    QStringList fields{QStringLiteral("1"), number, QStringLiteral("Datum"), QStringLiteral("Düsseldorf"),
                       QStringLiteral("Beschreibung")};
    for (int i = 5; i <= 12; ++i) fields << QString::number(i);  // format .. focal length
    fields << QStringLiteral("5.6000") << QStringLiteral("-0.5000") << QStringLiteral("125.0000");
    fields << QStringLiteral("Bemerkung") << QStringLiteral("Standort") << QStringLiteral("1");
    for (int i = 19; i <= 34; ++i) fields << QString::number(i);
    fields << QStringLiteral("1") << QStringLiteral("0") << QStringLiteral("C:\\Bilder\\ä.jpg")
           << QStringLiteral("F1") << QStringLiteral("Notiz") << QStringLiteral("40") << QStringLiteral("1")
           << QStringLiteral("2");
    // The record grows with the version: 43 fields up to version 5, 44 in version 6, 63 in version
    // 7, 64 in version 8 and 65 from version 9 on.
    if (version >= 6) fields << QStringLiteral("43");
    if (version >= 7) {
        fields << QStringLiteral("Dok") << QStringLiteral("45") << QStringLiteral("46")
               << QStringLiteral("47") << QStringLiteral("48") << QStringLiteral("7.12345678")
               << QStringLiteral("50.00000000") << QStringLiteral("100.5") << QStringLiteral("52")
               << QStringLiteral("53") << QStringLiteral("Info") << QStringLiteral("Titel")
               << QStringLiteral("URL") << QStringLiteral("Fotograf") << QStringLiteral("58")
               << QStringLiteral("U1") << QStringLiteral("U2") << QStringLiteral("U3") << QStringLiteral("0");
    }
    if (version >= 8) fields << QStringLiteral("6");
    // Before version 9 the record has no place for nr, so the argument is dropped and the restore
    // has to number the pictures itself.
    if (version >= 9) fields << QString::number(nr);
    return Record(fields);
}

QByteArray KeywordRecord(int version, int nr, const QString& name) {
    // The parent field is absent in version 5 alone, though versions 3 and 4 have it. This gives 4
    // fields for versions 3 and 4, 3 for version 5, 5 for version 6 and 6 from version 7 on.
    QStringList fields{QStringLiteral("2"), QString::number(nr), name};
    if (version != 5) fields << QStringLiteral("3");
    if (version >= 6) fields << QStringLiteral("1");
    if (version >= 7) fields << QStringLiteral("1");
    return Record(fields);
}

QByteArray WindowsFile(int version) {
    // A font is one field of thirteen numbers and the face name, joined by !, so here ! is a
    // separator and not an escape. The first number is the height and the fifth the weight.
    const QString font = QStringLiteral("-12!0!0!0!400!0!0!0!0!0!0!0!0!Arial");
    QByteArray bytes = Record({QStringLiteral("0"), QString::number(version)});
    bytes += PictureRecord(version, QStringLiteral("P-1"), 50);
    bytes += PictureRecord(version, QStringLiteral("P-2"), 60);
    bytes += KeywordRecord(version, 70000, QStringLiteral("Größe"));
    // The picture is named in small letters although its record says P-2, so the link is found
    // only when case is ignored.
    QStringList link{QStringLiteral("3"), QStringLiteral("p-2"), QStringLiteral("70000")};
    if (version >= 9) link << QStringLiteral("1");
    bytes += Record(link);
    // An empty picture number matches neither picture. The restore must drop this link and still
    // accept the file.
    QStringList orphan{QStringLiteral("3"), QString(), QStringLiteral("70000")};
    if (version >= 9) orphan << QStringLiteral("0");
    bytes += Record(orphan);
    QStringList object{QStringLiteral("4"), QStringLiteral("12"), QStringLiteral("Objekt"),
                       QStringLiteral("4")};
    if (version >= 7) object << QStringLiteral("9");
    bytes += Record(object);
    QStringList report{QStringLiteral("7"),
                       QStringLiteral("1"),
                       QStringLiteral("Bericht"),
                       QStringLiteral("m"),
                       QStringLiteral("l"),
                       QStringLiteral("r"),
                       QStringLiteral("u"),
                       QStringLiteral("t"),
                       QStringLiteral("1"),
                       font,
                       font,
                       font,
                       font,
                       QStringLiteral("-20!0!0!0!700!0!0!0!0!0!0!0!0!Fuß")};
    // Version 10 adds 13 fields to the 14 before it, among them a header font of its own. The
    // values differ from the defaults for older files, for example 5 images per line instead of 3.
    if (version >= 10) {
        report << QStringLiteral("2") << QStringLiteral("5") << QStringLiteral("40") << QStringLiteral("0")
               << QStringLiteral("KL") << QStringLiteral("KM") << QStringLiteral("KR") << font
               << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("0")
               << QStringLiteral("0");
    }
    bytes += Record(report);
    // Every archive holds the field names: the program makes the standard ones at every start.
    bytes += Record({QStringLiteral("10"), QStringLiteral("77"), QStringLiteral("Eigenes Feld")});
    QStringList medium{QStringLiteral("11"),   QStringLiteral("3"), QStringLiteral("CD"),
                       QStringLiteral("D:\\"), QStringLiteral("b"), QStringLiteral("a")};
    if (version >= 5) medium << QStringLiteral("Label");
    bytes += Record(medium);
    bytes += Record({QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("Ordner"), QString(),
                     QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("0")});
    QStringList folderLink{QStringLiteral("13"), QStringLiteral("8"), QStringLiteral("P-1"),
                           QStringLiteral("5"), QStringLiteral("1")};
    if (version >= 6) folderLink << QStringLiteral("Notiz");
    bytes += Record(folderLink);
    // The link's own number 99 is chosen to be recognizable: the restore is expected to give the
    // row another one.
    bytes += Record({QStringLiteral("22"), QStringLiteral("99"), QStringLiteral("P-1"), QStringLiteral("4"),
                     QStringLiteral("1")});
    return bytes;
}

TEST(Backup, RestoresFilesOfTheWindowsSystemOfEveryVersion) {
    for (const int version : {3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        SCOPED_TRACE(version);
        const QString path = BackupPath(QStringLiteral("v%1.bak").arg(version));
        test::WriteFile(path, WindowsFile(version));
        const QString db = NewArchive(QStringLiteral("v%1.db").arg(version));
        CBackup restore;
        ASSERT_EQ(restore.Restore(db, path), CBackup::kRestored);
        // The version has to come from the file's first record and not from the program's current
        // format.
        EXPECT_EQ(restore.FileVersion(), version);

        auto value = [&](const QString& sql) { return QueryOn(db, sql); };
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Tbl_Bild")).toInt(), 2);
        EXPECT_EQ(value(QStringLiteral("SELECT BI_Ort2 FROM Tbl_Bild WHERE BI_Nummer='P-1'")).toString(),
                  QStringLiteral("Düsseldorf"));
        EXPECT_EQ(
            value(QStringLiteral("SELECT BI_DigiFilePict FROM Tbl_Bild WHERE BI_Nummer='P-1'")).toString(),
            QStringLiteral("C:\\Bilder\\ä.jpg"));
        EXPECT_EQ(value(QStringLiteral("SELECT BI_Blende FROM Tbl_Bild WHERE BI_Nummer='P-1'")).toDouble(),
                  5.6);
        // Field 43 of the picture record holds 43. It exists from version 6 on; older files leave
        // the column at 0.
        EXPECT_EQ(value(QStringLiteral("SELECT BI_DatumExact FROM Tbl_Bild WHERE BI_Nummer='P-1'")).toInt(),
                  version >= 6 ? 43 : 0);
        EXPECT_EQ(value(QStringLiteral("SELECT BI_Object FROM Tbl_Bild WHERE BI_Nummer='P-1'")).toInt(),
                  version >= 7 ? 45 : -1);
        EXPECT_EQ(
            value(QStringLiteral("SELECT BI_PlaceCoordX FROM Tbl_Bild WHERE BI_Nummer='P-1'")).toDouble(),
            version >= 7 ? 7.12345678 : -10000000000.0);
        // The field's value 0 differs from the 1 that older files get, so a reader that ignored
        // the field and kept the default would fail from version 7 on.
        EXPECT_EQ(value(QStringLiteral("SELECT BI_DigiShop FROM Tbl_Bild WHERE BI_Nummer='P-1'")).toInt(),
                  version >= 7 ? 0 : 1);
        EXPECT_EQ(value(QStringLiteral("SELECT BI_Preisklasse FROM Tbl_Bild WHERE BI_Nummer='P-1'")).toInt(),
                  version >= 8 ? 6 : 0);
        // P-2 is the second picture. Up to version 8 it is numbered 2 by its place in the file;
        // from version 9 on the record brings its own 60.
        EXPECT_EQ(value(QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nummer='P-2'")).toInt(),
                  version >= 9 ? 60 : 2);
        EXPECT_EQ(value(QStringLiteral("SELECT ST_Name FROM Tbl_Stichwort WHERE ST_Nummer=70000")).toString(),
                  QStringLiteral("Größe"));
        // Version 5 is the odd one out, because its keyword record has no parent field; elsewhere
        // the 3 from the file must arrive.
        EXPECT_EQ(value(QStringLiteral("SELECT ST_Parent FROM Tbl_Stichwort")).toInt(), version == 5 ? 0 : 3);
        EXPECT_EQ(value(QStringLiteral("SELECT ST_New FROM Tbl_Stichwort")).toInt(), version >= 6 ? 1 : 0);
        EXPECT_EQ(value(QStringLiteral("SELECT ST_OnlineDB FROM Tbl_Stichwort")).toInt(),
                  version >= 7 ? 1 : 0);
        // The link names its picture by number, compared without regard to case; the orphan is left out.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Tbl_LnkBildStichwort")).toInt(), 1);
        // Comparing with the picture's actual BI_Nr covers both numbering schemes, 2 and 60, with
        // one check.
        EXPECT_EQ(value(QStringLiteral("SELECT LBS_BildNr FROM Tbl_LnkBildStichwort")),
                  value(QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nummer='P-2'")));
        EXPECT_EQ(value(QStringLiteral("SELECT LBS_Typ FROM Tbl_LnkBildStichwort")).toInt(),
                  version >= 9 ? 1 : 0);
        EXPECT_EQ(value(QStringLiteral("SELECT OB_Parent FROM Tbl_Objekt")).toInt(), version >= 7 ? 9 : -1);
        EXPECT_EQ(value(QStringLiteral("SELECT ME_Label FROM Tbl_Medium")).toString(),
                  version >= 5 ? QStringLiteral("Label") : QString(""));
        EXPECT_EQ(value(QStringLiteral("SELECT LBF_Note FROM Tbl_LnkBildFolder")).toString(),
                  version >= 6 ? QStringLiteral("Notiz") : QString(""));
        EXPECT_EQ(value(QStringLiteral("SELECT LBF_NrBild FROM Tbl_LnkBildFolder")),
                  value(QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nummer='P-1'")));
        EXPECT_EQ(value(QStringLiteral("SELECT LBST_NrContent FROM Tbl_LnkBildStichwortTree")).toInt(), 4);
        // The 99 in the file must not be taken over as the key of the new row.
        EXPECT_NE(value(QStringLiteral("SELECT LBST_Nr FROM Tbl_LnkBildStichwortTree")).toInt(), 99);

        // Report templates before version 10 get the defaults and their footer font as header font.
        EXPECT_EQ(value(QStringLiteral("SELECT RPT_ImageCntPerLine FROM Tbl_Report")).toInt(),
                  version >= 10 ? 5 : 3);
        EXPECT_EQ(value(QStringLiteral("SELECT RPT_ImageSizeMm FROM Tbl_Report")).toInt(),
                  version >= 10 ? 40 : 30);
        EXPECT_EQ(value(QStringLiteral("SELECT RPT_ImageUseThumbs FROM Tbl_Report")).toInt(),
                  version >= 10 ? 0 : 1);
        EXPECT_EQ(value(QStringLiteral("SELECT RPT_FeetOn FROM Tbl_Report")).toInt(), version >= 10 ? 0 : 1);
        EXPECT_EQ(value(QStringLiteral("SELECT RPT_HeadOn FROM Tbl_Report")).toInt(), version >= 10 ? 1 : 0);
        LogFontData head;
        ASSERT_TRUE(LogFontData::FromBytes(
            value(QStringLiteral("SELECT RPT_HeadFont FROM Tbl_Report")).toByteArray(), &head));
        // In old files only the last of the five fonts has the face Fuß, so finding it here shows
        // that the footer font was copied and not one of the others.
        EXPECT_EQ(head.faceName, version >= 10 ? QStringLiteral("Arial") : QStringLiteral("Fuß"));
        // The stored block has the size of the Windows LOGFONT structure with single-byte
        // characters: five 4-byte numbers, eight single bytes and 32 bytes for the name make 60.
        EXPECT_EQ(value(QStringLiteral("SELECT length(RPT_TitleFont) FROM Tbl_Report")).toInt(), 60);
    }
}

TEST(Backup, RefusedFilesLeaveTheDatabaseUntouched) {
    const QByteArray good = WindowsFile(9);
    // Each case breaks one rule in a file that is otherwise accepted. For the versions, the first
    // line is cut off and replaced, which brackets the accepted range of 3 to 11. The folder
    // record with a field too few has six fields where WindowsFile writes seven.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"version 12",
         Record({QStringLiteral("0"), QStringLiteral("12")}) + good.mid(good.indexOf('\n') + 1)},
        {"version 2", Record({QStringLiteral("0"), QStringLiteral("2")}) + good.mid(good.indexOf('\n') + 1)},
        {"truncated", good.left(good.size() - 5)},
        {"record with a field too many", good + Record({QStringLiteral("5"), QStringLiteral("1"),
                                                        QStringLiteral("F"), QStringLiteral("extra")})},
        {"record with a field too few", good + "12#6#Ordner#x#0#4\r\n5#1#F\r\n"},
        {"garbage line", good + "kein Datensatz\r\n"},
        {"empty file", QByteArray()},
        // The type must come from the first field only, not from "0\r#" read across the line break.
        {"record type across a line break", QByteArray("0\r#\r")},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh, filled archive, so damage done by one refused file cannot hide
        // behind or spoil the next case.
        const QString db = NewArchive(QStringLiteral("db%1.db").arg(++index));
        FillArchive(db);
        const auto before = DumpArchive(db);
        const QString path = BackupPath(QStringLiteral("bad.bak"));
        test::WriteFile(path, c.bytes);
        CBackup restore;
        // A malformed file is answered with a result code, not an exception. The equal dump
        // afterwards shows that no row was deleted or added on the way.
        EXPECT_EQ(restore.Restore(db, path), CBackup::kBadFormat);
        EXPECT_FALSE(restore.IsDatabaseChanged());
        EXPECT_EQ(DumpArchive(db), before);
    }
}

// The offsets just after each record's CR LF. The files cut here hold no line break inside a text (this
// system's files escape them), so every CR LF ends a record.
std::vector<qsizetype> RecordEnds(const QByteArray& bytes) {
    // For the bytes 0#11, CR LF, 29#Zelvoria 2, CR LF the result is 6 and 21. When the file ends
    // with a whole record, the last entry equals its size.
    std::vector<qsizetype> ends;
    for (qsizetype at = bytes.indexOf("\r\n"); at >= 0; at = bytes.indexOf("\r\n", at + 2))
        ends.push_back(at + 2);
    return ends;
}

// Puts a reason into the frame text for incomplete files. With a reason shortened by Lead the
// result serves as a prefix, which needs the placeholder to stand at the end of the frame text.
QString Missing(const QString& what) {
    return LoadString(backup::text::kRestoreIncomplete).arg(what);
}

// The part of a message before its first placeholder.
QString Lead(int id) {
    // A text such as "Row %1 of %2" gives "Row ". This allows a check of which message came
    // without knowing the numbers or names filled in. A text without a placeholder comes back
    // whole.
    return LoadString(id).section(QLatin1Char('%'), 0, 0);
}

// An archive whose content differs from every file restored below, to tell "unchanged" from "restored".
QString ArchiveToKeep(const QString& name) {
    const QString db = NewArchive(name);
    // The numbers 900 and 901 and the text occur in none of the files under test, so neither row
    // can come from a restore.
    ExecOn(db, QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (900, 'bleibt');"
                              "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (901, 'bleibt')"));
    return db;
}

// Restores bytes into db and expects a refusal whose message starts with lead, the archive as it was.
void ExpectRefused(const QString& db, const QByteArray& bytes, const QString& lead) {
    // The dump is taken anew on each call, so one archive can serve a long series of refusals. The
    // checks are EXPECT ones, so a failure is recorded and the caller's loop goes on.
    const auto before = DumpArchive(db);
    const QString path = BackupPath(QStringLiteral("cut.bak"));
    test::WriteFile(path, bytes);
    CBackup restore;
    EXPECT_EQ(restore.Restore(db, path), CBackup::kBadFormat);
    EXPECT_TRUE(restore.ErrorText().startsWith(lead)) << restore.ErrorText().toStdString();
    EXPECT_FALSE(restore.IsDatabaseChanged());
    EXPECT_EQ(DumpArchive(db), before);
}

// Fills the archive at source and backs it up into a file of that name; returns the file's path.
QString BackupOfFilledArchive(const QString& source, const QString& name) {
    FillArchive(source);
    const QString path = BackupPath(name);
    // ASSERT_EQ returns from the function without a value and so cannot be used in one that
    // returns a QString; EXPECT_EQ records the failure and the path is still returned.
    EXPECT_EQ(CBackup().Backup(source, path), CBackup::kWritten);
    return path;
}

// A file of ours cut anywhere (at a record end: between two sections or within one; inside a record; before
// the last LF) is refused: its end record is missing or cut.
TEST(Backup, OwnFilesCutAnywhereAreRefused) {
    const QString source = NewArchive(QStringLiteral("source.db"));
    const QString whole = BackupOfFilledArchive(source, QStringLiteral("whole.bak"));
    const QByteArray bytes = test::ReadFile(whole);
    const std::vector<qsizetype> ends = RecordEnds(bytes);
    // Guards against an empty run: with few or no record ends found, the loop below would pass
    // without testing much.
    ASSERT_GT(ends.size(), 40u);
    const QString db = ArchiveToKeep(QStringLiteral("keep.db"));
    const QString endRecordMissing = Missing(Lead(backup::text::kMissingEndRecord));
    const QString recordCut = Missing(Lead(backup::text::kMissingRecordEnd));
    qsizetype start = 0;
    for (const qsizetype end : ends) {
        SCOPED_TRACE(bytes.mid(start, std::min<qsizetype>(end - start, 20)).toStdString());
        // The version record alone does not say whose file it is: it misses what every archive holds.
        const QString lead =
            end == ends.front() ? Missing(Lead(backup::text::kMissingSection)) : endRecordMissing;
        // At the last record end nothing is cut off, and the complete file would rightly restore,
        // so that cut is left out.
        if (end < bytes.size()) ExpectRefused(db, bytes.left(end), lead);
        // The middle of a record is a cut inside it. For the first two records, 0 to 6 and 6 to
        // 21, the cuts are at 3 and 13, which leaves 0#1 and 29#Zelv as the last piece.
        ExpectRefused(db, bytes.left((start + end) / 2), recordCut);
        start = end;
    }
    // Dropping just the LF leaves the CR, so all fields are there but the line is not ended; this
    // has a message of its own.
    ExpectRefused(db, bytes.chopped(1), Missing(LoadString(backup::text::kMissingLineEnd)));
    // The whole file restores.
    CBackup restore;
    // The same archive that withstood every cut now takes the whole file, so the refusals were due
    // to the cuts and not to the archive or the rest of the content.
    ASSERT_EQ(restore.Restore(db, whole), CBackup::kRestored);
    EXPECT_EQ(DumpArchive(db), DumpArchive(source));
}

// Files of the Windows system count nothing: what they show is that the records are whole and end with the
// file, and that the field names' section, which every archive has, is there.
TEST(Backup, WindowsFilesCutBeforeTheFieldNamesOrInsideARecordAreRefused) {
    const QString db = ArchiveToKeep(QStringLiteral("keep.db"));
    for (const int version : {3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        SCOPED_TRACE(version);
        const QByteArray bytes = WindowsFile(version);
        // The search includes the CR LF before the record so that a 10# inside a line does not
        // match; adding 2 moves to the record's first byte.
        const qsizetype fieldNames = bytes.indexOf("\r\n10#") + 2;
        const QString sectionMissing = Missing(Lead(backup::text::kMissingSection));
        const QString recordCut = Missing(Lead(backup::text::kMissingRecordEnd));
        qsizetype start = 0;
        for (const qsizetype end : RecordEnds(bytes)) {
            SCOPED_TRACE(bytes.mid(start, 12).toStdString());
            // A cut at or before this offset loses the field names. Later cuts at a record end are
            // not tried, since without counts such a file looks like a whole one.
            if (end <= fieldNames) ExpectRefused(db, bytes.left(end), sectionMissing);
            ExpectRefused(db, bytes.left((start + end) / 2), recordCut);
            start = end;
        }
        ExpectRefused(db, bytes.chopped(1), Missing(LoadString(backup::text::kMissingLineEnd)));
    }
}

// What each refusal names; and files that are whole, however little they hold, restore.
TEST(Backup, RefusalsNameWhatIsMissingAndSmallWholeFilesRestore) {
    const QString source = NewArchive(QStringLiteral("source.db"));
    const QByteArray own = test::ReadFile(BackupOfFilledArchive(source, QStringLiteral("own.bak")));
    // The end record is cut out from its first byte on, so the cases below can leave it off, or
    // put something in front of it and add it again.
    const QByteArray endRecord = own.mid(own.lastIndexOf("\r\n28#") + 2);
    // The second picture's record taken out.
    const qsizetype secondPicture = own.indexOf("\r\n1#", own.indexOf("\r\n1#") + 2) + 2;
    const QByteArray pictureLess = own.left(secondPicture) + own.mid(own.indexOf("\r\n", secondPicture) + 2);
    const QByteArray windows = WindowsFile(9);
    const qsizetype links = windows.indexOf("\r\n3#") + 2;
    const qsizetype objects = windows.indexOf("\r\n4#") + 2;
    // Rebuilds the file with the keyword section and the keyword links exchanged: everything
    // before the keywords, then the links, then the keywords, then the rest from the objects on.
    // No record is lost, so the order is the one thing wrong.
    const QByteArray linkBeforeKeyword =
        windows.left(windows.indexOf("\r\n2#") + 2) + windows.mid(links, objects - links) +
        windows.mid(windows.indexOf("\r\n2#") + 2, links - windows.indexOf("\r\n2#") - 2) +
        windows.mid(objects);
    const QString afterHead = LoadString(backup::text::kFileEndsAfterHeader);
    // The format record decides what is demanded: with 0#11 alone the field names are missed, with
    // the Zelvoria 2 record behind it the end record is. Where a record was taken out, the end
    // record's count of 4 pictures reveals the 1 that is missing. The two cases with an empty text
    // are refused without a reason in ErrorText.
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"empty file", QByteArray(), Missing(LoadString(backup::text::kMissingWholeFile))},
        {"one header line", "0#11\r\n",
         Missing(LoadString(backup::text::kMissingSection).arg(QStringLiteral("Tbl_Datenfeld"), afterHead))},
        {"our head alone", "0#11\r\n29#Zelvoria 2\r\n",
         Missing(LoadString(backup::text::kMissingEndRecord).arg(afterHead))},
        {"a record taken out", pictureLess,
         Missing(LoadString(backup::text::kMissingRows).arg(1).arg(4).arg(QStringLiteral("Tbl_Bild")))},
        {"a record added", own.chopped(endRecord.size()) + "22#50#A-1#9#1#10\r\n" + endRecord, QString()},
        {"a record after the end record", own + "5#8#Mehr\r\n", QString()},
        {"sections out of order", linkBeforeKeyword,
         LoadString(backup::text::kRestoreSectionOrder)
             .arg(QStringLiteral("Tbl_Stichwort"), QStringLiteral("Tbl_LnkBildStichwort"))},
        {"two files joined", windows + windows,
         LoadString(backup::text::kRestoreSectionOrder)
             .arg(QStringLiteral("Tbl_Bild"), QStringLiteral("Tbl_LnkBildStichwortTree"))},
    };
    const QString db = ArchiveToKeep(QStringLiteral("keep.db"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = DumpArchive(db);
        const QString path = BackupPath(QStringLiteral("refused.bak"));
        test::WriteFile(path, c.bytes);
        CBackup restore;
        EXPECT_EQ(restore.Restore(db, path), CBackup::kBadFormat);
        // The full text is compared, not just its lead, so the table names and counts filled into
        // the message are checked too.
        EXPECT_EQ(restore.ErrorText(), c.text);
        EXPECT_EQ(DumpArchive(db), before);
    }

    // A backup of an empty archive, and one of ours from before the end record, restore whole.
    const QString empty = NewArchive(QStringLiteral("empty.db"));
    const QString emptyPath = BackupPath(QStringLiteral("empty.bak"));
    ASSERT_EQ(CBackup().Backup(empty, emptyPath), CBackup::kWritten);
    ASSERT_EQ(CBackup().Restore(db, emptyPath), CBackup::kRestored);
    // The archive held picture 900 until now. A count of 0 shows that restoring an empty backup
    // empties the table and is not skipped for lack of rows.
    EXPECT_EQ(QueryOn(db, QStringLiteral("SELECT count(*) FROM Tbl_Bild")).toInt(), 0);
    QByteArray older = own.chopped(endRecord.size());
    // The format record without the 2 marks a file that carries no end record. Leaving off the end
    // record alone would make the file look cut.
    older.replace("29#Zelvoria 2\r\n", "29#Zelvoria\r\n");
    const QString olderPath = BackupPath(QStringLiteral("older.bak"));
    test::WriteFile(olderPath, older);
    ASSERT_EQ(CBackup().Restore(db, olderPath), CBackup::kRestored);
    EXPECT_EQ(DumpArchive(db), DumpArchive(source));
    // Such a file without its field names is cut.
    ExpectRefused(db, older.left(older.indexOf("\r\n10#") + 2), Missing(Lead(backup::text::kMissingSection)));
}

// Reports every step of the run as a point where it may be killed.
class CKillingProgress : public IBackupProgress {
  public:
    // Keeps a reference and no copy, so the kill point has to outlive this object. In the tests
    // below both live inside one call of the lambda.
    explicit CKillingProgress(const test::KillPoint& point) : m_point(point) {}
    void Begin() override { m_point(); }
    void End() override { m_point(); }
    void SetTotal(int, int, int) override { m_point(); }
    void SetTotalPos(int) override { m_point(); }
    void SetPart(int, int) override { m_point(); }
    void SetPartText(int) override { m_point(); }
    void SetPartPos(int) override { m_point(); }

  private:
    const test::KillPoint& m_point;
};

// A copy of the archive that this process has never opened, for a child process to work on.
QString CopyForChild(const QString& db, const QString& name) {
    const QString copy = test::TestHome() + QLatin1Char('/') + name;
    // VACUUM INTO refuses to write to a file that already has content, so a copy left by an
    // earlier run is removed first.
    QFile::remove(copy);
    // The statement runs on the original's connection and writes the copy without opening it here.
    // SQLite connections must not be carried over into a forked child, so the child has to open
    // the file itself. The path stands between quotes in the SQL and must not contain one.
    ExecOn(db, QStringLiteral("VACUUM INTO '%1'").arg(copy));
    return copy;
}

// Killed at steps spread over the run (the 1st, 2nd, 4th, ...), a backup under a name of the user's choosing
// leaves no file of that name, and the next backup into the folder leaves nothing of it; a restore leaves the
// archive wholly as it was.
TEST(Backup, KilledRunsLeaveTheArchiveAsItWasAndNoFileBehind) {
    const QString source = NewArchive(QStringLiteral("source.db"));
    FillArchive(source);
    const QString whole = BackupPath(QStringLiteral("whole.bak"));
    ASSERT_EQ(CBackup().Backup(source, whole), CBackup::kWritten);
    const QString folder = test::MakeTempFolder(QStringLiteral("killed"));
    const QString keep = ArchiveToKeep(QStringLiteral("keep.db"));
    const auto kept = DumpArchive(keep);
    const auto restored = DumpArchive(source);
    int backupsKilled = 0;
    int restoresKilled = 0;
    // The step doubles until a run gets to its end unharmed. A run of 20 steps, for example, is
    // killed at 1, 2, 4, 8 and 16 and finishes at 32, which makes five kills.
    for (int stopAt = 1;; stopAt *= 2) {
        SCOPED_TRACE(stopAt);
        // An empty folder in each round makes sure that whatever is found later comes from this
        // round's run.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString copy = CopyForChild(source, QStringLiteral("child-%1.db").arg(stopAt));
        const bool killed = test::RunKilledAt(stopAt, [&](const test::KillPoint& point) {
            // The progress object is made in the lambda, where the kill point is known, and each
            // of its callbacks is one step that can end the run.
            CKillingProgress progress(point);
            CBackup(&progress).Backup(copy, folder + QStringLiteral("/export.dat"));
        });
        // The chosen name must appear exactly when the run was completed; a killed run may leave a
        // temporary file but not this one.
        EXPECT_EQ(QFile::exists(folder + QStringLiteral("/export.dat")), !killed);
        const QString next = folder + QStringLiteral("/next.bak");
        ASSERT_EQ(CBackup().Backup(source, next), CBackup::kWritten);
        // Hidden and system files are listed as well, so a leftover temporary file under such a
        // name would be noticed too.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  killed ? QStringList{"next.bak"} : QStringList({"export.dat", "next.bak"}));
        if (!killed) break;
        ++backupsKilled;
    }
    for (int stopAt = 1;; stopAt *= 2) {
        SCOPED_TRACE(stopAt);
        const QString copy = CopyForChild(keep, QStringLiteral("child-restore-%1.db").arg(stopAt));
        const bool killed = test::RunKilledAt(stopAt, [&](const test::KillPoint& point) {
            CKillingProgress progress(point);
            CBackup(&progress).Restore(copy, whole);
        });
        // This is the first opening of the copy in this process, and with it SQLite undoes what a
        // killed transaction left in the file. The check then covers the repaired state.
        EXPECT_EQ(QueryOn(copy, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        const auto state = DumpArchive(copy);
        // A kill after the commit finds the restore complete, so both states are allowed. Any
        // mixture of old and new rows fails.
        EXPECT_TRUE(state == kept || state == restored);
        if (!killed) {
            EXPECT_EQ(state, restored);
        }
        CConnectionRegistry::Close(copy);
        if (!killed) break;
        ++restoresKilled;
    }
    // With the doubling steps, five kills need a backup of at least 16 steps and four kills a
    // restore of at least 8. Fewer would mean that the progress is hardly reported and the test
    // proves little.
    EXPECT_GE(backupsKilled, 5);
    EXPECT_GE(restoresKilled, 4);
}

TEST(Backup, MissingFileIsNotOpened) {
    const QString db = NewArchive(QStringLiteral("db.db"));
    FillArchive(db);
    const auto before = DumpArchive(db);
    // A file that is not there has its own result code, unlike an empty one, which counts as badly
    // formed.
    EXPECT_EQ(CBackup().Restore(db, BackupPath(QStringLiteral("none.bak"))), CBackup::kNotOpened);
    EXPECT_EQ(DumpArchive(db), before);
}

TEST(Backup, EngineErrorDuringRestoreRollsEverythingBack) {
    const QString db = NewArchive(QStringLiteral("db.db"));
    FillArchive(db);
    const auto before = DumpArchive(db);
    // Version 9 is used because its picture records carry the BI_Nr, here 5 in both. The
    // field-name record is included so that the file passes the check for that section and the
    // failure comes from the duplicate key.
    const QString path = BackupPath(QStringLiteral("dup.bak"));
    // Two pictures with the same BI_Nr: the second add is refused by the engine.
    test::WriteFile(path, Record({QStringLiteral("0"), QStringLiteral("9")}) +
                              PictureRecord(9, QStringLiteral("X"), 5) +
                              PictureRecord(9, QStringLiteral("Y"), 5) +
                              Record({QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("Feld")}));
    CBackup restore;
    // Unlike a badly formed file, an engine error leaves Restore as an exception. Work had begun
    // by then, so the equal dump below shows that it was rolled back.
    EXPECT_THROW(restore.Restore(db, path), CDbException);
    EXPECT_FALSE(restore.IsDatabaseChanged());
    EXPECT_EQ(DumpArchive(db), before);
}

TEST(Backup, FileWithoutVersionRecordIsReadWithTheBaseCounts) {
    const QString path = BackupPath(QStringLiteral("nov.bak"));
    // The keyword is built in its shortest layout, 2#4#Wort with three fields, which is what the
    // reader expects when no version record comes first. The file has no field names either and is
    // still accepted.
    test::WriteFile(path, KeywordRecord(5, 4, QStringLiteral("Wort")) +
                              Record({QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("Suche")}));
    const QString db = NewArchive(QStringLiteral("db.db"));
    CBackup restore;
    ASSERT_EQ(restore.Restore(db, path), CBackup::kRestored);
    // Without a version record the reader reports 10, not the current 11, although the keyword is
    // read with the short layout.
    EXPECT_EQ(restore.FileVersion(), 10);
    EXPECT_EQ(QueryOn(db, QStringLiteral("SELECT ST_Name FROM Tbl_Stichwort WHERE ST_Nummer=4")).toString(),
              QStringLiteral("Wort"));
    EXPECT_EQ(QueryOn(db, QStringLiteral("SELECT FI_Name FROM Tbl_Filter")).toString(),
              QStringLiteral("Suche"));
}

}  // namespace
}  // namespace zv
