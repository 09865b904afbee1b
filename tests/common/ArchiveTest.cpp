/*
 * Gives each test its own archive database and reads it back as plain numbers and strings. SetUp
 * creates the file, sets its path in the application data and then fetches the connection for that
 * path; the SQL helpers work on this connection, so they need SetUp to have run.
 */
#include "ArchiveTest.h"

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"

namespace zv::test {

// appData is declared before m_scope, so it exists when the scope takes it and is destroyed after
// it.
ArchiveTest::ArchiveTest(const QString& fileName, std::unique_ptr<IPasswordVault> vault)
    : appData(std::move(vault)), m_fileName(fileName), m_scope(appData) {}

void ArchiveTest::SetUp() {
    appData.Load();
    m_path = NewArchive(m_fileName);
    appData.SetDatabasePath(m_path);
    m_db = CConnectionRegistry::ForPath(m_path);
}

void ArchiveTest::Exec(const QString& sql, const QVariantList& values) {
    ExecSql(*m_db, sql, values);
}

int ArchiveTest::Value(const QString& sql, const QVariantList& values) {
    CSqliteStatement statement = Query(*m_db, sql, values);
    return statement.Step() ? statement.ColumnInt(0) : -999;
}

QString ArchiveTest::Text(const QString& sql, const QVariantList& values) {
    CSqliteStatement statement = Query(*m_db, sql, values);
    return statement.Step() ? statement.ColumnText(0) : QStringLiteral("<none>");
}

// Two rows of two columns give "1|a;2|b"; no rows give an empty string.
QString ArchiveTest::Rows(const QString& sql, const QVariantList& values) {
    CSqliteStatement statement = Query(*m_db, sql, values);
    QStringList rows;
    while (statement.Step()) {
        QStringList columns;
        for (int c = 0; c < statement.ColumnCount(); ++c) columns << statement.ColumnText(c);
        rows << columns.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char(';'));
}

QStringList ArchiveTest::TakeBoxes() {
    QStringList texts = services.messageBoxes.Texts();
    services.messageBoxes.Clear();
    return texts;
}

}  // namespace zv::test
