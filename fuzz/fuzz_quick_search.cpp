// The quick search's statement from any typed text: it must run, find what the program's LIKE finds in
// each text, and find the same with and without the search index.
#include <QSet>
#include <cstdint>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "COpSearchBase.h"
#include "CSqliteDatabase.h"
#include "CaseFolding.h"
#include "FuzzSupport.h"

using namespace zv;

namespace {

// The database file is created on the first call only, when the static is initialised. Later
// inputs get the same file back, so rows from one input stay until the next one deletes them.
const QString& Archive() {
    static const QString path = [] {
        const QString file = fuzz::WorkFolder() + QStringLiteral("/search.db");
        CArchiveSchema::CreateDatabase(file);
        return file;
    }();
    return path;
}

// The statement must contain "%s" where its select list goes. Only the first one is replaced, so a
// "%s" further on stays as it is. Collecting into a set makes the comparison independent of row
// order and repeated rows.
QSet<qint64> Hits(CSqliteDatabase& db, QString statement) {
    statement.replace(statement.indexOf(QStringLiteral("%s")), 2, QStringLiteral("Tbl_Bild.BI_Nr"));
    CSqliteStatement select = db.Prepare(statement);
    QSet<qint64> hits;
    while (select.Step()) hits.insert(select.ColumnInt64(0));
    return hits;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

// The input: a picture text, a NUL, the search text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const qsizetype split = bytes.indexOf('\0');
    if (split < 0) return 0;
    const QString stored = QString::fromUtf8(bytes.left(split));
    QString typed = QString::fromUtf8(bytes.mid(split + 1)).trimmed();
    // Trimming came first, so a space behind a leading NUL survives: NUL, space, "a" becomes " a".
    typed.remove(QChar(0));
    if (typed.isEmpty() || typed.size() > 50) return 0;
    CSqliteDatabase& db = *CConnectionRegistry::ForPath(Archive());
    db.Exec(QStringLiteral("DELETE FROM Tbl_Bild"));
    CSqliteStatement insert =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Title, BI_Ort2) VALUES (1, ?, 'x')"));
    insert.BindText(1, stored);
    insert.Execute();
    // Escaping makes a typed % or _ match only itself. The second match covers the constant place
    // 'x', so typing "x" is expected to hit whatever the title holds.
    const bool expected =
        LikeMatch(QLatin1Char('%') + EscapeLikeText(typed) + QLatin1Char('%'), stored, QLatin1Char('\\')) ||
        LikeMatch(QLatin1Char('%') + EscapeLikeText(typed) + QLatin1Char('%'), QStringLiteral("x"),
                  QLatin1Char('\\'));
    const QSet<qint64> withIndex = Hits(db, COpSearchBase::Statement(typed, {}, true));
    const QSet<qint64> scanned = Hits(db, COpSearchBase::Statement(typed, {}, false));
    // Picture 1 is the only row, so whether the set contains 1 is the whole answer to compare with
    // LikeMatch.
    if (withIndex != scanned || withIndex.contains(1) != expected) __builtin_trap();
    return 0;
}
