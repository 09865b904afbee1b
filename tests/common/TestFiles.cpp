/*
 * Reads and writes whole files for tests and makes folders below the current test's home.
 */
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TestEnvironment.h"

namespace zv::test {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT leaves the function at once and needs a void return type; ReadFile returns a value,
    // so it uses EXPECT and carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QString MakeTempFolder(const QString& name) {
    const QString path = TestHome() + QStringLiteral("/tmp/") + name;
    QDir().mkpath(path);
    return path;
}

}  // namespace zv::test
