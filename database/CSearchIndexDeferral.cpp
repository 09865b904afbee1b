#include "CSearchIndexDeferral.h"

#include <QString>
#include <algorithm>

#include "CPictureSearchIndex.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace zv {

CSearchIndexDeferral::CSearchIndexDeferral(CSqliteDatabase& db) : m_db(db) {
    m_active = CPictureSearchIndex::Exists(db);
    if (m_active) CPictureSearchIndex::DropChangeTriggers(db);
}

void CSearchIndexDeferral::Note(qint32 pictureNr) {
    if (m_active) m_pictures.push_back(pictureNr);
}

void CSearchIndexDeferral::Finish() {
    if (!m_active) return;
    m_active = false;
    CPictureSearchIndex::CreateChangeTriggers(m_db);
    if (m_pictures.empty()) return;
    std::sort(m_pictures.begin(), m_pictures.end());
    m_pictures.erase(std::unique(m_pictures.begin(), m_pictures.end()), m_pictures.end());
    QString list;
    list.reserve(static_cast<qsizetype>(m_pictures.size()) * 8 + 2);
    list += QLatin1Char('[');
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        if (i > 0) list += QLatin1Char(',');
        list += QString::number(m_pictures[i]);
    }
    list += QLatin1Char(']');
    // In ascending record numbers: the index takes rows in that order without flushing between them.
    CSqliteStatement remove = m_db.Prepare(QStringLiteral(
        "DELETE FROM Zv_SearchText WHERE rowid IN (SELECT value FROM json_each(?) ORDER BY value)"));
    remove.BindText(1, list);
    remove.Execute();
    CSqliteStatement insert = m_db.Prepare(QStringLiteral(
        "INSERT INTO Zv_SearchText (rowid, Ort, Nummer, Title, Beschreibung) "
        "SELECT BI_Nr, zvfold2(BI_Ort2), zvfold2(BI_Nummer), zvfold2(BI_Title), zvfold2(BI_Beschreibung) "
        "FROM Tbl_Bild WHERE BI_Nr IN (SELECT value FROM json_each(?)) ORDER BY BI_Nr"));
    insert.BindText(1, list);
    insert.Execute();
    m_pictures.clear();
}

}  // namespace zv
