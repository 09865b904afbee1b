#pragma once
#include <QString>
#include <optional>

namespace zv::test {

// A small database file with a version table; no row when version is empty. Returns its path.
QString MakeVersionDatabase(const QString& name, const std::optional<QString>& version);

}  // namespace zv::test
