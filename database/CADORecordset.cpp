/*
 * Walks the rows of one SQLite statement with a single current row. Opening, advancing and
 * rewinding all go through Step, which sets m_eof from whether a row arrived and rethrows the
 * engine's error as CADOException. The field readers look their column up by name on each call and
 * depend on that current row.
 */
#include "CADORecordset.h"

namespace zv {

bool CADORecordset::Open(const CADOCommand& command) {
    Close();
    m_statement = std::make_unique<CSqliteStatement>(command.Prepare());
    Step();
    m_onFirst = true;
    return true;
}

void CADORecordset::Close() {
    m_statement.reset();
    m_eof = true;
    m_onFirst = false;
}

void CADORecordset::Step() {
    try {
        m_eof = !m_statement->Step();
    } catch (const CDbException& e) {
        throw CADOException(e);
    }
}

void CADORecordset::MoveFirst() {
    // m_onFirst is set even for an empty result, so the query runs again only after a MoveNext.
    if (!m_statement || m_onFirst) {
        return;
    }
    m_statement->Reset();
    Step();
    m_onFirst = true;
}

void CADORecordset::MoveNext() {
    if (!m_statement || m_eof) {
        throw CADOException(3021, QStringLiteral("Kein aktueller Datensatz."));
    }
    Step();
    m_onFirst = false;
}

int CADORecordset::ColumnOf(const QString& name) const {
    // Closed or past the last row counts as no such column, so GetFieldValue returns false and
    // leaves value untouched.
    if (!m_statement || m_eof) {
        return -1;
    }
    for (int i = 0; i < m_statement->ColumnCount(); ++i) {
        if (m_statement->ColumnName(i).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

bool CADORecordset::GetFieldValue(const QString& name, qint32& value) const {
    const int column = ColumnOf(name);
    if (column < 0) {
        return false;
    }
    value = static_cast<qint32>(m_statement->ColumnInt64(column));
    return true;
}

bool CADORecordset::GetFieldValue(const QString& name, QString& value) const {
    const int column = ColumnOf(name);
    if (column < 0) {
        return false;
    }
    value = m_statement->ColumnText(column);
    return true;
}

}  // namespace zv
