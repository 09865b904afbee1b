#include "CSearchIndexDeferral.h"

#include <QString>
#include <algorithm>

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

CSearchIndexDeferral::CSearchIndexDeferral(CSqliteDatabase& db) : m_db(db) {
    m_active = CPictureSearchIndex::Exists(db);
    if (m_active) CPictureSearchIndex::DropChangeTriggers(db);
}

void CSearchIndexDeferral::Note(qint32 pictureNr) {
    if (m_active) m_pictures.push_back(pictureNr);
}

void CSearchIndexDeferral::Finish(const std::function<void()>& between) {
    if (!m_active) return;
    m_active = false;
    CPictureSearchIndex::CreateChangeTriggers(m_db);
    if (m_pictures.empty()) return;
    std::sort(m_pictures.begin(), m_pictures.end());
    m_pictures.erase(std::unique(m_pictures.begin(), m_pictures.end()), m_pictures.end());
    const qint64 stored = m_db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")).toLongLong();
    const bool rebuild = static_cast<qint64>(m_pictures.size()) * kRebuildShareDivisor > stored;
    if (rebuild) {
        m_pictures.clear();
        CSqliteStatement all = m_db.Prepare(QStringLiteral("SELECT BI_Nr FROM Tbl_Bild ORDER BY BI_Nr"));
        while (all.Step()) m_pictures.push_back(static_cast<qint32>(all.ColumnInt64(0)));
        CPictureSearchIndex::MakeEmpty(m_db);
    }
    // In ascending record numbers: the index takes rows in that order without flushing between them.
    CSqliteStatement remove = m_db.Prepare(QStringLiteral(
        "DELETE FROM Zv_SearchText WHERE rowid IN (SELECT value FROM json_each(?) ORDER BY value)"));
    CSqliteStatement insert = m_db.Prepare(QStringLiteral(
        "INSERT INTO Zv_SearchText (rowid, Ort, Nummer, Title, Beschreibung) "
        "SELECT BI_Nr, zvfold2(BI_Ort2), zvfold2(BI_Nummer), zvfold2(BI_Title), zvfold2(BI_Beschreibung) "
        "FROM Tbl_Bild WHERE BI_Nr IN (SELECT value FROM json_each(?)) ORDER BY BI_Nr"));
    const size_t step = rebuild ? kFilledPerStatement : kChangedPerStatement;
    for (size_t first = 0; first < m_pictures.size(); first += step) {
        if (first > 0 && between) between();
        const auto begin = m_pictures.cbegin() + static_cast<qsizetype>(first);
        const QString list =
            JsonList(begin, begin + static_cast<qsizetype>(std::min(step, m_pictures.size() - first)));
        if (!rebuild) {
            remove.Reset();
            remove.BindText(1, list);
            remove.Execute();
        }
        insert.Reset();
        insert.BindText(1, list);
        insert.Execute();
    }
    m_pictures.clear();
}

}  // namespace zv
