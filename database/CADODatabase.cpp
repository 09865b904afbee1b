/*
 * Takes the database path out of a connection string and opens that file through the connection
 * registry, keeping a shared pointer to the connection. Open reports failure by its result and a
 * kept text, whereas Connection throws when nothing is open.
 */
#include "CADODatabase.h"

#include "CConnectionRegistry.h"

namespace zv {

QString CADODatabase::DataSourceOf(const QString& connectionString) {
    static const QString key = QStringLiteral("Data Source=");
    const qsizetype at = connectionString.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0) {
        return QString();
    }
    QString path = connectionString.mid(at + key.size());
    // The data source stands last in the connection texts of this system; a ";" may close it.
    if (path.endsWith(QLatin1Char(';'))) {
        path.chop(1);
    }
    return path.trimmed();
}

bool CADODatabase::Open(const QString& connection, const QString& /*user*/, const QString& /*password*/) {
    // The old connection is dropped first, so a failed Open leaves the object closed and not on
    // the former file.
    Close();
    const QString path = DataSourceOf(connection.isEmpty() ? m_connectionString : connection);
    if (path.isEmpty()) {
        m_lastError = QStringLiteral("Die Verbindungszeichenfolge nennt keine Datenbank.");
        return false;
    }
    try {
        m_db = CConnectionRegistry::ForPath(path);
    } catch (const CDbException& e) {
        m_lastError = e.Message();
        return false;
    }
    m_lastError.clear();
    return true;
}

void CADODatabase::Close() {
    // Gives up only this object's share; the connection lives on while another holder has it.
    m_db.reset();
}

CSqliteDatabase& CADODatabase::Connection() const {
    if (!m_db) {
        throw CADOException(1, QStringLiteral("Die Datenbankverbindung ist nicht geöffnet."));
    }
    return *m_db;
}

}  // namespace zv
