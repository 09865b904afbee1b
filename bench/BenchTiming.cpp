/*
 * Times actions by the clock, among them a script run by the sqlite3 tool and a sync to disk.
 * Results are in milliseconds, except for RunSqlite3, which gives seconds or -1 on failure.
 */
#include "BenchTiming.h"

#include <fcntl.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace zv::bench {

double TimeMs(const std::function<void()>& action) {
    QElapsedTimer timer;
    timer.start();
    action();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double RunSqlite3(const QString& path, const QString& script) {
    QProcess tool;
    bool ok = false;
    const double ms = TimeMs([&] {
        tool.start(QStringLiteral("sqlite3"), {path});
        if (!tool.waitForStarted()) return;
        tool.write(script.toUtf8());
        // The end of input tells sqlite3 that the script is over; without it the wait below, which
        // has no time limit, would not end.
        tool.closeWriteChannel();
        ok = tool.waitForFinished(-1) && tool.exitCode() == 0;
    });
    if (!ok) {
        std::fprintf(stderr, "sqlite3: %s\n", tool.readAllStandardError().constData());
        return -1;
    }
    return ms / 1000;
}

double SyncMs(const QString& path) {
    return TimeMs([&] {
        // The folder is synced too, because the entry of a new file is stored there and not in the
        // file.
        for (const QString& name : {path, QFileInfo(path).absolutePath()}) {
            const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            ::fsync(fd);
            ::close(fd);
        }
    });
}

}  // namespace zv::bench
