#pragma once
#include <QByteArray>
#include <QString>

namespace zv::test {

// Writes bytes to path, creating missing folders; fails the test when it cannot.
void WriteFile(const QString& path, const QByteArray& bytes);
// The whole content of path; fails the test when it cannot be read.
QByteArray ReadFile(const QString& path);
// A new empty folder inside the test's HOME.
QString MakeTempFolder(const QString& name);

}  // namespace zv::test
