#pragma once
#include <QString>

namespace zv::test {

// A new, empty archive database (schema and version row) in the test's HOME.
QString NewArchive(const QString& name = QStringLiteral("archive.db"));

}  // namespace zv::test
