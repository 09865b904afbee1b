// Stepping through camera photos of 6000 x 4500 in the window "Digitales Bild" and in the import
// dialog's preview (a picture view placed in its host as the dialog places it), both on one core, so
// that the decoder and the window share it. Two ways of stepping: one step each time the picture before
// has appeared, and a step every 40 ms (a key held down), after which the last picture must appear.
// Prints "STALL_MS <view>_<way> <ms>", the longest gap of the event loop from the first step until the
// last picture appeared, and "APPEAR_MS <view>_<way> <ms>", the longest time from a step to its picture
// in the view (held down: from the last step). Fails when a picture does not appear or another stays.
//   bench_picture_stepping [pictures, default 20]
#include <sched.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "BenchHome.h"
#include "CFormImage.h"
#include "CGdViewerCtrl.h"
#include "CameraJpegs.h"
#include "StallMeter.h"

using namespace zv;

namespace {

constexpr int kHeldKeyMs = 40;
constexpr int kGiveUpMs = 20000;

// Runs the event loop until the view shows the file; the milliseconds it took, -1 when it never did.
double WaitUntilShown(const CGdViewerCtrl& view, const QString& path, const QElapsedTimer& since) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if ((view.GetFileName() == path && !view.Picture().isNull()) || since.elapsed() > kGiveUpMs)
            loop.quit();
    });
    poll.start();
    loop.exec();
    QCoreApplication::processEvents();  // its paint
    return view.GetFileName() == path && !view.Picture().isNull() ? since.nsecsElapsed() / 1e6 : -1;
}

// Steps through the files with show, each step once the one before appeared, then held down; false
// when a picture did not appear.
bool Measure(const char* name, const QStringList& files, const CGdViewerCtrl& view,
             const std::function<void(const QString&)>& show) {
    bench::StallMeter stall;
    double slowest = 0;
    stall.Start();
    for (const QString& file : files) {
        QElapsedTimer step;
        step.start();
        show(file);
        const double ms = WaitUntilShown(view, file, step);
        if (ms < 0) {
            std::fprintf(stderr, "%s: %s did not appear\n", name, qPrintable(file));
            return false;
        }
        slowest = std::max(slowest, ms);
    }
    std::printf("STALL_MS %s_step %.1f\n", name, stall.StopMs());
    std::printf("APPEAR_MS %s_step %.1f\n", name, slowest);

    // Held down: back through the files a step every 40 ms, whether the picture came or not.
    QStringList backwards = files;
    std::reverse(backwards.begin(), backwards.end());
    stall.Start();
    QElapsedTimer lastStep;
    int next = 0;
    QEventLoop loop;
    QTimer key;
    key.setInterval(kHeldKeyMs);
    QObject::connect(&key, &QTimer::timeout, &loop, [&] {
        show(backwards[next++]);
        if (next == backwards.size()) {
            key.stop();
            lastStep.start();
            loop.quit();
        }
    });
    key.start();
    loop.exec();
    const double last = WaitUntilShown(view, backwards.back(), lastStep);
    const double stalled = stall.StopMs();
    if (last < 0) {
        std::fprintf(stderr, "%s: the last picture did not appear (shown: %s)\n", name,
                     qPrintable(view.GetFileName()));
        return false;
    }
    std::printf("STALL_MS %s_held %.1f\n", name, stalled);
    std::printf("APPEAR_MS %s_held %.1f\n", name, last);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::BenchHome home;
    // One core: the window and the decoder take turns on it.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(std::max(0, sched_getcpu()), &one);
    sched_setaffinity(0, sizeof(one), &one);
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;

    QTemporaryDir folder;
    bench::CameraJpegStyle style;
    style.labelled = true;
    style.size = QSize(6000, 4500);
    const QStringList files = bench::WriteCameraJpegs(folder.path(), count, style);
    if (files.size() != count) return 1;

    // The window "Digitales Bild" at the size a 1600 x 1000 desktop gives it.
    CFormImage form(home.FilePath(QStringLiteral("none.db")));
    form.resize(1100, 800);
    form.show();
    const bool window = Measure("image_window", files, *form.Viewer(),
                                [&form](const QString& file) { form.ShowFile(file, 0, 0); });

    // The import dialog's preview: a picture view filling its host, as the dialog makes it.
    QWidget host;
    host.resize(330, 250);
    host.show();
    CGdViewerCtrl* preview = CGdViewerCtrl::CreateIn(&host);
    const bool import = Measure("import_preview", files, *preview,
                                [preview](const QString& file) { preview->DisplayFromFile(file); });
    return window && import ? 0 : 1;
}
