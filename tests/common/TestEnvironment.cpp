/*
 * Gives every test its own home folder and checks that it leaves the process as it found it.
 * InstallTestEnvironment appends two googletest listeners: one creates the folder and points the
 * environment variables into it, the other takes a snapshot of Qt's global state at the start and
 * compares it at the end. Differences are put back, printed and counted, and the test program
 * reads the count after the run to decide its exit code.
 */
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QStringList>
#include <QStyle>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "CConnectionRegistry.h"

namespace zv::test {
namespace {

// Holds the running test's home and is null between tests; resetting it deletes the folder with
// its content.
std::unique_ptr<QTemporaryDir> g_home;
QString g_systemTemp;

void SetEnv(const char* name, const QString& value) {
    ::setenv(name, value.toLocal8Bit().constData(), 1);
}

class CTestHomeListener : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        // The previous test left TMPDIR pointing into its own deleted home. QTemporaryDir creates
        // its folder under the temporary path, so the system's value has to be back first.
        SetEnv("TMPDIR", g_systemTemp);
        g_home = std::make_unique<QTemporaryDir>();
        const QString home = g_home->path();
        for (const char* sub : {"/.config", "/.local/share", "/.cache", "/runtime", "/tmp"}) {
            QDir().mkpath(home + QLatin1String(sub));
        }
        // The XDG rules require a runtime directory that only its owner can access.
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
        // Connections are closed before the folder goes, because their database files may lie
        // inside it.
        CConnectionRegistry::CloseAll();
        g_home.reset();
    }
};

// What a test may change for the whole process. Each test must leave it as it found it: the next test in
// the same process (a whole binary run, in any order) would otherwise see another look, locale or folder.
struct ProcessState {
    QString style;
    QPalette palette;
    QFont font;
    QLocale locale;
    QString folder;
    bool overrideCursor = false;

    static ProcessState Now() {
        ProcessState state;
        state.style = QApplication::style()->name();
        state.palette = QApplication::palette();
        state.font = QApplication::font();
        state.locale = QLocale();  // the default locale
        state.folder = QDir::currentPath();
        state.overrideCursor = QApplication::overrideCursor() != nullptr;
        return state;
    }
};

// Counts tests, not changes: a test that alters both font and locale adds one.
int g_leaks = 0;

class CProcessStateListener : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override { m_before = ProcessState::Now(); }

    void OnTestEnd(const ::testing::TestInfo& info) override {
        const ProcessState after = ProcessState::Now();
        QStringList changed;
        if (after.style != m_before.style) {
            changed << QStringLiteral("style");
            QApplication::setStyle(m_before.style);
        }
        // Setting a style can bring its own palette, so the palette is also put back after a style
        // change. It is reported only if the test's palette really differed.
        if (after.palette != m_before.palette || after.style != m_before.style) {
            if (after.palette != m_before.palette) changed << QStringLiteral("palette");
            QApplication::setPalette(m_before.palette);
        }
        if (after.font != m_before.font) {
            changed << QStringLiteral("font");
            QApplication::setFont(m_before.font);
        }
        if (after.locale != m_before.locale) {
            changed << QStringLiteral("locale");
            QLocale::setDefault(m_before.locale);
        }
        if (after.folder != m_before.folder) {
            changed << QStringLiteral("current folder");
            QDir::setCurrent(m_before.folder);
        }
        // Override cursors form a stack, so they are popped until none is left. This runs only
        // when the test began without one.
        if (after.overrideCursor && !m_before.overrideCursor) {
            changed << QStringLiteral("override cursor");
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        }
        if (changed.isEmpty()) return;
        // Listeners may not fail a test themselves: the run fails at its end (ProcessStateLeaks).
        ++g_leaks;
        std::fprintf(stderr, "[  LEAKED  ] %s.%s leaves the process's %s changed\n", info.test_suite_name(),
                     info.name(), qPrintable(changed.join(QStringLiteral(", "))));
    }

  private:
    ProcessState m_before;
};

}  // namespace

int ProcessStateLeaks() {
    return g_leaks;
}

QString TestHome() {
    // Empty outside a running test, when no home exists.
    return g_home ? g_home->path() : QString();
}

// Must run before the tests start, while the temporary path is still the system's. Googletest
// calls OnTestEnd in reverse order of appending, so the state listener restores the current folder
// before the home listener deletes the home. The listener list owns both objects.
void InstallTestEnvironment() {
    g_systemTemp = QDir::tempPath();
    ::testing::UnitTest::GetInstance()->listeners().Append(new CTestHomeListener);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CProcessStateListener);
}

QString SaveScreenshot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
    if (folder.isEmpty() || !widget) return QString();
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // A failed save also returns an empty text.
    return widget->grab().save(path) ? path : QString();
}

}  // namespace zv::test
