#include "CatalogFixture.h"

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"
#include "CDialogBase.h"
#include "CSqliteStatement.h"

namespace zv::test {

CatalogTest::CatalogTest() : m_scope(appData) {}

void CatalogTest::SetUp() {
    appData.Load();
    m_path = NewArchive(QStringLiteral("catalog.db"));
    appData.SetDatabasePath(m_path);
    m_db = CConnectionRegistry::ForPath(m_path);
}

void CatalogTest::Exec(const QString& sql, const QVariantList& values) {
    CSqliteStatement statement = m_db->Prepare(sql);
    for (int i = 0; i < values.size(); ++i) statement.Bind(i + 1, values[i]);
    statement.Execute();
}

int CatalogTest::Value(const QString& sql, const QVariantList& values) {
    CSqliteStatement statement = m_db->Prepare(sql);
    for (int i = 0; i < values.size(); ++i) statement.Bind(i + 1, values[i]);
    return statement.Step() ? statement.ColumnInt(0) : -999;
}

QString CatalogTest::Text(const QString& sql, const QVariantList& values) {
    CSqliteStatement statement = m_db->Prepare(sql);
    for (int i = 0; i < values.size(); ++i) statement.Bind(i + 1, values[i]);
    return statement.Step() ? statement.ColumnText(0) : QStringLiteral("<none>");
}

QString CatalogTest::Rows(const QString& sql) {
    CSqliteStatement statement = m_db->Prepare(sql);
    QStringList rows;
    while (statement.Step()) {
        QStringList columns;
        for (int c = 0; c < statement.ColumnCount(); ++c) columns << statement.ColumnText(c);
        rows << columns.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char(';'));
}

void CatalogTest::AddPicture(int nr, const QString& number, int medium, const QString& file) {
    Exec(QStringLiteral(
             "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiMedium, BI_DigiFilePict) VALUES (?, ?, ?, ?)"),
         {nr, number, medium, file});
}

void CatalogTest::AddMedium(int nr, const QString& name, const QString& path) {
    Exec(QStringLiteral("INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (?, ?, ?)"),
         {nr, name, path});
}

void CatalogTest::AddObject(int nr, int type, const QString& name, int parent) {
    Exec(QStringLiteral("INSERT INTO Tbl_Objekt (OB_Nummer, OB_Typ, OB_Name, OB_Parent) VALUES (?, ?, ?, ?)"),
         {nr, type, name, parent});
}

void CatalogTest::AddKeyword(int nr, const QString& name) {
    Exec(QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (?, ?)"), {nr, name});
}

void CatalogTest::AddAlias(int nr, const QString& name) {
    Exec(QStringLiteral("INSERT INTO Tbl_Alias (AL_Nr, AL_Name) VALUES (?, ?)"), {nr, name});
}

void CatalogTest::AddAliasLink(int alias, int keyword) {
    Exec(QStringLiteral("INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (?, ?)"),
         {alias, keyword});
}

QStringList CatalogTest::TakeBoxes() {
    QStringList texts = services.messageBoxes.Texts();
    services.messageBoxes.Clear();
    return texts;
}

int CatalogTest::FocusId(const CDialogBase& dialog) {
    const QWidget* focus = dialog.focusWidget();
    bool ok = false;
    const int id = focus ? focus->objectName().toInt(&ok) : -1;
    return ok ? id : -1;
}

void CatalogTest::SetShowCountryState(bool on) {
    appData.GetOptionMisc().SetShowCountryState(on ? 1 : 0);
}

}  // namespace zv::test
