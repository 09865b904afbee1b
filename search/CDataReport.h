#pragma once
#include <QString>

namespace zv {

// The report template types: 0 a table of data fields, 1 a picture overview.
class CDataReport {
  public:
    // "Tabelle", "Bildübersicht", or "Unbekannt" for any other type.
    static QString GetTypeName(int type);
};

}  // namespace zv
