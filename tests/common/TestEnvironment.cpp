#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "CConnectionRegistry.h"

namespace zv::test {
namespace {

std::unique_ptr<QTemporaryDir> g_home;
QString g_systemTemp;

void SetEnv(const char* name, const QString& value) {
    ::setenv(name, value.toLocal8Bit().constData(), 1);
}

class CTestHomeListener : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        SetEnv("TMPDIR", g_systemTemp);
        g_home = std::make_unique<QTemporaryDir>();
        const QString home = g_home->path();
        for (const char* sub : {"/.config", "/.local/share", "/.cache", "/runtime", "/tmp"}) {
            QDir().mkpath(home + QLatin1String(sub));
        }
        QFile::setPermissions(home + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SetEnv("HOME", home);
        SetEnv("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
        SetEnv("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
        SetEnv("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
        SetEnv("XDG_RUNTIME_DIR", home + QStringLiteral("/runtime"));
        // Files written to the temporary folder (the default backup file) stay private to the test.
        SetEnv("TMPDIR", home + QStringLiteral("/tmp"));
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        CConnectionRegistry::CloseAll();
        g_home.reset();
    }
};

}  // namespace

QString TestHome() {
    return g_home ? g_home->path() : QString();
}

void InstallTestEnvironment() {
    g_systemTemp = QDir::tempPath();
    ::testing::UnitTest::GetInstance()->listeners().Append(new CTestHomeListener);
}

QString SaveScreenshot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
    if (folder.isEmpty() || !widget) return QString();
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget->grab().save(path) ? path : QString();
}

}  // namespace zv::test
