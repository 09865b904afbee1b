// Times the alias file import (COpAliasFileImport) of 100,000 lines into an archive of 20,000 keywords and
// 5,000 aliases against the stock sqlite3 tool on a copy of the archive: ".import" of the same lines into a
// table, then INSERT ... SELECT of the new aliases and of the new links. Both sides must end with the same
// aliases and links.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "BenchSize.h"
#include "BenchTiming.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "COpAliasFileImport.h"
#include "CSqliteDatabase.h"

namespace {

using namespace zv;

const int kKeywords = zv::bench::Sized(20000, 500);
const int kExistingAliases = zv::bench::Sized(5000, 200);
const int kLines = zv::bench::Sized(100000, 2000);
// The lines draw names 0 to 29,999, while the existing aliases are the multiples of 3 up to
// 15,000. So about one name in six is already in the archive and the rest must be added.
const int kAliasNames = zv::bench::Sized(30000, 800);

// The archive, and the lines "alias TAB keyword": names in varying letter case, one keyword in twenty
// unknown, many lines repeating a link already made.
QByteArray Generate(const QString& path) {
    CArchiveSchema::CreateDatabase(path);
    auto db = CConnectionRegistry::ForPath(path);
    // The fixed seed gives the same archive and the same lines on each run. The order of the
    // random() calls is part of that: moving one changes all that follows.
    std::mt19937 random(7);
    // One transaction for all rows; otherwise SQLite would commit each insert by itself, which is
    // far slower.
    CSqliteTransaction transaction(*db);
    CSqliteStatement keyword =
        db->Prepare(QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (?, ?)"));
    for (int nr = 1; nr <= kKeywords; ++nr) {
        // A statement that has run must be reset before it takes new values.
        keyword.Reset();
        keyword.BindInt(1, nr);
        keyword.BindText(2, QStringLiteral("Stichwort %1").arg(nr));
        keyword.Execute();
    }
    CSqliteStatement alias = db->Prepare(QStringLiteral("INSERT INTO Tbl_Alias (AL_Name) VALUES (?)"));
    CSqliteStatement link = db->Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (?, ?)"));
    for (int nr = 1; nr <= kExistingAliases; ++nr) {
        alias.Reset();
        alias.BindText(1, QStringLiteral("Alias %1").arg(nr * 3));
        alias.Execute();
        link.Reset();
        // Read right after the alias insert and before the link insert, which can change the last
        // row id.
        link.BindInt(1, db->LastInsertRowId());
        link.BindInt(2, 1 + int(random() % kKeywords));
        link.Execute();
    }
    transaction.Commit();
    QByteArray lines;
    for (int i = 0; i < kLines; ++i) {
        const int name = int(random() % kAliasNames);
        // Numbers run from 1 to 21,000 while the archive's keywords end at 20,000; those above
        // name a keyword that does not exist, and both sides must skip such lines.
        const int keywordNr = 1 + int(random() % (kKeywords + kKeywords / 20));
        // For i = 1, name 42 and keyword 6 the line is "ALIAS 42", a tab and "STICHWORT 6". It
        // matches the stored "Alias 42" and "Stichwort 6" only when letter case is ignored.
        lines += (i % 2 ? "ALIAS " : "alias ") + QByteArray::number(name) + '\t' +
                 (keywordNr % 3 ? "Stichwort " : "STICHWORT ") + QByteArray::number(keywordNr) + "\r\n";
    }
    return lines;
}

double ImportWithSqlite3(const QString& path, const QString& lines) {
    const QString extension = QCoreApplication::applicationDirPath() + QStringLiteral("/zvcollation");
    // The temporary table leaves the archive's schema alone. Its columns carry ZVNOCASE, so GROUP
    // BY merges "ALIAS 7" and "alias 7" into one new alias, whose spelling MIN picks. Aliases are
    // inserted first because the link query looks up their numbers. There the MIN subqueries
    // settle on one row per name, DISTINCT drops repeated lines and NOT EXISTS drops links already
    // stored.
    const QString script = QStringLiteral(R"(.bail on
.load '%1'
CREATE TEMP TABLE Zv_Lines (name TEXT COLLATE ZVNOCASE, keyword TEXT COLLATE ZVNOCASE);
.mode tabs
.import '%2' Zv_Lines
BEGIN;
INSERT INTO Tbl_Alias (AL_Name) SELECT MIN(l.name) FROM Zv_Lines l
  WHERE EXISTS (SELECT 1 FROM Tbl_Stichwort s WHERE s.ST_Name = l.keyword)
  AND NOT EXISTS (SELECT 1 FROM Tbl_Alias a WHERE a.AL_Name = l.name) GROUP BY l.name;
INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort)
  SELECT DISTINCT a.AL_Nr, s.ST_Nummer FROM Zv_Lines l
  JOIN Tbl_Alias a ON a.AL_Nr = (SELECT MIN(AL_Nr) FROM Tbl_Alias WHERE AL_Name = l.name)
  JOIN Tbl_Stichwort s ON s.ST_Nummer = (SELECT MIN(ST_Nummer) FROM Tbl_Stichwort WHERE ST_Name = l.keyword)
  WHERE NOT EXISTS (SELECT 1 FROM Tbl_LnkStichwortAlias k
                    WHERE k.LSA_NrAlias = a.AL_Nr AND k.LSA_NrStichwort = s.ST_Nummer);
COMMIT;
)")
                               .arg(extension, lines);
    return bench::RunSqlite3(path, script);
}

// The aliases (names as stored, letter case aside) and their keyword names.
QByteArray Digest(const QString& path) {
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadOnly);
    // Alias numbers are left out, as the two sides may number new aliases differently. Names are
    // folded because either spelling may have been stored, and sorting makes the hash independent
    // of insertion order. The left joins keep aliases without a keyword, with an empty name beside
    // them.
    CSqliteStatement rows = db.Prepare(QStringLiteral(
        "SELECT zvfold(a.AL_Name), IFNULL(s.ST_Name, '') FROM Tbl_Alias a LEFT JOIN Tbl_LnkStichwortAlias k "
        "ON k.LSA_NrAlias = a.AL_Nr LEFT JOIN Tbl_Stichwort s ON s.ST_Nummer = k.LSA_NrStichwort ORDER BY 1, "
        "2"));
    QCryptographicHash hash(QCryptographicHash::Sha1);
    qint64 count = 0;
    while (rows.Step()) {
        // The tab and line feed keep the fields apart, so that "ab" with "c" does not hash like
        // "a" with "bc".
        hash.addData(rows.ColumnText(0).toUtf8() + '\t' + rows.ColumnText(1).toUtf8() + '\n');
        ++count;
    }
    // The row count goes along so that a mismatch shows at once whether rows are missing or merely
    // differ.
    return hash.result().toHex() + ' ' + QByteArray::number(count);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString ours = folder.filePath(QStringLiteral("ours.db"));
    const QString reference = folder.filePath(QStringLiteral("reference.db"));
    const QByteArray lines = Generate(ours);
    // The connection is closed before the file is copied, so that both sides start from the same
    // finished archive.
    CConnectionRegistry::Close(ours);
    if (!QFile::copy(ours, reference)) return 1;
    const QString aliasFile = folder.filePath(QStringLiteral("aliases.txt"));
    const QString tableFile = folder.filePath(QStringLiteral("lines.tsv"));
    {
        // The block closes both files, and so flushes them, before either import reads them.
        QFile file(aliasFile);
        QFile table(tableFile);
        if (!file.open(QIODevice::WriteOnly) || !table.open(QIODevice::WriteOnly)) return 1;
        // The program's format begins with a header line. The table file goes without it, as
        // .import would take it for a row of data.
        file.write("ZvAlias\t1\r\n" + lines);
        // replace() works in place, so it is given a copy.
        table.write(QByteArray(lines).replace("\r\n", "\n"));
    }

