#pragma once

class QComboBox;

namespace zv {

class CSqliteDatabase;

// Fills the lists of the bulk-change pages; entries carry their number as item data (Qt::UserRole).
// Every filler empties the control first and selects the first entry where it says so.
namespace BulkChangeLists {

// Objects of one type (OB_Typ), optionally after an empty entry (0); the first entry selected.
void FillObjectCombo(CSqliteDatabase& db, QComboBox* combo, int objectType, bool withEmpty);
// Objects of the state field's type whose OB_Parent is parent, after an empty entry (0); the first entry
// selected.
void FillSubObjectCombo(CSqliteDatabase& db, QComboBox* combo, int parent);
// " Kein Bildmedium" (0), then every medium as "name (path)"; the first entry selected.
void FillMediumCombo(CSqliteDatabase& db, QComboBox* combo);
// The OB_Parent of an object; -1 when it does not exist.
int ObjectParent(CSqliteDatabase& db, int objectNr);
// Picture formats and quality grades with their codes; the first entry selected.
void FillFormatCombo(QComboBox* combo);
void FillQualityCombo(QComboBox* combo);
// "01" to "10" with 1 to 10; nothing selected.
void FillNumberCombo(QComboBox* combo);

}  // namespace BulkChangeLists
}  // namespace zv
