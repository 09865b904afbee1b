#pragma once
#include <QString>
#include <optional>

namespace zv {

// Keyword names and alias names form one name space; letter case is ignored for all letters.
enum class ENameKind { Keyword, Alias };
enum class ENameClash { None, SameKind, OtherKind };

// Checks a name for a keyword or an alias. The own kind's table is asked unless the name equals
// loadedName exactly (an unchanged name; a change of case alone counts as a change); the other kind's
// table is always asked. Raises the engine exception when the database cannot be asked.
ENameClash FindNameClash(const QString& databasePath, const QString& name, ENameKind kind,
                         const std::optional<QString>& loadedName);

}  // namespace zv
