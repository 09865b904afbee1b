#include "CSearchIndexDeferral.h"

#include <QString>
#include <QVariant>
#include <algorithm>
#include <iterator>
#include <limits>

#include "CPictureSearchIndex.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace zv {

namespace {

// Pictures per statement: a few tens of milliseconds of the index's work, so that the caller can let
// windows paint between them, while the flush that each statement costs the index stays rare.
constexpr size_t kChangedPerStatement = 512;
constexpr size_t kFilledPerStatement = 2048;
// A run that changed more than this share of the pictures fills the index anew: cheaper than removing
// and adding back most of its rows.
constexpr qint64 kRebuildShareDivisor = 4;
// The index rows of the pictures the condition that follows selects.
constexpr const char* kIndexRowsOf =
    "INSERT INTO Zv_SearchText (rowid, Ort, Nummer, Title, Beschreibung) "
    "SELECT BI_Nr, zvfold2(BI_Ort2), zvfold2(BI_Nummer), zvfold2(BI_Title), zvfold2(BI_Beschreibung) "
    "FROM Tbl_Bild WHERE ";
constexpr const char* kListed = "BI_Nr IN (SELECT value FROM json_each(?)) ORDER BY BI_Nr";
// The index writes its pending rows out as a new segment, to be merged again later, whenever they exceed
// its hash size (1 MiB unless configured otherwise): raised while new pictures are added, so that a run's
// rows become one segment at its commit.
constexpr int kDefaultHashSize = 1024 * 1024;
constexpr int kAddingHashSize = 32 * 1024 * 1024;

void SetHashSize(CSqliteDatabase& db, int bytes) {
    db.Exec(
        QStringLiteral("INSERT INTO Zv_SearchText (Zv_SearchText, rank) VALUES ('hashsize', %1)").arg(bytes));
}

// The numbers as a JSON array, for json_each.
QString JsonList(std::vector<qint32>::const_iterator first, std::vector<qint32>::const_iterator last) {
    QString list;
    list.reserve(static_cast<qsizetype>(last - first) * 8 + 2);
    list += QLatin1Char('[');
    for (auto it = first; it != last; ++it) {
        if (it != first) list += QLatin1Char(',');
        list += QString::number(*it);
    }
    list += QLatin1Char(']');
    return list;
}

}  // namespace

CSearchIndexDeferral::CSearchIndexDeferral(CSqliteDatabase& db, bool withNew) : m_db(db), m_withNew(withNew) {
    m_active = CPictureSearchIndex::Exists(db);
    if (!m_active) return;
    CPictureSearchIndex::DropChangeTriggers(db);
    if (m_withNew) CPictureSearchIndex::DropInsertTrigger(db);
}

void CSearchIndexDeferral::Note(qint32 pictureNr) {
    if (m_active) m_pictures.push_back(pictureNr);
}

void CSearchIndexDeferral::NoteNew(qint32 pictureNr) {
    if (m_active && m_withNew) m_new.push_back(pictureNr);
}

void CSearchIndexDeferral::AddNew(const std::function<void()>& between) {
    std::sort(m_new.begin(), m_new.end());
    m_new.erase(std::unique(m_new.begin(), m_new.end()), m_new.end());
    // Those written again later in the run have had their rows made with the written ones.
    std::vector<qint32> adding;
    std::set_difference(m_new.cbegin(), m_new.cend(), m_pictures.cbegin(), m_pictures.cend(),
                        std::back_inserter(adding));
    m_new.clear();
    if (adding.empty()) return;
    // A rollback (this ends inside the caller's transaction) takes the setting back with the rest.
    const QVariant hashSize =
        m_db.QueryValue(QStringLiteral("SELECT v FROM Zv_SearchText_config WHERE k = 'hashsize'"));
    SetHashSize(m_db, kAddingHashSize);
    CSqliteStatement insert = m_db.Prepare(QLatin1String(kIndexRowsOf) + QLatin1String(kListed));
    // In parts only when the caller wants in between: the index writes a segment per statement.
    const size_t part = between ? kFilledPerStatement : std::max<size_t>(adding.size(), 1);
    for (size_t first = 0; first < adding.size(); first += part) {
        if (first > 0 && between) between();
        const auto begin = adding.cbegin() + static_cast<qsizetype>(first);
        insert.Reset();
        insert.BindText(
            1, JsonList(begin, begin + static_cast<qsizetype>(std::min(part, adding.size() - first))));
        insert.Execute();
    }
    SetHashSize(m_db, hashSize.isNull() ? kDefaultHashSize : hashSize.toInt());
    // As it was: no setting of its own where there was none.
    if (hashSize.isNull()) m_db.Exec(QStringLiteral("DELETE FROM Zv_SearchText_config WHERE k = 'hashsize'"));
}

