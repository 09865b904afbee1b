// 200 camera-sized JPEGs (6000 x 4000) made into thumbnails by the thumbnail run's CreateThumbnail, one
// file after the other on one thread, beside "djpeg -scale 1/8" (output discarded) and "vipsthumbnail -s 150
// --no-rotate" on one thread over the same files in the same run. Fails when our thumbnails do not have
// the thumbnail size or the reference's.
//   bench_thumbnail_create [number of files, default 200]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <cstdio>

#include "CGdPictureImaging.h"
#include "COpThumbCreate.h"
#include "COptionThumb.h"
#include "CameraJpegs.h"
#include "ImagingFolders.h"

using namespace zv;

namespace {

double Ours(const QStringList& files, const QString& target) {
    COptionThumb options;
    options.SetFolder(target);
    COpThumbCreate op(QString{});
    op.SetThumbOptions(&options);
    CGdPictureImaging imaging;
    QElapsedTimer timer;
    timer.start();
    for (const QString& file : files)
        if (op.CreateThumbnail(file, target + u'/' + QFileInfo(file).fileName(), imaging) != 0) return -1;
    return timer.elapsed() / 1000.0;
}

double Run(const QString& program, const QStringList& arguments) {
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) return -1;
    return timer.elapsed() / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VIPS_CONCURRENCY", "1");
    QGuiApplication app(argc, argv);
    const int count = bench::CountArgument(argc, argv, 200);
    const bench::ImagingFolders folders;
    const QString sources = folders.Sources();
    const QString ours = folders.Ours();
    const QString vips = folders.Reference();
    const QStringList files = bench::WriteCameraJpegs(sources, count, {});
    if (files.size() != count) return 1;

    const double oursSeconds = Ours(files, ours);
    // djpeg decodes at one eighth, as our reader does; one process per file, all in one shell.
    const double djpegSeconds =
        Run(QStringLiteral("sh"), QStringList{QStringLiteral("-c"),
                                              QStringLiteral("for f in \"$@\"; do djpeg -scale 1/8 \"$f\" "
                                                             ">/dev/null || exit 1; done"),
                                              QStringLiteral("sh")} +
                                      files);
    const double vipsSeconds =
        Run(QStringLiteral("vipsthumbnail"),
            QStringList{QStringLiteral("-s"), QStringLiteral("150"), QStringLiteral("--no-rotate"),
                        QStringLiteral("-o"), vips + QStringLiteral("/%s.jpg[Q=90]")} +
                files);
    if (oursSeconds < 0 || djpegSeconds < 0 || vipsSeconds < 0) {
        std::fprintf(stderr, "a side failed\n");
        return 1;
    }
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        const QSize a = QImageReader(ours + u'/' + name).size();
        const QSize b =
            QImageReader(vips + u'/' + QFileInfo(file).completeBaseName() + QStringLiteral(".jpg")).size();
        if (a != QSize(150, 100) || b != a) {
            std::fprintf(stderr, "thumbnails differ for %s: %dx%d against %dx%d\n", qPrintable(name),
                         a.width(), a.height(), b.width(), b.height());
            return 1;
        }
    }
    std::printf("%d files: ours %.2f s, djpeg %.2f s, vipsthumbnail %.2f s\n", count, oursSeconds,
                djpegSeconds, vipsSeconds);
    std::printf("RATIO thumbnail_djpeg %.3f\n", oursSeconds / djpegSeconds);
    std::printf("RATIO thumbnail_vips %.3f\n", oursSeconds / vipsSeconds);
    return 0;
}
