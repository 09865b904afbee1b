#include "CDbConnection.h"

namespace zv {

CDbConnection::CDbConnection(const QString& connectionText) {
    // The back-end marker is appended at the end; splitting at the last "#" keeps a "#" inside the path.
    const qsizetype marker = connectionText.lastIndexOf(QLatin1Char('#'));
    m_connectionString = marker < 0 ? connectionText : connectionText.left(marker);
}

CDbConnection::~CDbConnection() {
    Close();
}

bool CDbConnection::Open() {
    Close();
    m_database = std::make_unique<CADODatabase>();
    m_database->SetConnectionString(m_connectionString);
    return m_database->Open();
}

void CDbConnection::Close() {
    if (m_database) {
        m_database->Close();
        m_database.reset();
    }
}

}  // namespace zv
