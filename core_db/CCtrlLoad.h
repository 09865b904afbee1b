#pragma once
#include <QString>
#include <functional>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QWidget;

namespace zv {

class CDbConnection;

// Fills list boxes, check lists, combo boxes and trees with the entries that dialogs offer: each entry's
// text is what the user sees, its item data (Qt::UserRole) the number the caller stores. Every loader
// empties its control first unless said otherwise. The ...ById variants find the control by its id in
// dialog and do nothing when the dialog or the control is missing.
class CCtrlLoad {
  public:
    // Rows of the current archive database (the application data's path), in stored order unless said.
    // Engine errors reach the caller as CDbException.
    // Keywords: ST_Name with ST_Nummer.
    static void FillKeywordList(QListWidget* list);
    static void FillKeywordListById(QWidget* dialog, int controlId);
    // Web users: US_Account with US_Nr.
    static void FillUserList(QListWidget* list);
    // Picture folders: FO_Name with FO_Nr.
    static void FillFolderCombo(QComboBox* combo);
    // Media as "name (path)" with ME_Nr, with withNone first " Kein Bildmedium" (0); the first entry
    // selected.
    static void FillMediumCombo(QComboBox* combo, bool withNone);
    static void FillMediumComboById(QWidget* dialog, int controlId);
    // The media of the archive at databasePath appended (the combo is not emptied first), the given
    // medium selected, else the first entry; with no media nothing is added or selected.
    static void AppendMediumCombo(QComboBox* combo, const QString& databasePath, qint16 select);
    static void FillMediumList(QListWidget* list);
    // Objects of one type: OB_Name with OB_Nummer, with withEmpty first an empty entry (0); the first
    // entry selected.
    static void FillObjectCombo(QComboBox* combo, int objectType, bool withEmpty);
    static void FillObjectComboById(QWidget* dialog, int controlId, int objectType, bool withEmpty);
    // The type-19 objects under one type-18 object.
    static void FillSubObjectCombo(QComboBox* combo, int parentObject, bool withEmpty);
    // Adds the root "Inhalt" (item data 0) and the keyword tree below it, each level sorted by text, item
    // data KT_Nr; keyword nodes (keyword number above 0) show the keyword's name ("Unbekannt" when it is
    // gone), text nodes their stored label. The tree is not emptied first. Any depth is followed. The root
    // is expanded.
    static void FillKeywordTree(QTreeWidget* tree);
    // The same from the archive at databasePath; rowsRead (when given) hears the total number of rows
    // first, then the count after every tenth row.
    static void FillKeywordTree(QTreeWidget* tree, const QString& databasePath,
                                const std::function<void(int rowsRead, int rowCount)>& rowsRead);
    // Empties the tree and fills it with one picture folder's content tree the same way (item data CO_Nr).
    static void FillContentTree(QTreeWidget* tree, int folder);
    // The same from the archive at databasePath; rowsRead (when given) hears the count after every tenth row.
    static void FillContentTree(QTreeWidget* tree, int folder, const QString& databasePath,
                                const std::function<void(int rowsRead)>& rowsRead);
    // Every alias ordered by name: name with AL_Nr, through the caller's open connection.
    static void FillAliasList(QListWidget* list, CDbConnection& connection);
    // The aliases linked to one keyword, in link order; links to aliases that are gone are left out.
    static void FillKeywordAliasList(QListWidget* list, int keyword, CDbConnection& connection);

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
