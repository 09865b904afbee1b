#include "CStagedPictures.h"

#include <QVariant>
#include <limits>

#include "CRecBild.h"

namespace zv {

CStagedPictures::CStagedPictures(CRecBild& pictures)
    : m_pictures(pictures), m_rows(pictures.GetFieldCount()) {}

qint32 CStagedPictures::Stage() {
    // A part of a batch at a time: the values stay in the processor's caches, and one statement still
    // adds many pictures.
    if (m_rows.RowCount() >= kRowsPerStatement) Flush();
    if (m_next == 0) {
        m_next =
            m_pictures.Database().QueryValue(QStringLiteral("SELECT max(BI_Nr) FROM Tbl_Bild")).toLongLong() +
            1;
    }
    if (m_next > std::numeric_limits<qint32>::max()) return 0;
    const auto nr = static_cast<qint32>(m_next);
    m_pictures.BI_Nr = nr;
    const QString number = m_pictures.BI_Nummer;
    m_pictures.StageNew(m_rows);
    m_numbers.insert(number.toCaseFolded());
    ++m_next;
    return nr;
}

bool CStagedPictures::Holds(const QString& number) const {
    return m_numbers.contains(number.toCaseFolded());
}

void CStagedPictures::Flush() {
    if (m_rows.IsEmpty()) return;
    m_pictures.InsertStaged(m_rows);
    m_rows.Clear();
    m_numbers.clear();
}

}  // namespace zv