    COpAliasFileImport import(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ours +
                              QStringLiteral("#0"));
    // Starts as a failure, and the timed call overwrites it.
    COpAliasFileImport::EResult result = COpAliasFileImport::kCannotOpen;
    const double ourSeconds = bench::TimeMs([&] { result = import.Run(aliasFile); }) / 1000;
    if (result != COpAliasFileImport::kSuccess) return 1;
    CConnectionRegistry::Close(ours);
    const double referenceSeconds = ImportWithSqlite3(reference, tableFile);
    // A failed run gives -1, and a zero could not be divided by.
    if (referenceSeconds <= 0) return 1;
    const QByteArray ourDigest = Digest(ours);
    const QByteArray referenceDigest = Digest(reference);
    // No timing is printed unless both archives hold the same aliases and links, so a fast but
    // wrong import yields no figure.
    if (ourDigest != referenceDigest) {
        std::fprintf(stderr, "alias_import: the two sides differ (%s / %s)\n", ourDigest.constData(),
                     referenceDigest.constData());
        return 1;
    }
    std::printf("alias_import: %d lines, ours %.3f s, sqlite3 .import %.3f s\n", kLines, ourSeconds,
                referenceSeconds);
    std::printf("RATIO alias_import %.2f\n", ourSeconds / referenceSeconds);
    return 0;
}
