#include "CPictureSearchIndex.h"

#include <QList>
#include <algorithm>

#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CaseFolding.h"

namespace zv {

namespace {

constexpr const char* kCreateTable = R"(
CREATE VIRTUAL TABLE Zv_SearchText USING fts5(
  Ort, Nummer, Title, Beschreibung, tokenize = 'trigram case_sensitive 1', columnsize = 0);
)";

constexpr const char* kCreateInsertTrigger = R"(
CREATE TRIGGER Zv_SearchText_Insert AFTER INSERT ON Tbl_Bild BEGIN
  INSERT INTO Zv_SearchText (rowid, Ort, Nummer, Title, Beschreibung) VALUES (
    new.BI_Nr, zvfold2(new.BI_Ort2), zvfold2(new.BI_Nummer), zvfold2(new.BI_Title), zvfold2(new.BI_Beschreibung));
END;
)";

constexpr const char* kFill = R"(
INSERT INTO Zv_SearchText (rowid, Ort, Nummer, Title, Beschreibung)
  SELECT BI_Nr, zvfold2(BI_Ort2), zvfold2(BI_Nummer), zvfold2(BI_Title), zvfold2(BI_Beschreibung) FROM Tbl_Bild;
)";

// The triggers that follow changed and deleted pictures.
constexpr const char* kCreateChangeTriggers = R"(
CREATE TRIGGER Zv_SearchText_Delete AFTER DELETE ON Tbl_Bild BEGIN
  DELETE FROM Zv_SearchText WHERE rowid = old.BI_Nr;
END;
CREATE TRIGGER Zv_SearchText_Update AFTER UPDATE OF BI_Nr, BI_Ort2, BI_Nummer, BI_Title, BI_Beschreibung
ON Tbl_Bild WHEN old.BI_Nr IS NOT new.BI_Nr OR old.BI_Ort2 IS NOT new.BI_Ort2
  OR old.BI_Nummer IS NOT new.BI_Nummer OR old.BI_Title IS NOT new.BI_Title
  OR old.BI_Beschreibung IS NOT new.BI_Beschreibung BEGIN
  DELETE FROM Zv_SearchText WHERE rowid = old.BI_Nr;
  INSERT INTO Zv_SearchText (rowid, Ort, Nummer, Title, Beschreibung) VALUES (
    new.BI_Nr, zvfold2(new.BI_Ort2), zvfold2(new.BI_Nummer), zvfold2(new.BI_Title), zvfold2(new.BI_Beschreibung));
END;
)";

constexpr const char* kDropChangeTriggers =
    "DROP TRIGGER IF EXISTS Zv_SearchText_Delete; DROP TRIGGER IF EXISTS Zv_SearchText_Update;";

// The index's storage, emptied a part at a time: about 1,000 pages per part.
struct EmptyingPart {
    const char* sql;
    int rows;  // the most a part removes
};
constexpr EmptyingPart kEmptyInParts[] = {
    {"DELETE FROM Zv_SearchText_data WHERE id IN (SELECT id FROM Zv_SearchText_data WHERE id > 10 LIMIT "
     "1024)",
     1024},
    {"DELETE FROM Zv_SearchText_content WHERE id IN (SELECT id FROM Zv_SearchText_content LIMIT 32768)",
     32768}};

constexpr const char* kIndexedColumns[] = {"BI_Nr", "BI_Ort2", "BI_Nummer", "BI_Title", "BI_Beschreibung"};

}  // namespace

bool CPictureSearchIndex::IndexesColumn(const QString& column) {
    return std::any_of(std::begin(kIndexedColumns), std::end(kIndexedColumns), [&column](const char* name) {
        return column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    });
}

void CPictureSearchIndex::DropChangeTriggers(CSqliteDatabase& db) {
    db.Exec(QString::fromLatin1(kDropChangeTriggers));
}

void CPictureSearchIndex::CreateChangeTriggers(CSqliteDatabase& db) {
    db.Exec(QString::fromLatin1(kCreateChangeTriggers));
}

void CPictureSearchIndex::DropInsertTrigger(CSqliteDatabase& db) {
    db.Exec(QStringLiteral("DROP TRIGGER IF EXISTS Zv_SearchText_Insert;"));
}

void CPictureSearchIndex::CreateInsertTrigger(CSqliteDatabase& db) {
    db.Exec(QString::fromLatin1(kCreateInsertTrigger));
}

void CPictureSearchIndex::MakeEmpty(CSqliteDatabase& db, const std::function<void()>& between) {
    // The drop frees every page of the index in one statement (4.6 s at a million pictures): its two
    // big storage tables are emptied first, a bounded part per statement. The data table keeps its
    // header rows (averages 1, structure 10), which the drop reads; nothing reads the index in between.
    for (const EmptyingPart& emptying : kEmptyInParts) {
        CSqliteStatement part = db.Prepare(QString::fromLatin1(emptying.sql));
        for (;;) {
            part.Reset();
            part.Execute();
            // A part short of the most was the last.
            if (db.Changes() < emptying.rows) break;
            if (between) between();
        }
    }
    db.Exec(QStringLiteral("DROP TABLE IF EXISTS Zv_SearchText;"));
    db.Exec(QString::fromLatin1(kCreateTable));
}

bool CPictureSearchIndex::Exists(const CSqliteDatabase& db) {
    return db.TableExists(QString::fromLatin1(kTable));
}

void CPictureSearchIndex::Ensure(CSqliteDatabase& db) {
    // An index folded otherwise (its triggers call an older fold function) would miss terms: made anew.
    const bool current =
        Exists(db) &&
        db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' "
                                     "AND name = 'Zv_SearchText_Insert' AND instr(sql, '%1(') > 0")
                          .arg(QLatin1String(kSearchFoldFunction)))
                .toInt() > 0;
    if (current || !db.TableExists(QStringLiteral("Tbl_Bild"))) return;
    CSqliteTransaction transaction(db);
    // A trigger left without its table (an archive repaired by hand) would fail every picture write.
    Drop(db);
    db.Exec(QString::fromLatin1(kCreateTable));
    CreateInsertTrigger(db);
    db.Exec(QString::fromLatin1(kFill));
    CreateChangeTriggers(db);
    transaction.Commit();
}

void CPictureSearchIndex::Drop(CSqliteDatabase& db) {
    DropChangeTriggers(db);
    DropInsertTrigger(db);
    db.Exec(QStringLiteral("DROP TABLE IF EXISTS Zv_SearchText;"));
}

QString CPictureSearchIndex::MatchText(const QString& term) {
    const QList<uint> folded = FoldForSearch(term).toUcs4();
    if (folded.size() < kMinTermLength) return {};
    // Every text holding the term holds its start: the candidates stay complete.
    QString phrase = QString::fromUcs4(reinterpret_cast<const char32_t*>(folded.constData()),
                                       std::min<qsizetype>(folded.size(), kMaxTermLength));
    phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + phrase + QLatin1Char('"');
}

}  // namespace zv
