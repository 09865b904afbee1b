/*
 * Gives search tests a fresh archive registered as the application data's database, plus helpers
 * that run SQL on its connection and read one text back.
 */
#include "SearchFixture.h"

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"
#include "CSqliteStatement.h"

namespace zv::test {

SearchTest::SearchTest() : m_scope(appData) {}

void SearchTest::SetUp() {
    appData.Load();
    m_path = NewArchive(QStringLiteral("search.db"));
    appData.SetDatabasePath(m_path);
    m_db = CConnectionRegistry::ForPath(m_path);
}

void SearchTest::Exec(const QString& sql) {
    m_db->Exec(sql);
}

QString SearchTest::Text(const QString& sql) {
    CSqliteStatement statement = m_db->Prepare(sql);
    return statement.Step() ? statement.ColumnText(0) : QStringLiteral("<none>");
}

// Reading also empties the record, so a later call returns only newer boxes.
QStringList SearchTest::TakeBoxes() {
    const QStringList texts = services.messageBoxes.Texts();
    services.messageBoxes.Clear();
    return texts;
}

}  // namespace zv::test