void CSearchIndexDeferral::FillInParts(const std::function<void()>& between) {
    // Parts by ranges of record numbers, so that no list of all pictures is read at once; each range
    // ends at the kFilledPerStatement-th picture after its start.
    CSqliteStatement end = m_db.Prepare(
        QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nr > ? ORDER BY BI_Nr LIMIT 1 OFFSET %1")
            .arg(kFilledPerStatement - 1));
    CSqliteStatement insert = m_db.Prepare(QLatin1String(kIndexRowsOf) +
                                           QLatin1String("BI_Nr > ?1 AND BI_Nr <= ?2 ORDER BY BI_Nr"));
    qint64 after = std::numeric_limits<qint64>::min();
    for (bool last = false; !last;) {
        end.BindInt(1, after);
        last = !end.Step();
        const qint64 upTo = last ? std::numeric_limits<qint64>::max() : end.ColumnInt64(0);
        end.Reset();
        insert.Reset();
        insert.BindInt(1, after);
        insert.BindInt(2, upTo);
        insert.Execute();
        after = upTo;
        if (!last && between) between();
    }
}

void CSearchIndexDeferral::Finish(const std::function<void()>& between) {
    if (!m_active) return;
    m_active = false;
    CPictureSearchIndex::CreateChangeTriggers(m_db);
    if (m_withNew) CPictureSearchIndex::CreateInsertTrigger(m_db);
    std::sort(m_pictures.begin(), m_pictures.end());
    m_pictures.erase(std::unique(m_pictures.begin(), m_pictures.end()), m_pictures.end());
    if (!m_pictures.empty()) {
        const qint64 stored = m_db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")).toLongLong();
        if (static_cast<qint64>(m_pictures.size()) * kRebuildShareDivisor > stored) {
            // The new pictures come with the others.
            m_pictures.clear();
            m_new.clear();
            CPictureSearchIndex::MakeEmpty(m_db, between);
            FillInParts(between);
            return;
        }
    }
    if (!m_new.empty()) AddNew(between);
    if (m_pictures.empty()) return;
    // In ascending record numbers: the index takes rows in that order without flushing between them.
    CSqliteStatement remove = m_db.Prepare(QStringLiteral(
        "DELETE FROM Zv_SearchText WHERE rowid IN (SELECT value FROM json_each(?) ORDER BY value)"));
    CSqliteStatement insert = m_db.Prepare(QLatin1String(kIndexRowsOf) + QLatin1String(kListed));
    for (size_t first = 0; first < m_pictures.size(); first += kChangedPerStatement) {
        if (first > 0 && between) between();
        const auto begin = m_pictures.cbegin() + static_cast<qsizetype>(first);
        const QString list = JsonList(
            begin, begin + static_cast<qsizetype>(std::min(kChangedPerStatement, m_pictures.size() - first)));
        remove.Reset();
        remove.BindText(1, list);
        remove.Execute();
        insert.Reset();
        insert.BindText(1, list);
        insert.Execute();
    }
    m_pictures.clear();
}

}  // namespace zv
