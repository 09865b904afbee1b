/*
 * Fills the catalog tables for the tests with plain parameterised inserts and offers two small
 * helpers for dialogs and options. The rows bypass the application's own classes, so a test must
 * itself supply matching numbers and links.
 */
#include "CatalogFixture.h"

#include "CDialogBase.h"

namespace zv::test {

CatalogTest::CatalogTest() : ArchiveTest(QStringLiteral("catalog.db")) {}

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

// Control ids are stored as decimal object names, so the focused widget's name is turned back into
// a number: "1005" gives 1005. A name that is no number and a dialog without a focus widget both
// leave ok false and give -1.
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
