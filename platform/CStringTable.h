#pragma once
#include <QHash>
#include <QString>

namespace zv {

// The string table: id -> German text, read from the resource files ":/strings/*.txt" of the program's own
// resource set (one "id<TAB>text" or "id<TAB>Name<TAB>text" per line, "\n", "\r", "\t" and "\\" as escapes,
// "#" starts a comment line; the name becomes the constant zv::Str::Name).
class CStringTable {
  public:
    // The text of id; an empty text when the table has none.
    static QString Get(int id);
    static bool Contains(int id);
    // Parses one table file's content into table; false on a malformed line (lineNumber tells which).
    static bool Parse(const QString& content, QHash<int, QString>* table, int* lineNumber = nullptr);
};

// The system's way of naming a text by its id.
inline QString LoadString(int id) {
    return CStringTable::Get(id);
}

}  // namespace zv
