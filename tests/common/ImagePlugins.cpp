/*
 * Finds the image plugins mapped into the process and, if there are some, starts the same test
 * program again for the current test alone. An environment variable marks the second process, so
 * that it runs the checks itself and does not start a third.
 */
#include "ImagePlugins.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace zv::test {

namespace {

constexpr const char* kAloneMark = "ZV_IMAGE_PLUGINS_ALONE";

}  // namespace

QStringList LoadedImagePlugins() {
    QStringList plugins;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return plugins;
    // A library is mapped in several parts, each with a line of its own, hence the check for
    // duplicates. The path begins at the first slash of the line.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf('/');
        if (at < 0 || !line.contains("/imageformats/")) continue;
        const QString name = QFileInfo(QString::fromLocal8Bit(line.mid(at))).fileName();
        if (!plugins.contains(name)) plugins << name;
    }
    plugins.sort();
    return plugins;
}

bool RanAloneWithoutImagePlugins() {
    if (LoadedImagePlugins().isEmpty() || qEnvironmentVariableIsSet(kAloneMark)) return false;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess alone;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kAloneMark), QStringLiteral("1"));
    alone.setProcessEnvironment(environment);
    alone.setProcessChannelMode(QProcess::MergedChannels);
    // The filter names exactly the running test, as Suite.Name, so this may only be called from
    // within a test.
    alone.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QLatin1String(info->test_suite_name()), QLatin1String(info->name()))});
    EXPECT_TRUE(alone.waitForFinished(120000));
    // The merged output of the child becomes the failure message.
    EXPECT_EQ(alone.exitCode(), 0) << alone.readAll().toStdString();
    return true;
}

}  // namespace zv::test
