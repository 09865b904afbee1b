// 200 camera-sized JPEGs (6000 x 4000) fitted to 1024 pixels with normal sharpening at quality 90 by the
// image transformation, one file after the other on one thread with the progress window the exports show,
// timed beside "vipsthumbnail --size 1024 --no-rotate" at quality 90 over the same files in the same run.
// Fails when the two sides' pictures disagree.
//   bench_transform_fit [number of files, default 200]
#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QProcess>
#include <cmath>
#include <cstdio>

#include "CDiaStatusBreak.h"
#include "CGdPictureImaging.h"
#include "CImgTransform.h"
#include "COpCheckMessageQueue.h"
#include "CameraJpegs.h"
#include "ImagingFolders.h"
#include "VipsReference.h"

using namespace zv;

namespace {

constexpr int kMaxEdge = 1024;
constexpr int kQuality = 90;

double Transform(const QStringList& files, const QString& target) {
    QElapsedTimer timer;
    timer.start();
    CDiaStatusBreak progress;
    progress.ShowCentered();
    progress.SetTotalRange(int(files.size()));
    CGdPictureImaging imaging;
    CImgTransform transform;
    transform.SetMaxSize(kMaxEdge);
    transform.SetSharpen(CImgTransform::kSharpenNormal);
    transform.SetJpegQuality(kQuality);
    for (int i = 0; i < files.size(); ++i) {
        progress.SetTotalPos(i);
        progress.SetTotalText(QFileInfo(files[i]).fileName());
        COpCheckMessageQueue::PumpMessages();
        QString destination = target + QLatin1Char('/') + QFileInfo(files[i]).fileName();
        if (transform.Run(files[i], destination, imaging) != CImgTransform::kDone) {
            std::fprintf(stderr, "transformation failed: %s\n", qPrintable(files[i]));
            return -1;
        }
    }
    return timer.elapsed() / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The reference runs on one thread as well.
    qputenv("VIPS_CONCURRENCY", "1");
    QApplication app(argc, argv);
    const int count = bench::CountArgument(argc, argv, 200);
    const bench::ImagingFolders folders;
    const QString sources = folders.Sources();
    const QString ours = folders.Ours();
    const QString reference = folders.Reference();
    std::printf("writing %d JPEGs of %d x %d\n", count, bench::kCameraSize.width(),
                bench::kCameraSize.height());
    std::fflush(stdout);
    const QStringList files = bench::WriteCameraJpegs(sources, count, {.outlined = true, .labelled = true});
    if (files.size() != count) return 1;

    const double vipsSeconds = bench::Vips(files, reference, kMaxEdge, kQuality);
    const double ourSeconds = Transform(files, ours);
    if (vipsSeconds <= 0 || ourSeconds <= 0) return 1;
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        if (!bench::Agree(
                ours + QLatin1Char('/') + name,
                reference + QLatin1Char('/') + QFileInfo(file).completeBaseName() + QStringLiteral(".jpg")))
            return 1;
    }
    std::printf("transformation %.2f s, vipsthumbnail %.2f s (%d files, one thread each)\n", ourSeconds,
                vipsSeconds, count);
    std::printf("RATIO transform_fit %.3f\n", ourSeconds / vipsSeconds);
    return 0;
}
