#pragma once
#include <QString>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QWidget;

namespace zv {

// Fills list boxes, check lists, combo boxes and trees with the entries that dialogs offer: each entry's
// text is what the user sees, its item data (Qt::UserRole) the number the caller stores. Every loader
// empties its control first unless said otherwise. The ...ById variants find the control by its id in
// dialog and do nothing when the dialog or the control is missing.
class CCtrlLoad {
  public:
    // Fixed lists.
    // "Hoch" 0, "Quer" 2, "Quadrat" 1, "Panorama" 3; the combo selects its first entry.
    static void FillFormatCombo(QComboBox* combo);
    static void FillFormatComboById(QWidget* dialog, int controlId);
    static void FillFormatList(QListWidget* list);
    // "ausgezeichnet" 0 to "ungenügend" 4; the first entry selected.
    static void FillQualityCombo(QComboBox* combo);
    static void FillQualityComboById(QWidget* dialog, int controlId);
    static void FillQualityList(QListWidget* list);
    // "01" to "10", item data 1 to 10.
    static void FillNumberCombo(QComboBox* combo);
    static void FillNumberList(QListWidget* list);
    // The EXIF fields as unchecked check-list entries, item data 0 to 12; entry 6 (size and format) only
    // with withSize.
    static void FillExifFieldList(QListWidget* list, bool withSize);
    // The XMP/IPTC fields as unchecked check-list entries, item data 0 to 8 (8: the copyright URL).
    static void FillXmpFieldList(QListWidget* list);
};

}  // namespace zv
