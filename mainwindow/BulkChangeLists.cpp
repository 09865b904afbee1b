/*
 * Fills combo boxes either from the tables Tbl_Objekt and Tbl_Medium or from fixed code lists. The
 * shown text comes from a name or a string resource, and the number stored with it as item data is
 * what the pages read back. Database lists follow the rowid, so they keep the order of the table
 * rather than the alphabet.
 */
#include "BulkChangeLists.h"

#include <QComboBox>

#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "PictureFields.h"
#include "StringIds.h"
#include "ZvText.h"

namespace zv::BulkChangeLists {

namespace {

// Texts are loaded by id while the codes stay fixed, so the stored value does not depend on the
// wording shown.
void AddFixed(QComboBox* combo, EPictureField field) {
    combo->clear();
    for (const CFieldCode& entry : PictureFields::Codes(field))
        combo->addItem(LoadString(entry.textId), entry.code);
    combo->setCurrentIndex(0);
}

}  // namespace

void FillObjectCombo(CSqliteDatabase& db, QComboBox* combo, int objectType, bool withEmpty) {
    combo->clear();
    if (withEmpty) combo->addItem(QString(), 0);
    CSqliteStatement select =
        db.Prepare(QStringLiteral("SELECT OB_Name, OB_Nummer FROM Tbl_Objekt WHERE OB_Typ=? ORDER BY rowid"));
    select.BindInt(1, objectType);
    while (select.Step()) combo->addItem(select.ColumnText(0), select.ColumnInt(1));
    // Without the empty entry a type that has no objects leaves the list empty, and then nothing
    // can be selected.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void FillSubObjectCombo(CSqliteDatabase& db, QComboBox* combo, int parent) {
    combo->clear();
    combo->addItem(QString(), 0);
    CSqliteStatement select = db.Prepare(QStringLiteral(
        "SELECT OB_Name, OB_Nummer FROM Tbl_Objekt WHERE OB_Typ=? AND OB_Parent=? ORDER BY rowid"));
    // The type number comes from the field table, so this list and the state field cannot drift
    // apart.
    select.BindInt(1, PictureFields::Get(EPictureField::State).objectType);
    select.BindInt(2, parent);
    while (select.Step()) combo->addItem(select.ColumnText(0), select.ColumnInt(1));
    combo->setCurrentIndex(0);
}

void FillMediumCombo(CSqliteDatabase& db, QComboBox* combo) {
    combo->clear();
    combo->addItem(LoadString(Str::TextNoMedium), 0);
    CSqliteStatement select =
        db.Prepare(QStringLiteral("SELECT ME_Name, ME_Path, ME_Nr FROM Tbl_Medium ORDER BY rowid"));
    while (select.Step()) {
        // The two-argument arg() fills both places in one pass, so a "%2" inside a medium's name
        // stays as it is.
        combo->addItem(QStringLiteral("%1 (%2)").arg(select.ColumnText(0), select.ColumnText(1)),
                       select.ColumnInt(2));
    }
    combo->setCurrentIndex(0);
}

int ObjectParent(CSqliteDatabase& db, int objectNr) {
    CSqliteStatement select =
        db.Prepare(QStringLiteral("SELECT OB_Parent FROM Tbl_Objekt WHERE OB_Nummer=?"));
    select.BindInt(1, objectNr);
    return select.Step() ? select.ColumnInt(0) : -1;
}

void FillFormatCombo(QComboBox* combo) {
    AddFixed(combo, EPictureField::Format);
}

void FillQualityCombo(QComboBox* combo) {
    AddFixed(combo, EPictureField::Quality);
}

void FillNumberCombo(QComboBox* combo) {
    combo->clear();
    for (int n = 1; n <= 10; ++n) combo->addItem(FormatC("%02d", n), n);
    // Qt selects the first entry added to an empty combo box, so the selection has to be taken
    // back after filling.
    combo->setCurrentIndex(-1);
}

}  // namespace zv::BulkChangeLists
